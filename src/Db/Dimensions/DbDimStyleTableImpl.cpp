#include "Dimensions/DbDimStyleTableImpl.h"

namespace {

constexpr wchar_t kEntryDxfName[] = L"DIMSTYLE";

}  // namespace

QVDbDimStyleTableImpl::~QVDbDimStyleTableImpl() = default;

QVDB::String QVDbDimStyleTableImpl::getEntryDxfName() const { return QVDB::String(kEntryDxfName); }
