/*
 * Replaces the ordinary global operator new and delete, whose forms all end in allocate or
 * release. These keep per-thread totals that only grow, and process-wide atomics for the bytes
 * held now and their peak. AllocationCount and HeldMemory store a starting value and answer with
 * the difference from it.
 */
#include "QvAllocations.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Per thread, so an AllocationCount has to be read on the thread that built it.
thread_local std::size_t allocationsMade = 0;
thread_local std::size_t bytesAsked = 0;
std::atomic<long long> held{0};
std::atomic<long long> highest{0};

void* allocate(std::size_t size) {
  ++allocationsMade;
  bytesAsked += size;
  // malloc gives no storage for 0 bytes on every system; new must.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr)
    throw std::bad_alloc();
  // The usable size is added, not the asked one, because release knows only the pointer and must
  // subtract the same amount.
  const long long now = held += static_cast<long long>(malloc_usable_size(p));
  long long seen = highest.load(std::memory_order_relaxed);
  // A failed exchange reloads seen: with now 500 and seen 300, another thread's 600 ends the loop
  // and stays.
  while (now > seen && !highest.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
  return p;
}

void release(void* p) {
  if (p == nullptr)
    return;
  // The size must be read before free, while the block is still valid.
  held -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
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
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace qvtest {

AllocationCount::AllocationCount() : m_allocations(allocationsMade), m_bytes(bytesAsked) {}

std::size_t AllocationCount::allocations() const { return allocationsMade - m_allocations; }

std::size_t AllocationCount::bytes() const { return bytesAsked - m_bytes; }

// Lowers the shared peak to the present level, so a second object would spoil the first one's
// peak.
HeldMemory::HeldMemory() : m_start(held.load()) { highest = m_start; }

HeldMemory::~HeldMemory() = default;

long long HeldMemory::now() const { return held.load() - m_start; }

long long HeldMemory::peak() const { return std::max(highest.load(), held.load()) - m_start; }

}  // namespace qvtest
