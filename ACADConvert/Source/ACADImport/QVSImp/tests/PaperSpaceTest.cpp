// The reader's paper space: the tab-ordered layout list, the layouts read
// side by side, their extents and the viewports worth converting.
#include "ACADRead/Acadstr.h"
#include "ACADRead/ifc/ITuning.h"
#include "ImpHostAppServicesWraper.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLayoutManager.h>
#include <QV/Db/DbViewport.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbViewport.h>
#include <QV/Wrapper/WrapHelper.h>
#include <QvPython.h>
#include <QvTestData.h>

namespace {

// A small in-memory drawing with two layouts goes through the reader's paper-space calls, and the
// reader's own counters and shifts are compared with numbers worked out by hand. The fixture wraps
// the drawing in the facade the reader expects and hands the reader its tuning once, after which
// the tests put viewports and lines into the layouts' blocks and call the reader directly. The
// list in the tuning chooses which layouts are read, and a read empties it, so it has to be filled
// again before the next one. The parameterized tests at the end run the same calls on shared
// drawing files, some with broken layouts.
class PaperSpace : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    ASSERT_TRUE(CreateInterfaceReadACAD(&reading_, services_));
    reader_ = static_cast<ACAD_Reading*>(reading_);
    db_ = imptest::newDrawing();
    wrapped_ = std::make_unique<OdDbDatabase>(static_cast<QVRxObject*>(db_.get()));
    ACADIFC_Unknow* created = nullptr;
    ASSERT_TRUE(CreateInterfaceAcadTuning(&created));
    void* tuning = nullptr;
    // The pointer comes back untyped and is cast straight to the tuning interface, so the number
    // asked for here and the cast below have to stay a pair.
    ASSERT_TRUE(created->QueryInterface(7, &tuning));
    tuning_ = static_cast<ACADIFC_Tuning*>(tuning);
    tuning_->SetUpdateLayoutExtents(true);
    // An empty input only hands the reader its tuning.
    ASSERT_TRUE(reading_->ReadAcadFileTo2D(L"", L"", *tuning_, nullptr, false));
    // This gives up only the reference from creation. The one obtained through QueryInterface
    // stays in tuning_ until TearDown releases it.
    created->ExtRelease();
  }
  void TearDown() override {
    // The wrapper is built on db_'s raw pointer, so it goes first. The drawing itself lives on
    // until the next SetUp replaces it or the fixture is destroyed.
    wrapped_.reset();
    if (reading_)
      reading_->ExtRelease();
    // The pointers are cleared because one test calls TearDown and SetUp itself. If that SetUp
    // stopped at an assertion, the framework's own TearDown would otherwise release the old
    // objects a second time.
    reading_ = nullptr;
    if (tuning_)
      tuning_->ExtRelease();
    tuning_ = nullptr;
    ImportTest::TearDown();
  }

  // One of the new drawing's two layouts and its block.
  QVDbObjectId layout(const wchar_t* name, QVDbObjectId* block = nullptr) {
    // A missing layout fails the test without ending it: the invalid id is still returned and the
    // caller's block id stays untouched.
    QVDbLayoutManager manager;
    const QVDbObjectId id = manager.findLayoutNamed(name, db_.get());
    EXPECT_TRUE(id.isValid());
    if (block && id.isValid())
      *block = id.openObject<QVDbLayout>(QVDB::kForRead)->getBlockTableRecordId();
    return id;
  }
  static void setTab(const QVDbObjectId& id, int tab) { id.openObject<QVDbLayout>(QVDB::kForWrite)->setTabOrder(tab); }
  // The engine's viewport takes no frame yet: a new one sits on the origin
  // with no size.
  static QVDbObjectId addViewport(const QVDbObjectId& block, bool on = true) {
    auto* viewport = new QVDbViewport;
    if (!on)
      viewport->setOff();
    QVDbObjectId id;
    block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite)->appendAcDbEntity(id, viewport);
    return id;
  }
  // Only x varies. Each line runs from y = 10 to y = 20 at z = 0, which the extents test relies
  // on.
  static void addLine(const QVDbObjectId& block, double x0, double x1) {
    QVDbObjectId id;
    block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite)
        ->appendAcDbEntity(id, new QVDbLine(QVGePoint3d(x0, 10, 0), QVGePoint3d(x1, 20, 0)));
  }
  // Fills a list of its own instead of the one in the tuning, so looking at the layouts does not
  // choose what ReadFromPaperSpace takes.
  std::vector<sLayout> layouts() const {
    std::vector<sLayout> result;
    reader_->GetLayouts(*wrapped_, result);
    return result;
  }

  ImpServiceWraper services_;
  ACADIFC_AcadReading* reading_ = nullptr;
  // The same object as reading_, seen as its concrete class to reach the calls the interface
  // lacks. It holds no reference of its own, so only reading_ is released.
  ACAD_Reading* reader_ = nullptr;
  ACADIFC_Tuning* tuning_ = nullptr;
  std::unique_ptr<QVDbDatabase> db_;
  // Declared after db_, so it is destroyed before the drawing it points into.
  std::unique_ptr<OdDbDatabase> wrapped_;
};

