// Layouts: naming and renaming in the layout dictionary, the DWG fields of
// each version with the viewports and the model layout's active viewport,
// the DXF groups both ways, the XML dump, what loading converts (the kept
// block, its self-reference, the thumbnails), limits and extents, the file
// name of a layout's drawing, the registration and the operations that are
// not implemented.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/ResBuf.h>
#include <QV/Ge/GeExtents2d.h>
#include <QV/Ge/GeExtents3d.h>

#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "SymbolTables/DbLayoutImpl.h"
#include "support/LayoutDrawing.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using qvtest::thrownText;

// Takes a const layout and gives back a writable implementation, so tests can set and read fields
// directly, past the checks of the public setters.
QVDbLayoutImpl* implOf(const QVDbLayout* layout) { return QVDbLayoutImpl::getImpl(layout); }


// Copies into a standard vector so that a comparison covers both the order and the number of ids.
std::vector<QVDbObjectId> idsOf(const QVDbObjectIdArray& ids) { return std::vector<QVDbObjectId>(ids.begin(), ids.end()); }

// Counts the lines that contain the text anywhere, not those equal to it. A line counts once
// however often the text occurs in it.
size_t countOf(const Lines& lines, const std::string& text) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(text) != std::string::npos;
  }));
}

// A file filer writes the viewport count after the viewport references,
// which go to another stream; the recording filer replays in one order, so
// the count is put back in front of them.
std::vector<DwgItem> inReadingOrder(std::vector<DwgItem> items, size_t viewports) {
  // The last item must be the count, with the given number of references just before it. For two
  // viewports, "..., first, second, count" becomes "..., count, first, second".
  DwgItem count = items.back();
  items.pop_back();
  // The end is taken after the count has been popped, so stepping back by the number of viewports
  // lands on the first reference.
  items.insert(items.end() - static_cast<long>(viewports), count);
  return items;
}

// Holds one drawing and one filer controller for each test, with helpers that make a fully filled
// layout to write and an empty one to read into.
class Layouts : public ::testing::Test {
 protected:
  // There is one controller for the whole test. A later call changes the version for the filers
  // that already point at it, so a writer must be done before a reader asks for another version.
  QVDbFilerController& controllerOf(int version) {
    controller.SetDatabase(&drawing.db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    return controller;
  }
  // A layout of the database outside the layout dictionary, to read into.
  QVDbLayout* loose() {
    // The layout is handed to the database and is not deleted here. It has no name, block or owner
    // dictionary yet, so it does not clash with a layout of the same name that was written.
    auto* layout = new QVDbLayout;
    QVDbObjectId id;
    drawing.db.addAcDbObject(id, layout);
    return layout;
  }
  // A sheet with a value in every field of its own and two viewports.
  QVDbLayout* sheet() {
    // The points, limits and numbers differ from one another, so a field that is skipped or
    // swapped on the way through a file shows up in the comparison.
    QVDbLayout* layout = drawing.addLayout(L"Sheet", drawing.paperSpace);
    first = drawing.addViewport(drawing.paperSpace);
    second = drawing.addViewport(drawing.paperSpace);
    QVDbLayoutImpl* l = implOf(layout);
    l->m_limMin = QVGePoint2d(1, 2);
    l->m_limMax = QVGePoint2d(420, 297);
    l->m_insBase = QVGePoint3d(3, 4, 5);
    l->m_extMin = QVGePoint3d(-1, -2, -3);
    l->m_extMax = QVGePoint3d(10, 20, 30);
    l->m_layoutFlags = 3;
    l->m_tabOrder = 7;
    l->m_origin = QVGePoint3d(6, 7, 8);
    // The axes are those of a system turned by 90 degrees about Z: still perpendicular unit
    // vectors.
    l->m_xAxis = QVGeVector3d(0, 1, 0);
    l->m_yAxis = QVGeVector3d(-1, 0, 0);
    l->m_elevation = 2.5;
    l->m_orthoViewType = -3;
    // Ids of plain blocks serve as the UCS ids, since the tests compare the ids and do not open
    // them as a UCS.
    l->m_baseUcsId = drawing.addBlock();
    l->m_namedUcsId = drawing.addBlock();
    l->m_plotSettingsName = L"Page";
    // The second viewport is made active, so the active list does not simply begin like the
    // viewport list.
    layout->setActiveViewportId(second->objectId());
    return layout;
  }
  qvtest::LayoutDrawing drawing;
  QVDbFilerController controller;
  QVDbViewport* first = nullptr;
  QVDbViewport* second = nullptr;
};

// --- names

struct NamingCase {
  // The keys already in the dictionary when the layout is added.
  std::vector<const wchar_t*> held;
  const wchar_t* name;
  const wchar_t* expected;
  // The expected tab order, which in each case equals the number of entries held before the layout
  // is added.
  int tabOrder;
};

TEST_F(Layouts, ANameTheDictionaryHoldsGivesWayToTheNextFreeLayoutNumber) {
  // Gaps are not filled: with Layout1 and Layout3 held, a second Layout1 becomes Layout4, not
  // Layout2. The replacement is built from "Layout" and a number, and a name that is free is kept
  // as given.
  const NamingCase cases[] = {
      {{L"Model", L"Layout1", L"Layout2"}, L"Layout1", L"Layout3", 3},
      {{L"Model", L"Layout1", L"Layout3"}, L"Layout1", L"Layout4", 3},
      // Keys are case-sensitive.
      {{L"Model", L"Layout1"}, L"layout1", L"layout1", 2},
      {{L"Model", L"Layout1", L"Layout3", L"Layout4"}, L"Layout3", L"Layout5", 4},
      {{L"Model"}, L"Sheet", L"Sheet", 1},
      {{}, L"Model", L"Model", 0},
  };
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(Log::wconv(c.expected));
    // A new dictionary for each case keeps the names of one case from clashing with those of the
    // next.
    auto* dictionary = new QVDbDictionary;
    QVDbObjectId id;
    drawing.db.addAcDbObject(id, dictionary);
    // Only the keys matter for the naming, so the entries need not be layouts.
    for (const wchar_t* name : c.held)
      dictionary->setAt(name, new qvtest::TestObject);
    auto* layout = new QVDbLayout;
    // The name must be set before adding, because it is the key that is tried first. The layout is
    // in no database yet, so the setter does not check it.
    layout->setLayoutName(c.name);
    layout->addToLayoutDict(dictionary);
    EXPECT_EQ(layout->getLayoutName(), c.expected);
    EXPECT_EQ(layout->getTabOrder(), c.tabOrder);
    EXPECT_EQ(layout->ownerId(), id);
    QVDbObjectId stored;
    // The entry is stored under the name the layout ended up with, which need not be the one asked
    // for.
    EXPECT_EQ(dictionary->getAt(c.expected, stored), QVDB::eOk);
    EXPECT_EQ(stored, layout->objectId());
  }
}

