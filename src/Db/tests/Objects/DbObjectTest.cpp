/*
 * Checks the life of a database object from construction to hand-over: what a new object reports,
 * what it gains once a database holds it, how erasing marks the object, its stub and its owners,
 * and how copying differs from moving its identity. The fixture adds objects to a database that
 * owns them, and the tests then look at the stub and at the flags of the implementation to see
 * what a call left behind. A TestObject on the stack plays the object that no database holds.
 */
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <QvLogCapture.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::TestObject;

// Gives the exception's text or a fixed text when nothing is thrown, so that one comparison covers
// both outcomes.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

class DbObject : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }

  TestObject* add(const QVDbObjectId& owner = QVDbObjectId()) {
    auto* object = new TestObject;
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, object, owner), QVDB::eOk);
    return object;
  }
  // The id converts to the stub, whose flags show the erased state and the marks that the object
  // itself does not give out.
  static QVDbStub* stubOf(const QVDbObject* object) { return static_cast<QVDbStub*>(object->objectId()); }

  QVDbDatabase db{false, false};
};

TEST_F(DbObject, ANewObjectIsOpenForWriteNewAndNotInADatabase) {
  TestObject object;
  EXPECT_FALSE(object.isDBRO());
  EXPECT_TRUE(object.objectId().isNull());
  EXPECT_EQ(object.id(), 0u);
  EXPECT_FALSE(object.isPersistent());
  EXPECT_EQ(object.database(), nullptr);
  EXPECT_TRUE(object.ownerId().isNull());
  EXPECT_FALSE(object.isErased());
  EXPECT_TRUE(object.isWriteEnabled());
  EXPECT_TRUE(object.isNewObject());
  EXPECT_FALSE(object.isAProxy());
  EXPECT_FALSE(object.isEntity());
  EXPECT_FALSE(object.xmlDumped());
  EXPECT_EQ(QVDbObjectImpl::getImpl(&object)->flags(), 0x25208u);
  EXPECT_EQ(object.upgradeOpen(), QVDB::eWasOpenForWrite);
  EXPECT_EQ(object.downgradeOpen(), QVDB::eOk);
  EXPECT_EQ(object.close(), QVDB::eOk);
  EXPECT_EQ(object.gsNode(), nullptr);
  EXPECT_TRUE(object.subWorldDraw(nullptr));
  // Erasing marks the stub, so an object without one is refused before anything is changed.
  EXPECT_EQ(object.erase(), QVDB::eNoDatabase);
  EXPECT_EQ(object.audit(nullptr), QVDB::eNotApplicable);
}

TEST_F(DbObject, AnObjectInADatabaseReportsItsIdentity) {
  TestObject* owner = add();
  TestObject* object = add(owner->objectId());
  EXPECT_TRUE(object->isDBRO());
  // The database starts without objects and hands out handles from 1 upwards: owner took 1, so
  // this object has 2.
  EXPECT_EQ(object->GetDbHandle(), 2u);
  EXPECT_EQ(object->id(), 2u);
  EXPECT_TRUE(object->isPersistent());
  EXPECT_EQ(object->ownerId(), owner->objectId());
  EXPECT_EQ(object->database(), &db);
  EXPECT_EQ(object->objectId().openObject(), object);
}

TEST_F(DbObject, ClassRegistrationAndQueries) {
  QVRxClass* cls = QVDbObject::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbObject");
  EXPECT_EQ(cls->myParent(), QVGiDrawable::desc());
  EXPECT_EQ(cls->getClassVersion(nullptr), 19);
  EXPECT_EQ(getDwgType(cls), 0);
  TestObject object;
  EXPECT_EQ(object.queryX(cls), &object);
  EXPECT_EQ(object.queryX(QVGiDrawable::desc()), &object);
  EXPECT_EQ(thrownText([] { QVDbObject::pseudoConstructor(); }),
            "QVDbObject::pseudoConstructor should be never called!");
}

TEST_F(DbObject, FilingWithoutAnImplementationFailsClearly) {
  // An object with a null implementation. Each of the four filing methods has to test for it
  // first, so that the caller gets a clear message instead of an access through null.
  struct Broken : QVDbObject {
    Broken() : QVDbObject(static_cast<QVDbObjectImpl*>(nullptr)) {}
  } broken;
  qvtest::RecordingDwgFiler dwg;
  qvtest::RecordingDxfFiler dxf;
  for (const auto& run : std::vector<std::function<void()>>{
           [&] { broken.dwgInFields(&dwg); }, [&] { broken.dwgOutFields(&dwg); },
           [&] { broken.dxfInFields(&dxf); }, [&] { broken.dxfOutFields(&dxf); }})
    EXPECT_EQ(thrownText(run), "Object is not initialized.");
}

