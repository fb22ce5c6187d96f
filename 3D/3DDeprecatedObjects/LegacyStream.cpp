/*
 * Reads and writes the small pieces that the legacy records are built from, and hashes bytes into
 * 32-bit name keys. The math version of the tape picks the width of a count: 64 bits, 32 bits, or
 * none on a 16-bit tape, which is marked instead. An array is its count followed by one raw 32-bit
 * value per element. Trouble met on the way is set in the tape's state, which the loops test as
 * they go.
 */
#include "LegacyStream.h"

#include <gmk/Math.h>

#include <algorithm>

namespace legacy {

bool ReadRaw32(reader& in, uint32_t& value) {
  unsigned char bytes[4] = {};
  value = 0;
  if (!in.readBlock(bytes, sizeof bytes))
    return false;
  value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
  return true;
}

void WriteRaw32(writer& out, uint32_t value) {
  const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                  static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  out.writeBlock(bytes, sizeof bytes);
}

// An all-ones count of 32 bits is widened to kAllOnes, so callers meet one value at either width.
// 64-bit tapes up to math version 0x0F001000 get the same treatment; in later ones 0xFFFFFFFF is
// an ordinary count.
uint64_t ReadTapeCount(reader& in) {
  const uint32_t math = in.MathVersion();
  if (IsVersion64bit(math)) {
    const uint64_t value = in.readUInt64();
    if (math > 0x0F001000)
      return value;
    return value == 0xFFFFFFFFu || value == kAllOnes ? kAllOnes : value;
  }
  if (IsVersion16bit(math)) {
    in.setState(io::fieldbit);
    return 0;
  }
  uint32_t value = 0;
  ReadRaw32(in, value);
  return value == 0xFFFFFFFFu ? kAllOnes : value;
}

// A count above 32 bits is marked with countbit, yet its low half is still written to keep the
// layout: kAllOnes goes out as 0xFFFFFFFF, which ReadTapeCount widens again.
void WriteTapeCount(writer& out, uint64_t count) {
  const uint32_t math = out.MathVersion();
  if (IsVersion64bit(math)) {
    out.writeUInt64(count);
    return;
  }
  if (count > 0xFFFFFFFFu)
    out.setState(io::countbit);
  if (IsVersion16bit(math)) {
    out.setState(io::fieldbit);
    return;
  }
  WriteRaw32(out, uint32_t(count));
}

reader& ReadUIntArray(reader& in, SArray<unsigned int>& values) {
  values.Clear();
  if (!in.good())
    return in;
  const uint64_t count = ReadTapeCount(in);
  if (count == 0 || !in.good())
    return in;
  // Computed in double because the integer product could wrap: a count of 2^62 times 4 is 2^64,
  // which is 0 in 64 bits.
  if (double(count) * 4.0 >= 9.223372036854776e18) {
    in.setState(io::fieldbit);
    return in;
  }
  // A damaged count must not size the allocation: storage goes only as far
  // as the bytes left, a count beyond them is marked, and what is there is read.
  const uint64_t room = in.left() / 4;
  values.Flush();
  if (!values.Reserve(std::size_t(std::min(count, room)))) {
    values.Flush();
    in.setState(io::fieldbit);
    return in;
  }
  const bool narrow = IsVersion16bit(in.MathVersion());
  for (uint64_t i = 0; i < count; ++i) {
    if (!in.good())
      break;
    uint32_t value = 0;
    if (narrow)
      in.setState(io::fieldbit);
    else
      ReadRaw32(in, value);
    values.Add(value);
    if (in.eof())
      break;
  }
  if (count > room)
    in.setState(io::fieldbit);
  return in;
}

writer& WriteUIntArray(writer& out, const SArray<unsigned int>& values) {
  WriteTapeCount(out, values.Count());
  const bool narrow = IsVersion16bit(out.MathVersion());
  for (std::size_t i = 0; i < values.Count(); ++i) {
    if (!out.good())
      break;
    if (narrow) {
      out.setState(io::fieldbit);
      continue;
    }
    WriteRaw32(out, values[i]);
  }
  return out;
}

namespace {

// Each step uses what the one before left, so the shifts and their order are part of the key
// format. Keys kept on tape are compared with keys computed here, and any change would stop them
// matching.
inline void mix(uint32_t& a, uint32_t& b, uint32_t& c) {
  a -= b; a -= c; a ^= c >> 13;
  b -= c; b -= a; b ^= a << 8;
  c -= a; c -= b; c ^= b >> 13;
  a -= b; a -= c; a ^= c >> 12;
  b -= c; b -= a; b ^= a << 16;
  c -= a; c -= b; c ^= b >> 5;
  a -= b; a -= c; a ^= c >> 3;
  b -= c; b -= a; b ^= a << 10;
  c -= a; c -= b; c ^= b >> 15;
}

inline uint32_t word(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

// Takes 12 bytes a round, then adds the 0 to 11 left over. Two hashed words, 8 bytes, skip the
// loop: the first goes into a, the second into b, and c is initial + 8 before the mix.
uint32_t HashNameBytes(const unsigned char* bytes, std::size_t count, uint32_t initial) {
  uint32_t a = 0x9e3779b9u;
  uint32_t b = 0x9e3779b9u;
  uint32_t c = initial;
  std::size_t left = count;
  const unsigned char* p = bytes;
  while (left >= 12) {
    a += word(p);
    b += word(p + 4);
    c += word(p + 8);
    mix(a, b, c);
    p += 12;
    left -= 12;
  }
  c += uint32_t(count);
  // The lowest byte of c is the length's.
  switch (left) {
    case 11: c += uint32_t(p[10]) << 24; [[fallthrough]];
    case 10: c += uint32_t(p[9]) << 16; [[fallthrough]];
    case 9: c += uint32_t(p[8]) << 8; [[fallthrough]];
    case 8: b += uint32_t(p[7]) << 24; [[fallthrough]];
    case 7: b += uint32_t(p[6]) << 16; [[fallthrough]];
    case 6: b += uint32_t(p[5]) << 8; [[fallthrough]];
    case 5: b += p[4]; [[fallthrough]];
    case 4: a += uint32_t(p[3]) << 24; [[fallthrough]];
    case 3: a += uint32_t(p[2]) << 16; [[fallthrough]];
    case 2: a += uint32_t(p[1]) << 8; [[fallthrough]];
    case 1: a += p[0]; [[fallthrough]];
    default: break;
  }
  mix(a, b, c);
  return c;
}

}  // namespace legacy
