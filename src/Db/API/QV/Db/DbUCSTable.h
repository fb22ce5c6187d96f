// QVDbUCSTable: the drawing's named user coordinate systems.
#pragma once

#include <QV/Db/DbSymbolTable.h>

class QVDbUCSTableIterator;

class QVDbUCSTable : public QVDbSymbolTable {
 public:
  QVDbUCSTable();
  ~QVDbUCSTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  using QVDbSymbolTable::newIterator;
  // Deletes the iterator `iterator` holds and stores a new one, which the
  // caller owns.
  QVDB::ErrorStatus newIterator(QVDbUCSTableIterator*& iterator, bool atBeginning = true,
                                bool skipErased = true) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
