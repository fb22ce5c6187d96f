// The repairs after a drawing has been read: missing symbol tables and
// standard records, the layout dictionary and the layouts of the model and
// paper space blocks; and the same repairs over the shared drawings.
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbUCSTable.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewportTable.h>

#include "Database/DatabaseDefaults.h"
#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "SymbolTables/DbLayoutImpl.h"
#include "QvTestData.h"
#include "support/BlockDrawing.h"
#include "support/NamedObjects.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// The records of a table by name.
std::map<std::wstring, QVDbObjectId> recordsOf(const QVDbObjectId& tableId) {
  std::map<std::wstring, QVDbObjectId> records;
  // A table that does not open gives an empty map, the same as a table without records.
  auto* table = tableId.openObject<QVDbSymbolTable>();
  if (table == nullptr)
    return records;
  QVDbSymbolTableIterator* raw = nullptr;
  table->newIterator(raw, true, true);
  std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  // The iterator starts as null and is tested before use, so a table that gives none also ends in
  // an empty map.
  for (; it != nullptr && !it->done(); it->step()) {
    QVDbObjectId id;
    it->getRecordId(id);
    // A record that does not open is left out, so the sizes the tests compare count only records
    // that can be used.
    if (auto* record = id.openObject<QVDbSymbolTableRecord>())
      records[record->getName().c_str()] = id;
  }
  return records;
}

// The key is the name of the dictionary entry, not the name the layout itself holds. Entries that
// do not open as a layout are skipped, and a layout dictionary that does not open gives an empty
// map. The pointers are borrowed from the database and must not be deleted or used after it is
// gone.
std::map<std::wstring, QVDbLayout*> layoutsOf(QVDbDatabase& db) {
  std::map<std::wstring, QVDbLayout*> layouts;
  auto* dictionary = db.getLayoutDictionaryId(false).openObject<QVDbDictionary>();
  if (dictionary == nullptr)
    return layouts;
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  for (; !it->done(); it->next())
    if (auto* layout = it->objectId().openObject<QVDbLayout>())
      layouts[it->name()] = layout;
  return layouts;
}

// An id that does not open as a linetype gives the empty text, just as a linetype without a
// comment does.
std::wstring commentOf(const QVDbObjectId& id) {
  QVDB::String text;
  if (auto* record = id.openObject<QVDbLinetypeTableRecord>())
    record->comments(text);
  return text.c_str();
}

// A drawing as a read may leave it: a block table with model and paper
// space, linetypes, layer "0", an empty text style table and no view,
// viewport or dimension style table.
class Repairs : public ::testing::Test {
 protected:
  QVDbDatabaseImpl* impl() { return QVDbDatabaseImpl::getImpl(&drawing.db); }
  // Returned by reference, so that a test can set a header field, such as the viewport table id,
  // before it runs the repairs.
  QVDbDatabaseHeader& header() { return impl()->header(); }

  qvtest::BlockDrawing drawing;
};

// Runs the table repair once on the fixture's drawing and checks three things: what was missing is
// there, the settings point at the new records, and what was there before is untouched.
TEST_F(Repairs, MissingTablesAndStandardRecordsAreAdded) {
  // The viewport table must be missing at the start, or the "*Active" record found below could be
  // one the drawing already had.
  ASSERT_TRUE(drawing.db.viewportTableId().isNull());
  impl()->fixDefaultSymbolTables();

  EXPECT_NE(drawing.db.viewTableId().openObject<QVDbViewTable>(), nullptr);
  EXPECT_NE(drawing.db.UCSTableId().openObject<QVDbUCSTable>(), nullptr);
  const std::map<std::wstring, QVDbObjectId> viewports = recordsOf(drawing.db.viewportTableId());
  EXPECT_EQ(viewports.size(), 1u);
  EXPECT_EQ(viewports.count(L"*Active"), 1u);

  const std::map<std::wstring, QVDbObjectId> styles = recordsOf(drawing.db.getTextStyleTableId());
  ASSERT_EQ(styles.count(L"Standard"), 1u);
  // This one id is compared with the current text style, the header's DIMTXSTY and the text style
  // of the new dimension style, so all three must point at the same record and not merely at one
  // of that name.
  const QVDbObjectId standard = styles.at(L"Standard");
  QVDB::String font;
  standard.openObject<QVDbTextStyleTableRecord>()->fileName(font);
  EXPECT_EQ(font, QVDB::String(L"txt"));
  EXPECT_EQ(drawing.db.textstyle(), standard);
  EXPECT_EQ(static_cast<QVDbObjectId>(header().m_DIMTXSTY), standard);

  const std::map<std::wstring, QVDbObjectId> dimStyles = recordsOf(drawing.db.dimStyleTableId());
  ASSERT_EQ(dimStyles.size(), 1u);
  auto* dimStyle = dimStyles.at(L"Standard").openObject<QVDbDimStyleTableRecord>();
  ASSERT_NE(dimStyle, nullptr);
  EXPECT_EQ(dimStyle->dimtxsty(), standard);

  // What the drawing had stays as it was.
  EXPECT_EQ(recordsOf(drawing.db.getLinetypeTableId()).size(), 3u);
  EXPECT_EQ(recordsOf(drawing.db.regAppTableId()).size(), 1u);
  EXPECT_EQ(drawing.db.layerZero(), drawing.layerZero);

  // A second pass finds nothing to add.
  const std::uint64_t next = static_cast<std::uint64_t>(impl()->getNextAvailableHandle());
  impl()->fixDefaultSymbolTables();
  // An object added to the database takes a handle and moves the next free one. An unchanged value
  // therefore also rules out additions outside the tables checked above.
  EXPECT_EQ(static_cast<std::uint64_t>(impl()->getNextAvailableHandle()), next);
}

