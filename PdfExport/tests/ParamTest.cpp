// The parameter object: counted singleton, interface ids and accessors over
// the stored settings.
#include "Param/APIPdfExportParam.h"
#include "Utils/PdfInitStruct.h"

#include <tvhost/Host.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using PdfExportUtils::Data::PdfInitStruct;

// The stored settings are static and shared by all tests, so they are cleared both before and
// after each one.
class ParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvhost::Reset();
    PdfExportUtils::Data::_viewOptCopy.reset();
    PdfInitStruct::ClearData();
  }
  void TearDown() override { PdfInitStruct::ClearData(); }
};

// Every GetParam hands out the same object and raises its count, and each released handle lowers
// it. The last release ends the object, so the third handle starts again with a count of 1.
TEST_F(ParamTest, SingletonLivesWhileCounted) {
  EXPECT_FALSE(APIPdfExportParam::Exists());
  APIPdfExportParam::Handle first = APIPdfExportParam::GetParam();
  EXPECT_EQ(first->UseCount(), 1u);
  APIPdfExportParam::Handle second = APIPdfExportParam::GetParam();
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first->UseCount(), 2u);
  second.reset();
  EXPECT_TRUE(APIPdfExportParam::Exists());
  first.reset();
  EXPECT_FALSE(APIPdfExportParam::Exists());
  APIPdfExportParam::Handle third = APIPdfExportParam::GetParam();
  EXPECT_EQ(third->UseCount(), 1u);
}

// The interfaces are answered as plain pointers and the count stays at 1, so a caller must not
// release what it gets here. An id that is not one of the two gives null.
TEST_F(ParamTest, AnswersItsTwoInterfacesWithoutAReference) {
  APIPdfExportParam::Handle param = APIPdfExportParam::GetParam();
  EXPECT_EQ(param->QueryInterface(tvapi::IID_IAPIPdfExportParam), param.get());
  EXPECT_EQ(param->QueryInterface(tvapi::IID_IAPIObject), param.get());
  EXPECT_EQ(param->QueryInterface(tvapi::IID_ILibraryConverter), nullptr);
  tvapi::IAPIObjectIID upper{"1D1B64D6-3969-4D86-B0DD-3910AEFAA303"};
  EXPECT_EQ(param->QueryInterface(upper), nullptr);
  EXPECT_EQ(param->UseCount(), 1u);
}

// A setter call and a check that sees both the interface and the stored data. Comparing the two
// catches a getter and setter that agree with each other but miss the stored field.
struct AccessorCase {
  const char* name;
  std::function<void(IAPIPdfExportParam&)> set;
  std::function<bool(IAPIPdfExportParam&, const PdfInitStruct&)> check;
};

// Some values come back changed because the stored field is narrower than the parameter. A
// multiplicity of 300 keeps one byte, 300 - 256 = 44; filter flags of 0x12345 keep the low 16
// bits, 0x2345; a sheet width of 0.1 returns as the nearest float. A resolution of -7 is kept as
// given, without a range check.
const AccessorCase kAccessors[] = {
    {"EmbedFonts", [](auto& p) { p.SetEmbedFonts(false); },
     [](auto& p, const auto& d) { return !p.GetEmbedFonts() && !d.embedFonts; }},
    {"GrayScale", [](auto& p) { p.SetGrayScale(true); },
     [](auto& p, const auto& d) { return p.GetGrayScale() && d.grayScale; }},
    {"Resolution", [](auto& p) { p.SetResolution(-7); },
     [](auto& p, const auto& d) { return p.GetResolution() == -7 && d.extResolution == -7; }},
    {"Scale", [](auto& p) { p.SetScale(0.25); },
     [](auto& p, const auto& d) { return p.GetScale() == 0.25 && d.extScale == 0.25; }},
    {"ColorType", [](auto& p) { p.SetColorType(4); },
     [](auto& p, const auto& d) { return p.GetColorType() == 4 && d.colorType == 4; }},
    {"OnlyThinLine", [](auto& p) { p.SetOnlyThinLine(true); },
     [](auto& p, const auto& d) { return p.GetOnlyThinLine() && d.onlyThinLine; }},
    {"MultiPageOutput", [](auto& p) { p.SetMultiPageOutput(false); },
     [](auto& p, const auto& d) { return !p.GetMultiPageOutput() && !d.multiPageOutput; }},
    {"PageRange", [](auto& p) { p.SetPageRange(2); },
     [](auto& p, const auto& d) { return p.GetPageRange() == 2 && d.pageRange == 2; }},
    {"PageRangeStr", [](auto& p) { p.SetPageRangeStr(L"2,4-5"); },
     [](auto& p, const auto& d) {
       return p.GetPageRangeStr() == L"2,4-5" && d.pageRangeStr == L"2,4-5";
     }},
    {"PageOddEven", [](auto& p) { p.SetPageOddEven(1); },
     [](auto& p, const auto& d) { return p.GetPageOddEven() == 1 && d.pageOddEven == 1; }},
    {"UserFormat", [](auto& p) { p.SetUserFormat(true); },
     [](auto& p, const auto& d) { return p.GetUserFormat() && d.pageSize.userFormat; }},
    {"HorizontOrientation", [](auto& p) { p.SetHorizontOrientation(true); },
     [](auto& p, const auto& d) { return p.GetHorizontOrientation() && d.pageSize.horizontal; }},
    {"ISOid", [](auto& p) { p.SetISOid(3); },
     [](auto& p, const auto& d) { return p.GetISOid() == 3 && d.pageSize.isoId == 3; }},
    {"MultipleFormat", [](auto& p) { p.SetMultipleFormat(300); },
     [](auto& p, const auto& d) { return p.GetMultipleFormat() == 44 && d.pageSize.multiplicity == 44; }},
    {"WidthUserSheet", [](auto& p) { p.SetWidthUserSheet(0.1); },
     [](auto& p, const auto&) { return p.GetWidthUserSheet() == static_cast<double>(0.1f); }},
    {"HeightUserSheet", [](auto& p) { p.SetHeightUserSheet(420); },
     [](auto& p, const auto& d) { return p.GetHeightUserSheet() == 420 && d.pageSize.height == 420; }},
    {"DrawQuality", [](auto& p) { p.SetDrawQuality(300); },
     [](auto& p, const auto& d) { return p.GetDrawQuality() == 300 && d.drawQuality == 300; }},
    {"FilterFlags", [](auto& p) { p.SetFilterFlags(0x12345); },
     [](auto& p, const auto& d) { return p.GetFilterFlags() == 0x2345 && d.filter.flags == 0x2345; }},
    {"CutByFormat", [](auto& p) { p.SetCutByFormat(true); },
     [](auto& p, const auto& d) { return p.GetCutByFormat() && d.cutByFormat; }},
    {"PdfAFormat", [](auto& p) { p.SetPdfAFormat(4); },
     [](auto& p, const auto& d) { return p.GetPdfAFormat() == 4 && d.formatPdfA == pdfA_2B; }},
};

