// Hatches in the XML form: lists as given whatever the counts, loops whose
// boundary follows the polyline bit of their flags (geometry of the other
// kind left out and logged), the edge geometry of each kind, the chain's
// bulges, source ids, pattern lines and the gradient's angle and shift.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/HatchCommon.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GeSegmentChain2d.h>

#include "Database/DatabaseImpl.h"
#include "Hatch/DbHatchImpl.h"
#include "QvLogCapture.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qvtest::handleOf;
using qvtest::objectAt;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// Nothing is escaped, so the text must be plain. Taking it as a string allows counts such as
// 4294967295 and hexadecimal colours to be written as they are.
std::string value(const char* name, const std::string& v) { return std::string("<") + name + " value=\"" + v + "\"/>"; }

// Coordinates are written with six decimals; the values used here are short enough to come back
// exactly.
std::string point(const char* name, double x, double y) {
  return std::string("<") + name + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}

std::string loop(const std::string& children) { return "<Loop>" + children + "</Loop>"; }

std::string line(double x0, double y0, double x1, double y1) {
  return "<QvGeLineSeg2d>" + point("StartPoint", x0, y0) + point("EndPoint", x1, y1) + "</QvGeLineSeg2d>";
}

// Vertices lie at (i, i²), so chain(4) gives (0, 0), (1, 1), (2, 4) and (3, 9). It writes no
// vertex count, so the reader has to go by the Vertex elements.
std::string chain(int vertices) {
  std::string text = "<QvGeSegmentChain2d>" + value("Closed", "1");
  for (int i = 0; i < vertices; ++i)
    text += point("Vertex", i, i * i);
  return text + "</QvGeSegmentChain2d>";
}

// Loads a drawing with one hatch, handle 0x30, in the block 0x1F. Null means that the load failed
// or that the object is not a hatch. The result belongs to the hatch in db, so db has to stay
// alive while it is used, and a second hatch needs a database of its own.
QVDbHatchImpl* loadHatch(QVDbDatabase& db, const std::string& children) {
  if (readXmlText(db, xmlDrawing(objectElement("QvDbHatch", 0x30, 0x1F, children))) != QVDB::eOk)
    return nullptr;
  auto* hatch = dynamic_cast<QVDbHatch*>(objectAt(db, 0x30));
  return hatch != nullptr ? QVDbHatchImpl::getImpl(hatch) : nullptr;
}

// The count is kept per database. The tests make a new database for each case, so a value above
// zero comes from that case alone.
unsigned refused(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db)->xmlLoadCounts().refused; }

// Loops, gradient colours and seed points are each announced with too few, too many or an absurd
// number. The expected sizes are the numbers of elements written, so "fewer announced" gives 3
// loops, 3 colours and 2 seeds although 2, 2 and 1 were promised.
TEST(XmlHatches, ListsAreTheChildrenGivenWhateverTheCounts) {
  struct Case {
    const char* what;
    std::string children;
    unsigned loops;
    unsigned colors;
    unsigned seeds;
  };
  const std::string color = "<GradColor value=\"0xC3000001\"/>";
  // 4294967295 is the largest 32-bit value. A reader that reserved room for that many entries
  // would ask for gigabytes, and one that added one to it in 32 bits would arrive at 0. The last
  // case shows that a hatch without loops still loads.
  const Case cases[] = {
      {"fewer announced", value("LoopsListSize", "2") + loop("") + loop("") + loop("") + value("GradColorsSize", "2") +
                              color + color + color + value("SeedPointsSize", "1") + point("SeedPoint", 1, 2) +
                              point("SeedPoint", 3, 4),
       3, 3, 2},
      {"more announced", value("LoopsListSize", "5") + loop("") + value("SeedPointsSize", "3") +
                             point("SeedPoint", 1, 2),
       1, 0, 1},
      {"beyond the input", value("LoopsListSize", "4294967295") + loop("") + value("GradColorsSize", "4294967295") +
                               color + value("SeedPointsSize", "4294967295") + value("HatchDefLineSize", "4294967295"),
       1, 1, 0},
      {"no loops", value("HatchName", "ANSI31"), 0, 0, 0},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    QVDbHatchImpl* hatch = loadHatch(db, c.children);
    ASSERT_NE(hatch, nullptr) << c.what;
    EXPECT_EQ(hatch->loops.size(), c.loops) << c.what;
    EXPECT_EQ(hatch->gradientColors.size(), c.colors) << c.what;
    EXPECT_EQ(hatch->seedPoints.size(), c.seeds) << c.what;
  }
}