TEST_F(Layouts, ForbiddenCharactersMakeANameInvalid) {
  for (const wchar_t* bad : {L"<", L">", L"/", L"\\", L"\"", L":", L";", L"?", L"*", L"|", L",", L"=", L"`"}) {
    // The character is put between two letters, so it is found inside a name and not just at its
    // ends.
    EXPECT_FALSE(QVDbLayoutImpl::isValidLayoutName(QVDB::String(L"A") + bad + L"B", nullptr)) << bad;
  }
  // The empty name passes this check because it has no forbidden character. Renaming a layout of
  // the dictionary to it is refused separately.
  for (const wchar_t* good : {L"", L"Layout1", L"Sheet 1 - Plan (A3)", L"a.b_c'd"})
    EXPECT_TRUE(QVDbLayoutImpl::isValidLayoutName(good, nullptr));
}

TEST_F(Layouts, RenamingALayoutOfTheDictionaryMovesItsEntry) {
  QVDbLayout* layout = drawing.addLayout(L"Sheet", drawing.paperSpace);
  // The rename has to move the dictionary key along with the layout's own name; otherwise lookups
  // would still find the layout under "Sheet" and not under "Plan".
  EXPECT_EQ(layout->setLayoutName(L"Plan"), QVDB::eOk);
  EXPECT_EQ(layout->getLayoutName(), L"Plan");
  EXPECT_EQ(drawing.db.findLayoutNamed(L"Plan"), layout->objectId());
  EXPECT_TRUE(drawing.db.findLayoutNamed(L"Sheet").isNull());
  // Refused names leave the name as it was.
  EXPECT_EQ(thrownText([&] { layout->setLayoutName(L"A:B"); }), "eRenameInvalidLayoutName");
  // The empty name gets past the character check and is reported as a name that already exists.
  EXPECT_EQ(thrownText([&] { layout->setLayoutName(L""); }), "eRenameLayoutAlreadyExists");
  // Uses a block of its own, so that only the name stands in the way of the rename.
  drawing.addLayout(L"Other", drawing.addBlock());
  EXPECT_EQ(thrownText([&] { layout->setLayoutName(L"Other"); }), "eRenameLayoutAlreadyExists");
  EXPECT_EQ(layout->getLayoutName(), L"Plan");
  // Before it is in a database any name is taken.
  QVDbLayout fresh;
  EXPECT_EQ(fresh.setLayoutName(L"A:B"), QVDB::eOk);
  EXPECT_EQ(fresh.getLayoutName(), L"A:B");
}

TEST_F(Layouts, TheModelLayoutKeepsItsName) {
  // Here the type comes from the layout's block, without any flag being set.
  QVDbLayout* model = drawing.addLayout(L"Model", drawing.modelSpace);
  EXPECT_TRUE(model->modelType());
  EXPECT_EQ(thrownText([&] { model->setLayoutName(L"Plan"); }), "eRenameIsModelSpace");
  QVDbLayout fresh;
  // Outside a database the flag alone is enough to refuse the rename, although such a layout
  // otherwise takes any name, even "A:B".
  fresh.setModelType(true);
  EXPECT_EQ(thrownText([&] { fresh.setLayoutName(L"Plan"); }), "eRenameIsModelSpace");
}

TEST_F(Layouts, AddingToTheDatabaseBindsTheBlock) {
  QVDbLayout* layout = drawing.addLayout(L"Sheet", drawing.paperSpace);
  EXPECT_EQ(layout->getBlockTableRecordId(), drawing.paperSpace);
  // The binding goes both ways: the layout holds the block's id, and the block has been told the
  // layout's id.
  EXPECT_EQ(drawing.blocks.bound[drawing.paperSpace], layout->objectId());
  EXPECT_EQ(layout->ownerId(), drawing.db.getLayoutDictionaryId(false));
  // A block that does not open.
  auto* other = new QVDbLayout;
  other->setLayoutName(L"Other");
  // The null id opens no block, and the failure comes as an exception, not as a returned status.
  EXPECT_EQ(thrownText([&] { other->addToLayoutDict(&drawing.db, QVDbObjectId()); }), "File needs recovery.");
  // A database without a named-objects dictionary.
  QVDbDatabase bare(false, false);
  QVDbLayout unbound;
  EXPECT_EQ(thrownText([&] { unbound.addToLayoutDict(&bare, drawing.paperSpace); }), "File needs recovery.");
}

TEST_F(Layouts, TheModelLayoutIsTheLayoutOfTheModelSpaceBlock) {
  QVDbLayout* model = drawing.addLayout(L"Model", drawing.modelSpace);
  QVDbLayout* sheet = drawing.addLayout(L"Sheet", drawing.paperSpace);
  EXPECT_TRUE(model->modelType());
  EXPECT_FALSE(sheet->modelType());
  // The flag counts only where the block does not tell.
  sheet->setModelType(true);
  // The block is paper space, so it outweighs the flag just set. The layout below has no block,
  // and there the flag decides.
  EXPECT_FALSE(sheet->modelType());
  QVDbLayout fresh;
  EXPECT_FALSE(fresh.modelType());
  fresh.setModelType(true);
  EXPECT_TRUE(fresh.modelType());
}

