// The object record streams: references between the file's handles and the
// database's ids, the text block of 2007 and later records, and whole
// records written and read back in the layout of every version.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "Database/StubEx.h"
#include "support/BitStrings.h"
#include "support/RecordStreams.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::bitsFrom;
using qvtest::bitString;
using qvtest::byteBits;
using qvtest::packed;

// Runs the action and returns the message of an exception of type E or of a class derived from it,
// so a std::out_of_range also counts as std::logic_error. Another type passes through and fails
// the test, while a normal return gives the text "no exception", which can't match an expected
// message.
template <class E>
std::string failure(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& e) {
    return e.what();
  }
  return "no exception";
}

class RecordStreams : public ::testing::Test {
 protected:
  // Streams take database and version from this controller, so both are set before a test opens
  // one. A test that needs another version sets it on the controller before it writes or reads.
  void SetUp() override {
    qvtest::registerObjectClasses();
    controller.SetDatabase(&db);
    controller.setDwgVersion(QVDB::kDHL_1015);
  }
  // The id of an object of the database at `handle`.
  QVDbObjectId liveId(std::uint64_t handle) {
    // The lookup with false makes no id, so a null result means the handle is new and gets an
    // object here. An id that idOf made earlier is returned as it stands, still without an object;
    // call liveId first for a handle that needs one.
    QVDbObjectId id;
    db.getAcDbObjectId(id, false, QVDbHandle(handle), 0);
    if (id.isNull()) {
      EXPECT_EQ(db.addAcDbObject(id, new qvtest::TestObject, QVDbObjectId(), QVDbHandle(handle)), QVDB::eOk);
    }
    return id;
  }
  // The lookup with true makes the id when the handle is new, but adds no object to it. Repeated
  // calls give the same id, so tests can compare against it.
  QVDbObjectId idOf(std::uint64_t handle) {
    QVDbObjectId id;
    db.getAcDbObjectId(id, true, QVDbHandle(handle), 0);
    return id;
  }
  // The stub shows what a stream did to an id: the owner it set and the marks it left.
  QVDbStub* stubOf(std::uint64_t handle) { return static_cast<QVDbStub*>(idOf(handle)); }

  // The controller holds a pointer to the database, so the database is declared first: members are
  // destroyed in reverse order and the controller goes before it.
  QVDbDatabase db{false, false};
  QVDbFilerController controller;
};

// ------------------------------------------------------------ references

TEST_F(RecordStreams, ReferenceCodesResolveAgainstTheCurrentObject) {
  // The high four bits of the first byte are the code, the low four the number of handle bytes
  // that follow. Codes 2 to 5 carry the handle itself; the others count from the current object,
  // 0x100 here: 6 is plus one (0x101), 8 minus one (0xFF), 10 plus an offset (0x100 + 5), 12 minus
  // an offset (0x100 - 5 = 0xFB). With no offset bytes, code 12 means the object itself.
  const struct {
    std::string bytes;
    std::uint64_t handle;
    QVDB::ReferenceType type;
  } cases[] = {
      {byteBits({0x21, 0x50}), 0x50, QVDB::kSoftOwnershipRef},
      {byteBits({0x31, 0x51}), 0x51, QVDB::kHardOwnershipRef},
      {byteBits({0x41, 0x52}), 0x52, QVDB::kSoftPointerRef},
      {byteBits({0x51, 0x53}), 0x53, QVDB::kHardPointerRef},
      {byteBits({0x60}), 0x101, QVDB::kSoftPointerRef},
      {byteBits({0x80}), 0xFF, QVDB::kSoftPointerRef},
      {byteBits({0xA1, 0x05}), 0x105, QVDB::kSoftPointerRef},
      {byteBits({0xC1, 0x05}), 0xFB, QVDB::kSoftPointerRef},
      {byteBits({0xC0}), 0x100, QVDB::kSoftPointerRef},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const QVDB::BitBinaryData data = bitsFrom(c.bytes);
    QVDwgFileSplitStream s;
    // The bytes hold one run of references and no separate handle part, so the stream has to take
    // them from the data.
    s.separateIds(false);
    s.OpenR(&data, &controller);
    s.setCurrentObject(stubOf(0x100));
    // Eight of the nine rows expect another type, so a read that left the variable alone would
    // show.
    QVDB::ReferenceType type = QVDB::kHardOwnershipRef;
    const QVDbObjectId id = s.ReadObjectId(&type);
    EXPECT_EQ(id.handle(), QVDbHandle(c.handle));
    EXPECT_EQ(type, c.type);
    // The array ends with its reference, so a handle length taken wrongly would leave bits over or
    // run past the end.
    EXPECT_TRUE(s.isEof());
  }
}

// Both offsets start from zero, not from the reference read before: after handle 1, the bytes A1
// 07 give 7 and not 8.
TEST_F(RecordStreams, WithoutCurrentObjectRelativeCodesCountFromZero) {
  const QVDB::BitBinaryData data = bitsFrom(byteBits({0x60, 0xA1, 0x07}));
  QVDwgFileSplitStream s;
  s.separateIds(false);
  s.OpenR(&data, &controller);
  EXPECT_EQ(s.ReadSoftPointerId().handle(), QVDbHandle(1));
  EXPECT_EQ(s.ReadSoftPointerId().handle(), QVDbHandle(7));
}

TEST_F(RecordStreams, UnknownReferenceCodesNeedRecovery) {
  // These are the codes the reader does not know; the other eight, 2 to 6, 8, 10 and 12, appear in
  // the table of the test for relative codes. The shift puts the code in the high half and leaves
  // a count of zero handle bytes, so the error comes from the code itself.
  for (unsigned code : {0u, 1u, 7u, 9u, 11u, 13u, 14u, 15u}) {
    SCOPED_TRACE(code);
    const QVDB::BitBinaryData data = bitsFrom(byteBits({code << 4}));
    QVDwgFileSplitStream s;
    s.separateIds(false);
    s.OpenR(&data, &controller);
    EXPECT_EQ(failure<std::logic_error>([&] { s.ReadHardPointerId(); }), "Data need recovery.");
  }
}

