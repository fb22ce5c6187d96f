// The symbol tables and their records in the XML form: each kind's own
// values, the order and current layer, the standard linetypes and the
// current linetype, dashes, view modes, the UCS values under the writer's
// names, the dimension variables, and the records refused.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbUCSTableRecord.h>
#include <QV/Db/DbViewTableRecord.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbViewportTable.h>

#include "Database/DatabaseImpl.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "QvLogCapture.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"
#include "SymbolTables/DbLinetypeTableImpl.h"
#include "SymbolTables/DbLinetypeTableRecordImpl.h"
#include "SymbolTables/DbTextStyleTableRecordImpl.h"
#include "SymbolTables/DbUCSTableRecordImpl.h"
#include "SymbolTables/DbViewTableRecordImpl.h"
#include "SymbolTables/DbViewportTableRecordImpl.h"
#include "QvXmlFiles.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::handleOf;

using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::readXmlText;

// Table and record elements nest through `children`, but the owner is also written as an
// attribute. Callers give a record the handle of the table around it, and a table owner 0.
std::string element(const char* name, std::uint64_t handle, std::uint64_t owner, const std::string& children) {
  return std::string("<") + name + " " + objectAttributes(handle, owner) + ">" + children + "</" + name + ">\n";
}

// The name is pasted in unescaped. It is a child element, so a test leaves it out to get a record
// without a name.
std::string named(const char* name) { return std::string("<Name value=\"") + name + "\"/>"; }

// A drawing of the model space and `tables`, `header` in its variables.
std::string drawing(const std::string& tables, const std::string& header = std::string()) {
  // The first argument stays empty, as these tests need no entities. `header` is attribute text
  // such as clayer="0x40".
  return qvtest::xmlDrawing("", header, tables);
}

// A missing object and one of another class both give nullptr, so tests assert on the result
// before they use it.
template <class T>
T* at(QVDbDatabase& db, std::uint64_t handle) {
  return dynamic_cast<T*>(objectAt(db, handle));
}

// The handles of the records of `table` in its order.
std::vector<std::uint64_t> recordOrder(QVDbSymbolTable* table) {
  // The iterator is made by the table but belongs to the caller, hence the delete at the end. If
  // none is made the loop is skipped, the delete does nothing, and the list is empty.
  std::vector<std::uint64_t> order;
  QVDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QVDbObjectId id;
    it->getRecordId(id);
    order.push_back(handleOf(id));
  }
  delete it;
  return order;
}

// ---------------------------------------------------------------- layers

TEST(XmlSymbolTables, LayerZeroComesFirstAndIsTheCurrentLayerOfAHeaderWithoutOne) {
  // Layer "0" stands last in the document and must still come first. The other two come out
  // against document order, Doors (0x41) before Walls (0x40). The header names no current layer,
  // so it falls to 0x10.
  const std::string layers = element("QvDbLayerTableRecord", 0x40, 0x2, named("Walls")) +
                             element("QvDbLayerTableRecord", 0x41, 0x2, named("Doors")) +
                             element("QvDbLayerTableRecord", 0x10, 0x2, named("0"));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbLayerTable", 0x2, 0, layers))), QVDB::eOk);
  QVDbLayerTable* table = nullptr;
  ASSERT_EQ(db.getLayerTable(table, QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(recordOrder(table), (std::vector<std::uint64_t>{0x10, 0x41, 0x40}));
  EXPECT_EQ(handleOf(QVDbDatabaseImpl::getImpl(&db)->header().m_CLAYER), 0x10u);
}

TEST(XmlSymbolTables, TheHeadersCurrentLayerStays) {
  // Layer "0" is there as well, so the fallback would have had a record to choose. The header's
  // 0x40 must win.
  const std::string layers = element("QvDbLayerTableRecord", 0x10, 0x2, named("0")) +
                             element("QvDbLayerTableRecord", 0x40, 0x2, named("Walls"));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbLayerTable", 0x2, 0, layers), "clayer=\"0x40\"")), QVDB::eOk);
  EXPECT_EQ(handleOf(QVDbDatabaseImpl::getImpl(&db)->header().m_CLAYER), 0x40u);
}

