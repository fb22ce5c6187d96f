// One section of an R2007 file: a paged stream that also reads and writes
// its descriptor in the sections map.
#pragma once

#include <QV/Db/PagedStreamR21.h>

#include <cstdint>

class QVDwgFileSectionR21 : public QVDbPagedStreamR21 {
 public:
  // Bytes of a descriptor before its name, and of one page entry.
  static constexpr uint64_t kDescriptorSize = 64;
  static constexpr uint64_t kPageEntrySize = 56;

  QVDwgFileSectionR21(IQVDbRWFileBuf& file, R21FileRWManager* manager);
  ~QVDwgFileSectionR21() override;

  // One descriptor from the map. Every count, length and offset is checked
  // against what is left of the map and against the length of the reader's
  // file, which bounds the zeros that fill a gap between pages: a descriptor
  // that cannot hold throws logic_error ".dwg file needs recovery".
  void Read(QVDbRWStream* stream);
  void Write(QVDbRWStream* stream);

  // Descriptor values that only travel from the map back into it.
  uint64_t m_hashCode = 0;
  uint64_t m_further = 0;
};
