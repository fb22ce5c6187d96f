/*
 * Gives the public face of an id buffer, an ordered list of object ids. The object itself holds no
 * ids: each call fetches the implementation object created by the constructor and works on the
 * array there. Iterators work on that same array.
 */
#include <QV/Db/DbIdBuffer.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Objects/DbIdBufferImpl.h"
#include "Objects/DbIdBufferIteratorImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbIdBuffer";
constexpr wchar_t kDxfName[] = L"IDBUFFER";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";

QVDbIdBufferImpl* bufferImpl(const QVDbIdBuffer* buffer) { return QVDbIdBufferImpl::getImpl(buffer); }

}  // namespace

// bufferImpl() counts on this exact implementation type, since the cast behind it is unchecked.
QVDbIdBuffer::QVDbIdBuffer() : QVDbObject(new QVDbIdBufferImpl) {}

QVDbIdBuffer::~QVDbIdBuffer() = default;

QVRxObject* QVDbIdBuffer::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbIdBuffer*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbIdBuffer::isA() const { return desc(); }

void QVDbIdBuffer::addId(const QVDbObjectId& id) { bufferImpl(this)->ids().push_back(id); }

// Appends in order and keeps duplicates: adding A, B, A makes numIds() grow by 3.
void QVDbIdBuffer::addIds(const QVDbObjectIdArray& ids) {
  for (const QVDbObjectId& id : ids)
    addId(id);
}

unsigned QVDbIdBuffer::numIds() const { return bufferImpl(this)->ids().size(); }

// Also sets the byte that DWG stores before the ids back to 0.
void QVDbIdBuffer::removeAll() { bufferImpl(this)->removeAll(); }

// The iterator keeps a pointer to the implementation, not a copy of the ids, so it must not be
// used after the buffer is gone.
QVDbIdBufferIterator* QVDbIdBuffer::newIterator() const { return new QVDbIdBufferIteratorImpl(bufferImpl(this)); }

QVRxClass* QVDbIdBuffer::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbIdBuffer::pseudoConstructor() { return new QVDbIdBuffer; }

void QVDbIdBuffer::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbIdBuffer::pseudoConstructor, QVDB::kDHL_1013, 0, 0x8000,
               kDxfName, kAppName, 0);
}

// The callback is ignored; registration is the same as without one.
void QVDbIdBuffer::rxInit(void (*)()) { rxInit(); }

void QVDbIdBuffer::rxUninit() { deleteQVRxClass(desc()); }
