// The engine host services of the import, the progress manager and the
// import report.
#include "ACADRead/InfoReport.h"
#include "ACADRead/ProgressManager.h"
#include "ImpHostAppServicesWraper.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Wrapper/Memory.h>

#include <tarven/Resources.h>

#include <cmath>
#include <cstdarg>
#include <stdexcept>

namespace {

// Expected texts are looked up by id in the plug-in module's own resources, so a test compares
// against whatever that table holds instead of repeating the wording.
std::wstring resource(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

// formatMessage takes a pointer to a va_list, which a test cannot build inline, so this variadic
// wrapper makes one from its arguments. Nothing checks those arguments against the text behind the
// id: a caller has to pass what its placeholders expect, such as one narrow string for the %s of
// text 12.
OdString formatted(MyServices& services, unsigned id, ...) {
  va_list args;
  va_start(args, id);
  OdString text = services.formatMessage(id, &args);
  va_end(args);
  return text;
}

class HostServices : public imptest::ImportTest {
 protected:
  // The progress manager is reached through static calls and outlives a test body, so it is closed
  // here, before the base fixture takes down its own state. Left open, it would be handed to the
  // next test with its old levels and cancel flag.
  void TearDown() override {
    CProgressManager::CloseProgressManager();
    ImportTest::TearDown();
  }
};

TEST_F(HostServices, MessagesArePlugInTextsFilledFromTheArguments) {
  ImpServiceWraper wrapper;
  MyServices& services = *wrapper.GetServices();
  EXPECT_EQ(std::wstring(formatted(services, 12, "a.dxf").c_str()), L"Загрузка из a.dxf  ...");
  // A null argument list is allowed and means no filling: the text comes back with its %s still in
  // it.
  EXPECT_EQ(std::wstring(services.formatMessage(12, static_cast<va_list*>(nullptr)).c_str()), L"Загрузка из %s  ...");
  EXPECT_EQ(std::wstring(services.formatMessage(21, static_cast<va_list*>(nullptr)).c_str()),
            L"Преобразование базы данных:");
  // Ids the services have no text for raise an exception instead of giving an empty string, so a
  // caller cannot take a missing message for a blank one.
  for (unsigned id : {6u, 22u})
    EXPECT_THROW(services.formatMessage(id, static_cast<va_list*>(nullptr)), std::runtime_error) << id;
  OdString password;
  // The import answers a password request with false, so no password is supplied for the drawing.
  EXPECT_FALSE(services.getPassword(OdString(L"a.dwg"), false, password));
  // Recovery is the facade's, which does not offer it.
  EXPECT_THROW(wrapper.RecoverFile(L"a.dwg"), std::runtime_error);
  // The page controller handed out is a member of the services, not a new object: it lives as long
  // as they do and is not the caller's to delete.
  EXPECT_EQ(services.newPageController(), &services.m_pageController);
}

// Progress without a limit shows nothing rather than a fraction of 0.
TEST_F(HostServices, ProgressMeterWithoutLimitShowsNoFraction) {
  ImpServiceWraper wrapper;
  CProgressManager* progress = CProgressManager::CreateProgressManager();
  ASSERT_NE(progress, nullptr);
  wrapper.SetProgressDlg(progress);
  MyServices& services = *wrapper.GetServices();
  // A step before setLimit has no total to divide by. The level has to stay at 0.0, neither
  // infinite nor NaN.
  services.meterProgress();
  EXPECT_EQ(progress->CurrentLevel().m_dProgress, 0.0);
  services.setLimit(4);
  // The text given to start lands in the level's outputFile_ field, not in messageText_.
  services.start(QVDB::String(L"reading"));
  EXPECT_EQ(progress->CurrentLevel().dlgParam_.outputFile_, L"reading");
  // One step of the limit of 4 gives 1/4 = 0.25. The step metered before setLimit is not counted
  // in, or this would read 0.5.
  services.meterProgress();
  EXPECT_DOUBLE_EQ(progress->CurrentLevel().m_dProgress, 0.25);
  // stop sets two values in opposite directions: the level shown drops back to 0, while the
  // services' own counter is left at the limit, 4.
  services.stop();
  EXPECT_EQ(progress->CurrentLevel().m_dProgress, 0.0);
  EXPECT_EQ(services.progress_current, 4.0);
}

TEST_F(HostServices, FontLookupLeavesTheBufferWhenNothingIsFound) {
  ImpServiceWraper wrapper;
  // The "x" marks the buffer as untouched. The lookup reports nothing found only by leaving the
  // buffer alone, so a caller has to preset it to recognise that case.
  wchar_t buffer[ImpServiceWraper::kFontNameCapacity] = L"x";
  wrapper.GetTtfFileNameByDescriptor(buffer, L"Arial");
  EXPECT_EQ(std::wstring(buffer), L"x");
}

TEST_F(HostServices, ReadFileOwnsTheDatabaseUntilClosed) {
  ImpServiceWraper wrapper;
  // A version tag that names no known release, followed by 100 zero bytes. The read has to give an
  // error code with a null database, and must not leave a half-read one as the working database.
  writeBytes(path("future.dwg"), std::string("AC9999") + std::string(100, '\0'));
  auto [bad, none] = wrapper.ReadFile(wpath("future.dwg").c_str());
  EXPECT_EQ(bad, QVDB::eInvalidDwgVersion);
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_EQ(qvdbHostApplicationServices()->workingDatabase(), nullptr);

  const std::wstring lines = imptest::saveLines(path("lines.dxf"), 2).wstring();
  auto [good, db] = wrapper.ReadFile(lines.c_str());
  ASSERT_EQ(good, QVDB::eOk);
  ASSERT_NE(db.get(), nullptr);
  // While the file is open, the engine's working database is the very object the returned handle
  // wraps. Code that asks the engine for the current drawing depends on this.
  EXPECT_EQ(qvdbHostApplicationServices()->workingDatabase(), db->engineObject());
  // CloseDB resets the caller's handle as well as the working database, so neither is left
  // pointing at a closed drawing.
  wrapper.CloseDB(db);
  EXPECT_EQ(db.get(), nullptr);
  EXPECT_EQ(qvdbHostApplicationServices()->workingDatabase(), nullptr);
  // Closing again with the handle now null has to do nothing, so clean-up paths need not track
  // whether the database was already closed.
  wrapper.CloseDB(db);
}

// After a conversion the services go with the facade's pool, and the next
// use makes them again.
TEST_F(HostServices, FreeingMemoryEndsThePoolAndServicesComeBack) {
  ImpServiceWraper wrapper;
  // Constructing the wrapper is enough to make the pool; no services have been asked for yet.
  EXPECT_NE(Memory::_self, nullptr);
  wrapper.FreeMemory();
  EXPECT_EQ(Memory::_self, nullptr);
  EXPECT_NE(wrapper.GetServices(), nullptr);
  EXPECT_NE(wrapper.GetLayoutManager(), nullptr);
  wrapper.FreeMemory();
  EXPECT_EQ(Memory::_self, nullptr);
}

// ------------------------------------------------------------ progress

class ProgressManagerTest : public HostServices {
 protected:
  void SetUp() override {
    HostServices::SetUp();
    // A reading done outside a conversion leaves its manager to the end of
    // the conversion; these start from a new one.
    CProgressManager::CloseProgressManager();
    tvhost::SetDialogsPresenter(dialogs::IDialogsPresenterPtr(new tvhost::RecordingPresenter));
  }
  // rfind with position 0 can match only at the start of an event, so this tests for a prefix and
  // does not search the whole text.
  static std::vector<std::string> eventsWith(const std::string& start) {
    std::vector<std::string> found;
    for (const std::string& event : tvhost::Events())
      if (event.rfind(start, 0) == 0)
        found.push_back(event);
    return found;
  }
  int created() const {
    int count = 0;
    for (const std::string& event : tvhost::Events())
      count += event.rfind("progress create", 0) == 0;
    return count;
  }
};

TEST_F(ProgressManagerTest, NestedLevelsGiveBackTheOuterOneInTheSameWindow) {
  CProgressManager* progress = CProgressManager::CreateProgressManager();
  ASSERT_EQ(CProgressManager::CreateProgressManager(), progress);
  // With both the text and the title id absent, the title falls back to resource 12534. Init then
  // replaces it in the same level, without opening another.
  progress->BeginProgressDialog(nullptr, 0, 0);
  EXPECT_EQ(progress->CurrentLevel().dlgParam_.title_, resource(12534));
  progress->Init(nullptr, 12500, 0);
  EXPECT_EQ(progress->CurrentLevel().dlgParam_.title_, resource(12500));
  progress->SetPath(L"in.dwg", L"out.frw");
  progress->SetProgressPercent(0.5);
  progress->SetCancel(true);
  // A copy, not a reference: the nested BeginProgressDialog below changes what CurrentLevel
  // returns.
  const ProgressData outer = progress->CurrentLevel();

  // The nested level starts with its cancel flag clear although the outer one was cancelled. Depth
  // is 1 here because it counts the outer levels set aside, not the one in use.
  progress->BeginProgressDialog(nullptr, 0, 12518);
  EXPECT_EQ(progress->Depth(), 1u);
  EXPECT_FALSE(progress->IsCancel());
  progress->ShowPathLabels(false);
  progress->EnableCancel(false);
  // A null path keeps the value taken over from the outer level, so the source stays in.dwg while
  // the output becomes x.
  progress->SetPath(nullptr, L"x");
  EXPECT_EQ(progress->CurrentLevel().dlgParam_.sourceFile_, L"in.dwg");
  EXPECT_EQ(progress->CurrentLevel().dlgParam_.outputFile_, L"x");
  progress->EndProgressDialog();

  // What the nested level changed (output path, labels, cancel button) is undone, and the outer
  // progress of 0.5 and its cancel flag return. A cancel made before nested work is thus not lost
  // by it.
  const ProgressData& back = progress->CurrentLevel();
  EXPECT_EQ(back.dlgParam_.title_, outer.dlgParam_.title_);
  EXPECT_EQ(back.dlgParam_.outputFile_, L"out.frw");
  EXPECT_EQ(back.m_dProgress, 0.5);
  EXPECT_TRUE(back.m_showLabels);
  EXPECT_TRUE(back.m_bCancelEnabled);
  EXPECT_TRUE(progress->IsCancel());
  EXPECT_EQ(created(), 1);
  EXPECT_TRUE(progress->HasDialog());
  // Only the end of the outermost level closes the window, and it clears the cancel flag too.
  progress->EndProgressDialog();
  EXPECT_FALSE(progress->HasDialog());
  EXPECT_FALSE(progress->IsCancel());
  CProgressManager::CloseProgressManager();
  EXPECT_EQ(CProgressManager::GetProgressManager(), nullptr);
}

TEST_F(ProgressManagerTest, CancelIsAFlagTheWorkPolls) {
  CProgressManager* progress = CProgressManager::CreateProgressManager();
  progress->BeginProgressDialog(nullptr, 12500, 0);
  // Progress returns the cancel flag: false lets the work go on, true asks it to stop. OnCancel
  // only sets the flag and interrupts nothing, so long work has to check the result.
  EXPECT_FALSE(progress->Progress(3));
  progress->OnCancel();
  EXPECT_TRUE(progress->Progress(3));
  EXPECT_TRUE(progress->Success());
  EXPECT_EQ(progress->CurrentLevel().dlgParam_.messageText_, resource(560));
  EXPECT_EQ(progress->CurrentLevel().m_dProgress, 0.0);
  progress->SetCancel(false);
  EXPECT_FALSE(progress->IsCancel());
  // Stop raises the cancel flag again, so work that polls it ends as it would after a click.
  progress->Stop();
  EXPECT_TRUE(progress->IsCancel());
}

// Tarven's dialog may hold the handler after the manager went: a click then
// reaches nothing.
TEST(ProgressHandler, DetachedHandlerClicksNothing) {
  struct Target : ICancelButtonDialog {
    int clicks = 0;
    void OnCancel() override { ++clicks; }
  } target;
  dialogs::IProgressDlgEventsHandlerPtr handler(new ProgressDlgEventHandler(&target));
  handler->CancelButtonClick();
  EXPECT_EQ(target.clicks, 1);
  // Detach belongs to the concrete class, not to the interface Tarven sees, hence the cast. It has
  // to come before the target is destroyed, since the handler keeps a plain pointer to it.
  static_cast<ProgressDlgEventHandler*>(handler.get())->Detach();
  handler->CancelButtonClick();
  EXPECT_EQ(target.clicks, 1);
}

TEST_F(ProgressManagerTest, SimpleDialogShowsWholePercentsAndCancels) {
  std::unique_ptr<ProgressDLG> dialog = ProgressDLG::CreateProgressDialog(12518);
  ASSERT_TRUE(ProgressDLG::HasDialog());
  EXPECT_EQ(dialog->Param().title_, resource(12518));
  EXPECT_EQ(dialog->Param().messageText_, resource(558));
  dialog->Init(L"in.dwg", L"");
  EXPECT_FALSE(ProgressDLG::IsCancelWork());
  // With a limit of 3, one step is 1/3, reported as 33. SetPos(1, 0) and the fraction 0.005, half
  // a percent, add no event; 0.5 gives 50. The presenter is thus not called for changes too small
  // to see.
  dialog->SetLimit(3);
  tvhost::TakeEvents();
  dialog->MeterProgress();
  dialog->SetPos(1, 0);
  dialog->SetProgressPersent(0.005);
  dialog->SetProgressPersent(0.5);
  EXPECT_EQ(eventsWith("progress percent="), (std::vector<std::string>{"progress percent=33", "progress percent=50"}));
  // Cancelling closes the window at once, though the test still owns the dialog object. The
  // cancelled state is static and outlasts the window, so the work can still ask for it.
  dialog->OnCancel();
  EXPECT_TRUE(ProgressDLG::IsCancelWork());
  EXPECT_FALSE(ProgressDLG::HasDialog());
  EXPECT_TRUE(logged("progress close"));
}

TEST_F(ProgressManagerTest, NoManagerWhenTarvenRunsWithoutDialogs) {
  tvhost::SetAppConfig(0x200);
  // Callers have to check for null, since in this configuration there is no manager to report to.
  EXPECT_EQ(CProgressManager::CreateProgressManager(), nullptr);
}

TEST_F(ProgressManagerTest, ConverterStepsReadAsPlugInTexts) {
  CProgressManager* progress = CProgressManager::CreateProgressManager();
  GkConverterMessage parse(pbarId_Cnv_Parse_Data);
  GkTextMessage plain(L"text");
  // The plain reader reads texts only.
  EXPECT_EQ(progress->Msg(parse), nullptr);
  EXPECT_EQ(std::wstring(progress->Msg(plain)), L"text");
  progress->SetStrVisitor(new StrVisitorConverters);
  EXPECT_EQ(std::wstring(progress->Msg(parse)), resource(834));
  // These steps have no text of their own. Msg gives null for them, which must not be used to
  // build a string.
  for (GkeProgBarId_Converters id : {pbarId_Cnv_Beg, pbarId_Cnv_Process_Annotation, pbarId_Cnv_End}) {
    GkConverterMessage message(id);
    EXPECT_EQ(progress->Msg(message), nullptr) << int(id);
  }
  const struct {
    GkeProgBarId_Converters id;
    unsigned resource;
  } rows[] = {{pbarId_Cnv_Create_Objects, 835}, {pbarId_Cnv_Process_Surfaces, 836},
              {pbarId_Cnv_Create_Model, 837}, {pbarId_Cnv_Write_Model, 838}};
  for (const auto& row : rows) {
    GkConverterMessage message(row.id);
    EXPECT_EQ(std::wstring(progress->Msg(message)), resource(row.resource)) << int(row.id);
  }
  // The first argument, 10, becomes the level's range. The message passes through the visitor set
  // above, which shows that the converters' reader still handles plain texts.
  EXPECT_TRUE(progress->Initialize(10, 2, plain));
  EXPECT_EQ(progress->CurrentLevel().dlgParam_.messageText_, L"text");
  EXPECT_EQ(progress->CurrentLevel().m_range, 10u);
}

// ------------------------------------------------------------ report

TEST_F(HostServices, ReportIsOnlyForASingleFileTheUserAskedFor) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  settings->SetShowReport(false);
  EXPECT_EQ(CInfoReport::GetInfoDump(), nullptr);
  settings->SetShowReport(true);
  // Batch processing outweighs the user's wish for a report: with both set, GetInfoDump still
  // returns null.
  settings->SetBatchProcessing(true);
  EXPECT_EQ(CInfoReport::GetInfoDump(), nullptr);
  settings->SetBatchProcessing(false);
  CInfoReport* report = CInfoReport::GetInfoDump();
  ASSERT_NE(report, nullptr);
  tvhost::SetResourceText(L"QVSImport", 832, L"Font height exceeded %d times");
  report->Clear();
  // A count of 0 must leave no entry, or a clean import would show a report with nothing in it.
  report->AddBug(teExceedFontHeight, tdoText, 0);
  EXPECT_TRUE(report->IsEmpty());
  // Counts add up by reason and kind: 3 + 3 gives the 6 checked below, while the same reason on
  // another kind keeps its own count of 1.
  report->AddBug(teDegenerateLengthLess0_0001, tdoLineSeg, 3);
  report->AddBug(teDegenerateLengthLess0_0001, tdoLineSeg, 3);
  report->AddBug(teDegenerateLengthLess0_0001, tdoText, 1);
  report->AddBug(teExceedFontHeight, tdoText, 2);
  report->AddBug(teExceedFontHeight, tdoPolyline, 5);
  report->AddBug(enTypeErrors(-1), tdoText, 5);
  EXPECT_EQ(report->GetErrors().at(teDegenerateLengthLess0_0001).at(tdoLineSeg), 6);
  report->SetInOutFiles(OdString(L"in.dwg"), OdString(L"out.frw"));
  // The output text is built only here, from the counts and file names gathered so far, so it has
  // to follow AddBug and SetInOutFiles and precede GetOutput.
  report->FormBody();
  const std::wstring& text = report->GetOutput();
  EXPECT_NE(text.find(L"in.dwg"), std::wstring::npos);
  EXPECT_NE(text.find(L"- " + resource(811) + L"(6)\r\n"), std::wstring::npos);
  // A kind without a name: the dash, the blank and the count.
  EXPECT_NE(text.find(L"- (1)\r\n"), std::wstring::npos);
  // Reason 1 over two kinds: one line with the sum.
  EXPECT_NE(text.find(L"Font height exceeded 7 times\r\n"), std::wstring::npos);
  EXPECT_NE(text.find(resource(833) + L"\r\n"), std::wstring::npos);
  tvhost::SetDialogsPresenter(dialogs::IDialogsPresenterPtr(new tvhost::RecordingPresenter));
  tvhost::TakeEvents();
  report->Show();
  EXPECT_TRUE(logged("infodlg create title=" + tvhost::Quote(resource(844))));
  EXPECT_TRUE(logged("infodlg show modal=1"));
  // Clear drops the built text as well as the counts, so the next import does not show this one's
  // report.
  report->Clear();
  EXPECT_TRUE(report->IsEmpty());
  EXPECT_TRUE(report->GetOutput().empty());
}

}  // namespace
