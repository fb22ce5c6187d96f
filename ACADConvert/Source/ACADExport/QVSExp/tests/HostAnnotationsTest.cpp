// Leaders, tolerance frames, multilines and tables, imported into Tarven
// and exported again, come out as what Tarven draws of them: their lines
// and their texts, read back from the DXF by an outside reader and from the
// DWG through the engine's own read.
#include "support/ExportCoreFixture.h"
#include "support/HostRuns.h"

#include <QvPython.h>

#include <cmath>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using exportcore::ExportCoreTest;
using exportcore::HostRun;

// The drawing of one kind, written by an outside library; the table, which
// it cannot write, as the group codes of an R2000 table.
const char* kFixture = R"(
import sys, ezdxf
kind, out = sys.argv[1], sys.argv[2]
if kind == 'table':
    codes = [(0, 'SECTION'), (2, 'HEADER'), (9, '$ACADVER'), (1, 'AC1015'), (0, 'ENDSEC'),
             (0, 'SECTION'), (2, 'ENTITIES'), (0, 'ACAD_TABLE'), (5, '100'), (100, 'AcDbEntity'), (8, '0'),
             (100, 'AcDbBlockReference'), (10, 10), (20, 50), (30, 0), (100, 'AcDbTable'),
             (11, 1), (21, 0), (31, 0), (90, 22), (91, 2), (92, 2), (93, 0), (94, 0), (95, 0), (96, 0),
             (141, 8), (141, 8), (142, 20), (142, 30)]
    for text in 'ABCD':
        codes += [(171, 1), (172, 0), (173, 0), (174, 0), (175, 1), (176, 1), (91, 0), (178, 0), (145, 0.0),
                  (92, 0), (1, text)]
    codes += [(0, 'ENDSEC'), (0, 'EOF')]
    with open(out, 'w') as f:
        f.write(''.join('%d\n%s\n' % (code, value) for code, value in codes))
    sys.exit(0)
doc = ezdxf.new('R2010')
msp = doc.modelspace()
if kind == 'leader':
    note = msp.add_mtext('NOTE', dxfattribs={'insert': (9, 21), 'char_height': 2.5, 'attachment_point': 3})
    leader = msp.add_leader([(30, 30), (20, 20), (10, 20)], dxfattribs={'annotation_type': 0})
    leader.dxf.annotation_handle = note.dxf.handle
    note.set_reactors([leader.dxf.handle])
elif kind == 'tolerance':
    msp.add_entity(ezdxf.entities.Tolerance.new(dxfattribs={
        'content': '{\\Fgdt;j}%%v0.05', 'insert': (50, 50), 'dimstyle': 'Standard'}))
elif kind == 'mline':
    msp.add_mline([(10, 10), (40, 10), (40, 30)], dxfattribs={'justification': 1})
doc.saveas(out)
)";

// What a DXF's model space holds, block references followed into their
// blocks: its lines (end points to a thousandth) and texts at their points.
const char* kReadBack = R"(
import sys, ezdxf
from ezdxf.tools.text import plain_mtext
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
def walk(entities):
    for e in entities:
        kind = e.dxftype()
        if kind == 'INSERT':
            walk(e.virtual_entities())
        elif kind == 'LINE':
            print('LINE %.3f %.3f %.3f %.3f' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))
        elif kind == 'MTEXT':
            print('MTEXT %.3f %.3f %s' % (e.dxf.insert.x, e.dxf.insert.y, plain_mtext(e.text)))
        else:
            print(kind)
walk(doc.modelspace())
)";

struct Point {
  double x = 0, y = 0;
};
struct Line {
  Point a, b;
};
struct Text {
  Point at;
  std::string text;
};
struct Drawn {
  std::vector<std::string> lines;  // as read, for messages
  std::string errors;
  std::vector<Line> segments;
  std::vector<Text> texts;
  std::vector<std::string> others;
};

Drawn drawnOf(const fs::path& dxf) {
  Drawn drawn;
  drawn.lines = qvtest::pythonOutput(kReadBack, qvtest::quote(dxf.string()));
  for (const std::string& line : drawn.lines) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "errors") {
      in >> drawn.errors;
    } else if (kind == "LINE") {
      Line l;
      in >> l.a.x >> l.a.y >> l.b.x >> l.b.y;
      drawn.segments.push_back(l);
    } else if (kind == "MTEXT") {
      Text t;
      in >> t.at.x >> t.at.y;
      std::getline(in >> std::ws, t.text);
      drawn.texts.push_back(t);
    } else {
      drawn.others.push_back(kind);
    }
  }
  return drawn;
}