TEST_F(DbObject, ErasingDetachesTheObjectForGood) {
  TestObject* object = add();
  // Taken before the erase, because the object is no longer bound to its stub afterwards.
  QVDbStub* stub = stubOf(object);
  // Sets the high bits and bit 0x1 so that the flags after the erase show which of them survive.
  QVDbObjectImpl::getImpl(object)->setFlags(0xFFF80000u | 0x1u);
  EXPECT_EQ(object->erase(false), QVDB::eOk);  // not erased: nothing to do
  EXPECT_EQ(object->m_subEraseCalls, 0);
  stub->SetFlags(0x40000000, 0x40000000);
  EXPECT_EQ(object->erase(true), QVDB::eOk);
  EXPECT_EQ(object->m_subEraseCalls, 1);
  EXPECT_TRUE(stub->Flags(QVDbStub::kErased));
  EXPECT_TRUE(stub->Flags(QVDbStub::kErasedPermanently));
  // The mark set above is cleared on the object's own stub when the erase is for good; an object
  // that stays bound keeps it.
  EXPECT_FALSE(stub->Flags(0x40000000));
  EXPECT_FALSE(object->isDBRO());
  EXPECT_EQ(object->database(), &db);
  // The bits from 0x80000 upwards are kept. Those below go back to 0x25208, the value of a new
  // object, so the 0x1 set above is gone.
  EXPECT_EQ(QVDbObjectImpl::getImpl(object)->flags(), 0xFFF80000u | 0x25208u);
  // The object still knows its database, but it is no longer resident there, so a second erase has
  // no stub to work on and fails.
  EXPECT_EQ(object->erase(true), QVDB::eNoDatabase);
  EXPECT_EQ(stub->getObject(), object);  // the database still owns it
}

TEST_F(DbObject, AnObjectThatStaysBoundCanBeUnerased) {
  TestObject* object = add();
  object->m_erasePermanently = false;
  EXPECT_EQ(object->erase(true), QVDB::eOk);
  EXPECT_TRUE(object->isErased());
  EXPECT_TRUE(object->isDBRO());
  // Already erased, so the call succeeds at once. The subErase count stays at 1, which shows that
  // the hook is not run a second time.
  EXPECT_EQ(object->erase(true), QVDB::eOk);
  EXPECT_EQ(object->m_subEraseCalls, 1);
  EXPECT_EQ(object->erase(false), QVDB::eOk);
  EXPECT_FALSE(object->isErased());

  // The hook can refuse: its status is passed on to the caller, and the object is not marked as
  // erased.
  object->m_subEraseStatus = QVDB::eNotApplicable;
  EXPECT_EQ(object->erase(true), QVDB::eNotApplicable);
  EXPECT_FALSE(object->isErased());
}

TEST_F(DbObject, ErasingClearsTheFiledMarkOfLiveOwners) {
  TestObject* top = add();
  TestObject* erasedMiddle = add(top->objectId());
  TestObject* middle = add(erasedMiddle->objectId());
  TestObject* leaf = add(middle->objectId());
  // Marked through the stub's flag alone. A call of erase would by default also unbind the object.
  stubOf(erasedMiddle)->SetFlags(QVDbStub::kErased, QVDbStub::kErased);
  for (TestObject* o : {top, erasedMiddle, middle, leaf})
    stubOf(o)->SetFlags(0x40000000, 0x40000000);
  leaf->m_erasePermanently = false;
  EXPECT_EQ(leaf->erase(true), QVDB::eOk);
  // The walk starts at the owner of leaf and goes up to top. An erased owner on the way keeps its
  // mark but does not stop the walk, so top is still reached. The mark of leaf itself stays, as
  // leaf remains bound.
  EXPECT_FALSE(stubOf(middle)->Flags(0x40000000));
  EXPECT_TRUE(stubOf(erasedMiddle)->Flags(0x40000000));
  EXPECT_FALSE(stubOf(top)->Flags(0x40000000));
  EXPECT_TRUE(stubOf(leaf)->Flags(0x40000000));
}

TEST_F(DbObject, AnOwnerLoopEndsTheWalk) {
  TestObject* a = add();
  TestObject* b = add(a->objectId());
  // Now each of the two owns the other. A walk that only stopped at a null owner would go round
  // for ever, so the test passes by the erase returning at all.
  a->setOwnerId(b->objectId());
  b->m_erasePermanently = false;
  EXPECT_EQ(b->erase(true), QVDB::eOk);
}

TEST_F(DbObject, ReactorsAndOwnerKeepTheGraphicsMark) {
  TestObject* object = add();
  TestObject* reactor = add();
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
  // Set beforehand, so that a change of reactors or owner that cleared it would be noticed below.
  impl->setFlag(QVDbObjectImpl::kGraphicsModified, true);
  EXPECT_EQ(object->addPersistentReactor(reactor->objectId()), QVDB::eOk);
  // Adding the same reactor again succeeds but makes no second entry.
  EXPECT_EQ(object->addPersistentReactor(reactor->objectId()), QVDB::eOk);
  EXPECT_EQ(object->reactors().size(), 1u);
  EXPECT_TRUE(object->hasPersistentReactor(reactor->objectId()));
  EXPECT_EQ(object->removePersistentReactor(reactor->objectId()), QVDB::eNotImplementedYet);
  EXPECT_EQ(object->reactors().size(), 1u);
  object->setOwnerId(reactor->objectId());
  EXPECT_TRUE(impl->flag(QVDbObjectImpl::kGraphicsModified));
  EXPECT_EQ(object->ownerId(), reactor->objectId());

  TestObject loose;
  EXPECT_EQ(thrownText([&] { loose.setOwnerId(reactor->objectId()); }), "eNotInDatabase");
}

