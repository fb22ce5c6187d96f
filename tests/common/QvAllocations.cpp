#include "QvAllocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocationsMade = 0;
thread_local std::size_t bytesAsked = 0;

void* allocate(std::size_t size) {
  ++allocationsMade;
  bytesAsked += size;
  // malloc gives no storage for 0 bytes on every system; new must.
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace qvtest {

AllocationCount::AllocationCount() : m_allocations(allocationsMade), m_bytes(bytesAsked) {}

std::size_t AllocationCount::allocations() const { return allocationsMade - m_allocations; }

std::size_t AllocationCount::bytes() const { return bytesAsked - m_bytes; }

}  // namespace qvtest
