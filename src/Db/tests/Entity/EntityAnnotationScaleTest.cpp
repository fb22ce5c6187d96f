// The annotation scales of entities: the context data that applies now, the
// default a loaded entity settles on and what the entity takes from it, the
// loading of an entity's records with its count in ANNOTATIVEDWG, and the
// records in the in-memory DWG form.
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbTextObjectContextData.h>

#include "Blocks/DbAttributeImpl.h"
#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "support/ContextDataDrawing.h"
#include "support/EntityDrawing.h"
#include "support/RecordingDwgFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The one key for both sides: the collection of scales in the database and the sub-manager of an
// entity's own records.
constexpr wchar_t kScales[] = L"ACDB_ANNOTATIONSCALES";

// An entity that notes what it is asked to show.
class NotingImpl : public QVDbEntityImpl {
 public:
  // Without this call the entity would have no manager, as the plain test entity shows, and the
  // fixture's helpers would go through a null pointer.
  NotingImpl() { createContextDataManager(); }
  // Replaces the real copying, so the entity itself does not change; the tests look at which data
  // was offered and how often.
  void copyFromContextData(QVDbObject*, QVDbObjectContextData* data, QVDbObjectContextData* previous) override {
    copies.emplace_back(data, previous);
  }
  // Pairs of the data to show and the data shown before. The pointers are borrowed from the
  // entity's store, so compare them while that store still holds the records.
  std::vector<std::pair<QVDbObjectContextData*, QVDbObjectContextData*>> copies;
};

class NotingEntity : public QVDbEntity {
 public:
  NotingEntity() : QVDbEntity(new NotingImpl) {}
  // Reports the class of the plain test entity, so this type needs no registration of its own and
  // cannot be told apart by its runtime class.
  QVRxClass* isA() const override { return qvtest::TestEntity::desc(); }
  // The cast holds because the constructor installs a NotingImpl.
  NotingImpl* impl() const { return static_cast<NotingImpl*>(QVDbEntityImpl::getImpl(this)); }
};

class EntityAnnotationScales : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scale list goes in first, since the helpers below look scales up by name in this
    // drawing.
    qvtest::addScaleList(drawing.db, drawing.root);
    entity = new NotingEntity;
    QVDbObjectId id;
    drawing.db.addAcDbObject(id, entity, drawing.modelSpace);
  }
  // A record of the scale in the entity's tree, loaded into its store.
  QVDbObjectId record(const wchar_t* scale, bool isDefault = false) {
    const QVDbObjectId id = qvtest::addRecord(entity, new QVDbMTextObjectContextData, scale, isDefault);
    // addRecord changes just the tree of dictionaries under the entity. This step brings the
    // record into the store, where the lookups find it.
    entity->impl()->contextDataManager()->updateFromExtensionDictionary(entity, false);
    return id;
  }
  QVDbContextDataSubManager* scales() { return entity->impl()->contextDataManager()->getSubManager(kScales); }
  // Sets the scale for the whole database, not for the entity; which record applies is worked out
  // when current() is called.
  void setCurrentScale(const wchar_t* name) {
    drawing.db.objectContextManager()->contextCollection(kScales)->setCurrentContext(
        qvtest::scaleContext(drawing.db, name));
  }
  QVDbObjectContextData* current() { return entity->impl()->getCurrentContextDataImpl(entity); }
  // Writes the header field directly. On means that model space is the active space, off a layout.
  void setTilemode(bool on) { QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_TILEMODE = on; }

  qvtest::EntityDrawing drawing;
  // Belongs to the drawing's database once SetUp has added it, so the fixture does not delete it.
  NotingEntity* entity = nullptr;
};

TEST_F(EntityAnnotationScales, NoRecordsNoCurrentData) {
  EXPECT_EQ(current(), nullptr);
  EXPECT_FALSE(entity->impl()->isAnnotative());
  // Three ways to have nothing: no records in the store, an entity outside a database, and one
  // without a manager. Each gives null, not an error.
  NotingEntity loose;
  EXPECT_EQ(loose.impl()->getCurrentContextDataImpl(&loose), nullptr);
  qvtest::TestEntity* plain = drawing.addEntity();
  EXPECT_EQ(drawing.impl(plain)->contextDataManager(), nullptr);
  EXPECT_EQ(drawing.impl(plain)->getCurrentContextDataImpl(plain), nullptr);
}

