// The hatches of the shared drawings: every one read as a hatch object, and
// its loops, edges, seed points, pattern lines and gradient the same after a
// DWG save (AC1032, and AC1018 for older files) and a DXF save (AC1032, and
// AC1015 for the gradient drawing) read back: values to 1e-9, arc senses
// and every count kept; and the lines of every predefined pattern hatch
// of every drawing against the built-in libraries.
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbHatch.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GeSegmentChain2d.h>

#include "Hatch/DbHatchImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/PythonRun.h"

#include <QV/Logger/Log.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Scaled by 1 + |value| where two reals are compared, so it is an absolute bound near zero and a
// relative one for large values: a coordinate of 1e6 may move by about 1e-3.
constexpr double kTolerance = 1e-9;

// A hatch as numbers: the counts, flags and codes exactly, the reals to
// the tolerance.
struct HatchValues {
  // The gradient flag has to stay the first item: the save test reads exact.front() to learn
  // whether a drawing holds a gradient.
  std::vector<long long> exact;
  // Kept apart from the exact items, since only these may differ by rounding. Position alone tells
  // what a real stands for, so both sides have to be filled by the same sequence of calls.
  std::vector<double> reals;

  void put(double value) { reals.push_back(value); }
  void put(const QVGePoint2d& p) {
    put(p.x);
    put(p.y);
  }
  void put(const QVGeVector2d& v) {
    put(v.x);
    put(v.y);
  }
  void count(long long value) { exact.push_back(value); }
};

// Adds one boundary edge. The DXF edge number picks the class for the unchecked static_cast, so
// the number and the curve's real type have to agree.
void putEdge(HatchValues& values, const QVGeCurve2d* curve) {
  const int code = Loop::dxfNumberCurve(curve);
  // Recorded before the geometry, so an edge that came back as another kind shows up as a
  // differing code and not just as shifted reals.
  values.count(code);
  switch (code) {
    case Loop::kLineEdge: {
      const auto* line = static_cast<const QVGeLineSeg2d*>(curve);
      values.put(line->startPoint());
      values.put(line->endPoint());
      break;
    }
    case Loop::kArcEdge: {
      const auto* arc = static_cast<const QVGeCircArc2d*>(curve);
      values.put(arc->center());
      values.put(arc->radius());
      // Angles from the X axis, not from the arc's own reference vector: an arc rebuilt on another
      // reference but lying in the same place still compares equal.
      values.put(arc->startAngFromXAxis());
      values.put(arc->endAngFromXAxis());
      // The same centre, radius and angles describe a different curve in the other sense, so the
      // sense is compared exactly.
      values.count(arc->isClockWise() ? 1 : 0);
      break;
    }
    case Loop::kEllipseEdge: {
      const auto* arc = static_cast<const QVGeEllipArc2d*>(curve);
      values.put(arc->center());
      values.put(arc->majorAxis());
      values.put(arc->majorRadius());
      values.put(arc->minorRadius());
      values.put(arc->startAng());
      values.put(arc->endAng());
      values.count(arc->isClockWise() ? 1 : 0);
      break;
    }
    // Every code other than the three above is cast to a spline without a check; a further edge
    // kind needs its own case ahead of this one.
    default: {
      const auto* spline = static_cast<const QVGeNurbCurve2d*>(curve);
      int degree = 0;
      bool rational = false;
      bool periodic = false;
      QVGeKnotVector knots;
      QVGePoint2dArray points;
      QVGeDoubleArray weights;
      spline->getDefinitionData(degree, rational, periodic, knots, points, weights);
      values.count(degree);
      values.count(rational);
      values.count(periodic);
      values.count(knots.length());
      for (int i = 0; i < knots.length(); ++i)
        values.put(knots[i]);
      values.count(points.size());
      for (const QVGePoint2d& p : points)
        values.put(p);
      // The weights add no count of their own. A spline that loses them is caught by the total
      // number of reals, which has to match before the values are compared.
      for (double w : weights)
        values.put(w);
      // Only the number of fit points is compared, not their positions or the end tangents.
      values.count(spline->numFitPoints());
      break;
    }
  }
}

