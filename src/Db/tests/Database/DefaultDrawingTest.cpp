// The default drawing of a new database: its handles, tables, records,
// dictionaries, layouts, styles and scales, and the operations that find,
// make and switch them afterwards.
#include <QV/Db/DatabaseQuasiVars.h>
#include <QV/Db/DbAbstractViewTableRecord.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbVisualStyle.h>

#include "Database/DatabaseDefaults.h"
#include "Database/DatabaseImpl.h"
#include "Database/StartupClasses.h"
#include "Dictionaries/DbAbstractViewTableRecordImpl.h"
#include "Dictionaries/DbVisualStyleImpl.h"
#include "SymbolTables/DbLayoutImpl.h"
#include "SymbolTables/DbPlotSettingsImpl.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::uint64_t handleOf(const QVDbObjectId& id) { return static_cast<std::uint64_t>(id.handle()); }

// Looks the handle up without creating anything. An unknown handle and an id that stays null both
// give nullptr, so callers can test for a free handle.
QVDbObject* objectAt(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObjectId id;
  if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
    return nullptr;
  return id.openObject<QVDbObject>();
}

// The entries of a dictionary by key.
std::map<std::wstring, QVDbObjectId> entriesOf(const QVDbObjectId& dictionaryId) {
  // Stays empty when the id opens as no dictionary, so a missing dictionary shows up in the
  // caller's size check or lookup.
  std::map<std::wstring, QVDbObjectId> entries;
  auto* dictionary = dictionaryId.openObject<QVDbDictionary>();
  if (dictionary == nullptr)
    return entries;
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  for (; !it->done(); it->next())
    entries[it->name()] = it->objectId();
  return entries;
}

// An id that opens as no symbol table record gives an empty name, which fails the comparison
// instead of crashing.
std::wstring nameOf(const QVDbObjectId& id) {
  auto* record = id.openObject<QVDbSymbolTableRecord>();
  return record != nullptr ? std::wstring(record->getName().c_str()) : std::wstring();
}

// Builds a complete default drawing for each test, so tests may change header values and records
// freely.
class DefaultDrawing : public ::testing::Test {
 protected:
  QVDbDatabaseImpl* impl() { return QVDbDatabaseImpl::getImpl(&db); }
  QVDbDatabaseHeader& header() { return impl()->header(); }
  // Reads the whole dictionary on each call. A missing key gives a null id, not an exception.
  QVDbObjectId named(const wchar_t* key) { return entriesOf(db.getNamedObjectsDictionaryId())[key]; }

  // Must stay declared before db: members are initialized in declaration order, and the database
  // constructor needs the object classes registered to build its default drawing.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  // The first argument asks the constructor to build the default drawing; with false the database
  // waits for initialize().
  QVDbDatabase db{true, false};
};

