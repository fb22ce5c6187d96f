// The facade's symbol tables and records: lookups by name, adding records and
// entities, iterating, block extents, text-style fonts and the dimension
// variables.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/OdAbstractViewPE.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbDimStyleTable.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbLayerTable.h>
#include <QV/Wrapper/OdDbLayoutManager.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbLinetypeTable.h>
#include <QV/Wrapper/OdDbTextStyleTable.h>
#include <QV/Wrapper/OdDbViewportTable.h>
#include <QV/Wrapper/WrapHelper.h>

#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::facadeError;

// Gives each test a new drawing of its own, so records added by one test are not seen by another.
// Unlike a fixture whose tests open drawings themselves, db is set in SetUp, and TearDown frees it
// without a null check.
class SymbolTables : public qvtest::PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    wrpMemoryInit();
    services = std::make_unique<ExHostAppServices>();
    // The first argument asks for the default contents. Tests rely on them when they look up layer
    // 0, the Continuous linetype or the Standard dimension style without adding them.
    db = services->createDatabase(true, OdDb::kEnglish);
  }
  void TearDown() override {
    // The drawing is freed first, while the services that created it still exist.
    db->free();
    services.reset();
    PoolTest::TearDown();
  }

  // Opens a table for writing under its own facade class. Table has to match the id, as the cast
  // gives null for an object of another class.
  template <class Table>
  OdSmartPtr<Table> table(const OdDbObjectId& id) {
    return Table::cast(id.safeOpenObject(OdDb::kForWrite));
  }
  OdDbBlockTableRecordPtr modelSpace() { return OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject()); }
  OdDbBlockTableRecordPtr newBlock(const wchar_t* name) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(name);
    // Not a fatal assertion, because those cannot be used in a function that returns a value. Once
    // added, the record belongs to the drawing.
    EXPECT_FALSE(table<OdDbBlockTable>(db->getBlockTableId())->add(record).isNull());
    return record;
  }
  // The end points are set on the engine object, the line itself is made by the facade. It belongs
  // to no block yet: the caller has to append it to a block of the drawing or delete its engine
  // object.
  static OdDbEntityPtr line(const QVGePoint3d& from, const QVGePoint3d& to) {
    OdDbLinePtr made = OdDbLine::createObject();
    auto* engine = dynamic_cast<QVDbLine*>(made->engineObject());
    engine->setStartPoint(from);
    engine->setEndPoint(to);
    return made;
  }

  std::unique_ptr<ExHostAppServices> services;
  OdDbDatabasePtr db;
};

TEST_F(SymbolTables, MissingNamesAcrossTheTables) {
  struct Case {
    std::string table;
    OdDbObjectId id;
    // The lookup that returns an opened record. Each table class has its own form, so every case
    // brings a function that casts to the right one. The last case names the base class in the
    // call, which bypasses any override.
    std::function<void(OdDbSymbolTable*)> recordForm;
  };
  const std::vector<Case> cases = {
      {"layer", db->getLayerTableId(),
       [](OdDbSymbolTable* t) { OdDbLayerTable::cast(t)->getAt(L"NO_SUCH", OdDb::kForRead); }},
      {"linetype", db->getLinetypeTableId(),
       [](OdDbSymbolTable* t) { OdDbLinetypeTable::cast(t)->getAt(L"NO_SUCH", OdDb::kForRead); }},
      {"text style", db->getTextStyleTableId(),
       [](OdDbSymbolTable* t) { OdDbTextStyleTable::cast(t)->getAt(L"NO_SUCH", OdDb::kForRead); }},
      {"dimension style", db->getDimStyleTableId(),
       [](OdDbSymbolTable* t) { OdDbDimStyleTable::cast(t)->getAt(L"NO_SUCH", OdDb::kForRead); }},
      {"viewport", db->getViewportTableId(),
       [](OdDbSymbolTable* t) { OdDbViewportTable::cast(t)->getAt(L"NO_SUCH", OdDb::kForRead); }},
      {"block", db->getBlockTableId(),
       [](OdDbSymbolTable* t) { OdDbBlockTable::cast(t)->getAt(L"NO_SUCH", OdDb::kForRead); }},
      {"base form", db->getLayerTableId(),
       [](OdDbSymbolTable* t) { t->OdDbSymbolTable::getAt(L"NO_SUCH", OdDb::kForRead); }},
  };
  for (const Case& c : cases) {
    OdDbSymbolTablePtr t = OdDbSymbolTable::cast(c.id.safeOpenObject());
    ASSERT_FALSE(t.isNull()) << c.table;
    EXPECT_FALSE(t->has(L"NO_SUCH")) << c.table;
    EXPECT_TRUE(t->getAt(L"NO_SUCH").isNull()) << c.table;
    // The two lookups differ on a missing name: the one above returns a null id, while this one
    // has no record to return and throws.
    EXPECT_EQ(facadeError([&] { c.recordForm(t); }), QVWrapperMessages::kNullArgument) << c.table;
  }
}