// The boundary a loop ends with, by its flags and the geometry given; what
// does not fit the flags is left out with a line in the log.
TEST(XmlHatches, TheBoundaryIsOfTheKindTheFlagsSay) {
  struct Case {
    const char* what;
    std::string children;
    std::uint32_t type;
    int vertices;  // -1: no chain
    // 0 and -1 are different results: SegmentsSize 0 in an edge loop leaves an empty list, while a
    // loop with neither a count nor an edge has no list at all.
    int edges;     // -1: no edge list
    bool logged;
  };
  // Bit 2 of the flags decides the kind, and Poliline sets or clears that bit after Flags: 3 with
  // Poliline 0 becomes 1, and 1 with Poliline 1 becomes 3. The flags at the end of the loop count,
  // so a chain already read is dropped when a later Flags 0 makes it an edge loop. An edge list
  // starts with the count or with the first edge, whichever comes first, and a second count does
  // not clear it.
  const Case cases[] = {
      {"polyline loop", value("Flags", "2") + chain(3), 2, 3, -1, false},
      {"polyline loop ignores the edge count", value("Flags", "2") + value("SegmentsSize", "2") + chain(2), 2, 2, -1,
       false},
      {"polyline bit cleared", value("Flags", "3") + value("Poliline", "0"), 1, -1, -1, false},
      {"polyline bit set", value("Flags", "1") + value("Poliline", "1") + chain(4), 3, 4, -1, false},
      {"\"Polyline\" is no loop child", value("Flags", "0") + value("Polyline", "1") + value("SegmentsSize", "1") +
                                            line(0, 0, 1, 0),
       0, -1, 1, false},
      {"edge loop", value("Flags", "1") + value("SegmentsSize", "2") + line(0, 0, 1, 0) + line(1, 0, 0, 0), 1, -1, 2,
       false},
      {"edge loop without edges", value("Flags", "1") + value("SegmentsSize", "0"), 1, -1, 0, false},
      {"edge before the count", value("Flags", "0") + line(0, 0, 1, 0) + value("SegmentsSize", "1") +
                                    line(1, 0, 0, 0),
       0, -1, 2, false},
      {"second count keeps the edges", value("SegmentsSize", "1") + line(0, 0, 1, 0) + value("SegmentsSize", "1") +
                                           line(1, 0, 0, 0),
       0, -1, 2, false},
      {"edge in a polyline loop", value("Flags", "2") + chain(2) + line(0, 0, 1, 0), 2, 2, -1, true},
      {"chain in an edge loop", value("Flags", "0") + value("SegmentsSize", "1") + line(0, 0, 1, 0) + chain(3), 0, -1,
       1, true},
      {"flags changed after the chain", value("Flags", "2") + chain(3) + value("Flags", "0"), 0, -1, -1, true},
      {"flags changed after the edges", value("Flags", "0") + value("SegmentsSize", "1") + line(0, 0, 1, 0) +
                                            value("Poliline", "1"),
       2, -1, -1, true},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    // The log outlives a case, and every case uses handle 0x30. A line left from an earlier case
    // would otherwise satisfy the check below.
    qvtest::clearLoggedLines();
    QVDbHatchImpl* hatch = loadHatch(db, loop(c.children));
    ASSERT_NE(hatch, nullptr) << c.what;
    // The loop is kept even when its geometry is refused; what goes is the geometry that does not
    // fit.
    ASSERT_EQ(hatch->loops.size(), 1u) << c.what;
    const Loop& read = hatch->loops[0];
    EXPECT_EQ(read.loopType, c.type) << c.what;
    const QVGeSegmentChain2d* held = read.chain();
    // A missing chain is turned into -1 to match the table, so one comparison covers both presence
    // and size. The edges below are handled the same way.
    EXPECT_EQ(held != nullptr ? static_cast<int>(held->getVertices().size()) : -1, c.vertices) << c.what;
    const QVGeCurve2dArray* edges = read.edges();
    EXPECT_EQ(edges != nullptr ? static_cast<int>(edges->size()) : -1, c.edges) << c.what;
    // A refusal has to show in two places, the database's counter and the log line naming the
    // hatch. Cases that refuse nothing must leave both untouched.
    EXPECT_EQ(refused(db) != 0, c.logged) << c.what;
    EXPECT_EQ(qvtest::logged("core", "(element QvDbHatch, handle 0x30)"), c.logged) << c.what;
    // The hatch itself stays in its block.
    EXPECT_EQ(qvtest::entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30}) << c.what;
  }
}

