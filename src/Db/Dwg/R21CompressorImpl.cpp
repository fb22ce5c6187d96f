/*
 * Packs and unpacks a byte stream made of literal runs and copies of earlier output. Unpack moves
 * one checked cursor through the source, alternating between literal runs and chains of copies.
 * Pack scans its input once: findMatch looks up and records positions, and the pending literals
 * are written before each copy. The last byte of a copy links the two kinds, as its low three bits
 * hold a following run of 1 to 7 literals. Opcode, offset and length pass between the methods in
 * members, so one object serves one call at a time.
 */
#include "Dwg/R21CompressorImpl.h"

#include <QV/Db/DbMessages.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// A key of 17 bits gives 131,072 buckets, times four slots; a wider key in findMatch would index
// past the table.
constexpr uint32_t kDictionarySize = 0x80000;
constexpr uint32_t kSlots = 4;
// The longest length the 0x28 opcode can carry: 7 + 255 * 8 + 0xF800 + 0x100 = 0x100FF.
constexpr uint32_t kMaxMatch = 0x100FF;
constexpr uint32_t kNearOffset = 0x2000;
// The 0x20 opcode stores the offset itself, without the usual minus one, so its 16 bits end at
// 0xFFFF.
constexpr uint32_t kMaxOffset = 0xFFFF;
constexpr uint32_t kBlock = 32;

[[noreturn]] void wrongInput() {
  throw std::logic_error(QVDB::DbMessages::kWrongInputData);
}

// Order in which the stored bytes of the last piece of a literal run (1 to 31
// bytes, after its whole 32-byte blocks) are output: runs of stored indexes.
struct Span {
  uint8_t first;
  uint8_t last;
};
struct PieceSpans {
  uint8_t count;
  Span spans[7];
};
// Row r serves a piece of r bytes: row 6 outputs stored byte 5, then 1 to 4, then 0. A row must
// name each index below r exactly once, or writeLiteralBytes would leave stored bytes unset.
constexpr PieceSpans kPieceSpans[kBlock] = {
    {0, {}},
    {1, {{0, 0}}},
    {2, {{1, 1}, {0, 0}}},
    {3, {{2, 2}, {1, 1}, {0, 0}}},
    {1, {{0, 3}}},
    {2, {{4, 4}, {0, 3}}},
    {3, {{5, 5}, {1, 4}, {0, 0}}},
    {4, {{6, 6}, {5, 5}, {1, 4}, {0, 0}}},
    {1, {{0, 7}}},
    {2, {{8, 8}, {0, 7}}},
    {3, {{9, 9}, {1, 8}, {0, 0}}},
    {4, {{10, 10}, {9, 9}, {1, 8}, {0, 0}}},
    {2, {{8, 11}, {0, 7}}},
    {3, {{12, 12}, {8, 11}, {0, 7}}},
    {4, {{13, 13}, {9, 12}, {1, 8}, {0, 0}}},
    {5, {{14, 14}, {13, 13}, {9, 12}, {1, 8}, {0, 0}}},
    {2, {{8, 15}, {0, 7}}},
    {3, {{9, 16}, {8, 8}, {0, 7}}},
    {4, {{17, 17}, {9, 16}, {1, 8}, {0, 0}}},
    {5, {{18, 18}, {17, 17}, {16, 16}, {8, 15}, {0, 7}}},
    {3, {{16, 19}, {8, 15}, {0, 7}}},
    {4, {{20, 20}, {16, 19}, {8, 15}, {0, 7}}},
    {5, {{21, 21}, {20, 20}, {16, 19}, {8, 15}, {0, 7}}},
    {6, {{22, 22}, {21, 21}, {20, 20}, {16, 19}, {8, 15}, {0, 7}}},
    {3, {{16, 23}, {8, 15}, {0, 7}}},
    {4, {{17, 24}, {16, 16}, {8, 15}, {0, 7}}},
    {5, {{25, 25}, {17, 24}, {16, 16}, {8, 15}, {0, 7}}},
    {6, {{26, 26}, {25, 25}, {17, 24}, {16, 16}, {8, 15}, {0, 7}}},
    {4, {{24, 27}, {16, 23}, {8, 15}, {0, 7}}},
    {5, {{28, 28}, {24, 27}, {16, 23}, {8, 15}, {0, 7}}},
    {6, {{29, 29}, {28, 28}, {24, 27}, {16, 23}, {8, 15}, {0, 7}}},
    {7, {{30, 30}, {26, 29}, {18, 25}, {10, 17}, {2, 9}, {1, 1}, {0, 0}}},
};

