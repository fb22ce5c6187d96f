// The import command and its converter object as Tarven drives them: the
// menu command, the file list, the bracket around a conversion, what a
// failed conversion answers, and the counts Tarven sees.
#include "ACADRead/Acadstr.h"
#include "ACADRead/ImpFileContainer.h"
#include "ACADRead/acadObj1.h"
#include "ImpApp.h"
#include "QVSImpMain.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"
#include "support/WrittenDocument.h"

#include <QV/Wrapper/Memory.h>

#include <tarven/Core2D.h>
#include <tarven/CurveStylesBank.h>
#include <tarven/Options.h>
#include <tarven3d/DXFConverter.h>

#include <algorithm>

namespace {

using imptest::fs::exists;

// Fixture for the tests that need a running Tarven host. What a conversion did is read back from
// process-wide state: the host's event log, the records of OdDbEntity_Dumper and the files in the
// test's folder. That state outlives a single conversion, so a test that looks at one step empties
// the log or the records just before it.
class ImportDriver : public imptest::ImportTest {
 protected:
  // ClearRecords does more than empty the list: it also turns recording on, as the test around
  // StopRecords shows. Without it, tests that count records would depend on what ran before them.
  void SetUp() override {
    ImportTest::SetUp();
    OdDbEntity_Dumper::ClearRecords();
  }
  // Tests point m_nameOtherFileName at the buffer of a local string, which is gone once the test
  // body returns. Clearing it here keeps a test that stopped early from leaving a dangling pointer
  // to the next one.
  void TearDown() override {
    CECore::m_nameOtherFileName = nullptr;
    ImportTest::TearDown();
  }
  // Runs one conversion and returns Convert's answer, 1 for success and 0 for failure. The
  // converter lives only for this call, so whatever its release restores is already restored when
  // the caller looks. The default command 3 is what the shared drawings test passes for DXF; the
  // failure cases use it for their .dwg sources too.
  int convert(const std::wstring& source, const std::wstring& target, int command = 3, bool show = false) {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    return converter->Convert(source, target, command, show);
  }
  // The events holding any of the texts, in order.
  static std::vector<std::string> eventsWith(const std::vector<std::string>& texts) {
    std::vector<std::string> found;
    // A text counts only at the start of an event, since rfind with position 0 tries no other
    // place. The break lists an event once even when several texts match it, so result sizes can
    // be compared with expected counts.
    for (const std::string& event : tvhost::Events())
      for (const std::string& text : texts)
        if (event.rfind(text, 0) == 0) {
          found.push_back(event);
          break;
        }
    return found;
  }
};

// One menu command with the two options it must yield.
struct MenuRow {
  int menu;
  bool dialog;
  bool to3D;
};

TEST(ImportMenu, MenuCommandDecidesModeAndDialog) {
  // 3443 and 40037 are the commands that skip the dialog, 40037 and 40038 the ones that read to
  // 3D. The rows for 0 and 40039 pin down what other numbers give: the dialog, and 2D.
  const MenuRow rows[] = {{3443, false, false}, {40037, false, true}, {40038, true, true}, {0, true, false},
                          {40039, true, false}};
  for (const MenuRow& row : rows) {
    const OpeningOptions options = GetOpeningOptions(row.menu);
    EXPECT_EQ(options.bShowSettingsDlg, row.dialog) << row.menu;
    EXPECT_EQ(options.bReadTo3D, row.to3D) << row.menu;
  }
}

TEST_F(ImportDriver, ConversionBracketsTarvenStateInOrder) {
  const std::wstring source = imptest::saveLines(path("lines.dxf"), 3).wstring();
  tvhost::TakeEvents();
  EXPECT_EQ(convert(source, wpath("lines.frw")), 1);
  // Everything before document-save switches something off or aside, everything after brings it
  // back. The closing half is not an exact mirror: the undo count returns before autosave and
  // backup, while library-notify, second to go off, is last to return. The interval 4294967295 is
  // -1 as a 32-bit unsigned number.
  const std::vector<std::string> expected = {
      "option undoStepCount=0", "library-notify=0", "apptool off", "option autosave=0",
      "autosave start interval=4294967295", "option backup=0", "dimension-layout-scaling=1",
      "register-temporary=0", "document-save", "register-temporary=1", "dimension-layout-scaling=0",
      "option undoStepCount=100", "option autosave=1", "autosave start interval=0", "option backup=1",
      "apptool on", "library-notify=1"};
  const std::vector<std::string> found = eventsWith(expected);
  // The loop below indexes both lists together, so a length mismatch has to stop the test here. A
  // step that ran twice also shows up as a mismatch.
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(found[i].rfind(expected[i], 0), 0u) << i << ": " << found[i];
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 3u);
  EXPECT_TRUE(exists(path("lines.frw")));
}

