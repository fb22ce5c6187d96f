/*
 * Reads and writes the segments that carry record data: "_data_" segments with record headers,
 * inline records and blob references, and "blob01" segments with one page of a large record. On
 * reading, the headers are located by offsets from the data index, and the records they point to
 * go to the manager's records set. On writing, records are collected first as indexes into two
 * arrays, and these indexes turn into stream offsets when the segment is written.
 */
#include "Dwg/DsDataSegments.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/RWStream.h>

#include "Dwg/DsInput.h"
#include "Dwg/DsManager.h"

#include <cstring>
#include <limits>

const char DsDataSegment::Name[7] = "_data_";
const char Blob01Segment::Name[7] = "blob01";

// --------------------------------------------------- DsDataRecordHeader

DsDataRecordHeader::DsDataRecordHeader() { QV_NOT_IMPLEMENTED("DsDataRecordHeader::DsDataRecordHeader"); }

DsDataRecordHeader::DsDataRecordHeader(std::uint64_t handle, std::uint32_t value, bool isDataRecord)
    : m_handle(handle), m_value(value), m_OffsetType(isDataRecord ? kDataRecordIndex : kBlobRefIndex) {}

DsDataRecordHeader::DsDataRecordHeader(QVDbRWStream* stream) { DsInFields(stream); }

QVDB::ErrorStatus DsDataRecordHeader::DsInFields(QVDbRWStream* stream) {
  return QvDsInput::guarded("DsDataRecordHeader::DsInFields", [&] {
    if (stream->ReadInt32() != static_cast<std::int32_t>(Size))
      QV_FATAL();
    // This field is read to move past it and its value is dropped; DsOutFields writes 1 here.
    stream->ReadInt32();
    m_handle = stream->ReadUnt64();
    m_value = stream->ReadUInt32();
    // m_value has just been read as an offset from the start of the object data, so the type must
    // say so before anyone takes it for an array index.
    m_OffsetType = kStreamOffset;
    return QVDB::eOk;
  });
}

// Writes 20 bytes: 4 + 4 + 8 + 4. m_value goes out as it is, so setLocalOffset must have replaced
// the array index beforehand.
QVDB::ErrorStatus DsDataRecordHeader::DsOutFields(QVDbRWStream* stream) const {
  stream->WriteInt32(static_cast<std::int32_t>(Size));
  stream->WriteInt32(1);
  stream->WriteUnt64(m_handle);
  stream->WriteUInt32(m_value);
  return QVDB::eOk;
}

// ------------------------------------------- QvDsDataBlobEntryReference

QVDB::ErrorStatus QvDsDataBlobEntryReference::PageInfo::DsInFields(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsDataBlobEntryReference::PageInfo::DsInFields", [&] {
    m_segment = stream->ReadUInt32();
    m_size = stream->ReadUInt32();
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsDataBlobEntryReference::PageInfo::DsOutFields(QVDbRWStream* stream) const {
  stream->WriteUInt32(m_segment);
  stream->WriteUInt32(m_size);
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsDataBlobEntryReference::DsIn(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsDataBlobEntryReference::DsIn", [&] {
    m_totalSize = stream->ReadUnt64();
    m_pagesCount = stream->ReadUInt32();
    stream->ReadInt32();
    m_pageSize = stream->ReadUInt32();
    m_lastPageSize = stream->ReadUInt32();
    stream->ReadInt32();
    stream->ReadInt32();
    // The fixed part is 32 bytes and each page entry 8, so the count is checked against the bytes
    // left before memory is reserved for it.
    QvDsInput::need(stream, m_pagesCount, 8);
    m_pages.clear();
    m_pages.reserve(m_pagesCount);
    for (std::uint32_t i = 0; i < m_pagesCount; ++i)
      m_pages.push_back(PageInfo(stream));
    return QVDB::eOk;
  });
}

