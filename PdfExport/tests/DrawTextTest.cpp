// Texts of the PDF drawing tool: one character per output call with its own
// matrix, measured advances, the font angle, bold strokes, and the watermark
// strings once per page at its corner.
#include "Utils/Drawer/GrDrawPDF.h"

#include "support/ExportFixture.h"

#include <tarven/SysVars.h>

#include <cmath>

using exporttest::RecordingPdfOut;

namespace {

// The resolution of 254 dpi makes ten pixels a millimetre, so expected positions can be worked out
// by hand. SetUp also opens a page of 100 by 50 mm. The tool owns the recorder; pdf_ is a plain
// pointer to it and must not be used once SetPdf has handed the tool another output.
class DrawTextTest : public exporttest::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    str_.extResolution = 254;  // 10 pixels a millimetre
    str_.pageDefinedFormat = false;
    tool_ = std::make_unique<GrDrawPDF>(str_, true);
    auto pdf = std::make_unique<RecordingPdfOut>();
    // Taken before the move, which leaves the local pointer empty.
    pdf_ = pdf.get();
    tool_->SetPdf(std::move(pdf));
    tool_->Init(100, 50);
  }
  void font(double height = 3, double angle = 0, bool bold = false) {
    tfont::FontParams fp;
    fp.m_fontName = L"DejaVu Sans";
    fp.m_height = height;
    fp.m_angle = angle;
    fp.m_bold = bold;
    tool_->SelectCacheFont(fp, tfont::FontRenderType::Outline, true);
  }
  // The bottom row of the matrix holds the translation: after Move(100, 200) this gives 100 and
  // y() gives 200.
  static double x(const exporttest::Text& t) { return t.matrix.Get(2, 0); }
  static double y(const exporttest::Text& t) { return t.matrix.Get(2, 1); }

  PdfExportUtils::Data::PdfInitStruct str_;
  std::unique_ptr<GrDrawPDF> tool_;
  RecordingPdfOut* pdf_ = nullptr;
};

TEST_F(DrawTextTest, BlockOffsetsAddUpAlongTheMatrixAxis) {
  font();
  GkMatrix m;
  m.Rotate(M_PI / 2);
  m.Move(100, 200);
  // Offsets count from the character before, so 0, 5, 5 puts the characters at 0, 5 and 10. The
  // quarter turn sends them along y. The factor 2.0 doubles the height from 3 to 6 but leaves the
  // offsets alone.
  tool_->TextOutEx(TextBlock{{0, L'a'}, {5, L'b'}, {5, L'c'}}, m, 2.0);
  ASSERT_EQ(pdf_->texts.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(x(pdf_->texts[i]), 100, 1e-9);
    EXPECT_NEAR(y(pdf_->texts[i]), 200 + 5.0 * i, 1e-9);
    EXPECT_DOUBLE_EQ(pdf_->texts[i].height, 6);
  }
  EXPECT_EQ(pdf_->texts[2].ch, L'c');
}

TEST_F(DrawTextTest, StringsAreMeasuredIntoTenTimesTheAdvances) {
  font(4);
  tfont::IFontMeasure& measure = tfont::GetIFontCache()->GetMeasure(tfont::GetDefaultFontVersion());
  tfont::FontParams fp;
  fp.m_height = 4;
  // The advance depends on the font height, so the parameters must be set before it is asked for.
  measure.SetParams(fp);
  const double advance = measure.GetAdvance(L'W');
  tool_->TextOutEx(0, 0, L"Wi", 2, 1.0, nullptr);
  ASSERT_EQ(pdf_->texts.size(), 2u);
  EXPECT_DOUBLE_EQ(x(pdf_->texts[0]), 0);
  // The second character stands one advance of 'W' further on; the factor turns millimetres into
  // pixels at 254 dpi.
  EXPECT_DOUBLE_EQ(x(pdf_->texts[1]), 10 * advance);
}

