// The two CRC-64 variants of the R2007 file layout and the seed rules that
// start them.
#pragma once

#include <array>
#include <cstdint>

// Most significant bit first, polynomial 0x42F0E1EBA9EA3693 (ECMA-182); the
// result is complemented.
struct CrcN {
  static const std::array<uint64_t, 256> m_table;
  static uint64_t step(uint64_t crc, uint8_t b) { return (crc << 8) ^ m_table[(crc >> 56) ^ b]; }
  static uint64_t finish(uint64_t crc) { return ~crc; }
};

// Least significant bit first, polynomial 0xAD93D23594C935A9 (reflected
// 0x95AC9329AC4BC9B5); the result is not complemented.
struct CrcR {
  static const std::array<uint64_t, 256> m_table;
  static uint64_t step(uint64_t crc, uint8_t b) { return (crc >> 8) ^ m_table[(crc ^ b) & 0xFF]; }
  static uint64_t finish(uint64_t crc) { return crc; }
};

template <class Crc>
class QVDwgR21Crc64 {
 public:
  // CRC of length bytes, started from seed as given. The bytes of each
  // 8-byte group are taken in the order 6 7 4 5 2 3 0 1, those of a shorter
  // tail in the order that the file format gives for its length.
  static uint64_t calculate(const uint8_t* data, uint32_t length, uint64_t seed);
};

extern template class QVDwgR21Crc64<CrcN>;
extern template class QVDwgR21Crc64<CrcR>;

// Seed of the system and data page CRCs for x = seed value + byte count.
inline uint64_t pageSeed(uint64_t x) {
  const uint64_t low = x * 214013u + 2531011u;
  const uint64_t high = (low * 214013u + 2531011u) << 32;
  return ~(high | low);
}

// Seed of the header record's CRC and of the header data in the header page
// for x = byte count.
inline uint64_t headerSeed(uint64_t x) {
  const uint64_t low = x * 214013u + 2531011u;
  const uint64_t high = low * 214013u + 2531011u;
  return ~((low << 32) + high + x);
}