// Flattens a hatch into numbers and returns true; for an object of another class it returns false
// and leaves `values` untouched.
bool hatchValues(const QVDbObject* object, HatchValues& values) {
  const auto* hatch = dynamic_cast<const QVDbHatch*>(object);
  if (hatch == nullptr)
    return false;
  const QVDbHatchImpl* impl = QVDbHatchImpl::getImpl(hatch);
  // Has to remain the first count, because the save test takes the front item as the gradient
  // flag.
  values.count(impl->isGradient);
  values.count(impl->solidFill);
  values.count(impl->associative);
  values.count(impl->hatchStyle);
  values.count(impl->patternType);
  values.count(impl->patternDouble);
  // DXF names every solid fill "SOLID", whatever its suffix.
  if (!impl->solidFill)
    for (wchar_t ch : std::wstring(impl->patternName.c_str()))
      values.count(ch);
  values.put(impl->elevation);
  values.put(impl->normal.x);
  values.put(impl->normal.y);
  values.put(impl->normal.z);
  // Angle and scale are left out for a solid fill, so a save that changes them there is not
  // reported.
  if (!impl->solidFill) {
    values.put(impl->angle);
    values.put(impl->patternScale);
  }
  values.count(impl->loops.size());
  for (const Loop& loop : impl->loops) {
    values.count(loop.loopType);
    // Only how many source objects the loop refers to is compared, not which ones.
    values.count(loop.assocObjIds.size());
    // A loop gives its chain if it has one, otherwise its edges. One with neither adds just its
    // type and its object count.
    if (const QVGeSegmentChain2d* chain = loop.chain()) {
      values.count(chain->isClosed());
      values.count(chain->getVertices().size());
      for (const QVGePoint2d& p : chain->getVertices())
        values.put(p);
      // A vertex without a bulge counts as 0.0, so a chain of four vertices and no bulges equals
      // one with four zero bulges. The DXF writer drops bulges that are all zero, which would
      // otherwise read as a difference.
      for (unsigned i = 0; i < chain->getVertices().size(); ++i)
        values.put(i < chain->getBulges().size() ? chain->getBulges()[i] : 0.0);
    } else if (const QVGeCurve2dArray* edges = loop.edges()) {
      values.count(edges->size());
      for (const QVGeCurve2d* curve : *edges)
        putEdge(values, curve);
    }
  }
  values.count(impl->seedPoints.size());
  for (const QVGePoint2d& seed : impl->seedPoints)
    values.put(seed);
  // Solid fills file no pattern lines, whatever a DXF file held.
  const QVHatchPattern none;
  // Both operands are const objects, so this binds a reference and copies nothing; `none` has to
  // live as long as `lines` does.
  const QVHatchPattern& lines = impl->solidFill ? none : impl->patternLines;
  values.count(lines.size());
  for (const QVHatchPatternLine& line : lines) {
    values.put(line.angle);
    values.put(line.basePoint);
    values.put(line.offset);
    values.count(line.dashes.size());
    for (double dash : line.dashes)
      values.put(dash);
  }
  if (impl->isGradient) {
    values.put(impl->gradientShift);
    values.put(impl->colorTint);
    values.count(impl->singleColorGradient);
    // The number of colours is exact, while the gradient values below have no count and rely on
    // the total number of reals.
    values.count(impl->gradientColors.size());
    for (const QVCmColor& color : impl->gradientColors)
      values.count(color.color());
    for (double value : impl->gradientValues)
      values.put(value);
    for (wchar_t ch : std::wstring(impl->gradientName.c_str()))
      values.count(ch);
  }
  return true;
}

// Keyed by handle, which is what pairs a hatch with its copy after a save: the comparison holds
// only if the saves keep the handles.
std::map<std::uint64_t, HatchValues> hatchesOf(QVDbDatabase& db) {
  return qvtest::handleObjectFields<HatchValues>(db, hatchValues);
}