// HasBulges works as a switch at the point where it stands. A bulge ahead of it is dropped, so
// 0.25, HasBulges, 0.5 gives just 0.5, and without the switch the chain has no bulges however many
// are written.
TEST(XmlHatches, TheChainTakesBulgesOnlyAfterHasBulges) {
  struct Case {
    const char* what;
    std::string children;
    std::vector<double> bulges;
  };
  const Case cases[] = {
      {"bulges", value("HasBulges", "1") + value("VertexesSize", "2") + point("Vertex", 0, 0) + value("Bulge", "0.5") +
                     point("Vertex", 1, 0) + value("Bulge", "-1"),
       {0.5, -1.0}},
      {"a bulge before HasBulges", value("Bulge", "0.25") + value("HasBulges", "1") + point("Vertex", 0, 0) +
                                       value("Bulge", "0.5"),
       {0.5}},
      {"no HasBulges", point("Vertex", 0, 0) + value("Bulge", "0.5") + point("Vertex", 1, 0) + value("Bulge", "1"),
       {}},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    // Flags 2 is needed here, because in an edge loop the chain would be left out and there would
    // be no bulges to look at.
    QVDbHatchImpl* hatch = loadHatch(
        db, loop(value("Flags", "2") + "<QvGeSegmentChain2d>" + value("Closed", "1") + c.children +
                 "</QvGeSegmentChain2d>"));
    ASSERT_NE(hatch, nullptr) << c.what;
    const QVGeSegmentChain2d* read = hatch->loops[0].chain();
    ASSERT_NE(read, nullptr) << c.what;
    EXPECT_TRUE(read->isClosed()) << c.what;
    const QVGeDoubleArray& bulges = read->getBulges();
    EXPECT_EQ(std::vector<double>(bulges.begin(), bulges.end()), c.bulges) << c.what;
  }
}

// Returns the edge when the hatch has exactly one loop with exactly one edge, and null otherwise,
// a null hatch included. Callers cast the result with dynamic_cast, which passes null on, so a
// single assertion covers a failed load, a missing edge and an edge of the wrong class. The edge
// stays with the hatch.
const QVGeCurve2d* onlyEdge(const QVDbHatchImpl* hatch) {
  if (hatch == nullptr || hatch->loops.size() != 1 || hatch->loops[0].edges() == nullptr ||
      hatch->loops[0].edges()->size() != 1)
    return nullptr;
  return (*hatch->loops[0].edges())[0];
}

// SegType is 2 for every edge, be it a line, an arc, an ellipse or a spline. The tests still
// expect the class that matches the element name, so the name decides the geometry and not
// SegType.
QVDbHatchImpl* loadEdge(QVDbDatabase& db, const std::string& edge) {
  return loadHatch(db, loop(value("Flags", "1") + value("SegmentsSize", "1") + value("SegType", "2") + edge));
}

// The same two angles are given for both directions. They are measured from the x axis and must
// come back as 0.5 and 2 whether the arc runs clockwise or not, so the reader may neither swap nor
// negate them for a clockwise arc.
TEST(XmlHatches, ArcsAreSetFromTheXAxis) {
  struct Case {
    bool clockwise;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    QVDbDatabase db(false, true);
    const QVDbHatchImpl* hatch =
        loadEdge(db, "<QvGeCircArc2d>" + point("Center", 1, 2) + value("Radius", "3") +
                         value("StartAngFromXAxis", "0.5") + value("EndAngFromXAxis", "2") +
                         value("ClockWise", c.clockwise ? "1" : "0") + "</QvGeCircArc2d>");
    const auto* arc = dynamic_cast<const QVGeCircArc2d*>(onlyEdge(hatch));
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->isClockWise(), c.clockwise);
    EXPECT_EQ(arc->center(), QVGePoint2d(1, 2));
    EXPECT_DOUBLE_EQ(arc->radius(), 3.0);
    // The tolerance leaves room for rounding, as the angle may be computed from the arc's stored
    // form and not simply returned.
    EXPECT_NEAR(arc->startAngFromXAxis(), 0.5, 1e-12);
    EXPECT_NEAR(arc->endAngFromXAxis(), 2.0, 1e-12);
  }
}

