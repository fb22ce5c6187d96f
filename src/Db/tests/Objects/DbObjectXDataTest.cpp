// The extended data of objects: setting and getting it as chains, its DWG,
// DXF and XML forms, damaged DWG sections, copies, transformation, the
// annotative test, and the round-trip bytes.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeScale3d.h>

#include "Objects/DbObjectImpl.h"
#include "Objects/XDataImpl.h"
#include "support/FakeSymbolTables.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include <QvLogCapture.h>
#include <QvRecordingXmlFiler.h>
#include <QvXmlFiles.h>
#include <QV/XmlIO/DB2XmlWriter.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::ChainBuilder;
using qvtest::describeChain;
using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using qvtest::TestObject;
using Lines = std::vector<std::string>;

std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

std::string hex(std::uint64_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(value));
  return buffer;
}

// Gives the extended data as lines of code and value, such as "1070 1". xData makes a chain that
// the caller has to release, which is done here before the lines are returned. Without a name the
// data of all applications comes back.
Lines xdataOf(const QVDbObject* object, const wchar_t* app = nullptr) {
  resbuf* chain = object->xData(app);
  Lines lines = describeChain(chain);
  relRb(chain);
  return lines;
}

std::string repeated(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i)
    result += text;
  return result;
}

QVDB::BinaryData filled(unsigned count, unsigned char value) { return QVDB::BinaryData(count, value); }

// A database with registered applications and a layer, and objects in it.
class ObjectXData : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    // Registration has to come before any data is set: for an object in the database, a name
    // without a record makes setXData throw.
    tables.addRegApp(db, QVDB::String(L"ACAD"));
    app1 = tables.addRegApp(db, QVDB::String(L"APP1"));
    app2 = tables.addRegApp(db, QVDB::String(L"APP2"));
    tables.addLayer(db, QVDB::String(L"Walls"));
    object = add();
    // Filers find the application records through the database of their controller. Tests change
    // the DWG version in it freely, since each test has a fixture of its own.
    controller.SetDatabase(&db);
  }
  TestObject* add() {
    auto* o = new TestObject;
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, o), QVDB::eOk);
    return o;
  }
  static QVDbObjectImpl* impl(QVDbObject* o) { return QVDbObjectImpl::getImpl(o); }
  // The ASSERT ends just this helper when it fails. The test that called it goes on, with the
  // failure recorded.
  void set(QVDbObject* o, ChainBuilder& chain) { ASSERT_EQ(o->setXData(chain.chain()), QVDB::eOk); }

  // Every value kind, strings above U+FFFF, the longest binary chunk and
  // empty values.
  void fillRichData(QVDbObject* o) {
    ChainBuilder chain;
    chain.app(L"APP1")
        .text(1000, L"caf\u00E9 \U0001F600 \u4E2D")
        .text(1000, L"")
        .text(1002, L"{")
        .text(1003, L"WALLS")
        .bytes(1004, filled(255, 0xA5))
        .bytes(1004, QVDB::BinaryData())
        .handle(1005, QVDbHandle(0x1F))
        .point(1010, QVGePoint3d(1.5, -2.5, 3))
        .point(1011, QVGePoint3d(4, 5, 6))
        .point(1012, QVGePoint3d(0, 1, 0))
        .point(1013, QVGePoint3d(0, 0, 1))
        .real(1040, 0.1)
        .real(1041, 2.0)
        .real(1042, 3.0)
        .int16(1070, -32768)
        .int32(1071, 2147483647)
        .text(1002, L"}")
        .app(L"APP2")
        .int16(1070, 1);
    set(o, chain);
  }
  // What fillRichData has to read back as. The layer is set as WALLS and returns as Walls, the
  // spelling of its record. Text is shown in UTF-8, and reals have up to 17 digits, so 0.1 appears
  // with its rounding.
  const Lines kRichLines = {"1001 APP1",
                            "1000 caf\xC3\xA9 \xF0\x9F\x98\x80 \xE4\xB8\xAD",
                            "1000 ",
                            "1002 {",
                            "1003 Walls",
                            "1004 " + repeated("A5", 255),
                            "1004 ",
                            "1005 1F",
                            "1010 1.5,-2.5,3",
                            "1011 4,5,6",
                            "1012 0,1,0",
                            "1013 0,0,1",
                            "1040 0.10000000000000001",
                            "1041 2",
                            "1042 3",
                            "1070 -32768",
                            "1071 2147483647",
                            "1002 }",
                            "1001 APP2",
                            "1070 1"};

  // Members are destroyed in reverse order, so the tables outlive the database they were filled
  // for.
  qvtest::FakeSymbolTables tables;
  QVDbDatabase db{false, false};
  QVDbFilerController controller;
  QVDbObjectId app1;
  QVDbObjectId app2;
  TestObject* object = nullptr;
};

TEST_F(ObjectXData, SetAndGetEveryValueKind) {
  EXPECT_EQ(object->xData(), nullptr);
  fillRichData(object);
  EXPECT_EQ(xdataOf(object), kRichLines);
  EXPECT_EQ(xdataOf(object, L"APP2"), (Lines{"1001 APP2", "1070 1"}));
  EXPECT_EQ(object->xData(L"NONE"), nullptr);
  // Application names are matched with their case, unlike the layer name in the data, which was
  // found in another spelling.
  EXPECT_EQ(object->xData(L"app2"), nullptr);
  // In a database the data is keyed by the id of the application's record. Objects outside one are
  // keyed by name.
  EXPECT_TRUE(impl(object)->xDataStore()->byId());
}

