// QVBigInteger: the arbitrary-precision integer of the number conversions.
// A magnitude in 32-bit words, least significant first, with a sign. The
// inline store covers every ordinary conversion, so those never allocate.
#pragma once

#include <cstdint>

class QVBigInteger {
 public:
  static constexpr uint32_t kInlineWords = 80;

  // The value 0.
  QVBigInteger() noexcept : m_sign(0), m_size(1), m_capacity(kInlineWords), m_words(m_inline) { m_inline[0] = 0; }
  ~QVBigInteger();

  QVBigInteger(const QVBigInteger&) = delete;
  QVBigInteger& operator=(const QVBigInteger&) = delete;

  // Sign, size and words of `other`; grows first when needed.
  void copyFrom(const QVBigInteger& other);

  // Makes room for n words, keeping the words in use. The new capacity is the
  // larger of n and capacity + 80.
  void grow(uint32_t n);

  int32_t sign() const noexcept { return m_sign; }
  void setSign(int32_t sign) noexcept { m_sign = sign; }

  uint32_t size() const noexcept { return m_size; }
  // Sets the count of words in use; the caller has grown the store and
  // written those words.
  void setSize(uint32_t size) noexcept { m_size = size; }

  uint32_t capacity() const noexcept { return m_capacity; }
  bool onHeap() const noexcept { return m_words != m_inline; }

  uint32_t* words() noexcept { return m_words; }
  const uint32_t* words() const noexcept { return m_words; }
  uint32_t operator[](uint32_t i) const noexcept { return m_words[i]; }

  bool isZero() const noexcept { return m_size == 1 && m_words[0] == 0; }

  // Drops zero words at the top, keeping at least one word.
  void trim() noexcept {
    while (m_size > 1 && m_words[m_size - 1] == 0)
      --m_size;
  }

  // Sets a non-negative value from 64 bits.
  void setU64(uint64_t value);

 private:
  int32_t m_sign;
  uint32_t m_size;
  uint32_t m_capacity;
  uint32_t m_inline[kInlineWords];
  uint32_t* m_words;
};
