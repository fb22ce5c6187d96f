/*
 * Checks ConvertOptions, which maps object types to the way they are converted, along with the
 * label lookups for its enums. The options are taken from their defaults through the setters to
 * the text section that Save writes and Load reads back, including sections that are cut short or
 * malformed. Polylines have no entry in the map, and several tests rest on that: the setters pass
 * them by, while GetMethod still has an answer for them. The label tests go from a value to its
 * resource id, to the text and back.
 */
#include "ACADRead/BaseEnums.h"

#include "support/ImportFixture.h"

#include <sstream>

namespace {

using imptest::ImportTest;
namespace fs = std::filesystem;

// The options section of a fresh set, one number a line.
const unsigned kDefaultSection[] = {
    9, 1, 2, 3, 2, 1, 3, 1, 2, 1, 2, 2, 2, 2, 2, 1, 3, 2, 3, 4, 3, 2, 2, 2, 1, 0, 0, 4, 2, 2, 2, 1, 1, 2, 1, 2,
    5, 5, 3, 5, 4, 8, 0, 0, 6, 2, 2, 2, 1, 0, 0, 7, 6, 2, 6, 7, 0, 0, 8, 9, 2, 10, 9, 0, 0, 10, 13, 2, 13, 1, 0, 0};

// Gives the text in the form Save writes: each number is followed by CR and LF, the last one too.
std::wstring sectionText(const unsigned* first, const unsigned* last) {
  std::wstring text;
  for (const unsigned* v = first; v != last; ++v)
    text += std::to_wstring(*v) + L"\r\n";
  return text;
}

TEST(ConvertOptions, DefaultsHaveNineEntriesWithTheirLists) {
  const ConvertOptions options;
  EXPECT_EQ(options.Options().size(), 9u);
  EXPECT_EQ(options.GetConvertMethod(ot_pline), nullptr);
  EXPECT_EQ(options.GetConvertMethod(ot_noType), nullptr);
  EXPECT_EQ(options.GetImportTypeObject(ot_pline), imp_asObject);
  const ConvertMethod* block = options.GetConvertMethod(ot_blockObj);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->curImpType, imp_asMonolayerMacro);
  EXPECT_EQ(block->impTypes, (std::vector<ImportObjType>{imp_asMonolayerMacro, imp_asMultilayerMacro, imp_asFrgInsert}));
  EXPECT_EQ(options.GetParmObjConversion(ot_hatchObj), pc_hatchBoundsAsIs);
  EXPECT_EQ(options.GetImportTypeObject(ot_mirrorText), imp_asColorFilling);
}

TEST(ConvertOptions, SettersStoreWithoutCheckingTheAllowedLists) {
  ConvertOptions options;
  // Without an entry there is nothing to store into: the setter adds none, and the getter falls
  // back to imp_asObject.
  options.SetImportTypeObject(ot_pline, imp_asHatch);
  EXPECT_EQ(options.GetImportTypeObject(ot_pline), imp_asObject);
  EXPECT_EQ(options.GetConvertMethod(ot_pline), nullptr);
  options.SetImportTypeObject(ot_rasterObj, imp_asTable);
  EXPECT_EQ(options.GetImportTypeObject(ot_rasterObj), imp_asTable);
  EXPECT_TRUE(options.SetParmObjConversion(ot_blockObj, pc_optimizeHatchBounds));
  EXPECT_EQ(options.GetParmObjConversion(ot_blockObj), pc_optimizeHatchBounds);
  // The answer tells whether the type has an entry; false means nothing was stored.
  EXPECT_FALSE(options.SetParmObjConversion(ot_pline, pc_hatchBoundsAsIs));
  EXPECT_EQ(options.GetParmObjConversion(ot_pline), pc_noParm);
}

TEST(ConvertOptions, GetMethodAnswersForPolylinesAndNeutralForOthers) {
  const ConvertOptions options;
  ConvertMethod method;
  method.dblParam = 2.5;
  // Polylines get a built-in method here although GetConvertMethod has none for them. The numeric
  // parameter is not written, so the caller's 2.5 stays.
  options.GetMethod(ot_pline, method);
  EXPECT_EQ(method.curImpType, imp_asLine);
  EXPECT_EQ(method.impTypes, (std::vector<ImportObjType>{imp_asLine, imp_asColorFilling, imp_asHatch}));
  EXPECT_TRUE(method.parmsConversion.empty());
  EXPECT_EQ(method.dblParam, 2.5);
  // The same method object is used again on purpose: it still holds the three polyline treatments,
  // so an empty list shows that the call clears what was there.
  for (ObjType type : {ot_noType, ObjType(11)}) {
    options.GetMethod(type, method);
    EXPECT_EQ(method.curImpType, imp_asObject);
    EXPECT_EQ(method.curParam, pc_noParm);
    EXPECT_TRUE(method.impTypes.empty());
  }
}

