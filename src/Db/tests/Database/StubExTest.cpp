#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbStubFactory.h>

#include "Objects/DbObjectImpl.h"
#include "Database/StubEx.h"
#include "support/TestObjects.h"
#include "Database/DatabaseImpl.h"

#include <QvLogCapture.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::CountingLoader;
using qvtest::TestObject;

class Stub : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }

  // A stub with an empty object bound and its data left on disk, as the DWG
  // reader leaves every object; `load` is what the loader does first.
  void leaveOnDisk(std::function<void()> load = [] {}) {
    stub.bindObject(object);
    stub.setLoader(new CountingLoader(
        [this, load] {
          ++loads;
          stub.SetFlags(0, QVDbStub::kLeftOnDisk);
          load();
        },
        &loadersDeleted));
    stub.SetFlags(QVDbStub::kLeftOnDisk, QVDbStub::kLeftOnDisk);
  }

  QVDbDatabase db{false, false};
  QVDbStubImpl stub{&db, QVDbHandle(0x42)};
  TestObject* object = new TestObject;  // owned by the database once bound
  int loads = 0;
  int loadersDeleted = 0;
};

TEST_F(Stub, StartsEmpty) {
  EXPECT_EQ(stub.database(), &db);
  EXPECT_EQ(stub.handle(), 0x42u);
  EXPECT_EQ(&stub.getHandle(), &stub.getHandle());
  EXPECT_EQ(stub.getObject(), nullptr);
  EXPECT_EQ(stub.Owner(), nullptr);
  EXPECT_EQ(stub.OwnerId(), nullptr);
  EXPECT_TRUE(stub.IsNull());
  EXPECT_EQ(stub.flags(), 0u);
  delete object;
}

TEST_F(Stub, FlagsTakeTheMaskedBitsOfTheValue) {
  EXPECT_EQ(stub.SetFlags(0x12, 0xFF), 0u);
  EXPECT_EQ(stub.SetFlags(0xFFFF, 0), 0x12u);
  EXPECT_EQ(stub.flags(), 0x12u);
  stub.SetFlags(0, 0x2);
  EXPECT_EQ(stub.flags(), 0x10u);
  EXPECT_TRUE(stub.Flags(0x11));
  EXPECT_FALSE(stub.Flags(0x2));
  delete object;
}

TEST_F(Stub, BindingGivesTheObjectItsIdDatabaseAndOwner) {
  QVDbStubImpl owner(&db, QVDbHandle(1));
  stub.SetOwner(&owner);
  stub.bindObject(object);
  EXPECT_EQ(stub.getObject(), object);
  EXPECT_EQ(object->objectId(), &stub);
  EXPECT_EQ(object->database(), &db);
  EXPECT_EQ(object->ownerId(), &owner);
  EXPECT_TRUE(QVDbDatabaseImpl::getImpl(&db)->ownsObject(object));
  EXPECT_FALSE(stub.IsNull());
  stub.setObject(nullptr);
  EXPECT_EQ(object->objectId(), &stub);  // setObject leaves the object's id
}

TEST_F(Stub, APendingLoadRunsOnceOnFirstAsk) {
  leaveOnDisk();
  EXPECT_FALSE(stub.IsNull());
  EXPECT_TRUE(QVDbObjectId(&stub).objectLeftOnDisk());
  EXPECT_EQ(stub.getObject(), object);
  EXPECT_EQ(stub.getObject(), object);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(loadersDeleted, 1);
  EXPECT_FALSE(stub.Flags(QVDbStub::kLeftOnDisk));
}

TEST_F(Stub, ALoaderIsLeftAloneWhileNothingIsOnDisk) {
  stub.bindObject(object);
  stub.setLoader(new CountingLoader([this] { ++loads; }, &loadersDeleted));
  EXPECT_EQ(stub.getObject(), object);
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(loadersDeleted, 0);
  stub.setLoader(nullptr);
  EXPECT_EQ(loadersDeleted, 1);
  EXPECT_EQ(stub.flags(), 0u);
  stub.setObject(nullptr);
  EXPECT_TRUE(stub.IsNull());
}

TEST_F(Stub, AnOpenDuringTheLoadGetsTheObjectWithoutASecondLoad) {
  leaveOnDisk([this] { EXPECT_EQ(stub.getObject(), object); });
  stub.getObject();
  EXPECT_EQ(loads, 1);
}

TEST_F(Stub, ALoaderThatThrowsStaysAttached) {
  stub.bindObject(object);
  stub.setLoader(new CountingLoader([] { throw std::runtime_error("damaged object"); }, &loadersDeleted));
  stub.SetFlags(QVDbStub::kLeftOnDisk, QVDbStub::kLeftOnDisk);
  EXPECT_THROW(stub.getObject(), std::runtime_error);
  EXPECT_EQ(loadersDeleted, 0);
  EXPECT_TRUE(stub.Flags(QVDbStub::kLeftOnDisk));
  EXPECT_FALSE(stub.IsNull());
}

