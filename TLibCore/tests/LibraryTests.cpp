/*
 * Drives the Library class directly: archives are built with MakeZip, opened, changed, saved and
 * opened again, and the results are compared down to entry names and bytes. In an archive, SysInfo
 * holds the id, the version and the list of element files, FileInfo entries hold one locale each,
 * and listed element files are unpacked into a temporary folder of the library's own. Files() maps
 * each listed name to its type and unpacked path, and Save writes the archive anew from that
 * state. Much of the suite is about which names may enter this state and what stays untouched on
 * failure.
 */
#include "Library.h"
#include "QV/TLibCore/FileSystem.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>


namespace fs = std::filesystem;
using namespace tlibtest;

namespace {

// Widens byte by byte without decoding, so the path has to be ASCII.
std::wstring Wide(const fs::path& path) {
  return std::wstring(path.native().begin(), path.native().end());
}

// Takes ready-made rows from FileItem and wraps them in the layout that Save writes, as
// SysInfoListsEveryFileWithItsType pins down. The default attributes are the id and version that
// EntriesAreClassifiedBySysInfoFirst expects back.
std::string SysInfo(const std::string& files, const std::string& attributes = "id=\"lib-1\" version=\"2.5\"") {
  return Utf16Le("<?xml version=\"1.0\"?>\n<library " + attributes + ">\n\t<icon />\n\t<files>\n" +
                 files + "\t</files>\n</library>\n");
}

// The values go in unescaped, so they must not hold XML special characters.
std::string FileItem(const std::string& name, const std::string& type) {
  return "\t\t<file name=\"" + name + "\" type=\"" + type + "\" />\n";
}

std::string LocaleText(const std::string& displayName) {
  return Utf16Le("<?xml version=\"1.0\"?>\n<library displayName=\"" + displayName +
                 "\">\n\t<description />\n</library>\n");
}

// The marker text keeps a name that is not listed apart from a file that is listed but empty.
std::string UnpackedContent(const Library& library, const std::wstring& name) {
  const auto it = library.Files().find(name);
  return it == library.Files().end() ? "<not listed>" : ReadFile(it->second.m_path);
}

// Every test gets its own folder; libraries made in it are destroyed first.
class LibraryTest : public ::testing::Test {
 protected:
  // Writes the file again on each call, so a test may reuse a name after an earlier source was
  // moved away.
  fs::path Source(const std::string& name, const std::string& content) {
    const fs::path path = m_dir / name;
    WriteFile(path, content);
    return path;
  }