// Starts from a bare database instead of the fixture, whose drawing already has linetypes and a
// layer. With no fixture to do it, the test registers the object classes itself.
TEST(RepairsOfAnEmptyDrawing, MakeEveryTableWithTheDefaultsOfTheMeasurement) {
  qvtest::registerObjectClasses();
  const struct {
    QVDB::MeasurementValue measurement;
    const wchar_t* dimStyle;
  } cases[] = {{QVDB::kEnglish, L"Standard"}, {QVDB::kMetric, L"ISO-25"}};
  for (const auto& c : cases) {
    QVDbDatabase db(false, false);
    QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
    // The measurement has to be set before the repair, which picks the dimension style by it:
    // English gives "Standard", metric gives "ISO-25".
    impl->header().m_MEASUREMENT = c.measurement;
    impl->fixDefaultSymbolTables();

    const std::map<std::wstring, QVDbObjectId> linetypes = recordsOf(db.getLinetypeTableId());
    // Stops the test on a wrong count before the lookups by name, since at() throws for a name the
    // map does not hold.
    ASSERT_EQ(linetypes.size(), 3u);
    EXPECT_EQ(commentOf(linetypes.at(L"Continuous")), L"");
    EXPECT_EQ(commentOf(linetypes.at(L"ByBlock")), L"By Block");
    EXPECT_EQ(commentOf(linetypes.at(L"ByLayer")), L"By Layer");
    EXPECT_EQ(db.getLinetypeByBlockId(), linetypes.at(L"ByBlock"));
    EXPECT_EQ(db.getLinetypeByLayerId(), linetypes.at(L"ByLayer"));
    EXPECT_EQ(db.continuousLinetype(), linetypes.at(L"Continuous"));

    // Only the presence of the style for this measurement is checked here, not how many styles the
    // table holds.
    EXPECT_EQ(recordsOf(db.dimStyleTableId()).count(c.dimStyle), 1u);
    EXPECT_EQ(recordsOf(db.regAppTableId()).count(L"ACAD"), 1u);
    // Every drawing has layer "0": the layer table is made with it.
    EXPECT_NE(db.getLayerTableId().openObject<QVDbLayerTable>(), nullptr);
    const std::map<std::wstring, QVDbObjectId> layers = recordsOf(db.getLayerTableId());
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(db.layerZero(), layers.at(L"0"));
  }
}

