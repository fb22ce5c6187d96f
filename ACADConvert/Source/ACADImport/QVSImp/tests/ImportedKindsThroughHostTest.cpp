// Small drawings of one kind each, as a user takes them through Tarven's
// stand-in host: imported, exported to DXF and DWG and read back by an
// outside reader (ezdxf; a DWG through the engine's own read first), and
// printed to PDF and looked at by poppler's tools.
#include "support/HostOutputs.h"
#include "support/ImportFixture.h"

#include <QvPython.h>
#include <QvRegex.h>
#include <tarven/Core2D.h>
#include <tarven/MdGeoContour.h>
#include <tarven/MdRaster.h>
#include <tvapi/Dimensions.h>
#include <tvapi/TransferService.h>

#include <gmk/GkContour.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What ezdxf reads of a file's model space, a line an entity, points
// rounded: a hatch with its pattern and the corners of each path (sorted),
// lines and construction lines (their direction pointing right or up), the
// extents of what is bounded (XLINE and RAY left out), and the fills of the
// dimension arrow blocks.
const char* kReader = R"(
import sys, ezdxf
from ezdxf import bbox
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
def r(v):
    return '%.6g' % (round(v, 6) + 0.0)
def corners(path):
    if hasattr(path, 'vertices'):
        pts = [(v[0], v[1]) for v in path.vertices]
    else:
        pts = [(e.start[0], e.start[1]) for e in path.edges]
    return ' '.join(sorted(set(r(x) + ',' + r(y) for x, y in pts)))
for e in msp:
    t = e.dxftype()
    if t == 'HATCH':
        lines = len(e.pattern.lines) if e.pattern else 0
        print('HATCH', 'solid' if e.dxf.solid_fill else 'pattern', 'paths', len(e.paths), 'lines', lines)
        for p in e.paths:
            print('path', corners(p))
    elif t == 'LINE':
        print('LINE', r(e.dxf.start.x), r(e.dxf.start.y), r(e.dxf.end.x), r(e.dxf.end.y))
    elif t == 'XLINE':
        d = e.dxf.unit_vector
        if d.x < -1e-12 or (abs(d.x) <= 1e-12 and d.y < 0):
            d = -d
        print('XLINE', r(e.dxf.start.x), r(e.dxf.start.y), r(d.x), r(d.y))
    elif t == 'IMAGE':
        print('IMAGE clip', 1 if e.dxf.flags & 4 else 0)
    else:
        print(t)
box = bbox.extents(e for e in msp if e.dxftype() not in ('XLINE', 'RAY'))
if box.has_data:
    print('extents', r(box.extmin.x), r(box.extmin.y), r(box.extmax.x), r(box.extmax.y))
for b in doc.blocks:
    if b.name.startswith('TDIMARROW'):
        for e in b:
            if e.dxftype() == 'HATCH':
                print('arrow fill paths', len(e.paths))
)";

// A PNG of one colour.
const char* kPngWriter = R"(
import sys, struct, zlib
w, h = int(sys.argv[2]), int(sys.argv[3])
raw = b''.join(b'\x00' + bytes([220, 30, 30]) * w for _ in range(h))
def chunk(t, d):
    return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
open(sys.argv[1], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
                              chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
print('written')
)";

std::string group(int code, const std::string& value) { return std::to_string(code) + "\n" + value + "\n"; }
std::string group(int code, double value) {
  std::ostringstream o;
  o.precision(17);
  o << value;
  return group(code, o.str());
}

std::string drawing(const std::string& entities, const std::string& objects = "") {
  std::string text = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1027\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
                     "0\nENDSEC\n";
  if (!objects.empty())
    text += "0\nSECTION\n2\nOBJECTS\n" + objects + "0\nENDSEC\n";
  return text + "0\nEOF\n";
}

// A hatch of one polyline loop; a pattern of lines (angle, base, offset) unless solid.
std::string hatch(const std::string& handle, const std::vector<std::pair<double, double>>& loop, bool solid,
                  const std::string& pattern = "SOLID", const std::vector<std::vector<double>>& lines = {}) {
  std::string t = group(0, "HATCH") + group(5, handle) + group(100, "AcDbEntity") + group(8, "0") +
                  group(100, "AcDbHatch") + group(10, 0.0) + group(20, 0.0) + group(30, 0.0) + group(210, 0.0) +
                  group(220, 0.0) + group(230, 1.0) + group(2, pattern) + group(70, solid ? "1" : "0") +
                  group(71, "0") + group(91, "1") + group(92, "2") + group(72, "0") + group(73, "1") +
                  group(93, std::to_string(loop.size()));
  for (const auto& [x, y] : loop)
    t += group(10, x) + group(20, y);
  t += group(97, "0") + group(75, "0") + group(76, "1");
  if (!solid) {
    t += group(52, 0.0) + group(41, 1.0) + group(77, "0") + group(78, std::to_string(lines.size()));
    for (const auto& line : lines)
      t += group(53, line[0]) + group(43, line[1]) + group(44, line[2]) + group(45, line[3]) + group(46, line[4]) +
           group(79, "0");
  }
  return t + group(98, "0");
}

std::string line(const std::string& handle, double x1, double y1, double x2, double y2) {
  return group(0, "LINE") + group(5, handle) + group(100, "AcDbEntity") + group(8, "0") + group(100, "AcDbLine") +
         group(10, x1) + group(20, y1) + group(30, 0.0) + group(11, x2) + group(21, y2) + group(31, 0.0);
}

std::string xline(const std::string& handle, double x, double y, double dx, double dy) {
  const double length = std::hypot(dx, dy);
  return group(0, "XLINE") + group(5, handle) + group(100, "AcDbEntity") + group(8, "0") + group(100, "AcDbXline") +
         group(10, x) + group(20, y) + group(30, 0.0) + group(11, dx / length) + group(21, dy / length) +
         group(31, 0.0);
}

// A spline of the fit points (20, 0), (30, 5), (25, 15), (15, 10): closed
// and periodic (its closing point the curve's, not a fit point), or open.
std::string fitSpline(const std::string& handle, bool closed) {
  std::string t = group(0, "SPLINE") + group(5, handle) + group(100, "AcDbEntity") + group(8, "0") +
                  group(100, "AcDbSpline") + group(70, closed ? "1067" : "1064") + group(71, "3") + group(72, "0") +
                  group(73, "0") + group(74, "4") + group(44, 1e-6);
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{20, 0}, {30, 5}, {25, 15}, {15, 10}})
    t += group(11, x) + group(21, y) + group(31, 0.0);
  return t;
}

// Each spline: whether its curve ends where it starts, and whether it runs
// within 1e-3 of each of fitSpline's points.
const char* kSplineReader = R"(
import sys, math, ezdxf
doc = ezdxf.readfile(sys.argv[1])
fit = [(20, 0, 0), (30, 5, 0), (25, 15, 0), (15, 10, 0)]
def off(p, a, b):
    ab = [b[i] - a[i] for i in range(3)]
    ap = [p[i] - a[i] for i in range(3)]
    l = sum(c * c for c in ab)
    t = 0 if l == 0 else max(0, min(1, sum(ab[i] * ap[i] for i in range(3)) / l))
    return math.dist(p, [a[i] + t * ab[i] for i in range(3)])
for e in doc.modelspace().query('SPLINE'):
    curve = e.construction_tool()
    pts = [tuple(v) for v in curve.flattening(0.0001)]
    ends = math.dist(curve.point(0), curve.point(curve.max_t))
    far = max(min(off(p, pts[i], pts[i + 1]) for i in range(len(pts) - 1)) for p in fit)
    print('SPLINE', 'closed' if ends < 1e-6 else 'open', 'through' if far < 1e-3 else 'off')
)";