struct PieceOrder {
  uint8_t index[kBlock][kBlock];
};

constexpr PieceOrder makePieceOrder() {
  PieceOrder order{};
  for (uint32_t r = 1; r < kBlock; ++r) {
    uint32_t out = 0;
    const PieceSpans& row = kPieceSpans[r];
    for (uint32_t s = 0; s < row.count; ++s)
      for (uint32_t i = row.spans[s].first; i <= row.spans[s].last; ++i)
        order.index[r][out++] = static_cast<uint8_t>(i);
  }
  return order;
}

constexpr PieceOrder kPieceOrder = makePieceOrder();

// Output position -> stored position within a 32-byte block: its four 8-byte
// groups are stored in reverse order.
constexpr uint32_t blockStored(uint32_t i) {
  // Output byte 0 maps to stored byte 24, and output byte 31 to stored byte 7.
  return (3 - i / 8) * 8 + i % 8;
}

// Copies a literal run of n stored bytes to n output bytes.
void readLiteralBytes(const uint8_t* stored, uint32_t n, uint8_t* out) {
  for (; n >= kBlock; n -= kBlock, stored += kBlock, out += kBlock) {
    std::memcpy(out, stored + 24, 8);
    std::memcpy(out + 8, stored + 16, 8);
    std::memcpy(out + 16, stored + 8, 8);
    std::memcpy(out + 24, stored, 8);
  }
  const uint8_t* order = kPieceOrder.index[n];
  for (uint32_t i = 0; i < n; ++i)
    out[i] = stored[order[i]];
}

// The exact inverse of readLiteralBytes: appends the n bytes at data to out
// in stored order.
void writeLiteralBytes(const uint8_t* data, uint32_t n, QVDB::BinaryData& out) {
  uint8_t stored[kBlock];
  for (; n >= kBlock; n -= kBlock, data += kBlock) {
    for (uint32_t i = 0; i < kBlock; ++i)
      stored[blockStored(i)] = data[i];
    for (uint32_t i = 0; i < kBlock; ++i)
      out.push_back(stored[i]);
  }
  const uint8_t* order = kPieceOrder.index[n];
  for (uint32_t i = 0; i < n; ++i)
    stored[order[i]] = data[i];
  for (uint32_t i = 0; i < n; ++i)
    out.push_back(stored[i]);
}

}  // namespace

// The match dictionary (4 MB) is made by the first Pack: a reader only
// unpacks.
QVDbR21CompressorImpl::QVDbR21CompressorImpl() = default;

QVDbR21CompressorImpl::~QVDbR21CompressorImpl() = default;

// ---------------------------------------------------------------- unpacking

const uint8_t* QVDbR21CompressorImpl::take(uint64_t count) {
  // Compared before the cursor moves, so a failed call forms no pointer past the end.
  if (count > static_cast<uint64_t>(m_pInputEnd - m_pInput))
    wrongInput();
  const uint8_t* at = m_pInput;
  m_pInput += count;
  return at;
}

