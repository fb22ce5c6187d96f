/*
 * Checks the import settings object: how it is shared and counted, what it writes to and reads
 * from its settings file, and how its public choices reach the tuning object behind it.
 * GetSettings() hands out the same object while a reference to it lives; after the last one goes,
 * the next call makes a new object that loads the settings file. Tests that need a fresh load
 * therefore drop their pointer in an inner scope first. Some values outlive the object, so
 * ResetClassWideValues() has to run between saving and loading for a check to prove that the file
 * carried them.
 */
#include "ImpParam.h"

#include "ACADRead/TextConversions.h"
#include "support/ImportFixture.h"

#include <tarven/ConverterSymbols.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

using imptest::ImportTest;
namespace fs = std::filesystem;
using namespace ACADImp;

// A file written with every default value, after its byte-order mark.
std::string defaultFile() {
  // The position of a line is its meaning, so the order here is the file format.
  // FilesThatCannotBeFollowedChangeNothing also edits this text by position: the version must stay
  // the first three characters, and "0.25" must first occur at the value that test damages.
  std::vector<std::string> lines = {"1.1", "1", "0", "0", "0", "1", "1", "0", "0", "1", "1", "0", "0.25", "0"};
  const int options[] = {9, 1, 2, 3, 2, 1, 3, 1, 2, 1, 2, 2, 2, 2, 2, 1, 3, 2, 3, 4, 3, 2, 2, 2,
                         1, 0, 0, 4, 2, 2, 2, 1, 1, 2, 1, 2, 5, 5, 3, 5, 4, 8, 0, 0, 6, 2, 2, 2,
                         1, 0, 0, 7, 6, 2, 6, 7, 0, 0, 8, 9, 2, 10, 9, 0, 0, 10, 13, 2, 13, 1, 0, 0};
  for (int v : options)
    lines.push_back(std::to_string(v));
  // The two empty names still take a line each. That makes 14 + 72 + 6 = 92 lines, and leaving the
  // empty ones out would shift the last four values.
  for (const char* tail : {"", "", "1", "1", "0", "0"})
    lines.push_back(tail);
  std::string text;
  // The last line gets its line ending too; the byte comparison fails without it.
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

// Adds a leak check after every test. A test that takes a counted pointer, for example from
// GetTuning(), has to give it back before it ends.
class ImpSettingsTest : public ImportTest {
 protected:
  void TearDown() override {
    // No test may leave a reference behind: a new object holds only ours.
    {
      // The inner scope makes this pointer go before the base class tears down what the settings
      // object may still need.
      ImpSettingsPtr settings = ImpSettings::GetSettings();
      // The pointer above counts as one and this call as the second. If a test had leaked a
      // reference, GetSettings() would have returned the old object and the count would be 3 or
      // more.
      EXPECT_EQ(settings->ExtAddRef(), 2u);
      settings->ExtRelease();
    }
    ImportTest::TearDown();
  }
  // Widens character by character without decoding, so it is right only for ASCII text such as
  // defaultFile() returns.
  static std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
};

TEST_F(ImpSettingsTest, FirstObjectHasOneReferenceAndGoesWithIt) {
  ImpSettings* raw = nullptr;
  {
    ImpSettingsPtr settings = ImpSettings::GetSettings();
    raw = settings.get();
    ASSERT_NE(raw, nullptr);
    ImpSettingsPtr again = ImpSettings::GetSettings();
    EXPECT_EQ(again.get(), raw);
    // Two smart pointers plus this call make 3, which shows that the second GetSettings() added a
    // reference of its own.
    EXPECT_EQ(raw->ExtAddRef(), 3u);
    EXPECT_EQ(raw->ExtRelease(), 2u);
  }
  // Both references are gone: the next one is a new object with one reference.
  ImpSettingsPtr fresh = ImpSettings::GetSettings();
  EXPECT_EQ(fresh->ExtAddRef(), 2u);
  EXPECT_EQ(fresh->ExtRelease(), 1u);
  // release() detaches the smart pointer without lowering the count, so the last reference has to
  // be dropped by hand. The count then goes from 1 to 0, and the pointer must not be used
  // afterwards.
  ImpSettings* last = fresh.release();
  EXPECT_EQ(last->ExtRelease(), 0u);
}

// The two kinds of query differ in ownership. Asking by identifier adds no reference, while asking
// by number adds one that the caller must release.
TEST_F(ImpSettingsTest, InterfacesByIdAndByNumber) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  tvapi::ILibImpACADSettings* face = settings.get();
  EXPECT_EQ(settings->QueryInterface(tvapi::IID_IAPIObject), face);
  EXPECT_EQ(settings->QueryInterface(tvapi::IID_ILibImpACADSettings), face);
  EXPECT_EQ(settings->QueryInterface(tvapi::IAPIObjectIID{"6eae25f5-e7ea-445b-b795-86f13a83fcbf"}), nullptr);
  EXPECT_EQ(settings->QueryInterface(tvapi::IID_ILibExpACADSettings), nullptr);
  // Still 2 after two successful queries by identifier: the smart pointer's reference and this
  // one.
  EXPECT_EQ(settings->ExtAddRef(), 2u);
  EXPECT_EQ(settings->ExtRelease(), 1u);

  // Starts as a non-null dummy so that the check below can only pass if the call really stores a
  // pointer. It is never dereferenced.
  void* p = reinterpret_cast<void*>(1);
  EXPECT_TRUE(settings->QueryInterface(1, &p));
  EXPECT_EQ(p, static_cast<ACADIFC_Unknow*>(settings.get()));
  // Gives back the reference the numbered query added; without this line TearDown() would report a
  // leak.
  EXPECT_EQ(settings->ExtRelease(), 1u);
  EXPECT_FALSE(settings->QueryInterface(7, &p));
  // A refused number clears the output instead of leaving the earlier pointer in it.
  EXPECT_EQ(p, nullptr);
  EXPECT_FALSE(settings->QueryInterface(1, nullptr));
}

