// Host services: resources, message boxes, options, system folders, files,
// the GUI application object and the file choosers.
#include "support/HostFixture.h"

#include <tarven/FileDialogs.h>
#include <tarven/Files.h>
#include <tarven/Gui.h>
#include <tarven/MessageBox.h>
#include <tarven/Options.h>
#include <tarven/PrintView.h>
#include <tarven/Resources.h>
#include <tarven/SystemPaths.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace {

using tvtest::HostTest;

// Counts the runs of loadTable. Nothing here sets it back to zero, so a test compares it with a
// value it took beforehand.
int loads = 0;

void loadTable(ResourceIdMap& ids) {
  ++loads;
  // The key is the name together with its type, which lets IDR_LIBRARY stand for 4 as a string and
  // for 40 as a menu.
  ids[{L"IDS_ONE", ResourceIdType::string}] = 1;
  ids[{L"IDR_LIBRARY", ResourceIdType::string}] = 4;
  ids[{L"IDR_LIBRARY", ResourceIdType::menu}] = 40;
}

TEST_F(HostTest, ResourceModulesRegisterOnceAndGiveATextPerId) {
  const int before = loads;
  const ResourceModuleHandle module = InitResourceModuleHandle(&loadTable, L"ResTestXYZ", 7);
  // A second registration with the same arguments has to give an equal handle without running the
  // loader again, so the count rises by one for the two calls.
  EXPECT_EQ(InitResourceModuleHandle(&loadTable, L"ResTestXYZ", 7), module);
  EXPECT_EQ(loads, before + 1);
  // The length given counts, not the terminating zero.
  EXPECT_EQ(module.GetName(), L"ResTest");
  EXPECT_EQ(module.GetId(L"IDR_LIBRARY", ResourceIdType::menu), 40);
  EXPECT_EQ(module.GetId(L"IDR_LIBRARY", ResourceIdType::string), 4);
  EXPECT_EQ(module.GetId(L"IDS_NONE", ResourceIdType::string), -1);
  // A module may come without a loader. Its ids still get texts, made from the name and the
  // number.
  const ResourceModuleHandle other = InitResourceModuleHandle(nullptr, L"Other", 5);
  EXPECT_NE(other, module);

  // insert reports false for a text already present, so the loop fails if two of the eight
  // combinations of four ids and two modules share a text.
  std::set<std::wstring> texts;
  for (unsigned id : {1u, 2u, 537u, 12500u})
    for (ResourceModuleHandle m : {module, other})
      EXPECT_TRUE(texts.insert(ItResId(id, m).str()).second);
  EXPECT_STREQ(ItResId(537, module).GetString(), L"ResTest#537");
  // A text handed out stays while another takes its place.
  const wchar_t* old = ItResId(3, other).GetString();
  tvhost::SetResourceText(L"Other", 3, L"Replaced");
  EXPECT_STREQ(ItResId(3, other).GetString(), L"Replaced");
  EXPECT_STREQ(old, L"Other#3");
  // An empty text that was set counts as a text: id 4 does not fall back to "Other#4".
  tvhost::SetResourceText(L"Other", 4, L"");
  EXPECT_STREQ(ItResId(4, other).GetString(), L"");
  EXPECT_NE(ItResId(9, ResourceModuleHandle()).GetString(), nullptr);
}

TEST_F(HostTest, ResourceTextsComeFromTheModulesFileWhenThereIsOne) {
  // The file is named after the module and read as UTF-8: the bytes C3 A9 become the one character
  // U+00E9, and the \r before the line end is not part of the text. The last line starts with a
  // space and gives no entry, so id 5 falls back to "Filed#5".
  write(path("Filed.txt"), "201 Error\r\n696 Fichier \xc3\xa9\nnot a line\n 5 no\n");
  ::setenv("TVHOST_RESOURCES", path("").c_str(), 1);
  const ResourceModuleHandle module = InitResourceModuleHandle(nullptr, L"Filed", 5);
  EXPECT_EQ(ItResId(201, module).str(), L"Error");
  EXPECT_EQ(ItResId(696, module).str(), L"Fichier \x00e9");
  EXPECT_EQ(ItResId(5, module).str(), L"Filed#5");
}

