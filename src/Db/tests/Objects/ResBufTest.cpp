// Result buffers: value kinds by code, ownership and release, typed access,
// chains, the scope owner and the DWG encoding of one item.
#include <QV/Base/Alloc.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbHardPointerId.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDate.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/ResBufHelper.h>

#include "support/RecordingDwgFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The bytes the process's heap holds in use; 0 where the allocator does not
// tell (the sanitizer build's), which makes the comparisons below hold there.
std::size_t liveHeapBytes() {
#if defined(__GLIBC__)
  return mallinfo2().uordblks;
#else
  return 0;
#endif
}

// Declared ahead because the test that calls it stands before its definition.
void releaseChainOfEveryKind();

using qvtest::RecordingDwgFiler;

// Gives the message of a std::exception as text, so a missing throw shows up as a readable
// mismatch. An exception of another type is not caught here and leaves the function.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

QVDB::String hexText(const QVDbHandle& handle) {
  // A 64-bit handle takes up to 16 hex digits, and the 17th character is for the terminating zero.
  wchar_t text[17];
  handle.getIntoAsciiBuffer(text, 17);
  return QVDB::String(text);
}

// Copies the bytes into a std::vector, which compares element by element and which the test
// framework can print.
std::vector<unsigned char> vec(const QVDB::BinaryData& data) { return {data.begin(), data.end()}; }

QVDB::BinaryData bytes(std::initializer_list<unsigned char> list) {
  QVDB::BinaryData data;
  for (unsigned char b : list)
    data.push_back(b);
  return data;
}

// A database with two objects whose handles the id-typed items name.
class ResBufWithDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    first = add();
    second = add();
    controller.SetDatabase(&db);
  }
  QVDbObject* add() {
    // Nothing here deletes the object after it is added to the database. The fixture keeps a plain
    // pointer, used later to read the object's id and handle.
    auto* o = new qvtest::TestObject;
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, o), QVDB::eOk);
    return o;
  }
  // Encodes one node into a fresh recorder and returns the recorded lines, so an expectation
  // covers that item alone. The version is set again on each call, since the controller is shared
  // by the calls of a test.
  std::vector<std::string> written(const resbuf* rb, int version = 33) {
    RecordingDwgFiler filer;
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    filer.setController(&controller);
    ResBufHelper::writeResBuf(&filer, rb);
    return filer.lines();
  }

  // Declared before the controller, which is given its address. Members are destroyed in reverse
  // order, so the database outlives the controller.
  QVDbDatabase db{false, false};
  QVDbFilerController controller;
  QVDbObject* first = nullptr;
  QVDbObject* second = nullptr;
};

TEST(ResBuf, NewNodeIsZeroedAndReleaseOfNullDoesNothing) {
  resbuf* rb = newRb(1070);
  EXPECT_EQ(rb->restype, 1070);
  // Two views of the value are checked: the 64-bit one covers its beginning and the third
  // coordinate a part further on. Clearing only the first eight bytes would not be enough.
  EXPECT_EQ(rb->resval.rint64, 0);
  EXPECT_EQ(rb->resval.rpoint[2], 0.0);
  EXPECT_EQ(rb->next, nullptr);
  relRb(rb);
  relRb(nullptr);
  ResBufHelper::releaseRb(nullptr);
  EXPECT_EQ(ResBufHelper::findResBufByType(nullptr, 1000), nullptr);
}

// Every owned kind in one chain: the heap holds what it held before once
// the chain is released (the sanitizer build also checks that each value is
// freed exactly once). The first round makes what the kinds set up once.
TEST(ResBuf, ReleaseFreesEveryOwnedValueOfTheChain) {
  std::size_t before = 0;
  for (int round = 0; round < 2; ++round) {
    if (round == 1)
      before = liveHeapBytes();
    releaseChainOfEveryKind();
  }
  // Only the second round is measured, since `before` is taken at its start. A value left behind
  // by the release would make this number larger.
  EXPECT_EQ(liveHeapBytes(), before);
}

void releaseChainOfEveryKind() {
  resbuf* chain = newRb(1001);
  ResBufHelper::setString(chain, QVDB::String(L"APP"));
  resbuf* tail = chain;
  // Links a new node and moves `tail` to it. setNext returns the node it linked, so the setter
  // around each call fills exactly that node.
  auto append = [&](int code) { return tail = ResBufHelper::setNext(tail, newRb(code)); };
  ResBufHelper::setString(append(1000), QVDB::String(L"text"));
  // This overload takes a heap string by pointer. Nothing else in the test deletes it, so the node
  // has to own it for the heap to balance.
  ResBufHelper::setString(append(8), new QVDB::String(L"layer"));
  // Under 1005 a handle is kept as hex text, so this node owns a string as well.
  ResBufHelper::setHandle(append(1005), QVDbHandle(0x1A));
  ResBufHelper::setString(append(1003), QVDB::String(L"0"));
  ResBufHelper::setBinaryData(append(1004), bytes({1, 2, 3}));
  // Binary data given by pointer follows the same rule as the string by pointer: the node frees
  // it.
  ResBufHelper::setBinaryData(append(310), new QVDB::BinaryData(bytes({9})));
  ResBufHelper::setColor(append(5011), QVCmColor());
  // The date and the 16-bit number below lie in the node itself. The release must go by the code
  // and must not treat their bits as a pointer to free.
  ResBufHelper::setValue<QVDbDate>(append(5000), QVDbDate(QVTimeStamp::kInitUniversalTime));
  ResBufHelper::setInt16(append(1070), 7);
  append(1000);  // a string code without a string
  relRb(chain);
}