// Places are the tab orders less one: Layout1 at tab 1 gets number 0, and Layout2, set to tab 2,
// gets number 1.
TEST_F(PaperSpace, LayoutsFollowTabOrderWithoutTheModel) {
  layout(L"Layout1");
  const QVDbObjectId second = layout(L"Layout2");
  setTab(second, 2);
  const std::vector<sLayout> found = layouts();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(found[0].m_bRead);
  EXPECT_EQ(found[0].m_number, 0u);
  EXPECT_EQ(found[0].m_name, L"Layout1");
  EXPECT_TRUE(found[1].m_bRead);
  EXPECT_EQ(found[1].m_number, 1u);
  EXPECT_EQ(found[1].m_name, L"Layout2");
  EXPECT_TRUE(reader_->UnplacedLayouts().empty());
}

// A tab order out of range or taken twice is reported; the layouts that
// have their place are still read.
TEST_F(PaperSpace, GapInTabOrdersKeepsTheValidLayouts) {
  struct Case {
    const char* what;
    int secondTab;
  };
  // With two layouts the usable tab orders are 1 and 2, so 7 falls outside them and 1 collides
  // with Layout1.
  for (const Case& c : {Case{"out of range", 7}, Case{"taken", 1}}) {
    SCOPED_TRACE(c.what);
    // A fresh drawing and reader for each case.
    TearDown();
    SetUp();
    QVDbObjectId firstBlock;
    layout(L"Layout1", &firstBlock);
    QVDbObjectId secondBlock;
    const QVDbObjectId second = layout(L"Layout2", &secondBlock);
    setTab(second, c.secondTab);
    addViewport(firstBlock);
    addLine(firstBlock, 0, 10);
    addViewport(secondBlock);
    addLine(secondBlock, 0, 10);
    const std::vector<sLayout> found = layouts();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].m_name, L"Layout1");
    ASSERT_EQ(reader_->UnplacedLayouts().size(), 1u);
    EXPECT_EQ(reader_->UnplacedLayouts()[0], L"Layout2");
    // The counter runs on over the reader's life, so only the difference counts. Layout2 holds a
    // viewport and a line as well, so reading it too would give 4 instead of 2.
    const int before = reader_->GetCurrentObjNumb();
    EXPECT_TRUE(reader_->ReadFromPaperSpace(*wrapped_));
    // Layout1's overall viewport and line.
    EXPECT_EQ(reader_->GetCurrentObjNumb() - before, 2);
    EXPECT_TRUE(tuning_->GetLayouts().empty());
  }
}

// A layout's shift is the running offset less its own left edge. Layout1 spans x from 0 to 420 and
// Layout2, once filled, from 100 to 397. Read after the first, Layout2 shifts by 420 - 100 = 320;
// read alone, by 0 - 100 = -100. While it is empty it has no edge to subtract, and the offset of
// 420 stands.
TEST_F(PaperSpace, LayoutsLieSideBySide) {
  QVDbObjectId firstBlock;
  layout(L"Layout1", &firstBlock);
  QVDbObjectId secondBlock;
  setTab(layout(L"Layout2", &secondBlock), 2);
  addViewport(firstBlock);
  addLine(firstBlock, 0, 420);
  addViewport(secondBlock);
  struct Case {
    const char* what;
    bool secondHasLine;
    std::vector<bool> read;
    double lastShift;
  };
  // The cases share one drawing, so Layout2's line is added once and stays. The case with the
  // empty layout therefore has to come first.
  bool secondFilled = false;
  // The shift left is the last layout read's.
  for (const Case& c : {Case{"empty one at the running offset", false, {true, true}, 420},
                        Case{"first", true, {true, false}, 0}, Case{"second after the first", true, {true, true}, 320},
                        Case{"second alone", true, {false, true}, -100}}) {
    SCOPED_TRACE(c.what);
    if (c.secondHasLine && !secondFilled) {
      addLine(secondBlock, 100, 397);
      secondFilled = true;
    }
    // A reference to the tuning's own list: the flags set below are what the reader sees. Each
    // case fills it anew because the read before has emptied it.
    std::vector<sLayout>& chosen = tuning_->GetLayouts();
    reader_->GetLayouts(*wrapped_, chosen);
    ASSERT_EQ(chosen.size(), 2u);
    for (std::size_t i = 0; i < chosen.size(); ++i)
      chosen[i].m_bRead = c.read[i];
    EXPECT_TRUE(reader_->ReadFromPaperSpace(*wrapped_));
    EXPECT_DOUBLE_EQ(reader_->GetCurrentLayoutShift(), c.lastShift);
    EXPECT_TRUE(chosen.empty());
    // The matrix stack is static and shared by all readers, so a matrix left on it would shift
    // whatever is converted next.
    EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), 0u);
  }
}

