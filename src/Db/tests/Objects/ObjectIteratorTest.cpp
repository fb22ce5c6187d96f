/*
 * Walks object iterators over an array of ids and over a chain of linked entities, in both
 * directions, with erased entities skipped or shown. The fixture puts four entities into a
 * database and keeps pointer and id of each at the same index, so a test can erase or relink
 * entity i and compare the ids that walk() collects. An iterator is placed by start() or seek()
 * before it is read. Damaged chains must come to an end, a third iterator hands out entities that
 * are in no database, and the last test checks the links an entity keeps.
 */
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbObjectIterator.h>

#include "Objects/DbAc15ListObjectIteratorImpl.h"
#include "Objects/DbNonDBROObjectIteratorImpl.h"
#include "Objects/DbObjectIteratorImpl.h"
#include "Entity/EntityImpl.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Returns a text even when nothing was thrown, so a missing exception fails the comparison
// readably. Only exceptions derived from std::exception are caught.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// The ids have to go on naming their entities after an erase, since walks without skipping still
// expect them.
class TestEntity : public qvtest::TestEntity {
 public:
  // Erased but kept bound, as an undoable erase leaves it.
  bool subErasePermanently() override { return false; }
};

class ObjectIterators : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    for (int i = 0; i < 4; ++i) {
      entities.push_back(new TestEntity);
      QVDbObjectId id;
      ASSERT_EQ(db.addAcDbObject(id, entities.back()), QVDB::eOk);
      ids.push_back(id);
    }
  }
  void erase(int i) { entities[i]->erase(true); }
  // Chains the entities in the order given, with open ends.
  void chain(const std::vector<int>& order) {
    // The order {0, 2, 1, 3} gives entity 2 the links previous 0 and next 1. The first entity gets
    // no previous and the last no next, which also keeps the index inside `order`.
    for (size_t k = 0; k < order.size(); ++k) {
      const QVDbObjectId previous = k == 0 ? QVDbObjectId() : ids[order[k - 1]];
      const QVDbObjectId next = k + 1 == order.size() ? QVDbObjectId() : ids[order[k + 1]];
      QVDbEntityImpl::getImpl(entities[order[k]])->attachEntityStub(previous, next);
    }
  }
  // Sets both links of one entity and leaves its neighbours alone, so it can build chains that do
  // not fit together.
  void link(int from, const QVDbObjectId& previous, const QVDbObjectId& next) {
    QVDbEntityImpl::getImpl(entities[from])->attachEntityStub(previous, next);
  }
  template <class It>
  std::vector<QVDbObjectId> walk(It& it, bool forward, bool skip) {
    std::vector<QVDbObjectId> seen;
    for (it.start(forward, skip); !it.done(); it.step(forward, skip)) {
      seen.push_back(it.objectId());
      // Stops after 101 ids, so an iterator that never gets done fails a check instead of hanging
      // the run.
      if (seen.size() > 100)
        break;
    }
    return seen;
  }
  QVArray<QVDbObjectId> array() const {
    QVArray<QVDbObjectId> out;
    for (const QVDbObjectId& id : ids)
      out.push_back(id);
    return out;
  }

  QVDbDatabase db{false, false};
  std::vector<TestEntity*> entities;
  std::vector<QVDbObjectId> ids;
};

TEST_F(ObjectIterators, AreRegisteredAsAnAbstractClass) {
  QVRxClass* cls = QVDbObjectIterator::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"ObjectIterator");
  // The class is abstract, so its constructor entry in the class registry can only throw.
  EXPECT_EQ(thrownText([] { QVDbObjectIterator::pseudoConstructor(); }),
            "QVDbObjectIterator::pseudoConstructor should be never called!");
  EXPECT_EQ(thrownText([] { QVDbObjectIteratorImpl::createObject(nullptr); }), "Null object pointer error");
  EXPECT_EQ(thrownText([] { QVDbNonDBROObjectIteratorImpl::createObject(nullptr); }), "Null object pointer error");
  // With an empty array the iterator is done before and after start(), and reading it in that
  // state gives a null id and a null entity.
  QVArray<QVDbObjectId> none;
  std::unique_ptr<QVDbObjectIteratorImpl> it(QVDbObjectIteratorImpl::createObject(&none));
  EXPECT_EQ(it->isA(), cls);
  EXPECT_TRUE(it->done());
  it->start(true, true);
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->objectId().isNull());
  EXPECT_EQ(it->entity(), nullptr);
  EXPECT_THROW(it->clone(), std::logic_error);
  EXPECT_TRUE(entities[0]->isEntity());
}