// The multiline style dictionary the file gave: one of no style gets the
// Standard one, one of a style keeps what it holds.
TEST_F(Repairs, AMultilineStyleDictionaryOfNoStyleGetsStandard) {
  for (const bool withStyle : {false, true}) {
    SCOPED_TRACE(withStyle ? "a style of its own" : "empty");
    // Each round has a drawing of its own, not the fixture's, so the style dictionary of the first
    // round cannot reach the second.
    qvtest::BlockDrawing read;
    auto* styles = new QVDbDictionary;
    QVDbObjectId stylesId;
    ASSERT_EQ(read.root->setAt(L"ACAD_MLINESTYLE", styles, stylesId), QVDB::eOk);
    if (withStyle) {
      auto* own = new QVDbMlineStyle;
      own->setName(QVDB::String(L"OWN"));
      QVDbObjectId ownId;
      ASSERT_EQ(styles->setAt(L"OWN", own, ownId), QVDB::eOk);
    }
    QVDbDatabaseImpl::getImpl(&read.db)->fixDefaultSymbolTables();
    std::map<std::wstring, std::wstring> held;
    // Iterates the same dictionary object that was put in before the repair, so the style must
    // have been added to it and not to a replacement.
    std::unique_ptr<QVDbDictionaryIterator> it(styles->newIterator());
    // Both the entry's key and the style's own name are kept, so a style filed under a key that
    // differs from its name fails the comparison.
    for (; !it->done(); it->next())
      if (auto* style = it->objectId().openObject<QVDbMlineStyle>())
        held[it->name()] = style->name().c_str();
    EXPECT_EQ(held, withStyle ? (std::map<std::wstring, std::wstring>{{L"OWN", L"OWN"}})
                              : (std::map<std::wstring, std::wstring>{{L"Standard", L"Standard"}}));
  }
}

// The repair goes by whether the table exists, not by what it holds: a missing table is made with
// "*Active", while an empty one stays empty.
TEST_F(Repairs, AViewportTableWithoutActiveIsKeptAsItIs) {
  auto table = std::make_unique<QVDbViewportTable>();
  QVDbObjectId id;
  // The database takes over the table here, which is why the unique_ptr releases it in the same
  // call.
  ASSERT_EQ(drawing.db.addAcDbObject(id, table.release()), QVDB::eOk);
  // Adding the object does not by itself make it the drawing's viewport table; the header's id
  // does, and the repair must find it set.
  header().m_ViewportTableId = id;
  impl()->fixDefaultSymbolTables();
  EXPECT_EQ(drawing.db.viewportTableId(), id);
  EXPECT_TRUE(recordsOf(id).empty());
}

TEST_F(Repairs, ALayoutDictionaryIsMadeOnlyWhenAsked) {
  QVDbDictionary* layouts = nullptr;
  // Set to true beforehand, so that the check below shows the call wrote false and did not just
  // leave the flag alone.
  bool created = true;
  EXPECT_EQ(impl()->getLayoutDictionary(layouts, QVDB::kForRead, false, &created), QVDB::eNotInitializedYet);
  EXPECT_EQ(layouts, nullptr);
  EXPECT_FALSE(created);
  EXPECT_EQ(impl()->getLayoutDictionary(layouts, QVDB::kForRead, true, &created), QVDB::eOk);
  ASSERT_NE(layouts, nullptr);
  EXPECT_TRUE(created);
  // Creation is still allowed here, but the dictionary now exists, so it is returned and the flag
  // goes back to false.
  EXPECT_EQ(impl()->getLayoutDictionary(layouts, QVDB::kForRead, true, &created), QVDB::eOk);
  EXPECT_FALSE(created);
}

// First the layouts are made from nothing, then the drawing is disturbed and the same call has to
// put it in order without making a layout twice.
TEST_F(Repairs, BlocksWithoutLayoutsGetModelAndLayout1) {
  QVDbDictionary* dictionary = nullptr;
  ASSERT_EQ(impl()->getLayoutDictionary(dictionary, QVDB::kForWrite, true, nullptr), QVDB::eOk);
  impl()->initializeLayoutsIfNeeded();
  std::map<std::wstring, QVDbLayout*> layouts = layoutsOf(drawing.db);
  ASSERT_EQ(layouts.size(), 2u);
  const struct {
    const wchar_t* name;
    int tabOrder;
    QVDbObjectId block;
  } cases[] = {{L"Model", 0, drawing.modelSpace}, {L"Layout1", 1, drawing.paperSpace}};
  for (const auto& c : cases) {
    QVDbLayout* layout = layouts.at(c.name);
    EXPECT_EQ(layout->getTabOrder(), c.tabOrder);
    EXPECT_EQ(layout->getBlockTableRecordId(), c.block);
    // The link has to hold both ways: the layout names its block and the block names its layout.
    EXPECT_EQ(drawing.block(c.block)->getLayoutId(), layout->objectId());
  }

  // Tab orders are numbered again from 0 in their order; nothing is added
  // while both spaces have their layouts.
  const QVDbObjectId sheet = drawing.addBlock(L"*Paper_Space");
  initPaperLayout(&drawing.db, sheet, 7);
  // Leaves a gap in the numbering: Model at 0 and Layout1 at 5 become 0 and 1, and Layout7, which
  // comes after them, becomes 2.
  layouts.at(L"Layout1")->setTabOrder(5);
  // Only the block's side of the link is cut; the layout still names model space. The repair must
  // find it from there, or it would make a second layout for the block and the count below would
  // be 4.
  drawing.block(drawing.modelSpace)->setLayoutId(QVDbObjectId());
  impl()->initializeLayoutsIfNeeded();
  // Read again because the earlier map was filled before the third layout existed.
  layouts = layoutsOf(drawing.db);
  ASSERT_EQ(layouts.size(), 3u);
  EXPECT_EQ(layouts.at(L"Model")->getTabOrder(), 0);
  EXPECT_EQ(layouts.at(L"Layout1")->getTabOrder(), 1);
  EXPECT_EQ(layouts.at(L"Layout7")->getTabOrder(), 2);
  // The block's link to its layout is mended.
  EXPECT_EQ(drawing.block(drawing.modelSpace)->getLayoutId(), layouts.at(L"Model")->objectId());
}