constexpr double kNear = 2e-3;

bool near(double a, double b) { return std::fabs(a - b) <= kNear; }
bool same(const Point& p, const Point& q) { return near(p.x, q.x) && near(p.y, q.y); }
bool sameLine(const Line& l, const Line& m) {
  return (same(l.a, m.a) && same(l.b, m.b)) || (same(l.a, m.b) && same(l.b, m.a));
}
// Whether the point lies on the segment.
bool onSegment(const Point& p, const Line& l) {
  const double dx = l.b.x - l.a.x, dy = l.b.y - l.a.y, length = std::hypot(dx, dy);
  if (length < kNear)
    return same(p, l.a);
  const double along = ((p.x - l.a.x) * dx + (p.y - l.a.y) * dy) / length;
  const double across = ((p.x - l.a.x) * dy - (p.y - l.a.y) * dx) / length;
  return std::fabs(across) <= kNear && along >= -kNear && along <= length + kNear;
}
bool covered(const Point& p, const std::vector<Line>& segments) {
  return std::any_of(segments.begin(), segments.end(), [&](const Line& l) { return onSegment(p, l); });
}
// The polyline lies on the segments, checked at a hundred points of each
// of its pieces.
bool polylineCovered(const std::vector<Point>& points, const std::vector<Line>& segments) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    for (int k = 0; k <= 100; ++k) {
      const double t = k / 100.0;
      const Point p{points[i].x + (points[i + 1].x - points[i].x) * t,
                    points[i].y + (points[i + 1].y - points[i].y) * t};
      if (!covered(p, segments))
        return false;
    }
  return true;
}
std::vector<std::string> textsOf(const Drawn& drawn) {
  std::vector<std::string> texts;
  for (const Text& t : drawn.texts)
    texts.push_back(t.text);
  std::sort(texts.begin(), texts.end());
  return texts;
}
// The distinct values, each within the reach of another merged.
std::vector<double> distinct(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::vector<double> kept;
  for (double v : values)
    if (kept.empty() || !near(kept.back(), v))
      kept.push_back(v);
  return kept;
}
// A grid of lines alone, none oblique: the x of its vertical lines and the
// y of its horizontal ones.
bool gridOf(const std::vector<Line>& segments, std::vector<double>& xs, std::vector<double>& ys) {
  std::vector<double> x, y;
  for (const Line& l : segments) {
    if (near(l.a.x, l.b.x))
      x.push_back(l.a.x);
    else if (near(l.a.y, l.b.y))
      y.push_back(l.a.y);
    else
      return false;
  }
  xs = distinct(x);
  ys = distinct(y);
  return true;
}
// The cell of the grid (column, row from the top) the point lies in; -1s
// outside it.
std::pair<int, int> cellOf(const Point& p, const std::vector<double>& xs, const std::vector<double>& ys) {
  int column = -1, row = -1;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    if (p.x > xs[i] && p.x < xs[i + 1])
      column = int(i);
  for (std::size_t i = 0; i + 1 < ys.size(); ++i)
    if (p.y > ys[i] && p.y < ys[i + 1])
      row = int(ys.size() - 2 - i);
  return {column, row};
}

class HostAnnotations : public ExportCoreTest {
 protected:
  // The fixture of the kind imported into Tarven and exported to both
  // forms; what each file holds, the DWG as the engine reads it.
  std::vector<Drawn> roundTrip(const std::string& kind) {
    const fs::path drawing = path(kind + ".dxf"), document = path(kind + ".frw");
    qvtest::pythonOutput(kFixture, {kind, drawing.string()});
    const HostRun in = exportcore::importDrawing(path("hostroot"), drawing, document, path("import.log"));
    EXPECT_EQ(in.status, 0) << in.log;
    std::vector<Drawn> read;
    for (const char* form : {".dxf", ".dwg"}) {
      const fs::path target = path(kind + "-out" + form);
      const HostRun out = exportcore::exportDocument(path("hostroot"), document, target, path("export.log"));
      EXPECT_EQ(out.status, 0) << out.log;
      EXPECT_EQ(out.log.find("UNIMPLEMENTED"), std::string::npos) << out.log;
      fs::path dxf = target;
      if (std::string(form) == ".dwg") {
        dxf = path(kind + "-dwg.dxf");
        const std::string save = exportcore::dwgAsDxf(target, dxf);
        EXPECT_NE(save.find("save status: eOk"), std::string::npos) << save;
      }
      read.push_back(drawnOf(dxf));
      EXPECT_EQ(read.back().errors, "0") << form;
    }
    return read;
  }
};