TEST(XmlSymbolTables, LayerValuesAndTheObjectsFlagsAndReactors) {
  // Written out by hand because this record needs its own flag word and a reactor. reactorsCount
  // matches the one ReactorId that follows.
  const std::string attributes =
      "handle=\"0x40\" objectFlags=\"0x25108\" ownerId=\"0x2\" reactorsCount=\"1\" hasDsData=\"0\" hasXdata=\"0\" "
      "noXDictionary=\"1\"";
  // The 5 in XRefFlags is 4 + 1, and the layer must come out both frozen and locked. The colour
  // word 0xC3000001 gives colour index 1. None of the elements here defines 0x16 or 0x77, yet both
  // references must keep their handles, while a handle of 0x0 gives a null id.
  const std::string layer = "<QvDbLayerTableRecord " + attributes +
                            "><ReactorId handle=\"0x77\"/>" + named("Walls") +
                            "<XRefFlags value=\"5\"/><Color value=\"0xC3000001\"/><Lineweight value=\"50\"/>"
                            "<Plottable value=\"0\"/><Off value=\"1\"/><InUse value=\"0\"/>"
                            "<LinetypeId handle=\"0x16\"/><PlotStyleNameId handle=\"0x0\"/></QvDbLayerTableRecord>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbLayerTable", 0x2, 0, layer))), QVDB::eOk);
  auto* record = at<QVDbLayerTableRecord>(db, 0x40);
  ASSERT_NE(record, nullptr);
  QVDbLayerTableRecordImpl* impl = QVDbLayerTableRecordImpl::getImpl(record);
  EXPECT_TRUE(record->isFrozen());
  EXPECT_TRUE(record->isLocked());
  EXPECT_EQ(impl->color().colorIndex(), 1);
  EXPECT_EQ(impl->lineWeightIndex(), 50);
  EXPECT_FALSE(impl->plottableFlag());
  EXPECT_TRUE(impl->isOff());
  EXPECT_FALSE(impl->isInUse());
  EXPECT_EQ(handleOf(impl->storedLinetypeId()), 0x16u);
  EXPECT_TRUE(impl->storedPlotStyleId().isNull());
  // The object's own flag word and reactors, as any object keeps them.
  EXPECT_EQ(impl->QVDbObjectImpl::flags(), 0x25108u);
  // The size is asserted before the first entry is read.
  ASSERT_EQ(impl->reactors().size(), 1u);
  EXPECT_EQ(handleOf(impl->reactors()[0]), 0x77u);
  EXPECT_EQ(handleOf(record->ownerId()), 0x2u);
}

TEST(XmlSymbolTables, ASecondTableKeepsItsRecordsAndTwinsAreBothAdded) {
  // Two records share the name "0" but differ in handle, so counting the records shows whether one
  // replaced the other.
  const std::string first = element("QvDbLayerTable", 0x2, 0,
                                    element("QvDbLayerTableRecord", 0x10, 0x2, named("0")) +
                                        element("QvDbLayerTableRecord", 0x11, 0x2, named("0")));
  const std::string second =
      element("QvDbLayerTable", 0x3, 0, element("QvDbLayerTableRecord", 0x40, 0x3, named("Other")));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(first + second)), QVDB::eOk);
  QVDbLayerTable* table = nullptr;
  ASSERT_EQ(db.getLayerTable(table, QVDB::kForRead), QVDB::eOk);
  // The database hands out the first table, 0x2. The second is neither merged into it nor dropped:
  // its record is found only through the table with handle 0x3.
  EXPECT_EQ(handleOf(table->objectId()), 0x2u);
  EXPECT_EQ(recordOrder(table).size(), 2u);
  EXPECT_FALSE(table->has(L"Other"));
  auto* other = at<QVDbLayerTable>(db, 0x3);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->has(L"Other"));
}

