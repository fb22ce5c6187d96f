/*
 * Loads a data-storage section from a stream into the database's records set and writes that set
 * back as a section. Both directions work with numbered segments, whose offsets from
 * m_sectionStart are kept in m_SegmentIndex. Loading goes from the header to the segment index,
 * the schemas, the data index, the records and the search data, since each step finds its segments
 * through earlier ones. Writing puts the records first and the segment index last, then returns to
 * fill in the header.
 */
#include "Dwg/DsManager.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DsSchema.h>
#include <QV/Db/RWStream.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dwg/DsInput.h"

#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr char kAcisSchema[] = "AcDb3DSolid_ASM_Data";
constexpr char kThumbnailSchema[] = "AcDb_Thumbnail_Schema";

[[noreturn]] void outOfRange() { throw std::out_of_range(Msg::kOutOfRange); }

}  // namespace

QvDsManager::~QvDsManager() {
  // The records set belongs to the database and borrows the stream pointer. It is cleared if it is
  // still this manager's buffer, so that the set is not left with a pointer the manager no longer
  // vouches for.
  if (m_pDb != nullptr && m_pBuffer != nullptr && recordsSet().m_stream == m_pBuffer)
    recordsSet().m_stream = nullptr;
}

void QvDsManager::SetBuf(QVDbRWStream* buffer) {
  // The old buffer is withdrawn from the set before it is replaced; DsIn or DsOut installs the new
  // one.
  if (m_pDb != nullptr && m_pBuffer != nullptr && recordsSet().m_stream == m_pBuffer)
    recordsSet().m_stream = nullptr;
  m_pBuffer = buffer;
}

// Without a database this is fatal, which is why the destructor and SetBuf test m_pDb before they
// call it.
QVDataStorage::QvDsRecordsSet& QvDsManager::recordsSet() const {
  if (m_pDb == nullptr)
    QV_FATAL();
  return QVDbDatabaseImpl::getImpl(m_pDb)->dsRecordsSet();
}

// --------------------------------------------------------------- reading

QVDB::ErrorStatus QvDsManager::DsIn() {
  if (m_pBuffer == nullptr)
    QV_FATAL();
  QVDataStorage::QvDsRecordsSet& set = recordsSet();
  set.m_stream = m_pBuffer;
  // Offsets stored in the section count from here, so this is set before any segment is looked up.
  m_sectionStart = m_pBuffer->Tell();
  QVDB::ErrorStatus status = DsHeaderIn(m_pBuffer);
  if (status == QVDB::eOk)
    status = DsSegmentIndexIn(m_pBuffer);
  if (status == QVDB::eOk)
    status = DsSchemaIndexIn(m_pBuffer);
  if (status == QVDB::eOk)
    status = DsSchemaDataIn(m_pBuffer);
  if (status != QVDB::eOk)
    return status;

  // The schemas of all the segments read are pooled in the records set before types are assigned,
  // so a record may use a schema from any of them.
  for (const QvDsSchemaDataSegment& segment : m_schemaData) {
    set.m_schemas.insert(set.m_schemas.end(), segment.m_schemas.begin(), segment.m_schemas.end());
    for (const QvDsSchemaAttributeData& data : segment.m_attrData)
      set.m_attrData.push_back(data);
  }
  for (const std::shared_ptr<QvDsSchema>& schema : set.m_schemas) {
    // GetDsRecordType looks in this map while records are read, so it must be filled before
    // DsDataIn. If two schemas share an index, the later one stays in the map.
    set.m_schemaMap[static_cast<std::uint32_t>(schema->m_index)] = schema;
    if (schema->m_name == kAcisSchema)
      schema->m_recordType = kDsAcisRecord;
    else if (schema->m_name == kThumbnailSchema)
      schema->m_recordType = kDsThumbnailRecord;
  }

  status = DsDataIndexIn(m_pBuffer);
  if (status == QVDB::eOk)
    status = DsDataIn(m_pBuffer);
  if (status == QVDB::eOk)
    status = DsSearchIn(m_pBuffer);
  return status;
}

QVDB::ErrorStatus QvDsManager::DsHeaderIn(QVDbRWStream* stream) { return m_header.DsInFields(stream); }

