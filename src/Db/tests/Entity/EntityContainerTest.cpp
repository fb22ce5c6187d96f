// The entity container of a block: appending by the owner's and the
// entity's state, the chains of old files and their damage, the counted
// list of later files, and the iterators by content state.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObjectIterator.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Curves/DbPolylineBaseImpl.h"
#include "Database/StubEx.h"
#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "support/BlockDrawing.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::BlockDrawing;
using qvtest::BoxEntity;
using qvtest::DwgItem;
using qvtest::RecordingDwgFiler;

// The record's impl is itself the container, so the implicit upcast hands back a view into the
// record. It is valid only while the record lives, and nobody frees it.
QVDbEntityContainer* containerOf(QVDbBlockTableRecord* record) { return QVDbBlockTableRecordImpl::getImpl(record); }

// Copies the ids out in list order, so a comparison checks the order and duplicates as well as the
// membership. The copy does not follow later changes to the container.
std::vector<QVDbObjectId> listOf(QVDbEntityContainer* container) {
  return std::vector<QVDbObjectId>(container->entityIds().begin(), container->entityIds().end());
}

// Each test gets a drawing of its own with one empty block as the owner. A chain is set up in two
// steps: chain() makes and links the entities, then pend() tells the container the two ends. The
// container lists nothing from it until verifyContent resolves it.
class EntityContainer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The captured log outlives a single test, so it is emptied first. Tests that count lines or
    // expect none would otherwise see those of earlier tests.
    qvtest::clearLoggedLines();
    block = drawing.block(drawing.addBlock(L"OWNER"));
  }
  // Entities of the database linked as an old file chains them.
  std::vector<QVDbObjectId> chain(unsigned count) {
    std::vector<QVDbObjectId> ids;
    // The entities go into the database with the block as owner but not through the container, so
    // its list does not learn of them. That is the state an old file leaves: owned entities that
    // only the links connect.
    for (unsigned i = 0; i < count; ++i) {
      QVDbObjectId id;
      EXPECT_EQ(drawing.db.addAcDbObject(id, new BoxEntity, block->objectId()), QVDB::eOk);
      ids.push_back(id);
    }
    // A second pass, because an entity's next id exists only once the following entity has been
    // added. With count 3 the links are (null, 1), (0, 2) and (1, null).
    for (unsigned i = 0; i < count; ++i)
      link(ids[i], i > 0 ? ids[i - 1] : QVDbObjectId(), i + 1 < count ? ids[i + 1] : QVDbObjectId());
    return ids;
  }
  // Sets both links of this one entity and leaves its neighbours alone, so a test can bend a chain
  // in one direction only. The id must open as an entity, since the cast result is used unchecked.
  static void link(const QVDbObjectId& id, const QVDbObjectId& previous, const QVDbObjectId& next) {
    QVDbEntityImpl::getImpl(dynamic_cast<QVDbEntity*>(id.openObject()))->attachEntityStub(previous, next);
  }
  // The container reads the chain's ends as an R2000 file gives them.
  void pend(const QVDbObjectId& first, const QVDbObjectId& last) {
    QVDbFilerController controller;
    controller.SetDatabase(&drawing.db);
    // The version decides the layout the container expects: for R2000 two soft pointers, first and
    // last, and no count. It has to be set before the read.
    controller.setDwgVersion(QVDB::kDHL_1015);
    RecordingDwgFiler filer({DwgItem::ofId(DwgItem::SoftPointerId, first), DwgItem::ofId(DwgItem::SoftPointerId, last)});
    filer.setController(&controller);
    // A fatal assertion in a helper returns from the helper only. The calling test goes on after a
    // failed read, and its own expectations then fail too.
    ASSERT_EQ(containerOf(block)->dwgInFields(&filer), QVDB::eOk);
  }

  BlockDrawing drawing;
  // Not deleted by the fixture. Tests that loop over cases point it at a new block for each case,
  // and chain() and pend() then work on that one.
  QVDbBlockTableRecord* block = nullptr;
};

