// QVDbDimStyleTable: the drawing's dimension styles ("AcDbDimStyleTable",
// DWG type 68), with a list of extra ids that its DWG and DXF forms carry
// and the engine keeps without giving them a meaning.
#pragma once

#include <QV/Db/DbSymbolTable.h>

class QVDbDimStyleTableIterator;
class QVDbDimStyleTableRecord;

class QVDbDimStyleTable : public QVDbSymbolTable {
 public:
  QVDbDimStyleTable();
  // Adopts `impl`.
  explicit QVDbDimStyleTable(QVDbObjectImpl* impl);
  ~QVDbDimStyleTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The table, each record of the drawing, "ENDTAB".
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;

  using QVDbSymbolTable::newIterator;
  // Deletes the iterator `iterator` holds and stores a new one, which the
  // caller owns; from the first record or the last, skipping erased ones
  // on request. Always eOk.
  QVDB::ErrorStatus newIterator(QVDbDimStyleTableIterator*& iterator, bool atBeginning = true,
                                bool skipErased = true) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
