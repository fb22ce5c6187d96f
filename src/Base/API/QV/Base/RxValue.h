// QVRxValue: a typed runtime value, a small inline store and its type. The
// engine's values are blittable and fit the store; values larger than the
// store, their allocation and serialisation are not implemented.
#pragma once

#include <QV/Base/RxValueType.h>

#include <cstddef>
#include <type_traits>

class QVRxValue {
 public:
  static constexpr size_t kInlineSize = 24;

  // The empty value: type void, the store zero.
  QVRxValue();
  // A value of one of the plain types (bool, the integers, double).
  template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
  explicit QVRxValue(const T& value) : QVRxValue() {
    m_type = &QVRxValueType::Desc<T>::value();
    initBlittable(true, &value, sizeof value);
  }
  ~QVRxValue();

  const QVRxValueType& type() const { return *m_type; }

  // The type's size fits the inline store.
  bool isInlined() const;
  // The value's bytes: the inline store, or the separate bytes it points to.
  const void* valuePtr() const;
  void* inlineValuePtr() { return m_store.bytes; }
  const void* inlineValuePtr() const { return m_store.bytes; }
  // The pointer kept in the first 8 bytes of the store.
  void*& nonInlineValuePtr() { return m_store.pointer; }
  const void* nonInlineValuePtr() const { return m_store.pointer; }
  // As valuePtr, but `inlined` is trusted instead of the type's size.
  void* valuePtr__(bool inlined) { return inlined ? m_store.bytes : m_store.pointer; }
  const void* valuePtr__(bool inlined) const { return inlined ? m_store.bytes : m_store.pointer; }

  // Copies `size` bytes of `source` into the inline store; a size beyond the
  // store is an internal inconsistency. Values that are not inlined need
  // allocate, which is not implemented.
  void initBlittable(bool inlined, const void* source, size_t size);

  // A process-wide empty value, made on first use and kept to the end.
  static const QVRxValue& empty();
  bool isEmpty() const;
  bool isVaries() const;

  // Not implemented.
  bool serializeIn(const void* buffer, size_t size);
  bool serializeOut(void* buffer, size_t& size) const;
  void* allocate(size_t size) const;
  void deallocate(void* block) const;

 private:
  union Store {
    unsigned char bytes[kInlineSize];
    void* pointer;
  };

  Store m_store;
  const QVRxValueType* m_type;
};

// The value as a T when its type is T's (by name, as class descriptions
// compare); null otherwise.
template <class T>
const T* rxvalue_cast(const QVRxValue* value) {
  if (value == nullptr || !(value->type() == QVRxValueType::Desc<T>::value()))
    return nullptr;
  return static_cast<const T*>(value->valuePtr__(true));
}
