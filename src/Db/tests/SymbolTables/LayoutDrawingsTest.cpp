// The shared DWG drawings: their layouts (the model layout first, then the
// sheets in tab order) with their blocks, plot settings and active
// viewports, and their named views, the same after a DWG save and read.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewTableIterator.h>
#include <QV/Db/DbViewTableRecord.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "QvTestData.h"
#include "SymbolTables/DbLayoutImpl.h"
#include "SymbolTables/DbViewTableRecordImpl.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// What the test needs to know of one layout. The ids have meaning only within their own database,
// so they are checked against that database alone; the two drawings are compared through the text
// in line.
struct Sheet {
  int tabOrder = 0;
  bool model = false;
  QVDbObjectId block;
  size_t viewports = 0;
  QVDbObjectId active;
  // The block's record names this layout, and lists the active viewport
  // among its entities.
  bool boundBack = false;
  bool activeInBlock = false;
  // Every field a save keeps.
  std::string line;
};

std::string text(const QVDB::String& s) { return Log::wconv(s.c_str()); }

// The layouts of the layout dictionary, in tab order.
std::vector<Sheet> sheets(QVDbDatabase& db) {
  std::vector<Sheet> out;
  auto* dictionary = db.getLayoutDictionaryId(false).openObject<QVDbDictionary>();
  // The check only records a failure, because a gtest ASSERT cannot be used in a function that
  // returns a value. The explicit null test after it prevents the dereference, and the same
  // pairing is used for each layout and view.
  EXPECT_NE(dictionary, nullptr);
  if (dictionary == nullptr)
    return out;
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  for (; !it->done(); it->next()) {
    auto* layout = dynamic_cast<QVDbLayout*>(it->objectId().openObject());
    EXPECT_NE(layout, nullptr) << Log::wconv(it->name());
    if (layout == nullptr)
      continue;
    const QVDbLayoutImpl* l = QVDbLayoutImpl::getImpl(layout);
    Sheet sheet;
    sheet.tabOrder = layout->getTabOrder();
    sheet.model = layout->modelType();
    sheet.block = layout->getBlockTableRecordId();
    sheet.viewports = layout->getViewportArray().size();
    sheet.active = layout->activeViewportId();
    // If the block does not open, boundBack and activeInBlock keep their false defaults, so a
    // missing block surfaces later as a layout that is not bound back.
    if (auto* record = sheet.block.openObject<QVDbBlockTableRecord>()) {
      sheet.boundBack = record->getLayoutId() == layout->objectId();
      const QVArray<QVDbObjectId>& entities = QVDbBlockTableRecordImpl::getImpl(record)->entityIds();
      // Says something only when there is an active viewport, so the test looks at it after
      // checking that the id is not null.
      sheet.activeInBlock = std::find(entities.begin(), entities.end(), sheet.active) != entities.end();
    }
    // The getters fill these through references. Starting from zero keeps the text well defined
    // even for a value that a getter leaves alone.
    double width = 0, height = 0, left = 0, bottom = 0, right = 0, top = 0;
    layout->getPlotPaperSize(width, height);
    layout->getPlotPaperMargins(left, bottom, right, top);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    layout->getPlotWindowArea(xmin, ymin, xmax, ymax);
    double numerator = 0, denominator = 0, scale = 0;
    layout->getCustomPrintScale(numerator, denominator);
    layout->getStdScale(scale);
    char fields[1024];
    // Seventeen significant digits are enough to tell any two doubles apart, so a change in the
    // last bit shows in the text. Bit 0x400 is masked out of the plot flags and may differ: 0x6B0
    // and 0x2B0 both print as 688. The strings made by text() live until the call ends, which
    // keeps their c_str() pointers valid. Text beyond the buffer is cut off, not written past its
    // end.
    std::snprintf(fields, sizeof fields,
                  "%s | tab %d | %s | page '%s' | device '%s' | media '%s' | paper %.17g x %.17g margins %.17g "
                  "%.17g %.17g %.17g | type %d rotation %d units %d | scale %d %.17g custom %.17g:%.17g | window "
                  "%.17g,%.17g %.17g,%.17g | view '%s' | styles '%s' | flags %u %u | limits %.17g,%.17g %.17g,%.17g "
                  "| extents %.17g,%.17g,%.17g %.17g,%.17g,%.17g | shade %d %d %d",
                  text(layout->getLayoutName()).c_str(), sheet.tabOrder, sheet.model ? "model" : "paper",
                  text(layout->getPlotSettingsName()).c_str(), text(layout->getPlotCfgName()).c_str(),
                  text(layout->getCanonicalMediaName()).c_str(), width, height, left, bottom, right, top,
                  layout->plotType(), layout->plotRotation(), layout->plotPaperUnits(), layout->stdScaleType(), scale,
                  numerator, denominator, xmin, ymin, xmax, ymax, text(layout->getPlotViewName()).c_str(),
                  text(layout->getCurrentStyleSheet()).c_str(), l->m_plotLayoutFlags & ~0x400u, l->m_layoutFlags,
                  l->m_limMin.x, l->m_limMin.y, l->m_limMax.x, l->m_limMax.y, l->m_extMin.x, l->m_extMin.y,
                  l->m_extMin.z, l->m_extMax.x, l->m_extMax.y, l->m_extMax.z, l->m_shadePlot, l->m_shadePlotResLevel,
                  l->m_shadePlotCustomDpi);
    sheet.line = fields;
    out.push_back(sheet);
  }
  // The dictionary is not walked in tab order, so the model layout reaches the front only through
  // this sort. Being stable, it leaves layouts with equal tab numbers in dictionary order.
  std::stable_sort(out.begin(), out.end(), [](const Sheet& a, const Sheet& b) { return a.tabOrder < b.tabOrder; });
  return out;
}