TEST_F(EntityAnnotationScales, TheCurrentScalesDataInModelSpaceElseTheDefault) {
  const QVDbObjectId byDefault = record(L"1:1", true);
  const QVDbObjectId fifty = record(L"1:50");
  setCurrentScale(L"1:50");
  // The store holds the database's own record objects, so comparing pointers is enough to tell
  // which one was chosen.
  EXPECT_EQ(current(), fifty.openObject());
  setTilemode(false);
  EXPECT_EQ(current(), byDefault.openObject());
  // Back in model space, so that the next fallback has one cause: the entity has no record for
  // 1:2.
  setTilemode(true);
  setCurrentScale(L"1:2");
  EXPECT_EQ(current(), byDefault.openObject());
}

TEST_F(EntityAnnotationScales, WithoutADefaultTheFirstBecomesIt) {
  const QVDbObjectId first = record(L"1:2");
  record(L"1:50");
  setTilemode(false);
  // Asking has a side effect: the first record is marked as default on the way. The flag checks
  // below therefore have to come after this call.
  EXPECT_EQ(current(), first.openObject());
  EXPECT_TRUE(scales()->getContextData(*qvtest::scaleContext(drawing.db, L"1:2"))->isDefaultContextData());
  EXPECT_FALSE(scales()->getContextData(*qvtest::scaleContext(drawing.db, L"1:50"))->isDefaultContextData());
}

