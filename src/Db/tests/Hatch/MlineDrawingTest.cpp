// The drawing of multilines on a recording geometry: element lines through
// the vertices with their dashes and the gap left after a dash end, the
// fill band with its end sectors, cap arcs, lines across in one colour or
// two halves, the two-point pieces of explode and its bare form (flag
// 0x8000), the one-vertex extents line, and damaged vertex data drawn
// without reading past what the vertices hold.
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMline.h>
#include <QV/Db/DbMlineStyle.h>

#include "Hatch/DbMlineImpl.h"
#include "Hatch/DbMlineStyleImpl.h"
#include "support/CurveChecks.h"
#include "support/EntityDrawing.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::Primitive;
using Params = std::vector<double>;
using Points = std::vector<QVGePoint3d>;

// Compared with EXPECT_EQ, not within a tolerance, so a recorded sweep has to be this very double;
// writing the constant with fewer digits would fail the arc tests.
constexpr double kPi = 3.141592653589793;
constexpr auto kExplode = kQVGiForExplode;
constexpr auto kExtents = static_cast<QVGiRegenType>(7);

QVCmColor indexColor(short index) {
  QVCmColor color;
  color.setColorIndex(index);
  return color;
}

// A vertex on the X axis with a miter along Y and one parameter list per
// element.
MLVertex vertex(double x, const std::vector<Params>& elements) {
  MLVertex v;
  v.m_position = QVGePoint3d(x, 0, 0);
  v.m_direction = QVGeVector3d(1, 0, 0);
  v.m_miterDirection = QVGeVector3d(0, 1, 0);
  // The first number of a list is the element's distance along the miter, the rest are distances
  // along the direction at which dashes start and end in turn. At x = 0 the list {0.5, 0, 1, 2, 3}
  // means y = 0.5 with dashes from x = 0 to 1 and from x = 2 to 3; {0.5, 0} starts a dash with no
  // end, which is a solid line.
  for (const Params& params : elements) {
    QVMLSegment segment;
    for (double p : params)
      segment.m_segParams.push_back(p);
    v.m_segments.push_back(segment);
  }
  return v;
}

// Keeps the order in which the primitives were drawn; the tests compare whole lists and rely on
// that order.
std::vector<Primitive> ofKind(const std::vector<Primitive>& all, const std::string& kind) {
  std::vector<Primitive> found;
  for (const Primitive& p : all)
    if (p.kind == kind)
      found.push_back(p);
  return found;
}

// One point list per primitive, so that a single EXPECT_EQ checks the number of primitives, their
// order and their coordinates together.
std::vector<Points> pointsOf(const std::vector<Primitive>& primitives) {
  std::vector<Points> points;
  for (const Primitive& p : primitives)
    points.push_back(p.points);
  return points;
}