TEST_F(DbObject, OpeningReportsItsRealStatus) {
  TestObject* object = add();
  // A pointer that is neither null nor real and is not followed. It proves that the call sets its
  // result in each outcome, to null when opening fails.
  QVDbObject* opened = reinterpret_cast<QVDbObject*>(1);
  EXPECT_EQ(acdbOpenObject(opened, object->objectId(), QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(opened, object);
  EXPECT_EQ(acdbOpenAcDbObject(opened, QVDbObjectId(), QVDB::kForWrite), QVDB::eNullObjectId);
  EXPECT_EQ(opened, nullptr);
  QVDbObjectId empty;
  // Makes an id for handle 0x99 whose stub has no object behind it. Opening it gives the same
  // status as a null id.
  db.getAcDbObjectId(empty, true, QVDbHandle(0x99));
  EXPECT_EQ(acdbOpenObject(opened, empty, QVDB::kForRead), QVDB::eNullObjectId);
  QVRxObject plain;
  static_cast<QVDbStub*>(empty)->setObject(&plain);
  EXPECT_EQ(acdbOpenObject(opened, empty, QVDB::kForRead), QVDB::eNotThatKindOfClass);
  EXPECT_EQ(opened, nullptr);
  // The plain object dies with this test body while the database lives on in the fixture, so the
  // stub must let go of it here.
  static_cast<QVDbStub*>(empty)->setObject(nullptr);
}

TEST_F(DbObject, CloneNeverHandsOutTheResidentObject) {
  TestObject* object = add();
  // Empties the captured log so that the single line counted below belongs to this clone call.
  qvtest::clearLoggedLines();
  EXPECT_EQ(thrownText([&] { object->clone(); }), "The method or operation 'clone' is not implemented.");
  EXPECT_EQ(qvtest::loggedLines("dev").size(), 1u);
}

TEST_F(DbObject, CopyingTakesReactorsAndTheDataStorageMark) {
  TestObject* reactor = add();
  TestObject source;
  source.addPersistentReactor(reactor->objectId());
  QVDbObjectImpl::getImpl(&source)->setFlag(QVDbObjectImpl::kHasDsData, true);
  TestObject copy;
  EXPECT_EQ(copy.copyFrom(&source), QVDB::eOk);
  EXPECT_TRUE(copy.hasPersistentReactor(reactor->objectId()));
  EXPECT_TRUE(QVDbObjectImpl::getImpl(&copy)->flag(QVDbObjectImpl::kHasDsData));
  // Reactors and the mark are copied, the identity is not: the copy still belongs to no database.
  EXPECT_TRUE(copy.objectId().isNull());
  EXPECT_EQ(copy.copyFrom(nullptr), QVDB::eNullObjectPointer);
  QVRxObject plain;
  // An object of an unrelated class is reported with the same status as a null pointer.
  EXPECT_EQ(copy.copyFrom(&plain), QVDB::eNullObjectPointer);
}

TEST_F(DbObject, HandingOverMovesTheIdentity) {
  TestObject* owner = add();
  TestObject* object = add(owner->objectId());
  TestObject* owned = add(object->objectId());
  TestObject* reactor = add();
  object->addPersistentReactor(reactor->objectId());
  const QVDbObjectId id = object->objectId();
  auto* replacement = new TestObject;
  QVDbObjectImpl::getImpl(object)->setExtensionDictionaryId(owned->objectId());
  // Moves owned away from object on purpose. Otherwise the check of its owner after the hand-over
  // would pass on the old value alone.
  owned->setOwnerId(owner->objectId());

  EXPECT_EQ(object->handOverTo(replacement), QVDB::eOk);
  EXPECT_EQ(replacement->objectId(), id);
  EXPECT_EQ(id.openObject(), replacement);
  EXPECT_EQ(replacement->database(), &db);
  EXPECT_EQ(replacement->ownerId(), owner->objectId());
  EXPECT_TRUE(replacement->hasPersistentReactor(reactor->objectId()));
  EXPECT_EQ(replacement->extensionDictionary(), owned->objectId());
  // What the replacement owns names it as owner again.
  EXPECT_EQ(owned->ownerId(), id);
  EXPECT_FALSE(object->isDBRO());
  EXPECT_TRUE(object->reactors().empty());
  EXPECT_TRUE(object->isNewObject());
  // The object has already given up its place in the database, so it has nothing left to hand over
  // and the call is refused.
  EXPECT_EQ(QVDbObjectImpl::getImpl(object)->handOverTo(object, replacement, true, true, true),
            QVDB::eIllegalReplacement);
  // The database owns both: the replacement took the place of the old one.
  EXPECT_TRUE(QVDbDatabaseImpl::getImpl(&db)->ownsObject(replacement));
}

}  // namespace