// --- DWG

class LayoutDwg : public Layouts, public ::testing::WithParamInterface<int> {};

TEST_P(LayoutDwg, EveryFieldOfTheVersionReadsBack) {
  const int version = GetParam();
  const QVDbLayout* layout = sheet();
  const QVDbLayoutImpl* l = implOf(layout);
  // The ASSERT inside the lambda leaves only the lambda. The checks further down are what catch a
  // record that was cut short.
  const qvtest::Record record = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& s) {
    ASSERT_EQ(l->dwgOutFields(&s), QVDB::eOk);
    // A marker after the last field. It reads back unchanged only if the reader takes exactly what
    // the writer wrote; one field too many or too few would shift it.
    s.WriteInt32(0x5EA1);
  });
  // Read into a layout outside the dictionary, since the dictionary already holds "Sheet".
  QVDbLayout* back = loose();
  auto s = qvtest::readRecord(record, controllerOf(version));
  ASSERT_EQ(implOf(back)->dwgInFields(s.get()), QVDB::eOk);
  EXPECT_EQ(s->ReadInt32(), 0x5EA1);
  const QVDbLayoutImpl* b = implOf(back);
  EXPECT_EQ(back->getPlotSettingsName(), L"Page");
  EXPECT_EQ(back->getLayoutName(), L"Sheet");
  EXPECT_EQ(back->getBlockTableRecordId(), drawing.paperSpace);
  EXPECT_EQ(back->getTabOrder(), 7);
  EXPECT_EQ(b->m_layoutFlags, 3);
  EXPECT_EQ(b->m_insBase, QVGePoint3d(3, 4, 5));
  EXPECT_EQ(b->m_limMin, QVGePoint2d(1, 2));
  EXPECT_EQ(b->m_limMax, QVGePoint2d(420, 297));
  EXPECT_EQ(b->m_origin, QVGePoint3d(6, 7, 8));
  EXPECT_EQ(b->m_xAxis, QVGeVector3d(0, 1, 0));
  EXPECT_EQ(b->m_yAxis, QVGeVector3d(-1, 0, 0));
  EXPECT_EQ(b->m_elevation, 2.5);
  EXPECT_EQ(b->m_orthoViewType, -3);
  EXPECT_EQ(b->m_extMin, QVGePoint3d(-1, -2, -3));
  EXPECT_EQ(b->m_extMax, QVGePoint3d(10, 20, 30));
  EXPECT_EQ(b->m_baseUcsId, l->m_baseUcsId);
  EXPECT_EQ(b->m_namedUcsId, l->m_namedUcsId);
  // From version 24 on, the record holds the viewport list and the layout gets two activity
  // entries. Before that it holds just the active viewport, so the viewport list stays empty and
  // the activity list has one entry.
  if (version >= 24) {
    // The viewports in their order, the last active one in front.
    EXPECT_EQ(idsOf(b->m_viewports), idsOf(l->m_viewports));
    ASSERT_EQ(b->m_activity.size(), 2u);
    EXPECT_EQ(b->m_activity[0], second->objectId());
  } else {
    EXPECT_TRUE(b->m_viewports.isEmpty());
    ASSERT_EQ(b->m_activity.size(), 1u);
    EXPECT_EQ(b->m_activity[0], second->objectId());
  }
  // Both forms give the same answer, because the active viewport is the front entry of the
  // activity list.
  EXPECT_EQ(back->activeViewportId(), second->objectId());
}

// 21 and 23 lie below the change at 24, the other versions above it, so both forms of the record
// are covered.
INSTANTIATE_TEST_SUITE_P(Versions, LayoutDwg, ::testing::Values(21, 23, 25, 27, 29, 31, 33));

TEST_F(Layouts, TheModelLayoutFilesTheModelTypeWhateverItsFlagsSay) {
  QVDbLayout* model = drawing.addLayout(L"Model", drawing.modelSpace);
  // 688 does not contain the bit 0x400. The DWG field is therefore written as 688 + 1024 = 1712,
  // while DXF writes 688 and the member itself is left at 688.
  implOf(model)->m_plotLayoutFlags = 688;
  RecordingDwgFiler writer;
  writer.setController(&controllerOf(33));
  ASSERT_EQ(implOf(model)->dwgOutFields(&writer), QVDB::eOk);
  EXPECT_EQ(countOf(writer.lines(), "Int16 " + std::to_string(688 | 0x400)), 1u);
  RecordingDxfFiler dxf;
  dxf.setController(&controllerOf(33));
  ASSERT_EQ(implOf(model)->dxfOutFields(&dxf), QVDB::eOk);
  EXPECT_EQ(countOf(dxf.lines(), "70 Int16 688"), 1u);
  EXPECT_EQ(implOf(model)->m_plotLayoutFlags, 688);
}

TEST_F(Layouts, AnErasedViewportIsDroppedFromAnR2004Layout) {
  QVDbLayout* layout = sheet();
  RecordingDwgFiler writer;
  writer.setController(&controllerOf(25));
  ASSERT_EQ(implOf(layout)->dwgOutFields(&writer), QVDB::eOk);
  // Erased after writing, so the record still names both viewports and the dropping has to happen
  // on reading.
  first->erase(true);
  QVDbLayout* back = loose();
  RecordingDwgFiler reader(inReadingOrder(writer.items(), 2));
  reader.setController(&controllerOf(25));
  ASSERT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eOk);
  // The reference to the erased viewport is still consumed. Skipping it without reading would
  // leave an item over and shift whatever follows.
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(idsOf(implOf(back)->m_viewports), std::vector<QVDbObjectId>{second->objectId()});
}

