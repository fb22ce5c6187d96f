/*
 * Compares, subtracts and reads positions in a byte buffer, each a byte index plus a bit index.
 * Ordering and subtraction assert a common container, while equality simply takes it into account.
 * fromBitIters combines these to copy a bit range into a new buffer.
 */
#include <QV/Base/BitIterator.h>

#include <QV/Base/Hooks.h>

namespace QVDB {

unsigned char BitIterator::getNextBits(unsigned char count) const {
  QV_ASSERT(count >= 1 && count <= 8);
  if (count == 0)
    return 0;
  if (count >= 8)
    return getByte();
  // Keeps the highest count bits and zeroes the rest: a count of 3 gives the mask 0xE0.
  return static_cast<unsigned char>(getByte() & (0xFFu << (8 - count)));
}

BitIterator& BitIterator::operator-=(unsigned long n) {
  QV_ASSERT(m_byte >= n);
  m_byte -= n;
  return *this;
}

BitDistance BitIterator::operator-(const BitIterator& other) const {
  QV_ASSERT(m_container == other.m_container);
  QV_ASSERT(!(*this < other));
  BitDistance distance;
  distance.bytes = m_byte - other.m_byte;
  if (m_bit < other.m_bit) {
    // Borrows one byte as 8 bits: byte 2 bit 1 minus byte 0 bit 6 is 1 byte and 3 bits, or 17 - 6
    // = 11.
    --distance.bytes;
    distance.bits = static_cast<unsigned char>(m_bit + 8 - other.m_bit);
  } else {
    distance.bits = static_cast<unsigned char>(m_bit - other.m_bit);
  }
  return distance;
}

bool operator==(const BitIterator& a, const BitIterator& b) {
  return a.container() == b.container() && a.byteIndex() == b.byteIndex() && a.bitIndex() == b.bitIndex();
}

bool operator!=(const BitIterator& a, const BitIterator& b) { return !(a == b); }

bool operator<(const BitIterator& a, const BitIterator& b) {
  QV_ASSERT(a.container() == b.container());
  if (a.byteIndex() != b.byteIndex())
    return a.byteIndex() < b.byteIndex();
  return a.bitIndex() < b.bitIndex();
}

bool operator<=(const BitIterator& a, const BitIterator& b) { return !(b < a); }
bool operator>(const BitIterator& a, const BitIterator& b) { return b < a; }
bool operator>=(const BitIterator& a, const BitIterator& b) { return !(a < b); }

BinaryData fromBitIters(BitIterator begin, BitIterator end) {
  BinaryData out;
  const BinaryData* container = begin.container();
  // Positions of two buffers, the wrong order or no buffer give nothing.
  if (!container || container != end.container() || end < begin)
    return out;
  const unsigned long available = 8ul * container->size();
  const unsigned long first = 8ul * begin.byteIndex() + begin.bitIndex();
  // Also keeps available - first below from wrapping.
  if (first >= available)
    return out;
  const BitDistance distance = end - begin;
  unsigned long bits = 8ul * distance.bytes + distance.bits;
  // An end position past the buffer is cut back to its last bit.
  if (bits > available - first)
    bits = available - first;
  out.reserve(static_cast<unsigned>((bits + 7) / 8));
  for (; bits >= 8; bits -= 8, ++begin)
    out.push_back(begin.getByte());
  // The remaining 1 to 7 bits fill the last byte from the top, with zeros below.
  if (bits > 0)
    out.push_back(begin.getNextBits(static_cast<unsigned char>(bits)));
  return out;
}

}  // namespace QVDB
