/*
 * Exercises two filers that work without a file, and the record kept for a class. The id filer is
 * shown to answer reads with neutral values, the owner update filer to move objects named by
 * ownership references under a new owner, and the class record to take its names from a class
 * description. The owner tests share a fixture whose database takes over the objects, which is why
 * they are made with new and not deleted here.
 */
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbIdFiler.h>
#include <QV/Db/OwnerIdUpdateFiler.h>
#include <QV/Db/ProxyClass.h>

#include "Objects/DbObjectImpl.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using qvtest::TestObject;

TEST(IdFiler, ReadsNeutralValuesAndStoresNothing) {
  QVDbIdFiler filer;
  EXPECT_EQ(filer.filerType(), QVDB::kIdFiler);
  EXPECT_EQ(filer.filerStatus(), QVDB::eOk);
  EXPECT_THROW(filer.setFilerStatus(QVDB::eFilerError), std::logic_error);
  EXPECT_TRUE(filer.ReadBool());
  EXPECT_EQ(filer.ReadInt32(), 0);
  EXPECT_EQ(filer.ReadDouble(), 0.0);
  EXPECT_EQ(filer.ReadScale3d().sx, 1.0);
  EXPECT_EQ(filer.ReadVector3d().z, 0.0);
  EXPECT_TRUE(filer.ReadSoftOwnershipId().isNull());
  EXPECT_TRUE(filer.ReadDbHandle().isNull());
  // The overload that fills a string leaves the caller's text as it was; the one that returns a
  // string gives an empty one.
  QVDB::String kept(L"kept");
  filer.ReadString(kept);
  EXPECT_EQ(kept, L"kept");
  EXPECT_TRUE(filer.ReadString().isEmpty());
  // The seek to 10 reports success but moves nothing, so the position is still 0.
  EXPECT_EQ(filer.seek(10, QVDB::kSeekFromStart), QVDB::eOk);
  EXPECT_EQ(filer.tell(), 0);
  // An id array reads as empty: the count is 0.
  QVDbObjectIdArray ids;
  filer.ReadSoftPointerIdArray(ids, true);
  EXPECT_TRUE(ids.empty());
}

class OwnerIdUpdate : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so the registration has to bear being repeated within
  // one process.
  void SetUp() override { qvtest::registerObjectClasses(); }
  TestObject* add(const QVDbObjectId& owner = QVDbObjectId()) {
    auto* o = new TestObject;
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, o, owner), QVDB::eOk);
    return o;
  }
  QVDbDatabase db{false, false};
};

TEST_F(OwnerIdUpdate, OwnedObjectsTakeTheNewOwner) {
  TestObject* parent = add();
  TestObject* owned = add(parent->objectId());
  TestObject* other = add();
  // The head of an object files its extension dictionary as a hard ownership id, so this link
  // gives the update an ownership reference that leads from parent to owned.
  QVDbObjectImpl::getImpl(parent)->setExtensionDictionaryId(owned->objectId());
  OwnerIdUpdateFiler filer(&db);
  EXPECT_EQ(filer.database(), &db);
  EXPECT_EQ(filer.updateSubObjectsIds(parent, other->objectId()), QVDB::eOk);
  EXPECT_EQ(owned->ownerId(), other->objectId());
  // Pointers and null ids change nothing.
  filer.WriteSoftPointerId(parent->objectId());
  filer.WriteHardPointerId(parent->objectId());
  filer.addReference(parent->objectId(), QVDB::kHardPointerRef);
  filer.WriteHardOwnershipId(QVDbObjectId());
  EXPECT_TRUE(parent->ownerId().isNull());
  // The owner fixed by updateSubObjectsIds is still in force, so this one ownership reference
  // moves parent itself under other.
  filer.addReference(parent->objectId(), QVDB::kSoftOwnershipRef);
  EXPECT_EQ(parent->ownerId(), other->objectId());
}

TEST_F(OwnerIdUpdate, AnObjectLeftOnDiskIsLoadedBeforeItsOwnerIsSet) {
  TestObject* parent = add();
  TestObject* owned = add();
  QVDbStub* stub = static_cast<QVDbStub*>(owned->objectId());
  int loads = 0;
  int deleted = 0;
  // The load reads the owner stored in the file, which the update overrides.
  stub->setLoader(new qvtest::CountingLoader(
      [&] {
        ++loads;
        stub->SetFlags(0, QVDbStub::kLeftOnDisk);
        stub->SetOwner(nullptr);
      },
      &deleted));
  stub->SetFlags(QVDbStub::kLeftOnDisk, QVDbStub::kLeftOnDisk);
  OwnerIdUpdateFiler filer(&db);
  // This call serves to fix parent as the new owner. Nothing links parent to owned here, so the
  // explicit write below is what reaches it.
  filer.updateSubObjectsIds(parent, parent->objectId());
  filer.WriteSoftOwnershipId(owned->objectId());
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(owned->ownerId(), parent->objectId());
}

TEST(ProxyClass, RecordsOfAClass) {
  qvtest::registerObjectClasses();
  QVProxyClass record;
  EXPECT_EQ(record.numObjects(), 1u);
  EXPECT_TRUE(record.wasAProxy());
  EXPECT_EQ(record.getItemClassId(), 499);
  record.setItemClassId(498);
  EXPECT_TRUE(record.isAnEntity());
  record.setItemClassId(500);
  EXPECT_FALSE(record.isAnEntity());
  EXPECT_EQ(record.copyFrom(qvtest::TestObject::desc()), QVDB::eOk);
  EXPECT_EQ(record.name(), L"QvTestObject");
  EXPECT_EQ(record.dxfName(), L"QVTESTOBJECT");
  EXPECT_EQ(record.appName(), L"QvTests");
  EXPECT_EQ(record.getClassVersion(nullptr), 27);
  // An instance of a class is not a class description, so copyFrom refuses it with the same status
  // as null.
  TestObject notAClass;
  EXPECT_EQ(record.copyFrom(&notAClass), QVDB::eInvalidInput);
  EXPECT_EQ(record.copyFrom(nullptr), QVDB::eInvalidInput);
}

}  // namespace
