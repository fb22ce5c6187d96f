/*
 * Drives the base filer's composed reads and writes through a filer that records each typed item,
 * then compares the recording with the expected items. A recording can be handed to a second
 * filer, which plays it back, so reads have to follow the order and types of the writes. The filer
 * type given at construction, a file filer unless stated, decides whether addresses are accepted
 * and which ids of an array are kept. The id array tests share a fixture with two live ids, one
 * erased id and one id without an object.
 */
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbStubFactory.h>
#include <QV/Base/DbHardOwnershipId.h>
#include <QV/Base/DbSoftPointerId.h>
#include <QV/Db/AdsBinary.h>
#include <QV/Base/Alloc.h>

#include "support/RecordingDwgFiler.h"
#include "support/TestObjects.h"

#include <QvLogCapture.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::RecordingDwgFiler;

// Returns a marker text when nothing is thrown, so a comparison with the expected message fails
// readably. Exceptions not derived from std::exception pass through.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// Stubs of a database with objects bound to some of them, for id arrays.
class IdArrays : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    a = makeId(0xA, true);
    b = makeId(0xB, true);
    erased = makeId(0xE, true);
    // This stub keeps its object bound, so the flag alone sets it apart from a and b.
    static_cast<QVDbStub*>(erased)->SetFlags(QVDbStub::kErased, QVDbStub::kErased);
    empty = makeId(0xF, false);
  }

  // Makes the stub for a handle the new database does not hold yet. Without an object the id is
  // still non-null, which is the case the `empty` id stands for.
  QVDbObjectId makeId(unsigned handle, bool withObject) {
    QVDbObjectId id;
    db.getAcDbObjectId(id, true, QVDbHandle(handle));
    if (withObject) {
      objects.push_back(std::make_unique<qvtest::TestObject>());
      static_cast<QVDbStub*>(id)->setObject(objects.back().get());
    }
    return id;
  }

  QVDbDatabase db{false, false};
  // Owns the objects, while the stubs get bare pointers. Growth of the vector moves the
  // unique_ptrs and not the objects, so those pointers stay valid.
  std::vector<std::unique_ptr<qvtest::TestObject>> objects;
  QVDbObjectId a, b, erased, empty;
};

TEST(DwgFilerBase, WithoutControllerReportsVersion33AndNoDatabase) {
  RecordingDwgFiler filer;
  EXPECT_EQ(filer.DwgVersion(), 33);
  // Starts at another value, so the 55 below must have been set by the call.
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  EXPECT_EQ(filer.DwgVersion(maintenance), 33);
  EXPECT_EQ(maintenance, 55);
  EXPECT_EQ(filer.database(), nullptr);
  EXPECT_EQ(filer.controller(), nullptr);
  filer.addReference(QVDbObjectId(), QVDB::kHardPointerRef);  // nothing to reach
  EXPECT_TRUE(filer.versionFrom(33));
  EXPECT_FALSE(filer.versionUpTo(32));
}

// Both bounds include the version itself: at 23, versionUpTo(23) holds and versionFrom(24) does
// not. The controller is declared before the filer that points to it, and so outlives it.
TEST(DwgFilerBase, VersionComesFromTheController) {
  QVDbFilerController controller;
  controller.setDwgVersion(QVDB::kDHL_1015);
  RecordingDwgFiler filer;
  filer.setController(&controller);
  EXPECT_EQ(filer.DwgVersion(), 23);
  EXPECT_TRUE(filer.versionUpTo(23));
  EXPECT_FALSE(filer.versionFrom(24));
}

TEST(DwgFilerBase, R13ExtrusionTravelsAsUnitZWhenXAndYAreZero) {
  struct Case {
    QVGeVector3d in;
    QVGeVector3d out;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The rule applies only when x and y are exactly zero; 1e-300 already leaves the vector alone.
  // Then z becomes 1 if it is greater than zero and -1 otherwise, so 5 gives 1, while 0, -3 and
  // NaN give -1.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, -1}},     {{0, 0, 5}, {0, 0, 1}},        {{-0.0, 0, 2}, {-0.0, 0, 1}},
      {{1e-300, 0, 0}, {1e-300, 0, 0}}, {{0, 0, -3}, {0, 0, -1}}, {{0, 0, nan}, {0, 0, -1}},
      {{0.5, 0.25, 7}, {0.5, 0.25, 7}},
  };
  for (const Case& c : cases) {
    RecordingDwgFiler writer;
    writer.WriteR13Extrusion(c.in);
    ASSERT_EQ(writer.items().size(), 1u);
    const DwgItem& written = writer.items()[0];
    EXPECT_EQ(written.value[2], c.out.z) << c.in.x << "," << c.in.y << "," << c.in.z;
    // -0.0 equals 0.0 in a plain comparison, so the sign bit is compared to show that x is passed
    // on untouched.
    EXPECT_EQ(std::signbit(written.value[0]), std::signbit(c.out.x));

    // The reader is given the raw input, not what the writer recorded, so reading has to apply the
    // rule by itself.
    RecordingDwgFiler reader({DwgItem::ofDoubles(DwgItem::Vector3d, c.in.x, c.in.y, c.in.z)});
    const QVGeVector3d read = reader.ReadR13Extrusion();
    EXPECT_EQ(read.x, c.out.x);
    EXPECT_EQ(read.y, c.out.y);
    EXPECT_EQ(read.z, c.out.z);
  }
}

