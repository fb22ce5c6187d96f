// The driver's writers of object records and of the object map, checked by
// reading what they write back through the driver's own readers.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbPlaceHolder.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "support/DwgFixtures.h"
#include "support/SplitStreamManager.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using qvtest::Bytes;

QVDbDatabaseImpl* implOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db); }

// An object of a fixed type that files a number, a text and a pointer, so
// that every sub-stream of a record carries something.
class WriteProbe : public QVDbObject {
 public:
  // The number under which initEntry registers the class. The type table below expects it in a
  // record at version 25, while at version 21 the same class has to get a number of the class
  // list.
  static constexpr unsigned short kType = 452;
  QVRxClass* isA() const override { return desc(); }
  static QVRxClass* desc() { return dwgClassMapDesc(kType); }
  static QVRxObject* make() { return new WriteProbe; }

  // Reads in exactly the order dwgOutFields writes. A failed base read returns at once, because
  // the filer's position would then no longer match the number, the text and the pointer.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override {
    const QVDB::ErrorStatus status = QVDbObject::dwgInFields(filer);
    if (status != QVDB::eOk)
      return status;
    m_value = filer->ReadInt32();
    filer->ReadString(m_text);
    m_peer = filer->ReadHardPointerId();
    return QVDB::eOk;
  }
  // The throw comes after all three fields are filed, so the exception leaves the writer with its
  // sub-streams already partly filled. That is the state the test of a throwing object needs.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override {
    QVDbObject::dwgOutFields(filer);
    filer->WriteInt32(m_value);
    filer->WriteString(m_text);
    filer->WriteHardPointerId(m_peer);
    if (m_throw)
      throw std::logic_error("probe cannot be written");
    return QVDB::eOk;
  }

  int m_value = 0;
  QVDB::String m_text;
  // Left unset by addProbe. A test links it once the objects are in the database, because an
  // object has no id before that.
  QVDbObjectId m_peer;
  bool m_throw = false;
};

// A class the registry knows by name only: its objects are saved under a
// number of the drawing's class list.
class CustomProbe : public QVDbObject {
 public:
  QVRxClass* isA() const override { return desc(); }
  // Looked up by name, where WriteProbe is looked up by number. There is no fixed type for this
  // class, so a save has to take a number from the class list.
  static QVRxClass* desc() { return dwgClassMapDesc(L"QvTestWriteCustom"); }
  static QVRxObject* make() { return new CustomProbe; }
  // The value is read after a successful base read and otherwise keeps what it had, so a test
  // comparing it sees the default 0.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override {
    const QVDB::ErrorStatus status = QVDbObject::dwgInFields(filer);
    if (status == QVDB::eOk)
      m_value = filer->ReadInt16();
    return status;
  }
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override {
    QVDbObject::dwgOutFields(filer);
    filer->WriteInt16(m_value);
    return QVDB::eOk;
  }
  short m_value = 0;
};

// The static's initialiser runs the registration on the first call and later calls do nothing, so
// each test may call it freely. It must come before either probe's desc() is used, since both look
// their class up in the registry.
void registerWriteProbes() {
  static const bool once = [] {
    qvtest::registerObjectClasses();
    initEntry(WriteProbe::kType, QVDbObject::desc(), &WriteProbe::make, L"QvTestWriteProbe", L"QVTESTWRITEPROBE",
              QVDB::AcDbDwgVersion(0), QVDB::kMRelease0, 0, 0);
    newQVRxClass(L"QvTestWriteCustom", QVDbObject::desc(), &CustomProbe::make, 27, 0, 0, L"QVTESTWRITECUSTOM",
                 L"QvTests", 0);
    return true;
  }();
  (void)once;
}

// The false keeps the lookup from creating an id for an unknown handle; the test of empty ids
// passes true to get one. The cast gives null for a null pointer, so callers assert the result
// before they use it.
QVDbObject* objectOf(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObjectId id;
  db.getAcDbObjectId(id, false, QVDbHandle(handle));
  return dynamic_cast<QVDbObject*>(id.openObject());
}

// The closing page of the object map.
const Bytes kClosingPage = qvtest::closingMapPage();

// One page as read from written bytes: its entries and whether its CRC,
// stored high byte first, is right.
struct Page {
  Bytes entries;
  bool crcOk = false;
};

// A page is a two-byte length, high byte first, then the entries, then a two-byte CRC. The length
// counts itself and the entries but not the CRC: four bytes of entries give length 6 and a page of
// 8 bytes, and an empty page gives length 2 and 4 bytes.
std::vector<Page> splitPages(const Bytes& bytes) {
  std::vector<Page> pages;
  size_t at = 0;
  while (at + 4 <= bytes.size()) {
    const size_t length = static_cast<size_t>(bytes[at]) << 8 | bytes[at + 1];
    // A length below 2 would put the end of the entries before their start, and one past the
    // buffer would read beyond it. Either ends the loop, and the check after it then reports the
    // bytes left over.
    if (length < 2 || at + length + 2 > bytes.size())
      break;
    Page page;
    page.entries.assign(bytes.begin() + static_cast<long>(at + 2), bytes.begin() + static_cast<long>(at + length));
    // The CRC covers the length word as well as the entries, so a wrong length shows up here too.
    const std::uint16_t crc = qvtest::crc16(bytes.data() + at, length, 0xC0C1);
    page.crcOk = bytes[at + length] == (crc >> 8) && bytes[at + length + 1] == (crc & 0xFF);
    pages.push_back(page);
    at += length + 2;
  }
  EXPECT_EQ(at, bytes.size()) << "bytes after the last page";
  return pages;
}

// The map written for `map` (base entry first) and read back by the reader.
struct MapRoundTrip {
  Bytes bytes;
  std::vector<SimpleStub> read;
};

// Writes the map to one buffer and reads a copy of the bytes with a second manager, so nothing the
// writer holds in memory can help the reader. The status is checked with EXPECT because an ASSERT
// cannot be used in a function that returns a value.
MapRoundTrip writeAndReadMap(std::vector<SimpleStub> map) {
  registerWriteProbes();
  QVDbDatabase db(false, false);
  qvtest::VectorBuffer out(Bytes{});
  QVDbRWStream stream(out);
  qvtest::SplitStreamManager writer(&stream, db);
  EXPECT_EQ(writer.WriteHandles(map, stream), 0u);
  MapRoundTrip result;
  result.bytes = out.bytes();
  qvtest::VectorBuffer in(result.bytes);
  QVDbRWStream input(in);
  qvtest::SplitStreamManager reader(&input, db);
  // The map was written from the start of an empty buffer, so its address is 0.
  reader.LoadHandles(0);
  result.read = reader.objectMap();
  return result;
}