TEST_F(HostTest, MessageBoxesAnswerTheScriptThenTheirDefaultButton) {
  const ResourceModuleHandle module = InitResourceModuleHandle(nullptr, L"Boxes", 5);
  // events() hands over the lines logged so far and starts afresh. Called for that effect alone,
  // it keeps earlier lines out of the comparison below.
  events();
  // Both kinds of box, the one with a text and the one with a resource id, take their answers from
  // this one queue in order. Once it is empty the default button answers.
  tvhost::ScriptMessageBoxAnswers({tvIdNo, 2});
  EXPECT_EQ(SysMessageBox(L"Replace \"a.frw\"?", L"Import", 57), tvIdNo);
  EXPECT_EQ(SysMessageBoxIdRes(42, module, 16), 2);
  struct Case {
    unsigned flags;
    int answer;
  };
  // Read the flags in hex: the last digit picks the set of buttons, the next the icon, the third
  // the default button. 0x104 is set 4 (Yes, No) with the second button as default, so No; 0x203
  // is set 3 with the third, so Cancel. 57 is 0x39, set 9 with an icon, and answers Yes. The set F
  // in 0x30F has no buttons of its own and answers OK.
  const Case defaults[] = {
      {0, tvIdOk},        {16, tvIdOk},      {48, tvIdOk},      {8240, tvIdOk},
      {1, tvIdOk},        {0x101, tvIdCancel}, {4, tvIdYes},     {0x104, tvIdNo},
      {3, tvIdYes},       {0x203, tvIdCancel}, {2, tvIdAbort},   {5, tvIdRetry},
      {57, tvIdYes},      {58, tvIdYes},     {0x30F, tvIdOk},
  };
  for (const Case& c : defaults)
    EXPECT_EQ(SysMessageBox(std::wstring(L"t"), std::wstring(L"c"), c.flags), c.answer) << c.flags;
  const auto lines = events();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "messagebox text=\"Replace \\\"a.frw\\\"?\" caption=\"Import\" flags=57 answer=7");
  EXPECT_EQ(lines[1], "messagebox id=42 module=\"Boxes\" flags=16 answer=2");
  // Error boxes: the error icon alone, not the warning one.
  EXPECT_EQ(tvhost::ErrorMessageBoxCount(), 2);
}

TEST_F(HostTest, OptionsStoreAssignmentsMarkThemChangedAndLogThem) {
  FileOpt& options = GetFileOpt();
  EXPECT_EQ(int(options.autosave), 1);
  EXPECT_FALSE(options.autosave.IsChanged());
  events();
  options.autosave = 0;
  // This option holds a yes or no: 5 is stored, read back and logged as 1.
  options.backup = 5;
  GetEnvDrawOpt().undoStepCount = 0;
  // The largest unsigned value shows that the interval is logged unsigned, as 4294967295 and not
  // as -1.
  autosave::StartAutosave(0xFFFFFFFF);
  EXPECT_EQ(int(options.autosave), 0);
  EXPECT_EQ(int(options.backup), 1);
  EXPECT_TRUE(options.autosave.IsChanged());
  EXPECT_EQ(events(), (std::vector<std::string>{"option autosave=0", "option backup=1",
                                                "option undoStepCount=0",
                                                "autosave start interval=4294967295"}));
  // Reset restores the defaults inside the same object: the reference taken at the start is still
  // used afterwards.
  tvhost::Reset();
  EXPECT_EQ(int(options.autosave), 1);
  EXPECT_FALSE(options.autosave.IsChanged());
  EXPECT_EQ(int(GetEnvDrawOpt().undoStepCount), 100);
}

