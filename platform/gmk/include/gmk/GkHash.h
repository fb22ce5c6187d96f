// The kernel's 32-bit hash of bytes: FNV-1a with the seed as its start, the
// same in every process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gmk {

uint32_t Hash32(const void* data, std::size_t length, uint32_t seed);

}  // namespace gmk
