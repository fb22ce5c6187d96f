#include "Dwg/R32CompressorImpl.h"

#include <QV/Db/DbMessages.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr uint32_t kDictionarySize = 0x8000;
// Copies up to this offset may use the two-byte class.
constexpr uint32_t kNearOffset = 0x400;
constexpr uint32_t kMidOffset = 0x4000;
constexpr uint32_t kMaxOffset = 0xBFFF;
// The packer stops looking for matches this close to the end.
constexpr uint32_t kTail = 19;
constexpr uint8_t kEndOfStream = 0x11;
// Output pages are at least this large, so that tiny inputs do not chain a
// page per byte.
constexpr uint32_t kMinOutputPage = 256;

[[noreturn]] void invalidInput() {
  throw std::logic_error(Msg::kInvalidInput);
}
[[noreturn]] void copyError() {
  throw std::logic_error(Msg::kR32CopyError);
}

uint32_t hashOf(const uint8_t* p) {
  const uint32_t key = p[0] ^ (static_cast<uint32_t>(p[1]) << 5) ^ (static_cast<uint32_t>(p[2]) << 10) ^
                       (static_cast<uint32_t>(p[3]) << 16);
  return key + (key >> 5);
}

// Number of equal bytes at a and b, at most limit.
uint32_t commonLength(const uint8_t* a, const uint8_t* b, uint32_t from, uint32_t limit) {
  uint32_t n = from;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  while (n + 8 <= limit) {
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y)
      return n + static_cast<uint32_t>(__builtin_ctzll(x ^ y) / 8);
    n += 8;
  }
#endif
  while (n < limit && a[n] == b[n])
    ++n;
  return n;
}

// Copies n bytes that do not overlap; short copies, the common case, stay
// inline instead of calling memcpy.
inline void copyBytes(uint8_t* to, const uint8_t* from, size_t n) {
  if (n > 32) {
    std::memcpy(to, from, n);
    return;
  }
  for (; n >= 8; n -= 8, to += 8, from += 8)
    std::memcpy(to, from, 8);
  for (; n != 0; --n)
    *to++ = *from++;
}

}  // namespace

uint32_t GenHashKey(const uint8_t* p) {
  return hashOf(p) & (kDictionarySize - 1);
}

// The dictionary is made by the first Pack: a reader that never writes has
// no use for it.
QVDbR32CompressorImpl::QVDbR32CompressorImpl() = default;

QVDbR32CompressorImpl::~QVDbR32CompressorImpl() = default;

// ---------------------------------------------------------------- packing

void QVDbR32CompressorImpl::flush() {
  if (m_staged != 0)
    m_pOutStream->PutBytes(m_stage, m_staged);
  m_staged = 0;
}

void QVDbR32CompressorImpl::put(const uint8_t* bytes, uint32_t count) {
  if (count > sizeof m_stage - m_staged) {
    flush();
    if (count > sizeof m_stage) {
      m_pOutStream->PutBytes(bytes, count);
      return;
    }
  }
  std::memcpy(m_stage + m_staged, bytes, count);
  m_staged += count;
}

bool QVDbR32CompressorImpl::FindMatch(uint32_t& length, uint32_t& offset) {
  const uint8_t* p = m_pSrcCurr;
  const uint32_t h = hashOf(p);
  const uint8_t** slot = &m_dictionary[h & (kDictionarySize - 1)];
  const uint8_t* candidate = *slot;
  uint32_t distance = candidate != nullptr ? static_cast<uint32_t>(p - candidate) : 0;
  bool usable = candidate != nullptr && distance <= kMaxOffset;
  if (usable && distance > kNearOffset && candidate[3] != p[3]) {
    // A far candidate must agree in four bytes; try the second slot.
    slot = &m_dictionary[(h & 0x7FF) ^ 0x401F];
    candidate = *slot;
    distance = candidate != nullptr ? static_cast<uint32_t>(p - candidate) : 0;
    usable = candidate != nullptr && distance <= kMaxOffset && (distance <= kNearOffset || candidate[3] == p[3]);
  }
  *slot = p;
  if (!usable || candidate[0] != p[0] || candidate[1] != p[1] || candidate[2] != p[2])
    return false;
  length = commonLength(candidate, p, 3, static_cast<uint32_t>(m_pSrcEnd - p));
  offset = distance;
  return true;
}

void QVDbR32CompressorImpl::WriteLongLength(uint32_t value) {
  static const uint8_t zeros[256] = {};
  uint32_t zeroCount = 0;
  for (; value > 255; value -= 255)
    ++zeroCount;
  while (zeroCount != 0) {
    const uint32_t n = zeroCount < sizeof zeros ? zeroCount : static_cast<uint32_t>(sizeof zeros);
    put(zeros, n);
    zeroCount -= n;
  }
  const uint8_t last = static_cast<uint8_t>(value);
  put(&last, 1);
}