// The handles are part of the expected result, so a change that builds these objects differently
// and moves one of them fails here under that object's label.
TEST_F(DefaultDrawing, ObjectsTakeTheirFixedHandles) {
  const struct {
    std::uint64_t handle;
    const char* what;
    QVDbObjectId id;
  } cases[] = {
      {1, "block table", db.getBlockTableId()},
      {2, "layer table", db.getLayerTableId()},
      {3, "text style table", db.getTextStyleTableId()},
      {5, "linetype table", db.getLinetypeTableId()},
      {6, "view table", db.viewTableId()},
      {7, "UCS table", db.UCSTableId()},
      {8, "viewport table", db.viewportTableId()},
      {9, "registered-application table", db.regAppTableId()},
      {0xA, "dimension style table", db.dimStyleTableId()},
      {0xC, "named-objects dictionary", db.getNamedObjectsDictionaryId()},
      {0xD, "ACAD_GROUP", named(L"ACAD_GROUP")},
      {0xE, "ACAD_PLOTSTYLENAME", named(L"ACAD_PLOTSTYLENAME")},
      {0x10, "layer 0", db.layerZero()},
      {0x11, "text style Standard", db.textstyle()},
      {0x14, "ByBlock", db.getLinetypeByBlockId()},
      {0x15, "ByLayer", db.getLinetypeByLayerId()},
      {0x16, "Continuous", db.continuousLinetype()},
      {0x17, "ACAD_MLINESTYLE", named(L"ACAD_MLINESTYLE")},
      {0x18, "multiline style Standard", header().m_CMLSTYLE},
      {0x19, "ACAD_PLOTSETTINGS", named(L"ACAD_PLOTSETTINGS")},
      {0x1A, "ACAD_LAYOUT", named(L"ACAD_LAYOUT")},
      {0x1B, "first paper space block", db.getPaperSpaceId()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(handleOf(c.id), c.handle) << c.what;
  // These handles are gaps in the sequence and must lead to no object.
  for (std::uint64_t unused : {0x4u, 0xBu, 0x13u})
    EXPECT_EQ(objectAt(db, unused), nullptr) << unused;
  // "Normal" is the plot-style dictionary's default, "ACAD" its application.
  auto* plotStyles = named(L"ACAD_PLOTSTYLENAME").openObject<QVDbDictionaryWithDefault>();
  ASSERT_NE(plotStyles, nullptr);
  // Handle 0xF is reached through the dictionary's default id, as the table above has no entry for
  // it.
  EXPECT_EQ(handleOf(plotStyles->defaultId()), 0xFu);
  EXPECT_EQ(nameOf(objectAt(db, 0x12)->objectId()), L"ACAD");
  // The seed never stays behind the handles given out.
  EXPECT_GE(static_cast<std::uint64_t>(impl()->handseed()), static_cast<std::uint64_t>(impl()->getNextAvailableHandle()));
  // The seed is a handle no object has taken yet.
  EXPECT_EQ(objectAt(db, static_cast<std::uint64_t>(impl()->handseed())), nullptr);
}

// Many of these objects can be reached in two ways, by an accessor of the database and by a header
// field or dictionary entry. Comparing the ids shows that both lead to the same object, not to two
// with the same name.
TEST_F(DefaultDrawing, HoldsTheStandardRecordsAndCurrentStyles) {
  EXPECT_EQ(impl()->lastSavedAsVersion(), 33);
  EXPECT_EQ(impl()->lastSavedAsMaintenanceVersion(), 55);
  EXPECT_EQ(impl()->originalFileVersion(), 33);
  EXPECT_EQ(impl()->originalFileMaintenanceVersion(), 55);
  EXPECT_EQ(header().m_DWGCODEPAGE, 29);
  EXPECT_EQ(db.clayer(), db.layerZero());
  EXPECT_EQ(header().m_CELTYPE, db.getLinetypeByLayerId());
  EXPECT_EQ(static_cast<QVDbObjectId>(header().m_DIMTXSTY), db.textstyle());
  EXPECT_EQ(nameOf(db.textstyle()), L"Standard");
  EXPECT_EQ(nameOf(header().m_DIMSTYLE), L"Standard");
  EXPECT_EQ(db.getDimStyleStandardId(), header().m_DIMSTYLE);
  auto* dimStyle = header().m_DIMSTYLE.openObject<QVDbDimStyleTableRecord>();
  ASSERT_NE(dimStyle, nullptr);
  // The text style is recorded twice, in the header's DIMTXSTY and in the dimension style record,
  // and both must name the current one.
  EXPECT_EQ(dimStyle->dimtxsty(), db.textstyle());

  QVDB::String comment;
  auto* continuous = db.continuousLinetype().openObject<QVDbLinetypeTableRecord>();
  ASSERT_NE(continuous, nullptr);
  continuous->comments(comment);
  EXPECT_EQ(comment, QVDB::String(L"Solid line"));

  auto* mline = header().m_CMLSTYLE.openObject<QVDbMlineStyle>();
  ASSERT_NE(mline, nullptr);
  EXPECT_EQ(mline->numElements(), 2);

  const std::map<std::wstring, QVDbObjectId> materials = entriesOf(named(L"ACAD_MATERIAL"));
  // The exact count catches surplus entries, which the lookups by key would miss.
  ASSERT_EQ(materials.size(), 3u);
  EXPECT_EQ(materials.at(L"ByLayer"), db.byLayerMaterial());
  EXPECT_EQ(materials.at(L"ByBlock"), db.byBlockMaterial());
  EXPECT_EQ(materials.at(L"Global"), db.globalMaterial());
  EXPECT_EQ(header().m_CMATERIAL, db.byLayerMaterial());

  const std::map<std::wstring, QVDbObjectId> tableStyles = entriesOf(named(L"ACAD_TABLESTYLE"));
  ASSERT_EQ(tableStyles.size(), 1u);
  EXPECT_EQ(tableStyles.at(L"Standard"), db.tablestyle());
  const std::map<std::wstring, QVDbObjectId> leaderStyles = entriesOf(named(L"ACAD_MLEADERSTYLE"));
  ASSERT_EQ(leaderStyles.size(), 1u);
  EXPECT_EQ(leaderStyles.at(L"Standard"), db.getCMLEADERSTYLE());

  // The "*Active" viewport owns the drawing's sun.
  auto* active = db.getViewportTableId().openObject<QVDbSymbolTable>();
  ASSERT_NE(active, nullptr);
  QVDbObjectId activeId;
  ASSERT_EQ(active->getAt(L"*Active", activeId), QVDB::eOk);
  auto* record = activeId.openObject<QVDbViewportTableRecord>();
  ASSERT_NE(record, nullptr);
  // The sun's id is read straight from the record's implementation data; the owner is then checked
  // from the sun's side.
  const QVDbObjectId sun = QVDbAbstractViewTableRecordImpl::getImpl(record)->m_viewInfo.m_sunId;
  ASSERT_FALSE(sun.isNull());
  EXPECT_EQ(sun.openObject<QVDbObject>()->ownerId(), activeId);
}

// Layout and block refer to each other, and both directions are checked, since a link set on one
// side only would leave the drawing inconsistent. Model lies on model space and Layout1 on the
// block that getPaperSpaceId() answers.
TEST_F(DefaultDrawing, HasThreeLayoutsOnTheirBlocks) {
  const std::map<std::wstring, QVDbObjectId> layouts = entriesOf(named(L"ACAD_LAYOUT"));
  ASSERT_EQ(layouts.size(), 3u);
  const struct {
    const wchar_t* name;
    int tabOrder;
  } cases[] = {{L"Model", 0}, {L"Layout1", 1}, {L"Layout2", 2}};
  for (const auto& c : cases) {
    auto* layout = layouts.at(c.name).openObject<QVDbLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getTabOrder(), c.tabOrder);
    auto* block = layout->getBlockTableRecordId().openObject<QVDbBlockTableRecord>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getLayoutId(), layouts.at(c.name));
  }
  EXPECT_EQ(layouts.at(L"Model").openObject<QVDbLayout>()->getBlockTableRecordId(), db.getModelSpaceId());
  EXPECT_EQ(layouts.at(L"Layout1").openObject<QVDbLayout>()->getBlockTableRecordId(), db.getPaperSpaceId());
  EXPECT_EQ(db.findLayoutNamed(QVDB::String(L"Layout2")), layouts.at(L"Layout2"));
  // An unknown name answers a null id.
  EXPECT_TRUE(db.findLayoutNamed(QVDB::String(L"Layout3")).isNull());
}

