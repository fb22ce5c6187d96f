// The values with which a named section of an R2004-layout file is written:
// page size, compression and encryption.
#pragma once

#include <QV/Base/String.h>

#include <cstdint>

class QVDwgSectionR32Params {
 public:
  QVDwgSectionR32Params() = default;
  QVDwgSectionR32Params(const QVDB::String& name, std::uint64_t sectionSize, unsigned maxDecompressedSize,
                        unsigned reserved, unsigned compressed, unsigned encrypted);
  QVDwgSectionR32Params(const QVDwgSectionR32Params& other) = default;
  QVDwgSectionR32Params& operator=(const QVDwgSectionR32Params& other) = default;
  QVDwgSectionR32Params& Set(const QVDwgSectionR32Params& other);

  QVDB::String name;
  std::uint64_t sectionSize = 0;
  // The data bytes of one page before compression.
  unsigned maxDecompressedSize = 0;
  unsigned reserved = 0;
  // 1 pages stored as they are, 2 compressed.
  unsigned compressed = 0;
  // 0 none, 1 encrypted, 2 undetermined.
  unsigned encrypted = 0;
};
