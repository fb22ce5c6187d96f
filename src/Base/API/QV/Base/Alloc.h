// The engine's allocation functions, of the malloc family.
#pragma once

#include <cstddef>

// Null when the memory cannot be had.
void* QVAlloc(size_t size);
// A size of 0 frees the block and gives null; otherwise as realloc.
void* QVRealloc(void* block, size_t size);
void QVFree(void* block);