TEST(DwgFilerBase, ComposedOperationsUseTheirTypedSlots) {
  RecordingDwgFiler writer;
  writer.WriteThickness(2.5);
  writer.WriteExtrusion(QVGeVector3d(0, 0, 0));
  QVGeMatrix3d m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      m(r, c) = r * 4 + c;
  writer.WriteMatrixInRowMajorOrder(m);
  FilerHelper::write3DPointAs2D(&writer, QVGePoint3d(1, 2, 3));
  const std::vector<std::string> lines = writer.lines();
  // One thickness, one extrusion, sixteen matrix elements and one point make 19 items. As m(r, c)
  // is r * 4 + c, the element at place i in row-major order has the value i.
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[0], "Double 2.5");
  EXPECT_EQ(lines[1], "Vector3d 0,0,0");  // no R13 rule for the plain extrusion
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(lines[2 + i], "Double " + std::to_string(i));
  EXPECT_EQ(lines[18], "Point2d 1,2");

  RecordingDwgFiler reader(writer.items());
  EXPECT_EQ(reader.ReadThickness(), 2.5);
  // The result is not needed, but the item has to be consumed before the matrix elements can be
  // read.
  reader.ReadExtrusion();
  QVGeMatrix3d back;
  reader.ReadMatrixInRowMajorOrder(back);
  EXPECT_EQ(back(2, 3), 11.0);
  // The two-dimensional read sets x and y only, so the 7 in z must survive.
  QVGePoint3d point(9, 9, 7);
  FilerHelper::read3DPointAs2D(&reader, point);
  EXPECT_EQ(point.x, 1.0);
  EXPECT_EQ(point.y, 2.0);
  EXPECT_EQ(point.z, 7.0);
}

// Each unsigned value is stored as the signed one with the same bits: 0xFF as Int8 -1, 65535 as
// Int16 -1. Reading converts back, so the full unsigned range survives.
TEST(DwgFilerBase, UnsignedWrappersGoThroughTheSignedSlots) {
  RecordingDwgFiler writer;
  writer.writeUInt8(0xFF);
  writer.writeUInt16(65535);
  writer.writeInt16(-1);
  writer.writeUInt32(0xFFFFFFFFu);
  writer.writeUInt64(5);
  writer.writeString(L"text");
  writer.writeItem(true);
  EXPECT_EQ(writer.lines(), (std::vector<std::string>{"Int8 -1", "Int16 -1", "Int16 -1", "Int32 -1", "Int64 5",
                                                       "String text", "Bool 1"}));

  RecordingDwgFiler reader(writer.items());
  unsigned char byte = 0;
  unsigned short word = 0;
  short signedWord = 0;
  unsigned int dword = 0;
  EXPECT_EQ(reader.readUInt8(&byte), QVDB::eOk);
  EXPECT_EQ(byte, 255);
  EXPECT_EQ(reader.readUInt16(&word), QVDB::eOk);
  EXPECT_EQ(word, 65535);
  reader.readInt16(&signedWord);
  EXPECT_EQ(signedWord, -1);
  reader.readUInt32(&dword);
  EXPECT_EQ(dword, 0xFFFFFFFFu);
  // The byte was read through the Int8 slot, so the UInt8 slot was not used.
  EXPECT_EQ(reader.readCount(DwgItem::UInt8), 0);
  // Steps over the recorded Int64 5 through the typed slot, since the readInt64 wrapper throws.
  reader.ReadInt64();
  wchar_t* text = nullptr;
  EXPECT_EQ(reader.readString(&text), QVDB::eOk);
  EXPECT_EQ(std::wstring(text), L"text");
  // readString hands over an allocated text, which the caller releases with QVFree.
  QVFree(text);
  bool flag = false;
  reader.readBool(&flag);
  EXPECT_TRUE(flag);
}

