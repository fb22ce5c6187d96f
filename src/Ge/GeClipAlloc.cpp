/*
 * Wraps malloc and realloc so that failure throws std::bad_alloc; a per-thread countdown, checked
 * before each call, can force one.
 */
#include "GeClipAlloc.h"

namespace {

thread_local long t_allocationsBeforeFailure = -1;

void injectedFailure() {
  // Set to 2, two calls pass and the third throws, leaving -1, which disarms it.
  if (t_allocationsBeforeFailure >= 0 && t_allocationsBeforeFailure-- == 0)
    throw std::bad_alloc();
}

}  // namespace

void* qvGeClipAllocate(std::size_t bytes) {
  injectedFailure();
  void* p = std::malloc(bytes);
  if (!p)
    throw std::bad_alloc();
  return p;
}

void* qvGeClipReallocate(void* block, std::size_t bytes) {
  injectedFailure();
  void* p = std::realloc(block, bytes);
  if (!p)
    throw std::bad_alloc();
  return p;
}

void qvGeClipFailAllocationAfter(long n) {
  t_allocationsBeforeFailure = n < 0 ? -1 : n;
}
