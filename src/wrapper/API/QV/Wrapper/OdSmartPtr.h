// OdSmartPtr: a plain pointer under the facade's smart-pointer name. It counts
// nothing and frees nothing: the wrapper pool owns what it points at.
#pragma once

#include <cstddef>

template <class T>
class OdSmartPtr {
 public:
  OdSmartPtr() = default;
  OdSmartPtr(std::nullptr_t) {}
  OdSmartPtr(T* object) : m_object(object) {}
  template <class U>
  OdSmartPtr(const OdSmartPtr<U>& other) : m_object(other.get()) {}

  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  operator T*() const { return m_object; }
  bool isNull() const { return m_object == nullptr; }
  void release() { m_object = nullptr; }

 private:
  T* m_object = nullptr;
};