// Order counts: the same entries in another order are not equal.
bool sameEntries(const std::vector<SimpleStub>& a, const std::vector<SimpleStub>& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].m_handle != b[i].m_handle || a[i].m_offset != b[i].m_offset)
      return false;
  return true;
}

// Takes the handle first, while SimpleStub takes the offset first: entry(0x300, 0x40) is
// SimpleStub(0x40, 0x300). The offset becomes a signed int, so 0x7FFFFFFF is the largest that
// stays positive.
SimpleStub entry(std::uint64_t handle, std::uint32_t offset) { return SimpleStub(static_cast<int>(offset), handle); }

// packEntry of a manager over nothing.
int packed16(const SimpleStub& prev, const SimpleStub& next, unsigned char* out) {
  QVDbDatabase db(false, false);
  qvtest::VectorBuffer buffer(Bytes{});
  QVDbRWStream stream(buffer);
  qvtest::SplitStreamManager manager(&stream, db);
  // The caller's array must hold the longest entry, which the cases below put at 15 bytes; the
  // callers pass 16.
  return manager.packEntry(prev, next, out);
}

// ======================================================== map entries

TEST(ObjectMapWriting, EntriesPackAsDeltasTheReaderAddsUp) {
  // A handle delta takes 7 bits a byte, so 127 fits one and 128 needs two. The last byte of an
  // offset delta has 6 bits for the value, which gives limits of 63 for one byte and 8191 for two.
  // A step backwards wraps to a large 32-bit number and takes five bytes. The longest entry is a
  // 64-bit handle in ten bytes and an offset in five.
  const struct {
    SimpleStub prev;
    SimpleStub entry;
    int bytes;
  } cases[] = {
      {entry(0, 0), entry(1, 63), 2},                 // offset delta of 63: one byte
      {entry(0, 0), entry(1, 64), 3},                 // 64: two
      {entry(0, 0), entry(127, 0x1FFF), 3},           // 127 in one byte, 8191 in two
      {entry(0, 0), entry(128, 0x2000), 5},           // one more of each: two and three
      {entry(0x10, 0x500), entry(0x11, 0x400), 6},    // a step backwards: five offset bytes
      {entry(0, 0), entry(~0ull, 0x7FFFFFFF), 15},    // the longest entry
      {entry(5, 100), entry(5, 100), 2},              // repeated handle, same offset
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry.m_handle) + " " + std::to_string(c.entry.m_offset));
    unsigned char packed[16] = {};
    const int n = packed16(c.prev, c.entry, packed);
    EXPECT_EQ(n, c.bytes);
    // The reader gets just the bytes packEntry counted, so a count that is too small leaves it
    // short of data instead of letting it read on into the zeros of the array.
    qvtest::VectorBuffer in(Bytes(packed, packed + n));
    QVDbRWStream reader(in);
    long handleDelta = 0;
    int offsetDelta = 0;
    // The handle delta comes first in an entry. Neither delta has a length of its own stored, so
    // the offset can be found only by reading the handle before it.
    const int handleBytes = reader.ReadHandleOffset(handleDelta);
    const int offsetBytes = reader.ReadMapOffset(offsetDelta);
    EXPECT_EQ(handleBytes + offsetBytes, n);
    // The sum is taken unsigned and wraps modulo 2^64. For the longest entry the signed delta has
    // all bits set, and cast back and added to 0 it gives ~0ull again.
    EXPECT_EQ(c.prev.m_handle + static_cast<std::uint64_t>(handleDelta), c.entry.m_handle);
    // Adding as unsigned 32-bit numbers avoids signed overflow and lets a step backwards work out:
    // 0x500 + 0xFFFFFF00 wraps to 0x400.
    EXPECT_EQ(static_cast<int>(static_cast<std::uint32_t>(c.prev.m_offset) + static_cast<std::uint32_t>(offsetDelta)),
              c.entry.m_offset);
  }
}

// ======================================================== map pages

TEST(ObjectMapWriting, OneEntryMakesOnePageAndTheClosingPage) {
  // Handle 0x300 is 6 * 128 + 0, low group first with bit 0x80 saying that more follows, hence 80
  // 06. Offset 0x40 would fit 7 bits, but a last byte holds 6 bits of value, so it is written as
  // C0 followed by 00.
  const MapRoundTrip trip = writeAndReadMap({entry(0, 0), entry(0x300, 0x40)});
  const std::vector<Page> pages = splitPages(trip.bytes);
  // Stops the test here if the count is wrong, because both pages are indexed below.
  ASSERT_EQ(pages.size(), 2u);
  // Handle 0x300 in two 7-bit groups, offset 0x40 in two bytes.
  EXPECT_EQ(pages[0].entries, (Bytes{0x80, 0x06, 0xC0, 0x00}));
  EXPECT_TRUE(pages[0].crcOk);
  EXPECT_TRUE(pages[1].entries.empty());
  EXPECT_TRUE(pages[1].crcOk);
  EXPECT_EQ(Bytes(trip.bytes.end() - 4, trip.bytes.end()), kClosingPage);
  EXPECT_TRUE(sameEntries(trip.read, {entry(0x300, 0x40)}));
}

TEST(ObjectMapWriting, ABaseEntryAloneWritesTheClosingPageOnly) {
  // The base entry is what the first delta is taken from and is not itself written, so a map
  // holding nothing else has no page of entries.
  const MapRoundTrip trip = writeAndReadMap({entry(0, 0)});
  EXPECT_EQ(trip.bytes, kClosingPage);
  EXPECT_TRUE(trip.read.empty());
}