// The reader takes the number of page entries from m_pagesCount, so it must equal m_pages.size()
// when this runs.
QVDB::ErrorStatus QvDsDataBlobEntryReference::DsOut(QVDbRWStream* stream) const {
  stream->WriteUnt64(m_totalSize);
  stream->WriteUInt32(m_pagesCount);
  // The length of this whole reference: three pages give 32 + 24 = 56.
  stream->WriteUInt32(32 + 8 * m_pages.size());
  stream->WriteUInt32(m_pageSize);
  stream->WriteUInt32(m_lastPageSize);
  stream->WriteInt32(0);
  stream->WriteInt32(0);
  for (const PageInfo& page : m_pages)
    page.DsOutFields(stream);
  return QVDB::eOk;
}

void QvDsDataBlobEntryReference::setDataSize(std::uint64_t total) {
  m_totalSize = total;
  // The division rounds down, so the last page can be larger than kPageSize. A total of 2500000
  // gives two pages, 1048496 and 1451504 bytes; a total of 1500000 stays in one page.
  const std::uint64_t count = total / kPageSize;
  m_pagesCount = count == 0 ? 1 : static_cast<std::uint32_t>(count);
  if (m_pagesCount == 1) {
    m_pageSize = static_cast<std::uint32_t>(total);
    m_lastPageSize = static_cast<std::uint32_t>(total);
    return;
  }
  m_pageSize = kPageSize;
  m_lastPageSize = static_cast<std::uint32_t>(total - static_cast<std::uint64_t>(m_pagesCount - 1) * kPageSize);
}

// -------------------------------------------------------- DsDataSegment

DsDataSegment::DsDataSegment(unsigned count) : QvDsFileSegment(Name) {
  m_entries.reserve(count);
  m_recHdrOffsets.reserve(count);
}

// Works in two passes, because the space a record may take is found from the offset in the next
// header. The caller fills recHdrOffsets() first, with one offset for each entry number.
QVDB::ErrorStatus DsDataSegment::DsIn(QVDbRWStream* stream, QvDsManager& manager,
                                      const std::vector<unsigned>& entryNumbers) {
  return QvDsInput::guarded("DsDataSegment::DsIn", [&]() -> QVDB::ErrorStatus {
    QVDB::ErrorStatus status = QvDsFileSegment::DsIn(stream);
    if (status != QVDB::eOk)
      return status;
    if (entryNumbers.size() != m_recHdrOffsets.size())
      QV_FATAL();
    // Header offsets count from the position just after the segment header, the same base
    // DsOutSegmentFields uses when it records them.
    const std::int64_t headers = stream->Tell();
    QvDsInput::need(stream, m_recHdrOffsets.size(), DsDataRecordHeader::Size);
    m_entries.clear();
    m_entries.reserve(m_recHdrOffsets.size());
    for (unsigned offset : m_recHdrOffsets) {
      QvDsInput::seek(stream, QvDsInput::at(headers, offset));
      m_entries.push_back(DsDataRecordHeader(stream));
    }
    const std::int64_t objects = static_cast<std::int64_t>(objDataOffset());
    for (size_t i = 0; i < m_entries.size(); ++i) {
      DsDataRecordHeader& header = m_entries[i];
      const std::uint32_t local = header.getLocalOffset();
      QvDsInput::seek(stream, QvDsInput::at(objects, local));
      std::int64_t room = -1;
      if (i + 1 < m_entries.size()) {
        // The 32-bit difference is read as signed, so a next record that lies earlier gives a
        // negative gap. Offsets 300 and then 100 give -200, and the space is then measured to the
        // end of the segment, as for the last record.
        const std::int32_t gap =
            static_cast<std::int32_t>(m_entries[i + 1].getLocalOffset() - static_cast<std::uint32_t>(local));
        if (gap >= 0)
          room = gap;
      }
      if (room < 0)
        room = static_cast<std::int64_t>(segmentSize()) - m_SegHeader.objDataLocalOffset() - local;
      // A negative room becomes 0, which no inline record fits; the record must then be a blob
      // reference.
      status =
          DsRecordDataIn(stream, manager, entryNumbers[i], header, room < 0 ? 0 : static_cast<std::uint64_t>(room));
      if (status != QVDB::eOk)
        return status;
    }
    return QVDB::eOk;
  });
}