TEST_F(RecordStreams, OwnershipReadsGiveOwnersAndMarksHardPointersMarkToo) {
  QVDbStub* owner = stubOf(0x100);
  QVDbStub* owned = stubOf(0x50);
  QVDbStub* ownedElsewhere = stubOf(0x51);
  QVDbStub* pointed = stubOf(0x52);
  QVDbStub* soft = stubOf(0x53);
  // This stub has an owner before the read. Reading an ownership reference to it from 0x100 must
  // not take it away from 0x7, whereas 0x50, which has no owner, is given the current object.
  ownedElsewhere->SetOwner(stubOf(0x7));
  // Four references of two bytes each, in the order of the reads below: hard owner of 0x50, soft
  // owner of 0x51, hard pointer to 0x52, soft pointer to 0x53.
  const QVDB::BitBinaryData data = bitsFrom(byteBits({0x31, 0x50, 0x21, 0x51, 0x51, 0x52, 0x41, 0x53}));
  QVDwgFileSplitStream s;
  s.separateIds(false);
  s.OpenR(&data, &controller);
  // The current object is what an ownership read enters as owner, so it has to be set before the
  // first of them.
  s.setCurrentObject(owner);
  EXPECT_EQ(static_cast<QVDbStub*>(s.ReadHardOwnershipId()), owned);
  EXPECT_EQ(static_cast<QVDbStub*>(s.ReadSoftOwnershipId()), ownedElsewhere);
  EXPECT_EQ(static_cast<QVDbStub*>(s.ReadHardPointerId()), pointed);
  EXPECT_EQ(static_cast<QVDbStub*>(s.ReadSoftPointerId()), soft);
  EXPECT_EQ(owned->OwnerId(), owner);
  EXPECT_EQ(ownedElsewhere->OwnerId(), stubOf(0x7));
  EXPECT_EQ(pointed->OwnerId(), nullptr);
  // Reads report ownership and hard references to the controller.
  EXPECT_TRUE(owned->Flags(QVDbStubImpl::kVisited));
  // The visited mark is set even where the owner stays as it was, so marking does not depend on
  // ownership being assigned.
  EXPECT_TRUE(ownedElsewhere->Flags(QVDbStubImpl::kVisited));
  EXPECT_TRUE(pointed->Flags(QVDbStubImpl::kHardPointerMark));
  EXPECT_FALSE(pointed->Flags(QVDbStubImpl::kVisited));
  // A soft pointer leaves neither mark on its target.
  EXPECT_FALSE(soft->Flags(QVDbStubImpl::kHardPointerMark | QVDbStubImpl::kVisited));
}

TEST_F(RecordStreams, WrittenReferencesCarryAbsoluteHandles) {
  const QVDbObjectId live = liveId(0x1234);
  const QVDbObjectId empty = idOf(0x77);  // neither object nor loader: not valid
  const QVDbObjectId erased = idOf(0x78);
  // Erased without being held by a save. As an owned object it is written as the null reference 30
  // and gets no visited mark.
  static_cast<QVDbStub*>(erased)->SetFlags(QVDbStub::kErased, QVDbStub::kErased);
  QVDB::BinaryData data;
  QVDB::BinaryData ids;
  QVDwgFileSplitStream s;
  // With a second array given, references go to it and the data array gets none of them, which is
  // why the data position is still 0 after seven writes.
  s.OpenW(&data, &ids, &controller);
  s.WriteHardOwnershipId(live);
  s.WriteHardOwnershipId(erased);
  s.WriteSoftOwnershipId(QVDbObjectId::kNull);
  s.WriteHardPointerId(empty);
  s.WriteHardPointerId(QVDbObjectId::kNull);
  s.WriteSoftPointerId(empty);
  s.WriteSoftPointerId(live);
  EXPECT_EQ(s.tell(), 0);
  // A pointer to a handle the drawing lacks keeps it, soft or hard: the
  // file gives back the reference it had (an owner's among them).
  EXPECT_EQ(bitString(ids, s.handleStream().tell()),
            packed(byteBits({0x32, 0x12, 0x34, 0x30, 0x20, 0x51, 0x77, 0x50, 0x41, 0x77, 0x42, 0x12, 0x34})));
  EXPECT_TRUE(static_cast<QVDbStub*>(live)->Flags(QVDbStubImpl::kVisited));
  EXPECT_FALSE(static_cast<QVDbStub*>(erased)->Flags(QVDbStubImpl::kVisited));
}

// A pointer to an erased object names its handle, unless a save held the
// object when it began: the file leaves such an object out, and a pointer
// to it is null.
TEST_F(RecordStreams, PointersToAnObjectTheSaveLeavesOutAreNull) {
  const QVDbObjectId erasedBefore = liveId(0x81);
  const QVDbObjectId leftOut = liveId(0x82);
  const QVDbObjectId held = liveId(0x83);
  static_cast<QVDbStub*>(erasedBefore)->SetFlags(QVDbStub::kErased, QVDbStub::kErased);
  // Both marks together make the pointer null: the bytes are 50 and 40, a code with no handle.
  // Either mark alone, as on the other two ids, keeps the handle.
  static_cast<QVDbStub*>(leftOut)->SetFlags(QVDbStub::kErased | QVDbStubImpl::kHeldBySave, ~0u);
  static_cast<QVDbStub*>(held)->SetFlags(QVDbStubImpl::kHeldBySave, QVDbStubImpl::kHeldBySave);
  QVDB::BinaryData data;
  QVDB::BinaryData ids;
  QVDwgFileSplitStream s;
  s.OpenW(&data, &ids, &controller);
  // The hard form comes before the soft one for each id, so the expected bytes run in pairs: 51 81
  // 41 81, then 50 40, then 51 83 41 83.
  for (const QVDbObjectId& id : {erasedBefore, leftOut, held}) {
    s.WriteHardPointerId(id);
    s.WriteSoftPointerId(id);
  }
  EXPECT_EQ(bitString(ids, s.handleStream().tell()),
            packed(byteBits({0x51, 0x81, 0x41, 0x81, 0x50, 0x40, 0x51, 0x83, 0x41, 0x83})));
}

