// kindCast: dynamic_cast for the loops that pass over every object of a
// drawing. The run-time compares type names on each step of a cast, which
// costs more than the work of most objects; the answer depends only on the
// dynamic type and on where the pointer sits in the object, so it is worked
// out once per type and remembered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace QVDB {

namespace kindcast_detail {

struct Entry {
  const std::type_info* type = nullptr;
  std::ptrdiff_t from = 0;   // the source pointer's place in its object
  std::ptrdiff_t shift = 0;  // what the cast adds to it
  bool cast = false;
};

constexpr std::size_t kEntries = 64;

// By kind only: the casts of one kind from two places of it take turns.
inline std::size_t slotOf(const std::type_info* type) {
  const auto bits = reinterpret_cast<std::uintptr_t>(type);
  return static_cast<std::size_t>((bits >> 4) ^ (bits >> 10)) % kEntries;
}

}  // namespace kindcast_detail

// The same result as dynamic_cast<T*>(object). Meant for complete objects
// only: not for use from constructors or destructors.
template <class T, class S>
T* kindCast(S* object) {
  if (object == nullptr)
    return nullptr;
  const std::type_info* type = &typeid(*object);
  const char* at = static_cast<const char*>(static_cast<const void*>(object));
  const std::ptrdiff_t from = at - static_cast<const char*>(dynamic_cast<const void*>(object));
  // One table per cast, and per thread: no locking.
  static thread_local kindcast_detail::Entry table[kindcast_detail::kEntries];
  kindcast_detail::Entry& entry = table[kindcast_detail::slotOf(type)];
  if (entry.type != type || entry.from != from) {
    T* result = dynamic_cast<T*>(object);
    entry.type = type;
    entry.from = from;
    entry.cast = result != nullptr;
    entry.shift = result != nullptr ? static_cast<const char*>(static_cast<const void*>(result)) - at : 0;
    return result;
  }
  if (!entry.cast)
    return nullptr;
  return static_cast<T*>(const_cast<void*>(static_cast<const void*>(at + entry.shift)));
}

}  // namespace QVDB
