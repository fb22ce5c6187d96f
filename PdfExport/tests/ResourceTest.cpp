// The resource module "PdfExport" and the plug-in's message function.
#include "res/PdfExportRes.h"
#include "Utils/PdfExportUtils.h"

#include <tvhost/Host.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class ResourceTest : public ::testing::Test {
 protected:
  // Resets on both sides of a test, so resource texts and scripted answers set in one do not reach
  // the next.
  void SetUp() override { tvhost::Reset(); }
  void TearDown() override { tvhost::Reset(); }
};

TEST_F(ResourceTest, TableHoldsEveryKeyOnceAsAString) {
  ASSERT_EQ(g_idArrSize, 129u);
  // Sets drop duplicates: a key or number used twice in the table would leave fewer than 129
  // entries.
  std::set<std::wstring> keys;
  std::set<unsigned> ids;
  for (std::size_t i = 0; i < g_idArrSize; ++i) {
    EXPECT_EQ(g_idArr[i].first.m_t, ResourceIdType::string);
    keys.insert(std::wstring(g_idArr[i].first.m_ids));
    ids.insert(g_idArr[i].second);
  }
  EXPECT_EQ(keys.size(), 129u);
  EXPECT_EQ(ids.size(), 129u);
  ResourceIdMap map;
  // The map must come out as large as the table, so no entry is lost on loading.
  Load(map);
  EXPECT_EQ(map.size(), 129u);
}

struct KeyCase {
  const wchar_t* key;
  long id;
};

// Samples from across the table, and one key it does not hold, which must answer -1.
const KeyCase kKeys[] = {
    {L"IDR_LIBID", 100},
    {L"IDS_PDF_ERRORWRITINGDOC", 108},
    {L"ERR_P_FILENOCREATE", 447},
    {L"PT_OUT_BLACK_PEN_CHK", 646},
    {L"IDF_PDF_HIDE_VIEW", 1100},
    {L"IDF_PDF_U_STYLES", 1115},
    {L"ST_PDF_POINTTYPE_NAME", 1120},
    {L"ST_PDF_CUTLINETYPE_NAME", 1157},
    {L"ST_PDF_VIEWPOINTERTYPE_NAME", 1159},
    {L"ST_PDF_ARC_SLOT_NAME", 1201},
    {L"ST_PDF_BASIC_CURVE_STYLE_NAME", 1250},
    {L"ST_PDF_THIN_FOR_HATCH_CURVE_STYLE_NAME", 1259},
    {L"IDS_PDF_MISSING", -1},
};

TEST_F(ResourceTest, RegisteredModuleAnswersKeys) {
  const ResourceModuleHandle module = ModuleInstance();
  ASSERT_TRUE(module.IsValid());
  EXPECT_EQ(module.GetName(), L"PdfExport");
  // Asking again must give an equal handle.
  EXPECT_EQ(ModuleInstance(), module);
  for (const KeyCase& c : kKeys)
    EXPECT_EQ(module.GetId(c.key, ResourceIdType::string), c.id) << c.id;
  // The type counts in the lookup: the same key answers 100 as a string but -1 as a menu.
  EXPECT_EQ(module.GetId(L"IDR_LIBID", ResourceIdType::menu), -1);
}

TEST_F(ResourceTest, MessageShowsTheTextWithTheLibraryTitle) {
  // 100 is the number of IDR_LIBID and supplies the caption; 108 is the message itself.
  tvhost::SetResourceText(L"PdfExport", 100, L"PDF export");
  tvhost::SetResourceText(L"PdfExport", 108, L"Writing failed");
  tvhost::TakeEvents();
  // The scripted answer is what LibMessage must hand back, and it appears in the logged line as
  // answer=1.
  tvhost::ScriptMessageBoxAnswers({1});
  EXPECT_EQ(PdfExportUtils::LibMessage(108, PdfRes::kErrorBoxFlags), 1);
  const std::vector<std::string> events = tvhost::TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0],
            "messagebox text=\"Writing failed\" caption=\"PDF export\" flags=8240 answer=1");
  EXPECT_STREQ(PdfExportUtils::LoadStr(108), L"Writing failed");
}

TEST_F(ResourceTest, EmptyTextShowsNothing) {
  tvhost::SetResourceText(L"PdfExport", 105, L"");
  tvhost::TakeEvents();
  // No answer is scripted here: 0 together with an empty log shows that no box was put up.
  EXPECT_EQ(PdfExportUtils::LibMessage(105, PdfRes::kWarningBoxFlags), 0);
  EXPECT_TRUE(tvhost::TakeEvents().empty());
}

}  // namespace