TEST(DwgFilerBase, ProcessAddressesStayInsideInProcessFilers) {
  int target = 0;
  RecordingDwgFiler copy(QVDB::kCopyFiler);
  EXPECT_EQ(copy.writeAddress(&target), QVDB::eOk);
  ASSERT_EQ(copy.items().size(), 1u);
  EXPECT_EQ(copy.items()[0].bytes.size(), sizeof(void*));
  RecordingDwgFiler copyReader(copy.items(), QVDB::kCopyFiler);
  void* back = nullptr;
  EXPECT_EQ(copyReader.readAddress(&back), QVDB::eOk);
  EXPECT_EQ(back, &target);

  // A file filer's data reaches files and round-trip data: no address.
  RecordingDwgFiler file(QVDB::kFileFiler);
  EXPECT_EQ(file.writeAddress(&target), QVDB::eNotApplicable);
  // The cast selects the overload for addresses, which must refuse just as writeAddress does.
  EXPECT_EQ(file.writeItem(static_cast<const void*>(&target)), QVDB::eNotApplicable);
  EXPECT_TRUE(file.items().empty());
  // Starts non-null, to show that a refused read still clears the caller's pointer.
  void* none = &target;
  RecordingDwgFiler fileReader(QVDB::kFileFiler);
  EXPECT_EQ(fileReader.readAddress(&none), QVDB::eNotApplicable);
  EXPECT_EQ(none, nullptr);
}

TEST(DwgFilerBase, UnimplementedWrappersLogAndThrowUnderTheirNames) {
  RecordingDwgFiler filer;
  QVDbHandle handle;
  std::int64_t i64 = 0;
  std::uint64_t u64 = 0;
  ads_binary chunk{0, nullptr};
  QVDbHardOwnershipId hard;
  QVDbSoftPointerId soft;
  QVDB::MaintenanceReleaseVersion maintenance;
  // Pairs the name expected in the message with a call. Several calls use readItem or writeItem,
  // which must end in the wrapper for the argument's type and report that wrapper's name.
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"extendedDwgMaintenanceReleaseVersion", [&] { filer.extendedDwgMaintenanceReleaseVersion(maintenance); }},
      {"getAuditInfo", [&] { filer.getAuditInfo(); }},
      {"readInt64", [&] { filer.readInt64(&i64); }},
      {"writeInt64", [&] { filer.writeInt64(i64); }},
      {"readUInt64", [&] { filer.readUInt64(&u64); }},
      {"readBChunk", [&] { filer.readBChunk(&chunk); }},
      {"writeBChunk", [&] { filer.writeItem(chunk); }},
      {"readQVDbHandle", [&] { filer.readItem(&handle); }},
      {"writeQVDbHandle", [&] { filer.writeQVDbHandle(handle); }},
      {"readHardOwnershipId", [&] { filer.readItem(&hard); }},
      {"writeHardOwnershipId", [&] { filer.writeHardOwnershipId(hard); }},
      {"readSoftPointerId", [&] { filer.readSoftPointerId(&soft); }},
      {"writeSoftPointerId", [&] { filer.writeItem(soft); }},
  };
  for (const auto& c : cases) {
    // Dropping earlier lines lets the count of one below belong to this case alone.
    qvtest::clearLoggedLines();
    EXPECT_EQ(thrownText(c.second), "The method or operation '" + c.first + "' is not implemented.");
    ASSERT_EQ(qvtest::loggedLines("dev").size(), 1u) << c.first;
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // text after the colon open.
    EXPECT_EQ(qvtest::loggedLines("dev")[0].rfind("[dev] [error] not implemented " + c.first + ": ", 0), 0u);
  }
  EXPECT_TRUE(filer.items().empty());
}

// Of the five entries the null and the erased id are left out of a file, and the count is already
// reduced to 3 to match what follows. The repeated a stays. A copy filer keeps all five in their
// places.
TEST_F(IdArrays, FileFilerWritesTheCountOfLiveIdsBeforeThem) {
  QVDbObjectIdArray ids;
  for (const QVDbObjectId& id : {a, QVDbObjectId(), b, erased, a})
    ids.push_back(id);
  RecordingDwgFiler file;
  file.WriteSoftPointerIdArray(ids);
  EXPECT_EQ(file.lines(), (std::vector<std::string>{"Int32 3", "SoftPointerId A", "SoftPointerId B",
                                                     "SoftPointerId A"}));

  RecordingDwgFiler copy(QVDB::kCopyFiler);
  copy.WriteHardPointerIdArray(ids);
  EXPECT_EQ(copy.lines(), (std::vector<std::string>{"Int32 5", "HardPointerId A", "HardPointerId null",
                                                     "HardPointerId B", "HardPointerId E", "HardPointerId A"}));
}

