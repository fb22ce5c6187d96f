// The export settings record: defaults, copy rules, and its storage in
// Tarven's view options.
#include "Utils/PdfInitStruct.h"

#include <tarven/ViewOpt.h>
#include <tvhost/Host.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using PdfExportUtils::Data::PdfInitStruct;
namespace Data = PdfExportUtils::Data;

// The options, the saved copy and the shared record all outlive a test, so they are cleared both
// before and after each one.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  void TearDown() override { fresh(); }
  // Clears all places a new record can take values from: the host's options, the saved copy with
  // its filter flag, and the shared record behind GetData. A copy left behind would hide what a
  // later test puts in the options.
  static void fresh() {
    tvhost::Reset();
    Data::_viewOptCopy.reset();
    Data::_viewOptCopyFilterInited = false;
    PdfInitStruct::ClearData();
  }
  static ViewOpt& opt() { return GetViewOpt(false); }
  // Looks at the nine single-value entries only; the sheet format and the filter are not covered.
  static bool anyEntryChanged() {
    const ViewOpt& o = opt();
    return o.cutByFormat.IsChanged() || o.embedFonts.IsChanged() || o.grayScale.IsChanged() ||
           o.resolution.IsChanged() || o.scale.IsChanged() || o.colorType.IsChanged() ||
           o.thinLines.IsChanged() || o.pagesInOneFile.IsChanged() || o.qualityPdfA.IsChanged();
  }
};

TEST_F(SettingsTest, NewRecordTakesTheViewOptionsAndSelectsAllPages) {
  opt().cutByFormat = 1;
  opt().embedFonts = 0;
  opt().grayScale = 1;
  opt().resolution = 150;
  opt().scale = 2.5;
  opt().colorType = oct_ColorLayer;
  opt().thinLines = 1;
  opt().pagesInOneFile = 0;
  // Two settings in one number: the low byte 0x05 is read back as drawQuality 5, the high byte
  // 0x03 as pdfA_2A.
  opt().qualityPdfA = 0x0305;
  PageSize sheet;
  sheet.userFormat = true;
  sheet.width = 100;
  opt().SetDataSheetFormat(sheet);
  GrFilter filter;
  filter.flags = 7;
  filter.styles = {1, 3};
  opt().SetFilter(&filter);

  // Built only after the options are filled, because the constructor is what reads them.
  const PdfInitStruct record;
  EXPECT_TRUE(record.cutByFormat);
  EXPECT_FALSE(record.embedFonts);
  EXPECT_TRUE(record.grayScale);
  EXPECT_EQ(record.extResolution, 150);
  EXPECT_EQ(record.extScale, 2.5);
  EXPECT_EQ(record.colorType, oct_ColorLayer);
  EXPECT_TRUE(record.onlyThinLine);
  EXPECT_FALSE(record.multiPageOutput);
  EXPECT_EQ(record.drawQuality, 5);
  EXPECT_EQ(record.formatPdfA, pdfA_2A);
  EXPECT_EQ(record.pageSize, sheet);
  EXPECT_EQ(record.filter, filter);
  EXPECT_EQ(record.pageRange, 0);
  EXPECT_TRUE(record.pageRangeStr.empty());
  EXPECT_EQ(record.pageOddEven, 0);
  EXPECT_EQ(record.m_rangeIndex, p_All);
  EXPECT_TRUE(record.pageDefinedFormat);
  EXPECT_FALSE(record.changedByDialog);
  EXPECT_EQ(record.m_doc, nullptr);
  EXPECT_EQ(record.bpp, 24);
  EXPECT_TRUE(record.docPage.IsEmpty());
  // An empty box starts with left at a huge positive value, so the first included point is sure to
  // lie below it.
  EXPECT_EQ(record.docPage.left, 1e300);
}

// One round trip through the shared entry. loadedQuality differs from drawQuality where the value
// doesn't fit into one byte.
struct PackCase {
  int drawQuality;
  ePdfA_type pdfA;
  int stored;
  int loadedQuality;
};