TEST(XmlSymbolTables, RecordsWithoutAHandleOrANameAreLoggedAndLeftOut) {
  qvtest::clearLoggedLines();
  // One record has no handle, one has no name, and the third is sound. It has to survive its
  // faulty neighbours, and the load as a whole still succeeds.
  const std::string layers = element("QvDbLayerTableRecord", 0x0, 0x2, named("Lost")) +
                             element("QvDbLayerTableRecord", 0x41, 0x2, "") +
                             element("QvDbLayerTableRecord", 0x42, 0x2, named("Kept"));
  // A record of another kind, so that the rule for handle 0 is tested beyond layers and the log
  // line can be told apart by its class name.
  const std::string viewports = element("QvDbViewportTableRecord", 0x0, 0x8, named("*Active"));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbLayerTable", 0x2, 0, layers) +
                                    element("QvDbViewportTable", 0x8, 0, viewports))),
            QVDB::eOk);
  QVDbLayerTable* table = nullptr;
  ASSERT_EQ(db.getLayerTable(table, QVDB::kForRead), QVDB::eOk);
  // Neither of the refused records appears, only 0x42.
  EXPECT_EQ(recordOrder(table), std::vector<std::uint64_t>{0x42});
  auto* viewportTable = at<QVDbViewportTable>(db, 0x8);
  ASSERT_NE(viewportTable, nullptr);
  EXPECT_TRUE(recordOrder(viewportTable).empty());
  // The log names the class and the handle of a refused record, which is how a user can find it in
  // the file.
  EXPECT_TRUE(qvtest::logged("core", "QvDbLayerTableRecord, handle 0x41"));
  EXPECT_TRUE(qvtest::logged("core", "QvDbViewportTableRecord, handle 0x0"));
}

TEST(XmlSymbolTables, TheTablesReactorsAreKept) {
  // Here the table itself carries the reactor, and it has no records at all. Handle 0x9 is not
  // defined by this test, and the id is kept all the same.
  const std::string attributes =
      "handle=\"0x2\" objectFlags=\"0x25008\" ownerId=\"0x0\" reactorsCount=\"1\" hasDsData=\"0\" hasXdata=\"0\" "
      "noXDictionary=\"1\"";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing("<QvDbLayerTable " + attributes +
                                    "><ReactorId handle=\"0x9\"/></QvDbLayerTable>")),
            QVDB::eOk);
  QVDbObject* table = objectAt(db, 0x2);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(QVDbObjectImpl::getImpl(table)->reactors().size(), 1u);
  EXPECT_EQ(handleOf(QVDbObjectImpl::getImpl(table)->reactors()[0]), 0x9u);
}

// ---------------------------------------------------------------- text styles and UCSs

TEST(XmlSymbolTables, TextStylesTakeTheirValuesAndAClassNameWhenUnnamed) {
  // Flags of 5 is 4 + 1, and the style must be both a shape file and vertical. The two records
  // without names differ only in their handles.
  const std::string styles =
      element("QvDbTextStyleTableRecord", 0x11, 0x3,
              named("Slanted") + "<XRefFlags value=\"0\"/><Flags value=\"5\"/><TextSize value=\"2.5\"/>"
                                 "<XScale value=\"0.8\"/><ObliquingAngle value=\"0.25\"/>"
                                 "<GenerationFlags value=\"6\"/><PriorSize value=\"3\"/>"
                                 "<FileName value=\"romans.shx\"/><BigFontFileName value=\"big.shx\"/>"
                                 "<TtfFlags value=\"34\"/><TypeFace value=\"Arial\"/>") +
      element("QvDbTextStyleTableRecord", 0x12, 0x3, "") + element("QvDbTextStyleTableRecord", 0x13, 0x3, "");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbTextStyleTable", 0x3, 0, styles))), QVDB::eOk);
  auto* style = at<QVDbTextStyleTableRecord>(db, 0x11);
  ASSERT_NE(style, nullptr);
  QVDbTextStyleTableRecordImpl* impl = QVDbTextStyleTableRecordImpl::getImpl(style);
  EXPECT_TRUE(impl->isShape());
  EXPECT_TRUE(impl->isVertical());
  EXPECT_DOUBLE_EQ(impl->textSize(), 2.5);
  EXPECT_DOUBLE_EQ(impl->xScale(), 0.8);
  EXPECT_DOUBLE_EQ(impl->obliquingAngle(), 0.25);
  // Backwards and upside down, as the file gave them.
  EXPECT_EQ(impl->generationFlags(), 6);
  EXPECT_DOUBLE_EQ(impl->priorSize(), 3.0);
  EXPECT_EQ(std::wstring(impl->fileName().c_str()), L"romans.shx");
  EXPECT_EQ(std::wstring(impl->bigFontFileName().c_str()), L"big.shx");
  EXPECT_EQ(impl->ttfDescriptor().flags, 34u);
  EXPECT_EQ(std::wstring(impl->typeface().c_str()), L"Arial");
  // Unlike a layer, a text style without a name is kept and gets the class name. Both end up with
  // the same one, so they can only be told apart by handle.
  for (std::uint64_t unnamed : {0x12u, 0x13u}) {
    auto* record = at<QVDbTextStyleTableRecord>(db, unnamed);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::wstring(record->getName().c_str()), L"AcDbTextStyleTableRecord");
    EXPECT_EQ(handleOf(record->ownerId()), 0x3u);
  }
}

