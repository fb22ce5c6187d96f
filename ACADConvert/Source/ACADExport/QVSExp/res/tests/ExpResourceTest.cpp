/*
 * Compares the resource table with fixed counts and ids by two routes. LoadExpResources fills a
 * local map keyed by name and kind, while ModuleInstance returns the registered module, whose
 * GetId is asked directly. The tests need no set-up call before ModuleInstance.
 */
#include "ExpResource.h"

#include <gtest/gtest.h>

namespace {

TEST(ExpResource, ModuleIsRegisteredOnceUnderItsName) {
  const ResourceModuleHandle first = ModuleInstance();
  EXPECT_TRUE(first.IsValid());
  EXPECT_EQ(first.GetName(), L"QVSExport");
  // A null instance changes the stored handle but not the module's identity: the copy taken before
  // still compares equal.
  SetModuleInstance(nullptr);
  EXPECT_EQ(ModuleInstance(), first);
}

TEST(ExpResource, TableHoldsEveryRowWithTheLibraryKeyTwice) {
  EXPECT_EQ(g_expIdArrSize, 76u);
  ResourceIdMap ids;
  LoadExpResources(ids);
  // As many keys as rows means that no two rows share both name and kind.
  EXPECT_EQ(ids.size(), 76u);
  EXPECT_EQ(ids.at({L"IDR_LIBRARY", ResourceIdType::string}), 4u);
  EXPECT_EQ(ids.at({L"IDR_LIBRARY", ResourceIdType::menu}), 4u);
}

struct KeyCase {
  const wchar_t* key;
  ResourceIdType kind;
  long id;
};

// The last row asks for a known name under the wrong kind and gets -1.
const KeyCase kKeys[] = {
    {L"IDS_ACADEXPORT_ADV_CFG", ResourceIdType::string, 59},
    {L"IDS_ACADEXPORT_DWG_CFG", ResourceIdType::string, 61},
    {L"IDS_ACADEXPORT_DXF_CFG", ResourceIdType::string, 62},
    {L"IDS_ACADEXPORT_CFG", ResourceIdType::string, 41},
    {L"IDD_SETTINGS_DXF", ResourceIdType::string, 12505},
    {L"IDS_AUTOCAD_2018", ResourceIdType::string, 63},
    {L"ID_SPECSYMBOLS", ResourceIdType::rcdata, 2009},
    {L"ID_SPECSYMBOLS_TTF", ResourceIdType::rcdata, 2010},
    {L"ID_SAVE_AS_DXF", ResourceIdType::menu, 1},
    {L"ID_SAVE_AS_DWG", ResourceIdType::menu, 2},
    {L"ID_SAVE_AS_DWG", ResourceIdType::string, -1},
};

TEST(ExpResource, KeysGiveTheirIdsThroughTheRegisteredModule) {
  for (const KeyCase& c : kKeys)
    EXPECT_EQ(ModuleInstance().GetId(c.key, c.kind), c.id) << std::string(c.key, c.key + wcslen(c.key));
}

}  // namespace
