// The converter object and one conversion: the version rule, the checks
// before anything is written, cancellation, failures, and what Tarven gets
// back after each of them.
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpPrimaryItemFactory.h"
#include "ExpParam/ExpDXFDWGSettings.h"
#include "ExpTarvenConverter.h"
#include "QVSExpMain.h"

#include <QV/Wrapper/Memory.h>
#include <QvFileNames.h>
#include <QvPython.h>

#include <fstream>
#include <malloc.h>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using exportcore::ExportCoreTest;
namespace fs = std::filesystem;

class Converter : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    converter_ = ExpTarvenConverter::GetConverter();
  }
  void TearDown() override {
    converter_.reset();
    ExportCoreTest::TearDown();
  }
  // The settings of the type, left unsaved.
  static ExpDXFDWGSettingsPtr settingsOf(ExpDXFDWGSettingsBase::SettingsType type) {
    ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(type);
    settings->SetTemporarySettings(true);
    return settings;
  }
  // The current document with one line on a layer "Walls", saved.
  std::wstring sourceDocument() {
    tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentFragment);
    tvapi::IViewPtr view = viewsOf(doc)->GetItem(0);
    tvapi::ILayerPtr walls = view->GetLayers()->Add();
    walls->SetName(L"Walls");
    walls->SetColor(0x0000FF);
    walls->Update();
    view->SetCurrentLayerNumber(walls->GetNumber());
    line(view, 0, 0, 10, 0);
    const std::wstring file = path("source.frw").wstring();
    EXPECT_TRUE(doc->SaveAs(file));
    return file;
  }
  bool perform(const std::wstring& src, const fs::path& dst, ExpDXFDWGSettingsBase::SettingsType type,
               bool show = false) {
    ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(type);
    return converter_->PerformConversion(src, dst.wstring(), *settings, show);
  }

  ExpConverterPtr converter_;
};

TEST_F(Converter, TheVersionRule) {
  const std::pair<int, int> table[] = {{3, 33}, {4, 23}, {5, 25}, {6, 27}, {7, 29}, {8, 31}, {9, 33}, {10, 33}};
  for (const auto& [version, dwg] : table)
    EXPECT_EQ(ExpTarvenConverter::GetDwgVersion(version), dwg) << version;
}

TEST_F(Converter, OneConverterCountedAndUnloadableOnlyWithoutSettings) {
  EXPECT_EQ(converter_->UseCount(), 1u);
  EXPECT_TRUE(converter_->CanUnloadLibrary());
  {
    ExpConverterPtr again = ExpTarvenConverter::GetConverter();
    EXPECT_EQ(again.get(), converter_.get());
    EXPECT_EQ(converter_->UseCount(), 2u);
    EXPECT_FALSE(converter_->CanUnloadLibrary());
  }
  ExpDXFDWGSettingsPtr held = settingsOf(ExpDXFDWGSettingsBase::st_DWG);
  EXPECT_FALSE(converter_->CanUnloadLibrary());
  held.reset();
  EXPECT_TRUE(converter_->CanUnloadLibrary());
  EXPECT_FALSE(converter_->GetConverterParameters(3));
  EXPECT_FALSE(converter_->GetLegacyConverterParameters(1));
  tvapi::IAPIObjectPtr parameters = converter_->GetConverterParameters(1);
  EXPECT_TRUE(parameters);
}

TEST_F(Converter, AnotherCommandConvertsNothing) {
  tvhost::TakeEvents();
  EXPECT_EQ(converter_->Convert(L"a.frw", L"b.dxf", 3, false), 1);
  EXPECT_EQ(tvhost::TakeEvents(), std::vector<std::string>{"error clear"});
  RunExport(3, 0);
  EXPECT_TRUE(tvhost::TakeEvents().empty());
}

TEST_F(Converter, ADestinationThatCannotBeWrittenIsRefusedFirst) {
  const std::wstring src = sourceDocument();
  tvhost::TakeEvents();
  EXPECT_FALSE(perform(src, path("no/such/folder/out.dxf"), ExpDXFDWGSettingsBase::st_DXF));
  const auto log = tvhost::TakeEvents();
  EXPECT_EQ(tvhost::ErrorMessageBoxCount(), 1);
  EXPECT_FALSE(logged(log, "option autosave"));
  EXPECT_FALSE(logged(log, "document-open"));
}