// appendObject settles the database and the owner and returns the id, but it does not list the
// object. Listing is the work of append and appendEntity, which is why the count is still 0 at the
// end after three objects.
TEST_F(EntityContainer, AnObjectIsMadeASubObjectByTheOwnersAndItsOwnState) {
  QVDbEntityContainer* container = containerOf(block);
  // Not in a database: it joins the owner's.
  auto* fresh = new BoxEntity;
  const QVDbObjectId added = container->appendObject(fresh);
  EXPECT_EQ(added, fresh->objectId());
  EXPECT_EQ(fresh->ownerId(), block->objectId());
  // Owned already by the owner: nothing changes.
  EXPECT_EQ(container->appendObject(fresh), added);
  // Owned by another object or by none: it takes the owner.
  for (const QVDbObjectId& owner : {drawing.modelSpace, QVDbObjectId()}) {
    QVDbObjectId id;
    auto* other = new BoxEntity;
    // The entity is resident before the call, so the id it already has must come back unchanged;
    // only its owner may differ afterwards.
    ASSERT_EQ(drawing.db.addAcDbObject(id, other, owner), QVDB::eOk);
    EXPECT_EQ(container->appendObject(other), id);
    EXPECT_EQ(other->ownerId(), block->objectId());
  }
  // None of these were listed.
  EXPECT_EQ(container->numEntries(), 0u);
}