TEST_F(ImpSettingsTest, TuningAndReaderAreHandedOutWithAReference) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  ACADIFC_Tuning* tuning = settings->GetTuning();
  ASSERT_NE(tuning, nullptr);
  // One reference is held by the settings, one came with GetTuning() and one is added here. The
  // two releases below leave the settings' own.
  EXPECT_EQ(tuning->ExtAddRef(), 3u);
  EXPECT_EQ(tuning->ExtRelease(), 2u);
  EXPECT_EQ(tuning->ExtRelease(), 1u);
  ACADIFC_AcadReading* reading = settings->GetReading();
  ASSERT_NE(reading, nullptr);
  void* p = nullptr;
  // No file is being read: the reader holds no tuning yet.
  EXPECT_FALSE(reading->QueryInterface(7, &p));
  EXPECT_EQ(p, nullptr);
  EXPECT_FALSE(reading->QueryInterface(5, &p));
  EXPECT_TRUE(reading->QueryInterface(4, &p));
  ASSERT_NE(p, nullptr);
  // The void pointer has to go back to the exact type it was handed out as before it is converted
  // to the base. A direct cast to the base would skip any pointer adjustment between the two
  // classes.
  static_cast<ACADIFC_Unknow*>(static_cast<ACADIFC_GetData*>(p))->ExtRelease();
  EXPECT_EQ(reading->ExtRelease(), 1u);
}

TEST_F(ImpSettingsTest, FontManagerIsInstalledAndRemoved) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  // Nothing has been set by this test yet, so making the settings object is enough to install the
  // shared font manager.
  EXPECT_EQ(settings->GetImpServiceWraper().GetTFNManager(), nsTFN::TFNManager::GetTFNManager());
  settings->ReleaseTFNManager();
  EXPECT_EQ(settings->GetImpServiceWraper().GetTFNManager(), nullptr);
  settings->SetTFNManager();
  EXPECT_EQ(settings->GetImpServiceWraper().GetTFNManager(), nsTFN::TFNManager::GetTFNManager());
}

TEST_F(ImpSettingsTest, FreshObjectSavesTheDefaultFileByteForByte) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  EXPECT_EQ(settings->GetConfigFileName(), configFile().wstring());
  ASSERT_TRUE(settings->Save());
  const std::string bytes = readBytes(configFile());
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
  EXPECT_EQ(pythonDecoded(configFile()), defaultFile());
  // Stricter than the decoded comparison above: it also fixes the byte-order mark, the width of
  // each character and the absence of anything extra at the end.
  EXPECT_EQ(bytes, ucs2(wide(defaultFile())));
}

