// The hatches, multilines, dimensions and multileaders of the shared DXF
// drawings read through the facade agree with an outside reader (ezdxf, run
// as a black box): loop kinds and vertices, pattern lines as a pattern file
// states them, gradients, multiline vertices, dimension definition points
// and leader-line vertices.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/OdDb2LineAngularDimension.h>
#include <QV/Wrapper/OdDb3PointAngularDimension.h>
#include <QV/Wrapper/OdDbAlignedDimension.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbDiametricDimension.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <QV/Wrapper/OdDbMLeader.h>
#include <QV/Wrapper/OdDbMline.h>
#include <QV/Wrapper/OdDbRadialDimension.h>
#include <QV/Wrapper/OdDbRotatedDimension.h>

#include "QvPython.h"
#include "QvTestData.h"
#include "support/FactLines.h"
#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::Fact;
using qvtest::factNumber;

// One fact a line: "H handle loops", "HV handle:i x y ..." (polyline loop),
// "HE handle:i kinds" (edge loop: L line, A arc, E ellipse, S spline),
// "HP handle:j angle bx by ox oy dashes" (pattern line at scale 1 and angle
// 0, offset along the line), "HG handle name angle" (gradient), "M handle
// x y z ..." (multiline vertices), "D handle kind points" (flat dimensions)
// and "ML handle:leader:line x y z ..." (multileader lines, up to the
// leader's landing point).
constexpr char kFacts[] = R"(import sys, math
import ezdxf
from ezdxf.math import Vec2
try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as error:
    print('UNREADABLE', type(error).__name__)
    sys.exit(0)
def num(v):
    return repr(float(v))
def out(*words):
    print('\t'.join(str(w) for w in words))
def turn(a):
    a = math.fmod(a, 2 * math.pi)
    return a + 2 * math.pi if a < -1e-12 else a
kinds = {'LineEdge': 'L', 'ArcEdge': 'A', 'EllipseEdge': 'E', 'SplineEdge': 'S'}
flat = lambda e: tuple(e.dxf.get('extrusion', (0, 0, 1))) == (0, 0, 1)
xyz = lambda p: [num(p[0]), num(p[1]), num(p[2])]
for e in doc.modelspace():
    t = e.dxftype()
    h = e.dxf.handle
    if t == 'HATCH':
        out('H', h, len(e.paths))
        for i, path in enumerate(e.paths):
            if type(path).__name__ == 'PolylinePath':
                words = []
                for v in path.vertices:
                    words += [num(v[0]), num(v[1])]
                out('HV', '%s:%d' % (h, i), *words)
            else:
                out('HE', '%s:%d' % (h, i), *[kinds.get(type(edge).__name__, '?') for edge in path.edges])
        if e.pattern and not e.dxf.solid_fill:
            scale = e.dxf.get('pattern_scale', 1.0)
            turned = math.radians(e.dxf.get('pattern_angle', 0.0))
            for j, line in enumerate(e.pattern.lines):
                a = math.radians(line.angle)
                offset = Vec2(line.offset).rotate(-a) / scale
                base = Vec2(line.base_point).rotate(-turned) / scale
                out('HP', '%s:%d' % (h, j), num(turn(a - turned)), num(base.x), num(base.y), num(offset.x),
                    num(offset.y), *[num(d / scale) for d in line.dash_length_items])
        if e.gradient is not None and e.gradient.kind == 1:
            out('HG', h, e.gradient.name, num(math.radians(e.gradient.rotation)))
    elif t == 'MLINE':
        words = []
        for v in e.vertices:
            words += xyz(v.location)
        out('M', h, *words)
    elif t == 'DIMENSION' and flat(e):
        d = e.dxf
        kind = e.dimtype
        points = {0: [d.defpoint2, d.defpoint3, d.defpoint], 1: [d.defpoint2, d.defpoint3, d.defpoint],
                  2: [d.defpoint2, d.defpoint3, d.get('defpoint4'), d.defpoint],
                  3: [d.get('defpoint4'), d.defpoint], 4: [d.defpoint, d.get('defpoint4')],
                  5: [d.defpoint2, d.defpoint3, d.get('defpoint4'), d.defpoint]}.get(kind)
        if points is not None and all(p is not None for p in points):
            words = []
            for p in points:
                words += xyz(p)
            out('D', h, kind, *words)
    elif t == 'MULTILEADER' and e.context is not None:
        for leader in e.context.leaders:
            for line in leader.lines:
                words = []
                for v in line.vertices:
                    words += xyz(v)
                # A line ends where its leader meets the landing.
                if leader.has_last_leader_line:
                    words += xyz(leader.last_leader_point)
                out('ML', '%s:%d:%d' % (h, leader.index, line.index), *words)
)";

