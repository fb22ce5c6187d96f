// The allocations a piece of code makes through operator new, counted on
// the calling thread, for the tests that bound what an operation or an
// object costs without depending on the machine. A test program that uses
// it links qv_allocations, which replaces the global operator new.
#pragma once

#include <cstddef>

namespace qvtest {

// Counts from its construction on; the figures are what was allocated
// meanwhile, whatever was freed since.
class AllocationCount {
 public:
  AllocationCount();
  std::size_t allocations() const;
  std::size_t bytes() const;

 private:
  std::size_t m_allocations;
  std::size_t m_bytes;
};

}  // namespace qvtest