TEST_F(ImportDriver, OptionsThatWereOffStayOffAndAutosaveStaysStopped) {
  const std::wstring source = imptest::saveLines(path("lines.dxf"), 1).wstring();
  GetFileOpt().autosave = 0;
  GetFileOpt().backup = 0;
  // Emptied after the two assignments above, so that only what the conversion itself does to the
  // options is looked at.
  tvhost::TakeEvents();
  EXPECT_EQ(convert(source, wpath("lines.frw")), 1);
  // Neither option may be written at all, not even with the 0 it already holds.
  EXPECT_TRUE(eventsWith({"option autosave", "option backup"}).empty());
  // Exactly one start is expected: the one that opens the bracket. The closing start with interval
  // 0, seen when autosave was on, must be absent, or the import would switch on an autosave the
  // user had off.
  EXPECT_EQ(eventsWith({"autosave start"}), std::vector<std::string>{"autosave start interval=4294967295"});
}

// A conversion that fails answers 0, and Tarven's state is back all the same.
TEST_F(ImportDriver, FailuresAnswerZeroAndRestoreTarven) {
  const std::wstring lines = imptest::saveLines(path("lines.dxf"), 2).wstring();
  // The zero bytes come from the count constructor because a literal would end at its first zero.
  // The version mark is one the reader does not know, so this file fails on its version, while the
  // AC1015 file below has a known mark and fails later, on its contents.
  writeBytes(path("future.dwg"), std::string("AC9999") + std::string(200, '\0'));
  writeBytes(path("broken.dwg"), std::string("AC1015") + std::string(200, '\x7f'));
  writeBytes(path("garbage.dxf"), "hello\nworld\n");
  writeBytes(path("other.txt"), "junk");
  struct Case {
    const char* name;
    std::wstring source;
    std::wstring target;
    bool newFile;
    // Text the event log must hold after the failure. Null means no particular message is
    // expected, and the test checks instead that no save was tried.
    const char* shown;
  };
  // Each row fails at a different stage, from the choice of document through the recognition of
  // the format to the final save. The first and last rows use a good drawing, so only the
  // surroundings can be at fault there.
  const Case cases[] = {
      {"no current document", lines, wpath("e.frw"), false, nullptr},
      {"unknown version", wpath("future.dwg"), wpath("a.frw"), true, "id=870"},
      {"not a DXF", wpath("garbage.dxf"), wpath("f.frw"), true, "id=870"},
      {"no drawing format", wpath("other.txt"), wpath("g.frw"), true, "id=871"},
      {"damaged", wpath("broken.dwg"), wpath("b.frw"), true, "id=790"},
      {"missing file", wpath("none.dxf"), wpath("c.frw"), true, "id=790"},
      {"unwritable target", lines, wpath("no/such/folder/d.frw"), true, "error show"},
  };
  // Taken before the loop and compared after each case, so the test demands that the flag is
  // unchanged rather than a particular value.
  const bool registering = CECore::IsRegisterTmpObj();
  for (const Case& c : cases) {
    tvhost::TakeEvents();
    // Set in every round, because the first row is the only one that goes without a new document.
    AcadTuning().SetNewFile(c.newFile);
    EXPECT_EQ(convert(c.source, c.target), 0) << c.name;
    if (c.shown)
      EXPECT_TRUE(logged(c.shown)) << c.name;
    else
      EXPECT_FALSE(logged("document-save")) << c.name;
    EXPECT_FALSE(exists(imptest::fs::path(c.target))) << c.name;
    EXPECT_EQ(int(GetFileOpt().autosave), 1) << c.name;
    EXPECT_TRUE(CECore::IsApptoolOn()) << c.name;
    EXPECT_EQ(CECore::IsRegisterTmpObj(), registering) << c.name;
    EXPECT_FALSE(ImpSettings::Exists()) << c.name;
  }
}

