/*
 * Checks the LibCECoreFunc calls that deal with file names, document closing, file choosers,
 * system folders and the error box. The host is scripted: answers and resource texts are set
 * through tvhost, and events() returns the log of what was asked and empties it. Many functions
 * write into a string given by the caller, so the tests fill it beforehand and check whether a
 * failure leaves it alone. The working folder, the host's file names and the underline switch are
 * shared state that the tests put back.
 */
#include "support/BridgeFixture.h"

#include "LibFunc/LibCECoreFunc.h"

#include <tarven/Core2D.h>
#include <tarven/Files.h>
#include <tarven/SystemPaths.h>

#include <unistd.h>

namespace {

using bridgetest::BridgeTest;
using bridgetest::Events;
using namespace tvapi;
namespace core = LibCECoreFunc;

class LibCECoreFuncFilesTest : public BridgeTest {};

TEST_F(LibCECoreFuncFilesTest, HostNamesAreCopiedWholeWhateverTheirLength) {
  // With no name set in the host, both calls return 0 and leave the text as it is.
  std::wstring name = L"kept";
  EXPECT_EQ(core::OtherFormatFileName(name, 300), 0);
  EXPECT_EQ(core::SaveFormatFileName(name, 0), 0);
  EXPECT_EQ(name, L"kept");
  const std::wstring twelve = L"/tmp/abc.dwg";
  // The host holds a bare pointer, so the string behind it has to outlive the calls.
  // SetNullOtherAndSaveFileNames clears both pointers before the strings go.
  CECore::m_nameOtherFileName = twelve.c_str();
  // The result is the full length whatever the room. Room 0 only asks for it, 13 takes the 12
  // characters whole, and 5 cuts the text to its first five.
  EXPECT_EQ(core::OtherFormatFileName(name, 0), 12);
  EXPECT_EQ(name, L"kept");
  EXPECT_EQ(core::OtherFormatFileName(name, 13), 12);
  EXPECT_EQ(name, twelve);
  EXPECT_EQ(core::OtherFormatFileName(name, 5), 12);
  EXPECT_EQ(name, L"/tmp/");
  // A name beyond Tarven's 260-character buffers no longer overruns it.
  const std::wstring longName = L"/" + std::wstring(400, L'x');
  CECore::m_nameSaveFileName = longName.c_str();
  // One slash and 400 letters make 401. The second call passes 402, one more than the length
  // reported by the first.
  EXPECT_EQ(core::SaveFormatFileName(name, 0), 401);
  EXPECT_EQ(core::SaveFormatFileName(name, 402), 401);
  EXPECT_EQ(name, longName);
  core::SetNullOtherAndSaveFileNames();
  EXPECT_EQ(CECore::m_nameOtherFileName, nullptr);
  EXPECT_EQ(CECore::m_nameSaveFileName, nullptr);
}

TEST_F(LibCECoreFuncFilesTest, FullFileNameKeepsPathsAndCompletesBareNames) {
  std::wstring kept = L"before";
  // An empty name leaves the output alone.
  core::FullFileName(L"", kept);
  EXPECT_EQ(kept, L"before");
  core::FullFileName(L"/a/b.dwg", kept);
  EXPECT_EQ(kept, L"/a/b.dwg");
  std::wstring same = L"dir/c.dwg";
  // Input and output may be the same string, so the function must not clear its output before it
  // has read the name.
  core::FullFileName(same, same);
  EXPECT_EQ(same, L"dir/c.dwg");
  // 261 characters are one too many: the name is dropped and the output keeps its former text.
  const std::wstring tooLong = L"/" + std::wstring(260, L'y');
  core::FullFileName(tooLong, kept);
  EXPECT_EQ(kept, L"/a/b.dwg");

  // A working folder whose completed name is 260 characters, and one of 261.
  std::wstring cwd;
  // The working folder belongs to the whole process, so it is remembered here and set back at the
  // end.
  ASSERT_EQ(IOSGetCurrentDirectory(cwd), 0);
  std::wstring folder = wpath("w");
  std::filesystem::create_directories(folder);
  ASSERT_EQ(IOSSetCurrentDirectory(folder), 0);
  // What is left for the bare name after the folder and one slash. With a folder of 40 characters
  // it is 219, since 40 + 1 + 219 = 260.
  const std::size_t room = 260 - folder.size() - 1;
  std::wstring completed;
  core::FullFileName(std::wstring(room, L'n'), completed);
  EXPECT_EQ(completed, folder + L"/" + std::wstring(room, L'n'));
  // One character more makes 261. Unlike a too long full path, a name that becomes too long by
  // completion empties the output.
  core::FullFileName(std::wstring(room + 1, L'n'), completed);
  EXPECT_EQ(completed, L"");
  ASSERT_EQ(IOSSetCurrentDirectory(cwd), 0);
}

TEST_F(LibCECoreFuncFilesTest, UniqueNamesThatDoNotFitAreGivenBack) {
  std::wstring file = L"none";
  // Without room the host is not even asked for a name, as the empty log shows.
  EXPECT_EQ(core::UniqueFileName(file, 0), 0u);
  EXPECT_EQ(events(), Events{});
  const unsigned length = core::UniqueFileName(file, 1000);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(file.size(), length);
  EXPECT_EQ(events(), Events{"unique-name path=" + tvhost::Quote(file)});
  std::wstring untouched = L"none";
  // Room for the characters alone is not enough; the terminator needs one more. The name already
  // obtained from the host is released again and the caller's text stays as it was.
  EXPECT_EQ(core::UniqueFileName(untouched, length), 0u);
  EXPECT_EQ(untouched, L"none");
  const Events given = events();
  ASSERT_EQ(given.size(), 2u);
  // The two log lines must agree in all but their first word, so the released path is the one that
  // was handed out.
  EXPECT_EQ(given[1], "unique-release" + given[0].substr(std::string("unique-name").size()));
}

TEST_F(LibCECoreFuncFilesTest, DocumentsCloseByFileNameAndByPointer) {
  EXPECT_FALSE(core::CloseDocument(std::wstring(L"/nowhere.frw")));
  ITarvenDocumentPtr first = newDocument(tvDocumentFragment);
  ASSERT_TRUE(first->SaveAs(wpath("one.frw")));
  ITarvenDocumentPtr second = newDocument(tvDocumentDrawing);
  // Found through the current document: another open one is not reached.
  EXPECT_FALSE(core::CloseDocument(wpath("one.frw")));
  EXPECT_TRUE(first->IsValid());
  // Now the current document is the one with this name, so the same call that failed above closes
  // it.
  first->Activate();
  EXPECT_TRUE(core::CloseDocument(wpath("one.frw")));
  EXPECT_FALSE(first->IsValid());
  EXPECT_TRUE(second->IsValid());
  ITarvenDocumentPtr empty;
  EXPECT_FALSE(core::CloseDocument(empty));
  EXPECT_TRUE(core::CloseDocument(second));
  EXPECT_FALSE(second->IsValid());
  // Nothing open: no current document to look the name up in.
  EXPECT_FALSE(core::CloseDocument(wpath("one.frw")));
}

TEST_F(LibCECoreFuncFilesTest, ChoosersProposeOnlyPaths) {
  // The answers are used up in order, one for each chooser call; the empty one stands for a
  // cancelled dialog and gives the result 0.
  tvhost::ScriptFileChoices({{L"/x/a.dxf"}, {}, {L"/x/b.dwg"}, {L"/p.dwg", L"/q.dwg"}});
  // A name without a folder is not proposed, so the first log line has an empty proposal. The
  // chosen /x/a.dxf has one and is proposed in the second call. The separate old.dwg given to
  // SaveFile is passed on as it is.
  std::wstring name = L"bare.dxf";
  EXPECT_EQ(core::ChoiceFile(L"dxf", L"DXF|*.dxf", name, true, 0), 1u);
  EXPECT_EQ(name, L"/x/a.dxf");
  EXPECT_EQ(core::ChoiceFile(L"dxf", L"DXF|*.dxf", name, false, -1), 0u);
  std::wstring saved;
  EXPECT_EQ(core::SaveFile(L"dwg", L"DWG", saved, L"old.dwg", false, -1), 1u);
  EXPECT_EQ(saved, L"/x/b.dwg");
  std::vector<std::wstring> names;
  EXPECT_TRUE(core::ChoiceFiles(names, L"dwg", L"DWG", true));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"/p.dwg", L"/q.dwg"}));
  EXPECT_EQ(events(),
            (Events{"choosefile open=1 ext=\"dxf\" filter=\"DXF|*.dxf\" proposal=\"\" folder=0 "
                    "answer=\"/x/a.dxf\"",
                    "choosefile open=1 ext=\"dxf\" filter=\"DXF|*.dxf\" proposal=\"/x/a.dxf\" "
                    "folder=-1 answer=cancel",
                    "choosefile open=0 ext=\"dwg\" filter=\"DWG\" proposal=\"old.dwg\" folder=-1 "
                    "answer=\"/x/b.dwg\"",
                    "choosefiles ext=\"dwg\" filter=\"DWG\" initial=\"\" answer=\"/p.dwg\" "
                    "answer=\"/q.dwg\""}));
}

