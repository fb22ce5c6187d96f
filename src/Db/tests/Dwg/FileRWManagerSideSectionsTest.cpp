// The bodies of the side sections as the driver writes them: byte for byte
// against their layouts, and the classes and header variables read back by
// the driver's readers.
#include <QV/Base/DbHandle.h>
#include <QV/Base/ThumbnailImage.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseSummaryInfo.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/RWStream.h>

#include "Database/DatabaseImpl.h"
#include "support/DwgFixtures.h"
#include "support/SplitStreamManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::Bytes;

QVDbDatabaseImpl* implOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db); }

// Little-endian values appended one after the other.
struct LE {
  Bytes b;
  LE& u8(unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  // Takes a wide signed type so that negative and unsigned values pass through one method; only
  // the low 16 bits are kept. 0x1234 becomes 34 12, and -1 becomes FF FF.
  LE& i16(long long v) {
    for (int i = 0; i < 2; ++i)
      u8(static_cast<unsigned>(v >> (8 * i)) & 0xFF);
    return *this;
  }
  LE& i32(long long v) {
    for (int i = 0; i < 4; ++i)
      u8(static_cast<unsigned>(v >> (8 * i)) & 0xFF);
    return *this;
  }
  // Unsigned, unlike the shorter ones, so a value such as 0xFFFFFFFF is widened with zeros: FF FF
  // FF FF 00 00 00 00.
  LE& i64(unsigned long long v) {
    for (int i = 0; i < 8; ++i)
      u8(static_cast<unsigned>(v >> (8 * i)) & 0xFF);
    return *this;
  }
  LE& bytes(const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
  // 8-bit text: count with the zero, the bytes, the zero.
  LE& ansi(const std::string& text) {
    // An empty text still has a count of 1: it becomes 01 00 00, not a bare zero count. "42"
    // becomes 03 00 34 32 00.
    i16(static_cast<long long>(text.size() + 1));
    for (char c : text)
      u8(static_cast<unsigned char>(c));
    return u8(0);
  }
  // 16-bit text: count with the zero, the units, the zero.
  LE& wide(const std::u16string& text) {
    // The count is in 16-bit units, not bytes. "42" becomes 03 00, 34 00, 32 00, 00 00, and an
    // empty text takes four bytes.
    i16(static_cast<long long>(text.size() + 1));
    for (char16_t c : text)
      i16(c);
    return i16(0);
  }
};

// A manager over a growing buffer, with its database set to `version`.
struct Writer {
  explicit Writer(int version, Bytes lead = {}) : buffer(std::move(lead)), stream(buffer), manager(&stream, db) {
    // The version goes to the database as well as the manager, so a writer method finds the same
    // one whichever of the two it asks.
    implOf(db)->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    manager.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    // Puts the position behind the lead bytes, so a test can have its section start at an offset
    // other than 0. With `Bytes(5, 0xAA)` the first byte written lands at 5.
    stream.Seek(static_cast<long>(buffer.bytes().size()), QVDB::kSeekFromStart);
  }
  const Bytes& bytes() const { return buffer.bytes(); }

  // Members are built in the order they are declared, whatever the constructor's list says. The
  // stream refers to the buffer, and the manager to the stream and the database, so those must
  // stay ahead of it.
  QVDbDatabase db{false, false};
  qvtest::VectorBuffer buffer;
  QVDbRWStream stream;
  qvtest::SplitStreamManager manager;
};

QVDbDate date(unsigned day, unsigned msecs) {
  QVDbDate d;
  d.setJulianDate(day, msecs);
  return d;
}

void setDates(QVDbDatabase& db) {
  // Two dates that differ in both day and milliseconds, so an expected layout shows which of them
  // a section holds and in which order.
  implOf(db)->header().m_TDCREATE = date(2451545, 43200000);
  implOf(db)->header().m_TDUPDATE = date(2459000, 1234567);
}

// ======================================================== auxiliary header

Bytes auxHeader(int v, long long seed) {
  LE e;
  // The version word takes four bytes from version 32 on and two before. It occurs three times,
  // which accounts for the whole difference between the two sizes: 123 + 3 * 2 = 129.
  auto word = [&] {
    if (v >= 32)
      e.i32(v);
    else
      e.i16(v);
  };
  e.u8(0xFF).u8(0x77).u8(0x01).i16(v);
  word();
  e.i32(1).i32(-1).i16(1).i16(0).i32(0).i16(v);
  word();
  e.i16(v);
  word();
  e.i16(5).i16(2195).i16(5).i16(2195).i16(0).i16(1);
  for (int i = 0; i < 5; ++i)
    e.i32(0);
  e.i32(2451545).i32(43200000).i32(2459000).i32(1234567);
  e.i32(seed).i32(0).i16(0).i16(1).i32(0).i32(0).i32(0).i32(1).i32(0).i32(0).i32(0).i32(0);
  return e.b;
}

TEST(SideSections, AuxiliaryHeaderFollowsItsLayoutPerVersion) {
  const struct {
    int version;
    size_t size;
  } versions[] = {{23, 123}, {25, 123}, {31, 123}, {33, 129}};
  // The seed written is never below a handle in use.
  const struct {
    std::uint64_t seed;
    std::uint64_t inUse;
    // The expected seed is the larger of `seed` and `inUse` + 1, as long as it stays below
    // 0x7FFFFFFF; from there on -1 is written. So 0x10 with 0x30 in use gives 0x31, 0x7FFFFFFE is
    // still written as it is, and 0x7FFFFFFF is not.
    long long written;
  } seeds[] = {{0x2000, 0x30, 0x2000}, {0x10, 0x30, 0x31}, {0x7FFFFFFF, 0x30, -1}, {0x12345678ABull, 0x30, -1},
               {0x7FFFFFFE, 0x30, 0x7FFFFFFE}};
  for (const auto& v : versions) {
    for (const auto& s : seeds) {
      SCOPED_TRACE(std::to_string(v.version) + " " + std::to_string(s.seed));
      Writer w(v.version);
      setDates(w.db);
      QVDbObjectId id;
      // Asking for the id with `true` creates it, which is what puts the handle in use. The seed
      // is set afterwards, so the row's value is the last one the database is given.
      w.db.getAcDbObjectId(id, true, QVDbHandle(s.inUse));
      implOf(w.db)->setHANDSEED(QVDbHandle(s.seed));
      w.manager.writeAuxHeader(w.stream, 0);
      // The literal size also checks `auxHeader` itself: an expectation and a writer that agreed
      // on a wrong length would still fail here.
      EXPECT_EQ(w.bytes().size(), v.size);
      EXPECT_EQ(w.bytes(), auxHeader(v.version, s.written));
    }
  }
  // Version 19 has no such header: the call returns normally and leaves the stream untouched.
  Writer old(19);
  old.manager.writeAuxHeader(old.stream, 0);
  EXPECT_TRUE(old.bytes().empty());
}

// ======================================================== summary information

void fillSummary(QVDbDatabase& db) {
  QVDbDatabaseSummaryInfo* info = nullptr;
  // A failed ASSERT in a helper returns from the helper only. The calling test would go on with a
  // summary that was not filled, and fail again at its comparison.
  ASSERT_EQ(qvdbGetSummaryInfo(&db, info), QVDB::eOk);
  info->setTitle(L"Plan");
  info->setAuthor(L"Ann");
  info->setComments(L"");
  info->setHyperlinkBase(L"http://x");
  info->addCustomSummaryInfo(L"Job", L"42");
  info->addCustomSummaryInfo(L"Site", L"North");
}

TEST(SideSections, SummaryInformationIs8BitIn2004And16BitOtherwise) {
  for (int version : {25, 27, 33}) {
    SCOPED_TRACE(version);
    Writer w(version);
    setDates(w.db);
    fillSummary(w.db);
    w.manager.writeSummaryInfo(w.stream);
    LE e;
    // Of the versions tried only 25 has 8-bit text. The fields and their order are the same in
    // both forms, so one list of texts serves both through `text`.
    const bool ansi = version == 25;
    auto text = [&](const char* t) {
      if (ansi) {
        e.ansi(t);
      } else {
        // Widening character by character is enough because the texts are plain ASCII, one unit
        // for each character.
        std::u16string wide;
        for (const char* c = t; *c != 0; ++c)
          wide.push_back(static_cast<char16_t>(*c));
        e.wide(wide);
      }
    };
    // The texts never set and the comment set to an empty string are written alike, as a count of
    // 1 and a zero; no field is left out.
    for (const char* t : {"Plan", "", "Ann", "", "", "", "", "http://x"})
      text(t);
    // Two zero values come first, then the creation and update dates as day and milliseconds, then
    // the number of custom properties in 16 bits.
    e.i32(0).i32(0).i32(2451545).i32(43200000).i32(2459000).i32(1234567).i16(2);
    for (const char* t : {"Job", "42", "Site", "North"})
      text(t);
    e.i32(0).i32(0);
    EXPECT_EQ(w.bytes(), e.b);
  }
}

TEST(SideSections, MoreCustomPropertiesThanTheCountHoldsAreRefused) {
  Writer w(33);
  QVDbDatabaseSummaryInfo* info = nullptr;
  ASSERT_EQ(qvdbGetSummaryInfo(&w.db, info), QVDB::eOk);
  // 0x7FFF is the largest count accepted. The second half of the test adds one more through its
  // `<=`, which makes 0x8000.
  for (int i = 0; i < 0x7FFF; ++i)
    info->addCustomSummaryInfo(L"p", L"v");
  w.manager.writeSummaryInfo(w.stream);
  EXPECT_FALSE(w.bytes().empty());
  Writer more(33);
  ASSERT_EQ(qvdbGetSummaryInfo(&more.db, info), QVDB::eOk);
  for (int i = 0; i <= 0x7FFF; ++i)
    info->addCustomSummaryInfo(L"p", L"v");
  EXPECT_THROW(more.manager.writeSummaryInfo(more.stream), std::logic_error);
  // The count is checked before the first byte goes out, so a refused section leaves no
  // half-written text in the stream.
  EXPECT_TRUE(more.bytes().empty());
}

// ======================================================== preview

const Bytes kPreviewStart = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                             0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
const Bytes kPreviewEnd = {0xE0, 0xDA, 0x92, 0xF8, 0x2B, 0xC9, 0xD7, 0xD7,
                           0x62, 0xA8, 0x35, 0xC0, 0x62, 0xBB, 0xEF, 0xD4};

QVDB::BinaryData binary(const Bytes& bytes) {
  QVDB::BinaryData data;
  data.resize(static_cast<unsigned>(bytes.size()));
  // `memcpy` must not be given a null pointer even for a length of zero, and the data pointer of
  // an empty container may be null.
  if (!bytes.empty())
    std::memcpy(data.data(), bytes.data(), bytes.size());
  return data;
}

TEST(SideSections, APreviewWithoutImagesIsItsSentinelsAndACountOfZero) {
  Writer w(33, Bytes(5, 0xAA));
  w.manager.writePreviewImage(w.stream, 0x100);
  LE e;
  e.bytes(Bytes(5, 0xAA)).bytes(kPreviewStart).i32(1).u8(0).bytes(kPreviewEnd);
  EXPECT_EQ(w.bytes(), e.b);
  // The offset recorded is the base plus the stream position of the start sentinel: 0x100 + 5. The
  // size field holds 1 because it covers the count byte alone.
  EXPECT_EQ(implOf(w.db)->previewOffset(), 0x105u);
}

TEST(SideSections, PreviewEntriesPointAtTheirImagesFromTheBase) {
  Writer w(25, Bytes(3, 0));
  QVDB::QVThumbnailImage image;
  const Bytes header = {1, 2, 3};
  const Bytes bmp = {4, 5, 6, 7, 8};
  const Bytes png = {9};
  image.header() = binary(header);
  image.bmp() = binary(bmp);
  image.png() = binary(png);
  implOf(w.db)->setThumbnailImage(image);
  const unsigned base = 0x1000;
  w.manager.writePreviewImage(w.stream, base);
  // Sentinel at 3, size at 19, count at 23, entries of 9 bytes from 24,
  // images from 51.
  LE e;
  // The size covers the count byte, the entries and the images, but neither itself nor the
  // sentinels: 1 + 27 + 9 = 37.
  e.bytes(Bytes(3, 0)).bytes(kPreviewStart).i32(1 + 3 * 9 + 3 + 5 + 1).u8(3);
  // An entry is a kind byte, an address and a length. The addresses follow from the lengths before
  // them: 51, then 51 + 3 = 54, then 54 + 5 = 59, each added to the base.
  e.u8(1).i32(base + 51).i32(3);
  e.u8(2).i32(base + 54).i32(5);
  e.u8(6).i32(base + 59).i32(1);
  e.bytes(header).bytes(bmp).bytes(png).bytes(kPreviewEnd);
  EXPECT_EQ(w.bytes(), e.b);
  EXPECT_EQ(implOf(w.db)->previewOffset(), base + 3);
}

TEST(SideSections, APreviewBeyondThe32BitAddressesIsRefused) {
  // 37 bytes from 0xFFFFFFDA end at the last address; one more does not fit.
  Writer fits(33);
  fits.manager.writePreviewImage(fits.stream, 0xFFFFFFDAu);
  EXPECT_EQ(fits.bytes().size(), 37u);
  Writer beyond(33);
  // The limit applies to the position just past the section. 0xFFFFFFDA + 37 is 0xFFFFFFFF, still
  // a 32-bit value, while 0xFFFFFFDB + 37 is 0x100000000. The check comes before any output, as
  // the empty buffer shows.
  EXPECT_THROW(beyond.manager.writePreviewImage(beyond.stream, 0xFFFFFFDBu), std::logic_error);
  EXPECT_TRUE(beyond.bytes().empty());
}

// ======================================================== free space, template

TEST(SideSections, ObjectFreeSpaceIs53BytesBefore2010And89From2010) {
  for (int version : {23, 25, 27, 29, 33}) {
    SCOPED_TRACE(version);
    Writer w(version);
    setDates(w.db);
    w.manager.setObjectsSectionOffset(0x1234);
    w.manager.writeObjFreeSpace(w.stream, 0, 77);
    LE e;
    // Kept unsigned so that 0xFFFFFFFF fills only the low half of a 64-bit field; a signed -1
    // would set all eight bytes.
    const unsigned values[] = {50, 0, 100, 0, 512, 0, 0xFFFFFFFF, 0};
    // The older form has 32-bit fields and holds the offset of the objects section: 5 * 4 + 1 + 8
    // * 4 = 53. The newer one widens the counts and values and drops that offset: 2 * 8 + 2 * 4 +
    // 1 + 8 * 8 = 89.
    if (version < 28) {
      e.i32(77).i32(0).i32(2459000).i32(1234567).i32(0x1234).u8(4);
      for (unsigned v : values)
        e.i32(v);
      EXPECT_EQ(w.bytes().size(), 53u);
    } else {
      e.i64(77).i64(0).i32(2459000).i32(1234567).u8(4);
      for (unsigned v : values)
        e.i64(v);
      EXPECT_EQ(w.bytes().size(), 89u);
    }
    EXPECT_EQ(w.bytes(), e.b);
  }
}

TEST(SideSections, AnObjectCountBeyondThe32BitFieldIsRefused) {
  Writer old(25);
  // 0x80000000 would fit 32 unsigned bits, yet it is refused: the count is held to the range of a
  // signed field. The 64-bit field of version 29 takes the same number.
  EXPECT_THROW(old.manager.writeObjFreeSpace(old.stream, 0, 0x80000000ul), std::logic_error);
  EXPECT_TRUE(old.bytes().empty());
  Writer wide(29);
  wide.manager.writeObjFreeSpace(wide.stream, 0, 0x80000000ul);
  EXPECT_EQ(Bytes(wide.bytes().begin(), wide.bytes().begin() + 8), (Bytes{0, 0, 0, 0x80, 0, 0, 0, 0}));
}

TEST(SideSections, TemplateIsAnEmptyDescriptionAndTheMeasurement) {
  for (QVDB::MeasurementValue m : {QVDB::kEnglish, QVDB::kMetric}) {
    Writer w(33);
    w.db.setMeasurement(m);
    w.manager.writeTemplate(w.stream, 0);
    // The first two bytes are the zero length of the description, the last two the measurement as
    // a 16-bit value.
    EXPECT_EQ(w.bytes(), (Bytes{0, 0, static_cast<std::uint8_t>(m), 0}));
    // The reader takes the measurement back.
    QVDbDatabase target(false, false);
    // The target starts with the opposite measurement, so a reader that changes nothing cannot
    // pass.
    target.setMeasurement(m == QVDB::kMetric ? QVDB::kEnglish : QVDB::kMetric);
    qvtest::VectorBuffer in(w.bytes());
    QVDbRWStream raw(in);
    qvtest::SplitStreamManager reader(&raw, target);
    reader.LoadTemplate(0, 4);
    EXPECT_EQ(target.getMEASUREMENT(), m);
  }
}

TEST(SideSections, UpdateUInt32WritesInPlaceAndReturns) {
  Writer w(33, Bytes(12, 0xCC));
  long pos = 4;
  w.manager.UpdateUInt32(w.stream, pos, 0x11223344);
  // The position is taken by reference and moves past the value, 4 + 4 = 8, so calls can follow
  // one another. The stream itself is put back to where it stood, at the end of the 12 bytes.
  EXPECT_EQ(pos, 8);
  EXPECT_EQ(w.stream.Tell(), 12);
  EXPECT_EQ(w.bytes(), (Bytes{0xCC, 0xCC, 0xCC, 0xCC, 0x44, 0x33, 0x22, 0x11, 0xCC, 0xCC, 0xCC, 0xCC}));
}

// ======================================================== classes

QVProxyClass* listedClass(const wchar_t* name, unsigned flags, unsigned objects, bool wasAProxy = false) {
  // Returned as a bare pointer that the callers hand straight to `addClass`; they never delete it
  // themselves.
  auto* cls = new QVProxyClass;
  cls->setWasAProxy(wasAProxy);
  cls->setName(name);
  cls->setDxfName(QVDB::String(name) + L"_DXF");
  cls->setAppName(L"QvTests");
  cls->setProxyFlags(flags);
  cls->setItemClassId(499);
  cls->setNumObjects(objects);
  cls->setClassVersion(27, 3);
  return cls;
}

// The classes written for `version` and read back into a fresh database.
struct ClassesTrip {
  // The bare records as the writer left them, without size or sentinels.
  Bytes data;
  QVDbDatabase target{false, false};
};

std::unique_ptr<ClassesTrip> writeAndReadClasses(QVDbDatabase& db, int version) {
  auto trip = std::make_unique<ClassesTrip>();
  // The writer needs a stream to be constructed, but its class records go into `data`, so this
  // buffer is never looked at.
  qvtest::VectorBuffer unused(Bytes{});
  QVDbRWStream stream(unused);
  qvtest::SplitStreamManager writer(&stream, db);
  implOf(db)->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  QVDB::BinaryData data;
  QVDB::BinaryData handles;
  QVDB::BinaryData strings;
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  controller.SetDatabase(&db);
  QVDwgStream* result = nullptr;
  writer.writeClasses(&result, data, handles, strings, controller);
  EXPECT_NE(result, nullptr);
  // The stream handed back is the caller's to delete. It goes before the data are copied out,
  // while the buffers it was given still exist.
  delete result;
  trip->data.assign(data.data(), data.data() + data.size());

  implOf(trip->target)->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  implOf(trip->target)->setLastSavedAsMaintenanceVersion(QVDB::kMRelease0);
  LE section;
  // Sixteen zero bytes stand where the start sentinel would be. The reader still reports success
  // below, so a wrong sentinel is not an error to it.
  section.bytes(Bytes(16, 0)).i32(static_cast<long long>(trip->data.size()));
  if (version == 33)
    section.i32(0);
  section.bytes(trip->data);
  qvtest::VectorBuffer in(section.b);
  QVDbRWStream raw(in);
  qvtest::SplitStreamManager reader(&raw, trip->target);
  std::unique_ptr<QVDwgFileStream> s;
  if (version >= 26)
    s = std::make_unique<QVDwgR21FileSplitStream>();
  else
    s = std::make_unique<QVDwgFileStream>();
  EXPECT_EQ(reader.LoadClasses(*s, 0), 0u);
  return trip;
}

TEST(SideSections, EveryClassOfASparseListIsWrittenAndReadBack) {
  for (int version : {21, 23, 25, 27, 29, 33}) {
    SCOPED_TRACE(version);
    QVDbDatabase db(false, false);
    // The gaps between 500, 503 and 510 show that each record carries its own number; counting up
    // from 500 would give 501 and 502 for the last two. 0x8001 and 0x7FFF try the flags on either
    // side of the bit that is not written.
    ASSERT_EQ(db.addClass(listedClass(L"QvFirst", 0x8001, 4), 500), nullptr);
    ASSERT_EQ(db.addClass(listedClass(L"QvGap", 0x0401, 0, true), 503), nullptr);
    ASSERT_EQ(db.addClass(listedClass(L"QvLast", 0x7FFF, 9), 510), nullptr);
    const auto trip = writeAndReadClasses(db, version);
    const auto& read = implOf(trip->target)->classes();
    ASSERT_EQ(read.size(), 3u);
    for (const auto& [number, cls] : implOf(db)->classes()) {
      QVProxyClass* copy = implOf(trip->target)->classAt(number);
      ASSERT_NE(copy, nullptr) << number;
      EXPECT_EQ(copy->name(), cls->name());
      EXPECT_EQ(copy->dxfName(), cls->dxfName());
      EXPECT_EQ(copy->appName(), cls->appName());
      EXPECT_EQ(copy->getItemClassId(), 499);
      EXPECT_EQ(copy->wasAProxy(), cls->wasAProxy());
      // Bit 15 of the flags is not written.
      EXPECT_EQ(copy->proxyFlags(), cls->proxyFlags() & 0x7FFF);
      // The object count and the class version are compared only from version 24 on. `maintenance`
      // starts at release 0, so the 3 must come from the file.
      if (version >= 24) {
        EXPECT_EQ(copy->numObjects(), cls->numObjects());
        QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
        EXPECT_EQ(copy->getClassVersion(&maintenance), 27);
        EXPECT_EQ(maintenance, 3);
      }
    }
    // Up to version 25 the fixture can lay out the same bytes independently of the writer; for
    // later versions only the round trip is checked. The first class appears here with flags 1, as
    // 0x8001 has lost bit 15.
    if (version < 27) {
      // The records the fixtures lay out for the same classes.
      const Bytes expected =
          qvtest::classesData(version, {{500, 1, L"QvTests", L"QvFirst", L"QvFirst_DXF", false, 499, 4, 27, 3},
                                        {503, 0x401, L"QvTests", L"QvGap", L"QvGap_DXF", true, 499, 0, 27, 3},
                                        {510, 0x7FFF, L"QvTests", L"QvLast", L"QvLast_DXF", false, 499, 9, 27, 3}});
      EXPECT_EQ(trip->data, expected);
    }
  }
}

TEST(SideSections, AnEmptyClassListWritesOnlyItsHighestNumberFrom2004) {
  for (int version : {23, 25, 33}) {
    SCOPED_TRACE(version);
    QVDbDatabase db(false, false);
    const auto trip = writeAndReadClasses(db, version);
    EXPECT_TRUE(implOf(trip->target)->classes().empty());
    if (version == 23) {
      EXPECT_TRUE(trip->data.empty());
      continue;
    }
    QVDB::BinaryData data = binary(trip->data);
    QVDbFilerController controller;
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    std::unique_ptr<QVDwgFileStream> s;
    if (version >= 27)
      s = std::make_unique<QVDwgR21FileSplitStream>();
    else
      s = std::make_unique<QVDwgFileStream>();
    s->OpenR(&data, &controller);
    s->ReadInitData();
    // 499 is one below the first number a class can have, and so stands for the highest number of
    // an empty list.
    EXPECT_EQ(s->ReadInt32(), 499);
    EXPECT_TRUE(s->ReadBool());
    // Fewer than eight bits may remain, which is only the filling of the last byte. The
    // subtraction is unsigned, so a position beyond the end gives a huge number and fails as well.
    EXPECT_LT(s->streamEndBit() - static_cast<std::uint64_t>(s->tell()), 8u);
  }
}

// ======================================================== header variables

TEST(SideSections, HeaderVariablesReadBackThroughTheHeaderReader) {
  for (int version : {21, 23, 25, 27, 29, 33}) {
    SCOPED_TRACE(version);
    QVDbDatabase db(false, false);
    implOf(db)->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    implOf(db)->header().m_LTSCALE = 2.5;
    implOf(db)->header().m_MENU = L"qvmenu";
    QVDbObjectId id;
    db.getAcDbObjectId(id, true, QVDbHandle(0x4FF));
    // The seed is set below a handle in use on purpose. The writer has to raise it to 0x4FF + 1,
    // which is the 0x500 expected at the end.
    implOf(db)->setHANDSEED(QVDbHandle(0x20));
    qvtest::VectorBuffer unused(Bytes{});
    QVDbRWStream stream(unused);
    qvtest::SplitStreamManager writer(&stream, db);
    QVDB::BinaryData data;
    QVDB::BinaryData handles;
    QVDB::BinaryData strings;
    QVDbFilerController controller;
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    controller.SetDatabase(&db);
    QVDwgStream* result = nullptr;
    writer.writeHeader(&result, data, handles, strings, controller);
    ASSERT_NE(result, nullptr);
    delete result;

    QVDbDatabase target(false, false);
    implOf(target)->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    implOf(target)->setLastSavedAsMaintenanceVersion(QVDB::kMRelease0);
    LE section;
    section.bytes(Bytes(16, 0)).i32(data.size());
    if (version == 33)
      section.i32(0);
    section.bytes(Bytes(data.data(), data.data() + data.size())).i16(0);
    qvtest::VectorBuffer in(section.b);
    QVDbRWStream raw(in);
    qvtest::SplitStreamManager reader(&raw, target);
    std::unique_ptr<QVDwgFileSplitStream> s;
    if (version >= 27) {
      s = std::make_unique<QVDwgR21FileSplitStream>();
    } else {
      s = std::make_unique<QVDwgFileSplitStream>();
      // Below version 27 the header's handles lie among its other values, so the split stream is
      // told not to look for them in a part of their own.
      s->separateIds(false);
    }
    EXPECT_EQ(reader.LoadHeader(*s, 0), 0u);
    // Exact comparison is right here: 2.5 has an exact binary form and the value is only stored
    // and read back.
    EXPECT_EQ(implOf(target)->header().m_LTSCALE, 2.5);
    EXPECT_EQ(implOf(target)->header().m_MENU, L"qvmenu");
    EXPECT_EQ(static_cast<std::uint64_t>(implOf(target)->handseed()), 0x500u);
  }
}

}  // namespace
