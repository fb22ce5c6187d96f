// Four-byte little-endian words of the DWG layouts' raw headers and tables.
#pragma once

#include <cstdint>

namespace QVDB {
namespace LittleEndian {

inline std::uint32_t read32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline void write32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i, v >>= 8)
    p[i] = static_cast<std::uint8_t>(v);
}

}  // namespace LittleEndian
}  // namespace QVDB