TEST_F(Converter, ACancelledExportWritesNothingAndGivesTarvenItsStateBack) {
  const std::wstring src = sourceDocument();
  tvhost::SetDialogsPresenter(dialogs::IDialogsPresenterPtr(new tvhost::RecordingPresenter(0)));
  tvhost::TakeEvents();
  EXPECT_FALSE(perform(src, path("out.dxf"), ExpDXFDWGSettingsBase::st_DXF, true));
  EXPECT_FALSE(fs::exists(path("out.dxf")));
  const auto log = tvhost::TakeEvents();
  EXPECT_TRUE(logged(log, "progress cancel-click"));
  EXPECT_EQ(log.back(), "option autosave=1");
  EXPECT_EQ(Memory::_self, nullptr);
  // The next conversion, without a dialog, is not cancelled.
  EXPECT_TRUE(perform(src, path("out.dxf"), ExpDXFDWGSettingsBase::st_DXF, false));
  EXPECT_TRUE(fs::exists(path("out.dxf")));
}

// A Tarven whose progress dialog fails with an error of its own.
class ThrowingPresenter final : public dialogs::IDialogsPresenter {
 public:
  long AddRef() override { return ++count_; }
  long Release() override {
    const long left = --count_;
    if (left == 0)
      delete this;
    return left;
  }
  dialogs::IProgressDlgPtr CreateProgressDlg(const dialogs::ProgressDialogParam&) override {
    throw std::runtime_error("no dialog");
  }

 private:
  long count_ = 0;
};

TEST_F(Converter, AnyErrorOnTheWayEndsTheConversionCleanly) {
  const std::wstring src = sourceDocument();
  tvhost::SetDialogsPresenter(dialogs::IDialogsPresenterPtr(new ThrowingPresenter));
  tvhost::TakeEvents();
  EXPECT_FALSE(perform(src, path("out.dxf"), ExpDXFDWGSettingsBase::st_DXF, true));
  EXPECT_FALSE(fs::exists(path("out.dxf")));
  const auto log = tvhost::TakeEvents();
  EXPECT_TRUE(logged(log, "option autosave=1"));
  EXPECT_TRUE(logged(log, "register-temporary=1"));
  EXPECT_EQ(tvhost::ErrorMessageBoxCount(), 1);
  EXPECT_EQ(Memory::_self, nullptr);
  EXPECT_TRUE(ExpTarvenConverter::m_strDestFile.empty());
}

TEST_F(Converter, AFailedWriteIsAFailureAndLeavesTheOldFile) {
  const std::wstring src = sourceDocument();
  // The engine writes no DWG of 2007.
  for (int version : {6}) {
    {
      ExpDXFDWGSettingsPtr settings = settingsOf(ExpDXFDWGSettingsBase::st_DWG);
      settings->SetAcadFileVersion(unsigned(version));
    }
    const fs::path out = path("out.dwg");
    std::ofstream(out) << "older";
    const std::set<std::string> before = qvtest::namesIn(path(""));
    const int boxes = tvhost::ErrorMessageBoxCount();
    tvhost::TakeEvents();
    EXPECT_FALSE(perform(src, out, ExpDXFDWGSettingsBase::st_DWG)) << version;
    EXPECT_EQ(readBytes(out), "older") << version;
    EXPECT_EQ(tvhost::ErrorMessageBoxCount(), boxes + 1) << version;
    EXPECT_TRUE(logged(tvhost::TakeEvents(), "option autosave=1")) << version;
    // Nothing of the failed write is left beside it.
    EXPECT_EQ(qvtest::namesIn(path("")), before) << version;
  }
}

// A file written over keeps who may read and write it: the export replaces
// its content, not its permissions.
TEST_F(Converter, AnExportOverAFileKeepsItsPermissions) {
  const std::wstring src = sourceDocument();
  for (const auto type : {ExpDXFDWGSettingsBase::st_DWG, ExpDXFDWGSettingsBase::st_DXF}) {
    const fs::path out = path(type == ExpDXFDWGSettingsBase::st_DWG ? "kept.dwg" : "kept.dxf");
    std::ofstream(out) << "older";
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(perform(src, out, type)) << out;
    EXPECT_NE(readBytes(out), "older") << out;
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << out;
  }
}

