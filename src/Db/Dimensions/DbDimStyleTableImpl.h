// QVDbDimStyleTableImpl: the dimension style table's data: the symbol
// table's records, filed under the entry name "DIMSTYLE", and the extra ids
// that the table's DWG form (from AC1015) and its DXF subclass carry.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbHardPointerId.h>

#include "SymbolTables/DbSymbolTableImpl.h"
#include "SymbolTables/DbSymbolTableIteratorImpl.h"

class QVDbDimStyleTableImpl : public QVDbSymbolTableImpl {
 public:
  // The DWG form counts the extra ids in eight bits.
  static constexpr unsigned kMaxDwgExtraIds = 255;

  QVDbDimStyleTableImpl() = default;
  ~QVDbDimStyleTableImpl() override;

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String getEntryDxfName() const override;

  const QVArray<QVDbHardPointerId>& extraIds() const { return m_extraIds; }
  QVArray<QVDbHardPointerId>& extraIds() { return m_extraIds; }

 private:
  QVArray<QVDbHardPointerId> m_extraIds;
};

class QVDbDimStyleTableIteratorImpl : public QVDbSymbolTableIteratorImpl {
 public:
  using QVDbSymbolTableIteratorImpl::QVDbSymbolTableIteratorImpl;
  ~QVDbDimStyleTableIteratorImpl() override;
};