TEST(ObjectMapWriting, PagesSplitWhereTheirEntriesWouldReach2033Bytes) {
  // Entries of one packed size on the first page: a handle step of 1 and an
  // offset step of (size - 1) bytes. The first entry of a later page is
  // packed against the base entry and takes more.
  const struct {
    int entrySize;
    int entries;
    // Bytes of entries on each page, without the length word, the CRC and the closing page. An
    // entry joins a page as long as the total stays below 2033.
    std::vector<size_t> pageBytes;
  } cases[] = {
      {3, 677, {2031}},              // 677 entries fit
      {3, 678, {2031, 5}},           // a 678th would make 2034
      {4, 508, {2032}},              // exactly 2032 bytes fit
      {4, 509, {2032, 6}},           // 2036 would not
      {2, 2033, {2032, 2032, 7}},    // 1016, then 4 + 1014 * 2, then 5 + 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entrySize) + " x " + std::to_string(c.entries));
    // The steps are picked by the size of their delta: 8 is at most 63 and takes one byte, 100 is
    // at most 8191 and takes two, and 0x3000 (12288) takes three. With one byte for the handle
    // step of 1 this makes entries of 2, 3 and 4 bytes.
    const std::uint32_t step = c.entrySize == 2 ? 8 : c.entrySize == 3 ? 100 : 0x3000;
    std::vector<SimpleStub> map = {entry(0, 0)};
    for (int i = 1; i <= c.entries; ++i)
      map.push_back(entry(static_cast<std::uint64_t>(i), step * static_cast<std::uint32_t>(i)));
    const MapRoundTrip trip = writeAndReadMap(map);
    const std::vector<Page> pages = splitPages(trip.bytes);
    // One page more than listed, for the closing page.
    ASSERT_EQ(pages.size(), c.pageBytes.size() + 1);
    for (size_t p = 0; p < c.pageBytes.size(); ++p) {
      EXPECT_EQ(pages[p].entries.size(), c.pageBytes[p]) << p;
      EXPECT_TRUE(pages[p].crcOk) << p;
    }
    EXPECT_TRUE(pages.back().entries.empty());
    // The reader does not return the base entry, so it is dropped before the comparison.
    map.erase(map.begin());
    EXPECT_TRUE(sameEntries(trip.read, map));
  }
}

TEST(ObjectMapWriting, ANewPageStartsFromTheBaseEntry) {
  std::vector<SimpleStub> map = {entry(0, 0)};
  // 500 entries of four bytes, then entries that step back: 15 bytes for
  // the first (a handle step of 2^63), 6 for the others. The page reaches
  // 2027 bytes; one more entry would make it 2033.
  for (int i = 1; i <= 500; ++i)
    map.push_back(entry(static_cast<std::uint64_t>(i), 0x3000u * static_cast<std::uint32_t>(i)));
  // A handle step of 2^63 needs ten groups of 7 bits, since nine hold just 63. With five bytes for
  // the offset step of -1 this is the 15-byte entry.
  const std::uint64_t far = 500 + (1ull << 63);
  const std::uint32_t last = 0x3000u * 500;
  // Handles rise by 1 and offsets fall by 1, so each entry after the first takes 1 + 5 bytes.
  // Three of the four fit the first page; the fourth is alone on the second.
  for (std::uint32_t k = 1; k <= 4; ++k)
    map.push_back(entry(far + k - 1, last - k));
  const MapRoundTrip trip = writeAndReadMap(map);
  const std::vector<Page> pages = splitPages(trip.bytes);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].entries.size(), 2000u + 15 + 6 + 6);
  unsigned char againstBase[16];
  // Packed against the base entry the last one takes ten bytes for the handle and four for the
  // offset, 14 in all. Had the deltas run on from the previous page it would take 6, so the
  // comparison below tells the two apart.
  const int n = packed16(map.front(), map.back(), againstBase);
  EXPECT_EQ(pages[1].entries, Bytes(againstBase, againstBase + n));
  map.erase(map.begin());
  EXPECT_TRUE(sameEntries(trip.read, map));
}

// ======================================================== type numbers

TEST(ObjectWriting, TypeNumbersOfFixedAndListedClasses) {
  registerWriteProbes();
  // -1: a class-list number.
  const struct {
    QVRxClass* (*cls)();
    int version;
    // The expected number depends on the class and the version together: QVDbXrecord goes through
    // the class list at 21 and has the fixed number 79 from 22 on.
    int type;
  } cases[] = {
      {&QVDbDictionary::desc, 21, 42},     {&QVDbXrecord::desc, 21, -1},      {&QVDbXrecord::desc, 22, 79},
      {&QVDbXrecord::desc, 23, 79},        {&QVDbPlaceHolder::desc, 22, -1},  {&QVDbPlaceHolder::desc, 23, -1},
      {&QVDbPlaceHolder::desc, 25, 80},    {&QVDbProxyObject::desc, 23, 499}, {&QVDbProxyEntity::desc, 33, 498},
      {&CustomProbe::desc, 33, -1},        {&WriteProbe::desc, 21, -1},       {&WriteProbe::desc, 25, 452},
  };
  for (const auto& c : cases) {
    QVRxClass* cls = c.cls();
    SCOPED_TRACE(Log::wconv(cls->name().c_str()) + " v" + std::to_string(c.version));
    // A new database for each case, because asking for a type can add a class to the list and
    // would change the numbers of the cases after it.
    QVDbDatabase db(false, false);
    // Another class listed first, so that the number is not just the first.
    auto* other = new QVProxyClass;
    other->setName(L"QvOther");
    // Number 500 is now taken, so a class that has to be listed gets 501.
    ASSERT_EQ(db.addClass(other, 500), nullptr);
    qvtest::VectorBuffer buffer(Bytes{});
    QVDbRWStream stream(buffer);
    qvtest::SplitStreamManager manager(&stream, db);
    manager.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(c.version));
    // Cleared after the set-up, so that a line found in the log below comes from GetTypeByClass.
    qvtest::clearLoggedLines();
    const unsigned short type = manager.GetTypeByClass(cls);
    if (c.type >= 0) {
      EXPECT_EQ(type, c.type);
      // A fixed number must leave the class list alone: it still holds just the class added above.
      EXPECT_EQ(implOf(db)->classes().size(), 1u);
      continue;
    }
    // A class missing from the list is listed for the save, once.
    EXPECT_EQ(type, 501);
    ASSERT_NE(implOf(db)->classAt(501), nullptr);
    EXPECT_EQ(implOf(db)->classAt(501)->name(), cls->name());
    EXPECT_FALSE(qvtest::loggedLines("core").empty());
    // The second call has to find the class listed by the first and return the same number, not
    // list it again under 502.
    EXPECT_EQ(manager.GetTypeByClass(cls), 501);
    EXPECT_EQ(implOf(db)->classes().size(), 2u);
  }
}

// ======================================================== records

// A database of probes, written by the driver and read back by it.
class ObjectRecords : public ::testing::TestWithParam<int> {
 protected:
  // The probes are registered first, since the database files them by the classes desc() looks up.
  // The log is cleared so that lines of an earlier test are not taken for this one's.
  void SetUp() override {
    registerWriteProbes();
    qvtest::clearLoggedLines();
    implOf(db)->setLastSavedAsVersion(version());
  }
  QVDB::AcDbDwgVersion version() const { return static_cast<QVDB::AcDbDwgVersion>(GetParam()); }