TEST_F(HostAnnotations, ALeaderKeepsItsBranchShelfArrowAndText) {
  QV_REQUIRE_EZDXF();
  for (const Drawn& drawn : roundTrip("leader")) {
    SCOPED_TRACE(::testing::PrintToString(drawn.lines));
    // The branch and the shelf under the text run along the leader's
    // vertices; the arrow's two strokes meet at its first.
    EXPECT_TRUE(polylineCovered({{30, 30}, {20, 20}, {10, 20}}, drawn.segments));
    const Point tip{30, 30};
    const long strokes = std::count_if(drawn.segments.begin(), drawn.segments.end(), [&](const Line& l) {
      const bool ends = same(l.a, tip) || same(l.b, tip);
      return ends && !onSegment({25, 25}, l);
    });
    EXPECT_EQ(strokes, 2);
    EXPECT_EQ(textsOf(drawn), std::vector<std::string>{"NOTE"});
    // The text stands over the shelf.
    ASSERT_EQ(drawn.texts.size(), 1u);
    EXPECT_GT(drawn.texts[0].at.y, 20.0);
    EXPECT_TRUE(drawn.others.empty());
  }
}

TEST_F(HostAnnotations, AToleranceFrameKeepsItsCellsAndTheirTexts) {
  QV_REQUIRE_EZDXF();
  for (const Drawn& drawn : roundTrip("tolerance")) {
    SCOPED_TRACE(::testing::PrintToString(drawn.lines));
    std::vector<double> xs, ys;
    ASSERT_TRUE(gridOf(drawn.segments, xs, ys));
    // Two frames side by side from the frame's point: three upright edges.
    ASSERT_EQ(xs.size(), 3u);
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_NEAR(xs[0], 50, kNear);
    EXPECT_LT(ys[0], 50);
    EXPECT_GT(ys[1], 50);
    EXPECT_EQ(textsOf(drawn), (std::vector<std::string>{"0.05", "j"}));
    for (const Text& t : drawn.texts)
      EXPECT_EQ(cellOf(t.at, xs, ys), std::make_pair(t.text == "j" ? 0 : 1, 0)) << t.text;
    EXPECT_TRUE(drawn.others.empty());
  }
}

TEST_F(HostAnnotations, AMultilineKeepsItsElementLines) {
  QV_REQUIRE_EZDXF();
  // The standard style's elements half a unit either side of the base
  // line, mitred at the corner; no caps.
  const std::vector<Line> expected = {
      {{10, 10.5}, {39.5, 10.5}}, {{39.5, 10.5}, {39.5, 30}}, {{10, 9.5}, {40.5, 9.5}}, {{40.5, 9.5}, {40.5, 30}}};
  for (const Drawn& drawn : roundTrip("mline")) {
    SCOPED_TRACE(::testing::PrintToString(drawn.lines));
    ASSERT_EQ(drawn.segments.size(), expected.size());
    for (const Line& line : expected)
      EXPECT_TRUE(std::any_of(drawn.segments.begin(), drawn.segments.end(),
                              [&](const Line& l) { return sameLine(l, line); }))
          << line.a.x << "," << line.a.y << " " << line.b.x << "," << line.b.y;
    EXPECT_TRUE(drawn.texts.empty());
    EXPECT_TRUE(drawn.others.empty());
  }
}

TEST_F(HostAnnotations, ATableKeepsItsGridAndCellTexts) {
  QV_REQUIRE_EZDXF();
  for (const Drawn& drawn : roundTrip("table")) {
    SCOPED_TRACE(::testing::PrintToString(drawn.lines));
    std::vector<double> xs, ys;
    ASSERT_TRUE(gridOf(drawn.segments, xs, ys));
    // Columns 20 and 30 wide and rows 8 high from the corner (10, 50) down.
    ASSERT_EQ(xs.size(), 3u);
    ASSERT_EQ(ys.size(), 3u);
    for (auto [got, want] : {std::pair(xs[0], 10.0), std::pair(xs[1], 30.0), std::pair(xs[2], 60.0),
                             std::pair(ys[0], 34.0), std::pair(ys[1], 42.0), std::pair(ys[2], 50.0)})
      EXPECT_NEAR(got, want, kNear);
    EXPECT_EQ(textsOf(drawn), (std::vector<std::string>{"A", "B", "C", "D"}));
    for (const Text& t : drawn.texts) {
      const int n = t.text.empty() ? 0 : t.text[0] - 'A';
      EXPECT_EQ(cellOf(t.at, xs, ys), std::make_pair(n % 2, n / 2)) << t.text;
    }
    EXPECT_TRUE(drawn.others.empty());
  }
}

}  // namespace