std::vector<std::string> lines(const std::vector<Sheet>& sheets) {
  std::vector<std::string> out;
  for (const Sheet& sheet : sheets)
    out.push_back(sheet.line);
  return out;
}

// One line of text for each named view, in table order, so a changed order counts as a difference
// as well. A view table that cannot be opened gives an empty list without recording a failure.
std::vector<std::string> views(QVDbDatabase& db) {
  std::vector<std::string> out;
  QVDbViewTable* table = nullptr;
  if (db.getViewTable(table, QVDB::kForRead) != QVDB::eOk)
    return out;
  QVDbViewTableIterator* raw = nullptr;
  table->newIterator(raw);
  // newIterator() hands over a raw pointer, and from here on it is released on each way out of the
  // function.
  std::unique_ptr<QVDbViewTableIterator> it(raw);
  for (; !it->done(); it->step()) {
    QVDbViewTableRecord* view = nullptr;
    it->getRecord(view);
    EXPECT_NE(view, nullptr);
    if (view == nullptr)
      continue;
    const QVDbViewTableRecordImpl* v = QVDbViewTableRecordImpl::getImpl(view);
    char fields[512];
    std::snprintf(fields, sizeof fields, "%s %s h %.17g w %.17g c %.17g,%.17g t %.17g,%.17g,%.17g lens %.17g mode %u "
                  "render %u ucs %d",
                  text(view->getName()).c_str(), view->isPaperspaceView() ? "paper" : "model", view->height(),
                  view->width(), view->centerPoint().x, view->centerPoint().y, view->target().x, view->target().y,
                  view->target().z, view->lensLength(), v->m_viewInfo.m_viewMode, v->m_viewInfo.m_renderMode,
                  v->m_ucsSavedWithViewport ? 1 : 0);
    out.push_back(fields);
  }
  return out;
}

class LayoutDrawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override {
    // Done before the test body reads any drawing.
    qvtest::registerObjectClasses();
    // The process id keeps test processes that run at the same time out of each other's directory.
    // Within one process the tests run in turn, and each removes the directory when it ends, even
    // after a failure or a skip.
    dir = std::filesystem::temp_directory_path() / ("qv_layouts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

// Reads a drawing, describes its layouts and views as text, saves it, reads the result into a
// second database and expects the same text. The structural checks run on the source first, so a
// drawing that was already inconsistent is not blamed on the save.
TEST_P(LayoutDrawings, SheetsAndViewsSurviveASave) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // A drawing that asks for recovery still counts as read and goes through the whole test. Any
  // other failure skips the test, since there is nothing to compare.
  if (read != QVDB::eOk && read != QVDB::eDwgNeedsRecovery)
    GTEST_SKIP() << "does not open: " << read;
  // R14 drawings may come without layouts: they are made after reading.
  const bool hasLayouts = !source.getLayoutDictionaryId(false).isNull();
  if (!hasLayouts) {
    // AC1014 is the version mark of R14, the only one allowed to arrive without a layout
    // dictionary.
    EXPECT_EQ(d.version, "AC1014");
  }
  // Empty for a drawing without layouts, which turns the loops below into no-ops. Only the views
  // are then compared.
  const std::vector<Sheet> before = hasLayouts ? sheets(source) : std::vector<Sheet>();
  if (hasLayouts) {
    // Stops the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(before.empty());
  }
  // The model layout first, on the model space block; every sheet has a
  // block of its own.
  if (hasLayouts) {
    EXPECT_TRUE(before.front().model) << before.front().line;
    EXPECT_EQ(before.front().block, source.getModelSpaceId());
  }
  // Starts at 1 because slot 0 holds the model layout; all others must be paper layouts on a block
  // different from that one.
  for (size_t i = 1; i < before.size(); ++i) {
    EXPECT_FALSE(before[i].model) << before[i].line;
    EXPECT_FALSE(before[i].block.isNull()) << before[i].line;
    EXPECT_NE(before[i].block, before.front().block) << before[i].line;
    // A sheet with viewports has an active one, which its block lists.
    if (before[i].viewports != 0) {
      EXPECT_FALSE(before[i].active.isNull()) << before[i].line;
    }
    if (!before[i].active.isNull()) {
      EXPECT_TRUE(before[i].activeInBlock) << before[i].line;
    }
  }
  // Every layout's block is bound back to it (R14 files through the load).
  for (const Sheet& sheet : before)
    EXPECT_TRUE(sheet.boundBack) << sheet.line;
  // Taken before saveAs() runs, so the expected text describes the drawing as it was read.
  const std::vector<std::string> viewLines = views(source);

  const std::filesystem::path saved = dir / "saved.dwg";
  ASSERT_EQ(source.saveAs(saved.wstring().c_str(), nullptr), QVDB::eOk);
  // A fresh database, so whatever it reports can only have come through the saved file.
  QVDbDatabase copy(false, true);
  const QVDB::ErrorStatus again = copy.ReadFile(saved.wstring().c_str());
  ASSERT_TRUE(again == QVDB::eOk || again == QVDB::eDwgNeedsRecovery) << again;
  if (hasLayouts) {
    const std::vector<Sheet> after = sheets(copy);
    // Compares number, order and content of the layouts at once. The ids are left out, and the
    // binding between layout and block is checked anew inside the copy.
    EXPECT_EQ(lines(after), lines(before));
    for (const Sheet& sheet : after)
      EXPECT_TRUE(sheet.boundBack) << sheet.line;
  }
  EXPECT_EQ(views(copy), viewLines);
}

// Makes one test for each drawing in the list. DrawingName supplies the suffix of the test name,
// which gtest requires to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Shared, LayoutDrawings, ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {})),
                         qvtest::DrawingName());

}  // namespace