TEST_F(SymbolTables, RecordsUnderTheirTablesClass) {
  OdDbLayerTablePtr layers = table<OdDbLayerTable>(db->getLayerTableId());
  OdDbLayerTableRecordPtr zero = layers->getAt(L"0", OdDb::kForRead);
  ASSERT_FALSE(zero.isNull());
  // typeid on a reference gives the class the wrapper really has, not that of the smart pointer.
  // The layer table must produce a layer record, and the base form below a plain symbol table
  // record.
  const OdDbLayerTableRecord& zeroRecord = *zero.get();
  EXPECT_EQ(typeid(zeroRecord), typeid(OdDbLayerTableRecord));
  OdDbSymbolTableRecordPtr plain = layers->OdDbSymbolTable::getAt(L"0", OdDb::kForRead);
  const OdDbSymbolTableRecord& plainRecord = *plain.get();
  EXPECT_EQ(typeid(plainRecord), typeid(OdDbSymbolTableRecord));
  // Two wrappers of different classes, but one engine object behind both.
  EXPECT_EQ(plain->engineObject(), zero->engineObject());
  EXPECT_EQ(zero->getName(), L"0");
  // Names compare without regard to case.
  EXPECT_EQ(layers->getAt(L"STANDARD"), layers->getAt(L"Standard"));
  // Layer 0 exists, so the error can only come from the open mode, which the facade cannot
  // translate.
  EXPECT_EQ(facadeError([&] { layers->getAt(L"0", OdDb::OpenMode(5)); }), QVWrapperMessages::kCannotFindEnum);
  EXPECT_EQ(zero->colorIndex(), 7);
  EXPECT_FALSE(zero->isFrozen());
  EXPECT_TRUE(zero->isPlottable());
  EXPECT_EQ(zero->linetypeObjectId(), table<OdDbLinetypeTable>(db->getLinetypeTableId())->getAt(L"Continuous"));
}

TEST_F(SymbolTables, AddedRecordsAndRefusals) {
  OdDbLayerTablePtr layers = table<OdDbLayerTable>(db->getLayerTableId());
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  walls->setName(L"Walls");
  QVCmColor blue;
  blue.setColorIndex(5);
  walls->setColor(blue);
  walls->setIsOff(true);
  const OdDbObjectId id = layers->add(walls);
  ASSERT_FALSE(id.isNull());
  // The wrapper used for adding knows its new id at once, without being opened again.
  EXPECT_EQ(walls->objectId(), id);
  // Finds "Walls" by a name in another case.
  EXPECT_EQ(layers->getAt(L"walls"), id);
  EXPECT_TRUE(layers->has(L"Walls"));
  EXPECT_TRUE(walls->isOff());
  // Reads the colour through a new lookup, which shows that what was set before adding is in the
  // table's record and not just in the first wrapper.
  EXPECT_EQ(layers->getAt(L"Walls", OdDb::kForRead)->colorIndex(), 5);

  // A record of another table and no record at all: neither is added, and
  // neither reads as added.
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(L"Lettering");
  EXPECT_TRUE(layers->add(style).isNull());
  EXPECT_TRUE(layers->add(nullptr).isNull());
  // The very style the layer table refused is accepted by its own table, so the refusal left it
  // unattached and usable.
  EXPECT_FALSE(table<OdDbTextStyleTable>(db->getTextStyleTableId())->add(style).isNull());
  EXPECT_FALSE(style->objectId().isNull());
}

TEST_F(SymbolTables, AnonymousBlocksAnswerTheirNamesWithIndex) {
  // A name of just "*U" asks for an anonymous block, and the table completes it with an index.
  // Both blocks can therefore be added under the same name and end up with different ones.
  OdDbBlockTableRecordPtr first = newBlock(L"*U");
  OdDbBlockTableRecordPtr second = newBlock(L"*U");
  const OdString a = first->getName();
  const OdString b = second->getName();
  EXPECT_EQ(std::wstring(a.c_str()).rfind(L"*U", 0), 0u) << a.c_str();
  // More than the two characters "*U" means that something was appended to the name.
  EXPECT_GT(a.getLength(), 2);
  EXPECT_NE(a, b);
  OdDbBlockTablePtr blocks = table<OdDbBlockTable>(db->getBlockTableId());
  // The completed name must be the one the table finds the block under, not only what the record
  // reports.
  EXPECT_EQ(blocks->getAt(a), first->objectId());
  EXPECT_EQ(blocks->getAt(b), second->objectId());
}

