// Mirrored texts imported as colourings (the default treatment of mirrored
// texts) show their letters: each colouring is bounded by the contours of
// its text's glyphs, holes too, in the written document and on the printed
// page, never by one bar a character. On the sheet a user prints, each
// colouring is one path of its contours filled by the even-odd rule: no
// edge runs from one glyph's contour to another, and the glyphs' holes
// stay open.
#include "ACADRead/acadObj1.h"
#include "ImpApp.h"
#include "LibFunc/LibCECoreFunc.h"
#include "QVSImpMain.h"
#include "support/DrawingMaker.h"
#include "support/HostOutputs.h"
#include "support/ImportFixture.h"
#include "support/WrittenDocument.h"

#include <QV/Db/DbText.h>

#include <tarven/Core2D.h>

#include <gmk/GkPolyCurve.h>

#include <QvTestData.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct MirroredDrawing {
  const char* file;
  int colourings;  // the mirrored texts of the drawing
  // Dots an inch the page is printed at, fine enough for its small letters
  // and within the page sizes the export takes.
  int resolution;
};

using Point = std::pair<double, double>;
using Subpath = std::vector<Point>;

// One filled path of a page: its painting operator ("B", "B*", "f", ...),
// its subpaths as drawn (page units) and its fill colour (0 to 1).
struct PageFill {
  std::string op;
  std::vector<Subpath> subpaths;
  double rgb[3] = {0, 0, 0};
};

// The page's filled paths from its drawing operators, uncompressed by qpdf,
// with the page's transformation into points and its height in points.
struct PageFills {
  std::vector<PageFill> fills;
  double matrix[6] = {1, 0, 0, 1, 0, 0};
  double height = 0;
  bool read = false;
};

PageFills pageFills(const imptest::fs::path& pdf, const imptest::fs::path& plain) {
  PageFills page;
  std::string out;
  if (qvtest::run("qpdf --qdf --object-streams=disable '" + pdf.string() + "' '" + plain.string() + "'", &out) != 0)
    return page;
  std::ifstream in(plain, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t box = whole.find("/MediaBox");
  if (box != std::string::npos) {
    std::istringstream numbers(whole.substr(whole.find('[', box) + 1));
    double left = 0, bottom = 0, right = 0, top = 0;
    numbers >> left >> bottom >> right >> top;
    page.height = top - bottom;
  }
  std::istringstream lines(whole);
  std::string line;
  PageFill current;
  bool placed = false;
  double rgb[3] = {0, 0, 0};
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> w((std::istream_iterator<std::string>(words)), std::istream_iterator<std::string>());
    if (w.empty())
      continue;
    const std::string& op = w.back();
    const auto number = [&](std::size_t i) { return std::atof(w[i].c_str()); };
    if (op == "m" && w.size() == 3) {
      current.subpaths.push_back({{number(0), number(1)}});
    } else if (op == "l" && w.size() == 3 && !current.subpaths.empty()) {
      current.subpaths.back().emplace_back(number(0), number(1));
    } else if (op == "rg" && w.size() == 4) {
      for (int i = 0; i < 3; ++i)
        rgb[i] = number(std::size_t(i));
    } else if (op == "cm" && w.size() == 7 && !placed) {
      for (int i = 0; i < 6; ++i)
        page.matrix[i] = number(std::size_t(i));
      placed = true;
    } else if (op == "B" || op == "B*" || op == "f" || op == "f*" || op == "b" || op == "b*") {
      current.op = op;
      std::copy(rgb, rgb + 3, current.rgb);
      page.fills.push_back(std::move(current));
      current = PageFill();
    } else if (op == "S" || op == "s" || op == "n") {
      current = PageFill();
    }
  }
  page.read = true;
  return page;
}

// How often a subpath comes back to where it starts, its closing included.
int timesThroughStart(const Subpath& subpath) {
  return subpath.empty() ? 0 : int(std::count(subpath.begin() + 1, subpath.end(), subpath.front()));
}

bool inside(const Point& p, const Subpath& polygon) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    if ((a.second > p.second) != (b.second > p.second) &&
        p.first < a.first + (p.second - a.second) * (b.first - a.first) / (b.second - a.second))
      in = !in;
  }
  return in;
}

