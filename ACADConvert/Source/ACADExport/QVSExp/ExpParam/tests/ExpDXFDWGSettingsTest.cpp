/*
 * Drives the export settings objects through GetSettings and checks both the values they hold and
 * the XML file they leave behind. The usual path is to write a config file by hand, take a pointer
 * for the DXF or DWG type, read its values, drop the last pointer and then inspect the file that
 * this release wrote. Saving happens on the last release, so the inner braces around a pointer
 * matter: the file is examined only after they close. Live objects are shared per type and counted
 * in ExpTarvenConverter::m_uSettingsObjCnt, which has to be back at zero when a test ends.
 */
#include "ExpDXFDWGSettings.h"

#include "ExpTarvenConverter.h"
#include "XMLConfigServ.h"
#include "support/ExportFixture.h"

#include <tvapi/InterfaceIds.h>

#include <clocale>

namespace {

using exptest::ExportTest;
using Type = ExpDXFDWGSettingsBase::SettingsType;

// These numbers pick a path through configFile. The DXF and DWG files are the per-type files
// written on release. The old file holds one element per type and the advanced file is ini-style
// text; both serve only while the per-type file does not exist.
constexpr unsigned kDxfFile = 62, kDwgFile = 61, kOldFile = 41, kAdvancedFile = 59;

class SettingsTest : public ExportTest {
 protected:
  void TearDown() override {
    // The test body's locals are already destroyed here, so a count above zero means a reference
    // was taken and not given back, for instance a raw interface pointer without its Release. The
    // check comes before the base TearDown so that it sees the state the test left.
    EXPECT_EQ(ExpTarvenConverter::m_uSettingsObjCnt, 0u) << "a settings object was left alive";
    ExportTest::TearDown();
  }
  // A "Settings"-like element with the given attributes, in UTF-8.
  static void writeSettings(const std::filesystem::path& file, const std::string& attributes,
                            const std::string& section = "Settings") {
    // The attributes go in as raw text, so a caller has to escape XML characters itself. A
    // different section name lets the same helper write the element that the old shared file uses.
    writeBytes(file, "<?xml version=\"1.0\"?>\n<Root><" + section + " " + attributes + "/></Root>\n");
  }
  // Holds the main group of keys plus the two texts, but none of the advanced keys such as
  // SetStyleLinesByLayer. Many values differ from the defaults on purpose, for example Columns 3
  // against 1, Distance 7 against 5 and OutPrecision 8 against 16, so a test can tell a value that
  // was read from one left alone. Tests edit this string by searching for exact key text and
  // replacing fixed lengths, so a change of spelling or value here breaks them.
  static std::string allKeys() {
    return "FormatVersion=\"6\" ColorsLayers=\"true\" ExpLineWeight=\"false\" ExpLineByPoly=\"false\" "
           "ColorByLayer=\"true\" TrueTypeToTxt=\"false\" MergeLayers=\"false\" OutPrecision=\"8\" "
           "NarrowDraft=\"0.5\" NarrowDimScript=\"0.6\" NarrowTable=\"0.7\" NarrowDemand=\"0.8\" "
           "NarrowStamp=\"0.9\" SymbolFile=\"\" ColorsLayersFile=\"\" ExpPointsByMacro=\"true\" "
           "NarrowAutoCorrection=\"false\" Sheet2Block=\"false\" Columns=\"3\" Distance=\"7\" "
           "Author=\"A\" Comments=\"C\"";
  }
};

TEST_F(SettingsTest, ReleasedObjectWritesItsFileAndANewObjectReadsItBack) {
  {
    ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
    EXPECT_EQ(ExpTarvenConverter::m_uSettingsObjCnt, 1u);
    s->SetAcadFileVersion(tv_Autocad_v21);
    // The sum is not the double nearest to 0.3. It survives only when written with 17 significant
    // digits, as 0.30000000000000004, so the exact comparison after reloading proves that no
    // precision is lost.
    s->SetNarrowDraft(0.1 + 0.2);
    s->SetSpecColumnCount(4);
    s->SetExpFrgInsAsBlockRef(true);
    s->SetAuthor(L"Ann \u00E9");
    // These characters cannot all stand unescaped in an XML attribute. The file must carry them as
    // entities, and reading must turn them back.
    s->SetComments(L"<&\">");
    // Set only to show that the background colour is not saved: the key is absent from the file
    // and the reloaded object answers 0xAAAAAA instead.
    s->SetBackgroundColor(0x123456);
  }
  EXPECT_EQ(ExpTarvenConverter::m_uSettingsObjCnt, 0u);
  const auto file = configFile(kDxfFile);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(configFile(kDwgFile)));
  EXPECT_EQ(xmllint(file), 0);
  const std::wstring text = readUtf16(file);
  // The keys in the order in which the file must hold them. Order matters because reading stops at
  // the first missing key of a group. TrueTypeToTxt is stored as the inverse of NotTrueTypeToTxt,
  // so the default false appears as "true", and 0.96 appears with 17 digits as
  // 0.95999999999999996.
  const wchar_t* order[] = {L"FormatVersion=\"6\"", L"ColorsLayers=\"false\"", L"ExpLineWeight=", L"ExpLineByPoly=",
                            L"ColorByLayer=", L"TrueTypeToTxt=\"true\"", L"MergeLayers=", L"Sheet2Block=",
                            L"Columns=\"4\"", L"Distance=\"5\"", L"OutPrecision=\"16\"",
                            L"NarrowDraft=\"0.30000000000000004\"", L"NarrowDimScript=\"0.95999999999999996\"",
                            L"NarrowTable=", L"NarrowDemand=", L"NarrowStamp=", L"SymbolFile=\"\"",
                            L"ColorsLayersFile=\"\"", L"ExpPointsByMacro=", L"NarrowAutoCorrection=",
                            L"SetStyleLinesByLayer=\"false\"", L"ExpBckgrColorFillingAsWipeout=\"true\"",
                            L"WriteThumbnailImg=\"true\"", L"ExpFrgInsAsBlockRef=\"true\"", L"Author=",
                            L"Comments=\"&lt;&amp;&quot;"};
  std::size_t at = text.find(L"<Root>\n\t<Settings ");
  ASSERT_NE(at, std::wstring::npos);
  for (const wchar_t* key : order) {
    // Each search starts at the previous match, so a key that is present but written too early is
    // not found and fails the test.
    const std::size_t next = text.find(key, at);
    ASSERT_NE(next, std::wstring::npos) << std::string(key, key + wcslen(key));
    at = next;
  }
  EXPECT_EQ(text.find(L"BackgroundColor"), std::wstring::npos);

