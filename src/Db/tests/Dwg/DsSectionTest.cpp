// The data-storage section written from a database's record set and read
// back: the exact layout of an empty set, of one record and of records in
// blob pages, and damaged sections that must end in an error or skip what
// they cannot place, never read outside the section.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/PagedMemoryStream.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>

#include "Database/DatabaseImpl.h"
#include "Dwg/DsManager.h"
#include "QvLogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using QVDataStorage::QvDsRecordsSet;

// Returns a reference into the database's own implementation object, so records added through it
// are the ones the writer later sees. It must not outlive the database.
QvDsRecordsSet& recordsOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db)->dsRecordsSet(); }

// Fills bytes that depend on position and seed: with seed 1, byte 0 is 7 and byte 1 is 38. The i
// >> 8 term keeps the pattern from repeating every 256 bytes, so data shifted by a whole number of
// such blocks, or two blob pages swapped, still compares unequal.
Bytes pattern(size_t size, unsigned seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<unsigned char>((i * 31 + seed * 7 + (i >> 8)) & 0xFF);
  return bytes;
}

QVDB::BinaryData binary(const Bytes& bytes) {
  QVDB::BinaryData data;
  data.resize(static_cast<unsigned>(bytes.size()));
  // An empty vector may return a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!bytes.empty())
    std::memcpy(data.data(), bytes.data(), bytes.size());
  return data;
}

// Reads the whole stream from its start, whatever its position was, and leaves the position at the
// end. A caller that wants to read the stream again has to seek first.
Bytes bytesOf(QVDbRWStream& stream) {
  Bytes bytes(static_cast<size_t>(stream.GetSize()));
  stream.Seek(0, QVDB::kSeekFromStart);
  if (!bytes.empty())
    stream.GetBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
  return bytes;
}

// The section as the writer lays it out, from `prefix` bytes on.
Bytes writeSection(QVDbDatabase& db, size_t prefix = 0) {
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream stream(ram);
  // The filler is written before the manager gets the stream, so the section begins at a position
  // other than zero. It is cut off again below, which lets callers use section-relative offsets
  // for any prefix.
  for (size_t i = 0; i < prefix; ++i)
    stream.WriteUInt8(0xEE);
  QvDsManager manager;
  manager.SetDb(&db);
  manager.SetBuf(&stream);
  EXPECT_EQ(QVDB::eOk, manager.DsOut());
  const QVDB::BinaryData& all = ram.getBuffer();
  return Bytes(all.begin() + prefix, all.end());
}

// Takes the bytes by value because the prefix is inserted into them. The insertion has to come
// before the memory stream is built, since it can move the buffer that the stream is given.
QVDB::ErrorStatus readSection(QVDbDatabase& db, Bytes bytes, size_t prefix = 0) {
  bytes.insert(bytes.begin(), prefix, 0xEE);
  QVDbMemoryStream memory(bytes.data(), bytes.size());
  QVDbRWStream stream(memory);
  // DsIn takes the current stream position as the start of the section, so the prefix has to be
  // skipped first.
  stream.Seek(static_cast<long>(prefix), QVDB::kSeekFromStart);
  QvDsManager manager;
  manager.SetDb(&db);
  manager.SetBuf(&stream);
  return manager.DsIn();
}

// Reads little-endian: the bytes 6A 61 72 64 give 0x6472616A. Each byte is widened to unsigned
// before the shift, as shifting a promoted int by 24 could reach the sign bit. The at() calls
// throw std::out_of_range when a test computes an offset beyond the section.
std::uint32_t get32(const Bytes& b, size_t at) {
  return static_cast<std::uint32_t>(b.at(at)) | static_cast<std::uint32_t>(b.at(at + 1)) << 8 |
         static_cast<std::uint32_t>(b.at(at + 2)) << 16 | static_cast<std::uint32_t>(b.at(at + 3)) << 24;
}
std::uint64_t get64(const Bytes& b, size_t at) {
  return static_cast<std::uint64_t>(get32(b, at)) | static_cast<std::uint64_t>(get32(b, at + 4)) << 32;
}
// Writes in the byte order get32 reads. Only the four bytes at the offset change, so the section
// keeps its length and its other offsets stay valid.
void put32(Bytes& b, size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    b.at(at + i) = static_cast<unsigned char>(value >> (8 * i));
}
void put64(Bytes& b, size_t at, std::uint64_t value) {
  put32(b, at, static_cast<std::uint32_t>(value));
  put32(b, at + 4, static_cast<std::uint32_t>(value >> 32));
}

// Reading the section's own index, as a reader of the format would.
size_t segmentIndexAt(const Bytes& b) { return get32(b, 24); }
unsigned segmentCount(const Bytes& b) { return get32(b, 32); }
// Index entries are 12 bytes, an 8-byte offset from the section start and a 4-byte size, and
// follow the index segment's own 48-byte header. The entry of segment 2 is therefore 72 bytes into
// the index segment.
size_t segmentAt(const Bytes& b, unsigned number) { return get64(b, segmentIndexAt(b) + 48 + 12 * number); }
std::uint32_t indexedSize(const Bytes& b, unsigned number) {
  return get32(b, segmentIndexAt(b) + 48 + 12 * number + 8);
}
// The name is the six bytes after the two-byte signature that opens a segment header. It has no
// terminating zero, hence the fixed range.
std::string segmentName(const Bytes& b, unsigned number) {
  const size_t at = segmentAt(b, number);
  return std::string(b.begin() + at + 2, b.begin() + at + 8);
}
// This and the next two give segment numbers, not offsets; segmentAt turns a number into a
// position through the segment index.
unsigned dataIndexSegment(const Bytes& b) { return get32(b, 40); }
unsigned schemaIndexSegment(const Bytes& b) { return get32(b, 36); }
unsigned searchSegment(const Bytes& b) { return get32(b, 44); }
// Segment headers are 48 bytes long, and the segment's own content follows directly.
size_t bodyOf(const Bytes& b, unsigned number) { return segmentAt(b, number) + 48; }
// The first record of the first data-index entry's segment.
size_t firstRecordAt(const Bytes& b) {
  // The data index body has 8 bytes before its first entry, and an entry begins with the number of
  // the data segment that holds the record.
  const unsigned data = get32(b, bodyOf(b, dataIndexSegment(b)) + 8);
  // The header field at 36 counts 16-byte units from the segment start to the record data: 5 means
  // byte 80. The record's local offset is not added, so the result is right only for a record
  // whose local offset is 0.
  return segmentAt(b, data) + 16 * get32(b, segmentAt(b, data) + 36);
}
// Schema `i`'s record in the schema data segment.
size_t schemaRecordAt(const Bytes& b, unsigned i) {
  // Schema entries are 12 bytes long and start 8 bytes into the body. The segment number is at +4
  // and the offset within that segment's body at +8.
  const size_t entry = bodyOf(b, schemaIndexSegment(b)) + 8 + 12 * i;
  return bodyOf(b, get32(b, entry + 4)) + get32(b, entry + 8);
}