TEST_F(ImportDriver, CancelledImportClosesItsDocumentAndAnswersZero) {
  const std::wstring source = imptest::saveLines(path("lines.dxf"), 50).wstring();
  // Built with a number the presenter clicks cancel during the progress; built without one, as in
  // the test of the views, it lets the import finish. The progress is asked for by the last
  // argument of convert below.
  tvhost::SetDialogsPresenter(dialogs::IDialogsPresenterPtr(new tvhost::RecordingPresenter(20)));
  tvhost::TakeEvents();
  EXPECT_EQ(convert(source, wpath("lines.frw"), 3, true), 0);
  EXPECT_TRUE(logged("progress cancel-click"));
  EXPECT_FALSE(exists(path("lines.frw")));
  // An upper bound is enough: fewer than the 50 lines means the walk stopped early, without tying
  // the test to the exact entity at which the cancel is noticed.
  EXPECT_LT(OdDbEntity_Dumper::Records().size(), 50u);
  EXPECT_FALSE(GetTarvenApplication()->GetActiveDocument());
}

// The converters receive the import's scale on the wrapper's stack, and the
// stack is empty again after the walk.
TEST_F(ImportDriver, ImportScaleReachesTheConverters) {
  const std::wstring source = imptest::saveLines(path("lines.dxf"), 2).wstring();
  // A scale other than 1 is needed, as an identity matrix would look the same whether or not the
  // scale was passed on.
  AcadTuning().SetScale(2.5);
  EXPECT_EQ(convert(source, wpath("lines.frw")), 1);
  ASSERT_EQ(OdDbEntity_Dumper::Records().size(), 2u);
  for (const ConversionRecord& record : OdDbEntity_Dumper::Records()) {
    EXPECT_EQ(record.className, L"AcDbLine");
    EXPECT_NE(record.handle, 0u);
    EXPECT_DOUBLE_EQ(record.matrix.GetScaleX(), 2.5);
    EXPECT_DOUBLE_EQ(record.matrix.GetScaleY(), 2.5);
  }
  // A push without its pop would leave a matrix behind, and the entities of the next import would
  // be scaled by it as well.
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), 0u);
  // Each line draws itself as one curve.
  const std::string written = readBytes(path("lines.frw"));
  size_t curves = 0;
  // The search goes on one character after the last hit, not after its end. The text starts and
  // ends with a space, so two neighbouring curves may share one, and skipping the whole hit would
  // miss the second.
  for (size_t at = written.find(" Curve U "); at != std::string::npos; at = written.find(" Curve U ", at + 1))
    ++curves;
  EXPECT_EQ(curves, 2u);
}

// What each entity's conversion was given is kept for tests that ask: an
// import of a large drawing would keep a record of each of its entities,
// and every import after it more, for as long as Tarven runs.
TEST_F(ImportDriver, ConversionsKeepNoRecordOfTheirEntitiesUnlessAsked) {
  OdDbEntity_Dumper::StopRecords();
  const std::wstring source = imptest::saveLines(path("lines.dxf"), 4).wstring();
  // Two imports in a row, since records that pile up from one import to the next are part of what
  // must not happen.
  for (const char* target : {"one.frw", "two.frw"}) {
    EXPECT_EQ(convert(source, wpath(target)), 1) << target;
    EXPECT_TRUE(OdDbEntity_Dumper::Records().empty()) << target;
  }
  // Turns recording on again, so the third import yields its 4 records. This also proves that the
  // empty lists above came from StopRecords and not from an import that converted nothing.
  OdDbEntity_Dumper::ClearRecords();
  EXPECT_EQ(convert(source, wpath("three.frw")), 1);
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 4u);
}