// Upper-case hexadecimal without leading zeros, the form in which DXF handles are written, so that
// keys from both readers match: 0x2A7 becomes "2A7". Sixteen digits and the closing zero fit
// easily in the buffer.
std::string hexHandle(const OdDbHandle& handle) {
  char text[32];
  std::snprintf(text, sizeof text, "%lX", static_cast<unsigned long>(handle));
  return text;
}

// The same folding as `turn` in the script, and the two must stay alike. `fmod` keeps the sign, so
// -π/2 becomes 3π/2. A negative value within 1e-12 of zero is left as it is; otherwise rounding
// noise would turn 0 into almost 2π and the comparison would fail.
std::string turn(double angle) {
  double a = std::fmod(angle, 2 * M_PI);
  if (a < -1e-12)
    a += 2 * M_PI;
  return factNumber(a);
}

// Appends the coordinates as three separate words, in the order of the script's `xyz`.
void addPoint(std::vector<std::string>& words, const QVGePoint3d& p) {
  words.insert(words.end(), {factNumber(p.x), factNumber(p.y), factNumber(p.z)});
}

class Facts {
 public:
  // Kind and key together identify a fact, as in "HV 2A7:0", so the loops of one hatch stay apart.
  // A second fact with the same kind and key replaces the first.
  void put(const std::string& kind, const std::string& key, std::vector<std::string> words) {
    m_facts[kind + " " + key] = Fact{kind, key, std::move(words)};
  }
  // Looks up our fact with the kind and key of theirs; the words play no part. Gives null if there
  // is none, and otherwise a pointer into the map, valid as long as this object is.
  const Fact* find(const Fact& theirs) const {
    const auto found = m_facts.find(theirs.kind + " " + theirs.key);
    return found == m_facts.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, Fact> m_facts;
};

// Puts one fact for the number of loops, one for each loop by its kind, and one for each pattern
// line if the fill isn't solid. Loops and pattern lines are numbered from 0 as in the script, so
// both sides must list them in the same order.
void hatchFacts(OdDbHatch* hatch, const std::string& h, Facts& facts) {
  facts.put("H", h, {std::to_string(hatch->numLoops())});
  for (int i = 0; i < hatch->numLoops(); ++i) {
    const std::string key = h + ":" + std::to_string(i);
    // The loop type is a set of flags, so the polyline bit is tested by itself; comparing the
    // whole value would miss loops that carry further flags.
    if ((hatch->loopTypeAt(i) & OdDbHatch::kPolyline) != 0) {
      QVGePoint2dArray vertices;
      // Needed by this form of `getLoopAt` but not put into the fact, as the script writes only x
      // and y of each vertex.
      QVGeDoubleArray bulges;
      hatch->getLoopAt(i, vertices, bulges);
      std::vector<std::string> words;
      for (const QVGePoint2d& v : vertices)
        words.insert(words.end(), {factNumber(v.x), factNumber(v.y)});
      facts.put("HV", key, words);
      continue;
    }
    // A loop that isn't a polyline is read through the other form of `getLoopAt`, which gives its
    // edges as curves. Only their kinds and order are compared, not their geometry.
    OdArray<QVGeCurve2d*> edges;
    hatch->getLoopAt(i, edges);
    std::vector<std::string> words;
    for (const QVGeCurve2d* edge : edges)
      switch (edge->type()) {
        case QVGe::kLineSeg2d: words.push_back("L"); break;
        case QVGe::kCircArc2d: words.push_back("A"); break;
        case QVGe::kEllipArc2d: words.push_back("E"); break;
        // Whatever isn't a line, circular arc or elliptical arc counts as a spline, while the
        // script writes "?" for an edge class it doesn't know.
        default: words.push_back("S"); break;
      }
    facts.put("HE", key, words);
  }
  // Solid fills are left out here and in the script alike.
  if (!hatch->isSolidFill()) {
    const OdArray<OdHatchPatternLine> lines = hatch->getPattern();
    for (unsigned j = 0; j < lines.size(); ++j) {
      const OdHatchPatternLine& line = lines[j];
      // The order must be that of the script's "HP" line: angle, base point, offset, then the
      // dashes. The script divides out the hatch's scale and angle, so the facade's values are
      // used as they come and are expected to be the unscaled ones. An offset of 0.125 in the
      // pattern stays 0.125 even if the hatch has scale 2.
      std::vector<std::string> words{turn(line.m_dLineAngle), factNumber(line.m_basePoint.x),
                                     factNumber(line.m_basePoint.y), factNumber(line.m_patternOffset.x),
                                     factNumber(line.m_patternOffset.y)};
      for (double dash : line.m_dashes)
        words.push_back(factNumber(dash));
      facts.put("HP", h + ":" + std::to_string(j), words);
    }
  }
}

// Drops all but the low byte of each character, so it is exact only for plain ASCII text. It
// serves here for the gradient's name.
std::string narrow(const OdString& text) {
  std::string out;
  for (const wchar_t* c = text.c_str(); *c != 0; ++c)
    out += static_cast<char>(*c);
  return out;
}

void dimensionFacts(OdDbDimension* dimension, const std::string& h, Facts& facts) {
  std::vector<std::string> words;
  // Writes the kind first and then the points, as the script does. It fills `words` by reference,
  // so just one branch below may call it.
  auto points = [&](int kind, std::initializer_list<QVGePoint3d> list) {
    words.push_back(std::to_string(kind));
    for (const QVGePoint3d& p : list)
      addPoint(words, p);
  };
  // The numbers are the script's dimension kinds, and each list follows its order of definition
  // points. Kind 3 starts with the chord point and ends with the far one, whereas kind 4 starts
  // with the centre. Any other class returns without a fact.
  if (auto* r = dynamic_cast<OdDbRotatedDimension*>(dimension))
    points(0, {r->xLine1Point(), r->xLine2Point(), r->dimLinePoint()});
  else if (auto* a = dynamic_cast<OdDbAlignedDimension*>(dimension))
    points(1, {a->xLine1Point(), a->xLine2Point(), a->dimLinePoint()});
  else if (auto* l = dynamic_cast<OdDb2LineAngularDimension*>(dimension))
    points(2, {l->xLine1Start(), l->xLine1End(), l->xLine2Start(), l->xLine2End()});
  else if (auto* d = dynamic_cast<OdDbDiametricDimension*>(dimension))
    points(3, {d->chordPoint(), d->farChordPoint()});
  else if (auto* rad = dynamic_cast<OdDbRadialDimension*>(dimension))
    points(4, {rad->center(), rad->chordPoint()});
  else if (auto* p = dynamic_cast<OdDb3PointAngularDimension*>(dimension))
    points(5, {p->xLine1Point(), p->xLine2Point(), p->centerPoint(), p->arcPoint()});
  else
    return;
  facts.put("D", h, words);
}

void leaderFacts(OdDbMLeader* leader, const std::string& h, Facts& facts) {
  OdArray<int> roots;
  leader->getLeaderIndexes(roots);
  for (int root : roots) {
    OdArray<int> lines;
    leader->getLeaderLineIndexes(root, lines);
    for (int line : lines) {
      // Starts at 0, so a call that leaves it untouched results in a fact without points and no
      // vertex is read.
      int count = 0;
      leader->numVertices(line, count);
      std::vector<std::string> words;
      // The script adds the leader's last point to a line's own vertices, so the facade's vertices
      // are expected to end with that landing point as well.
      for (int i = 0; i < count; ++i) {
        QVGePoint3d p;
        leader->getVertex(line, i, p);
        addPoint(words, p);
      }
      facts.put("ML", h + ":" + std::to_string(root) + ":" + std::to_string(line), words);
    }
  }
}

// Goes once through the model space, as the script does, and sorts entities by class. Entities of
// other classes give no fact.
Facts facadeFacts(const OdDbDatabasePtr& db) {
  Facts facts;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    // The iterator can give null at a position, and the handle can't be asked for without an
    // entity.
    if (entity.isNull())
      continue;
    const std::string h = hexHandle(entity->getDbHandle());
    if (auto* hatch = dynamic_cast<OdDbHatch*>(entity.get())) {
      hatchFacts(hatch, h, facts);
      // A gradient is put in addition to the hatch's loops, with its angle in radians; the script
      // converts its degrees to match.
      if (hatch->isGradient())
        facts.put("HG", h, {narrow(hatch->gradientName()), factNumber(hatch->gradientAngle())});
    } else if (auto* mline = dynamic_cast<OdDbMline*>(entity.get())) {
      std::vector<std::string> words;
      for (int i = 0; i < mline->numVertices(); ++i)
        addPoint(words, mline->vertexAt(i));
      facts.put("M", h, words);
    } else if (auto* dimension = dynamic_cast<OdDbDimension*>(entity.get())) {
      dimensionFacts(dimension, h, facts);
    } else if (auto* leader = dynamic_cast<OdDbMLeader*>(entity.get())) {
      leaderFacts(leader, h, facts);
    }
  }
  return facts;
}