void addRecord(QVDbDatabase& db, QvDsRecordType type, std::uint64_t handle, const Bytes& bytes) {
  recordsOf(db).addDsRecord(type, QVDbHandle(handle), binary(bytes));
}

// A missing record gives the two marker bytes instead of an empty result. Otherwise a lost record
// could not be told from one that was stored with no bytes.
Bytes extract(QVDbDatabase& db, QvDsRecordType type, std::uint64_t handle) {
  std::shared_ptr<QVDbRWStream> stream = recordsOf(db).extractDsAcisData(type, QVDbHandle(handle));
  if (!stream)
    return Bytes{0xDE, 0xAD};
  return bytesOf(*stream);
}

// ------------------------------------------------------------ layouts

TEST(DsSectionLayout, EmptySetWritesEverySegmentInItsPlace) {
  QVDbDatabase db(false, false);
  const Bytes b = writeSection(db);

  EXPECT_EQ(0x6472616Au, get32(b, 0));
  const std::uint32_t constants[] = {128, 2, 2, 0, 1};
  for (unsigned i = 0; i < 5; ++i)
    EXPECT_EQ(constants[i], get32(b, 4 + 4 * i)) << "field " << i;
  EXPECT_EQ(8u, segmentCount(b));
  EXPECT_EQ(6u, schemaIndexSegment(b));
  EXPECT_EQ(4u, dataIndexSegment(b));
  EXPECT_EQ(7u, searchSegment(b));
  // The header's field at 52 repeats the length of the whole section.
  EXPECT_EQ(b.size(), get32(b, 52));
  for (size_t i = 56; i < 128; ++i)
    ASSERT_EQ(0, b[i]) << "header area byte " << i;

  struct Expected {
    unsigned number;
    const char* name;
  };
  // File order differs from number order: the segment index has number 1 but is written last, when
  // the places and sizes of the others are known.
  const Expected order[] = {{2, "_data_"}, {3, "_data_"}, {4, "datidx"}, {5, "schdat"},
                            {6, "schidx"}, {7, "search"}, {1, "segidx"}};
  // Entry 0 of the segment index stands for no segment, so real numbers start at 1.
  EXPECT_EQ(0u, segmentAt(b, 0));
  EXPECT_EQ(0u, indexedSize(b, 0));
  // Runs along the file: each segment must begin exactly where the one before it ended, starting
  // behind the 128-byte section header. The check after the loop then proves that nothing follows
  // the last segment.
  size_t next = 128;
  for (const Expected& e : order) {
    SCOPED_TRACE(e.number);
    const size_t at = segmentAt(b, e.number);
    EXPECT_EQ(next, at);
    EXPECT_EQ(e.name, segmentName(b, e.number));
    EXPECT_EQ(0xD5ACu, get32(b, at) & 0xFFFF);
    EXPECT_EQ(e.number, get32(b, at + 8));
    EXPECT_EQ(0u, get32(b, at + 12));
    // The size is stored twice, in the segment index and in the segment's own header, and the two
    // must agree.
    EXPECT_EQ(indexedSize(b, e.number), get32(b, at + 16));
    EXPECT_EQ(0u, indexedSize(b, e.number) % 64);
    EXPECT_EQ(1u, get32(b, at + 24));
    // The last eight bytes of the 48-byte header are filler.
    EXPECT_EQ(std::string(8, 'U'), std::string(b.begin() + at + 40, b.begin() + at + 48));
    next = at + indexedSize(b, e.number);
  }
  EXPECT_EQ(b.size(), next);

  // Both data segments hold no record: one block of "b", data from 64.
  for (unsigned data : {2u, 3u}) {
    EXPECT_EQ(64u, indexedSize(b, data));
    // The field counts 16-byte units, so 4 is byte 64: the 48-byte header and one filler block of
    // 16.
    EXPECT_EQ(4u, get32(b, segmentAt(b, data) + 36));
    EXPECT_EQ(std::string(16, 'b'),
              std::string(b.begin() + segmentAt(b, data) + 48, b.begin() + segmentAt(b, data) + 64));
  }
  EXPECT_EQ(64u, indexedSize(b, 4));
  EXPECT_EQ(0u, get32(b, bodyOf(b, 4)));
  // The segment index: 48 + 12 * 8 bytes, rounded up.
  EXPECT_EQ(192u, indexedSize(b, 1));

  // The schema index: six schemas in segment 5 after eight attribute data.
  const size_t schidx = bodyOf(b, 6);
  ASSERT_EQ(6u, get32(b, schidx));
  // The first entry says schema 0, segment 5, offset 64. The eight attribute data take 8 bytes
  // each at the front of that segment's body, which is why the first schema starts at 64.
  EXPECT_EQ(0u, get32(b, schidx + 8));
  EXPECT_EQ(5u, get32(b, schidx + 12));
  EXPECT_EQ(64u, get32(b, schidx + 16));
  // The attribute entries follow the six 12-byte schema entries, 80 bytes into the body. An 8-byte
  // value and the count come first, so the entries themselves start another 16 bytes on.
  const size_t attributes = schidx + 8 + 6 * 12;
  EXPECT_EQ(0xAF10Cu, get64(b, attributes));
  ASSERT_EQ(8u, get32(b, attributes + 8));
  const std::uint32_t ids[] = {2, 3, 4, 5, 2, 3, 4, 5};
  for (unsigned k = 0; k < 8; ++k) {
    const size_t entry = attributes + 16 + 12 * k;
    EXPECT_EQ(5u, get32(b, entry));
    EXPECT_EQ(8u * k, get32(b, entry + 4));
    EXPECT_EQ(ids[k], get32(b, entry + 8));
  }
  // The header field at 32 counts 16-byte units from the segment start to the name table. The
  // table holds a 4-byte count and then the names, each ended by a zero byte.
  const size_t names = segmentAt(b, 6) + 16 * get32(b, segmentAt(b, 6) + 32);
  EXPECT_EQ(6u, get32(b, names));
  EXPECT_STREQ("AcDb_Thumbnail_Schema", reinterpret_cast<const char*>(&b[names + 4]));
}

