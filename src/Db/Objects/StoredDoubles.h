// Doubles as the engine stores them in byte records (extended data, value
// contents): eight little-endian bytes.
#pragma once

#include <cstdint>
#include <cstring>

namespace QVDB {

// Zero, subnormal, infinite and NaN patterns (exponent field all zeros or
// all ones) read as 0.0, so a damaged record cannot carry them further.
inline double readStoredDouble(const unsigned char* in) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i)
    bits = (bits << 8) | in[i];
  const unsigned exponent = static_cast<unsigned>((bits >> 52) & 0x7FF);
  if (exponent == 0 || exponent == 0x7FF)
    return 0.0;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void writeStoredDouble(unsigned char* out, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i, bits >>= 8)
    out[i] = static_cast<unsigned char>(bits & 0xFF);
}

}  // namespace QVDB
