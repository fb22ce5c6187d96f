/*
 * Checks an object id as a thin handle around a stub pointer: what the id says about validity,
 * erasure, handle, database and opening is compared with what a FakeStub was set up to hold. Tests
 * fill the fake's public fields, wrap its address in an id and then ask the id. The stubs and
 * objects live on the test's stack or in a fixture, so the ids must not outlive them. Where logged
 * lines are counted, the log is cleared first so that earlier output does not take part.
 */
#include <QV/Base/DbObjectId.h>

#include <QV/Base/DbStub.h>
#include <QV/Base/RxObject.h>

#include "support/FakeStub.h"
#include <QvLogCapture.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using qvtest::FakeStub;

namespace {

class IdObject : public QVRxObject {};

// The address of a local static is non-null and the same on every call, so results of two calls
// can be compared. No database stands behind it, so it must not be dereferenced.
QVDbDatabase* fakeDatabase() {
  static int tag;
  return reinterpret_cast<QVDbDatabase*>(&tag);
}

TEST(DbObjectId, NullIdAnswersWithoutAStub) {
  const QVDbObjectId id = QVDbObjectId::kNull;
  EXPECT_TRUE(id.isNull());
  EXPECT_FALSE(id.isValid());
  // A null id counts as erased outright, unlike an id with an empty stub, which is only
  // effectively erased.
  EXPECT_TRUE(id.isErased());
  EXPECT_TRUE(id.isEffectivelyErased());
  EXPECT_TRUE(id.handle().isNull());
  EXPECT_EQ(id.database(), nullptr);
  EXPECT_EQ(id.originalDatabase(), nullptr);
  EXPECT_EQ(id.asOldId(), 0u);
  EXPECT_FALSE(id.objectLeftOnDisk());
  EXPECT_EQ(id.openObject(QVDB::kForRead, false), nullptr);
  // The out pointer starts as a non-null value, its own address, so the check for nullptr below
  // proves that a failed open overwrites it.
  QVRxObject* object = reinterpret_cast<QVRxObject*>(&object);
  EXPECT_EQ(id.openObject(object, QVDB::kForWrite, true), QVDB::eNullObjectId);
  EXPECT_EQ(object, nullptr);
  try {
    // Failure is reported in three ways: the pointer form of openObject gives nullptr, the form
    // with an out parameter gives eNullObjectId, and this one throws.
    id.safeOpenObject(QVDB::kForRead, false);
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "File needs recovery.");
  }
  QVDbObjectId copy = id;
  // With no stub there is nothing to ask, so the conversion does nothing; on a stub flagged
  // kRedirected the same call throws.
  EXPECT_NO_THROW(copy.convertToRedirectedId());
  EXPECT_TRUE(copy.isNull());
}

TEST(DbObjectId, AnswersFromItsStub) {
  IdObject object;
  FakeStub stub(QVDbHandle(0x2Aul));
  stub.m_object = &object;
  stub.m_database = fakeDatabase();
  const QVDbObjectId id(&stub);
  EXPECT_TRUE(id.isValid());
  EXPECT_EQ(id.handle(), 0x2Aul);
  // The old id is expected to be the number of the stub's handle, 0x2A here, and 0 for a null id.
  EXPECT_EQ(id.asOldId(), 0x2Aul);
  EXPECT_EQ(id.database(), fakeDatabase());
  EXPECT_EQ(id.originalDatabase(), fakeDatabase());
  EXPECT_EQ(id.openObject(QVDB::kForRead, false), &object);
  EXPECT_EQ(id.safeOpenObject(QVDB::kForWrite, false), &object);
  QVRxObject* opened = nullptr;
  EXPECT_EQ(id.openObject(opened, QVDB::kForRead, false), QVDB::eOk);
  EXPECT_EQ(opened, &object);
  EXPECT_FALSE(id.isErased());
  EXPECT_FALSE(id.isEffectivelyErased());
}