// Opcodes 0x00 to 0x0E mean 8 to 22 bytes. 0x0F adds a further byte, and if that is 0xFF, 16-bit
// words up to the first one that is not 0xFFFF. A run of 300 is 0F FF 16 00: 23 + 255 + 22.
uint64_t QVDbR21CompressorImpl::ReadLiteralOpcode() {
  uint64_t length = static_cast<uint64_t>(m_opcode) + 8;
  if (length == 0x17) {
    const uint8_t extra = readByte();
    length += extra;
    if (extra == 0xFF) {
      // 64 bits cannot overflow: a 32-bit source holds fewer than 2^31 words.
      uint32_t word = 0;
      do {
        const uint8_t* w = take(2);
        word = static_cast<uint32_t>(w[0]) | (static_cast<uint32_t>(w[1]) << 8);
        length += word;
      } while (word == 0xFFFF);
    }
  }
  return length;
}

uint8_t QVDbR21CompressorImpl::ReadCompressedOpcode() {
  const uint32_t op = m_opcode;
  uint8_t carry = 0;
  switch (op >> 4) {
    case 0: {
      // Lengths 19 to 50, offsets up to 0x1000; the top bit of the second byte is bit 4 of the
      // length. Opcode 05 with 63 80 gives length 5 + 19 + 16 = 40 and offset 99 + 1 = 100.
      const uint8_t* b = take(2);
      m_length = (op & 0x0F) + 0x13 + ((b[1] >> 3) & 0x10);
      m_offset = b[0] + ((b[1] & 0x78u) << 5) + 1;
      carry = b[1];
      break;
    }
    case 1: {
      const uint8_t* b = take(2);
      m_length = (op & 0x0F) + 3;
      m_offset = b[0] + ((b[1] & 0xF8u) << 5) + 1;
      carry = b[1];
      break;
    }
    case 2:
      if ((op & 8) == 0) {
        const uint8_t* b = take(3);
        m_length = (op & 7) + (b[2] & 0xF8u);
        // Nothing is added here, so an offset of 0 can come out; Unpack rejects it.
        m_offset = b[0] + (static_cast<uint32_t>(b[1]) << 8);
        carry = b[2];
      } else {
        const uint8_t* b = take(4);
        m_length = (op & 7) + (static_cast<uint32_t>(b[2]) << 3) + ((b[3] & 0xF8u) << 8) + 0x100;
        m_offset = b[0] + (static_cast<uint32_t>(b[1]) << 8) + 1;
        carry = b[3];
      }
      break;
    default: {
      const uint8_t b = readByte();
      m_length = op >> 4;
      m_offset = (op & 0x0F) + ((b & 0xF8u) << 1) + 1;
      carry = b;
      break;
    }
  }
  return carry;
}

void QVDbR21CompressorImpl::Unpack(const uint8_t* src, uint32_t srcSize, uint8_t* dst, uint32_t dstSize) {
  if (srcSize == 0)
    return;
  m_pInput = src;
  m_pInputEnd = src + srcSize;
  uint32_t produced = 0;
  auto exhausted = [this] { return m_pInput >= m_pInputEnd; };

  m_opcode = readByte();
  uint64_t literal = 0;
  if ((m_opcode >> 4) == 2) {
    // Start block: a run of fewer than 8 literals before the first copy.
    take(2);
    literal = readByte() & 7;
  }

  while (!exhausted()) {
    if (literal == 0)
      literal = ReadLiteralOpcode();
    // produced never exceeds dstSize, so the subtraction cannot wrap. Passing this check also
    // makes the narrowing to 32 bits lossless.
    if (literal > static_cast<uint64_t>(dstSize - produced))
      wrongInput();
    m_length = static_cast<uint32_t>(literal);
    readLiteralBytes(take(m_length), m_length, dst + produced);
    produced += m_length;
    literal = 0;
    if (exhausted())
      break;

    m_opcode = readByte();
    for (;;) {
      const uint8_t carry = ReadCompressedOpcode();
      // Offset 0 would copy bytes not produced yet.
      if (m_offset == 0 || m_offset > produced || m_length > dstSize - produced)
        wrongInput();
      uint8_t* to = dst + produced;
      const uint8_t* from = to - m_offset;
      // Offset 1 with length 5 repeats the last byte five times; memcpy is not defined for such
      // overlapping ranges.
      if (m_offset >= m_length) {
        std::memcpy(to, from, m_length);
      } else {
        // Overlapping its own output: runs forward byte by byte.
        for (uint32_t i = 0; i < m_length; ++i)
          to[i] = from[i];
      }
      produced += m_length;

      literal = carry & 7;
      if (literal != 0 || exhausted())
        break;
      m_opcode = readByte();
      // After a copy, a byte below 0x10 opens a literal run. The copy form with high nibble 0
      // therefore arrives here as 0xF0 to 0xFF and is folded back.
      if (m_opcode < 0x10)
        break;
      if (m_opcode >= 0xF0)
        m_opcode &= 0x0F;
    }
  }
  if (produced != dstSize)
    wrongInput();
}

