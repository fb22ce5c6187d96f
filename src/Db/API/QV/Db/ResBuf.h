// resbuf: one typed value in a singly linked chain (extended data, xrecord
// contents, system variable values). The code type of `restype` (as
// QVDxfCode::GetType gives it) decides which member holds the value and
// whether the node owns it: texts and byte arrays are owned.
#pragma once

#include <cstdint>

struct resbuf {
  int restype;
  union {
    std::int8_t rint8;
    std::int16_t rint16;
    std::int32_t rint32;
    std::int64_t rint64;
    double rreal;
    double rpoint[3];
    std::int32_t rlongs[2];
    void* rptr;
  } resval;
  resbuf* next;
};

// A new node with the code, value and successor zeroed; released with relRb.
resbuf* newRb(int type);
// Releases every node along `next` with the values it owns; null does nothing.
void relRb(resbuf* chain);