// The fatal checks leave only this function; the calling test goes on with its next version.
void expectSameHatches(const std::map<std::uint64_t, HatchValues>& before,
                       const std::map<std::uint64_t, HatchValues>& after, const std::string& save) {
  // Equal sizes, together with finding each earlier handle below, prove that both sides hold the
  // same set of hatches.
  ASSERT_EQ(after.size(), before.size()) << save;
  for (const auto& entry : before) {
    const auto found = after.find(entry.first);
    ASSERT_NE(found, after.end()) << save << " " << std::hex << entry.first;
    const std::vector<long long>& was = entry.second.exact;
    const std::vector<long long>& is = found->second.exact;
    // Finds the first differing item so that the message can name it. With {0, 1, 5} before and
    // {0, 1} after, it stops at 2 and reports "5 read -1", where -1 stands for past the end.
    size_t first = 0;
    while (first < was.size() && first < is.size() && was[first] == is[first])
      ++first;
    EXPECT_TRUE(first == was.size() && first == is.size())
        << save << " " << std::hex << entry.first << std::dec << ": counts and codes differ from item " << first
        << " (" << (first < was.size() ? was[first] : -1) << " read " << (first < is.size() ? is[first] : -1) << ")";
    // Fatal, because the loop below indexes both lists by the length of the earlier one.
    ASSERT_EQ(found->second.reals.size(), entry.second.reals.size()) << save << " " << std::hex << entry.first;
    for (size_t i = 0; i < entry.second.reals.size(); ++i) {
      const double a = entry.second.reals[i];
      const double b = found->second.reals[i];
      // For a value of 1000 the allowance is 1.001e-6. The first miss ends the comparison of the
      // whole drawing.
      ASSERT_NEAR(b, a, kTolerance * (1.0 + std::fabs(a))) << save << " " << std::hex << entry.first << " value " << i;
    }
  }
}

// Tells whether the object's extension dictionary has an ACAD_XREC_ROUNDTRIP entry. An object
// whose dictionary cannot be opened counts as having none.
bool hasRoundTripRecord(const QVDbObject* object) {
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForRead);
  QVDbObjectId id;
  return dictionary != nullptr && dictionary->getAt(L"ACAD_XREC_ROUNDTRIP", id) == QVDB::eOk;
}

// The HATCH entities of a DXF file, each as its text.
std::vector<std::string> hatchTexts(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  // Trimmed, because group codes may be padded with blanks and are compared as plain text below.
  for (std::string line; std::getline(in, line);)
    lines.push_back(qvtest::detail::trim(line));
  std::vector<std::string> found;
  // A DXF file is pairs of lines, a group code and then its value. Going two at a time keeps them
  // apart, so a value that happens to be "0" is not taken for the start of an entity.
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    if (lines[i] != "0" || lines[i + 1] != "HATCH")
      continue;
    std::string text;
    size_t j = i;
    // The body runs once before the test, because the hatch's own first pair also has code 0 and
    // would end the loop at once. It then runs up to the next code 0, where the following entity
    // starts.
    do {
      text += lines[j] + "\n" + lines[j + 1] + "\n";
      j += 2;
    } while (j + 1 < lines.size() && lines[j] != "0");
    found.push_back(text);
  }
  return found;
}

bool namesHatchDrawing(const qvtest::Drawing& d) {
  // Version codes have the same length, so comparing them as text puts them in order: "AC1009" is
  // below "AC1014".
  if ((d.type != "DWG" && d.type != "DXF") || d.version < "AC1014")
    return false;
  // Without a slash find_last_of gives npos, and adding 1 wraps it to 0, so the whole path is
  // taken as the name.
  const std::string name = d.path.substr(d.path.find_last_of('/') + 1);
  for (const char* start : {"hatches_", "hatch_", "clockwise_arcs_hatch", "transform_hatch_pattern", "example_", "TS1.",
                            "gh109_1.", "HatchG."})
    if (name.rfind(start, 0) == 0)
      return true;
  return false;
}

class HatchDrawings : public qvtest::DrawingSaves {
 protected:
  HatchDrawings() : DrawingSaves("qv_hatch_drawings_") {}

  // The DXF counterpart of the DWG round trip. The file is named by the version's number, so a
  // second save in the same version overwrites the first. A read that ends in eDwgNeedsRecovery
  // still counts as a read.
  void saveDxfAndReadBack(QVDbDatabase& source, QVDB::AcDbDwgVersion version, QVDbDatabase& copy) {
    const std::filesystem::path saved = dir / ("hatches_" + std::to_string(version) + ".dxf");
    ASSERT_EQ(source.dxfOut(saved.wstring().c_str(), 16, version), QVDB::eOk);
    const QVDB::ErrorStatus read = copy.ReadFile(saved.wstring().c_str());
    ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  }
};