// Holds one style that the tests share with every multiline they add. A test first shapes the
// style through styleData() or setElements(), then stores vertices with add(), and draw() returns
// what worldDraw sent to a recorder. The elements have to be set before add(), which takes the
// line count from the style at that moment. A later change to the style also shows in multilines
// added earlier, since they hold its id.
class MlineDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* style = new QVDbMlineStyle;
    style->setName(QVDB::String(L"Test"));
    // A fatal failure here makes gtest skip the test body, so no test goes on with a null styleId.
    ASSERT_EQ(drawing.db.addAcDbObject(styleId, style, drawing.root->objectId()), QVDB::eOk);
    // The default pair matches the two parameter lists per vertex of kSolidThree; a test that
    // changes the number of elements has to build vertices to suit.
    setElements({{0.5, 1}, {-0.5, 1}});
  }
  struct ElementSpec {
    double offset;
    short color;
  };
  // Replaces the elements instead of adding to them. The last argument of addElement is false, so
  // no sorted insert is asked for; the callers list the offsets from the largest down.
  void setElements(const std::vector<ElementSpec>& elements) {
    QVDbMlineStyleImpl* data = styleData();
    data->m_segments.clear();
    for (const ElementSpec& e : elements)
      data->addElement(e.offset, indexColor(e.color), drawing.continuous, false);
  }
  // Opened for write even where it is just read, because most callers change flags or elements
  // through the returned data.
  QVDbMlineStyleImpl* styleData() {
    return QVDbMlineStyleImpl::getImpl(styleId.openObject<QVDbMlineStyle>(QVDB::kForWrite));
  }
  // The vertices go straight into the data with no check on their segments, which is what lets a
  // test store damaged ones. EXPECT is used because gtest's ASSERT macros need a function that
  // returns void.
  QVDbMline* add(const std::vector<MLVertex>& vertices, std::uint16_t flags = 0) {
    auto* mline = new QVDbMline;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, mline, drawing.modelSpace), QVDB::eOk);
    QVDbMlineImpl* data = QVDbMlineImpl::getImpl(mline);
    data->m_styleId = styleId;
    data->m_flags = flags;
    data->m_lineCount = static_cast<std::uint8_t>(styleData()->m_segments.size());
    for (const MLVertex& v : vertices)
      data->m_vertices.push_back(v);
    return mline;
  }
  // A new recorder for each call keeps the primitives of two draws apart. worldDraw is expected to
  // return true even when nothing is drawn, as for a multiline without a style.
  std::vector<Primitive> draw(QVDbMline* mline, QVGiRegenType regen = kQVGiStandardDisplay) {
    qvtest::Recorder recorder(&drawing.db, regen);
    EXPECT_TRUE(mline->worldDraw(&recorder.world()));
    return recorder.primitives();
  }
  qvtest::EntityDrawing drawing;
  QVDbObjectId styleId;
};

// Vertices at x = 0, 4 and 8 with elements at y = 0.5 and y = -0.5. The single 0 after each offset
// starts a dash at the vertex that never ends, so both lines are solid.
const std::vector<MLVertex> kSolidThree = {vertex(0, {{0.5, 0}, {-0.5, 0}}), vertex(4, {{0.5, 0}, {-0.5, 0}}),
                                           vertex(8, {{0.5, 0}, {-0.5, 0}})};

// Three ways to have nothing to draw: no vertices under a good style, a style id that leads to an
// object of another class (a linetype), and a null style id. The last two use full vertices, so
// the style alone decides.
TEST_F(MlineDrawing, NothingWithoutVerticesOrAStyle) {
  EXPECT_TRUE(draw(add({})).empty());
  QVDbMline* mline = add(kSolidThree);
  QVDbMlineImpl::getImpl(mline)->m_styleId = drawing.continuous;
  EXPECT_TRUE(draw(mline).empty());
  QVDbMlineImpl::getImpl(mline)->m_styleId = QVDbObjectId();
  EXPECT_TRUE(draw(mline).empty());
}

