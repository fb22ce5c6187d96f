// QVDbDimStyleTable: the drawing's dimension styles ("AcDbDimStyleTable",
// DWG type 68). So far the table is the symbol table alone: drawings and
// the default drawing hold their styles in it, and its DWG and DXF forms of
// its own are not built yet.
#pragma once

#include <QV/Db/DbSymbolTable.h>

class QVDbDimStyleTable : public QVDbSymbolTable {
 public:
  QVDbDimStyleTable();
  ~QVDbDimStyleTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
};