TEST_F(DrawTextTest, OnlyAFontAngleAboveOneHundredthTurnsTheText) {
  const struct {
    double angle;
    bool turned;
  } kCases[] = {{0.005, false}, {0.02, true}, {-0.02, true}};
  for (const auto& c : kCases) {
    pdf_->texts.clear();
    font(3, c.angle);
    tool_->TextOutEx(0, 0, L"ab", 2, 1.0, nullptr);
    // Takes the case's font off again, so that the fonts do not pile up over the loop.
    tool_->RestoreCacheFont();
    ASSERT_EQ(pdf_->texts.size(), 2u);
    // The second character tells the cases apart: the first stands at the start point whether the
    // text is turned or not.
    EXPECT_EQ(std::fabs(y(pdf_->texts[1])) > 1e-9, c.turned) << c.angle;
  }
}

TEST_F(DrawTextTest, BoldSetsTheStrokeColourAsWell) {
  tool_->SetTextColor(0x00FF00);
  // The regular font has to come first. The recorder keeps the last stroke colour, so an empty one
  // can be shown only before bold text is drawn.
  font(3, 0, false);
  tool_->TextOutEx(0, 0, L"a", 1, 1.0, nullptr);
  EXPECT_EQ(pdf_->fill, (std::vector<int>{0, 255, 0}));
  EXPECT_TRUE(pdf_->stroke.empty());
  font(3, 0, true);
  tool_->TextOutEx(0, 0, L"a", 1, 1.0, nullptr);
  EXPECT_EQ(pdf_->stroke, (std::vector<int>{0, 255, 0}));
  EXPECT_TRUE(pdf_->texts.back().bold);
}

TEST_F(DrawTextTest, WithoutAFontNothingIsDrawnAndRestoringAnEmptyStackIsHarmless) {
  tool_->TextOutEx(0, 0, L"abc", 3, 1.0, nullptr);
  tool_->ModelTextOut(1, 1, L"abc", 3, nullptr);
  tool_->RestoreCacheFont();
  EXPECT_TRUE(pdf_->texts.empty());
  // Restoring with no font selected must leave the depth at zero and not count below it.
  EXPECT_EQ(tool_->FontDepth(), 0u);
}

TEST_F(DrawTextTest, ModelTextGoesToThePixelOfItsSheetPoint) {
  GkMatrix place;
  // The matrix maps x to 10x and y to 500 - 10y, so the sheet point (2, 3) lands on pixel (20,
  // 470).
  place.Set(0, 0, 10);
  place.Set(1, 1, -10);
  place.Set(2, 1, 500);
  tool_->GetDrawData().SetPaperPlace(place, 1.0);
  font(3);
  tool_->ModelTextOut(2, 3, L"x", 1, nullptr);
  ASSERT_EQ(pdf_->texts.size(), 1u);
  EXPECT_DOUBLE_EQ(x(pdf_->texts[0]), 20);
  EXPECT_DOUBLE_EQ(y(pdf_->texts[0]), 470);
  // A text block's offsets are millimetres of the sheet.
  pdf_->texts.clear();
  tool_->ModelTextOut(0, 0, TextBlock{{0, L'a'}, {1, L'b'}}, nullptr);
  ASSERT_EQ(pdf_->texts.size(), 2u);
  // The expected step comes from the process-wide drawing variables, not from the factor 10 of the
  // matrix above.
  EXPECT_NEAR(x(pdf_->texts[1]) - x(pdf_->texts[0]), SyVariables::GetVars().pixelsPerMmX, 1e-9);
}

TEST_F(DrawTextTest, ALeftHandedAnnotationMatrixTurnsTheTextAxesByHalfATurn) {
  font(3);
  tool_->ModelTextOut(0, 0, L"a", 1, nullptr);
  GkMatrix mirror;
  // Mirroring one axis makes the determinant negative, which is what makes the matrix left-handed.
  // The first text was drawn before it was set and serves as the comparison.
  mirror.ScaleY(-1);
  tool_->GetDrawData().SetAnnMatr(mirror);
  tool_->ModelTextOut(0, 0, L"a", 1, nullptr);
  ASSERT_EQ(pdf_->texts.size(), 2u);
  const GkMatrix& right = pdf_->texts[0].matrix;
  const GkMatrix& left = pdf_->texts[1].matrix;
  EXPECT_NEAR(right.Get(1, 1), 1, 1e-12);
  // The angle less pi with the sign turned keeps the x axis and turns y.
  EXPECT_NEAR(left.Get(0, 0), 1, 1e-12);
  EXPECT_NEAR(left.Get(1, 1), -1, 1e-12);
  EXPECT_NEAR(left.Get(1, 0), 0, 1e-12);
}