// A count taken from a damaged record must not run past the data.
TEST_F(Layouts, AViewportCountBeyondTheRecordIsRefused) {
  QVDbLayout* layout = sheet();
  RecordingDwgFiler writer;
  writer.setController(&controllerOf(33));
  ASSERT_EQ(implOf(layout)->dwgOutFields(&writer), QVDB::eOk);
  // A count that is merely too large, a negative one, and the largest 32-bit value, which could
  // overflow a size worked out from it.
  for (int count : {1000, -1, 0x7FFFFFFF}) {
    std::vector<DwgItem> items = inReadingOrder(writer.items(), 2);
    // After the reordering the record ends in the count and two references, so the count is the
    // third item from the end.
    items[items.size() - 3] = DwgItem::ofInt(DwgItem::Int32, count);
    QVDbLayout* back = loose();
    RecordingDwgFiler reader(items);
    reader.setController(&controllerOf(33));
    // Cleared in each round, so that the one expected message belongs to this count and not to an
    // earlier one.
    qvtest::clearLoggedLines();
    EXPECT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead) << count;
    EXPECT_EQ(countOf(qvtest::loggedLines("core"), "viewports, more than its data holds"), 1u) << count;
  }
}

TEST_F(Layouts, InMemoryFilersReadBothListsAsTheyCome) {
  // These viewports are known by id only; the lists naming them are put together by hand below.
  const QVDbObjectId a = drawing.addViewport(drawing.paperSpace)->objectId();
  const QVDbObjectId b = drawing.addViewport(drawing.paperSpace)->objectId();
  QVDbLayout* layout = drawing.addLayout(L"Sheet", drawing.paperSpace);
  // Writing the lists of R2004 and later is for files only; what comes
  // before them is written.
  RecordingDwgFiler writer(QVDB::kDeepCloneFiler);
  writer.setController(&controllerOf(25));
  // The exception comes after the earlier fields have been recorded, so what the writer holds is
  // still a usable beginning of a record.
  EXPECT_NE(thrownText([&] { implOf(layout)->dwgOutFields(&writer); }).find("is not implemented"), std::string::npos);
  std::vector<DwgItem> items = writer.items();
  // Each list has its count directly in front here: 2, then both viewports, then 1 and the active
  // one. No reordering is needed as it is for a record written by a file filer.
  items.push_back(DwgItem::ofInt(DwgItem::Int32, 2));
  items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, a));
  items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, b));
  items.push_back(DwgItem::ofInt(DwgItem::Int32, 1));
  items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, b));
  QVDbLayout* back = loose();
  RecordingDwgFiler reader(items, QVDB::kDeepCloneFiler);
  reader.setController(&controllerOf(25));
  ASSERT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(idsOf(implOf(back)->m_viewports), (std::vector<QVDbObjectId>{a, b}));
  EXPECT_EQ(idsOf(implOf(back)->m_activity), std::vector<QVDbObjectId>{b});
}

TEST_F(Layouts, TheModelLayoutHandsItsLastActiveViewportToTheTable) {
  // A second viewport record beside the one that is active already, so a change of the table's
  // active viewport can be seen.
  auto* record = new QVDbViewportTableRecord;
  record->setName(L"*Active");
  QVDbObjectId tile;
  drawing.viewports()->add(tile, record);
  struct Case {
    int version;
    bool handed;
  };
  // The active viewport is handed to the table at 27 and 33 but not at 25, where the table keeps
  // the one it had.
  for (const Case c : {Case{25, false}, Case{27, true}, Case{33, true}}) {
    SCOPED_TRACE(c.version);
    // An earlier round may have left the new record active; without this reset a later round could
    // pass without handing anything over.
    drawing.viewports()->setActiveViewport(drawing.activeViewport);
    QVDbLayout* model = loose();
    // The id of the model space block is what makes this a model layout. It is set directly
    // because loose() binds no block.
    implOf(model)->m_blockTableRecordId = drawing.modelSpace;
    implOf(model)->m_viewports = QVDbObjectIdArray(1, tile);
    implOf(model)->m_activity = QVDbObjectIdArray(1, tile);
    RecordingDwgFiler writer;
    writer.setController(&controllerOf(c.version));
    ASSERT_EQ(implOf(model)->dwgOutFields(&writer), QVDB::eOk);
    QVDbLayout* back = loose();
    RecordingDwgFiler reader(inReadingOrder(writer.items(), 1));
    reader.setController(&controllerOf(c.version));
    qvtest::clearLoggedLines();
    ASSERT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eOk);
    // The message goes with the handover: once for the versions that do it, and not at all for
    // version 25.
    EXPECT_EQ(countOf(qvtest::loggedLines("base"), "ActiveViewport is not set"), c.handed ? 1u : 0u);
    EXPECT_EQ(drawing.viewports()->getActiveViewportId(), c.handed ? tile : drawing.activeViewport);
    // The layout keeps no active viewport of its own.
    EXPECT_EQ(back->activeViewportId(), drawing.viewports()->getActiveViewportId());
  }
  // One the table does not hold is refused quietly.
  QVDbLayout* model = loose();
  implOf(model)->m_blockTableRecordId = drawing.modelSpace;
  // The id of a block is certainly not an entry of the viewport table. The read must still
  // succeed, since an unknown active viewport does not spoil the rest of the layout.
  const QVDbObjectId stranger = drawing.addBlock();
  implOf(model)->m_viewports = QVDbObjectIdArray(1, stranger);
  implOf(model)->m_activity = QVDbObjectIdArray(1, stranger);
  RecordingDwgFiler writer;
  writer.setController(&controllerOf(33));
  ASSERT_EQ(implOf(model)->dwgOutFields(&writer), QVDB::eOk);
  RecordingDwgFiler reader(inReadingOrder(writer.items(), 1));
  reader.setController(&controllerOf(33));
  EXPECT_EQ(implOf(loose())->dwgInFields(&reader), QVDB::eOk);
}

// --- DXF