TEST_F(ObjectIterators, ArrayWalksBothWaysAndPassesOverErasedIds) {
  // Passed by address and declared ahead of the iterator, so it is destroyed after it.
  const QVArray<QVDbObjectId> held = array();
  std::unique_ptr<QVDbObjectIteratorImpl> it(QVDbObjectIteratorImpl::createObject(&held));
  EXPECT_EQ(walk(*it, true, true), ids);
  EXPECT_EQ(walk(*it, false, true), (std::vector<QVDbObjectId>{ids[3], ids[2], ids[1], ids[0]}));
  // With 0, 1 and 3 erased, start() has to pass two ids going forwards and one going backwards to
  // reach the only one left, 2.
  erase(0);
  erase(1);
  erase(3);
  it->start(true, true);
  EXPECT_EQ(it->objectId(), ids[2]);
  EXPECT_EQ(it->entity(), entities[2]);
  EXPECT_EQ(walk(*it, false, true), (std::vector<QVDbObjectId>{ids[2]}));
  // Without skipping, the three erased ids are still counted.
  EXPECT_EQ(walk(*it, true, false).size(), 4u);
  erase(2);
  it->start(true, true);
  // With all four erased, the skip runs off the end from either side and must stop there.
  EXPECT_TRUE(it->done());
  it->start(false, true);
  EXPECT_TRUE(it->done());
}

TEST_F(ObjectIterators, ArrayStepsBackFromTheFirstIdIntoDone) {
  const QVArray<QVDbObjectId> held = array();
  std::unique_ptr<QVDbObjectIteratorImpl> it(QVDbObjectIteratorImpl::createObject(&held));
  it->start(true, false);
  // There is no index before 0, so this step ends the walk. The next step back stays there and
  // does not come round to the last id.
  it->step(false, false);
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->objectId().isNull());
  it->step(false, false);
  EXPECT_TRUE(it->done());
  // Skipping erased ids backwards from the first one ends the same way.
  erase(0);
  it->start(true, false);
  // The first id is erased and has nothing before it, so skipping backwards finds no place to
  // stop.
  it->skipDeleted(false);
  EXPECT_TRUE(it->done());
}

TEST_F(ObjectIterators, ArraySeeks) {
  const QVArray<QVDbObjectId> held = array();
  std::unique_ptr<QVDbObjectIteratorImpl> it(QVDbObjectIteratorImpl::createObject(&held));
  EXPECT_TRUE(it->seek(ids[2]));
  EXPECT_EQ(it->objectId(), ids[2]);
  EXPECT_TRUE(it->seek(entities[1]));
  EXPECT_EQ(it->objectId(), ids[1]);
  // The database's own id is not in the array. A seek that fails leaves the iterator done and not
  // at its former place.
  EXPECT_FALSE(it->seek(db.objectId()));
  EXPECT_TRUE(it->done());
  // The cast chooses the form of seek() that takes an entity.
  EXPECT_FALSE(it->seek(static_cast<const QVDbEntity*>(nullptr)));
}

TEST_F(ObjectIterators, NonResidentEntitiesAreHandedOutAsStored) {
  TestEntity loose;
  QVArray<QVDbObjectId> held;
  // The entity's address stands where an id keeps its stub. Such an id must be read with this
  // iterator only, which hands the pointer back instead of opening it.
  held.push_back(QVDbObjectId(reinterpret_cast<QVDbStub*>(&loose)));
  std::unique_ptr<QVDbNonDBROObjectIteratorImpl> it(QVDbNonDBROObjectIteratorImpl::createObject(&held));
  EXPECT_EQ(it->entity(), nullptr);
  it->start(true, true);
  EXPECT_EQ(it->entity(QVDB::kForWrite), &loose);
  it->step(true, true);
  EXPECT_TRUE(it->done());
}