TEST(ResBuf, ReleaseCurRbFreesTheValueAndKeepsTheLinks) {
  resbuf* chain = newRb(1000);
  ResBufHelper::setString(chain, QVDB::String(L"x"));
  chain->next = newRb(1070);
  // Frees the string and clears the pointer, while the code and the link stay. The node can
  // therefore be filled again below, and relRb then frees the new string only.
  ResBufHelper::releaseCurRb(chain);
  EXPECT_EQ(ResBufHelper::getString(chain), nullptr);
  EXPECT_EQ(chain->restype, 1000);
  ASSERT_NE(chain->next, nullptr);
  EXPECT_EQ(chain->next->restype, 1070);
  ResBufHelper::setString(chain, QVDB::String(L"again"));
  relRb(chain);
}

TEST(ResBuf, BuildListMakesResultTypeNodes) {
  // 5000 ends the argument list, so a list that begins with it has no node and the result is null.
  EXPECT_EQ(buildList(5000), nullptr);
  // The arguments are read as code and value in turn: 5003 with 7, then 5005 with the text, then
  // 5000 as the end. That makes two nodes.
  resbuf* chain = buildList(5003, 7, 5005, L"ab", 5000);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->restype, 5003);
  EXPECT_EQ(chain->resval.rint16, 7);
  resbuf* text = chain->next;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->restype, 5005);
  // The value is a plain array of wide characters here, not the QVDB::String object that
  // ResBufHelper::setString stores. That is why this chain is freed by freeResBufContents and
  // QVFree, and not by relRb.
  const auto* copy = static_cast<const wchar_t*>(text->resval.rptr);
  EXPECT_EQ(std::wcscmp(copy, L"ab"), 0);
  EXPECT_EQ(copy[2], L'\0');
  EXPECT_EQ(text->next, nullptr);
  freeResBufContents(text);
  EXPECT_EQ(text->resval.rptr, nullptr);
  // The first call set the pointer to null, so a second one finds nothing to free.
  freeResBufContents(text);
  // freeResBufContents frees the value alone. The node is a separate block and has to be freed as
  // well.
  QVFree(text);
  QVFree(chain);
}

TEST(ResBuf, BuildListArgumentsPerCode) {
  // How many arguments follow a code depends on the code: 5002 and 5006 take two, 5009 takes
  // three, 5019 takes none and the others used here take one. So `5010, -2, 5019` is two nodes,
  // and the whole list makes eight.
  resbuf* chain = buildList(5001, 1.5, 5002, 2.0, 3.0, 5004, 0.25, 5006, 11, 12, 5008, -9, 5009, 1.0, 2.0, 3.0,
                            5010, -2, 5019, 5000);
  // The nodes are collected first, so the loop at the end can free them without reading the link
  // of a node already freed.
  std::vector<resbuf*> nodes;
  for (resbuf* rb = chain; rb; rb = rb->next)
    nodes.push_back(rb);
  ASSERT_EQ(nodes.size(), 8u);
  EXPECT_EQ(nodes[0]->resval.rreal, 1.5);
  EXPECT_EQ(nodes[1]->resval.rpoint[0], 2.0);
  EXPECT_EQ(nodes[1]->resval.rpoint[1], 3.0);
  EXPECT_EQ(nodes[2]->resval.rreal, 0.25);
  EXPECT_EQ(nodes[3]->resval.rlongs[0], 11);
  EXPECT_EQ(nodes[3]->resval.rlongs[1], 12);
  EXPECT_EQ(nodes[4]->resval.rint32, -9);
  EXPECT_EQ(nodes[5]->resval.rpoint[2], 3.0);
  EXPECT_EQ(nodes[6]->resval.rint64, -2);
  EXPECT_EQ(nodes[7]->restype, 5019);
  // None of these nodes owns a separate value, so freeing the node itself is enough.
  for (resbuf* rb : nodes)
    QVFree(rb);
}

TEST(ResBuf, DuplicateStringCopiesWithTheZero) {
  // The characters outside ASCII show that whole wide characters are copied. The result belongs to
  // the caller, who frees it with QVFree.
  wchar_t* copy = duplicateString(L"\u00E9t\u00E9");
  EXPECT_EQ(std::wcscmp(copy, L"\u00E9t\u00E9"), 0);
  QVFree(copy);
  EXPECT_EQ(duplicateString(nullptr), nullptr);
}

TEST(ResBuf, GroupCodeToResultType) {
  // 5000 is the answer for a code without a type of its own. Several rows sit right beside an
  // accepted code: 10 gives 5002 but 11 gives 5000, 230 gives 5009 but 231 gives 5000, and 290
  // gives 5010 but 291 gives 5000.
  const struct {
    unsigned code;
    int type;
  } cases[] = {{0, 5018},   {1, 5005},   {4, 5005},   {5, 5006},   {6, 5000},   {10, 5002}, {11, 5000},
               {20, 5002},  {30, 5002},  {40, 5001},  {41, 5000},  {50, 5004},  {70, 5003}, {90, 5003},
               {210, 5009}, {230, 5009}, {231, 5000}, {280, 5010}, {290, 5010}, {291, 5000}, {330, 5006},
               {331, 5000}, {1000, 5000}};
  for (const auto& c : cases)
    EXPECT_EQ(groupCodeToType(c.code), c.type) << "code " << c.code;
}