TEST_F(ObjectXData, ReplacingAndRemovingAnApplication) {
  ChainBuilder first;
  first.app(L"APP1").int16(1070, 1).app(L"APP2").int16(1070, 2);
  set(object, first);
  // The new value is longer than the old one and APP2's data follows it, so the blocks behind have
  // to be preserved when one changes its size. A chain affects the applications it names and
  // leaves the rest alone.
  ChainBuilder replace;
  replace.app(L"APP1").text(1000, L"longer than before");
  set(object, replace);
  EXPECT_EQ(xdataOf(object), (Lines{"1001 APP1", "1000 longer than before", "1001 APP2", "1070 2"}));
  // An application group with no values after it removes that application's data.
  ChainBuilder remove;
  remove.app(L"APP1");
  set(object, remove);
  EXPECT_EQ(xdataOf(object), (Lines{"1001 APP2", "1070 2"}));
  // A null chain is accepted and changes nothing; in particular it does not mean that all data is
  // to be removed.
  EXPECT_EQ(object->setXData(nullptr), QVDB::eOk);
  EXPECT_EQ(xdataOf(object), (Lines{"1001 APP2", "1070 2"}));
}

TEST_F(ObjectXData, ManyApplications) {
  ChainBuilder chain;
  for (int i = 0; i < 40; ++i) {
    const QVDB::String name = QVDB::String(L"MANY") + QVDB::String::to_string(i);
    tables.addRegApp(db, name);
    chain.app(name).int32(1071, i);
  }
  set(object, chain);
  resbuf* all = object->xData();
  // 40 applications with two lines each, the name and one value.
  EXPECT_EQ(describeChain(all).size(), 80u);
  relRb(all);
  EXPECT_EQ(xdataOf(object, L"MANY39"), (Lines{"1001 MANY39", "1071 39"}));
}

TEST_F(ObjectXData, ChainMustStartWithAnApplication) {
  // Sound data goes in first, so that the refused chain can be shown to leave it untouched.
  ChainBuilder good;
  good.app(L"APP1").int16(1070, 1);
  set(object, good);
  qvtest::clearLoggedLines();
  ChainBuilder bad;
  bad.int16(1070, 5).app(L"APP1");
  // A value before the first 1001 group belongs to no application. That is treated as an error of
  // the caller and thrown, not returned as a status.
  EXPECT_EQ(thrownText([&] { object->setXData(bad.chain()); }), "Not valid Xdata for set");
  EXPECT_EQ(qvtest::loggedLines("core").back(),
            "[core] [error] The first element in the resbuf chain must be a 1001 group code for Xdata");
  EXPECT_EQ(xdataOf(object), (Lines{"1001 APP1", "1070 1"}));
}

TEST_F(ObjectXData, SizeLimitOfAnApplication) {
  ChainBuilder old;
  old.app(L"APP2").int16(1070, 7);
  set(object, old);
  // A 1004 value of 255 bytes takes 257 with its code and length bytes:
  // 63 of them and one of 191 bytes make 16,384 bytes, one over the limit.
  auto chunks = [](ChainBuilder& chain, unsigned last) {
    for (int i = 0; i < 63; ++i)
      chain.bytes(1004, filled(255, static_cast<unsigned char>(i)));
    chain.bytes(1004, filled(last, 9));
  };
  ChainBuilder chain;
  // APP1 goes ahead of the oversized APP2 to show what becomes of the part of a chain that was
  // fine.
  chain.app(L"APP1").int16(1070, 1).app(L"APP2");
  chunks(chain, 191);
  qvtest::clearLoggedLines();
  EXPECT_EQ(object->setXData(chain.chain()), QVDB::eXdataSizeExceeded);
  EXPECT_EQ(qvtest::loggedLines("core").back(), "[core] [warning] Limit of Xdata is exceeded for APP2");
  // The chain is stored application by application. APP1 is already in when APP2 exceeds the
  // limit, and the error does not take it back. APP2 keeps the data it had before.
  EXPECT_EQ(xdataOf(object, L"APP1"), (Lines{"1001 APP1", "1070 1"}));
  EXPECT_EQ(xdataOf(object, L"APP2"), (Lines{"1001 APP2", "1070 7"}));

  // One byte less is exactly the limit.
  ChainBuilder fits;
  fits.app(L"APP2");
  // 63 values of 257 bytes make 16,191, and a last one of 190 bytes adds 192, which gives 16,383.
  chunks(fits, 190);
  EXPECT_EQ(object->setXData(fits.chain()), QVDB::eOk);
}

TEST_F(ObjectXData, ValuesTheirLengthFieldsCannotHoldAreRefused) {
  ChainBuilder old;
  old.app(L"APP1").int16(1070, 7);
  set(object, old);
  ChainBuilder chunk;
  // The length of a binary value is held in one byte, so 255 is the longest and 256 is the first
  // that does not fit.
  chunk.app(L"APP1").bytes(1004, filled(256, 1));
  EXPECT_EQ(object->setXData(chunk.chain()), QVDB::eInvalidResBuf);
  ChainBuilder text;
  // A string's length is held in two bytes, which end at 65,535. This text is one character longer
  // and is refused with a status of its own, not with the one for the application's size limit.
  text.app(L"APP1").text(1000, QVDB::String(65536, L'x'));
  EXPECT_EQ(object->setXData(text.chain()), QVDB::eStringTooLong);
  // Neither of the two refused chains has disturbed the data from before.
  EXPECT_EQ(xdataOf(object), (Lines{"1001 APP1", "1070 7"}));
}

TEST_F(ObjectXData, ObjectsOutsideADatabaseKeyByName) {
  TestObject free;
  ChainBuilder chain;
  // Without a database there is no record to look up, so a name that is registered nowhere is
  // accepted and becomes the key itself.
  chain.app(L"ANY NAME").int16(1070, 3);
  ASSERT_EQ(free.setXData(chain.chain()), QVDB::eOk);
  EXPECT_FALSE(QVDbObjectImpl::getImpl(&free)->xDataStore()->byId());
  EXPECT_EQ(xdataOf(&free), (Lines{"1001 ANY NAME", "1070 3"}));
}