// Follows one 100-byte record through every segment that mentions it: its header and bytes in the
// data segment, its data index entry and its search entry.
TEST(DsSectionLayout, OneRecordSitsInlineInTheAcisDataSegment) {
  QVDbDatabase db(false, false);
  const Bytes data = pattern(100, 1);
  addRecord(db, kDsAcisRecord, 0x2A, data);
  const Bytes b = writeSection(db);

  EXPECT_EQ("_data_", segmentName(b, 2));
  const size_t seg = segmentAt(b, 2);
  EXPECT_EQ(128u, seg);
  EXPECT_EQ(192u, indexedSize(b, 2));  // 48 + 32 + 4 + 100, rounded up
  // The 20-byte record header ends at 68 and is filled with 'b' up to 80, so the data offset is 5
  // units of 16.
  EXPECT_EQ(5u, get32(b, seg + 36));
  EXPECT_EQ(20u, get32(b, seg + 48));
  EXPECT_EQ(1u, get32(b, seg + 52));
  EXPECT_EQ(0x2Au, get64(b, seg + 56));
  EXPECT_EQ(0u, get32(b, seg + 64));
  EXPECT_EQ(std::string(12, 'b'), std::string(b.begin() + seg + 68, b.begin() + seg + 80));
  // The data starts with its 4-byte length. The 100 bytes then end at 184, and 'p' fills the
  // segment up to 192, the next multiple of 64.
  EXPECT_EQ(100u, get32(b, seg + 80));
  EXPECT_EQ(data, Bytes(b.begin() + seg + 84, b.begin() + seg + 184));
  EXPECT_EQ(std::string(8, 'p'), std::string(b.begin() + seg + 184, b.begin() + seg + 192));

  const size_t datidx = bodyOf(b, dataIndexSegment(b));
  ASSERT_EQ(1u, get32(b, datidx));
  // An entry holds the segment number, the offset of the record header among that segment's
  // headers, and the schema number: 2, 0 and 1 here. The empty thumbnail segment contributes no
  // entry.
  EXPECT_EQ(2u, get32(b, datidx + 8));
  EXPECT_EQ(0u, get32(b, datidx + 12));
  EXPECT_EQ(1u, get32(b, datidx + 16));

  // Search data of schema 1 lists the record by its handle.
  const size_t search = bodyOf(b, searchSegment(b));
  EXPECT_EQ(2u, get32(b, search));
  EXPECT_EQ(1u, get32(b, search + 4));
  EXPECT_EQ(1u, get64(b, search + 8));
  EXPECT_EQ(0u, get64(b, search + 16));
  EXPECT_EQ(1u, get32(b, search + 24));
  EXPECT_EQ(1u, get32(b, search + 32));
  EXPECT_EQ(0x2Au, get64(b, search + 36));
}

// The inline limit is 262144 bytes, so one byte more moves the data to a segment of its own. The
// data segment then keeps only a reference to it.
TEST(DsSectionLayout, RecordAboveTheInlineLimitGoesIntoOneBlobPage) {
  QVDbDatabase db(false, false);
  const Bytes data = pattern(262145, 2);
  addRecord(db, kDsAcisRecord, 0x51, data);
  const Bytes b = writeSection(db);

  const size_t blob = segmentAt(b, 2);
  EXPECT_EQ("blob01", segmentName(b, 2));
  EXPECT_EQ(128u, blob);
  // The bytes begin after the 48-byte segment header and 32 more bytes of blob fields: 80 + 262145
  // = 262225, rounded up to a multiple of 64 gives 262272.
  EXPECT_EQ(262272u, indexedSize(b, 2));
  EXPECT_EQ(1u, get32(b, blob + 12));
  EXPECT_EQ(48u, get32(b, blob + 16));
  EXPECT_EQ(0u, get32(b, blob + 36));
  EXPECT_EQ(262145u, get64(b, blob + 48));
  EXPECT_EQ(0u, get64(b, blob + 56));
  EXPECT_EQ(0u, get32(b, blob + 64));
  EXPECT_EQ(1u, get32(b, blob + 68));
  EXPECT_EQ(262145u, get64(b, blob + 72));
  EXPECT_EQ(data, Bytes(b.begin() + blob + 80, b.begin() + blob + 80 + 262145));

  // The blob segment is written before the data segment that refers to it, so the data segment is
  // number 3 and starts at 128 + 262272.
  EXPECT_EQ(262400u, segmentAt(b, 3));
  const size_t record = segmentAt(b, 3) + 80;
  // The marker stands where an inline record has its length, and this is how a reader tells the
  // two forms apart.
  EXPECT_EQ(0xBB106BB1u, get32(b, record));
  // In order: the total size as two words, the page count, the byte size of the reference, the
  // page size, the last page's size, two zero words, then a segment number and size per page. The
  // reference size is 32 + 8 per page, so 40 for one page.
  const std::uint32_t reference[] = {262145, 0, 1, 40, 262145, 262145, 0, 0, 2, 262145};
  for (unsigned i = 0; i < 10; ++i)
    EXPECT_EQ(reference[i], get32(b, record + 4 + 4 * i)) << "word " << i;
  const size_t datidx = bodyOf(b, dataIndexSegment(b));
  EXPECT_EQ(1u, get32(b, datidx));
  // The index names the data segment with the reference, not the blob segment.
  EXPECT_EQ(3u, get32(b, datidx + 8));
  EXPECT_EQ(0u, get32(b, datidx + 12));
  EXPECT_EQ(1u, get32(b, datidx + 16));
}

// A full page carries 1048496 bytes, which with the 80 bytes in front makes exactly 1048576. The
// record is two such pages long, so neither segment needs filler.
TEST(DsSectionLayout, FullBlobPagesMakeOneMebibyteSegments) {
  QVDbDatabase db(false, false);
  addRecord(db, kDsThumbnailRecord, 0x9, pattern(2096992, 3));
  const Bytes b = writeSection(db);
  // The ACIS data segment comes first and is empty; the pages follow.
  EXPECT_EQ("_data_", segmentName(b, 2));
  for (unsigned page : {3u, 4u}) {
    SCOPED_TRACE(page);
    EXPECT_EQ("blob01", segmentName(b, page));
    EXPECT_EQ(1048576u, indexedSize(b, page));
    EXPECT_EQ(48u, get32(b, segmentAt(b, page) + 16));
    // Pages are numbered from 0 in the field at 36, and the field at 56 gives where the page's
    // bytes start within the record: 0 for segment 3 and 1048496 for segment 4.
    EXPECT_EQ(page - 3, get32(b, segmentAt(b, page) + 36));
    EXPECT_EQ(1048496u, get64(b, segmentAt(b, page) + 72));
    EXPECT_EQ(1048496u * (page - 3), get64(b, segmentAt(b, page) + 56));
  }
  const size_t record = segmentAt(b, 5) + 80;
  EXPECT_EQ(0xBB106BB1u, get32(b, record));
  // Two pages make the reference 32 + 2 * 8 = 48 bytes. The page list names segments 3 and 4, with
  // the first page's size between them.
  EXPECT_EQ(2u, get32(b, record + 12));
  EXPECT_EQ(48u, get32(b, record + 16));
  EXPECT_EQ(3u, get32(b, record + 36));
  EXPECT_EQ(4u, get32(b, record + 44));
}