class ImportedKinds : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    fs::create_directories(root());
  }
  // The host's own folder, apart from this process's.
  fs::path root() const { return path("root"); }
  // The drawing through the host into a document; false when it did not go.
  bool importText(const std::string& name, const std::string& text, fs::path& document) {
    writeBytes(path(name + ".dxf"), text);
    document = path(name + ".frw");
    std::string log;
    const int status = imptest::importThroughHost(root(), path(name + ".dxf"), document, &log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    return fs::exists(document);
  }
  // What `reader` (ezdxf) prints of the document exported to DXF, and to
  // DWG (read by the engine and saved as DXF for ezdxf), each its lines;
  // the host run from `folder` (the test's own without one), the exports
  // written there.
  std::vector<std::vector<std::string>> exported(const fs::path& document, const char* reader = kReader,
                                                 const fs::path& folder = {},
                                                 std::vector<std::string>* logs = nullptr) {
    std::vector<std::vector<std::string>> read;
    const fs::path into = folder.empty() ? path("") : folder;
    for (const char* kind : {"dxf", "dwg"}) {
      const fs::path target = into / (document.stem().string() + "." + kind);
      std::string log;
      const int status = imptest::hostRun(root(),
                                          "export '" + document.string() + "' '" + target.string() + "' --plugin '" +
                                              QVSEXPORT_PLUGIN + "'",
                                          &log, folder);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << kind << "\n" << log;
      if (logs)
        logs->push_back(log);
      fs::path readable = target;
      if (std::string(kind) == "dwg") {
        readable = into / (document.stem().string() + ".dwg.dxf");
        std::string out;
        EXPECT_EQ(qvtest::run(std::string("'") + QVDUMP_PROGRAM + "' '" + target.string() + "' --save '" +
                                  readable.string() + "'",
                              &out),
                  0)
            << out;
      }
      read.push_back(qvtest::pythonOutput(reader, qvtest::quote(readable.string())));
    }
    return read;
  }
  // A drawing of tests/common/fixture_drawings.py written into `folder`
  // (the test's own without one); its path.
  fs::path fixture(const std::string& name, const std::vector<std::string>& arguments = {},
                   const fs::path& folder = {}) {
    const fs::path into = folder.empty() ? path("") : folder;
    fs::create_directories(into);
    std::string command = qvtest::quote(qvtest::python()) + " " + qvtest::quote(QV_FIXTURE_DRAWINGS) + " " +
                          qvtest::quote(name) + " " + qvtest::quote(into.string());
    for (const std::string& argument : arguments)
      command += " " + qvtest::quote(argument);
    std::string said;
    EXPECT_EQ(qvtest::run(command, &said), 0) << said;
    return said.substr(0, said.find('\n'));
  }
  // A drawing of the fixtures' IN_FOLDER written below "place" (its path in
  // `drawing`), imported into docs/D.frw by the host run from another
  // folder; the document.
  fs::path importedFromElsewhere(const std::string& name, fs::path& drawing) {
    const fs::path elsewhere = path("elsewhere"), document = path("docs") / "D.frw";
    fs::create_directories(elsewhere);
    fs::create_directories(document.parent_path());
    drawing = fixture(name, {}, path("place"));
    std::string log;
    EXPECT_EQ(imptest::hostRun(root(), "import '" + drawing.string() + "' '" + document.string() + "' --plugin '" +
                                           QVSIMPORT_PLUGIN + "'",
                               &log, elsewhere),
              0)
        << log;
    return document;
  }
  // The fixture imported through the host into a document beside it.
  fs::path imported(const fs::path& drawing) {
    const fs::path document = drawing.parent_path() / (drawing.stem().string() + ".frw");
    std::string log;
    EXPECT_EQ(imptest::importThroughHost(root(), drawing, document, &log), 0) << log;
    return document;
  }
  // The document printed; the page as pdftoppm paints it (none without the tools).
  imptest::Painted printed(const fs::path& document, const std::string& options = "") {
    const fs::path pdf = path(document.stem().string() + ".pdf");
    std::string log;
    const int status = imptest::printThroughHost(root(), document, pdf, &log, options);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    if (!imptest::haveProgram("pdftoppm") || !imptest::haveProgram("qpdf"))
      return imptest::Painted();
    EXPECT_EQ(imptest::qpdfProblems(pdf), "");
    return imptest::paint(pdf, path(document.stem().string() + "-page"), 50);
  }
  static int count(const std::vector<std::string>& lines, const std::string& start) {
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
  }
  static bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

bool dark(const uint8_t* p) { return p && p[0] < 128 && p[1] < 128 && p[2] < 128; }
bool red(const uint8_t* p) { return p && p[0] > 150 && p[1] < 100 && p[2] < 100; }

// The pixels of the page that `painted` holds lie within left..right and
// top..bottom (none: right and bottom below 0).
struct PaintedExtent {
  int left, right = -1, top, bottom = -1;
};
template <class Painted>
PaintedExtent paintedExtent(const imptest::Painted& page, Painted painted) {
  PaintedExtent e{page.width, -1, page.height, -1};
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (painted(page.at(x, y))) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
      }
  return e;
}

// A hatch the import makes keeps its boundary when the curves it was made
// from go, and the export writes it as a HATCH with that path, not an
// insert of an empty block. Solid fills are made the same way: one whose
// boundary ends a hair's breadth short of its start keeps its path; one
// that truly crosses itself is no fill the drawing can take, and the
// export leaves it out with a word instead of writing a hatch of nothing.
TEST_F(ImportedKinds, HatchesKeepTheirBoundaryThroughExportAndPrint) {
  QV_REQUIRE_EZDXF();
  const struct {
    const char* name;
    std::string entity;
    std::string hatch;
    int paths;
    std::string corners;
  } cases[] = {
      {"ansi31", hatch("100", {{10, 10}, {40, 10}, {40, 30}, {10, 30}}, false, "ANSI31",
                       {{45, 0, 0, -2.2450640303, 2.2450640303}}),
       "HATCH pattern paths 1 lines 1", 1, "path 10,10 10,30 40,10 40,30"},
      {"solid_short_of_its_start", hatch("100", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 2e-9}}, true),
       "HATCH solid paths 1 lines 0", 1, "path 0,0 0,10 10,0 10,10"},
      {"solid_closed", hatch("100", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true), "HATCH solid paths 1 lines 0", 1,
       "path 0,0 0,10 10,0 10,10"},
      {"solid_bow_tie", hatch("100", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true), "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path document;
    ASSERT_TRUE(importText(c.name, drawing(c.entity), document));
    std::vector<std::string> logs;
    for (const std::vector<std::string>& read : exported(document, kReader, {}, &logs)) {
      EXPECT_EQ(count(read, "HATCH"), c.paths == 0 ? 0 : 1) << ::testing::PrintToString(read);
      EXPECT_EQ(count(read, "INSERT"), 0) << ::testing::PrintToString(read);
      if (c.paths != 0) {
        EXPECT_TRUE(has(read, c.hatch)) << ::testing::PrintToString(read);
        EXPECT_TRUE(has(read, c.corners)) << ::testing::PrintToString(read);
      }
    }
    ASSERT_EQ(logs.size(), 2u);
    for (const std::string& log : logs) {
      const bool said = log.find("log [export] [warning] colour fill on layer \"0\" at (0, 0): left out, its "
                                 "boundary is open or crosses itself") != std::string::npos;
      EXPECT_EQ(said, c.paths == 0) << log;
    }
  }
  // A drawing of the pattern hatch alone prints its lines: at 45 degrees,
  // 3.175 mm apart, across its 30 by 20 mm.
  const imptest::Painted page = printed(path("ansi31.frw"));
  if (page.width == 0)
    GTEST_SKIP() << "qpdf and pdftoppm (poppler-utils) are missing: the page was not looked at";
  const std::vector<std::string> families = imptest::pdfLineFamilies(path("ansi31.pdf"));
  ASSERT_EQ(families.size(), 1u) << ::testing::PrintToString(families);
  std::istringstream in(families[0]);
  std::string word;
  int angle = 0, lines = 0;
  double spacing = 0;
  in >> word >> angle >> word >> lines >> word >> spacing;
  EXPECT_NEAR(angle, 45, 1);
  EXPECT_NEAR(spacing, 3.175, 0.1);
  // (30 + 20) sin 45 / 3.175 lines cross the boundary.
  EXPECT_NEAR(lines, 11, 1);
}