QVDB::ErrorStatus QvDsManager::DsSegmentIndexIn(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsManager::DsSegmentIndexIn", [&] {
    // Twelve bytes an entry: the section cannot describe more segments than
    // that.
    if (m_header.m_segIdxCount < 0 || static_cast<std::uint64_t>(m_header.m_segIdxCount) > stream->GetSize() / 12)
      outOfRange();
    // The count comes from the header, so the table is given its size before the index segment is
    // read.
    m_SegmentIndex.m_entries.clear();
    m_SegmentIndex.m_entries.resize(static_cast<unsigned>(m_header.m_segIdxCount));
    // A section starting at 1000 with an index offset of 128 is read from 1128.
    QvDsInput::seek(stream, QvDsInput::at(m_sectionStart, m_header.m_segIdxOffset));
    return m_SegmentIndex.DsIn(stream);
  });
}

QVDB::ErrorStatus QvDsManager::DsSchemaIndexIn(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsManager::DsSchemaIndexIn", [&] {
    QvDsInput::seek(stream, segmentPosition(static_cast<std::uint32_t>(m_header.m_schIdxSegIndex)));
    return m_schemaIndex.DsInfields(stream);
  });
}

// Reads the schema segments named by the schema index, in ascending order and without repeats, as
// the numbers come from a set. An empty set gives eNotHandled, which stops DsIn; an unknown number
// is logged and passed over.
QVDB::ErrorStatus QvDsManager::DsSchemaDataIn(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsManager::DsSchemaDataIn", [&]() -> QVDB::ErrorStatus {
    const std::set<std::uint32_t>& numbers = m_schemaIndex.m_segments;
    if (numbers.empty())
      return QVDB::eNotHandled;
    m_schemaData.clear();
    m_schemaData.reserve(static_cast<unsigned>(numbers.size()));
    for (std::uint32_t number : numbers) {
      if (!hasSegment(number)) {
        Log::Get("core")->warn(Msg::kDsSegmentUnknownLog, number);
        continue;
      }
      // The segment is added first and filled in place. The reference to it stays valid because
      // nothing more is added until the next turn of the loop.
      m_schemaData.push_back(QvDsSchemaDataSegment());
      QvDsSchemaDataSegment& segment = m_schemaData.last();
      QvDsInput::seek(stream, segmentPosition(number));
      segment.setSchemaIndex(&m_schemaIndex);
      // The segment finds its entries by the number in its own header.
      const QVDB::ErrorStatus status = segment.DsInFields(stream);
      if (status != QVDB::eOk)
        return status;
    }
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsManager::DsDataIndexIn(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsManager::DsDataIndexIn", [&] {
    QvDsInput::seek(stream, segmentPosition(static_cast<std::uint32_t>(m_header.m_datIdxSegIndex)));
    return m_dataIndex.DsIn(stream);
  });
}

// Groups the data-index entries by segment so that each segment is read once. With no groups the
// result is eNotHandled, and DsIn then returns before the search data.
QVDB::ErrorStatus QvDsManager::DsDataIn(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsManager::DsDataIn", [&]() -> QVDB::ErrorStatus {
    std::map<std::uint32_t, std::vector<unsigned>> groups;
    m_dataIndex.GetSegmentEntryMap(groups);
    if (groups.empty())
      return QVDB::eNotHandled;
    for (const auto& group : groups) {
      if (!hasSegment(group.first)) {
        Log::Get("core")->warn(Msg::kDsSegmentUnknownLog, group.first);
        continue;
      }
      QvDsInput::seek(stream, segmentPosition(group.first));
      // The segment lives for one turn of the loop; what is kept from it has by then gone into the
      // records set.
      DsDataSegment segment(static_cast<unsigned>(group.second.size()));
      // Offsets are added in the order of group.second, because DsIn pairs the two lists by
      // position.
      for (unsigned entry : group.second)
        segment.recHdrOffsets().push_back(m_dataIndex.m_entries[entry].m_headerOffset);
      const QVDB::ErrorStatus status = segment.DsIn(stream, *this, group.second);
      if (status != QVDB::eOk)
        return status;
    }
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsManager::DsSearchIn(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsManager::DsSearchIn", [&] {
    QvDsInput::seek(stream, segmentPosition(static_cast<std::uint32_t>(m_header.m_searchSegIndex)));
    return m_searchSegment.DsInFields(stream);
  });
}

// Finds a record's type through its data-index entry and the schema named there. An unknown
// schema, or one of another type, gives kDsNoRecordType, and the record's content is then not
// stored.
QvDsRecordType QvDsManager::GetDsRecordType(const QVDataStorage::QvDsRecordsSet& records, unsigned entryNumber) const {
  if (entryNumber >= m_dataIndex.m_entries.size())
    outOfRange();
  const auto found = records.m_schemaMap.find(m_dataIndex.m_entries[entryNumber].m_schema);
  if (found == records.m_schemaMap.end() || !found->second)
    return kDsNoRecordType;
  const int type = found->second->m_recordType;
  return type == kDsAcisRecord || type == kDsThumbnailRecord ? static_cast<QvDsRecordType>(type) : kDsNoRecordType;
}

