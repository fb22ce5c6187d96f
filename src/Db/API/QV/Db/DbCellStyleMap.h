// QVDbCellStyleMap ("AcDbCellStyleMap", DXF "CELLSTYLEMAP"): an ordered list
// of named cell styles that drawings carry beside a table style, which takes
// the styles over when it is converted after loading. Only a read makes or
// fills one.
#pragma once

#include <QV/Db/DbObject.h>

class QVDbCellStyleMap : public QVDbObject {
 public:
  QVDbCellStyleMap();
  // Adopts `impl`.
  explicit QVDbCellStyleMap(QVDbObjectImpl* impl);
  ~QVDbCellStyleMap() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // Registered by name, application "ObjectDBX Classes".
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
