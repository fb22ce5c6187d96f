// Tarven's object interface: counted objects found by interface id.
#pragma once

#include <tvapi/InterfaceIds.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace tvapi {

// Every interface begins with these slots: two destructor entries, AddRef,
// Release, QueryInterface. QueryInterface answers the object as the asked
// interface, or null, and adds no reference.
class IAPIObject {
 public:
  static IAPIObjectIID InterfaceId() { return IID_IAPIObject; }
  virtual ~IAPIObject() = default;
  // The count after the call.
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual IAPIObject* QueryInterface(IAPIObjectIID iid) = 0;
};

// Holds one reference. Made from a pointer of another interface it asks that
// object for I's id; an empty pointer means the interface is not offered.
template <class I>
class SmartPtr {
 public:
  SmartPtr() = default;
  SmartPtr(std::nullptr_t) {}
  // Adds a reference of its own: the caller keeps the one it holds.
  SmartPtr(I* object) : p_(object) {
    if (p_)
      p_->AddRef();
  }
  SmartPtr(const SmartPtr& other) : SmartPtr(other.p_) {}
  SmartPtr(SmartPtr&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
  template <class J, class = std::enable_if_t<!std::is_same<I, J>::value>>
  SmartPtr(const SmartPtr<J>& other) : p_(query(other.get())) {}
  ~SmartPtr() { reset(); }

  SmartPtr& operator=(SmartPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }

  // The object as I, with a reference for the caller, or null.
  static SmartPtr Query(IAPIObject* object) {
    SmartPtr result;
    result.p_ = query(object);
    return result;
  }
  // Takes over a reference the caller already holds.
  static SmartPtr Attach(I* object) {
    SmartPtr result;
    result.p_ = object;
    return result;
  }
  // Gives the held reference to the caller.
  I* Detach() { return std::exchange(p_, nullptr); }

  void reset() {
    if (I* p = std::exchange(p_, nullptr))
      p->Release();
  }
  I* get() const { return p_; }
  I* operator->() const { return p_; }
  I& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator!() const { return p_ == nullptr; }

 private:
  static I* query(IAPIObject* object) {
    if (!object)
      return nullptr;
    I* asked = static_cast<I*>(object->QueryInterface(I::InterfaceId()));
    if (asked)
      asked->AddRef();
    return asked;
  }

  I* p_ = nullptr;
};

template <class I, class J>
bool operator==(const SmartPtr<I>& a, const SmartPtr<J>& b) { return a.get() == b.get(); }
template <class I, class J>
bool operator!=(const SmartPtr<I>& a, const SmartPtr<J>& b) { return a.get() != b.get(); }
template <class I>
bool operator==(const SmartPtr<I>& a, std::nullptr_t) { return !a; }
template <class I>
bool operator!=(const SmartPtr<I>& a, std::nullptr_t) { return bool(a); }

// The id an interface is asked by, and its pointer name (ILayer, ILayerPtr).
#define TVAPI_INTERFACE(name) \
  static IAPIObjectIID InterfaceId() { return IID_##name; }
#define TVAPI_POINTER(name) using name##Ptr = SmartPtr<name>;

TVAPI_POINTER(IAPIObject)

}  // namespace tvapi