TEST_F(Layouts, EveryDxfFieldReadsBackAsWritten) {
  const QVDbLayout* layout = sheet();
  const QVDbLayoutImpl* l = implOf(layout);
  RecordingDxfFiler writer;
  writer.setController(&controllerOf(33));
  ASSERT_EQ(l->dxfOutFields(&writer), QVDB::eOk);
  // The reader is given the groups from the plot settings marker on, because the plot settings
  // part comes first and is read by the same call.
  const std::vector<DxfItem> groups = qvtest::itemsFrom(writer, "100 String AcDbPlotSettings", true);
  ASSERT_FALSE(groups.empty());
  QVDbLayout* back = loose();
  RecordingDxfFiler reader(groups);
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
  const QVDbLayoutImpl* b = implOf(back);
  EXPECT_EQ(back->getPlotSettingsName(), L"Page");
  EXPECT_EQ(back->getLayoutName(), L"Sheet");
  EXPECT_EQ(b->m_layoutFlags, 3);
  EXPECT_EQ(back->getTabOrder(), 7);
  EXPECT_EQ(b->m_limMin, l->m_limMin);
  EXPECT_EQ(b->m_limMax, l->m_limMax);
  EXPECT_EQ(b->m_insBase, l->m_insBase);
  EXPECT_EQ(b->m_extMin, l->m_extMin);
  EXPECT_EQ(b->m_extMax, l->m_extMax);
  EXPECT_EQ(b->m_elevation, 2.5);
  EXPECT_EQ(b->m_origin, l->m_origin);
  EXPECT_EQ(b->m_xAxis, l->m_xAxis);
  EXPECT_EQ(b->m_yAxis, l->m_yAxis);
  EXPECT_EQ(b->m_orthoViewType, -3);
  EXPECT_EQ(back->getBlockTableRecordId(), drawing.paperSpace);
  EXPECT_EQ(b->m_namedUcsId, l->m_namedUcsId);
  EXPECT_EQ(b->m_baseUcsId, l->m_baseUcsId);
  // DXF names the active viewport only; the block gives the rest.
  EXPECT_EQ(idsOf(b->m_activity), std::vector<QVDbObjectId>{second->objectId()});
  EXPECT_TRUE(b->m_viewports.isEmpty());
  // The viewport list is empty, yet the active viewport is known from its own group and the array
  // is gathered from the paper space block.
  EXPECT_EQ(back->activeViewportId(), second->objectId());
  EXPECT_EQ(back->getViewportArray().size(), 2u);
}

TEST_F(Layouts, ANullActiveViewportAndIdsAreNotWritten) {
  QVDbLayout* layout = drawing.addLayout(L"Sheet", drawing.paperSpace);
  RecordingDxfFiler writer;
  writer.setController(&controllerOf(33));
  ASSERT_EQ(implOf(layout)->dxfOutFields(&writer), QVDB::eOk);
  // The codes run parallel to the items, so the marker's offset in one list can be used in the
  // other.
  std::vector<int> codes;
  for (const DxfItem& item : writer.items())
    codes.push_back(item.code);
  // The text is compared as well as the code, because the plot settings part has a 100 marker of
  // its own.
  const auto marker = std::find_if(writer.items().begin(), writer.items().end(),
                                   [](const DxfItem& i) { return i.code == 100 && i.text == L"AcDbLayout"; });
  ASSERT_NE(marker, writer.items().end());
  // Pins the order of the groups as well as their presence. The list stops at 330, the block: no
  // 331 follows for the active viewport, and no group for either UCS id.
  EXPECT_EQ(std::vector<int>(codes.begin() + (marker - writer.items().begin()), codes.end()),
            (std::vector<int>{100, 1, 70, 71, 10, 11, 12, 14, 15, 146, 13, 16, 17, 76, 330}));
}

TEST_F(Layouts, TheModelLayoutsDxfActiveViewportGoesToTheTable) {
  struct Case {
    bool blockFirst;
    int version;
    bool handed;
  };
  // The handover needs the block to be known when group 331 arrives, and version 27. In the third
  // row 331 comes first, when the layout cannot yet be told to be the model layout.
  for (const Case c : {Case{true, 27, true}, Case{true, 25, false}, Case{false, 27, false}}) {
    SCOPED_TRACE(c.version);
    drawing.viewports()->setActiveViewport(drawing.activeViewport);
    auto* record = new QVDbViewportTableRecord;
    record->setName(L"*Active");
    QVDbObjectId tile;
    // Each round adds another record, so the id being handed over is a new one every time.
    drawing.viewports()->add(tile, record);
    std::vector<DxfItem> groups = {DxfItem::ofText(100, L"AcDbLayout")};
    const DxfItem block = DxfItem::ofId(330, drawing.modelSpace);
    const DxfItem active = DxfItem::ofId(331, tile);
    groups.push_back(c.blockFirst ? block : active);
    groups.push_back(c.blockFirst ? active : block);
    QVDbLayout* model = loose();
    RecordingDxfFiler reader(groups);
    reader.setController(&controllerOf(c.version));
    qvtest::clearLoggedLines();
    ASSERT_EQ(implOf(model)->dxfInFields(&reader), QVDB::eOk);
    // The DXF reader words its message differently from the DWG one ("not set", without "is"), so
    // the two searches cannot share one text.
    EXPECT_EQ(countOf(qvtest::loggedLines("base"), "ActiveViewport not set"), c.handed ? 1u : 0u);
    EXPECT_EQ(drawing.viewports()->getActiveViewportId(), c.handed ? tile : drawing.activeViewport);
    // A 331 before the block stays with the layout.
    ASSERT_EQ(implOf(model)->m_activity.size(), 1u);
    // With the block first the layout keeps a null id as its single entry. That holds for version
    // 25 too, where the table is not changed either.
    EXPECT_EQ(implOf(model)->m_activity[0], c.blockFirst ? QVDbObjectId() : tile);
  }
}

