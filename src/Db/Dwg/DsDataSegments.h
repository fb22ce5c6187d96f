// The data segments of a data-storage section: record headers, inline
// records and blob references ("_data_"), and the pages of records too large
// for a data segment ("blob01").
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/BinaryData.h>
#include <QV/Base/ErrorStatus.h>

#include "Dwg/DsSegments.h"

#include <cstdint>
#include <vector>

class QVDbRWStream;
class QvDsManager;

class DsDataRecordHeader {
 public:
  static constexpr unsigned Size = 20;
  enum OffsetType { kStreamOffset = 1, kDataRecordIndex = 2, kBlobRefIndex = 3 };

  // Not implemented.
  DsDataRecordHeader();
  DsDataRecordHeader(std::uint64_t handle, std::uint32_t value, bool isDataRecord);
  // Reads a header (kStreamOffset).
  explicit DsDataRecordHeader(QVDbRWStream* stream);

  // A header whose size field is not 20 ends the load.
  QVDB::ErrorStatus DsInFields(QVDbRWStream* stream);
  QVDB::ErrorStatus DsOutFields(QVDbRWStream* stream) const;

  std::uint32_t getLocalOffset() const { return m_value; }
  void setLocalOffset(std::uint32_t offset) {
    m_value = offset;
    m_OffsetType = kStreamOffset;
  }
  std::uint32_t getIndex() const { return m_value; }
  void setIndex(std::uint32_t index, bool isDataRecord) {
    m_value = index;
    m_OffsetType = isDataRecord ? kDataRecordIndex : kBlobRefIndex;
  }

  std::uint64_t m_handle = 0;
  std::uint32_t m_value = 0;
  OffsetType m_OffsetType = kStreamOffset;
};

class QvDsDataBlobEntryReference {
 public:
  // A full page plus the page segment's header and fields make 1 MiB.
  static constexpr std::uint32_t kPageSize = 0xFFFB0;

  struct PageInfo {
    PageInfo() = default;
    PageInfo(std::uint32_t segment, std::uint32_t size) : m_segment(segment), m_size(size) {}
    explicit PageInfo(QVDbRWStream* stream) { DsInFields(stream); }
    QVDB::ErrorStatus DsInFields(QVDbRWStream* stream);
    QVDB::ErrorStatus DsOutFields(QVDbRWStream* stream) const;
    std::uint32_t m_segment = 0;
    std::uint32_t m_size = 0;
  };

  QvDsDataBlobEntryReference() = default;
  explicit QvDsDataBlobEntryReference(QVDbRWStream* stream) { DsIn(stream); }

  // The page count must fit in what the stream holds.
  QVDB::ErrorStatus DsIn(QVDbRWStream* stream);
  QVDB::ErrorStatus DsOut(QVDbRWStream* stream) const;
  // Cuts `total` bytes into pages: total / page size of them (at least
  // one), the last one taking the rest.
  void setDataSize(std::uint64_t total);

  std::uint64_t m_totalSize = 0;
  std::uint32_t m_pagesCount = 1;
  std::uint32_t m_pageSize = 0;
  std::uint32_t m_lastPageSize = 0;
  QVArray<PageInfo> m_pages;
};

class DsDataSegment : public QvDsFileSegment {
 public:
  static constexpr std::uint32_t kBlobMarker = 0xBB106BB1;
  static const char Name[7];

  DsDataSegment() : QvDsFileSegment(Name) {}
  explicit DsDataSegment(unsigned count);

  // Reads the headers at recHdrOffsets() and then each record; records of
  // a kept record type go into the manager's database. `entryNumbers` are
  // the records' data-index entries, in the same order.
  QVDB::ErrorStatus DsIn(QVDbRWStream* stream, QvDsManager& manager, const std::vector<unsigned>& entryNumbers);
  QVDB::ErrorStatus DsOutSegmentFields(QVDbRWStream* stream) override;

  // A copy of the stream's content from its position, its size long.
  void AddDataRecord(std::uint64_t handle, QVDbRWStream*& data);
  // Not implemented.
  void AddDataRecord(std::uint64_t handle, const QVDB::BinaryData& data);
  void AddBlobRefRecord(std::uint64_t handle, const QvDsDataBlobEntryReference& reference);

  QVArray<unsigned>& recHdrOffsets() { return m_recHdrOffsets; }
  // Not implemented.
  void setRecHdrOffsets(const QVArray<unsigned>& offsets);

  std::vector<DsDataRecordHeader> m_entries;
  QVArray<QVDB::BinaryData> m_dataRecs;
  QVArray<QvDsDataBlobEntryReference> m_blobRefs;

 private:
  QVDB::ErrorStatus DsRecordDataIn(QVDbRWStream* stream, QvDsManager& manager, unsigned entryNumber,
                                   DsDataRecordHeader& header, std::uint64_t room);

  QVArray<unsigned> m_recHdrOffsets;
};

class Blob01Segment : public QvDsFileSegment {
 public:
  static const char Name[7];
  // The page fields between the header and the page's bytes.
  static constexpr unsigned kFieldsSize = 32;

  Blob01Segment();

  // Header, page fields and bytes; the page size must fit in what the
  // stream holds.
  QVDB::ErrorStatus DsInFields(QVDbRWStream* stream);
  // The body with `bytes` in place of m_binData.
  QVDB::ErrorStatus DsOutFields(QVDbRWStream* stream, const unsigned char* bytes, std::uint64_t count);
  // The body with m_binData.
  QVDB::ErrorStatus DsOutSegmentFields(QVDbRWStream* stream) override;

  std::uint64_t m_totalSize = 0;
  std::uint64_t m_pageOffset = 0;
  std::int32_t m_PageIndex = 0;
  std::int32_t m_PagesCount = 0;
  std::uint64_t m_pageSize = 0;
  QVDB::BinaryData m_binData;
};
