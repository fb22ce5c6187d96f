// QVDbSortentsTable: the draw-order table of one block, kept in the block
// record's extension dictionary. For entities of the block it records a sort
// handle, the handle by which the entity is ordered for drawing in place of
// its own. The engine keeps the table through a load and a save; nothing
// reorders drawing by it.
#pragma once

#include <QV/Db/DbObject.h>

class QVDbSortentsTable : public QVDbObject {
 public:
  QVDbSortentsTable();
  // Adopts `impl`.
  explicit QVDbSortentsTable(QVDbObjectImpl* impl);
  ~QVDbSortentsTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // "AcDbSortentsTable", registered by name.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
