// QVDbTableGeometry ("AcDbTableGeometry", DXF "TABLEGEOMETRY"): a grid of
// cell geometry records, one per cell of a table, that a table refers to by
// id. The engine computes nothing from it: a read or the table's creation
// of it gives it its grid, which it files unchanged.
#pragma once

#include <QV/Db/DbObject.h>

class QVDbTableGeometry : public QVDbObject {
 public:
  QVDbTableGeometry();
  ~QVDbTableGeometry() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Registered by name, application "ObjectDBX Classes".
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