TEST_F(Stub, LeftOnDiskWithoutALoaderIsFatal) {
  stub.bindObject(object);
  stub.SetFlags(QVDbStub::kLeftOnDisk, QVDbStub::kLeftOnDisk);
  qvtest::clearLoggedLines();
  try {
    stub.getObject();
    FAIL() << "getObject returned";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "A fatal error occured in getObject() at src/Db/StubEx:71");
  }
  EXPECT_EQ(qvtest::loggedLines("base"),
            std::vector<std::string>{"[base] [critical] A fatal error occured in getObject() at src/Db/StubEx:71"});
}

TEST_F(Stub, ErasingPermanentlyDetachesALoadedObject) {
  stub.bindObject(object);
  stub.erasePermanently();
  EXPECT_TRUE(stub.Flags(QVDbStub::kErasedPermanently));
  EXPECT_EQ(stub.getObject(), object);
  EXPECT_TRUE(object->objectId().isNull());
  EXPECT_EQ(object->database(), nullptr);
  EXPECT_TRUE(QVDbObjectId(&stub).isErased());
}

TEST_F(Stub, ErasingPermanentlyLeavesAnObjectStillOnDisk) {
  leaveOnDisk();
  stub.erasePermanently();
  EXPECT_TRUE(stub.Flags(QVDbStub::kErasedPermanently));
  EXPECT_EQ(object->objectId(), &stub);
  EXPECT_EQ(object->database(), &db);
  EXPECT_FALSE(stub.IsNull());
  EXPECT_EQ(loadersDeleted, 0);
}

TEST_F(Stub, DetachingLeavesAnObjectOfAnotherStubAlone) {
  QVDbStubImpl other(&db, QVDbHandle(7));
  other.bindObject(object);
  stub.setObject(object);
  stub.erasePermanently();
  EXPECT_EQ(object->objectId(), &other);
  EXPECT_EQ(object->database(), &db);
  // Nor an object that is no database object.
  QVDbStubImpl foreign(&db, QVDbHandle(8));
  QVRxObject plain;
  foreign.setObject(&plain);
  foreign.detachObject();
  EXPECT_EQ(foreign.getObject(), &plain);
}

TEST(StubFactory, MakesEmptyStubsAndIgnoresNull) {
  std::unique_ptr<QVDbStubFactory> factory(g_StubFactoryFn());
  ASSERT_NE(factory, nullptr);
  QVDbStub* stub = factory->createStub(nullptr, QVDbHandle(5));
  EXPECT_EQ(stub->handle(), 5u);
  EXPECT_TRUE(stub->IsNull());
  EXPECT_EQ(stub->database(), nullptr);
  factory->freeStub(stub);
  factory->freeStub(nullptr);
  EXPECT_EQ(g_StubFactoryFn, &qvdbCreateStubFactory);
}

// A loader kept by its maker: the stub only tells it that it is done.
class KeptLoader : public QVDbObjLoader {
 public:
  explicit KeptLoader(int* released) : m_released(released) {}
  QVDbObject* Load() override { return nullptr; }
  void release() override { ++*m_released; }

 private:
  int* m_released;
};

TEST(StubFactory, FreedStubsEndAndTheirPlacesServeNewStubs) {
  QVDbStubFactory factory;
  // More than one block's worth, freed every third, then made again.
  std::vector<QVDbStub*> stubs;
  for (std::uint64_t h = 1; h <= 1000; ++h)
    stubs.push_back(factory.createStub(nullptr, QVDbHandle(h)));
  int deleted = 0;
  int released = 0;
  KeptLoader kept(&released);
  stubs[2]->setLoader(new CountingLoader([] {}, &deleted));
  stubs[5]->setLoader(&kept);
  for (size_t i = 2; i < stubs.size(); i += 3) {
    factory.freeStub(stubs[i]);
    stubs[i] = nullptr;
  }
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(released, 1);
  for (size_t i = 2; i < stubs.size(); i += 3) {
    stubs[i] = factory.createStub(nullptr, QVDbHandle(5000 + i));
    EXPECT_TRUE(stubs[i]->IsNull());
    EXPECT_FALSE(stubs[i]->Flags(~0u));
  }
  std::set<QVDbStub*> distinct(stubs.begin(), stubs.end());
  EXPECT_EQ(distinct.size(), stubs.size());
  for (size_t i = 0; i < stubs.size(); ++i)
    EXPECT_EQ(stubs[i]->handle(), i % 3 == 2 ? 5000 + i : i + 1) << i;
  for (QVDbStub* stub : stubs)
    factory.freeStub(stub);
}

TEST(StubFactory, ADatabaseGetsItsOwnStubThroughTheFactoryFunction) {
  static int made = 0;
  QVDbStubFactory* (*previous)() = g_StubFactoryFn;
  g_StubFactoryFn = [] {
    ++made;
    return qvdbCreateStubFactory();
  };
  {
    QVDbDatabase db(false, false);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(db.objectId().handle(), 0u);
    EXPECT_FALSE(db.objectId().isNull());
    EXPECT_EQ(db.objectId().database(), &db);
    EXPECT_EQ(db.database(), &db);
  }
  g_StubFactoryFn = previous;
}

}  // namespace
