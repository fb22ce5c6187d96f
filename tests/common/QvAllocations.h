// The memory a piece of code allocates through operator new, for the tests
// that bound what an operation or an object costs without depending on the
// machine. A test program that uses it links qv_allocations, which
// replaces the global operator new.
#pragma once

#include <cstddef>

namespace qvtest {

// The allocations made on the calling thread from its construction on,
// whatever was freed since.
class AllocationCount {
 public:
  AllocationCount();
  std::size_t allocations() const;
  std::size_t bytes() const;

 private:
  std::size_t m_allocations;
  std::size_t m_bytes;
};

// The memory the process's operator new holds (as the allocator sizes its
// blocks), measured from the construction on: what is held now beyond
// what was held then, and the most that was held beyond it meanwhile.
// One at a time.
class HeldMemory {
 public:
  HeldMemory();
  ~HeldMemory();
  HeldMemory(const HeldMemory&) = delete;
  HeldMemory& operator=(const HeldMemory&) = delete;
  long long now() const;
  long long peak() const;

 private:
  long long m_start;
};

}  // namespace qvtest