  // The first object is gone by now, so this call has to build a new one from the file. With the
  // first pointer still held, the same object would come back and the file would go untested.
  ExpDXFDWGSettingsPtr again = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
  EXPECT_EQ(again->GetAcadFileVersion(), 6u);
  EXPECT_EQ(again->GetNarrowDraft(), 0.1 + 0.2);
  EXPECT_EQ(again->GetSpecColumnCount(), 4);
  EXPECT_TRUE(again->GetExpFrgInsAsBlockRef());
  EXPECT_EQ(again->GetAuthor(), L"Ann \u00E9");
  EXPECT_EQ(again->GetComments(), L"<&\">");
  EXPECT_EQ(again->GetBackgroundColor(), 0xAAAAAAu);
}

TEST_F(SettingsTest, VersionAndAuthorAloneApplyAndTheNextSaveWritesAllKeys) {
  // Only the first key of the main group and one of the texts are given. The version still applies
  // although the key after it is missing, and the author is read independently of that gap.
  writeSettings(configFile(kDwgFile), "FormatVersion=\"7\" Author=\"Bob\"");
  {
    ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DWG);
    EXPECT_EQ(s->GetAcadFileVersion(), unsigned(tv_Autocad_v24));
    EXPECT_EQ(s->GetAuthor(), L"Bob");
    EXPECT_EQ(s->GetComments(), L"");
    EXPECT_TRUE(s->GetExportLineWeight());
    EXPECT_EQ(s->GetOutStreamPrecision(), 16);
    EXPECT_EQ(s->GetSpecSheetDistance(), 5);
    EXPECT_TRUE(s->GetWriteThumbnailImg());
  }
  XMLConfigServ xml(configFile(kDwgFile).wstring(), L"Settings");
  xml.Load();
  // The three variables start with values other than the expected ones (0 against 5, true against
  // false, "x" against empty), so a read that reports success without storing anything is caught.
  int distance = 0;
  bool frg = true;
  std::wstring comments = L"x";
  EXPECT_TRUE(xml.ReadIntAtr(L"Distance", distance));
  EXPECT_TRUE(xml.ReadBoolAtr(L"ExpFrgInsAsBlockRef", frg));
  EXPECT_TRUE(xml.ReadStringAtr(L"Comments", comments));
  EXPECT_EQ(distance, 5);
  EXPECT_FALSE(frg);
  EXPECT_EQ(comments, L"");
  EXPECT_EQ(xmllint(configFile(kDwgFile)), 0);
}