TEST_P(HatchDrawings, EveryHatchIsAnObjectAndKeepsItsBoundaryPatternAndGradientThroughSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(source, d);
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  // Taken once, before any save. Each copy is compared with this first reading, so a save that
  // altered the source would show in the saves after it.
  const std::map<std::uint64_t, HatchValues> before = hatchesOf(source);
  // A negative result means that the description gives no number of hatches; then the word "hatch"
  // in it merely asks for at least one.
  const int listed = qvtest::manifestCount(d.description, "HATCH");
  // The manifest counts the model space's entities; blocks may hold more.
  if (listed >= 0) {
    EXPECT_GE(static_cast<int>(before.size()), listed);
  } else if (d.description.find("hatch") != std::string::npos) {
    EXPECT_FALSE(before.empty());
  }
  RecordProperty("hatches", std::to_string(before.size()));
  if (before.empty())
    return;

  // Each copy comes from a save of the source itself, not of the previous copy, so a difference
  // belongs to the version named in the message.
  for (int version : saveVersions(source)) {
    QVDbDatabase copy(false, true);
    saveAndReadBack(source, version, copy);
    expectSameHatches(before, hatchesOf(copy), "DWG " + std::to_string(version));
  }
  bool gradient = false;
  // The front item is the gradient flag that hatchValues puts first.
  for (const auto& entry : before)
    gradient = gradient || entry.second.exact.front() != 0;
  std::vector<QVDB::AcDbDwgVersion> dxfVersions = {QVDB::kDHL_1032};
  // The older DXF version joins in only when the drawing has a gradient, and the same gradient
  // values have to come back through it.
  if (gradient)
    dxfVersions.push_back(QVDB::kDHL_1015);
  for (QVDB::AcDbDwgVersion version : dxfVersions) {
    QVDbDatabase copy(false, true);
    saveDxfAndReadBack(source, version, copy);
    expectSameHatches(before, hatchesOf(copy), "DXF " + std::to_string(version));
    // Whatever a save put into the file to carry values across, reading it back must not leave a
    // round-trip entry on a hatch.
    qvtest::forEachHandleObject(copy, [&](std::uint64_t handle, QVDbObject* object) {
      if (dynamic_cast<QVDbHatch*>(object) != nullptr) {
        EXPECT_FALSE(hasRoundTripRecord(object)) << version << " " << std::hex << handle;
      }
    });
  }
  if (gradient) {
    // The old version's save changed the hatches for its file only: a new
    // save writes them as a first one did.
    const std::vector<std::string> first = hatchTexts(dir / "hatches_33.dxf");
    // The texts of the first save are already in memory here; the save below writes over the file
    // they came from.
    QVDbDatabase again(false, true);
    saveDxfAndReadBack(source, QVDB::kDHL_1032, again);
    EXPECT_EQ(hatchTexts(dir / "hatches_33.dxf"), first);
    // Without this, two files in which no hatch was found would compare equal.
    EXPECT_FALSE(first.empty());
  }
}

// Prints, after the audit, one line per hatch: its handle, then per loop
// "path type n", "edges type n" or "pattern" lines of the pattern.
constexpr char kEzdxfHatches[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
if auditor.errors:
    print('AUDIT', ' | '.join('%s %s' % (e.code, e.message) for e in auditor.errors[:5]))
    sys.exit(1)
out = open(sys.argv[2], 'w')
for hatch in doc.entitydb.values():
    if hatch.dxftype() != 'HATCH':
        continue
    parts = [hatch.dxf.handle.upper(), str(hatch.dxf.solid_fill)]
    for path in hatch.paths:
        if path.type == ezdxf.entities.BoundaryPathType.POLYLINE:
            parts.append('p%d:%d' % (path.path_type_flags, len(path.vertices)))
        else:
            parts.append('e%d:%s' % (path.path_type_flags, ''.join(str(int(e.type)) for e in path.edges)))
    lines = hatch.pattern.lines if hatch.pattern is not None else []
    parts.append('l%d' % len(lines))
    out.write(' '.join(parts) + '\n')
)";