// ------------------------------------------------------------------ packing

bool QVDbR21CompressorImpl::findMatch(const uint8_t* p) {
  // Needs at least three bytes at p. The key is two bytes and the low bit of the third, so
  // different triples can share a bucket. With or without a match, p is entered for later lookups.
  const uint32_t key = p[0] | (static_cast<uint32_t>(p[1]) << 8) | ((p[2] & 1u) << 16);
  const uint8_t** slots = m_dictionary.data() + key * kSlots;
  uint32_t best = 0;
  uint32_t bestOffset = 0;
  const uint32_t room = static_cast<uint32_t>(std::min<ptrdiff_t>(m_pInputEnd - p, kMaxMatch));

  for (uint32_t s = 0; s < kSlots; ++s) {
    const uint8_t* c = slots[s];
    if (c == nullptr) {
      if (best == 0) {
        slots[s] = p;
        return false;
      }
      break;
    }
    if (c[0] != p[0] || c[1] != p[1] || c[2] != p[2])
      continue;
    const uint32_t distance = static_cast<uint32_t>(p - c);
    // Beyond 0x2000 the opcode takes four or five bytes, so a match of three would gain nothing
    // and the fourth byte must agree too. The count of bytes left is tested first because p[3] may
    // lie past the input.
    if (distance > kNearOffset && (m_pInputEnd - p <= 3 || distance > kMaxOffset || c[3] != p[3]))
      continue;
    uint32_t length = 3;
    while (length < room && c[length] == p[length])
      ++length;
    if (length > best) {
      best = length;
      bestOffset = distance;
    }
    if (best > 15)
      break;
  }
  slots[3] = slots[2];
  slots[2] = slots[1];
  slots[1] = slots[0];
  slots[0] = p;
  if (best == 0)
    return false;
  m_length = best;
  m_offset = bestOffset;
  return true;
}

void QVDbR21CompressorImpl::writeLiteralOpcode(uint32_t length) {
  if (length <= 7) {
    // A run of 1 to 7 has no opcode of its own: it goes into the low bits of the last byte
    // written, which the preceding copy left at zero. When nothing is written yet, a start block
    // supplies that byte, so three literals begin with 20 00 00 03.
    if (m_pOut->empty()) {
      put(0x20);
      put(0);
      put(0);
      put(0);
    }
    unsigned char& carry = (*m_pOut)[m_pOut->size() - 1];
    carry = static_cast<unsigned char>((carry & 0xF8) | length);
  } else if (length <= 22) {
    put(static_cast<uint8_t>(length - 8));
  } else if (length <= 277) {
    put(0x0F);
    put(static_cast<uint8_t>(length - 23));
  } else {
    put(0x0F);
    put(0xFF);
    uint32_t rest = length - 278;
    // The last word must stay below 0xFFFF to end the reader's loop: a run of 65813 leaves a rest
    // of 65535 and writes FF FF 00 00.
    for (; rest >= 0xFFFF; rest -= 0xFFFF) {
      put(0xFF);
      put(0xFF);
    }
    put(static_cast<uint8_t>(rest & 0xFF));
    put(static_cast<uint8_t>(rest >> 8));
  }
}