TEST_F(SymbolTables, AppendedEntitiesAndRefusals) {
  OdDbBlockTableRecordPtr space = modelSpace();
  OdDbEntityPtr first = line(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0));
  const OdDbObjectId id = space->appendOdDbEntity(first);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(first->objectId(), id);
  EXPECT_EQ(first->blockId(), db->getModelSpaceId());
  EXPECT_TRUE(space->appendOdDbEntity(nullptr).isNull());
  // A block outside any database lists the entity but gives it no id: it
  // stays the caller's.
  OdDbBlockTableRecordPtr loose = OdDbBlockTableRecord::createObject();
  OdDbEntityPtr second = line(QVGePoint3d(0, 0, 0), QVGePoint3d(2, 2, 0));
  EXPECT_TRUE(loose->appendOdDbEntity(second).isNull());
  // No database owns either object. The line is still there after the block that lists it is
  // deleted, so it needs a delete of its own.
  delete loose->engineObject();
  delete second->engineObject();
}

TEST_F(SymbolTables, IteratorsSkipErasedRecords) {
  OdDbLayerTablePtr layers = table<OdDbLayerTable>(db->getLayerTableId());
  for (const wchar_t* name : {L"A", L"B"}) {
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(name);
    layers->add(record);
  }
  // Erasing is done on the engine object. The record stays in the table, only marked as erased,
  // which is what the rest of the test depends on.
  dynamic_cast<QVDbObject*>(layers->getAt(L"A", OdDb::kForWrite)->engineObject())->erase();
  auto names = [&](bool skipErased) {
    std::vector<std::wstring> seen;
    // The flag goes to both the creation of the iterator and each step: the first decides where it
    // starts, the second what it passes over. The record is then opened with erased ones allowed,
    // as A could not be read otherwise.
    for (OdDbSymbolTableIteratorPtr it = layers->newIterator(true, skipErased); !it->done(); it->step(true, skipErased))
      seen.push_back(OdDbSymbolTableRecord::cast(it->getRecordId().safeOpenObject(OdDb::kForRead, true))
                         ->getName()
                         .c_str());
    return seen;
  };
  EXPECT_EQ(names(true), (std::vector<std::wstring>{L"0", L"B"}));
  EXPECT_EQ(names(false), (std::vector<std::wstring>{L"0", L"A", L"B"}));
  EXPECT_FALSE(layers->has(L"A"));
  EXPECT_TRUE(layers->getAt(L"A").isNull());
  // The plain lookups treat A as missing, but with the second argument set its id is still found.
  EXPECT_FALSE(layers->getAt(L"A", true).isNull());
}

TEST_F(SymbolTables, BlockIterationOrderAndExtents) {
  OdDbBlockTableRecordPtr block = newBlock(L"PART");
  // Starts with values no call here would produce. An empty block must report null extents and
  // leave the box as it was.
  QVGeExtents3d box(QVGePoint3d(-7, -7, -7), QVGePoint3d(-6, -6, -6));
  EXPECT_EQ(block->getGeomExtents(box), static_cast<int>(QVDB::eNullExtents));
  EXPECT_EQ(box.minPoint(), QVGePoint3d(-7, -7, -7));

  std::vector<OdDbObjectId> appended;
  appended.push_back(block->appendOdDbEntity(line(QVGePoint3d(1, 2, 0), QVGePoint3d(4, 3, 0))));
  appended.push_back(block->appendOdDbEntity(line(QVGePoint3d(-1, 5, 0), QVGePoint3d(0, 6, 2))));
  // No draw order was set, so the sorted walk must give the same order as the plain one, that of
  // appending.
  for (bool sorted : {false, true}) {
    std::vector<OdDbObjectId> walked;
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true, sorted); !it->done(); it->step())
      walked.push_back(it->objectId());
    EXPECT_EQ(walked, appended) << sorted;
  }
  // The box is replaced, not extended; otherwise the old -7 would remain as the minimum. The lines
  // run from (1,2,0) to (4,3,0) and from (-1,5,0) to (0,6,2), so the smallest coordinates are
  // (-1,2,0) and the largest (4,6,2).
  EXPECT_EQ(block->getGeomExtents(box), 0);
  EXPECT_EQ(box.minPoint(), QVGePoint3d(-1, 2, 0));
  EXPECT_EQ(box.maxPoint(), QVGePoint3d(4, 6, 2));
  EXPECT_FALSE(block->isLayout());
  EXPECT_FALSE(block->isFromExternalReference());
  EXPECT_TRUE(modelSpace()->isLayout());
}

