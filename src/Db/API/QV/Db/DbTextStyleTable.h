// QVDbTextStyleTable: the drawing's text styles. Shape-file styles, which
// carry no name, are added without a name check.
#pragma once

#include <QV/Db/DbSymbolTable.h>

class QVDbTextStyleTableIterator;
class QVDbTextStyleTableRecord;

class QVDbTextStyleTable : public QVDbSymbolTable {
 public:
  QVDbTextStyleTable();
  ~QVDbTextStyleTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  using QVDbSymbolTable::newIterator;
  // Deletes the iterator `iterator` holds and stores a new one, which the
  // caller owns.
  QVDB::ErrorStatus newIterator(QVDbTextStyleTableIterator*& iterator, bool atBeginning = true,
                                bool skipErased = true) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
