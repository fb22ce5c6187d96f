// The block table record's data, its entity list and iterator, its block
// begin and end, and the registration of the block classes.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableRecord.h>

#include "Blocks/DbBlockTableImpl.h"
#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Database/StubEx.h"
#include "QvLogCapture.h"
#include "support/BlockDrawing.h"
#include "support/RecordingDwgFiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::BlockDrawing;
using qvtest::BoxEntity;
using qvtest::DwgItem;
using qvtest::RecordingDwgFiler;

// Reaches the implementation behind a record, where the tests check state such as the entity list,
// the ids of the block begin and end, and a pending chain. Most tests build a block in a fresh
// drawing, change it through the public record and then compare the two views. The iterator tests
// walk the list by direction and by erased state, and the last test checks the class registration
// on its own.
QVDbBlockTableRecordImpl* implOf(QVDbBlockTableRecord* record) { return QVDbBlockTableRecordImpl::getImpl(record); }

// An entity whose class is the attribute definition's, as the record sees
// it. Attribute definitions are of a fixed DWG type: a class registered by
// their name alone makes no file's records.
class AttributeDefinitionLike : public qvtest::TestEntity {
 public:
  AttributeDefinitionLike() {
    // Registers the class on the first construction only, so later instances, including those from
    // make, reuse the entry found by name.
    if (dwgClassMapDesc(L"AcDbAttributeDefinition") == nullptr)
      newQVRxClass(L"AcDbAttributeDefinition", QVDbEntity::desc(), &make, 19, 0, 0, L"ATTDEF", L"QvTests", 0);
  }
  // Answers with the class looked up by name rather than the test entity's own, which is what lets
  // the record take this entity for an attribute definition.
  QVRxClass* isA() const override { return dwgClassMapDesc(L"AcDbAttributeDefinition"); }
  static QVRxObject* make() { return new AttributeDefinitionLike; }
};

// The ids an iterator visits, each as the index of the entity in `ids`.
std::vector<int> walk(QVDbBlockTableRecordIterator& it, const std::vector<QVDbObjectId>& ids, bool forward,
                      bool skip) {
  std::vector<int> seen;
  // The step has to use the same direction and skip setting the iterator was made with, since the
  // starting position was already chosen by them.
  for (; !it.done(); it.step(forward, skip)) {
    QVDbObjectId id;
    EXPECT_EQ(it.getEntityId(id), QVDB::eOk);
    // Turns the id back into its position in the block, so the third entity appended is recorded
    // as 2.
    for (size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == id)
        seen.push_back(static_cast<int>(i));
  }
  return seen;
}

class BlockRecord : public ::testing::Test {
 protected:
  // Log lines outlive a single test, so they are cleared first. A test that compares the whole log
  // then sees only its own lines.
  void SetUp() override { qvtest::clearLoggedLines(); }

  // A block of `count` entities, of which those `erased` flags are erased.
  std::vector<QVDbObjectId> fill(const QVDbObjectId& block, const std::vector<bool>& erased) {
    std::vector<QVDbObjectId> ids;
    for (bool gone : erased) {
      // Erased entities keep their place in the returned list, so an index in it matches the flag
      // at the same index.
      ids.push_back(drawing.append(block, new BoxEntity));
      if (gone)
        dynamic_cast<QVDbObject*>(ids.back().openObject())->erase(true);
    }
    return ids;
  }

  // The test framework makes a new fixture for each test, so block names and entities from one
  // test do not reach another.
  BlockDrawing drawing;
};

