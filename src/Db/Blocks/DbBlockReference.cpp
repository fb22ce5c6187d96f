#include <QV/Db/DbBlockReference.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAttribute.h>

#include "Blocks/DbBlockReferenceImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbBlockReference";

QVDbBlockReferenceImpl* implOf(const QVDbBlockReference* reference) {
  return QVDbBlockReferenceImpl::getImpl(reference);
}

}  // namespace

QVDbBlockReference::QVDbBlockReference() : QVDbEntity(new QVDbBlockReferenceImpl) {}

QVDbBlockReference::QVDbBlockReference(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbBlockReference::~QVDbBlockReference() = default;

QVRxObject* QVDbBlockReference::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbBlockReference*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbBlockReference::isA() const { return desc(); }

QVDB::ErrorStatus QVDbBlockReference::setBlockTableRecord(QVDbObjectId blockId) {
  implOf(this)->m_blockId = blockId;
  return QVDB::eOk;
}

QVDbObjectId QVDbBlockReference::blockTableRecord() const { return implOf(this)->m_blockId; }

QVDB::ErrorStatus QVDbBlockReference::appendAttribute(QVDbAttribute* attribute) {
  if (attribute == nullptr)
    return QVDB::eNullObjectPointer;
  implOf(this)->append(attribute);
  return QVDB::eOk;
}

QVDbObjectIterator* QVDbBlockReference::attributeIterator() const { return implOf(this)->newIterator(true, true); }

QVRxClass* QVDbBlockReference::desc() { return dwgClassMapDesc(kClassName); }
