// QVDbViewTableImpl: the view table adds only its record type to the symbol
// table.
#pragma once

#include "Dictionaries/DbAbstractViewTableRecordImpl.h"
#include "SymbolTables/DbSymbolTableIteratorImpl.h"

class QVDbViewTableImpl : public QVDbAbstractViewTableImpl {
 public:
  QVDbViewTableImpl() = default;
  ~QVDbViewTableImpl() override;

  // The table's own status: a record count beyond the data is not hidden.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String getEntryDxfName() const override;
};

class QVDbViewTableIteratorImpl : public QVDbSymbolTableIteratorImpl {
 public:
  using QVDbSymbolTableIteratorImpl::QVDbSymbolTableIteratorImpl;
  ~QVDbViewTableIteratorImpl() override;
};
