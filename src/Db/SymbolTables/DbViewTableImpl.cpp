/*
 * Passes DWG reading and XML dumping on to the symbol table base, bypassing the abstract view
 * level by name, and names the entries L"VIEW" in DXF.
 */
#include "SymbolTables/DbViewTableImpl.h"

namespace {

constexpr wchar_t kEntryDxfName[] = L"VIEW";

}  // namespace

QVDbViewTableImpl::~QVDbViewTableImpl() = default;

QVDB::ErrorStatus QVDbViewTableImpl::dwgInFields(QVDbDwgFiler* filer) {
  return QVDbSymbolTableImpl::dwgInFields(filer);
}

void QVDbViewTableImpl::WriteXmlDump(IQVXmlDBFiler& filer) { QVDbSymbolTableImpl::WriteXmlDump(filer); }

QVDB::String QVDbViewTableImpl::getEntryDxfName() const { return QVDB::String(kEntryDxfName); }

QVDbViewTableIteratorImpl::~QVDbViewTableIteratorImpl() = default;