void QVDbR21CompressorImpl::writeCompressedOpcode(bool afterLiteral) {
  const uint32_t len = m_length;
  const uint32_t off = m_offset;
  const uint32_t o1 = off - 1;
  // Length 15 makes an opcode of 0xF0 or more, which after another copy would be read as the 19 to
  // 50 form, so it is used only after literals. Length 5 at offset 20 gives 53 08.
  if ((len < 15 || (len == 15 && afterLiteral)) && off <= 0x200) {
    put(static_cast<uint8_t>((len << 4) | (o1 & 0x0F)));
    put(static_cast<uint8_t>((o1 >> 1) & 0xF8));
  } else if (len <= 18 && off <= kNearOffset) {
    put(static_cast<uint8_t>(0x10 | (len - 3)));
    put(static_cast<uint8_t>(o1 & 0xFF));
    put(static_cast<uint8_t>((o1 >> 5) & 0xF8));
  } else if (len >= 19 && len <= 50 && off <= 0x1000) {
    // Adding 13 gives code the same low five bits as len - 19. Length 40 gives 53: nibble 5, and
    // bit 4 moved up to 0x80.
    const uint32_t code = len + 13;
    put(static_cast<uint8_t>(afterLiteral ? (code & 0x0F) : (0xF0 | (code & 0x0F))));
    put(static_cast<uint8_t>(o1 & 0xFF));
    put(static_cast<uint8_t>(((o1 >> 5) & 0x78) | ((code << 3) & 0x80)));
  } else if (len >= 256) {
    put(static_cast<uint8_t>(0x28 | (len & 7)));
    put(static_cast<uint8_t>(o1 & 0xFF));
    put(static_cast<uint8_t>((o1 >> 8) & 0xFF));
    // Adding 0x700 here and 0xFF00 below takes off 0x100 within the bits kept, which reverses the
    // reader's + 0x100.
    put(static_cast<uint8_t>(((len + 0x700) >> 3) & 0xFF));
    put(static_cast<uint8_t>(((len + 0xFF00) >> 8) & 0xF8));
  } else {
    // Left over are lengths up to 255 that the forms above cannot express. Length 100 at offset
    // 5000 gives 24 88 13 60.
    put(static_cast<uint8_t>(0x20 | (len & 7)));
    put(static_cast<uint8_t>(off & 0xFF));
    put(static_cast<uint8_t>((off >> 8) & 0xFF));
    put(static_cast<uint8_t>(len & 0xF8));
  }
}

void QVDbR21CompressorImpl::Pack(const uint8_t* data, uint32_t size, QVDB::BinaryData& out) {
  m_pOut = &out;
  out.resize(0);
  out.reserve(size);
  if (size == 0)
    return;
  // Slots point into the input of the previous call, so they are emptied before the first lookup.
  if (m_dictionary.size() != kDictionarySize)
    m_dictionary.assign(kDictionarySize, nullptr);
  else
    std::fill(m_dictionary.begin(), m_dictionary.end(), nullptr);
  m_pInputEnd = data + size;
  if (size >= 3)
    findMatch(data);  // an empty bucket: enters position 0
  m_pInput = data + 1;
  m_literalLength = 1;

  auto writeLiteralRun = [this](const uint8_t* from, uint32_t n) {
    writeLiteralOpcode(n);
    writeLiteralBytes(from, n, *m_pOut);
  };

  // findMatch reads three bytes; the one or two that may remain join the last literal run.
  while (m_pInputEnd - m_pInput >= 3) {
    if (!findMatch(m_pInput)) {
      ++m_pInput;
      ++m_literalLength;
      continue;
    }
    const bool afterLiteral = m_literalLength != 0;
    if (afterLiteral)
      writeLiteralRun(m_pInput - m_literalLength, m_literalLength);
    writeCompressedOpcode(afterLiteral);
    m_pInput += m_length;
    m_literalLength = 0;
  }
  m_literalLength += static_cast<uint32_t>(m_pInputEnd - m_pInput);
  if (m_literalLength != 0)
    writeLiteralRun(m_pInputEnd - m_literalLength, m_literalLength);
  m_pOut = nullptr;
}
