// A named section of an R2004-layout file: the paged stream with its name,
// and its descriptor in the section map.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/String.h>
#include <QV/Db/PagedStreamR32.h>

#include <vector>

class QVDbFileSectionR32 : public QVDbPagedStreamR32 {
 public:
  // Bytes of a descriptor before its page entries, and of one entry.
  static constexpr unsigned kDescriptorSize = 0x60;
  static constexpr unsigned kEntrySize = 16;
  static constexpr unsigned kNameSize = 64;

  explicit QVDbFileSectionR32(IQVDbRWFileBuf& raw);
  ~QVDbFileSectionR32() override;

  // One descriptor from the section map's body, then the pages, then
  // rewinds. A descriptor that cannot describe a section of this file (no
  // page size, entries out of order or off a page start, more pages than
  // the file could hold, more entries than the body holds) throws
  // logic_error "Dwg needs recovery.".
  void Read(QVDbRWStream& in);
  // The descriptor with the stored pages (holes are left out).
  void Write(QVDbRWStream& out);
  void RegisterSectionPagesAsGaps();
  unsigned CollectDataFromAllPages(std::vector<QVDB::BinaryData>& out);

  // A "QVDbFileSection" element with "Name" and the paged stream.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  QVDB::String m_name;
};