TEST_F(Converter, DwgIsWrittenInTheVersionOfTheSettings) {
  const std::wstring src = sourceDocument();
  const std::pair<int, const char*> table[] = {{4, "AC1015"}, {5, "AC1018"}, {7, "AC1024"},
                                               {8, "AC1027"}, {9, "AC1032"}, {12, "AC1032"}};
  for (const auto& [version, name] : table) {
    {
      ExpDXFDWGSettingsPtr settings = settingsOf(ExpDXFDWGSettingsBase::st_DWG);
      settings->SetAcadFileVersion(unsigned(version));
    }
    const fs::path out = path("v" + std::to_string(version) + ".dwg");
    ASSERT_TRUE(perform(src, out, ExpDXFDWGSettingsBase::st_DWG)) << version;
    EXPECT_EQ(readBytes(out).substr(0, 6), name) << version;
  }
}

TEST_F(Converter, EveryConversionStartsFiveCountersAgainAndFreesWhatItMade) {
  const std::wstring src = sourceDocument();
  counters::macro::value = 4;
  counters::dimension_block::value = 4;
  counters::dimension_arrow::value = 4;
  counters::embeded_raster_image::value = 4;
  counters::wipeout_coloring::value = 4;
  counters::associative_table::value = 4;
  counters::viewpointer::value = 4;
  counters::text_block::value = 4;
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(perform(src, path("out" + std::to_string(run) + ".dwg"), ExpDXFDWGSettingsBase::st_DWG));
    EXPECT_EQ(Memory::_self, nullptr) << run;
  }
  EXPECT_EQ(counters::macro::value + counters::dimension_block::value + counters::dimension_arrow::value +
                counters::embeded_raster_image::value + counters::wipeout_coloring::value,
            0u);
  EXPECT_EQ(counters::associative_table::value, 4u);
  EXPECT_EQ(counters::viewpointer::value, 4u);
  EXPECT_EQ(counters::text_block::value, 4u);
}

// The plug-in stays loaded across exports: what one export holds goes with
// it. Repeated exports of one document end on the same heap.
TEST_F(Converter, RepeatedExportsHoldNothingMore) {
  tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentFragment);
  tvapi::IViewPtr view = viewsOf(doc)->GetItem(0);
  constexpr int kObjects = 4000;
  for (int i = 0; i < kObjects; ++i)
    line(view, 0, double(i), 10, double(i));
  const std::wstring src = path("many.frw").wstring();
  ASSERT_TRUE(doc->SaveAs(src));
  doc->Close(tvapi::tdDoNotSaveChanges);
  const auto inUse = [] { return static_cast<long long>(mallinfo2().uordblks); };
  std::vector<long long> after;
  for (int run = 0; run < 5; ++run) {
    ASSERT_TRUE(perform(src, path("many.dxf"), ExpDXFDWGSettingsBase::st_DXF));
    // The host's own log of the run is no part of the plug-in.
    tvhost::TakeEvents();
    malloc_trim(0);
    after.push_back(inUse());
  }
  // The first exports fill caches that stay (pools, tables); later ones add
  // nothing that grows with the objects written (a trace of each written
  // object would add some 200 kB an export here).
  for (int run = 3; run < 5; ++run)
    EXPECT_LT(after[run] - after[2], kObjects * 4) << ::testing::PrintToString(after);
}

// Tarven keeps the plug-in loaded and has it export one document after
// another: what the host keeps of each source document goes with the
// document, so many exports end on the heap of the first few (the host kept
// the event sources of every document it had opened, some 650 bytes each).
TEST_F(Converter, ManyExportsThroughThePluginHoldNothingMore) {
  tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentFragment);
  tvapi::IViewPtr view = viewsOf(doc)->GetItem(0);
  for (int i = 0; i < 10; ++i)
    line(view, 0, double(i), 10, double(i));
  const std::wstring src = path("small.frw").wstring();
  const std::wstring out = path("small.dxf").wstring();
  ASSERT_TRUE(doc->SaveAs(src));
  doc->Close(tvapi::tdDoNotSaveChanges);
  doc.reset();
  constexpr int kRuns = 50;
  constexpr int kSettled = 10;
  std::vector<long long> after;
  for (int run = 0; run < kRuns; ++run) {
    // As the host asks for it: held for the call, asked about unloading, released.
    tvapi::ILibraryConverter* plugin = GetExportConverter();
    ASSERT_NE(plugin, nullptr);
    plugin->AddRef();
    ASSERT_EQ(plugin->Convert(src, out, 1, false), 1) << run;
    plugin->CanUnloadLibrary();
    plugin->Release();
    tvhost::TakeEvents();
    malloc_trim(0);
    after.push_back(static_cast<long long>(mallinfo2().uordblks));
  }
  // The heap still moves by some 250 bytes an export here (allocator
  // bookkeeping the plug-in does not see); a kept source made it 800.
  EXPECT_LT(after[kRuns - 1] - after[kSettled - 1], (kRuns - kSettled) * 500LL) << ::testing::PrintToString(after);
}