// After loading: one default of the default's scale; the entity takes the
// default's values from DXF, and from DWG when the default was in doubt
// and the entity is not marked annotative.
TEST_F(EntityAnnotationScales, SynchronisingSettlesOnOneDefault) {
  const struct {
    const char* name;
    // The scale of each record and whether it is written as the default, in the order they are
    // added.
    std::vector<std::pair<const wchar_t*, bool>> records;
    QVDB::SaveFileType type;
    bool annotative;
    bool copied;
    // The default flags expected afterwards, in store order. Records that repeat a scale stay in
    // the store; they just lose the flag.
    std::vector<bool> defaults;
  } cases[] = {
      {"one default from DWG", {{L"1:1", true}, {L"1:50", false}}, QVDB::kDwg, true, false, {true, false}},
      {"one default from DXF", {{L"1:1", true}, {L"1:50", false}}, QVDB::kDxf, true, true, {true, false}},
      {"a second record of the default's scale", {{L"1:1", true}, {L"1:1", true}}, QVDB::kDwg, false, true,
       {true, false}},
      {"in doubt but annotative", {{L"1:1", true}, {L"1:1", false}}, QVDB::kDwg, true, false, {true, false}},
      {"no default", {{L"1:50", false}, {L"1:1", false}}, QVDB::kDwg, false, true, {true, false}},
      {"no default from DXF, annotative", {{L"1:50", false}}, QVDB::kDxf, true, true, {true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new entity for each case, so the store and the noted copies start out empty.
    auto* own = new NotingEntity;
    QVDbObjectId id;
    drawing.db.addAcDbObject(id, own, drawing.modelSpace);
    for (const auto& [scale, isDefault] : c.records)
      qvtest::addRecord(own, new QVDbMTextObjectContextData, scale, isDefault);
    if (c.annotative)
      qvdbSetAnnoXData(own, true);
    // Loads all records at once after they are written, so the settling below sees the doubtful
    // flags together as a file would give them.
    own->impl()->contextDataManager()->updateFromExtensionDictionary(own, false);
    own->impl()->syncDefaultAnnotationContextData(own, c.type, QVDB::kDHL_1032);
    QVDbContextDataSubManager* sub = own->impl()->contextDataManager()->getSubManager(kScales);
    std::vector<bool> defaults;
    for (QVDbObjectContextDataIterator it(sub); !it.done(); it.next())
      defaults.push_back(it.contextData()->isDefaultContextData());
    EXPECT_EQ(defaults, c.defaults);
    // Stops the test on a wrong count, because copies[0] is read next.
    ASSERT_EQ(own->impl()->copies.size(), c.copied ? 1u : 0u);
    if (c.copied) {
      EXPECT_EQ(own->impl()->copies[0].first, sub->getDefaultContextData());
      // The default is passed as the previous data too, so the entity is told of no change from
      // another scale.
      EXPECT_EQ(own->impl()->copies[0].second, sub->getDefaultContextData());
    }
  }
}

// A newer multi-line text without data of the current scale, not marked
// annotative, shows its default's scale.
TEST_F(EntityAnnotationScales, ANewerPlainMultiLineTextTakesItsDefaultsScale) {
  auto* text = new QVDbMText;
  QVDbObjectId id;
  drawing.db.addAcDbObject(id, text, drawing.modelSpace);
  text->setTextHeight(2.0);
  qvtest::addRecord(text, new QVDbMTextObjectContextData, L"1:50", true);
  QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(text);
  impl->contextDataManager()->updateFromExtensionDictionary(text, false);
  // The overload without the entity argument always throws here; the one that takes the entity
  // does the work.
  EXPECT_EQ(qvtest::thrownText([&] { impl->syncDefaultAnnotationContextData(QVDB::kDwg, QVDB::kDHL_1032); }),
            "The method or operation 'syncDefaultAnnotationContextData' is not implemented.");
  impl->syncDefaultAnnotationContextData(text, QVDB::kDwg, QVDB::kDHL_1032);
  // The height at the default's scale 1:50 becomes the plain text's.
  EXPECT_DOUBLE_EQ(text->textHeight(), 2.0 / 50);
  // Before that version the text is left alone.
  text->setTextHeight(2.0);
  impl->syncDefaultAnnotationContextData(text, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31));
  EXPECT_DOUBLE_EQ(text->textHeight(), 2.0);
}

TEST_F(EntityAnnotationScales, TheDefaultContextIsShownOnRequest) {
  // With a manager but no records there is no default, and the call does nothing.
  entity->impl()->copyDefaultContext(entity);
  EXPECT_TRUE(entity->impl()->copies.empty());
  record(L"1:50", true);
  entity->impl()->copyDefaultContext(entity);
  ASSERT_EQ(entity->impl()->copies.size(), 1u);
  EXPECT_EQ(entity->impl()->copies[0].first, scales()->getDefaultContextData());
  qvtest::TestEntity* plain = drawing.addEntity();
  // An entity without a manager has to get through the same call quietly.
  EXPECT_NO_THROW(drawing.impl(plain)->copyDefaultContext(plain));
}

// Loading takes the records, and an annotative entity counts.
TEST_F(EntityAnnotationScales, ALoadedAnnotativeEntityCountsInAnnotativeDwg) {
  QVDbDatabaseImpl* db = QVDbDatabaseImpl::getImpl(&drawing.db);
  // Adds the record without loading the store, unlike record(), so that convertOnLoad has to do
  // it.
  qvtest::addRecord(entity, new QVDbMTextObjectContextData, L"1:1", true);
  entity->impl()->convertOnLoad(entity, QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_EQ(scales()->getDataCount(), 1u);
  // A record alone does not make the entity annotative; it needs the mark in its extended data as
  // well, and until then it is not counted.
  EXPECT_FALSE(entity->impl()->isAnnotative());
  EXPECT_EQ(db->annotativeObjectCount(), 0u);
  qvdbSetAnnoXData(entity, true);
  // Loads the same entity again, now marked. It is counted once, and the header variable is set
  // along with the count.
  entity->impl()->convertOnLoad(entity, QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_TRUE(entity->impl()->isAnnotative());
  EXPECT_EQ(db->annotativeObjectCount(), 1u);
  EXPECT_EQ(db->header().m_ANNOTATIVEDWG, 1);
  // Marked annotative without records, an entity is not.
  auto* bare = new NotingEntity;
  QVDbObjectId id;
  drawing.db.addAcDbObject(id, bare, drawing.modelSpace);
  qvdbSetAnnoXData(bare, true);
  bare->impl()->convertOnLoad(bare, QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_FALSE(bare->impl()->isAnnotative());
  // Still 1, from the first entity: the mark without records adds nothing.
  EXPECT_EQ(db->annotativeObjectCount(), 1u);
}

// Filers other than the file filers carry the store after the entity's
// common data.
TEST_F(EntityAnnotationScales, TheInMemoryFormCarriesTheRecords) {
  qvtest::RecordingDwgFiler without(QVDB::kIdFiler);
  entity->impl()->dwgOutFields(&without);
  // With an empty store, the entity's data ends with a false flag and no block follows.
  EXPECT_EQ(without.lines().back(), "Bool 0");
  record(L"1:1", true);
  qvtest::RecordingDwgFiler with(QVDB::kIdFiler);
  entity->impl()->dwgOutFields(&with);
  qvtest::RecordingDwgFiler block(QVDB::kIdFiler);
  // Writes the store by itself to get the expected block, so the test does not have to spell out
  // its format.
  entity->impl()->contextDataManager()->dwgOutFields(&block);
  const std::vector<std::string> lines = with.lines();
  const std::vector<std::string> expected = block.lines();
  // Makes sure at least one line stands ahead of the block; the sizes are unsigned, and the index
  // below would otherwise wrap around.
  ASSERT_GT(lines.size(), expected.size());
  EXPECT_EQ(lines[lines.size() - expected.size() - 1], "Bool 1");
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expected.size()), lines.end()), expected);
}

}  // namespace