class OutsideAnnotations : public qvtest::PoolTest, public ::testing::WithParamInterface<qvtest::Drawing> {
 protected:
  // Only the services are made here, since each drawing is read inside the test, where a failed
  // read can be turned into a skip.
  void SetUp() override {
    PoolTest::SetUp();
    wrpMemoryInit();
    services = std::make_unique<ExHostAppServices>();
  }
  void TearDown() override {
    services.reset();
    PoolTest::TearDown();
  }
  std::unique_ptr<ExHostAppServices> services;
};

TEST_P(OutsideAnnotations, FacadeAndEzdxfAgree) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QV_REQUIRE_EZDXF();
  const std::string path = d.fullPath();
  // Declared outside the `try`, as the drawing is used long after the read.
  OdDbDatabasePtr db;
  // A drawing the engine can't read is skipped and not failed: this test compares two readers and
  // has nothing to compare then.
  try {
    db = services->readFile(OdString(std::filesystem::path(path).wstring().c_str()));
  } catch (const OdError& error) {
    GTEST_SKIP() << "the engine does not read it: " << error.what();
  }
  const std::vector<std::string> lines = qvtest::pythonOutput(kFacts, {path});
  // The script reports an unreadable drawing as its first line and exits normally, so the output
  // must be looked at. `GTEST_SKIP` leaves the test at once, hence the `free` before it.
  if (!lines.empty() && lines.front().rfind("UNREADABLE", 0) == 0) {
    db->free();
    GTEST_SKIP() << "ezdxf does not read it: " << lines.front();
  }
  // Predefined patterns of a drawing without its lines come from the
  // engine's libraries for the drawing's measurement.
  services->engineServices()->setWorkingDatabase(dynamic_cast<QVDbDatabase*>(db->engineObject()));
  // Collected after the working database is set, because reading a predefined pattern can depend
  // on it.
  const Facts ours = facadeFacts(db);
  // The comparison runs one way: each fact from ezdxf must be found through the facade, while
  // facts that only the facade has are not reported.
  for (const std::string& line : lines) {
    const Fact theirs = qvtest::parseFact(line);
    const Fact* found = ours.find(theirs);
    // Filled by `sameFactWords` with the reason when words differ. Numbers may differ by the
    // tolerance of 1e-9. The failures don't end the test, so one run lists all differences and
    // still reaches the clean-up below.
    std::string why;
    if (found == nullptr)
      ADD_FAILURE() << "missing through the facade: " << line;
    else if (!qvtest::sameFactWords(found->words, theirs.words, 1e-9, why))
      ADD_FAILURE() << line << ": " << why;
  }
  // Cleared before the drawing is freed, so that the services don't keep a pointer to it.
  services->engineServices()->setWorkingDatabase(nullptr);
  db->free();
}

// Picks the drawings by their description, as a case-sensitive search for any of the words. DXF
// only, because that is the format ezdxf reads directly.
bool holdsAnnotations(const qvtest::Drawing& d) {
  if (d.type != "DXF")
    return false;
  for (const char* word : {"HATCH", "MLINE", "DIMENSION", "MULTILEADER", "mixed example drawing"})
    if (d.description.find(word) != std::string::npos)
      return true;
  return false;
}

// Makes one test for each drawing that passes the filter, so a skip or failure concerns that
// drawing alone.
INSTANTIATE_TEST_SUITE_P(Shared, OutsideAnnotations, ::testing::ValuesIn(qvtest::drawingCases(holdsAnnotations)),
                         qvtest::DrawingName());

}  // namespace