// The counts cover the whole collections, while a few entries are checked in detail. A style's
// description repeats its dictionary key.
TEST_F(DefaultDrawing, HoldsTheVisualStylesAndTheImperialScales) {
  const std::map<std::wstring, QVDbObjectId> styles = entriesOf(named(L"ACAD_VISUALSTYLE"));
  EXPECT_EQ(styles.size(), 24u);
  const struct {
    const wchar_t* name;
    int type;
    bool internalUseOnly;
  } someStyles[] = {{L"Flat", 0, true}, {L"2dWireframe", 4, false}, {L"Dim", 11, true}, {L"Shaded", 27, false}};
  for (const auto& c : someStyles) {
    auto* style = styles.at(c.name).openObject<QVDbVisualStyle>();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->description(), QVDB::String(c.name));
    EXPECT_EQ(static_cast<int>(QVDbVisualStyleImpl::getImpl(style)->m_type), c.type);
    EXPECT_EQ(QVDbVisualStyleImpl::getImpl(style)->m_internalUseOnly, c.internalUseOnly);
  }

  const std::map<std::wstring, QVDbObjectId> scales = entriesOf(named(L"ACAD_SCALELIST"));
  EXPECT_EQ(scales.size(), 17u);
  // The numbering skips B0: 17 entries fit the keys A0 to A9 and B1 to B7.
  EXPECT_EQ(scales.count(L"B0"), 0u);
  const struct {
    const wchar_t* key;
    const wchar_t* name;
    double paper;
    double drawing;
  } someScales[] = {{L"A0", L"1:1", 1, 1}, {L"A6", L"1/8\" = 1'-0\"", 0.125, 12}, {L"B7", L"1'-0\" = 1'-0\"", 12, 12}};
  for (const auto& c : someScales) {
    auto* scale = scales.at(c.key).openObject<QVDbScale>();
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->scaleName(), QVDB::String(c.name));
    EXPECT_EQ(scale->paperUnits(), c.paper);
    EXPECT_EQ(scale->drawingUnits(), c.drawing);
  }
  QVDbAnnotationScale* current = db.cannoscale();
  ASSERT_NE(current, nullptr);
  QVDB::String name;
  ASSERT_EQ(current->getName(name), QVDB::eOk);
  EXPECT_EQ(name, QVDB::String(L"1:1"));
}