// Expects the stream at the record's first byte and decides between an inline record and a blob
// reference. It may leave the stream anywhere, since DsIn seeks before the next record.
QVDB::ErrorStatus DsDataSegment::DsRecordDataIn(QVDbRWStream* stream, QvDsManager& manager, unsigned entryNumber,
                                                DsDataRecordHeader& header, std::uint64_t room) {
  QVDataStorage::QvDsRecordsSet& set = manager.recordsSet();
  const QvDsRecordType type = manager.GetDsRecordType(set, entryNumber);
  const std::uint32_t size = stream->ReadUInt32();
  // The 4 is the length field itself: 96 bytes of data need a room of 100. The blob marker taken
  // as a length is 3138415537, more than any gap between two headers can be, so it fails this test
  // there and is recognised below.
  if (static_cast<std::uint64_t>(size) + 4 <= room) {
    // The segment gets an empty buffer to give the header a valid index; the bytes themselves go
    // to the records set.
    m_dataRecs.push_back(QVDB::BinaryData());
    header.setIndex(m_dataRecs.size() - 1, true);
    if (type == kDsNoRecordType)
      return QVDB::eOk;
    QvDsInput::need(stream, size, 1);
    QVDB::BinaryData bytes;
    bytes.resize(size);
    if (size != 0)
      stream->GetBytes(bytes.data(), size);
    set.addDsRecord(type, QVDbHandle(header.m_handle), bytes);
    return QVDB::eOk;
  }
  if (size != kBlobMarker)
    QV_FATAL();
  // The stream stands right after the marker, where the reference begins.
  m_blobRefs.push_back(QvDsDataBlobEntryReference(stream));
  header.setIndex(m_blobRefs.size() - 1, false);
  if (type == kDsNoRecordType)
    return QVDB::eOk;
  QVDB::BinaryData bytes;
  // A blob that cannot be put together costs just this record: the result is still eOk and loading
  // goes on.
  if (!manager.gatherBlob(stream, m_blobRefs.last(), header.m_handle, bytes))
    return QVDB::eOk;
  set.addDsRecord(type, QVDbHandle(header.m_handle), bytes);
  return QVDB::eOk;
}

// Leaves space for the headers, writes the records, then goes back to fill in the headers, because
// their offsets are known only once the records are written.
QVDB::ErrorStatus DsDataSegment::DsOutSegmentFields(QVDbRWStream* stream) {
  const long headers = stream->Tell();
  const std::uint64_t count = m_entries.size();
  // Whole 16-byte blocks, with one added even when the headers fill them exactly: three headers
  // take 60 bytes and get 64, four take 80 and get 96, none still get 16.
  const std::uint64_t blocks = DsDataRecordHeader::Size * count / 16 + 1;
  for (std::uint64_t i = 0; i < blocks; ++i)
    stream->PutBytes(m_segDataPartAlignBytes, 16);
  const long objects = stream->Tell();
  setObjDataOffset(static_cast<std::uint64_t>(objects));
  for (DsDataRecordHeader& header : m_entries) {
    const long position = stream->Tell();
    if (header.m_OffsetType == DsDataRecordHeader::kBlobRefIndex) {
      stream->WriteUInt32(kBlobMarker);
      m_blobRefs.at(header.getIndex()).DsOut(stream);
    } else if (header.m_OffsetType == DsDataRecordHeader::kDataRecordIndex) {
      const QVDB::BinaryData& bytes = m_dataRecs.at(header.getIndex());
      stream->WriteUInt32(bytes.size());
      stream->PutBytes(bytes.data(), bytes.size());
    }
    // The offset replaces the array index and changes the type, so the entries can no longer find
    // their records and the segment is good for one writing.
    header.setLocalOffset(static_cast<std::uint32_t>(position - objects));
  }
  const long end = stream->Tell();
  stream->Seek(headers, QVDB::kSeekFromStart);
  m_recHdrOffsets.clear();
  for (const DsDataRecordHeader& header : m_entries) {
    // Gives 0, 20, 40 and so on. The manager reads these after the segment is written, to fill the
    // data index.
    m_recHdrOffsets.push_back(static_cast<unsigned>(stream->Tell() - headers));
    header.DsOutFields(stream);
  }
  // Whatever is written next has to follow the records, not the headers.
  stream->Seek(end, QVDB::kSeekFromStart);
  return QVDB::eOk;
}