// The settings file is saved as every save writes a file: one that is
// another name of a private file is replaced, not written in place, and
// keeps its mode.
TEST_F(ImpSettingsTest, TheSettingsFileIsSavedWholeBesideItNotInPlace) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  std::filesystem::create_directories(configFile().parent_path());
  const std::filesystem::path other = configFile().parent_path() / "private.cfg";
  writeBytes(other, "private");
  ::chmod(other.c_str(), 0640);
  // Both names now lead to the same file on disk, so a save that wrote in place would show up as
  // changed content under the other name.
  std::filesystem::create_hard_link(other, configFile());
  ASSERT_TRUE(settings->Save());
  EXPECT_EQ(readBytes(other), "private");
  struct stat info {};
  ASSERT_EQ(::stat(configFile().c_str(), &info), 0);
  // The mask drops the file type bits that stat() returns along with the permissions.
  EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
  // A single link means the saved file is a new one; the hard link to the private file is gone
  // from this name.
  EXPECT_EQ(info.st_nlink, 1u);
  EXPECT_EQ(pythonDecoded(configFile()), defaultFile());
}

// Sets values away from their defaults, saves, lets the object go and reads them back. A value
// that was not written, or was read from the wrong line, comes back as something else.
TEST_F(ImpSettingsTest, SavedValuesComeBackInANewObject) {
  converter::symbols::WriteTableToFile(wpath("s.acs"), {{4, 0, L"four"}});
  {
    ImpSettingsPtr settings = ImpSettings::GetSettings();
    settings->SetScale2D(2.5);
    settings->SetInches2D(true);
    settings->ReadToCurrentDoc(true, true);
    settings->SetReadFromModelSpace(false);
    settings->SetOEMtoANSI(true);
    settings->SetUseSystemFonts(true);
    settings->SetTextHeightFactor(1.5);
    settings->SetTextWidthFactor(0.75);
    settings->SetUseStylesMap(true);
    settings->SetReadPolylineAs(ipColoring, 0.5);
    settings->SetTreatMethod(otDimension, asCombined);
    settings->SetParamObjConvertion(otHatch, pcOptimizeHatchBounds);
    settings->SetStitch3D(false);
    settings->SetScale3D(25.4);
    settings->SetInches3D(true);
    settings->SetShowReport(true);
    nameFileSpecSymbols = wpath("s.acs");
    ACADIFC_Tuning* tuning = settings->GetTuning();
    tuning->SetNameFileLStyles(wpath("map.lac"), false);
    tuning->SetBlindMode(true);
    tuning->ExtRelease();
    ASSERT_TRUE(settings->Save());
  }
  // Runs after the first object is gone and before the next is made. Without it, a value that
  // outlives the object would pass the checks below even if the file had lost it.
  ResetClassWideValues();
  ImpSettingsPtr loaded = ImpSettings::GetSettings();
  EXPECT_EQ(loaded->GetScale2D(), 2.5);
  EXPECT_TRUE(loaded->GetInches2D());
  EXPECT_FALSE(loaded->GetReadFromModelSpace());
  EXPECT_TRUE(loaded->GetOEMtoANSI());
  EXPECT_TRUE(loaded->GetUseSystemFonts());
  EXPECT_EQ(loaded->GetTextHeightFactor(), 1.5);
  EXPECT_EQ(loaded->GetTextWidthFactor(), 0.75);
  EXPECT_TRUE(loaded->GetUseStylesMap());
  // The starting values differ from the saved ones, so the checks fail if the call leaves either
  // variable alone.
  ImpPolylineEnum polyline = ipLine;
  double step = 0;
  loaded->GetReadPolylineAs(&polyline, &step);
  EXPECT_EQ(polyline, ipColoring);
  EXPECT_EQ(step, 0.5);
  EXPECT_EQ(loaded->GetTreatMethod(otDimension), asCombined);
  EXPECT_EQ(loaded->GetParamObjConvertion(otHatch), pcOptimizeHatchBounds);
  EXPECT_FALSE(loaded->GetStitch3D());
  EXPECT_EQ(loaded->GetScale3D(), 25.4);
  EXPECT_TRUE(loaded->GetInches3D());
  EXPECT_TRUE(loaded->ShowReport());
  ACADIFC_Tuning* tuning = loaded->GetTuning();
  EXPECT_FALSE(tuning->IsNewFile());
  EXPECT_TRUE(tuning->IsCurLayer());
  EXPECT_TRUE(tuning->IsBlindMode());
  EXPECT_EQ(tuning->GetNameFileLStyles(false), wpath("map.lac"));
  EXPECT_EQ(nameFileSpecSymbols, wpath("s.acs"));
  // The settings file carries only the name of the symbol table; the entry itself is read again
  // from s.acs, which is why that file is written at the start of the test.
  EXPECT_EQ(tuning->GetSpecSymArr(), (SymbolsReplacementList{{4, L"four"}}));
  tuning->ExtRelease();
}