// The writer compares the bytes the offset needs with those the handle needs, and takes the offset
// on a tie. From 0x10 to 0x1234 both need two, so it writes A2 with 0x1224; from 0x1234 to 0x10
// the offset 0x1224 needs two and the handle one, so it writes 41 10. A null handle stays
// absolute, since an offset could not say that there is no reference.
TEST_F(RecordStreams, RelativeReferencesTakeTheShortestForm) {
  const struct {
    std::uint64_t base;
    std::uint64_t handle;
    std::string bytes;
  } cases[] = {
      {0x100, 0x101, byteBits({0x60})},
      {0x100, 0xFF, byteBits({0x80})},
      {0x2000, 0x2000, byteBits({0xC0})},
      {0x100, 0, byteBits({0x40})},
      {0x10, 0x1234, byteBits({0xA2, 0x12, 0x24})},
      {0x1000000, 0x10, byteBits({0x41, 0x10})},
      {0x1234, 0x10, byteBits({0x41, 0x10})},
      {0x1234, 0x234, byteBits({0xC2, 0x10, 0x00})},
      {0x10, 0x30, byteBits({0xA1, 0x20})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    QVDB::BinaryData out;
    QVDwgFileStream s;
    s.OpenW(&out, &controller);
    // The written offset depends on the base, and the bytes don't record it. A reader gets the
    // right handle just when its current object has the same handle, as set on the reading stream
    // below.
    s.WriteBitRelativeHRef(c.base, c.handle);
    EXPECT_EQ(bitString(out, s.tell()), packed(c.bytes));
    s.Close();
    // What the split stream reads from it.
    QVDwgFileSplitStream r;
    r.separateIds(false);
    r.OpenR(&out, &controller);
    r.setCurrentObject(stubOf(c.base));
    EXPECT_EQ(r.ReadSoftPointerId().handle(), QVDbHandle(c.handle));
  }
}

// This stream has one array, so references stand among the data in the order written. Each has its
// type as code and the shortest run of handle bytes: 0x2A takes one, 0x1234 two, and null none,
// which leaves 40.
TEST_F(RecordStreams, TheFileStreamKeepsReferencesInlineAndAbsolute) {
  QVDB::BinaryData out;
  QVDwgFileStream s;
  s.OpenW(&out, &controller);
  EXPECT_EQ(s.filerType(), QVDB::kFileFiler);
  EXPECT_TRUE(s.isPersistentMode());
  EXPECT_EQ(s.controller(), &controller);
  EXPECT_EQ(s.database(), &db);
  EXPECT_EQ(s.DwgVersion(), QVDB::kDHL_1015);
  s.WriteObjectId(idOf(0x2A), QVDB::kHardOwnershipRef);
  s.WriteBitHRef(QVDB::kHardPointerRef, 0x1234);
  s.WriteBitHRef(QVDB::kSoftPointerRef, 0);
  EXPECT_EQ(bitString(out, s.tell()), packed(byteBits({0x31, 0x2A, 0x52, 0x12, 0x34, 0x40})));
  s.Close();
  QVDwgFileStream r;
  r.OpenR(&out, &controller);
  QVDB::ReferenceType type;
  EXPECT_EQ(r.ReadObjectId(&type), idOf(0x2A));
  EXPECT_EQ(type, QVDB::kHardOwnershipRef);
  QVDbHandle h;
  // The raw form hands back the handle and its type without turning the handle into an id.
  EXPECT_EQ(r.ReadBitHRef(h), QVDB::kHardPointerRef);
  EXPECT_EQ(h, QVDbHandle(0x1234));
  // A null reference still carries its type: the id is null, but the code 4 comes back as a soft
  // pointer.
  EXPECT_EQ(r.ReadObjectId(&type), QVDbObjectId::kNull);
  EXPECT_EQ(type, QVDB::kSoftPointerRef);
}

// A reading stream answers the version of the controller it was opened or
// last given, in each of its sub-streams, never one of an earlier opening.
TEST_F(RecordStreams, AReadingStreamAnswersTheVersionOfItsController) {
  // An empty array is enough, since the stream is asked for its version and never reads a bit.
  const QVDB::BinaryData none;
  QVDbFilerController other;
  other.setDwgVersion(QVDB::kDHL_1024);
  QVDwgR24FileSplitStream s;
  s.OpenR(&none, &controller);
  EXPECT_EQ(s.DwgVersion(), QVDB::kDHL_1015);
  EXPECT_EQ(s.handleStream().DwgVersion(), QVDB::kDHL_1015);
  s.setController(&other);
  EXPECT_EQ(s.DwgVersion(), QVDB::kDHL_1024);
  s.Close();
  // The version changes between two openings of the same stream. The second must answer 1032,
  // neither the 1015 of the first opening nor the 1024 of the other controller.
  controller.setDwgVersion(QVDB::kDHL_1032);
  s.OpenR(&none, &controller);
  EXPECT_EQ(s.DwgVersion(), QVDB::kDHL_1032);
  EXPECT_EQ(s.handleStream().DwgVersion(), QVDB::kDHL_1032);
  s.Close();
  // Opening without a controller is allowed, and the version then falls back to the default
  // instead of staying at the last one.
  s.OpenR(&none, nullptr);
  EXPECT_EQ(s.DwgVersion(), QVDbFiler::kDefaultDwgVersion);
  s.Close();
  // A writer follows its controller as it goes.
  QVDB::BinaryData out;
  QVDwgFileStream w;
  w.OpenW(&out, &controller);
  // The version is changed after the writer was opened and has to show at once. Tests that set the
  // version after OpenW rely on this.
  controller.setDwgVersion(QVDB::kDHL_1021);
  EXPECT_EQ(w.DwgVersion(), QVDB::kDHL_1021);
}

TEST_F(RecordStreams, HandlesBecomeIdsOfTheDatabase) {
  QVDwgFileStream s;
  const QVDB::BinaryData none;
  s.OpenR(&none, &controller);
  EXPECT_EQ(s.HandleToId(QVDbHandle()), QVDbObjectId::kNull);
  // A handle the database has not seen gets an id on the spot, and asking again gives the same
  // one. This lets a record refer to an object that is loaded later.
  const QVDbObjectId made = s.HandleToId(QVDbHandle(0x999));
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(made.handle(), QVDbHandle(0x999));
  EXPECT_EQ(s.HandleToId(QVDbHandle(0x999)), made);
  QVDbFilerController alone;
  // A controller without a database has nowhere to make ids, so even a handle known before gives
  // null.
  s.OpenR(&none, &alone);
  EXPECT_EQ(s.HandleToId(QVDbHandle(0x999)), QVDbObjectId::kNull);
}

TEST_F(RecordStreams, ReferenceItemsOfExtendedData) {
  QVDB::BinaryData out;
  QVDwgFileSplitStream w;
  w.OpenW(&out, &controller);
  const struct {
    // An item's code decides the reference type it is written with: 1005 and 330 are soft pointers
    // (4), 340 a hard pointer (5), 350 soft ownership (2) and 360 hard ownership (3). The last
    // item is a null handle and has to come back as zero, not be dropped.
    int code;
    std::uint64_t handle;
  } items[] = {{1005, 0x1A}, {330, 0x1B}, {340, 0x1C}, {350, 0x1D}, {360, 0}};
  for (const auto& item : items) {
    w.WriteInt16(static_cast<short>(item.code));
    w.writeHandleParts(item.code == 1005 || item.code == 330 ? 4 : item.code == 340 ? 5 : item.code == 350 ? 2 : 3,
                       static_cast<long>(item.handle));
  }
  w.Close();
  QVDwgFileSplitStream r;
  r.separateIds(false);
  r.OpenR(&out, &controller);
  // The first buffer is a list head that takes no part in the comparison. Each read hangs one new
  // item behind the tail it is given, so the tail must move on before the next read.
  resbuf* head = newRb(1001);
  resbuf* tail = head;
  for (size_t i = 0; i < std::size(items); ++i) {
    r.readResBuf(tail);
    tail = tail->next;
  }
  resbuf* rb = head->next;
  for (const auto& item : items) {
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->restype, item.code);
    EXPECT_EQ(ResBufHelper::getHandle(rb), QVDbHandle(item.handle));
    rb = rb->next;
  }
  // The handle kind keeps its handle as text.
  ASSERT_NE(ResBufHelper::getString(head->next), nullptr);
  EXPECT_EQ(*ResBufHelper::getString(head->next), QVDB::String(L"1A"));
  // Releases the whole chain from its head, the items that the reads added included.
  relRb(head);
}