  // The returned pointer belongs to the database once added and must not be deleted by the test.
  // It stays usable for setting m_peer or m_throw before the save.
  WriteProbe* addProbe(int value, const wchar_t* text) {
    auto* probe = new WriteProbe;
    probe->m_value = value;
    probe->m_text = text;
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, probe), QVDB::eOk);
    return probe;
  }
  CustomProbe* addCustom(short value) {
    auto* custom = new CustomProbe;
    custom->m_value = value;
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, custom), QVDB::eOk);
    return custom;
  }

  // The records after `lead` bytes, then the map; the classes apart.
  void save(size_t lead = 16) {
    // The filler in front gives the first record an offset other than 0, so a writer that counted
    // offsets from its own start and not from the stream's would be noticed.
    qvtest::VectorBuffer out(Bytes(lead, 0xEE));
    QVDbRWStream stream(out);
    stream.Seek(static_cast<long>(lead), QVDB::kSeekFromStart);
    manager = std::make_unique<qvtest::SplitStreamManager>(&stream, db);
    manager->setDwgVersion(version());
    ASSERT_EQ(manager->WriteObjectsEx(stream), 0u);
    // WriteObjectsEx fills the manager's map without a base entry. WriteHandles needs one in
    // front, so it is put before a copy below and `written` stays as the writer left it.
    written = manager->objectMap();
    // The map follows the last record directly. This position is also the address load() hands to
    // the reader.
    mapAddress = stream.Tell();
    std::vector<SimpleStub> map = {{0, 0}};
    map.insert(map.end(), written.begin(), written.end());
    ASSERT_EQ(manager->WriteHandles(map, stream), 0u);
    file = out.bytes();

    QVDB::BinaryData data;
    QVDB::BinaryData handles;
    QVDB::BinaryData strings;
    QVDbFilerController controller;
    controller.setDwgVersion(version());
    controller.SetDatabase(&db);
    QVDwgStream* classStream = nullptr;
    // Comes after the records are written, because writing them lists missing classes and counts
    // the objects of each listed class. Classes written earlier would lack both.
    manager->writeClasses(&classStream, data, handles, strings, controller);
    // The stream handed back through the pointer is the caller's to delete.
    delete classStream;
    classes.assign(data.data(), data.data() + data.size());
  }

  // A fresh database reads the classes, the map and the objects.
  void load() {
    implOf(target)->setLastSavedAsVersion(version());
    implOf(target)->setLastSavedAsMaintenanceVersion(QVDB::kMRelease0);
    // Rebuilds the head the class reader expects in front of the class data: 16 bytes, then a
    // four-byte size that counts the class data alone. Version 33 has four more bytes between the
    // size and the data.
    Bytes section(16, 0);
    qvtest::Bytes size(4);
    const std::uint32_t n = static_cast<std::uint32_t>(classes.size());
    std::memcpy(size.data(), &n, 4);
    section.insert(section.end(), size.begin(), size.end());
    if (version() == 33)
      section.insert(section.end(), 4, 0);
    section.insert(section.end(), classes.begin(), classes.end());
    qvtest::VectorBuffer classBuffer(section);
    QVDbRWStream classRaw(classBuffer);
    qvtest::SplitStreamManager classReader(&classRaw, target);
    std::unique_ptr<QVDwgFileStream> classStream;
    // The class stream changes at 26, so of the versions tested here those from 27 on are read
    // through the R21 stream.
    if (version() >= 26)
      classStream = std::make_unique<QVDwgR21FileSplitStream>();
    else
      classStream = std::make_unique<QVDwgFileStream>();
    // Classes go first: a record of CustomProbe carries just a class-list number, which means
    // nothing to the target database until its list is loaded. An ASSERT in this helper leaves the
    // helper, not the test that called it.
    ASSERT_EQ(classReader.LoadClasses(*classStream, 0), 0u);

    // Members and not locals, because the tests go on using the reader after load() returns, and
    // each of the three refers to the one before it.
    buffer = std::make_unique<qvtest::VectorBuffer>(file);
    raw = std::make_unique<QVDbRWStream>(*buffer);
    reader = std::make_unique<qvtest::SplitStreamManager>(raw.get(), target);
    reader->LoadHandles(static_cast<int>(mapAddress));
    ASSERT_EQ(reader->Read(), 0u);
  }

  // Members are destroyed in reverse order, so the managers declared further down go before the
  // databases they were built on, and the reader goes before its stream and buffer.
  QVDbDatabase db{false, false};
  QVDbDatabase target{false, false};
  std::unique_ptr<qvtest::SplitStreamManager> manager;
  std::vector<SimpleStub> written;
  long mapAddress = 0;
  Bytes file;
  Bytes classes;
  std::unique_ptr<qvtest::VectorBuffer> buffer;
  std::unique_ptr<QVDbRWStream> raw;
  std::unique_ptr<qvtest::SplitStreamManager> reader;
};