// The scales are stored as text with six significant digits, not six decimals: 1.23456789 becomes
// 1.23457, and 0.000123456789 becomes 0.000123457 because leading zeros do not count. Anything
// finer is lost on saving.
TEST_F(ImpSettingsTest, ScaleComesBackWithSixSignificantDigits) {
  {
    ImpSettingsPtr settings = ImpSettings::GetSettings();
    settings->SetScale2D(1.23456789);
    settings->SetScale3D(0.000123456789);
    ASSERT_TRUE(settings->Save());
  }
  ImpSettingsPtr loaded = ImpSettings::GetSettings();
  EXPECT_EQ(loaded->GetScale2D(), 1.23457);
  EXPECT_EQ(loaded->GetScale3D(), 0.000123457);
}

// One unusable settings file. The bytes are a std::string because two-byte text is full of zero
// bytes, at which a plain C string would end. The name labels failures and also selects the
// expected 2D scale, so renaming a case changes what is checked.
struct FileCase {
  const char* name;
  std::string bytes;
};

TEST_F(ImpSettingsTest, FilesThatCannotBeFollowedChangeNothing) {
  std::string otherVersion = defaultFile();
  otherVersion.replace(0, 3, "1.2");
  // The four values of this object follow the version line in such a file.
  otherVersion.replace(otherVersion.find("\r\n") + 2, 1, "0");
  std::string damaged = defaultFile();
  damaged.replace(damaged.find("0.25"), 4, "x.25");
  const FileCase cases[] = {
      {"no byte-order mark", imptest::ImportTest::ucs2(wide(defaultFile()), false)},
      {"another version", imptest::ImportTest::ucs2(wide(otherVersion))},
      {"damaged value", imptest::ImportTest::ucs2(wide(damaged))},
      {"empty file", ""},
  };
  for (const FileCase& c : cases) {
    // Clears what the previous case left outside the object, so the cases do not depend on their
    // order.
    ResetClassWideValues();
    {
      // Every value differs from the default file's.
      ImpSettingsPtr settings = ImpSettings::GetSettings();
      settings->SetStitch3D(false);
      settings->SetScale3D(3.0);
      settings->SetShowReport(true);
      settings->SetInches3D(true);
      settings->SetScale2D(7.0);
      settings->SetReadPolylineAs(ipHatch, 0);
      settings->SetTreatMethod(otBlockRef, asFrgInsert);
      // Written only after the object exists and its values are set. Making the object already
      // reads whatever file is there, and here the explicit Load() is what must meet the bad
      // bytes.
      writeBytes(configFile(), c.bytes);
      // The result tells only whether the byte-order mark was found. A file of another version or
      // with a damaged value still gives true, so true does not mean that values were taken over.
      EXPECT_EQ(settings->Load(), c.bytes.size() >= 2 && c.bytes[0] == '\xFF') << c.name;
      EXPECT_FALSE(settings->GetStitch3D()) << c.name;
      EXPECT_EQ(settings->GetScale3D(), 3.0) << c.name;
      EXPECT_TRUE(settings->ShowReport()) << c.name;
      EXPECT_TRUE(settings->GetInches3D()) << c.name;
      // The damaged line stands after the 2D scale, so that scale has already been taken from the
      // file as 1.0 when reading stops. In the other cases it keeps the 7.0 set above.
      EXPECT_EQ(settings->GetScale2D(), std::string(c.name) == "damaged value" ? 1.0 : 7.0) << c.name;
      ImpPolylineEnum polyline = ipLine;
      double step = 0;
      settings->GetReadPolylineAs(&polyline, &step);
      EXPECT_EQ(polyline, ipHatch) << c.name;
      EXPECT_EQ(settings->GetTreatMethod(otBlockRef), asFrgInsert) << c.name;
    }
  }
}