// ------------------------------------------------------------ text block

class TextBlocks : public RecordStreams {
 protected:
  // A stream of `version` that appends a text block of `bits` bits after
  // one bit of data; returns the bits after the data bit.
  std::string block(int version, unsigned long bits) {
    // The version decides how the size words are coded, so it is set before anything is appended.
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    QVDB::BinaryData text((bits + 7) / 8, 0xFF);
    QVDB::BinaryData out;
    QVDwgFileStream s;
    s.OpenW(&out, &controller);
    // The single bit moves the block off a byte boundary, so the appending has to shift the text
    // and can't copy whole bytes. The caller never sees it, as the result starts after it.
    s.WriteBool(false);
    QVDwgR21FileSplitStream::appendStrData(&s, text, bits);
    return bitString(out, s.tell()).substr(1);
  }
};

TEST_F(TextBlocks, SizeWordsAndFlagFollowTheText) {
  // Without text there is no size word, just a clear flag.
  EXPECT_EQ(block(27, 0), "0");
  // The size stands behind the text because a reader finds it from the end: flag first, then the
  // size word before it, then the text before that. The word has its low byte first, so 40 bits
  // give 28 00.
  EXPECT_EQ(block(27, 40), std::string(40, '1') + packed(byteBits({0x28, 0x00})) + "1");
  // Three bits come from an array of one byte; the five left over in that byte are not written.
  EXPECT_EQ(block(27, 3), "111" + packed(byteBits({0x03, 0x00})) + "1");
  // 0x8000 bits: two words, the lower one flagged, before and from 28.
  for (int version : {27, 28, 33})
    EXPECT_EQ(block(version, 0x8000), std::string(0x8000, '1') + packed(byteBits({0x01, 0x00, 0x00, 0x80})) + "1");
}

TEST_F(TextBlocks, SizesBeyondTheCodingAreTooLarge) {
  QVDB::BinaryData out;
  QVDwgFileStream s;
  s.OpenW(&out, &controller);
  // The stream is already open and follows its controller, so changing the version here changes
  // the limit of the next call. Below 28 a size has 15 bits in the first word and 16 in the
  // second, 31 together, and 0x80000000 is the first that needs 32.
  controller.setDwgVersion(QVDB::kDHL_1021);
  EXPECT_EQ(failure<std::logic_error>([&] { QVDwgR21FileSplitStream::appendStrData(&s, QVDB::BinaryData(), 0x80000000ul); }),
            "eDataTooLarge");
  controller.setDwgVersion(QVDB::kDHL_1032);
  // From 28 each word adds 15 bits. The size here is 2 to the power of 60, one more than four such
  // words can hold. The array is empty in both calls, yet the error names the size.
  EXPECT_EQ(failure<std::logic_error>(
                [&] { QVDwgR21FileSplitStream::appendStrData(&s, QVDB::BinaryData(), 0x1000000000000000ul); }),
            "eDataTooLarge");
  // Nothing was written by the failures.
  EXPECT_EQ(s.tell(), 0);
  // A block the array does not hold is refused too.
  EXPECT_THROW(QVDwgR21FileSplitStream::appendStrData(&s, QVDB::BinaryData(2, 0), 17), std::logic_error);
}

TEST_F(TextBlocks, SizeWordsDecodeBackToTheirSize) {
  for (int version : {27, 33}) {
    // The sizes lie around the step from one word to two: 0x7FFF is the largest for one word,
    // 0x8000 the smallest for two. 0x12345 splits into 2 in the upper word and 0x2345 in the
    // lower.
    for (unsigned long bits : {0ul, 1ul, 40ul, 0x7FFFul, 0x8000ul, 0x12345ul}) {
      SCOPED_TRACE(std::to_string(version) + ": " + std::to_string(bits));
      controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
      QVDB::BinaryData out;
      QVDwgFileStream s;
      s.OpenW(&out, &controller);
      s.WriteInt16(5);
      const long start = s.tell();
      QVDwgR21FileSplitStream::appendStrData(&s, QVDB::BinaryData((bits + 7) / 8, 0x5A), bits);
      // The end goes in as the bit after the flag and comes back as the bit after the text, with
      // flag and size words taken off. With no text just the flag goes, and the end is the start
      // again.
      unsigned long end = static_cast<unsigned long>(s.tell());
      // A value that none of the sizes has, so that a call which did not set it, for a clear flag
      // above all, would be seen.
      unsigned long size = 99;
      QVDwgR21FileSplitStream::ReadStrDataLength(&s, end, size);
      EXPECT_EQ(size, bits);
      EXPECT_EQ(end, static_cast<unsigned long>(start) + bits);
    }
  }
}

