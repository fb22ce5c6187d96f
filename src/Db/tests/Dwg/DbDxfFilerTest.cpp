/*
 * Exercises the shared part of a DXF filer: leaving out optional values that equal their defaults,
 * passing markers and typed wrappers on to the plain writers, testing for a subclass marker, and
 * writing result buffers. A recording filer takes the place of real output and keeps each group's
 * code, type and value, so a test compares lines such as "70 Int16 12" in the order written. The
 * reading test feeds it a prepared list of items instead. Result buffers that hold references are
 * looked up in a database, which the filer reaches through its controller.
 */
#include <QV/Db/AdsBinary.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/ResBufHelper.h>

#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <QvLogCapture.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;

// Gives a fixed text when nothing is thrown, so a missing exception shows up as a failed
// comparison. Exceptions not derived from std::exception pass through to the test framework.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// Makes sixteen optional writes, each with its default or with a changed value. The order counts:
// callers look lines up by index, such as 13 for the 3D point, and add the object id themselves as
// the seventeenth.
void writeAllOptional(QVDbDxfFiler& f, bool atDefault) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const int v = atDefault ? 0 : 1;
  f.WriteStringOpt(3, atDefault ? QVDB::String() : QVDB::String(L"x"));
  f.WriteBoolOpt(290, v != 0, false);
  f.WriteInt8Opt(280, static_cast<signed char>(v), 0);
  f.WriteUInt8Opt(281, static_cast<unsigned char>(v), 0);
  f.WriteInt16Opt(70, static_cast<short>(v), 0);
  f.WriteUInt16Opt(71, static_cast<unsigned short>(v), 0);
  f.WriteInt32Opt(90, v, 0);
  f.WriteUInt32Opt(91, static_cast<unsigned>(v), 0);
  f.WriteInt64Opt(160, v, 0);
  f.WriteUInt64Opt(161, static_cast<unsigned long>(v), 0);
  f.WriteAngleOpt(50, v, 0.0);
  // NaN is the changed value because a check of the form |value - 1| > tolerance is false for it
  // and would drop the group, yet it has to be written.
  f.WriteDoubleOpt(40, atDefault ? 1.0 : nan, 1.0);
  f.WritePoint2dOpt(10, QVGePoint2d(v, 0), QVGePoint2d());
  // 5e-11 differs from the default 0 but must count as equal to it, which pins the comparison to a
  // tolerance.
  f.WritePoint3dOpt(11, QVGePoint3d(atDefault ? 5e-11 : 1.0, 0, 0), QVGePoint3d());
  f.WriteVector2dOpt(12, QVGeVector2d(0, v), QVGeVector2d());
  f.WriteVector3dOpt(210, QVGeVector3d(0, 0, 1 + v), QVGeVector3d(0, 0, 1));
}

TEST(DxfFilerBase, OptionalWritesLeaveOutValuesEqualToTheirDefaults) {
  RecordingDxfFiler atDefaults;
  writeAllOptional(atDefaults, true);
  atDefaults.WriteObjectIdOpt(340, QVDbObjectId());
  // The streamed text is evaluated only when the check fails, so lines()[0] is not taken from an
  // empty list.
  EXPECT_TRUE(atDefaults.items().empty()) << atDefaults.lines()[0];

  RecordingDxfFiler changed;
  writeAllOptional(changed, false);
  EXPECT_EQ(changed.lines(),
            (std::vector<std::string>{"3 String x", "290 Bool 1", "280 Int8 1", "281 UInt8 1", "70 Int16 1",
                                      "71 UInt16 1", "90 Int32 1", "91 UInt32 1", "160 Int64 1", "161 UInt64 1",
                                      "50 Angle 1", "40 Double NAN", "10 Point2d 1,0", "11 Point3d 1,0,0",
                                      "12 Vector2d 0,1", "210 Vector3d 0,0,2"}));
}