TEST_F(ImpSettingsTest, SaveFailsQuietlyWhenTheFolderIsNotWritable) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  // A folder under the file's own name blocks the save whatever rights the user running the tests
  // has, which removing write permission would not do for an administrator.
  fs::create_directories(configFile());
  EXPECT_FALSE(settings->Save());
  EXPECT_FALSE(logged("messagebox"));
  // Removes only an empty folder and throws otherwise, so this also shows that the failed save
  // left nothing inside.
  fs::remove(configFile());
  EXPECT_TRUE(settings->Save());
}

// Each row gives the methods offered for an object type and the one in force by default. The two
// are separate: otMirrorText offers none and still reads as asFilling.
TEST_F(ImpSettingsTest, TreatMethodsOfferedAndRefused) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  const struct {
    ObjTypesEnum type;
    std::vector<MethodsOfTreatingEnum> offered;
    MethodsOfTreatingEnum current;
  } cases[] = {
      {otDimension, {asObject, asMacro, asCombined}, asObject},
      {otHatch, {asObject, asMacro}, asObject},
      {otTolerance, {asObject, asMacro}, asObject},
      {otLeader, {asObject, asMacro}, asObject},
      {otBlockRef, {asMonolayerMacro, asMultilayerMacro, asFrgInsert}, asMonolayerMacro},
      {otMline, {asObject, asMacro}, asObject},
      {otRaster, {asExternLink, asEmbeded}, asExternLink},
      {otMirrorText, {}, asFilling},
      {otTableObj, {asTable, asMacro}, asTable},
      {ObjTypesEnum(9), {}, asObject},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(settings->GetImportMethods(c.type), c.offered) << c.type;
    EXPECT_EQ(settings->GetTreatMethod(c.type), c.current) << c.type;
  }
  // A method that is not offered for the type is ignored, and the current one stays.
  settings->SetTreatMethod(otRaster, asMacro);
  EXPECT_EQ(settings->GetTreatMethod(otRaster), asExternLink);
  settings->SetTreatMethod(otRaster, asEmbeded);
  ACADIFC_Tuning* tuning = settings->GetTuning();
  EXPECT_EQ(tuning->GetImportTypeObject(ot_rasterObj), imp_asEmbeded);
  settings->SetTreatMethod(otMirrorText, asText);
  EXPECT_EQ(tuning->GetImportTypeObject(ot_mirrorText), imp_asColorFilling);
  // Treatments the public side has no name for read as objects.
  tuning->SetImportTypeObject(ot_hatchObj, imp_asLine);
  EXPECT_EQ(settings->GetTreatMethod(otHatch), asObject);
  tuning->SetImportTypeObject(ot_hatchObj, imp_asHatch);
  EXPECT_EQ(settings->GetTreatMethod(otHatch), asObject);
  tuning->SetImportTypeObject(ot_hatchObj, imp_asNo);
  EXPECT_EQ(settings->GetTreatMethod(otHatch), asObject);
  tuning->ExtRelease();
}

TEST_F(ImpSettingsTest, ConversionParametersPassOutsideValuesAsNone) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  EXPECT_EQ(settings->GetParamObjConvertion(otDimension), pcConvUserArrowToMacro);
  // The parameter is not matched against the object type: a hatch value is accepted for
  // dimensions.
  settings->SetParamObjConvertion(otDimension, pcHatchBoundsAsIs);
  EXPECT_EQ(settings->GetParamObjConvertion(otDimension), pcHatchBoundsAsIs);
  // Unlike a refused treat method, an unknown parameter does not leave the old value in force; it
  // reads back as pcNoParm.
  settings->SetParamObjConvertion(otDimension, ParmsObjConvertionEnum(7));
  EXPECT_EQ(settings->GetParamObjConvertion(otDimension), pcNoParm);
  ACADIFC_Tuning* tuning = settings->GetTuning();
  tuning->SetParmObjConversion(ot_leaderObj, ParmsObjConversion(9));
  EXPECT_EQ(settings->GetParamObjConvertion(otLeader), pcNoParm);
  tuning->ExtRelease();
}

