#include <QV/Db/DbDimStyleTableRecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Dimensions/DbDimStyleTableRecordImpl.h"

namespace {

constexpr unsigned short kDwgType = 69;

}  // namespace

QVDbDimStyleTableRecord::QVDbDimStyleTableRecord() : QVDbSymbolTableRecord(new QVDbDimStyleTableRecordImpl) {}

QVDbDimStyleTableRecord::~QVDbDimStyleTableRecord() = default;

QVRxObject* QVDbDimStyleTableRecord::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDimStyleTableRecord*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTableRecord::queryX(protocol);
}

QVRxClass* QVDbDimStyleTableRecord::isA() const { return desc(); }

QVDbObjectId QVDbDimStyleTableRecord::dimtxsty() const {
  return QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimtxsty;
}

void QVDbDimStyleTableRecord::setDimtxsty(QVDbObjectId id) {
  QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimtxsty = QVDbHardPointerId(id);
}

QVRxClass* QVDbDimStyleTableRecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbDimStyleTableRecord::pseudoConstructor() { return new QVDbDimStyleTableRecord; }
