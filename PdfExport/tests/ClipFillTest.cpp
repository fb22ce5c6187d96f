// Clip regions and fills of the PDF drawing tool: lines get the region's
// rectangles, fills are intersected with it, an empty intersection stays
// empty, and a clip rectangle cuts a line at its edge on the rendered page.
#include "Utils/Drawer/GrDrawPDF.h"
#include "Utils/Drawer/RegionQt.h"

#include "support/ExportFixture.h"

using exporttest::RecordingPdfOut;

namespace {

class ClipFillTest : public exporttest::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    str_.extResolution = 254;
    str_.pageDefinedFormat = false;
    tool_ = std::make_unique<GrDrawPDF>(str_, true);
    auto pdf = std::make_unique<RecordingPdfOut>();
    pdf_ = pdf.get();
    tool_->SetPdf(std::move(pdf));
  }
  static FRect rect(float l, float t, float r, float b) { return FRect{l, t, r, b}; }
  static GkPolygon square(double l, double t, double r, double b) {
    SArray<GkCartPoint> points;
    points.Add(GkCartPoint(l, t));
    points.Add(GkCartPoint(r, t));
    points.Add(GkCartPoint(r, b));
    points.Add(GkCartPoint(l, b));
    return GkPolygon(points);
  }
  double filledArea() const {
    double area = 0;
    for (const auto& polygons : pdf_->fills)
      for (const auto& polygon : polygons) {
        double twice = 0;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
          const auto& a = polygon[i];
          const auto& b = polygon[(i + 1) % polygon.size()];
          twice += a.x * b.y - b.x * a.y;
        }
        area += twice / 2;
      }
    return std::fabs(area);
  }

  PdfExportUtils::Data::PdfInitStruct str_;
  std::unique_ptr<GrDrawPDF> tool_;
  RecordingPdfOut* pdf_ = nullptr;
};

TEST_F(ClipFillTest, WithoutRegionALineIsDrawnWhole) {
  tool_->GoUp(0, 15);
  tool_->GoDn(30, 15);
  ASSERT_EQ(pdf_->lines.size(), 1u);
  EXPECT_TRUE(pdf_->lines[0].rects.empty());
}

TEST_F(ClipFillTest, APushedRectangleGivesTheLineItsRectangle) {
  tool_->PushClipRect(rect(10, 10, 20, 20));
  tool_->GoUp(0, 15);
  tool_->GoDn(30, 15);
  ASSERT_EQ(pdf_->lines.size(), 1u);
  ASSERT_EQ(pdf_->lines[0].rects.size(), 1u);
  const GkRect& r = pdf_->lines[0].rects[0];
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 10);
  EXPECT_NEAR(r.right, 20, 1);
  EXPECT_NEAR(r.bottom, 20, 1);
}

TEST_F(ClipFillTest, DisjointRectanglesLeaveAnEmptyRegionUntilOneIsPopped) {
  tool_->PushClipRect(rect(0, 0, 10, 10));
  tool_->PushClipRect(rect(50, 50, 60, 60));
  tool_->GoUp(0, 5);
  tool_->GoDn(100, 5);
  ASSERT_EQ(pdf_->lines.size(), 1u);
  ASSERT_EQ(pdf_->lines[0].rects.size(), 1u);
  const GkRect& r = pdf_->lines[0].rects[0];
  EXPECT_TRUE(r.left == 0 && r.right == 0 && r.top == 0 && r.bottom == 0);
  tool_->ShowColorFill(square(0, 0, 100, 100), 0x000000, false);
  EXPECT_TRUE(pdf_->fills.empty());
  tool_->PopClipRgn();
  EXPECT_EQ(tool_->ClipDepth(), 1u);
  tool_->ShowColorFill(square(0, 0, 100, 100), 0x000000, false);
  EXPECT_NEAR(filledArea(), 100, 1e-6);
  tool_->PopClipRgn();
  tool_->PopClipRgn();
  EXPECT_EQ(tool_->ClipDepth(), 0u);
}

