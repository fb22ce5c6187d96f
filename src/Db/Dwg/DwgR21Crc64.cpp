/*
 * Computes table-driven 64-bit CRCs over a byte buffer in a permuted byte order. The two tables
 * are generated, one by shifting left and one by shifting right; calculate runs the buffer through
 * the step of the chosen CRC type and ends with its finish.
 */
#include <QV/Db/DwgR21Crc64.h>

#include <initializer_list>

namespace {

constexpr std::array<uint64_t, 256> msbFirstTable(uint64_t poly) {
  std::array<uint64_t, 256> t{};
  for (uint64_t i = 0; i < 256; ++i) {
    // The byte enters at the top because this CRC shifts left.
    uint64_t v = i << 56;
    for (int k = 0; k < 8; ++k)
      v = (v & 0x8000000000000000ull) ? (v << 1) ^ poly : v << 1;
    t[i] = v;
  }
  return t;
}

constexpr std::array<uint64_t, 256> lsbFirstTable(uint64_t reflectedPoly) {
  std::array<uint64_t, 256> t{};
  for (uint64_t i = 0; i < 256; ++i) {
    uint64_t v = i;
    for (int k = 0; k < 8; ++k)
      v = (v & 1) ? (v >> 1) ^ reflectedPoly : v >> 1;
    t[i] = v;
  }
  return t;
}

}  // namespace

// Constant-initialised from the generators above.
const std::array<uint64_t, 256> CrcN::m_table = msbFirstTable(0x42F0E1EBA9EA3693ull);
const std::array<uint64_t, 256> CrcR::m_table = lsbFirstTable(0x95AC9329AC4BC9B5ull);

template <class Crc>
uint64_t QVDwgR21Crc64<Crc>::calculate(const uint8_t* data, uint32_t length, uint64_t seed) {
  // Eleven bytes run as 6, 7, 4, 5, 2, 3, 0, 1 and then 8, 9, 10; an empty buffer yields
  // finish(seed).
  uint64_t crc = seed;
  const uint8_t* p = data;
  for (uint32_t groups = length / 8; groups > 0; --groups, p += 8)
    for (int k : {6, 7, 4, 5, 2, 3, 0, 1})
      crc = Crc::step(crc, p[k]);
  auto take = [&](std::initializer_list<int> order) {
    for (int k : order)
      crc = Crc::step(crc, p[k]);
  };
  switch (length % 8) {
    case 1: take({0}); break;
    case 2: take({0, 1}); break;
    case 3: take({0, 1, 2}); break;
    case 4: take({2, 3, 0, 1}); break;
    case 5: take({2, 3, 0, 1, 4}); break;
    case 6: take({2, 3, 0, 1, 4, 5}); break;
    case 7: take({2, 3, 0, 1, 4, 5, 6}); break;
    default: break;
  }
  return Crc::finish(crc);
}

// The template body is visible only here, so other files can use just these two instantiations.
template class QVDwgR21Crc64<CrcN>;
template class QVDwgR21Crc64<CrcR>;