TEST(XmlSymbolTables, UcsRecordsReadTheirValuesUnderTheWritersNames) {
  // The element names are matched as they stand: "Prop" holds the elevation, and the axes carry an
  // "m_" prefix. Each "first" gives the type of an orthographic origin and the "second" behind it
  // the point, so two pairs make two entries. There is no Name, and the record takes its class
  // name.
  const std::string ucs = element(
      "QvDbUCSTableRecord", 0x50, 0x7,
      "<UcsOrigin x=\"1\" y=\"2\" z=\"3\"/><m_UcsXAxisDir x=\"0\" y=\"1\" z=\"0\"/>"
      "<m_UcsYAxisDir x=\"-1\" y=\"0\" z=\"0\"/><UcsOrthoViewType value=\"2\"/><Prop value=\"4.5\"/>"
      "<BaseUcs handle=\"0x51\"/><first value=\"1\"/><second x=\"7\" y=\"8\" z=\"9\"/><first value=\"3\"/>"
      "<second x=\"1\" y=\"1\" z=\"1\"/>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbUCSTable", 0x7, 0, ucs))), QVDB::eOk);
  auto* record = at<QVDbUCSTableRecord>(db, 0x50);
  ASSERT_NE(record, nullptr);
  QVDbUCSTableRecordImpl* impl = QVDbUCSTableRecordImpl::getImpl(record);
  EXPECT_EQ(std::wstring(record->getName().c_str()), L"AcDbUCSTableRecord");
  EXPECT_EQ(impl->m_origin, QVGePoint3d(1, 2, 3));
  EXPECT_EQ(impl->m_xAxis, QVGeVector3d(0, 1, 0));
  EXPECT_EQ(impl->m_yAxis, QVGeVector3d(-1, 0, 0));
  EXPECT_EQ(impl->m_orthoViewType, 2);
  EXPECT_DOUBLE_EQ(impl->m_elevation, 4.5);
  EXPECT_EQ(handleOf(impl->m_baseUcsId), 0x51u);
  // The entries keep document order: type 1 with (7,8,9), then type 3.
  ASSERT_EQ(impl->orthoOrigins().size(), 2u);
  EXPECT_EQ(impl->orthoOrigins()[0].type, 1);
  EXPECT_EQ(impl->orthoOrigins()[0].origin, QVGePoint3d(7, 8, 9));
  EXPECT_EQ(impl->orthoOrigins()[1].type, 3);
}

// ---------------------------------------------------------------- linetypes

QVDbLinetypeTableRecordImpl* linetypeImpl(QVDbDatabase& db, std::uint64_t handle) {
  auto* record = at<QVDbLinetypeTableRecord>(db, handle);
  return record != nullptr ? QVDbLinetypeTableRecordImpl::getImpl(record) : nullptr;
}