TEST_F(SettingsTest, FirstMissingKeyStopsTheLaterKeys) {
  std::string keys = allKeys();
  // The trailing space is removed with the key, which keeps the remaining attributes separated by
  // single spaces.
  keys.erase(keys.find("ColorsLayers=\"true\" "), std::string("ColorsLayers=\"true\" ").size());
  writeSettings(configFile(kDxfFile), keys);
  ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
  EXPECT_EQ(s->GetAcadFileVersion(), 6u);
  // The file says ExpLineWeight is false, but that key comes after the missing ColorsLayers, so
  // the default true stays. In the same way Columns stays 1 rather than 3 and NarrowDraft stays
  // 0.96 rather than 0.5.
  EXPECT_TRUE(s->GetExportLineWeight());
  EXPECT_EQ(s->GetSpecColumnCount(), 1);
  EXPECT_EQ(s->GetNarrowDraft(), 0.96);
  EXPECT_EQ(s->GetSettingsDXFDWG().GetLACHolder().GetMap().size(), 20u);
  // The advanced keys and the texts are groups of their own.
  EXPECT_EQ(s->GetAuthor(), L"A");
}

TEST_F(SettingsTest, AllKeysApplyAndMalformedValuesConvertAsTheLibraryDoes) {
  std::string keys = allKeys();
  // The lengths 11 and 19 cover the whole attribute including both quotes, so exactly one key
  // changes its value and the key count stays the same.
  keys.replace(keys.find("Columns=\"3\""), 11, "Columns=\"x\"");
  keys.replace(keys.find("ColorByLayer=\"true\""), 19, "ColorByLayer=\"on\"");
  writeSettings(configFile(kDxfFile), keys);
  ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
  const ExpDXFDWGSettingsBase& v = s->GetSettingsDXFDWG();
  EXPECT_TRUE(v.GetColorsLayers());
  EXPECT_FALSE(v.GetExportLineWeight());
  EXPECT_FALSE(v.GetColorByLayer());
  EXPECT_TRUE(v.GetNotTrueTypeToTxt());
  EXPECT_EQ(v.GetOutStreamPrecision(), 8);
  EXPECT_EQ(v.GetNarrowStamp(), 0.9);
  EXPECT_TRUE(v.GetExportPointsByMacro());
  EXPECT_FALSE(v.GetSpecSheet2Block());
  // A key that is present with unusable text counts as read: "x" becomes 0, not the default 1. It
  // does not break the chain either, since Distance after it still arrives as 7.
  EXPECT_EQ(v.GetSpecColumnCount(), 0);
  EXPECT_EQ(v.GetSpecSheetDistance(), 7);
  EXPECT_EQ(s->GetComments(), L"C");
}

// The user's numbers mean the same under a locale of decimal commas: read
// as written, and written back unchanged when the object is released.
TEST_F(SettingsTest, NumbersReadAndWriteTheSameUnderACommaLocale) {
  const char* const locales[] = {"de_DE.UTF-8", "ru_RU.UTF-8"};
  const char* comma = nullptr;
  // setlocale returns null and changes nothing when a locale is not installed, so the first name
  // that works is kept, and skipping the test below leaves no locale to restore.
  for (const char* name : locales)
    if (std::setlocale(LC_ALL, name)) {
      comma = name;
      break;
    }
  if (!comma)
    GTEST_SKIP() << "neither de_DE.UTF-8 nor ru_RU.UTF-8 is installed (scripts/common.sh generates them)";
  // The locale is process-wide, so it has to be put back on every way out, including the early
  // return of a failed ASSERT. Because this object is declared before the settings pointers it is
  // destroyed after them, and the last save therefore still runs under the comma locale.
  struct Restore {
    ~Restore() { std::setlocale(LC_ALL, "C.UTF-8"); }
  } restore;
  ASSERT_STREQ(std::localeconv()->decimal_point, ",") << comma;
  writeSettings(configFile(kDxfFile), allKeys());
  {
    ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
    const ExpDXFDWGSettingsBase& v = s->GetSettingsDXFDWG();
    EXPECT_EQ(v.GetNarrowDraft(), 0.5);
    EXPECT_EQ(v.GetNarrowDimScript(), 0.6);
    EXPECT_EQ(v.GetNarrowTable(), 0.7);
    EXPECT_EQ(v.GetNarrowDemand(), 0.8);
    EXPECT_EQ(v.GetNarrowStamp(), 0.9);
  }
  const std::wstring text = readUtf16(configFile(kDxfFile));
  // 0.8 with 17 significant digits is 0.80000000000000004. Finding it with a point shows that the
  // writer ignores the locale, where a comma would also spoil the next read.
  EXPECT_NE(text.find(L"NarrowDemand=\"0.80000000000000004\""), std::wstring::npos);
  ExpDXFDWGSettingsPtr again = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
  EXPECT_EQ(again->GetSettingsDXFDWG().GetNarrowDemand(), 0.8);
}

