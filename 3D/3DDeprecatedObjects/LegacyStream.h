// Encodings shared by the records of the legacy curves: the legacy count,
// arrays of unsigned 32-bit values and the name-key hash.
#pragma once

#include "LegacyExport.h"

#include <gmk/GkArrays.h>
#include <gmk/GkItem.h>
#include <gmk/Tape.h>

#include <cstddef>
#include <cstdint>

namespace legacy {

constexpr uint64_t kAllOnes = ~uint64_t(0);
// The initial value with which the legacy objects hash their name components.
constexpr uint32_t kNameHashSeed = 31415926;

LEGACY3D_API uint64_t ReadTapeCount(reader& in);
LEGACY3D_API void WriteTapeCount(writer& out, uint64_t count);
LEGACY3D_API reader& ReadUIntArray(reader& in, SArray<unsigned int>& values);
LEGACY3D_API writer& WriteUIntArray(writer& out, const SArray<unsigned int>& values);
// Bob Jenkins' lookup2 hash(k, length, initval).
LEGACY3D_API uint32_t HashNameBytes(const unsigned char* bytes, std::size_t count, uint32_t initial);

// Four little-endian bytes through the raw block; false (and 0) when the reader has fewer.
bool ReadRaw32(reader& in, uint32_t& value);
void WriteRaw32(writer& out, uint32_t value);

// Whether the tape has failed, as opposed to carrying only a warning (a
// field or record its version cannot hold): records keep writing their
// counted items through warnings, so that a count is never followed by fewer
// items than it says.
inline bool TapeFailed(const tape& stream) {
  return (stream.rdstate() & (io::failbit | io::eofbit | io::damagedbit)) != 0;
}

// Drops the held reference and clears the pointer.
template <class T>
void ReleaseItem(T*& item) {
  if (item) {
    item->Release();
    item = nullptr;
  }
}

}  // namespace legacy