TEST(XmlSymbolTables, DashesFillTheirSlotsInOrderAndNoMore) {
  // A dash with every field set to a value that can be recognised later. StyleId points at 0x11,
  // which this test does not define.
  const std::string dash = "<Dash><Length value=\"0.5\"/><Flags value=\"2\"/><ShapeNumber value=\"0\"/>"
                           "<StyleId handle=\"0x11\"/><ShapeScale value=\"2\"/><ShapeRotation value=\"0.1\"/>"
                           "<ShapeOffset x=\"0.25\" y=\"-0.5\"/><TextString value=\"GAS\"/></Dash>";
  // NumDashes makes the slots, and each Dash then fills the next one. The Dash of length 9 comes
  // before the count, when there is no slot yet, and is lost. The two after it fill both slots,
  // and the one of length 7 finds none left.
  const std::string linetypes =
      element("QvDbLinetypeTableRecord", 0x60, 0x5,
              named("Gas") + "<Dash><Length value=\"9\"/></Dash><DescText value=\"Gas line\"/>"
                             "<AlignFlag value=\"83\"/><LinetypeFlags value=\"4\"/><PatternLength value=\"1.5\"/>"
                             "<NumDashes value=\"2\"/>" +
                  dash + "<Dash><Length value=\"-0.25\"/></Dash><Dash><Length value=\"7\"/></Dash>") +
      element("QvDbLinetypeTableRecord", 0x61, 0x5,
              named("Plain") + "<PatternLength value=\"2\"/><NumDashes value=\"-3\"/><Dash/>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbLinetypeTable", 0x5, 0, linetypes))), QVDB::eOk);
  QVDbLinetypeTableRecordImpl* gas = linetypeImpl(db, 0x60);
  ASSERT_NE(gas, nullptr);
  EXPECT_EQ(std::wstring(gas->comments().c_str()), L"Gas line");
  // AlignFlag is the character's code: 83 is 'S'.
  EXPECT_EQ(gas->alignment(), 'S');
  EXPECT_EQ(gas->linetypeFlags(), 4u);
  ASSERT_EQ(gas->numDashes(), 2u);
  // Slot 0 must hold 0.5 and not 9, which would mean that the dash ahead of the count had been
  // taken.
  const QVGiLinetypeDash& first = gas->dashAt(0);
  EXPECT_DOUBLE_EQ(first.length, 0.5);
  EXPECT_EQ(first.flags, 2);
  EXPECT_EQ(handleOf(first.styleId), 0x11u);
  EXPECT_DOUBLE_EQ(first.shapeScale, 2.0);
  EXPECT_DOUBLE_EQ(first.shapeRotation, 0.1);
  EXPECT_EQ(first.shapeOffset, QVGeVector2d(0.25, -0.5));
  EXPECT_EQ(std::wstring(first.textString.c_str()), L"GAS");
  EXPECT_DOUBLE_EQ(gas->dashAt(1).length, -0.25);
  // A negative count leaves no dashes; without "LinetypeFlags" the stored
  // length is not taken as valid.
  QVDbLinetypeTableRecordImpl* plain = linetypeImpl(db, 0x61);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->numDashes(), 0u);
  EXPECT_EQ(plain->linetypeFlags(), 0u);
}

// `header` holds attributes for the drawing's variables and `tableChildren` what follows the
// Continuous record. `celtype` is the handle expected as current linetype, with 0 for a null id.
struct StandardCase {
  const char* name;
  std::string header;
  std::string tableChildren;
  std::uint64_t celtype;
};

class XmlStandardLinetypes : public ::testing::TestWithParam<StandardCase> {};

TEST_P(XmlStandardLinetypes, GoToTheTablesSlotsAndSetTheCurrentLinetypeOnlyWhenUnset) {
  const StandardCase& c = GetParam();
  // Always present under 0x16, so that the case whose header names 0x16 refers to a linetype that
  // exists.
  const std::string continuous = element("QvDbLinetypeTableRecord", 0x16, 0x5, named("Continuous"));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbLinetypeTable", 0x5, 0, continuous + c.tableChildren), c.header)),
            QVDB::eOk);
  QVDbLinetypeTable* table = nullptr;
  ASSERT_EQ(db.getLinetypeTable(table, QVDB::kForRead), QVDB::eOk);
  QVDbLinetypeTableImpl* impl = QVDbLinetypeTableImpl::getImpl(table);
  EXPECT_EQ(handleOf(impl->byBlockId()), 0x14u);
  EXPECT_EQ(handleOf(impl->byLayerId()), 0x15u);
  EXPECT_EQ(handleOf(db.getLinetypeByLayerId()), 0x15u);
  // At table level ByLayer (0x15) becomes current if the header named none, and a header's 0x16
  // stays. Inside a record the same two elements still fill the table's slots, but the current
  // linetype remains null.
  EXPECT_EQ(handleOf(QVDbDatabaseImpl::getImpl(&db)->header().m_CELTYPE), c.celtype);
  // The element gives only a handle, so both the record and its name "ByBlock" come from the
  // reader.
  auto* byBlock = at<QVDbLinetypeTableRecord>(db, 0x14);
  ASSERT_NE(byBlock, nullptr);
  EXPECT_EQ(std::wstring(byBlock->getName().c_str()), L"ByBlock");
  // The qualified call asks the base class for the object's flag word, whatever the record class
  // offers under the same name. A record made by the reader must not stay marked as new.
  EXPECT_EQ(QVDbObjectImpl::getImpl(byBlock)->QVDbObjectImpl::flags() & QVDbObjectImpl::kNewObject, 0u);
}