TEST_F(SettingsTest, LayerFileThatDoesNotLoadIsDroppedAndSavedEmpty) {
  std::string keys = allKeys();
  keys.replace(keys.find("ColorsLayersFile=\"\""), 19, "ColorsLayersFile=\"/nowhere/map.lac\"");
  writeSettings(configFile(kDxfFile), keys);
  {
    ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
    // The failed load clears the name and leaves the built-in table of 20 entries. Releasing the
    // object then writes the empty name, so the path that did not load is gone from the file as
    // well.
    EXPECT_EQ(s->GetNameFileLayerAndColor(), L"");
    EXPECT_EQ(s->GetSettingsDXFDWG().GetLACHolder().GetMap().size(), 20u);
  }
  XMLConfigServ xml(configFile(kDxfFile).wstring(), L"Settings");
  xml.Load();
  std::wstring name = L"x";
  ASSERT_TRUE(xml.ReadStringAtr(L"ColorsLayersFile", name));
  EXPECT_EQ(name, L"");
}

TEST_F(SettingsTest, LayerAndSymbolFilesNamedInTheSettingsAreLoaded) {
  ExpLACMapHolder lac;
  // A single entry is enough: a map of size 1 cannot be mistaken for the 20 built-in entries that
  // a failed load would leave. The entry's own kind is set to match its key.
  lac.GetMap()[ExpLACParam::olc_Text].m_objLAC = ExpLACParam::olc_Text;
  lac.GetMap()[ExpLACParam::olc_Text].m_strLayerName = L"TXT";
  ASSERT_TRUE(lac.SaveLACMap(wpath("map.lac")));
  ExpSymbolsMapHolder symbols;
  symbols.GetMapSHX()[3] = L"three";
  ASSERT_TRUE(symbols.SaveSymbolMap(wpath("map.acs")));
  std::string keys = allKeys();
  keys.replace(keys.find("ColorsLayersFile=\"\""), 19, "ColorsLayersFile=\"" + path("map.lac").string() + "\"");
  keys.replace(keys.find("SymbolFile=\"\""), 13, "SymbolFile=\"" + path("map.acs").string() + "\"");
  writeSettings(configFile(kDxfFile), keys);
  ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
  EXPECT_EQ(s->GetNameFileLayerAndColor(), wpath("map.lac"));
  EXPECT_EQ(s->GetSettingsDXFDWG().GetLACHolder().GetMap().size(), 1u);
  EXPECT_EQ(s->GetSettingsDXFDWG().GetSymbolsHolder().GetMapSHX(), symbols.GetMapSHX());
  // ResetToDefaults empties the names and keeps the maps.
  s->ResetToDefaults();
  // Resetting breaks the link between name and map: the names are empty while the loaded single
  // entries remain, so an empty name does not imply the built-in table.
  EXPECT_EQ(s->GetNameFileLayerAndColor(), L"");
  EXPECT_EQ(s->GetNameFileSpecSymbols(), L"");
  EXPECT_EQ(s->GetAuthor(), L"");
  EXPECT_EQ(s->GetSettingsDXFDWG().GetLACHolder().GetMap().size(), 1u);
  EXPECT_EQ(s->GetSettingsDXFDWG().GetSymbolsHolder().GetMapSHX().size(), 1u);
}

