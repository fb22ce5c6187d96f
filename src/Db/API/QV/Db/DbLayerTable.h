// QVDbLayerTable: the drawing's layers.
#pragma once

#include <QV/Base/DbObjectIdArray.h>
#include <QV/Db/DbSymbolTable.h>

class QVDbLayerTableIterator;
class QVDbLayerTableRecord;

class QVDbLayerTable : public QVDbSymbolTable {
 public:
  QVDbLayerTable();
  ~QVDbLayerTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;

  using QVDbSymbolTable::add;
  using QVDbSymbolTable::getAt;
  using QVDbSymbolTable::newIterator;
  // The base's lookup; `record` is null when nothing was opened.
  QVDB::ErrorStatus getAt(const wchar_t* name, QVDbLayerTableRecord*& record, QVDB::OpenMode mode,
                          bool openErased = false) const;
  QVDB::ErrorStatus add(QVDbLayerTableRecord* record);
  QVDB::ErrorStatus add(QVDbObjectId& id, QVDbLayerTableRecord* record);
  // Deletes the iterator `iterator` holds and stores a new one, which the
  // caller owns; it skips neither hidden nor reconciled layers until told to.
  QVDB::ErrorStatus newIterator(QVDbLayerTableIterator*& iterator, bool atBeginning = true,
                                bool skipErased = true) const;

  // Not implemented.
  QVDB::ErrorStatus generateUsageData();
  bool hasUnreconciledLayers() const;
  QVDB::ErrorStatus getUnreconciledLayers(QVDbObjectIdArray& ids) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