// The list is matched to the drawing's layouts by count. With a third entry for two layouts the
// read is refused before any object is made, and the list is still emptied so that the stale
// choice cannot reach the next read.
TEST_F(PaperSpace, ChosenListOfAnotherSizeReadsNothingAndIsEmptied) {
  QVDbObjectId block;
  layout(L"Layout1", &block);
  addViewport(block);
  addLine(block, 0, 10);
  std::vector<sLayout>& chosen = tuning_->GetLayouts();
  reader_->GetLayouts(*wrapped_, chosen);
  chosen.push_back(chosen.front());
  const int before = reader_->GetCurrentObjNumb();
  EXPECT_FALSE(reader_->ReadFromPaperSpace(*wrapped_));
  EXPECT_EQ(reader_->GetCurrentObjNumb(), before);
  EXPECT_TRUE(chosen.empty());
}

// A layout without its overall viewport is passed over, not treated as an error: the read still
// returns true.
TEST_F(PaperSpace, LayoutWithoutOverallViewportIsNeitherReadNorCounted) {
  QVDbObjectId block;
  layout(L"Layout1", &block);
  addLine(block, 0, 10);
  EXPECT_EQ(reader_->CntEntityInPaperSpace(*wrapped_), 0);
  const int before = reader_->GetCurrentObjNumb();
  EXPECT_TRUE(reader_->ReadFromPaperSpace(*wrapped_));
  EXPECT_EQ(reader_->GetCurrentObjNumb(), before);
}

// One viewport and 19 lines make 20 objects, and a tenth of that adds 2. Layout2 has no viewport
// here and so adds nothing.
TEST_F(PaperSpace, CountIsTheLayoutsObjectsAndATenth) {
  QVDbObjectId block;
  layout(L"Layout1", &block);
  addViewport(block);
  for (int i = 0; i < 19; ++i)
    addLine(block, 0, 10);
  // The viewport counts model space's objects too, here none.
  EXPECT_EQ(reader_->CntEntityInPaperSpace(*wrapped_), 20 + 2);
}

TEST_F(PaperSpace, ExtentsOfBlocksThatHoldThemselvesEnd) {
  QVDbObjectId block;
  layout(L"Layout1", &block);
  const QVDbObjectId overall = addViewport(block);
  const QVDbObjectId inner = imptest::addBlock(*db_, L"Loop");
  addLine(inner, 5, 30);
  // Loop now contains a reference to itself, so a walk that followed references without a stop
  // would never return.
  imptest::addReference(*inner.openObject<QVDbBlockTableRecord>(QVDB::kForWrite), inner);
  imptest::addReference(*block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite), inner);
  // The smart pointer is kept in a variable because overallViewport is a bare pointer into the
  // object it holds.
  OdDbObjectPtr overallObject = WrapHelper::ToOd(overall).openObject(OdDb::kForRead);
  auto* overallViewport = dynamic_cast<OdDbViewport*>(overallObject.get());
  ASSERT_NE(overallViewport, nullptr);
  auto extentsOf = [&]() {
    OdDbObjectPtr blockObject = WrapHelper::ToOd(block).openObject(OdDb::kForRead);
    auto* record = dynamic_cast<OdDbBlockTableRecord*>(blockObject.get());
    QVGeExtents3d extents;
    if (record)
      reader_->CalcGab(*record, extents, overallViewport);
    return extents;
  };
  QVGeExtents3d extents = extentsOf();
  ASSERT_TRUE(extents.isValidExtents());
  // The overall viewport adds nothing.
  EXPECT_DOUBLE_EQ(extents.minPoint().x, 5);
  // These are the bounds of the line inside Loop: the references leave its coordinates as they
  // are, and the inner reference widens nothing.
  EXPECT_DOUBLE_EQ(extents.maxPoint().x, 30);
  EXPECT_DOUBLE_EQ(extents.minPoint().y, 10);
  EXPECT_DOUBLE_EQ(extents.maxPoint().z, 0);
  // Another viewport adds its frame, unbounded in z.
  addViewport(block);
  // The new viewport has no size and sits on the origin, so it pulls the minimum from (5, 10) to
  // (0, 0). In z it spans the whole range of a double.
  extents = extentsOf();
  EXPECT_DOUBLE_EQ(extents.minPoint().x, 0);
  EXPECT_DOUBLE_EQ(extents.minPoint().y, 0);
  EXPECT_DOUBLE_EQ(extents.maxPoint().z, 1.7976931348623157e308);
  EXPECT_DOUBLE_EQ(extents.minPoint().z, -1.7976931348623157e308);
}