TEST_F(SettingsTest, WithoutItsFileTheOldSharedFileAndTheOptionsFileAreRead) {
  // The DWG element carries a version only and the DXF element all main keys, so each type can be
  // seen reading its own element. SetStyleLinesByLayer is added here to show that the old file is
  // not a source for advanced keys.
  writeBytes(configFile(kOldFile), "<?xml version=\"1.0\"?>\n<Root><ExpDWGSettings FormatVersion=\"4\"/><ExpDXFSettings " +
                                       allKeys() + " SetStyleLinesByLayer=\"true\"/></Root>\n");
  writeBytes(configFile(kAdvancedFile), "[Export]\nFillingAsWipeout=0\n");
  {
    ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
    EXPECT_EQ(s->GetAcadFileVersion(), 6u);
    EXPECT_EQ(s->GetSpecColumnCount(), 3);
    EXPECT_EQ(s->GetAuthor(), L"A");
    EXPECT_FALSE(s->GetExpBckgrColorFillingAsWipeout());
    // Advanced keys come from the options file only, with their defaults.
    EXPECT_FALSE(s->GetStyleLinesByLayer());
    EXPECT_TRUE(s->GetWriteThumbnailImg());
  }
  // Releasing the object moved the merged values into the per-type file, which from then on is the
  // source for DXF.
  EXPECT_TRUE(std::filesystem::exists(configFile(kDxfFile)));
  // The per-type file now wins over both older files.
  writeBytes(configFile(kAdvancedFile), "[Export]\nFillingAsWipeout=1\n");
  ExpDXFDWGSettingsPtr again = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
  // The options file now says 1, but the 0 read earlier was saved as false in the per-type file,
  // and that value is the one used.
  EXPECT_FALSE(again->GetExpBckgrColorFillingAsWipeout());
  // DWG still has no file of its own, so it falls back to the old one and gets version 4. The next
  // key is missing there, which leaves the line weight at its default.
  ExpDXFDWGSettingsPtr dwg = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DWG);
  EXPECT_EQ(dwg->GetAcadFileVersion(), 4u);
  EXPECT_TRUE(dwg->GetExportLineWeight());
}

TEST_F(SettingsTest, NoFileAtAllGivesTheDefaults) {
  ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DWG);
  // The reference points into the object held by s, so it is good only while s lives.
  const ExpDXFDWGSettingsBase& v = s->GetSettingsDXFDWG();
  EXPECT_EQ(v.GetAcadFileVersion(), tv_Autocad_v32);
  EXPECT_FALSE(v.GetColorsLayers());
  EXPECT_TRUE(v.GetExportLinesByPoly());
  EXPECT_FALSE(v.GetNotTrueTypeToTxt());
  EXPECT_TRUE(v.GetCombineLayers());
  EXPECT_EQ(v.GetNarrowDemand(), 0.96);
  EXPECT_FALSE(v.GetStyleLinesByLayer());
  EXPECT_TRUE(v.GetExpBckgrColorFillingAsWipeout());
  EXPECT_TRUE(v.GetWriteThumbnailImg());
  EXPECT_FALSE(v.GetExpFrgInsAsBlockRef());
  EXPECT_FALSE(v.BackgroundFillOn());
  EXPECT_EQ(v.GetLACHolder().GetMap().size(), 20u);
}

TEST_F(SettingsTest, BrokenPerTypeFileIsNotReplacedByTheOldFile) {
  // The text breaks off inside an attribute name, after a complete FormatVersion. The old file
  // offers version 6 and 3 columns, so getting 5 and 1 proves that it was not consulted: the
  // fallback depends on the per-type file being absent, not on its being readable.
  writeBytes(configFile(kDxfFile), "<Root><Settings FormatVersion=\"5\" Col");
  writeSettings(configFile(kOldFile), allKeys(), "ExpDXFSettings");
  {
    ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
    // What was parsed before the fault is read by the chain rule.
    EXPECT_EQ(s->GetAcadFileVersion(), 5u);
    EXPECT_EQ(s->GetSpecColumnCount(), 1);
    EXPECT_EQ(s->GetAuthor(), L"");
  }
  // The release rewrote the damaged file as well-formed XML, again from the values the object
  // held.
  EXPECT_EQ(xmllint(configFile(kDxfFile)), 0);
}

