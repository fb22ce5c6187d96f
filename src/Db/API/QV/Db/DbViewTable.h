// QVDbViewTable: the drawing's named views. It adds nothing to the symbol
// table but its record type.
#pragma once

#include <QV/Db/DbAbstractViewTable.h>

class QVDbViewTableIterator;

class QVDbViewTable : public QVDbAbstractViewTable {
 public:
  QVDbViewTable();
  ~QVDbViewTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  using QVDbSymbolTable::newIterator;
  // Deletes the iterator `iterator` holds and stores a new one, which the
  // caller owns.
  QVDB::ErrorStatus newIterator(QVDbViewTableIterator*& iterator, bool atBeginning = true,
                                bool skipErased = true) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
