/*
 * Public face of an xrecord, a database object that holds a list of typed values. QVDbXrecordImpl
 * keeps them as packed bytes and turns them into result buffer chains and back; the calls here
 * pass on to it. The class is registered and looked up by its DWG type number, so rxInit must run
 * before desc() can find it.
 */
#include <QV/Db/DbXrecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dictionaries/DbXrecordImpl.h"

namespace {

constexpr unsigned short kDwgType = 79;
constexpr wchar_t kClassName[] = L"AcDbXrecord";
constexpr wchar_t kDxfName[] = L"XRECORD";

QVDbXrecordImpl* implOf(const QVDbXrecord* xrecord) { return QVDbXrecordImpl::getImpl(xrecord); }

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

QVDB::ErrorStatus QVDbXrecord::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

void QVDbXrecord::setMergeStyle(QVDB::DuplicateRecordCloning style) { implOf(this)->setMergeStyle(style); }

// The caller owns the chain. It can hold values even when the status is an error, so it has to be
// freed then too.
QVDB::ErrorStatus QVDbXrecord::rbChain(resbuf** chain, QVDbDatabase*) const {
  QVDB::ErrorStatus status = QVDB::eOk;
  *chain = implOf(this)->rbChain(status);
  return status;
}

QVDB::ErrorStatus QVDbXrecord::setFromRbChain(const resbuf& first, QVDbDatabase*) {
  return implOf(this)->setFromRbChain(&first);
}

QVDB::ErrorStatus QVDbXrecord::appendRbChain(const resbuf& first) { return implOf(this)->appendRbChain(&first); }

// The caller owns the iterator, which reads the record's own bytes and must not outlive them.
QVDbXrecordIterator* QVDbXrecord::newIterator(QVDbDatabase*) const { return implOf(this)->newIterator(); }

QVRxClass* QVDbXrecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbXrecord::pseudoConstructor() { return new QVDbXrecord; }

void QVDbXrecord::rxInit() {
  initEntry(kDwgType, QVDbObject::desc(), &QVDbXrecord::pseudoConstructor, kClassName, kDxfName, QVDB::kDHL_1014,
            QVDB::kMRelease0, 0x8000, 387);
}

void QVDbXrecord::rxUninit() { uninitEntry(kDwgType); }