// A parts list goes into the drawing sheet by sheet, sheets side by side in
// rows of the settings' columns with their distance apart: each sheet a
// block of its own, or its objects loose, as the settings say.
TEST_F(Converter, APartsListIsLaidOutSheetBySheet) {
  QV_REQUIRE_EZDXF();
  tvapi::ITarvenDocumentPtr list = newDocument(tvapi::tvDocumentPartsList, false);
  for (int r = 1; r <= 45; ++r)
    tvhost::AddPartsListRow(list, {std::to_wstring(r), L"D-" + std::to_wstring(r), L"Part" + std::to_wstring(r), L"1"});
  ASSERT_EQ(list->GetLayoutSheets()->GetCount(), 3u);
  const fs::path source = path("list.frw");
  ASSERT_TRUE(list->SaveAs(source.wstring()));
  ASSERT_TRUE(list->Close(tvapi::tdDoNotSaveChanges));
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
space = doc.modelspace()
print('errors', len(doc.audit().errors))
print('inserts', len(space.query('INSERT')))
def texts(entities):
    for e in entities:
        if e.dxftype() == 'INSERT':
            yield from texts(e.virtual_entities())
        elif e.dxftype() in ('MTEXT', 'TEXT'):
            yield e
for e in texts(space):
    text = e.plain_text() if e.dxftype() == 'MTEXT' else e.dxf.text
    if text in ('Part1', 'Part21', 'Part41', 'Part45'):
        print(text, round(e.dxf.insert.x), round(e.dxf.insert.y))
)";
  for (bool blocks : {true, false}) {
    SCOPED_TRACE(blocks);
    ExpDXFDWGSettingsPtr settings = settingsOf(ExpDXFDWGSettingsBase::st_DXF);
    settings->SetSpecColumnCount(2);
    settings->SetSpecSheetDistance(5);
    settings->SetSpecSheet2Block(blocks);
    const fs::path target = path(blocks ? "blocks.dxf" : "loose.dxf");
    ASSERT_TRUE(converter_->PerformConversion(source.wstring(), target.wstring(), *settings, false));
    std::vector<std::string> lines = qvtest::pythonOutput(script, qvtest::quote(target.string()));
    std::sort(lines.begin() + 2, lines.end());
    // Sheets of 210 x 297, 5 apart: the second beside the first, the third
    // under it. A row's name stands 99 right of its sheet, its top 22 under
    // the sheet's, each row 8 lower.
    const std::vector<std::string> expected = {
        "errors 0", blocks ? "inserts 3" : "inserts 0", "Part1 99 275", "Part21 314 275", "Part41 99 -27",
        "Part45 99 -59"};
    EXPECT_EQ(lines, expected);
  }
}

TEST_F(Converter, AnEmptySourceExportsTheCurrentDocumentAndLeavesItOpen) {
  sourceDocument();
  tvapi::ITarvenDocumentPtr current = app().GetActiveDocument();
  tvhost::SetDialogsPresenter(dialogs::IDialogsPresenterPtr(new tvhost::RecordingPresenter()));
  tvhost::TakeEvents();
  EXPECT_TRUE(perform(L"", path("out.dxf"), ExpDXFDWGSettingsBase::st_DXF, true));
  const auto log = tvhost::TakeEvents();
  EXPECT_FALSE(logged(log, "document-close"));
  // The dialog names the document by its file.
  EXPECT_TRUE(logged(log, "source.frw"));
  EXPECT_TRUE(current->IsValid());
}