TEST_F(SettingsTest, UseCountsShareOneObjectPerType) {
  ExpDXFDWGSettingsPtr first = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
  first->SetSpecSheetDistance(11);
  ExpDXFDWGSettingsPtr second = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first->UseCount(), 2);
  ExpDXFDWGSettingsPtr dwg = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DWG);
  EXPECT_NE(dwg.get(), first.get());
  // Three pointers but two objects, since the counter counts objects and not references.
  EXPECT_EQ(ExpTarvenConverter::m_uSettingsObjCnt, 2u);
  second.reset();
  EXPECT_EQ(first->UseCount(), 1);
  // Dropping one of two references saves nothing. The file appears only when the last one goes.
  EXPECT_FALSE(std::filesystem::exists(configFile(kDxfFile)));
  first.reset();
  EXPECT_TRUE(std::filesystem::exists(configFile(kDxfFile)));
  ExpDXFDWGSettingsPtr third = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
  EXPECT_EQ(third->UseCount(), 1);
  // The third pointer belongs to a fresh object with a use count of 1, so 11 can only have come
  // from the file; the default is 5.
  EXPECT_EQ(third->GetSpecSheetDistance(), 11);
}

TEST_F(SettingsTest, TemporaryFlagIsOnlyStored) {
  {
    ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
    EXPECT_FALSE(s->GetTemporarySettings());
    s->SetTemporarySettings(true);
    EXPECT_TRUE(s->GetTemporarySettings());
  }
  // The flag has no influence on saving: the file is written on release even though it is set.
  EXPECT_TRUE(std::filesystem::exists(configFile(kDxfFile)));
}

TEST_F(SettingsTest, UserFileIsLoadedAndTheObjectThenNeverSaves) {
  writeSettings(path("user.xml"), allKeys() + " SetStyleLinesByLayer=\"true\"");
  {
    ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DWG);
    // The call returns false both for a file whose values are applied and for one that does not
    // exist, so the result does not tell the two apart and the test looks at the values. A missing
    // file leaves the earlier values in place.
    EXPECT_FALSE(s->LoadConfigFromFile(wpath("user.xml")));
    EXPECT_EQ(s->GetSpecColumnCount(), 3);
    EXPECT_TRUE(s->GetStyleLinesByLayer());
    EXPECT_EQ(s->GetComments(), L"C");
    EXPECT_FALSE(s->LoadConfigFromFile(wpath("absent.xml")));
    EXPECT_EQ(s->GetSpecColumnCount(), 3);
  }
  // After LoadConfigFromFile the release must not write, otherwise the user's file contents would
  // replace the stored DWG settings.
  EXPECT_FALSE(std::filesystem::exists(configFile(kDwgFile)));
}

TEST_F(SettingsTest, InterfaceAccessorsForwardToTheirOwnFields) {
  ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
  // All calls go through the interface, and after each setter a neighbouring getter is checked
  // too, so an accessor wired to the wrong field shows up. For example, NarrowStamp becomes 1.5
  // while NarrowTable has to stay 0.96.
  tvapi::ILibExpACADSettings& face = *s;
  face.SetNotTrueTypeToTxt(true);
  EXPECT_TRUE(face.GetNotTrueTypeToTxt());
  EXPECT_FALSE(face.GetColorByLayer());
  face.SetNameFileLayerAndColor(L"layers.lac");
  EXPECT_EQ(face.GetNameFileLayerAndColor(), L"layers.lac");
  EXPECT_EQ(face.GetNameFileSpecSymbols(), L"");
  face.SetNarrowStamp(1.5);
  EXPECT_EQ(face.GetNarrowStamp(), 1.5);
  EXPECT_EQ(face.GetNarrowTable(), 0.96);
  face.SetSpecSheet2Block(false);
  EXPECT_FALSE(face.GetSpecSheet2Block());
  EXPECT_TRUE(face.GetCombineLayers());
  face.SetWriteThumbnailImg(false);
  EXPECT_FALSE(face.GetWriteThumbnailImg());
  EXPECT_TRUE(face.GetExpBckgrColorFillingAsWipeout());
}

TEST_F(SettingsTest, FilterNamesTheTypeAndItsCommand) {
  ExpDXFDWGSettingsPtr dxf = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
  ExpDXFDWGSettingsPtr dwg = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DWG);
  std::wstring filter = L"kept";
  // Without a place for the command the call fails and must leave the caller's string untouched.
  EXPECT_FALSE(dxf->GetFilter(filter, nullptr));
  EXPECT_EQ(filter, L"kept");
  int32_t command = 0;
  ASSERT_TRUE(dxf->GetFilter(filter, &command));
  EXPECT_EQ(filter, text(3));
  EXPECT_EQ(command, 1);
  ASSERT_TRUE(dwg->GetFilter(filter, &command));
  EXPECT_EQ(filter, text(2));
  EXPECT_EQ(command, 2);
}