// A metric default drawing: its records take the metric defaults; the scales
// follow MEASUREMENT, which initialize itself leaves as it is.
TEST(MetricDrawing, NamesItsDimensionStyleIsoAndTakesMetricTableMargins) {
  qvtest::registerObjectClasses();
  const struct {
    QVDB::MeasurementValue measurement;
    const wchar_t* secondScale;
    double margin;
  } cases[] = {{QVDB::kEnglish, L"1/128\" = 1'-0\"", 0.06}, {QVDB::kMetric, L"1:2", 1.5}};
  // Both rounds initialize as metric and differ only in the header's MEASUREMENT. The dimension
  // style follows the argument and is ISO-25 each time, while the scale list and the table margins
  // follow the header: 0.06 for English, 1.5 for metric.
  for (const auto& c : cases) {
    QVDbDatabase db(false, false);
    // Has to be set before initialize(), which reads it while making the scales and the table
    // style. That is also why the database is constructed without its default drawing.
    QVDbDatabaseImpl::getImpl(&db)->header().m_MEASUREMENT = c.measurement;
    db.initialize(QVDB::kMetric);
    EXPECT_EQ(nameOf(QVDbDatabaseImpl::getImpl(&db)->header().m_DIMSTYLE), L"ISO-25");
    QVDbDictionary* root = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(root, QVDB::kForRead), QVDB::eOk);
    QVDbObjectId scales;
    ASSERT_EQ(root->getAt(L"ACAD_SCALELIST", scales), QVDB::eOk);
    // Keys start at A0, so A1 is the second scale, the first one that differs between the two
    // lists.
    auto* second = entriesOf(scales)[L"A1"].openObject<QVDbScale>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->scaleName(), QVDB::String(c.secondScale));

    auto* style = db.tablestyle().openObject<QVDbTableStyle>();
    ASSERT_NE(style, nullptr);
    // Both the margin fields and the cell styles' margins.
    EXPECT_EQ(style->horzCellMargin(), c.margin);
    EXPECT_EQ(style->vertCellMargin(), c.margin);
    for (QVDB::CellMargin side : {QVDB::kCellMarginTop, QVDB::kCellMarginLeft, QVDB::kCellMarginBottom,
                                  QVDB::kCellMarginRight}) {
      // A null cell style name and "_DATA" must answer the same margin on all four sides.
      EXPECT_EQ(style->margin(side, nullptr), c.margin) << side;
      EXPECT_EQ(style->margin(side, L"_DATA"), c.margin) << side;
    }
  }
}

