/*
 * Wraps the C heap, with a reallocation to zero bytes made a plain free returning null.
 */
#include <QV/Base/Alloc.h>

#include <cstdlib>

void* QVAlloc(size_t size) { return std::malloc(size); }

void* QVRealloc(void* block, size_t size) {
  if (size == 0) {
    std::free(block);
    return nullptr;
  }
  return std::realloc(block, size);
}

void QVFree(void* block) { std::free(block); }
