// Memory of the polygon clipper. Every allocation goes through
// qvGeClipAllocate, which turns a failure into std::bad_alloc; arrays handed
// to callers come from it too, since callers release them with free().
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

// malloc that throws std::bad_alloc instead of returning null. Never called
// with 0 bytes.
void* qvGeClipAllocate(std::size_t bytes);

// realloc that throws std::bad_alloc instead of returning null; the old
// block stays valid then.
void* qvGeClipReallocate(void* block, std::size_t bytes);

// n elements of T, with the size overflow check.
template <class T>
T* qvGeClipAllocateArray(std::size_t n) {
  if (n > static_cast<std::size_t>(-1) / sizeof(T))
    throw std::bad_alloc();
  return static_cast<T*>(qvGeClipAllocate(n * sizeof(T)));
}

// Fault injection for tests: after n more successful allocations on this
// thread, the next one fails (once). A negative n switches it off.
void qvGeClipFailAllocationAfter(long n);

template <class T>
struct QVGeClipAllocator {
  using value_type = T;
  QVGeClipAllocator() noexcept = default;
  template <class U>
  QVGeClipAllocator(const QVGeClipAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return qvGeClipAllocateArray<T>(n); }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }
  template <class U>
  bool operator==(const QVGeClipAllocator<U>&) const noexcept { return true; }
  template <class U>
  bool operator!=(const QVGeClipAllocator<U>&) const noexcept { return false; }
};

template <class T>
using QVGeClipVector = std::vector<T, QVGeClipAllocator<T>>;
