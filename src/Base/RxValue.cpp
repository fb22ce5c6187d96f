#include <QV/Base/RxValue.h>

#include <QV/Base/Hooks.h>
#include <QV/Base/RxNonBlittableType.h>

#include <cstring>

QVRxValue::QVRxValue() : m_type(&QVRxValueType::Desc<void>::value()) { std::memset(&m_store, 0, sizeof m_store); }

QVRxValue::~QVRxValue() {
  if (!m_type->isBlittable())
    m_type->nonBlittable()->destruct(valuePtr());
  if (!isInlined())
    deallocate(m_store.pointer);
}

bool QVRxValue::isInlined() const { return m_type->size() <= kInlineSize; }

const void* QVRxValue::valuePtr() const { return valuePtr__(isInlined()); }

void QVRxValue::initBlittable(bool inlined, const void* source, size_t size) {
  if (!inlined) {
    m_store.pointer = allocate(size);
    std::memcpy(m_store.pointer, source, size);
    return;
  }
  if (size > kInlineSize)
    QV_FATAL();
  std::memcpy(m_store.bytes, source, size);
}

const QVRxValue& QVRxValue::empty() {
  // Never destroyed: at exit its destructor would ask its type, which
  // Desc<void>::del() may have deleted.
  static const QVRxValue* value = new QVRxValue;
  return *value;
}

bool QVRxValue::isEmpty() const { return false; }

bool QVRxValue::isVaries() const { return false; }

bool QVRxValue::serializeIn(const void*, size_t) { QV_NOT_IMPLEMENTED("serializeIn"); }

bool QVRxValue::serializeOut(void*, size_t&) const { QV_NOT_IMPLEMENTED("serializeOut"); }

void* QVRxValue::allocate(size_t) const { QV_NOT_IMPLEMENTED("allocate"); }

void QVRxValue::deallocate(void*) const { QV_NOT_IMPLEMENTED("deallocate"); }