// The accessors must write to the stored settings and leave the working copy from _str() alone.
// The Resolution row would show a mix-up, since it sets the very field being watched.
TEST_F(ParamTest, AccessorsWorkOnTheStoredSettingsOnly) {
  for (const AccessorCase& c : kAccessors) {
    // Cleared for every row, so that a value stored by an earlier row cannot satisfy a later
    // check.
    PdfInitStruct::ClearData();
    APIPdfExportParam::Handle param = APIPdfExportParam::GetParam();
    const auto working = _str().extResolution;
    c.set(*param);
    EXPECT_TRUE(c.check(*param, PdfInitStruct::GetData())) << c.name;
    EXPECT_EQ(_str().extResolution, working) << c.name;
  }
}

// Disabling is a counter and not a switch. Enabling at 0 stays at 0; after two disables and one
// enable the filter is still disabled, and only the second enable brings it back.
TEST_F(ParamTest, FilterDisablingNestsAndSaturates) {
  APIPdfExportParam::Handle param = APIPdfExportParam::GetParam();
  param->SetFilterDisable(false);
  EXPECT_EQ(PdfInitStruct::GetData().filter.disableCount, 0);
  param->SetFilterDisable(true);
  param->SetFilterDisable(true);
  param->SetFilterDisable(false);
  EXPECT_TRUE(param->GetFilterDisable());
  param->SetFilterDisable(false);
  EXPECT_FALSE(param->GetFilterDisable());
  for (int i = 0; i < 300; ++i)
    param->SetFilterDisable(true);
  // The counter stops at 255. If it wrapped, 300 calls would leave 44, and later enables would
  // switch the filter on too early.
  EXPECT_EQ(PdfInitStruct::GetData().filter.disableCount, 255);
}

// Bit n of the mask stands for style id n: 5 is binary 101 and gives styles 0 and 2.
TEST_F(ParamTest, FilterStylesFollowTheBitsOfTheMask) {
  APIPdfExportParam::Handle param = APIPdfExportParam::GetParam();
  param->SetFilterStyles(5);
  EXPECT_EQ(PdfInitStruct::GetData().filter.styles, (std::vector<int>{0, 2}));
  EXPECT_EQ(param->GetFilterStyles(), 5);
  // Only the bank's styles can be chosen.
  param->SetFilterStyles(static_cast<int>(0x80000200));
  // The mask has bits 31 and 9 set, but only 9 is a style of the bank, so 31 is dropped without an
  // error.
  EXPECT_EQ(PdfInitStruct::GetData().filter.styles, (std::vector<int>{9}));
  // Ids are taken modulo 32: 33 and 1 share a bit.
  PdfInitStruct::GetData().filter.styles = {33, 1, 4};
  // Styles 33 and 1 both give bit 1, worth 2, and style 4 gives 16; joined they make 0x12. Sharing
  // a bit must not count it twice.
  EXPECT_EQ(param->GetFilterStyles(), 0x12);
  PdfInitStruct::GetData().filter.styles.clear();
  EXPECT_EQ(param->GetFilterStyles(), 0);
}

}  // namespace