TEST_F(ImportDriver, TwoImportsLeaveNoFacadePoolBehind) {
  const std::wstring source = imptest::saveLines(path("lines.dxf"), 4).wstring();
  for (const char* target : {"one.frw", "two.frw"}) {
    EXPECT_EQ(convert(source, wpath(target)), 1) << target;
    // Checked after each import, not just at the end: a pool left by the first would otherwise be
    // in use by the second.
    EXPECT_EQ(Memory::_self, nullptr) << target;
    EXPECT_TRUE(exists(path(target))) << target;
  }
  // Nothing clears the records between the two imports, so they add up: 4 lines twice make 8.
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 8u);
}

// Tarven's wrapper and the converter count together; a settings interface
// Tarven holds keeps the library loaded.
TEST_F(ImportDriver, ReferenceCountsAsTarvenSeesThem) {
  tvapi::ILibraryConverter* first = GetImportConverter();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->CanUnloadLibrary());
  // The second call hands out the same object and counts as another user, which is why unloading
  // is refused until the Release below. That Release answers 0 rather than 1, so the first call
  // does not show in the count.
  tvapi::ILibraryConverter* second = GetImportConverter();
  EXPECT_EQ(second, first);
  EXPECT_FALSE(first->CanUnloadLibrary());
  EXPECT_EQ(second->Release(), 0u);

  ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
  // The cast reaches UseCount, which is asked of the concrete class here. The result is a plain
  // pointer that adds no reference, so the count of 1 below is the smart pointer's alone.
  auto* own = static_cast<ImpTarvenConverter*>(converter.get());
  EXPECT_EQ(own->UseCount(), 1u);
  EXPECT_TRUE(converter->CanUnloadLibrary());
  {
    // The inner scope matters: leaving it destroys the settings pointer, and only that release
    // lets the library be unloaded again.
    tvapi::IAPIObjectPtr settings = converter->GetConverterParameters(7);
    ASSERT_TRUE(settings);
    EXPECT_NE(settings->QueryInterface(tvapi::IID_ILibImpACADSettings), nullptr);
    EXPECT_FALSE(converter->CanUnloadLibrary());
  }
  EXPECT_TRUE(converter->CanUnloadLibrary());
  // Any value would do; it is there to show that GetFilter leaves its reference argument alone.
  int command = 5;
  EXPECT_EQ(converter->GetFilter(1, false, command), std::wstring());
  EXPECT_EQ(command, 5);
  EXPECT_TRUE(converter->VisualEditConvertParam(nullptr, 3));
  EXPECT_EQ(converter->GetLegacyConverterParameters(3), nullptr);
}

TEST_F(ImportDriver, FileNamedByTarvenIsTheOnlyOneAndUnchecked) {
  const std::wstring named = wpath("named.dwg");
  // The target already exists, yet no answer is scripted for a message box: a file named by Tarven
  // is taken without the question that a batch asks.
  writeBytes(path("named.frw"), "kept");
  CECore::m_nameOtherFileName = named.c_str();
  ImpFileContainer files(fmtDWG);
  EXPECT_EQ(files.GetCount(), 1);
  EXPECT_FALSE(files.IsFilesСhecked());
  EXPECT_EQ(files.Next(), named);
  // Past the end Next keeps answering an empty name, so a caller may loop until it gets one and
  // may ask again.
  EXPECT_EQ(files.Next(), L"");
  EXPECT_EQ(files.Next(), L"");
  // The container uses the name up. A name left in place would be taken for the next import as
  // well, so tests that import several times set it anew each time.
  EXPECT_EQ(CECore::m_nameOtherFileName, nullptr);
}