TEST_F(BlockRecord, ANewRecordHoldsTheDefaults) {
  QVDbBlockTableRecord record;
  QVDbBlockTableRecordImpl* impl = implOf(&record);
  EXPECT_EQ(impl->statusBits(), 8);
  EXPECT_TRUE(impl->isNeedCorrection());
  EXPECT_TRUE(impl->explodable());
  EXPECT_EQ(record.blockScaling(), QVDbBlockTableRecord::kAny);
  EXPECT_EQ(record.origin(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(impl->fileDependency().feature(), L"Acad:XRef");
  EXPECT_EQ(impl->insertUnits(), 0);
  EXPECT_TRUE(record.getName().isEmpty());
  EXPECT_FALSE(record.isLayout());
  EXPECT_EQ(record.xrefDatabase(), nullptr);
  EXPECT_EQ(record.subSetAttributes(nullptr), 2u);
  // The iterator of an empty record stands after the end: at the block end.
  QVDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(record.newIterator(raw), QVDB::eOk);
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  EXPECT_TRUE(it->done());
  // Starts as a real id, so a null id afterwards shows that the iterator wrote it. The call
  // succeeds even though there is no entity to name.
  QVDbObjectId id = drawing.layerZero;
  EXPECT_EQ(it->getEntityId(id), QVDB::eOk);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(it->blockTableRecord(), &record);
}

// With no entities in between, the two ends of the walk are the markers themselves: a forward
// iterator rests on the block end, and a backward start rests on the block begin. Both are
// returned as entities although done() is true, so a caller must test done() before treating the
// result as block content.
TEST_F(BlockRecord, TheIteratorOfAnEmptyBlockGivesItsBlockEndAndBlockBegin) {
  const QVDbObjectId block = drawing.addBlock(L"EMPTY");
  QVDbBlockTableRecord* record = drawing.block(block);
  QVDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(record->newIterator(raw), QVDB::eOk);
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  ASSERT_TRUE(it->done());
  QVDbEntity* entity = nullptr;
  ASSERT_EQ(it->getEntity(entity), QVDB::eOk);
  EXPECT_NE(dynamic_cast<QVDbBlockEnd*>(entity), nullptr);
  it->start(false, true);
  ASSERT_EQ(it->getEntity(entity), QVDB::eOk);
  EXPECT_NE(dynamic_cast<QVDbBlockBegin*>(entity), nullptr);
}

TEST_F(BlockRecord, AppendingMakesTheRecordTheOwnerAndListsTheEntity) {
  const QVDbObjectId block = drawing.addBlock(L"B");
  QVDbBlockTableRecord* record = drawing.block(block);
  auto* entity = new BoxEntity;
  QVDbObjectId id;
  ASSERT_EQ(record->appendAcDbEntity(id, entity), QVDB::eOk);
  // The id handed back is the entity's own, given to it when the append put it in the record's
  // database.
  EXPECT_EQ(id, entity->objectId());
  EXPECT_EQ(entity->ownerId(), block);
  EXPECT_EQ(entity->database(), &drawing.db);
  auto* second = new BoxEntity;
  EXPECT_EQ(record->appendAcDbEntity(second), QVDB::eOk);
  // The list keeps the order of appending, and both forms of the call add to it.
  const QVArray<QVDbObjectId>& ids = implOf(record)->entityIds();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], id);
  EXPECT_EQ(ids[1], second->objectId());
}

// One append call and its answer: inDatabase picks a record in the drawing or a loose one, withId
// picks the overload that also returns the id, and nullEntity passes no entity at all.
struct AppendCase {
  const char* name;
  bool inDatabase;
  bool withId;
  bool nullEntity;
  QVDB::ErrorStatus expected;
};

TEST_F(BlockRecord, AppendingAnswersByTheRecordAndTheEntity) {
  const AppendCase cases[] = {
      {"null entity, plain form", true, false, true, QVDB::eNullObjectPointer},
      {"null entity, id form", true, true, true, QVDB::eNullObjectPointer},
      {"record outside a database, plain form", false, false, false, QVDB::eNullObjectId},
      // The id form reports the null id too, rather than success.
      {"record outside a database, id form", false, true, false, QVDB::eNullObjectId},
      {"record in a database, id form", true, true, false, QVDB::eOk},
  };
  for (const AppendCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QVDbBlockTableRecord> loose;
    QVDbBlockTableRecord* record = nullptr;
    if (c.inDatabase) {
      // The distance from the start of the array is the row's index, so the rows in a database get
      // the blocks B0, B1 and B4 and no name is added twice.
      record = drawing.block(drawing.addBlock(std::wstring(L"B").append(std::to_wstring(&c - cases)).c_str()));
    } else {
      loose = std::make_unique<QVDbBlockTableRecord>();
      record = loose.get();
    }
    std::unique_ptr<BoxEntity> entity(c.nullEntity ? nullptr : new BoxEntity);
    // Starts as a real id, so the null check below fails if the call leaves it untouched.
    QVDbObjectId id = drawing.layerZero;
    const QVDB::ErrorStatus status =
        c.withId ? record->appendAcDbEntity(id, entity.get()) : record->appendAcDbEntity(entity.get());
    EXPECT_EQ(status, c.expected);
    // The id is checked only when an entity was passed. It has to be null exactly when the record
    // is outside a database.
    if (c.withId && !c.nullEntity) {
      EXPECT_EQ(id.isNull(), !c.inDatabase);
    }
    if (!c.nullEntity) {
      // The entity stays listed whatever the answer.
      ASSERT_EQ(implOf(record)->entityIds().size(), 1u);
      EXPECT_EQ(implOf(record)->isDatabaseResident(), c.inDatabase);
    }
    // An entity appended to a record in the drawing belongs to the database, so the smart pointer
    // must let go or the entity would be deleted twice. For a loose record it keeps ownership.
    if (c.inDatabase)
      entity.release();
  }
}