// The same two elements directly in the table and, below, inside a record called "Dashed". Where
// they stand is the only difference the cases test.
const std::string kTableLevel = "<ByBlockLinetype handle=\"0x14\"/><ByLayerLinetype handle=\"0x15\"/>";
const std::string kRecordLevel =
    "<QvDbLinetypeTableRecord " + objectAttributes(0x17, 0x5) +
    "><Name value=\"Dashed\"/><ByBlockLinetype handle=\"0x14\"/><ByLayerLinetype handle=\"0x15\"/>"
    "</QvDbLinetypeTableRecord>";

INSTANTIATE_TEST_SUITE_P(Cases, XmlStandardLinetypes,
                         ::testing::Values(StandardCase{"TableLevelNoHeader", "", kTableLevel, 0x15},
                                           StandardCase{"TableLevelHeaderNamedOne", "celtype=\"0x16\"", kTableLevel,
                                                        0x16},
                                           StandardCase{"RecordLevel", "", kRecordLevel, 0}),
                         [](const ::testing::TestParamInfo<StandardCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- views

TEST(XmlSymbolTables, ViewModesIconFlagsAndOrthographicTypes) {
  // Bit 16 of the view mode is kept inverted: a file value of 16 is stored as 0, and a 0 is stored
  // with the bit set. Icon flags of 5 are 4 + 1, so the bit for 2, the icon at the origin, is off.
  const std::string viewports =
      element("QvDbViewportTableRecord", 0x29, 0x8,
              named("*Active") + "<ViewMode value=\"16\"/><UcsIconFlags value=\"5\"/>"
                                 "<UcsOrthoViewType value=\"300\"/><ViewHeight value=\"8\"/>"
                                 "<ViewCenter x=\"1\" y=\"2\"/><LowerLeft x=\"0.5\" y=\"0\"/>"
                                 "<SnapOn value=\"1\"/><GridMajor value=\"7\"/>") +
      element("QvDbViewportTableRecord", 0x2A, 0x8,
              named("Other") + "<ViewMode value=\"0\"/><Perspective value=\"1\"/>");
  // The same orthographic type of 300 as in the viewport above, to show that the two kinds of
  // record keep it in different widths.
  const std::string views =
      element("QvDbViewTableRecord", 0x30, 0x6,
              named("Front") + "<UcsOrthoViewType value=\"300\"/><CameraPlottable value=\"1\"/>"
                               "<VisualStyle handle=\"0x0\"/><Target x=\"1\" y=\"1\" z=\"1\"/>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbViewportTable", 0x8, 0, viewports) +
                                    element("QvDbViewTable", 0x6, 0, views))),
            QVDB::eOk);
  auto* active = at<QVDbViewportTableRecord>(db, 0x29);
  ASSERT_NE(active, nullptr);
  QVDbViewportTableRecordImpl* vp = QVDbViewportTableRecordImpl::getImpl(active);
  EXPECT_EQ(vp->m_viewInfo.m_viewMode, 0);
  EXPECT_TRUE(vp->m_iconOn);
  EXPECT_FALSE(vp->m_iconAtOrigin);
  EXPECT_TRUE(vp->m_iconFlag4);
  // A viewport keeps the whole 300, while the view further down keeps 8 bits of it: 300 - 256 =
  // 44.
  EXPECT_EQ(vp->m_viewInfo.m_orthoViewType, 300);
  EXPECT_DOUBLE_EQ(vp->m_viewInfo.m_height, 8.0);
  EXPECT_EQ(vp->m_viewInfo.m_center, QVGePoint2d(1, 2));
  EXPECT_EQ(vp->m_lowerLeft, QVGePoint2d(0.5, 0));
  EXPECT_TRUE(vp->m_snapOn);
  EXPECT_EQ(vp->m_viewInfo.m_gridMajor, 7);
  auto* other = at<QVDbViewportTableRecord>(db, 0x2A);
  ASSERT_NE(other, nullptr);
  // The inverted bit gives 0x10 for a ViewMode of 0, and Perspective adds 0x01, which makes 0x11.
  EXPECT_EQ(QVDbViewportTableRecordImpl::getImpl(other)->m_viewInfo.m_viewMode, 0x11);
  auto* front = at<QVDbViewTableRecord>(db, 0x30);
  ASSERT_NE(front, nullptr);
  QVDbViewTableRecordImpl* view = QVDbViewTableRecordImpl::getImpl(front);
  EXPECT_EQ(view->m_viewInfo.m_orthoViewType, 44);
  EXPECT_TRUE(view->m_cameraPlottable);
  EXPECT_TRUE(view->m_viewInfo.m_visualStyleId.isNull());
  EXPECT_EQ(view->m_viewInfo.m_target, QVGePoint3d(1, 1, 1));
}