// The entry is level * 256 + (quality & 0xFF). So 3 * 256 + 5 = 773; 300 is 0x12C and keeps only
// 0x2C = 44, without spilling into the level; -1 becomes 0xFF and comes back as 255.
const PackCase kPacks[] = {
    {5, pdfA_2A, 773, 5},
    {300, pdfA_Unused, 44, 44},
    {255, pdfA_3U, 0x08FF, 255},
    {-1, pdfA_1B, 0x02FF, 255},
};

TEST_F(SettingsTest, QualityAndPdfALevelShareOneEntryByteByByte) {
  for (const PackCase& c : kPacks) {
    // Each row needs clean options and no copy, or the record would start from the values the row
    // before it saved.
    fresh();
    PdfInitStruct record;
    record.drawQuality = c.drawQuality;
    record.formatPdfA = c.pdfA;
    Data::SaveDataToOptContainer(record);
    EXPECT_EQ(static_cast<int>(opt().qualityPdfA), c.stored) << c.drawQuality;
    // With the copy gone, the next record has to unpack the entry in the options instead of taking
    // the values from the copy.
    Data::_viewOptCopy.reset();
    const PdfInitStruct loaded;
    EXPECT_EQ(loaded.drawQuality, c.loadedQuality) << c.drawQuality;
    EXPECT_EQ(loaded.formatPdfA, c.pdfA) << c.drawQuality;
  }
}

TEST_F(SettingsTest, SavingWhatTheOptionsHoldMarksNothingButKeepsACopy) {
  // The record starts with the options' own values, so saving it finds no difference in any entry.
  // Page range and dialog flag have no entry among those checked.
  PdfInitStruct record;
  record.pageRange = 2;
  record.pageRangeStr = L"1-3";
  record.changedByDialog = true;
  Data::SaveDataToOptContainer(record);
  EXPECT_FALSE(anyEntryChanged());
  ASSERT_TRUE(Data::_viewOptCopy);
  EXPECT_TRUE(Data::_viewOptCopyFilterInited);
  // The copy drops the dialog flag although the record had it set, so a record loaded later
  // doesn't count as changed by the dialog.
  EXPECT_FALSE(Data::_viewOptCopy->changedByDialog);
  // The copy carries the page set-up of the record it was made from.
  EXPECT_EQ(Data::_viewOptCopy->pageRangeStr, L"1-3");

  // Two fields now differ from the options. Only their entries may be marked; scale, saved in the
  // same call, stays unmarked.
  record.extResolution = 600;
  record.embedFonts = !record.embedFonts;
  Data::SaveDataToOptContainer(record);
  EXPECT_TRUE(opt().resolution.IsChanged());
  EXPECT_TRUE(opt().embedFonts.IsChanged());
  EXPECT_FALSE(opt().scale.IsChanged());
  EXPECT_EQ(static_cast<int>(opt().resolution), 600);
}

// NaN compares unequal even to itself, so the comparison that skips unchanged values can't skip
// it.
TEST_F(SettingsTest, NanScaleIsAlwaysWritten) {
  PdfInitStruct record;
  record.extScale = std::numeric_limits<double>::quiet_NaN();
  Data::SaveDataToOptContainer(record);
  EXPECT_TRUE(opt().scale.IsChanged());
  EXPECT_TRUE(std::isnan(static_cast<double>(opt().scale)));
}