TEST_F(ObjectXData, UnregisteredApplicationOfAResidentObject) {
  ChainBuilder chain;
  chain.app(L"UNREGISTERED").int16(1070, 3);
  // For an object in a database the missing record is an error. The data is not stored under its
  // name instead, as it would be for an object outside.
  EXPECT_EQ(thrownText([&] { object->setXData(chain.chain()); }), "Cannot get RecordId");
}

TEST_F(ObjectXData, HasXDataFromVersion14) {
  EXPECT_FALSE(impl(object)->hasXData(QVDB::kDHL_1032, QVDB::kFileFiler));
  ChainBuilder chain;
  chain.app(L"APP1").int16(1070, 3);
  set(object, chain);
  // The object has data now, so the answer depends on the version: 13 is the last of the two
  // refused, 14 is accepted.
  EXPECT_FALSE(impl(object)->hasXData(static_cast<QVDB::AcDbDwgVersion>(13), QVDB::kFileFiler));
  EXPECT_TRUE(impl(object)->hasXData(static_cast<QVDB::AcDbDwgVersion>(14), QVDB::kCopyFiler));
}

TEST(ObjectXDataWithoutImplementation, Throws) {
  QVDbObject broken(nullptr);
  EXPECT_EQ(thrownText([&] { broken.xData(); }), "Object is not initialized.");
  // A null chain is harmless for a complete object, but the missing implementation is noticed
  // first.
  EXPECT_EQ(thrownText([&] { broken.setXData(nullptr); }), "Object is not initialized.");
}

// --- copies

TEST_F(ObjectXData, CopiesShareUntilOneChanges) {
  fillRichData(object);
  TestObject* copy = add();
  ASSERT_EQ(copy->copyFrom(object), QVDB::eOk);
  // The same pointer on both sides: copying an object shares one store instead of duplicating its
  // values.
  EXPECT_EQ(impl(copy)->xDataStore(), impl(object)->xDataStore());
  EXPECT_EQ(xdataOf(copy), kRichLines);

  ChainBuilder change;
  // The first change has to give the copy a store of its own. If it wrote into the shared one, the
  // source would show 99 as well.
  change.app(L"APP2").int16(1070, 99);
  set(copy, change);
  EXPECT_EQ(xdataOf(object, L"APP2"), (Lines{"1001 APP2", "1070 1"}));
  EXPECT_EQ(xdataOf(copy, L"APP2"), (Lines{"1001 APP2", "1070 99"}));

  TestObject* second = add();
  ASSERT_EQ(second->copyFrom(object), QVDB::eOk);
  // A transformation is a change too. This time the source is the one that changes, and the copy
  // made before has to keep the old values.
  impl(object)->xDataTransformBy(QVGeMatrix3d::translation(QVGeVector3d(10, 0, 0)));
  EXPECT_EQ(xdataOf(second), kRichLines);
  EXPECT_NE(xdataOf(object), kRichLines);

  // A DWG read into a copy leaves the source's data alone.
  TestObject* third = add();
  ASSERT_EQ(third->copyFrom(second), QVDB::eOk);
  // A size of 0 ends a DWG section, so this one has no blocks, and reading it means that the
  // object has no data.
  RecordingDwgFiler empty({DwgItem::ofInt(DwgItem::Int16, 0)});
  ASSERT_EQ(third->dwgInXData(&empty), QVDB::eOk);
  EXPECT_EQ(third->xData(), nullptr);
  EXPECT_EQ(xdataOf(second), kRichLines);
}

TEST_F(ObjectXData, HandOverMovesTheData) {
  ChainBuilder chain;
  chain.app(L"APP1").int16(1070, 3);
  set(object, chain);
  auto* replacement = new TestObject;
  const QVXDataImpl* store = impl(object)->xDataStore();
  object->handOverTo(replacement, true, false);
  // The store itself moves over, as the unchanged pointer shows, and the old object is left
  // without one.
  EXPECT_EQ(impl(replacement)->xDataStore(), store);
  EXPECT_FALSE(impl(object)->hasXDataStore());
}

// --- DWG

// The records of a writer as a reader takes them: the application's id is
// read back as a handle.
std::vector<DwgItem> asRead(const std::vector<DwgItem>& written) {
  std::vector<DwgItem> items;
  for (const DwgItem& item : written)
    items.push_back(item.kind == DwgItem::HardPointerId
                        ? DwgItem::ofInt(DwgItem::Handle, static_cast<std::int64_t>(item.id.handle()))
                        : item);
  return items;
}

TEST_F(ObjectXData, DwgRoundTripInBothFormats) {
  // The storage format changes at 26, so there are two versions on either side of it: 21 and 25
  // use the older one, 27 and 33 the newer.
  for (int version : {21, 25, 27, 33}) {
    SCOPED_TRACE(version);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    TestObject* source = add();
    fillRichData(source);
    RecordingDwgFiler writer;
    writer.setController(&controller);
    source->dwgOutXData(&writer);
    // Writing converts the store of the object itself to the format of the version, not just the
    // bytes that go out.
    EXPECT_EQ(impl(source)->xDataStore()->isLegacy(), version < 26);
    const Lines lines = writer.lines();
    // Seven items: size, application id and bytes for each of the two applications, and a size of
    // 0 that ends the section.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "HardPointerId " + hex(app1.handle()));
    EXPECT_EQ(lines[4], "HardPointerId " + hex(app2.handle()));
    // A value is stored with its group code less 1000: 1070 gives 70, which is hexadecimal 46. The
    // 16-bit value 1 follows with its low byte first.
    EXPECT_EQ(lines[5], "Bytes 46 01 00");
    EXPECT_EQ(lines[6], "Int16 0");

    TestObject* target = add();
    RecordingDwgFiler reader(asRead(writer.items()));
    reader.setController(&controller);
    ASSERT_EQ(target->dwgInXData(&reader), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(xdataOf(target), kRichLines);
    EXPECT_EQ(impl(target)->xDataStore()->isLegacy(), version < 26);

    // And out again, to the other format: the same values.
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version < 26 ? 27 : 25));
    RecordingDwgFiler again;
    again.setController(&controller);
    // The target was read in one format and now has to convert before it writes: what came in as
    // 21 or 25 goes out as 27, and what came in as 27 or 33 goes out as 25.
    target->dwgOutXData(&again);
    TestObject* third = add();
    RecordingDwgFiler reader2(asRead(again.items()));
    reader2.setController(&controller);
    ASSERT_EQ(third->dwgInXData(&reader2), QVDB::eOk);
    EXPECT_EQ(xdataOf(third), kRichLines);
  }
}

