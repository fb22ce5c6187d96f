// Memory: the process-wide wrapper pool. Everything the facade creates on a
// caller's behalf is entered here and destroyed only when the pool is freed,
// newest first. Nothing is looked up or removed on its own.
#pragma once

#include <QV/Wrapper/OdError.h>
#include <QV/Wrapper/WrapperMessages.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class QVRxObject;

class Memory {
 public:
  // Null when there is no pool.
  static Memory* _self;

  // Makes the pool when there is none.
  static void ensure();
  // Throws as alloc does when there is no pool.
  static void require() { current(); }

  template <class T, class... Args>
  static T* alloc(Args&&... args) {
    if constexpr (sizeof...(Args) == 1) {
      if (isNullPointer(args...))
        throw OdError(eNullObject, QVWrapperMessages::kNullArgument);
    }
    Memory& pool = current();
    std::shared_ptr<T> owner = std::make_shared<T>(std::forward<Args>(args)...);
    T* object = owner.get();
    pool.m_entries.push_back(std::move(owner));
    return object;
  }

  // Adopts an object made with new; it is deleted when the pool is freed.
  // Null is taken as an empty entry.
  template <class T>
  static T* store(T* object) {
    Memory& pool = current();
    // Both a failed owner and a failed growth delete the object.
    std::shared_ptr<T> owner(object);
    pool.m_entries.push_back(std::move(owner));
    return object;
  }

  // A singleton kept in the pool registers how to forget it when the pool
  // is freed, so that the next request makes a new one.
  static void onFree(void (*forget)());

  std::size_t size() const { return m_entries.size(); }

  // Destroys the entries from the last to the first, then the pool.
  static void free();

 private:
  template <class A>
  static bool isNullPointer(const A& a) {
    if constexpr (std::is_pointer_v<std::decay_t<A>>)
      return a == nullptr;
    else if constexpr (std::is_same_v<std::decay_t<A>, std::nullptr_t>)
      return true;
    else
      return false;
  }
  static Memory& current();

  std::vector<std::shared_ptr<void>> m_entries;
};

// Nothing in the facade reads it; converters' object templates set it.
struct OdRefCounter {
  OdRefCounter() = default;
  OdRefCounter& operator=(int value) {
    m_value = value;
    return *this;
  }
  operator int() const { return m_value; }
  int m_value = 0;
};

void wrpMemoryInit();
// Frees the pool and with it the facade's singletons kept there; the next
// use starts a new pool.
void wrpMemoryFree();
QVRxObject* _wrpMemStore(QVRxObject* object);
