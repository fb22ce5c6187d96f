/*
 * Makes, copies and frees resbuf nodes, which carry a type code and a value and are linked through
 * next. There are two families with different allocators. newRb takes a node from new, and relRb
 * gives a chain back with delete after ResBufHelper has released each payload. buildList takes its
 * nodes and strings from QVAlloc, and they go back through QVFree. A chain must be freed by the
 * family that made it.
 */
#include <QV/Db/ResBuf.h>

#include <QV/Base/Alloc.h>
#include <QV/Db/ResBufHelper.h>

#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <new>

namespace {

// Frees a result-type chain made by buildList.
void freeBuiltList(resbuf* chain) {
  while (chain != nullptr) {
    resbuf* next = chain->next;
    freeResBufContents(chain);
    QVFree(chain);
    chain = next;
  }
}

}  // namespace

resbuf* newRb(int type) {
  auto* rb = new resbuf;
  // Zeroing the whole node leaves next and rptr null, so a fresh node ends its own chain and can
  // be released before a payload is set.
  std::memset(rb, 0, sizeof *rb);
  rb->restype = type;
  return rb;
}

void relRb(resbuf* chain) {
  while (chain != nullptr) {
    resbuf* next = chain->next;
    // The payload goes first, because the node's restype decides how it is deleted.
    ResBufHelper::releaseCurRb(chain);
    delete chain;
    chain = next;
  }
}

wchar_t* duplicateString(const wchar_t* text) {
  if (text == nullptr)
    return nullptr;
  const size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
  auto* copy = static_cast<wchar_t*>(QVAlloc(bytes));
  if (copy == nullptr)
    throw std::bad_alloc();
  std::memcpy(copy, text, bytes);
  return copy;
}

// Frees the string of a 5005 or 5014 node. Other codes may keep a number in the same storage, so
// their rptr must not be read as a pointer. Clearing it makes a second call do nothing.
void freeResBufContents(resbuf* rb) {
  if (rb == nullptr || (rb->restype != 5005 && rb->restype != 5014) || rb->resval.rptr == nullptr)
    return;
  QVFree(rb->resval.rptr);
  rb->resval.rptr = nullptr;
}

// Each code is followed by the arguments its case reads, and 5000 ends the list: buildList(5003,
// 7, 5000) gives one node with rint16 = 7, and buildList(5000) gives null. Callers pass promoted
// types, int for short values and double for reals.
resbuf* buildList(int type, ...) {
  va_list args;
  va_start(args, type);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  try {
    for (int code = type; code != 5000; code = va_arg(args, int)) {
      auto* rb = static_cast<resbuf*>(QVAlloc(sizeof(resbuf)));
      if (rb == nullptr)
        throw std::bad_alloc();
      // The node is zeroed and linked before its payload is read. If duplicateString throws,
      // freeBuiltList still reaches this node and finds a null string pointer.
      std::memset(rb, 0, sizeof *rb);
      rb->restype = code;
      (tail ? tail->next : head) = rb;
      tail = rb;
      switch (code) {
        case 5001:
        case 5004:
          rb->resval.rreal = va_arg(args, double);
          break;
        case 5002:
          rb->resval.rpoint[0] = va_arg(args, double);
          rb->resval.rpoint[1] = va_arg(args, double);
          break;
        case 5003:
          rb->resval.rint16 = static_cast<std::int16_t>(va_arg(args, int));
          break;
        case 5005:
          rb->resval.rptr = duplicateString(va_arg(args, const wchar_t*));
          break;
        case 5006:
        case 5007:
        case 5018:
          rb->resval.rlongs[0] = va_arg(args, int);
          rb->resval.rlongs[1] = va_arg(args, int);
          break;
        case 5008:
        case 5027:
          rb->resval.rint32 = va_arg(args, int);
          break;
        case 5009:
          for (double& c : rb->resval.rpoint)
            c = va_arg(args, double);
          break;
        case 5010:
          rb->resval.rint64 = va_arg(args, int);
          break;
        default:
          break;
      }
    }
  } catch (...) {
    va_end(args);
    freeBuiltList(head);
    throw;
  }
  va_end(args);
  return head;
}

// A code outside the listed ones gives 5000, the value that also ends an argument list in
// buildList.
int groupCodeToType(unsigned int groupCode) {
  if (groupCode == 0)
    return 5018;
  if (groupCode >= 1 && groupCode <= 4)
    return 5005;
  if (groupCode == 10 || groupCode == 20 || groupCode == 30)
    return 5002;
  if (groupCode == 40)
    return 5001;
  if (groupCode == 50)
    return 5004;
  if (groupCode == 70 || groupCode == 90)
    return 5003;
  if (groupCode >= 210 && groupCode <= 230)
    return 5009;
  if (groupCode >= 280 && groupCode <= 290)
    return 5010;
  if (groupCode == 5 || groupCode == 330)
    return 5006;
  return 5000;
}