TEST_F(ObjectXData, DwgNamesTheRecordsOfDataSetBeforeTheObjectJoined) {
  auto* joining = new TestObject;
  ChainBuilder chain;
  // The object is in no database yet, so both names are accepted as keys, the one without a record
  // included. The names are matched with records when the data is written.
  chain.app(L"APP1").int16(1070, 7).app(L"NOWHERE").int16(1070, 8);
  ASSERT_EQ(joining->setXData(chain.chain()), QVDB::eOk);
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, joining), QVDB::eOk);
  qvtest::clearLoggedLines();
  RecordingDwgFiler writer;
  writer.setController(&controller);
  joining->dwgOutXData(&writer);
  // The registered application by its record; one without a record left
  // out, as no file could name it, and said so.
  const Lines lines = writer.lines();
  // One block of three items and the end mark. The block of NOWHERE is left out whole, its size
  // included, so the section stays readable.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "HardPointerId " + hex(app1.handle()));
  EXPECT_EQ(qvtest::loggedLines("core").back(),
            "[core] [warning] Xdata of the application 'NOWHERE' names no registered application; it is not stored");
  TestObject* target = add();
  RecordingDwgFiler reader(asRead(writer.items()));
  reader.setController(&controller);
  ASSERT_EQ(target->dwgInXData(&reader), QVDB::eOk);
  EXPECT_EQ(xdataOf(target), (Lines{"1001 APP1", "1070 7"}));
}

TEST_F(ObjectXData, SaveConversionToR14TakesThePreR2007Format) {
  // The conversion on saving draws its line between 21 and 22, while dwgOutXData still writes the
  // older format for 25. The two limits are separate.
  for (int version : {22, 21}) {
    TestObject* o = add();
    fillRichData(o);
    impl(o)->convertOnSave(o, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(version));
    EXPECT_EQ(impl(o)->xDataStore()->isLegacy(), version == 21) << version;
    EXPECT_EQ(xdataOf(o), kRichLines);
  }
}

TEST_F(ObjectXData, DwgWithoutDataWritesTheEndOnly) {
  RecordingDwgFiler writer;
  object->dwgOutXData(&writer);
  EXPECT_EQ(writer.lines(), (Lines{"Int16 0"}));
  fillRichData(object);
  // The object has data when this empty section is read. The section replaces it, so no store
  // remains.
  RecordingDwgFiler reader({DwgItem::ofInt(DwgItem::Int16, 0)});
  ASSERT_EQ(object->dwgInXData(&reader), QVDB::eOk);
  EXPECT_FALSE(impl(object)->hasXDataStore());
}

// A block of equal bytes, for tests where its size matters and its values are set later or not
// looked at.
DwgItem bytesItem(unsigned count, unsigned char fill) {
  DwgItem item;
  item.kind = DwgItem::Bytes;
  item.bytes.assign(count, fill);
  return item;
}

// The filer item holds a signed short, while a block size is a 16-bit number without sign. 60,000
// is therefore carried as -5,536, with the same 16 bits.
DwgItem int16Item(unsigned value) { return DwgItem::ofInt(DwgItem::Int16, static_cast<short>(value)); }

TEST_F(ObjectXData, DwgBlockLimit) {
  // 32,000 bytes are kept (a 1004 value of 255 bytes repeated is no matter:
  // the block is read as bytes), 32,001 are skipped.
  std::vector<DwgItem> items = {int16Item(32000), DwgItem::ofInt(DwgItem::Handle, app1.handle()),
                                bytesItem(32000, 0x46),
                                int16Item(32001), DwgItem::ofInt(DwgItem::Handle, app2.handle()),
                                bytesItem(32001, 0x46), int16Item(0)};
  RecordingDwgFiler reader(items);
  reader.setController(&controller);
  ASSERT_EQ(object->dwgInXData(&reader), QVDB::eOk);
  // The block that is too long is passed over together with its bytes. Otherwise the reader would
  // lose its place and miss the end mark.
  EXPECT_EQ(reader.remaining(), 0u);
  const QVXDataImpl* store = impl(object)->xDataStore();
  QVXDataImpl::Item item;
  EXPECT_TRUE(store->find(L"APP1", item));
  EXPECT_EQ(item.m_nSize, 32000);
  EXPECT_FALSE(store->find(L"APP2", item));
}

