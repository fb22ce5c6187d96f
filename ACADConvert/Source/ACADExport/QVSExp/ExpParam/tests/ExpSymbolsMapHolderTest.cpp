/*
 * Fills the holder of the SHX and TrueType symbol maps from resource data set in the host, from
 * table files and from the default file in the system folder, then compares the maps it hands out.
 * The fixture sets both resources before each test, so a test that wants other data overwrites
 * them before it loads. The bool given to the load calls picks the map: true for SHX, false for
 * TrueType.
 */
#include "ExpSymbolsMapHolder.h"

#include "support/ExportFixture.h"

#include <tarven/ConverterSymbols.h>

namespace {

using exptest::ExportTest;

// NUL-ended strings closed by an empty one.
std::wstring records(std::initializer_list<const wchar_t*> strings) {
  std::wstring text;
  for (const wchar_t* s : strings) {
    text += s;
    text += L'\0';
  }
  // The extra NUL makes the empty closing string: "1" and "a" give 1, NUL, a, NUL, NUL.
  text += L'\0';
  return text;
}

class SymbolMapsTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    // Pairs of number and text. Number 1 comes twice, and the tests expect "%%c" for it, so the
    // earlier record must win over "again".
    tvhost::SetResourceData(L"QVSExport", 2009, records({L"1", L"%%c", L"2", L"%%d", L"1", L"again"}));
    // Records of four strings: number, text, font, and a last one that has no place in the
    // expected map.
    tvhost::SetResourceData(L"QVSExport", 2010,
                            records({L"1", L"\u2300", L"Arial", L"x", L"7", L"\u00B0", L"Symbol", L"y"}));
  }
};

TEST_F(SymbolMapsTest, EmptyNameWithoutDefaultFileLoadsBothFromTheResources) {
  ExpSymbolsMapHolder holder;
  holder.LoadSymbolMap(L"", true);
  holder.LoadSymbolMap(L"", false);
  const ExpSymbolsMapHolder::map_t shx{{1, L"%%c"}, {2, L"%%d"}};
  EXPECT_EQ(holder.GetMapSHX(), shx);
  const ExpSymbolsMapHolder::map_ttf_t ttf{{1, {L"\u2300", L"Arial"}}, {7, {L"\u00B0", L"Symbol"}}};
  EXPECT_EQ(holder.GetMapTTF(), ttf);
}

// A refused number has key 0, so the test also shows that its text does not land under 0.
struct NumberCase {
  const wchar_t* number;
  bool kept;
  int key;
};

// Leading blanks and a sign are taken and reading stops at the first other character, so "12abc"
// gives 12. A number too large for int drops its record, while 2147483647, the largest 32-bit int,
// still fits.
const NumberCase kNumbers[] = {
    {L"12abc", true, 12}, {L"  -3", true, -3}, {L"+5", true, 5},          {L"abc", false, 0},
    {L"", false, 0},      {L"x12", false, 0},  {L"99999999999", false, 0}, {L"2147483647", true, 2147483647},
};

TEST_F(SymbolMapsTest, RecordNumbersTakeTheirDecimalPrefix) {
  for (const NumberCase& c : kNumbers) {
    const std::wstring number = c.number;
    // An empty number string would end the data: put a record after it.
    tvhost::SetResourceData(L"QVSExport", 2009,
                            number.empty() ? std::wstring(L"\0", 1) : records({c.number, L"T", L"100", L"last"}));
    ExpSymbolsMapHolder holder;
    holder.LoadFromResource(true);
    const auto& shx = holder.GetMapSHX();
    if (number.empty()) {
      EXPECT_TRUE(shx.empty());
      continue;
    }
    // The count is tested first because at() throws for an absent key.
    EXPECT_EQ(shx.count(c.key) == 1 && shx.at(c.key) == L"T", c.kept) << std::string(number.begin(), number.end());
    // The record after a refused one must still be read, so a bad number neither ends the reading
    // nor shifts it.
    EXPECT_EQ(shx.count(100), 1u);
  }
}

TEST_F(SymbolMapsTest, LongTextsAreCutAndMissingResourcesGiveEmptyMaps) {
  const std::wstring longText(300, L'a');
  tvhost::SetResourceData(L"QVSExport", 2009, records({L"4", longText.c_str()}));
  ExpSymbolsMapHolder holder;
  holder.LoadFromResource(true);
  EXPECT_EQ(holder.GetMapSHX().at(4).size(), 255u);
  // The reset drops the resource data, and the next load must then clear entry 4 instead of
  // leaving it.
  tvhost::Reset();
  holder.LoadFromResource(true);
  EXPECT_TRUE(holder.GetMapSHX().empty());
}