TEST_F(BlockRecord, AnEntityOutsideADatabaseIsIteratedItself) {
  QVDbBlockTableRecord record;
  BoxEntity entity;
  // The error reports only the missing id: the entity is listed all the same, which the walk below
  // depends on.
  ASSERT_EQ(record.appendAcDbEntity(&entity), QVDB::eNullObjectId);
  QVDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(record.newIterator(raw), QVDB::eOk);
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  ASSERT_FALSE(it->done());
  QVDbEntity* read = nullptr;
  ASSERT_EQ(it->getEntity(read), QVDB::eOk);
  // With no id to open, the iterator has to hand back the very object that was appended.
  EXPECT_EQ(read, &entity);
  // Seeking by pointer works without an id as well.
  EXPECT_EQ(it->seek(&entity), QVDB::eOk);
  it->step();
  EXPECT_TRUE(it->done());
}

TEST_F(BlockRecord, AnAttributeDefinitionTurnsTheAttributeFlagOn) {
  QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(L"ATTRS"));
  // The plain entity goes first to show that the flag comes from the attribute definition and not
  // from appending as such.
  EXPECT_EQ(record->appendAcDbEntity(new BoxEntity), QVDB::eOk);
  EXPECT_FALSE(record->hasAttributeDefinitions());
  EXPECT_EQ(record->appendAcDbEntity(new AttributeDefinitionLike), QVDB::eOk);
  EXPECT_TRUE(record->hasAttributeDefinitions());
}

// A block given as one erased flag per entity, the walk to make over it, and the indexes expected
// in the order they are visited.
struct WalkCase {
  const char* name;
  std::vector<bool> erased;
  bool forward;
  bool skip;
  std::vector<int> visited;
};