TEST_F(ObjectXData, DwgBlockOfAnUnknownApplicationIsSkipped) {
  // Neither handle FFFF nor 0 names an application of this database. Both blocks have to be
  // consumed, bytes included, to arrive at the block of APP2 behind them.
  std::vector<DwgItem> items = {int16Item(3), DwgItem::ofInt(DwgItem::Handle, 0xFFFF), bytesItem(3, 0x46),
                                int16Item(3), DwgItem::ofInt(DwgItem::Handle, 0), bytesItem(3, 0x46),
                                int16Item(3), DwgItem::ofInt(DwgItem::Handle, app2.handle()),
                                DwgItem(), int16Item(0)};
  // Index 8 is the empty DwgItem of the list, the bytes of APP2's block. They are made to hold
  // 1070 as hexadecimal 46 and the value 5 with its low byte first.
  items[8] = bytesItem(3, 0);
  items[8].bytes = {0x46, 0x05, 0x00};
  qvtest::clearLoggedLines();
  RecordingDwgFiler reader(items);
  reader.setController(&controller);
  ASSERT_EQ(object->dwgInXData(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(xdataOf(object), (Lines{"1001 APP2", "1070 5"}));
  const Lines logged = qvtest::loggedLines("core");
  ASSERT_GE(logged.size(), 2u);
  EXPECT_EQ(logged[logged.size() - 2], "[core] [warning] Xdata of the unknown application FFFF skipped");
  EXPECT_EQ(logged.back(), "[core] [warning] Xdata of the unknown application 0 skipped");
}

TEST_F(ObjectXData, DwgLengthBeyondTheDataLeftIsRefused) {
  // A sound block for APP1, then one for APP2 that claims 60,000 bytes where 10 follow.
  std::vector<DwgItem> items = {int16Item(3), DwgItem::ofInt(DwgItem::Handle, app1.handle()), bytesItem(3, 0),
                                int16Item(60000), DwgItem::ofInt(DwgItem::Handle, app2.handle()), bytesItem(10, 0),
                                int16Item(0)};
  items[2].bytes = {0x46, 0x07, 0x00};
  RecordingDwgFiler reader(items);
  reader.setController(&controller);
  EXPECT_EQ(object->dwgInXData(&reader), QVDB::eDwgObjectImproperlyRead);
  // One read of bytes, that of APP1. The size is compared with the data left before the second
  // block is touched.
  EXPECT_EQ(reader.readCount(DwgItem::Bytes), 1);
  // The read fails as a whole, but the block stored before the damaged one is kept.
  EXPECT_EQ(xdataOf(object), (Lines{"1001 APP1", "1070 7"}));

  // The same length for an unknown application is not skipped either.
  TestObject* other = add();
  RecordingDwgFiler unknown({int16Item(0xFFFF), DwgItem::ofInt(DwgItem::Handle, 0x7777), bytesItem(4, 0)});
  unknown.setController(&controller);
  EXPECT_EQ(other->dwgInXData(&unknown), QVDB::eDwgObjectImproperlyRead);
  // No bytes were read: the size is tested for an unknown application as well, before its block
  // would be passed over.
  EXPECT_EQ(unknown.readCount(DwgItem::Bytes), 0);
}

TEST_F(ObjectXData, DwgOfAnotherFilerIsNotImplemented) {
  RecordingDwgFiler reader({int16Item(3)}, QVDB::kCopyFiler);
  EXPECT_EQ(thrownText([&] { object->dwgInXData(&reader); }),
            "The method or operation 'dwgInXData' is not implemented.");
}

TEST_F(ObjectXData, DamagedValuesReadFromDwgFailWhenTheyAreRead) {
  // A string whose length runs past its block.
  std::vector<DwgItem> items = {int16Item(5), DwgItem::ofInt(DwgItem::Handle, app1.handle()), bytesItem(5, 0),
                                int16Item(0)};
  // Code 0 stands for group 1000, a string. Its length, low byte first, is hexadecimal 40, so 64
  // characters are announced, but the two bytes that follow hold just one.
  items[2].bytes = {0x00, 0x40, 0x00, 0x61, 0x00};
  controller.setDwgVersion(QVDB::kDHL_1032);
  RecordingDwgFiler reader(items);
  reader.setController(&controller);
  // Reading a section takes the blocks as bytes and does not decode them, so the damage goes
  // unnoticed here and comes to light when the values are asked for.
  ASSERT_EQ(object->dwgInXData(&reader), QVDB::eOk);
  EXPECT_EQ(thrownText([&] { object->xData(); }), "eInvalidGroupCode");
  // A DXF save leaves the application's damaged items out and goes on.
  RecordingDxfFiler out;
  out.setController(&controller);
  impl(object)->dxfOutXData(&out);
  // The 1001 group has already gone out when the first item fails to decode, so the name stands
  // alone.
  EXPECT_EQ(out.lines(), (Lines{"1001 String APP1"}));
}

// --- DXF

TEST_F(ObjectXData, DxfRoundTripThroughTheObject) {
  fillRichData(object);
  controller.setDwgVersion(QVDB::kDHL_1032);
  RecordingDxfFiler out;
  out.setController(&controller);
  ASSERT_EQ(object->dxfOut(&out), QVDB::eOk);
  // Turns the output into input for a reader. The XDataStart entry is a record of the filer and
  // not a group, and group 0 is dropped because dxfIn begins behind the class name.
  std::vector<DxfItem> groups;
  bool inXData = false;
  for (const DxfItem& item : out.items()) {
    if (item.kind == "XDataStart") {
      inXData = true;
      continue;
    }
    if (item.code != 0)
      groups.push_back(item);
  }
  ASSERT_TRUE(inXData);
  const Lines lines = out.lines();
  auto start = std::find(lines.begin(), lines.end(), "1001 XDataStart");
  ASSERT_NE(start, lines.end());
  EXPECT_EQ(*(start + 1), "1001 String APP1");
  // After the start mark come the application name, two strings and the opening brace, which puts
  // the layer at offset 5. It is written with the name of its record.
  EXPECT_EQ(*(start + 5), "1003 String Walls");

  TestObject* target = add();
  RecordingDxfFiler in(groups);
  in.setController(&controller);
  ASSERT_EQ(target->dxfIn(&in), QVDB::eOk);
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(xdataOf(target), kRichLines);
  EXPECT_FALSE(impl(target)->xDataStore()->isLegacy());
  // Data that came from DXF is marked as modified, and its store is in the newer format.
  EXPECT_TRUE(impl(target)->flag(QVDbObjectImpl::kXDataModified));
}

TEST_F(ObjectXData, DxfReplacesTheDataAndSkipsTheGroupsBefore) {
  fillRichData(object);
  // The 70 stands before the first application and is passed over. APP1 comes without values, and
  // group 0 ends the section.
  RecordingDxfFiler in({DxfItem::ofInt(70, 1, "Int16"), DxfItem::ofText(1001, QVDB::String(L"APP2")),
                        DxfItem::ofInt(1070, 4, "Int16"), DxfItem::ofText(1001, QVDB::String(L"APP1")),
                        DxfItem::ofText(0, QVDB::String(L"ENDSEC"))});
  in.setController(&controller);
  ASSERT_EQ(impl(object)->dxfInXData(&in, true), QVDB::eOk);
  // The rich data from before is replaced altogether. APP1 had no values in the file, so it leaves
  // no entry behind.
  EXPECT_EQ(xdataOf(object), (Lines{"1001 APP2", "1070 4"}));
  // Group 0 starts the next part of the file and is left for the caller.
  EXPECT_EQ(in.remaining(), 1u);
}

TEST_F(ObjectXData, DxfBlockLimit) {
  // 127 values of 255 bytes (257 with code and length) and one of 127 make
  // 32,768 bytes, one more than kept; one of 126 makes 32,767.
  auto block = [](std::vector<DxfItem>& groups, const wchar_t* app, unsigned last) {
    groups.push_back(DxfItem::ofText(1001, QVDB::String(app)));
    DxfItem chunk;
    chunk.code = 1004;
    chunk.kind = "BinaryChunk";
    chunk.bytes = filled(255, 1);
    for (int i = 0; i < 127; ++i)
      groups.push_back(chunk);
    chunk.bytes = filled(last, 2);
    groups.push_back(chunk);
  };
  std::vector<DxfItem> groups;
  // 127 values of 257 bytes make 32,639. A last value of 127 bytes adds 129 and gives 32,768; one
  // of 126 adds 128 and gives 32,767.
  block(groups, L"APP1", 127);
  block(groups, L"APP2", 126);
  RecordingDxfFiler in(groups);
  in.setController(&controller);
  ASSERT_EQ(impl(object)->dxfInXData(&in, true), QVDB::eOk);
  QVXDataImpl::Item item;
  ASSERT_NE(impl(object)->xDataStore(), nullptr);
  // The block that is too long is dropped whole, not cut at the limit. The read still succeeds,
  // and the application after it is stored.
  EXPECT_FALSE(impl(object)->xDataStore()->find(L"APP1", item));
  ASSERT_TRUE(impl(object)->xDataStore()->find(L"APP2", item));
  // A file may bring in more than a caller may set: setXData stops at 16,383 bytes for an
  // application.
  EXPECT_EQ(item.m_nSize, 32767);
}

TEST_F(ObjectXData, DxfValueTooLongForItsFieldDropsItsApplication) {
  DxfItem chunk;
  chunk.code = 1004;
  chunk.kind = "BinaryChunk";
  // One byte more than the length byte of a binary value can express. Sound values stand before
  // and after it, to show that they are given up with it.
  chunk.bytes = filled(256, 1);
  RecordingDxfFiler in({DxfItem::ofText(1001, QVDB::String(L"APP1")), DxfItem::ofInt(1070, 1, "Int16"), chunk,
                        DxfItem::ofInt(1070, 2, "Int16"), DxfItem::ofText(1001, QVDB::String(L"APP2")),
                        DxfItem::ofInt(1070, 3, "Int16")});
  in.setController(&controller);
  qvtest::clearLoggedLines();
  ASSERT_EQ(impl(object)->dxfInXData(&in, true), QVDB::eOk);
  // APP1 is missing altogether, since a block with a gap would pass for complete data. Reading
  // goes on with the next application.
  EXPECT_EQ(xdataOf(object), (Lines{"1001 APP2", "1070 3"}));
  EXPECT_EQ(qvtest::loggedLines("core").back(),
            "[core] [warning] An item of the Xdata for APP1 does not fit its encoding; the data is not stored");
}

TEST_F(ObjectXData, DxfWithoutRegisteredApplicationsKeysByName) {
  // A second database to which no application is added, not even the ACAD record that the fixture
  // makes.
  QVDbDatabase other(false, false);
  TestObject* o = new TestObject;
  QVDbObjectId id;
  other.addAcDbObject(id, o);
  QVDbFilerController otherController;
  otherController.SetDatabase(&other);
  RecordingDxfFiler in({DxfItem::ofText(1001, QVDB::String(L"ANY")), DxfItem::ofInt(1070, 3, "Int16")});
  in.setController(&otherController);
  ASSERT_EQ(impl(o)->dxfInXData(&in, true), QVDB::eOk);
  // Without a record to refer to, the name from the file becomes the key, as it does for objects
  // outside a database.
  EXPECT_FALSE(impl(o)->xDataStore()->byId());
  EXPECT_EQ(xdataOf(o), (Lines{"1001 ANY", "1070 3"}));
}

TEST_F(ObjectXData, DxfItemOfAnUnknownCodeIsAnInconsistency) {
  // The reader has no encoding for code 1006. It throws here, whereas a value of a known code that
  // is too long costs just the data of its application.
  RecordingDxfFiler in({DxfItem::ofText(1001, QVDB::String(L"APP1")), DxfItem::ofInt(1006, 1, "Int16")});
  in.setController(&controller);
  EXPECT_NE(thrownText([&] { impl(object)->dxfInXData(&in, true); }).find("A fatal error occured"),
            std::string::npos);
}

// --- XML

TEST_F(ObjectXData, XmlDumpOfTheBlocks) {
  // Version 25 makes the write below turn the store into the older format, which is the state the
  // dump has to start from.
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(25));
  ChainBuilder chain;
  chain.app(L"APP1").text(1000, L"ab").app(L"APP2").int16(1070, 258);
  set(object, chain);
  // A store in the pre-R2007 format is dumped in the R2007 format.
  impl(object)->xDataStore();
  RecordingDwgFiler legacy;
  legacy.setController(&controller);
  object->dwgOutXData(&legacy);
  ASSERT_TRUE(impl(object)->xDataStore()->isLegacy());

  qvtest::RecordingXmlFiler plain;
  object->WriteXmlDump(plain);
  EXPECT_NE(std::find(plain.lines().begin(), plain.lines().end(), "WriteBool hasXdata=1 code=-1 inline"),
            plain.lines().end());

  qvtest::RecordingXmlFiler xml;
  xml.m_bStructuredForm = true;
  object->WriteXmlDump(xml);
  Lines xdata;
  for (const std::string& line : xml.lines())
    if (line.find("XData") != std::string::npos)
      xdata.push_back(line);
  // APP1 has code 00, the length 2 with its low byte first and two bytes for each of a and b, 7
  // bytes together. APP2 has code 46 for 1070 and the value 258, hexadecimal 0102, stored as 02
  // 01, 3 bytes together.
  EXPECT_EQ(xdata, (Lines{"child XData", "child XData/XItem",
                          "XData/XItem WriteDbHandle AppId=0x" + hex(app1.handle()) + " code=-1",
                          "XData/XItem WriteUInt16 Size=7 code=-1", "XData/XItem WriteBytes Data=00020061006200 code=-1",
                          "child XData/XItem", "XData/XItem WriteDbHandle AppId=0x" + hex(app2.handle()) + " code=-1",
                          "XData/XItem WriteUInt16 Size=3 code=-1", "XData/XItem WriteBytes Data=460201 code=-1"}));
  // The dump converts the object's own store, which stays in the newer format afterwards.
  EXPECT_FALSE(impl(object)->xDataStore()->isLegacy());
}

// Base64 of the XML writer's byte properties, decoded.
QVDB::BinaryData fromBase64(const std::string& text) {
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  QVDB::BinaryData bytes;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    const size_t value = alphabet.find(c);
    // Characters outside the alphabet are passed over, so line breaks and the padding at the end
    // need no handling of their own.
    if (value == std::string::npos)
      continue;
    // Each character adds six bits, and a byte is taken off as soon as eight are there: the four
    // characters YWJj give 24 bits, the bytes of abc. Bits already used stay in the variable; the
    // mask below cuts them off, and the shift pushes them out in time.
    bits = (bits << 6) | static_cast<unsigned>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<unsigned char>((bits >> count) & 0xFF));
    }
  }
  return bytes;
}

