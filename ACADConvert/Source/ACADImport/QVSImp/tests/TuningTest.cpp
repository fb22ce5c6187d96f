/*
 * Checks the store of import settings: its reference counting, the values it shares across
 * objects, its map of line types to line styles and its list of symbol replacements. The store is
 * used either through CreateInterfaceAcadTuning, where references are released by hand, or as a
 * local AcadTuning. Some values belong to the class and outlive the object, while the map, the
 * layouts and the import types start afresh with it. The map and the symbols come from a file or
 * from built-in tables, and the tests follow which one wins when a file is missing or unreadable.
 */
#include "ACADRead/Tuning.h"

#include "support/ImportFixture.h"

#include <tarven/ConverterSymbols.h>

namespace {

using imptest::ImportTest;
namespace fs = std::filesystem;

class TuningTest : public ImportTest {
 protected:
  // A counted tuning store holding one reference, released at the end.
  ACADIFC_Tuning* create() {
    // Creation gives one reference and the query a second one. Releasing the first leaves the
    // caller with exactly one, so a single ExtRelease at the end of a test destroys the store.
    ACADIFC_Unknow* created = nullptr;
    EXPECT_TRUE(CreateInterfaceAcadTuning(&created));
    void* tuning = nullptr;
    EXPECT_TRUE(created->QueryInterface(7, &tuning));
    created->ExtRelease();
    return static_cast<ACADIFC_Tuning*>(tuning);
  }
};

// The count goes 1 on creation, 2 after the query for number 7 and 3 after the one for number 1.
// The refused queries add nothing, which is why the three releases return 2, 1 and 0.
TEST_F(TuningTest, ReferencesCountThroughBothNumbers) {
  EXPECT_FALSE(CreateInterfaceAcadTuning(nullptr));
  ACADIFC_Unknow* created = nullptr;
  ASSERT_TRUE(CreateInterfaceAcadTuning(&created));
  void* p = nullptr;
  EXPECT_TRUE(created->QueryInterface(7, &p));
  // The cast goes down to AcadTuning and then up to the other base, since a pointer to one base
  // cannot be cast straight to the other and their addresses may differ.
  EXPECT_EQ(p, static_cast<ACADIFC_Tuning*>(static_cast<AcadTuning*>(created)));
  EXPECT_TRUE(created->QueryInterface(1, &p));
  EXPECT_EQ(p, created);
  EXPECT_FALSE(created->QueryInterface(6, &p));
  // A refused query also clears the pointer, which still held the result of the query before it.
  EXPECT_EQ(p, nullptr);
  EXPECT_FALSE(created->QueryInterface(1, nullptr));
  EXPECT_EQ(created->ExtRelease(), 2u);
  EXPECT_EQ(created->ExtRelease(), 1u);
  EXPECT_EQ(created->ExtRelease(), 0u);
}

TEST_F(TuningTest, ClassWideValuesOutliveTheObject) {
  ACADIFC_Tuning* first = create();
  first->SetScale(25.4);
  first->SetInch(true);
  first->SetNewFile(false);
  first->SetModifyPolyLineFlag(pl_toColoring);
  first->SeReadingDynBlParam(true);
  first->SetImportTypeObject(ot_blockObj, imp_asFrgInsert);
  first->GetLayouts().push_back({true, 1, L"Layout1"});
  first->ReadAllLayouts(true);
  EXPECT_EQ(first->ExtRelease(), 0u);

  // The first store is gone by now, as its last release returned 0, so whatever the second one
  // still knows is kept outside the object.
  ACADIFC_Tuning* second = create();
  EXPECT_EQ(second->GetScale(), 25.4);
  EXPECT_TRUE(second->IsInch());
  EXPECT_FALSE(second->IsNewFile());
  EXPECT_EQ(second->GetModifyPolyLineFlag(), pl_toColoring);
  EXPECT_TRUE(second->IsReadingDynBlParam());
  // The per-object parts start afresh.
  EXPECT_EQ(second->GetImportTypeObject(ot_blockObj), imp_asMonolayerMacro);
  EXPECT_TRUE(second->GetLayouts().empty());
  EXPECT_FALSE(second->ReadAllLayouts());
  second->ExtRelease();
}

TEST_F(TuningTest, InitialValuesOfAProcess) {
  ACADIFC_Tuning* t = create();
  EXPECT_FALSE(t->IsInch());
  EXPECT_TRUE(t->IsNewFile());
  EXPECT_TRUE(t->IsStoreToModelSpace());
  EXPECT_TRUE(t->IsCreateMacroFlag());
  EXPECT_TRUE(t->IsNeedUpdateLayoutExtents());
  EXPECT_FALSE(t->IsExactViewportLimits());
  EXPECT_EQ(t->GetStepHatchFotPolyLine(), 0.25);
  EXPECT_EQ(t->GetHeightKoef(), 1.0);
  EXPECT_EQ(t->GetWidthKoef(), 1.0);
  EXPECT_EQ(t->GetSizeLStyles(), 0u);
  t->ExtRelease();
}

TEST_F(TuningTest, DefaultMapHasFourRowsAndNoName) {
  AcadTuning t;
  // With false the name is just stored and no file is read. The built-in map then clears it, as
  // these rows come from no file.
  t.SetNameFileLStyles(L"some.lac", false);
  t.SetDefaultLStyles();
  EXPECT_TRUE(t.GetNameFileLStyles(false).empty());
  const struct {
    const wchar_t* type;
    int style;
  } rows[] = {{L"Continuous", 1}, {L"Center", 3}, {L"Dashed", 4}, {L"Divide", 8}};
  ASSERT_EQ(t.GetSizeLStyles(), 4u);
  for (unsigned i = 0; i < 4; ++i) {
    EXPECT_EQ(*t.GetAcadLineType(i), rows[i].type);
    EXPECT_EQ(t.GetAcadLineColor(i), 7);
    EXPECT_EQ(t.GetT5LineStyle(i).value, rows[i].style);
    EXPECT_EQ(t.GetAcadLineThick(i), -3.0);
  }
}

TEST_F(TuningTest, RowOperationsInsideAndOutsideTheMap) {
  AcadTuning t;
  t.SetDefaultLStyles();
  // The size, 4, is the first index past the last row. Getters answer there with neutral values
  // and setters refuse. SetLineTypeParam returns nothing, so the unchanged size shows that it
  // added no row.
  const unsigned size = t.GetSizeLStyles();
  EXPECT_EQ(t.GetT5LineStyle(size).value, 0xFFFF);
  EXPECT_EQ(t.GetAcadLineType(size), nullptr);
  EXPECT_EQ(t.GetAcadLineColor(size), 0);
  EXPECT_EQ(t.GetAcadLineThick(size), 0.0);
  EXPECT_FALSE(t.DeleteLineTypeAndStyle(size));
  EXPECT_FALSE(t.SetT5LineStyle(size, WsStyleId(2, WsStyleId::cs_system)));
  EXPECT_FALSE(t.SetAcadLineTypeAndColor(size, 1, L"X", 0.5));
  t.SetLineTypeParam(size, L"X", WsStyleId(2, WsStyleId::cs_system), 1, 0.5);
  EXPECT_EQ(t.GetSizeLStyles(), 4u);

  EXPECT_TRUE(t.InsertLineTypeAndStyle(0, 3, L"First", WsStyleId(5, WsStyleId::cs_system), 0.3));
  // An index far past the end appends: the map grows from 5 to 6 rows and "Last" lands at index 5,
  // not 99.
  EXPECT_TRUE(t.InsertLineTypeAndStyle(99, 4, L"Last", WsStyleId(6, WsStyleId::cs_system), -3.0));
  ASSERT_EQ(t.GetSizeLStyles(), 6u);
  EXPECT_EQ(*t.GetAcadLineType(0), L"First");
  EXPECT_EQ(*t.GetAcadLineType(1), L"Continuous");
  EXPECT_EQ(*t.GetAcadLineType(5), L"Last");

  // Row 1 is the former first row, moved down by the insertion at 0. This call sets type, colour
  // and thickness, and the style has its own call.
  EXPECT_TRUE(t.SetAcadLineTypeAndColor(1, 2, L"Solid", 0.7));
  EXPECT_TRUE(t.SetT5LineStyle(1, WsStyleId(0x8003)));
  EXPECT_EQ(t.GetAcadLineColor(1), 2);
  EXPECT_EQ(t.GetAcadLineThick(1), 0.7);
  EXPECT_EQ(t.GetT5LineStyle(1).value, 0x8003);
  t.SetLineTypeParam(2, L"Axis", WsStyleId(9, WsStyleId::cs_system), 5, 1.0);
  EXPECT_EQ(*t.GetAcadLineType(2), L"Axis");
  EXPECT_EQ(t.GetT5LineStyle(2).value, 9);
  EXPECT_TRUE(t.DeleteLineTypeAndStyle(0));
  EXPECT_EQ(*t.GetAcadLineType(0), L"Solid");
}

TEST_F(TuningTest, MapNamesWithoutAReadableFileFallBackToTheBuiltInMap) {
  AcadTuning t;
  tvhost::SetResourceText(L"QVSImport", 714, L"map cannot be read");
  const struct {
    const char* name;
    std::string bytes;  // empty: no file
    bool message;
  } cases[] = {
      {"", "", false},
      {"missing.lac", "", false},
      {"nomark.lac", "A|1|2|\r\n", true},
  };
  for (const auto& c : cases) {
    // Takes away the events of the previous case, so that the log check below sees this case
    // alone.
    tvhost::TakeEvents();
    std::wstring name;
    if (*c.name) {
      name = wpath(c.name);
      if (!c.bytes.empty())
        writeBytes(path(c.name), ucs2(std::wstring(c.bytes.begin(), c.bytes.end()), false));
    }
    // The extra row makes the map differ from the built-in one, so four rows starting with
    // Continuous prove that it was replaced. An empty name and a missing file do this silently,
    // and a file that exists but cannot be read also logs the message.
    t.InsertLineTypeAndStyle(0, 1, L"Extra", WsStyleId(2, WsStyleId::cs_system), -3.0);
    t.SetNameFileLStyles(name, true);
    EXPECT_TRUE(t.GetNameFileLStyles(false).empty()) << c.name;
    EXPECT_EQ(t.GetSizeLStyles(), 4u) << c.name;
    EXPECT_EQ(*t.GetAcadLineType(0), L"Continuous") << c.name;
    EXPECT_EQ(logged("map cannot be read"), c.message) << c.name;
  }
}

TEST_F(TuningTest, NameGetterWithFillLoadsTheMap) {
  AcadTuning t;
  writeBytes(path("two.lac"), ucs2(L"A|1|2|\r\nB|3|4|\r\n"));
  t.SetNameFileLStyles(wpath("two.lac"), false);
  // Storing the name with false leaves the map empty. The getter called with true is what reads
  // the file.
  EXPECT_EQ(t.GetSizeLStyles(), 0u);
  EXPECT_EQ(t.GetNameFileLStyles(true), wpath("two.lac"));
  ASSERT_EQ(t.GetSizeLStyles(), 2u);
  EXPECT_EQ(*t.GetAcadLineType(1), L"B");
}

TEST_F(TuningTest, FillFromFileWithoutANameOrAFile) {
  AcadTuning t;
  t.SetDefaultLStyles();
  // Without a name the call fails before touching the map, so the four rows stay. With a name
  // whose file is missing or unreadable it fails too, but leaves the map empty instead of falling
  // back to the built-in rows.
  EXPECT_FALSE(t.FillArrayLStylesFromFile());
  EXPECT_EQ(t.GetSizeLStyles(), 4u);
  t.SetNameFileLStyles(wpath("none.lac"), false);
  EXPECT_FALSE(t.FillArrayLStylesFromFile());
  EXPECT_EQ(t.GetSizeLStyles(), 0u);
  writeBytes(path("nomark.lac"), ucs2(L"A|1|2|\r\n", false));
  t.SetDefaultLStyles();
  // The name has to be set after the built-in map is restored, because restoring it clears the
  // name.
  t.SetNameFileLStyles(wpath("nomark.lac"), false);
  EXPECT_FALSE(t.FillArrayLStylesFromFile());
  EXPECT_EQ(t.GetSizeLStyles(), 0u);
}

TEST_F(TuningTest, SpecialSymbolsFromAFileKeepTheStoredName) {
  converter::symbols::WriteTableToFile(wpath("t.acs"), {{5, 3, L"five"}, {6, 0, L"six"}});
  // The table has zero characters inside it, so the length 9 is given explicitly. Without it the
  // string would end after "1".
  tvhost::SetResourceData(L"QVSImport", 501, std::wstring(L"1\0built\0\0", 9));
  AcadTuning t;
  nameFileSpecSymbols = L"kept";
  t.LoadSpecSymbFrom(wpath("t.acs"));
  EXPECT_EQ(nameFileSpecSymbols, L"kept");
  EXPECT_EQ(t.GetSpecSymArr(), (SymbolsReplacementList{{5, L"five"}, {6, L"six"}}));
  // A missing file gives the built-in table in place of the symbols loaded before, and the stored
  // name still does not change.
  t.LoadSpecSymbFrom(wpath("missing.acs"));
  EXPECT_EQ(nameFileSpecSymbols, L"kept");
  EXPECT_EQ(t.GetSpecSymArr(), (SymbolsReplacementList{{1, L"built"}}));
  t.LoadSpecSymbFrom(wpath("t.acs"));
  t.ResetMapSpecSymbols();
  EXPECT_EQ(t.GetSpecSymArr(), (SymbolsReplacementList{{1, L"built"}}));
  EXPECT_EQ(nameFileSpecSymbols, L"kept");
}

// The constructor looks at the stored name itself. If the file is missing it empties the name, and
// if the file is there it keeps the name and loads the symbols without a further call.
TEST_F(TuningTest, CreationForgetsASymbolFileThatIsMissing) {
  nameFileSpecSymbols = wpath("missing.acs");
  AcadTuning t;
  EXPECT_TRUE(nameFileSpecSymbols.empty());
  converter::symbols::WriteTableToFile(wpath("t.acs"), {{8, 0, L"eight"}});
  nameFileSpecSymbols = wpath("t.acs");
  AcadTuning again;
  EXPECT_EQ(nameFileSpecSymbols, wpath("t.acs"));
  EXPECT_EQ(again.GetSpecSymArr(), (SymbolsReplacementList{{8, L"eight"}}));
}

}  // namespace
