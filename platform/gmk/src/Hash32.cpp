/*
 * XORs each byte into the running hash, then multiplies; empty input returns the seed.
 */
#include <gmk/GkHash.h>

namespace gmk {

uint32_t Hash32(const void* data, std::size_t length, uint32_t seed) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  uint32_t hash = seed;
  for (std::size_t i = 0; i < length; ++i) {
    hash ^= bytes[i];
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace gmk