// The print draws each line family of the hatch's pattern: its direction,
// how far its lines lie apart and its dashes, turned and scaled with the
// hatch, as the export writes them.
TEST_F(ImportedKinds, APatternHatchPrintsTheLinesOfItsPattern) {
  QV_REQUIRE_EZDXF();
  if (!imptest::haveProgram("qpdf"))
    GTEST_SKIP() << "qpdf is missing: the page was not looked at";
  // A family: its direction (degrees), how far apart its lines lie and the
  // length of its dashes (0: drawn whole), millimetres.
  struct Family {
    int angle;
    double spacing, dash;
  };
  const struct {
    const char* pattern;
    double scale, angle;
    std::vector<Family> families;
  } cases[] = {
      {"ANSI31", 1, 0, {{45, 3.175, 0}}},
      {"ANSI31", 2, 30, {{75, 6.35, 0}}},
      {"ANSI37", 1, 0, {{45, 3.175, 0}, {135, 3.175, 0}}},
      // Whole courses, and the joints between them dashed a course high.
      {"BRICK", 1, 0, {{0, 6.35, 0}, {90, 6.35, 6.35}}},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.pattern) + "_" + std::to_string(int(c.scale)) + "_" +
                             std::to_string(int(c.angle));
    SCOPED_TRACE(name);
    const fs::path document =
        imported(fixture("pattern_hatch", {c.pattern, std::to_string(c.scale), std::to_string(c.angle)}, path(name)));
    const fs::path pdf = path(name + ".pdf");
    std::string log;
    ASSERT_EQ(imptest::printThroughHost(root(), document, pdf, &log), 0) << log;
    std::vector<Family> found;
    for (const std::string& line : imptest::pdfLineFamilies(pdf)) {
      // "angle A lines N spacing S length L": a family of a few lines is
      // none of the pattern's.
      std::istringstream in(line);
      std::string word;
      int lines = 0;
      Family family{};
      in >> word >> family.angle >> word >> lines >> word >> family.spacing >> word >> family.dash;
      // Dashes are pieces shorter than the boundary's 20 mm.
      if (family.dash > 15)
        family.dash = 0;
      if (lines >= 3)
        found.push_back(family);
    }
    ASSERT_EQ(found.size(), c.families.size()) << ::testing::PrintToString(imptest::pdfLineFamilies(pdf));
    for (std::size_t i = 0; i < found.size(); ++i) {
      // The print's pixels: a tenth of a millimetre, a degree.
      EXPECT_NEAR(found[i].angle, c.families[i].angle, 1) << i;
      EXPECT_NEAR(found[i].spacing, c.families[i].spacing, 0.1) << i;
      EXPECT_NEAR(found[i].dash, c.families[i].dash, 0.2) << i;
    }
  }
}

// A document whose hatch style's line is all gaps and whose lines lie a
// micrometre apart over a square kilometre prints in its own time: the
// print walks a bounded number of dashes and lines, it does not hang.
TEST_F(ImportedKinds, AHatchOfGapsOnlyPrintsWithoutHanging) {
  tvapi::ITarvenDocumentPtr built = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  tvapi::IDrawingContainerPtr view{
      tvapi::ITarvenDocument2DPtr(built)->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
  tvapi::IHatchStylePtr style(tvapi::IStylesManagerPtr(built)->GetHatchStyles()->Add());
  ASSERT_TRUE(style);
  tvapi::ICurveStylePtr gaps = style->AddCurveStyle();
  ASSERT_TRUE(gaps);
  // A stroke of no drawn length: a gap, and the gap after it.
  gaps->SetStrokes({-1e-6, 1e-6});
  gaps->Update();
  style->AddLine(gaps->GetNumber(), 0, 0, 45, 0, 1e-3);
  style->SetScalable(true);
  style->Update();
  std::vector<tvapi::IDrawingObjectPtr> sides;
  const double corners[4][2] = {{0, 0}, {1e6, 0}, {1e6, 1e6}, {0, 1e6}};
  for (int i = 0; i < 4; ++i) {
    tvapi::ILineSegmentPtr side = view->GetLineSegments()->Add();
    side->SetX1(corners[i][0]);
    side->SetY1(corners[i][1]);
    side->SetX2(corners[(i + 1) % 4][0]);
    side->SetY2(corners[(i + 1) % 4][1]);
    side->Update();
    sides.emplace_back(side);
  }
  tvapi::IHatchPtr hatch = view->GetHatches()->Add();
  ASSERT_TRUE(tvapi::IBoundariesObjectPtr(hatch)->SetBoundaries(sides, false));
  tvapi::IHatchParamPtr(hatch)->SetStyle(style->GetNumber());
  tvapi::IHatchParamPtr(hatch)->SetStep(1);
  tvapi::IHatchParamPtr(hatch)->SetAngle(0);
  tvapi::IDrawingObjectPtr(hatch)->Update();
  ASSERT_TRUE(built->SaveAs(wpath("gaps.frw")));
  ASSERT_TRUE(built->Close(tvapi::tdDoNotSaveChanges));
  std::string log;
  const int status = imptest::hostRun(root(),
                                      "pdf '" + path("gaps.frw").string() + "' '" + path("gaps.pdf").string() +
                                          "' --fit A3-landscape --plugin '" + PDFEXPORT_PLUGIN + "'",
                                      &log, fs::path(), "timeout 120 ");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
  EXPECT_NE(log.find("written path="), std::string::npos) << log;
}

// The arrow blocks of a drawing with a dimension hold each arrow's outline
// and, for the closed ones, a fill with its path: three-sided arrows and dots.
TEST_F(ImportedKinds, TheArrowBlocksFillsKeepTheirPaths) {
  QV_REQUIRE_EZDXF();
  tvapi::ITarvenDocumentPtr built = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  tvapi::IViewPtr view = tvapi::ITarvenDocument2DPtr(built)->GetViewsAndLayersManager()->GetViews()->GetActiveView();
  tvapi::ILineDimensionPtr dimension = tvapi::ISymbols2DContainerPtr(view)->GetLineDimensions()->Add();
  ASSERT_TRUE(dimension);
  dimension->SetX1(0);
  dimension->SetY1(0);
  dimension->SetX2(40);
  dimension->SetY2(0);
  dimension->Update();
  ASSERT_TRUE(built->SaveAs(wpath("dimension.frw")));
  for (const std::vector<std::string>& read : exported(path("dimension.frw"))) {
    EXPECT_EQ(count(read, "arrow fill paths"), 8) << ::testing::PrintToString(read);
    EXPECT_EQ(count(read, "arrow fill paths 0"), 0) << ::testing::PrintToString(read);
  }
}

// A construction line stays one: an XLINE through its point along its
// direction, no LINE of the kernel's largest length, and the extents of
// what is bounded are the line's; the print leaves it out.
TEST_F(ImportedKinds, AConstructionLineIsExportedAsAnXline) {
  QV_REQUIRE_EZDXF();
  fs::path document;
  ASSERT_TRUE(importText("xline", drawing(xline("100", 5, 5, 1, 1) + line("101", 0, 0, 10, 0)), document));
  for (const std::vector<std::string>& read : exported(document)) {
    EXPECT_EQ(count(read, "XLINE"), 1) << ::testing::PrintToString(read);
    EXPECT_TRUE(has(read, "XLINE 5 5 0.707107 0.707107")) << ::testing::PrintToString(read);
    EXPECT_EQ(count(read, "LINE "), 1) << ::testing::PrintToString(read);
    EXPECT_TRUE(has(read, "LINE 0 0 10 0")) << ::testing::PrintToString(read);
    EXPECT_TRUE(has(read, "extents 0 0 10 0")) << ::testing::PrintToString(read);
  }
  // On a page the line fills, the ink lies along it: no diagonal crosses it.
  const imptest::Painted page = printed(document, "--fit A3-landscape");
  if (page.width == 0)
    GTEST_SKIP() << "qpdf and pdftoppm (poppler-utils) are missing: the page was not looked at";
  int top = page.height, bottom = -1, inked = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (dark(page.at(x, y))) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        ++inked;
      }
  EXPECT_GT(inked, page.width / 2);
  EXPECT_LT(bottom - top, 5);
}

// A closed periodic spline of fit points becomes a closed curve through
// them, exported closed; an open one stays open.
TEST_F(ImportedKinds, AClosedFitSplineStaysClosedThroughItsFitPoints) {
  QV_REQUIRE_EZDXF();
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    fs::path document;
    ASSERT_TRUE(importText(closed ? "closed_spline" : "open_spline", drawing(fitSpline("100", closed)), document));
    const std::vector<std::string> expected = {std::string("SPLINE ") + (closed ? "closed" : "open") + " through"};
    for (const std::vector<std::string>& read : exported(document, kSplineReader))
      EXPECT_EQ(read, expected);
  }
}