TEST(DsSectionLayout, DataSegmentReservesHeaderBlocksForItsRecords) {
  struct Case {
    unsigned records;
    std::uint32_t objectOffsetField;
  };
  // The field is (48 + 20 * records) / 16 rounded down, plus 1. Three records end at 108 and give
  // 7. Four end at exactly 128, which is 8 units, yet the field is 9: at least one filler byte
  // always separates the headers from the data.
  for (const Case& c : {Case{0, 4}, Case{1, 5}, Case{3, 7}, Case{4, 9}, Case{8, 14}}) {
    SCOPED_TRACE(c.records);
    DsDataSegment segment(c.records);
    std::vector<QVDB::BinaryData> payloads;
    for (unsigned i = 0; i < c.records; ++i) {
      Bytes one{static_cast<unsigned char>(i)};
      QVDB::BinaryData data = binary(one);
      QVDbMemoryStream memory(data.data(), data.size());
      QVDbRWStream stream(memory);
      QVDbRWStream* pointer = &stream;
      // The payload and its streams end with each turn of the loop, before DsOut runs, so the
      // segment has to take the bytes during this call.
      segment.AddDataRecord(0x100 + i, pointer);
    }
    QVDbRWBinaryRamBuf ram;
    QVDbRWStream out(ram);
    segment.DsOut(&out);
    const Bytes b(ram.getBuffer().begin(), ram.getBuffer().end());
    EXPECT_EQ(c.objectOffsetField, get32(b, 36));
    const size_t objects = 16 * c.objectOffsetField;
    // Everything between the last record header and the data must be filler; with four records
    // that is a whole block, 128 to 143.
    for (size_t at = 48 + 20 * c.records; at < objects; ++at)
      ASSERT_EQ('b', b[at]) << at;
    for (unsigned i = 0; i < c.records; ++i) {
      EXPECT_EQ(20u * i, segment.recHdrOffsets()[i]);
      EXPECT_EQ(0x100u + i, get64(b, 48 + 20 * i + 8));
      const std::uint32_t local = get32(b, 48 + 20 * i + 16);
      // Data is packed without alignment: each record takes its 4-byte length and one payload
      // byte, so local offsets go 0, 5, 10.
      EXPECT_EQ(5u * i, local);
      EXPECT_EQ(1u, get32(b, objects + local));
      EXPECT_EQ(i, b[objects + local + 4]);
    }
  }
}

// The page count is the total divided by 1048496, rounded down but at least 1, and the last page
// takes whatever is left. So 2096991 bytes stay in one page, while 5000000 make four: three of
// 1048496 and a last one of 1854512.
TEST(DsSectionLayout, RecordDataIsCutIntoPages) {
  struct Case {
    std::uint64_t total;
    std::uint32_t pages;
    std::uint32_t pageSize;
    std::uint32_t lastPageSize;
  };
  const Case cases[] = {{0, 1, 0, 0},
                        {262145, 1, 262145, 262145},
                        {2096991, 1, 2096991, 2096991},
                        {2096992, 2, 1048496, 1048496},
                        {3145487, 2, 1048496, 2096991},
                        {5000000, 4, 1048496, 1854512}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    QvDsDataBlobEntryReference reference;
    reference.setDataSize(c.total);
    EXPECT_EQ(c.total, reference.m_totalSize);
    EXPECT_EQ(c.pages, reference.m_pagesCount);
    EXPECT_EQ(c.pageSize, reference.m_pageSize);
    EXPECT_EQ(c.lastPageSize, reference.m_lastPageSize);
  }
}

// ------------------------------------------------------------ read back