TEST_P(ObjectRecords, ReadBackWithTheSameHandlesAndData) {
  WriteProbe* first = addProbe(7, L"first");
  WriteProbe* second = addProbe(-8, L"zweite Stra\u00dfe");
  CustomProbe* custom = addCustom(0x1234);
  WriteProbe* third = addProbe(9, L"");
  // Set after all four objects are added, since each pointer names an object added after its owner
  // and needs that object's id.
  first->m_peer = second->objectId();
  second->m_peer = third->objectId();
  third->m_peer = custom->objectId();
  save();

  // One entry per object, in handle order, at the records' places.
  ASSERT_EQ(written.size(), 4u);
  // Starts at the default lead of save() and grows by each record's size, so the loop also proves
  // that the records lie without gaps or overlaps.
  long expected = 16;
  for (size_t i = 0; i < written.size(); ++i) {
    EXPECT_EQ(written[i].m_offset, expected);
    if (i > 0) {
      EXPECT_GT(written[i].m_handle, written[i - 1].m_handle);
    }
    QVDbObject* object = objectOf(db, written[i].m_handle);
    ASSERT_NE(object, nullptr);
    const QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
    EXPECT_EQ(impl->fileOffset(), static_cast<std::uint64_t>(expected));
    // objectDataSize is the size of the whole record with its size prefix and CRC; the size of the
    // data alone would miss the next offset.
    expected += static_cast<long>(impl->objectDataSize());
  }
  EXPECT_EQ(expected, mapAddress);

  load();
  EXPECT_TRUE(sameEntries(reader->objectMap(), written));
  const FileRWManager::LoadCounts& counts = reader->loadCounts();
  EXPECT_EQ(counts.objects, 4u);
  // The counts are unsigned, so a sum of 0 means that each of the four is 0, short of a
  // wrap-around.
  EXPECT_EQ(counts.skipped + counts.failed + counts.withoutClass + counts.proxies, 0u);
  for (WriteProbe* source : {first, second, third}) {
    auto* copy = dynamic_cast<WriteProbe*>(objectOf(target, source->objectId().handle()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_value, source->m_value);
    EXPECT_EQ(copy->m_text, source->m_text);
    // Compared by handle, because the two ids belong to different databases.
    EXPECT_EQ(copy->m_peer.handle(), source->m_peer.handle());
    // The record read is the record written.
    const QVDB::BinaryData& trip = copy->getCombinedRoundTripData();
    const size_t at = QVDbObjectImpl::getImpl(source)->fileOffset();
    EXPECT_EQ(Bytes(trip.data(), trip.data() + trip.size()),
              Bytes(file.begin() + static_cast<long>(at),
                    file.begin() + static_cast<long>(at + QVDbObjectImpl::getImpl(source)->objectDataSize())));
  }
  // Found as a CustomProbe only if the target's class list led from the number in the record back
  // to the registered class.
  auto* customCopy = dynamic_cast<CustomProbe*>(objectOf(target, custom->objectId().handle()));
  ASSERT_NE(customCopy, nullptr);
  EXPECT_EQ(customCopy->m_value, 0x1234);
}

TEST_P(ObjectRecords, RecordFramesFollowTheVersionsLayout) {
  addProbe(1, L"text");
  addProbe(2, L"");
  save();
  for (const SimpleStub& entry : written) {
    QVDbObject* object = objectOf(db, entry.m_handle);
    const size_t start = static_cast<size_t>(entry.m_offset);
    const size_t size = QVDbObjectImpl::getImpl(object)->objectDataSize();
    const Bytes record(file.begin() + static_cast<long>(start), file.begin() + static_cast<long>(start + size));
    // One size word: the records are small.
    const unsigned dataSize = record[0] | (record[1] & 0x7F) << 8;
    ASSERT_EQ(record[1] & 0x80, 0);
    size_t prefix = 2;
    if (GetParam() >= 28) {
      // The handle stream's bits, always present from 2010.
      std::uint64_t bits = 0;
      unsigned shift = 0;
      // Groups of 7 bits, low group first, with bit 0x80 on all but the last. Bytes C8 01 give 72
      // + 128 = 200 bits.
      while (record[prefix] & 0x80) {
        bits |= static_cast<std::uint64_t>(record[prefix++] & 0x7F) << shift;
        shift += 7;
      }
      bits |= static_cast<std::uint64_t>(record[prefix++]) << shift;
      EXPECT_GT(bits, 0u);
      // The handle stream is part of the data, so its length in bits cannot exceed that of the
      // data.
      EXPECT_LE(bits, 8u * dataSize);
    }
    // The size word counts neither the prefix nor the two CRC bytes.
    ASSERT_EQ(record.size(), prefix + dataSize + 2);
    // The CRC over prefix and data, low byte first.
    EXPECT_EQ(qvtest::crc16(record.data(), record.size(), 0xC0C1), 0);
    if (GetParam() < 28) {
      // The fixtures' framing of the same data gives the same bytes.
      QVDB::BinaryData data;
      data.resize(dataSize);
      std::memcpy(data.data(), record.data() + 2, dataSize);
      EXPECT_EQ(qvtest::recordFrame(data), record);
    }
    if (GetParam() == 25) {
      // BS type 452 (bits 01 then 16 bits little-endian), then the RL data
      // bit size, which ends where the handle stream starts.
      QVDB::BinaryData data;
      data.resize(dataSize);
      std::memcpy(data.data(), record.data() + 2, dataSize);
      QVDbFilerController controller;
      controller.setDwgVersion(version());
      QVDwgFileSplitStream s;
      s.OpenR(&data, &controller);
      EXPECT_EQ(s.ReadDwgType(), WriteProbe::kType);
      const unsigned bits = s.readRawUInt32();
      // The count runs from the start of the data and so includes the type and this 32-bit field
      // itself, which is why it must be above 32.
      EXPECT_GT(bits, 32u);
      EXPECT_LE(bits, 8u * dataSize);
    }
  }
}

TEST_P(ObjectRecords, ErasedAndEmptyIdsHaveNoRecord) {
  WriteProbe* kept = addProbe(1, L"kept");
  WriteProbe* erased = addProbe(2, L"erased");
  // Taken before the erase, for the direct WriteObjectEx call further down.
  const auto erasedHandle = static_cast<unsigned long>(erased->objectId().handle());
  ASSERT_EQ(erased->erase(), QVDB::eOk);
  QVDbObjectId empty;
  // The true creates an id for 0x900 that holds no object. Handle 0x901 is never created, so the
  // calls below cover an empty id and an unknown handle.
  db.getAcDbObjectId(empty, true, QVDbHandle(0x900));
  qvtest::clearLoggedLines();
  save();
  ASSERT_EQ(written.size(), 1u);
  const std::vector<std::string> lines = qvtest::loggedLines("core");
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& line) {
                           // The count is 1 although two ids get no record: the erased object is
                           // not part of this warning, just the id at 0x900.
                           return line.find("[warning] 1 ids of the drawing hold no object") != std::string::npos;
                         }),
            lines.end());
  EXPECT_EQ(written[0].m_handle, static_cast<std::uint64_t>(kept->objectId().handle()));

  qvtest::VectorBuffer out(Bytes{});
  QVDbRWStream stream(out);
  qvtest::SplitStreamManager writer(&stream, db);
  writer.setDwgVersion(version());
  std::unique_ptr<QVDwgFileSplitStream> s;
  // From version 27 on the writer takes nothing less than the R24 stream for a record; the last
  // test shows the bad_cast that another stream leads to.
  if (GetParam() >= 27)
    s = std::make_unique<QVDwgR24FileSplitStream>();
  else
    s = std::make_unique<QVDwgFileSplitStream>();
  EXPECT_EQ(writer.WriteObjectEx(*s, stream, erasedHandle),
            QVDB::eWasErased);
  EXPECT_EQ(writer.WriteObjectEx(*s, stream, 0x900), QVDB::eNullObjectId);
  EXPECT_EQ(writer.WriteObjectEx(*s, stream, 0x901), QVDB::eNullObjectId);
  EXPECT_TRUE(writer.objectMap().empty());
  // A refused object must leave the output untouched too, not just the map.
  EXPECT_TRUE(out.bytes().empty());
}

