// The converter object, the entry points with their callbacks and the menu
// command.
#include "Converter/PdfExportConverter.h"
#include "Param/APIPdfExportParam.h"
#include "Utils/PdfExportUtils.h"

#include "support/ExportFixture.h"

#include <tarven/PdfDialogs.h>

// The tests play the host's part: they load the plug-in through its C entry points, collect the
// callbacks it registers in Actions and run them as a menu would. Converter and parameters are
// singletons that live as long as something holds a reference, so inner scopes end the handles
// before Exists is checked. Export settings come from the shared PdfInitStruct::GetData(), which
// tests change before they start a command. Results are read from the messages shown, the host's
// event log and the files written.
extern "C" bool LoadTarvenLibrary(tvapi::IApplication&, tvapi::ITarvenLibraryActions&);
extern "C" void UnloadTarvenLibrary();

namespace {

class ConverterTest : public exporttest::ExportTest {};

// Each GetConverter call adds one use to the same object. When both handles are gone the object is
// destroyed, and the next call starts again at a count of 1.
TEST_F(ConverterTest, TwoHandlesAndTheirReleasesBringTheSingletonBack) {
  {
    PdfExportConverter::Handle first = PdfExportConverter::GetConverter();
    PdfExportConverter::Handle second = PdfExportConverter::GetConverter();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->UseCount(), 2u);
  }
  EXPECT_FALSE(PdfExportConverter::Exists());
  PdfExportConverter::Handle again = PdfExportConverter::GetConverter();
  EXPECT_EQ(again->UseCount(), 1u);
}

// The pointer returned carries no reference of its own: after two successful queries the count is
// still 1, so a caller must not release it.
TEST_F(ConverterTest, QueryInterfaceAnswersItsTwoIdsWithoutCounting) {
  PdfExportConverter::Handle converter = PdfExportConverter::GetConverter();
  EXPECT_EQ(converter->QueryInterface(tvapi::IID_ILibraryConverter), converter.get());
  EXPECT_EQ(converter->QueryInterface(tvapi::IID_IAPIObject), converter.get());
  EXPECT_EQ(converter->QueryInterface(tvapi::IAPIObjectIID{"CC8810AC-5978-4AE5-A608-EE2FA23E2373"}), nullptr);
  // Ids are compared as text with case, so one in lower-case letters finds nothing.
  EXPECT_EQ(converter->QueryInterface(tvapi::IAPIObjectIID{"cc8810ac-5978-4ae5-a608-ee2fa23e2372"}), nullptr);
  EXPECT_EQ(converter->UseCount(), 1u);
  EXPECT_TRUE(converter->CanUnloadLibrary());
  int command = 42;
  EXPECT_TRUE(converter->GetFilter(1, true, command).empty());
  // The value 42 is a marker: GetFilter must leave the caller's command number untouched.
  EXPECT_EQ(command, 42);
  EXPECT_EQ(converter->GetCOMConverterParameters(1), nullptr);
}

TEST_F(ConverterTest, TheParametersHoldOneReference) {
  PdfExportConverter::Handle converter = PdfExportConverter::GetConverter();
  {
    tvapi::IAPIObjectPtr params = converter->GetConverterParameters(1);
    ASSERT_TRUE(params);
    EXPECT_TRUE(APIPdfExportParam::Exists());
  }
  // The converter is still alive here, so this also shows that it keeps no reference to the
  // parameters it hands out.
  EXPECT_FALSE(APIPdfExportParam::Exists());
}

// Records the order of registration and keeps the callbacks for the tests to call. A state
// callback is only recorded, so registering one would show up as an extra entry in the order.
class Actions : public tvapi::ITarvenLibraryActions {
 public:
  void RegisterRunCommand(RunCommand c) override {
    order.push_back("run");
    run = std::move(c);
  }
  void RegisterCommandState(CommandState) override { order.push_back("state"); }
  void RegisterTitleId(TitleId c) override {
    order.push_back("title");
    title = std::move(c);
  }
  void RegisterConverter(ConverterFactory c) override {
    order.push_back("converter");
    converter = std::move(c);
  }
  std::vector<std::string> order;
  RunCommand run;
  TitleId title;
  ConverterFactory converter;
};

TEST_F(ConverterTest, LoadingRegistersThreeCallbacksInOrder) {
  Actions actions;
  ASSERT_TRUE(LoadTarvenLibrary(*GetTarvenApplication(), actions));
  EXPECT_EQ(actions.order, (std::vector<std::string>{"run", "title", "converter"}));
  EXPECT_EQ(actions.title(), 100);
  {
    tvapi::ILibraryConverterPtr converter = actions.converter();
    ASSERT_TRUE(converter);
    // The factory's reference passes to the smart pointer, so the count is 1; a 2 would mean a
    // leaked reference and the converter would outlive the scope. The cast is needed to reach
    // UseCount.
    EXPECT_EQ(static_cast<PdfExportConverter*>(converter.get())->UseCount(), 1u);
  }
  EXPECT_FALSE(PdfExportConverter::Exists());
  // The value 77 is a marker: unloading must discard changed settings, so it may not be found
  // afterwards.
  PdfExportUtils::Data::PdfInitStruct::GetData().extResolution = 77;
  UnloadTarvenLibrary();
  EXPECT_NE(PdfExportUtils::Data::PdfInitStruct::GetData().extResolution, 77);
}