TEST(DxfFilerBase, AFilerThatIncludesDefaultsWritesEveryOptionalValue) {
  RecordingDxfFiler filer;
  filer.m_includesDefaults = true;
  writeAllOptional(filer, true);
  filer.WriteObjectIdOpt(340, QVDbObjectId());
  ASSERT_EQ(filer.items().size(), 17u);
  EXPECT_EQ(filer.lines()[0], "3 String ");
  // The coordinate goes out as passed, not replaced by the default it counts as equal to.
  EXPECT_EQ(filer.lines()[13], "11 Point3d 5.0000000000000002E-11,0,0");
  EXPECT_EQ(filer.lines()[16], "340 ObjectId null");
}

TEST(DxfFilerBase, MarkersAndWrappersGoToTheirPlainWriters) {
  RecordingDxfFiler filer;
  filer.WriteSubclassMarker(L"AcDbEntity");
  EXPECT_EQ(filer.writeEmbeddedObjectStart(), QVDB::eOk);
  EXPECT_EQ(filer.writeDouble(40, 2.5, 3), QVDB::eOk);
  filer.writeItem(41, 0.5);
  filer.writeString(1, L"text");
  filer.writeItem(5, QVDbHandle(0x1A));
  filer.writeInt16(70, static_cast<short>(-2));
  filer.writeItem(90, 7u);
  filer.writeBool(290, true);
  unsigned char bytes[] = {0xDE, 0xAD};
  ads_binary chunk{2, reinterpret_cast<char*>(bytes)};
  filer.writeBChunk(310, chunk);
  QVDB::BinaryData data;
  data.push_back(0x01);
  filer.WriteBinaryChunk(311, data);
  filer.writePoint3d(10, QVGePoint3d(1, 2, 3), 4);
  EXPECT_EQ(filer.lines(),
            (std::vector<std::string>{"100 String AcDbEntity", "101 String Embedded Object", "40 Double 2.5 p3",
                                      "41 Double 0.5", "1 String text", "5 Handle 1A", "70 Int16 -2",
                                      "90 UInt32 7", "290 Bool 1", "310 BinaryChunk DEAD", "311 BinaryChunk 01",
                                      "10 Point3d 1,2,3 p4"}));
}

TEST(DxfFilerBase, SubclassTestsOfTextAndTheBaseBodies) {
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbText"), DxfItem::ofInt(70, 1)});
  // A marker that does not match has to stay unread, or the next test would already stand on group
  // 70. The match then consumes it, so nextItem gives 70.
  EXPECT_FALSE(reader.atSubclassData(L"AcDbLine"));
  EXPECT_TRUE(reader.atSubclassData(L"AcDbText"));
  EXPECT_EQ(reader.nextItem(), 70);

  // Bodies of pure slots, reached only by a qualified call.
  EXPECT_FALSE(reader.QVDbDxfFiler::AtSubclassData(L"AcDbText"));
  EXPECT_EQ(thrownText([&] { reader.QVDbDxfFiler::atEmbeddedObjectStart(); }), "eNotApplicable");
  EXPECT_EQ(thrownText([&] { reader.QVDbDxfFiler::nextItem(); }),
            "The method or operation 'nextItem' is not implemented.");
  EXPECT_EQ(thrownText([&] { reader.QVDbDxfFiler::nextRb(nullptr); }),
            "The method or operation 'nextRb' is not implemented.");
}

// Result buffers written as groups, the reference types through the
// filer's database.
class WriteRb : public ::testing::Test {
 protected:
  // Classes are registered before an object of one is created. The object is the first in an empty
  // database and gets handle 1, the value expected later in "330 ObjectId 1".
  void SetUp() override {
    qvtest::registerObjectClasses();
    controller.SetDatabase(&db);
    filer.setController(&controller);
    ASSERT_EQ(db.addAcDbObject(known, new qvtest::TestObject), QVDB::eOk);
  }
  void TearDown() override {
    for (resbuf* rb : buffers)
      relRb(rb);
  }
  // The fixture keeps the buffer and releases it in TearDown, so a test must not free it. Buffers
  // are not linked to each other and are released one by one.
  resbuf* make(int code) {
    buffers.push_back(newRb(code));
    return buffers.back();
  }

  // Declared first and so destroyed last, after the controller and the filer that refer to it.
  QVDbDatabase db{false, false};
  QVDbFilerController controller;
  RecordingDxfFiler filer;
  QVDbObjectId known;
  std::vector<resbuf*> buffers;
};