// In the row with flags true, false, true, false, entities 1 and 3 are live, so a backward walk
// that skips erased ones gives 3 and then 1. When every entity is erased and skipped, the walk is
// done before its first step.
TEST_F(BlockRecord, TheIteratorPassesErasedEntitiesOnlyWhenAskedTo) {
  const WalkCase cases[] = {
      {"erased at the front, skipped", {true, false, false}, true, true, {1, 2}},
      {"erased at the back, skipped", {false, false, true}, true, true, {0, 1}},
      {"erased in the middle, skipped", {false, true, false}, true, true, {0, 2}},
      {"erased ones visited when not skipping", {true, true, false}, true, false, {0, 1, 2}},
      {"backwards, skipped", {true, false, true, false}, false, true, {3, 1}},
      {"backwards, not skipped", {true, false, true}, false, false, {2, 1, 0}},
      {"all erased", {true, true}, true, true, {}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a block of its own, W0 to W6, so entities from earlier rows do not show up in
    // the walk.
    const QVDbObjectId block = drawing.addBlock(std::wstring(L"W").append(std::to_wstring(&c - cases)).c_str());
    const std::vector<QVDbObjectId> ids = fill(block, c.erased);
    QVDbBlockTableRecordIterator* raw = nullptr;
    // The starting position depends on these flags too: with the first entity erased and skipped,
    // the iterator must already stand on index 1 before any step.
    ASSERT_EQ(drawing.block(block)->newIterator(raw, c.forward, c.skip), QVDB::eOk);
    std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
    EXPECT_EQ(walk(*it, ids, c.forward, c.skip), c.visited);
  }
}

TEST_F(BlockRecord, SeekFindsListedEntitiesAndKeepsThePositionOtherwise) {
  const QVDbObjectId block = drawing.addBlock(L"SEEK");
  // Only the middle entity is erased, and the iterator is made without skipping, so the erased one
  // is within its reach by stepping.
  const std::vector<QVDbObjectId> ids = fill(block, {false, true, false});
  QVDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(drawing.block(block)->newIterator(raw, true, false), QVDB::eOk);
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  QVDbObjectId id;
  ASSERT_EQ(it->seek(ids[2]), QVDB::eOk);
  it->getEntityId(id);
  EXPECT_EQ(id, ids[2]);
  // Not in the list: the position stays.
  EXPECT_EQ(it->seek(drawing.layerZero), QVDB::eRecordNotInTable);
  it->getEntityId(id);
  EXPECT_EQ(id, ids[2]);
  // The walk passes the erased entity after the first one compared.
  EXPECT_EQ(it->seek(ids[1]), QVDB::eRecordNotInTable);
  auto* entity = dynamic_cast<QVDbEntity*>(ids[0].openObject());
  // The target lies before the current position, index 0 after index 2, so a seek is not limited
  // to the entities still ahead.
  EXPECT_EQ(it->seek(entity), QVDB::eOk);
  it->getEntityId(id);
  EXPECT_EQ(id, ids[0]);
}

TEST_F(BlockRecord, AnEntryThatIsNoEntityIsReportedAndTheWalkGoesOn) {
  const QVDbObjectId block = drawing.addBlock(L"ODD");
  QVDbBlockTableRecord* record = drawing.block(block);
  // The items are a count of 2 and then the ids, with the layer, which is no entity, in front. The
  // box entity is appended to the block while the items are built, before the read.
  RecordingDwgFiler filer({DwgItem::ofInt(DwgItem::Int32, 2), DwgItem::ofId(DwgItem::HardOwnershipId, drawing.layerZero),
                           DwgItem::ofId(DwgItem::HardOwnershipId, drawing.append(block, new BoxEntity))},
                          QVDB::kIdXlateFiler);
  // The qualified call runs only the container's part of the read, so the items need not hold the
  // record's other fields. The layer is met first afterwards, so the read replaces the list
  // instead of adding to it.
  ASSERT_EQ(implOf(record)->QVDbEntityContainer::dwgInFields(&filer), QVDB::eOk);
  QVDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(record->newIterator(raw), QVDB::eOk);
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  BoxEntity stranger;
  // Points at a real entity so that the null check shows the failed call clearing it.
  QVDbEntity* entity = &stranger;
  EXPECT_EQ(it->getEntity(entity), QVDB::eInvalidObjectId);
  EXPECT_EQ(entity, nullptr);
  char line[80];
  // The longest handle has twenty digits, which makes a line of 71 characters and fits the buffer.
  // The casts give the handle the exact type that the format expects.
  std::snprintf(line, sizeof line, "[core] [error] An entity with handle %llu isn't existed",
                static_cast<unsigned long long>(static_cast<std::uint64_t>(drawing.layerZero.handle())));
  // Exactly one line is expected, so the bad entry is reported once, by the getEntity call.
  EXPECT_EQ(qvtest::loggedLines("core"), std::vector<std::string>{line});
  // The failed entry does not end the walk: one step reaches the real entity behind it.
  it->step();
  EXPECT_EQ(it->getEntity(entity), QVDB::eOk);
  EXPECT_NE(entity, nullptr);
}

TEST_F(BlockRecord, TheBlockBeginAndEndAreMadeWhenMissing) {
  // The record is added to the table directly, and the next check confirms that it has no block
  // begin at this point.
  auto* record = new QVDbBlockTableRecord;
  record->setName(L"MARKED");
  QVDbObjectId id;
  ASSERT_EQ(drawing.blocks()->add(id, record), QVDB::eOk);
  EXPECT_TRUE(implOf(record)->blockBeginId().isNull());
  QVDbBlockBegin* begin = nullptr;
  // Opening creates the missing block begin, makes the record its owner and stores its id. Even an
  // open for reading can therefore change the record.
  ASSERT_EQ(record->openBlockBegin(begin, QVDB::kForRead), QVDB::eOk);
  ASSERT_NE(begin, nullptr);
  EXPECT_EQ(begin->ownerId(), id);
  EXPECT_EQ(implOf(record)->blockBeginId(), begin->objectId());
  // Opened again, the same one.
  QVDbBlockBegin* again = nullptr;
  ASSERT_EQ(record->openBlockBegin(again, QVDB::kForWrite), QVDB::eOk);
  EXPECT_EQ(again, begin);
  // Closing makes the missing block end.
  EXPECT_TRUE(implOf(record)->blockEndId().isNull());
  // Closing a record in a database fills in the block end, so its id is null before this call and
  // valid after it.
  ASSERT_EQ(record->close(), QVDB::eOk);
  auto* end = dynamic_cast<QVDbBlockEnd*>(implOf(record)->blockEndId().openObject());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->ownerId(), id);
  // An erased block end does not open.
  end->erase(true);
  // Starts non-null to show that the pointer is cleared. The status is still eOk, so a caller has
  // to check the pointer as well as the status.
  QVDbBlockEnd* gone = end;
  ASSERT_EQ(record->openBlockEnd(gone, QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(gone, nullptr);
}

// Markers are database objects, and this record has no database to put them in. Closing it
// succeeds without making any, while asking for the block begin throws and leaves the pointer
// null.
TEST_F(BlockRecord, ARecordOutsideADatabaseMakesNoMarkers) {
  QVDbBlockTableRecord record;
  EXPECT_EQ(record.close(), QVDB::eOk);
  EXPECT_TRUE(implOf(&record)->blockBeginId().isNull());
  QVDbBlockBegin* begin = nullptr;
  EXPECT_THROW(record.openBlockBegin(begin, QVDB::kForRead), std::logic_error);
  EXPECT_EQ(begin, nullptr);
}

// Whether the record is a layout follows from its layout id alone: a set id turns it on, and a
// null id is accepted and turns it off again.
TEST_F(BlockRecord, TheLayoutIdMakesALayoutBlock) {
  QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(L"LAYOUT"));
  const QVDbObjectId layout = drawing.addObject();
  EXPECT_EQ(record->setLayoutId(layout), QVDB::eOk);
  EXPECT_TRUE(record->isLayout());
  EXPECT_EQ(record->getLayoutId(), layout);
  EXPECT_EQ(record->setLayoutId(QVDbObjectId()), QVDB::eOk);
  EXPECT_FALSE(record->isLayout());
}

TEST_F(BlockRecord, AnExternalReferenceWithItsDrawingIteratesThatDrawingsModelSpace) {
  // The drawing the record loaded: a block table with model space and one
  // entity in it.
  auto* xref = new QVDbDatabase(false, false);
  QVDbObjectId tableId;
  auto* table = new QVDbBlockTable;
  ASSERT_EQ(xref->addAcDbObject(tableId, table), QVDB::eOk);
  // The hand-made table has to be set as the database's block table, because adding an object to a
  // database does not by itself give it that role.
  QVDbDatabaseImpl::getImpl(xref)->setBlockTableId(tableId);
  auto* modelSpace = new QVDbBlockTableRecord;
  // Model space goes by this reserved name in a block table.
  modelSpace->setName(L"*Model_Space");
  QVDbObjectId modelSpaceId;
  ASSERT_EQ(table->add(modelSpaceId, modelSpace), QVDB::eOk);
  QVDbObjectId line;
  ASSERT_EQ(modelSpace->appendAcDbEntity(line, new BoxEntity), QVDB::eOk);

  QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(L"XREF"));
  // The record is marked as an external reference and also given its loaded drawing. Its own
  // entity list stays empty, so whatever the iterator finds comes from the other drawing.
  implOf(record)->setXRef(true);
  implOf(record)->setXrefDatabase(xref);
  EXPECT_EQ(record->xrefDatabase(), xref);
  QVDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(record->newIterator(raw), QVDB::eOk);
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  ASSERT_NE(it, nullptr);
  ASSERT_FALSE(it->done());
  QVDbObjectId id;
  it->getEntityId(id);
  EXPECT_EQ(id, line);
  // The iterator reports the model space record it really walks, not the record it was asked from.
  EXPECT_EQ(it->blockTableRecord(), modelSpace);
}

