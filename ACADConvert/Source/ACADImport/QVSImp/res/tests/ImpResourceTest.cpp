/*
 * Checks the import's resource table and the module that answers from it: the module keeps one
 * handle, Load copies the table into a map, and GetId looks an id up. A key is a name together
 * with its kind, so the same name can stand for a string and a menu, or exist as one and be absent
 * as the other.
 */
#include "ImpResource.h"

#include <tvhost/Host.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(ImpResource, ModuleIsRegisteredAtLoadUnderOneHandle) {
  const ResourceModuleHandle first = ModuleInstance();
  EXPECT_TRUE(first.IsValid());
  EXPECT_EQ(first.GetName(), L"QVSImport");
  EXPECT_EQ(ModuleInstance(), first);
  // A null handle must not displace the registered module.
  SetModuleInstance(nullptr);
  EXPECT_EQ(ModuleInstance(), first);
}

TEST(ImpResource, TableKeepsItsRowsAndTheRepeatedLibraryKey) {
  EXPECT_EQ(g_idArrSize, 205u);
  ResourceIdMap ids;
  Load(ids);
  // IDR_LIBRARY is a string and a menu: two keys.
  EXPECT_EQ(ids.size(), 205u);
  const long menuLibrary = ModuleInstance().GetId(L"IDR_LIBRARY", ResourceIdType::menu);
  EXPECT_EQ(menuLibrary, 1);
  EXPECT_EQ(ids.at({L"IDR_LIBRARY", ResourceIdType::string}), 1u);
  EXPECT_EQ(ids.at({L"ID_READ_DWG", ResourceIdType::menu}), 7u);
  EXPECT_EQ(ids.at({L"ID_READ_DXF", ResourceIdType::menu}), 3u);
  EXPECT_EQ(ids.at({L"ID_SCALE_RCDATA", ResourceIdType::rcdata}), 504u);
  EXPECT_EQ(ids.count({L"ID_READ_DWG", ResourceIdType::string}), 0u);
}

TEST(ImpResource, LoadKeepsKeysAlreadyThereAndGivesThemTheTableId) {
  ResourceIdMap ids;
  ids[{L"ST_MESSAGE", ResourceIdType::string}] = 1;
  ids[{L"OTHER", ResourceIdType::string}] = 2;
  Load(ids);
  // 205 keys of the table and OTHER make 206; ST_MESSAGE was there already, so it adds none and
  // its id goes from 1 to 525.
  EXPECT_EQ(ids.size(), 206u);
  EXPECT_EQ(ids.at({L"ST_MESSAGE", ResourceIdType::string}), 525u);
  EXPECT_EQ(ids.at({L"OTHER", ResourceIdType::string}), 2u);
}

// An id of -1 is the answer for a key the module lacks in that kind, as for ID_READ_DXF, which is
// a menu and no string.
struct KeyCase {
  const wchar_t* key;
  ResourceIdType kind;
  long id;
};

// Ids the import's parts ask by, through the module Tarven registered.
const KeyCase kKeys[] = {
    {L"FILTR_READ_DXF", ResourceIdType::string, 692},
    {L"FILTR_READ_DWG1", ResourceIdType::string, 701},
    {L"IDD_READ_BASEDIALOG", ResourceIdType::string, 12500},
    {L"IDS_PBAR_WRITE_MODEL", ResourceIdType::string, 838},
    {L"ST_IMPORT_ERROR_FILE_STRUCTURE", ResourceIdType::string, 871},
    {L"ID_SPECSYMBOLS_SHX_RCDATA_AND_BMP", ResourceIdType::rcdata, 501},
    {L"IDS_FONT_NOT_FOUND", ResourceIdType::string, 869},
    {L"ID_READ_DXF", ResourceIdType::string, -1},
};

TEST(ImpResource, RegisteredModuleAnswersKeysByKind) {
  // A failure prints the key's length, which differs for each row: 14 is FILTR_READ_DXF.
  for (const KeyCase& c : kKeys)
    EXPECT_EQ(ModuleInstance().GetId(c.key, c.kind), c.id) << std::wstring(c.key).size();
}

}  // namespace