TEST(ConvertOptions, DefaultSectionIsTheDocumentedSequence) {
  std::wostringstream out;
  ConvertOptions().Save(out);
  EXPECT_EQ(out.str(), sectionText(std::begin(kDefaultSection), std::end(kDefaultSection)));
}

TEST(ConvertOptions, SaveAndLoadGiveEqualEntriesWithoutTheNumericParameter) {
  ConvertOptions source;
  source.SetImportTypeObject(ot_dimensionObj, imp_asCombined);
  source.SetParmObjConversion(ot_leaderObj, pc_changeUserArrowBySystem);
  source.GetConvertMethod(ot_hatchObj)->dblParam = 7.5;
  std::wostringstream out;
  source.Save(out);
  ConvertOptions loaded;
  // Makes the target differ from the source beforehand, so that equal entries can only come from
  // Load.
  loaded.SetImportTypeObject(ot_tableObj, imp_asMacro);
  std::wistringstream in(out.str());
  loaded.Load(in);
  ASSERT_EQ(loaded.Options().size(), source.Options().size());
  for (const auto& [type, method] : source.Options()) {
    const ConvertMethod* back = loaded.GetConvertMethod(type);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->curImpType, method.curImpType);
    EXPECT_EQ(back->impTypes, method.impTypes);
    EXPECT_EQ(back->curParam, method.curParam);
    EXPECT_EQ(back->parmsConversion, method.parmsConversion);
    // The numeric parameter is not part of the section: the 7.5 set for hatches comes back as 0.
    EXPECT_EQ(back->dblParam, 0.0);
  }
}

// A section is the number of entries, then for each its type, current treatment, count and list of
// treatments, current parameter, count and list of parameters. So "1 7 6 0 0 0" is one entry of
// type 7 with treatment 6, no treatment list, parameter 0 and no parameter list.
struct SectionCase {
  const char* name;
  std::wstring text;
  std::vector<ObjType> types;
};

// Load replaces the entries instead of merging them, and an entry counts only once it has been
// read to its end. In "2 1 2 0 1 0 2 2 3" the first entry is whole, while the second announces
// three treatments and has none, so only the first stays. The counts are not to be relied on:
// 4000000000 entries followed by a single one give that one.
TEST(ConvertOptions, LoadKeepsWhatTheSectionCompletes) {
  const SectionCase cases[] = {
      {"same type twice keeps the first", L"2 1 3 0 4 0 1 9 0 0", {ot_dimensionObj}},
      {"type missing from the file", L"1 7 6 0 0 0", {ot_rasterObj}},
      {"empty section", L"0", {}},
      {"count beyond the values", L"4000000000 1 2 0 1 0", {ot_dimensionObj}},
      {"value that does not parse", L"2 1 2 0 1 0 x 2 0 0 0", {ot_dimensionObj}},
      {"entry cut short", L"2 1 2 0 1 0 2 2 3", {ot_dimensionObj}},
      {"list count beyond the values", L"1 1 2 99999999 1", {}},
      {"nothing at all", L"", {}},
  };
  for (const SectionCase& c : cases) {
    // Each case starts from the nine defaults, so an empty result shows that Load removed them.
    ConvertOptions options;
    std::wistringstream in(c.text);
    options.Load(in);
    std::vector<ObjType> types;
    for (const auto& entry : options.Options())
      types.push_back(entry.first);
    EXPECT_EQ(types, c.types) << c.name;
  }
  ConvertOptions options;
  std::wistringstream twice(L"2 1 3 0 4 0 1 9 0 0");
  options.Load(twice);
  // The first entry's treatment 3 wins over the 9 of the repeated type. Hatches are gone from the
  // map, so their getters give the fallbacks and not the defaults.
  EXPECT_EQ(options.GetImportTypeObject(ot_dimensionObj), imp_asCombined);
  EXPECT_EQ(options.GetImportTypeObject(ot_hatchObj), imp_asObject);
  EXPECT_EQ(options.GetParmObjConversion(ot_hatchObj), pc_noParm);
}

