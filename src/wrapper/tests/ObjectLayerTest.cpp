// The facade's common object layer over a drawing: extended data, clones,
// explode, dictionaries and their iterators, groups, the block iterator,
// layouts, release and the annotative extension.
#include <QV/Db/DbAnnotativeObjectPE.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbGroup.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/OdDbAnnotativeObjectPE.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbDictionary.h>
#include <QV/Wrapper/OdDbDictionaryIterator.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbGroup.h>
#include <QV/Wrapper/OdDbLayout.h>
#include <QV/Wrapper/OdDbLayoutManager.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbObjectIteratorImpl.h>
#include <QV/Wrapper/OdResBuf.h>
#include <QV/Wrapper/WrapHelper.h>

#include "QvLogCapture.h"
#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using qvtest::facadeError;

// A default drawing made through the facade, with helpers that put engine
// entities into its model space.
class ObjectLayer : public qvtest::PoolTest {
 protected:
  // The base fixture comes first and the facade's memory set-up precedes any facade object.
  // `engine` is found by a dynamic cast from the wrapper, so it points at the same drawing that
  // `db` wraps and not at a second one.
  void SetUp() override {
    PoolTest::SetUp();
    wrpMemoryInit();
    services = std::make_unique<ExHostAppServices>();
    db = services->createDatabase(true, OdDb::kEnglish);
    engine = dynamic_cast<QVDbDatabase*>(db->engineObject());
  }
  // Undoes SetUp in reverse: the drawing goes before the services that created it, and the base
  // fixture goes last.
  void TearDown() override {
    db->free();
    services.reset();
    PoolTest::TearDown();
  }

  // Opened for write because `append` adds entities to it. The id is resolved again on each call,
  // so no pointer to the record is kept between calls.
  QVDbBlockTableRecord* modelSpace() const {
    return dynamic_cast<QVDbBlockTableRecord*>(engine->getModelSpaceId().openObject(QVDB::kForWrite));
  }
  // Returns the pointer it was given with its concrete class, so a test can go on using the
  // engine's own methods. After the append the entity has an object id in the drawing, which is
  // what the tests wrap. Tests delete only objects that were never appended.
  template <class E>
  E* append(E* entity) {
    modelSpace()->appendAcDbEntity(entity);
    return entity;
  }
  // A line of length 5 along y. Its x tells lines apart: `line(3)` starts at (3, 0, 0) and ends at
  // (3, 5, 0), values the clone and transform tests rely on.
  QVDbLine* line(double x) { return append(new QVDbLine(QVGePoint3d(x, 0, 0), QVGePoint3d(x, 5, 0))); }

  std::unique_ptr<ExHostAppServices> services;
  OdDbDatabasePtr db;
  // A borrowed view of the object behind `db`, so it must not be deleted or used after TearDown
  // frees the drawing.
  QVDbDatabase* engine = nullptr;
};

TEST_F(ObjectLayer, ExtendedDataByApplication) {
  QVDbLine* l = line(0);
  // The application name is registered in the drawing before any extended data refers to it.
  ASSERT_TRUE(db->newRegApp(L"QVAPP"));
  // The chain starts with the application's name under 1001 and goes on with its values, here one
  // 16-bit integer under 1070.
  ResBufChain chain(ResBufHelper::newString(1001, QVDB::String(L"QVAPP")));
  chain->next = ResBufHelper::newInt16(1070, 42);
  OdDbObjectPtr wrapper = WrapHelper::ToOd(l->objectId()).safeOpenObject();
  OdResBuf given(chain.get());
  wrapper->setXData(&given);

  // Asking for an application that attached nothing gives a null pointer, not an empty chain.
  EXPECT_TRUE(wrapper->xData(L"OTHER").isNull());
  // Reading by application returns the name entry too, so the value 42 is the second link and the
  // link after it is null.
  OdResBufPtr data = wrapper->xData(L"QVAPP");
  ASSERT_FALSE(data.isNull());
  EXPECT_EQ(data->restype(), 1001);
  EXPECT_EQ(data->getString(), L"QVAPP");
  OdResBufPtr value = data->next();
  ASSERT_FALSE(value.isNull());
  EXPECT_EQ(value->getInt16(), 42);
  EXPECT_TRUE(value->next().isNull());
}

