// QVDbUCSTableImpl: the UCS table adds only its record type to the symbol
// table.
#pragma once

#include "SymbolTables/DbSymbolTableImpl.h"
#include "SymbolTables/DbSymbolTableIteratorImpl.h"

class QVDbUCSTableImpl : public QVDbSymbolTableImpl {
 public:
  QVDbUCSTableImpl() = default;
  ~QVDbUCSTableImpl() override;

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String getEntryDxfName() const override;
};

class QVDbUCSTableIteratorImpl : public QVDbSymbolTableIteratorImpl {
 public:
  using QVDbSymbolTableIteratorImpl::QVDbSymbolTableIteratorImpl;
  ~QVDbUCSTableIteratorImpl() override;
};
