// QVDbBlockPropertiesTable: the dynamic-block parameter that holds a table
// of values: its columns are bound to properties of other parameters or to
// attribute definitions, its rows hold one value per column. The engine
// files it and reports its "currentRow" property; applying a row to a block
// reference is not built.
#pragma once

#include <QV/Db/DbBlockParameters.h>

class QVDbBlockPropertiesTable : public QVDbBlock1PtParameter {
 public:
  QVDbBlockPropertiesTable();
  explicit QVDbBlockPropertiesTable(QVDbObjectImpl* impl);
  ~QVDbBlockPropertiesTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
