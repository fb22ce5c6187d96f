#include <QV/Db/DbXrecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Dictionaries/DbXrecordImpl.h"

namespace {

constexpr unsigned short kDwgType = 79;
constexpr wchar_t kClassName[] = L"AcDbXrecord";
constexpr wchar_t kDxfName[] = L"XRECORD";

}  // namespace

QVDbXrecord::QVDbXrecord() : QVDbObject(new QVDbXrecordImpl) {}

QVDbXrecord::QVDbXrecord(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbXrecord::~QVDbXrecord() = default;

QVRxObject* QVDbXrecord::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbXrecord*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbXrecord::isA() const { return desc(); }

void QVDbXrecord::setMergeStyle(QVDB::DuplicateRecordCloning style) {
  static_cast<QVDbXrecordImpl*>(QVDbObjectImpl::getImpl(this))->setMergeStyle(style);
}

QVDB::ErrorStatus QVDbXrecord::rbChain(resbuf** chain, QVDbDatabase*) const {
  QVDB::ErrorStatus status = QVDB::eOk;
  *chain = static_cast<QVDbXrecordImpl*>(QVDbObjectImpl::getImpl(this))->rbChain(status);
  return status;
}

QVDB::ErrorStatus QVDbXrecord::setFromRbChain(const resbuf& first, QVDbDatabase*) {
  return static_cast<QVDbXrecordImpl*>(QVDbObjectImpl::getImpl(this))->setFromRbChain(&first);
}

QVDB::ErrorStatus QVDbXrecord::appendRbChain(const resbuf& first) {
  return static_cast<QVDbXrecordImpl*>(QVDbObjectImpl::getImpl(this))->appendRbChain(&first);
}

QVRxClass* QVDbXrecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbXrecord::pseudoConstructor() { return new QVDbXrecord; }

void QVDbXrecord::rxInit() {
  initEntry(kDwgType, QVDbObject::desc(), &QVDbXrecord::pseudoConstructor, kClassName, kDxfName,
            QVDB::kDHL_1014, QVDB::kMRelease0, 0x8000, 387);
}

void QVDbXrecord::rxUninit() { uninitEntry(kDwgType); }