// Reads from the stream's current position but takes the full size as length, so the caller must
// rewind first. A size beyond 32 bits is fatal.
void DsDataSegment::AddDataRecord(std::uint64_t handle, QVDbRWStream*& data) {
  QVDB::BinaryData bytes;
  const std::uint64_t size = data->GetSize();
  if (size > std::numeric_limits<unsigned>::max())
    QV_FATAL();
  bytes.resize(static_cast<unsigned>(size));
  if (size != 0)
    data->GetBytes(bytes.data(), static_cast<unsigned>(size));
  m_dataRecs.push_back(std::move(bytes));
  m_entries.push_back(DsDataRecordHeader(handle, m_dataRecs.size() - 1, true));
}

void DsDataSegment::AddDataRecord(std::uint64_t, const QVDB::BinaryData&) {
  QV_NOT_IMPLEMENTED("DsDataSegment::AddDataRecord");
}

// The reference is copied, so its page list must be complete before this call.
void DsDataSegment::AddBlobRefRecord(std::uint64_t handle, const QvDsDataBlobEntryReference& reference) {
  m_blobRefs.push_back(reference);
  m_entries.push_back(DsDataRecordHeader(handle, m_blobRefs.size() - 1, false));
}

void DsDataSegment::setRecHdrOffsets(const QVArray<unsigned>&) {
  QV_NOT_IMPLEMENTED("DsDataSegment::setRecHdrOffsets");
}

// -------------------------------------------------------- Blob01Segment

Blob01Segment::Blob01Segment() : QvDsFileSegment(Name) { m_SegHeader.m_isBlob01 = 1; }

QVDB::ErrorStatus Blob01Segment::DsInFields(QVDbRWStream* stream) {
  return QvDsInput::guarded("Blob01Segment::DsInFields", [&] {
    const QVDB::ErrorStatus status = QvDsFileSegment::DsIn(stream);
    if (status != QVDB::eOk)
      return status;
    m_totalSize = stream->ReadUnt64();
    m_pageOffset = stream->ReadUnt64();
    m_PageIndex = stream->ReadInt32();
    m_PagesCount = stream->ReadInt32();
    m_pageSize = stream->ReadUnt64();
    // The 64-bit size is checked before it is narrowed and used to size the buffer.
    QvDsInput::need(stream, m_pageSize, 1);
    m_binData.resize(static_cast<unsigned>(m_pageSize));
    if (m_pageSize != 0)
      stream->GetBytes(m_binData.data(), static_cast<unsigned>(m_pageSize));
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus Blob01Segment::DsOutFields(QVDbRWStream* stream, const unsigned char* bytes, std::uint64_t count) {
  stream->WriteUnt64(m_totalSize);
  stream->WriteUnt64(m_pageOffset);
  stream->WriteInt32(m_PageIndex);
  stream->WriteInt32(m_PagesCount);
  // The size written is the count passed in, not m_pageSize.
  stream->WriteUnt64(count);
  if (count != 0)
    stream->PutBytes(bytes, static_cast<unsigned>(count));
  // In a page segment this header field carries the page index instead of an offset.
  m_SegHeader.m_objDataOffset = m_PageIndex;
  return QVDB::eOk;
}

QVDB::ErrorStatus Blob01Segment::DsOutSegmentFields(QVDbRWStream* stream) {
  return DsOutFields(stream, m_binData.data(), m_binData.size());
}
