// resbuf: one typed value in a singly linked chain (extended data, xrecord
// contents, system variable values). The code type of `restype` (as
// QVDxfCode::GetType gives it) decides which member holds the value and
// whether the node owns it: texts and byte arrays are owned, as is the colour
// of a 5011 item. Whoever receives a new chain releases it.
#pragma once

#include <cstdint>
#include <memory>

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
// A chain released with relRb when it goes.
struct ResBufChainRelease {
  void operator()(resbuf* chain) const { relRb(chain); }
};
using ResBufChain = std::unique_ptr<resbuf, ResBufChainRelease>;

// The result-type chains (codes of the 5000 range) follow a convention of
// their own: their nodes come from QVAlloc, and a 5005 item holds a raw wide
// buffer from QVAlloc. Their strings are freed with freeResBufContents and
// their nodes with QVFree, never with relRb.
//
// A chain of (type code, value arguments) pairs, ended by the code 5000; a
// first code of 5000 gives null. Throws std::bad_alloc when memory runs out
// (what was built is freed first).
resbuf* buildList(int type, ...);
// A copy of the text with its terminating zero, from QVAlloc; std::bad_alloc
// when it cannot be had. Null gives null.
wchar_t* duplicateString(const wchar_t* text);
// Frees the raw string of a 5005 or 5014 item and nulls its pointer.
void freeResBufContents(resbuf* rb);
// The result-type code (5000 range) of a DXF group code.
int groupCodeToType(unsigned int groupCode);