TEST_F(Layouts, DxfPaperUnitsGroupOfTheLayoutPartIsThePlotSettings) {
  QVDbLayout* layout = loose();
  // Group 72 belongs to the plot settings but stands after the layout marker here. It must be
  // passed on without ending the read, as the 71 behind it still has to reach the tab order.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbLayout"), DxfItem::ofInt(72, 2, "Int16"),
                            DxfItem::ofInt(71, 4, "Int16")});
  ASSERT_EQ(implOf(layout)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(layout->plotPaperUnits(), 2);
  EXPECT_EQ(layout->getTabOrder(), 4);
}

// --- XML

TEST_F(Layouts, TheDumpNamesEveryFieldAfterThePlotSettings) {
  QVDbLayout* layout = sheet();
  qvtest::RecordingXmlFiler filer;
  implOf(layout)->WriteXmlDump(filer);
  Lines names;
  for (const std::string& line : filer.lines()) {
    // The field name lies between the first space and the next equals sign, so "... TabOrder=7
    // code=71" gives "TabOrder". Lines without both are skipped.
    const size_t space = line.find(' ');
    const size_t equals = line.find('=', space);
    if (space != std::string::npos && equals != std::string::npos)
      names.push_back(line.substr(space + 1, equals - space - 1));
  }
  // Searched from the back, because the plot settings write a marker of their own first and the
  // layout's is the last one.
  const auto marker = std::find(names.rbegin(), names.rend(), "SubclassMarker");
  ASSERT_NE(marker, names.rend());
  // A reverse iterator's base() points one past the element found, so one is taken off to keep the
  // marker itself in the list.
  EXPECT_EQ(Lines(marker.base() - 1, names.end()),
            (Lines{"SubclassMarker", "Name", "Flags", "TabOrder", "LimMin", "LimMax", "InsBase", "ExtMin", "ExtMax",
                   "UcsElevation", "UcsOrigin", "UcsXAxisDir", "UcsYAxisDir", "UcsOrthoViewType", "PaperSpaceId",
                   "ActiveViewportId", "NamedUcsId", "BaseUcsId"}));
  EXPECT_EQ(countOf(filer.lines(), "SubclassMarker=QvDbLayout code=100"), 1u);
  char active[64];
  // The handle is expected in upper-case hexadecimal with a 0x prefix. The cast gives it the width
  // that %llX requires.
  std::snprintf(active, sizeof active, "ActiveViewportId=0x%llX code=331",
                static_cast<unsigned long long>(second->objectId().handle()));
  EXPECT_EQ(countOf(filer.lines(), active), 1u);
}

// --- after loading

TEST_F(Layouts, LoadingKeepsTheBlockAndDropsItsSelfReference) {
  QVDbLayout* layout = drawing.addLayout(L"Sheet", drawing.paperSpace);
  // The self-reference lives in the extension dictionary of the block, not of the layout, so that
  // is where it is planted.
  QVDbObject* block = drawing.paperSpace.openObject<QVDbObject>(QVDB::kForWrite);
  ASSERT_EQ(block->createExtensionDictionary(), QVDB::eOk);
  auto* dictionary = block->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  const QVDbObjectId selfRef = dictionary->setAt(L"ACAD_LAYOUTSELFREF", new qvtest::TestObject);
  implOf(layout)->convertOnLoad(layout, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_TRUE(static_cast<QVDbStub*>(drawing.paperSpace)->Flags(0x40));
  EXPECT_TRUE(selfRef.isErased());
  // The self-reference was the only entry. Once it is erased the dictionary is empty, and the
  // block lets go of it too.
  EXPECT_TRUE(block->extensionDictionary().isNull());
}

TEST_F(Layouts, LoadingLeavesALayoutWhoseBlockDoesNotOpenAlone) {
  QVDbLayout* layout = loose();
  // Gives the layout something that version 29 would convert and remove. That the extension
  // dictionary is still there shows that loading stopped at the block, which is null here.
  layout->createXrecord(L"ADSK_XREC_LAYOUTTHUMBNAIL", static_cast<QVDB::DuplicateRecordCloning>(1));
  implOf(layout)->convertOnLoad(layout, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(29));
  EXPECT_FALSE(layout->extensionDictionary().isNull());
}

TEST_F(Layouts, AnR2010ThumbnailXrecordBecomesTheBmpBytes) {
  QVDbLayout* layout = drawing.addLayout(L"Sheet", drawing.paperSpace);
  qvtest::ChainBuilder chain;
  // The bytes of consecutive 310 groups are joined up to the first group of another code. Three
  // 0xAB and two 0xCD make five bytes; the four 0xEF after group 70 are left out.
  chain.bytes(310, QVDB::BinaryData(3, 0xAB)).bytes(310, QVDB::BinaryData(2, 0xCD)).int16(70, 1);
  chain.bytes(310, QVDB::BinaryData(4, 0xEF));
  QVDbXrecord* xrecord =
      layout->createXrecord(L"ADSK_XREC_LAYOUTTHUMBNAIL", static_cast<QVDB::DuplicateRecordCloning>(1));
  xrecord->setFromRbChain(*chain.chain());
  // The id is kept from before the conversion, because the record itself is erased by it.
  const QVDbObjectId xrecordId = xrecord->objectId();
  implOf(layout)->convertOnLoad(layout, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(29));
  const QVDB::BinaryData& bmp = implOf(layout)->m_thumbnail.bmp();
  EXPECT_EQ(std::vector<unsigned char>(bmp.begin(), bmp.end()),
            (std::vector<unsigned char>{0xAB, 0xAB, 0xAB, 0xCD, 0xCD}));
  // The buffer is reserved at no less than 32767 bytes, far beyond the five used, so the capacity
  // is checked and not the size.
  EXPECT_GE(bmp.capacity(), 32767u);
  EXPECT_TRUE(xrecordId.isErased());
  // The record was the only entry, so the emptied extension dictionary goes with it.
  EXPECT_TRUE(layout->extensionDictionary().isNull());
}

TEST_F(Layouts, ALaterFilesThumbnailXrecordGoesUnread) {
  QVDbLayout* layout = drawing.addLayout(L"Sheet", drawing.paperSpace);
  qvtest::ChainBuilder chain;
  chain.bytes(310, QVDB::BinaryData(3, 0xAB));
  layout->createXrecord(L"ADSK_XREC_LAYOUTTHUMBNAIL", static_cast<QVDB::DuplicateRecordCloning>(1))
      ->setFromRbChain(*chain.chain());
  // At version 31 the bytes are not taken over, but the record and the emptied extension
  // dictionary are removed all the same.
  implOf(layout)->convertOnLoad(layout, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31));
  EXPECT_TRUE(implOf(layout)->m_thumbnail.bmp().isEmpty());
  EXPECT_TRUE(layout->extensionDictionary().isNull());
}