QVDB::BinaryData QvDsManager::DsInBlobData(QVDbRWStream* stream, const QvDsDataBlobEntryReference& reference) {
  QVDB::BinaryData bytes;
  // gatherBlob can fail with some pages already gathered, so a partial result is emptied here. The
  // handle is used just for log messages, and 0 stands in for it.
  if (!gatherBlob(stream, reference, 0, bytes))
    bytes.clear();
  return bytes;
}

// Joins the pages in the order of the reference. An unknown page number or an excessive total is
// logged and returns false, so the caller can drop this one record, while a page that cannot be
// read raises an error that ends the load.
bool QvDsManager::gatherBlob(QVDbRWStream* stream, const QvDsDataBlobEntryReference& reference, std::uint64_t handle,
                             QVDB::BinaryData& bytes) {
  return QvDsInput::guarded("QvDsManager::DsInBlobData", [&] {
    const unsigned long long shown = handle;
    bytes.clear();
    bytes.reserve(QvDsDataBlobEntryReference::kPageSize);
    // Pages of one record never hold more than the section.
    const std::uint64_t limit = stream->GetSize();
    Blob01Segment page;
    for (const QvDsDataBlobEntryReference::PageInfo& info : reference.m_pages) {
      if (!hasSegment(info.m_segment)) {
        Log::Get("core")->warn(Msg::kDsBlobPageUnknownLog, shown, info.m_segment);
        return false;
      }
      QvDsInput::seek(stream, segmentPosition(info.m_segment));
      page.DsInFields(stream);
      // A reference may name the same segment more than once, so the running total is checked
      // before the buffer grows. The sum is made in 64 bits because two 32-bit sizes could wrap.
      if (static_cast<std::uint64_t>(bytes.size()) + page.m_binData.size() > limit ||
          static_cast<std::uint64_t>(bytes.size()) + page.m_binData.size() > std::numeric_limits<unsigned>::max()) {
        Log::Get("core")->warn(Msg::kDsBlobTooLargeLog, shown);
        return false;
      }
      const unsigned at = bytes.size();
      bytes.resize(at + page.m_binData.size());
      if (!page.m_binData.empty())
        std::memcpy(bytes.data() + at, page.m_binData.data(), page.m_binData.size());
    }
    return true;
  });
}

QVDB::BinaryData QvDsManager::DsBlobDataIn(QVDbRWStream*, const QvDsDataBlobEntryReference&) {
  QV_NOT_IMPLEMENTED("QvDsManager::DsBlobDataIn");
}

QVDB::BinaryData QvDsManager::DsBlobDataIn(QVDbRWStream*, std::uint64_t) {
  QV_NOT_IMPLEMENTED("QvDsManager::DsBlobDataIn");
}

// Reads up to the zero byte even when the name is too long, so the stream ends up behind it. One
// place of maxLength is kept for the terminator: with 4, "ABCDE" becomes "ABC" and a warning is
// logged.
QVDB::ErrorStatus QvDsManager::DsNameIn(QVDbRWStream* stream, AnsiString& name, unsigned maxLength) {
  return QvDsInput::guarded("QvDsManager::DsNameIn", [&] {
    std::string kept;
    bool cut = false;
    for (;;) {
      const unsigned char byte = stream->ReadUInt8();
      if (byte == 0)
        break;
      if (kept.size() + 1 < maxLength)
        kept.push_back(static_cast<char>(byte));
      else
        cut = true;
    }
    if (cut)
      Log::Get("core")->warn(Msg::kDsNameCutLog, maxLength - 1);
    name = AnsiString(kept.data(), static_cast<unsigned long>(kept.size()));
    return QVDB::eOk;
  });
}

// An empty name is written as a single zero byte, which DsNameIn reads back as empty.
void QvDsManager::DsNameOut(QVDbRWStream* stream, const AnsiString& name) {
  if (name.length() != 0)
    stream->PutBytes(name.data(), static_cast<unsigned>(name.length()));
  stream->WriteUInt8(0);
}

// Number 0 is refused because the first table entry is a blank that DsOut puts there.
bool QvDsManager::hasSegment(std::uint32_t number) const {
  return number != 0 && number < m_SegmentIndex.m_entries.size();
}