// Assignment is not a full copy: the PDF/A level and the three flags for outlines, image
// references and cropping stay as the target had them, while the other fields set here are taken
// over.
TEST_F(SettingsTest, AssignmentKeepsTheTargetsPdfALevelAndHostFlags) {
  PdfInitStruct source;
  source.formatPdfA = pdfA_1B;
  source.convertFontToOutline = true;
  source.imageAsRef = true;
  source.cropToFormat = true;
  source.extResolution = 72;
  source.m_availableColorType = {{oct_BlackWhite, L"Black"}, {oct_ColorElm, L"Object"}};
  source.numPageArr = {0, 2};
  source.filter.styles = {4};

  PdfInitStruct target;
  target.formatPdfA = pdfA_3U;
  target = source;
  EXPECT_EQ(target.formatPdfA, pdfA_3U);
  EXPECT_FALSE(target.convertFontToOutline);
  EXPECT_FALSE(target.imageAsRef);
  EXPECT_FALSE(target.cropToFormat);
  EXPECT_EQ(target.extResolution, 72);
  ASSERT_EQ(target.m_availableColorType.size(), 2u);
  EXPECT_EQ(target.m_availableColorType[1].m_strDescriptor, L"Object");
  EXPECT_EQ(target.numPageArr, source.numPageArr);
  EXPECT_EQ(target.filter, source.filter);

  // Self-assignment, made through a second reference, must leave the record intact.
  const auto& same = target;
  target = same;
  EXPECT_EQ(target.extResolution, 72);

  // Unlike assignment, GetCopyDataByObj also carries the PDF/A level over: pdfA_1B here, where the
  // assigned target kept pdfA_3U.
  const auto copy = PdfInitStruct::GetCopyDataByObj(source);
  EXPECT_EQ(copy->formatPdfA, pdfA_1B);
  EXPECT_EQ(copy->extResolution, 72);
  const PdfInitStruct constructed(source);
  EXPECT_EQ(constructed.extResolution, 72);
}

TEST_F(SettingsTest, ClearedDataLoadsAgainFromTheSavedCopy) {
  PdfInitStruct& first = PdfInitStruct::GetData();
  EXPECT_EQ(&first, &PdfInitStruct::GetData());
  PdfInitStruct saved;
  saved.extResolution = 123;
  saved.formatPdfA = pdfA_2B;
  Data::SaveDataToOptContainer(saved);
  // Changed after the save so that the two sources differ: 123 in the copy, 999 in the options.
  // Reading 123 below proves that the copy goes first.
  opt().resolution = 999;
  PdfInitStruct::ClearData();
  const PdfInitStruct& again = PdfInitStruct::GetData();
  EXPECT_EQ(again.extResolution, 123);
  EXPECT_EQ(again.formatPdfA, pdfA_2B);
}

TEST_F(SettingsTest, FilterComesFromTheOptionsOrTheSavedCopy) {
  // With neither a copy nor a stored filter the result is null, so callers have to check it.
  EXPECT_EQ(Data::LoadFilterFromOptContainer(false), nullptr);
  GrFilter stored;
  stored.flags = 1;
  opt().SetFilter(&stored);
  ASSERT_NE(Data::LoadFilterFromOptContainer(false), nullptr);
  EXPECT_EQ(Data::LoadFilterFromOptContainer(false)->flags, 1);

  PdfInitStruct record;
  record.filter.flags = 9;
  Data::SaveDataToOptContainer(record);
  GrFilter later;
  later.flags = 2;
  // The options now hold flags 2 and the copy 9. Passing false prefers the copy; true goes past it
  // to the options.
  opt().SetFilter(&later);
  EXPECT_EQ(Data::LoadFilterFromOptContainer(false)->flags, 9);
  EXPECT_EQ(Data::LoadFilterFromOptContainer(true)->flags, 2);
  // The copy still exists, but its filter no longer counts as set. The result is null then, not
  // the filter with flags 2 from the options.
  Data::_viewOptCopyFilterInited = false;
  EXPECT_EQ(Data::LoadFilterFromOptContainer(false), nullptr);
}

// The options hold no filter here, and a null one must not wipe what the record already has.
TEST_F(SettingsTest, LoadWithoutAStoredFilterKeepsTheRecordsOwn) {
  PdfInitStruct record;
  record.filter.flags = 5;
  Data::LoadDataFromOptContainer(record);
  EXPECT_EQ(record.filter.flags, 5);
}

}  // namespace