TEST_F(ImportDriver, BatchDropsFilesWhoseTargetTheUserKeeps) {
  writeBytes(path("b.frw"), "kept");
  writeBytes(path("c.frw"), "kept");
  tvhost::ScriptFileChoices({{wpath("a.dxf"), wpath("b.dxf"), wpath("c.dxf")}});
  // Only files whose target exists are asked about, so two answers serve three files: a.dxf passes
  // unasked, 7 drops b.dxf and 6 keeps c.dxf.
  tvhost::ScriptMessageBoxAnswers({7, 6});
  ImpFileContainer files(fmtDXF);
  EXPECT_TRUE(files.IsFilesСhecked());
  ASSERT_EQ(files.GetCount(), 2);
  EXPECT_EQ(files.Next(), wpath("a.dxf"));
  EXPECT_EQ(files.Next(), wpath("c.dxf"));
  EXPECT_EQ(files.Next(), L"");

  // Every file declined: the message, and nothing left.
  tvhost::TakeEvents();
  tvhost::ScriptFileChoices({{wpath("b.dxf"), wpath("c.dxf")}});
  tvhost::ScriptMessageBoxAnswers({7, 7});
  ImpFileContainer none(fmtDXF);
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_TRUE(logged("id=525"));

  // A batch for a 3D import without dialog asks nothing.
  tvhost::TakeEvents();
  tvhost::ScriptFileChoices({{wpath("b.dxf"), wpath("c.dxf")}});
  // Both targets still exist, as building a list of files writes nothing. So it is the second
  // argument that silences the questions here, not a lack of reasons to ask.
  ImpFileContainer model(fmtDXF, L"");
  EXPECT_EQ(model.GetCount(), 2);
  EXPECT_FALSE(logged("messagebox"));
}

// Takes one drawing through the four combinations of dialog and mode. The parts run on shared
// state, so each sets the menu command and the file name again and clears the records before it
// counts them.
TEST_F(ImportDriver, RunImportFollowsTheMenuCommand) {
  const std::wstring source = imptest::saveLines(path("lines.dxf"), 2).wstring();
  // 2D without dialog: the existing target is asked about, and replaced.
  writeBytes(path("lines.frw"), "old");
  tvhost::SetMenuCommand(3443);
  tvhost::ScriptMessageBoxAnswers({6});
  CECore::m_nameOtherFileName = source.c_str();
  tvhost::TakeEvents();
  RunImport(3, 0);
  EXPECT_TRUE(logged("messagebox"));
  // The record count alone would not show where the result went; the changed content proves that
  // the old target was overwritten.
  EXPECT_NE(readBytes(path("lines.frw")), "old");
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 2u);

  // With the dialog: a cancel imports nothing, an OK imports into the
  // target the dialog leaves, and Tarven's window takes the input again.
  dialogs::RefPtr<tvhost::RecordingPresenter> presenter = new tvhost::RecordingPresenter;
  tvhost::SetDialogsPresenter(presenter);
  OdDbEntity_Dumper::ClearRecords();
  // No script is set on the presenter yet, so the dialog is shown and ends as cancelled. That
  // gives the empty records checked below.
  tvhost::SetMenuCommand(0);
  CECore::m_nameOtherFileName = source.c_str();
  RunImport(3, 0);
  ASSERT_TRUE(presenter->LastImportDialog());
  EXPECT_TRUE(presenter->LastImportDialog()->shown);
  EXPECT_TRUE(OdDbEntity_Dumper::Records().empty());
  const std::string chosen = path("chosen.frw").string();
  // Returning true stands for OK. The script holds a reference to the chosen path, so that string
  // has to live until the import has run.
  presenter->SetImportDialogScript([&chosen](tvhost::ImportDialogSession& session) {
    session.controls.filePath_ = std::wstring(chosen.begin(), chosen.end());
    session.controls.readToFile_ = true;
    return true;
  });
  tvhost::TakeEvents();
  CECore::m_nameOtherFileName = source.c_str();
  RunImport(3, 0);
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 2u);
  imptest::WrittenDocument written;
  ASSERT_TRUE(written.read(chosen));
  // Reads the saved document back: two records prove the conversion, two objects on the sheet
  // prove that their result arrived in the chosen file.
  EXPECT_EQ(written.sheetObjects().size(), 2u);
  EXPECT_TRUE(logged("window-activate doc="));

  // 3D with the dialog: the model goes where the dialog says.
  OdDbEntity_Dumper::ClearRecords();
  const std::string model3D = path("chosen.a3d").string();
  // The 3D import has a dialog of its own with its own script; the script set for the 2D dialog
  // plays no part in it.
  presenter->SetReadDwgDialogScript([&model3D](tvhost::ReadDwgDialogSession& session) {
    session.controls.targetPath_ = std::wstring(model3D.begin(), model3D.end());
    return true;
  });
  tvhost::SetMenuCommand(40038);
  CECore::m_nameOtherFileName = source.c_str();
  RunImport(3, 0);
  ASSERT_TRUE(presenter->LastReadDwgDialog());
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 2u);
  EXPECT_NE(readBytes(model3D).find("\ncomposite "), std::string::npos);
  // Takes the scripted dialogs away before the last part, which must get by without them.
  tvhost::SetDialogsPresenter(nullptr);

  // 3D without dialog: no question, a model import.
  OdDbEntity_Dumper::ClearRecords();
  tvhost::TakeEvents();
  tvhost::SetMenuCommand(40037);
  CECore::m_nameOtherFileName = source.c_str();
  RunImport(3, 0);
  EXPECT_FALSE(logged("messagebox"));
  // Has to stop the test on a wrong count, because back() on an empty list is undefined.
  ASSERT_EQ(OdDbEntity_Dumper::Records().size(), 2u);
  EXPECT_TRUE(OdDbEntity_Dumper::Records().back().to3D);
  EXPECT_FALSE(ImpSettings::Exists());
  // Model space went to the back end as one composite named after the
  // model, which the model file holds.
  const std::string model = readBytes(path("lines.a3d"));
  const std::size_t composite = model.find("\ncomposite ");
  ASSERT_NE(composite, std::string::npos) << model;
  // The search starts at the composite found above, so the same name earlier in the file cannot
  // satisfy it.
  EXPECT_NE(model.find("name=\"lines\"", composite), std::string::npos) << model;
  EXPECT_NE(model.find("\nend\nEND "), std::string::npos) << model;
}