TEST_F(ObjectLayer, IdsHandlesAndDatabase) {
  QVDbLine* l = line(0);
  OdDbObjectPtr wrapper = WrapHelper::ToOd(l->objectId()).safeOpenObject();
  EXPECT_EQ(wrapper->objectId(), WrapHelper::ToOd(l->objectId()));
  // The facade and the engine have different handle types, so both are brought to `unsigned long`
  // before they are compared.
  EXPECT_EQ(static_cast<unsigned long>(wrapper->handle()),
            static_cast<unsigned long>(static_cast<std::uint64_t>(l->objectId().handle())));
  EXPECT_EQ(wrapper->database()->engineObject(), engine);
  EXPECT_TRUE(wrapper->isDBRO());
  EXPECT_TRUE(wrapper->getPersistentReactors().isEmpty());

  // The counterpart case: an object made by the facade but never added to a drawing has no
  // database and is not resident.
  OdDbLinePtr loose = OdDbLine::createObject();
  EXPECT_TRUE(loose->database().isNull());
  EXPECT_FALSE(loose->isDBRO());
  // No drawing holds this line, so the test deletes the engine object itself.
  delete loose->engineObject();
}

TEST_F(ObjectLayer, CloneIsACopyOfTheSameClass) {
  QVDbLine* l = line(3);
  OdDbObjectPtr original = WrapHelper::ToOd(l->objectId()).safeOpenObject();
  OdDbObjectPtr copy = original->clone();
  ASSERT_FALSE(copy.isNull());
  // The class is checked on the engine side and then, through `OdDbLine::cast`, on the facade
  // side: a clone reached through a base wrapper must still be a line in both.
  auto* engineCopy = dynamic_cast<QVDbLine*>(copy->engineObject());
  ASSERT_NE(engineCopy, nullptr);
  EXPECT_NE(engineCopy, l);
  EXPECT_FALSE(OdDbLine::cast(copy).isNull());
  EXPECT_EQ(engineCopy->startPoint(), l->startPoint());
  EXPECT_EQ(engineCopy->endPoint(), l->endPoint());
  // The clone is not added to the original's drawing, which is why the test has to delete it at
  // the end.
  EXPECT_FALSE(engineCopy->isDBRO());
  // Changing the copy leaves the drawing's object.
  engineCopy->setStartPoint(QVGePoint3d(9, 9, 9));
  EXPECT_EQ(l->startPoint(), QVGePoint3d(3, 0, 0));
  // A copy of an object outside a database, too.
  OdDbObjectPtr second = copy->clone();
  EXPECT_EQ(dynamic_cast<QVDbLine*>(second->engineObject())->startPoint(), QVGePoint3d(9, 9, 9));
  // Both clones lie outside the drawing and are deleted here; `l` belongs to the drawing and is
  // left alone.
  delete second->engineObject();
  delete engineCopy;
}