// A clipped image's raster keeps its clip polygon through a save and an
// open, prints only what the polygon holds, and exports as the IMAGE the
// export writes (shown clipped, no boundary of its own).
TEST_F(ImportedKinds, AClippedImageKeepsItsClipPolygon) {
  QV_REQUIRE_EZDXF();
  ASSERT_EQ(qvtest::pythonOutput(kPngWriter, {path("picture.png").string(), "100", "100"}),
            std::vector<std::string>{"written"});
  // A pixel a drawing unit; the clip in the image's pixels, rows from the top.
  const std::vector<std::pair<double, double>> clip = {{0, 0}, {50, 10}, {100, 0}, {100, 100}, {0, 100}};
  std::string image = group(0, "IMAGE") + group(5, "200") + group(100, "AcDbEntity") + group(8, "0") +
                      group(100, "AcDbRasterImage") + group(90, "0") + group(10, 0.0) + group(20, 0.0) +
                      group(30, 0.0) + group(11, 1.0) + group(21, 0.0) + group(31, 0.0) + group(12, 0.0) +
                      group(22, 1.0) + group(32, 0.0) + group(13, 100.0) + group(23, 100.0) + group(340, "201") +
                      group(70, "7") + group(280, "1") + group(281, "50") + group(282, "50") + group(283, "0") +
                      group(71, "2") + group(91, std::to_string(clip.size()));
  for (const auto& [x, y] : clip)
    image += group(14, x - 0.5) + group(24, 99.5 - y);
  const std::string objects =
      group(0, "DICTIONARY") + group(5, "C") + group(330, "0") + group(100, "AcDbDictionary") + group(281, "1") +
      group(3, "ACAD_IMAGE_DICT") + group(350, "202") + group(0, "DICTIONARY") + group(5, "202") + group(330, "C") +
      group(100, "AcDbDictionary") + group(281, "1") + group(3, "picture") + group(350, "201") +
      group(0, "IMAGEDEF") + group(5, "201") + group(330, "202") + group(100, "AcDbRasterImageDef") + group(90, "0") +
      group(1, path("picture.png").string()) + group(10, 100.0) + group(20, 100.0) + group(11, 1.0) +
      group(21, 1.0) + group(280, "1") + group(281, "0");
  fs::path document;
  ASSERT_TRUE(importText("clipped", drawing(image, objects), document));

  // Opened, saved again and opened again, as a user goes on with it.
  const auto clipOf = [](const tvapi::ITarvenDocumentPtr& opened) {
    std::vector<GkCartPoint> corners;
    tvapi::IDrawingContainerPtr view{
        tvapi::ITarvenDocument2DPtr(opened)->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
    tvapi::IRastersPtr rasters = view ? view->GetRasters() : nullptr;
    EXPECT_TRUE(rasters && rasters->GetCount() == 1);
    if (!rasters || rasters->GetCount() != 1)
      return corners;
    LtDescriptor* descriptor =
        LtDescrUtils::GetObjectDescriptor(GetTransferService()->GetReference(rasters->GetItem(0)), nullptr);
    const auto* raster = descriptor ? dynamic_cast<const MdRaster*>(descriptor->GetMdViewObj()) : nullptr;
    EXPECT_TRUE(raster);
    if (!raster)
      return corners;
    EXPECT_EQ(raster->GetViewState(), MdRaster::eClipView);
    const GkContour* contour = raster->GetClipContour() ? raster->GetClipContour()->GetContour() : nullptr;
    EXPECT_TRUE(contour && contour->IsClosed());
    for (std::size_t i = 0; contour && i < contour->GetSegmentsCount(); ++i)
      corners.push_back(contour->GetSegment(i)->StartPoint());
    return corners;
  };
  tvapi::IDocumentsPtr documents = GetTarvenApplication()->GetDocuments();
  tvapi::ITarvenDocumentPtr opened = documents->Open(document.wstring(), false, false);
  ASSERT_TRUE(opened);
  ASSERT_TRUE(opened->SaveAs(wpath("clipped-again.frw")));
  ASSERT_TRUE(opened->Close(tvapi::tdDoNotSaveChanges));
  tvapi::ITarvenDocumentPtr again = documents->Open(wpath("clipped-again.frw"), false, false);
  ASSERT_TRUE(again);
  const std::vector<GkCartPoint> corners = clipOf(again);
  ASSERT_EQ(corners.size(), clip.size());
  for (std::size_t i = 0; i < clip.size(); ++i)
    EXPECT_LT(corners[i].DistanceTo(GkCartPoint(clip[i].first, clip[i].second)), 1e-6) << i;
  ASSERT_TRUE(again->Close(tvapi::tdDoNotSaveChanges));

  for (const std::vector<std::string>& read : exported(document)) {
    EXPECT_EQ(count(read, "IMAGE"), 1) << ::testing::PrintToString(read);
    EXPECT_TRUE(has(read, "IMAGE clip 1")) << ::testing::PrintToString(read);
  }

  // Painted, the picture's red fills the polygon: not the notch at the
  // bottom between its first three corners.
  const imptest::Painted page = printed(document);
  if (page.width == 0)
    GTEST_SKIP() << "qpdf and pdftoppm (poppler-utils) are missing: the page was not looked at";
  const auto [left, right, top, bottom] = paintedExtent(page, red);
  ASSERT_GT(right - left, 20);
  ASSERT_GT(bottom - top, 20);
  // A drawing unit's point on the page; a lambda takes no structured binding
  // before C++20.
  const auto at = [&page, left = left, right = right, top = top, bottom = bottom](double x, double y) {
    return page.at(left + int(std::lround(x / 100 * (right - left))), bottom - int(std::lround(y / 100 * (bottom - top))));
  };
  EXPECT_TRUE(red(at(50, 50)));
  EXPECT_TRUE(red(at(10, 6)));
  EXPECT_TRUE(red(at(90, 6)));
  EXPECT_FALSE(red(at(50, 4)));
  EXPECT_FALSE(red(at(30, 2)));
}

// The IMAGE of an export as ezdxf reads it: its size in units, the name it
// gives its picture and whether that names a file, from the export's own
// folder.
const char* kImageReader = R"(
import os, sys, ezdxf
for e in ezdxf.readfile(sys.argv[1]).modelspace().query('IMAGE'):
    u, v, size = e.dxf.u_pixel, e.dxf.v_pixel, e.dxf.image_size
    name = e.image_def.dxf.filename
    print('IMAGE %.6g x %.6g picture %s found %d' % (
        u.magnitude * size.x, v.magnitude * size.y, name,
        os.path.isfile(os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), name))))
)";

// An image beside its drawing, imported from the drawing's parent folder,
// is shown and exported at its size from wherever the document is used
// next, under the name the drawing gives its picture; a picture that is
// gone is said on the host's channel "raster".
TEST_F(ImportedKinds, AnImageBesideItsDrawingIsKeptFromAnotherFolder) {
  QV_REQUIRE_EZDXF();
  const fs::path parent = path("parent"), sub = parent / "sub", elsewhere = path("elsewhere");
  fs::create_directories(elsewhere);
  fixture("image_beside", {}, parent);
  std::string log;
  ASSERT_EQ(imptest::hostRun(root(), std::string("import 'sub/image_beside.dxf' 'D.frw' --plugin '") +
                                         QVSIMPORT_PLUGIN + "'",
                             &log, parent),
            0)
      << log;
  const fs::path document = parent / "D.frw";
  ASSERT_TRUE(fs::exists(document));
  for (const std::vector<std::string>& read : exported(document, kImageReader, elsewhere))
    EXPECT_EQ(read, std::vector<std::string>{"IMAGE 100 x 100 picture img.png found 0"});
  if (!imptest::haveProgram("pdftoppm") || !imptest::haveProgram("qpdf"))
    GTEST_SKIP() << "qpdf and pdftoppm (poppler-utils) are missing: the page was not looked at";
  const fs::path pdf = elsewhere / "E.pdf";
  ASSERT_EQ(imptest::hostRun(root(), "pdf '" + document.string() + "' 'E.pdf' --plugin '" + PDFEXPORT_PLUGIN + "'",
                             &log, elsewhere),
            0)
      << log;
  // The picture's red fills its 100 mm square on the page.
  const imptest::Painted page = imptest::paint(pdf, elsewhere / "E-page", 50);
  const PaintedExtent square = paintedExtent(page, red);
  EXPECT_NEAR((square.right - square.left + 1) * 25.4 / 50, 100, 2);

  // Gone, the picture is said to be missing when the document is printed.
  fs::remove(sub / "img.png");
  ASSERT_EQ(imptest::hostRun(root(), "pdf '" + document.string() + "' 'F.pdf' --plugin '" + PDFEXPORT_PLUGIN + "'",
                             &log, elsewhere),
            0)
      << log;
  EXPECT_NE(log.find("log [raster] [warning] the picture of the raster at (0, 0) cannot be read"), std::string::npos)
      << log;
}

