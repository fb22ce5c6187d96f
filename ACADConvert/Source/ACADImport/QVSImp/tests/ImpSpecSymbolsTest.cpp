/*
 * Checks how the table of special symbols is loaded and written, using scripted host resources and
 * real files. The loader works on the fixture's name and list, so a test sets these, calls it and
 * reads the outcome from them. A table read from a file gives true and keeps the name, while no
 * name, a missing file or an unreadable one gives false and leaves the name empty. The built-in
 * table is resource 501, a run of null-ended strings taken in pairs of number and text.
 */
#include "ImpSpecSymbols.h"

#include "support/ImportFixture.h"

#include <tarven/ConverterSymbols.h>

namespace {

using imptest::ImportTest;
namespace fs = std::filesystem;

// Zero-ended strings closed by an empty one.
std::wstring records(std::initializer_list<const wchar_t*> strings) {
  std::wstring text;
  for (const wchar_t* s : strings) {
    text += s;
    text += L'\0';
  }
  // The empty string that closes the list: {L"1", L"a"} becomes 1, null, a, null, null.
  text += L'\0';
  return text;
}

class SpecSymbolsTest : public ImportTest {
 protected:
  // Name and list must stay above the loader, as members are initialised in the order of their
  // declaration and the loader is bound to both.
  std::wstring name;
  SymbolsReplacementList list;
  LoadSpecSymbols loader{false, name, list};
};

TEST_F(SpecSymbolsTest, EmptyNameGivesTheBuiltInTable) {
  tvhost::SetResourceData(L"QVSImport", 501, records({L"1", L"text A", L"2", L"text B"}));
  EXPECT_FALSE(loader.GetFileNameAndArraySymbols(false));
  EXPECT_EQ(list, (SymbolsReplacementList{{1, L"text A"}, {2, L"text B"}}));
  EXPECT_TRUE(name.empty());
}

TEST_F(SpecSymbolsTest, BuiltInTableRecords) {
  const std::wstring longText(300, L'x');
  // The two raw strings are given with a length, as a plain pointer would end at the first null.
  // One opens with a null, so the pair 5 and a behind it is not reached; its literal is split
  // because \05 would be read as one character. The other has no null at all and still gives 6
  // with an empty text.
  const struct {
    const char* name;
    std::wstring data;
    SymbolsReplacementList expected;
  } cases[] = {
      {"a number that does not parse", records({L"x1", L"T"}), {{0, L"T"}}},
      {"texts are cut", records({L"3", longText.c_str()}), {{3, std::wstring(255, L'x')}}},
      {"same number twice stays twice", records({L"4", L"a", L"4", L"b"}), {{4, L"a"}, {4, L"b"}}},
      {"empty first string", std::wstring(L"\0" L"5\0a\0", 5), {}},
      {"last text missing", std::wstring(L"6", 1), {{6, L""}}},
  };
  for (const auto& c : cases) {
    tvhost::SetResourceData(L"QVSImport", 501, c.data);
    name = L"forgotten";
    loader.FillArraySymbols();
    EXPECT_EQ(list, c.expected) << c.name;
    EXPECT_TRUE(name.empty()) << c.name;
  }
  tvhost::Reset();
  // The old entry is there so that an empty list proves the clearing, even with no table to read.
  list = {{1, L"old"}};
  loader.FillArraySymbols();
  EXPECT_TRUE(list.empty());
}

TEST_F(SpecSymbolsTest, NamedFileIsReadInFileOrder) {
  converter::symbols::WriteTableToFile(wpath("s.acs"), {{9, 4, L"nine"}, {2, 0, L"two"}});
  name = wpath("s.acs");
  EXPECT_TRUE(loader.GetFileNameAndArraySymbols(false));
  EXPECT_EQ(list, (SymbolsReplacementList{{9, L"nine"}, {2, L"two"}}));
  EXPECT_EQ(name, wpath("s.acs"));
}

TEST_F(SpecSymbolsTest, UnreadableFileIsReportedAndTheBuiltInTableTaken) {
  tvhost::SetResourceText(L"QVSImport", 541, L"symbols unreadable");
  tvhost::SetResourceData(L"QVSImport", 501, records({L"1", L"built"}));
  writeBytes(path("bad.acs"), "not a table");
  name = wpath("bad.acs");
  EXPECT_FALSE(loader.GetFileNameAndArraySymbols(false));
  EXPECT_TRUE(logged("symbols unreadable"));
  EXPECT_EQ(list, (SymbolsReplacementList{{1, L"built"}}));
  EXPECT_TRUE(name.empty());
}

TEST_F(SpecSymbolsTest, MissingFileIsQuiet) {
  name = wpath("none.acs");
  EXPECT_FALSE(loader.GetFileNameAndArraySymbols(false));
  EXPECT_TRUE(name.empty());
  EXPECT_EQ(tvhost::ErrorMessageBoxCount(), 0);
  EXPECT_FALSE(logged("messagebox"));
}

TEST_F(SpecSymbolsTest, ChangedNameIsTheSystemFoldersFile) {
  tvhost::SetResourceText(L"QVSImport", 695, L"symbols.acs");
  fs::create_directories(systemFolder());
  converter::symbols::WriteTableToFile((systemFolder() / "symbols.acs").wstring(), {{7, 0, L"seven"}});
  EXPECT_TRUE(loader.GetFileNameAndArraySymbols(true));
  EXPECT_EQ(name, (systemFolder() / "symbols.acs").wstring());
  EXPECT_EQ(list, (SymbolsReplacementList{{7, L"seven"}}));
}

TEST_F(SpecSymbolsTest, WritingGivesRowsInListOrderWithoutIcons) {
  list = {{3, L"c"}, {1, L"a"}, {2, L"b"}};
  ASSERT_TRUE(loader.FillFileSymbolsFromArrayFile(wpath("out.acs")));
  std::vector<converter::symbols::ImportTableRow> rows;
  ASSERT_TRUE(converter::symbols::ReadTableFromFile(wpath("out.acs"), rows));
  ASSERT_EQ(rows.size(), 3u);
  const uint32_t numbers[] = {3, 1, 2};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].number, numbers[i]);
    EXPECT_EQ(rows[i].symbolIconId, 0u);
    EXPECT_EQ(rows[i].text, list[i].text);
  }
  // An empty path and an empty list are both refused, the latter without leaving a file behind.
  EXPECT_FALSE(loader.FillFileSymbolsFromArrayFile(L""));
  list.clear();
  EXPECT_FALSE(loader.FillFileSymbolsFromArrayFile(wpath("none.acs")));
  EXPECT_FALSE(fs::exists(path("none.acs")));
}

}  // namespace