// A closed multiline gets no separate closing piece: the first point is added again at the end of
// the same polyline, giving four points for three vertices.
TEST_F(MlineDrawing, SolidElementsRunThroughEveryVertexAndBackWhenClosed) {
  const struct {
    const char* what;
    std::uint16_t flags;
    std::vector<Points> lines;
  } cases[] = {
      {"open",
       0,
       {{QVGePoint3d(0, 0.5, 0), QVGePoint3d(4, 0.5, 0), QVGePoint3d(8, 0.5, 0)},
        {QVGePoint3d(0, -0.5, 0), QVGePoint3d(4, -0.5, 0), QVGePoint3d(8, -0.5, 0)}}},
      {"closed",
       QVDbMlineImpl::kClosed,
       {{QVGePoint3d(0, 0.5, 0), QVGePoint3d(4, 0.5, 0), QVGePoint3d(8, 0.5, 0), QVGePoint3d(0, 0.5, 0)},
        {QVGePoint3d(0, -0.5, 0), QVGePoint3d(4, -0.5, 0), QVGePoint3d(8, -0.5, 0), QVGePoint3d(0, -0.5, 0)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Primitive> drawn = draw(add(kSolidThree, c.flags));
    const std::vector<Primitive> lines = ofKind(drawn, "polyline");
    // No fill, cap or miter flag is set in this test, so the element lines have to be the whole
    // drawing; anything more makes the two sizes differ.
    EXPECT_EQ(lines.size(), drawn.size());
    EXPECT_EQ(pointsOf(lines), c.lines);
    ASSERT_EQ(lines.size(), 2u);
    // The selection marker of an element line is the element's index plus one. Other tests use
    // this to tell element lines from lines across, whose markers start at 33.
    EXPECT_EQ(lines[0].selectionMarker, 1);
    EXPECT_EQ(lines[1].selectionMarker, 2);
    EXPECT_EQ(lines[0].lineType, drawing.continuous);
    EXPECT_EQ(lines[0].normal, QVGeVector3d(0, 0, 1));
    EXPECT_EQ(lines[0].fillType, kQVGiFillNever);
  }
}

// Only the first element varies. A last vertex of {0.5, 0} starts a dash that nothing follows, so
// when no line is running into it the result is a piece of one point, such as the lone (8, 0.5).
// In the case "a dash running on to a later dash" the start at 2 has no end, so the piece runs to
// x = 4; the dash of the second vertex then spans 4 + 0.5 to 4 + 1.
TEST_F(MlineDrawing, DashesFollowTheParametersAndTheGapFlag) {
  const struct {
    const char* what;
    std::vector<Params> upper;  // the first element's parameters per vertex
    std::vector<Points> pieces;
  } cases[] = {
      {"two dashes, then a gap, then solid",
       {{0.5, 0, 1, 2, 3}, {0.5, 0}, {0.5, 0}},
       {{QVGePoint3d(0, 0.5, 0), QVGePoint3d(1, 0.5, 0)},
        {QVGePoint3d(2, 0.5, 0), QVGePoint3d(3, 0.5, 0)},
        {QVGePoint3d(4, 0.5, 0), QVGePoint3d(8, 0.5, 0)}}},
      // A list that ends with a dash end leaves a gap: the next vertex
      // closes nothing.
      {"a dash end, then a single parameter",
       {{0.5, 0, 1}, {0.5}, {0.5, 0}},
       {{QVGePoint3d(0, 0.5, 0), QVGePoint3d(1, 0.5, 0)}, {QVGePoint3d(8, 0.5, 0)}}},
      // A single parameter ends a running line and starts none.
      {"a running line ended by a single parameter",
       {{0.5, 0}, {0.5}, {0.5, 0}},
       {{QVGePoint3d(0, 0.5, 0), QVGePoint3d(4, 0.5, 0)}, {QVGePoint3d(8, 0.5, 0)}}},
      // A dash start at the end runs on to the next vertex's element point
      // when that vertex starts its own dash later ...
      {"a dash running on to a later dash",
       {{0.5, 0, 1, 2}, {0.5, 0.5, 1}, {0.5, 0}},
       {{QVGePoint3d(0, 0.5, 0), QVGePoint3d(1, 0.5, 0)},
        {QVGePoint3d(2, 0.5, 0), QVGePoint3d(4, 0.5, 0)},
        {QVGePoint3d(4.5, 0.5, 0), QVGePoint3d(5, 0.5, 0)},
        {QVGePoint3d(8, 0.5, 0)}}},
      // ... and through the vertex up to its first dash end when the next
      // dash starts at the vertex.
      {"a dash running through the vertex",
       {{0.5, 0, 1, 2}, {0.5, 0, 1}, {0.5, 0}},
       {{QVGePoint3d(0, 0.5, 0), QVGePoint3d(1, 0.5, 0)},
        {QVGePoint3d(2, 0.5, 0), QVGePoint3d(4, 0.5, 0), QVGePoint3d(5, 0.5, 0)},
        {QVGePoint3d(8, 0.5, 0)}}},
      {"empty lists are skipped",
       {{0.5, 0}, {}, {0.5, 0}},
       {{QVGePoint3d(0, 0.5, 0), QVGePoint3d(8, 0.5, 0)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<MLVertex> vertices;
    // The second element stays solid at y = -0.5. It keeps the number of lists equal to the
    // style's two elements and is filtered out below by its marker 2.
    for (size_t i = 0; i < c.upper.size(); ++i)
      vertices.push_back(vertex(4.0 * static_cast<double>(i), {c.upper[i], {-0.5, 0}}));
    const std::vector<Primitive> lines = ofKind(draw(add(vertices)), "polyline");
    std::vector<Primitive> upper;
    for (const Primitive& p : lines)
      if (p.selectionMarker == 1)
        upper.push_back(p);
    EXPECT_EQ(pointsOf(upper), c.pieces);
    // The colour and linetype come with the first piece only.
    EXPECT_EQ(upper.front().lineType, drawing.continuous);
  }
}

// Round caps bring two kinds of arc: the visible cap arc and, because the style is filled, a
// sector that fills the same half disc. Suppressing the caps of one end removes both, so with the
// start suppressed one arc at x = 8 and one sector remain.
TEST_F(MlineDrawing, AFilledOpenMultilineWithRoundCaps) {
  QVDbMlineStyleImpl* style = styleData();
  style->m_flags = QVDbMlineStyleImpl::kFilled | QVDbMlineStyleImpl::kStartRoundCap | QVDbMlineStyleImpl::kEndRoundCap;
  style->m_fillColor = indexColor(3);
  const struct {
    const char* what;
    std::uint16_t flags;
    std::vector<double> arcCentresX;  // the cap arcs drawn
    size_t sectors;
  } cases[] = {
      {"both caps", 0, {0, 8}, 2},
      {"start caps suppressed", QVDbMlineImpl::kSuppressStartCaps, {8}, 1},
      {"end caps suppressed", QVDbMlineImpl::kSuppressEndCaps, {0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Primitive> drawn = draw(add(kSolidThree, c.flags));
    const std::vector<Primitive> quads = ofKind(drawn, "polygon");
    // One quad per pair of neighbouring vertices, so two for three vertices. The corners go
    // forward along the first element and back along the last; any other order of the two far
    // corners would make a crossed shape.
    EXPECT_EQ(pointsOf(quads),
              (std::vector<Points>{
                  {QVGePoint3d(0, 0.5, 0), QVGePoint3d(4, 0.5, 0), QVGePoint3d(4, -0.5, 0), QVGePoint3d(0, -0.5, 0)},
                  {QVGePoint3d(4, 0.5, 0), QVGePoint3d(8, 0.5, 0), QVGePoint3d(8, -0.5, 0), QVGePoint3d(4, -0.5, 0)}}));
    for (const Primitive& quad : quads) {
      // Marker -48 is shared by the quads and the sectors, and the quads take the style's fill
      // colour 3 instead of the elements' colour 1.
      EXPECT_EQ(quad.selectionMarker, -48);
      EXPECT_EQ(quad.color.colorIndex(), 3);
      EXPECT_EQ(quad.fillType, kQVGiFillAlways);
    }
    std::vector<Primitive> sectors;
    std::vector<double> arcs;
    for (const Primitive& arc : ofKind(drawn, "circularArc")) {
      // Sectors and cap arcs are both recorded as "circularArc"; the arc type alone tells them
      // apart, so it is tested before the marker and centre checks meant for cap arcs.
      if (arc.arcType == kQVGiArcSector) {
        EXPECT_EQ(arc.selectionMarker, -48);
        EXPECT_EQ(arc.sweep, kPi);
        EXPECT_EQ(arc.radius, 0.5);
        sectors.push_back(arc);
        continue;
      }
      arcs.push_back(arc.points[0].x);
      // Cap arcs carry -1 at the start and -32 at the end. The centre lies midway between the
      // outer elements, at the vertex itself here, so its x says which end the arc belongs to.
      EXPECT_EQ(arc.selectionMarker, arc.points[0].x == 0 ? -1 : -32);
      EXPECT_EQ(arc.sweep, kPi);
      // Half the distance between the outer elements: (0.5 - (-0.5)) / 2 = 0.5.
      EXPECT_EQ(arc.radius, 0.5);
    }
    EXPECT_EQ(sectors.size(), c.sectors);
    EXPECT_EQ(arcs, c.arcCentresX);
    EXPECT_EQ(ofKind(drawn, "polyline").size(), 2u);
  }
}

TEST_F(MlineDrawing, StartCapArcsBulgeBehindTheFirstVertex) {
  styleData()->m_flags = QVDbMlineStyleImpl::kStartRoundCap;
  const std::vector<Primitive> arcs = ofKind(draw(add(kSolidThree)), "circularArc");
  ASSERT_EQ(arcs.size(), 1u);
  // The start vector backwards along the first segment, turned by the start
  // angle about the normal; drawn about the reversed normal.
  qvtest::expectNear(arcs[0].direction, QVGeVector3d(0, -1, 0), 1e-12);
  // Half a turn about -Z from (0, -1, 0) passes (-1, 0, 0) and ends at (0, 1, 0), so the arc lies
  // at negative x, outside the multiline. About +Z the same sweep would pass (1, 0, 0) and run
  // into it.
  EXPECT_EQ(arcs[0].normal, QVGeVector3d(0, 0, -1));
}

// Inner arcs join elements in pairs inside the outer two, so three elements leave a middle one
// without a partner. With four, the pair at 0.5 and -0.5 gives one visible arc and one filled
// sector, hence the count of 2. The fill needs two edges, so a single element yields no polygon
// even with kFilled set.
TEST_F(MlineDrawing, InnerArcsNeedFourElementsAndFillNeedsTwo) {
  QVDbMlineStyleImpl* style = styleData();
  style->m_flags = QVDbMlineStyleImpl::kStartInnerArcs | QVDbMlineStyleImpl::kFilled;
  const struct {
    const char* what;
    std::vector<ElementSpec> elements;
    size_t arcs;
    size_t polygons;
  } cases[] = {
      {"one element: no fill", {{0, 1}}, 0, 0},
      {"three elements: no inner arcs", {{1, 1}, {0, 1}, {-1, 1}}, 0, 2},
      // The inner pair (1, 2) only: inner arcs without a round cap; its
      // filled sector as well.
      {"four elements", {{1.5, 1}, {0.5, 1}, {-0.5, 1}, {-1.5, 1}}, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come before add(), which copies the number of elements into the multiline's line
    // count.
    setElements(c.elements);
    std::vector<MLVertex> vertices;
    for (double x : {0.0, 4.0, 8.0}) {
      std::vector<Params> params;
      for (const ElementSpec& e : c.elements)
        params.push_back({e.offset, 0});
      vertices.push_back(vertex(x, params));
    }
    const std::vector<Primitive> drawn = draw(add(vertices));
    EXPECT_EQ(ofKind(drawn, "circularArc").size(), c.arcs);
    EXPECT_EQ(ofKind(drawn, "polygon").size(), c.polygons);
    // A radius of 0.5 proves that the inner pair was used; arcs over the outer pair at 1.5 and
    // -1.5 would have radius 1.5.
    for (const Primitive& arc : ofKind(drawn, "circularArc"))
      EXPECT_EQ(arc.radius, 0.5);
  }
}

// With outer colours 1 and 5, a line across is drawn as two lines that start at the outer elements
// and meet in the middle, here from y = 0.5 and y = -0.5 to y = 0. The round cap is halved in the
// same way, each part in the colour of the element it reaches.
TEST_F(MlineDrawing, DifferentOuterColoursSplitAcrossLinesAndCapsInTwo) {
  setElements({{0.5, 1}, {-0.5, 5}});
  styleData()->m_flags = QVDbMlineStyleImpl::kStartSquareCap | QVDbMlineStyleImpl::kEndRoundCap;
  const std::vector<Primitive> drawn = draw(add(kSolidThree));
  std::vector<Primitive> across;
  // The marker of a line across is 33 plus the vertex index, so 33 selects the square cap at the
  // first vertex.
  for (const Primitive& p : ofKind(drawn, "polyline"))
    if (p.selectionMarker == 33)
      across.push_back(p);
  EXPECT_EQ(pointsOf(across), (std::vector<Points>{{QVGePoint3d(0, 0.5, 0), QVGePoint3d(0, 0, 0)},
                                                   {QVGePoint3d(0, -0.5, 0), QVGePoint3d(0, 0, 0)}}));
  ASSERT_EQ(across.size(), 2u);
  EXPECT_EQ(across[0].color.colorIndex(), 1);
  EXPECT_EQ(across[1].color.colorIndex(), 5);
  const std::vector<Primitive> arcs = ofKind(drawn, "circularArc");
  ASSERT_EQ(arcs.size(), 2u);
  // Two quarter arcs meeting where the start vector points, forward past
  // the last vertex.
  for (const Primitive& arc : arcs) {
    EXPECT_EQ(arc.selectionMarker, -32);
    EXPECT_EQ(arc.points[0], QVGePoint3d(8, 0, 0));
    EXPECT_EQ(arc.direction, QVGeVector3d(1, 0, 0));
    EXPECT_DOUBLE_EQ(arc.sweep, kPi / 2);
  }
  EXPECT_EQ(arcs[0].color.colorIndex(), 1);
  EXPECT_EQ(arcs[1].color.colorIndex(), 5);
  // Both quarters start at (1, 0, 0). About +Z the first ends at (0, 1, 0), on the side of the
  // element of colour 1; about -Z the second ends at (0, -1, 0), on the side of colour 5.
  EXPECT_EQ(arcs[0].normal, QVGeVector3d(0, 0, 1));
  EXPECT_EQ(arcs[1].normal, QVGeVector3d(0, 0, -1));
}

// The markers, 33 plus the vertex index, show which vertices got a line. Closing makes the first
// and last vertices count as joints too, giving 33, 34 and 35, unless the caps of both ends are
// suppressed; then 34 alone is left, as for an open multiline.
TEST_F(MlineDrawing, MitersOnInteriorVertices) {
  styleData()->m_flags = QVDbMlineStyleImpl::kShowMiters;
  const struct {
    const char* what;
    std::uint16_t flags;
    std::vector<long> markers;
  } cases[] = {
      {"open: the interior vertex", 0, {34}},
      {"closed: every vertex", QVDbMlineImpl::kClosed, {33, 34, 35}},
      {"closed without caps: the interior vertex",
       QVDbMlineImpl::kClosed | QVDbMlineImpl::kSuppressStartCaps | QVDbMlineImpl::kSuppressEndCaps,
       {34}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<long> markers;
    // Element lines have markers 1 and 2, so the limit of 33 leaves the lines across.
    for (const Primitive& p : ofKind(draw(add(kSolidThree, c.flags)), "polyline"))
      if (p.selectionMarker >= 33)
        markers.push_back(p.selectionMarker);
    EXPECT_EQ(markers, c.markers);
  }
}

// Two elements over two segments give four pieces in both cases. The two lines across are the
// square cap at vertex 0 and the miter at vertex 1, and the one arc is the end cap; the bare form
// drops all three and keeps the pieces. The count of one arc also rules out a filled sector, which
// would be recorded as a circularArc as well.
TEST_F(MlineDrawing, ExplodeDrawsTwoPointPiecesWithoutFill) {
  QVDbMlineStyleImpl* style = styleData();
  style->m_flags = QVDbMlineStyleImpl::kFilled | QVDbMlineStyleImpl::kShowMiters |
                   QVDbMlineStyleImpl::kStartSquareCap | QVDbMlineStyleImpl::kEndRoundCap;
  const struct {
    const char* what;
    std::uint16_t flags;
    size_t arcs;
    size_t across;
  } cases[] = {
      {"explode", 0, 1, 2},
      {"bare explode", QVDbMlineImpl::kExplodeBare, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Primitive> drawn = draw(add(kSolidThree, c.flags), kExplode);
    EXPECT_TRUE(ofKind(drawn, "polygon").empty());
    EXPECT_EQ(ofKind(drawn, "circularArc").size(), c.arcs);
    size_t across = 0;
    size_t pieces = 0;
    for (const Primitive& p : ofKind(drawn, "polyline")) {
      // In a normal draw an element line runs through all three vertices in one polyline; for
      // explode it is cut at every vertex.
      EXPECT_EQ(p.points.size(), 2u);
      if (p.selectionMarker >= 33)
        ++across;
      else
        ++pieces;
      EXPECT_EQ(p.fillType, kQVGiFillNever);
    }
    EXPECT_EQ(across, c.across);
    EXPECT_EQ(pieces, 4u);
  }
}

// A single vertex has no segment to draw, yet its width still has to count for the extents. For
// that regen type alone a line joins the first and last elements at the vertex, from y = 0.5 to y
// = -0.5, under the fill marker -48.
TEST_F(MlineDrawing, OneVertexDrawsItsExtentsLine) {
  const struct {
    const char* what;
    QVGiRegenType regen;
    bool line;
  } cases[] = {{"extents", kExtents, true}, {"display", kQVGiStandardDisplay, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Primitive> drawn = draw(add({vertex(2, {{0.5, 0}, {-0.5, 0}})}), c.regen);
    std::vector<Primitive> fill;
    for (const Primitive& p : drawn)
      if (p.selectionMarker == -48)
        fill.push_back(p);
    EXPECT_EQ(pointsOf(fill), c.line ? (std::vector<Points>{{QVGePoint3d(2, 0.5, 0), QVGePoint3d(2, -0.5, 0)}})
                                     : std::vector<Points>{});
    if (c.line) {
      // The extents line comes with a zero normal, unlike the element lines, which carry (0, 0,
      // 1).
      EXPECT_EQ(fill[0].normal, QVGeVector3d(0, 0, 0));
    }
  }
}

// The flags ask for fill, caps and inner arcs so that the code for each has to cope with missing
// segments and empty lists. The two extra lists at offset -9 are bait: if the vertex's own count
// were used, points at y = -9 would turn up.
TEST_F(MlineDrawing, TheLineCountFollowsTheStyleAndDamagedVerticesDrawWhatTheyHold) {
  setElements({{0.5, 1}, {0, 1}, {-0.5, 1}});
  styleData()->m_flags = QVDbMlineStyleImpl::kFilled | QVDbMlineStyleImpl::kStartSquareCap |
                         QVDbMlineStyleImpl::kStartRoundCap | QVDbMlineStyleImpl::kEndInnerArcs;
  // A vertex of no segments, one of more than the style has, one of empty
  // lists.
  QVDbMline* mline = add({vertex(0, {}), vertex(4, {{0.5, 0}, {0, 0}, {-0.5, 0}, {-9, 0}, {-9, 0}}),
                          vertex(8, {{}, {0, 0}, {}})});
  // A wrong count on purpose. The first draw sets it to the style's 3, so the later regen types
  // start from the corrected value.
  QVDbMlineImpl::getImpl(mline)->m_lineCount = 7;
  for (QVGiRegenType regen : {kQVGiStandardDisplay, kExplode, kExtents}) {
    const std::vector<Primitive> drawn = draw(mline, regen);
    EXPECT_EQ(QVDbMlineImpl::getImpl(mline)->m_lineCount, 3);
    for (const Primitive& p : ofKind(drawn, "polyline"))
      for (const QVGePoint3d& point : p.points)
        EXPECT_GT(point.y, -1.0) << "a segment beyond the line count was drawn";
  }
}

}  // namespace