TEST(XmlHatches, LinesAndEllipticArcs) {
  QVDbDatabase db(false, true);
  const QVDbHatchImpl* hatch = loadEdge(db, line(1, 2, 3, 4));
  const auto* segment = dynamic_cast<const QVGeLineSeg2d*>(onlyEdge(hatch));
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(segment->startPoint(), QVGePoint2d(1, 2));
  EXPECT_EQ(segment->endPoint(), QVGePoint2d(3, 4));

  // A second database, because the next hatch uses the same handle. The first one stays alive,
  // since segment still points into it.
  QVDbDatabase other(false, true);
  // The major axis points along y and the minor axis is that vector turned a quarter to the left,
  // so the pair is perpendicular and differs from plain x and y axes. StartAngel and EndAngel are
  // the element names as this form spells them.
  hatch = loadEdge(other, "<QvGeEllipArc2d>" + value("MajorRadius", "4") + value("MinorRadius", "2") +
                              point("MajorAxis", 0, 1) + point("MinorAxis", -1, 0) + point("Center", 5, 6) +
                              value("StartAngel", "0.25") + value("EndAngel", "3") + "</QvGeEllipArc2d>");
  const auto* ellipse = dynamic_cast<const QVGeEllipArc2d*>(onlyEdge(hatch));
  ASSERT_NE(ellipse, nullptr);
  EXPECT_EQ(ellipse->center(), QVGePoint2d(5, 6));
  EXPECT_DOUBLE_EQ(ellipse->majorRadius(), 4.0);
  EXPECT_DOUBLE_EQ(ellipse->minorRadius(), 2.0);
  EXPECT_EQ(ellipse->majorAxis(), QVGeVector2d(0, 1));
  EXPECT_DOUBLE_EQ(ellipse->startAng(), 0.25);
  EXPECT_DOUBLE_EQ(ellipse->endAng(), 3.0);
}

// Rational is 1 in all three cases, yet the curve is rational only when it has matching weights.
// The element is therefore not what decides.
TEST(XmlHatches, SplinesAreRationalByTheirWeights) {
  struct Case {
    const char* what;
    std::string weights;
    bool rational;
    int controlPoints;
  };
  // A spline needs as many knots as control points plus degree plus one, here 3 + 2 + 1 = 6. With
  // three knots at each end the curve starts and ends at its outer control points.
  const std::string knots = value("NumKnots", "6") + value("Knot", "0") + value("Knot", "0") + value("Knot", "0") +
                            value("Knot", "1") + value("Knot", "1") + value("Knot", "1");
  const Case cases[] = {
      {"weights", value("Weight", "1") + value("Weight", "0.5") + value("Weight", "1"), true, 3},
      {"no weights", "", false, 3},
      // A definition the curve refuses leaves it empty; it stays in the loop.
      {"weights not matching", value("Weight", "1"), false, 0},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    const QVDbHatchImpl* hatch =
        loadEdge(db, "<QvGeNurbCurve2d>" + value("Degree", "2") + value("Rational", "1") + value("Periodic", "0") +
                         knots + value("NumControlPoints", "3") + point("ControlPoint", 0, 0) +
                         point("ControlPoint", 1, 1) + point("ControlPoint", 2, 0) + c.weights +
                         value("NumFitPoints", "0") + "</QvGeNurbCurve2d>");
    const auto* spline = dynamic_cast<const QVGeNurbCurve2d*>(onlyEdge(hatch));
    // The refused definition, one weight for three control points, still gives a spline object, so
    // this holds in every case; the refusal shows in the number of control points, which is 0.
    ASSERT_NE(spline, nullptr) << c.what;
    int degree = 0;
    bool rational = false;
    // Starts as true so that the check below fails if getDefinitionData does not write it.
    bool periodic = true;
    QVGeKnotVector read;
    QVGePoint2dArray points;
    QVGeDoubleArray weights;
    spline->getDefinitionData(degree, rational, periodic, read, points, weights);
    EXPECT_EQ(rational, c.rational) << c.what;
    EXPECT_EQ(static_cast<int>(points.size()), c.controlPoints) << c.what;
    EXPECT_FALSE(periodic) << c.what;
  }
}