TEST_F(TextBlocks, LongSizeChainsFrom28) {
  // Words, lowest part last: 30..44 = 3, 15..29 = 2 (flagged), 0..14 = 1
  // (flagged).
  const QVDB::BitBinaryData words = bitsFrom(byteBits({0x03, 0x00, 0x02, 0x80, 0x01, 0x80}) + "1");
  // This stream has no controller, and the chain is still followed to its third word.
  QVDwgStream s;
  s.OpenR(&words);
  // The array has 49 bits: the flag and three words of 16. Reading them backwards uses it up, so
  // the end comes to 0.
  unsigned long end = words.getBitSize();
  unsigned long size = 0;
  QVDwgR21FileSplitStream::ReadStrDataLength(&s, end, size);
  EXPECT_EQ(size, (3ul << 30) | (2ul << 15) | 1ul);
  EXPECT_EQ(end, 0u);
  // Below 28 the second word gives all its 16 bits and ends the chain.
  const QVDB::BitBinaryData older = bitsFrom(byteBits({0xFF, 0x00, 0x02, 0x00, 0x01, 0x80}) + "1");
  controller.setDwgVersion(QVDB::kDHL_1021);
  QVDwgFileStream r;
  r.OpenR(&older, &controller);
  // The same 49 bits lose the flag and two words, 33 in all, and the end stops at 16. The first
  // word, 00FF, stays unread and adds nothing to the size.
  end = older.getBitSize();
  QVDwgR21FileSplitStream::ReadStrDataLength(&r, end, size);
  EXPECT_EQ(size, (2ul << 15) | 1ul);
  EXPECT_EQ(end, 16u);
}

TEST_F(TextBlocks, ExtractingSplitsDataAndText) {
  // The last bit is a clear flag. It goes and nothing else does: 13 bits become 12, and the string
  // part is empty.
  QVDB::BitBinaryData data = bitsFrom("1011" + byteBits({0xAA}) + "0");
  QVDB::BitBinaryData strings;
  QVDwgR21FileSplitStream::extractStrData(data, strings);
  EXPECT_EQ(data.getBitSize(), 12u);
  EXPECT_EQ(strings.getBitSize(), 0u);

  // Data 3 bits, text 10 bits, one size word, flag.
  QVDB::BitBinaryData both = bitsFrom("101" + std::string("1100110011") + byteBits({0x0A, 0x00}) + "1");
  QVDwgR21FileSplitStream::extractStrData(both, strings);
  EXPECT_EQ(both.getBitSize(), 3u);
  EXPECT_EQ(bitString(both, 3), "101");
  EXPECT_EQ(strings.getBitSize(), 10u);
  EXPECT_EQ(bitString(strings, 10), "1100110011");

  // An array without bits has no flag to look at, which is an error and not the same as having no
  // text.
  QVDB::BitBinaryData empty;
  EXPECT_EQ(failure<std::logic_error>([&] { QVDwgR21FileSplitStream::extractStrData(empty, strings); }),
            "Out of Range");
  // A size larger than what precedes it.
  QVDB::BitBinaryData damaged = bitsFrom("1" + byteBits({0x0A, 0x00}) + "1");
  EXPECT_THROW(QVDwgR21FileSplitStream::extractStrData(damaged, strings), std::logic_error);
}

// The bit-data form appends at the data's last bit with the 2007 size words
// and the split takes both parts back.
TEST(R21SplitStream, AppendedStringDataSplitOffAgain) {
  // The rows cover text after a partial byte, text with no data before it, a text of 40001 bits
  // that needs two size words, and no text.
  const struct {
    std::string data;
    std::string text;
  } cases[] = {
      {"101", "1100110011"},
      {"", "1"},
      {"10110011", std::string(40000, '1') + "0"},
      {"1", ""},
  };
  for (const auto& c : cases) {
    // The trace number holds both lengths: data bits times 100000 plus text bits, so 300010 is the
    // row with 3 and 10.
    SCOPED_TRACE(c.data.size() * 100000 + c.text.size());
    QVDB::BitBinaryData both = bitsFrom(c.data);
    // Bytes past the bit count are not data.
    both.push_back(0xFF);
    // The count goes back to the real data after the extra byte was added. Appending has to start
    // at this bit and overwrite the ones behind it, or they would turn up in the text.
    both.setBitSize(static_cast<unsigned long>(c.data.size()));
    const QVDB::BitBinaryData text = bitsFrom(c.text);
    QVDwgR21FileSplitStream::appendStrData(both, text);
    if (c.text.empty()) {
      // No text: the flag alone, clear.
      EXPECT_EQ(both.getBitSize(), c.data.size() + 1);
      EXPECT_EQ(bitString(both, both.getBitSize()), c.data + "0");
      continue;
    }
    QVDB::BitBinaryData strings;
    QVDwgR21FileSplitStream::extractStrData(both, strings);
    EXPECT_EQ(bitString(both, both.getBitSize()), c.data);
    EXPECT_EQ(bitString(strings, strings.getBitSize()), c.text);
  }
}

// ---------------------------------------------------------- whole records

// One object record as the object writer and reader lay it out: type,
// handle, extended data with inline references, then fields, text and
// references.
struct Record {
  unsigned short type = 0x1F3;
  std::uint64_t handle = 0x100;
  // Holds a character outside the 16-bit range, so a round trip from 27 on also checks text that
  // one 16-bit unit per character can't carry.
  QVDB::String name = L"Layer \u00E9 \U0001F600";
  // Written between two strings that aren't empty, so losing it would put the second string in its
  // place.
  QVDB::String empty;
  QVDB::String second = L"second";
  // Doesn't fit into 16 bits, so the full integer form has to be used.
  int number = -70000;
  double real = 2.5;
  QVGePoint3d point{1.0, -2.0, 1e10};
  // Needs 41 bits, so a value cut to 32 would differ.
  std::int64_t big = 0x123456789AB;
};

class Records : public RecordStreams {
 protected:
  enum class Layout { Upto25, R21, R24 };

  // Makes the stream for a layout. The 2010 case leaves the switch and shares the last return, so
  // the function gives a stream whatever the value.
  static std::unique_ptr<QVDwgFileSplitStream> stream(Layout layout) {
    switch (layout) {
      case Layout::Upto25:
        return std::make_unique<QVDwgFileSplitStream>();
      case Layout::R21:
        return std::make_unique<QVDwgR21FileSplitStream>();
      case Layout::R24:
        break;
    }
    return std::make_unique<QVDwgR24FileSplitStream>();
  }