TEST_F(ImpSettingsTest, PolylineChoicesCrossBetweenTheEnumerations) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  ACADIFC_Tuning* tuning = settings->GetTuning();
  // The names do not match across the two enumerations: ipColoring is stored as pl_toHatch and
  // ipHatch as pl_toColoring. Mapping them by name would swap the two choices.
  settings->SetReadPolylineAs(ipColoring, 0.5);
  EXPECT_EQ(tuning->GetModifyPolyLineFlag(), pl_toHatch);
  EXPECT_EQ(tuning->GetStepHatchFotPolyLine(), 0.5);
  settings->SetReadPolylineAs(ipHatch, 0.75);
  EXPECT_EQ(tuning->GetModifyPolyLineFlag(), pl_toColoring);
  // The step belongs to ipColoring alone. Setting ipHatch with 0.75 leaves the stored 0.5 as it
  // was.
  EXPECT_EQ(tuning->GetStepHatchFotPolyLine(), 0.5);
  ImpPolylineEnum polyline = ipLine;
  double step = 9;
  settings->GetReadPolylineAs(&polyline, &step);
  EXPECT_EQ(polyline, ipHatch);
  // For ipHatch the getter does not write the step, so the caller's 9 survives. Callers should
  // initialise the variable before the call.
  EXPECT_EQ(step, 9);
  // Either output may be null; these two calls only have to return.
  settings->GetReadPolylineAs(nullptr, &step);
  settings->GetReadPolylineAs(&polyline, nullptr);
  settings->SetReadPolylineAs(ImpPolylineEnum(5), 1);
  EXPECT_EQ(tuning->GetModifyPolyLineFlag(), pl_toLine);
  tuning->SetModifyPolyLineFlag(PLTypeModify(4));
  // A stored flag with no public counterpart leaves the output untouched. The variable is first
  // given a value other than the last one read, so that an unwanted write would be seen.
  polyline = ipColoring;
  settings->GetReadPolylineAs(&polyline, &step);
  EXPECT_EQ(polyline, ipColoring);
  tuning->ExtRelease();
}

// The two flags are set to opposite states in turn, so a setter or getter tied to the wrong flag
// fails one of the checks.
TEST_F(ImpSettingsTest, ForwardedFlagsAreTheirOwn) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  settings->SetUseSystemFonts(true);
  EXPECT_TRUE(settings->GetUseSystemFonts());
  EXPECT_FALSE(settings->GetUseStylesMap());
  settings->SetUseSystemFonts(false);
  settings->SetUseStylesMap(true);
  EXPECT_TRUE(settings->GetUseStylesMap());
  EXPECT_FALSE(settings->GetUseSystemFonts());
  settings->ReadToCurrentDoc(true, true);
  ACADIFC_Tuning* tuning = settings->GetTuning();
  // Reading into the current document is kept in the tuning in the opposite sense, as not being a
  // new file.
  EXPECT_FALSE(tuning->IsNewFile());
  EXPECT_TRUE(tuning->IsCurLayer());
  settings->ReadToCurrentDoc(false, false);
  EXPECT_TRUE(tuning->IsNewFile());
  EXPECT_FALSE(tuning->IsCurLayer());
  settings->SetReadDynamicBlocksParam(true);
  EXPECT_TRUE(tuning->IsReadingDynBlParam());
  EXPECT_TRUE(settings->IsReadingDynBlParam());
  settings->SetReadingTo3D(true);
  EXPECT_TRUE(settings->GetReadingTo3D());
  tuning->ExtRelease();
}