TEST_F(SymbolMapsTest, MapFilesSaveAndLoadTheShxMapOnly) {
  ExpSymbolsMapHolder holder;
  EXPECT_FALSE(holder.SaveSymbolMap(wpath("empty.acs")));
  EXPECT_FALSE(std::filesystem::exists(path("empty.acs")));
  // Given as 3, 1 but expected in the file as 1, 3: rows are written in ascending order of number.
  holder.GetMapSHX() = {{3, L"three"}, {1, L"one \u00D8"}};
  EXPECT_FALSE(holder.SaveSymbolMap(L""));
  ASSERT_TRUE(holder.SaveSymbolMap(wpath("map.acs")));
  std::vector<converter::symbols::ImportTableRow> rows;
  ASSERT_TRUE(converter::symbols::ReadTableFromFile(wpath("map.acs"), rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].number, 1u);
  EXPECT_EQ(rows[0].symbolIconId, 0u);
  EXPECT_EQ(rows[1].text, L"three");

  ExpSymbolsMapHolder loaded;
  // Put there so that the refused TrueType load below has something to clear.
  loaded.GetMapTTF()[9] = {L"a", L"b"};
  loaded.LoadSymbolMap(wpath("map.acs"), true);
  EXPECT_EQ(loaded.GetMapSHX(), holder.GetMapSHX());
  EXPECT_FALSE(loaded.LoadFromFile(wpath("map.acs"), false));
  EXPECT_TRUE(loaded.GetMapTTF().empty());
}

TEST_F(SymbolMapsTest, FileRowsOfOneNumberKeepTheFirst) {
  converter::symbols::WriteTableToFile(wpath("dup.acs"), {{5, 7, L"first"}, {5, 0, L"second"}});
  ExpSymbolsMapHolder holder;
  ASSERT_TRUE(holder.LoadFromFile(wpath("dup.acs"), true));
  EXPECT_EQ(holder.GetMapSHX(), (ExpSymbolsMapHolder::map_t{{5, L"first"}}));
}

TEST_F(SymbolMapsTest, AbsentFileGivesTheBuiltInMapAndAnUnreadableOneAnEmptyMap) {
  ExpSymbolsMapHolder holder;
  holder.LoadSymbolMap(wpath("absent.acs"), true);
  EXPECT_EQ(holder.GetMapSHX().size(), 2u);
  // Unlike an absent file, one that exists but cannot be parsed does not fall back to the
  // resources; the two entries held so far go as well.
  writeBytes(path("bad.acs"), "not a table");
  holder.LoadSymbolMap(wpath("bad.acs"), true);
  EXPECT_TRUE(holder.GetMapSHX().empty());
}

TEST_F(SymbolMapsTest, DefaultFileInTheSystemFolderWinsAndLeavesTheTrueTypeMapEmpty) {
  const std::wstring file = ExpSymbolsMapHolder::DefaultFileName();
  EXPECT_EQ(file, std::filesystem::path(std::getenv("TVHOST_ROOT")).wstring() + L"/system/" + text(14));
  converter::symbols::WriteTableToFile(file, {{40, 0, L"from file"}});
  ExpSymbolsMapHolder holder;
  holder.LoadSymbolMap(L"", true);
  // The default file exists, so the resources are not used, and a file cannot fill this map: it
  // ends empty, not with the two built-in entries.
  holder.LoadSymbolMap(L"", false);
  EXPECT_EQ(holder.GetMapSHX(), (ExpSymbolsMapHolder::map_t{{40, L"from file"}}));
  EXPECT_TRUE(holder.GetMapTTF().empty());
}

TEST_F(SymbolMapsTest, CopyShxLeavesExactlyTheSourceEntries) {
  ExpSymbolsMapHolder holder;
  holder.GetMapSHX() = {{1, L"a"}, {2, L"b"}};
  // Key 2 must take the new text and key 9 must vanish: the copy replaces the target and does not
  // merge into it.
  ExpSymbolsMapHolder::map_t dest{{2, L"old"}, {9, L"z"}};
  holder.CopySHXTo(dest);
  EXPECT_EQ(dest, holder.GetMapSHX());
}

}  // namespace