TEST_F(ObjectLayer, ExplodeAppendsAfterWhatIsHeld) {
  auto* pline = append(new QVDbPolyline);
  pline->addVertexAt(0, QVGePoint2d(0, 0));
  // The bulge is the tangent of a quarter of the arc's angle, so 1.0 bends the segment from (10,
  // 0) to (10, 10) into a half circle. The first segment stays straight, which gives one line and
  // one arc.
  pline->addVertexAt(1, QVGePoint2d(10, 0), 1.0);
  pline->addVertexAt(2, QVGePoint2d(10, 10));
  OdDbEntityPtr entity = OdDbEntity::cast(WrapHelper::ToOd(pline->objectId()).safeOpenObject());
  OdDbLinePtr first = OdDbLine::createObject();
  OdDbLinePtr second = OdDbLine::createObject();
  // Two lines are put in beforehand to show that `explode` adds to the array: 2 held plus 2
  // exploded makes 4, with the held ones still at 0 and 1.
  OdArray<OdRxObjectPtr> pieces;
  pieces.push_back(OdRxObjectPtr(first.get()));
  pieces.push_back(OdRxObjectPtr(second.get()));
  EXPECT_EQ(entity->explode(pieces), eOk);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].get(), first.get());
  EXPECT_EQ(pieces[1].get(), second.get());
  // Each piece under its own wrapper class, in the polyline's order.
  EXPECT_NE(dynamic_cast<OdDbLine*>(pieces[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<OdDbArc*>(pieces[3].get()), nullptr);
  // Only the exploded pieces, at 2 and 3, are deleted here. The first two elements are the lines
  // held by `first` and `second`, and deleting them here as well would free them twice.
  for (unsigned i = 2; i < 4; ++i)
    delete pieces[i]->engineObject();
  delete first->engineObject();
  delete second->engineObject();
}

TEST_F(ObjectLayer, TransformedCopyIsAnEntityToCast) {
  QVDbLine* l = line(1);
  OdDbEntityPtr entity = OdDbEntity::cast(WrapHelper::ToOd(l->objectId()).safeOpenObject());
  OdDbEntityPtr copy;
  QVGeMatrix3d shift;
  // A shift of 7 along z takes the start point (1, 0, 0) to (1, 0, 7).
  shift.setToTranslation(QVGeVector3d(0, 0, 7));
  EXPECT_EQ(entity->getTransformedCopy(shift, copy), eOk);
  ASSERT_FALSE(copy.isNull());
  // `typeid` reports the dynamic class only for a dereferenced object, hence the reference. The
  // returned wrapper is exactly `OdDbEntity`, so a caller must use `OdDbLine::cast` to reach the
  // line's methods.
  const OdDbEntity& copied = *copy.get();
  EXPECT_EQ(typeid(copied), typeid(OdDbEntity));
  OdDbLinePtr asLine = OdDbLine::cast(copy);
  ASSERT_FALSE(asLine.isNull());
  EXPECT_EQ(dynamic_cast<QVDbLine*>(asLine->engineObject())->startPoint(), QVGePoint3d(1, 0, 7));
  delete copy->engineObject();
}

TEST_F(ObjectLayer, CommonPropertiesThroughTheFacade) {
  QVDbLine* l = line(0);
  OdDbEntityPtr entity = OdDbEntity::cast(WrapHelper::ToOd(l->objectId()).safeOpenObject());
  // A newly appended entity is on layer "0" and reports the model space as its block, without the
  // test setting either.
  EXPECT_EQ(entity->layer(), L"0");
  EXPECT_EQ(entity->layerId(), db->getLayerZeroId());
  EXPECT_EQ(entity->blockId(), db->getModelSpaceId());
  QVCmColor red;
  red.setColorIndex(1);
  // The setters answer 0 on success, and each is read back through the matching getter.
  EXPECT_EQ(entity->setColor(red), 0);
  EXPECT_EQ(entity->color().colorIndex(), 1);
  EXPECT_EQ(entity->setLineWeight(OdDb::kLnWt050), 0);
  EXPECT_EQ(entity->lineWeight(), OdDb::kLnWt050);
  EXPECT_EQ(entity->setLinetype(db->getLinetypeByBlockId()), 0);
  EXPECT_EQ(entity->linetypeId(), db->getLinetypeByBlockId());

  OdDbLinePtr other = OdDbLine::createObject();
  // The target lies outside any drawing. The colour is checked on its engine object, so the test
  // sees that the value got past the wrapper.
  other->setPropertiesFrom(entity);
  EXPECT_EQ(dynamic_cast<QVDbEntity*>(other->engineObject())->color().colorIndex(), 1);
  delete other->engineObject();
}

TEST_F(ObjectLayer, DictionaryEntriesAndIterator) {
  OdDbDictionaryPtr root =
      OdDbDictionary::cast(WrapHelper::ToOd(engine->getNamedObjectsDictionaryId()).safeOpenObject());
  OdDbDictionaryPtr fresh = OdDbDictionary::createObject();
  // The root dictionary of a default drawing may already have entries, so the counts are checked
  // against this number and not against a constant.
  const unsigned before = root->numEntries();
  const OdDbObjectId added = root->setAt(L"QV_FACADE", fresh);
  EXPECT_FALSE(added.isNull());
  EXPECT_EQ(root->numEntries(), before + 1);
  EXPECT_TRUE(root->has(L"QV_FACADE"));
  EXPECT_EQ(root->getAt(L"QV_FACADE"), added);

  // Starts as `eOk`, so the later check proves that the failed lookup wrote to it. The facade and
  // the engine have separate status types, hence the casts to `int`. The second lookup shows that
  // the status argument may be left out.
  OdResult status = eOk;
  EXPECT_TRUE(root->getAt(L"NO_SUCH_ENTRY", &status).isNull());
  EXPECT_EQ(static_cast<int>(status), static_cast<int>(QVDB::eKeyNotFound));
  EXPECT_TRUE(root->getAt(L"NO_SUCH_ENTRY").isNull());

  // Since ids are kept in a set, a size of `before + 1` shows that the walk skipped no entry,
  // whatever their order.
  std::set<OdDbObjectId> seen;
  bool foundOurs = false;
  for (OdDbDictionaryIteratorPtr it = root->newIterator(); !it->done(); it->next()) {
    seen.insert(it->objectId());
    OdDbObjectPtr entry = it->getObject(OdDb::kForRead);
    EXPECT_EQ(entry->objectId(), it->objectId());
    foundOurs = foundOurs || it->objectId() == added;
  }
  EXPECT_EQ(seen.size(), before + 1);
  EXPECT_TRUE(foundOurs);
  // 7 is no member of the open mode enumeration; the facade must reject it with its own error
  // while converting the mode.
  EXPECT_EQ(facadeError([&] { root->newIterator()->getObject(OdDb::OpenMode(7)); }),
            QVWrapperMessages::kCannotFindEnum);
}

TEST_F(ObjectLayer, GroupMembersReplaceWhatTheArrayHeld) {
  auto* group = new QVDbGroup;
  QVDbObjectId groupId;
  // Opened for write, as `setAt` adds the group and fills in `groupId`, through which the facade
  // then opens it.
  auto* groups = dynamic_cast<QVDbDictionary*>(engine->groupDictionaryId().openObject(QVDB::kForWrite));
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->setAt(L"G1", group, groupId), QVDB::eOk);
  OdDbGroupPtr wrapper = OdDbGroup::cast(WrapHelper::ToOd(groupId).safeOpenObject());
  const QVDbLine* a = line(1);
  const QVDbLine* b = line(2);
  wrapper->append(WrapHelper::ToOd(a->objectId()));
  wrapper->append(WrapHelper::ToOd(b->objectId()));
  OdDbObjectIdArray ids;
  // Three ids that are not members of the group. `allEntityIds` must drop them, so the array
  // shrinks from 3 to 2 and then holds the members in the order they were appended. `explode`
  // above differs: it keeps what the array held.
  ids.push_back(db->getLayerZeroId());
  ids.push_back(db->getModelSpaceId());
  ids.push_back(db->getBlockTableId());
  EXPECT_EQ(wrapper->allEntityIds(ids), 2u);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], WrapHelper::ToOd(a->objectId()));
  EXPECT_EQ(ids[1], WrapHelper::ToOd(b->objectId()));
}

