// QVDbRegAppTableImpl: the registered-application table adds only its
// record type to the symbol table.
#pragma once

#include "SymbolTables/DbSymbolTableImpl.h"
#include "SymbolTables/DbSymbolTableIteratorImpl.h"

class QVDbRegAppTableImpl : public QVDbSymbolTableImpl {
 public:
  QVDbRegAppTableImpl() = default;
  ~QVDbRegAppTableImpl() override;

  QVDB::String getEntryDxfName() const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
};

class QVDbRegAppTableIteratorImpl : public QVDbSymbolTableIteratorImpl {
 public:
  using QVDbSymbolTableIteratorImpl::QVDbSymbolTableIteratorImpl;
};