double distanceToEdges(const Point& p, const Subpath& polygon) {
  double nearest = 1e300;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const double dx = polygon[i].first - polygon[j].first, dy = polygon[i].second - polygon[j].second;
    const double length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((p.first - polygon[j].first) * dx + (p.second - polygon[j].second) * dy) / length, 0.0, 1.0) : 0.0;
    nearest = std::min(nearest, std::hypot(p.first - polygon[j].first - t * dx, p.second - polygon[j].second - t * dy));
  }
  return nearest;
}

// Points inside a contour of the fill that the even-odd rule leaves open (a
// glyph's hole), each at least `clearance` from every edge of the fill: the
// middle of each contour's box where that is such a point.
std::vector<Point> openPointsOf(const PageFill& fill, double clearance) {
  struct Box {
    double left, bottom, right, top;
  };
  std::vector<Box> boxes;
  for (const Subpath& subpath : fill.subpaths) {
    Box box{1e300, 1e300, -1e300, -1e300};
    for (const Point& p : subpath)
      box = {std::min(box.left, p.first), std::min(box.bottom, p.second), std::max(box.right, p.first),
             std::max(box.top, p.second)};
    boxes.push_back(box);
  }
  std::vector<Point> open;
  for (std::size_t k = 0; k < fill.subpaths.size(); ++k) {
    const Box& box = boxes[k];
    if (std::min(box.right - box.left, box.top - box.bottom) < 2 * clearance)
      continue;
    const Point middle((box.left + box.right) / 2, (box.bottom + box.top) / 2);
    if (!inside(middle, fill.subpaths[k]))
      continue;
    int covered = 0;
    double nearest = 1e300;
    for (std::size_t j = 0; j < fill.subpaths.size(); ++j) {
      const Box& near = boxes[j];
      if (middle.first < near.left - clearance || middle.first > near.right + clearance ||
          middle.second < near.bottom - clearance || middle.second > near.top + clearance)
        continue;
      covered += inside(middle, fill.subpaths[j]) ? 1 : 0;
      nearest = std::min(nearest, distanceToEdges(middle, fill.subpaths[j]));
    }
    if (covered % 2 == 0 && nearest >= clearance)
      open.push_back(middle);
  }
  return open;
}

class MirroredTextOutlines : public imptest::ImportTest, public ::testing::WithParamInterface<MirroredDrawing> {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    OdDbEntity_Dumper::ClearRecords();
  }
  // The drawing imported into out.frw; the test fails or skips without it.
  void importDrawing() {
    const std::vector<qvtest::Drawing> found = qvtest::drawingCases(
        [&](const qvtest::Drawing& d) { return d.path.find(GetParam().file) != std::string::npos; });
    ASSERT_EQ(found.size(), 1u);
    QV_REQUIRE_DRAWING(found[0]);
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_EQ(converter->Convert(imptest::fs::path(found[0].fullPath()).wstring(), wpath("out.frw"), 3, false), 1);
  }
  // Each colouring of the written document as the host reads it back.
  void forEachColouring(const std::function<void(const MdHatch&)>& visit) {
    tvapi::ITarvenDocumentPtr document = GetTarvenApplication()->GetDocuments()->Open(wpath("out.frw"), false, false);
    ASSERT_TRUE(document);
    tvapi::IDrawingContainerPtr view{
        tvapi::ITarvenDocument2DPtr(document)->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
    ASSERT_TRUE(view);
    tvapi::IColouringsPtr colourings = view->GetColourings();
    EXPECT_EQ(int(colourings->GetCount()), GetParam().colourings);
    for (std::size_t i = 0; i < colourings->GetCount(); ++i) {
      LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(colourings->GetItem(i)));
      const auto* hatch = descriptor ? dynamic_cast<const MdHatch*>(descriptor->GetMdViewObj()) : nullptr;
      ASSERT_NE(hatch, nullptr);
      visit(*hatch);
    }
    document->Close(tvapi::tdDoNotSaveChanges);
  }
  // The document printed by the host and the PDF plug-in as built.
  void print(const imptest::fs::path& pdf, const std::string& how) {
    std::string log;
    ASSERT_EQ(imptest::hostRun(path("root"), "pdf '" + path("out.frw").string() + "' '" + pdf.string() + "' " + how +
                                                 " --plugin '" + PDFEXPORT_PLUGIN + "'",
                               &log),
              0)
        << log;
    EXPECT_EQ(imptest::qpdfProblems(pdf), "");
  }
};