TEST_F(ObjectLayer, BlockIteratorNeverOpensErasedEntities) {
  const QVDbLine* kept = line(1);
  QVDbLine* gone = line(2);
  // Erased after it was appended, so the block still has a place for it that the iterator may come
  // to.
  ASSERT_EQ(gone->erase(), QVDB::eOk);
  QVDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(modelSpace()->newIterator(raw, true, false), QVDB::eOk);
  OdDbObjectIteratorImpl it(raw);
  std::vector<OdDbObjectId> opened;
  int positions = 0;
  for (it.start(true, false); !it.done(); it.step(true, false)) {
    ++positions;
    // A position whose entity can't be opened gives null and is stepped over, so callers must test
    // the result before using it.
    if (OdDbEntityPtr entity = it.entity(OdDb::kForRead, true); !entity.isNull())
      opened.push_back(entity->objectId());
  }
  EXPECT_EQ(opened, std::vector<OdDbObjectId>{WrapHelper::ToOd(kept->objectId())});
  // Only a lower bound, because the walk may or may not stop at the erased line's place; the rule
  // under test is what gets opened.
  EXPECT_GE(positions, 1);
  EXPECT_EQ(facadeError([&] { it.entity(OdDb::OpenMode(9)); }), QVWrapperMessages::kCannotFindEnum);

  // The cast chooses the constructor that takes an engine object. With no engine iterator behind
  // it, each of the five calls must raise the facade's error instead of reaching through null, so
  // each runs in its own lambda.
  OdDbObjectIteratorImpl empty(static_cast<QVRxObject*>(nullptr));
  for (const auto& call : std::vector<std::function<void()>>{[&] { empty.start(); }, [&] { empty.done(); },
                                                             [&] { empty.step(); }, [&] { empty.objectId(); },
                                                             [&] { empty.entity(); }})
    EXPECT_EQ(facadeError(call), QVWrapperMessages::kCannotFindCaller);
}

