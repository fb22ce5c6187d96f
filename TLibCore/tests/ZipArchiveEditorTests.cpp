#include "ZipArchiveEditor.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstring>
#include <iterator>

namespace fs = std::filesystem;
using namespace tlibtest;

namespace {

std::wstring Wide(const fs::path& path) {
  return std::wstring(path.native().begin(), path.native().end());
}

// Through the stream's own reads, which turn a failing source into badbit.
template <typename Char>
std::basic_string<Char> ReadAll(std::basic_istream<Char>& in) {
  std::basic_string<Char> all;
  Char chunk[512];
  while (in.read(chunk, 512) || in.gcount() > 0)
    all.append(chunk, static_cast<std::size_t>(in.gcount()));
  return all;
}

std::string Bytes(const char* literal, std::size_t size) {
  return std::string(literal, size);
}

TEST(ZipArchiveEditor, ModesOpenWithTheirLibzipFlags) {
  const struct {
    int mode;
    int flags;
  } cases[] = {{0, 4}, {1, 20}, {2, 3}, {3, 9}, {4, 0}, {-1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(ZipArchiveEditor::OpenFlags(static_cast<IfArchiveEditor::OpenMode>(c.mode)), c.flags)
        << c.mode;
}

TEST(ZipArchiveEditor, OpenOnlyRefusesWhatIsNoArchive) {
  TempDir dir;
  WriteFile(dir / "text.tle", "this is not a zip archive at all");
  ZipArchiveEditor editor;
  EXPECT_FALSE(editor.Open(Wide(dir / "text.tle"), IfArchiveEditor::omOpenOnly));
  EXPECT_FALSE(editor.IsOpen());
  EXPECT_FALSE(editor.Open(Wide(dir / "missing.tle"), IfArchiveEditor::omOpenOnly));
}

TEST(ZipArchiveEditor, OpenOrCreateMakesTheArchiveWhenWritten) {
  TempDir dir;
  const fs::path path = dir / "new.tle";
  ZipArchiveEditor editor;
  ASSERT_TRUE(editor.Open(Wide(path), IfArchiveEditor::omOpenOrCreate));
  EXPECT_FALSE(fs::exists(path));
  ASSERT_TRUE(editor.AddData("payload", "a.txt"));
  ASSERT_TRUE(editor.Close(false));
  EXPECT_FALSE(editor.IsOpen());
  EXPECT_EQ(ZipEntryNames(path), std::vector<std::string>{"a.txt"});
}

TEST(ZipArchiveEditor, DestructionWritesAnArchiveLeftOpen) {
  TempDir dir;
  const fs::path path = dir / "left.tle";
  {
    ZipArchiveEditor editor;
    ASSERT_TRUE(editor.Open(Wide(path), IfArchiveEditor::omOpenOrCreate));
    ASSERT_TRUE(editor.AddData("x", "x.txt"));
  }
  EXPECT_EQ(ZipEntryNames(path), std::vector<std::string>{"x.txt"});
}

TEST(ZipArchiveEditor, AddingANameTwiceKeepsTheSecondContentStored) {
  TempDir dir;
  WriteFile(dir / "one", "first");
  WriteFile(dir / "two", "second");
  const fs::path path = dir / "a.tle";
  {
    ZipArchiveEditor editor;
    ASSERT_TRUE(editor.Open(Wide(path), IfArchiveEditor::omOpenOrCreate));
    ASSERT_TRUE(editor.AddFile(dir / "one", "Bolt.frw"));
    ASSERT_TRUE(editor.AddFile(dir / "two", "Bolt.frw"));
    ASSERT_TRUE(editor.Close(false));
  }
  EXPECT_EQ(ZipEntryNames(path), std::vector<std::string>{"Bolt.frw"});
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr);
  zip_stat_t st;
  ASSERT_EQ(zip_stat_index(archive, 0, 0, &st), 0);
  EXPECT_EQ(st.comp_method, ZIP_CM_STORE);
  zip_discard(archive);

  ZipArchiveEditor reader;
  ASSERT_TRUE(reader.Open(Wide(path), IfArchiveEditor::omOpenOnly));
  auto bytes = reader.OpenBinary(L"Bolt.frw");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(ReadAll(*bytes), "second");
}

TEST(ZipArchiveEditor, ListsEntriesAndFindsThemByExactName) {
  TempDir dir;
  const fs::path path = dir / "a.tle";
  MakeZip(path, {{"SysInfo", "s"}, {"\xD0\x91.frw", "b"}, {"Part.frw", "p"}});
  ZipArchiveEditor editor;
  ASSERT_TRUE(editor.Open(Wide(path), IfArchiveEditor::omOpenOnly));
  ASSERT_EQ(editor.EntriesCount(), 3u);
  fs::path name;
  editor.EntryName(1, name);
  EXPECT_EQ(name.native(), "\xD0\x91.frw");
  EXPECT_FALSE(editor.OpenBinary(L"part.frw")) << "case matters";
  auto bytes = editor.OpenBinary(L"\x0411.frw");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(ReadAll(*bytes), "b");
}

struct TextCase {
  const char* label;
  std::string bytes;
  std::wstring text;
};

const wchar_t R = 0xFFFD;

const TextCase kTextCases[] = {
    {"byte-order mark dropped", Bytes("\xFF\xFE" "a\0b\0", 6), L"ab"},
    {"without byte-order mark", Bytes("a\0b\0", 4), L"ab"},
    {"cyrillic", Bytes("\xFF\xFE\x11\x04\x3E\x04", 6), L"\x0411\x043E"},
    {"surrogate pair", Bytes("\xFF\xFE\x3D\xD8\x00\xDE", 6),
     std::wstring(1, static_cast<wchar_t>(0x1F600))},
    {"lone high surrogate", Bytes("\x3D\xD8" "a\0", 4), {R, L'a'}},
    {"lone low surrogate", Bytes("\x00\xDE" "a\0", 4), {R, L'a'}},
    {"dangling last byte", Bytes("a\0b", 3), {L'a', R}},
    {"a second mark is text", Bytes("\xFF\xFE\xFF\xFE", 4),
     std::wstring(1, static_cast<wchar_t>(0xFEFF))},
};

TEST(ZipArchiveEditor, TextEntriesDecodeFromUtf16LittleEndian) {
  TempDir dir;
  const fs::path path = dir / "t.tle";
  std::vector<RawEntry> entries;
  for (const TextCase& c : kTextCases)
    entries.push_back({c.label, c.bytes});
  // Long enough to cross the decoder's buffer, with a pair cut at its edge.
  std::string longText = "\xFF\xFE";
  std::wstring longWide;
  for (int i = 0; i < 3000; ++i) {
    longText += i % 2 ? std::string("\x3D\xD8\x00\xDE", 4) : std::string("x\0", 2);
    longWide += i % 2 ? static_cast<wchar_t>(0x1F600) : L'x';
  }
  entries.push_back({"long", longText});
  MakeZip(path, entries);

  ZipArchiveEditor editor;
  ASSERT_TRUE(editor.Open(Wide(path), IfArchiveEditor::omOpenOnly));
  for (const TextCase& c : kTextCases) {
    auto text = editor.OpenText(std::wstring(c.label, c.label + std::char_traits<char>::length(c.label)));
    ASSERT_TRUE(text) << c.label;
    EXPECT_EQ(ReadAll(*text), c.text) << c.label;
    EXPECT_FALSE(text->bad()) << c.label;
  }
  auto text = editor.OpenText(L"long");
  ASSERT_TRUE(text);
  EXPECT_EQ(ReadAll(*text), longWide);
}

TEST(ZipArchiveEditor, AbsentEntryLeavesTheEditorUsable) {
  TempDir dir;
  const fs::path path = dir / "a.tle";
  MakeZip(path, {{"a", "aa"}});
  ZipArchiveEditor editor;
  ASSERT_TRUE(editor.Open(Wide(path), IfArchiveEditor::omOpenOnly));
  EXPECT_FALSE(editor.OpenText(L"missing"));
  auto bytes = editor.OpenBinary(L"a");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(ReadAll(*bytes), "aa");
}

TEST(ZipArchiveEditor, OpeningAnotherEntryEndsTheFirstStream) {
  TempDir dir;
  const fs::path path = dir / "a.tle";
  MakeZip(path, {{"big", std::string(100000, 'b')}, {"small", "s"}});
  ZipArchiveEditor editor;
  ASSERT_TRUE(editor.Open(Wide(path), IfArchiveEditor::omOpenOnly));
  auto first = editor.OpenBinary(L"big");
  ASSERT_TRUE(first);
  char c = 0;
  first->get(c);
  auto second = editor.OpenBinary(L"small");
  ASSERT_TRUE(second);
  const std::string rest = ReadAll(*first);
  EXPECT_LT(rest.size(), 99999u);
  EXPECT_TRUE(first->bad()) << "a stale stream fails instead of reading a closed entry";
  EXPECT_EQ(ReadAll(*second), "s");
}

TEST(ZipArchiveEditor, DamagedEntryFailsInsteadOfEndingShort) {
  TempDir dir;
  const fs::path path = dir / "a.tle";
  const std::string content = "GOOD-START " + std::string(5000, 'p') + " MARKER end";
  MakeZip(path, {{"Part.frw", content}, {"Text", Utf16Le("<library/>MARKER")}});
  DamageFile(path, "MARKER");
  DamageFile(path, Utf16Le("MARKER").substr(2));
  ZipArchiveEditor editor;
  ASSERT_TRUE(editor.Open(Wide(path), IfArchiveEditor::omOpenOnly));
  auto bytes = editor.OpenBinary(L"Part.frw");
  ASSERT_TRUE(bytes);
  ReadAll(*bytes);
  EXPECT_TRUE(bytes->bad());
  auto text = editor.OpenText(L"Text");
  ASSERT_TRUE(text);
  ReadAll(*text);
  EXPECT_TRUE(text->bad());
}

TEST(ZipArchiveEditor, FailedWriteKeepsTheOldArchiveAndTheHandle) {
  TempDir dir;
  const fs::path path = dir / "a.tle";
  MakeZip(path, {{"old", "old content"}});
  const std::string before = ReadFile(path);
  WriteFile(dir / "source", "new");
  ZipArchiveEditor editor;
  ASSERT_TRUE(editor.Open(Wide(path), IfArchiveEditor::omOpenOrCreate));
  ASSERT_TRUE(editor.AddFile(dir / "source", "new"));
  fs::remove(dir / "source");  // read only when the archive is written
  EXPECT_FALSE(editor.Close(false));
  EXPECT_TRUE(editor.IsOpen());
  EXPECT_TRUE(editor.Close(true));
  EXPECT_EQ(ReadFile(path), before);
}

struct PugiCase {
  const char* label;
  std::string bytes;
  XmlEntryRead outcome;
};

TEST(ReadPugiDoc, TellsAbsentDamagedAndBrokenEntriesApart) {
  TempDir dir;
  const fs::path path = dir / "a.tle";
  const PugiCase cases[] = {
      {"good", Utf16Le("<?xml version=\"1.0\"?>\n<library id=\"x\"/>\n"), XmlEntryRead::Read},
      {"broken", Utf16Le("<library id=\"x\"><files></library>"), XmlEntryRead::NotWellFormed},
      {"empty", "", XmlEntryRead::NotWellFormed},
      {"damaged", Utf16Le("<library>" + std::string(3000, ' ') + "<DAMAGE/></library>"),
       XmlEntryRead::ReadFailed},
  };
  std::vector<RawEntry> entries;
  for (const PugiCase& c : cases)
    entries.push_back({c.label, c.bytes});
  MakeZip(path, entries);
  DamageFile(path, Utf16Le("DAMAGE").substr(2));

  ZipArchiveEditor editor;
  ASSERT_TRUE(editor.Open(Wide(path), IfArchiveEditor::omOpenOnly));
  for (const PugiCase& c : cases) {
    pugi::xml_document doc;
    XmlEntryRead outcome = XmlEntryRead::Absent;
    EXPECT_TRUE(ReadPugiDoc(editor, std::wstring(c.label, c.label + std::strlen(c.label)), doc, &outcome))
        << c.label;
    EXPECT_EQ(outcome, c.outcome) << c.label;
  }
  pugi::xml_document doc;
  XmlEntryRead outcome = XmlEntryRead::Read;
  EXPECT_FALSE(ReadPugiDoc(editor, L"missing", doc, &outcome));
  EXPECT_EQ(outcome, XmlEntryRead::Absent);
  ASSERT_TRUE(ReadPugiDoc(editor, L"good", doc));
  EXPECT_STREQ(doc.child("library").attribute("id").value(), "x");
}

}  // namespace
