/*
 * Supplies APPID as the DXF name of the table's entries and leaves the XML dump to the symbol
 * table base.
 */
#include "SymbolTables/DbRegAppTableImpl.h"

namespace {

constexpr wchar_t kEntryDxfName[] = L"APPID";

}  // namespace

QVDbRegAppTableImpl::~QVDbRegAppTableImpl() = default;

QVDB::String QVDbRegAppTableImpl::getEntryDxfName() const { return QVDB::String(kEntryDxfName); }

void QVDbRegAppTableImpl::WriteXmlDump(IQVXmlDBFiler& filer) { QVDbSymbolTableImpl::WriteXmlDump(filer); }