TEST(XmlHatches, FitPointsAndTangentsOfASpline) {
  QVDbDatabase db(false, true);
  // Degree 1 with two control points takes 1 + 2 + 1 = 4 knots. NumKnots and NumControlPoints are
  // absent, so the definition has to be put together from the elements alone before the fit data
  // can be added to it.
  const QVDbHatchImpl* hatch = loadEdge(
      db, "<QvGeNurbCurve2d>" + value("Degree", "1") + value("Knot", "0") + value("Knot", "0") + value("Knot", "1") +
              value("Knot", "1") + point("ControlPoint", 0, 0) + point("ControlPoint", 1, 1) +
              value("NumFitPoints", "2") + point("FitPoint", 0, 0) + point("FitPoint", 1, 1) +
              point("StartTangent", 1, 0) + point("EndTangent", 0, 1) + "</QvGeNurbCurve2d>");
  const auto* spline = dynamic_cast<const QVGeNurbCurve2d*>(onlyEdge(hatch));
  ASSERT_NE(spline, nullptr);
  EXPECT_EQ(spline->numFitPoints(), 2);
  QVGeVector2d start;
  QVGeVector2d end;
  // The two tangents differ, so a start and an end that were swapped would be noticed.
  spline->getFitTangents(start, end);
  EXPECT_EQ(start, QVGeVector2d(1, 0));
  EXPECT_EQ(end, QVGeVector2d(0, 1));
}

// Both EntId and OwnerId inside the loop add to one list, in document order. SourceEntId stands
// outside the loop and must not join it.
TEST(XmlHatches, SourceIdsKeepTheirOrderAndAZeroHandleIsNull) {
  QVDbDatabase db(false, true);
  const QVDbHatchImpl* hatch = loadHatch(
      db, loop(value("Flags", "1") + value("EntIdsSize", "1") + "<EntId handle=\"0x50\"/><EntId handle=\"0x0\"/>"
               "<OwnerId handle=\"0x51\"/>") + "<SourceEntId handle=\"0x52\"/>");
  ASSERT_NE(hatch, nullptr);
  const QVArray<QVDbObjectId>& ids = hatch->loops[0].assocObjIds;
  // Three ids although one was announced. The zero handle keeps its place as a null id; dropping
  // it would move 0x51 to index 1.
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(handleOf(ids[0]), 0x50u);
  EXPECT_TRUE(ids[1].isNull());
  EXPECT_EQ(handleOf(ids[2]), 0x51u);
}