void QVDbR32CompressorImpl::WriteMatch(uint32_t length, uint32_t offset, uint32_t literalCount) {
  const uint8_t lit = literalCount < 4 ? static_cast<uint8_t>(literalCount) : 0;
  uint8_t tail[2];
  if (offset <= kNearOffset && length <= 14) {
    const uint32_t o = offset - 1;
    tail[0] = static_cast<uint8_t>(((length + 1) << 4) | ((o & 3) << 2) | lit);
    tail[1] = static_cast<uint8_t>(o >> 2);
    put(tail, 2);
    return;
  }
  uint32_t o;
  uint8_t first;
  uint32_t shortest;
  if (offset <= kMidOffset) {
    o = offset - 1;
    first = 0x20;
    shortest = 33;
  } else {
    o = offset - kMidOffset;
    first = static_cast<uint8_t>(0x10 | ((o >> 11) & 8));
    shortest = 9;
  }
  if (length <= shortest) {
    first = static_cast<uint8_t>(first | (length - 2));
    put(&first, 1);
  } else {
    put(&first, 1);
    WriteLongLength(length - shortest);
  }
  tail[0] = static_cast<uint8_t>(((o & 0x3F) << 2) | lit);
  tail[1] = static_cast<uint8_t>((o >> 6) & 0xFF);
  put(tail, 2);
}

void QVDbR32CompressorImpl::WriteLength(uint32_t count) {
  if (count <= 18) {
    const uint8_t b = static_cast<uint8_t>(count - 3);
    put(&b, 1);
    return;
  }
  const uint8_t zero = 0;
  put(&zero, 1);
  WriteLongLength(count - 18);
}

void QVDbR32CompressorImpl::WriteLiteral(const uint8_t* from, uint32_t count) {
  if (count == 0)
    return;
  if (count < 4) {
    // After a copy the count travels in the copy; only a stream that opens
    // with so short a run (an input under four bytes) writes it.
    if (m_staged == 0 && m_pOutStream->GetSize() == 0) {
      const uint8_t b = static_cast<uint8_t>(17 + count);
      put(&b, 1);
    }
  } else {
    WriteLength(count);
  }
  put(from, count);
}

void QVDbR32CompressorImpl::Pack(const uint8_t* data, uint32_t size, QVDB::BinaryData& out) {
  // Made on the first pack, as most reads pack nothing; cleared in one block
  // after that: the element-wise fill of the table cost more than a small
  // page's packing.
  if (m_dictionary.size() != kDictionarySize)
    m_dictionary.assign(kDictionarySize, nullptr);
  else
    std::memset(static_cast<void*>(m_dictionary.data()), 0, m_dictionary.size() * sizeof(m_dictionary[0]));
  m_pSrcStart = data;
  m_pLiteralStart = data;
  m_pSrcEnd = data + size;
  m_pSrcCurr = data + (size < 4 ? size : 4);
  m_pOutStream.reset(new QVDbPagedMemoryStream(std::max(size, kMinOutputPage)));
  m_staged = 0;

  uint32_t pendingLength = 0;
  uint32_t pendingOffset = 0;
  if (size > kTail) {
    const uint8_t* limit = m_pSrcEnd - kTail;
    while (m_pSrcCurr < limit) {
      uint32_t length = 0;
      uint32_t offset = 0;
      if (!FindMatch(length, offset)) {
        ++m_pSrcCurr;
        continue;
      }
      // A copy is written once the literal run after it is known.
      const uint32_t run = static_cast<uint32_t>(m_pSrcCurr - m_pLiteralStart);
      if (pendingLength != 0)
        WriteMatch(pendingLength, pendingOffset, run);
      WriteLiteral(m_pLiteralStart, run);
      pendingLength = length;
      pendingOffset = offset;
      m_pSrcCurr += length;
      m_pLiteralStart = m_pSrcCurr;
    }
  }
  const uint32_t run = static_cast<uint32_t>(m_pSrcEnd - m_pLiteralStart);
  if (pendingLength != 0)
    WriteMatch(pendingLength, pendingOffset, run);
  WriteLiteral(m_pLiteralStart, run);
  const uint8_t end[3] = {kEndOfStream, 0, 0};
  put(end, 3);
  flush();

  // The input is done with: out may be the same array.
  const uint32_t packed = static_cast<uint32_t>(m_pOutStream->GetSize());
  out.clear();
  out.resize(packed);
  m_pOutStream->Rewind();
  m_pOutStream->GetBytes(out.data(), packed);
}

