// QVDbAbstractViewTable: the symbol table that the view and viewport tables
// derive from; it adds nothing and is never registered.
#pragma once

#include <QV/Db/DbSymbolTable.h>

class QVDbAbstractViewTable : public QVDbSymbolTable {
 public:
  QVDbAbstractViewTable();
  // Adopts `impl`, for the concrete tables.
  explicit QVDbAbstractViewTable(QVDbObjectImpl* impl);
  ~QVDbAbstractViewTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