// Images whose drawing names their pictures relatively keep those names:
// the export (DXF and DWG) names each picture as the drawing does, so that
// the export, moved with the pictures, still finds them; the document,
// taken from its drawing's folder, shows them from anywhere.
TEST_F(ImportedKinds, AnImageKeepsTheNameItsDrawingGivesItsPicture) {
  QV_REQUIRE_EZDXF();
  // "rel.png", "pics/deep.png" and "../abs/abs.png", 10 units square each,
  // at x = 0, 20 and 40.
  const fs::path place = path("place");
  fs::path drawing;
  const fs::path document = importedFromElsewhere("image_names", drawing);
  ASSERT_TRUE(fs::exists(document));
  const std::vector<std::string> expected = {"IMAGE 10 x 10 picture rel.png found 1",
                                             "IMAGE 10 x 10 picture pics/deep.png found 1",
                                             "IMAGE 10 x 10 picture ../abs/abs.png found 1"};
  // Exported beside the drawing, from another folder.
  const fs::path folder = drawing.parent_path();
  for (const std::vector<std::string>& read : exported(document, kImageReader, folder))
    EXPECT_EQ(read, expected);
  // The drawing's folders moved elsewhere with the exports and pictures.
  const fs::path moved = path("moved");
  fs::rename(place, moved);
  for (const char* exported : {"D.dxf", "D.dwg.dxf"})
    EXPECT_EQ(qvtest::pythonOutput(kImageReader, qvtest::quote((moved / "drawing" / exported).string())), expected)
        << exported;
  fs::rename(moved, place);

  // Printed from elsewhere, each picture's red fills its square.
  const imptest::Painted page = printed(document);
  if (page.width == 0)
    GTEST_SKIP() << "qpdf and pdftoppm (poppler-utils) are missing: the page was not looked at";
  const PaintedExtent squares = paintedExtent(page, red);
  ASSERT_GT(squares.right - squares.left, 20);
  EXPECT_NEAR((squares.right - squares.left + 1) * 25.4 / 50, 50, 2);
  for (double x : {5.0, 25.0, 45.0})
    EXPECT_TRUE(red(page.at(squares.left + int(std::lround(x / 50 * (squares.right - squares.left))),
                            (squares.top + squares.bottom) / 2)))
        << x;
}

// Each IMAGE of an export as ezdxf reads it: the key its definition has in
// the image dictionary and the name it gives its picture (a whole path as
// "<absolute>/" and the file's name); then how many definitions there are.
const char* kImageKeyReader = R"(
import os, sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
keys = {d.dxf.handle: k for k, d in doc.rootdict['ACAD_IMAGE_DICT'].items()}
for e in doc.modelspace().query('IMAGE'):
    name = e.image_def.dxf.filename
    if os.path.isabs(name):
        name = '<absolute>/' + os.path.basename(name)
    print('IMAGE', keys.get(e.image_def.dxf.handle, '(no key)'), name)
print('definitions', len(keys))
)";

// The image dictionary keys each picture by its file name without folder
// and extension, numbered where the name is taken, never by the path the
// importing machine found it by; a picture shown twice is one definition.
TEST_F(ImportedKinds, TheImageDictionaryKeysEachPictureByItsOwnName) {
  QV_REQUIRE_EZDXF();
  fs::path drawing;
  const fs::path document = importedFromElsewhere("image_keys", drawing);
  ASSERT_TRUE(fs::exists(document));
  const std::vector<std::string> expected = {
      "IMAGE img a/img.png",         "IMAGE img_2 b/img.png", "IMAGE img_3 img.png", "IMAGE img_3 img.png",
      "IMAGE Pic.Of.Me Pic.Of.Me.png", "IMAGE whole <absolute>/whole.png", "definitions 5"};
  for (const std::vector<std::string>& read : exported(document, kImageKeyReader, drawing.parent_path()))
    EXPECT_EQ(read, expected);
}

// The IMAGE of an export as ezdxf reads it: its corner, its two edges in
// units and its picture's file name.
const char* kImagePlaceReader = R"(
import os, sys, ezdxf
def r(v):
    return '%.4g' % (round(v, 4) + 0.0)
for e in ezdxf.readfile(sys.argv[1]).modelspace().query('IMAGE'):
    size = e.dxf.image_size
    u, v = e.dxf.u_pixel * size.x, e.dxf.v_pixel * size.y
    print('IMAGE at', r(e.dxf.insert.x), r(e.dxf.insert.y), 'u', r(u.x), r(u.y), 'v', r(v.x), r(v.y),
          os.path.basename(e.image_def.dxf.filename))
)";

// An image whose picture is nowhere to be found stands where and as large
// as the source shows it: said on the host's channel "raster" when it is
// imported and printed, exported at its corner, size and turn under its
// file name (a reader that has the picture shows it), printed as its frame.
TEST_F(ImportedKinds, AnImageWhosePictureIsNotFoundKeepsItsSizeAndPlace) {
  QV_REQUIRE_EZDXF();
  const struct {
    const char* name;
    double x, y, width, height, rotation;
  } cases[] = {
      {"square", 20, 30, 100, 100, 0},
      {"wide_turned", 50, 40, 80, 40, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto number = [](double v) {
      std::ostringstream o;
      o << v;
      return o.str();
    };
    const fs::path drawing = fixture("image_missing", {number(c.x), number(c.y), number(c.width),
                                                       number(c.height), number(c.rotation)},
                                     path(c.name));
    const fs::path document = drawing.parent_path() / "D.frw";
    const std::string said = "log [raster] [warning] the picture of the raster at (" + number(c.x) + ", " +
                             number(c.y) + ") cannot be read from \"nowhere.png\": it shows as its frame of " +
                             number(c.width) + " x " + number(c.height) + " mm";
    std::string log;
    ASSERT_EQ(imptest::importThroughHost(root(), drawing, document, &log), 0) << log;
    EXPECT_NE(log.find(said), std::string::npos) << log;

    const double a = c.rotation * Math::DEGRAD;
    const auto r = [&](double v) {
      std::ostringstream o;
      o.precision(4);
      o << (std::round(v * 1e4) / 1e4 + 0.0);
      return o.str();
    };
    const std::string expected = "IMAGE at " + r(c.x) + " " + r(c.y) + " u " + r(std::cos(a) * c.width) + " " +
                                 r(std::sin(a) * c.width) + " v " + r(-std::sin(a) * c.height) + " " +
                                 r(std::cos(a) * c.height) + " nowhere.png";
    for (const std::vector<std::string>& read : exported(document, kImagePlaceReader, drawing.parent_path()))
      EXPECT_EQ(read, std::vector<std::string>{expected});

    const fs::path pdf = drawing.parent_path() / "D.pdf";
    ASSERT_EQ(imptest::printThroughHost(root(), document, pdf, &log), 0) << log;
    EXPECT_NE(log.find(said), std::string::npos) << log;
    if (!imptest::haveProgram("pdftoppm"))
      GTEST_SKIP() << "pdftoppm (poppler-utils) is missing: the page was not looked at";
    // The frame's ink spans the turned frame's extent on the page (its thin
    // slanted lines paint grey).
    const imptest::Painted page = imptest::paint(pdf, drawing.parent_path() / "D-page", 50);
    const auto inked = [](const uint8_t* p) { return p && p[0] + p[1] + p[2] < 3 * 224; };
    const PaintedExtent frame = paintedExtent(page, inked);
    const double wide = std::fabs(std::cos(a)) * c.width + std::fabs(std::sin(a)) * c.height;
    const double high = std::fabs(std::sin(a)) * c.width + std::fabs(std::cos(a)) * c.height;
    EXPECT_NEAR((frame.right - frame.left + 1) * 25.4 / 50, wide, 2);
    EXPECT_NEAR((frame.bottom - frame.top + 1) * 25.4 / 50, high, 2);
  }
}

// Each line an export's texts show, "words x y" (the MTEXT's point), the
// texts of block references too.
const char* kTextLinesReader = R"(
import sys, ezdxf
def r(v):
    return '%.4f' % (round(v, 4) + 0.0)
def show(entities):
    for e in entities:
        if e.dxftype() == 'INSERT':
            show(e.virtual_entities())
        elif e.dxftype() == 'MTEXT' and e.plain_text().strip():
            print(e.plain_text().strip(), r(e.dxf.insert.x), r(e.dxf.insert.y))
show(ezdxf.readfile(sys.argv[1]).modelspace())
)";