TEST_P(ObjectRecords, OneRecordBecomesTheObjectsRoundTripData) {
  WriteProbe* probe = addProbe(5, L"single");
  const auto handle = static_cast<unsigned long>(probe->objectId().handle());
  qvtest::VectorBuffer out(Bytes(3, 0));
  QVDbRWStream stream(out);
  // Starting at 3 shows that the offset in the map is the stream's position and that a record
  // needs no alignment.
  stream.Seek(3, QVDB::kSeekFromStart);
  qvtest::SplitStreamManager writer(&stream, db);
  writer.setDwgVersion(version());
  std::unique_ptr<QVDwgFileSplitStream> s;
  if (GetParam() >= 27)
    s = std::make_unique<QVDwgR24FileSplitStream>();
  else
    s = std::make_unique<QVDwgFileSplitStream>();
  // WriteObject has no output parameter and writes to the stream its manager was built on, where
  // WriteObjectEx is given one.
  ASSERT_EQ(writer.WriteObject(*s, handle), QVDB::eOk);
  ASSERT_EQ(writer.objectMap().size(), 1u);
  EXPECT_EQ(writer.objectMap()[0].m_offset, 3);
  EXPECT_EQ(writer.objectMap()[0].m_handle, handle);
  // After the write the object holds its whole record, prefix and CRC included, so its size is
  // also the objectDataSize checked below.
  const QVDB::BinaryData& trip = probe->getCombinedRoundTripData();
  EXPECT_EQ(Bytes(trip.data(), trip.data() + trip.size()), Bytes(out.bytes().begin() + 3, out.bytes().end()));
  EXPECT_EQ(QVDbObjectImpl::getImpl(probe)->objectDataSize(), trip.size());
  // A handle without an object.
  EXPECT_EQ(writer.WriteObject(*s, 0x901), QVDB::eNullObjectId);
  // The failed call adds no entry; the one from the first call remains.
  EXPECT_EQ(writer.objectMap().size(), 1u);
}

TEST_P(ObjectRecords, WritingEveryObjectThroughTheRawStreamKeepsHandleOrder) {
  WriteProbe* a = addProbe(1, L"a");
  WriteProbe* b = addProbe(2, L"b");
  addCustom(3);
  a->m_peer = b->objectId();
  qvtest::VectorBuffer out(Bytes{});
  QVDbRWStream stream(out);
  qvtest::SplitStreamManager writer(&stream, db);
  writer.setDwgVersion(version());
  std::unique_ptr<QVDwgFileSplitStream> s;
  if (GetParam() >= 27)
    s = std::make_unique<QVDwgR24FileSplitStream>();
  else
    s = std::make_unique<QVDwgFileSplitStream>();
  ASSERT_EQ(writer.WriteObjects(*s), QVDB::eOk);
  const std::vector<SimpleStub>& map = writer.objectMap();
  ASSERT_EQ(map.size(), 3u);
  size_t at = 0;
  for (size_t i = 0; i < map.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(map[i].m_handle, map[i - 1].m_handle);
    }
    EXPECT_EQ(static_cast<size_t>(map[i].m_offset), at);
    const QVDB::BinaryData& trip = objectOf(db, map[i].m_handle)->getCombinedRoundTripData();
    // Checked before the iterators are formed, because a record reaching past the output would
    // make them run beyond its end.
    ASSERT_LE(at + trip.size(), out.bytes().size());
    EXPECT_EQ(Bytes(trip.data(), trip.data() + trip.size()),
              Bytes(out.bytes().begin() + static_cast<long>(at), out.bytes().begin() + static_cast<long>(at + trip.size())));
    at += trip.size();
  }
  // The records fill the output exactly, with nothing before, between or after them.
  EXPECT_EQ(at, out.bytes().size());
}

TEST_P(ObjectRecords, AnObjectWhoseWriterThrowsLeavesNoRecordAndTheStreamClosed) {
  addProbe(1, L"before");
  WriteProbe* failing = addProbe(2, L"fails");
  failing->m_throw = true;
  qvtest::VectorBuffer out(Bytes{});
  QVDbRWStream stream(out);
  qvtest::SplitStreamManager writer(&stream, db);
  writer.setDwgVersion(version());
  // The exception passes through WriteObjectsEx to the caller and is not turned into a status. The
  // record written before it keeps its map entry, so the map holds one.
  EXPECT_THROW(writer.WriteObjectsEx(stream), std::logic_error);
  EXPECT_EQ(writer.objectMap().size(), 1u);
  std::unique_ptr<QVDwgFileSplitStream> s;
  if (GetParam() >= 27)
    s = std::make_unique<QVDwgR24FileSplitStream>();
  else
    s = std::make_unique<QVDwgFileSplitStream>();
  // Repeated with a stream the test owns, so that its buffers can be looked at after the
  // exception. With WriteObjectsEx the stream is not in reach.
  EXPECT_THROW(writer.WriteObject(*s, static_cast<unsigned long>(failing->objectId().handle())), std::logic_error);
  // The stream keeps nothing of the record's buffers.
  EXPECT_EQ(s->buffer(), nullptr);
  EXPECT_EQ(s->handleStream().buffer(), nullptr);
  EXPECT_EQ(writer.objectMap().size(), 1u);
}

TEST_P(ObjectRecords, ListedClassesCountTheirObjectsOfEachSave) {
  addCustom(1);
  addCustom(2);
  addProbe(3, L"");
  save();
  // The second save shows that counting starts again: two custom objects must give 2, not 4.
  save();
  QVProxyClass* cls = implOf(db)->classAt(implOf(db)->classId(CustomProbe::desc()->name()));
  ASSERT_NE(cls, nullptr);
  // Object counts are checked from version 24 on; below that a save does not update them.
  if (GetParam() >= 24) {
    EXPECT_EQ(cls->numObjects(), 2u);
  }
  load();
  // The custom objects are added before the probe, so their class gets the first number, 500, even
  // at version 21, where WriteProbe has to be listed as well.
  QVProxyClass* read = implOf(target)->classAt(500);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->name(), CustomProbe::desc()->name());
  if (GetParam() >= 24) {
    EXPECT_EQ(read->numObjects(), 2u);
  }
}

