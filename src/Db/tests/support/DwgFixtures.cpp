/*
 * Builds DWG data bottom-up: byte helpers and the CRC serve the map pages, record frames and
 * framed sections, and R15File::build strings these together into a whole file. Record fields,
 * classes and header variables go through the engine's own streams, while the framing around them
 * is written by hand. build appends each part, notes where it landed, and fills in the addresses
 * and the file header's CRC at the end, when they are known. VectorBuffer then offers such bytes
 * to the engine as a file, with reads, writes and seeks on a vector.
 */
#include "support/DwgFixtures.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/StreamWith16Crc.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

#include "Database/DatabaseImpl.h"

namespace qvtest {

namespace {

// Starts the CRC of sections, records, map pages and the second header; the file header's CRC
// starts from 0 instead.
constexpr std::uint16_t kSectionSeed = 0xC0C1;

const std::uint8_t kFileHeaderEnd[16] = {0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5,
                                         0x5E, 0x41, 0xE0, 0x5F, 0x9D, 0x3A, 0x4D, 0x00};
const std::uint8_t kPreviewStart[16] = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                        0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
const std::uint8_t kPreviewEnd[16] = {0xE0, 0xDA, 0x92, 0xF8, 0x2B, 0xC9, 0xD7, 0xD7,
                                      0x62, 0xA8, 0x35, 0xC0, 0x62, 0xBB, 0xEF, 0xD4};
const std::uint8_t kSecondStart[16] = {0xD4, 0x7B, 0x21, 0xCE, 0x28, 0x93, 0x9F, 0xBF,
                                       0x53, 0x24, 0x40, 0x09, 0x12, 0x3C, 0xAA, 0x01};
const std::uint8_t kSecondEnd[16] = {0x2B, 0x84, 0xDE, 0x31, 0xD7, 0x6C, 0x60, 0x40,
                                     0xAC, 0xDB, 0xBF, 0xF6, 0xED, 0xC3, 0x55, 0xFE};

// Low byte first, as are put32 and set32; mapPage writes its high-byte-first numbers by hand.
void put16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Overwrites four bytes that must already exist; build uses it to fill in addresses and sizes it
// reserved as zeros.
void set32(Bytes& out, size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

void append(Bytes& out, const std::uint8_t* data, size_t size) { out.insert(out.end(), data, data + size); }

// The value XORed onto the file header's CRC, which depends on the number of locators; a count
// outside 3 to 6 gets 0 and leaves the CRC as computed.
std::uint16_t headerMask(int count) {
  static const std::map<int, std::uint16_t> masks = {{3, 0xA598}, {4, 0x8101}, {5, 0x3CC4}, {6, 0x8461}};
  auto it = masks.find(count);
  return it == masks.end() ? 0 : it->second;
}

}  // namespace

const std::uint8_t kHeaderStart[16] = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                       0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
const std::uint8_t kHeaderEnd[16] = {0x30, 0x84, 0xE0, 0xDC, 0x02, 0x21, 0xC7, 0x56,
                                     0xA0, 0x83, 0x97, 0x47, 0xB1, 0x92, 0xCC, 0xA0};
const std::uint8_t kClassesStart[16] = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                        0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
const std::uint8_t kClassesEnd[16] = {0x72, 0x5E, 0x3B, 0x47, 0x3B, 0x56, 0x07, 0x3A,
                                      0x3F, 0x23, 0x0B, 0xA0, 0x18, 0x30, 0x49, 0x75};

// Table-driven, a byte at a time, with the low byte of the running CRC picking the entry. Passing
// one call's result as the next call's seed gives the CRC of both pieces together, and a size of 0
// returns the seed.
std::uint16_t crc16(const std::uint8_t* data, size_t size, std::uint16_t seed) {
  std::uint16_t crc = seed;
  for (size_t i = 0; i < size; ++i)
    crc = static_cast<std::uint16_t>((crc >> 8) ^ QVDBStreamWith16Crc::m_crcTable[(crc ^ data[i]) & 0xFF]);
  return crc;
}

// Seven bits per byte, lowest first, with 0x80 set while more follow: 300 (0x12C) becomes AC 02.
// The do loop makes a delta of 0 still take one byte.
void appendHandleDelta(Bytes& out, std::uint64_t delta) {
  do {
    std::uint8_t b = delta & 0x7F;
    delta >>= 7;
    if (delta != 0)
      b |= 0x80;
    out.push_back(b);
  } while (delta != 0);
}

// Like the handle delta, but the last byte holds only six bits of the value, because its 0x40 bit
// is the sign. So -100 (0x64) becomes E4 40: seven bits go out first, then an empty last byte with
// the sign.
void appendOffsetDelta(Bytes& out, std::int32_t delta) {
  const bool negative = delta < 0;
  // Negating as unsigned keeps the smallest 32-bit value from overflowing.
  std::uint32_t v = negative ? 0u - static_cast<std::uint32_t>(delta) : static_cast<std::uint32_t>(delta);
  // The limit is 0x40 and not 0x80, since a larger rest would run into the sign bit: 64 is written
  // as C0 00.
  while (v >= 0x40) {
    out.push_back(static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v | (negative ? 0x40 : 0)));
}

Bytes mapPage(const std::vector<MapPair>& pairs, bool goodCrc) {
  Bytes entries;
  // Starts at (0, 0) in each page, so a page can be decoded without the one before it.
  MapPair previous;
  for (const MapPair& pair : pairs) {
    appendHandleDelta(entries, pair.handle - previous.handle);
    appendOffsetDelta(entries, static_cast<std::int32_t>(pair.offset - previous.offset));
    previous = pair;
  }
  Bytes page;
  // The size counts its own two bytes but not the CRC, so a page takes size + 2 bytes in the file.
  // It has to fit in 16 bits, which is why build splits long maps.
  const size_t size = entries.size() + 2;
  page.push_back(static_cast<std::uint8_t>(size >> 8));
  page.push_back(static_cast<std::uint8_t>(size));
  append(page, entries);
  std::uint16_t crc = crc16(page.data(), page.size(), kSectionSeed);
  // XOR with a nonzero value is certain to give a different CRC.
  if (!goodCrc)
    crc = static_cast<std::uint16_t>(crc ^ 0x5555);
  page.push_back(static_cast<std::uint8_t>(crc >> 8));
  page.push_back(static_cast<std::uint8_t>(crc));
  return page;
}

Bytes closingMapPage() { return mapPage({}); }

// Runs the engine's stream over two buffers, one for the data and one for the ids, and returns the
// data alone. The order of the writes is the record's layout, and the version decides where the
// place for the data size is reserved.
QVDB::BinaryData recordData(int version, const RecordSpec& spec) {
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  QVDwgFileSplitStream s;
  QVDB::BinaryData data;
  QVDB::BinaryData ids;
  s.OpenW(&data, &ids, &controller);
  s.WriteDwgType(spec.type);
  // Versions 22 to 27 reserve the data size right after the type, those up to 21 only after the
  // graphics; the two conditions never hold together.
  if (version >= 22 && version <= 27)
    s.reserveDataSizePos();
  s.WriteDbHandle(QVDbHandle(spec.handle));
  // A zero size, meaning the record has no extended data.
  s.WriteInt16(0);
  if (spec.entity) {
    // Giving graphicsSize alone is enough to set the flag, so a test can announce graphics of a
    // size that does not match the bytes that follow, or that have no bytes at all.
    const bool withGraphics = !spec.graphics.empty() || spec.graphicsSize >= 0;
    s.WriteBool(withGraphics);
    if (withGraphics) {
      s.writeRawUInt32(static_cast<unsigned>(spec.graphicsSize >= 0 ? spec.graphicsSize : spec.graphics.size()));
      if (!spec.graphics.empty())
        s.WriteBytes(spec.graphics.data(), static_cast<unsigned>(spec.graphics.size()));
    }
  }
  if (version <= 21)
    s.reserveDataSizePos();
  if (spec.fields)
    spec.fields(s);
  s.Close();
  return data;
}

// A size below 0x8000 takes one word. A larger one puts its low 15 bits in the first word, with
// 0x8000 as the mark that another follows, and the rest in the second: 0x12345 is written as the
// words 0xA345 and 0x0002.
Bytes recordFrame(const QVDB::BinaryData& data) {
  Bytes frame;
  const size_t size = data.size();
  if (size < 0x8000) {
    put16(frame, static_cast<std::uint16_t>(size));
  } else {
    put16(frame, static_cast<std::uint16_t>(0x8000 | (size & 0x7FFF)));
    put16(frame, static_cast<std::uint16_t>(size >> 15));
  }
  append(frame, data.data(), data.size());
  // Covers the size words as well as the data, and is stored low byte first, unlike that of a map
  // page.
  const std::uint16_t crc = crc16(frame.data(), frame.size(), kSectionSeed);
  put16(frame, crc);
  return frame;
}

// The CRC covers the size and the data but neither sentinel. The frame adds 38 bytes, so 100 bytes
// of data make a section of 138.
Bytes framedSection(const std::uint8_t* start, const Bytes& data, const std::uint8_t* end) {
  Bytes out;
  append(out, start, 16);
  Bytes body;
  put32(body, static_cast<std::uint32_t>(data.size()));
  append(body, data);
  append(out, body);
  put16(out, crc16(body.data(), body.size(), kSectionSeed));
  append(out, end, 16);
  return out;
}

Bytes classesData(int version, const std::vector<ClassSpec>& classes) {
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  QVDwgFileStream s;
  QVDB::BinaryData data;
  s.OpenW(&data, &controller);
  if (version >= 24) {
    // Starting from 499 gives an empty list the value just below the first class number, 500.
    int highest = 499;
    for (const ClassSpec& c : classes)
      highest = std::max<int>(highest, c.number);
    s.WriteInt32(highest);
    s.WriteBool(true);
  }
  for (const ClassSpec& c : classes) {
    s.WriteInt16(c.number);
    s.WriteInt16(c.proxyFlags);
    s.WriteString(QVDB::String(c.appName.c_str()));
    s.WriteString(QVDB::String(c.name.c_str()));
    s.WriteString(QVDB::String(c.dxfName.c_str()));
    s.WriteBool(c.wasAProxy);
    s.WriteInt16(c.itemClassId);
    if (version >= 24) {
      // The two zeros at the end have no field in ClassSpec; they are written for each class all
      // the same.
      for (int value : {c.numObjects, c.classVersion, c.maintenance, 0, 0})
        s.WriteInt32(value);
    }
  }
  s.Close();
  return Bytes(data.data(), data.data() + data.size());
}

// Gives the stream one buffer only, where recordData passes a second one for ids, so references
// end up within the data.
Bytes headerData(QVDbDatabase& db, int version) {
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  QVDwgFileSplitStream s;
  QVDB::BinaryData data;
  s.OpenW(&data, &controller);
  QVDbDatabaseImpl::getImpl(&db)->dwgOutFields(&s);
  s.Close();
  // The database belongs to the caller and is detached before the controller goes away.
  controller.SetDatabase(nullptr);
  return Bytes(data.data(), data.data() + data.size());
}

// Any other text counts as 23, so a test can write an unknown version mark and still get R2000
// records.
int R15File::version() const {
  if (versionText == "AC1014")
    return 21;
  if (versionText == "AC1500")
    return 22;
  return 23;
}

// Lays the parts out one after another, recording each start in `where`. Addresses are not known
// while the front is written, so the preview address, the locators and the CRC are put down as
// zeros and filled in at the end. versionText must have at least 6 characters, and the entries of
// mapOrder must be valid indexes into records.
Bytes R15File::build(R15Layout* layout) const {
  R15Layout where;
  Bytes file;
  append(file, reinterpret_cast<const std::uint8_t*>(versionText.data()), 6);
  file.resize(file.size() + 5, 0);
  file.push_back(static_cast<std::uint8_t>(maintenance));
  file.push_back(1);
  const size_t previewAddressAt = file.size();
  put32(file, 0);
  file.push_back(0x21);
  file.push_back(0x37);
  put16(file, static_cast<std::uint16_t>(codePage));
  put32(file, static_cast<std::uint32_t>(sectionCount));
  where.locators = file.size();
  // The count is written as given, but a negative one reserves no locators.
  const int locatorCount = sectionCount > 0 ? sectionCount : 0;
  file.resize(file.size() + 9 * static_cast<size_t>(locatorCount), 0);
  where.headerCrc = file.size();
  put16(file, 0);
  append(file, kFileHeaderEnd, 16);

  std::int64_t address[6] = {};
  std::int64_t size[6] = {};

  address[0] = static_cast<std::int64_t>(file.size());
  append(file, framedSection(kHeaderStart, headerData, kHeaderEnd));
  size[0] = static_cast<std::int64_t>(file.size()) - address[0];
  where.header = static_cast<size_t>(address[0]);

  address[1] = static_cast<std::int64_t>(file.size());
  append(file, framedSection(kClassesStart, classesData, kClassesEnd));
  size[1] = static_cast<std::int64_t>(file.size()) - address[1];
  where.classes = static_cast<size_t>(address[1]);

  where.objects = file.size();
  for (const RecordSpec& spec : records) {
    where.records.push_back(file.size());
    append(file, recordFrame(recordData(version(), spec)));
  }

  std::vector<int> order = mapOrder;
  if (order.empty())
    for (size_t i = 0; i < records.size(); ++i)
      order.push_back(static_cast<int>(i));
  // Built after all records are written, because their offsets are needed; an index listed twice
  // gives two equal pairs.
  std::vector<MapPair> pairs;
  for (int index : order)
    pairs.push_back({records[static_cast<size_t>(index)].handle,
                     static_cast<std::int64_t>(where.records[static_cast<size_t>(index)])});
  address[2] = static_cast<std::int64_t>(file.size());
  // At most 100 pairs go on a page: 250 records make pages of 100, 100 and 50, followed by the
  // closing page.
  for (size_t from = 0; from < pairs.size(); from += 100) {
    std::vector<MapPair> chunk(pairs.begin() + static_cast<long>(from),
                               pairs.begin() + static_cast<long>(std::min(pairs.size(), from + 100)));
    append(file, mapPage(chunk));
  }
  append(file, closingMapPage());
  size[2] = static_cast<std::int64_t>(file.size()) - address[2];
  where.handles = static_cast<size_t>(address[2]);
  where.handlesSize = static_cast<size_t>(size[2]);

  address[3] = static_cast<std::int64_t>(file.size());
  file.resize(file.size() + 53, 0);
  size[3] = 53;
  where.freeSpace = static_cast<size_t>(address[3]);

  where.secondHeader = file.size();
  append(file, kSecondStart, 16);
  Bytes second;
  // The 14 are the 4 bytes of this size, the 2 of the CRC and the 8 zeros after it; the sentinels
  // are not counted. The default 24 bytes of data give 38.
  put32(second, static_cast<std::uint32_t>(secondHeaderData.size() + 14));
  append(second, secondHeaderData);
  append(file, second);
  put16(file, crc16(second.data(), second.size(), kSectionSeed));
  file.resize(file.size() + 8, 0);
  append(file, kSecondEnd, 16);

  address[4] = static_cast<std::int64_t>(file.size());
  put16(file, 0);
  put16(file, measurement);
  size[4] = 4;
  where.templ = static_cast<size_t>(address[4]);

  address[5] = static_cast<std::int64_t>(file.size());
  // The rising bytes A0 to A9 make this part easy to recognise when it is read back.
  for (int i = 0; i < 10; ++i)
    file.push_back(static_cast<std::uint8_t>(0xA0 + i));
  size[5] = 10;
  where.auxHeader = static_cast<size_t>(address[5]);

  where.preview = file.size();
  // Assembled by hand, as framedSection would add a CRC that the preview does not have.
  append(file, kPreviewStart, 16);
  put32(file, static_cast<std::uint32_t>(preview.size()));
  append(file, preview);
  append(file, kPreviewEnd, 16);
  set32(file, previewAddressAt, static_cast<std::uint32_t>(where.preview));

  // Nine bytes each: the number, the address and the size. Locators beyond the sixth stay zero,
  // and with a count of 3 the later parts are in the file but no locator points to them.
  for (int i = 0; i < locatorCount && i < 6; ++i) {
    const size_t at = where.locators + 9 * static_cast<size_t>(i);
    file[at] = static_cast<std::uint8_t>(i);
    set32(file, at + 1, static_cast<std::uint32_t>(address[i]));
    set32(file, at + 5, static_cast<std::uint32_t>(size[i]));
  }
  // Has to come last, since it covers all bytes before it, the preview address and the locators
  // among them. Any later change to those bytes would make it wrong.
  const std::uint16_t crc =
      static_cast<std::uint16_t>(crc16(file.data(), where.headerCrc, 0) ^ headerMask(sectionCount));
  file[where.headerCrc] = static_cast<std::uint8_t>(crc);
  file[where.headerCrc + 1] = static_cast<std::uint8_t>(crc >> 8);
  if (layout != nullptr)
    *layout = where;
  return file;
}

// The end itself is a valid target, so that writing can append there. A refused seek leaves the
// position as it was, which keeps it within [0, size]; GetBytes depends on that.
long VectorBuffer::Seek(long offset, QVDB::SeekType origin) {
  long base = 0;
  if (origin == QVDB::kSeekFromCurrent)
    base = static_cast<long>(m_pos);
  else if (origin == QVDB::kSeekFromEnd)
    base = static_cast<long>(m_bytes.size());
  const long target = base + offset;
  if (target < 0 || static_cast<size_t>(target) > m_bytes.size())
    return -1;
  m_pos = static_cast<size_t>(target);
  return target;
}

unsigned char VectorBuffer::GetByte() {
  if (m_pos >= m_bytes.size())
    throw std::logic_error("read past the end");
  return m_bytes[m_pos++];
}

void VectorBuffer::GetBytes(void* dst, unsigned int count) {
  // Comparing with what is left avoids a sum that could overflow, and a read that is refused
  // copies nothing and does not move the position.
  if (count > m_bytes.size() - m_pos)
    throw std::logic_error("read past the end");
  std::memcpy(dst, m_bytes.data() + m_pos, count);
  m_pos += count;
}

void VectorBuffer::PutByte(unsigned char byte) { PutBytes(&byte, 1); }

// Overwrites in place and grows the vector only by what reaches past its end: 4 bytes written at
// position 8 of 10 leave 12.
void VectorBuffer::PutBytes(const void* src, unsigned int count) {
  if (m_pos + count > m_bytes.size())
    m_bytes.resize(m_pos + count);
  std::memcpy(m_bytes.data() + m_pos, src, count);
  m_pos += count;
}

}  // namespace qvtest