// An id can hold a stub and still be invalid. Opening then fails just as for a null id, down to
// the same error code.
TEST(DbObjectId, StubWithoutObjectOpensToNothing) {
  FakeStub stub;
  const QVDbObjectId id(&stub);
  EXPECT_FALSE(id.isValid());
  EXPECT_EQ(id.openObject(QVDB::kForRead, false), nullptr);
  QVRxObject* opened = nullptr;
  EXPECT_EQ(id.openObject(opened, QVDB::kForRead, false), QVDB::eNullObjectId);
  EXPECT_THROW(id.safeOpenObject(QVDB::kForRead, false), std::logic_error);
  EXPECT_TRUE(id.isEffectivelyErased());
}

TEST(DbObjectId, OpeningLoadsAnObjectLeftOnDiskOnce) {
  IdObject object;
  FakeStub stub;
  stub.m_hasLoader = true;
  stub.m_flags = QVDbStub::kLeftOnDisk;
  // The callback only supplies the object and leaves kLeftOnDisk alone, so the flag has to be
  // cleared by the code around it. The second open finds the object in place, and the load count
  // stays at 1.
  stub.m_load = [&](FakeStub& s) { s.m_object = &object; };
  const QVDbObjectId id(&stub);
  // An object still on disk counts as valid although m_object is null at this point.
  EXPECT_TRUE(id.isValid());
  EXPECT_TRUE(id.objectLeftOnDisk());
  EXPECT_EQ(id.openObject(QVDB::kForRead, false), &object);
  EXPECT_FALSE(id.objectLeftOnDisk());
  EXPECT_EQ(id.openObject(QVDB::kForRead, false), &object);
  EXPECT_EQ(stub.m_loads, 1);
}

TEST(DbObjectId, ValidityAbsorbsAStubThatThrows) {
  FakeStub stub;
  stub.m_throwOnIsNull = true;
  // isValid() has to catch what the stub throws and answer false; an exception getting out would
  // fail the test.
  EXPECT_FALSE(QVDbObjectId(&stub).isValid());
}

// One row gives the flags and object presence to put in a stub, and the two answers expected from
// its id. The name becomes part of the test's name, so it must stay unique after its spaces and
// commas are replaced.
struct ErasedCase {
  const char* name;
  unsigned flags;
  bool hasObject;
  bool erased;
  bool effectivelyErased;
};

// Either erase bit is enough for both answers, and the loading and redirected bits change neither.
// A missing object affects the effective answer alone.
const ErasedCase kErasedCases[] = {
    {"plain object", 0, true, false, false},
    {"erased", QVDbStub::kErased, true, true, true},
    {"erased permanently", QVDbStub::kErasedPermanently, true, true, true},
    {"both erase bits", QVDbStub::kErased | QVDbStub::kErasedPermanently, true, true, true},
    {"loading bit alone", QVDbStub::kLoading, true, false, false},
    {"redirected bit alone", QVDbStub::kRedirected, true, false, false},
    // An empty stub is not erased, but has nothing to be: effectively erased.
    {"empty stub", 0, false, false, true},
    {"empty stub, erased", QVDbStub::kErased, false, true, true},
};

class ErasedFlags : public testing::TestWithParam<ErasedCase> {};

TEST_P(ErasedFlags, FollowTheStubsFlags) {
  const ErasedCase& c = GetParam();
  IdObject object;
  FakeStub stub;
  stub.m_flags = c.flags;
  stub.m_object = c.hasObject ? &object : nullptr;
  const QVDbObjectId id(&stub);
  EXPECT_EQ(id.isErased(), c.erased);
  EXPECT_EQ(id.isEffectivelyErased(), c.effectivelyErased);
}

INSTANTIATE_TEST_SUITE_P(Stubs, ErasedFlags, testing::ValuesIn(kErasedCases),
                         [](const testing::TestParamInfo<ErasedCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // "empty stub, erased" becomes "empty_stub__erased".
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ' || ch == ',')
                               ch = '_';
                           return name;
                         });

// A chain object -> owner -> grand owner.
struct OwnerChain : testing::Test {
  // All three stubs share one payload so that none is empty; an empty stub in the chain would by
  // itself make the object effectively erased.
  OwnerChain() {
    for (FakeStub* stub : {&object, &owner, &grandOwner})
      stub->m_object = &payload;
    object.m_owner = &owner;
    owner.m_owner = &grandOwner;
  }
  IdObject payload;
  FakeStub object, owner, grandOwner;
};