TEST_F(ImportDriver, TargetNameFollowsTheMode) {
  std::wstring target = L"kept";
  CopyAndConvertName(target, L"");
  EXPECT_EQ(target, L"kept");
  // Holding the pointer keeps one settings object alive across the calls, so the mode set on it
  // below is the one CopyAndConvertName reads.
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  CopyAndConvertName(target, wpath("a.dwg"));
  EXPECT_EQ(target, wpath("a.frw"));
  settings->SetReadingTo3D(true);
  CopyAndConvertName(target, wpath("a.dwg"));
  EXPECT_EQ(target, wpath("a.a3d"));
  // The mode sits in the settings object that GetSettings hands out, not in this test, so it is
  // put back to 2D.
  settings->SetReadingTo3D(false);
}

TEST_F(ImportDriver, AnImportWhileALocalFragmentIsEditedGoesIntoANewDocument) {
  const std::wstring source = imptest::saveLines(path("lines.dxf"), 2).wstring();
  tvapi::IApplication* application = GetTarvenApplication();
  tvapi::ITarvenDocumentPtr drawing = application->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  // Asks the document for another of its interfaces. The pointer is empty if the document does not
  // offer it, hence the check that follows; the same pattern recurs below.
  tvapi::IInsertionsManagerPtr insertions{drawing};
  ASSERT_TRUE(insertions);
  tvapi::IInsertionDefinitionPtr definition =
      insertions->AddDefinition(tvapi::tvTLocalFragment, L"block", std::wstring());
  ASSERT_TRUE(definition);
  tvapi::ITarvenDocumentPtr local = definition->GetDocument();
  ASSERT_TRUE(local);
  // Makes the fragment's document the current one, which is where an import without a new document
  // would otherwise go.
  application->SetActiveDocument(local);
  // Not asked for a new document: the current one would take the import.
  AcadTuning().SetNewFile(false);
  tvhost::SetMenuCommand(3443);
  CECore::m_nameOtherFileName = source.c_str();
  RunImport(3, 0);
  // Not into the fragment's own document: into a new one, written.
  imptest::WrittenDocument written;
  ASSERT_TRUE(written.read(path("lines.frw").string()));
  EXPECT_EQ(written.sheetObjects().size(), 2u);
  // The other half of the proof: the written file has both lines, and the view of the fragment
  // being edited must have none.
  tvapi::IDrawingContainerPtr localView{tvapi::ITarvenDocument2DPtr(local)->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
  ASSERT_TRUE(localView);
  EXPECT_TRUE(localView->GetObjects({tvapi::tvAllObj}).empty());
}

TEST_F(ImportDriver, TheEditorIsToldOfTheReadAndTheSaveRunsUnderTheWaitCursor) {
  const std::wstring source = imptest::saveLines(path("lines.dxf"), 2).wstring();
  // Into the current document: the editor's library mode brackets the walk,
  // then its extent and quick searcher are made anew.
  tvapi::ITarvenDocumentPtr current =
      GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  AcadTuning().SetNewFile(false);
  tvhost::TakeEvents();
  EXPECT_EQ(convert(source, wpath("lines.frw")), 1);
  // The list keeps the order of the log, so the indexes below state a sequence: undo, library mode
  // on, extent, quick searcher, undo, library mode off. The extent and the searcher thus come
  // while the library mode is still on.
  const std::vector<std::string> steps =
      eventsWith({"editor-library-mode", "dirty-gabarit", "quick-searcher", "undo doc="});
  ASSERT_EQ(steps.size(), 6u) << ::testing::PrintToString(steps);
  EXPECT_NE(steps[0].find("undo doc="), std::string::npos);
  EXPECT_NE(steps[1].find("editor-library-mode doc="), std::string::npos);
  EXPECT_NE(steps[1].find(" on=1"), std::string::npos);
  EXPECT_EQ(steps[2].rfind("dirty-gabarit doc=", 0), 0u);
  EXPECT_EQ(steps[3], "quick-searcher view=0");
  EXPECT_NE(steps[4].find("undo doc="), std::string::npos);
  EXPECT_NE(steps[5].find(" on=0"), std::string::npos);
  // Into a new document: the save runs under the wait cursor.
  AcadTuning().SetNewFile(true);
  tvhost::TakeEvents();
  EXPECT_EQ(convert(source, wpath("lines.frw")), 1);
  // The text "cursor" matches both the wait cursor and its restore, so three events in this order
  // show that the save lies between them.
  const std::vector<std::string> save = eventsWith({"cursor", "document-save"});
  ASSERT_EQ(save.size(), 3u) << ::testing::PrintToString(save);
  EXPECT_EQ(save[0], "cursor show=wait");
  EXPECT_EQ(save[1].rfind("document-save", 0), 0u);
  EXPECT_EQ(save[2], "cursor restore");
}

// Before the zoom the editor brings its views up to date, once the read went
// through and the document stays open; a cancelled read does neither.
TEST_F(ImportDriver, TheViewsAreUpdatedBeforeTheZoomOfARead) {
  const std::wstring source = imptest::saveLines(path("lines.dxf"), 50).wstring();
  const struct {
    const char* name;
    bool newFile;
    bool cancel;
    std::vector<std::string> steps;
  } cases[] = {
      {"into a new document", true, false, {"update-views", "zoom doc="}},
      {"into the current one", false, false, {"update-views", "zoom doc="}},
      {"cancelled", true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the branch so that the document stays open until the checks are done. It is
    // empty for the rounds that import into a new document, and the close at the end then has
    // nothing to do.
    tvapi::ITarvenDocumentPtr current;
    if (!c.newFile)
      current = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    AcadTuning().SetNewFile(c.newFile);
    tvhost::SetDialogsPresenter(
        dialogs::IDialogsPresenterPtr(c.cancel ? new tvhost::RecordingPresenter(20) : new tvhost::RecordingPresenter));
    tvhost::TakeEvents();
    // The progress is shown only in the cancelled round, since it is what the presenter needs to
    // click cancel on.
    convert(source, wpath("lines.frw"), 3, c.cancel);
    // The library mode events are collected too, but only for the order check further down; the
    // loop below leaves them out of the steps.
    const std::vector<std::string> found = eventsWith({"update-views", "zoom doc=", "editor-library-mode"});
    std::vector<std::string> steps;
    for (const std::string& event : found)
      if (event.rfind("editor-library-mode", 0) != 0)
        steps.push_back(event.substr(0, event.rfind("update-views", 0) == 0 ? 12 : 9));
    EXPECT_EQ(steps, c.steps) << ::testing::PrintToString(found);
    if (!c.steps.empty()) {
      // After the walk's library mode has ended, on the editor that had it.
      ASSERT_GE(found.size(), 4u) << ::testing::PrintToString(found);
      // The last three events must be library mode off, update of the views, zoom. With the mode's
      // start that makes at least the four asserted above, which also keeps this index in range.
      const std::string& modeOff = found[found.size() - 3];
      EXPECT_NE(modeOff.find(" on=0"), std::string::npos) << modeOff;
      // Takes the text between the event's name and " on=". For "editor-library-mode doc=1 on=0"
      // the name with its space is 20 long and " on=" is at 25, so 5 characters remain, "doc=1",
      // and the update must then read "update-views doc=1 hint=0".
      const std::string editor = modeOff.substr(std::string("editor-library-mode ").size(),
                                                modeOff.find(" on=") - std::string("editor-library-mode ").size());
      EXPECT_EQ(found[found.size() - 2], "update-views " + editor + " hint=0");
    }
    // Presenter and document are dropped in every round, so that a cancelling presenter or an open
    // document cannot reach the next case.
    tvhost::SetDialogsPresenter(nullptr);
    if (current)
      current->Close(tvapi::tdDoNotSaveChanges);
  }
}

TEST_F(ImportDriver, StyleDefinitionsHandedOverBecomeTheDocumentsOwnStyles) {
  const std::wstring source = imptest::saveLines(path("lines.dxf"), 1).wstring();
  tvapi::ITarvenDocumentPtr current =
      GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  // A style of the document's own, with the name the library style gets below. The import should
  // find this one by name.
  tvapi::ICurveStylePtr own{tvapi::IStylesManagerPtr(current)->GetCurveStyles()->Add()};
  ASSERT_TRUE(own);
  own->SetName(L"Library dash");
  ASSERT_TRUE(own->Update());
  const WsStyleId ownId(uint16_t(own->GetNumber()));
  // The library style the map names, as Tarven hands it over.
  WsStyleDefinitionContainer styles;
  // The container takes over the definition and answers with the id by which the line type map
  // refers to it.
  const WsStyleId definition = styles.AddDefinition(
      std::make_unique<GrUserCurveStyleLibDefinition>(GrUserCurveStyle(7, L"Library dash"), L"dashes.lib"));
  // The numbers must differ, or a reading that passed the container's id straight through could
  // look right at the end.
  ASSERT_NE(definition.Number(), ownId.Number());
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  ACADIFC_Tuning* tuning = settings->GetTuning();
  ASSERT_NE(tuning, nullptr);
  tuning->SetNewFile(false);
  tuning->SetCastToT5LStyles(true);
  // Ties the drawing's line type to the handed-over definition, so the id stored in the map is the
  // container's and has to be translated during the read.
  ASSERT_TRUE(tuning->InsertLineTypeAndStyle(unsigned(-1), 7, L"Continuous", definition, -3));
  ACADIFC_AcadReading* reading = settings->GetReading();
  ASSERT_NE(reading, nullptr);
  // Calls the reading directly instead of going through convert, because the style container is an
  // argument here. The container must stay alive for the whole call.
  EXPECT_TRUE(reading->ReadAcadFileTo2D(source, L"", *tuning, &styles, false));
  // Both were obtained as plain pointers, so nothing releases them on its own. This is done before
  // the checks that can end the test early.
  reading->ExtRelease();
  tuning->ExtRelease();
  // The line is drawn in the document's own style of that name.
  tvapi::IDrawingContainerPtr view{
      tvapi::ITarvenDocument2DPtr(current)->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
  const std::vector<tvapi::IDrawingObjectPtr> drawn = view->GetObjects({tvapi::tvAllObj});
  ASSERT_EQ(drawn.size(), 1u);
  // The expected value is the own style's number marked as local to the document, so a line that
  // kept the container's id fails here.
  EXPECT_EQ(int(tvhost::RecordNumber(tvapi::IAPIObjectPtr(drawn[0]), "style")),
            int(WsStyleId(ownId.Number(), WsStyleId::cs_local).value));
}

}  // namespace
