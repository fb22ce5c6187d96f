// QVGdtoaBuffer: the digit string of one binary-to-decimal conversion. Short
// strings stay in the inline store; a longer one goes to a heap block that the
// buffer owns and frees, also when an exception passes.
#pragma once

#include <cstddef>

class QVGdtoaBuffer {
 public:
  static constexpr size_t kInlineChars = 80;

  QVGdtoaBuffer() noexcept : m_inline{}, m_heap(nullptr) {}
  ~QVGdtoaBuffer() { delete[] m_heap; }

  QVGdtoaBuffer(const QVGdtoaBuffer&) = delete;
  QVGdtoaBuffer& operator=(const QVGdtoaBuffer&) = delete;

  // Room for `count` characters: the inline store while it suffices, else a
  // heap block hung on the buffer (replacing an earlier one).
  char* reserve(size_t count) {
    if (count <= kInlineChars)
      return m_inline;
    char* block = new char[count];
    delete[] m_heap;
    m_heap = block;
    return m_heap;
  }

  bool onHeap() const noexcept { return m_heap != nullptr; }

 private:
  char m_inline[kInlineChars];
  char* m_heap;
};