TEST_F(WriteRb, EachCodeTypeGoesToItsWriter) {
  resbuf* text = make(1);
  ResBufHelper::setString(text, L"note");
  resbuf* handle = make(5);
  // A handle under code 5 is expected as the text "2F", while the handle under 330 below is looked
  // up in the database and written as an object id.
  ResBufHelper::setHandle(handle, QVDbHandle(0x2F));
  resbuf* flag = make(290);
  ResBufHelper::setBool(flag, true);
  resbuf* byte = make(280);
  ResBufHelper::setInt8(byte, -3);
  resbuf* word = make(70);
  ResBufHelper::setInt16(word, 12);
  resbuf* dword = make(90);
  ResBufHelper::setInt32(dword, -7);
  resbuf* real = make(40);
  ResBufHelper::setDouble(real, 0.25);
  resbuf* angle = make(50);
  ResBufHelper::setDouble(angle, 1.5);
  resbuf* point = make(10);
  ResBufHelper::set3DPoint(point, QVGePoint3d(1, 2, 3));
  resbuf* chunk = make(310);
  QVDB::BinaryData bytes;
  bytes.push_back(0xAB);
  ResBufHelper::setBinaryData(chunk, bytes);
  resbuf* reference = make(330);
  ResBufHelper::setHandle(reference, known.handle());
  resbuf* wide = make(160);
  ResBufHelper::setInt64(wide, 1L << 40);
  for (resbuf* rb : buffers)
    filer.WriteRb(rb);
  EXPECT_EQ(filer.lines(),
            (std::vector<std::string>{"1 String note", "5 String 2F", "290 Bool 1", "280 Int8 -3", "70 Int16 12",
                                      "90 Int32 -7", "40 Double 0.25", "50 Angle 1.5", "10 Point3d 1,2,3",
                                      "310 BinaryChunk AB", "330 ObjectId 1", "160 Int64 1099511627776"}));
}

// One dangling reference (an xrecord's, read from a file) never fails a
// save: the handle goes out as read.
TEST_F(WriteRb, AReferenceTheDatabaseDoesNotKnowIsWrittenAsReadAndLogged) {
  resbuf* reference = make(340);
  ResBufHelper::setHandle(reference, QVDbHandle(0x777));
  qvtest::clearLoggedLines();
  filer.WriteRb(reference);
  // Without a controller there is no database to search, and the group must come out the same as
  // for a handle the search does not find.
  RecordingDxfFiler withoutDatabase;
  withoutDatabase.WriteRb(reference);
  for (RecordingDxfFiler* f : {&filer, &withoutDatabase})
    EXPECT_EQ(f->lines(), (std::vector<std::string>{"340 Handle 777"}));
  EXPECT_TRUE(qvtest::logged("core", "777"));
}

// A null handle is no dangling reference: it keeps its code and goes out as an object id, with or
// without a database, not as a handle group.
TEST_F(WriteRb, ANullReferenceIsWrittenAsTheNullId) {
  resbuf* reference = make(340);
  ResBufHelper::setHandle(reference, QVDbHandle());
  filer.WriteRb(reference);
  RecordingDxfFiler withoutDatabase;
  withoutDatabase.WriteRb(reference);
  for (RecordingDxfFiler* f : {&filer, &withoutDatabase}) {
    ASSERT_EQ(f->items().size(), 1u);
    EXPECT_EQ(f->items()[0].code, 340);
    EXPECT_TRUE(f->items()[0].id.isNull());
  }
}

TEST_F(WriteRb, AnUntypedCodeIsAnInternalInconsistency) {
  for (int code : {-5, 5011, 1999}) {
    qvtest::clearLoggedLines();
    resbuf* rb = make(code);
    // rfind with position 0 tests for a prefix; the text after " at " is left out of the
    // comparison.
    EXPECT_EQ(thrownText([&] { filer.WriteRb(rb); }).rfind("A fatal error occured in WriteRb() at ", 0), 0u);
    // The whole log is compared, so exactly one line may appear per code. That is why it is
    // cleared at the start of each round.
    EXPECT_EQ(qvtest::loggedLines("core"),
              std::vector<std::string>{"[core] [error] restype not found in writeRb in DbFiler"});
  }
}

}  // namespace