// The block begin and block end derive from the entity class, yet they are refused, since a record
// keeps them under ids of their own and not in its entity list. A class that is no entity and a
// null class are refused as well.
TEST_F(BlockRecord, OnlyEntitiesOfTheirOwnStandInABlock) {
  const struct {
    QVRxClass* cls;
    bool valid;
  } cases[] = {
      {qvtest::TestEntity::desc(), true},  {QVDbBlockBegin::desc(), false}, {QVDbBlockEnd::desc(), false},
      {QVDbDictionary::desc(), false},     {nullptr, false},
  };
  QVDbBlockTableRecord record;
  // The null row has no name to print, so the failure message falls back to a fixed word.
  for (const auto& c : cases)
    EXPECT_EQ(implOf(&record)->isValidSubentityClass(c.cls), c.valid) << (c.cls ? c.cls->name().c_str() : L"null");
}

TEST_F(BlockRecord, AnOldFilesChainWaitsUntilTheWholeFileIsRead) {
  QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(L"CHAIN"));
  QVDbObjectId first;
  // The entity gets the record as its owner but is not appended, so the entity list starts out
  // empty.
  ASSERT_EQ(drawing.db.addAcDbObject(first, new qvtest::BoxEntity, record->objectId()), QVDB::eOk);
  QVDbFilerController controller;
  controller.SetDatabase(&drawing.db);
  // At this version the container reads the two ends of a chain of entities instead of a count and
  // a list of ids.
  controller.setDwgVersion(QVDB::kDHL_1015);
  // The first and last ids are the same, which describes a chain of one entity.
  RecordingDwgFiler filer({DwgItem::ofId(DwgItem::SoftPointerId, first), DwgItem::ofId(DwgItem::SoftPointerId, first)});
  filer.setController(&controller);
  auto* stub = static_cast<QVDbStub*>(first);
  // Clears the visited flag first, so finding it set afterwards shows that the read did it.
  stub->SetFlags(0, QVDbStubImpl::kVisited);
  ASSERT_EQ(implOf(record)->QVDbEntityContainer::dwgInFields(&filer), QVDB::eOk);
  // The first entity is handed to the filer as owned; the list is empty yet.
  EXPECT_TRUE(stub->Flags(QVDbStubImpl::kVisited));
  EXPECT_TRUE(implOf(record)->hasPendingChain());
  EXPECT_EQ(implOf(record)->entityIds().size(), 0u);
  // Resolves the pending chain into the list. The entity was named as both first and last but is
  // listed once.
  implOf(record)->verifyContent(true);
  EXPECT_FALSE(implOf(record)->hasPendingChain());
  ASSERT_EQ(implOf(record)->entityIds().size(), 1u);
}