TEST_F(IdArrays, WrittenArraysReadBackThroughOneSequence) {
  QVDbObjectIdArray ids;
  for (const QVDbObjectId& id : {a, erased, b})
    ids.push_back(id);
  RecordingDwgFiler writer;
  writer.WriteSoftPointerIdArray(ids);
  RecordingDwgFiler reader(writer.items());
  QVDbObjectIdArray back;
  reader.ReadSoftPointerIdArray(back, false);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], a);
  EXPECT_EQ(back[1], b);
  // Nothing is left over, so the written count matched the number of ids behind it.
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST_F(IdArrays, ReadingDropsNullIdsAndFilteringDropsMissingAndRepeatedOnes) {
  const std::vector<DwgItem> recorded = {
      DwgItem::ofInt(DwgItem::Int32, 5),           DwgItem::ofId(DwgItem::SoftPointerId, a),
      DwgItem::ofId(DwgItem::SoftPointerId, {}),    DwgItem::ofId(DwgItem::SoftPointerId, empty),
      DwgItem::ofId(DwgItem::SoftPointerId, a),     DwgItem::ofId(DwgItem::SoftPointerId, b),
  };
  struct Case {
    QVDB::FilerType type;
    bool filtered;
    std::vector<QVDbObjectId> expected;
  };
  // A file filer drops the null id; with filtering it also drops the id without an object and the
  // second a, leaving a and b. Copy and undo filers return all five entries, even when filtering
  // is asked for.
  const Case cases[] = {
      {QVDB::kFileFiler, false, {a, empty, a, b}},
      {QVDB::kFileFiler, true, {a, b}},
      {QVDB::kCopyFiler, false, {a, {}, empty, a, b}},
      {QVDB::kUndoFiler, true, {a, {}, empty, a, b}},
  };
  for (const Case& c : cases) {
    // Reading consumes the recording, so each case plays it from the start.
    RecordingDwgFiler reader(recorded, c.type);
    QVDbObjectIdArray ids;
    ids.push_back(b);  // replaced, not appended to
    reader.ReadSoftPointerIdArray(ids, c.filtered);
    ASSERT_EQ(ids.size(), c.expected.size()) << c.type << " " << c.filtered;
    for (unsigned i = 0; i < ids.size(); ++i)
      EXPECT_EQ(ids[i], c.expected[i]) << i;
  }
}

TEST_F(IdArrays, LongArraysAreReadInChunks) {
  // The count exceeds one chunk of 65535, which leaves 4465 ids for a second step.
  std::vector<DwgItem> recorded = {DwgItem::ofInt(DwgItem::Int32, 70000)};
  for (int i = 0; i < 70000; ++i)
    recorded.push_back(DwgItem::ofId(DwgItem::HardPointerId, i % 2 ? a : b));
  RecordingDwgFiler reader(recorded);
  QVDbObjectIdArray ids;
  reader.ReadHardPointerIdArray(ids, false);
  EXPECT_EQ(ids.size(), 70000u);
  // One step to the first chunk's end, then to the count.
  EXPECT_EQ(ids.capacity(), 70000u);

  // The extra 1 is the count item at the front, which is then rewritten to match the 65535 ids
  // kept. An array that fills the chunk exactly must not grow beyond it.
  std::vector<DwgItem> firstChunk(recorded.begin(), recorded.begin() + 1 + 65535);
  firstChunk[0] = DwgItem::ofInt(DwgItem::Int32, 65535);
  RecordingDwgFiler chunkReader(firstChunk);
  QVDbObjectIdArray chunk;
  chunkReader.ReadHardPointerIdArray(chunk, false);
  EXPECT_EQ(chunk.capacity(), 65535u);
}

TEST_F(IdArrays, ACountBeyondTheDataFailsAtTheEndAndKeepsWhatWasRead) {
  // Taken as unsigned, -1 is a count of 4294967295 with a single id behind it. The read throws
  // when the recording runs out, and a is already in the array by then.
  RecordingDwgFiler reader({DwgItem::ofInt(DwgItem::Int32, -1), DwgItem::ofId(DwgItem::SoftPointerId, a)});
  QVDbObjectIdArray ids;
  EXPECT_THROW(reader.ReadSoftPointerIdArray(ids, false), std::runtime_error);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], a);
  // Space is reserved by the chunk and not by the stated count, so a huge count cannot cause a
  // huge allocation before the data ends.
  EXPECT_LE(ids.capacity(), QVDbDwgFiler::kIdArrayChunk);
}

}  // namespace