// Watermark strings: an item per case, drawn at a page's first drawing call.
std::shared_ptr<IfPdfOutLibrary::TInitStringItem> item(const std::wstring& text, bool firstOnly, uint32_t corner) {
  auto it = std::make_shared<IfPdfOutLibrary::TInitStringItem>();
  it->strValue_ = text;
  it->onlyFirstPage_ = firstOnly;
  it->corner_ = corner;
  it->font_->m_fontName = L"DejaVu Sans";
  it->font_->m_height = 2.5;
  // The item brings its own font_ object, but place_ has to be made here. It starts at the origin
  // and runs along x.
  it->place_ = std::make_shared<GkPlacement>(GkCartPoint(0, 0), GkVector(1, 0));
  return it;
}

TEST_F(DrawTextTest, WatermarksComeOncePerPageAndFirstPageOnesOnTheFirstPageOnly) {
  // One string for every page, one for the first page and an empty one, which must add no
  // character.
  pdf_->strings = {item(L"A", false, 1), item(L"F", true, 1), item(L"", false, 1)};
  // The page opened in SetUp is the document's first.
  tool_->GoUp(0, 0);
  // A second drawing call on the same page must not bring the watermarks again.
  tool_->GoUp(1, 1);
  std::wstring first;
  for (const auto& t : pdf_->texts)
    first += t.ch;
  EXPECT_EQ(first, L"AF");
  pdf_->texts.clear();
  tool_->Init(100, 50);
  tool_->GoUp(0, 0);
  std::wstring second;
  for (const auto& t : pdf_->texts)
    second += t.ch;
  EXPECT_EQ(second, L"A");
  // The next document starts again with a first page.
  pdf_->texts.clear();
  auto again = std::make_unique<RecordingPdfOut>();
  // Copied before SetPdf, because the recorder behind pdf_ is replaced there.
  again->strings = pdf_->strings;
  RecordingPdfOut* next = again.get();
  tool_->SetPdf(std::move(again));
  tool_->Init(100, 50);
  tool_->GoUp(0, 0);
  // Both "A" and "F" again: a new output resets the first-page state, which a further Init alone
  // does not.
  EXPECT_EQ(next->texts.size(), 2u);
}

TEST_F(DrawTextTest, WatermarkCornersPlaceTheOriginThreeQuartersOfAMillimetreIn) {
  // Corners 0 bottom left, 1 top left, 2 top right, 3 bottom right; y runs
  // downwards, so 0.75 mm above a corner is 7.5 pixels less.
  for (uint32_t corner : {0u, 1u, 2u, 3u}) {
    const struct {
      uint32_t corner;
    } c{corner};
    // A fresh output for each corner, so the recorder holds one watermark and no texts of the
    // corner before.
    auto pdf = std::make_unique<RecordingPdfOut>();
    pdf->strings = {item(L"W", false, c.corner)};
    RecordingPdfOut* recorded = pdf.get();
    tool_->SetPdf(std::move(pdf));
    tool_->Init(100, 50);
    tool_->GoUp(0, 0);
    ASSERT_EQ(recorded->texts.size(), 1u) << c.corner;
    // With the extra pixel that Init adds, the page is 1001 by 501 pixels; corner 0 is therefore
    // expected at 7.5 and 493.5.
    const double w = double(tool_->CurWidth()), h = double(tool_->CurHeight());
    const double ex = c.corner >= 2 ? w + 7.5 : 7.5;
    const double ey = c.corner == 0 || c.corner == 3 ? h - 7.5 : -7.5;
    EXPECT_NEAR(x(recorded->texts[0]), ex, 1e-6) << c.corner;
    EXPECT_NEAR(y(recorded->texts[0]), ey, 1e-6) << c.corner;
  }
}

}  // namespace