// Only the refusals can be shown while the engine's viewport takes no frame.
TEST_F(PaperSpace, SwitchedOffOrOnTheOriginViewportIsNotValid) {
  QVDbObjectId block;
  layout(L"Layout1", &block);
  addViewport(block);
  // The extents surround the origin, where the new viewports lie, so lying off the sheet is no
  // ground for refusing them.
  reader_->GetCurrentBlockForLayerExt() = QVGeExtents3d(QVGePoint3d(-10, -10, -1), QVGePoint3d(420, 297, 1));
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "on the origin" : "switched off");
    OdDbObjectPtr object = WrapHelper::ToOd(addViewport(block, on)).openObject(OdDb::kForRead);
    auto* viewport = dynamic_cast<OdDbViewport*>(object.get());
    ASSERT_NE(viewport, nullptr);
    EXPECT_FALSE(reader_->IsValidViewport(*viewport));
  }
}

}  // namespace

namespace {

// Prints the layout names in tab order without the model, one a line, for the drawing given as the
// first argument. It gives an order worked out independently of the reader.
constexpr const char* kEzdxfLayoutNames =
    "import sys, ezdxf\n"
    "doc = ezdxf.readfile(sys.argv[1])\n"
    "for name in doc.layouts.names_in_taborder():\n"
    "    if name != 'Model': print(name)\n";

std::vector<qvtest::Drawing> layoutDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    for (const char* name :
         {"examples_dxf/viewport_frozen_layers.dxf", "integration_tests/data/layout_broken_links.dxf",
          "integration_tests/data/layout_broken_links_2.dxf", "integration_tests/data/layout_missing_block_record.dxf",
          "integration_tests/data/layout_missing_block_definition.dxf", "integration_tests/data/no_layouts.dxf",
          "test/test-data/example_2000.dwg"})
      if (d.path == name)
        return true;
    return false;
  });
}

class LayoutDrawings : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

// Layout names follow the tab order; a drawing whose layouts are damaged is
// read as far as it goes, never past its end.
TEST_P(LayoutDrawings, LayoutsFollowTabOrderAndReadToTheEnd) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  ImpServiceWraper services;
  ACADIFC_AcadReading* reading = nullptr;
  ASSERT_TRUE(CreateInterfaceReadACAD(&reading, services));
  auto* reader = static_cast<ACAD_Reading*>(reading);
  // The status is not tested: a damaged drawing may yield no database at all, and the test then
  // only releases the reader.
  auto [status, db] = services.ReadFile(std::wstring(file.begin(), file.end()).c_str());
  if (db) {
    std::vector<sLayout> found;
    reader->GetLayouts(*db, found);
    if (d.path == "examples_dxf/viewport_frozen_layers.dxf" && qvtest::haveEzdxf()) {
      std::vector<std::wstring> expected;
      for (const std::string& line : qvtest::pythonOutput(kEzdxfLayoutNames, std::vector<std::string>{file}))
        expected.emplace_back(line.begin(), line.end());
      // Without this, a script that printed nothing would agree with a reader that found nothing.
      EXPECT_FALSE(expected.empty());
      std::vector<std::wstring> names;
      for (const sLayout& l : found)
        names.push_back(l.m_name);
      EXPECT_EQ(names, expected);
    }
    // Strictly rising numbers mean that no two layouts share a place. An empty list or a single
    // layout passes.
    for (std::size_t i = 1; i < found.size(); ++i)
      EXPECT_LT(found[i - 1].m_number, found[i].m_number);
    // The result is left open, since a damaged drawing may be refused. What counts is that nothing
    // is thrown and the matrix stack ends empty.
    EXPECT_NO_THROW(reader->ReadFromPaperSpace(*db));
    EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), 0u);
    // The database came from services.ReadFile and goes back to the same object, before the reader
    // is released.
    services.CloseDB(db);
  }
  reading->ExtRelease();
}

INSTANTIATE_TEST_SUITE_P(Shared, LayoutDrawings, ::testing::ValuesIn(layoutDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
