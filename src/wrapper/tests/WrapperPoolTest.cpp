// The wrapper pool: refusals before anything is entered, lazy creation,
// destruction newest first, and a fresh pool after a free.
#include <QV/Db/DbLine.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbObjectId.h>
#include <QV/Wrapper/OdString.h>

#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::facadeError;
using WrapperPool = qvtest::PoolTest;

// One list for the whole run, made on first use. Destroying a Tracked in another test adds to it
// too, so a test that reads it clears it first.
std::vector<int>& destroyed() {
  static std::vector<int> order;
  return order;
}

struct Tracked : QVRxObject {
  explicit Tracked(int n) : number(n) {}
  ~Tracked() override { destroyed().push_back(number); }
  int number;
};

// The argument check precedes the pool lookup: without a pool a null engine object still yields
// the argument text, and with one the count stays 0.
TEST_F(WrapperPool, NullEngineObjectIsRefusedBeforeThePoolIsLookedFor) {
  QVDbLine* none = nullptr;
  EXPECT_EQ(facadeError([&] { Memory::alloc<OdDbLine>(none); }), "Args as single nullptr is not allowed");
  wrpMemoryInit();
  EXPECT_EQ(facadeError([&] { Memory::alloc<OdDbLine>(none); }), "Args as single nullptr is not allowed");
  EXPECT_EQ(Memory::_self->size(), 0u);
}

TEST_F(WrapperPool, ValuesNeedAPool) {
  EXPECT_EQ(facadeError([] { Memory::alloc<QVDbObjectId>(); }), "MemoryMgr is not initialized.");
  EXPECT_EQ(facadeError([] { OdDbHandle fromNumber(5ul); }), "MemoryMgr is not initialized.");
  auto adopted = std::make_unique<Tracked>(1);
  // store throws without taking the object, so adopted still owns and deletes it; that puts a 1
  // into destroyed().
  EXPECT_EQ(facadeError([&] { Memory::store(adopted.get()); }), "MemoryMgr is not initialized.");
  EXPECT_EQ(Memory::_self, nullptr);
}

TEST_F(WrapperPool, DefaultConstructorsMakeThePool) {
  OdDbObjectId id;
  ASSERT_NE(Memory::_self, nullptr);
  // An id is a value: it makes the pool but enters nothing.
  EXPECT_EQ(Memory::_self->size(), 0u);
  // Frees the pool the id made, so that the next check shows OdRxObject making one itself.
  wrpMemoryFree();
  OdRxObject plain;
  ASSERT_NE(Memory::_self, nullptr);
  EXPECT_EQ(plain.isA(), nullptr);
  EXPECT_EQ(plain.queryX(QVDbLine::desc()), nullptr);
}

TEST_F(WrapperPool, InitTwiceKeepsTheEntries) {
  wrpMemoryInit();
  Memory::alloc<QVDbObjectId>();
  Memory* first = Memory::_self;
  wrpMemoryInit();
  EXPECT_EQ(Memory::_self, first);
  EXPECT_EQ(Memory::_self->size(), 1u);
}

TEST_F(WrapperPool, FreeDestroysNewestFirstAndTwiceIsHarmless) {
  destroyed().clear();
  wrpMemoryInit();
  Memory::alloc<Tracked>(1);
  // Adopted and allocated entries share one order: entered as 1, 2, 3, they are destroyed as 3, 2,
  // 1.
  _wrpMemStore(new Tracked(2));
  Memory::alloc<Tracked>(3);
  wrpMemoryFree();
  EXPECT_EQ(destroyed(), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(Memory::_self, nullptr);
  wrpMemoryFree();
  EXPECT_EQ(destroyed().size(), 3u);
}

TEST_F(WrapperPool, StoreOfNullAddsAnEmptyEntry) {
  wrpMemoryInit();
  // A null takes a slot here, unlike the null that alloc refuses, so size() counts entries and not
  // objects.
  EXPECT_EQ(Memory::store<QVRxObject>(nullptr), nullptr);
  EXPECT_EQ(Memory::_self->size(), 1u);
}

TEST_F(WrapperPool, FreeingLeavesTheEngineObjectAndStartsAFreshPool) {
  auto line = std::make_unique<QVDbLine>();
  line->setStartPoint(QVGePoint3d(1, 2, 3));
  wrpMemoryInit();
  OdDbLine* first = Memory::alloc<OdDbLine>(line.get());
  OdSmartPtr<OdDbLine> second = OdDbLine::cast(first);
  // The cast gave back the same wrapper, so releasing second must leave first usable.
  second.release();
  EXPECT_EQ(first->engineObject(), line.get());
  wrpMemoryFree();
  EXPECT_EQ(line->startPoint(), QVGePoint3d(1, 2, 3));
  OdDbObjectId later;
  ASSERT_NE(Memory::_self, nullptr);
  EXPECT_EQ(Memory::_self->size(), 0u);
}

// The text behind a narrow conversion is the pool's and stays until the free.
TEST_F(WrapperPool, NarrowTextLivesInThePool) {
  OdString text(L"abc");
  wrpMemoryInit();
  // The conversion puts the narrow text into the pool as one entry. Changing text afterwards does
  // not touch it, but wrpMemoryFree ends it, so narrow must not be read after a free.
  const char* narrow = text;
  text = L"changed";
  EXPECT_STREQ(narrow, "abc");
  EXPECT_EQ(Memory::_self->size(), 1u);
}

}  // namespace