TEST_F(Converter, DxfIsWrittenInTheVersionOfTheSettings) {
  QV_REQUIRE_EZDXF();
  const std::wstring src = sourceDocument();
  const std::pair<int, const char*> table[] = {{4, "AC1015"}, {5, "AC1018"}, {6, "AC1021"},
                                               {7, "AC1024"}, {8, "AC1027"}, {9, "AC1032"}};
  std::vector<std::string> files;
  for (const auto& [version, name] : table) {
    {
      ExpDXFDWGSettingsPtr settings = settingsOf(ExpDXFDWGSettingsBase::st_DXF);
      settings->SetAcadFileVersion(unsigned(version));
    }
    const fs::path out = path(std::string("v") + name + ".dxf");
    ASSERT_TRUE(perform(src, out, ExpDXFDWGSettingsBase::st_DXF)) << version;
    files.push_back(out.string());
  }
  const char* script = R"(
import sys, ezdxf
for name in sys.argv[1:]:
    doc = ezdxf.readfile(name)
    errors = len(doc.audit().errors)
    print(doc.dxfversion, errors, 'TARVEN' in doc.appids, 'Walls' in doc.layers)
)";
  const std::vector<std::string> lines = qvtest::pythonOutput(script, files);
  ASSERT_EQ(lines.size(), std::size(table));
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i], std::string(table[i].second) + " 0 True True");
}

TEST_F(Converter, PointsByMacroReadOutsideAsBlocksOfTheirSymbolWithTheirInserts) {
  QV_REQUIRE_EZDXF();
  tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentFragment);
  tvapi::IDrawingContainerPtr container{viewsOf(doc)->GetItem(0)};
  const std::pair<tvapi::tvAnnotationSymbolEnum, double> points[] = {{tvapi::tvPlusPoint, 2},
                                                                     {tvapi::tvCirclePoint, 7}};
  for (const auto& [style, x] : points) {
    tvapi::IPointPtr point = container->GetPoints()->Add();
    point->SetX(x);
    point->SetY(3);
    point->SetStyle(style);
    point->Update();
  }
  const std::wstring src = path("points.frw").wstring();
  ASSERT_TRUE(doc->SaveAs(src));
  {
    ExpDXFDWGSettingsPtr settings = settingsOf(ExpDXFDWGSettingsBase::st_DXF);
    settings->SetExportPointsByMacro(true);
  }
  const fs::path out = path("points.dxf");
  ASSERT_TRUE(perform(src, out, ExpDXFDWGSettingsBase::st_DXF));
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace():
    print(e.dxftype(), e.dxf.name, '%g %g' % (e.dxf.insert.x, e.dxf.insert.y),
          ' '.join(p.dxftype() for p in doc.blocks[e.dxf.name]))
)";
  const std::vector<std::string> lines = qvtest::pythonOutput(script, qvtest::quote(out.string()));
  const std::vector<std::string> expected = {"errors 0", "INSERT U0 2 3 LINE LINE", "INSERT U1 7 3 ARC ARC"};
  EXPECT_EQ(lines, expected);
}

TEST_F(Converter, AConfirmedDialogConvertsEachPairWithProgress) {
  const std::wstring src = sourceDocument();
  dialogs::RefPtr<tvhost::RecordingPresenter> presenter(new tvhost::RecordingPresenter());
  int shown = 0;
  presenter->SetExportDialogScript([&](tvhost::ExportDialogSession&) {
    ++shown;
    return true;
  });
  tvhost::SetDialogsPresenter(presenter);
  tvhost::TakeEvents();
  RunExport(1, 0);
  EXPECT_EQ(shown, 1);
  const auto log = tvhost::TakeEvents();
  EXPECT_EQ(count(log, "progress create"), 1);
  EXPECT_TRUE(fs::exists(path("source.dxf")));
  EXPECT_TRUE(ExpTarvenConverter::m_strDestFile.empty());
  // A cancelled dialog converts nothing.
  fs::remove(path("source.dxf"));
  presenter->SetExportDialogScript([](tvhost::ExportDialogSession&) { return false; });
  RunExport(1, 0);
  EXPECT_FALSE(fs::exists(path("source.dxf")));
  EXPECT_EQ(count(tvhost::TakeEvents(), "progress create"), 0);
}

}  // namespace