// A stream that has already failed leaves the options alone, unlike an empty but good one, which
// clears them. Reading "x" as a number sets the failure, and the well-formed numbers after it must
// not be taken for a section.
TEST(ConvertOptions, StreamFailedBeforeTheSectionKeepsTheOptions) {
  ConvertOptions options;
  options.SetImportTypeObject(ot_blockObj, imp_asFrgInsert);
  std::wistringstream in(L"x 1 2 0 1 0");
  double value = 0;
  in >> value;
  options.Load(in);
  EXPECT_EQ(options.Options().size(), 9u);
  EXPECT_EQ(options.GetImportTypeObject(ot_blockObj), imp_asFrgInsert);
}

TEST(ConvertOptions, InitCopiesEveryEntry) {
  ConvertOptions source;
  source.SetImportTypeObject(ot_blockObj, imp_asFrgInsert);
  ConvertOptions copy;
  // Empties the copy first, so the nine entries found later must come from Init.
  std::wistringstream empty(L"0");
  copy.Load(empty);
  copy.Init(source);
  EXPECT_EQ(copy.Options().size(), 9u);
  EXPECT_EQ(copy.GetImportTypeObject(ot_blockObj), imp_asFrgInsert);
}

// An id of 0 means that the value has no label, as for the neutral values and for a type outside
// the enum.
TEST(ConvertOptions, ResourceIdsOfTheLabels) {
  EXPECT_EQ(GetId(imp_asObject), 0u);
  EXPECT_EQ(GetId(imp_asMacro), 781u);
  EXPECT_EQ(GetId(imp_asTable), 861u);
  EXPECT_EQ(GetId(ObjType(11)), 0u);
  EXPECT_EQ(GetId(ot_pline), 845u);
  EXPECT_EQ(GetId(ot_noType), 0u);
  EXPECT_EQ(GetId(pc_optimizeHatchBounds), 850u);
  EXPECT_EQ(GetId(pc_noParm), 0u);
}

class ConvertLabelsTest : public ImportTest {};

// The way back works only while the labels within one enum differ from each other. The neutral
// values have no label and are left out of the lists; they are what an unknown text gives.
TEST_F(ConvertLabelsTest, LabelsGiveTheirValuesBack) {
  const ImportObjType treatments[] = {imp_asMacro,      imp_asCombined, imp_asMultilayerMacro, imp_asMonolayerMacro,
                                      imp_asExternLink, imp_asEmbeded,  imp_asFrgInsert,       imp_asColorFilling,
                                      imp_asText,       imp_asLine,     imp_asHatch,           imp_asTable};
  for (ImportObjType t : treatments)
    EXPECT_EQ(GetTypeImpId(ItResId(GetId(t), ModuleInstance()).str()), t) << t;
  EXPECT_EQ(GetTypeImpId(L""), imp_asObject);
  const ObjType types[] = {ot_dimensionObj, ot_hatchObj,  ot_toleranceObj, ot_leaderObj, ot_blockObj,
                           ot_mlineObj,     ot_rasterObj, ot_mirrorText,   ot_pline,     ot_tableObj};
  for (ObjType t : types)
    EXPECT_EQ(GetObjTypeId(ItResId(GetId(t), ModuleInstance()).str()), t) << t;
  EXPECT_EQ(GetObjTypeId(L""), ot_noType);
  const ParmsObjConversion params[] = {pc_changeUserArrowByMacro, pc_changeUserArrowBySystem, pc_hatchBoundsAsIs,
                                       pc_optimizeHatchBounds};
  for (ParmsObjConversion p : params)
    EXPECT_EQ(GetParamId(ItResId(GetId(p), ModuleInstance()).str()), p) << p;
  EXPECT_EQ(GetParamId(L"something else"), pc_noParm);
}

TEST_F(ConvertLabelsTest, TypeLabelsCompareExactly) {
  // Sets the text under the id of the hatch label, so that the comparison does not depend on the
  // text the host has. A difference in case, or a trailing space as below, is enough for no match.
  tvhost::SetResourceText(L"QVSImport", 789, L"Hatch");
  EXPECT_EQ(GetObjTypeId(L"Hatch"), ot_hatchObj);
  EXPECT_EQ(GetObjTypeId(L"hatch"), ot_noType);
  tvhost::SetResourceText(L"QVSImport", 850, L"Optimise");
  EXPECT_EQ(GetParamId(L"Optimise"), pc_optimizeHatchBounds);
  EXPECT_EQ(GetParamId(L"Optimise "), pc_noParm);
}

}  // namespace