// The rounds build on one another. "1:2" is not in the imperial list, so it is refused and the
// initial 1:1 stays; the next round switches to 1/8" = 1'-0" and the last switches back.
TEST_F(DefaultDrawing, CannoscaleTurnsOnlyToAScaleOfTheCollection) {
  QVDB::String name;
  const struct {
    const wchar_t* asked;
    QVDB::ErrorStatus status;
    const wchar_t* current;
  } cases[] = {{L"1:2", QVDB::eKeyNotFound, L"1:1"},
               {L"1/8\" = 1'-0\"", QVDB::eOk, L"1/8\" = 1'-0\""},
               {L"1:1", QVDB::eOk, L"1:1"}};
  for (const auto& c : cases) {
    // Serves only as a carrier of the name and dies at the end of the round, so a database that
    // kept its address would be left with a dangling pointer.
    QVDbAnnotationScale asked;
    asked.setName(QVDB::String(c.asked));
    EXPECT_EQ(db.setCannoscale(&asked), c.status) << QVDB::String(c.asked).c_str();
    ASSERT_NE(db.cannoscale(), nullptr);
    ASSERT_EQ(db.cannoscale()->getName(name), QVDB::eOk);
    EXPECT_EQ(name, QVDB::String(c.current));
    // The collection's own scale is current, never the caller's.
    EXPECT_NE(db.cannoscale(), &asked);
  }
  EXPECT_EQ(db.setCannoscale(nullptr), QVDB::eNullObjectPointer);
}

// With false the call only looks the layer up, so a fresh drawing answers null and stays
// unchanged. With true it makes the layer the first time and returns the same id from then on.
TEST_F(DefaultDrawing, DefpointsIsMadeOnceOnRequest) {
  EXPECT_TRUE(db.getLayerDefpointsId(false).isNull());
  const QVDbObjectId made = db.getLayerDefpointsId(true);
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(nameOf(made), L"Defpoints");
  EXPECT_EQ(db.getLayerDefpointsId(true), made);
  EXPECT_EQ(db.getLayerDefpointsId(false), made);
}

// Setting the layout that is already current succeeds. Another one is refused with eSetFailed,
// even though it exists in the drawing, and the current layout stays as it was.
TEST_F(DefaultDrawing, OnlyTheCurrentLayoutCanBeMadeCurrent) {
  const QVDbObjectId current = db.currentLayoutId();
  ASSERT_FALSE(current.isNull());
  EXPECT_EQ(db.setCurrentLayout(current), QVDB::eOk);
  EXPECT_EQ(db.currentLayoutId(), current);
  EXPECT_EQ(db.setCurrentLayout(db.findLayoutNamed(QVDB::String(L"Layout2"))), QVDB::eSetFailed);
  EXPECT_EQ(db.currentLayoutId(), current);
}

// A visual style counts as used when a view or viewport record or a
// layout's shade plot names it, also while the layout dictionary is not
// cached yet.
TEST_F(DefaultDrawing, VisualStyleReferencesAreFoundInRecordsAndLayouts) {
  const std::map<std::wstring, QVDbObjectId> styles = entriesOf(named(L"ACAD_VISUALSTYLE"));
  const QVDbObjectId byViewport = styles.at(L"Realistic");
  const QVDbObjectId byLayout = styles.at(L"Conceptual");
  const QVDbObjectId unused = styles.at(L"X-Ray");
  auto* viewports = db.getViewportTableId().openObject<QVDbSymbolTable>();
  QVDbObjectId activeId;
  ASSERT_EQ(viewports->getAt(L"*Active", activeId), QVDB::eOk);
  auto* active = activeId.openObject<QVDbViewportTableRecord>(QVDB::kForWrite);
  // Both references are written directly into the implementation data, one in the viewport record
  // and one in the layout's plot settings, so each place is covered by a style of its own.
  QVDbAbstractViewTableRecordImpl::getImpl(active)->m_viewInfo.m_visualStyleId = byViewport;
  auto* layout = db.findLayoutNamed(QVDB::String(L"Layout1")).openObject<QVDbLayout>(QVDB::kForWrite);
  QVDbPlotSettingsImpl::getImpl(layout)->m_shadePlotId = byLayout;
  // Cleared only after the layout was looked up above, so that the search for references starts
  // with no cached dictionary id.
  header().m_LayoutDictionaryId = QVDbObjectId();

  EXPECT_TRUE(doesVisualStyleHaveReferences(&db, byViewport));
  EXPECT_TRUE(doesVisualStyleHaveReferences(&db, byLayout));
  EXPECT_FALSE(doesVisualStyleHaveReferences(&db, unused));
  // A null id names no style and counts as unused.
  EXPECT_FALSE(doesVisualStyleHaveReferences(&db, QVDbObjectId()));
}