// A multiline text's empty paragraphs keep their lines: the lines after
// one stand as many line steps below the line before it as the source
// shows, in the export (DXF and DWG) and in the print.
TEST_F(ImportedKinds, EmptyParagraphsKeepTheirLineSteps) {
  QV_REQUIRE_EZDXF();
  const fs::path document = imported(fixture("empty_paragraphs"));
  // The fixture's texts are 2.5 high at a spacing factor of 1.
  const double step = 2.5 * 5 / 3;
  const struct {
    const char* upper;
    const char* lower;
    int linesApart;
  } cases[] = {
      {"A", "C", 2}, {"X", "Y", 1}, {"Y", "Z", 3}, {"First", "Last", 2}, {"One", "Two", 3},
  };
  for (const std::vector<std::string>& read : exported(document, kTextLinesReader)) {
    std::map<std::string, std::pair<double, double>> at;
    for (const std::string& line : read) {
      std::istringstream in(line);
      std::string word;
      double x = 0, y = 0;
      in >> word >> x >> y;
      at[word] = {x, y};
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.upper) + " over " + c.lower);
      ASSERT_TRUE(at.count(c.upper) && at.count(c.lower)) << ::testing::PrintToString(read);
      EXPECT_NEAR(at[c.upper].second - at[c.lower].second, c.linesApart * step, 0.1)
          << ::testing::PrintToString(read);
    }
    // Turned by 30 degrees, "Down" lies two steps below "Up" across the
    // text's direction.
    ASSERT_TRUE(at.count("Up") && at.count("Down")) << ::testing::PrintToString(read);
    const double a = 30 * Math::DEGRAD;
    const double dx = at["Down"].first - at["Up"].first, dy = at["Down"].second - at["Up"].second;
    EXPECT_NEAR(dx * std::sin(a) - dy * std::cos(a), 2 * step, 0.1) << ::testing::PrintToString(read);
    EXPECT_NEAR(dx * std::cos(a) + dy * std::sin(a), 0, 0.1) << ::testing::PrintToString(read);
  }

  const fs::path pdf = path("empty_paragraphs.pdf");
  std::string log;
  ASSERT_EQ(imptest::printThroughHost(root(), document, pdf, &log), 0) << log;
  if (!imptest::haveProgram("pdftotext"))
    GTEST_SKIP() << "pdftotext (poppler-utils) is missing: the page was not read";
  // pdftotext may part a word where its letters are spaced: each is found
  // by its first letter, which no other word of the page begins with.
  std::map<char, double> top;
  for (const imptest::PdfWord& word : imptest::pdfWords(pdf))
    if (!word.text.empty())
      top.emplace(word.text[0], word.yMin * 25.4 / 72);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.upper) + " over " + c.lower + " printed");
    ASSERT_TRUE(top.count(c.upper[0]) && top.count(c.lower[0]));
    EXPECT_NEAR(top[c.lower[0]] - top[c.upper[0]], c.linesApart * step, 0.3);
  }
}

// The texts an export's block references show: "text x y rotation", and
// the extents of each reference's lines.
const char* kBlockTextsReader = R"(
import sys, ezdxf
from ezdxf import bbox
def r(v):
    return '%.6g' % (round(v, 6) + 0.0)
for e in ezdxf.readfile(sys.argv[1]).modelspace().query('INSERT'):
    pieces = list(e.virtual_entities())
    for p in pieces:
        if p.dxftype() == 'MTEXT':
            print(p.plain_text(), r(p.dxf.insert.x), r(p.dxf.insert.y), r(p.get_rotation()))
    box = bbox.extents(p for p in pieces if p.dxftype() != 'MTEXT')
    print('extents', r(box.extmin.x), r(box.extmin.y), r(box.extmax.x), r(box.extmax.y))
)";

// Each row of a tolerance frame lies below the one before, as the source
// draws it; a frame along y runs up the sheet, its texts reading upwards,
// its rows side by side across it.
TEST_F(ImportedKinds, AToleranceFrameDrawsEachRowBelowTheOneBefore) {
  QV_REQUIRE_EZDXF();
  // Frames of two rows: one along x at (20, 20), one along y at (60, 20).
  const fs::path document = imported(fixture("tolerance_frames"));
  for (const std::vector<std::string>& read : exported(document, kBlockTextsReader)) {
    // The frame's text height is the drawing's 2.5: a row is 5 high. Each
    // cell's text is centred in it, the first row's on the insertion point.
    EXPECT_EQ(read, (std::vector<std::string>{"j 21.75 20 0", "0.5 26.25 20 0", "A 33 20 0", "r 21.75 15 0",
                                              "0.2 26.25 15 0", "extents 20 12.5 36.25 22.5", "n 60 21.75 90",
                                              "0.1 60 26.25 90", "p 65 21.75 90", "0.3 65 26.25 90",
                                              "extents 57.5 20 67.5 31.25"}));
  }
  // Printed, the second row's words lie below the first row's.
  const imptest::Painted page = printed(document);
  if (page.width == 0)
    GTEST_SKIP() << "qpdf and pdftoppm (poppler-utils) are missing: the page was not looked at";
  double first = -1, second = -1;
  for (const imptest::PdfWord& word : imptest::pdfWords(path("tolerance_frames.pdf"))) {
    if (word.text == "0.5")
      first = word.yMin;
    if (word.text == "0.2")
      second = word.yMin;
  }
  ASSERT_GT(first, 0);
  // Points: 5 mm lower on the page.
  EXPECT_NEAR(second - first, 5 * 72 / 25.4, 1);
}

// The kinds and layers of what an export's model space shows, references
// walked into.
const char* kLayersReader = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
def walk(entities):
    for e in entities:
        print(e.dxftype(), e.dxf.layer)
        if e.dxftype() == 'INSERT':
            walk(doc.blocks[e.dxf.name])
walk(doc.modelspace())
)";

// Every part of a multiline with a fill and caps (its element lines, cap
// lines and arcs, fills) lies on the multiline's layer, not the drawing's
// current one.
TEST_F(ImportedKinds, AMultilinesPartsLieOnItsLayer) {
  QV_REQUIRE_EZDXF();
  // On layer L (red), of a style with a fill (blue) and caps, the
  // drawing's current layer CUR (green).
  const fs::path document = imported(fixture("multiline"));
  for (const std::vector<std::string>& parts : exported(document, kLayersReader)) {
    EXPECT_GT(count(parts, "LINE "), 0) << ::testing::PrintToString(parts);
    EXPECT_GT(count(parts, "HATCH "), 0) << ::testing::PrintToString(parts);
    for (const std::string& part : parts)
      EXPECT_EQ(part.substr(part.find(' ')), " L") << part;
  }
  // Printed in the layers' colours: red, none of the current layer's green.
  const imptest::Painted page = printed(document, "--colour layer");
  if (page.width == 0)
    GTEST_SKIP() << "qpdf and pdftoppm (poppler-utils) are missing: the page was not looked at";
  int reds = 0, greens = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      const uint8_t* p = page.at(x, y);
      reds += red(p) ? 1 : 0;
      greens += p[1] > 150 && p[0] < 100 && p[2] < 100 ? 1 : 0;
    }
  EXPECT_GT(reds, 0);
  EXPECT_EQ(greens, 0);
}

// The fills of an export, block references walked into: "FILL x0 y0 x1 y1
// area" for a hatch of one path (its corners' extent, the area its path
// encloses), "FILL paths N" for one of another number of paths.
const char* kFillsReader = R"(
import sys, ezdxf
def points(path):
    if hasattr(path, 'vertices'):
        return [(v[0], v[1]) for v in path.vertices]
    return [(e.start[0], e.start[1]) for e in path.edges]
def walk(entities):
    for e in entities:
        if e.dxftype() == 'INSERT':
            walk(e.virtual_entities())
        elif e.dxftype() == 'HATCH':
            if len(e.paths) != 1:
                print('FILL paths', len(e.paths))
                continue
            p = points(e.paths[0])
            area = abs(sum(p[i - 1][0] * p[i][1] - p[i][0] * p[i - 1][1] for i in range(len(p)))) / 2
            print('FILL %.6f %.6f %.6f %.6f %.6f' % (min(q[0] for q in p), min(q[1] for q in p),
                                                     max(q[0] for q in p), max(q[1] for q in p), area))
walk(ezdxf.readfile(sys.argv[1]).modelspace())
)";