  // The text is 8-bit below 27: only what the drawing's code page holds.
  QVDB::String nameFor(int version) const { return version >= 27 ? rec.name : QVDB::String(L"Layer \u00E9"); }

  // Writes the record; returns the record's bytes and the handle stream's
  // start.
  QVDB::BinaryData write(int version, Layout layout, std::uint64_t& idStreamPos) {
    // The write order here and the order in read() have to stay the same, step for step, since
    // nothing in the record names its fields. The place of the data size depends on the version:
    // after the extended data up to 21, after the type from 22 to 27, and not in the record from
    // 28.
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    QVDB::BinaryData data, ids, strings;
    auto s = stream(layout);
    // The newer layouts collect their text in a third array, which the base class's OpenW does not
    // take. The cast serves both, as the 2010 stream is a 2007 stream too.
    if (layout == Layout::Upto25)
      s->OpenW(&data, &ids, &controller);
    else
      static_cast<QVDwgR21FileSplitStream&>(*s).OpenW(&data, &ids, &strings, &controller);
    s->WriteDwgType(rec.type);
    if (version >= 22 && version <= 27)
      s->reserveDataSizePos();
    s->WriteDbHandle(rec.handle);
    // References of the extended data stay between its items, so the split is off for this stretch
    // and on again for the fields.
    s->separateIds(false);
    s->WriteInt16(1);
    s->WriteSoftPointerId(liveId(0x300));
    s->separateIds(true);
    if (version <= 21)
      s->reserveDataSizePos();
    s->WriteString(nameFor(version));
    s->WriteInt32(rec.number);
    s->WriteHardOwnershipId(idOf(0x101));
    s->WriteString(rec.empty);
    s->WriteDouble(rec.real);
    s->WriteSoftPointerId(liveId(0x50));
    s->WritePoint3d(rec.point);
    s->WriteHardPointerId(idOf(0x200));
    s->WriteInt64(rec.big);
    s->WriteString(rec.second);
    s->WriteBool(true);
    s->Close();
    // Asked after Close, when the three arrays have been joined in the one returned and the start
    // of the handles is settled.
    idStreamPos = s->idStreamPos();
    return data;
  }

  struct Values {
    unsigned short type = 0;
    QVDbHandle handle;
    short xdataCode = 0;
    QVDbObjectId xdataRef;
    QVDB::String name, empty, second;
    int number = 0;
    QVDbObjectId owned, soft, hard;
    double real = 0;
    QVGePoint3d point;
    std::int64_t big = 0;
    bool last = false;
    bool atEnd = false;
  };

  // Reads the record as the object loader does, in the order written.
  Values read(int version, Layout layout, const QVDB::BinaryData& data, std::uint64_t handleBits) {
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    auto s = stream(layout);
    s->OpenR(&data, &controller);
    // Set before the fields are read, because the hard ownership read makes this object the owner
    // of 0x101, which expectRecord checks.
    s->setCurrentObject(stubOf(rec.handle));
    // From 28 the record doesn't say where its handles start, so the caller passes their length
    // and the start is counted back from the end. If the data is shorter than that length, the
    // unsigned subtraction wraps to a huge position, which the stream must refuse.
    if (version >= 28) {
      s->setIdStreamPos(8ull * data.size() - handleBits);
      s->ReadInitData();
    }
    Values v;
    v.type = s->ReadDwgType();
    // ReadInitData has to be called exactly where the writer reserved the size, or the size would
    // be taken for a field and each later read would be off.
    if (version >= 22 && version <= 27)
      s->ReadInitData();
    v.handle = s->ReadDbHandle();
    s->separateIds(false);
    v.xdataCode = s->ReadInt16();
    v.xdataRef = s->ReadSoftPointerId();
    s->separateIds(true);
    if (version <= 21)
      s->ReadInitData();
    v.name = s->ReadString();
    v.number = s->ReadInt32();
    v.owned = s->ReadHardOwnershipId();
    v.empty = s->ReadString();
    v.real = s->ReadDouble();
    v.soft = s->ReadSoftPointerId();
    v.point = s->ReadPoint3d();
    v.hard = s->ReadHardPointerId();
    v.big = s->ReadInt64();
    v.second = s->ReadString();
    v.last = s->ReadBool();
    // The data ends where the text or the handles begin.
    v.atEnd = s->isEof();
    s->Close();
    return v;
  }

  void expectRecord(const Values& v, int version) {
    EXPECT_EQ(v.type, rec.type);
    EXPECT_EQ(v.handle, QVDbHandle(rec.handle));
    EXPECT_EQ(v.xdataCode, 1);
    EXPECT_EQ(v.xdataRef, idOf(0x300));
    EXPECT_TRUE(v.name == nameFor(version));
    EXPECT_EQ(v.number, rec.number);
    EXPECT_EQ(v.owned, idOf(0x101));
    EXPECT_TRUE(v.empty.isEmpty());
    EXPECT_EQ(v.real, rec.real);
    EXPECT_EQ(v.soft, idOf(0x50));
    EXPECT_EQ(v.point, rec.point);
    EXPECT_EQ(v.hard, idOf(0x200));
    EXPECT_EQ(v.big, rec.big);
    EXPECT_TRUE(v.second == rec.second);
    EXPECT_TRUE(v.last);
    EXPECT_TRUE(v.atEnd);
    // Shows that the owned reference was read with the record's object as current one.
    EXPECT_EQ(stubOf(0x101)->OwnerId(), stubOf(rec.handle));
  }

  Record rec;
};

TEST_F(Records, EveryLayoutReadsBackWhatItWrote) {
  const struct {
    int version;
    Layout writer;
    Layout reader;
  } cases[] = {
      {21, Layout::Upto25, Layout::Upto25},
      {22, Layout::Upto25, Layout::Upto25},
      {23, Layout::Upto25, Layout::Upto25},
      {25, Layout::Upto25, Layout::Upto25},
      {27, Layout::R21, Layout::R21},
      // The object writer uses the 2010 stream for 2007 files; the reader
      // of 2007 files the 2007 stream.
      {27, Layout::R24, Layout::R21},
      {27, Layout::R24, Layout::R24},
      {29, Layout::R24, Layout::R24},
      {31, Layout::R24, Layout::R24},
      {33, Layout::R24, Layout::R24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + " writer " + std::to_string(static_cast<int>(c.writer)) +
                 " reader " + std::to_string(static_cast<int>(c.reader)));
    std::uint64_t idStreamPos = 0;
    const QVDB::BinaryData data = write(c.version, c.writer, idStreamPos);
    // The handle length runs from the start of the handles to the end of the last byte, padding
    // included. Taken from the whole record it leads read() back to the same start.
    expectRecord(read(c.version, c.reader, data, 8ull * data.size() - idStreamPos), c.version);
  }
}