TEST_F(SymbolTables, TextStyleFontApplies) {
  OdDbTextStyleTablePtr styles = table<OdDbTextStyleTable>(db->getTextStyleTableId());
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(L"Lettering");
  styles->add(style);
  style->setFont(L"Arial", true, false, 0, 0x22);
  // Every variable starts with a value other than the expected one, so a result that font() failed
  // to write would be noticed.
  OdString face;
  bool bold = false;
  bool italic = true;
  int charset = -1;
  int pitchAndFamily = 0x7FFF;
  style->font(face, bold, italic, charset, pitchAndFamily);
  EXPECT_EQ(face, L"Arial");
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(charset, 0);
  EXPECT_EQ(pitchAndFamily, 0x22);

  style->setFileName(L"txt.shx");
  EXPECT_EQ(style->fileName(), L"txt.shx");
  style->setXScale(0.8);
  style->setObliquingAngle(0.25);
  style->setTextSize(2.5);
  EXPECT_DOUBLE_EQ(style->xScale(), 0.8);
  EXPECT_DOUBLE_EQ(style->obliquingAngle(), 0.25);
  EXPECT_DOUBLE_EQ(style->textSize(), 2.5);
}

TEST_F(SymbolTables, DimensionVariablesThroughTheFacade) {
  OdDbDimStyleTableRecordPtr style =
      OdDbDimStyleTable::cast(db->getDimStyleTableId().safeOpenObject())->getAt(L"Standard", OdDb::kForWrite);
  style->setDimdec(4);
  style->setDimtmove(2);
  style->setDimdsep(44);
  style->setDimasz(0.5);
  style->setDimtofl(true);
  style->setDimjust(3);
  style->setDimtad(1);
  const OdDbObjectId standard = db->getTextStyleStandardId();
  // The setter takes a hard pointer id, so the plain id is wrapped first; the getter's answer
  // compares equal to the plain one.
  style->setDimtxsty(OdDbHardPointerId(standard));
  EXPECT_EQ(style->dimdec(), 4.0);
  EXPECT_EQ(style->dimtmove(), 2);
  EXPECT_EQ(style->dimdsep(), 44);
  EXPECT_EQ(style->dimasz(), 0.5);
  EXPECT_TRUE(style->dimtofl());
  EXPECT_EQ(style->dimjust(), 3);
  EXPECT_EQ(style->dimtad(), 1);
  EXPECT_EQ(style->dimtxsty(), standard);
  // These two variables are set through the facade and read from the engine, so a setter and
  // getter that agreed only with each other would not be enough.
  auto* engine = dynamic_cast<QVDbDimStyleTableRecord*>(style->engineObject());
  style->setDimzin(8);
  style->setDimalt(true);
  EXPECT_EQ(engine->dimzin(), 8);
  EXPECT_TRUE(engine->dimalt());
  // A wrapper built by its constructor has no engine object behind it, unlike one from
  // createObject.
  EXPECT_EQ(OdDbDimStyleTableRecord().engineObject(), nullptr);
}

TEST_F(SymbolTables, LinetypesViewportsAndViews) {
  OdDbLinetypeTablePtr linetypes = table<OdDbLinetypeTable>(db->getLinetypeTableId());
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  dashed->setName(L"Dashed2");
  // The number of dashes comes first, as it makes the places that the two calls below fill.
  dashed->setNumDashes(2);
  dashed->setDashLengthAt(0, 0.5);
  // A negative length is a gap. The pattern is as long as the dash and the gap together, 0.5 +
  // 0.25 = 0.75.
  dashed->setDashLengthAt(1, -0.25);
  dashed->setPatternLength(0.75);
  ASSERT_FALSE(linetypes->add(dashed).isNull());
  // Looks up the record added as "Dashed2" by an upper-case name.
  OdDbLinetypeTableRecordPtr back = linetypes->getAt(L"DASHED2", OdDb::kForRead);
  EXPECT_EQ(back->numDashes(), 2);
  EXPECT_EQ(back->dashLengthAt(1), -0.25);

  OdDbViewportTablePtr viewports = table<OdDbViewportTable>(db->getViewportTableId());
  OdDbViewportTableRecordPtr active = viewports->getAt(L"*Active", OdDb::kForRead);
  EXPECT_EQ(active->objectId(), viewports->getActiveViewportId());
  EXPECT_EQ(active->viewDirection(), QVGeVector3d(0, 0, 1));
  // The error is that of an operation not offered, not the one for a null argument, although null
  // is passed.
  EXPECT_EQ(facadeError([] { OdAbstractViewPE().zoomExtents(nullptr); }), QVWrapperMessages::kNotImplYet);
}

TEST_F(SymbolTables, LayoutsOfADrawingWithoutLayoutDictionary) {
  // Created without default contents, so the drawing has no layouts to count and the answer must
  // be zero, not an error. It is separate from the fixture's db, so TearDown does not reach it and
  // the test frees it.
  OdDbDatabasePtr empty = services->createDatabase(false, OdDb::kEnglish);
  EXPECT_EQ(services->layoutManager()->countLayouts(empty), 0);
  empty->free();
}

}  // namespace