// A filled multiline of every kind of cap (tests/common/fixture_drawings.py
// `multiline_caps`: four elements 0, -1, -3 and -4 from the base line) comes
// out with a fill of each area Tarven fills: its band, a round cap's half
// disk over the outer elements, the inner arcs' half disk over the inner
// ones; no fill goes without its boundary. Printed, each cap's fill is
// painted.
TEST_F(ImportedKinds, AFilledMultilinesCapsComeOutWithTheirFills) {
  QV_REQUIRE_EZDXF();
  struct Fill {
    double x0, y0, x1, y1, area;
  };
  std::vector<Fill> expected;
  // Style n: start cap n % 4 and end cap n / 4 % 4 (none, square, inner
  // arcs, round), filled from 16 on; 20 long from (30 (n % 8), 20 (n / 8)).
  constexpr int kInner = 2, kRound = 3;
  const double pi = std::acos(-1.0);
  for (int n = 16; n < 32; ++n) {
    const double x = 30.0 * (n % 8), y = 20.0 * (n / 8);
    expected.push_back({x, y - 4, x + 20, y, 80});
    for (const auto& [cap, at, away] : {std::tuple{n % 4, x, -1.0}, std::tuple{n / 4 % 4, x + 20, 1.0}}) {
      if (cap == kInner)
        expected.push_back({std::min(at, at + away), y - 3, std::max(at, at + away), y - 1, pi / 2});
      else if (cap == kRound)
        expected.push_back({std::min(at, at + 2 * away), y - 4, std::max(at, at + 2 * away), y, 2 * pi});
    }
  }
  const fs::path document = imported(fixture("multiline_caps"));
  for (const std::vector<std::string>& read : exported(document, kFillsReader)) {
    std::vector<Fill> found;
    for (const std::string& line : read) {
      std::istringstream in(line.substr(5));
      Fill f{};
      ASSERT_TRUE(in >> f.x0 >> f.y0 >> f.x1 >> f.y1 >> f.area) << line;
      found.push_back(f);
    }
    ASSERT_EQ(found.size(), expected.size()) << ::testing::PrintToString(read);
    std::vector<bool> claimed(found.size(), false);
    for (const Fill& e : expected) {
      // The arcs go in straight pieces within the export's sag inside them:
      // a fiftieth of a unit, some hundredths of a small half disk's area.
      const auto match = [&](const Fill& f) {
        return std::fabs(f.x0 - e.x0) < 0.02 && std::fabs(f.y0 - e.y0) < 0.02 && std::fabs(f.x1 - e.x1) < 0.02 &&
               std::fabs(f.y1 - e.y1) < 0.02 && std::fabs(f.area - e.area) < 0.03 * e.area;
      };
      bool seen = false;
      for (std::size_t i = 0; i < found.size() && !seen; ++i)
        if (!claimed[i] && match(found[i]))
          claimed[i] = seen = true;
      EXPECT_TRUE(seen) << "no fill " << e.x0 << " " << e.y0 << " " << e.x1 << " " << e.y1 << " of " << e.area
                        << " in " << ::testing::PrintToString(read);
    }
  }

  // Printed in the objects' colours: the fills' blue spans x 0 to 232 and y
  // 36 to 60 of the drawing, and every inner arcs' half disk is blue, what
  // lies beyond it on the end's side not.
  const fs::path pdf = path("multiline_caps.pdf");
  std::string log;
  ASSERT_EQ(imptest::printThroughHost(root(), document, pdf, &log, "--colour object"), 0) << log;
  if (!imptest::haveProgram("pdftoppm"))
    GTEST_SKIP() << "pdftoppm (poppler-utils) is missing: the page was not looked at";
  const imptest::Painted page = imptest::paint(pdf, path("multiline_caps-page"), 150);
  const auto blue = [](const uint8_t* p) { return p && p[2] > 150 && p[0] < 100 && p[1] < 100; };
  const auto [left, right, top, bottom] = paintedExtent(page, blue);
  ASSERT_GT(right - left, 100);
  const auto at = [&, left = left, right = right, top = top, bottom = bottom](double x, double y) {
    return page.at(left + int(std::lround(x / 232 * (right - left))),
                   bottom - int(std::lround((y - 36) / 24 * (bottom - top))));
  };
  for (int n = 16; n < 32; ++n) {
    const double x = 30.0 * (n % 8), y = 20.0 * (n / 8);
    if (n % 4 == kInner) {
      EXPECT_TRUE(blue(at(x - 0.5, y - 2))) << n;
      EXPECT_FALSE(blue(at(x - 1.5, y - 2))) << n;
    }
    if (n / 4 % 4 == kInner) {
      EXPECT_TRUE(blue(at(x + 20.5, y - 2))) << n;
      EXPECT_FALSE(blue(at(x + 21.5, y - 2))) << n;
    }
  }
}

// The multiline texts of an export: "text x" of each, its attachment point's
// x where it is attached at its left.
const char* kTextStartsReader = R"(
import sys, ezdxf
for e in ezdxf.readfile(sys.argv[1]).modelspace().query('MTEXT'):
    if e.dxf.get('attachment_point', 1) in (1, 4, 7):
        print(e.plain_text(), '%.6g' % e.dxf.insert.x)
)";

// Each row of a printed page as one text (pdftotext parts a row where its
// letters lie apart): its top, left and right end, points.
struct PrintedRow {
  std::string text;
  double top = 0, left = 0, right = 0;
};
std::vector<PrintedRow> printedRows(const fs::path& pdf) {
  std::vector<PrintedRow> rows;
  for (const imptest::PdfWord& word : imptest::pdfWords(pdf)) {
    auto row =
        std::find_if(rows.begin(), rows.end(), [&](const PrintedRow& p) { return std::fabs(p.top - word.yMin) < 1; });
    if (row == rows.end()) {
      rows.push_back({word.text, word.yMin, word.xMin, word.xMax});
      continue;
    }
    row->text += word.text;
    row->left = std::min(row->left, word.xMin);
    row->right = std::max(row->right, word.xMax);
  }
  return rows;
}

// Centred and right texts (a middle text too) stand where the source shows
// them, through the export and in print: halved by their point, or ending
// there; left ones start there. Printed, each is as long as the host makes
// it: the export's texts start that length, or half of it, before the point.
TEST_F(ImportedKinds, AlignedTextsStandWhereTheSourceShowsThem) {
  QV_REQUIRE_EZDXF();
  if (!imptest::haveProgram("pdftotext"))
    GTEST_SKIP() << "pdftotext (poppler-utils) is missing: the page was not looked at";
  // Each named after its alignment and put at x = 100 on a row of its own:
  // "L", "C" or "R" after the number says where it stands by its point.
  const fs::path document = imported(fixture("aligned_texts"));
  std::string log;
  ASSERT_EQ(imptest::printThroughHost(root(), document, path("aligned.pdf"), &log), 0) << log;

  const std::vector<PrintedRow> rows = printedRows(path("aligned.pdf"));
  ASSERT_EQ(rows.size(), 22u);
  // The rows lie 10 units apart: points a unit.
  const auto first = std::find_if(rows.begin(), rows.end(), [](const PrintedRow& p) { return p.text.rfind("T00", 0) == 0; });
  const auto second = std::find_if(rows.begin(), rows.end(), [](const PrintedRow& p) { return p.text.rfind("T01", 0) == 0; });
  ASSERT_TRUE(first != rows.end() && second != rows.end());
  const double unit = std::fabs(first->top - second->top) / 10;
  ASSERT_GT(unit, 0);
  // A left text starts at the point.
  const double point = first->left;
  std::map<std::string, double> lengths;
  for (const PrintedRow& row : rows) {
    const char side = row.text[3];
    const double at = side == 'L' ? row.left : side == 'R' ? row.right : (row.left + row.right) / 2;
    // A text's height (2 units) is far more than the glyphs' own margins.
    EXPECT_NEAR(at, point, 0.25 * 2 * unit) << row.text;
    lengths[row.text] = (row.right - row.left) / unit;
  }

  for (const std::vector<std::string>& starts : exported(document, kTextStartsReader)) {
    EXPECT_EQ(starts.size(), 22u) << ::testing::PrintToString(starts);
    for (const std::string& line : starts) {
      const std::string text = line.substr(0, line.find(' '));
      const double x = std::stod(line.substr(line.find(' ') + 1));
      ASSERT_EQ(lengths.count(text), 1u) << text;
      const char side = text[3];
      const double share = side == 'L' ? 0 : side == 'R' ? 1 : 0.5;
      EXPECT_NEAR(x, 100 - share * lengths[text], 0.25 * 2) << text;
    }
  }
}