TEST_F(HostTest, SystemFoldersLieUnderTheHostRoot) {
  const std::wstring root = wpath("root");
  EXPECT_EQ(api_core::GetSystemPath(tvapi::tvConfigurations), root + L"/config");
  EXPECT_EQ(api_core::GetSystemPath(tvapi::tvSystemFiles), root + L"/system");
  EXPECT_EQ(api_core::GetSystemPath(tvapi::tvProgramData), root + L"/program-data");
  EXPECT_EQ(api_core::GetSystemPath(tvapi::tvIniFile), root + L"/config/tarven.ini");
  struct stat info;
  // Asking for a path makes the folder, while the ini file is merely named and not created.
  EXPECT_EQ(::stat(path("root/config").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_NE(::stat(path("root/config/tarven.ini").c_str(), &info), 0);
  // rfind with start 0 can match at the very beginning alone, so this checks that each path starts
  // with the root and a slash.
  for (int kind = 0; kind <= 27; ++kind)
    EXPECT_EQ(api_core::GetSystemPath(kind).rfind(root + L"/", 0), 0u) << kind;
  events();
  EXPECT_TRUE(api_core::GetSystemPath(28).empty());
  EXPECT_TRUE(api_core::GetSystemPath(-1).empty());
  EXPECT_EQ(events(), (std::vector<std::string>{"UNIMPLEMENTED api_core::GetSystemPath(28)",
                                                "UNIMPLEMENTED api_core::GetSystemPath(-1)"}));
}

// The temporary files (the PDF's 3D scene among them) go into a folder of
// the process's own: made once with mkdtemp inside "temp" under the root,
// its user's alone, gone when the host resets or ends. A "temp" that is
// no folder such a folder is safe in (another's that everyone may write, a
// link) is not used: the folder goes into the system's temporary folder
// and nothing is made where the other user could reach it.
TEST_F(HostTest, TemporaryFilesGoIntoAFolderOfTheProcessAlone) {
  namespace fs = std::filesystem;
  // lstat does not follow links, so a link to a good folder fails S_ISDIR. The mask 07777 takes in
  // the setuid, setgid and sticky bits, so the mode must be 0700 exactly.
  const auto isPrivate = [](const fs::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 07777) == 0700;
  };
  const fs::path first = api_core::GetSystemPath(tvapi::tvTemporaryFiles);
  EXPECT_EQ(first.parent_path(), fs::path(path("root/temp")));
  EXPECT_TRUE(isPrivate(first)) << first;
  EXPECT_EQ(fs::path(GetSystemTempPath()), first);
  EXPECT_EQ(fs::path(api_core::GetSystemPath(tvapi::tvTemporaryFiles)), first);
  // Its files are made new: a link under the next name is passed by.
  const std::string next = "~tv" + std::to_string(::getpid());
  // The links take up the names the host would try next, "_1.tmp" to "_64.tmp" after the process
  // id. Their target does not exist, so opening one for writing in the ordinary way would create
  // "made-through". The host has to notice that the name is taken and go on to another.
  for (int n = 1; n <= 64; ++n)
    fs::create_symlink(path("made-through"), first / (next + "_" + std::to_string(n) + ".tmp"));
  const fs::path made = GetUniqueFileName(first.wstring(), true);
  ASSERT_FALSE(made.empty());
  struct stat info {};
  // lstat again: stat would follow a link and report on its target, hiding that the name given was
  // one of the links.
  ASSERT_EQ(::lstat(made.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, mode_t(0600));
  EXPECT_FALSE(fs::exists(path("made-through")));
  ReleaseUniqueFileName(made.wstring());
  tvhost::Reset();
  EXPECT_FALSE(fs::exists(first));
  const fs::path again = api_core::GetSystemPath(tvapi::tvTemporaryFiles);
  EXPECT_TRUE(isPrivate(again));
  EXPECT_NE(again, first);

  // When the host ends: a host in a process of its own.
  const pid_t child = ::fork();
  // The child starts with a copy of this process's state, the folder in "again" included, yet must
  // get a folder of its own under the new root. It leaves by std::exit, which runs the exit
  // handlers and the destructors of static objects; _exit would skip them and the folder would
  // stay. Leaving here also keeps the child from running the rest of the tests.
  if (child == 0) {
    ::setenv("TVHOST_ROOT", path("ended").c_str(), 1);
    const fs::path folder = api_core::GetSystemPath(tvapi::tvTemporaryFiles);
    // The two processes share no memory after the fork, so the name travels in a file. The unnamed
    // stream closes at the end of the statement, before the exit.
    std::ofstream(path("ended-folder")) << folder.native();
    std::exit(isPrivate(folder) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED comes first; a child ended
  // by a signal fails here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string ended = read(path("ended-folder"));
  EXPECT_EQ(fs::path(ended).parent_path(), fs::path(path("ended/temp")));
  EXPECT_FALSE(fs::exists(ended));
  // The child's end took nothing of this process's.
  EXPECT_TRUE(isPrivate(again));

  // Giving a folder to another user takes root's rights, so for other users the test ends here.
  if (::geteuid() != 0)
    return;
  const struct {
    const char* name;
    const char* root;
    // Prepares "temp" under the case's root before the host is asked for a folder. The lambdas
    // have different types, one with captures and one without, and std::function holds either.
    std::function<void(const fs::path&)> make;
  } unsafe[] = {
      {"another user's folder everyone may write", "unsafe-shared",
       [](const fs::path& temp) {
         fs::create_directories(temp);
         ::chmod(temp.c_str(), 0777);
         // A failed ASSERT returns from this lambda alone; the loop below would carry on with the
         // case.
         ASSERT_EQ(::chown(temp.c_str(), 65533, 65533), 0);
       }},
      {"a link to a folder", "unsafe-link", [&](const fs::path& temp) {
         // Just the parent is made, since "temp" itself has to be free for the link.
         fs::create_directories(temp.parent_path());
         fs::create_directories(path("elsewhere"));
         fs::create_symlink(path("elsewhere"), temp);
       }},
  };
  for (const auto& u : unsafe) {
    SCOPED_TRACE(u.name);
    // The host keeps the folder it has made, so it is reset before the root changes and the next
    // request starts from the new one.
    tvhost::Reset();
    const std::string root = path(u.root);
    ::setenv("TVHOST_ROOT", root.c_str(), 1);
    u.make(fs::path(root) / "temp");
    const fs::path folder = api_core::GetSystemPath(tvapi::tvTemporaryFiles);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.parent_path(), fs::temp_directory_path());
    EXPECT_TRUE(isPrivate(folder));
    std::error_code ignored;
    // For the second case this looks through the link into "elsewhere". On an error is_empty gives
    // false, so a missing "temp" fails the check as well.
    EXPECT_TRUE(fs::is_empty(fs::path(root) / "temp", ignored));
    // The first case makes no "elsewhere": is_empty then gives false with an error, and the second
    // half accepts that.
    EXPECT_TRUE(fs::is_empty(path("elsewhere"), ignored) || !fs::exists(path("elsewhere")));
  }
  // The last folder lies in the system's temporary folder, outside the test's own, and goes with
  // this reset.
  tvhost::Reset();
}

TEST(FileNames, SplitAsTarvenSplitsThem) {
  struct Case {
    const wchar_t* path;
    const wchar_t* folder;  // null: IOSDirExtract fails
    const wchar_t* name;    // null: IOSFileExtract fails
    const wchar_t* pure;
    const wchar_t* extension;  // null: none
  };
  // The name starts after the last slash and the extension after the last dot of the name:
  // "c.tar.gz" gives "c.tar" and "gz". A dot in a folder's name does not count, nor does one that
  // opens the name, so ".profile" has no extension. A path ending in a slash has a folder but no
  // name.
  const Case cases[] = {
      {L"/a/b/c.pdf", L"/a/b", L"c.pdf", L"c", L"pdf"},
      {L"/c.pdf", L"/", L"c.pdf", L"c", L"pdf"},
      {L"c.tar.gz", nullptr, L"c.tar.gz", L"c.tar", L"gz"},
      {L"/a/b..pdf", L"/a", L"b..pdf", L"b.", L"pdf"},
      {L"/a.x/b", L"/a.x", L"b", L"b", nullptr},
      {L"/a/.profile", L"/a", L".profile", L".profile", nullptr},
      {L"/a/b/", L"/a/b", nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
    std::wstring folder, name, pure, extension;
    // These functions return 0 on success. The status is compared with what the table expects, and
    // the text is looked at just where success is expected.
    EXPECT_EQ(IOSDirExtract(c.path, folder) == 0, c.folder != nullptr);
    if (c.folder) {
      EXPECT_EQ(folder, c.folder);
    }
    EXPECT_EQ(IOSFileExtract(c.path, name) == 0, c.name != nullptr);
    if (c.name) {
      EXPECT_EQ(name, c.name);
    }
    EXPECT_EQ(IOSPureFileExtract(c.path, pure) == 0, c.pure != nullptr);
    if (c.pure) {
      EXPECT_EQ(pure, c.pure);
    }
    EXPECT_EQ(IOSFindFileExtention(c.path, extension) == 0, c.extension != nullptr);
    if (c.extension) {
      EXPECT_EQ(extension, c.extension);
    }
  }
  std::wstring full;
  // A slash at the end of the folder is not doubled, and a missing one is added.
  EXPECT_EQ(IOSMakeFullPath(L"/a/", L"b(2).pdf", full), 0);
  EXPECT_EQ(full, L"/a/b(2).pdf");
  EXPECT_EQ(IOSMakeFullPath(L"/a", L"b", full), 0);
  EXPECT_EQ(full, L"/a/b");
}

TEST(FileNames, RelativePathsResolveAgainstTheFolderOfAFilePath) {
  wchar_t buffer[260];
  // The base is the path of a file: its last part is dropped, whatever it is called, and need not
  // exist.
  EXPECT_EQ(IOSFullPathFromRelativePath(nullptr, L"/r/config/a.a", "dwgdxfImp.cfg", buffer, 260), 0);
  EXPECT_STREQ(buffer, L"/r/config/dwgdxfImp.cfg");
  // ".." is worked out in the text: /r/config with ../x/y.cfg becomes /r/x/y.cfg, though none of
  // these folders need be there.
  EXPECT_EQ(IOSFullPathFromRelativePath(nullptr, L"/r/config/tarven.ini", "../x/y.cfg", buffer, 260), 0);
  EXPECT_STREQ(buffer, L"/r/x/y.cfg");
  EXPECT_EQ(IOSFullPathFromRelativePath(nullptr, L"/r/a.a", "/abs/z", buffer, 260), 0);
  EXPECT_STREQ(buffer, L"/abs/z");
  wchar_t small[8];
  // "/r/long-name" needs 12 characters and the terminating zero, and 8 are given. The buffer is
  // left as an empty string, not with a path cut short that might name another file.
  EXPECT_EQ(IOSFullPathFromRelativePath(nullptr, L"/r/a.a", "long-name", small, 8), ENAMETOOLONG);
  EXPECT_STREQ(small, L"");
  EXPECT_EQ(IOSGetLastError(), ENAMETOOLONG);
}

// A folder named in bytes that are no UTF-8 (Latin-1 here), as an older
// system leaves them: the names the services give of it lead back to it.
TEST_F(HostTest, NamesOfBytesThatAreNoUtf8LeadBackToTheirFiles) {
  // The literal is in two parts because a hex escape takes as many hex digits as follow, and the
  // "b" would be read as one of them.
  const std::string folder = path("\xDC" "bersicht");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  const std::string file = folder + "/f.cfg";
  {
    std::FILE* made = std::fopen(file.c_str(), "w");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
  }
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(folder.c_str()), 0);
  std::wstring current;
  // The current directory belongs to the whole process. The status is therefore kept and checked
  // after the way back, so that a failure here does not leave later tests in this folder.
  const int status = IOSGetCurrentDirectory(current);
  ASSERT_EQ(::chdir(previous), 0);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(IOSFileExists(current + L"/f.cfg"), 0);

  wchar_t buffer[4096];
  ASSERT_EQ(IOSFullPathFromRelativePath(nullptr, (current + L"/a.a").c_str(), "f.cfg", buffer, 4096), 0);
  EXPECT_EQ(IOSFileExists(buffer), 0);
  const std::wstring full = MakeFullPath(L"/", std::filesystem::path(file));
  EXPECT_EQ(IOSFileExists(full), 0);
}

TEST_F(HostTest, FilesAreCheckedOpenedAndMovedOverPosix) {
  const std::wstring file = wpath("f.txt");
  EXPECT_NE(IOSFileExists(file), 0);
  // With both flags set, a file that does not exist yet passes as long as its folder does; with
  // both clear it fails.
  EXPECT_EQ(IOSCheckWritableFile(file, true, true), 0);
  EXPECT_NE(IOSCheckWritableFile(file, false, false), 0);
  EXPECT_NE(IOSCheckWritableFile(wpath("none/f.txt"), true, true), 0);
  // A folder is no file to IOSFileExists, even when it is there.
  EXPECT_NE(IOSFileExists(wpath("")), 0);
  EXPECT_EQ(IOSCheckWritableDir(wpath("")), 0);
  {
    XFile out(file, XFile::modeWrite);
    ASSERT_TRUE(out.IsOpen());
    EXPECT_EQ(out.Write("hello", 5), 5u);
  }
  EXPECT_EQ(IOSFileExists(file), 0);
  {
    XFile both(file, XFile::modeReadWrite);
    EXPECT_EQ(IOSGetLastError(), 0);
    // modeReadWrite keeps the content of a file that exists. Writing at position 5, its end, makes
    // it 6 bytes long.
    EXPECT_EQ(both.GetLength(), 5);
    ASSERT_TRUE(both.Seek(5));
    EXPECT_EQ(both.Write("!", 1), 1u);
    ASSERT_TRUE(both.Seek(0));
    char text[16] = {};
    // Asking for 16 bytes gives the 6 there are. The rest of the array is zero from its
    // initialisation, which ends the string for the comparison.
    EXPECT_EQ(both.Read(text, sizeof text), 6u);
    EXPECT_STREQ(text, "hello!");
    EXPECT_EQ(both.GetPosition(), 6);
  }
  {
    // modeReadWrite creates a missing file, where modeRead below fails with ENOENT.
    XFile created(wpath("new.bin"), XFile::modeReadWrite);
    EXPECT_TRUE(created.IsOpen());
    EXPECT_EQ(created.GetLength(), 0);
  }
  {
    XFile missing(wpath("missing.txt"), XFile::modeRead);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(IOSGetLastError(), ENOENT);
  }
  events();
  XFile odd(file, 0x12345);
  EXPECT_FALSE(odd.IsOpen());
  EXPECT_EQ(IOSGetLastError(), EINVAL);
  EXPECT_EQ(events(), std::vector<std::string>{"UNIMPLEMENTED XFile mode 0x12345"});
  EXPECT_EQ(IOSRenameFile(file, wpath("g.txt")), 0);
  EXPECT_EQ(IOSFileExists(wpath("g.txt")), 0);
  EXPECT_EQ(IOSDeleteFile(wpath("g.txt")), 0);
  EXPECT_NE(IOSDeleteFile(wpath("g.txt")), 0);
}

TEST_F(HostTest, TheCurrentDirectoryChangesAreLogged) {
  std::wstring before;
  ASSERT_EQ(IOSGetCurrentDirectory(before), 0);
  events();
  ASSERT_EQ(IOSSetCurrentDirectory(wpath("")), 0);
  std::wstring now;
  EXPECT_EQ(IOSGetCurrentDirectory(now), 0);
  EXPECT_EQ(now + L"/", wpath(""));
  // A change that fails leaves no line in the log, which is why two lines are expected after three
  // calls.
  EXPECT_NE(IOSSetCurrentDirectory(wpath("none")), 0);
  ASSERT_EQ(IOSSetCurrentDirectory(before), 0);
  EXPECT_EQ(events(), (std::vector<std::string>{"cwd path=" + tvhost::Quote(wpath("")),
                                                "cwd path=" + tvhost::Quote(before)}));
}

// The counter lives on the test's stack, so Release counts down and never deletes. A count of 0 at
// the end shows that the dialog gave back each reference it took.
class CancelCounter final : public dialogs::IProgressDlgEventsHandler {
 public:
  long AddRef() override { return ++count; }
  long Release() override { return --count; }
  void CancelButtonClick() override { ++clicks; }
  long count = 0;
  int clicks = 0;
};

TEST_F(HostTest, DialogsNeedAPresenterAndARecordingOneLogsThem) {
  EXPECT_FALSE(GuiApp().GetDialogsPresenter());
  EXPECT_EQ(GuiApp().GetActiveWindow(), nullptr);
  EXPECT_EQ(GetAppMainWindowHandle(), nullptr);
  // 50 is the percentage at which the recorded dialog clicks Cancel by itself.
  tvhost::SetDialogsPresenter(new tvhost::RecordingPresenter(50));
  dialogs::IDialogsPresenterPtr presenter = GuiApp().GetDialogsPresenter();
  ASSERT_TRUE(presenter);
  dialogs::ProgressDialogParam param;
  param.title_ = L"Reading";
  param.sourceFile_ = L"/a.dwg";
  CancelCounter handler;
  events();
  {
    // The block ends the dialog's pointer before the handler's count is checked, and while the
    // handler still exists.
    dialogs::IProgressDlgPtr dialog = presenter->CreateProgressDlg(param);
    dialog->SetEventsHandler(&handler);
    dialog->Show();
    GuiApp().EnableMainWindow(false);
    dialog->SetProgress(25);
    dialog->SetProgress(50);
    dialog->SetProgress(75);
    dialog->SetMessageText(L"Cancelled");
    dialog->EnableCancel(false);
    dialog->Close();
    GuiApp().EnableMainWindow(true);
  }
  // One click, although 75 lies beyond the mark too: the dialog does not click again.
  EXPECT_EQ(handler.clicks, 1);
  EXPECT_EQ(handler.count, 0);
  EXPECT_EQ(events(), (std::vector<std::string>{
                          "progress create title=\"Reading\" source=\"/a.dwg\" output=\"\" "
                          "output-label=\"\" message=\"\"",
                          "progress handler",
                          "progress show",
                          "gui main-window=0",
                          "progress percent=25",
                          "progress percent=50",
                          "progress cancel-click",
                          "progress percent=75",
                          "progress message=\"Cancelled\"",
                          "progress cancel-enabled=0",
                          "progress close",
                          "gui main-window=1",
                      }));
  tvhost::Reset();
  EXPECT_FALSE(GuiApp().GetDialogsPresenter());
}

TEST_F(HostTest, FileChoosersGiveTheScriptedNamesOrCancel) {
  // One entry for each call to come, in order and shared by both choosers. The empty one is a
  // cancel.
  tvhost::ScriptFileChoices({{L"/x/a.dwg"}, {}, {L"/x/b.dxf", L"/x/c.dxf"}});
  std::wstring name = L"kept";
  EXPECT_EQ(ChoiseOrSaveFileBase(L"dwg", L"/x/p.dwg", L"DWG|*.dwg", name, true, false,
                                 tvapi::tvNoSystemPath, nullptr),
            1u);
  EXPECT_EQ(name, L"/x/a.dwg");
  EXPECT_EQ(ChoiseOrSaveFileBase(L"pdf", L"", L"PDF", name, false, false, tvapi::tvSystemFiles, nullptr), 0u);
  // After a cancel the name passed in stays as it was.
  EXPECT_EQ(name, L"/x/a.dwg");
  std::vector<std::wstring> names;
  EXPECT_TRUE(ChoiceFilesBase(L"dxf", L"DXF", L"", names, false, nullptr));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"/x/b.dxf", L"/x/c.dxf"}));
  // Beyond the script the user cancels.
  EXPECT_FALSE(ChoiceFilesBase(L"dxf", L"DXF", L"", names, false, nullptr));
  const auto lines = events();
  // Four calls give four lines: a cancelled choice is logged like an answered one, with the bare
  // word cancel in place of a quoted name.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "choosefile open=1 ext=\"dwg\" filter=\"DWG|*.dwg\" proposal=\"/x/p.dwg\" "
                      "folder=-1 answer=\"/x/a.dwg\"");
  EXPECT_EQ(lines[3], "choosefiles ext=\"dxf\" filter=\"DXF\" initial=\"\" answer=cancel");
}

}  // namespace