// The same summary from the engine's hatch.
std::string summary(std::uint64_t handle, const QVDbHatchImpl* impl) {
  // Has to give exactly the text the script writes. An unfilled hatch 1A2 with one polyline loop
  // of type 7 and four vertices and one pattern line gives "1A2 0 p7:4 l1".
  std::ostringstream out;
  // Upper case to match the script's upper(); back to decimal right away, since the loop types and
  // counts that follow are decimal.
  out << std::uppercase << std::hex << handle << std::dec << " " << (impl->solidFill ? 1 : 0);
  for (const Loop& loop : impl->loops) {
    if (loop.isPolyline()) {
      // A polyline loop without a chain counts as zero vertices.
      out << " p" << loop.loopType << ":" << (loop.chain() != nullptr ? loop.chain()->getVertices().size() : 0u);
    } else {
      // The edge numbers run together without separators: a line, an arc and a line in a loop of
      // type 1 give "e1:121".
      out << " e" << loop.loopType << ":";
      if (loop.edges() != nullptr)
        for (const QVGeCurve2d* curve : *loop.edges())
          out << static_cast<int>(Loop::dxfNumberCurve(curve));
    }
  }
  // A solid fill reports no lines even if the object holds some.
  out << " l" << (impl->solidFill ? 0u : impl->patternLines.size());
  return out.str();
}

// Adds nothing to its base; a class of its own lets this slower check run over a shorter list of
// drawings.
class EzdxfHatches : public HatchDrawings {};

TEST_P(EzdxfHatches, AnOutsideReaderFindsTheSameLoopsEdgesAndLines) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QV_REQUIRE_EZDXF();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(source, d);
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  std::vector<std::string> expected;
  qvtest::forEachHandleObject(source, [&](std::uint64_t handle, QVDbObject* object) {
    if (const auto* hatch = dynamic_cast<const QVDbHatch*>(object))
      expected.push_back(summary(handle, QVDbHatchImpl::getImpl(hatch)));
  });
  // Two empty lists would agree, so the drawing has to hold a hatch.
  ASSERT_FALSE(expected.empty());
  const std::filesystem::path saved = dir / "ezdxf.dxf";
  const std::filesystem::path listed = dir / "ezdxf.txt";
  ASSERT_EQ(source.dxfOut(saved.wstring().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  // Stops here if the script failed; otherwise a missing list would be read as an empty one and
  // the real cause hidden behind a mismatch.
  ASSERT_NO_FATAL_FAILURE(
      qvtest::runPython(kEzdxfHatches, qvtest::quote(saved.string()) + " " + qvtest::quote(listed.string())));
  std::ifstream in(listed);
  std::vector<std::string> found;
  for (std::string line; std::getline(in, line);)
    found.push_back(line);
  // The two sides may list the hatches in different orders, so both are sorted and compared as
  // sets of lines.
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
}

bool namesEzdxfDrawing(const qvtest::Drawing& d) {
  for (const char* path : {"examples_dxf/hatches_1.dxf", "examples_dxf/hatches_2.dxf",
                           "examples_dxf/transform_hatch_pattern.dxf", "test-data/2004/HatchG.dwg",
                           "test-data/example_2000.dwg"})
    if (d.path.size() >= std::strlen(path) && d.path.compare(d.path.size() - std::strlen(path), std::string::npos, path) == 0)
      return true;
  return false;
}

INSTANTIATE_TEST_SUITE_P(Shared, EzdxfHatches, ::testing::ValuesIn(qvtest::drawingCases(namesEzdxfDrawing)),
                         qvtest::DrawingName());

INSTANTIATE_TEST_SUITE_P(Shared, HatchDrawings, ::testing::ValuesIn(qvtest::drawingCases(namesHatchDrawing)),
                         qvtest::DrawingName());

}  // namespace