TEST_F(Repairs, ALayoutOnABlockThatDoesNotOpenIsLoggedAndLeft) {
  QVDbDictionary* dictionary = nullptr;
  ASSERT_EQ(impl()->getLayoutDictionary(dictionary, QVDB::kForWrite, true, nullptr), QVDB::eOk);
  // An object of the drawing that is not a block, so its id is valid but does not open as a block
  // table record.
  const QVDbObjectId lost = drawing.addObject();
  auto stray = std::make_unique<QVDbLayout>();
  stray->setLayoutName(QVDB::String(L"Stray"));
  // Writes the field directly, so the layout names the lost block without anything else in the
  // drawing being changed to match.
  QVDbLayoutImpl::getImpl(stray.get())->m_blockTableRecordId = lost;
  ASSERT_FALSE(dictionary->setAt(L"Stray", stray.release()).isNull());
  // Drops the lines logged during the setup, so that the checks below see only what the repair
  // logs.
  qvtest::clearLoggedLines();
  impl()->initializeLayoutsIfNeeded();
  EXPECT_TRUE(qvtest::logged("core", "Can't open BlockTableRecord with Id = "));
  EXPECT_TRUE(qvtest::logged("core", "The file may require recovery"));
  // The stray layout and those of model and paper space: the bad entry is not removed, and it does
  // not keep the other two from being made.
  EXPECT_EQ(layoutsOf(drawing.db).size(), 3u);
}

// Every shared drawing that reads gets its repairs without failing: a layout
// dictionary with a layout of model space, the linetypes ByBlock and ByLayer
// and the application "ACAD".
class RepairedDrawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

// No repair is called here; what is checked must already be there when ReadFile returns.
TEST_P(RepairedDrawings, HoldWhatTheEngineReliesOn) {
  const qvtest::Drawing& file = GetParam();
  QV_REQUIRE_DRAWING(file);
  const std::string path = file.fullPath();
  QVDbDatabase db(false, false);
  QVDB::ErrorStatus status = QVDB::eOk;
  // The path is widened one char at a time, which is right for ASCII paths only.
  ASSERT_NO_THROW(status = db.ReadFile(std::wstring(path.begin(), path.end()).c_str()));
  // A drawing reported as needing recovery counts as read, so the checks below apply to it too.
  ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
  EXPECT_FALSE(db.getLinetypeByBlockId().isNull());
  EXPECT_FALSE(db.getLinetypeByLayerId().isNull());
  EXPECT_EQ(recordsOf(db.regAppTableId()).count(L"ACAD"), 1u);
  const std::map<std::wstring, QVDbLayout*> layouts = layoutsOf(db);
  ASSERT_FALSE(layouts.empty());
  bool model = false;
  // The layout is recognised by the block it belongs to and not by its name, so one under a name
  // other than "Model" counts as well.
  for (const auto& [name, layout] : layouts)
    model = model || layout->getBlockTableRecordId() == db.getModelSpaceId();
  EXPECT_TRUE(model);
}

// Makes one test for each shared DWG drawing of the listed versions, so a failure points at a
// single file.
INSTANTIATE_TEST_SUITE_P(Shared, RepairedDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1014", "AC1500", "AC1015",
                                                                                "AC1018", "AC1021", "AC1024",
                                                                                "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace
