// Clip regions and fills of the PDF drawing tool: lines get the region's
// rectangles, fills are intersected with it, an empty intersection stays
// empty, and a clip rectangle cuts a line at its edge on the rendered page.
#include "Utils/Drawer/GrDrawPDF.h"
#include "Utils/Drawer/RegionQt.h"

#include "support/ExportFixture.h"

#include <gmk/GkContour.h>
#include <gmk/GkLine.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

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

  // A closed contour through the points.
  static GkContour* contour(const std::vector<GkCartPoint>& points) {
    auto* made = new GkContour(new GkLineSegment(points[0], points[1]));
    for (std::size_t i = 1; i < points.size(); ++i)
      made->AddSegment(new GkLineSegment(points[i], points[(i + 1) % points.size()]));
    made->SetClosed(true);
    return made;
  }
  // Contours as a glyph's are: an "L" (its corner square holds a hole), and
  // a square in the L's notch, inside the L's box but not inside the L.
  static const std::vector<std::vector<GkCartPoint>>& glyphContours() {
    static const std::vector<std::vector<GkCartPoint>> contours{
        {{20, 20}, {180, 20}, {180, 80}, {80, 80}, {80, 180}, {20, 180}},
        {{35, 35}, {65, 35}, {65, 65}, {35, 65}},
        {{110, 110}, {160, 110}, {160, 160}, {110, 160}}};
    return contours;
  }
  static GkRegion glyphRegion() {
    GkRegion region(contour(glyphContours()[0]));
    region.AddHole(contour(glyphContours()[1]));
    region.AddHole(contour(glyphContours()[2]));
    return region;
  }
  // A tool writing a page of 201 x 201 pixels at 100 dots an inch to the
  // library of `name`.pdf.
  std::unique_ptr<GrDrawPDF> paperTool(const std::string& name) {
    str_.extResolution = 100;
    auto tool = std::make_unique<GrDrawPDF>(str_, true);
    tool->CreatePdfLibraryOut(wfile(name + ".pdf"));
    tool->Init(50.8, 50.8);
    return tool;
  }
  struct Pixel {
    std::size_t x, y;
    bool dark;
  };
  // The tool's page saved and painted grey by pdftoppm: each pixel dark
  // (below mid-grey) or light (above 200) as listed.
  void expectPainted(GrDrawPDF& tool, const std::string& name, const std::vector<Pixel>& pixels) {
    constexpr std::size_t kWidth = 201;
    ASSERT_TRUE(tool.SaveToFile(wfile(name + ".pdf")));
    std::string output;
    ASSERT_EQ(pdfwtest::RunTool("pdftoppm -r " + std::to_string(str_.extResolution) + " -gray " +
                                    pdfwtest::Quote(file(name + ".pdf")) + " " + pdfwtest::Quote(file(name)),
                                &output),
              0)
        << output;
    const std::string pgm = pdfwtest::ReadFile(file(name + "-1.pgm"));
    // The picture after the header's three lines.
    std::size_t at = 0;
    for (int lines = 0; lines < 3 && at != std::string::npos; ++lines)
      at = pgm.find('\n', at) + 1;
    ASSERT_TRUE(at != std::string::npos && pgm.size() >= at + kWidth * kWidth);
    for (const Pixel& p : pixels) {
      const int grey = uint8_t(pgm[at + p.y * kWidth + p.x]);
      if (p.dark)
        EXPECT_LT(grey, 128) << p.x << ", " << p.y;
      else
        EXPECT_GT(grey, 200) << p.x << ", " << p.y;
    }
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
  std::unique_ptr<GrDrawPDF> tool = paperTool("clip");
  tdrawtool::Pen pen;
  pen.width = 5;
  tool->SetDrawModeAndPen(IDrawTool::COPY, pen);
  tool->PushClipRect(rect(50, 50, 150, 150));
  tool->GoUp(0, 100);
  tool->GoDn(200, 100);
  tool->PopClipRgn();
  // The cut lies at the rectangle's edges (the pen's caps reach 2.5 pixels
  // out).
  expectPainted(*tool, "clip",
                {{100, 100, true}, {60, 100, true}, {30, 100, false}, {180, 100, false}, {43, 100, false},
                 {54, 100, true}, {146, 100, true}, {157, 100, false}});
}

// A region's contours, whose boxes overlap as glyphs' do, fill as one path
// of a subpath each by the even-odd rule, clipped or not: no edge joins two
// of them.
TEST_F(ClipFillTest, ARegionFillsAsOneEvenOddPathOfItsContours) {
  for (const bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "inside a clip rectangle" : "unclipped");
    pdf_->fills.clear();
    pdf_->evenOdd.clear();
    if (clipped)
      tool_->PushClipRect(rect(0, 0, 300, 300));
    tool_->ShowColorFill(glyphRegion(), 0x000000, 0);
    if (clipped)
      tool_->PopClipRgn();
    ASSERT_EQ(pdf_->fills.size(), 1u);
    EXPECT_TRUE(pdf_->evenOdd[0]);
    std::vector<std::set<std::pair<double, double>>> drawn, given;
    for (const auto& subpath : pdf_->fills[0]) {
      drawn.emplace_back();
      for (const GkCartPoint& p : subpath)
        drawn.back().insert({p.x, p.y});
    }
    for (const auto& points : glyphContours()) {
      given.emplace_back();
      for (const GkCartPoint& p : points)
        given.back().insert({p.x, p.y});
    }
    std::sort(drawn.begin(), drawn.end());
    std::sort(given.begin(), given.end());
    EXPECT_EQ(drawn, given);
  }
}

// On the rendered page the hole of the L's corner and the notch between
// the L and the square stay white, the L and the square are filled, also
// where a clip rectangle cuts them.
TEST_F(ClipFillTest, AFilledRegionKeepsItsHoleWhiteOnTheRenderedPage) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdftoppm"), "pdftoppm");
  std::unique_ptr<GrDrawPDF> tool = paperTool("glyph");
  tool->PushClipRect(rect(0, 0, 170, 201));
  tool->ShowColorFill(glyphRegion(), 0x000000, 0);
  tool->PopClipRgn();
  expectPainted(*tool, "glyph",
                {{50, 50, false}, {27, 50, true}, {50, 27, true}, {120, 50, true}, {50, 150, true},
                 {135, 135, true}, {100, 100, false}, {150, 100, false}, {175, 50, false}, {10, 10, false}});
}

}  // namespace