TEST_F(SettingsTest, InterfaceQueriesAnswerTheObjectOfTheTypeWithoutAReference) {
  ExpDXFDWGSettingsPtr s = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DWG);
  tvapi::IAPIObject* face = s->QueryInterface(tvapi::IID_ILibExpACADSettings);
  // The cast gives the address of the interface part of the object, which need not equal the
  // address of the object itself.
  EXPECT_EQ(face, static_cast<tvapi::ILibExpACADSettings*>(s.get()));
  EXPECT_EQ(s->QueryInterface(tvapi::IID_IAPIObject), face);
  EXPECT_EQ(s->QueryInterface(tvapi::IID_ILibImpACADSettings), nullptr);
  tvapi::IAPIObjectIID lower{"4b2c863c-93f9-4eba-b6ca-22da42059ad8"};
  EXPECT_EQ(s->QueryInterface(lower), nullptr);
  // The queries add no reference, so a caller must not release what it got from them and may use
  // it only while the settings pointer lives.
  EXPECT_EQ(s->UseCount(), 1);
}

TEST_F(SettingsTest, HandedOutInterfaceOutlivesTheCallAndSavesOnTheHostsRelease) {
  // The raw pointer comes with one reference that belongs to the caller, who has to give it back
  // through Release.
  tvapi::ILibExpACADSettings* face = ExpDXFDWGSettings::GetSettingsInterface(ExpDXFDWGSettingsBase::st_DXF);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(ExpTarvenConverter::m_uSettingsObjCnt, 1u);
  face->SetSpecColumnCount(9);
  EXPECT_EQ(face->GetSpecColumnCount(), 9);
  {
    tvapi::ILibExpACADSettingsPtr held(face);
    // One reference came with the raw pointer and one was added by held. When held goes the count
    // falls back to 1, so nothing is saved yet.
    EXPECT_EQ(static_cast<ExpDXFDWGSettings*>(face)->UseCount(), 2);
  }
  EXPECT_FALSE(std::filesystem::exists(configFile(kDxfFile)));
  // This is the last reference: the object saves itself and is destroyed, and face must not be
  // used afterwards.
  face->Release();
  EXPECT_EQ(ExpTarvenConverter::m_uSettingsObjCnt, 0u);
  ExpDXFDWGSettingsPtr again = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
  EXPECT_EQ(again->GetSpecColumnCount(), 9);
}

TEST_F(SettingsTest, CopyTakesTheMapsAndNotTheTrueTypeMapOrTheFillSwitch) {
  ExpDXFDWGSettingsBase a(ExpDXFDWGSettingsBase::st_DWG);
  a.GetLACHolder().LoadLACMap(L"");
  a.GetSymbolsHolder().GetMapSHX()[1] = L"s";
  a.GetSymbolsHolder().GetMapTTF()[1] = {L"t", L"f"};
  a.BackgroundFillOn(true);
  a.SetBackgroundColor(0x10);
  a.SetTemporarySettings(true);
  a.SetNameFileSpecSymbols(L"x.acs");
  // The copy takes the type, the layer map, the SHX map and the plain values, while the TTF map
  // starts empty and the fill switch starts off.
  const ExpDXFDWGSettingsBase copy(a);
  EXPECT_EQ(copy.GetType(), ExpDXFDWGSettingsBase::st_DWG);
  EXPECT_EQ(copy.GetLACHolder().GetMap().size(), 20u);
  EXPECT_EQ(copy.GetSymbolsHolder().GetMapSHX().size(), 1u);
  EXPECT_TRUE(copy.GetSymbolsHolder().GetMapTTF().empty());
  EXPECT_FALSE(copy.BackgroundFillOn());
  EXPECT_EQ(copy.GetBackgroundColor(), 0x10u);
  EXPECT_TRUE(copy.GetTemporarySettings());
  EXPECT_EQ(copy.GetNameFileSpecSymbols(), L"x.acs");
  ExpDXFDWGSettingsBase dxf(ExpDXFDWGSettingsBase::st_DXF);
  // Unlike the copy constructor, Assign keeps the type of its target, so a DXF object stays DXF
  // after taking values from a DWG one.
  dxf.Assign(a);
  EXPECT_EQ(dxf.GetType(), ExpDXFDWGSettingsBase::st_DXF);
}

}  // namespace
