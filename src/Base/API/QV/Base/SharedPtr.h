// QVSharedPtr<T>: a shared owning pointer. Its control block keeps a shared
// and a weak count as plain integers (nothing here is atomic: a holder and
// its copies belong to one thread), both 1 for a new holder, and a disposer
// that the last shared owner calls on the object.
#pragma once

#include <cstddef>
#include <utility>

template <class T>
class QVSharedPtr {
 public:
  using Disposer = void (*)(T*);

  QVSharedPtr() noexcept = default;
  // Owns `object`, disposed of with `delete` unless a disposer is given. When
  // the control block cannot be made, the object is disposed of and the
  // failure passed on.
  explicit QVSharedPtr(T* object, Disposer disposer = &deleteObject) : m_pObject(object) {
    if (object == nullptr)
      return;
    try {
      m_pControl = new Control{1, 1, disposer};
    } catch (...) {
      disposer(object);
      throw;
    }
  }
  QVSharedPtr(const QVSharedPtr& other) noexcept : m_pObject(other.m_pObject), m_pControl(other.m_pControl) {
    if (m_pControl != nullptr)
      ++m_pControl->shared;
  }
  QVSharedPtr(QVSharedPtr&& other) noexcept { swap(other); }
  ~QVSharedPtr() { dropShare(); }

  QVSharedPtr& operator=(const QVSharedPtr& other) noexcept {
    if (m_pControl != other.m_pControl) {
      if (other.m_pControl != nullptr)
        ++other.m_pControl->shared;
      dropShare();
      m_pObject = other.m_pObject;
      m_pControl = other.m_pControl;
    }
    return *this;
  }
  QVSharedPtr& operator=(QVSharedPtr&& other) noexcept {
    if (this != &other) {
      dropShare();
      swap(other);
    }
    return *this;
  }

  void swap(QVSharedPtr& other) noexcept {
    std::swap(m_pObject, other.m_pObject);
    std::swap(m_pControl, other.m_pControl);
  }
  // Lets go of the object (disposing of it when this was the last share).
  void reset() noexcept { dropShare(); }

  T* get() const noexcept { return m_pObject; }
  T& operator*() const noexcept { return *m_pObject; }
  T* operator->() const noexcept { return m_pObject; }
  explicit operator bool() const noexcept { return m_pObject != nullptr; }

  // The number of holders sharing the object; 0 when empty.
  long use_count() const noexcept { return m_pControl ? m_pControl->shared : 0; }
  bool unique() const noexcept { return use_count() == 1; }

 private:
  struct Control {
    long shared;
    // The weak holders, plus one for all shared holders together.
    long weak;
    Disposer disposer;
  };

  static void deleteObject(T* object) { delete object; }

  void dropShare() noexcept {
    if (m_pControl == nullptr)
      return;
    if (--m_pControl->shared == 0) {
      m_pControl->disposer(m_pObject);
      if (--m_pControl->weak == 0)
        delete m_pControl;
    }
    m_pControl = nullptr;
    m_pObject = nullptr;
  }

  T* m_pObject = nullptr;
  Control* m_pControl = nullptr;
};