struct FolderCase {
  int type;
  const wchar_t* relative;
  const char* expected;  // below TVHOST_ROOT
};

// Folder kinds resolve inside the folder; the others against the host's
// text itself, so that a relative name lands beside it.
const FolderCase kFolders[] = {
    {tvConfigurations, L"dwgdxfImp.cfg", "config/dwgdxfImp.cfg"},
    {tvSystemFiles, L"sub/t.acs", "system/sub/t.acs"},
    {tvProgramData, L"p.txt", "program-data/p.txt"},
    {tvIniFile, L"x.cfg", "config/x.cfg"},
    {tvPartLib, L"x.cfg", "x.cfg"},
    {tvCurrentUnils, L"../u.txt", "../u.txt"},
    {tvConfigurations, L"", "config/"},
    {tvPartLib, L"", "partlib/"},
};

TEST_F(LibCECoreFuncFilesTest, SystemFoldersAndPathsInThem) {
  std::wstring root;
  core::SystemPathW(root, tvSystemFiles);
  ASSERT_FALSE(root.empty());
  // The path comes without a closing slash, so cutting at the last one leaves the parent folder
  // shared by the expected paths.
  root.erase(root.rfind(L'/'));
  for (const FolderCase& c : kFolders) {
    std::wstring out = L"unset";
    core::GetFullPathFromSystemPath(c.relative, out, c.type);
    std::wstring expected = root + L"/" + std::wstring(c.expected, c.expected + std::strlen(c.expected));
    // Resolves the dots of the relative names, so that ../u.txt is expected beside the root folder
    // and not inside it.
    expected = std::filesystem::path(expected).lexically_normal().wstring();
    // An empty name must give the folder with its closing slash, as in config/.
    if (*c.relative == L'\0')
      expected = root + L"/" + std::wstring(c.expected, c.expected + std::strlen(c.expected));
    EXPECT_EQ(out, expected) << c.type;
  }
  std::wstring config;
  core::SystemPathW(config, tvConfigurations);
  EXPECT_EQ(config, root + L"/config");
}

TEST_F(LibCECoreFuncFilesTest, ErrorBoxIsCaptionedByTheModulesResource201) {
  // Error takes only the message. The caption is read from the resources, so the text has to be
  // there before the call.
  tvhost::SetResourceText(L"QVSImport", 201, L"DWG/DXF import");
  core::Error(L"Cannot read");
  EXPECT_EQ(events(), (Events{"messagebox text=\"Cannot read\" caption=\"DWG/DXF import\" flags=48 "
                              "answer=1"}));
}

// The switch is a static of the scanner and holds for the whole process; the test leaves it off.
TEST_F(LibCECoreFuncFilesTest, UnderlineSwitchIsTheTextScanners) {
  core::LoadDecomposUnderlineAsLine(true);
  EXPECT_TRUE(TeScanTextLine::bDrawUnderlineAsLine);
  core::LoadDecomposUnderlineAsLine(false);
  EXPECT_FALSE(TeScanTextLine::bDrawUnderlineAsLine);
}

}  // namespace
