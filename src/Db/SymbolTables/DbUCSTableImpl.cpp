/*
 * Forwards reading and XML dumping of the UCS table unchanged to the symbol table base, and
 * supplies L"UCS" as the DXF name of its entries.
 */
#include "SymbolTables/DbUCSTableImpl.h"

namespace {

constexpr wchar_t kEntryDxfName[] = L"UCS";

}  // namespace

QVDbUCSTableImpl::~QVDbUCSTableImpl() = default;

QVDB::ErrorStatus QVDbUCSTableImpl::dwgInFields(QVDbDwgFiler* filer) { return QVDbSymbolTableImpl::dwgInFields(filer); }

void QVDbUCSTableImpl::WriteXmlDump(IQVXmlDBFiler& filer) { QVDbSymbolTableImpl::WriteXmlDump(filer); }

QVDB::String QVDbUCSTableImpl::getEntryDxfName() const { return QVDB::String(kEntryDxfName); }

QVDbUCSTableIteratorImpl::~QVDbUCSTableIteratorImpl() = default;