TEST_F(ObjectIterators, ListFollowsTheLinksBothWays) {
  chain({0, 2, 1, 3});
  // A list is given by its two ends. What lies between them is found through the links kept in the
  // entities.
  std::unique_ptr<QVDbAc15ListObjectIteratorImpl> it(QVDbAc15ListObjectIteratorImpl::createObject(ids[0], ids[3]));
  EXPECT_TRUE(it->done());
  EXPECT_EQ(walk(*it, true, true), (std::vector<QVDbObjectId>{ids[0], ids[2], ids[1], ids[3]}));
  // Going backwards starts at the last id and follows the previous links, so both links have to be
  // right.
  EXPECT_EQ(walk(*it, false, true), (std::vector<QVDbObjectId>{ids[3], ids[1], ids[2], ids[0]}));
  EXPECT_TRUE(it->seek(ids[1]));
  EXPECT_EQ(it->entity(), entities[1]);
  EXPECT_FALSE(it->seek(db.objectId()));
  EXPECT_TRUE(it->done());

  // An erased entity is passed over only when asked.
  erase(2);
  EXPECT_EQ(walk(*it, true, true), (std::vector<QVDbObjectId>{ids[0], ids[1], ids[3]}));
  it->start(true, false);
  it->step(true, false);
  EXPECT_EQ(it->objectId(), ids[2]);
}

TEST_F(ObjectIterators, DamagedListsEnd) {
  // The ends are 0 and 1, while each of them names the other as both previous and next, so no link
  // is ever null.
  std::unique_ptr<QVDbAc15ListObjectIteratorImpl> it(QVDbAc15ListObjectIteratorImpl::createObject(ids[0], ids[1]));
  // A circle of two entities, walked forwards and backwards.
  link(0, ids[1], ids[1]);
  link(1, ids[0], ids[0]);
  const size_t limit = 4;  // the objects of the database
  // A chain cannot hold more entities than the database has objects, so a walk that gets much
  // beyond these 4 must be in a circle and is ended.
  EXPECT_LE(walk(*it, true, false).size(), limit + 1);
  EXPECT_LE(walk(*it, false, false).size(), limit + 1);
  // A circle of erased entities, skipped, and a seek of an id not in it.
  erase(0);
  erase(1);
  // Skipping inside a circle of erased entities never meets a live one, so start() needs a limit
  // of its own, not just step(). The same goes for the seek.
  it->start(true, true);
  EXPECT_TRUE(it->done());
  EXPECT_FALSE(it->seek(ids[3]));

  // A link to a handle without object, and one to an object of no entity.
  QVDbObjectId dangling;
  db.getAcDbObjectId(dangling, true, QVDbHandle(0x77));
  // The list is given as ending at 2, but its next link leads on to the dangling id.
  link(2, QVDbObjectId(), dangling);
  std::unique_ptr<QVDbAc15ListObjectIteratorImpl> toNothing(
      QVDbAc15ListObjectIteratorImpl::createObject(ids[2], ids[2]));
  // The dangling id is reached; nothing opens behind it.
  EXPECT_EQ(walk(*toNothing, true, false), (std::vector<QVDbObjectId>{ids[2], dangling}));
  // An id without an object does not count as erased, so skipping does not pass over it.
  EXPECT_EQ(walk(*toNothing, true, true), (std::vector<QVDbObjectId>{ids[2], dangling}));
  QVDbObjectId plain;
  db.addAcDbObject(plain, new qvtest::TestObject);
  link(3, QVDbObjectId(), plain);
  std::unique_ptr<QVDbAc15ListObjectIteratorImpl> toObject(
      QVDbAc15ListObjectIteratorImpl::createObject(ids[3], ids[3]));
  // The plain object's id is listed like any other, but it has no links to follow, so the walk
  // ends behind it.
  EXPECT_EQ(walk(*toObject, true, true), (std::vector<QVDbObjectId>{ids[3], plain}));
  EXPECT_EQ(toObject->entity(), nullptr);
}

TEST(EntityStub, IsKeptWhileALinkIsSet) {
  QVDbEntityImpl impl;
  EXPECT_EQ(impl.entityStub(), nullptr);
  // Serves only as an id that is not null. It is compared and never opened.
  QVDbObjectId some(reinterpret_cast<QVDbStub*>(&impl));
  impl.attachEntityStub(QVDbObjectId(), some);
  // One link is enough for the entity to keep a stub, even though the other is null.
  ASSERT_NE(impl.entityStub(), nullptr);
  EXPECT_EQ(impl.entityStub()->next, some);
  // Detaching returns the links by value and leaves the entity without a stub, so they can be put
  // back later.
  const QVDbEntityStub taken = impl.detachEntityStub();
  EXPECT_EQ(impl.entityStub(), nullptr);
  EXPECT_EQ(taken.next, some);
  impl.attachEntityStub(some, QVDbObjectId());
  // The line before gives the entity a stub again. Setting both links to null then drops it, so an
  // entity outside a chain keeps none.
  impl.attachEntityStub(QVDbObjectId(), QVDbObjectId());
  EXPECT_EQ(impl.entityStub(), nullptr);
}

}  // namespace