TEST_F(ImpSettingsTest, LineStylesAndSymbolsThroughTheSettingsInterface) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  ACADIFC_Tuning* tuning = settings->GetTuning();
  writeBytes(path("m.lac"), ucs2(L"A|1|2|\r\n"));
  settings->LoadFromFileLineStyles(wpath("m.lac"));
  EXPECT_EQ(tuning->GetSizeLStyles(), 1u);
  EXPECT_EQ(tuning->GetNameFileLStyles(false), wpath("m.lac"));
  settings->ResetMapLineStyles();
  // Resetting goes back to the four built-in entries rather than to an empty map, and forgets the
  // file name.
  EXPECT_EQ(tuning->GetSizeLStyles(), 4u);
  EXPECT_TRUE(tuning->GetNameFileLStyles(false).empty());

  // The length 7 has to be given because the text contains zeros: "1", a zero, "one" and two
  // closing zeros. Built from the pointer alone, the string would end after the "1". The resource
  // must be in place before ResetMapSpecSymbols() reads it.
  tvhost::SetResourceData(L"QVSImport", 501, std::wstring(L"1\0one\0\0", 7));
  converter::symbols::WriteTableToFile(wpath("s.acs"), {{2, 0, L"two"}});
  settings->LoadFromFileSpecSymbols(wpath("s.acs"));
  EXPECT_EQ(tuning->GetSpecSymArr(), (SymbolsReplacementList{{2, L"two"}}));
  settings->ResetMapSpecSymbols();
  EXPECT_EQ(tuning->GetSpecSymArr(), (SymbolsReplacementList{{1, L"one"}}));
  tuning->ExtRelease();
}

TEST_F(ImpSettingsTest, StyleContainerTakesTheMapsLibraryStylesAndRestoresTheDocument) {
  tvapi::ITarvenDocumentPtr user = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentDrawing, true);
  ASSERT_TRUE(user);
  writeBytes(path("lib.lcs"), "TVSTYLELIB 1\ncurve user style library\n4 Chain\n");
  // The map line asks for style 4 of lib.lcs, the one curve style that library defines.
  writeBytes(path("m.lac"), ucs2(L"A|1|4||" + wpath("lib.lcs") + L"|\r\n"));
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  ACADIFC_Tuning* tuning = settings->GetTuning();
  // The map has to be named before the container is asked for, since its styles come from the
  // libraries the map refers to.
  tuning->SetNameFileLStyles(wpath("m.lac"), false);
  WsStyleDefinitionContainer* container = settings->GetStyleContainer();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetCount(), 1u);
  // A second call returns the same container instead of building another.
  EXPECT_EQ(settings->GetStyleContainer(), container);
  // Entry 0 no longer carries the 4 written in the map line; it now has the number of the style as
  // taken into the container.
  EXPECT_EQ(tuning->GetT5LineStyle(0).value, 0x8001);
  EXPECT_EQ(GetTarvenApplication()->GetActiveDocument().get(), user.get());
  // Any document opened to collect the styles must be closed again, leaving the user's as the only
  // one and active.
  EXPECT_EQ(GetTarvenApplication()->GetDocuments()->GetCount(), 1);
  // The user's document itself took nothing.
  EXPECT_TRUE(GetGrCurveStylesBank().GetCurrentContainer()->IsEmpty());

  WsStyleDefinitionContainer replacement;
  settings->SetStyleContainer(replacement);
  // A container set from outside wins, although the tuning still names a map with a library style.
  EXPECT_TRUE(settings->GetStyleContainer()->IsEmpty());
  tuning->ExtRelease();
}

TEST_F(ImpSettingsTest, StyleContainerFallsBackToTheBuiltInMap) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  ACADIFC_Tuning* tuning = settings->GetTuning();
  // A map file that does not exist is not an error for the caller: the built-in map is used, the
  // container is empty but not null, and no message is shown.
  tuning->SetNameFileLStyles(wpath("missing.lac"), false);
  WsStyleDefinitionContainer* container = settings->GetStyleContainer();
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->IsEmpty());
  EXPECT_EQ(tuning->GetSizeLStyles(), 4u);
  // No document was open before the call, and none may be left behind by it.
  EXPECT_EQ(GetTarvenApplication()->GetActiveDocument(), nullptr);
  EXPECT_FALSE(logged("messagebox"));
  tuning->ExtRelease();
}

}  // namespace