TEST_F(EntityContainer, AppendingRefusesWhatCannotBelongToTheOwner) {
  // Each case must end in a std::logic_error with exactly this text. The texts are compared
  // character by character, so the colon present in some and absent in the eAlreadyInDb one
  // counts.
  const struct {
    const char* name;
    std::function<void()> append;
    const char* message;
  } cases[] = {
      {"no entity", [&] { containerOf(block)->appendEntity(nullptr); },
       "QVDbEntityContainer::appendEntity: eNullObjectPointer"},
      {"a resident entity given to an owner outside a database",
       [&] {
         // A record made on the stack and never added to a database stands for an owner outside
         // one. The entity has an id in the drawing, which such an owner cannot take over.
         QVDbBlockTableRecord loose;
         QVDbObjectId id;
         auto* entity = new BoxEntity;
         drawing.db.addAcDbObject(id, entity);
         containerOf(&loose)->append(entity);
       },
       "QVDbEntityContainer::appendObject: eOwnerNotInDatabase"},
      {"an entity of another database",
       [&] {
         // A complete second drawing. Its entity is resident there and already listed in its model
         // space, so this block's container must turn it away.
         BlockDrawing other;
         containerOf(block)->append(dynamic_cast<QVDbEntity*>(other.append(other.modelSpace, new BoxEntity).openObject()));
       },
       "QVDbEntityContainer::appendObject eAlreadyInDb"},
      {"an owner outside a database whose list holds database ids",
       [&] {
         QVDbBlockTableRecord loose;
         // This filer type makes the container read the counted form: a count of 1, then one hard
         // ownership id. The list now holds ids although its owner has no database, so an entity
         // known only by its pointer cannot join it.
         RecordingDwgFiler filer({DwgItem::ofInt(DwgItem::Int32, 1), DwgItem::ofId(DwgItem::HardOwnershipId, drawing.modelSpace)},
                                 QVDB::kIdXlateFiler);
         containerOf(&loose)->dwgInFields(&filer);
         BoxEntity entity;
         containerOf(&loose)->append(&entity);
       },
       "QVDbEntityContainer::append: eNotInDatabase"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The failure inside the try is reached only if the call returns normally. It does not stop
    // the loop, so the remaining cases still run. An exception that is no logic_error passes the
    // handler and fails the whole test.
    try {
      c.append();
      ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Without a database there are no ids, so the container keeps pointers instead: append answers
// with a null id, firstSubEntId is null, and only the iterator's entity() gives access to the
// members. The entities here are on the stack, so the container must not delete them.
TEST_F(EntityContainer, AnOwnerOutsideADatabaseListsTheEntitiesThemselves) {
  QVDbBlockTableRecord loose;
  QVDbEntityContainer* container = containerOf(&loose);
  BoxEntity first;
  BoxEntity second;
  EXPECT_TRUE(container->append(&first).isNull());
  EXPECT_TRUE(container->append(&second).isNull());
  EXPECT_FALSE(container->isDatabaseResident());
  EXPECT_TRUE(container->firstSubEntId().isNull());
  std::unique_ptr<QVDbObjectIterator> it(container->newIterator());
  std::vector<QVDbEntity*> seen;
  for (; !it->done(); it->step())
    seen.push_back(it->entity());
  EXPECT_EQ(seen, (std::vector<QVDbEntity*>{&first, &second}));
  // Entities outside the database have no place in a file.
  qvtest::Record record = qvtest::writeRecord(drawing.db, 33, [&](QVDwgFileSplitStream& s) {
    ASSERT_EQ(container->dwgOutFields(&s), QVDB::eOk);
  });
  QVDbFilerController controller;
  controller.SetDatabase(&drawing.db);
  auto reader = qvtest::readRecord(record, controller);
  // The count is the first field of the newer layout. It must be 0 although two entities are held,
  // as neither has an id that could be written.
  EXPECT_EQ(reader->ReadInt32(), 0);
}

TEST_F(EntityContainer, AChainIsResolvedIntoTheListAndTheLinksGo) {
  const std::vector<QVDbObjectId> ids = chain(3);
  pend(ids.front(), ids.back());
  QVDbEntityContainer* container = containerOf(block);
  EXPECT_EQ(container->firstSubEntId(), ids.front());
  {
    // While it is pending the chain is walked by its links.
    std::unique_ptr<QVDbObjectIterator> it(container->newIterator());
    // The enclosing braces release the iterator before verifyContent replaces the chain with a
    // list, so no iterator over the links is left when they go.
    std::vector<QVDbObjectId> walked;
    for (; !it->done(); it->step())
      walked.push_back(it->objectId());
    EXPECT_EQ(walked, ids);
  }
  // Resolving does three things, each checked below: the pending state ends, the list takes the
  // ids in chain order, and the entities lose their links. The middle entity is the one examined
  // because it had a neighbour on both sides.
  container->verifyContent(true);
  EXPECT_FALSE(container->hasPendingChain());
  EXPECT_EQ(listOf(container), ids);
  EXPECT_EQ(QVDbEntityImpl::getImpl(dynamic_cast<QVDbEntity*>(ids[1].openObject()))->entityStub(), nullptr);
  EXPECT_TRUE(qvtest::loggedLines("core").empty());
}

TEST_F(EntityContainer, ADamagedChainEndsWhereItBreaks) {
  // The number listed follows from the walk. In the short ring it goes 0, 1 and back to 0, which
  // is known, so 2 are listed. In the long one it takes 0 to 250 and then meets 40 again, so 251.
  // A last id equal to ids[1] ends the walk after 2 entities without a log line, because the walk
  // reached the end it was given.
  const struct {
    const char* name;
    unsigned count;
    // How the chain is damaged, given its ids.
    std::function<void(std::vector<QVDbObjectId>&)> damage;
    unsigned listed;
    bool logged;
  } cases[] = {
      {"a ring comes back to its first entity", 3,
       [](std::vector<QVDbObjectId>& ids) { link(ids[1], ids[0], ids[0]); }, 2, true},
      // Past the first few entities the walk's record of them has grown.
      {"a ring far into a long chain", 300,
       [](std::vector<QVDbObjectId>& ids) { link(ids[250], ids[249], ids[40]); }, 251, true},
      {"the last id stands before the chain's end", 4,
       [](std::vector<QVDbObjectId>& ids) { ids.back() = ids[1]; }, 2, false},
      // The object of another kind is not taken into the list.
      {"an id that opens no entity", 3,
       [this](std::vector<QVDbObjectId>& ids) { link(ids[0], QVDbObjectId(), drawing.layerZero); }, 1, true},
      {"an id that opens nothing stays", 3,
       [this](std::vector<QVDbObjectId>& ids) {
         // Asks for an id by handle with creation allowed, which gives an id that has no object
         // behind it. The list keeps it, but it has no links to follow, so the walk ends there:
         // ids[0] and this one make 2.
         QVDbObjectId unread;
         drawing.db.getAcDbObjectId(unread, true, QVDbHandle(0x7777));
         link(ids[0], QVDbObjectId(), unread);
       },
       2, true},
      {"an entity without links", 3,
       [](std::vector<QVDbObjectId>& ids) {
         // ids[1] is still reached from ids[0] and listed. With its own links gone the walk cannot
         // get to the last id, which is why this end is logged.
         QVDbEntityImpl::getImpl(dynamic_cast<QVDbEntity*>(ids[1].openObject()))->detachEntityStub();
       },
       2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::clearLoggedLines();
    // The distance of the case from the start of the array numbers the block: D0, D1 and so on.
    // This works only while the loop takes the cases by reference. A fresh block keeps one case's
    // entities out of the next count.
    block = drawing.block(drawing.addBlock((L"D" + std::to_wstring(&c - cases)).c_str()));
    std::vector<QVDbObjectId> ids = chain(c.count);
    // Must come before pend, as one case changes no link but replaces ids.back(), the last id the
    // container is then given.
    c.damage(ids);
    pend(ids.front(), ids.back());
    containerOf(block)->verifyContent(true);
    EXPECT_EQ(containerOf(block)->numEntries(), c.listed);
    EXPECT_EQ(qvtest::loggedLines("core").empty(), !c.logged);
  }
}

TEST_F(EntityContainer, ACountedListBeyondItsRecordIsRefused) {
  // The record claims 268,435,456 ids (1 << 28) and holds a single one. The read has to fail with
  // an error, an empty list and one log line, and not trust the count.
  const qvtest::Record record = qvtest::writeRecord(drawing.db, 33, [](QVDwgFileSplitStream& s) {
    s.WriteInt32(1 << 28);
    s.WriteHardOwnershipId(QVDbObjectId());
  });
  QVDbFilerController controller;
  controller.SetDatabase(&drawing.db);
  auto reader = qvtest::readRecord(record, controller);
  EXPECT_EQ(containerOf(block)->dwgInFields(reader.get()), QVDB::eDwgObjectImproperlyRead);
  EXPECT_EQ(containerOf(block)->numEntries(), 0u);
  EXPECT_EQ(qvtest::loggedLines("core").size(), 1u);
}

TEST_F(EntityContainer, TheWrittenListHoldsTheLiveEntitiesThatHaveARecord) {
  const QVDbObjectId kept = drawing.append(block->objectId(), new BoxEntity);
  const QVDbObjectId erased = drawing.append(block->objectId(), new BoxEntity);
  const QVDbObjectId last = drawing.append(block->objectId(), new BoxEntity);
  dynamic_cast<QVDbObject*>(erased.openObject())->erase(true);
  QVDbObjectId unread;
  drawing.db.getAcDbObjectId(unread, true, QVDbHandle(0x6666));
  // The list is read in rather than appended so that it can hold the unread id, which has no
  // entity to append. Of the four ids only kept and last may be written: one is erased and one has
  // no object.
  RecordingDwgFiler extra({DwgItem::ofInt(DwgItem::Int32, 4), DwgItem::ofId(DwgItem::HardOwnershipId, kept),
                           DwgItem::ofId(DwgItem::HardOwnershipId, erased), DwgItem::ofId(DwgItem::HardOwnershipId, unread),
                           DwgItem::ofId(DwgItem::HardOwnershipId, last)},
                          QVDB::kIdXlateFiler);
  ASSERT_EQ(containerOf(block)->dwgInFields(&extra), QVDB::eOk);
  // The two versions lie on either side of the change of layout. 33 writes a count and every id,
  // so it can be read back into a second block; 23 writes just two soft pointers, which are read
  // here by hand.
  for (int version : {23, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record record = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& s) {
      ASSERT_EQ(containerOf(block)->dwgOutFields(&s), QVDB::eOk);
    });
    QVDbBlockTableRecord* copy = drawing.block(drawing.addBlock((L"C" + std::to_wstring(version)).c_str()));
    QVDbFilerController controller;
    controller.SetDatabase(&drawing.db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    auto reader = qvtest::readRecord(record, controller);
    if (version > 23) {
      ASSERT_EQ(containerOf(copy)->dwgInFields(reader.get()), QVDB::eOk);
      EXPECT_EQ(listOf(containerOf(copy)), (std::vector<QVDbObjectId>{kept, last}));
    } else {
      // Up to R2000 the first and the last of them.
      EXPECT_EQ(reader->ReadSoftPointerId(), kept);
      EXPECT_EQ(reader->ReadSoftPointerId(), last);
    }
  }
  // The container has no form for copy and undo filers. It throws instead of returning an error
  // status, in both directions.
  RecordingDwgFiler copyFiler(QVDB::kCopyFiler);
  EXPECT_THROW(containerOf(block)->dwgOutFields(&copyFiler), std::logic_error);
  RecordingDwgFiler undoFiler(QVDB::kUndoFiler);
  EXPECT_THROW(containerOf(block)->dwgInFields(&undoFiler), std::logic_error);
}

// The older layout needs only the two ends, which a pending container already has. Writing
// therefore must not resolve the chain, and the pending state is checked after the save to prove
// it.
TEST_F(EntityContainer, APendingChainIsWrittenAsItWasRead) {
  const std::vector<QVDbObjectId> ids = chain(2);
  pend(ids.front(), ids.back());
  const qvtest::Record record = qvtest::writeRecord(drawing.db, 23, [&](QVDwgFileSplitStream& s) {
    ASSERT_EQ(containerOf(block)->dwgOutFields(&s), QVDB::eOk);
  });
  EXPECT_TRUE(containerOf(block)->hasPendingChain());
  QVDbFilerController controller;
  controller.SetDatabase(&drawing.db);
  controller.setDwgVersion(QVDB::kDHL_1015);
  auto reader = qvtest::readRecord(record, controller);
  EXPECT_EQ(reader->ReadSoftPointerId(), ids.front());
  EXPECT_EQ(reader->ReadSoftPointerId(), ids.back());
}

TEST_F(EntityContainer, TheConversionsReachEveryLiveEntity) {
  const QVDbObjectId id = drawing.append(block->objectId(), new BoxEntity);
  auto* stub = static_cast<QVDbStub*>(id);
  stub->SetFlags(0, QVDbStubImpl::kConvertedOnLoad);
  // The container is the only one asked to convert here, so a mark on the entity's stub shows that
  // the call went through the list to the entity. The load direction is seen by kConvertedOnLoad,
  // the other by kVisited.
  containerOf(block)->convertSubents(block, QVDB::kDwg, QVDB::kDHL_1032);
  // Each conversion marks the entity's stub.
  EXPECT_TRUE(stub->Flags(QVDbStubImpl::kConvertedOnLoad));
  stub->SetFlags(0, QVDbStubImpl::kVisited);
  containerOf(block)->deconvertSubents(block, QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_TRUE(stub->Flags(QVDbStubImpl::kVisited));
}

TEST_F(EntityContainer, InsertingPlacesEntitiesAfterTheGivenOne) {
  // Which of the list A, B, C (-1: none, 3: an entity outside the list) the
  // new entities follow, how many, and the list that results (3.. new).
  const struct {
    const char* name;
    int after;
    bool array;
    unsigned count;
    std::vector<int> order;
  } cases[] = {
      {"one at the front", -1, false, 1, {3, 0, 1, 2}},
      {"one after B", 1, false, 1, {0, 1, 3, 2}},
      {"one after C", 2, false, 1, {0, 1, 2, 3}},
      {"two after B", 1, true, 2, {0, 1, 3, 4, 2}},
      {"two at the front", -1, true, 2, {3, 4, 0, 1, 2}},
      {"one after an entity not listed goes second", 3, false, 1, {0, 3, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    block = drawing.block(drawing.addBlock((L"I" + std::to_wstring(&c - cases)).c_str()));
    std::vector<QVDbObjectId> ids;
    for (int i = 0; i < 3; ++i)
      ids.push_back(drawing.append(block->objectId(), new BoxEntity));
    QVDbObjectId outsider;
    drawing.db.addAcDbObject(outsider, new BoxEntity, drawing.modelSpace);
    // A negative index gives a null pointer, which asks for the front of the list; 0 to 2 pick a
    // listed entity and 3 the one owned by the model space.
    const QVDbEntity* after = c.after < 0 ? nullptr
                                          : dynamic_cast<QVDbEntity*>((c.after < 3 ? ids[c.after] : outsider).openObject());
    QVArray<QVDbEntity*> fresh;
    for (unsigned i = 0; i < c.count; ++i)
      fresh.push_back(new BoxEntity);
    const QVDbObjectId answer = c.array ? containerOf(block)->insertAt(after, fresh)
                                        : containerOf(block)->insertAt(after, fresh[0]);
    // The answer is the id of the last entity inserted, for the array form too, so a caller can
    // use it as the place for the next insertion.
    EXPECT_EQ(answer, fresh[fresh.size() - 1]->objectId());
    for (QVDbEntity* entity : fresh) {
      // The new ids exist only after the insertion has brought the entities into the database.
      // Appended now, behind A, B and C, they take the indexes 3 and 4 that the expected orders
      // use.
      ids.push_back(entity->objectId());
      EXPECT_EQ(entity->ownerId(), block->objectId());
    }
    std::vector<QVDbObjectId> expected;
    for (int index : c.order)
      expected.push_back(ids[index]);
    EXPECT_EQ(listOf(containerOf(block)), expected);
  }
}

TEST_F(EntityContainer, InsertingIntoAnEmptyListOrAnOwnerOutsideADatabase) {
  QVDbObjectId outsider;
  auto* listed = new BoxEntity;
  drawing.db.addAcDbObject(outsider, listed, drawing.modelSpace);
  auto* entity = new BoxEntity;
  // The entity to insert after belongs to the model space and is not in this list. With an empty
  // list there is no first place to go behind, so the new entity simply becomes the only one.
  const QVDbObjectId inserted = containerOf(block)->insertAt(listed, entity);
  EXPECT_EQ(inserted, entity->objectId());
  EXPECT_EQ(listOf(containerOf(block)), (std::vector<QVDbObjectId>{entity->objectId()}));

  QVDbBlockTableRecord loose;
  QVDbEntityContainer* container = containerOf(&loose);
  BoxEntity first;
  BoxEntity second;
  // An owner outside a database inserts by pointer, so both calls answer with a null id. The
  // second finds its place by comparing entities, as there are no ids to compare.
  EXPECT_TRUE(container->insertAt(nullptr, &first).isNull());
  EXPECT_TRUE(container->insertAt(&first, &second).isNull());
  EXPECT_FALSE(container->isDatabaseResident());
  std::unique_ptr<QVDbObjectIterator> it(container->newIterator());
  std::vector<QVDbEntity*> seen;
  for (; !it->done(); it->step())
    seen.push_back(it->entity());
  EXPECT_EQ(seen, (std::vector<QVDbEntity*>{&first, &second}));

  // The entity to insert after must be of the same sort as the owner: resident for a resident
  // owner, outside for one outside. Both mixtures throw, and the message tells which side lacks
  // the database.
  const struct {
    const char* name;
    std::function<void()> insert;
    const char* message;
  } refused[] = {
      {"an entity of a database after which an outside owner inserts",
       [&] {
         BoxEntity fresh;
         container->insertAt(listed, &fresh);
       },
       "QVDbEntityContainer::insertAt: eOwnerNotInDatabase"},
      {"an entity outside the database after which a resident owner inserts",
       [&] {
         BoxEntity alone;
         BoxEntity fresh;
         containerOf(block)->insertAt(&alone, &fresh);
       },
       "QVDbEntityContainer::insertAt: eNotInDatabase"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    try {
      c.insert();
      ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// An entity that owns an entity list, as the polylines do, taking every
// entity.
class OwnerImpl : public QVDbPolylineBaseImpl {
 public:
  // The container leaves it to its owner which classes it takes. Accepting all lets the plain test
  // entities be appended here.
  bool isValidSubentityClass(QVRxClass*) const override { return true; }
};

// The least a curve needs to be created: it borrows the test entity's class descriptor and answers
// both end points with eNotApplicable. The base constructor receives the impl that carries the
// list.
class Owner : public QVDbCurve {
 public:
  Owner() : QVDbCurve(new OwnerImpl) {}
  QVRxClass* isA() const override { return qvtest::TestEntity::desc(); }
  QVDB::ErrorStatus getStartPoint(QVGePoint3d&) const override { return QVDB::eNotApplicable; }
  QVDB::ErrorStatus getEndPoint(QVGePoint3d&) const override { return QVDB::eNotApplicable; }
  QVDbEntityContainer* container() { return QVDbObjectImpl::getImpl(this)->entityContainer(); }
};

TEST_F(EntityContainer, TheOwnersPropertiesReachEverySubEntityErasedOnesToo) {
  auto* owner = new Owner;
  QVDbObjectId ownerId;
  ASSERT_EQ(drawing.db.addAcDbObject(ownerId, owner, drawing.modelSpace), QVDB::eOk);
  std::vector<BoxEntity*> subents;
  for (int i = 0; i < 3; ++i) {
    subents.push_back(new BoxEntity);
    owner->container()->append(subents.back());
  }
  // Erased after it was appended, so it stays in the list. The setters must reach it all the same,
  // or it would come back with old properties if unerased.
  subents[1]->erase(true);
  const QVDbObjectId layer = drawing.addLayer(L"SUB");
  // One plain object serves as material, plot style and visual style, since these cases compare
  // only the ids stored.
  const QVDbObjectId material = drawing.addObject();

  // The cases run one after another on the same entities, so each needs a value that no earlier
  // case has left behind. Colour sets index 5 and colour index sets 6; with 5 in both, the second
  // would find its value already there.
  const struct {
    const char* name;
    std::function<void(QVDbEntity*, bool)> set;
    std::function<bool(QVDbEntity*)> took;
  } cases[] = {
      {"colour",
       [](QVDbEntity* e, bool sub) {
         QVCmColor color;
         color.setColorIndex(5);
         e->setColor(color, sub);
       },
       [](QVDbEntity* e) { return e->colorIndex() == 5; }},
      {"colour index", [](QVDbEntity* e, bool sub) { e->setColorIndex(6, sub); },
       [](QVDbEntity* e) { return e->colorIndex() == 6; }},
      {"layer", [&](QVDbEntity* e, bool sub) { e->setLayer(layer, sub, true); },
       [&](QVDbEntity* e) { return e->layerId() == layer; }},
      {"line weight", [](QVDbEntity* e, bool sub) { e->setLineWeight(QVDB::kLnWt050, sub); },
       [](QVDbEntity* e) { return e->lineWeight() == QVDB::kLnWt050; }},
      {"material", [&](QVDbEntity* e, bool sub) { e->setMaterial(material, sub); },
       [&](QVDbEntity* e) { return e->materialId() == material; }},
      {"plot style", [&](QVDbEntity* e, bool sub) { e->setPlotStyleName(QVDB::kPlotStyleNameById, material, sub); },
       [&](QVDbEntity* e) { return QVDbEntityImpl::getImpl(e)->storedPlotStyleId() == material; }},
      {"visual style", [&](QVDbEntity* e, bool sub) {
         QVDbEntityImpl::getImpl(e)->setVisualStyle(material, QVDbEntity::kFullVisualStyle, sub);
       },
       [&](QVDbEntity* e) { return QVDbEntityImpl::getImpl(e)->visualStyleId(QVDbEntity::kFullVisualStyle) == material; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The call without the sub-entities must come first. After the other one they hold the value,
    // and it could no longer be shown that false leaves them alone.
    c.set(owner, false);
    for (BoxEntity* e : subents)
      EXPECT_FALSE(c.took(e));
    c.set(owner, true);
    EXPECT_TRUE(c.took(owner));
    for (BoxEntity* e : subents)
      EXPECT_TRUE(c.took(e));
  }
}

TEST_F(EntityContainer, IdsOfObjectsThatAreNoEntitiesLeaveTheList) {
  const QVDbObjectId kept = drawing.append(block->objectId(), new BoxEntity);
  // Two ids are read, and the first opens a layer. The read itself accepts it; it is left out
  // later, by the save and by the load conversion.
  RecordingDwgFiler listed({DwgItem::ofInt(DwgItem::Int32, 2), DwgItem::ofId(DwgItem::HardOwnershipId, drawing.layerZero),
                            DwgItem::ofId(DwgItem::HardOwnershipId, kept)},
                           QVDB::kIdXlateFiler);
  ASSERT_EQ(containerOf(block)->dwgInFields(&listed), QVDB::eOk);
  // A save does not claim the layer as owned.
  const qvtest::Record record = qvtest::writeRecord(drawing.db, 33, [&](QVDwgFileSplitStream& s) {
    ASSERT_EQ(containerOf(block)->dwgOutFields(&s), QVDB::eOk);
  });
  QVDbFilerController controller;
  controller.SetDatabase(&drawing.db);
  auto reader = qvtest::readRecord(record, controller);
  // A count of 1 for a list read with 2 ids: the save filters by what each id opens, before any
  // conversion has tidied the list.
  EXPECT_EQ(reader->ReadInt32(), 1);
  // The load conversion drops it.
  containerOf(block)->convertSubents(block, QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_EQ(listOf(containerOf(block)), (std::vector<QVDbObjectId>{kept}));
  // One line for the whole test, so the dropped layer is reported once across the read, the save
  // and the conversion.
  EXPECT_EQ(qvtest::loggedLines("core").size(), 1u);
}

TEST_F(EntityContainer, TheBaseLeavesTheEntitiesClassesToItsOwner) {
  // Overrides only dbObjectImpl and leaves isValidSubentityClass to the base, which throws instead
  // of giving a default answer. An owner class that forgets the override thus fails loudly.
  struct Bare : QVDbEntityContainer {
    QVDbObjectImpl* dbObjectImpl() const override { return nullptr; }
  } bare;
  EXPECT_THROW(bare.isValidSubentityClass(qvtest::TestEntity::desc()), std::logic_error);
}

}  // namespace
