// A bit position inside a byte buffer, for reading DWG bit streams. Bit 0 of
// a byte is its most significant bit. Bytes outside the buffer read as zero.
#pragma once

#include <QV/Base/BinaryData.h>

namespace QVDB {

// The distance between two positions: whole bytes and 0 to 7 bits more.
struct BitDistance {
  unsigned long bytes = 0;
  unsigned char bits = 0;
};

class BitIterator {
 public:
  BitIterator() = default;
  explicit BitIterator(const BinaryData* container) : m_container(container) {}
  BitIterator(const BinaryData* container, unsigned long byte, unsigned char bit)
      : m_byte(byte), m_bit(bit), m_container(container) {}

  unsigned long byteIndex() const { return m_byte; }
  unsigned char bitIndex() const { return m_bit; }
  const BinaryData* container() const { return m_container; }

  // The current bit within its byte: 0x80 for bit 0, 0x01 for bit 7.
  unsigned char mask() const { return static_cast<unsigned char>(1u << (7 - m_bit)); }

  // The 8 bits from the current position on, which may straddle two bytes.
  unsigned char getByte() const {
    const unsigned first = byteAt(m_byte);
    if (m_bit == 0)
      return static_cast<unsigned char>(first);
    return static_cast<unsigned char>((first << m_bit) | (byteAt(m_byte + 1) >> (8 - m_bit)));
  }

  // `count` (1 to 8) bits from the current position on, left-aligned.
  unsigned char getNextBits(unsigned char count) const;

  void nextBit() {
    if (m_bit == 7) {
      m_bit = 0;
      ++m_byte;
    } else {
      ++m_bit;
    }
  }

  // Whole bytes; the bit index stays.
  BitIterator& operator+=(unsigned long n) {
    m_byte += n;
    return *this;
  }
  BitIterator& operator-=(unsigned long n);
  BitIterator& operator++() { return *this += 1; }
  BitIterator operator++(int) {
    BitIterator before = *this;
    *this += 1;
    return before;
  }
  BitIterator& operator--() { return *this -= 1; }
  BitIterator operator--(int) {
    BitIterator before = *this;
    *this -= 1;
    return before;
  }
  BitIterator operator+(unsigned long n) const { return BitIterator(*this) += n; }
  BitIterator operator-(unsigned long n) const { return BitIterator(*this) -= n; }

  // From `other` to this position; both over one container, `other` first.
  BitDistance operator-(const BitIterator& other) const;

 private:
  unsigned byteAt(unsigned long index) const {
    return m_container && index < m_container->size() ? (*m_container)[static_cast<unsigned>(index)] : 0u;
  }

  unsigned long m_byte = 0;
  unsigned char m_bit = 0;
  const BinaryData* m_container = nullptr;
};

bool operator==(const BitIterator& a, const BitIterator& b);
bool operator!=(const BitIterator& a, const BitIterator& b);
// By byte index, then bit index; both over one container.
bool operator<(const BitIterator& a, const BitIterator& b);
bool operator<=(const BitIterator& a, const BitIterator& b);
bool operator>(const BitIterator& a, const BitIterator& b);
bool operator>=(const BitIterator& a, const BitIterator& b);

// The bits from `begin` up to `end`, packed from the first byte's most
// significant bit on; the unused low bits of a last partial byte are zero.
BinaryData fromBitIters(BitIterator begin, BitIterator end);

}  // namespace QVDB