TEST_F(Layouts, AnR2013ThumbnailComesFromTheDataStorage) {
  QVDbLayout* layout = drawing.addLayout(L"Sheet", drawing.paperSpace);
  // The bytes are filed under the layout's handle, which is how loading finds the ones that belong
  // to this layout.
  QVDbDatabaseImpl::getImpl(&drawing.db)
      ->dsRecordsSet()
      .addDsRecord(kDsThumbnailRecord, layout->objectId().handle(), QVDB::BinaryData(5, 0x89));
  // The same stored bytes are there in both rounds. Version 29 ignores them and version 31 takes
  // all five.
  for (int version : {29, 31}) {
    // Emptied first, so that bytes found afterwards come from this round.
    implOf(layout)->m_thumbnail.png().clear();
    implOf(layout)->convertOnLoad(layout, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(version));
    EXPECT_EQ(implOf(layout)->m_thumbnail.png().size(), version >= 30 ? 5u : 0u) << version;
  }
}

TEST_F(Layouts, OldFilesBuildThePaperSpaceListsAndBindTheirBlocks) {
  // The viewport numbered 2 is made first, so the viewport list in the order 1, 2 cannot be mere
  // creation order. The last argument, 0 before 1, agrees with the order of the activity list.
  QVDbViewport* two = drawing.addViewport(drawing.paperSpace, 2, 0);
  QVDbViewport* one = drawing.addViewport(drawing.paperSpace, 1, 1);
  QVDbLayout* layout = loose();
  implOf(layout)->m_blockTableRecordId = drawing.paperSpace;
  // A version 21 record holds no viewport list, so loading has to build both lists from the block
  // itself.
  implOf(layout)->convertOnLoad(layout, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(21));
  EXPECT_EQ(idsOf(implOf(layout)->m_viewports), (std::vector<QVDbObjectId>{one->objectId(), two->objectId()}));
  EXPECT_EQ(idsOf(implOf(layout)->m_activity), (std::vector<QVDbObjectId>{two->objectId(), one->objectId()}));
  // The overall viewport is the front entry of the viewport list and the active one the front
  // entry of the activity list, so each list's order carries meaning.
  EXPECT_EQ(layout->overallVportId(), one->objectId());
  EXPECT_EQ(layout->activeViewportId(), two->objectId());
  // loose() left the block unbound, so this binding was made by the conversion.
  EXPECT_EQ(drawing.blocks.bound[drawing.paperSpace], layout->objectId());
}

// --- limits and extents

TEST_F(Layouts, LimitsAndExtentsOfTheSpacesGoToTheHeader) {
  QVDbLayout* model = drawing.addLayout(L"Model", drawing.modelSpace);
  QVDbLayout* paper = drawing.addLayout(L"Sheet", drawing.paperSpace);
  QVDbLayout* other = drawing.addLayout(L"Other", drawing.addBlock());
  const QVDbDatabaseHeader& h = QVDbDatabaseImpl::getImpl(&drawing.db)->header();
  // The same four setters end in three places: the header's plain variables for model space, its P
  // variables for paper space, and the layout's own fields for any other block.
  for (QVDbLayout* layout : {model, paper, other}) {
    implOf(layout)->setLIMMIN(QVGePoint2d(1, 1));
    implOf(layout)->setLIMMAX(QVGePoint2d(2, 2));
    implOf(layout)->setEXTMIN(QVGePoint3d(3, 3, 3));
    implOf(layout)->setEXTMAX(QVGePoint3d(4, 4, 4));
  }
  EXPECT_EQ(h.m_LIMMIN, QVGePoint2d(1, 1));
  EXPECT_EQ(h.m_LIMMAX, QVGePoint2d(2, 2));
  EXPECT_EQ(h.m_EXTMIN, QVGePoint3d(3, 3, 3));
  EXPECT_EQ(h.m_EXTMAX, QVGePoint3d(4, 4, 4));
  EXPECT_EQ(h.m_PLIMMIN, QVGePoint2d(1, 1));
  EXPECT_EQ(h.m_PLIMMAX, QVGePoint2d(2, 2));
  EXPECT_EQ(h.m_PEXTMIN, QVGePoint3d(3, 3, 3));
  EXPECT_EQ(h.m_PEXTMAX, QVGePoint3d(4, 4, 4));
  // The layouts of the two spaces keep their own fields at zero, so the header is the one place
  // that holds these values.
  EXPECT_EQ(implOf(model)->m_limMax, QVGePoint2d(0, 0));
  EXPECT_EQ(implOf(paper)->m_extMin, QVGePoint3d(0, 0, 0));
  EXPECT_EQ(implOf(other)->m_limMin, QVGePoint2d(1, 1));
  EXPECT_EQ(implOf(other)->m_limMax, QVGePoint2d(2, 2));
  EXPECT_EQ(implOf(other)->m_extMin, QVGePoint3d(3, 3, 3));
  EXPECT_EQ(implOf(other)->m_extMax, QVGePoint3d(4, 4, 4));
  // Without a database there is no header to write to, and the value stays in the layout.
  QVDbLayout fresh;
  implOf(&fresh)->setLIMMAX(QVGePoint2d(5, 5));
  EXPECT_EQ(implOf(&fresh)->m_limMax, QVGePoint2d(5, 5));
}

