// Identity of the 3D core's model objects: reference counting, weak
// references and the interface query by numeric identifiers.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

class IfSomething;

// A reference that sees the object gone once its anchor has been dropped.
struct WeakSomething {
  const IfSomething* object = nullptr;
  std::weak_ptr<bool> anchor;
  bool Alive() const { return object && !anchor.expired(); }
};

class IfSomething {
 public:
  virtual uint32_t AddRef() const = 0;
  // The last Release deletes the object.
  virtual uint32_t Release() const = 0;
  // The interface part for `id`, or null; 0 gives the object's IfSomething.
  virtual void* QueryInterfaceCast(unsigned int id) const = 0;
  virtual WeakSomething GetWeak() const = 0;

 protected:
  virtual ~IfSomething() = default;
};

// The interface `id` of `object` as T (the caller knows which type an id
// stands for), or null.
template <class T>
T* QueryAs(const IfSomething* object, unsigned int id) {
  return object ? static_cast<T*>(object->QueryInterfaceCast(id)) : nullptr;
}

// An atomic count and a weak-reference anchor, for objects that answer
// IfSomething. `Drop` says whether the object must now be deleted.
class SomethingCount {
 public:
  SomethingCount() = default;
  SomethingCount(const SomethingCount&) {}
  SomethingCount& operator=(const SomethingCount&) { return *this; }

  uint32_t Add() const { return ++m_count; }
  // The new count; 0 means the caller deletes (the anchor is already dropped).
  uint32_t Drop() const {
    uint32_t current = m_count.load();
    while (current != 0 && !m_count.compare_exchange_weak(current, current - 1)) {
    }
    if (current > 1)
      return current - 1;
    m_anchor.reset();
    return 0;
  }
  uint32_t Count() const { return m_count.load(); }
  WeakSomething Weak(const IfSomething* self) const {
    if (!m_anchor)
      m_anchor = std::make_shared<bool>(true);
    return WeakSomething{self, m_anchor};
  }

 private:
  mutable std::atomic<uint32_t> m_count{0};
  mutable std::shared_ptr<bool> m_anchor;
};

// Holds one reference of an IfSomething-like object (AddRef/Release).
template <class T>
class CountedPtr {
 public:
  CountedPtr() = default;
  explicit CountedPtr(T* object) : m_object(object) {
    if (m_object)
      m_object->AddRef();
  }
  CountedPtr(const CountedPtr& other) : CountedPtr(other.m_object) {}
  CountedPtr(CountedPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
  CountedPtr& operator=(CountedPtr other) {
    std::swap(m_object, other.m_object);
    return *this;
  }
  ~CountedPtr() { reset(); }
  void reset() {
    if (T* object = std::exchange(m_object, nullptr))
      object->Release();
  }
  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }

 private:
  T* m_object = nullptr;
};
