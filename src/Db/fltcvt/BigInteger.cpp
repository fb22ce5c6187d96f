/*
 * Keeps a number's words in the inline store until more are needed, then in a heap array the
 * object owns; m_words points at whichever is in use.
 */
#include "fltcvt/BigInteger.h"

#include <algorithm>
#include <cstring>

QVBigInteger::~QVBigInteger() {
  if (onHeap())
    delete[] m_words;
}

void QVBigInteger::grow(uint32_t n) {
  if (n <= m_capacity)
    return;
  // Growing from 80 to 81 words gives 160; pointers taken from words() before are then stale.
  const uint32_t capacity = std::max(n, m_capacity + kInlineWords);
  uint32_t* words = new uint32_t[capacity];
  std::memcpy(words, m_words, m_size * sizeof(uint32_t));
  if (onHeap())
    delete[] m_words;
  m_words = words;
  m_capacity = capacity;
}

void QVBigInteger::copyFrom(const QVBigInteger& other) {
  if (&other == this)
    return;
  grow(other.m_size);
  m_sign = other.m_sign;
  m_size = other.m_size;
  std::memcpy(m_words, other.m_words, other.m_size * sizeof(uint32_t));
}

void QVBigInteger::setU64(uint64_t value) {
  m_sign = 0;
  m_words[0] = static_cast<uint32_t>(value);
  m_words[1] = static_cast<uint32_t>(value >> 32);
  m_size = m_words[1] ? 2 : 1;
}