// ---------------------------------------------------------------- dimension styles

struct DimCase {
  const char* name;
  std::string children;
  std::function<void(const QVDimensionInfo&)> check;
};

class XmlDimStyle : public ::testing::TestWithParam<DimCase> {};

// Puts the case's elements behind the name of a single style and hands its values to the case's
// check. Record and owner are checked first, so a failed load is not mistaken for a wrong
// variable.
TEST_P(XmlDimStyle, ReadsTheVariable) {
  const DimCase& c = GetParam();
  const std::string style = element("QvDbDimStyleTableRecord", 0x27, 0xA, named("Standard") + c.children);
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbDimStyleTable", 0xA, 0, style))), QVDB::eOk);
  auto* record = at<QVDbDimStyleTableRecord>(db, 0x27);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(handleOf(record->ownerId()), 0xAu);
  c.check(QVDbDimStyleTableRecordImpl::getImpl(record)->m_info);
}

// Numbers are read as reals and then fitted to the variable. For a switch anything but zero is on,
// so 0.5 counts as on; an integer loses its fraction toward zero, so -2.9 becomes -2; and -1 in 16
// unsigned bits is 0xFFFF. An element without a value is not skipped: it sets zero or an empty
// string. Where an element is repeated the last one holds, which is how the cases show that an
// empty Dimpost and a zero Dimtxsty clear what was set before.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlDimStyle,
    ::testing::Values(
        DimCase{"DimaltHalfIsOn", "<Dimalt value=\"0.5\"/>", [](const QVDimensionInfo& v) { EXPECT_TRUE(v.m_dimalt); }},
        DimCase{"DimaltZeroIsOff", "<Dimalt value=\"0\"/>", [](const QVDimensionInfo& v) { EXPECT_FALSE(v.m_dimalt); }},
        DimCase{"DimazinTruncates", "<Dimazin value=\"2.9\"/>",
                [](const QVDimensionInfo& v) { EXPECT_EQ(v.m_dimazin, 2); }},
        DimCase{"DimazinTruncatesTowardZero", "<Dimazin value=\"-2.9\"/>",
                [](const QVDimensionInfo& v) { EXPECT_EQ(v.m_dimazin, -2); }},
        DimCase{"DimlwdSignExtends", "<Dimlwd value=\"-2\"/>",
                [](const QVDimensionInfo& v) { EXPECT_EQ(v.m_dimlwd, static_cast<QVDB::LineWeight>(-2)); }},
        DimCase{"DimscaleWithoutValueIsZero", "<Dimscale/>",
                [](const QVDimensionInfo& v) { EXPECT_EQ(v.m_dimscale, 0.0); }},
        DimCase{"DimpostWithoutValueIsEmpty", "<Dimpost value=\"mm\"/><Dimpost/>",
                [](const QVDimensionInfo& v) { EXPECT_TRUE(v.m_dimpost.isEmpty()); }},
        DimCase{"TheLastOfTwoWins", "<Dimscale value=\"2\"/><Dimscale value=\"3\"/>",
                [](const QVDimensionInfo& v) { EXPECT_EQ(v.m_dimscale, 3.0); }},
        DimCase{"DimjustKeepsTheBitsUnsigned", "<Dimjust value=\"-1\"/>",
                [](const QVDimensionInfo& v) { EXPECT_EQ(v.m_dimjust, 0xFFFF); }},
        DimCase{"DimtxstyZeroIsNull", "<Dimtxsty handle=\"0x11\"/><Dimtxsty handle=\"0x0\"/>",
                [](const QVDimensionInfo& v) { EXPECT_TRUE(v.m_dimtxsty.isNull()); }},
        DimCase{"ColoursAndBytes", "<Dimclrd value=\"0xC3000001\"/><Dimzin value=\"8\"/><Dimtad value=\"1\"/>",
                [](const QVDimensionInfo& v) {
                  // The low part of 0xC3000001 is the colour index, 1.
                  EXPECT_EQ(v.m_dimclrd.colorIndex(), 1);
                  EXPECT_EQ(v.m_dimzin, 8);
                  EXPECT_EQ(v.m_dimtad, 1);
                }},
        DimCase{"AForwardBlockReference", "<Dimblk handle=\"0x90\"/>",
                [](const QVDimensionInfo& v) { EXPECT_EQ(handleOf(v.m_dimblk), 0x90u); }}),
    [](const ::testing::TestParamInfo<DimCase>& info) { return info.param.name; });

