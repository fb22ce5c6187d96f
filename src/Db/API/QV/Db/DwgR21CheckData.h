// The check data at the end of an R2007 header page: two random values, a
// scattered CRC seed and two CRCs computed from them.
#pragma once

#include <cstdint>

class QVDwgR21Random;

class QVDwgR21CheckData {
 public:
  // Bytes stored in the header page: the five values, little-endian.
  static constexpr uint32_t SIZE = 40;

  // Draws random1, random2 and the random value that carries crcSeed from
  // the generator, then computes crcN and crcR.
  void initialize(QVDwgR21Random& random, uint64_t crcSeed);
  uint64_t calculateCrcN();
  // Uses the current crcN.
  uint64_t calculateCrcR();
  bool verify();
  uint64_t crcSeedEncoded() const { return m_crcSeedEncoded; }

  // x rotated left by the five low bits of y, within 64 bits.
  static uint64_t rotl(uint64_t x, uint64_t y);

  // SIZE bytes in the order crcN, crcR, random1, random2, crcSeedEncoded.
  void Read(const uint8_t* bytes);
  void Write(uint8_t* bytes) const;

  uint64_t crcN = 0;
  uint64_t crcR = 0;
  uint64_t random1 = 0;
  uint64_t random2 = 0;
  uint64_t m_crcSeedEncoded = 0;
  // Scratch of the two CRC computations.
  uint64_t work[8] = {};
};
