// What the DWG/DXF export needs of the host besides its object interface:
// data resources, symbol tables, the folder chooser and the settings dialog.
#include "support/HostFixture.h"

#include <tarven/ConverterSymbols.h>
#include <tarven/ExportDialogs.h>
#include <tarven/OpenSave.h>
#include <tarven/ResourceData.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

using tvtest::HostTest;

// Each service is worked from two sides: a test plants data, a file or a scripted answer, then
// asks for it through the calls an export would use. Reads that fail and a chooser that is
// cancelled must leave the caller's variable as it was, which is why those start out filled.
// Planted resources and symbol arrays live in the host until tvhost::Reset(). The dialog test
// passes one record through the dialog, its controls and a script that plays the user. noTable
// adds no ids to the map, as the resource test reads data alone.
void noTable(ResourceIdMap&) {}

TEST_F(HostTest, DataResourcesComeFromTheHostSideOrTheModulesFile) {
  const ResourceModuleHandle module = InitResourceModuleHandle(&noTable, L"DataTest", 8);
  std::wstring text = L"kept";
  EXPECT_FALSE(ConvertLangRCData(7, module, text));
  EXPECT_EQ(text, L"kept");
  EXPECT_FALSE(ConvertLangRCData(7, ResourceModuleHandle(), text));
  // Five characters with zeros among them; the length is given so that the text is not cut at the
  // first zero, and the read must not cut it either.
  tvhost::SetResourceData(L"DataTest", 7, std::wstring(L"1\0a\0\0", 5));
  ASSERT_TRUE(ConvertLangRCData(7, module, text));
  EXPECT_EQ(text, std::wstring(L"1\0a\0\0", 5));
  tvhost::Reset();
  EXPECT_FALSE(ConvertLangRCData(7, module, text));
  ::setenv("TVHOST_RESOURCES", path("").c_str(), 1);
  // The file is named by module and id and holds UTF-8: its six bytes become five characters,
  // since C3 B8 is the one character U+00F8.
  write(path("DataTest.8.rcdata"), std::string("2\0\xC3\xB8\0\0", 6));
  ASSERT_TRUE(ConvertLangRCData(8, module, text));
  EXPECT_EQ(text, std::wstring(L"2\0\u00F8\0\0", 5));
  // FF occurs nowhere in UTF-8, so the read fails instead of putting some other character in its
  // place.
  write(path("DataTest.9.rcdata"), "\xFF");
  EXPECT_FALSE(ConvertLangRCData(9, module, text));
}

TEST_F(HostTest, SymbolTablesRoundTripAndRefuseOtherFiles) {
  using converter::symbols::ImportTableRow;
  // The first row tries quotes and a letter beyond ASCII, the second the largest 32-bit unsigned
  // number and an empty text.
  const std::vector<ImportTableRow> rows{{1, 5, L"a \"q\" \u00D8"}, {4294967295u, 0, L""}};
  ASSERT_TRUE(converter::symbols::WriteTableToFile(wpath("t.acs"), rows));
  std::vector<ImportTableRow> read;
  ASSERT_TRUE(converter::symbols::ReadTableFromFile(wpath("t.acs"), read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].symbolIconId, 5u);
  EXPECT_EQ(read[0].text, rows[0].text);
  EXPECT_EQ(read[1].number, 4294967295u);
  // Holds a row beforehand, so that a failed read which cleared the vector or added to it would
  // change its size.
  std::vector<ImportTableRow> untouched{{9, 9, L"x"}};
  // An empty file, a row without its text, a row with more after the text, a number above
  // 4294967295 and a header with another number.
  for (const char* bad : {"", "TVSYMBOLS 1\n1 2\n", "TVSYMBOLS 1\n1 2 \"x\" tail\n", "TVSYMBOLS 1\n99999999999 0 \"x\"\n",
                          "TVSYMBOLS 2\n"}) {
    write(path("bad.acs"), bad);
    EXPECT_FALSE(converter::symbols::ReadTableFromFile(wpath("bad.acs"), untouched)) << bad;
    EXPECT_EQ(untouched.size(), 1u);
  }
  EXPECT_FALSE(converter::symbols::ReadTableFromFile(wpath("absent.acs"), untouched));
  // The folder is not there, so the save has to report failure.
  EXPECT_FALSE(converter::symbols::WriteTableToFile(wpath("no/folder/t.acs"), rows));
  EXPECT_TRUE(converter::symbols::GetSymbolsArray().empty());
  // Out of sequence on purpose: the array must come back in the order given, not sorted.
  tvhost::SetSymbolsArray({3, 1, 2});
  EXPECT_EQ(converter::symbols::GetSymbolsArray(), (std::vector<int>{3, 1, 2}));
  tvhost::Reset();
  EXPECT_TRUE(converter::symbols::GetSymbolsArray().empty());
}

// A table is saved as every save writes a file: one that is another name of
// a private file is replaced, not written in place, and keeps its mode.
TEST_F(HostTest, ASymbolTableIsSavedWholeBesideTheFileNotInPlace) {
  write(path("private.acs"), "private");
  ::chmod(path("private.acs").c_str(), 0640);
  // Both names now lead to one file with a link count of 2. A write in place would show up in
  // private.acs and leave that count as it is; a replacement parts the names and gives t.acs a
  // count of 1.
  std::filesystem::create_hard_link(path("private.acs"), path("t.acs"));
  ASSERT_TRUE(converter::symbols::WriteTableToFile(wpath("t.acs"), {{1, 5, L"x"}}));
  EXPECT_EQ(read(path("private.acs")), "private");
  struct stat info {};
  ASSERT_EQ(::stat(path("t.acs").c_str(), &info), 0);
  // The mask drops the file type bits from st_mode. The 0640 has to be carried over, as a newly
  // made file would get its mode from its creation and the umask.
  EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
  EXPECT_EQ(info.st_nlink, 1u);
  std::vector<converter::symbols::ImportTableRow> back;
  ASSERT_TRUE(converter::symbols::ReadTableFromFile(wpath("t.acs"), back));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].text, L"x");
}