// The XML document holds every block's values: decoded from its "Data"
// element they give back the object's data, strings above U+FFFF included.
TEST_F(ObjectXData, XmlDocumentRoundTrip) {
  fillRichData(object);
  const std::string text = qvtest::writeDocument([&](QVDB2XmlWriter& writer) {
    writer.m_bStructuredForm = true;
    object->WriteXmlDump(*writer.AddChildFiler(L"QvTestObject"));
  });
  Lines values;
  for (size_t at = text.find("<Data>"); at != std::string::npos; at = text.find("<Data>", at + 1)) {
    // The opening mark of the CDATA section has nine characters, so start is the first character
    // of the encoded text.
    const size_t start = text.find("<![CDATA[", at) + 9;
    QVDB::BinaryData bytes = fromBase64(text.substr(start, text.find("]]>", start) - start));
    QVXDataImpl store;
    QVXDataImpl::Item item;
    // The decoded bytes are put under an arbitrary name, since the values alone are compared and
    // the application is not part of them.
    item.m_appName = QVDB::String(L"X");
    item.m_nSize = static_cast<unsigned short>(bytes.size());
    item.m_pData = bytes.data();
    unsigned pos = 0;
    store.setNextItem(pos, item, nullptr);
    resbuf* chain = nullptr;
    {
      QVXDataImpl::Item stored;
      ASSERT_TRUE(store.find(L"X", stored));
      auto reader = stored.getReadIterator();
      resbuf* tail = nullptr;
      while (!reader->atEndOfApp()) {
        // The first item becomes the head of the chain and each later one is linked behind the
        // tail, which keeps the values in the order of the block.
        resbuf* rb = reader->readItem(&db);
        (tail ? tail->next : chain) = rb;
        tail = rb;
      }
    }
    for (const std::string& line : describeChain(chain))
      values.push_back(line);
    relRb(chain);
  }
  Lines expected;
  // The Data elements hold no application names, which the dump writes as AppId, so the 1001 lines
  // are taken out of the expected list.
  for (const std::string& line : kRichLines)
    if (line.rfind("1001 ", 0) != 0)
      expected.push_back(line);
  EXPECT_EQ(values, expected);
  EXPECT_NE(text.find("<AppId"), std::string::npos);
}

