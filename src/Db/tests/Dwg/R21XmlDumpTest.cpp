// What the R2007 layout writes into a structure dump: the controller's
// header, pages and sections, each section's pages with their values and
// links to the loaded data.
#include <QV/Db/DwgFileSectionR21.h>
#include <QV/Db/R21FileRWManager.h>

#include "QvRecordingXmlFiler.h"
#include "support/R21Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool has(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(R21XmlDumpTest, TheControllerDumpsHeaderPagesAndSections) {
  qvtest::R21Rig rig;
  qvtest::addSection(rig, L"AcDb:AppInfo", qvtest::text(300), 0x100);
  const qvtest::R21Bytes file = [&] {
    rig.manager->WriteMetaData();
    return rig.bytes();
  }();
  qvtest::R21Rig back(file);
  back.manager->ReadMetaData();
  QVDwgFileSectionR21* section = back.controller().Section(L"AcDb:AppInfo");
  ASSERT_NE(section, nullptr);
  // Only the first page loaded: only it links its data.
  section->Rewind();
  section->GetPage();
  const uint64_t firstId = section->m_pages[0].pageId;
  const uint64_t secondId = section->m_pages[1].pageId;

  qvtest::RecordingXmlFiler filer;
  back.controller().WriteXmlDump(filer);
  const std::vector<std::string>& lines = filer.lines();
  EXPECT_TRUE(has(lines, "child R21FileController/QVDwgR21FileHeader"));
  EXPECT_TRUE(has(lines, "R21FileController WriteUInt32 CrcSeed=0"));
  EXPECT_TRUE(has(lines, "R21FileController/PageInfo WriteInt64 Id="));
  EXPECT_TRUE(has(lines, "WriteString Section=AcDb:AppInfo"));
  EXPECT_TRUE(has(lines, "QVDbPagedStreamR21/Page WriteUInt64 DataSize=256"));
  EXPECT_TRUE(has(lines, "QVDbPagedStreamR21/Page WriteUInt64 DataOffset=256"));
  EXPECT_TRUE(has(lines, "PageData=rdPage_*_pID=" + std::to_string(firstId)));
  EXPECT_TRUE(has(lines, "PageDataUncompressed=rdPageUc_*_pID=" + std::to_string(firstId)));
  EXPECT_FALSE(has(lines, "rdPage_*_pID=" + std::to_string(secondId)));
}

}  // namespace