TEST_F(ClipFillTest, TwoNestedPolygonsMakeARingByTheOddEvenRule) {
  SArray<GkPolygon> ring;
  ring.Add(square(0, 0, 100, 100));
  ring.Add(square(25.4, 25.4, 74.6, 74.6));
  const RegionQt region(ring);
  EXPECT_TRUE(region.Path().contains(QPointF(10, 10)));
  EXPECT_FALSE(region.Path().contains(QPointF(50, 50)));
  // The inner corners were rounded to whole pixels.
  EXPECT_TRUE(region.Path().contains(QPointF(24.5, 50)));
  EXPECT_FALSE(region.Path().contains(QPointF(25.5, 50)));
}

TEST_F(ClipFillTest, TheNoColourWordFillsWithTheAreaCleaningColourAndGreyApplies) {
  str_.grayScale = true;
  tool_->ShowColorFill(square(0, 0, 10, 10), 0xFF000000u, false);
  ASSERT_EQ(pdf_->fillColors.size(), 1u);
  EXPECT_EQ(pdf_->fillColors[0], (std::vector<int>{255, 255, 255}));
  tool_->ShowColorFill(square(0, 0, 10, 10), 0x0000FF, false);
  EXPECT_EQ(pdf_->fillColors[1], (std::vector<int>{76, 76, 76}));
}

TEST_F(ClipFillTest, FillRectIgnoresClipAndGrey) {
  str_.grayScale = true;
  tool_->PushClipRect(rect(0, 0, 1, 1));
  tool_->FillRect(LRect{10, 10, 30, 20}, RGBA32{255, 0, 0, 255});
  ASSERT_EQ(pdf_->fills.size(), 1u);
  EXPECT_EQ(pdf_->fillColors[0], (std::vector<int>{255, 0, 0}));
  EXPECT_NEAR(filledArea(), 200, 1e-9);
}

TEST_F(ClipFillTest, AFillIsCutToTheClipRegion) {
  tool_->PushClipRect(rect(0, 0, 50, 50));
  tool_->ShowColorFill(square(25, 25, 100, 100), 0x000000, false);
  EXPECT_NEAR(filledArea(), 625, 1e-6);
}

// The rendered page: a horizontal line across a clip rectangle is dark only
// inside it.
TEST_F(ClipFillTest, AClipRectangleCutsALineAtItsEdgeOnTheRenderedPage) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdftoppm"), "pdftoppm");
  str_.extResolution = 100;
  GrDrawPDF tool(str_, true);
  const std::string pdf = file("clip.pdf");
  tool.CreatePdfLibraryOut(wfile("clip.pdf"));
  tool.Init(50.8, 50.8);  // 201 x 201 pixels
  tdrawtool::Pen pen;
  pen.width = 5;
  tool.SetDrawModeAndPen(IDrawTool::COPY, pen);
  tool.PushClipRect(rect(50, 50, 150, 150));
  tool.GoUp(0, 100);
  tool.GoDn(200, 100);
  tool.PopClipRgn();
  ASSERT_TRUE(tool.SaveToFile(wfile("clip.pdf")));
  std::string output;
  ASSERT_EQ(pdfwtest::RunTool("pdftoppm -r 100 -gray " + pdfwtest::Quote(pdf) + " " +
                                  pdfwtest::Quote(file("clip")),
                              &output),
            0)
      << output;
  const std::string pgm = pdfwtest::ReadFile(file("clip-1.pgm"));
  ASSERT_FALSE(pgm.empty());
  // The picture after the header's three lines.
  std::size_t at = 0;
  for (int lines = 0; lines < 3; ++lines)
    at = pgm.find('\n', at) + 1;
  const std::string pixels = pgm.substr(at);
  const std::size_t w = 201;
  ASSERT_GE(pixels.size(), w * 201);
  auto grey = [&](std::size_t x, std::size_t y) { return uint8_t(pixels[y * w + x]); };
  EXPECT_LT(grey(100, 100), 128);
  EXPECT_LT(grey(60, 100), 128);
  EXPECT_GT(grey(30, 100), 200);
  EXPECT_GT(grey(180, 100), 200);
  // The cut lies at the rectangle's edges (the pen's caps reach 2.5 pixels out).
  EXPECT_GT(grey(43, 100), 200);
  EXPECT_LT(grey(54, 100), 128);
  EXPECT_LT(grey(146, 100), 128);
  EXPECT_GT(grey(157, 100), 200);
}

}  // namespace