TEST_F(HostTest, FolderChooserGivesTheScriptedFolder) {
  std::wstring folder = L"kept";
  // With no choice scripted the chooser acts as cancelled.
  EXPECT_FALSE(opensave::PickFolder(nullptr, L"Title", L"/start", folder));
  EXPECT_EQ(folder, L"kept");
  tvhost::ScriptFileChoices({{L"/chosen"}});
  ASSERT_TRUE(opensave::PickFolder(nullptr, L"Title", L"/start", folder));
  EXPECT_EQ(folder, L"/chosen");
  const auto log = tvhost::TakeEvents();
  // The cancelled call is logged too, so the answered one is the second line.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "pickfolder title=\"Title\" initial=\"/start\" answer=\"/chosen\"");
}

// Counts its references without ever deleting itself, because the test keeps it on the stack. The
// count starts at 1 for the test's own hold, so a return to 1 shows that the others have let go.
class Handler : public dialogs::IConvDwgDxfExpDlgEventsHandler {
 public:
  long AddRef() override { return ++count; }
  long Release() override { return --count; }
  void DocButtonClick() override { ++clicks; }
  void FileButtonClick() override {}
  void CurrentDocumentCheckBoxValueChanged(bool) override {}
  void SymbolsFileButtonClick() override {}
  void SymbolsDefaultFileButtonClick() override {}
  void SymbolsSaveButtonClick() override {}
  void LACFileButtonClick() override {}
  void LACDefaultFileButtonClick() override {}
  void LACSaveButtonClick() override {}
  long count = 1;
  int clicks = 0;
};

TEST_F(HostTest, ExportDialogWorksOnItsRecordAndRunsTheScript) {
  dialogs::RefPtr<tvhost::RecordingPresenter> presenter(new tvhost::RecordingPresenter);
  dialogs::ConverterDwgDxfExportDialogParam record;
  record.title_ = L"T";
  record.sheetsInRow_ = 2;
  record.objToLayerCollection_.resize(2);
  {
    // No script: the user cancels.
    dialogs::IConverterDwgDxfExportDlgPtr dlg = presenter->CreateConverterDwgDxfExportDlg(record);
    ASSERT_TRUE(dlg);
    EXPECT_FALSE(dlg->ShowModal());
  }
  Handler handler;
  // Runs inside ShowModal() in place of the user. It edits the controls, not the record, and its
  // return value is the answer of the dialog: true accepts.
  presenter->SetExportDialogScript([](tvhost::ExportDialogSession& d) {
    d.handler->DocButtonClick();
    d.controls.sheetsInRow_ = 9;
    d.controls.objToLayerCollection_.clear();
    return true;
  });
  dialogs::IConverterDwgDxfExportDlgPtr dlg = presenter->CreateConverterDwgDxfExportDlg(record);
  dlg->SetEventsHandler(&handler);
  // A group taken from the controls and one put back into them.
  dlg->ReadParameter(dialogs::ObjLayerCollection);
  record.curDoc_ = true;
  dlg->UpdateParameter(dialogs::IsCurrentFileFlag);
  dlg->SetOutputPath(L"/out");
  dlg->ShowFileAccessMessage(L"p", L"l", L"s");
  dlg->SetFileAccessError(true);
  ASSERT_TRUE(dlg->ShowModal());
  EXPECT_EQ(handler.clicks, 1);
  // The script's edits reach the record once the dialog is accepted: 2 became 9, and the two
  // entries of the collection are gone.
  EXPECT_EQ(record.sheetsInRow_, 9u);
  EXPECT_TRUE(record.objToLayerCollection_.empty());
  EXPECT_TRUE(record.curDoc_);
  auto session = presenter->LastExportDialog();
  EXPECT_EQ(session->outputPath, L"/out");
  // The three arguments of the message are kept as one text, joined by bars.
  EXPECT_EQ(session->messages, std::vector<std::wstring>{L"p|l|s"});
  EXPECT_TRUE(session->accessError);
  // The dialog and the recorded session can each hold the handler, so both have to let go before
  // its count is checked.
  dlg.reset();
  session->handler.reset();
  EXPECT_EQ(handler.count, 1);
}

TEST_F(HostTest, PresentersWithoutTheExportDialogGiveNone) {
  // Leaves CreateConverterDwgDxfExportDlg() to the base class, whose default must give null. The
  // fixed counts suit an object on the stack.
  struct Bare : dialogs::IDialogsPresenter {
    long AddRef() override { return 1; }
    long Release() override { return 1; }
    dialogs::IProgressDlgPtr CreateProgressDlg(const dialogs::ProgressDialogParam&) override { return nullptr; }
  } bare;
  dialogs::ConverterDwgDxfExportDialogParam record;
  EXPECT_FALSE(bare.CreateConverterDwgDxfExportDlg(record));
}

}  // namespace
