// QVDbRegAppTable: the table of the applications whose names label extended
// data.
#pragma once

#include <QV/Db/DbSymbolTable.h>

class QVDbRegAppTableIterator;

class QVDbRegAppTable : public QVDbSymbolTable {
 public:
  QVDbRegAppTable();
  ~QVDbRegAppTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  using QVDbSymbolTable::newIterator;
  // Deletes the iterator `iterator` holds and stores a new one, which the
  // caller owns.
  QVDB::ErrorStatus newIterator(QVDbRegAppTableIterator*& iterator, bool atBeginning = true,
                                bool skipErased = true) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
