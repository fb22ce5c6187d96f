#include "QV/TLibCore/FileSystem.h"
#include "support/OpenLibrary.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;
using namespace tlibtest;

namespace {

TEST(LibraryHandles, CountUpAndAFailedOpenTakesNoNumber) {
  TempDir dir;
  ScopedHandle first(CreateLibrary("LibName", "1.0"));
  EXPECT_EQ(OpenLibrary((dir / "missing.tle").c_str()), -1);
  EXPECT_EQ(OpenLibrary(nullptr), -1);
  ScopedHandle second(CreateLibrary("LibName", "1.0"));
  EXPECT_GE(first, 0);
  EXPECT_EQ(second, first + 1);
}

// Every function on a handle that is not open: its failure value, no effect.
TEST(LibraryHandles, ClosedHandlesAnswerTheirFailureValue) {
  TempDir dir;
  WriteFile(dir / "Bolt.frw", "b");
  const int closed = CreateLibrary("LibName", "1.0");
  CloseLibrary(closed);
  for (const int handle : {closed, closed + 1000, -1}) {
    QString text = "unchanged";
    const char* buffer = "unchanged";
    EXPECT_FALSE(SaveChanges(handle));
    SetLibraryPath(handle, (dir / "lib.tle").c_str());
    EXPECT_FALSE(fs::exists(dir / "lib.tle"));
    EXPECT_FALSE(IsWritable(handle));
    EXPECT_EQ(AddFile(handle, Q(dir / "Bolt.frw"), "Bolt.frw", true), -1);
    FileDelete(handle, "Bolt.frw");
    EXPECT_EQ(AddFileStruct(handle, dir.path().c_str(), true, buffer), -1);
    EXPECT_STREQ(buffer, "unchanged");
    FormUniqFileName(handle, "Bolt.frw", text);
    EXPECT_EQ(text, "unchanged");
    EXPECT_FALSE(ExportFiles(handle, "<element displayName=\"a\" file=\"Bolt.frw\"/>", dir.path().c_str()));
    EXPECT_FALSE(CreateLocale(handle, "en", "Lib"));
    EXPECT_FALSE(RemoveLocale(handle, "en"));
    EXPECT_FALSE(GetLocale(handle, "en", text));
    EXPECT_FALSE(GetLocalesListCS(handle, text));
    EXPECT_FALSE(SetLocale(handle, "en", "<library/>"));
    EXPECT_FALSE(ClearLocaleInfo(handle));
    EXPECT_FALSE(GetTmpFilePath(handle, "Bolt.frw", text));
    EXPECT_FALSE(GetLibId(handle, text));
    EXPECT_FALSE(GetLibVersion(handle, text));
    EXPECT_FALSE(SetLibId(handle, L"id"));
    EXPECT_FALSE(SetLibVersion(handle, L"2"));
    EXPECT_EQ(text, "unchanged");
    CloseLibrary(handle);
  }
  EXPECT_TRUE(fs::exists(dir / "Bolt.frw"));
}

TEST(LibraryInterface, CreatedLibraryIsNotWritableAndHasItsVersion) {
  ScopedHandle handle(CreateLibrary("LibName", "1.0"));
  EXPECT_FALSE(IsWritable(handle));
  QString version, id;
  ASSERT_TRUE(GetLibVersion(handle, version));
  EXPECT_EQ(version, "1.0");
  ASSERT_TRUE(GetLibId(handle, id));
  EXPECT_EQ(id.size(), 36);
  ASSERT_TRUE(SetLibId(handle, L"my-id"));
  ASSERT_TRUE(SetLibVersion(handle, L"\x0432\x0435\x0440\x0441\x0438\x044F 2"));
  GetLibId(handle, id);
  GetLibVersion(handle, version);
  EXPECT_EQ(id, "my-id");
  EXPECT_EQ(version, QString::fromStdWString(L"\x0432\x0435\x0440\x0441\x0438\x044F 2"));
}

TEST(LibraryInterface, LocalesAreListedInOrderAndGivenAsText) {
  ScopedHandle handle(CreateLibrary("LibName", "1.0"));
  QString list = "stale";
  ASSERT_TRUE(GetLocalesListCS(handle, list));
  EXPECT_EQ(list, "");
  ASSERT_TRUE(CreateLocale(handle, "ru", "\xD0\x91\xD0\xB8\xD0\xB1"));
  ASSERT_TRUE(CreateLocale(handle, "en", "Lib"));
  EXPECT_FALSE(CreateLocale(handle, "en", "Again"));
  EXPECT_FALSE(CreateLocale(handle, "../x", "Lib"));
  ASSERT_TRUE(GetLocalesListCS(handle, list));
  EXPECT_EQ(list, "en,ru");

  QString text;
  ASSERT_TRUE(GetLocale(handle, "en", text));
  EXPECT_EQ(text, "<?xml version=\"1.0\"?>\n<library displayName=\"Lib\">\n\t<description />\n</library>\n");
  ASSERT_TRUE(GetLocale(handle, "ru", text));
  EXPECT_TRUE(text.contains(QString::fromUtf8("displayName=\"\xD0\x91\xD0\xB8\xD0\xB1\"")));

  ASSERT_TRUE(RemoveLocale(handle, "ru"));
  EXPECT_FALSE(RemoveLocale(handle, "ru"));
  ASSERT_TRUE(GetLocale(handle, "de", text)) << "a missing locale is made";
  EXPECT_EQ(text, "<?xml version=\"1.0\"?>\n");
  GetLocalesListCS(handle, list);
  EXPECT_EQ(list, "de,en");
  EXPECT_FALSE(GetLocale(handle, "a/b", text));
  ASSERT_TRUE(ClearLocaleInfo(handle));
  GetLocalesListCS(handle, list);
  EXPECT_EQ(list, "");
}

TEST(LibraryInterface, SetLocaleTakesOnlyWellFormedText) {
  ScopedHandle handle(CreateLibrary("LibName", "1.0"));
  ASSERT_TRUE(CreateLocale(handle, "en", "Lib"));
  QString before;
  GetLocale(handle, "en", before);
  EXPECT_FALSE(SetLocale(handle, "en", "<library displayName=\"x\"><folder></library>"));
  QString after;
  GetLocale(handle, "en", after);
  EXPECT_EQ(after, before);
  EXPECT_FALSE(SetLocale(handle, "fr", "not xml <"));
  QString list;
  GetLocalesListCS(handle, list);
  EXPECT_EQ(list, "en");

  ASSERT_TRUE(SetLocale(handle, "fr",
                        "<?xml version=\"1.0\"?><!-- dropped --><library displayName=\"Biblioth\xC3\xA8que\">"
                        "<folder displayName=\"Vis\"><element displayName=\"M10\" file=\"Bolt.frw\"/></folder>"
                        "</library>"));
  QString text;
  GetLocale(handle, "fr", text);
  EXPECT_EQ(text, QString::fromUtf8("<?xml version=\"1.0\"?>\n"
                                    "<library displayName=\"Biblioth\xC3\xA8que\">\n"
                                    "\t<folder displayName=\"Vis\">\n"
                                    "\t\t<element displayName=\"M10\" file=\"Bolt.frw\" />\n"
                                    "\t</folder>\n"
                                    "</library>\n"));
}

TEST(LibraryInterface, AddFileAnswersZeroWhenTaken) {
  TempDir dir;
  WriteFile(dir / "b.frw", "bolt");
  ScopedHandle handle(CreateLibrary("LibName", "1.0"));
  EXPECT_EQ(AddFile(handle, Q(dir / "b.frw"), "Bolt.frw", true), 0);
  EXPECT_EQ(AddFile(handle, Q(dir / "b.frw"), "Bolt.frw", true), -1);
  EXPECT_EQ(AddFile(handle, Q(dir / "b.frw"), "SysInfo", true), -1);
  QString name = "unchanged";
  FormUniqFileName(handle, Q(dir / "b.frw"), name);
  EXPECT_EQ(name, "b.frw");
  FormUniqFileName(handle, "/elsewhere/Bolt.frw", name);
  EXPECT_EQ(name, "Bolt(1).frw");
  name = "unchanged";
  FormUniqFileName(handle, "", name);
  EXPECT_EQ(name, "unchanged");

  QString path;
  ASSERT_TRUE(GetTmpFilePath(handle, "Bolt.frw", path));
  EXPECT_EQ(ReadFile(path.toStdString()), "bolt");
  FileDelete(handle, "Bolt.frw");
  EXPECT_FALSE(fs::exists(path.toStdString()));
  path = "unchanged";
  EXPECT_FALSE(GetTmpFilePath(handle, "../Bolt.frw", path));
  EXPECT_EQ(path, "unchanged");
}

TEST(LibraryInterface, EveryOpenLibraryKeepsItsFilesUntilItIsClosed) {
  TempDir dir;
  WriteFile(dir / "a", "first");
  WriteFile(dir / "b", "second");
  const int first = CreateLibrary("LibName", "1.0");
  ScopedHandle second(CreateLibrary("LibName", "1.0"));
  ASSERT_EQ(AddFile(first, Q(dir / "a"), "A.frw", true), 0);
  ASSERT_EQ(AddFile(second, Q(dir / "b"), "B.frw", true), 0);
  QString firstFolder, secondFile, preview;
  ASSERT_TRUE(GetTmpFilePath(first, "", firstFolder));
  ASSERT_TRUE(GetTmpFilePath(second, "B.frw", secondFile));
  CloseLibrary(first);
  EXPECT_FALSE(fs::exists(firstFolder.toStdString()));
  EXPECT_EQ(ReadFile(secondFile.toStdString()), "second");
  EXPECT_TRUE(fs::is_directory(FileSystem::NewTempLibFolderName(L"TLibEditor")))
      << "the editor's shared folder stays";
}

struct SuitableCase {
  const wchar_t* file;
  bool suitable;
  bool bitmap;
};

TEST(LibraryInterface, SuitableFilesByExactExtension) {
  const SuitableCase cases[] = {
      {L"/lib/Bolt.frw", true, false}, {L"Plan.tdw", true, false},  {L"Note.txt", true, false},
      {L"Icon.png", false, true},      {L"Photo.jpeg", false, true}, {L"Bolt.FRW", false, false},
      {L"Readme", false, false},       {L".frw", false, false},      {L"doc.pdf", false, false},
  };
  for (const SuitableCase& c : cases) {
    bool bitmap = !c.bitmap;
    EXPECT_EQ(IsEditorSuitableFile(c.file, &bitmap), c.suitable) << std::wstring(c.file).size();
    EXPECT_EQ(bitmap, c.bitmap) << std::wstring(c.file).size();
  }
  EXPECT_TRUE(IsEditorSuitableFile(L"Bolt.frw", nullptr));
}

// The editor's road: create, fill, save as, close, open again.
TEST(LibraryInterface, SavedLibraryOpensAgainWithItsIdVersionLocalesAndFiles) {
  TempDir dir;
  const fs::path path = dir / "\xD0\x9A\xD1\x80\xD0\xB5\xD0\xBF\xD1\x91\xD0\xB6 lib.tle";
  WriteFile(dir / "Bolt.frw", "bolt bytes");
  WriteFile(dir / "Plan.tdw", std::string(100000, 'p'));
  QString id;
  {
    ScopedHandle handle(CreateLibrary("LibName", "1.0"));
    ASSERT_TRUE(CreateLocale(handle, "en", "Fasteners"));
    ASSERT_EQ(AddFile(handle, Q(dir / "Bolt.frw"), "Bolt.frw", true), 0);
    ASSERT_EQ(AddFile(handle, Q(dir / "Plan.tdw"), "Plan.tdw", false), 0);
    GetLibId(handle, id);
    SetLibraryPath(handle, path.c_str());
    ASSERT_TRUE(ClearLocaleInfo(handle));
    ASSERT_TRUE(SetLocale(handle, "en",
                          "<library displayName=\"Fasteners\"><element displayName=\"Bolt\" file=\"Bolt.frw\"/></library>"));
    ASSERT_TRUE(SetLocale(handle, "ru", "<library displayName=\"\xD0\x9A\xD1\x80\xD0\xB5\xD0\xBF\"/>"));
    ASSERT_TRUE(SaveChanges(handle));
    EXPECT_FALSE(IsWritable(handle)) << "a created library stays as it was made";
  }
  ScopedHandle handle(OpenLibrary(path.c_str()));
  ASSERT_GE(handle, 0);
  EXPECT_TRUE(IsWritable(handle));
  QString text;
  GetLibId(handle, text);
  EXPECT_EQ(text, id);
  GetLibVersion(handle, text);
  EXPECT_EQ(text, "1.0");
  GetLocalesListCS(handle, text);
  EXPECT_EQ(text, "en,ru");
  GetLocale(handle, "en", text);
  EXPECT_TRUE(text.contains("<element displayName=\"Bolt\" file=\"Bolt.frw\" />")) << text.toStdString();
  ASSERT_TRUE(GetTmpFilePath(handle, "Bolt.frw", text));
  EXPECT_EQ(ReadFile(text.toStdString()), "bolt bytes");
  ASSERT_TRUE(GetTmpFilePath(handle, "Plan.tdw", text));
  EXPECT_EQ(ReadFile(text.toStdString()), std::string(100000, 'p'));
}

TEST(LibraryInterface, DamagedLibraryDoesNotOpen) {
  TempDir dir;
  const fs::path path = dir / "lib.tle";
  {
    WriteFile(dir / "Bolt.frw", std::string(3000, 'b') + "DAMAGE");
    ScopedHandle handle(CreateLibrary("LibName", "1.0"));
    ASSERT_EQ(AddFile(handle, Q(dir / "Bolt.frw"), "Bolt.frw", true), 0);
    SetLibraryPath(handle, path.c_str());
    ASSERT_TRUE(SaveChanges(handle));
  }
  ScopedHandle intact(OpenLibrary(path.c_str()));
  ASSERT_GE(intact, 0);
  DamageFile(path, "DAMAGE");
  const std::string damaged = ReadFile(path);
  EXPECT_EQ(OpenLibrary(path.c_str()), -1);
  EXPECT_EQ(ReadFile(path), damaged);
}

}  // namespace