TEST_F(ObjectLayer, LayoutsOfTheDrawing) {
  OdDbLayoutManager* manager = services->layoutManager();
  EXPECT_EQ(manager->countLayouts(db), 3);
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().safeOpenObject());
  std::set<std::wstring> names;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().safeOpenObject());
    ASSERT_FALSE(layout.isNull());
    // The name is copied into a `std::wstring`, so it outlives the layout wrapper of this pass.
    names.insert(layout->getLayoutName().c_str());
    EXPECT_FALSE(layout->getBlockTableRecordId().isNull());
    if (layout->getLayoutName() == L"Model") {
      EXPECT_EQ(layout->getBlockTableRecordId(), db->getModelSpaceId());
    }
  }
  // Compared as sets, so the order in which the dictionary lists its layouts doesn't matter.
  EXPECT_EQ(names, (std::set<std::wstring>{L"Model", L"Layout1", L"Layout2"}));
  EXPECT_EQ(manager->countLayouts(nullptr), 0);
}

TEST_F(ObjectLayer, ReleaseClosesQuietly) {
  // Clears what the set-up may have logged, so the check below sees only lines from the two
  // releases.
  qvtest::clearLoggedLines();
  OdDbLinePtr loose = OdDbLine::createObject();
  loose->release();
  OdDbObjectPtr resident = WrapHelper::ToOd(line(0)->objectId()).safeOpenObject();
  resident->release();
  EXPECT_TRUE(qvtest::loggedLines("dev").empty());
  // `release` closes the object without destroying it, so the line outside the drawing still has
  // to be deleted.
  delete loose->engineObject();
}

// Records what the engine extension is asked.
class RecordingAnnotative : public QVDbAnnotativeObjectPE {
 public:
  // True only for the object last passed to `setAnnotative`, and only if that call passed true.
  bool annotative(QVDbObject* object) const override { return object == m_object && m_value; }
  QVDB::ErrorStatus setAnnotative(QVDbObject* object, bool annotative) override {
    m_object = object;
    m_value = annotative;
    return QVDB::eOk;
  }
  QVDbObject* m_object = nullptr;
  bool m_value = false;
};

TEST_F(ObjectLayer, AnnotativeExtensionIsAsked) {
  RecordingAnnotative extension;
  OdDbAnnotativeObjectPE wrapper(&extension);
  QVDbLine* l = line(0);
  OdDbObjectPtr object = WrapHelper::ToOd(l->objectId()).safeOpenObject();
  EXPECT_EQ(wrapper.setAnnotative(object, true), eOk);
  // Holds only if the facade handed the extension the engine line itself, since the answer depends
  // on comparing pointers.
  EXPECT_TRUE(extension.annotative(l));
  // A null facade object arrives as a null engine object. The call before it left `m_object`
  // non-null, so the check can't pass on the initial value.
  EXPECT_EQ(wrapper.setAnnotative(nullptr, false), eOk);
  EXPECT_EQ(extension.m_object, nullptr);
}

}  // namespace