  TempDir m_dir;
};

// make builds the input in the folder it is given and returns the path to open; error is the code
// expected from OpenLibrary.
struct OpenCase {
  const char* label;
  std::function<fs::path(const TempDir&)> make;
  Library::Error error;
};

// The cases cover each stage of opening in turn: the path, the zip itself, then SysInfo, the
// locales and the element files. To reach a later stage, a case has to be valid in the earlier
// ones, which is why the locale and element cases carry a good SysInfo.
const OpenCase kOpenCases[] = {
    {"missing file", [](const TempDir& d) { return d / "missing.tle"; }, Library::LibArchive_NotExists},
    {"folder",
     [](const TempDir& d) {
       fs::create_directory(d / "folder.tle");
       return d / "folder.tle";
     },
     Library::LibArchive_NotExists},
    {"not a zip",
     [](const TempDir& d) {
       WriteFile(d / "text.tle", "plain text, no archive here");
       return d / "text.tle";
     },
     Library::LibArchive_OpeningFailure},
    {"sysinfo that does not parse",
     [](const TempDir& d) {
       MakeZip(d / "a.tle", {{"SysInfo", Utf16Le("<library id=\"x\"><files></library>")}});
       return d / "a.tle";
     },
     Library::SysInfo_IsNotValid},
    {"sysinfo that is not utf-16 xml",
     [](const TempDir& d) {
       // An entry that is present but empty is refused, whereas an archive with no SysInfo at all
       // opens as an empty library.
       MakeZip(d / "a.tle", {{"SysInfo", ""}});
       return d / "a.tle";
     },
     Library::SysInfo_IsNotValid},
    {"locale that does not parse",
     [](const TempDir& d) {
       MakeZip(d / "a.tle", {{"SysInfo", SysInfo("")}, {"FileInfo.en", Utf16Le("<library><folder>")}});
       return d / "a.tle";
     },
     Library::FileInfo_FailureOfReadingFromLibArchive},
    {"damaged element file",
     [](const TempDir& d) {
       // The marker lies 4000 bytes into the entry, close to its end, so the damage is not in the
       // first bytes read.
       MakeZip(d / "a.tle", {{"SysInfo", SysInfo(FileItem("Bolt.frw", "frw"))},
                             {"Bolt.frw", std::string(4000, 'b') + "DAMAGE" + std::string(10, 'b')}});
       DamageFile(d / "a.tle", "DAMAGE");
       return d / "a.tle";
     },
     Library::LibArchive_EntryReadingFailure},
    {"damaged sysinfo",
     [](const TempDir& d) {
       MakeZip(d / "a.tle", {{"SysInfo", SysInfo(FileItem("DAMAGE.frw", "frw"))}});
       // substr(2) drops the two bytes that Utf16Le puts in front of a text, since they do not
       // stand before the word in the middle of the entry. Damage gives a different code from
       // SysInfo that reads well but does not parse; for locales both give the same code.
       DamageFile(d / "a.tle", Utf16Le("DAMAGE").substr(2));
       return d / "a.tle";
     },
     Library::SysInfo_ReadingFailure},
    {"damaged locale",
     [](const TempDir& d) {
       MakeZip(d / "a.tle", {{"SysInfo", SysInfo("")}, {"FileInfo.en", LocaleText("DAMAGE")}});
       DamageFile(d / "a.tle", Utf16Le("DAMAGE").substr(2));
       return d / "a.tle";
     },
     Library::FileInfo_FailureOfReadingFromLibArchive},
};

TEST_F(LibraryTest, ArchivesThatCannotBeReadAreRefusedUntouched) {
  for (const OpenCase& c : kOpenCases) {
    // A fresh folder for each case, as several of them write the same "a.tle".
    TempDir dir;
    const fs::path path = c.make(dir);
    const std::string before = fs::is_regular_file(path) ? ReadFile(path) : std::string();
    {
      // The inner scope destroys the library before the bytes are compared, so a change made on
      // closing would be noticed too.
      Library library;
      EXPECT_EQ(library.OpenLibrary(Wide(path)), c.error) << c.label;
    }
    if (fs::is_regular_file(path)) {
      EXPECT_EQ(ReadFile(path), before) << c.label;
    }
  }
}

// Without SysInfo the other entries are ignored, even a well-formed locale. The library still gets
// an id of its own in UUID form, while the version stays empty.
TEST_F(LibraryTest, ArchiveWithoutSysInfoIsAnEmptyLibrary) {
  MakeZip(m_dir / "a.tle", {{"FileInfo.en", LocaleText("Lib")}, {"Bolt.frw", "bolt"}});
  Library library;
  ASSERT_EQ(library.OpenLibrary(Wide(m_dir / "a.tle")), Library::LibArchive_No_Error);
  EXPECT_TRUE(library.Files().empty());
  EXPECT_TRUE(library.Locales().empty());
  EXPECT_EQ(library.GetVersion(), L"");
  const std::string id(library.GetId().begin(), library.GetId().end());
  EXPECT_TRUE(HasForm(id, kUuidForm)) << id;
}

// The list decides before the name does: "Listed FileInfo.frw" is an element file because SysInfo
// lists it, while the unlisted "MyFileInfo.txt" is taken as a locale named "txt". An unlisted
// entry that is no locale is not unpacked.
TEST_F(LibraryTest, EntriesAreClassifiedBySysInfoFirst) {
  MakeZip(m_dir / "a.tle",
          {{"SysInfo", SysInfo(FileItem("Listed FileInfo.frw", "frw") + FileItem("Bolt.frw", "frw") +
                               FileItem("Bolt.frw", "txt") + FileItem("Missing.tdw", "tdw") +
                               FileItem("Odd.bin", "no-such-type"))},
           {"FileInfo.ru", LocaleText("Ru")},
           {"MyFileInfo.txt", LocaleText("Txt")},
           {"Listed FileInfo.frw", "listed"},
           {"Bolt.frw", "bolt"},
           {"Odd.bin", "odd"},
           {"Stray.frw", "not listed"}});
  Library library;
  ASSERT_EQ(library.OpenLibrary(Wide(m_dir / "a.tle")), Library::LibArchive_No_Error);
  EXPECT_EQ(library.GetId(), L"lib-1");
  EXPECT_EQ(library.GetVersion(), L"2.5");
  std::wstring locales;
  library.GetLocalesListCS(locales);
  EXPECT_EQ(locales, L"ru,txt");
  // Five rows give four files, since Bolt.frw is listed twice. Missing.tdw counts although it has
  // no entry; its empty path marks that.
  ASSERT_EQ(library.Files().size(), 4u);
  EXPECT_EQ(UnpackedContent(library, L"Listed FileInfo.frw"), "listed");
  EXPECT_EQ(UnpackedContent(library, L"Bolt.frw"), "bolt");
  EXPECT_EQ(library.Files().at(L"Bolt.frw").m_type, FileTypes::frw) << "the first listing holds";
  EXPECT_EQ(library.Files().at(L"Odd.bin").m_type, FileTypes::unknown);
  EXPECT_TRUE(library.Files().at(L"Missing.tdw").m_path.empty());
  EXPECT_FALSE(fs::exists(library.Files().at(L"Bolt.frw").m_path.parent_path() / "Stray.frw"));
}

// Names with a separator, "..", and the names kept for the XML entries are dropped from the list.
// FileInfo.en still counts as listed when entries are sorted out, so its text, which is not XML,
// is not parsed as a locale and the opening succeeds.
TEST_F(LibraryTest, ListedNamesThatCannotBeFilesAreDropped) {
  const fs::path victim = m_dir / "victim";
  MakeZip(m_dir / "a.tle",
          {{"SysInfo", SysInfo(FileItem("../victim", "frw") + FileItem("sub/x.frw", "frw") +
                               FileItem("..", "frw") + FileItem("SysInfo", "txt") +
                               FileItem("FileInfo.en", "txt") + FileItem("Good.frw", "frw"))},
           {"../victim", "overwritten"},
           {"sub/x.frw", "x"},
           {"FileInfo.en", "not a locale: it is listed"},
           {"Good.frw", "good"}});
  Library library;
  ASSERT_EQ(library.OpenLibrary(Wide(m_dir / "a.tle")), Library::LibArchive_No_Error);
  ASSERT_EQ(library.Files().size(), 1u);
  EXPECT_EQ(UnpackedContent(library, L"Good.frw"), "good");
  EXPECT_TRUE(library.Locales().empty());
  EXPECT_FALSE(fs::exists(victim));
}

// "x/FileInfo.de" gives "de", and the folder entry "FileInfo.d/" gives nothing because its last
// component is empty. "FileInfo." is a locale with an empty name, which is what stands before the
// comma in ",de".
TEST_F(LibraryTest, LocaleNamesComeFromTheLastNameComponent) {
  MakeZip(m_dir / "a.tle", {{"SysInfo", SysInfo("")},
                            {"x/FileInfo.de", LocaleText("De")},
                            {"FileInfo.d/", ""},
                            {"FileInfo.", LocaleText("Empty")}});
  Library library;
  ASSERT_EQ(library.OpenLibrary(Wide(m_dir / "a.tle")), Library::LibArchive_No_Error);
  std::wstring locales;
  library.GetLocalesListCS(locales);
  EXPECT_EQ(locales, L",de");
}

TEST_F(LibraryTest, SavedArchiveReopensWithEverythingInOrder) {
  const fs::path path = m_dir / "lib.tle";
  std::wstring id;
  {
    Library library;
    library.SetVersion(L"3.1");
    id = library.GetId();
    ASSERT_TRUE(library.AddFileInfo(L"ru", L"\x0411\x0438\x0431\x043B\x0438\x043E\x0442\x0435\x043A\x0430"));
    ASSERT_TRUE(library.AddFileInfo(L"en", L"Library"));
    ASSERT_TRUE(library.AddFile(Source("b.FRW", "frw bytes"), L"Bolt.frw", true));
    ASSERT_TRUE(library.AddFile(Source("a.png", "png bytes"), L"Aicon.png", true));
    ASSERT_TRUE(library.AddFile(Source("n.dat", "dat bytes"), L"\x0413\x0430\x0439\x043A\x0430.dat", true));
    // The path may be set after the content: the files wait in the library's folder until Save
    // writes them.
    library.SetLibraryPath(Wide(path));
    ASSERT_TRUE(library.Save());
  }
  // SysInfo comes first, then the locales, then the element files, each group sorted by name and
  // not by the order of adding: ru was added before en, and Bolt before Aicon. Entry names are
  // stored as UTF-8, so U+0413 appears as the bytes D0 93.
  EXPECT_EQ(ZipEntryNames(path),
            (std::vector<std::string>{"SysInfo", "FileInfo.en", "FileInfo.ru", "Aicon.png", "Bolt.frw",
                                      "\xD0\x93\xD0\xB0\xD0\xB9\xD0\xBA\xD0\xB0.dat"}));
  Library reopened;
  ASSERT_EQ(reopened.OpenLibrary(Wide(path)), Library::LibArchive_No_Error);
  EXPECT_TRUE(reopened.IsWritable());
  EXPECT_EQ(reopened.GetId(), id);
  EXPECT_EQ(reopened.GetVersion(), L"3.1");
  std::wstring locales;
  reopened.GetLocalesListCS(locales);
  EXPECT_EQ(locales, L"en,ru");
  EXPECT_STREQ(reopened.Locales().at(L"en").m_root.attribute("displayName").value(), "Library");
  EXPECT_EQ(UnpackedContent(reopened, L"Bolt.frw"), "frw bytes");
  EXPECT_EQ(reopened.Files().at(L"Bolt.frw").m_type, FileTypes::frw);
  EXPECT_EQ(reopened.Files().at(L"Aicon.png").m_type, FileTypes::bitmap);
  EXPECT_EQ(reopened.Files().at(L"\x0413\x0430\x0439\x043A\x0430.dat").m_type, FileTypes::unknown);
}

TEST_F(LibraryTest, SysInfoListsEveryFileWithItsType) {
  const fs::path path = m_dir / "lib.tle";
  {
    Library library;
    library.SetId(L"my id");
    library.SetVersion(L"1.0");
    ASSERT_TRUE(library.AddFile(Source("Bolt.frw", "b"), L"Bolt.frw", true));
    ASSERT_TRUE(library.AddFile(Source("Note.txt", "n"), L"Note.txt", true));
    library.SetLibraryPath(Wide(path));
    ASSERT_TRUE(library.Save());
  }
  // Compares the exact bytes, so a change in indentation, attribute order or encoding fails here.
  // The icon element is written even though none was set.
  EXPECT_EQ(ZipEntryBytes(path, "SysInfo"), Utf16Le("<?xml version=\"1.0\"?>\n"
                           "<library id=\"my id\" version=\"1.0\">\n"
                           "\t<icon />\n"
                           "\t<files>\n"
                           "\t\t<file name=\"Bolt.frw\" type=\"frw\" />\n"
                           "\t\t<file name=\"Note.txt\" type=\"txt\" />\n"
                           "\t</files>\n"
                           "</library>\n"));
}

TEST_F(LibraryTest, TwoSavesInARowWriteTheSameEntries) {
  const fs::path path = m_dir / "lib.tle";
  // Gone.frw is listed without an entry and Stray is an entry without a listing. The save drops
  // Stray, and skips Gone.frw without failing while keeping its row.
  MakeZip(path, {{"SysInfo", SysInfo(FileItem("Bolt.frw", "frw") + FileItem("Gone.frw", "frw"))},
                 {"FileInfo.en", LocaleText("Lib")},
                 {"Bolt.frw", "bolt"},
                 {"Stray", "dropped by the save"}});
  Library library;
  ASSERT_EQ(library.OpenLibrary(Wide(path)), Library::LibArchive_No_Error);
  ASSERT_TRUE(library.Save());
  const auto first = ZipEntryNames(path);
  EXPECT_EQ(first, (std::vector<std::string>{"SysInfo", "FileInfo.en", "Bolt.frw"}));
  // The second save has to work from the unpacked files again, so the first must leave them and
  // the list in place.
  ASSERT_TRUE(library.Save());
  EXPECT_EQ(ZipEntryNames(path), first);
  Library reopened;
  ASSERT_EQ(reopened.OpenLibrary(Wide(path)), Library::LibArchive_No_Error);
  EXPECT_EQ(reopened.Files().count(L"Gone.frw"), 1u) << "a listed file without entry stays listed";
}

TEST_F(LibraryTest, AFileThatCannotBeWrittenLeavesTheOldArchive) {
  const fs::path path = m_dir / "lib.tle";
  MakeZip(path, {{"SysInfo", SysInfo(FileItem("Bolt.frw", "frw") + FileItem("Nut.frw", "frw"))},
                 {"Bolt.frw", "bolt"},
                 {"Nut.frw", "nut"}});
  const std::string before = ReadFile(path);
  Library library;
  ASSERT_EQ(library.OpenLibrary(Wide(path)), Library::LibArchive_No_Error);
  // Unlike a listed file that never had an entry, Nut.frw has a recorded path with nothing behind
  // it any more. That makes the save fail as a whole, rather than write an archive without it.
  fs::remove(library.Files().at(L"Nut.frw").m_path);
  EXPECT_FALSE(library.Save());
  EXPECT_EQ(ReadFile(path), before);
}

TEST_F(LibraryTest, SaveFailsForAnArchivePathThatIsNoFile) {
  Library library;
  EXPECT_FALSE(library.Save()) << "no path yet";
  fs::create_directory(m_dir / "folder.tle");
  library.SetLibraryPath(Wide(m_dir / "folder.tle"));
  EXPECT_FALSE(library.Save());
}

// Refused are "SysInfo", names that begin with "FileInfo." and names that cannot be a single file.
// "FileInfo" without the dot is allowed, and so is "MyFileInfo.txt": the save lists it in SysInfo,
// so it reads back as an element file and not as a locale.
TEST_F(LibraryTest, XmlEntriesNeverComeFromTheElementFiles) {
  const fs::path path = m_dir / "lib.tle";
  Library library;
  for (const wchar_t* name : {L"SysInfo", L"FileInfo.en", L"FileInfo.", L"..", L".", L"", L"a/b"})
    EXPECT_FALSE(library.AddFile(Source("x", "x"), name, true)) << std::wstring(name).size();
  ASSERT_TRUE(library.AddFile(Source("m", "m"), L"MyFileInfo.txt", true));
  ASSERT_TRUE(library.AddFile(Source("f", "f"), L"FileInfo", true));
  ASSERT_TRUE(library.AddFileInfo(L"en", L"Lib"));
  library.SetLibraryPath(Wide(path));
  ASSERT_TRUE(library.Save());
  EXPECT_EQ(ZipEntryNames(path),
            (std::vector<std::string>{"SysInfo", "FileInfo.en", "FileInfo", "MyFileInfo.txt"}));
  // The folder holds just the two accepted files: the XML entries are not kept there, and the
  // refused names left nothing behind.
  std::vector<std::string> unpacked;
  for (const auto& entry : fs::directory_iterator(library.GetTmpFolder()))
    unpacked.push_back(entry.path().filename().string());
  std::sort(unpacked.begin(), unpacked.end());
  EXPECT_EQ(unpacked, (std::vector<std::string>{"FileInfo", "MyFileInfo.txt"}));
}

// Copying onto a listed name is refused, while moving onto it replaces the content. The replaced
// entry keeps its type, so Part.frw stays frw although the new content came from a .txt file. A
// folder or a missing source adds no entry.
TEST_F(LibraryTest, AddFileCopiesOrMoves) {
  Library library;
  const fs::path first = Source("Part.FRW", "first");
  ASSERT_TRUE(library.AddFile(first, L"Part.frw", true));
  EXPECT_TRUE(fs::exists(first));
  EXPECT_EQ(library.Files().at(L"Part.frw").m_type, FileTypes::frw);

  EXPECT_FALSE(library.AddFile(Source("again.txt", "again"), L"Part.frw", true))
      << "a copy does not replace";
  EXPECT_EQ(UnpackedContent(library, L"Part.frw"), "first");

  const fs::path moved = Source("moved.txt", "moved");
  ASSERT_TRUE(library.AddFile(moved, L"Part.frw", false));
  EXPECT_FALSE(fs::exists(moved));
  EXPECT_EQ(UnpackedContent(library, L"Part.frw"), "moved");
  EXPECT_EQ(library.Files().at(L"Part.frw").m_type, FileTypes::frw) << "the entry is kept";

  fs::create_directory(m_dir / "folder");
  EXPECT_FALSE(library.AddFile(m_dir / "folder", L"Folder", false));
  EXPECT_FALSE(library.AddFile(m_dir / "missing", L"Missing", true));
  EXPECT_EQ(library.Files().size(), 1u);
}

TEST_F(LibraryTest, RemoveFileDeletesOnlyInsideTheFolder) {
  Library library;
  ASSERT_TRUE(library.AddFile(Source("b", "b"), L"Bolt.frw", true));
  const fs::path unpacked = library.Files().at(L"Bolt.frw").m_path;
  // Lies beside the library's folder, exactly where "../outside" would lead from it.
  const fs::path outside = library.GetTmpFolder().parent_path() / "outside";
  WriteFile(outside, "keep");
  library.RemoveFile(L"../outside");
  EXPECT_TRUE(fs::exists(outside));
  // The parent folder is shared and not part of the test's own folder, so the file has to be
  // removed by hand.
  fs::remove(outside);
  library.RemoveFile(L"Bolt.frw");
  EXPECT_TRUE(library.Files().empty());
  EXPECT_FALSE(fs::exists(unpacked));
  // Removing a name that was never added is allowed and does nothing.
  library.RemoveFile(L"Never.frw");
}

TEST_F(LibraryTest, FormFileNameAvoidsTakenAndReservedNames) {
  Library library;
  ASSERT_TRUE(library.AddFile(Source("b", "b"), L"Bolt.frw", true));
  MakeZip(m_dir / "a.tle", {{"SysInfo", SysInfo(FileItem("Listed.frw", "frw"))}});
  Library listed;
  ASSERT_EQ(listed.OpenLibrary(Wide(m_dir / "a.tle")), Library::LibArchive_No_Error);
  // The name is the last component of the path, with a number before the extension if it is taken
  // or reserved. "FileInfo(1).en" is free because it no longer begins with "FileInfo.". Listed.frw
  // counts as taken although it has no unpacked file, so the list is consulted and not just the
  // folder. A path ending in a slash gives an empty name.
  const struct {
    Library* library;
    const char* file;
    const char* name;
  } cases[] = {
      {&library, "/some/where/Bolt.frw", "Bolt(1).frw"},
      {&library, "Nut.frw", "Nut.frw"},
      {&library, "/x/SysInfo", "SysInfo(1)"},
      {&library, "FileInfo.en", "FileInfo(1).en"},
      {&library, "/x/", ""},
      {&listed, "Listed.frw", "Listed(1).frw"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.library->FormFileName(c.file), c.name) << c.file;
}

// Refused are a slash, two dots in a row even inside a name, and control characters, including
// 0x7F and 0x85. GetLocale, which creates a locale it does not find, answers null for these. The
// empty name is accepted and corresponds to the entry "FileInfo.".
TEST_F(LibraryTest, LocaleNamesThatWouldBreakEntryNamesAreRefused) {
  Library library;
  for (const wchar_t* name : {L"a/b", L"..", L"x..y", L"en\n", L"\x7f", L"\x85"}) {
    EXPECT_FALSE(library.AddFileInfo(name, L"Lib")) << std::wstring(name).size();
    EXPECT_EQ(library.GetLocale(name), nullptr);
  }
  for (const wchar_t* name : {L"en", L"ru-RU", L"zh_Hans.v1", L""})
    EXPECT_TRUE(library.AddFileInfo(name, L"Lib")) << std::wstring(name).size();
  EXPECT_FALSE(library.AddFileInfo(L"en", L"Again"));
  EXPECT_TRUE(library.RemoveFileInfo(L"en"));
  EXPECT_FALSE(library.RemoveFileInfo(L"en"));
}

TEST_F(LibraryTest, GetLocaleCreatesALocaleThatIsSaved) {
  const fs::path path = m_dir / "lib.tle";
  Library library;
  // Looking up a locale is not a pure read: an unknown name is added, with an empty document, and
  // from then on goes into each save.
  ASSERT_NE(library.GetLocale(L"de"), nullptr);
  EXPECT_FALSE(library.GetLocale(L"de")->m_document.first_child());
  library.SetLibraryPath(Wide(path));
  ASSERT_TRUE(library.Save());
  EXPECT_EQ(ZipEntryNames(path), (std::vector<std::string>{"SysInfo", "FileInfo.de"}));
}

TEST_F(LibraryTest, EachLibraryKeepsItsOwnFolder) {
  auto first = std::make_unique<Library>();
  Library second;
  ASSERT_TRUE(first->AddFile(Source("a", "a"), L"A.frw", true));
  ASSERT_TRUE(second.AddFile(Source("b", "b"), L"B.frw", true));
  const fs::path firstFolder = first->GetTmpFolder();
  const fs::path secondFolder = second.GetTmpFolder();
  EXPECT_NE(firstFolder, secondFolder);
  EXPECT_EQ(firstFolder.parent_path(), FileSystem::NewTempLibFolderName(L"TLibEditor"));
  EXPECT_EQ(secondFolder.parent_path(), firstFolder.parent_path());

  // Moving hands over the folder along with the duty to delete it. Destroying the emptied source
  // must leave the files alone, and the folder goes when the last holder, gone, is destroyed. The
  // shared parent and the folder of the second library stay.
  Library moved(std::move(*first));
  first.reset();
  EXPECT_TRUE(fs::exists(firstFolder / "A.frw")) << "the moved-from library removes nothing";
  {
    Library gone(std::move(moved));
  }
  EXPECT_FALSE(fs::exists(firstFolder));
  EXPECT_EQ(UnpackedContent(second, L"B.frw"), "b");
  EXPECT_TRUE(fs::is_directory(secondFolder.parent_path()));
}

TEST_F(LibraryTest, TmpFileNamesStayInsideTheFolder) {
  Library library;
  fs::path path;
  library.GetTmpFileName(L"Bolt.frw", path);
  EXPECT_EQ(path, library.GetTmpFolder() / "Bolt.frw");
  // An empty name stands for the folder itself. This also leaves a value in path, so the checks
  // below show that a refused name clears it rather than leaving the old one.
  library.GetTmpFileName(L"", path);
  EXPECT_EQ(path, library.GetTmpFolder());
  for (const wchar_t* name : {L"../x", L"..", L".", L"a/b"}) {
    library.GetTmpFileName(name, path);
    EXPECT_TRUE(path.empty()) << std::wstring(name).size();
  }
}

// IsWritable is settled by OpenLibrary alone. SetLibraryPath creates the file if it is not there,
// but a library that was not opened from an archive goes on answering false.
TEST_F(LibraryTest, OpenedLibraryHoldsItsArchive) {
  const fs::path path = m_dir / "lib.tle";
  MakeZip(path, {{"SysInfo", SysInfo("")}});
  Library library;
  ASSERT_EQ(library.OpenLibrary(Wide(path)), Library::LibArchive_No_Error);
  EXPECT_TRUE(library.IsWritable());
  Library created;
  EXPECT_FALSE(created.IsWritable());
  created.SetLibraryPath(Wide(m_dir / "new.tle"));
  EXPECT_TRUE(fs::exists(m_dir / "new.tle")) << "taking the handle makes the file";
  EXPECT_FALSE(created.IsWritable()) << "the flag is the one set when opened";
}

}  // namespace