// Each paragraph of a multiline text stands by its own alignment within
// the width the text defines, in the print and through the export (DXF and
// DWG), whose lines start a centred or right line's length, or half of it,
// before its point.
TEST_F(ImportedKinds, ParagraphsStandByTheirOwnAlignmentWithinTheTextsWidth) {
  QV_REQUIRE_EZDXF();
  if (!imptest::haveProgram("pdftotext"))
    GTEST_SKIP() << "pdftotext (poppler-utils) is missing: the page was not looked at";
  // Top left at (200, 100) and 40 wide; top right at (300, 80) and 50 wide;
  // middle centre at (200, 50) and 40 wide. Each line's side and point.
  const struct {
    const char* text;
    char side;
    double x;
  } lines[] = {{"SHORT", 'C', 220}, {"RIGHTY", 'R', 240}, {"LEFTY", 'L', 200}, {"MID", 'C', 275},
               {"CARRIED", 'C', 275}, {"LEFT", 'L', 180},   {"RIGHT", 'R', 220}, {"CENTRE", 'C', 200}};
  const fs::path document = imported(fixture("paragraph_alignments"));
  std::string log;
  ASSERT_EQ(imptest::printThroughHost(root(), document, path("paragraphs.pdf"), &log), 0) << log;

  std::map<std::string, PrintedRow> rows;
  for (const PrintedRow& row : printedRows(path("paragraphs.pdf")))
    rows[row.text] = row;
  ASSERT_EQ(rows.size(), std::size(lines)) << log;
  for (const auto& line : lines)
    ASSERT_EQ(rows.count(line.text), 1u) << line.text;
  // SHORT and RIGHTY lie a line step apart: points a unit. LEFTY starts at
  // x = 200.
  const double unit = (rows["RIGHTY"].top - rows["SHORT"].top) / (2.5 * 5 / 3);
  ASSERT_GT(unit, 0);
  const auto onPage = [&](double x) { return rows["LEFTY"].left + (x - 200) * unit; };
  std::map<std::string, double> lengths;
  for (const auto& line : lines) {
    const PrintedRow& row = rows[line.text];
    const double at = line.side == 'L' ? row.left : line.side == 'R' ? row.right : (row.left + row.right) / 2;
    // A text's height (2.5 units) is far more than the glyphs' own margins.
    EXPECT_NEAR(at, onPage(line.x), 0.25 * 2.5 * unit) << line.text;
    lengths[line.text] = (row.right - row.left) / unit;
  }

  // The export writes a text of several lines as a block of its lines.
  for (const std::vector<std::string>& starts : exported(document, kTextLinesReader)) {
    EXPECT_EQ(starts.size(), std::size(lines)) << ::testing::PrintToString(starts);
    for (const auto& line : lines) {
      const auto found = std::find_if(starts.begin(), starts.end(), [&](const std::string& s) {
        return s.substr(0, s.find(' ')) == line.text;
      });
      ASSERT_NE(found, starts.end()) << line.text << ::testing::PrintToString(starts);
      const double share = line.side == 'L' ? 0 : line.side == 'R' ? 1 : 0.5;
      EXPECT_NEAR(std::stod(found->substr(found->find(' ') + 1)), line.x - share * lengths[line.text], 0.25 * 2.5)
          << line.text;
    }
  }
}

// The MTEXTs of an export as ezdxf parses them, a line each: its words,
// each stack as [upper|lower|divider], its parts' blanks left out.
const char* kStackReader = R"(
import sys, ezdxf
from ezdxf.tools.text import MTextParser, TokenType
for e in ezdxf.readfile(sys.argv[1]).modelspace().query('MTEXT'):
    shown = ''
    for t in MTextParser(e.text):
        if t.type == TokenType.STACK:
            shown += '[%s|%s|%s]' % (t.data[0].strip(), t.data[1].strip(), t.data[2])
        elif t.type in (TokenType.WORD, TokenType.SPACE):
            shown += t.data if t.type == TokenType.WORD else ' '
    print(shown)
)";

// The rows of a print from the top (pdftotext's words, grouped by where
// they stand), a line each: how many level bars (qpdf's drawing of the
// page, pdf_lines.py) run among its words, and its words from the left,
// "(lowered)" after one whose foot is a quarter of the first's height and
// more below the first's.
const char* kPrintedStacks = R"py(
import importlib.util, re, subprocess, sys
spec = importlib.util.spec_from_file_location('pdf_lines', sys.argv[2])
lines = importlib.util.module_from_spec(spec)
spec.loader.exec_module(lines)
MM = 25.4 / 72
html = subprocess.run(['pdftotext', '-bbox', sys.argv[1], '-'], capture_output=True, text=True, check=True).stdout
height = float(re.search(r'<page width="[0-9.]+" height="([0-9.]+)"', html).group(1)) * MM
words = []
for x0, y0, x1, y1, w in re.findall(
        r'<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>', html):
    words.append((float(x0) * MM, height - float(y1) * MM, float(x1) * MM, height - float(y0) * MM,
                  w.replace('&quot;', '"')))
rows = []
for w in sorted(words, key=lambda w: -w[3]):
    if rows and rows[-1][0][3] - w[3] < 5:
        rows[-1].append(w)
    else:
        rows.append([w])
bars = [s for s in lines.segments(sys.argv[1]) if abs(s[0][1] - s[1][1]) < 0.05 and abs(s[0][0] - s[1][0]) > 0.5]
for row in rows:
    row.sort(key=lambda w: w[0])
    left, right = row[0][0], max(w[2] for w in row)
    low, high = min(w[1] for w in row), max(w[3] for w in row)
    among = [s for s in bars if all(left - 0.5 <= x <= right + 0.5 and low <= y <= high for x, y in s)]
    first = row[0]
    shown = [w[4] + ('(lowered)' if w[1] < first[1] - 0.25 * (first[3] - first[1]) else '') for w in row]
    print('bars %d: %s' % (len(among), ' '.join(shown)))
)py";

// A stack of a lower part alone keeps its kind: "\S/4;" (and "\S#4;",
// which the host takes as a fraction as it takes any) stays a fraction,
// "\S^-0.2;" a deviation, in the document the import writes, in the text
// of each export (DXF and DWG) and in the print, where the lower part stands
// below the value and a fraction's bar above it; whole stacks and those of
// an upper part alone keep theirs.
TEST_F(ImportedKinds, AStackOfALowerPartAloneKeepsItsKind) {
  QV_REQUIRE_EZDXF();
  const fs::path document = imported(fixture("multiline_stacks"));
  // The items of each text the document holds: type and characters.
  std::vector<std::string> items;
  {
    std::istringstream in(readBytes(document));
    const qvtest::Regex item(R"re( TextItem [NU] line=#([0-9]+) .* type=([0-9]+) chars="([^"\\]*(\\.[^"\\]*)*)")re");
    std::string last;
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> found;
      if (!item.search(line, &found))
        continue;
      if (found[1] != last)
        items.emplace_back();
      last = found[1];
      items.back() += (items.back().empty() ? "" : " ") + found[2] + ":" + found[3];
    }
  }
  EXPECT_EQ(items, (std::vector<std::string>{"0:50 2:4 3:\\\"", "0:50 5:-0.2 6: mm", "0:50 2:4 3:\\\"",
                                             "0:50 1:1 2:4 3:\\\"", "0:50 4:+0.1 5:-0.2 6: mm",
                                             "0:50 1:1 3:\\\"", "0:50 4:+0.1 6: mm"}));
  for (const std::vector<std::string>& read : exported(document, kStackReader))
    EXPECT_EQ(read, (std::vector<std::string>{"50[|4|/]\"", "50[|-0.2|^] mm", "50[|4|/]\"", "50[1|4|/]\"",
                                              "50[+0.1|-0.2|^] mm", "50[1||/]\"", "50[+0.1||] mm"}));

  if (!imptest::haveProgram("pdftotext") || !imptest::haveProgram("qpdf"))
    GTEST_SKIP() << "qpdf and pdftotext (poppler-utils) are missing: the print was not read";
  std::string log;
  const fs::path pdf = path("stacks.pdf");
  ASSERT_EQ(imptest::printThroughHost(root(), document, pdf, &log), 0) << log;
  // pdftotext joins a whole fraction's parts and the value in one word.
  EXPECT_EQ(qvtest::pythonOutput(kPrintedStacks, {pdf.string(), QV_PDF_LINES}),
            (std::vector<std::string>{"bars 1: 50 4(lowered) \"", "bars 0: 50 -0.2(lowered) mm",
                                      "bars 1: 50 4(lowered) \"", "bars 1: 5014\"",
                                      "bars 0: 50+0.1 -0.2(lowered) mm", "bars 1: 50 1 \"", "bars 0: 50 +0.1 mm"}));
}

}  // namespace