TEST_P(MirroredTextOutlines, EveryMirroredTextPrintsItsLettersNotBars) {
  importDrawing();
  if (IsSkipped() || HasFatalFailure())
    return;
  // The written document: each colouring's boundaries are its glyphs'
  // contours.
  int bars = 0;
  forEachColouring([&](const MdHatch& hatch) {
    ASSERT_GT(hatch.GetBoundaryCount(), 0u);
    std::size_t quadrilaterals = 0;
    for (std::size_t b = 0; b < hatch.GetBoundaryCount(); ++b) {
      const auto* polyline = dynamic_cast<const GkPolyline*>(hatch.GetBoundary(b)->GetCurve());
      quadrilaterals += polyline && polyline->SegmentsCount() == 4 ? 1 : 0;
    }
    bars += quadrilaterals == hatch.GetBoundaryCount() ? 1 : 0;
  });
  EXPECT_EQ(bars, 0) << "of " << GetParam().colourings << " mirrored texts";

  // On the page, fine enough to tell letters apart: most filled shapes are
  // curved letters, not boxes.
  if (!imptest::haveProgram("qpdf"))
    GTEST_SKIP() << "qpdf is missing: the page was not looked at";
  const imptest::fs::path pdf = path("out.pdf");
  print(pdf, "--resolution " + std::to_string(GetParam().resolution));
  const PageFills page = pageFills(pdf, path("plain.pdf"));
  ASSERT_TRUE(page.read);
  int quadrilaterals = 0, all = 0;
  for (const PageFill& fill : page.fills)
    for (const Subpath& subpath : fill.subpaths) {
      ++all;
      quadrilaterals += std::set<Point>(subpath.begin(), subpath.end()).size() == 4 ? 1 : 0;
    }
  ASSERT_GT(all, 0);
  EXPECT_LT(quadrilaterals * 2, all) << quadrilaterals << " of " << all << " filled shapes are boxes";
}

TEST_P(MirroredTextOutlines, OnTheSheetEachTextIsOneEvenOddFillWithItsHolesOpen) {
  importDrawing();
  if (IsSkipped() || HasFatalFailure())
    return;
  std::vector<std::size_t> contours;
  forEachColouring([&](const MdHatch& hatch) { contours.push_back(hatch.GetBoundaryCount()); });
  if (HasFatalFailure())
    return;
  if (!imptest::haveProgram("qpdf") || !imptest::haveProgram("pdftoppm"))
    GTEST_SKIP() << "qpdf or pdftoppm is missing: the sheet was not looked at";
  const imptest::fs::path pdf = path("sheet.pdf");
  print(pdf, "--fit A3");
  const PageFills page = pageFills(pdf, path("plain.pdf"));
  ASSERT_TRUE(page.read);
  ASSERT_GT(page.height, 0);

  // Each colouring, in order, is one even-odd path of a subpath per
  // contour: none runs from one contour to the next.
  std::vector<std::size_t> evenOdd;
  int throughStart = 0;
  for (const PageFill& fill : page.fills) {
    if (fill.op == "B*")
      evenOdd.push_back(fill.subpaths.size());
    throughStart += fill.subpaths.size() == 1 && timesThroughStart(fill.subpaths[0]) >= 3 ? 1 : 0;
  }
  EXPECT_EQ(evenOdd, contours);
  EXPECT_EQ(throughStart, 0) << "fills of one subpath that come back through their start";

  // Painted at 150 dpi, the holes of the glyphs (a pixel clear of every
  // edge) show the sheet, not the text's colour.
  constexpr int kDpi = 150;
  const imptest::Painted painted = imptest::paint(pdf, path("sheet"), kDpi);
  ASSERT_GT(painted.width, 0);
  const double* m = page.matrix;
  const double pixelsPerUnit = std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2])) * kDpi / 72;
  int open = 0, filled = 0;
  for (const PageFill& fill : page.fills) {
    if (fill.op != "B*")
      continue;
    for (const Point& p : openPointsOf(fill, 1 / pixelsPerUnit)) {
      const double x = m[0] * p.first + m[2] * p.second + m[4], y = m[1] * p.first + m[3] * p.second + m[5];
      const uint8_t* pixel = painted.at(int(x * kDpi / 72), int((page.height - y) * kDpi / 72));
      ASSERT_NE(pixel, nullptr);
      ++open;
      bool inColour = true;
      for (int i = 0; i < 3; ++i)
        inColour = inColour && std::abs(int(pixel[i]) - int(std::lround(fill.rgb[i] * 255))) < 40;
      filled += inColour ? 1 : 0;
    }
  }
  ASSERT_GT(open, 0) << "no hole of a glyph is a pixel wide";
  EXPECT_EQ(filled, 0) << "of " << open << " holes are filled";
}