TEST(XmlHatches, PatternLinesKeepTheirOrder) {
  QVDbDatabase db(false, true);
  // One line and one dash are announced and two of each are given. In this form the lines are
  // DefLine elements with DashLength children, unlike the HatchPatternLine and Dash of the
  // per-scale data.
  const QVDbHatchImpl* hatch = loadHatch(
      db, value("HatchName", "DASH") + value("SolidFill", "0") + value("PatternType", "1") +
              value("PatternAngle", "0.75") + value("PatternScaleOrSpacing", "2.5") + value("DoubleHatch", "1") +
              value("HatchDefLineSize", "1") + "<DefLine>" + value("LineAngle", "0.5") + point("BasePoint", 1, 2) +
              point("PatternOffset", 3, 4) + value("DashesSize", "1") + value("DashLength", "0.5") +
              value("DashLength", "-0.25") + "</DefLine><DefLine>" + value("LineAngle", "1.5") + "</DefLine>" +
              value("Style", "-1") + value("PixelSize", "0.125"));
  ASSERT_NE(hatch, nullptr);
  ASSERT_EQ(hatch->patternLines.size(), 2u);
  const QVHatchPatternLine& first = hatch->patternLines[0];
  EXPECT_DOUBLE_EQ(first.angle, 0.5);
  EXPECT_EQ(first.basePoint, QVGePoint2d(1, 2));
  EXPECT_EQ(first.offset, QVGeVector2d(3, 4));
  // The parentheses around the expected vector are required: the preprocessor would otherwise
  // split the macro's arguments at the comma inside the braces.
  EXPECT_EQ(std::vector<double>(first.dashes.begin(), first.dashes.end()), (std::vector<double>{0.5, -0.25}));
  EXPECT_DOUBLE_EQ(hatch->patternLines[1].angle, 1.5);
  // The second line gives just an angle, so it must not take over the dashes of the line before
  // it.
  EXPECT_TRUE(hatch->patternLines[1].dashes.isEmpty());
  EXPECT_EQ(hatch->patternName, QVDB::String(L"DASH"));
  EXPECT_EQ(hatch->patternType, 1);
  // A style of -1 has to stay negative, so the value is read as a signed number.
  EXPECT_EQ(hatch->hatchStyle, -1);
  EXPECT_DOUBLE_EQ(hatch->angle, 0.75);
  EXPECT_DOUBLE_EQ(hatch->patternScale, 2.5);
  EXPECT_TRUE(hatch->patternDouble);
  EXPECT_DOUBLE_EQ(hatch->pixelSize, 0.125);
}

// The gradient block's "Angle" and "Shift" come back: a solid or gradient
// fill has no "PatternAngle" to give its angle.
TEST(XmlHatches, AGradientKeepsItsAngleAndShift) {
  QVDbDatabase db(false, true);
  // SolidFill and the name SOLID come after the gradient values and must not reset them. The
  // normal has length 1, as 0.36 + 0.64 = 1, so scaling it to unit length would not alter it
  // beyond rounding.
  const QVDbHatchImpl* hatch = loadHatch(
      db, value("GradientFill", "1") + value("Angle", "0.625") + value("Shift", "0.25") + value("SingColGrad", "0") +
              value("ColorTint", "0.5") + value("GradColorsSize", "2") + value("GradValue", "0") +
              "<GradColor value=\"0xC3000005\"/>" + value("GradValue", "1") + "<GradColor value=\"0xC3000002\"/>" +
              value("GradName", "CYLINDER") + value("Elevation", "1.5") +
              "<Normal x=\"0\" y=\"0.6\" z=\"0.8\"/>" + value("HatchName", "SOLID") + value("SolidFill", "1") +
              value("Associative", "0"));
  ASSERT_NE(hatch, nullptr);
  EXPECT_TRUE(hatch->isGradient);
  // Angle fills the same field that PatternAngle fills for a pattern hatch, so a reader that knew
  // just PatternAngle would leave it without 0.625.
  EXPECT_DOUBLE_EQ(hatch->angle, 0.625);
  EXPECT_DOUBLE_EQ(hatch->gradientShift, 0.25);
  EXPECT_FALSE(hatch->singleColorGradient);
  EXPECT_DOUBLE_EQ(hatch->colorTint, 0.5);
  ASSERT_EQ(hatch->gradientColors.size(), 2u);
  // The colour index comes from the low end of the value: 0xC3000005 gives 5 and 0xC3000002 gives
  // 2. Colours and their GradValue elements alternate in the text but land in two lists, each in
  // document order.
  EXPECT_EQ(hatch->gradientColors[0].colorIndex(), 5);
  EXPECT_EQ(hatch->gradientColors[1].colorIndex(), 2);
  EXPECT_EQ(std::vector<double>(hatch->gradientValues.begin(), hatch->gradientValues.end()),
            (std::vector<double>{0.0, 1.0}));
  EXPECT_EQ(hatch->gradientName, QVDB::String(L"CYLINDER"));
  EXPECT_DOUBLE_EQ(hatch->elevation, 1.5);
  EXPECT_EQ(hatch->normal, QVGeVector3d(0, 0.6, 0.8));
  EXPECT_TRUE(hatch->solidFill);
  EXPECT_FALSE(hatch->associative);
}

}  // namespace