TEST(DsSectionRoundTrip, RecordsComeBackUnderTheirHandles) {
  struct Record {
    QvDsRecordType type;
    std::uint64_t handle;
    size_t size;
  };
  struct Case {
    const char* name;
    std::vector<Record> records;
    QVDB::ErrorStatus status;
  };
  // Sizes sit on both sides of the inline limit, and handles are added out of order in the mixed
  // case. A set without records still writes a section, but reading it reports eNotHandled.
  const Case cases[] = {
      {"nothing", {}, QVDB::eNotHandled},
      {"one small record", {{kDsAcisRecord, 0x2A, 100}}, QVDB::eOk},
      {"empty bytes", {{kDsThumbnailRecord, 0x7, 0}}, QVDB::eOk},
      {"both kinds, several handles",
       {{kDsAcisRecord, 0x300, 17},
        {kDsAcisRecord, 0x21, 64},
        {kDsThumbnailRecord, 0x22, 3000},
        {kDsAcisRecord, 0x1, 1}},
       QVDB::eOk},
      {"largest inline record", {{kDsAcisRecord, 0x40, 262144}}, QVDB::eOk},
      {"one blob page", {{kDsAcisRecord, 0x41, 262145}}, QVDB::eOk},
      {"two blob pages and a small record",
       {{kDsThumbnailRecord, 0x42, 2096992}, {kDsThumbnailRecord, 0x43, 5}},
       QVDB::eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase written(false, false);
    for (size_t i = 0; i < c.records.size(); ++i)
      addRecord(written, c.records[i].type, c.records[i].handle, pattern(c.records[i].size, static_cast<unsigned>(i)));
    const Bytes section = writeSection(written);

    // A second, fresh database takes the read, so a record found there can only have come from the
    // section.
    QVDbDatabase read(false, false);
    EXPECT_EQ(c.status, readSection(read, section));
    const QvDsRecordsSet& set = recordsOf(read);
    // Comparing the counts for both types catches records that appear twice or under the wrong
    // type, which looking up the expected handles alone would miss.
    for (QvDsRecordType type : {kDsThumbnailRecord, kDsAcisRecord})
      EXPECT_EQ(recordsOf(written).dsRecords(type).size(), set.dsRecords(type).size());
    // The record's position is the seed it was written with, so two records exchanged on the way
    // would differ even at equal size.
    for (size_t i = 0; i < c.records.size(); ++i)
      EXPECT_EQ(pattern(c.records[i].size, static_cast<unsigned>(i)),
                extract(read, c.records[i].type, c.records[i].handle))
          << "record " << i;
  }
}

TEST(DsSectionRoundTrip, SchemasComeBackWithNamesAndRecordTypes) {
  QVDbDatabase written(false, false);
  // One record is needed for the read to return eOk; without any, DsIn ends with eNotHandled.
  addRecord(written, kDsAcisRecord, 0x10, pattern(8, 0));
  QVDbDatabase read(false, false);
  ASSERT_EQ(QVDB::eOk, readSection(read, writeSection(written)));

  const QvDsRecordsSet& set = recordsOf(read);
  const char* names[] = {"AcDb_Thumbnail_Schema", "AcDb3DSolid_ASM_Data",          "AcDbDs::TreatedAsObjectDataSchema",
                         "AcDbDs::LegacySchema",  "AcDbDs::IndexedPropertySchema", "AcDbDs::HandleAttributeSchema"};
  // Only the first two schemas stand for a record type; -1 marks those that describe none.
  const int types[] = {0, 1, -1, -1, -1, -1};
  ASSERT_EQ(6u, set.m_schemas.size());
  ASSERT_EQ(6u, set.m_schemaMap.size());
  for (unsigned i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const QvDsSchema& schema = *set.m_schemas[i];
    EXPECT_EQ(static_cast<int>(i), schema.m_index);
    EXPECT_TRUE(schema.m_name == names[i]);
    EXPECT_EQ(types[i], schema.m_recordType);
    // The list and the map must refer to the same schema object, not to equal copies.
    EXPECT_EQ(set.m_schemas[i], set.m_schemaMap.at(i));
    // After reading, a property carries its name itself, and its index into the name table is left
    // at -1.
    for (const QvDsSchemaProperty& property : schema.m_properties)
      EXPECT_EQ(-1, property.m_nameIndex);
  }
  const QvDsSchemaProperty& id = set.m_schemas[1]->m_properties[0];
  EXPECT_TRUE(id.m_name == L"AcDbDs::ID");
  EXPECT_EQ(10, id.m_Type);
  ASSERT_EQ(2u, id.m_values.size());
  EXPECT_EQ(2u, id.m_values[0][0]);
  EXPECT_TRUE(set.m_schemas[0]->m_properties[1].m_name == L"Thumbnail_Data");
  const QvDsSchemaProperty& handle = set.m_schemas[5]->m_properties[0];
  EXPECT_EQ(8, handle.m_flags);
  EXPECT_EQ(1, handle.m_dxfPropFlag);
  EXPECT_EQ(8u, set.m_attrData.size());
  EXPECT_EQ(0u, set.m_attrData[0].m_entryId);
}

// Positions inside the section count from its own start and not from the stream's. The 37 is no
// multiple of any block size, so padding computed from the absolute stream position would also
// show up as a difference.
TEST(DsSectionRoundTrip, SectionMayStartInsideItsStream) {
  QVDbDatabase written(false, false);
  addRecord(written, kDsAcisRecord, 0x77, pattern(300000, 4));
  addRecord(written, kDsThumbnailRecord, 0x78, pattern(40, 5));
  const Bytes section = writeSection(written, 37);
  EXPECT_EQ(writeSection(written), section);

  QVDbDatabase read(false, false);
  EXPECT_EQ(QVDB::eOk, readSection(read, section, 37));
  EXPECT_EQ(pattern(300000, 4), extract(read, kDsAcisRecord, 0x77));
  EXPECT_EQ(pattern(40, 5), extract(read, kDsThumbnailRecord, 0x78));
}

// The page size is 29696 bytes, so the single blob segment alone spans several pages of the
// stream. Both writing and reading have to cross the page borders.
TEST(DsSectionRoundTrip, PagedMemoryStreamHoldsTheSameSection) {
  QVDbDatabase written(false, false);
  addRecord(written, kDsAcisRecord, 0x90, pattern(262145, 7));
  addRecord(written, kDsThumbnailRecord, 0x91, pattern(1000, 8));
  const Bytes expected = writeSection(written);

  // The page size of the section in the file: segments straddle pages.
  QVDbPagedMemoryStream pages(0x7400);
  QVDbRWStream stream(pages);
  {
    QvDsManager manager;
    manager.SetDb(&written);
    manager.SetBuf(&stream);
    ASSERT_EQ(QVDB::eOk, manager.DsOut());
  }
  EXPECT_EQ(expected, bytesOf(stream));

  QVDbDatabase read(false, false);
  // Comparing the bytes above left the stream at its end, and DsIn starts at the current position.
  stream.Seek(0, QVDB::kSeekFromStart);
  QvDsManager manager;
  manager.SetDb(&read);
  manager.SetBuf(&stream);
  EXPECT_EQ(QVDB::eOk, manager.DsIn());
  EXPECT_EQ(pattern(262145, 7), extract(read, kDsAcisRecord, 0x90));
  EXPECT_EQ(pattern(1000, 8), extract(read, kDsThumbnailRecord, 0x91));
}

// The record is added with two numbers instead of bytes, so the set has no data to write. DsOut
// must throw rather than write a section without the record's bytes; reaching ADD_FAILURE means
// that it returned.
TEST(DsSectionRoundTrip, RecordOnlyInTheFileEndsTheWriting) {
  QVDbDatabase db(false, false);
  recordsOf(db).addDsRecord(kDsAcisRecord, QVDbHandle(0x3), 512, 40);
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream stream(ram);
  QvDsManager manager;
  manager.SetDb(&db);
  manager.SetBuf(&stream);
  try {
    manager.DsOut();
    ADD_FAILURE() << "written";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ("The method or operation 'DataInFileAsRecord::GetData' is not implemented.", e.what());
  }
}

// The manager lives inside writeSection and readSection, and the stream it was given ends there
// too. A pointer left in the record set would dangle, so it must be null after either call.
TEST(DsSectionRoundTrip, RecordSetHoldsNoStreamOnceTheManagerIsGone) {
  QVDbDatabase db(false, false);
  addRecord(db, kDsAcisRecord, 0x2, pattern(10, 0));
  const Bytes section = writeSection(db);
  EXPECT_EQ(nullptr, recordsOf(db).m_stream);
  QVDbDatabase read(false, false);
  readSection(read, section);
  EXPECT_EQ(nullptr, recordsOf(read).m_stream);
  // Extracting still works: the bytes were copied out of the section.
  EXPECT_EQ(pattern(10, 0), extract(read, kDsAcisRecord, 0x2));
}

// ------------------------------------------------------------ damage

enum class Outcome { kFails, kRecordSkipped, kNothingRead };

// One way to spoil an intact section, with the result expected. kFails means an exception with the
// fatal-error text, kRecordSkipped a read without exception that leaves the record out, and
// kNothingRead the status eNotHandled with no schemas and no records.
struct Damage {
  const char* name;
  std::function<void(Bytes&)> spoil;
  Outcome outcome;
};

// What a read of `section` did: the status, or the exception's text.
struct ReadResult {
  // When this is true, status still has its initial eOk and says nothing about the read.
  bool threw = false;
  std::string what;
  QVDB::ErrorStatus status = QVDB::eOk;
};

// Catches logic errors only. Any other exception, such as std::bad_alloc from a huge count that
// was believed, leaves the function and fails the test.
ReadResult tryRead(QVDbDatabase& db, const Bytes& section) {
  ReadResult result;
  try {
    result.status = readSection(db, section);
  } catch (const std::logic_error& e) {
    // custom_fatal's text, or "Out of range" (both logic errors).
    result.threw = true;
    result.what = e.what();
  }
  return result;
}

// Works on a copy, so each case starts from the same intact bytes. The database lives here and not
// in tryRead, because the record set is examined after the read.
void checkDamage(const Bytes& intact, const Damage& d, std::uint64_t handle) {
  SCOPED_TRACE(d.name);
  Bytes section = intact;
  d.spoil(section);
  // Guards against a case that changes nothing and would then test an ordinary read. A failure
  // leaves only this function, so the remaining cases still run.
  ASSERT_NE(intact, section);
  QVDbDatabase db(false, false);
  const ReadResult result = tryRead(db, section);
  switch (d.outcome) {
    case Outcome::kFails:
      EXPECT_TRUE(result.threw);
      // The text is checked as well: an exception that only says "Out of range" does not count as
      // the expected failure.
      EXPECT_NE(std::string::npos, result.what.find("A fatal error occured in")) << result.what;
      break;
    case Outcome::kRecordSkipped:
      EXPECT_FALSE(result.threw) << result.what;
      // Only the absence of the record is required here; the status of the read is left open.
      EXPECT_FALSE(recordsOf(db).hasDsRecords(kDsAcisRecord, QVDbHandle(handle)));
      break;
    case Outcome::kNothingRead:
      EXPECT_FALSE(result.threw) << result.what;
      EXPECT_EQ(QVDB::eNotHandled, result.status);
      EXPECT_TRUE(recordsOf(db).m_schemas.empty());
      EXPECT_TRUE(recordsOf(db).empty());
      break;
  }
}

TEST(DsSectionDamage, InlineRecordSectionEndsInAnErrorOrSkipsTheRecord) {
  QVDbDatabase db(false, false);
  addRecord(db, kDsAcisRecord, 0x2A, pattern(100, 1));
  const Bytes intact = writeSection(db);
  {
    // Proves first that the intact section delivers the record. Without this, the cases expecting
    // a skipped record would pass even if it could never be read.
    QVDbDatabase check(false, false);
    ASSERT_EQ(QVDB::eOk, readSection(check, intact));
    ASSERT_TRUE(recordsOf(check).hasDsRecords(kDsAcisRecord, QVDbHandle(0x2A)));
  }
  const auto datidx = [](const Bytes& b) { return bodyOf(b, dataIndexSegment(b)); };
  const auto schidx = [](const Bytes& b) { return bodyOf(b, schemaIndexSegment(b)); };
  // Positions are looked up in the bytes being spoiled, through the section's own index. The
  // length 109 is the smallest that is too long: the data runs from 80 to 192, and 112 bytes less
  // the 4-byte length leave room for 108. Schema cases alter entry or record 1, because that is
  // the schema the ACIS record uses.
  const Damage cases[] = {
      {"segment count beyond the section", [](Bytes& b) { put32(b, 32, 0x7FFFFFFF); }, Outcome::kFails},
      {"negative segment count", [](Bytes& b) { put32(b, 32, 0xFFFFFFFF); }, Outcome::kFails},
      {"segment index past the end", [](Bytes& b) { put32(b, 24, static_cast<std::uint32_t>(b.size() + 64)); },
       Outcome::kFails},
      {"schema index number beyond the index", [](Bytes& b) { put32(b, 36, 99); }, Outcome::kFails},
      {"data index number 0", [](Bytes& b) { put32(b, 40, 0); }, Outcome::kFails},
      {"segment offset past the end", [](Bytes& b) { put64(b, segmentIndexAt(b) + 48 + 12 * 4, 1ull << 40); },
       Outcome::kFails},
      {"data index count beyond the section", [&](Bytes& b) { put32(b, datidx(b), 0x10000000); }, Outcome::kFails},
      {"record header size not 20", [](Bytes& b) { put32(b, segmentAt(b, 2) + 48, 19); }, Outcome::kFails},
      {"record header offset past the end", [&](Bytes& b) { put32(b, datidx(b) + 12, 0x7FFFFF00); }, Outcome::kFails},
      {"record length neither fits nor marks a blob", [](Bytes& b) { put32(b, firstRecordAt(b), 0x7FFFFFF0); },
       Outcome::kFails},
      {"record longer than its room", [](Bytes& b) { put32(b, firstRecordAt(b), 109); }, Outcome::kFails},
      {"record local offset far out", [](Bytes& b) { put32(b, segmentAt(b, 2) + 64, 0xFFFFFFF0); }, Outcome::kFails},
      {"data index names no segment it knows", [&](Bytes& b) { put32(b, datidx(b) + 8, 77); }, Outcome::kRecordSkipped},
      {"data index names schema 7", [&](Bytes& b) { put32(b, datidx(b) + 16, 7); }, Outcome::kRecordSkipped},
      {"schema index without entries", [&](Bytes& b) { put32(b, schidx(b), 0); }, Outcome::kNothingRead},
      {"schema entry count beyond the section", [&](Bytes& b) { put32(b, schidx(b), 0x10000000); }, Outcome::kFails},
      {"attribute entry count beyond the section", [&](Bytes& b) { put32(b, schidx(b) + 8 + 72 + 8, 0x10000000); },
       Outcome::kFails},
      {"schema name count beyond the section",
       [](Bytes& b) {
         const unsigned s = schemaIndexSegment(b);
         // The field at 32 of the schema index header leads to the name table, whose first four
         // bytes are the count replaced here.
         put32(b, segmentAt(b, s) + 16 * get32(b, segmentAt(b, s) + 32), 0x10000000);
       },
       Outcome::kFails},
      {"schema name number beyond the names", [&](Bytes& b) { put32(b, schidx(b) + 8 + 12, 50); },
       Outcome::kRecordSkipped},
      {"schema in a segment the index does not know", [&](Bytes& b) { put32(b, schidx(b) + 8 + 12 + 4, 99); },
       Outcome::kRecordSkipped},
      {"schema system data far out",
       [&](Bytes& b) { put32(b, segmentAt(b, get32(b, schidx(b) + 8 + 4)) + 32, 0x10000000); }, Outcome::kFails},
      {"property type 16", [](Bytes& b) { put32(b, schemaRecordAt(b, 1) + 20 + 8, 16); }, Outcome::kRecordSkipped},
      {"negative property type", [](Bytes& b) { put32(b, schemaRecordAt(b, 1) + 20 + 8, 0xFFFFFFFF); },
       Outcome::kRecordSkipped},
      {"property name index beyond the table", [](Bytes& b) { put32(b, schemaRecordAt(b, 1) + 20 + 4, 40); },
       Outcome::kRecordSkipped},
      {"property value count beyond the section",
       [](Bytes& b) {
         // The value count is two bytes wide, 12 bytes into the first property, so both bytes set
         // to 0xFF claim 65535 values.
         b.at(schemaRecordAt(b, 1) + 20 + 12) = 0xFF;
         b.at(schemaRecordAt(b, 1) + 20 + 13) = 0xFF;
       },
       Outcome::kFails},
      {"attribute-data id count beyond the section",
       [](Bytes& b) {
         // The schema record begins with a two-byte count of attribute-data ids, which becomes
         // 65535.
         b.at(schemaRecordAt(b, 1)) = 0xFF;
         b.at(schemaRecordAt(b, 1) + 1) = 0xFF;
       },
       Outcome::kFails},
      {"search data count beyond the section", [](Bytes& b) { put32(b, bodyOf(b, searchSegment(b)), 0x10000000); },
       Outcome::kFails},
      {"search position count beyond the section",
       [](Bytes& b) { put64(b, bodyOf(b, searchSegment(b)) + 8, 0x1000000000ull); }, Outcome::kFails},
      {"search list count beyond the section", [](Bytes& b) { put32(b, bodyOf(b, searchSegment(b)) + 24, 0x10000000); },
       Outcome::kFails},
      {"search entry count beyond the section",
       [](Bytes& b) { put32(b, bodyOf(b, searchSegment(b)) + 32, 0x10000000); }, Outcome::kFails},
      {"search handle positions beyond the section",
       [](Bytes& b) { put64(b, bodyOf(b, searchSegment(b)) + 44, 0x1000000000ull); }, Outcome::kFails},
  };
  for (const Damage& d : cases)
    checkDamage(intact, d, 0x2A);
}

TEST(DsSectionDamage, BlobRecordSectionEndsInAnErrorOrSkipsTheRecord) {
  QVDbDatabase db(false, false);
  addRecord(db, kDsAcisRecord, 0x51, pattern(262145, 2));
  const Bytes intact = writeSection(db);
  // Skips the 4-byte blob marker. From there the page count is at +8, the first page's segment
  // number at +32 and its size at +36, and a second page would follow at +40.
  const auto reference = [](const Bytes& b) { return firstRecordAt(b) + 4; };
  const Damage cases[] = {
      {"page in a segment the index does not know", [&](Bytes& b) { put32(b, reference(b) + 32, 99); },
       Outcome::kRecordSkipped},
      {"page in segment 0", [&](Bytes& b) { put32(b, reference(b) + 32, 0); }, Outcome::kRecordSkipped},
      {"pages adding up to more than the section",
       [&](Bytes& b) {
         // Claims two pages that both name segment 2, so the same bytes would be used twice: 2 *
         // 262145 = 524290 bytes, more than the whole section holds.
         put32(b, reference(b) + 8, 2);
         put32(b, reference(b) + 40, 2);
         put32(b, reference(b) + 44, 262145);
       },
       Outcome::kRecordSkipped},
      {"page count beyond the section", [&](Bytes& b) { put32(b, reference(b) + 8, 0x10000000); }, Outcome::kFails},
      {"page size beyond the section", [](Bytes& b) { put64(b, segmentAt(b, 2) + 72, 0x100000000ull); },
       Outcome::kFails},
      {"page size negative", [](Bytes& b) { put64(b, segmentAt(b, 2) + 72, ~0ull); }, Outcome::kFails},
  };
  for (const Damage& d : cases)
    checkDamage(intact, d, 0x51);
}

TEST(DsSectionDamage, CutOrScrambledSectionsNeverReadOutsideTheirBytes) {
  QVDbDatabase db(false, false);
  addRecord(db, kDsAcisRecord, 0x2A, pattern(100, 1));
  addRecord(db, kDsThumbnailRecord, 0x2B, pattern(262200, 6));
  const Bytes intact = writeSection(db);
  qvtest::clearLoggedLines();
  // Cuts come every 8 bytes through the header and first segments, then every 4093 to keep the run
  // short over the blob. That step is odd, so the later cuts fall at changing places within the
  // 16- and 64-byte blocks. Length 0 is included and must throw too.
  for (size_t length = 0; length < intact.size(); length += length < 4096 ? 8 : 4093) {
    SCOPED_TRACE(length);
    QVDbDatabase read(false, false);
    const Bytes cut(intact.begin(), intact.begin() + length);
    const ReadResult result = tryRead(read, cut);
    // The search segment and the segment index come last: every cut loses
    // the index, so no cut reads as a whole section.
    EXPECT_TRUE(result.threw);
  }
  // A fixed seed and the generator's raw output, without a distribution, give the same damage on
  // every run and platform, so a failing round can be repeated.
  std::mt19937 random(20261221);
  for (int round = 0; round < 300; ++round) {
    Bytes section = intact;
    for (int k = 0; k < 4; ++k) {
      // Most damage where the structure is: the first and the last segments.
      const size_t at = random() % 2 == 0 ? random() % 1024 : section.size() - 1 - random() % 2048;
      // The new value may equal the old one, so a round can change fewer than four bytes.
      section[at] = static_cast<unsigned char>(random());
    }
    QVDbDatabase read(false, false);
    // No outcome is asserted, since a changed byte may lie in record data or filler and do no
    // harm. What fails the test is a crash or an exception that is not a logic error.
    tryRead(read, section);
  }
}

// A record's room normally ends where the next one starts. After the swap the first header points
// behind the second, so its room has to be taken up to the end of the segment instead of coming
// out negative.
TEST(DsSectionRead, RecordsOutOfOffsetOrderTakeTheRestOfTheSegment) {
  QVDbDatabase db(false, false);
  addRecord(db, kDsAcisRecord, 0x1, pattern(30, 1));
  addRecord(db, kDsAcisRecord, 0x2, pattern(50, 2));
  Bytes b = writeSection(db);
  // Swap the two local offsets: the first record now lies behind the second.
  const size_t headers = segmentAt(b, 2) + 48;
  // The local offset is the last field of the 20-byte record header, at +16. The first record
  // takes 4 + 30 bytes, so the offsets are 0 and 34 before the swap.
  const std::uint32_t first = get32(b, headers + 16);
  const std::uint32_t second = get32(b, headers + 20 + 16);
  put32(b, headers + 16, second);
  put32(b, headers + 20 + 16, first);
  QVDbDatabase read(false, false);
  ASSERT_EQ(QVDB::eOk, readSection(read, b));
  // The stored bytes did not move, only the offsets did, so each handle now yields the other
  // record's data.
  EXPECT_EQ(pattern(50, 2), extract(read, kDsAcisRecord, 0x1));
  EXPECT_EQ(pattern(30, 1), extract(read, kDsAcisRecord, 0x2));
}

// Builds a section by hand from single segments, because the order in which the schema index names
// its segments has to differ from their numbers.
TEST(DsSectionRead, SchemaDataSegmentsAreReadInAscendingNumber) {
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream s(ram);
  const unsigned char zeros[128] = {};
  // Keeps room for the 128-byte section header. Its fields depend on positions known only once
  // every segment is written, so it is filled in at the end.
  s.PutBytes(zeros, sizeof zeros);
  SegIdxSegment index;
  // Entry 0 stays empty and entry 1 is reserved for the segment index itself, whose position is
  // not known yet.
  index.m_entries.push_back(SegIdxSegment::Entry());
  index.m_entries.push_back(SegIdxSegment::Entry());
  // Writes a segment and records where it landed. The entry is appended, so its place in the list
  // equals the number only if calls are made with 2, 3, 4 and so on without a gap.
  const auto put = [&](QvDsFileSegment& segment, unsigned number) {
    segment.setSegmentIndex(number);
    const long at = s.Tell();
    segment.DsOut(&s);
    index.m_entries.push_back(SegIdxSegment::Entry(at, static_cast<std::uint32_t>(s.Tell() - at)));
  };
  const auto schemaWith = [](const wchar_t* column) {
    auto schema = std::make_shared<QvDsSchema>();
    QvDsSchemaProperty property;
    property.m_name = column;
    property.m_Type = 5;
    schema->m_properties.push_back(property);
    return schema;
  };
  // Each schema data segment enters its schema into an index of its own;
  // the section's index then names segment 3 first.
  QvDsSchemaIndexSegment scratch2, scratch3, schemas;
  QvDsSchemaDataSegment two, three;
  two.m_schemas.push_back(schemaWith(L"InTwo"));
  three.m_schemas.push_back(schemaWith(L"InThree"));
  // Writing the segment enters the schema's offset into the scratch index. The offsets can
  // therefore be read only after both segments have been put.
  two.setSchemaIndex(&scratch2);
  three.setSchemaIndex(&scratch3);
  put(two, 2);
  put(three, 3);
  // Entry 0 names segment 3 and entry 1 names segment 2. The first argument also selects the name,
  // so the schema in segment 3 becomes SchemaOfThree.
  schemas.m_schemaEntries.push_back(QvDsSchemaIndexSegment::SchemaEntry(0, 3, scratch3.m_schemaEntries[0].m_offset));
  schemas.m_schemaEntries.push_back(QvDsSchemaIndexSegment::SchemaEntry(1, 2, scratch2.m_schemaEntries[0].m_offset));
  schemas.m_schemaNames.push_back(AnsiString("SchemaOfThree"));
  schemas.m_schemaNames.push_back(AnsiString("SchemaOfTwo"));
  put(schemas, 4);
  QvDsDataIndexSegment data;
  put(data, 5);
  QvDsSearchSegment search;
  put(search, 6);
  // Has to be taken before the index is written, as both its own entry and the section header need
  // its start.
  const long at = s.Tell();
  index.m_entries[1] = SegIdxSegment::Entry(at, 128);
  index.setSegmentIndex(1);
  index.DsOut(&s);
  QvDsHeader header;
  header.m_segIdxOffset = static_cast<std::int32_t>(at);
  header.m_segIdxCount = static_cast<std::int32_t>(index.m_entries.size());
  header.m_schIdxSegIndex = 4;
  header.m_datIdxSegIndex = 5;
  header.m_searchSegIndex = 6;
  // Returns to the space reserved at the front, now that the index position and the segment
  // numbers are known.
  s.Seek(0, QVDB::kSeekFromStart);
  header.DsOutFields(&s);

  QVDbDatabase db(false, false);
  // No data index entry: the reading stops after the schemas.
  EXPECT_EQ(QVDB::eNotHandled, readSection(db, Bytes(ram.getBuffer().begin(), ram.getBuffer().end())));
  const QvDsRecordsSet& set = recordsOf(db);
  ASSERT_EQ(2u, set.m_schemas.size());
  // Segment 2 is read first, so its schema heads the list although its index is 1. A position in
  // m_schemas is thus not the schema's index; lookups by index go through m_schemaMap.
  EXPECT_TRUE(set.m_schemas[0]->m_name == "SchemaOfTwo");
  EXPECT_EQ(1, set.m_schemas[0]->m_index);
  EXPECT_TRUE(set.m_schemas[0]->m_properties[0].m_name == L"InTwo");
  EXPECT_TRUE(set.m_schemas[1]->m_name == "SchemaOfThree");
  EXPECT_EQ(0, set.m_schemas[1]->m_index);
  EXPECT_TRUE(set.m_schemas[1]->m_properties[0].m_name == L"InThree");
  EXPECT_EQ(set.m_schemas[0], set.m_schemaMap.at(1));
}

// The limit of 255 counts the terminating zero, so at most 254 letters are kept. Longer names are
// cut and a line is logged.
TEST(DsNames, NamesStopAtTheirZeroByteAndAtTheBufferLength) {
  struct Case {
    const char* name;
    size_t letters;
    size_t kept;
    bool cutLogged;
  };
  const Case cases[] = {{"empty", 0, 0, false},
                        {"short", 12, 12, false},
                        {"longest kept", 254, 254, false},
                        {"one byte too long", 255, 254, true},
                        {"far too long", 1000, 254, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes(c.letters, 'n');
    bytes.push_back(0);
    // A byte behind the zero shows where reading stopped: it must be the next one read even when
    // the name was cut.
    bytes.push_back('X');
    QVDbMemoryStream memory(bytes.data(), bytes.size());
    QVDbRWStream stream(memory);
    AnsiString name;
    // Clears what earlier cases logged, so the check at the end sees only this call's lines.
    qvtest::clearLoggedLines();
    EXPECT_EQ(QVDB::eOk, QvDsManager::DsNameIn(&stream, name, 255));
    EXPECT_EQ(c.kept, name.length());
    EXPECT_EQ(std::string(c.kept, 'n'), std::string(name.c_str()));
    // The whole name and its zero are consumed.
    EXPECT_EQ('X', stream.ReadUInt8());
    // Holds in both directions: a cut name must be logged, and a name that fits must log nothing.
    EXPECT_EQ(c.cutLogged, !qvtest::loggedLines("core").empty());
  }
}

// The 40 letters are well below the limit of 255, so what ends the read is the stream running out,
// not the length.
TEST(DsNames, NameWithoutZeroByteFailsAtTheEndOfTheStream) {
  Bytes bytes(40, 'n');
  QVDbMemoryStream memory(bytes.data(), bytes.size());
  QVDbRWStream stream(memory);
  AnsiString name;
  EXPECT_THROW(QvDsManager::DsNameIn(&stream, name, 255), std::logic_error);
}

// Names are written one after another without a length or padding; an empty name is a single zero
// byte.
TEST(DsNames, NameOutWritesTheBytesAndAZero) {
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream stream(ram);
  QvDsManager::DsNameOut(&stream, AnsiString("AcDbDs::ID"));
  QvDsManager::DsNameOut(&stream, AnsiString(""));
  const Bytes expected{'A', 'c', 'D', 'b', 'D', 's', ':', ':', 'I', 'D', 0, 0};
  EXPECT_EQ(expected, Bytes(ram.getBuffer().begin(), ram.getBuffer().end()));
}

TEST(DsManagerEntries, RecordTypeOfAnEntryComesFromItsSchema) {
  QVDbDatabase db(false, false);
  addRecord(db, kDsAcisRecord, 0x5, pattern(4, 0));
  addRecord(db, kDsThumbnailRecord, 0x6, pattern(4, 0));
  const Bytes section = writeSection(db);
  QVDbDatabase read(false, false);
  Bytes copy = section;
  QVDbMemoryStream memory(copy.data(), copy.size());
  QVDbRWStream stream(memory);
  // The manager is used directly instead of through readSection, because its data index is
  // examined after the read.
  QvDsManager manager;
  manager.SetDb(&read);
  manager.SetBuf(&stream);
  ASSERT_EQ(QVDB::eOk, manager.DsIn());
  EXPECT_EQ(&read, manager.database());
  ASSERT_EQ(2u, manager.dataIndex().m_entries.size());
  // The ACIS data segment is written before the thumbnail one, so its record is entry 0.
  EXPECT_EQ(kDsAcisRecord, manager.GetDsRecordType(recordsOf(read), 0));
  EXPECT_EQ(kDsThumbnailRecord, manager.GetDsRecordType(recordsOf(read), 1));
  // Only entries 0 and 1 exist, so an index one past the last must throw instead of giving a
  // record type.
  EXPECT_THROW(manager.GetDsRecordType(recordsOf(read), 2), std::out_of_range);
  QvDsRecordsSet empty;
  // Same entry, but a set without schemas: the schema it names cannot be found, and the answer is
  // kDsNoRecordType rather than an exception.
  EXPECT_EQ(kDsNoRecordType, manager.GetDsRecordType(empty, 0));
  EXPECT_THROW(manager.DsBlobDataIn(&stream, 0), std::logic_error);
}

}  // namespace