std::int64_t QvDsManager::segmentPosition(std::uint32_t number) const {
  if (!hasSegment(number))
    outOfRange();
  const std::uint64_t offset = m_SegmentIndex.m_entries[number].m_offset;
  // The stored offset is unsigned; this test keeps the conversion below from turning a huge one
  // negative.
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    outOfRange();
  return QvDsInput::at(m_sectionStart, static_cast<std::int64_t>(offset));
}

// --------------------------------------------------------------- writing

std::int64_t QvDsManager::sectionOffset(QVDbRWStream* stream) const { return stream->Tell() - m_sectionStart; }

// Gives the segment the next number and appends its table entry. The number is also the entry's
// position in the table, which holds as long as both advance together here. It is set before DsOut
// because the segment's header carries it.
void QvDsManager::writeSegment(QVDbRWStream* stream, QvDsFileSegment& segment) {
  segment.setSegmentIndex(m_nextSegment++);
  const std::int64_t offset = sectionOffset(stream);
  segment.DsOut(stream);
  m_SegmentIndex.m_entries.push_back(SegIdxSegment::Entry(
      static_cast<std::uint64_t>(offset), static_cast<std::uint32_t>(stream->Tell() - m_sectionStart - offset)));
}

// Writes the section at the buffer's current position. The segment table must be empty on entry,
// since numbering starts at 2 and has to match positions in it.
QVDB::ErrorStatus QvDsManager::DsOut() {
  if (m_pBuffer == nullptr)
    QV_FATAL();
  initializeDsSchema(m_pDb, nullptr);
  QVDataStorage::QvDsRecordsSet& set = recordsSet();
  QvDsSchemaDataSegment schemas;
  schemas.m_schemas = set.m_schemas;
  schemas.m_attrData = set.m_attrData;
  m_schemaData.push_back(schemas);
  m_searchSegment.m_searchData = set.m_searchData;

  set.m_stream = m_pBuffer;
  m_sectionStart = m_pBuffer->Tell();
  static const unsigned char zeros[QvDsHeader::kAreaSize] = {};
  // Reserves the header area, as the header needs segment numbers and a total size that are not
  // known yet.
  m_pBuffer->PutBytes(zeros, sizeof zeros);
  // Entry 0 stays blank. Entry 1 is for the segment index, and DsSegmentIndexOut fills it in.
  m_SegmentIndex.m_entries.push_back(SegIdxSegment::Entry());
  m_SegmentIndex.m_entries.push_back(SegIdxSegment::Entry());
  m_nextSegment = 2;

  // Writing the data creates the data-index entries, so the index follows it. The schema segments
  // are handed the schema index before that index is written, and the segment index comes last
  // because it lists the others.
  DsDataOut(m_pBuffer);
  DsDataIndexOut(m_pBuffer);
  DsSchemaDataOut(m_pBuffer);
  DsSchemaIndexOut(m_pBuffer);
  DsSearchOut(m_pBuffer);
  DsSegmentIndexOut(m_pBuffer);

  const long end = m_pBuffer->Tell();
  m_header.m_fileSize = static_cast<std::int32_t>(end - m_sectionStart);
  m_pBuffer->Seek(static_cast<long>(m_sectionStart), QVDB::kSeekFromStart);
  m_header.DsOutFields(m_pBuffer);
  // Leaves the stream behind the section, not behind the header.
  m_pBuffer->Seek(end, QVDB::kSeekFromStart);
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsManager::DsDataOut(QVDbRWStream* stream) {
  // The last argument is stored as the schema number in the data index. Loading looks it up by the
  // schemas' m_index, so these values must agree with the schemas in the set.
  DsDataOut(stream, kDsAcisRecord, 1);
  DsDataOut(stream, kDsThumbnailRecord, 0);
  return QVDB::eOk;
}

// Collects the records of one type into a single data segment. Pages of large records are written
// during the loop, so they come before that segment and take lower numbers: if the next number is
// 2 and one record needs three pages, these are 2, 3 and 4, and the data segment is 5.
QVDB::ErrorStatus QvDsManager::DsDataOut(QVDbRWStream* stream, QvDsRecordType type, std::uint32_t schemaNumber) {
  QVDataStorage::QvDsRecordsSet& set = recordsSet();
  const QVDataStorage::QvDsRecordsSet::RecordMap& records = set.dsRecords(type);
  DsDataSegment segment(static_cast<unsigned>(records.size()));
  for (const auto& record : records) {
    std::shared_ptr<QVDbRWStream> data = record.second->GetData(set.m_stream);
    if (!data)
      QV_FATAL();
    // AddDataRecord and DsBlobDataOut both read from the current position, so the stream is
    // rewound for them.
    data->Seek(0, QVDB::kSeekFromStart);
    QVDbRWStream* raw = data.get();
    const std::uint64_t handle = static_cast<std::uint64_t>(record.first);
    if (data->GetSize() <= kMaxInlineRecord) {
      segment.AddDataRecord(handle, raw);
    } else {
      QvDsDataBlobEntryReference reference;
      DsBlobDataOut(stream, record.first, raw, reference);
      segment.AddBlobRefRecord(handle, reference);
    }
  }
  writeSegment(stream, segment);
  // The header offsets and the segment number exist only after writeSegment, so the data index is
  // filled here.
  for (unsigned offset : segment.recHdrOffsets())
    m_dataIndex.InsertEntry(segment.getSegmentIndex(), offset, schemaNumber);
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsManager::DsBlobDataOut(QVDbRWStream* stream, const QVDbHandle&, QVDbRWStream*& data,
                                             QvDsDataBlobEntryReference& reference) {
  reference.setDataSize(data->GetSize());
  Blob01Segment page;
  page.m_totalSize = reference.m_totalSize;
  page.m_PagesCount = static_cast<std::int32_t>(reference.m_pagesCount);
  page.m_PageIndex = 0;
  page.m_pageOffset = 0;
  // For 2500000 bytes the first page takes 1048496 at offset 0, the second 1451504 at offset
  // 1048496, and the offset then equals the total.
  while (page.m_pageOffset < reference.m_totalSize) {
    const bool last = static_cast<std::uint32_t>(page.m_PageIndex) + 1 >= reference.m_pagesCount;
    const std::uint32_t size = last ? reference.m_lastPageSize : reference.m_pageSize;
    // The number is noted before writeSegment uses it up; afterwards m_nextSegment would already
    // name the following segment.
    reference.m_pages.push_back(QvDsDataBlobEntryReference::PageInfo(m_nextSegment, size));
    page.m_binData.resize(size);
    data->GetBytes(page.m_binData.data(), size);
    page.m_pageSize = size;
    writeSegment(stream, page);
    ++page.m_PageIndex;
    page.m_pageOffset += size;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsManager::DsDataIndexOut(QVDbRWStream* stream) {
  writeSegment(stream, m_dataIndex);
  // The header needs the number writeSegment has just assigned; the schema index and search
  // segments do the same.
  m_header.m_datIdxSegIndex = static_cast<std::int32_t>(m_dataIndex.getSegmentIndex());
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsManager::DsSchemaDataOut(QVDbRWStream* stream) {
  for (QvDsSchemaDataSegment& segment : m_schemaData) {
    // The segment needs the manager's schema index in place when it is written, just as when it is
    // read.
    segment.setSchemaIndex(&m_schemaIndex);
    writeSegment(stream, segment);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsManager::DsSchemaIndexOut(QVDbRWStream* stream) {
  writeSegment(stream, m_schemaIndex);
  m_header.m_schIdxSegIndex = static_cast<std::int32_t>(m_schemaIndex.getSegmentIndex());
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsManager::DsSearchOut(QVDbRWStream* stream) {
  writeSegment(stream, m_searchSegment);
  m_header.m_searchSegIndex = static_cast<std::int32_t>(m_searchSegment.getSegmentIndex());
  return QVDB::eOk;
}

// Does not use writeSegment, because the table has to contain its own entry before it is written.
// The size is therefore worked out in advance from the segment header, twelve bytes an entry and
// the padding.
QVDB::ErrorStatus QvDsManager::DsSegmentIndexOut(QVDbRWStream* stream) {
  const std::uint64_t body = QvDsFileSegment::SEGMENT_HEADER_SIZE + 12ull * m_SegmentIndex.m_entries.size();
  const std::uint64_t size = body + QvDsFileSegment::alignSize(body, 64);
  const std::int64_t offset = sectionOffset(stream);
  m_SegmentIndex.setSegmentIndex(1);
  m_SegmentIndex.m_entries[1] =
      SegIdxSegment::Entry(static_cast<std::uint64_t>(offset), static_cast<std::uint32_t>(size));
  m_SegmentIndex.DsOut(stream);
  m_header.m_segIdxOffset = static_cast<std::int32_t>(offset);
  // The count includes the blank entry and the index's own, so a loaded table has the same
  // numbering.
  m_header.m_segIdxCount = static_cast<std::int32_t>(m_SegmentIndex.m_entries.size());
  return QVDB::eOk;
}