TEST(XmlSymbolTables, ADimensionStylesArrowBlockReadLaterIsTheSameObject) {
  // The style refers to block 0x90 before any element has defined it.
  const std::string style =
      element("QvDbDimStyleTableRecord", 0x27, 0xA, named("Standard") + "<Dimblk handle=\"0x90\"/>");
  const std::string block = element("QvDbBlockTableRecord", 0x90, 0x1, named("_ArchTick"));
  QVDbDatabase db(false, true);
  // The document is written out here to fix the order: the style's table stands before the block
  // table, so the reference must first be kept as a handle and later lead to the object that is
  // read. The header names the block table, 0x1.
  const std::string text = "<?xml version=\"1.0\"?>\n<QVDB_DOCUMENT><Sections><QvHeader origFileVersion=\"33\">"
                           "<SysVars blocktableId=\"0x1\"/></QvHeader>\n<QvDbObjects>\n" +
                           element("QvDbDimStyleTable", 0xA, 0, style) +
                           element("QvDbBlockTable", 0x1, 0,
                                   element("QvDbBlockTableRecord", 0x1F, 0x1, named("*Model_Space")) + block) +
                           "</QvDbObjects></Sections></QVDB_DOCUMENT>\n";
  ASSERT_EQ(readXmlText(db, text), QVDB::eOk);
  auto* record = at<QVDbDimStyleTableRecord>(db, 0x27);
  ASSERT_NE(record, nullptr);
  // Opening the stored id has to give the very object that the handle finds, not a second one.
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getImpl(record)->m_info.m_dimblk.openObject(QVDB::kForRead),
            objectAt(db, 0x90));
  // Two null pointers would also compare equal above, so the block is shown to exist.
  EXPECT_NE(objectAt(db, 0x90), nullptr);
}

// An erased record is the table's no more: neither form of the dump holds
// it (a permanently erased one has no handle left to be read back by).
TEST(XmlSymbolTables, AnErasedRecordIsNotDumped) {
  qvtest::registerObjectClasses();
  // Built with the default arguments, unlike the databases the other tests load into, because this
  // one has to bring its own layer table to write to.
  QVDbDatabase db;
  QVDbLayerTable* layers = nullptr;
  ASSERT_EQ(db.getLayerTable(layers, QVDB::kForWrite), QVDB::eOk);
  auto* gone = new QVDbLayerTableRecord;
  gone->setName(L"Gone");
  QVDbObjectId id;
  // The layer is added before it is erased, so it has a handle, and `id` still gives that handle
  // for the search below.
  ASSERT_EQ(layers->add(id, gone), QVDB::eOk);
  ASSERT_EQ(gone->erase(), QVDB::eOk);
  // Declared before the dump, so that the folder still exists while its files are read.
  const qvtest::TempDir dir;
  const qvtest::DumpFiles files = qvtest::writeDump(db, dir.path());
  // The quotes are part of the search, so only a whole attribute value "Gone" counts.
  EXPECT_EQ(qvtest::readFile(files.root()).find("\"Gone\""), std::string::npos);
  char record[48];
  // At most 18 characters before the number, 16 hexadecimal digits, 3 characters after it and the
  // final zero make 38, which fits in the 48.
  std::snprintf(record, sizeof record, "<Record handle=\"0x%llX\"/>", static_cast<unsigned long long>(handleOf(id)));
  EXPECT_EQ(qvtest::readFile(files.objects()).find(record), std::string::npos);
}

}  // namespace