// --- transformation and the annotative test

TEST_F(ObjectXData, TransformByMovesPositionsAndScalesDistances) {
  auto transformed = [&](const QVGeMatrix3d& m) {
    // A new object for each matrix, so that the transformations do not add up.
    TestObject* o = add();
    ChainBuilder chain;
    chain.app(L"APP1")
        .point(1010, QVGePoint3d(1, 1, 1))
        .point(1011, QVGePoint3d(1, 2, 3))
        .point(1012, QVGePoint3d(1, 0, 0))
        .point(1013, QVGePoint3d(0, 1, 0))
        .real(1040, 5)
        .real(1041, 2)
        .real(1042, 3)
        .app(L"APP2")
        .point(1011, QVGePoint3d(0, 0, 0));
    set(o, chain);
    EXPECT_EQ(impl(o)->xDataTransformBy(m), QVDB::eOk);
    return xdataOf(o);
  };
  // Of the four kinds of points only 1011 is a position, so it alone is moved, here from 1,2,3 to
  // 11,22,33, and in the second application too. 1012 is a displacement and 1013 a direction, and
  // neither has a place.
  EXPECT_EQ(transformed(QVGeMatrix3d::translation(QVGeVector3d(10, 20, 30))),
            (Lines{"1001 APP1", "1010 1,1,1", "1011 11,22,33", "1012 1,0,0", "1013 0,1,0", "1040 5", "1041 2",
                   "1042 3", "1001 APP2", "1011 10,20,30"}));
  // Scaling by 2 doubles the position, the displacement 1012, the distance 1041 and the factor
  // 1042. The direction 1013 keeps its length, and the plain values 1010 and 1040 do not take
  // part.
  EXPECT_EQ(transformed(QVGeMatrix3d::scaling(2.0)),
            (Lines{"1001 APP1", "1010 1,1,1", "1011 2,4,6", "1012 2,0,0", "1013 0,1,0", "1040 5", "1041 4",
                   "1042 6", "1001 APP2", "1011 0,0,0"}));
  const QVGeMatrix3d mirror = QVGeMatrix3d::scaling(QVGeScale3d(-1, 1, 1));
  // A mirroring matrix counts as a negative scale, so distance and factor change their sign: 2
  // becomes -2 and 3 becomes -3.
  EXPECT_EQ(transformed(mirror), (Lines{"1001 APP1", "1010 1,1,1", "1011 -1,2,3", "1012 -1,0,0", "1013 0,1,0",
                                        "1040 5", "1041 -2", "1042 -3", "1001 APP2", "1011 0,0,0"}));
  const Lines rotated = transformed(QVGeMatrix3d::rotation(M_PI / 2, QVGeVector3d::kZAxis));
  // Just the start is compared. The cosine of a quarter turn is not exactly 0 in floating point,
  // so a tiny remainder may be left in the second coordinate.
  EXPECT_EQ(rotated[4].substr(0, 8), "1013 -1,");
  EXPECT_EQ(rotated[6], "1041 2");
  TestObject empty;
  EXPECT_EQ(QVDbObjectImpl::getImpl(&empty)->xDataTransformBy(QVGeMatrix3d::scaling(2.0)), QVDB::eOk);
}