namespace {

// The built-in libraries against the pattern hatches of the shared
// drawings: every predefined pattern hatch whose pattern the libraries
// hold has the library's lines placed at its scale and angle (those of the
// drawing's MEASUREMENT or of the other library, for a hatch made under
// the other setting).
class HatchPatternDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

// Absolute, unlike kTolerance, and used for angles in radians as well as for lengths.
constexpr double kLineTolerance = 1e-9;
constexpr double kTwoPi = 6.283185307179586;

// Hatches whose lines were laid at another scale or angle than the hatch
// records (a transformation applied after the lines were laid, or a scale
// set without laying them again): each follows its library at the scale
// and angle given here, and at its own at neither.
struct LaidElsewhere {
  const char* file;
  std::uint64_t handle;
  // Which library to use, as an index into the test's two-element arrays: 0 or 1, like
  // MEASUREMENT.
  int measurement;
  double scale;
  // In degrees here; turned into radians where the entry is used.
  double degrees;
};
// An entry is binding: when its file runs, the handle has to be met as a pattern hatch, must not
// follow a library at its recorded scale and angle, and must follow the given one. The same
// drawing as DWG and DXF needs two entries.
const LaidElsewhere kLaidElsewhere[] = {
    {"transform_hatch_pattern.dxf", 0x4e, 1, 0.5, 0.0},   // ANGLE recorded at 0.25
    {"transform_hatch_pattern.dxf", 0x1c2, 1, 0.5, 0.0},  // ANGLE recorded at 0.25
    {"transform_hatch_pattern.dxf", 0x1d8, 1, 1.0, 30.0},  // ANGLE recorded at 0.5
    {"gh109_1.dwg", 0x5de, 1, 50.0, 0.0},                  // ANSI31 recorded at 100, imperial drawing
    {"gh109_1.dxf", 0x5de, 1, 50.0, 0.0},
};

// The residue of `step` after whole steps of the family: across, the
// line spacing; along, the dash period (any shift along a solid line).
double offLattice(const QVHatchPatternLine& family, const QVGeVector2d& step) {
  const QVGeVector2d along(std::cos(family.angle), std::sin(family.angle));
  const QVGeVector2d across(-along.y, along.x);
  double a = step.dotProduct(along);
  double c = step.dotProduct(across);
  const double spacingAlong = family.offset.dotProduct(along);
  const double spacing = family.offset.dotProduct(across);
  // Lines without spacing cannot be divided by it; the distance across then stays whole and counts
  // in full.
  if (std::fabs(spacing) > kLineTolerance) {
    const double k = std::round(c / spacing);
    c -= k * spacing;
    // Each step to a neighbouring line also slides along it by the offset's other component. That
    // slide has to go before the dash period is taken out.
    a -= k * spacingAlong;
  }
  double period = 0.0;
  // Gaps are negative dashes, so the period is the sum of absolute lengths: 1 and -1 give 2.
  for (double dash : family.dashes)
    period += std::fabs(dash);
  a = period > kLineTolerance ? a - std::round(a / period) * period : 0.0;
  return std::max(std::fabs(a), std::fabs(c));
}

// Whether the file's lines are the library's placed: angles, offsets and
// dashes within the tolerance, base points after one translation common to
// all lines (the pattern origin, which the files do not record) and up to
// whole steps of each family. `why` tells the first difference.
bool followsLibrary(const QVHatchPattern& file, QVHatchPattern library, double scale, double angle,
                    std::string& why) {
  // Works on this function's own copy of the library, so the caller can try the same lines again
  // at another scale and angle.
  applyScaleAndRotation(library, QVGePoint2d(), scale, angle);
  if (file.size() != library.size()) {
    why = std::to_string(file.size()) + " lines, the library " + std::to_string(library.size());
    return false;
  }
  for (unsigned i = 0; i < file.size(); ++i) {
    const QVHatchPatternLine& f = file[i];
    const QVHatchPatternLine& l = library[i];
    const std::string line = "line " + std::to_string(i) + ": ";
    // The remainder lies between -pi and pi, so angles of 0 and of a full turn agree. Opposite
    // directions do not.
    if (std::fabs(std::remainder(f.angle - l.angle, kTwoPi)) > kLineTolerance) {
      why = line + "angle";
      return false;
    }
    if (!f.offset.isEqualTo(l.offset, QVGeTol(kLineTolerance))) {
      why = line + "offset";
      return false;
    }
    if (f.dashes.size() != l.dashes.size()) {
      why = line + "dash count";
      return false;
    }
    for (unsigned j = 0; j < f.dashes.size(); ++j)
      if (std::fabs(f.dashes[j] - l.dashes[j]) > kLineTolerance) {
        why = line + "dash " + std::to_string(j);
        return false;
      }
    const QVGeVector2d shift = (f.basePoint - l.basePoint) - (file[0].basePoint - library[0].basePoint);
    if (offLattice(l, shift) > kLineTolerance) {
      why = line + "base point";
      return false;
    }
  }
  return true;
}

std::string hexOf(std::uint64_t value) {
  std::ostringstream out;
  out << std::hex << value;
  return out.str();
}

// The pattern without a style suffix.
QVDB::String bareName(const QVDB::String& name) {
  const std::wstring text(name.c_str());
  // Four characters at least, so that something remains once the suffix is cut: "ANSI31,_O"
  // becomes "ANSI31", while ",_I" alone stays as it is.
  if (text.size() >= 4 && (text.compare(text.size() - 3, 3, L",_I") == 0 || text.compare(text.size() - 3, 3, L",_O") == 0))
    return QVDB::String(text.substr(0, text.size() - 3).c_str());
  return name;
}

TEST_P(HatchPatternDrawings, LibraryPatternsPlacedAtTheHatchsScaleAndAngleAreTheFilesLines) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(source, d);
  // Files the engine refuses hold no hatch to compare; their reading is
  // checked elsewhere.
  if (read != QVDB::eOk && read != QVDB::eDwgNeedsRecovery)
    return;
  const std::string file = d.path.substr(d.path.find_last_of('/') + 1);
  // Any value but 0 becomes 1, because it indexes the two-element arrays below.
  const int measurement = source.getMEASUREMENT() == 0 ? 0 : 1;
  int compared = 0;
  int otherLibrary = 0;
  std::set<std::uint64_t> laidElsewhere;
  qvtest::forEachHandleObject(source, [&](std::uint64_t handle, QVDbObject* object) {
    auto* hatch = dynamic_cast<QVDbHatch*>(object);
    if (hatch == nullptr)
      return;
    QVDbHatchImpl* impl = QVDbHatchImpl::getImpl(hatch);
    if (impl->solidFill || impl->patternType != QVDbHatch::kPatternPredefined)
      return;
    const QVDB::String name = bareName(impl->patternName);
    // A copy, taken before retrievePattern is called on the same object, so the lines compared are
    // those that were read.
    const QVHatchPattern filed = impl->patternLines;
    QVHatchPattern library[2];
    bool known[2];
    for (int m = 0; m < 2; ++m)
      known[m] = impl->retrievePattern(QVDbHatch::kPatternPredefined, name, m, library[m]) == QVDB::eOk;
    // A name that neither library holds leaves nothing to compare with.
    if (!known[0] && !known[1])
      return;
    ++compared;
    SCOPED_TRACE(Log::wconv(name.c_str()) + " " + file + " handle " + hexOf(handle));
    std::string why[2];
    bool follows[2];
    // A library that lacks the pattern is not tried, and its `why` stays empty in the message.
    for (int m = 0; m < 2; ++m)
      follows[m] = known[m] && followsLibrary(filed, library[m], impl->patternScale, impl->angle, why[m]);
    const LaidElsewhere* elsewhere = nullptr;
    for (const LaidElsewhere& entry : kLaidElsewhere)
      if (file == entry.file && handle == entry.handle)
        elsewhere = &entry;
    if (elsewhere != nullptr) {
      laidElsewhere.insert(handle);
      // Keeps the list short: an entry whose hatch does follow a library at its recorded scale and
      // angle fails here.
      EXPECT_FALSE(follows[0] || follows[1]) << "listed, but its lines follow a library at its own scale";
      std::string how;
      EXPECT_TRUE(followsLibrary(filed, library[elsewhere->measurement], elsewhere->scale,
                                 elsewhere->degrees * kTwoPi / 360.0, how))
          << how;
      return;
    }
    EXPECT_TRUE(follows[measurement] || follows[1 - measurement])
        << "drawing's library: " << why[measurement] << "; the other: " << why[1 - measurement];
    // Adds 1 only when the other library alone fits; a pattern that is the same in both is not
    // counted.
    otherLibrary += !follows[measurement] && follows[1 - measurement];
  });
  // A listed handle that was not met, or whose pattern neither library holds, would otherwise pass
  // unnoticed.
  for (const LaidElsewhere& entry : kLaidElsewhere) {
    if (file == entry.file) {
      EXPECT_EQ(laidElsewhere.count(entry.handle), 1u) << "no pattern hatch " << hexOf(entry.handle);
    }
  }
  // Recorded with the results, not checked: a drawing without pattern hatches passes with 0.
  RecordProperty("patterns", std::to_string(compared));
  RecordProperty("otherLibrary", std::to_string(otherLibrary));
}

INSTANTIATE_TEST_SUITE_P(Shared, HatchPatternDrawings, ::testing::ValuesIn(qvtest::drawingCases(qvtest::mayHoldHatches)),
                         qvtest::DrawingName());

}  // namespace