INSTANTIATE_TEST_SUITE_P(Shared, MirroredTextOutlines,
                         ::testing::Values(MirroredDrawing{"examples_dxf/text_mirror_true_type_font.dxf", 88, 2400},
                                           MirroredDrawing{"examples_dxf/mtext_complex_inline_codes.dxf", 4, 1200}),
                         [](const ::testing::TestParamInfo<MirroredDrawing>& info) {
                           std::string name = info.param.file;
                           name = name.substr(name.rfind('/') + 1);
                           name = name.substr(0, name.find('.'));
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch)))
                               ch = '_';
                           return name;
                         });

}  // namespace

namespace {

// A text in a block referenced mirrored becomes the fill of its outline
// where the reference puts the text, not where the block holds it.
class MirroredReferenceText : public imptest::ImportTest {};

TEST_F(MirroredReferenceText, TheFillLiesWhereTheReferencePutsTheText) {
  std::unique_ptr<QVDbDatabase> db = imptest::newDrawing();
  const QVDbObjectId block = imptest::addBlock(*db, L"LABEL");
  {
    auto* text = new QVDbText;
    text->setPosition(QVGePoint3d(0, 0, 0));
    text->setHeight(5);
    text->setTextString(L"AB");
    QVDbObjectId id;
    block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite)->appendAcDbEntity(id, text);
    auto* reference = new QVDbBlockReference;
    reference->setBlockTableRecord(block);
    reference->setPosition(QVGePoint3d(100, 50, 0));
    reference->setScaleFactors(QVGeScale3d(-1, 1, 1));
    imptest::modelSpace(*db)->appendAcDbEntity(id, reference);
  }
  const imptest::fs::path drawing = path("mirrored.dxf");
  ASSERT_EQ(db->dxfOut(drawing.wstring().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_EQ(converter->Convert(drawing.wstring(), wpath("out.frw"), 3, true), 1);
  }
  imptest::WrittenDocument document;
  ASSERT_TRUE(document.read(path("out.frw").string()));
  int fills = 0;
  for (const imptest::WrittenRecord& record : document.records()) {
    if (record.type != "Colouring")
      continue;
    ++fills;
    // "[left,bottom,right,top]"
    std::string values = record.values.at("extent");
    SCOPED_TRACE(values);
    std::replace_if(values.begin(), values.end(), [](char c) { return c == '[' || c == ']' || c == ','; }, ' ');
    std::istringstream extent(values);
    double left = 0, bottom = 0, right = 0, top = 0;
    extent >> left >> bottom >> right >> top;
    // Mirrored about the reference's point: the letters run to its left.
    EXPECT_LT(left, 100);
    EXPECT_GT(left, 80);
    EXPECT_NEAR(right, 100, 1);
    EXPECT_GT(bottom, 49);
    EXPECT_LT(top, 56);
  }
  EXPECT_EQ(fills, 1);
}

}  // namespace