// isErased() looks at the id's own stub, while isEffectivelyErased() also follows m_owner.
TEST_F(OwnerChain, ObjectUnderAnErasedOwnerIsOnlyEffectivelyErased) {
  owner.m_flags = QVDbStub::kErased;
  const QVDbObjectId id(&object);
  EXPECT_FALSE(id.isErased());
  EXPECT_TRUE(id.isEffectivelyErased());
}

TEST_F(OwnerChain, ErasureAnywhereUpTheChainCounts) {
  grandOwner.m_flags = QVDbStub::kErasedPermanently;
  EXPECT_TRUE(QVDbObjectId(&object).isEffectivelyErased());
  // Taking the flag away turns the answer back to false, so it must be worked out from the stubs
  // on each call and not remembered.
  grandOwner.m_flags = 0;
  EXPECT_FALSE(QVDbObjectId(&object).isEffectivelyErased());
  grandOwner.m_object = nullptr;
  EXPECT_TRUE(QVDbObjectId(&object).isEffectivelyErased());
}

TEST_F(OwnerChain, LoopingOwnersEndTheWalk) {
  // The chain now runs object, owner, grandOwner and back to object; below, object owns itself. A
  // walk that just followed owners until null would never return. No stub in either loop is
  // erased, so the answer is false.
  grandOwner.m_owner = &object;
  EXPECT_FALSE(QVDbObjectId(&object).isEffectivelyErased());
  object.m_owner = &object;
  EXPECT_FALSE(QVDbObjectId(&object).isEffectivelyErased());
}

TEST(DbObjectId, ComparesByStubAddress) {
  // Elements of one array have a defined address order, stubs[0] below stubs[1]; separate local
  // variables would not guarantee that.
  FakeStub stubs[2];
  const QVDbObjectId low(&stubs[0]);
  const QVDbObjectId high(&stubs[1]);
  QVDbObjectId same;
  same = &stubs[0];
  EXPECT_TRUE(low == same);
  EXPECT_FALSE(low != same);
  EXPECT_TRUE(low != high);
  EXPECT_TRUE(low < high);
  EXPECT_TRUE(high > low);
  EXPECT_FALSE(high < low);
  const QVDbStub* highStub = &stubs[1];
  EXPECT_TRUE(low < highStub);
  EXPECT_TRUE(low <= highStub);
  EXPECT_TRUE(high <= highStub);
  EXPECT_TRUE(high >= highStub);
  EXPECT_FALSE(low >= highStub);
  EXPECT_TRUE(high == highStub);
  EXPECT_TRUE(low != highStub);
  EXPECT_TRUE(high > &stubs[0]);
  // Null ids take part in the ordering too: they sort below a real stub's id and equal each other.
  EXPECT_TRUE(QVDbObjectId::kNull < low);
  EXPECT_TRUE(QVDbObjectId::kNull == QVDbObjectId());
}

TEST(DbObjectId, RedirectedIdAsksTheStubWhichIsNotImplemented) {
  FakeStub stub;
  QVDbObjectId id(&stub);
  EXPECT_NO_THROW(id.convertToRedirectedId());
  EXPECT_TRUE(id == &stub);
  stub.m_flags = QVDbStub::kRedirected;
  qvtest::clearLoggedLines();
  try {
    id.convertToRedirectedId();
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The method or operation 'getData' is not implemented.");
  }
  ASSERT_EQ(qvtest::loggedLines("dev").size(), 1u);
  // Finding the text at position 0 is a starts-with test; what follows the colon is left open.
  EXPECT_EQ(qvtest::loggedLines("dev")[0].rfind("[dev] [error] not implemented getData: ", 0), 0u);
  EXPECT_TRUE(id == &stub);
}

TEST(DbObjectId, LogWritesTheTextItselfOnBase) {
  qvtest::clearLoggedLines();
  // The text holds %s and %d but no arguments come with it, so it must be logged as plain text and
  // not used as a format.
  QVDbObjectId().log("Cast resulted in nullptr in openObject %s %d");
  EXPECT_EQ(qvtest::loggedLines("base"),
            (std::vector<std::string>{"[base] [warning] Cast resulted in nullptr in openObject %s %d"}));
}

}  // namespace