// Only the layout with tab order 1 takes its limits and limit check from the header. Orders 2 and
// 7 must not, although the same header values are in force.
TEST(DefaultLayouts, PaperLayoutsBeyondTheFirstKeepTheirDefaults) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&db)->header();
  // Values the later layouts do not have by default, so equality with them shows that they came
  // from the header.
  header.m_PLIMMAX = QVGePoint2d(420, 297);
  header.m_PLIMCHECK = true;
  QVDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db.getBlockTable(blocks, QVDB::kForWrite), QVDB::eOk);
  const struct {
    int tabOrder;
    const wchar_t* name;
    bool takesHeader;
  } cases[] = {{1, L"Layout1", true}, {2, L"Layout2", false}, {7, L"Layout7", false}};
  for (const auto& c : cases) {
    auto block = std::make_unique<QVDbBlockTableRecord>();
    // All three rounds add a block under this same name, and each add must succeed.
    block->setName(QVDB::String(L"*Paper_Space"));
    QVDbObjectId blockId;
    ASSERT_EQ(blocks->add(blockId, block.release()), QVDB::eOk);
    // A second "Layout1" would clash with the default one: rename it first.
    if (c.tabOrder == 1)
      db.findLayoutNamed(QVDB::String(L"Layout1")).openObject<QVDbLayout>(QVDB::kForWrite)->setLayoutName(L"Old");
    if (c.tabOrder == 2)
      db.findLayoutNamed(QVDB::String(L"Layout2")).openObject<QVDbLayout>(QVDB::kForWrite)->setLayoutName(L"Old2");
    // The layout's name is formed from the tab order, so 7 gives "Layout7" even though no layouts
    // 3 to 6 exist.
    QVDbLayout* layout = initPaperLayout(&db, blockId, c.tabOrder);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getLayoutName(), QVDB::String(c.name));
    EXPECT_EQ(layout->getTabOrder(), c.tabOrder);
    const QVDbLayoutImpl* data = QVDbLayoutImpl::getImpl(layout);
    EXPECT_EQ(data->m_limMax == QVGePoint2d(420, 297), c.takesHeader) << c.tabOrder;
    EXPECT_EQ((data->m_layoutFlags & QVDbLayoutImpl::kLimCheck) != 0, c.takesHeader) << c.tabOrder;
  }
  // A name with a colon ends in an exception, not in a null layout.
  EXPECT_THROW(initLayout(&db, QVDB::String(L"Bad:Name"), db.getModelSpaceId()), std::logic_error);
}

// A default drawing that cannot be built fails whole: the objects it had
// made are freed once, by the database.
TEST(DefaultDrawingFailure, AClassMissingAtStartUpEndsInAnErrorNotACrash) {
  qvtest::registerObjectClasses();
  ASSERT_NE(QVDbMaterial::desc(), nullptr);
  // The class registry is shared by the whole process, so the class removed here must be put back
  // before the test ends, or later default drawings would fail as well.
  QVDbMaterial::rxUninit();
  // The exception leaves the constructor, so no database object exists afterwards and its
  // destructor does not run.
  EXPECT_THROW(QVDbDatabase(true, false), std::logic_error);
  // The first call registers the class again and answers true; the second finds nothing left to
  // restore and answers false.
  EXPECT_TRUE(restoreStartupClass(QVDB::String(L"AcDbMaterial")));
  EXPECT_FALSE(restoreStartupClass(QVDB::String(L"AcDbMaterial")));
  // A complete drawing with its materials can be built again, so the failed attempt left nothing
  // behind that hinders the next one.
  QVDbDatabase whole(true, false);
  EXPECT_FALSE(whole.byLayerMaterial().isNull());
}

}  // namespace