// --- the file of a layout's drawing

TEST_F(Layouts, ALayoutNameBecomesAFileNameThatStaysInItsFolder) {
  // Separators and control characters become a percent sign and two hexadecimal digits. The
  // percent sign is escaped too ("%c" gives "%25c"), so an escape cannot be confused with text
  // from the name. Dots, spaces and the non-ASCII letter stay.
  struct Case {
    const wchar_t* name;
    const wchar_t* file;
  } cases[] = {
      {L"Model", L"Model"},
      {L"Sheet 1 - Plan_A.b", L"Sheet 1 - Plan_A.b"},
      {L"../../etc/passwd", L"..%2F..%2Fetc%2Fpasswd"},
      {L"a\\b%c", L"a%5Cb%25c"},
      {L"\u00c4rger", L"\u00c4rger"},
      {L"x\ty", L"x%09y"},
      {L"", L""},
  };
  QVDbLayout* layout = drawing.addLayout(L"Sheet", drawing.paperSpace);
  // At most 3 characters, 16 digits, 4 characters and the terminator are needed, 24 in all, so 32
  // are enough for any 64-bit handle.
  wchar_t suffix[32];
  std::swprintf(suffix, 32, L"_0x%llx.xml",
                static_cast<unsigned long long>(static_cast<std::uint64_t>(drawing.paperSpace.handle())));
  for (const Case& c : cases) {
    // Set directly, because the public setter refuses slashes and the empty name for a layout in
    // the dictionary.
    implOf(layout)->m_layoutName = c.name;
    EXPECT_EQ(implOf(layout)->drawingFileName(), QVDB::String(c.file) + suffix);
  }
  implOf(layout)->m_layoutName = L"Model";
  // Without a block the handle in the name is 0; a file name is still given.
  implOf(layout)->m_blockTableRecordId = QVDbObjectId();
  EXPECT_EQ(implOf(layout)->drawingFileName(), L"Model_0x0.xml");
}

// --- tab selection and class

TEST_F(Layouts, TheTabSelectionIsAStateBit) {
  QVDbLayout layout;
  EXPECT_FALSE(layout.getTabSelected());
  // Two other bits are set beforehand. Selecting turns 0x6 into 0x7 and deselecting gives 0x6
  // again, so only the lowest bit may change.
  implOf(&layout)->m_layoutState = 0x6;
  layout.setTabSelected(true);
  EXPECT_TRUE(layout.getTabSelected());
  EXPECT_EQ(implOf(&layout)->m_layoutState, 0x7);
  layout.setTabSelected(false);
  EXPECT_EQ(implOf(&layout)->m_layoutState, 0x6);
}

TEST_F(Layouts, TheClassIsRegisteredUnderItsType) {
  QVRxClass* cls = QVDbLayout::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbLayout");
  EXPECT_EQ(cls->dxfName(), L"LAYOUT");
  EXPECT_EQ(cls->myParent(), QVDbPlotSettings::desc());
  QVDB::MaintenanceReleaseVersion maintenance{};
  // The call gives two results: the version is returned, and the maintenance release is written
  // through the pointer.
  EXPECT_EQ(static_cast<int>(cls->getClassVersion(&maintenance)), 22);
  EXPECT_EQ(static_cast<int>(maintenance), 42);
  EXPECT_EQ(cls->proxyFlags(), 0u);
  // The class must also be found by its number in the DWG class map, not only by its name.
  EXPECT_EQ(dwgClassMapDesc(static_cast<unsigned short>(82)), cls);
  QVDbLayout layout;
  EXPECT_EQ(layout.queryX(cls), &layout);
  // A query for the parent class gives the same object, so a layout can be used wherever plot
  // settings are expected.
  EXPECT_EQ(layout.queryX(QVDbPlotSettings::desc()), &layout);
  EXPECT_EQ(layout.isA(), cls);
}

TEST_F(Layouts, OperationsThatAreNotImplementedSaySo) {
  QVDbLayout* layout = drawing.addLayout(L"Sheet", drawing.paperSpace);
  QVGePoint3d p3;
  QVGePoint2d p2;
  QVGeExtents3d e3;
  QVGeExtents2d e2;
  QVDB::String name;
  wchar_t* text = nullptr;
  QVDB::BinaryData bytes;
  const std::function<void()> calls[] = {
      [&] { layout->setBlockTableRecordId(drawing.addBlock()); },
      [&] { layout->thumbnailBitmap(); },
      [&] { layout->setThumbnailBitmap(nullptr); },
      [&] { layout->subSetAttributes(nullptr); },
      [&] { layout->subWorldDraw(nullptr); },
      [&] { layout->subViewportDraw(nullptr); },
      [&] { layout->getGeomExtents(e3); },
      [&] { layout->annoAllVisible(); },
      [&] { layout->setAnnoAllVisible(true); },
      [&] { layout->getExtents(p3, p3); },
      [&] { layout->getExtents(e3); },
      [&] { layout->getLayoutName(text); },
      [&] { layout->getLimits(p2, p2); },
      [&] { layout->getLimits(e2); },
      [&] { layout->getName(name); },
      [&] { layout->getPreviewImage(bytes); },
      [&] { layout->getThumbnail(bytes); },
      [&] { layout->initialize(); },
      [&] { layout->setPreviewImage(bytes); },
      [&] { layout->setThumbnail(bytes); },
      [&] { layout->erase(true); },
  };
  // The calls have no names, so their position in the list is printed to tell which one failed.
  int index = 0;
  for (const auto& call : calls) {
    EXPECT_NE(thrownText(call).find("is not implemented"), std::string::npos) << index;
    ++index;
  }
  // Setting the block and erasing are among the refused calls. They must throw before changing
  // anything, so the layout keeps its block and is not erased.
  EXPECT_EQ(layout->getBlockTableRecordId(), drawing.paperSpace);
  EXPECT_FALSE(layout->isErased());
}

}  // namespace