TEST_F(Records, TheLayoutOf2007AndLater) {
  // Type 0x42, no text: the flag bit 0 stands right before the handles.
  for (int version : {27, 29}) {
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    QVDB::BinaryData data, ids, strings;
    QVDwgR24FileSplitStream s;
    s.OpenW(&data, &ids, &strings, &controller);
    s.WriteDwgType(0x42);
    if (version == 27)
      s.reserveDataSizePos();
    s.WriteHardPointerId(idOf(0x5));
    s.Close();
    const std::string type = version == 27 ? "01" + byteBits({0x42}) : "00" + byteBits({0x42});
    // The size counts the bits before the handles, itself and the flag included: 10 for the type,
    // 32 for the size, 1 for the flag, 43 in all. For 29 there is no such field, and the handles
    // start at bit 11.
    const std::string size = version == 27 ? byteBits({43, 0, 0, 0}) : "";
    const std::string expected = packed(type + size + "0" + byteBits({0x51, 0x05}));
    EXPECT_EQ(s.idStreamPos(), expected.size() - 16);
    EXPECT_EQ(bitString(data, expected.size()), expected);
  }
  // With text: the text's bits, its size word and the flag 1.
  controller.setDwgVersion(QVDB::kDHL_1024);
  QVDB::BinaryData data, ids, strings;
  QVDwgR24FileSplitStream s;
  s.OpenW(&data, &ids, &strings, &controller);
  s.WriteDwgType(0x42);
  s.WriteString(L"ab");
  s.Close();
  // The string takes 42 bits: two bits and a byte for its length of 2, then two characters of 16
  // bits with the low byte first. That is the 42 in the size word behind it.
  const std::string text = "01" + byteBits({0x02, 'a', 0, 'b', 0});
  const std::string expected = packed("00" + byteBits({0x42}) + text + byteBits({42, 0}) + "1");
  EXPECT_EQ(bitString(data, expected.size()), expected);
  // No reference was written, so the handles would start right where the flag ends, at 10 + 42 +
  // 16 + 1 = 69 bits.
  EXPECT_EQ(s.idStreamPos(), expected.size());
}

TEST_F(Records, PositionsOfAllSubStreamsCanBeSavedAndRestored) {
  std::uint64_t idStreamPos = 0;
  const QVDB::BinaryData data = write(27, Layout::R21, idStreamPos);
  controller.setDwgVersion(QVDB::kDHL_1021);
  QVDwgR21FileSplitStream s;
  s.OpenR(&data, &controller);
  s.setCurrentObject(stubOf(rec.handle));
  s.ReadDwgType();
  s.ReadInitData();
  s.ReadDbHandle();
  s.separateIds(false);
  s.ReadInt16();
  s.ReadSoftPointerId();
  s.separateIds(true);
  // Taken once the inline part is done. The three reads that follow move the text, the data and
  // the handle stream, one each, so a position that was not restored would make its second read
  // differ.
  const QVDwgFileSplitStream::Pos pos = s.TellPos();
  EXPECT_NE(pos.string, QVDwgFileSplitStream::kNoStringPos);
  EXPECT_TRUE(s.ReadString() == rec.name);
  EXPECT_EQ(s.ReadInt32(), rec.number);
  EXPECT_EQ(s.ReadHardOwnershipId(), idOf(0x101));
  s.SeekPos(pos);
  EXPECT_TRUE(s.ReadString() == rec.name);
  EXPECT_EQ(s.ReadInt32(), rec.number);
  EXPECT_EQ(s.ReadHardOwnershipId(), idOf(0x101));
  EXPECT_EQ(s.getStrStream(), s.getStrStream());
  ASSERT_NE(s.getStrStream(), nullptr);

  // The older layout has no text stream of its own, and its position says so with the marker value
  // instead of a number.
  QVDwgFileSplitStream older;
  EXPECT_EQ(older.getStrStream(), nullptr);
  EXPECT_EQ(older.TellPos().string, QVDwgFileSplitStream::kNoStringPos);
}

TEST_F(Records, OneArrayKeepsReferencesAndTextInline) {
  controller.setDwgVersion(QVDB::kDHL_1021);
  QVDB::BinaryData data;
  QVDwgR21FileSplitStream w;
  // With one array there is nothing to split: the string and the reference follow each other, with
  // no size and no flag. They take 42 and 16 bits, and 6 zero bits fill the last byte.
  w.OpenW(&data, &controller);
  w.WriteString(L"in");
  w.WriteHardPointerId(idOf(0x9));
  w.Close();
  EXPECT_EQ(bitString(data, 64), packed("01" + byteBits({2, 'i', 0, 'n', 0}) + byteBits({0x51, 0x09}) + "000000"));
  QVDwgR21FileSplitStream r;
  // Has to come before ReadInitData, which then looks for no data size. Otherwise the first bits
  // of the string would be read as one.
  r.separateIds(false);
  r.OpenR(&data, &controller);
  r.ReadInitData();
  EXPECT_TRUE(r.ReadString() == QVDB::String(L"in"));
  EXPECT_EQ(r.ReadHardPointerId(), idOf(0x9));
}

TEST_F(Records, DamagedSizesEndInAnError) {
  // The data size points beyond the record.
  controller.setDwgVersion(QVDB::kDHL_1015);
  const QVDB::BinaryData beyond = [] {
    QVDB::BinaryData d;
    QVDwgStream s;
    s.OpenW(&d);
    // Claims 1000 bits of data, while the record has 33 bits, rounded up to 5 bytes.
    s.writeRawUInt32(1000);
    s.WriteBool(true);
    s.Close();
    return d;
  }();
  QVDwgFileSplitStream s;
  s.OpenR(&beyond, &controller);
  EXPECT_EQ(failure<std::logic_error>([&] { s.ReadInitData(); }), "Out of Range");
  // The data stream keeps the record's end.
  EXPECT_EQ(s.streamEndBit(), 8u * beyond.size());

  // A 2010 record whose handles would start at 0: its flag lies before it.
  controller.setDwgVersion(QVDB::kDHL_1024);
  QVDwgR24FileSplitStream r;
  r.OpenR(&beyond, &controller);
  r.setIdStreamPos(0);
  EXPECT_EQ(failure<std::logic_error>([&] { r.ReadInitData(); }), "Out of Range");
  QVDwgR21FileSplitStream r21;
  controller.setDwgVersion(QVDB::kDHL_1021);
  // Here the data size itself reads as 0, so the flag would again have to stand before the first
  // bit.
  const QVDB::BinaryData zero(8, 0);
  r21.OpenR(&zero, &controller);
  EXPECT_EQ(failure<std::logic_error>([&] { r21.ReadInitData(); }), "Out of Range");
}

