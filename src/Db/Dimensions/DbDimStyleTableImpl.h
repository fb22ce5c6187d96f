// QVDbDimStyleTableImpl: the dimension style table's data: the symbol
// table's records, filed under the entry name "DIMSTYLE".
#pragma once

#include "SymbolTables/DbSymbolTableImpl.h"

class QVDbDimStyleTableImpl : public QVDbSymbolTableImpl {
 public:
  QVDbDimStyleTableImpl() = default;
  ~QVDbDimStyleTableImpl() override;

  QVDB::String getEntryDxfName() const override;
};