TEST_F(ConverterTest, TheMenuCommandWithoutAWindowShowsMessage105Once) {
  Actions actions;
  ASSERT_TRUE(LoadTarvenLibrary(*GetTarvenApplication(), actions));
  // Another command number, or command 1 in a mode other than normal, is ignored without a
  // message. The counts of message 105 add up over the test, hence 1 and then 2 below.
  actions.run(2, tvapi::tvRunCommandNormal);
  EXPECT_EQ(shown(105), 0);
  actions.run(1, tvapi::tvRunCommandModeEnum(1));
  EXPECT_EQ(shown(105), 0);
  actions.run(1, tvapi::tvRunCommandNormal);
  EXPECT_EQ(shown(105), 1);
  // An invisible document has no window either.
  document(1, 100, 50, tvapi::tvDocumentDrawing, false);
  actions.run(1, tvapi::tvRunCommandNormal);
  EXPECT_EQ(shown(105), 2);
}

// A presenter whose PDF dialog is confirmed as it stands.
class ConfirmingPresenter : public exporttest::PresenterBase, public dialogs::IPdfDialogsPresenter {
 public:
  // The count starts at 0 and the smart pointer takes the first reference; the last Release
  // deletes the object. The parameters are held by reference, so the caller's object must outlive
  // the dialog.
  struct Dialog : dialogs::ISaveToPDFEXPORTDlg {
    explicit Dialog(dialogs::SaveToPDFEXPORTParam& p) : params(p) {}
    long AddRef() override { return ++count; }
    long Release() override {
      // Kept in a local because the member no longer exists after the deletion.
      const long left = --count;
      if (left == 0)
        delete this;
      return left;
    }
    void ShowRangeError(bool) override {}
    void MarkRangeField(bool) override {}
    void ShowPageError(bool) override {}
    void SetPageErrorText(const std::wstring&) override {}
    void SetPreviewPage(int, int, int) override {}
    void SetPaperSize(double, double) override {}
    bool RunModal() override { return true; }
    const dialogs::SaveToPDFEXPORTParam& Params() const override { return params; }
    dialogs::SaveToPDFEXPORTParam& params;
    long count = 0;
  };
  dialogs::ISaveToPDFEXPORTDlgPtr CreateSaveToPDFEXPORTDlg(dialogs::SaveToPDFEXPORTParam& p) override {
    return dialogs::ISaveToPDFEXPORTDlgPtr(new Dialog(p));
  }
};

TEST_F(ConverterTest, TheMenuCommandAsksForTheFileShowsTheDialogAndExports) {
  tvhost::SetDialogsPresenter(dialogs::IDialogsPresenterPtr(new ConfirmingPresenter));
  PdfExportUtils::Data::PdfInitStruct::GetData().extResolution = 100;
  tvapi::ITarvenDocumentPtr doc = document(1);
  // Saving gives the document the name from which the output name is proposed.
  ASSERT_TRUE(doc->SaveAs(wfile("menu.frw")));
  // The chosen name differs from the proposed one, so the export is seen to follow the choice.
  tvhost::ScriptFileChoices({{wfile("chosen.pdf")}});
  Actions actions;
  ASSERT_TRUE(LoadTarvenLibrary(*GetTarvenApplication(), actions));
  actions.run(1, tvapi::tvRunCommandNormal);
  EXPECT_TRUE(exists(file("chosen.pdf")));
  bool proposed = false;
  // The extension is resource text 103, which appears here as PdfExport#103, so menu.frw is
  // proposed as menu.PdfExport#103.
  for (const auto& line : tvhost::Events())
    proposed = proposed || (line.rfind("choosefile", 0) == 0 && line.find("menu.PdfExport#103") != std::string::npos);
  EXPECT_TRUE(proposed);
  // A cancelled choice ends the command.
  tvhost::ScriptFileChoices({{}});
  actions.run(1, tvapi::tvRunCommandNormal);
  // The presenter is shared by the whole host and would otherwise stay for later tests.
  tvhost::SetDialogsPresenter(nullptr);
}

// A dot left at the end of the bare name is dropped before the extension is added, so "plan..frw"
// gives "plan.pdf". An empty file name gives an empty proposal, not a lone ".pdf".
TEST(OutputProposal, FolderPureNameOneDotAndTheExtension) {
  const struct {
    const wchar_t* file;
    const wchar_t* proposal;
  } kCases[] = {
      {L"/docs/plan.frw", L"/docs/plan.pdf"},
      {L"/docs/plan..frw", L"/docs/plan.pdf"},
      {L"/docs/plan", L"/docs/plan.pdf"},
      {L"/plan.frw", L"/plan.pdf"},
      {L"", L""},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(PdfExportUtils::ProposeOutputName(c.file, L"pdf"), c.proposal) << c.file;
}

TEST_F(ConverterTest, AStreamCommandWritesNoPdfAndSaysSo) {
  PdfExportUtils::Data::PdfInitStruct::GetData().extResolution = 100;
  PdfExportUtils::Data::PdfInitStruct::GetData().multiPageOutput = true;
  document(1);
  PdfExportConverter::Handle converter = PdfExportConverter::GetConverter();
  // Command 1000 with a .u3d target returns 0, leaves no file and shows message 108 once, even
  // with multi-page output switched on.
  EXPECT_EQ(converter->Convert(L"", wfile("stream.u3d"), 1000, false), 0);
  EXPECT_FALSE(exists(file("stream.u3d")));
  EXPECT_EQ(shown(108), 1);
}

}  // namespace