TEST_F(ObjectXData, AnnotativeByExtendedData) {
  // Objects of the database can carry data only for registered applications, so the two names
  // tested below are added first.
  tables.addRegApp(db, QVDB::String(L"AcadAnnotative"));
  tables.addRegApp(db, QVDB::String(L"AcadAnnotativeDecomposition"));
  auto annotative = [&](const wchar_t* app, short second) {
    TestObject* o = add();
    ChainBuilder chain;
    // The same values for each application. The second of the two 1070 values is the one that
    // varies: 1 means annotative, 0 does not.
    chain.app(app).text(1000, L"AnnotativeData").text(1002, L"{").int16(1070, 1).int16(1070, second).text(1002, L"}");
    set(o, chain);
    return impl(o)->isAnnotativeByXData();
  };
  EXPECT_TRUE(annotative(L"AcadAnnotative", 1));
  EXPECT_FALSE(annotative(L"AcadAnnotative", 0));
  EXPECT_TRUE(annotative(L"AcadAnnotativeDecomposition", 1));
  // The right values under another application's name do not count.
  EXPECT_FALSE(annotative(L"APP1", 1));
  EXPECT_FALSE(impl(object)->isAnnotativeByXData());
  TestObject* cut = add();
  ChainBuilder chain;
  // The data breaks off after the opening brace and one number, so there is no second 1070 to
  // decide by. The answer has to be false, without reading past the end.
  chain.app(L"AcadAnnotative").text(1002, L"{").int16(1070, 1);
  set(cut, chain);
  EXPECT_FALSE(impl(cut)->isAnnotativeByXData());
}

// --- round-trip data and Base64

TEST(RoundTripData, DataExtraAndVersion) {
  qvtest::registerObjectClasses();
  TestObject o;
  // Both arrays are empty, so the two version bytes are all that is stored, the low one, 34, in
  // front of 12.
  o.setRoundTripData(QVDB::BinaryData(), QVDB::BinaryData(), 0x1234);
  const QVDB::BinaryData& bytes = o.getCombinedRoundTripData();
  ASSERT_EQ(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 0x34);
  EXPECT_EQ(bytes[1], 0x12);
  o.setRoundTripData(QVDB::BinaryData(2, 7), QVDB::BinaryData(1, 9), 1);
  // Two data bytes, one extra byte and two for the version. The extra byte therefore stands at
  // index 2 and the low version byte at index 3. Nothing of the first call is left.
  EXPECT_EQ(o.getCombinedRoundTripData().size(), 5u);
  EXPECT_EQ(o.getCombinedRoundTripData()[2], 9);
  EXPECT_EQ(o.getCombinedRoundTripData()[3], 1);
}

TEST(Base64, StandardAndUrlSafe) {
  // The second alphabet has - and _ in place of + and /, and pads with a full stop in place of the
  // equals sign. The bytes FB FF split into 62, 63 and 60, so they use both of the characters that
  // differ.
  const struct {
    const char* data;
    bool urlSafe;
    const char* text;
  } cases[] = {{"abc", false, "YWJj"},   {"ab", false, "YWI="},      {"ab", true, "YWI."},
               {"a", false, "YQ=="},     {"a", true, "YQ.."},        {"", false, ""},
               {"\xFB\xFF", false, "+/8="}, {"\xFB\xFF", true, "-_8."}, {"foobar", false, "Zm9vYmFy"}};
  for (const auto& c : cases) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.data);
    // strlen can measure the data because none of the samples contains a zero byte.
    const AnsiString text = base64_encode(bytes, std::strlen(c.data), c.urlSafe);
    // The text is taken with its stated size, so a size that counted a terminator or left out
    // padding would fail the comparison.
    EXPECT_EQ(std::string(text.c_str(), text.size()), c.text) << c.data;
  }
}

}  // namespace
