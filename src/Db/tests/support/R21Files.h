// R2007 files built in memory for the paged-stream and file-manager tests: a
// manager over a growable buffer with a fixed random seed, sections that
// hold given bytes as if they had been read, and access to the bytes
// written, so that a test can damage exactly one part of a file.
#pragma once

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DwgFileSectionR21.h>
#include <QV/Db/PagedMemoryStream.h>
#include <QV/Db/R21FileRWManager.h>
#include <QV/Db/RWStream.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qvtest {

using R21Bytes = std::vector<std::uint8_t>;

// The seed that every rig's random generator starts from.
inline constexpr std::uint64_t kR21TestSeed = 0x5EED2007ull;

// A growable in-memory file with an R2007 manager over it.
struct R21Rig {
  R21Rig();
  // A rig over a copy of the given file bytes, for reading.
  explicit R21Rig(const R21Bytes& bytes);
  ~R21Rig();

  R21FileRWManager::R21FileController& controller() { return manager->Controller(); }
  // The whole file.
  R21Bytes bytes();

  QVDbDatabase db{false, false};
  QVDbPagedMemoryStream buffer{4096};
  QVDbRWStream file{buffer};
  std::unique_ptr<R21FileRWManager> manager;
};

// A section named `name` that holds `data` in pages of at most `pageSize`
// bytes, as a read leaves it, placed into the rig's table.
QVDwgFileSectionR21* addSection(R21Rig& rig, const std::wstring& name, const R21Bytes& data,
                                std::uint64_t pageSize = 0x7400,
                                std::int64_t encoded = QVDbPagedStreamR21::kInterleaved);

// The bytes of a section read through its stream from the start.
R21Bytes sectionBytes(QVDbPagedStreamR21& section);

// The pages written so far as a read table: indexed by page id.
std::vector<R21FileRWManager::R21FileController::Page> readTable(
    const std::vector<R21FileRWManager::R21FileController::Page>& written);

// Bytes that a run of the compressor cannot shorten, and bytes that it can.
R21Bytes noise(std::size_t n, std::uint32_t seed);
R21Bytes text(std::size_t n);

}  // namespace qvtest