// The versions lie on both sides of the limits used above: 24 for object counts, 26 and 27 for the
// stream classes, 28 for the handle bits in the prefix. The lambda gives test names such as v21,
// as gtest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Versions, ObjectRecords, ::testing::Values(21, 22, 23, 25, 27, 29, 31, 33),
                         [](const ::testing::TestParamInfo<int>& info) { return "v" + std::to_string(info.param); });

// ======================================================== proxies

// What a record of `type` written for `version` says of saved graphics: -1
// for none, else their size.
long long graphicsOfRecord(int version, const Bytes& record, unsigned short type = 498) {
  size_t at = 0;
  std::uint64_t size = 0;
  for (unsigned shift = 0;; shift += 15) {
    // Reads a size of one or more words with 15 bits each, low word first: 0x8001 then 0x0001 give
    // 1 + 32768 = 32769. at() throws on a record that ends too early instead of reading past it.
    const unsigned word = record.at(at) | record.at(at + 1) << 8;
    at += 2;
    size |= static_cast<std::uint64_t>(word & 0x7FFF) << shift;
    if ((word & 0x8000) == 0)
      break;
  }
  std::uint64_t handleBits = 0;
  if (version >= 28) {
    for (unsigned shift = 0;; shift += 7) {
      const unsigned byte = record.at(at++);
      handleBits |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0)
        break;
    }
  }
  QVDB::BinaryData data;
  data.resize(static_cast<unsigned>(size));
  // By now `at` stands behind the prefix, at the first byte of the data. The CRC at the end of the
  // record is not copied.
  std::memcpy(data.data(), record.data() + at, size);
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  std::unique_ptr<QVDwgFileSplitStream> s;
  if (version >= 28)
    s = std::make_unique<QVDwgR24FileSplitStream>();
  else
    s = std::make_unique<QVDwgFileSplitStream>();
  s->OpenR(&data, &controller);
  if (version >= 28) {
    // The handle stream takes up the last bits of the data: 100 bytes with 60 handle bits put it
    // at bit 740. The position has to be set before ReadInitData is called.
    s->setIdStreamPos(8 * size - handleBits);
    s->ReadInitData();
  }
  EXPECT_EQ(s->ReadDwgType(), type);
  // In these versions the initial data follow the type, from 28 on they are read before it, and at
  // 21 there are none to read. Reading them at the wrong point would shift all that follows.
  if (version >= 22 && version <= 27)
    s->ReadInitData();
  // The fields in front of the graphics flag are read in order merely to get past them, since the
  // flag has no fixed position.
  s->ReadDbHandle();
  EXPECT_EQ(s->ReadInt16(), 0);  // no extended data
  if (!s->ReadBool())
    return -1;
  // The size of the graphics is a 64-bit field above version 27 and a plain 32-bit one up to it.
  return version > 27 ? s->ReadInt64() : static_cast<long long>(s->readRawUInt32());
}

TEST(ObjectWriting, ProxyGraphicsGoToEveryVersion) {
  registerWriteProbes();
  // The graphics primitives are the same in every version: an older file
  // keeps the graphics of newer data (an older reader draws the proxy by
  // them), and of a file an older or newer program wrote.
  const struct {
    // The version of the file the drawing came from, the version of the proxy's data and the
    // version of the save. The first two can differ, as in the last case.
    int original;
    int data;
    int written;
  } cases[] = {
      {31, 31, 25},  // read from 2013, written as 2004
      {33, 33, 29},  //
      {31, 31, 21},  // and as R14
      {23, 23, 25},  // older files
      {21, 21, 33},  //
      {25, 24, 25},  // the same file version
      {25, 25, 31},  // a newer one
      {31, 23, 25},  // of an AC1015 file a 2013 program wrote
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.original) + "/" + std::to_string(c.data) + " -> " + std::to_string(c.written));
    QVDbDatabase db(false, false);
    implOf(db)->setOriginalFileVersion(static_cast<QVDB::AcDbDwgVersion>(c.original));
    auto* cls = new QVProxyClass;
    cls->setName(L"QvUnknownEntity");
    // Marks the class as one of entities, so that create() gives a QVDbProxyEntity, which can hold
    // graphics.
    cls->setAnEntity(true);
    ASSERT_EQ(db.addClass(cls, 500), nullptr);
    // Set to 0 so that the count at the end comes from this save alone.
    cls->setNumObjects(0);
    std::unique_ptr<QVRxObject> made(cls->create());
    auto* proxy = dynamic_cast<QVDbProxyEntity*>(made.get());
    ASSERT_NE(proxy, nullptr);
    // Ownership passes to the database with the add below. Until the cast has been checked the
    // unique_ptr would delete the object on a failure.
    made.release();
    QVDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, proxy), QVDB::eOk);
    QVDbObjectImpl::getImpl(proxy)->getProxyStuff()->setDataVersion(static_cast<QVDB::AcDbDwgVersion>(c.data));
    // Asks for a buffer of six bytes and fills it through the reference. The reader below must
    // find this same size in the record.
    QVDB::BinaryData& graphics = QVDbEntityImpl::getImpl(proxy)->getGraphicData(6);
    std::memset(graphics.data(), 0x3C, 6);

    qvtest::VectorBuffer out(Bytes{});
    QVDbRWStream stream(out);
    qvtest::SplitStreamManager writer(&stream, db);
    writer.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(c.written));
    ASSERT_EQ(writer.WriteObjectsEx(stream), 0u);
    ASSERT_EQ(writer.objectMap().size(), 1u);
    // Its data are of no version written here: it goes out as a proxy
    // record.
    EXPECT_EQ(graphicsOfRecord(c.written, out.bytes()), 6);
    // Counted under the class the proxy stands for.
    EXPECT_EQ(cls->numObjects(), c.written >= 24 ? 1u : 0u);
  }
}

