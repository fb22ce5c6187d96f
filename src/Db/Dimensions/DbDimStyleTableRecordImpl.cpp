#include "Dimensions/DbDimStyleTableRecordImpl.h"

#include <QV/Db/DbDimStyleTableRecord.h>

namespace {

constexpr wchar_t kClassName[] = L"AcDbDimStyleTableRecord";

}  // namespace

QVDbDimStyleTableRecordImpl::~QVDbDimStyleTableRecordImpl() = default;

QVDbDimStyleTableRecordImpl* QVDbDimStyleTableRecordImpl::getImpl(const QVDbDimStyleTableRecord* record) {
  return static_cast<QVDbDimStyleTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::String QVDbDimStyleTableRecordImpl::dxfClassName() const { return QVDB::String(kClassName); }

std::uint32_t QVDbDimStyleTableRecordImpl::getRevision(const QVDbDimStyleTableRecord* record) {
  return record != nullptr ? getImpl(record)->m_revision : 0;
}
