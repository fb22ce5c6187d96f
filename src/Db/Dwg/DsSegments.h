// The framing shared by every segment of a data-storage section (a 48-byte
// header, the body, "p" padding to a multiple of 64), the segment index and
// the data index.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/ErrorStatus.h>

#include <cstdint>
#include <map>
#include <vector>

class QVDbRWStream;

class QvDsFileSegment {
 public:
  static constexpr unsigned SEGMENT_HEADER_SIZE = 48;

  class SegmentHeader {
   public:
    SegmentHeader() = default;
    explicit SegmentHeader(const char* name);

    QVDB::ErrorStatus DsInFields(QVDbRWStream* stream);
    // A blob page writes 48 as its size.
    QVDB::ErrorStatus DsOutFields(QVDbRWStream* stream) const;

    std::uint32_t sysDataLocalOffset() const { return static_cast<std::uint32_t>(m_sysDataOffset) * 16u; }
    std::uint32_t objDataLocalOffset() const { return static_cast<std::uint32_t>(m_objDataOffset) * 16u; }
    void setSysDataLocalOffset(std::uint32_t offset) { m_sysDataOffset = static_cast<std::int32_t>(offset / 16); }
    void setObjDataLocalOffset(std::uint32_t offset) { m_objDataOffset = static_cast<std::int32_t>(offset / 16); }
    std::uint32_t objDataOffset() const { return objDataLocalOffset(); }
    // Not implemented.
    std::uint32_t hdrDataOffset() const;

    std::int16_t m_signature = static_cast<std::int16_t>(0xD5AC);
    char m_name[7] = {0, 0, 0, 0, 0, 0, 0};
    std::int32_t m_segmentIndex = 0;
    std::int32_t m_isBlob01 = 0;
    std::int32_t m_SegmentSize = 0;
    std::int32_t m_unknown1 = 0;
    std::int32_t m_unknown2 = 1;
    std::int32_t m_unknown3 = 0;
    // Both in units of 16 bytes from the segment start.
    std::int32_t m_sysDataOffset = 0;
    std::int32_t m_objDataOffset = 0;
  };

  explicit QvDsFileSegment(const char* name);
  virtual ~QvDsFileSegment();

  // Writes the body at the stream position.
  virtual QVDB::ErrorStatus DsOutSegmentFields(QVDbRWStream* stream) = 0;

  // Notes the position and reads the header.
  QVDB::ErrorStatus DsIn(QVDbRWStream* stream);
  // Header placeholder, body, padding, then the header in place.
  QVDB::ErrorStatus DsOut(QVDbRWStream* stream);
  // Not implemented.
  void endWriting();

  // Bytes from len up to the next multiple of step.
  static unsigned alignSize(std::uint64_t len, unsigned step);

  std::uint64_t sysDataOffset() const { return m_startOffset + m_SegHeader.sysDataLocalOffset(); }
  std::uint64_t objDataOffset() const { return m_startOffset + m_SegHeader.objDataLocalOffset(); }
  void setSysDataOffset(std::uint64_t position);
  void setObjDataOffset(std::uint64_t position);
  void setSegmentIndex(std::uint32_t index) { m_SegHeader.m_segmentIndex = static_cast<std::int32_t>(index); }
  std::uint32_t getSegmentIndex() const { return static_cast<std::uint32_t>(m_SegHeader.m_segmentIndex); }
  // The whole segment's size, header and padding included.
  std::uint32_t segmentSize() const { return static_cast<std::uint32_t>(m_SegHeader.m_SegmentSize); }

  static const unsigned char m_hdrAlignBytes[48];
  static const unsigned char m_segAlignBytes[64];
  static const unsigned char m_segPartAlignBytes[16];
  static const unsigned char m_segDataPartAlignBytes[16];

  SegmentHeader m_SegHeader;
  std::uint64_t m_startOffset = 0;

 protected:
  // Fill bytes up to the next multiple of 16 from the segment start.
  void alignPart(QVDbRWStream* stream, const unsigned char* fill) const;
};

class SegIdxSegment : public QvDsFileSegment {
 public:
  struct Entry {
    Entry() = default;
    Entry(std::uint64_t offset, std::uint32_t size) : m_offset(offset), m_size(size) {}
    std::uint64_t m_offset = 0;
    std::uint32_t m_size = 0;
  };
  static const char Name[7];

  SegIdxSegment() : QvDsFileSegment(Name) {}
  // As many entries as the array holds.
  QVDB::ErrorStatus DsIn(QVDbRWStream* stream);
  QVDB::ErrorStatus DsOutSegmentFields(QVDbRWStream* stream) override;

  QVArray<Entry> m_entries;
};

class QvDsDataIndexSegment : public QvDsFileSegment {
 public:
  struct Entry {
    Entry() = default;
    Entry(std::uint32_t segment, std::uint32_t headerOffset, std::uint32_t schema)
        : m_segment(segment), m_headerOffset(headerOffset), m_schema(schema) {}
    std::uint32_t m_segment = 0;
    std::uint32_t m_headerOffset = 0;
    std::uint32_t m_schema = 0;
  };
  static const char Name[7];

  QvDsDataIndexSegment() : QvDsFileSegment(Name) {}
  // The count must fit in what the stream holds.
  QVDB::ErrorStatus DsIn(QVDbRWStream* stream);
  QVDB::ErrorStatus DsOutSegmentFields(QVDbRWStream* stream) override;

  void InsertEntry(std::uint32_t segment, std::uint32_t headerOffset, std::uint32_t schema);
  // Not implemented.
  Entry GetEntry(unsigned position) const;
  // Segment number to the ascending positions of its entries; segment 0 is
  // left out. Returns the number of entries looked at.
  unsigned GetSegmentEntryMap(std::map<std::uint32_t, std::vector<unsigned>>& map) const;

  QVArray<Entry> m_entries;
};
