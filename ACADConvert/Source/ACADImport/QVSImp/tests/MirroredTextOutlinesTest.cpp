// Mirrored texts imported as colourings (the default treatment of mirrored
// texts) show their letters: each colouring is bounded by the contours of
// its text's glyphs, holes too, in the written document and on the printed
// page, never by one bar a character.
#include "ACADRead/acadObj1.h"
#include "ImpApp.h"
#include "LibFunc/LibCECoreFunc.h"
#include "QVSImpMain.h"
#include "support/HostOutputs.h"
#include "support/ImportFixture.h"

#include <tarven/Core2D.h>

#include <gmk/GkPolyCurve.h>

#include <QvTestData.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct MirroredDrawing {
  const char* file;
  int colourings;  // the mirrored texts of the drawing
  // Dots an inch the page is printed at, fine enough for its small letters
  // and within the page sizes the export takes.
  int resolution;
};

// How many of the filled subpaths of the pages have four corners, of all:
// the page's drawing operators, uncompressed by qpdf.
std::pair<int, int> filledQuadrilaterals(const imptest::fs::path& pdf, const imptest::fs::path& plain) {
  std::string out;
  if (qvtest::run("qpdf --qdf --object-streams=disable '" + pdf.string() + "' '" + plain.string() + "'", &out) != 0)
    return {0, 0};
  std::ifstream in(plain, std::ios::binary);
  std::string line;
  std::set<std::pair<std::string, std::string>> corners;
  bool open = false;
  int quadrilaterals = 0, all = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> w((std::istream_iterator<std::string>(words)), std::istream_iterator<std::string>());
    if (w.empty())
      continue;
    const std::string& op = w.back();
    if (op == "m" && w.size() == 3) {
      corners = {{w[0], w[1]}};
      open = true;
    } else if (op == "l" && w.size() == 3 && open) {
      corners.insert({w[0], w[1]});
    } else if (op == "h" && open) {
      ++all;
      quadrilaterals += corners.size() == 4 ? 1 : 0;
      open = false;
    } else if (op == "S" || op == "n") {
      open = false;
    }
  }
  return {quadrilaterals, all};
}

class MirroredTextOutlines : public imptest::ImportTest, public ::testing::WithParamInterface<MirroredDrawing> {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    OdDbEntity_Dumper::ClearRecords();
  }
};

TEST_P(MirroredTextOutlines, EveryMirroredTextPrintsItsLettersNotBars) {
  const MirroredDrawing& c = GetParam();
  const std::vector<qvtest::Drawing> found = qvtest::drawingCases(
      [&](const qvtest::Drawing& d) { return d.path.find(c.file) != std::string::npos; });
  ASSERT_EQ(found.size(), 1u);
  QV_REQUIRE_DRAWING(found[0]);
  ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
  ASSERT_EQ(converter->Convert(imptest::fs::path(found[0].fullPath()).wstring(), wpath("out.frw"), 3, false), 1);

  // The written document as the host reads it back: each colouring's
  // boundaries are its glyphs' contours.
  tvapi::ITarvenDocumentPtr document = GetTarvenApplication()->GetDocuments()->Open(wpath("out.frw"), false, false);
  ASSERT_TRUE(document);
  tvapi::IDrawingContainerPtr view{tvapi::ITarvenDocument2DPtr(document)->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
  ASSERT_TRUE(view);
  tvapi::IColouringsPtr colourings = view->GetColourings();
  ASSERT_EQ(int(colourings->GetCount()), c.colourings);
  int bars = 0;
  for (std::size_t i = 0; i < colourings->GetCount(); ++i) {
    LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(colourings->GetItem(i)));
    const auto* hatch = descriptor ? dynamic_cast<const MdHatch*>(descriptor->GetMdViewObj()) : nullptr;
    ASSERT_NE(hatch, nullptr);
    ASSERT_GT(hatch->GetBoundaryCount(), 0u);
    std::size_t quadrilaterals = 0;
    for (std::size_t b = 0; b < hatch->GetBoundaryCount(); ++b) {
      const auto* polyline = dynamic_cast<const GkPolyline*>(hatch->GetBoundary(b)->GetCurve());
      quadrilaterals += polyline && polyline->SegmentsCount() == 4 ? 1 : 0;
    }
    bars += quadrilaterals == hatch->GetBoundaryCount() ? 1 : 0;
  }
  EXPECT_EQ(bars, 0) << "of " << c.colourings << " mirrored texts";
  document->Close(tvapi::tdDoNotSaveChanges);

  // On the page, fine enough to tell letters apart: most filled shapes are
  // curved letters, not boxes.
  if (!imptest::haveProgram("qpdf"))
    GTEST_SKIP() << "qpdf is missing: the page was not looked at";
  const imptest::fs::path pdf = path("out.pdf");
  std::string log;
  ASSERT_EQ(imptest::hostRun(path("root"), "pdf '" + path("out.frw").string() + "' '" + pdf.string() +
                                               "' --resolution " + std::to_string(c.resolution) + " --plugin '" + PDFEXPORT_PLUGIN + "'",
                             &log),
            0)
      << log;
  EXPECT_EQ(imptest::qpdfProblems(pdf), "");
  const auto [quadrilaterals, all] = filledQuadrilaterals(pdf, path("plain.pdf"));
  ASSERT_GT(all, 0);
  EXPECT_LT(quadrilaterals * 2, all) << quadrilaterals << " of " << all << " filled shapes are boxes";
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