TEST(ObjectWriting, AProxyRecordOfAFileIsWrittenWithoutAClassToCount) {
  registerWriteProbes();
  for (int version : {23, 25, 33}) {
    SCOPED_TRACE(version);
    QVDbDatabase db(false, false);
    auto* listed = new QVProxyClass;
    listed->setName(L"QvListed");
    ASSERT_EQ(db.addClass(listed, 500), nullptr);
    // A value no save of this drawing would produce, so the check at the end can tell a count that
    // was reset from one left alone.
    listed->setNumObjects(5);
    // A proxy read from a record of the proxy type keeps its class inside
    // its data, not as its original class.
    QVDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, new QVDbProxyEntity), QVDB::eOk);
    qvtest::VectorBuffer out(Bytes{});
    QVDbRWStream stream(out);
    qvtest::SplitStreamManager writer(&stream, db);
    writer.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    ASSERT_EQ(writer.WriteObjectsEx(stream), 0u);
    ASSERT_EQ(writer.objectMap().size(), 1u);
    EXPECT_EQ(graphicsOfRecord(version, out.bytes()), -1);
    // From 24 on the save resets the count and finds no object of the listed class, giving 0. At
    // version 23 the 5 stays.
    EXPECT_EQ(listed->numObjects(), version >= 24 ? 0u : 5u);
  }
}

// ======================================================== bounds

// A buffer that takes every write and reports a position of its own.
class FarBuffer : public IQVDbRWFileBuf {
 public:
  // Stores no data and just moves its position, so a test can stand near 2 GiB without using the
  // memory. m_written counts the bytes apart from the position, which Seek and Rewind change.
  explicit FarBuffer(long position) : m_position(position) {}
  void Close() override {}
  bool IsOpen() override { return true; }
  unsigned char* GetData() override { return nullptr; }
  uint64_t GetSize() override { return static_cast<uint64_t>(m_position); }
  // The seek type is ignored and the offset is taken as the new position, whatever the caller
  // measures it from.
  long Seek(long offset, QVDB::SeekType) override { return m_position = offset; }
  long Tell() override { return m_position; }
  bool IsEof() override { return true; }
  unsigned char GetByte() override { throw std::logic_error("no data"); }
  void GetBytes(void*, unsigned int) override { throw std::logic_error("no data"); }
  void PutByte(unsigned char) override { ++m_position; ++m_written; }
  void PutBytes(const void*, unsigned int count) override {
    m_position += count;
    m_written += count;
  }
  void Truncate() override {}
  long Rewind() override { return m_position = 0; }
  long m_written = 0;

 private:
  long m_position;
};

TEST(ObjectWriting, RecordsBeyondWhatTheMapCanAddressFailWithAStatus) {
  registerWriteProbes();
  QVDbDatabase db(false, false);
  auto* probe = new WriteProbe;
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, probe), QVDB::eOk);
  const auto handle = static_cast<unsigned long>(id.handle());
  // One position just past the largest signed 32-bit offset and one below zero. The sum is done in
  // long, which must be wider than 32 bits to hold 2^31.
  for (long at : {static_cast<long>(std::numeric_limits<std::int32_t>::max()) + 1, -5L}) {
    FarBuffer far(at);
    QVDbRWStream out(far);
    qvtest::SplitStreamManager writer(&out, db);
    writer.setDwgVersion(QVDB::kDHL_1015);
    QVDwgFileSplitStream s;
    EXPECT_EQ(writer.WriteObjectEx(s, out, handle), QVDB::eInvalidInput);
    EXPECT_EQ(writer.WriteObject(s, handle), QVDB::eInvalidInput);
    // Writing all objects reports the same status as a number, and does not skip the object and go
    // on.
    EXPECT_EQ(writer.WriteObjectsEx(out), static_cast<std::uint32_t>(QVDB::eInvalidInput));
    EXPECT_TRUE(writer.objectMap().empty());
    // The position is refused before the first byte goes out, so no part of a record is left
    // behind.
    EXPECT_EQ(far.m_written, 0);
  }
  // The last offset the map holds still takes a record.
  FarBuffer edge(std::numeric_limits<std::int32_t>::max());
  QVDbRWStream out(edge);
  qvtest::SplitStreamManager writer(&out, db);
  writer.setDwgVersion(QVDB::kDHL_1015);
  QVDwgFileSplitStream s;
  // Just the start of a record has to fit the map's offset; its bytes may run beyond that limit.
  EXPECT_EQ(writer.WriteObjectEx(s, out, handle), QVDB::eOk);
  EXPECT_GT(edge.m_written, 0);
}

// An object whose data reach 256 MiB.
class HugeProbe : public QVDbObject {
 public:
  // Borrows the class of WriteProbe, so it needs no registration and is written under that class's
  // type number.
  QVRxClass* isA() const override { return WriteProbe::desc(); }
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override {
    // One block of 1 MiB written 256 times makes 2^28 bytes in the record without building a
    // second copy of that size here.
    std::vector<unsigned char> block(1 << 20, 0x5A);
    for (int i = 0; i < 256; ++i)
      filer->WriteBytes(block.data(), static_cast<unsigned>(block.size()));
    return QVDB::eOk;
  }
};

TEST(ObjectWriting, DataTooLargeForTheSizeFieldFailWithAStatus) {
  registerWriteProbes();
  QVDbDatabase db(false, false);
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, new HugeProbe), QVDB::eOk);
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream out(ram);
  qvtest::SplitStreamManager writer(&out, db);
  writer.setDwgVersion(QVDB::kDHL_1015);
  EXPECT_EQ(writer.WriteObjectsEx(out), static_cast<std::uint32_t>(QVDB::eInvalidInput));
  EXPECT_TRUE(writer.objectMap().empty());
  // The size is checked before any output: not even the prefix of the record may have been
  // written.
  EXPECT_EQ(out.GetSize(), 0u);
}

TEST(ObjectWriting, From2007ARecordNeedsThe2010SplitStream) {
  registerWriteProbes();
  QVDbDatabase db(false, false);
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, new WriteProbe), QVDB::eOk);
  qvtest::VectorBuffer buffer(Bytes{});
  QVDbRWStream out(buffer);
  qvtest::SplitStreamManager writer(&out, db);
  writer.setDwgVersion(QVDB::kDHL_1021);
  QVDwgFileSplitStream plain;
  // The bad_cast is what a dynamic_cast to a reference throws when the stream is not of the class
  // needed. The exception reaches the caller and is not turned into a status.
  EXPECT_THROW(writer.WriteObjectEx(plain, out, static_cast<unsigned long>(id.handle())), std::bad_cast);
  QVDwgR21FileSplitStream r21;
  // The R21 stream, which load() uses for the classes of these versions, is refused for records
  // just like the plain one.
  EXPECT_THROW(writer.WriteObject(r21, static_cast<unsigned long>(id.handle())), std::bad_cast);
  EXPECT_TRUE(writer.objectMap().empty());
}

}  // namespace