// Every cut of a written record ends in one of the streams' errors.
TEST_F(Records, EveryTruncationEndsInAnError) {
  const struct {
    int version;
    Layout layout;
  } cases[] = {{23, Layout::Upto25}, {27, Layout::R21}, {33, Layout::R24}};
  for (const auto& c : cases) {
    std::uint64_t idStreamPos = 0;
    const QVDB::BinaryData full = write(c.version, c.layout, idStreamPos);
    // The length comes from the whole record and stays the same for each cut. For 33 the start of
    // the handles therefore moves towards the front as the record gets shorter, and references are
    // read from the wrong bits until the start falls outside.
    const std::uint64_t handleBits = 8ull * full.size() - idStreamPos;
    for (unsigned cut = 0; cut < full.size(); ++cut) {
      SCOPED_TRACE(std::to_string(c.version) + " cut to " + std::to_string(cut) + " bytes");
      QVDB::BinaryData data(full);
      data.resize(cut);
      try {
        read(c.version, c.layout, data, handleBits);
        ADD_FAILURE() << "a cut record was read whole";
      } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Out of range");
      } catch (const std::logic_error& e) {
        const std::string what = e.what();
        EXPECT_TRUE(what == "QVDWGStream error" || what == "Error_DwgObjectImproperlyRead()" ||
                    what == "Out of Range" || what == "Data need recovery.")
            << what;
      }
    }
  }
}

// --------------------------------------------------------- classes section

TEST_F(RecordStreams, AClassesSectionReadsThroughTheFileStream) {
  for (int version : {23, 25}) {
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    QVDB::BinaryData out;
    QVDwgFileStream w;
    w.OpenW(&out, &controller);
    // From 24 the section opens with the highest class number and a bit, and each class has five
    // more integers at its end. A reader that missed either would lose its place in the second
    // class.
    if (version >= 24) {
      w.WriteInt32(501);
      w.WriteBool(false);
    }
    for (short number : {500, 501}) {
      w.WriteInt16(number);
      w.WriteInt16(1);
      w.WriteString(L"ObjectDBX Classes");
      w.WriteString(number == 500 ? L"AcDbThing" : L"AcDbOther");
      w.WriteString(L"THING");
      w.WriteBool(false);
      w.WriteInt16(499);
      if (version >= 24)
        for (int v : {3, 27, 0, 0, 0})
          w.WriteInt32(v);
    }
    // The end is the bit after the last class, taken before closing, so the padding of the last
    // byte is not part of the section.
    const unsigned long end = static_cast<unsigned long>(w.tell());
    w.Close();
    // A database and controller of their own, so the classes found below can have come from
    // nowhere but the stream.
    QVDbDatabase fresh(false, false);
    QVDbFilerController loading;
    loading.SetDatabase(&fresh);
    loading.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    QVDwgFileStream r;
    r.OpenR(&out, &loading);
    EXPECT_EQ(loading.LoadClasses(&r, end), QVDB::eOk);
    ASSERT_NE(loading.getClass(500), nullptr);
    EXPECT_EQ(loading.getClass(501)->name(), QVDB::String(L"AcDbOther"));
    // Loading stops exactly at the given end, neither short of it nor beyond.
    EXPECT_EQ(r.tell(), static_cast<long>(end));
  }
}

}  // namespace

// ------------------------------------------------------------ bits left

// Counts read from a record are checked against what the record still holds,
// in every layout: references after the data count too.
TEST_F(RecordStreams, BitsLeftCoverTheRestOfTheRecordInEveryLayout) {
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const QVDbObjectId target = liveId(0x2A);
    // The integer goes to the data and the twenty pointers to wherever the version keeps its
    // references, so the count has to reach across both.
    const qvtest::Record record = qvtest::writeRecord(db, version, [&](QVDwgFileSplitStream& s) {
      s.WriteInt32(7);
      for (int i = 0; i < 20; ++i)
        s.WriteSoftPointerId(target);
    });
    QVDbFilerController reading;
    reading.SetDatabase(&db);
    reading.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    auto reader = qvtest::readRecord(record, reading);
    const std::uint64_t before = reader->bitsLeft();
    // Twenty references of at least 8 bits each still lie ahead.
    EXPECT_TRUE(reader->bitsCover(20, 8));
    // 2 to the power of 24 items of 8 bits are 16 MB, far more than the record has. A damaged
    // count like this has to be refused before anything is reserved for it.
    EXPECT_FALSE(reader->bitsCover(1u << 24, 8));
    EXPECT_EQ(reader->ReadInt32(), 7);
    EXPECT_LT(reader->bitsLeft(), before);
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(reader->ReadSoftPointerId(), target);
    // With the references read, a large count must fail even at one bit per item.
    EXPECT_FALSE(reader->bitsCover(1u << 20, 1));
  }
}

TEST(DwgStreamBits, AReaderCountsDownToItsEndBitAndAWriterKnowsNoLimit) {
  QVDB::BinaryData data(4, 0);
  QVDwgStream r;
  r.OpenR(&data);
  EXPECT_EQ(r.bitsLeft(), 32u);
  r.ReadUInt8();
  EXPECT_EQ(r.bitsLeft(), 24u);
  // 24 bits are left, and three items of 8 fit exactly; a fourth would need 32.
  EXPECT_TRUE(r.bitsCover(3, 8));
  EXPECT_FALSE(r.bitsCover(4, 8));
  QVDB::BinaryData out;
  QVDwgStream w;
  w.OpenW(&out);
  w.WriteUInt8(1);
  // A writer has no end to measure against, so it accepts any count, even 2 to the power of 36
  // bits after one byte written.
  EXPECT_TRUE(w.bitsCover(1u << 30, 64));
}