TEST(BlockClasses, TheBlockClassesAreRegisteredUnderTheirTypesAndNames) {
  // This test has no fixture and so no drawing, and therefore registers the classes itself before
  // any lookup.
  qvtest::registerObjectClasses();
  const struct {
    unsigned short type;
    QVRxClass* cls;
    const wchar_t* name;
    const wchar_t* dxfName;
    QVRxClass* parent;
  } cases[] = {
      {48, QVDbBlockTable::desc(), L"AcDbBlockTable", L"TABLE", QVDbSymbolTable::desc()},
      {49, QVDbBlockTableRecord::desc(), L"AcDbBlockTableRecord", L"BLOCK_RECORD", QVDbSymbolTableRecord::desc()},
      {4, QVDbBlockBegin::desc(), L"AcDbBlockBegin", L"BLOCK", QVDbEntity::desc()},
      {5, QVDbBlockEnd::desc(), L"AcDbBlockEnd", L"ENDBLK", QVDbEntity::desc()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_NE(c.cls, nullptr);
    // The same lookup takes the DWG type number or the class name. The number has to lead to the
    // very class object that desc() returns.
    EXPECT_EQ(dwgClassMapDesc(c.type), c.cls);
    ASSERT_NE(dwgClassMapDesc(c.name), nullptr);
    EXPECT_EQ(dwgClassMapDesc(c.name)->name(), c.name);
    EXPECT_EQ(c.cls->name(), c.name);
    EXPECT_EQ(c.cls->dxfName(), c.dxfName);
    EXPECT_EQ(c.cls->myParent(), c.parent);
    // The created object is in no database, so the test frees it.
    std::unique_ptr<QVRxObject> made(c.cls->create());
    EXPECT_EQ(made->isA(), c.cls);
  }
}

}  // namespace