// One row per code type: the plain setter, what the getters read back and
// what a copy holds.
TEST_F(ResBufWithDatabase, ValuesByCodeTypeSetGetAndCopy) {
  // `check` takes a const node and knows nothing of how it was made, so the same check runs on the
  // node that was set, on its copy, and on the original once more after the copy is gone. The row
  // for 160 uses -5000000000, which does not fit in 32 bits and so shows that the whole 64-bit
  // value is kept.
  const struct {
    int code;
    std::function<void(resbuf*)> set;
    std::function<void(const resbuf*)> check;
  } cases[] = {
      {1000, [](resbuf* rb) { ResBufHelper::setString(rb, QVDB::String(L"abc")); },
       [](const resbuf* rb) { EXPECT_EQ(*ResBufHelper::getString(rb), L"abc"); }},
      {2, [](resbuf* rb) { ResBufHelper::setString(rb, QVDB::String(L"name")); },
       [](const resbuf* rb) { EXPECT_EQ(*ResBufHelper::getString(rb), L"name"); }},
      {290, [](resbuf* rb) { ResBufHelper::setBool(rb, true); },
       [](const resbuf* rb) { EXPECT_TRUE(ResBufHelper::getBool(rb)); }},
      {280, [](resbuf* rb) { ResBufHelper::setInt8(rb, -3); },
       [](const resbuf* rb) { EXPECT_EQ(ResBufHelper::getInt8(rb), -3); }},
      {1070, [](resbuf* rb) { ResBufHelper::setInt16(rb, -300); },
       [](const resbuf* rb) { EXPECT_EQ(ResBufHelper::getInt16(rb), -300); }},
      {1071, [](resbuf* rb) { ResBufHelper::setInt32(rb, 123456789); },
       [](const resbuf* rb) { EXPECT_EQ(ResBufHelper::getInt32(rb), 123456789); }},
      {1040, [](resbuf* rb) { ResBufHelper::setDouble(rb, 2.5); },
       [](const resbuf* rb) { EXPECT_EQ(ResBufHelper::getDouble(rb), 2.5); }},
      {50, [](resbuf* rb) { ResBufHelper::setDouble(rb, 0.5); },
       [](const resbuf* rb) { EXPECT_EQ(ResBufHelper::getDouble(rb), 0.5); }},
      {1010, [](resbuf* rb) { ResBufHelper::set3DPoint(rb, QVGePoint3d(1, 2, 3)); },
       [](const resbuf* rb) { EXPECT_EQ(ResBufHelper::get3DPoint(rb), QVGePoint3d(1, 2, 3)); }},
      {1004, [](resbuf* rb) { ResBufHelper::setBinaryData(rb, bytes({1, 2, 3})); },
       [](const resbuf* rb) { EXPECT_EQ(vec(*ResBufHelper::getBinaryData(rb)), vec(bytes({1, 2, 3}))); }},
      {1003, [](resbuf* rb) { ResBufHelper::setString(rb, QVDB::String(L"Walls")); },
       [](const resbuf* rb) { EXPECT_EQ(*ResBufHelper::getString(rb), L"Walls"); }},
      {1005, [](resbuf* rb) { ResBufHelper::setHandle(rb, QVDbHandle(0x1A)); },
       [](const resbuf* rb) {
         // Under 1005 the handle 0x1A is stored as the text "1A", and getHandle parses it back to
         // the same number.
         EXPECT_EQ(*ResBufHelper::getString(rb), L"1A");
         EXPECT_EQ(ResBufHelper::getHandle(rb), 0x1Au);
       }},
      {330, [](resbuf* rb) { ResBufHelper::setHandle(rb, QVDbHandle(0x1A)); },
       [](const resbuf* rb) {
         // Under 330 the same handle is stored as a number, 0x1A = 26. getHandle hides this
         // difference between the two codes.
         EXPECT_EQ(ResBufHelper::getInt64(rb), 26);
         EXPECT_EQ(ResBufHelper::getHandle(rb), 0x1Au);
       }},
      {160, [](resbuf* rb) { ResBufHelper::setInt64(rb, -5000000000L); },
       [](const resbuf* rb) { EXPECT_EQ(ResBufHelper::getInt64(rb), -5000000000L); }},
      {5011,
       [](resbuf* rb) {
         QVCmColor color;
         color.setColorIndex(3);
         ResBufHelper::setColor(rb, color);
       },
       [](const resbuf* rb) { EXPECT_EQ(ResBufHelper::getColor(rb)->colorIndex(), 3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    resbuf* rb = newRb(c.code);
    c.set(rb);
    c.check(rb);
    // The copy starts with another code and with a link of its own. copyFrom must replace the code
    // and the value but leave the link alone.
    resbuf* copy = newRb(5000);
    copy->next = rb;
    ResBufHelper::copyFrom(copy, rb);
    EXPECT_EQ(copy->restype, c.code);
    EXPECT_EQ(copy->next, rb);
    c.check(copy);
    // The link is cut first, because relRb follows it and would release `rb` together with the
    // copy.
    copy->next = nullptr;
    relRb(copy);
    // The original still reads correctly after the copy has been released, so an owned value is
    // duplicated by copyFrom and not shared between the nodes.
    c.check(rb);
    relRb(rb);
  }
}

TEST(ResBuf, CopyOfCodesWithoutValueTakesOnlyTheCode) {
  resbuf* src = newRb(5019);
  // 5019 carries no value, so this number must not reach the copy: the value of `dst` is still 0
  // afterwards.
  src->resval.rint64 = 77;
  resbuf* dst = newRb(1070);
  ResBufHelper::copyFrom(dst, src);
  EXPECT_EQ(dst->restype, 5019);
  EXPECT_EQ(dst->resval.rint64, 0);
  // A null source is ignored, and the target keeps the code it had.
  ResBufHelper::copyFrom(dst, nullptr);
  EXPECT_EQ(dst->restype, 5019);
  // newRb accepts any of the codes used here, while copyFrom has to know the kind of value behind
  // a code. It throws for 1006. The message is compared literally.
  resbuf* unknown = newRb(1006);
  EXPECT_EQ(thrownText([&] { ResBufHelper::copyFrom(dst, unknown); }), "Invlid gcode");
  relRb(unknown);
  relRb(dst);
  relRb(src);
}

TEST(ResBuf, BinaryDataCopyHasCapacityOfItsSizeAndMoveTakesStorage) {
  QVDB::BinaryData source = bytes({1, 2, 3});
  // Makes the capacity much larger than the size of 3. A copy with capacity 3 then shows that the
  // spare room is not carried over.
  source.reserve(100);
  resbuf* rb = newRb(1004);
  ResBufHelper::setBinaryData(rb, source);
  EXPECT_EQ(ResBufHelper::getBinaryData(rb)->capacity(), 3u);
  relRb(rb);
  rb = newRb(1004);
  ResBufHelper::setBinaryData(rb, QVDB::BinaryData());
  // Empty data still gives the node a BinaryData object, but one without storage, so getBinaryData
  // is not null while data() is.
  EXPECT_EQ(ResBufHelper::getBinaryData(rb)->data(), nullptr);
  relRb(rb);
  rb = newRb(1004);
  // The address is taken before the move, because afterwards the source no longer has it. Finding
  // the same address in the node shows that the bytes were handed over and not copied.
  const unsigned char* storage = source.data();
  ResBufHelper::setBinaryData(rb, std::move(source));
  EXPECT_EQ(ResBufHelper::getBinaryData(rb)->data(), storage);
  EXPECT_TRUE(source.empty());
  relRb(rb);
}

TEST(ResBuf, SetValueSetsTheExtendedDataCode) {
  resbuf* rb = newRb(5000);
  // setValue picks the code from the C++ type and overwrites the one the node had. A bool becomes
  // 1071 with a 32-bit 1.
  ResBufHelper::setValue<bool>(rb, true);
  EXPECT_EQ(rb->restype, 1071);
  EXPECT_EQ(rb->resval.rint32, 1);
  EXPECT_TRUE(ResBufHelper::getValue<bool>(rb, nullptr));
  // Stored in 16 bits, so 200 stays positive although it would not fit in a signed byte.
  ResBufHelper::setValue<unsigned char>(rb, 200);
  EXPECT_EQ(rb->restype, 1070);
  EXPECT_EQ(rb->resval.rint16, 200);
  ResBufHelper::setValue<signed char>(rb, -5);
  EXPECT_EQ(rb->restype, 1070);
  EXPECT_EQ(rb->resval.rint16, -5);
  // 65535 and -1 have the same 16 bits. The raw field shows -1, and reading it back as unsigned
  // short gives 65535 again.
  ResBufHelper::setValue<unsigned short>(rb, 65535);
  EXPECT_EQ(rb->resval.rint16, -1);
  EXPECT_EQ(ResBufHelper::getValue<unsigned short>(rb, nullptr), 65535);
  // The same holds for 32 bits: 0xFFFFFFFE read as a signed int is -2.
  ResBufHelper::setValue<unsigned int>(rb, 0xFFFFFFFEu);
  EXPECT_EQ(rb->restype, 1071);
  EXPECT_EQ(ResBufHelper::getValue<int>(rb, nullptr), -2);
  ResBufHelper::setValue<double>(rb, 0.75);
  EXPECT_EQ(rb->restype, 1040);
  EXPECT_EQ(ResBufHelper::getValue<double>(rb, nullptr), 0.75);
  ResBufHelper::setValue<short>(rb, 12);
  EXPECT_EQ(ResBufHelper::getValue<short>(rb, nullptr), 12);
  EXPECT_EQ(ResBufHelper::getValue<signed char>(rb, nullptr), 12);
  // The numbers above could share one node because they overwrite each other in place. The blocks
  // below use a fresh node for each kind of owned value.
  relRb(rb);

  rb = newRb(5000);
  ResBufHelper::setValue<QVDB::String>(rb, QVDB::String(L"s"));
  EXPECT_EQ(rb->restype, 1000);
  EXPECT_EQ(ResBufHelper::getValue<QVDB::String>(rb, nullptr), L"s");
  // The reference form gives the node's own string and not a copy, so the reference is valid only
  // as long as the node keeps that string.
  EXPECT_EQ(&ResBufHelper::getValue<const QVDB::String&>(rb, nullptr), ResBufHelper::getString(rb));
  relRb(rb);

  rb = newRb(5000);
  // A handle goes under 1005 and so becomes text: 0xABC is stored as "ABC".
  ResBufHelper::setValue<QVDbHandle>(rb, QVDbHandle(0xABC));
  EXPECT_EQ(rb->restype, 1005);
  EXPECT_EQ(*ResBufHelper::getString(rb), L"ABC");
  EXPECT_EQ(ResBufHelper::getValue<QVDbHandle>(rb, nullptr), 0xABCu);
  relRb(rb);

  rb = newRb(5000);
  QVDB::BinaryData data = bytes({4, 5});
  ResBufHelper::setValue<QVDB::BinaryData>(rb, std::move(data));
  EXPECT_EQ(rb->restype, 1004);
  EXPECT_EQ(vec(ResBufHelper::getValue<const QVDB::BinaryData&>(rb, nullptr)), vec(bytes({4, 5})));
  relRb(rb);

  rb = newRb(5000);
  QVCmColor color;
  color.setColorIndex(5);
  // The typed setter reduces the colour to its index under 1070. Unlike setColor under 5011, it
  // leaves no colour object in the node.
  ResBufHelper::setValue<QVCmColor>(rb, color);
  EXPECT_EQ(rb->restype, 1070);
  EXPECT_EQ(rb->resval.rint16, 5);
  relRb(rb);
}

TEST(ResBuf, GettersOfNodesWithoutOwnedValueGiveEmptyValues) {
  // A string code whose pointer is still null. getString shows the null, while the typed getters
  // turn it into an empty value, so callers of the reference forms always get something to refer
  // to.
  resbuf* rb = newRb(1000);
  EXPECT_EQ(ResBufHelper::getString(rb), nullptr);
  EXPECT_EQ(ResBufHelper::getValue<QVDB::String>(rb, nullptr), L"");
  EXPECT_TRUE(ResBufHelper::getValue<const QVDB::String&>(rb, nullptr).isEmpty());
  EXPECT_TRUE(ResBufHelper::getValue<const QVDB::BinaryData&>(rb, nullptr).empty());
  // Without a text to parse, the handle is 0.
  EXPECT_EQ(ResBufHelper::getHandle(rb), 0u);
  relRb(rb);
}

// A date is the node's own 64-bit value: nothing separate to free, and the
// whole of it is filed.
TEST(ResBuf, DateIsHeldWholeInTheNode) {
  QVDbDate date;
  // 86399999 is the last millisecond of a day, 24 * 3600 * 1000 - 1, so the lower part of the
  // value is at its largest.
  date.setJulianDate(2459000, 86399999);
  resbuf* rb = newRb(5000);
  ResBufHelper::setValue<QVDbDate>(rb, date);
  EXPECT_EQ(rb->restype, ResBufHelper::kDateCode);
  const QVDbDate back = ResBufHelper::getValue<QVDbDate>(rb, nullptr);
  EXPECT_EQ(back.julianDay(), 2459000u);
  EXPECT_EQ(back.msecsPastMidnight(), 86399999u);
  // getDateTime returns the address of the field inside the node, so the pointer is gone once the
  // node is released.
  EXPECT_EQ(ResBufHelper::getDateTime(rb), &rb->resval.rint64);
  // The Julian day fills the upper 32 bits and the milliseconds the lower 32. Neither part may
  // spill into the other.
  EXPECT_EQ(*ResBufHelper::getDateTime(rb), (2459000LL << 32) | 86399999LL);

  resbuf* copy = newRb(5000);
  ResBufHelper::copyFrom(copy, rb);
  EXPECT_EQ(ResBufHelper::getValue<QVDbDate>(copy, nullptr).julianDay(), 2459000u);

  RecordingDwgFiler filer;
  ResBufHelper::writeResBuf(&filer, rb);
  // The date is filed like any other item of code 160: first the code, then one 64-bit number with
  // both parts in it. This filer has no controller, and this kind does not need one.
  EXPECT_EQ(filer.lines(), (std::vector<std::string>{"Int16 160", "Int64 " + std::to_string(*ResBufHelper::getDateTime(rb))}));
  relRb(copy);
  relRb(rb);
}

TEST(ResBuf, ColorFromIntegerCodes) {
  // For the 16-bit codes, 0 to 257 are the indices shown to be kept, while 300 and -1 both come
  // back as 0. For 1071 the value 65536 + 3 gives index 3, which is what its low 16 bits hold.
  const struct {
    int code;
    int value;
    unsigned short index;
  } cases[] = {{1070, 300, 0}, {1070, -1, 0}, {1070, 257, 257}, {1070, 256, 256}, {1070, 0, 0},
               {1070, 7, 7},   {1071, 65536 + 3, 3}, {70, 12, 12}};
  for (const auto& c : cases) {
    resbuf* rb = newRb(c.code);
    // Sets the 32-bit field first. For 1070 and 70 the line below then writes the 16-bit field,
    // which is the one those codes use.
    ResBufHelper::setInt32(rb, c.value);
    if (c.code == 1070 || c.code == 70)
      ResBufHelper::setInt16(rb, static_cast<short>(c.value));
    EXPECT_EQ(ResBufHelper::getValue<QVCmColor>(rb, nullptr).colorIndex(), c.index) << c.code << " " << c.value;
    relRb(rb);
  }
  resbuf* rb = newRb(1000);
  // A string code has no way to give a colour, so the getter throws and does not return a default.
  EXPECT_EQ(thrownText([&] { ResBufHelper::getValue<QVCmColor>(rb, nullptr); }),
            "invlalid use of get method of ResBufHelper");
  relRb(rb);
  rb = newRb(5011);
  QVCmColor color;
  color.setColorIndex(256);
  ResBufHelper::setColor(rb, color);
  // Under 5011 the node holds the colour object itself, so the whole colour compares equal and not
  // just its index.
  EXPECT_EQ(ResBufHelper::getValue<QVCmColor>(rb, nullptr), color);
  relRb(rb);
}

TEST(ResBuf, UnimplementedTypedAccessThrows) {
  resbuf* rb = newRb(5000);
  const std::string text = "The method or operation 'setValue' is not implemented.";
  EXPECT_EQ(thrownText([&] { ResBufHelper::setValue<long>(rb, 1); }), text);
  EXPECT_EQ(thrownText([&] { ResBufHelper::setValue<unsigned long>(rb, 1); }), text);
  EXPECT_EQ(thrownText([&] { ResBufHelper::setValue<QVGePoint3d>(rb, QVGePoint3d()); }), text);
  EXPECT_EQ(thrownText([&] { ResBufHelper::setValue<QVGePoint2d>(rb, QVGePoint2d()); }), text);
  EXPECT_EQ(thrownText([&] { ResBufHelper::setValue<QVCmTransparency>(rb, QVCmTransparency()); }), text);
  EXPECT_EQ(thrownText([&] { ResBufHelper::getValue<QVCmTransparency>(rb, nullptr); }),
            "The method or operation 'getValue' is not implemented.");
  // The refused setters must throw before they choose a code: after all the calls the node is
  // still the one that newRb made.
  EXPECT_EQ(rb->restype, 5000);
  relRb(rb);
}

TEST_F(ResBufWithDatabase, ObjectIdsByHandle) {
  const QVDbObjectId id = second->objectId();
  // `asText` tells how the code stores the handle: as hex text for 1005, 5 and 1000, and as a
  // 64-bit number for the rest. The getters below must give the same id either way.
  const struct {
    int code;
    bool asText;
  } cases[] = {{1005, true}, {5, true}, {330, false}, {340, false}, {360, false}, {-1, false}, {-2, false},
               {5006, false}, {1000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    resbuf* rb = newRb(c.code);
    ResBufHelper::setObjectId(rb, id);
    if (c.asText)
      EXPECT_EQ(*ResBufHelper::getString(rb), hexText(id.handle()));
    else
      EXPECT_EQ(static_cast<std::uint64_t>(ResBufHelper::getInt64(rb)), static_cast<std::uint64_t>(id.handle()));
    EXPECT_EQ(ResBufHelper::getHandle(rb), id.handle());
    EXPECT_EQ(ResBufHelper::getObjectId(rb, &db), id);
    EXPECT_EQ(ResBufHelper::getValue<QVDbObjectId>(rb, &db), id);
    EXPECT_EQ(ResBufHelper::getValue<QVDbHardPointerId>(rb, &db), id);
    // A node holds a handle and not an id. Without a database there is nothing to look the handle
    // up in, so the result is a null id.
    EXPECT_TRUE(ResBufHelper::getObjectId(rb, nullptr).isNull());
    relRb(rb);
  }
  resbuf* unknown = newRb(1005);
  // No object of this database has the handle 0xFFFF. An unresolved handle gives a null id and no
  // exception.
  ResBufHelper::setHandle(unknown, QVDbHandle(0xFFFF));
  EXPECT_TRUE(ResBufHelper::getObjectId(unknown, &db).isNull());
  relRb(unknown);

  resbuf* rb = newRb(5000);
  ResBufHelper::setValue<QVDbObjectId>(rb, id);
  EXPECT_EQ(rb->restype, 1005);
  EXPECT_EQ(ResBufHelper::getValue<QVDbObjectId>(rb, &db), id);
  relRb(rb);
  rb = newRb(5000);
  // A hard pointer id is stored under 1005 just like a plain id, so the node itself does not tell
  // which of the two was set.
  ResBufHelper::setValue<QVDbHardPointerId>(rb, QVDbHardPointerId(id));
  EXPECT_EQ(rb->restype, 1005);
  EXPECT_EQ(ResBufHelper::getHandle(rb), id.handle());
  relRb(rb);
}

TEST_F(ResBufWithDatabase, DwgEncodingOfOneItemPerCodeType) {
  // The database assigns the handle when the object is added, so the expected text is built at run
  // time. It uses upper-case hex without leading zeros, as the recorder writes it.
  const std::string firstHandle = [&] {
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(first->objectId().handle()));
    return std::string(text);
  }();
  // The code is filed first and then decides how the value is written. The same stored handle
  // becomes a soft pointer under 330, a hard pointer under 340, a soft owner under 350 and a hard
  // owner under 360. Handle 0xFFFF under 1005 has no object and is filed as a null id, while 320
  // files the bare handle 0x77 without any lookup. Binary data is preceded by its length, and a
  // missing value is filed as length 0.
  const struct {
    int code;
    std::function<void(resbuf*)> set;
    std::vector<std::string> lines;
  } cases[] = {
      {1000, [](resbuf* rb) { ResBufHelper::setString(rb, QVDB::String(L"abc")); }, {"Int16 1000", "String abc"}},
      {1003, [](resbuf* rb) { ResBufHelper::setString(rb, QVDB::String(L"0")); }, {"Int16 1003", "String 0"}},
      {290, [](resbuf* rb) { ResBufHelper::setBool(rb, true); }, {"Int16 290", "Bool 1"}},
      {280, [](resbuf* rb) { ResBufHelper::setInt8(rb, -2); }, {"Int16 280", "Int8 -2"}},
      {1070, [](resbuf* rb) { ResBufHelper::setInt16(rb, 300); }, {"Int16 1070", "Int16 300"}},
      {1071, [](resbuf* rb) { ResBufHelper::setInt32(rb, -7); }, {"Int16 1071", "Int32 -7"}},
      {1040, [](resbuf* rb) { ResBufHelper::setDouble(rb, 1.5); }, {"Int16 1040", "Double 1.5"}},
      {1010, [](resbuf* rb) { ResBufHelper::set3DPoint(rb, QVGePoint3d(1, 2, 3)); }, {"Int16 1010", "Point3d 1,2,3"}},
      {1004, [](resbuf* rb) { ResBufHelper::setBinaryData(rb, bytes({0xAB, 0, 0xFF})); },
       {"Int16 1004", "Int32 3", "Bytes AB 00 FF"}},
      {1004, [](resbuf*) {}, {"Int16 1004", "Int32 0", "Bytes "}},
      {1005, [this](resbuf* rb) { ResBufHelper::setObjectId(rb, first->objectId()); },
       {"Int16 1005", "SoftPointerId " + firstHandle}},
      {1005, [](resbuf* rb) { ResBufHelper::setHandle(rb, QVDbHandle(0xFFFF)); }, {"Int16 1005", "SoftPointerId null"}},
      {330, [this](resbuf* rb) { ResBufHelper::setObjectId(rb, first->objectId()); },
       {"Int16 330", "SoftPointerId " + firstHandle}},
      {320, [](resbuf* rb) { ResBufHelper::setHandle(rb, QVDbHandle(0x77)); }, {"Int16 320", "Handle 77"}},
      {340, [this](resbuf* rb) { ResBufHelper::setObjectId(rb, first->objectId()); },
       {"Int16 340", "HardPointerId " + firstHandle}},
      {350, [this](resbuf* rb) { ResBufHelper::setObjectId(rb, first->objectId()); },
       {"Int16 350", "SoftOwnershipId " + firstHandle}},
      {360, [this](resbuf* rb) { ResBufHelper::setObjectId(rb, first->objectId()); },
       {"Int16 360", "HardOwnershipId " + firstHandle}},
      {160, [](resbuf* rb) { ResBufHelper::setInt64(rb, 1L << 40); }, {"Int16 160", "Int64 1099511627776"}},
      {5019, [](resbuf*) {}, {"Int16 5019"}},
      {70000, [](resbuf*) {}, {"Int16 4464"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    resbuf* rb = newRb(c.code);
    c.set(rb);
    // The code is filed in 16 bits, so 70000 appears as 70000 - 65536 = 4464. For that code, and
    // for 5019, no value follows.
    EXPECT_EQ(written(rb), c.lines);
    relRb(rb);
  }
}

TEST_F(ResBufWithDatabase, DwgEncodingOfAColourByVersion) {
  resbuf* rb = newRb(5011);
  QVCmColor color;
  color.setColorIndex(5);
  ResBufHelper::setColor(rb, color);
  // At version 23 the colour is filed as its index alone. At version 24 the index field is 0, and
  // a 32-bit number and a byte follow. The number -1023410171 has the bits 0xC3000005, with the
  // index 5 in the low byte. The same node is written twice, so writing must not change it.
  EXPECT_EQ(written(rb, 23), (std::vector<std::string>{"Int16 5011", "Int16 5"}));
  EXPECT_EQ(written(rb, 24), (std::vector<std::string>{"Int16 5011", "Int16 0", "Int32 -1023410171", "UInt8 0"}));
  relRb(rb);
}

TEST(ResBufChain, LinkFindAndInsert) {
  resbuf* a = newRb(1001);
  resbuf* b = ResBufHelper::setNext(a, newRb(1000));
  EXPECT_EQ(ResBufHelper::next(a), b);
  EXPECT_EQ(ResBufHelper::c_next(a), b);
  EXPECT_EQ(ResBufHelper::findLast(a), b);
  EXPECT_EQ(ResBufHelper::findLast(nullptr), nullptr);
  resbuf* x = newRb(1070);
  resbuf* y = ResBufHelper::setNext(x, newRb(1071));
  // Inserts the whole chain x, y and not just its first node: a, b becomes a, x, y, b. The link of
  // the last inserted node must reach b, or the rest of the old chain would be lost.
  EXPECT_EQ(ResBufHelper::insert(a, x), x);
  EXPECT_EQ(a->next, x);
  EXPECT_EQ(y->next, b);
  EXPECT_EQ(ResBufHelper::findResBufByType(a, 1071), y);
  EXPECT_EQ(ResBufHelper::findResBufByType(a, 1040), nullptr);
  EXPECT_EQ(ResBufHelper::type(y), 1071);
  // The inserted nodes belong to the chain now, so this one call releases all four.
  relRb(a);
}

TEST(ResBufChain, NodeBeforeTheSearchedString) {
  auto make = [](int code, const wchar_t* text) {
    resbuf* rb = newRb(code);
    ResBufHelper::setString(rb, QVDB::String(text));
    return rb;
  };
  resbuf* head = make(1001, L"A");
  resbuf* n1 = ResBufHelper::setNext(head, make(1000, L"x"));
  resbuf* n2 = ResBufHelper::setNext(n1, make(1001, L"B"));
  resbuf* n3 = ResBufHelper::setNext(n2, make(1001, L"C"));
  // The result is the node before the match, which is the one whose link has to change when the
  // match is taken out or replaced.
  EXPECT_EQ(ResBufHelper::getResbufWhichPointToSearchedResbuf<QVDB::String>(head, 1001, QVDB::String(L"B")), n1);
  // The match is the head, which has no node before it, and the result is the last node. The next
  // line gets the same result for a text that is not there, since the comparison is
  // case-sensitive. A caller cannot tell the two cases apart from the result alone.
  EXPECT_EQ(ResBufHelper::getResbufWhichPointToSearchedResbuf<QVDB::String>(head, 1001, QVDB::String(L"A")), n3);
  EXPECT_EQ(ResBufHelper::getResbufWhichPointToSearchedResbuf<QVDB::String>(head, 1001, QVDB::String(L"b")), n3);
  // The code has to match as well as the text. "x" is found under 1000 in the second node, so the
  // head is returned.
  EXPECT_EQ(ResBufHelper::getResbufWhichPointToSearchedResbuf<QVDB::String>(head, 1000, QVDB::String(L"x")), head);
  relRb(head);
}

TEST(ResBufChain, NextWithCheck) {
  resbuf* chain = newRb(1000);
  resbuf* second = ResBufHelper::setNext(chain, newRb(1070));
  resbuf* rb = chain;
  // The pointer is passed by reference and moves on before the code is checked: after the
  // exception `rb` already stands on the second node.
  EXPECT_EQ(thrownText([&] { ResBufHelper::nextResBufWithCheck(rb, 1071); }),
            "Invalid Execution. Expected restype 1071, got 1070");
  EXPECT_EQ(rb, second);
  rb = chain;
  ResBufHelper::nextResBufWithCheck(rb, 1070);
  EXPECT_EQ(rb, second);
  // At the end of the chain there is no node to move to, so `rb` stays where it is, and the
  // message says "none" in place of a code.
  EXPECT_EQ(thrownText([&] { ResBufHelper::nextResBufWithCheck(rb, 1070); }),
            "Invalid Execution. Expected restype 1070, got none");
  EXPECT_EQ(rb, second);
  // A null start is reported like the end of a chain and is not dereferenced.
  resbuf* none = nullptr;
  EXPECT_EQ(thrownText([&] { ResBufHelper::nextResBufWithCheck(none, 1000); }),
            "Invalid Execution. Expected restype 1000, got none");
  relRb(chain);
}

TEST(ResBufChain, HolderReleasesWithTheLastCopy) {
  resbuf* chain = newRb(1000);
  ResBufHelper::setString(chain, QVDB::String(L"held"));
  // From here the chain belongs to the shared pointer, so the test must not call relRb on it.
  QVSharedPtr<resbuf> holder = ResBufHelper::getHolder(chain);
  EXPECT_EQ(holder.use_count(), 1);
  {
    QVSharedPtr<resbuf> copy = holder;
    EXPECT_EQ(holder.use_count(), 2);
    EXPECT_EQ(copy.get(), chain);
  }
  EXPECT_EQ(holder.use_count(), 1);
  EXPECT_EQ(*ResBufHelper::getString(holder.get()), L"held");
  // This was the last copy, so the reset releases the chain with its string.
  holder.reset();
  EXPECT_FALSE(ResBufHelper::getHolder(nullptr));
}

TEST(ResBufChainReleaser, OwnsEachNodeOnce) {
  resbuf* chain = newRb(1000);
  ResBufHelper::setString(chain, QVDB::String(L"a"));
  ResBufHelper::setNext(chain, newRb(1004));
  ResBufHelper::setBinaryData(chain->next, bytes({1}));
  ResBufHelper::resbufChainReleaser releaser(chain);
  // Both nodes were taken over by the constructor. Setting the same chain again must not record
  // them twice, or they would be freed twice at the end.
  EXPECT_EQ(releaser.set(chain), chain);
  // Relinking an owned chain does not matter: ownership is per node.
  resbuf* tail = chain->next;
  // Cuts the second node off. Releasing by the links alone would now miss it, but the releaser
  // recorded it earlier and still frees it with its data.
  chain->next = nullptr;
  (void)tail;
}

TEST(ResBufChainReleaser, ReleaseGivesNodesUp) {
  resbuf* kept = nullptr;
  {
    ResBufHelper::resbufChainReleaser releaser;
    // set takes the node over and returns it, so creating and handing over fit in one expression.
    kept = releaser.set(newRb(1070));
    resbuf* dropped = releaser.set(newRb(1000));
    ResBufHelper::setString(dropped, QVDB::String(L"gone"));
    // Takes this one node out of the releaser. The other stays and is freed with its string at the
    // end of the block, while `kept` is read after it.
    EXPECT_EQ(releaser.release(kept), kept);
  }
  EXPECT_EQ(kept->restype, 1070);
  relRb(kept);
}

TEST(ResBufChainReleaser, ResetFreesAndTakesTheNewChain) {
  ResBufHelper::resbufChainReleaser releaser(newRb(1000));
  resbuf* next = newRb(1071);
  // Frees the node given to the constructor and takes over the new chain instead.
  releaser.reset(next);
  resbuf* again = releaser.set(newRb(1070));
  // `again` was handed over on its own and is linked only now, so both nodes are owned before the
  // chain is complete.
  next->next = again;
  // Resetting with a chain already owned keeps its nodes alive.
  releaser.reset(next);
  // Both nodes can be reached from the chain passed in, so reset keeps them and does not free them
  // before taking them again.
  EXPECT_EQ(next->next, again);
  // Without an argument everything owned is freed, which leaves nothing for the destructor.
  releaser.reset();
}

// A chain that comes back to its start is released once round, and the
// release ends.
TEST(ResBufChainReleaser, RingChainEndsTheWalk) {
  std::size_t before = 0;
  for (int round = 0; round < 2; ++round) {
    if (round == 1)
      before = liveHeapBytes();
    resbuf* a = newRb(1000);
    ResBufHelper::setString(a, QVDB::String(L"a ring of two nodes, each with a string"));
    resbuf* b = ResBufHelper::setNext(a, newRb(1000));
    ResBufHelper::setString(b, QVDB::String(L"the second node of the ring, pointing back"));
    // Closes the ring. A walk that waits for a null link would not end here, so the releaser has
    // to stop at a node it already owns.
    b->next = a;
    // The releaser is destroyed at the end of each round, so the first round is fully released
    // before `before` is taken, and the second before the comparison.
    ResBufHelper::resbufChainReleaser releaser(a);
  }
  EXPECT_EQ(liveHeapBytes(), before);
}

}  // namespace
