// QVDbRegAppTable: the table of the applications whose names label extended
// data.
#pragma once

#include <QV/Db/DbSymbolTable.h>

class QVDbRegAppTable : public QVDbSymbolTable {
 public:
  QVDbRegAppTable();
  ~QVDbRegAppTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