// -------------------------------------------------------------- unpacking

void QVDbR32CompressorImpl::unpackError() {
  throw std::logic_error(Msg::kR32UnpackError);
}

void QVDbR32CompressorImpl::ReadLiteral(uint64_t count) {
  if (count > static_cast<uint64_t>(m_pSrcEnd - m_pSrcCurr) || count > static_cast<uint64_t>(m_pDstEnd - m_pDstCurr))
    unpackError();
  copyBytes(m_pDstCurr, m_pSrcCurr, static_cast<size_t>(count));
  m_pSrcCurr += count;
  m_pDstCurr += count;
}

uint64_t QVDbR32CompressorImpl::ReadLongLength() {
  uint64_t value = 0;
  for (;;) {
    const uint8_t b = next();
    if (b != 0)
      return value + b;
    value += 255;
  }
}

uint64_t QVDbR32CompressorImpl::ReadLength() {
  const uint8_t b = next();
  return b != 0 ? static_cast<uint64_t>(b) + 3 : 15 + ReadLongLength() + 3;
}

uint32_t QVDbR32CompressorImpl::ReadOffset(uint8_t& carry) {
  const uint8_t b1 = next();
  const uint8_t b2 = next();
  carry = b1;
  return (static_cast<uint32_t>(b1) >> 2) + static_cast<uint32_t>(b2) * 64;
}

uint8_t QVDbR32CompressorImpl::ReadCompressed(uint8_t op) {
  uint64_t length = 0;
  uint64_t offset = 0;
  uint8_t carry = 0;
  if (op >= 0x40) {
    length = (op >> 4) - 1;
    offset = static_cast<uint64_t>(next()) * 4 + ((op >> 2) & 3) + 1;
    carry = op;
  } else if (op >= 0x20) {
    length = op & 0x1F;
    if (length == 0)
      length = 31 + ReadLongLength();
    length += 2;
    offset = ReadOffset(carry) + 1;
  } else if (op >= 0x10) {
    length = op & 7;
    if (length == 0)
      length = 7 + ReadLongLength();
    length += 2;
    offset = 0x4000 + (static_cast<uint64_t>(op & 8) << 11) + ReadOffset(carry);
  } else {
    unpackError();
  }

  const uint64_t produced = static_cast<uint64_t>(m_pDstCurr - m_pDstStart);
  if (offset > produced || length > static_cast<uint64_t>(m_pDstEnd - m_pDstCurr))
    copyError();
  uint8_t* to = m_pDstCurr;
  const uint8_t* from = to - offset;
  size_t left = static_cast<size_t>(length);
  if (offset == 1) {
    std::memset(to, *from, left);
    to += left;
  } else {
    // Overlapping copies repeat the pattern; each step copies from the start
    // of what is already there, so the pieces never overlap.
    while (left != 0) {
      const size_t n = std::min(left, static_cast<size_t>(to - from));
      copyBytes(to, from, n);
      to += n;
      left -= n;
    }
  }
  m_pDstCurr = to;
  return carry;
}

void QVDbR32CompressorImpl::Unpack(const uint8_t* src, uint32_t srcSize, uint8_t* dst, uint32_t dstSize) {
  m_pDstStart = dst;
  m_pDstCurr = dst;
  m_pDstEnd = dst + dstSize;
  m_pSrcStart = src;
  m_pSrcCurr = src;
  m_pSrcEnd = src + srcSize;
  if (srcSize == 0)
    return;

  uint8_t carry = 0;
  if (*m_pSrcCurr >= 0x12) {
    // The stream opens with a literal run counted by its first byte.
    const uint64_t count = static_cast<uint64_t>(*m_pSrcCurr++) - 17;
    if (count > dstSize)
      invalidInput();
    ReadLiteral(count);
  }
  for (;;) {
    uint64_t literal = carry & 3;
    if (literal == 0) {
      if (m_pSrcCurr == m_pSrcEnd)
        unpackError();
      if (*m_pSrcCurr <= 0x0F)
        literal = ReadLength();
    }
    if (literal != 0)
      ReadLiteral(literal);

    const uint8_t op = next();
    if (op == kEndOfStream) {
      // The two bytes after the end mark carry nothing.
      m_pSrcCurr += std::min<ptrdiff_t>(2, m_pSrcEnd - m_pSrcCurr);
      return;
    }
    if (m_pDstCurr == m_pDstEnd)
      invalidInput();
    carry = ReadCompressed(op);
  }
}
