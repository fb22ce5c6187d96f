// Review marks: outlines, leaders, labels and hot points of each kind,
// dragging by hot points, selection, hit distances, drawing with pens by
// state, the label font, view binding and copies.
#include "support/Marks.h"
#include "support/ReviewerTest.h"

#include "Model/2D/DrawTool2D.h"

#include <gmk/Math.h>

#include <boost/property_tree/ptree.hpp>

#include <cmath>
#include <limits>
#include <functional>

namespace {

using namespace reviewer;
using reviewertest::makeMark;
using tvhost::DrawOp;

constexpr double kEps = 1e-9;
// An origin off zero together with the 30 degree turn makes a mix-up of sheet and local
// coordinates change the numbers.
const GkCartPoint kOrigin(10, 5);
const double kAngle = Math::PI / 6;

GkPlacement turned() { return GkPlacement(kOrigin, kAngle); }

// The reverse of GkPlacement::PointFrom: takes a sheet point into the placement's own axes. With
// the origin (10, 5) and no turn, (15, 5) becomes (5, 0).
GkCartPoint local(const GkPlacement& place, const GkCartPoint& sheet) {
  GkMatrix into;
  place.GetMatrixInto(into);
  GkCartPoint p = sheet;
  p.Transform(into);
  return p;
}

// The kind of each hot point, found by its name's hash, with its position.
struct FoundHotPoint {
  // Stays 0 when no kind from thp_place to thp_lh_i4 gives the hot point's hash.
  int kind;
  // In sheet coordinates; tests that compare with local positions pass it through local() first.
  GkCartPoint at;
  bool selected;
};
// A hash is made from the mark's id and the kind, so the kind is found by trying each one until
// the hashes agree. The container's order is kept, and tests rely on it, for example to find the
// leader end right after the place.
std::vector<FoundHotPoint> hotPointsOf(const Object& mark) {
  std::vector<FoundHotPoint> found;
  const HotPointContainer& all = mark.GetHotPoints();
  for (std::size_t i = 0; i < all.Count(); ++i) {
    int kind = 0;
    for (int k = thp_place; k <= thp_lh_i4 && !kind; ++k)
      if (all.At(i)->Hash() == HotPointHash(mark.GetId(), k))
        kind = k;
    found.push_back({kind, *all.At(i)->Get(), all.At(i)->IsSelected()});
  }
  return found;
}

class MarksTest : public reviewertest::ReviewerTest {
 protected:
  void SetUp() override {
    ReviewerTest::SetUp();
    tool.Set(&draw, &window);
  }
  // Makes pixel (0, 0) the sheet point p, so a hot point there can be picked.
  void pointAt(const GkCartPoint& p) {
    // A pure move, so one pixel stays one sheet unit and a pick radius of 0.5 can be read as a
    // sheet distance.
    GkMatrix m;
    m.Move(p.x, p.y);
    draw.State().pixelToSheet = m;
  }
  // Picks with a radius of 0.5 and leaves pixel (0, 0) mapped to p, so later hit tests in the same
  // test start from there unless pointAt() is called again.
  bool grab(Object& mark, const GkCartPoint& p) {
    pointAt(p);
    return mark.SelectHotPoint(0, 0, 0.5, tool);
  }
  std::vector<DrawOp>& ops() { return draw.State().ops; }

  GrDraw draw;
  GrSheetVisualEditor sheet;
  ApGraphWindow window{&draw, &sheet};
  DrawTool2D tool;
};

struct OutlineCase {
  const char* name;
  uint32_t type;
  // The radius for a circle, the first radius for an ellipse and the length for both rectangles; b
  // is the second radius or the height, and 0 for a circle.
  double a;
  double b;
  // Whether a local point lies on the outline.
  std::function<bool(const GkCartPoint&)> onOutline;
  // A value of 0 or less skips the length check, as for the ellipse, which has no simple closed
  // formula.
  double length;
  // Listed in the order of the mark's container, since the test compares them index by index.
  std::vector<std::pair<int, GkCartPoint>> hotPoints;  // kind, local position
};

// The table is a static inside a function, so it is built at its first use, whether a test body or
// the naming of the test cases asks first.
const std::vector<OutlineCase>& outlineCases() {
  // Sizes are full widths: an 8 by 4 rectangle reaches 4 and 2 from its centre, so the larger of
  // |x| / 4 and |y| / 2 is 1 on its outline, and its length is 2 * (8 + 4) = 24. The ellipse
  // divides by 36 and 9, the squares of its radii.
  static const std::vector<OutlineCase> cases = {
      // The circle ignores the placement's axes: its hot points lie along the sheet's.
      {"Circle", i_Circle, 5, 0,
       [](const GkCartPoint& p) { return std::fabs(std::hypot(p.x, p.y) - 5) < 1e-7; }, 2 * Math::PI * 5,
       {{thp_place, {0, 0}}, {6, {5, 0}}, {7, {0, 5}}, {8, {-5, 0}}, {9, {0, -5}}}},
      {"Ellipse", i_Elipce, 6, 3,
       [](const GkCartPoint& p) { return std::fabs(p.x * p.x / 36 + p.y * p.y / 9 - 1) < 1e-7; }, -1,
       {{thp_place, {0, 0}}, {thp_radius1, {6, 0}}, {thp_radius2, {0, 3}}}},
      {"Rectangle", i_Rect, 8, 4,
       [](const GkCartPoint& p) { return std::fabs(std::max(std::fabs(p.x) / 4, std::fabs(p.y) / 2) - 1) < 1e-7; },
       24,
       {{thp_place, {0, 0}}, {8, {-4, 2}}, {9, {4, 2}}, {10, {4, -2}}, {11, {-4, -2}}}},
      {"RoundedRectangle", i_RectCircle, 8, 4,
       [](const GkCartPoint& p) {
         // Between x = -4 and 4 the outline is two straight sides at y = 2 and y = -2. The small
         // margin counts the joints as part of the sides.
         if (std::fabs(p.x) <= 4 + 1e-9)
           return std::fabs(std::fabs(p.y) - 2) < 1e-7;
         // Beyond the sides come half circles of radius 2 around (4, 0) and (-4, 0), so the mark
         // reaches x = 6 and not 4. Two sides of 8 and one full circle give 16 + 4 * pi.
         return std::fabs(std::hypot(std::fabs(p.x) - 4, p.y) - 2) < 1e-7;
       },
       16 + 4 * Math::PI,
       {{thp_place, {0, 0}}, {8, {-4, 2}}, {9, {4, 2}}, {10, {4, -2}}, {11, {-4, -2}}}},
  };
  return cases;
}

class OutlineTest : public MarksTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(OutlineTest, OutlineAndHotPointsFollowTheKind) {
  const OutlineCase& oc = outlineCases()[GetParam()];
  const auto mark = makeMark(oc.type, 3, oc.a, oc.b, turned());
  EXPECT_EQ(mark->GetType(), oc.type);
  const GkContour* outline = mark->GetCurveOne();
  ASSERT_NE(outline, nullptr);
  // The circle is made with the turned placement too, but is checked in an unturned frame, because
  // its hot points follow the sheet's axes.
  const GkPlacement frame = oc.type == i_Circle ? GkPlacement(kOrigin, 0.0) : turned();
  // Takes 41 samples, with both ends of the parameter range among them.
  for (int i = 0; i <= 40; ++i) {
    const double t = outline->GetTMin() + (outline->GetTMax() - outline->GetTMin()) * i / 40;
    EXPECT_TRUE(oc.onOutline(local(frame, outline->PointOn(t)))) << t;
  }
  EXPECT_TRUE(outline->StartPoint().IsEqual(outline->EndPoint(), 1e-7));
  double length = 0;
  // The length is compared only when the case gives one and the curve can tell its own.
  if (oc.length > 0 && outline->GetLength(length)) {
    EXPECT_NEAR(length, oc.length, 1e-6);
  }

  const auto found = hotPointsOf(*mark);
  // An ASSERT, because the loop below indexes both lists by the same number.
  ASSERT_EQ(found.size(), oc.hotPoints.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].kind, oc.hotPoints[i].first) << i;
    EXPECT_TRUE(local(frame, found[i].at).IsEqual(oc.hotPoints[i].second, 1e-7)) << i;
  }
  // Without a leader end: no leader, no label, and the outline alone is hit.
  EXPECT_EQ(mark->GetParams()->GetLine(), nullptr);
  EXPECT_EQ(mark->GetParams()->GetTextPoint(), nullptr);
  pointAt(kOrigin);
  EXPECT_NEAR(mark->DistanceTo(0, 0, tool), outline->DistanceToPoint(kOrigin), kEps);
  // Selected, so the hot-point squares are drawn as well, and even then no text may appear.
  mark->Select(true);
  mark->Draw(tool);
  for (const DrawOp& op : ops())
    EXPECT_NE(op.kind, DrawOp::Text);
}

// The range is half open and runs over the indexes 0 to 3. It has to grow with the table, or a new
// outline case is never run.
INSTANTIATE_TEST_SUITE_P(Kinds, OutlineTest, ::testing::Range<std::size_t>(0, 4),
                         [](const auto& info) { return std::string(outlineCases()[info.param].name); });

struct LeaderCase {
  const char* name;
  uint32_t type;
  double a;
  double b;
  GkCartPoint end;
  GkCartPoint leaves;  // where the leader leaves the outline
};

// For the diagonal case the end is (8, 6) from the centre, at distance 10; scaled to the radius 5
// that is (4, 3), so the leader leaves at (14, 8). The rounded mark reaches 4 + 2 = 6 to the
// right, from 10 to 16.
const LeaderCase kLeaderCases[] = {
    {"CircleEndOutside", i_Circle, 5, 0, {20, 5}, {15, 5}},
    {"CircleEndDiagonal", i_Circle, 5, 0, {18, 11}, {14, 8}},
    // Inside: the crossing nearest the end, on the line through the centre.
    {"CircleEndInside", i_Circle, 5, 0, {8, 5}, {5, 5}},
    {"RectangleEndAbove", i_Rect, 8, 4, {10, 15}, {10, 7}},
    {"RoundedEndRight", i_RectCircle, 8, 4, {30, 5}, {16, 5}},
    {"EllipseEndBelow", i_Elipce, 6, 3, {10, -10}, {10, 2}},
};

class LeaderTest : public MarksTest, public ::testing::WithParamInterface<LeaderCase> {};

TEST_P(LeaderTest, LeaderRunsFromTheOutlineToTheEndWhereTheLabelStands) {
  const LeaderCase& lc = GetParam();
  const auto mark = makeMark(lc.type, 12, lc.a, lc.b, GkPlacement(kOrigin, 0.0), lc.end);
  const GkLineSegment* leader = mark->GetParams()->GetLine();
  ASSERT_NE(leader, nullptr);
  EXPECT_TRUE(leader->StartPoint().IsEqual(lc.leaves, 1e-6)) << leader->StartPoint().x << " " << leader->StartPoint().y;
  EXPECT_TRUE(leader->EndPoint().IsEqual(lc.end, 1e-9));
  ASSERT_NE(mark->GetParams()->GetTextPoint(), nullptr);
  // The text point is the outline's end of the leader. The number itself is drawn at the other
  // end, as the check of the label below shows.
  EXPECT_TRUE(mark->GetParams()->GetTextPoint()->IsEqual(lc.leaves, 1e-6));
  // The leader end hot point follows the place hot point.
  const auto found = hotPointsOf(*mark);
  ASSERT_GE(found.size(), 2u);
  EXPECT_EQ(found[1].kind, thp_end);
  EXPECT_EQ(found[1].at, lc.end);

  GkMatrix toLogical;
  // The fractions tell truncation from the alternatives: 20.7 must give 20, where rounding gives
  // 21, and -10.7 must give -10, where rounding down gives -11.
  toLogical.Move(0.7, -0.7);
  draw.State().sheetToLogical = toLogical;
  mark->Draw(tool);
  ASSERT_FALSE(ops().empty());
  // The text is the last operation of a drawing, so it is taken from the back, however many pens
  // and polygons come before it.
  const DrawOp& label = ops().back();
  ASSERT_EQ(label.kind, DrawOp::Text);
  EXPECT_EQ(label.text, L"12");
  // Truncated toward zero.
  EXPECT_EQ(label.x, std::trunc(lc.end.x + 0.7));
  EXPECT_EQ(label.y, std::trunc(lc.end.y - 0.7));
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaderTest, ::testing::ValuesIn(kLeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A leader end stored far off the sheet, or one that lands far off or
// nowhere after the view's transformation: the label is pinned to the edge of the integer range or
// left out, never converted out of range.
struct FarLabelCase {
  const char* name;
  GkCartPoint end;  // the stored leader end
  double dx;        // the view's move
  double dy;
  // When false, no text may be drawn at all, and x and y are not looked at.
  bool drawn;
  int x;
  int y;
};

// An int ends at 2147483647, so 1e20 and the stored 3e9 are pinned to its limits. Not-a-number has
// no nearest limit and is left out, and so is an infinite coordinate, though a finite 1e300 is
// still pinned.
const FarLabelCase kFarLabelCases[] = {
    {"FarRightAndDown", {20, 5}, 1e20, -1e20, true, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
    {"FarLeftAndUp", {20, 5}, -1e300, 1e300, true, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
    {"StoredFarOff", {-1e10, 3e9}, 0, 0, true, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
    {"NotANumber", {20, 5}, std::numeric_limits<double>::quiet_NaN(), 0, false, 0, 0},
    {"Infinite", {20, 5}, 0, std::numeric_limits<double>::infinity(), false, 0, 0},
};

class FarLabelTest : public MarksTest, public ::testing::WithParamInterface<FarLabelCase> {};

TEST_P(FarLabelTest, LabelsStayWithinTheScreensRange) {
  const FarLabelCase& c = GetParam();
  const auto mark = makeMark(i_Circle, 12, 5, 0, GkPlacement(kOrigin, 0.0), c.end);
  GkMatrix toLogical;
  toLogical.Move(c.dx, c.dy);
  // The view's move acts only on the conversion to logical points; the stored leader end keeps its
  // value.
  draw.State().sheetToLogical = toLogical;
  mark->Draw(tool);
  // The outline and the leader are drawn in these cases too, so the texts are picked out before
  // they are counted.
  std::vector<DrawOp> texts;
  for (const DrawOp& op : ops())
    if (op.kind == DrawOp::Text)
      texts.push_back(op);
  ASSERT_EQ(texts.size(), c.drawn ? 1u : 0u);
  if (c.drawn) {
    EXPECT_EQ(texts[0].x, c.x);
    EXPECT_EQ(texts[0].y, c.y);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FarLabelTest, ::testing::ValuesIn(kFarLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DragCase {
  const char* name;
  uint32_t type;
  double a;
  double b;
  int kind;         // the hot point grabbed
  GkCartPoint to;   // in the placement's local coordinates
  // The sizes after the drag, in the same meaning as a and b.
  double expectA;
  double expectB;
  GkCartPoint expectOrigin;  // local
};

// Resizing keeps the centre, so a corner dragged to (3, -2) gives twice its distances, 6 by 4,
// whichever corner was taken. A circle's radius is the distance to the new point: (3, 4) gives 5.
// Dragging the place moves the origin and leaves the sizes alone.
const DragCase kDragCases[] = {
    {"CircleRadiusOut", i_Circle, 5, 0, 7, {0, 8}, 8, 0, {0, 0}},
    {"CircleRadiusAnyDirection", i_Circle, 5, 0, 6, {3, 4}, 5, 0, {0, 0}},
    {"CirclePlace", i_Circle, 5, 0, thp_place, {2, 3}, 5, 0, {2, 3}},
    // Along its axis only: a sideways drag keeps the hot point on the X axis.
    {"EllipseXSideways", i_Elipce, 6, 3, thp_radius1, {9, 7}, 9, 3, {0, 0}},
    {"EllipseYSideways", i_Elipce, 6, 3, thp_radius2, {-5, 1}, 6, 1, {0, 0}},
    {"RectangleCorner1", i_Rect, 8, 4, 8, {3, -2}, 6, 4, {0, 0}},
    {"RectangleCorner2", i_Rect, 8, 4, 9, {3, -2}, 6, 4, {0, 0}},
    {"RectangleCorner3", i_Rect, 8, 4, 10, {3, -2}, 6, 4, {0, 0}},
    {"RectangleCorner4", i_Rect, 8, 4, 11, {3, -2}, 6, 4, {0, 0}},
    {"RoundedCorner3", i_RectCircle, 8, 4, 10, {-1, 5}, 2, 10, {0, 0}},
    {"RoundedPlace", i_RectCircle, 8, 4, thp_place, {-1, 5}, 8, 4, {-1, 5}},
};

// Finds the kind by asking for its interface. The last query is used without a check, so the mark
// must be one of the four kinds.
double paramA(Object& mark) {
  if (auto* c = QueryI<If_CircleObject>(mark))
    return c->GetRadius();
  if (auto* e = QueryI<If_ElipceObject>(mark))
    return e->GetRadius1();
  if (auto* r = QueryI<If_RectObject>(mark))
    return r->GetL();
  return QueryI<If_RectCircleObject>(mark)->GetL();
}
// Returns 0 for a circle, which matches the unused second size in the tables.
double paramB(Object& mark) {
  if (QueryI<If_CircleObject>(mark))
    return 0;
  if (auto* e = QueryI<If_ElipceObject>(mark))
    return e->GetRadius2();
  if (auto* r = QueryI<If_RectObject>(mark))
    return r->GetH();
  return QueryI<If_RectCircleObject>(mark)->GetH();
}

class DragTest : public MarksTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, DraggingAHotPointReshapesTheMark) {
  const DragCase& dc = GetParam();
  // Circles get an unturned placement because their hot points follow the sheet's axes; the local
  // targets in the table would not fit a turned one.
  const GkPlacement place = dc.type == i_Circle ? GkPlacement(kOrigin, 0.0) : turned();
  const auto mark = makeMark(dc.type, 4, dc.a, dc.b, place);
  GkCartPoint from;
  for (const FoundHotPoint& h : hotPointsOf(*mark))
    if (h.kind == dc.kind)
      from = h.at;
  ASSERT_TRUE(grab(*mark, from));
  EXPECT_TRUE(mark->IsCurrentHotPoint(dc.kind));
  // Move() takes a sheet point, so the local target is turned back by the placement first.
  ASSERT_TRUE(mark->Move(place.PointFrom(dc.to.x, dc.to.y)));
  EXPECT_NEAR(paramA(*mark), dc.expectA, 1e-9);
  EXPECT_NEAR(paramB(*mark), dc.expectB, 1e-9);
  EXPECT_TRUE(local(place, mark->GetPlacement().GetOrigin()).IsEqual(dc.expectOrigin, 1e-9));
  // Rebuilt, and the dragged hot point is current and selected again.
  EXPECT_TRUE(mark->IsCurrentHotPoint(dc.kind));
  // The dragged hot point counts 1 and a wrong one 100, so a sum of 1 proves that it alone is
  // selected; one more selected hot point would give 101.
  int selected = 0;
  for (const FoundHotPoint& h : hotPointsOf(*mark))
    selected += h.selected ? (h.kind == dc.kind ? 1 : 100) : 0;
  EXPECT_EQ(selected, 1);
  // The first call lets go of the hot point and answers true. The second has nothing to let go of,
  // and a move without a current hot point is refused.
  EXPECT_TRUE(mark->UnSelectHotPoint());
  EXPECT_FALSE(mark->UnSelectHotPoint());
  EXPECT_FALSE(mark->Move(kOrigin));
}

INSTANTIATE_TEST_SUITE_P(Cases, DragTest, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarksTest, DraggingTheLeaderEndMovesLeaderAndLabel) {
  const auto mark = makeMark(i_Circle, 5, 5, 0, GkPlacement(), GkCartPoint(10, 0));
  ASSERT_TRUE(grab(*mark, {10, 0}));
  ASSERT_TRUE(mark->Move({0, -20}));
  ASSERT_NE(mark->GetEndLine(), nullptr);
  EXPECT_EQ(*mark->GetEndLine(), GkCartPoint(0, -20));
  // The leader's start is found anew: from the centre towards (0, -20) a circle of radius 5 is
  // crossed at (0, -5).
  EXPECT_TRUE(mark->GetParams()->GetLine()->StartPoint().IsEqual({0, -5}, 1e-7));
  EXPECT_TRUE(mark->IsCurrentHotPoint(thp_end));
}

TEST_F(MarksTest, HotPointsArePickedWithinTheRadiusNearestFirst) {
  // The leader end lies inside the circle, 0.6 from the centre, which brings two hot points within
  // one pick radius.
  const auto mark = makeMark(i_Circle, 5, 5, 0, GkPlacement(), GkCartPoint(0.6, 0));
  pointAt({0.4, 0});
  // The leader end (0.2 away) beats the place (0.4 away).
  ASSERT_TRUE(mark->SelectHotPoint(0, 0, 0.5, tool));
  EXPECT_TRUE(mark->IsCurrentHotPoint(thp_end));
  // Nothing within the radius: false, and the current one stays.
  pointAt({2.5, 2.5});
  EXPECT_FALSE(mark->SelectHotPoint(0, 0, 0.5, tool));
  EXPECT_TRUE(mark->IsCurrentHotPoint(thp_end));
  // A distance equal to the radius is not within it.
  pointAt({5, 0.5});
  EXPECT_FALSE(mark->SelectHotPoint(0, 0, 0.5, tool));
}

TEST_F(MarksTest, ReadOnlyMarksIgnoreTheMouse) {
  const auto mark = makeMark(i_Rect, 5, 8, 4, GkPlacement());
  // The corner is grabbed while the mark can still be changed, so the refusals below come from the
  // read-only flag and not from a missing hot point.
  ASSERT_TRUE(grab(*mark, {4, 2}));
  mark->SetReadOnly(true);
  EXPECT_FALSE(mark->Move({6, 6}));
  EXPECT_FALSE(mark->UnSelectHotPoint());
  EXPECT_FALSE(grab(*mark, {4, 2}));
  EXPECT_EQ(QueryI<If_RectObject>(*mark)->GetL(), 8);
  // Selected and drawn: no hot-point squares.
  mark->Select(true);
  mark->Draw(tool);
  // Only hot-point squares begin with a MoveTo; outlines and leaders are recorded as polygons.
  for (const DrawOp& op : ops())
    EXPECT_NE(op.kind, DrawOp::MoveTo);
  mark->SetReadOnly(false);
  EXPECT_TRUE(grab(*mark, {4, 2}));
  EXPECT_TRUE(mark->Move({6, 6}));
}

struct SelectCase {
  uint32_t before;
  bool set;
  uint32_t after;
  bool answer;
};

// Setting a mark that is already selected frees it and answers false. Clearing ends in fl_free
// from any state here, and answers true only if the mark was selected before.
const SelectCase kSelectCases[] = {
    {fl_free, true, fl_select, true},     {fl_select, true, fl_free, false},
    {fl_select, false, fl_free, true},    {fl_free, false, fl_free, false},
    {fl_edit, true, fl_select, true},     {fl_edit, false, fl_free, false},
    {fl_phantom, true, fl_select, true},  {fl_phantom, false, fl_free, false},
};

TEST_F(MarksTest, SelectTogglesAndAnswersWhetherSelectionChanged) {
  const auto mark = makeMark(i_Circle, 5, 5, 0);
  for (const SelectCase& sc : kSelectCases) {
    SCOPED_TRACE(std::to_string(sc.before) + (sc.set ? " set" : " clear"));
    mark->SetRegim(sc.before);
    // A hot point is made current before each call, so the check at the end of the loop shows that
    // Select() drops it whichever answer it gives.
    ASSERT_TRUE(grab(*mark, {0, 0}));
    EXPECT_EQ(mark->Select(sc.set), sc.answer);
    EXPECT_EQ(mark->GetRegim(), sc.after);
    EXPECT_FALSE(mark->IsCurrentHotPoint(thp_place));
  }
  // Twice on the same mark: not selected, and the second answers false.
  mark->SetRegim(fl_free);
  EXPECT_TRUE(mark->Select(true));
  EXPECT_FALSE(mark->Select(true));
  EXPECT_EQ(mark->GetRegim(), fl_free);
}

struct HitCase {
  GkCartPoint at;
  double distance;
};

TEST_F(MarksTest, HitDistanceIsTheNearestOfOutlineLeaderAndLabelPoint) {
  const auto mark = makeMark(i_Circle, 5, 5, 0, GkPlacement(), GkCartPoint(12, 0));
  // The leader runs from (5, 0) to (12, 0). At (8, 1) it is 1 away while the outline is about 3.06
  // away; at (14, 0) its end is nearest, at 2; at (0, 9) the outline is, at 9 - 5 = 4.
  const HitCase cases[] = {{{0, 0}, 5}, {{8, 1}, 1}, {{14, 0}, 2}, {{5, 0}, 0}, {{0, 9}, 4}};
  // An edited mark is not drawn, but it is hit at the same distances as a free one.
  for (uint32_t state : {uint32_t(fl_free), uint32_t(fl_edit)}) {
    mark->SetRegim(state);
    for (const HitCase& hc : cases) {
      pointAt(hc.at);
      EXPECT_NEAR(mark->DistanceTo(0, 0, tool), hc.distance, 1e-9) << hc.at.x << " " << hc.at.y;
    }
  }
  // Pixel (0, 0) still stands for (0, 9) from the last case, so the distance to the point (0, 0)
  // is 9.
  GkCartPoint far(0, 0);
  EXPECT_NEAR(mark->GetParams()->DistanceToPoint(0, 0, far, tool), std::hypot(0, 9), 1e-9);
}

struct PenCase {
  const char* name;
  uint32_t state;
  bool answered;
  COLORREF outline;  // 0xFFFFFFFF: nothing drawn at all
  COLORREF leader;
  // A selected mark here shows the place, the leader end and the four radius points of the circle.
  int squares;
};

const PenCase kPenCases[] = {
    {"Open", fl_free, false, RGB(255, 0, 0), RGB(0, 0, 0), 0},
    {"Answered", fl_free, true, RGB(51, 102, 0), RGB(0, 0, 0), 0},
    {"Selected", fl_select, false, RGB(0, 255, 0), RGB(0, 255, 0), 2 + 4},
    {"SelectedAnswered", fl_select, true, RGB(0, 255, 0), RGB(0, 255, 0), 2 + 4},
    {"Phantom", fl_phantom, false, RGB(255, 0, 0), RGB(0, 0, 0), 0},
    {"Edited", fl_edit, false, 0xFFFFFFFF, 0, 0},
};

class PenTest : public MarksTest, public ::testing::WithParamInterface<PenCase> {};

TEST_P(PenTest, PensAndColoursFollowTheState) {
  const PenCase& pc = GetParam();
  const auto mark = makeMark(i_Circle, 9, 5, 0, GkPlacement(), GkCartPoint(12, 0));
  if (pc.answered) {
    int counter = 0;
    // Giving the mark a resolve date is what makes it count as answered and changes the outline's
    // colour.
    mark->SetLocalTime(ctResolveDate, true, counter);
  }
  mark->SetRegim(pc.state);
  mark->Draw(tool);
  if (pc.outline == 0xFFFFFFFF) {
    EXPECT_TRUE(ops().empty());
    return;
  }
  std::vector<DrawOp> o = ops();
  // Five operations are the least a visible mark with a leader gives: two pens, two polygons and
  // the text.
  ASSERT_GE(o.size(), 5u);
  EXPECT_EQ(o[0].kind, DrawOp::Pen);
  EXPECT_EQ(o[0].color, pc.outline);
  EXPECT_EQ(o[0].width, 3);
  EXPECT_EQ(o[0].style, 0);
  EXPECT_EQ(o[1].kind, DrawOp::Polygon);
  EXPECT_EQ(o[2].kind, DrawOp::Pen);
  EXPECT_EQ(o[2].color, pc.leader);
  EXPECT_EQ(o[2].width, 1);
  EXPECT_EQ(o[3].kind, DrawOp::Polygon);
  EXPECT_EQ(o[3].points.size(), 2u);
  // Each hot point: its pen, then a closed square of a move and four lines.
  std::size_t i = 4;
  for (int s = 0; s < pc.squares; ++s) {
    ASSERT_LT(i + 5, o.size());
    EXPECT_EQ(o[i].kind, DrawOp::Pen);
    // Drawing does not pick: the hot point grabbed before stays as it was.
    EXPECT_EQ(o[i].color, RGB(0, 0, 255));
    EXPECT_EQ(o[i + 1].kind, DrawOp::MoveTo);
    EXPECT_EQ(o[i + 5].kind, DrawOp::LineTo);
    i += 6;
  }
  // With the squares passed over, exactly one operation may remain: the label, in the leader's
  // colour.
  ASSERT_EQ(o.size(), i + 1);
  EXPECT_EQ(o[i].kind, DrawOp::Text);
  EXPECT_EQ(o[i].color, pc.leader);
}

INSTANTIATE_TEST_SUITE_P(States, PenTest, ::testing::ValuesIn(kPenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarksTest, ASelectedHotPointIsDrawnGreen) {
  const auto mark = makeMark(i_Circle, 9, 5, 0);
  mark->SetRegim(fl_select);
  // Grabbed after the state is set, because a Select() call would drop the current hot point. The
  // point (0, 5) is the third in the container, after the place and (5, 0), hence the third pen is
  // green.
  ASSERT_TRUE(grab(*mark, {0, 5}));
  mark->Draw(tool);
  std::vector<COLORREF> squarePens;
  const auto& o = ops();
  // A pen followed at once by a MoveTo belongs to a square; the outline's pen is followed by a
  // polygon. Comparing i + 1 with the size keeps the look ahead inside the list.
  for (std::size_t i = 0; i + 1 < o.size(); ++i)
    if (o[i].kind == DrawOp::Pen && o[i + 1].kind == DrawOp::MoveTo)
      squarePens.push_back(o[i].color);
  EXPECT_EQ(squarePens, (std::vector<COLORREF>{RGB(0, 0, 255), RGB(0, 0, 255), RGB(0, 255, 0), RGB(0, 0, 255),
                                               RGB(0, 0, 255)}));
}

TEST_F(MarksTest, TheLabelFontIsAskedForOnceAtTheFirstScale) {
  const auto labelRequests = [] {
    std::vector<tvhost::FontRequest> found;
    for (const tvhost::FontRequest& r : tvhost::FontRequests())
      if (r.params.name == L"Arial")
        found.push_back(r);
    return found;
  };
  // The list of requests outlives a single test, so an earlier drawing in the same run may have
  // asked already. Hence 0 or 1 here, and one in total at the end.
  const std::size_t before = labelRequests().size();
  ASSERT_LE(before, 1u);
  const auto a = makeMark(i_Circle, 1, 5, 0, GkPlacement(), GkCartPoint(10, 0));
  const auto b = makeMark(i_Rect, 2, 4, 4, GkPlacement(), GkCartPoint(10, 0));
  draw.State().scale = 2.5;
  a->Draw(tool);
  draw.State().scale = 7;
  b->Draw(tool);
  a->Draw(tool);
  ASSERT_EQ(labelRequests().size(), 1u);
  const tvhost::FontRequest request = labelRequests()[0];
  EXPECT_EQ(request.params.height, 5.0);
  EXPECT_EQ(request.params.widthFactor, 1.0);
  EXPECT_EQ(request.params.angle, 0.0);
  EXPECT_TRUE(request.params.bold);
  EXPECT_FALSE(request.params.italic);
  EXPECT_EQ(request.kind, 0);
  EXPECT_EQ(request.quality, 3);
  // The scale is known only if this test made the request. It is then that of the first drawing,
  // 2.5, and the later 7 causes no second request.
  if (before == 0) {
    EXPECT_EQ(request.params.scale, 2.5);
  }
  const IFont* font = nullptr;
  int labels = 0;
  for (const DrawOp& op : ops()) {
    if (op.kind != DrawOp::Text)
      continue;
    ++labels;
    if (!font)
      font = op.font;
    EXPECT_EQ(op.font, font);
  }
  // One label from each of the three Draw() calls; without this count the font comparison could
  // pass on an empty log.
  EXPECT_EQ(labels, 3);
}

TEST_F(MarksTest, MarksFollowTheirViewAtTheNextDrawing) {
  sheet.AddView(2, GkMatrix());
  const auto mark = makeMark(i_Circle, 1, 5, 0, GkPlacement({1, 1}, 0.0), GkCartPoint(10, 1));
  auto* params = QueryI<If_Params2D>(*mark->GetParams());
  ASSERT_NE(params, nullptr);
  // Binds the mark to view 2 with the same matrix the sheet gives, so the first drawing finds no
  // difference and moves nothing.
  params->Set(2, GkMatrix());
  mark->Draw(tool);
  EXPECT_EQ(mark->GetPlacement().GetOrigin(), GkCartPoint(1, 1));

  // The view is moved and scaled: centre and leader end move, the radius stays.
  GkMatrix moved;
  // Scaled first and then moved: the centre (1, 1) becomes (102, 52) and the leader end (10, 1)
  // becomes (120, 52). The radius of 5 is not scaled, so the leader starts at 107.
  moved.Scale(2);
  moved.Move(100, 50);
  sheet.AddView(2, moved);
  mark->Draw(tool);
  EXPECT_TRUE(mark->GetPlacement().GetOrigin().IsEqual({102, 52}, 1e-9));
  EXPECT_TRUE(mark->GetEndLine()->IsEqual({120, 52}, 1e-9));
  EXPECT_EQ(QueryI<If_CircleObject>(*mark)->GetRadius(), 5);
  EXPECT_NEAR(mark->GetCurveOne()->DistanceToPoint({102, 52}), 5, 1e-9);
  EXPECT_TRUE(mark->GetParams()->GetLine()->StartPoint().IsEqual({107, 52}, 1e-7));

  // Boost's property tree holds the points in the view's coordinates.
  boost::property_tree::ptree tree;
  mark->SaveParameters(tree);
  // Numbers read from their text: the tree's own number reading makes GCC
  // doubt its empty result under the sanitizers.
  EXPECT_EQ(std::stoi(tree.get<std::string>("ViewId")), 2);
  // Saving undoes the view's matrix: (102 - 100) / 2 = 1, and for the leader end (120 - 100) / 2 =
  // 10.
  EXPECT_NEAR(std::stod(tree.get<std::string>("Parameters.Place.X")), 1, 1e-9);
  EXPECT_NEAR(std::stod(tree.get<std::string>("Parameters.TextLine.X")), 10, 1e-9);
  // The same node carries a value of its own, whether there is a leader end, besides its
  // coordinates below it.
  EXPECT_TRUE(tree.get<bool>("Parameters.TextLine"));

  // The view is gone: the identity maps the mark back as if view were sheet.
  sheet.RemoveView(2);
  mark->Draw(tool);
  EXPECT_TRUE(mark->GetPlacement().GetOrigin().IsEqual({1, 1}, 1e-9));
  // An unchanged matrix maps nothing.
  auto* part = dynamic_cast<IndividualClass2D*>(mark->GetParams());
  ASSERT_NE(part, nullptr);
  GkMatrix almost;
  // One element differs from the identity by 1e-11, which counts as the same matrix, so nothing is
  // mapped and the answer is false.
  almost.Set(2, 0, 1e-11);
  EXPECT_FALSE(part->InitMatrix(almost));
  EXPECT_FALSE(part->InitDraw(tool));
}

TEST_F(MarksTest, InitMapsAndRebuildsTheLeaderSetOnlyBinds) {
  const auto mark = makeMark(i_Circle, 1, 5, 0, GkPlacement(), GkCartPoint(10, 0));
  auto* params = QueryI<If_Params2D>(*mark->GetParams());
  GkMatrix moved;
  moved.Move(0, 2);
  // Set() only records the view and its matrix; the points stay where they are until a different
  // matrix arrives.
  params->Set(4, moved);
  EXPECT_EQ(mark->GetPlacement().GetOrigin(), GkCartPoint(0, 0));
  // Mapping goes out of the old matrix and into the new one. The recorded move of (0, 2) is taken
  // back, so the centre goes from (0, 0) to (0, -2).
  params->Init(4, GkMatrix());
  EXPECT_TRUE(mark->GetPlacement().GetOrigin().IsEqual({0, -2}, 1e-9));
  // Only the leader is rebuilt, against the outline as it was.
  const GkLineSegment* leader = mark->GetParams()->GetLine();
  ASSERT_NE(leader, nullptr);
  EXPECT_TRUE(leader->EndPoint().IsEqual({10, -2}, 1e-9));
  // The outline is still centred on (0, 0) with radius 5, and the leader now runs along y = -2, so
  // it starts at x = sqrt(25 - 4) = sqrt(21).
  EXPECT_TRUE(leader->StartPoint().IsEqual({std::sqrt(21.0), -2}, 1e-7));
  EXPECT_NEAR(mark->GetCurveOne()->DistanceToPoint({0, 0}), 5, 1e-9);
  EXPECT_EQ(dynamic_cast<IndividualClass2D*>(mark->GetParams())->GetViewId(), 4);
}

TEST_F(MarksTest, ASingularOldPlacementIsReplacedWithoutMovingThePoints) {
  const auto mark = makeMark(i_Circle, 1, 5, 0, GkPlacement({3, 4}, 0.0), GkCartPoint(10, 4));
  auto* part = dynamic_cast<IndividualClass2D*>(mark->GetParams());
  GkMatrix flat;
  // A height scale of 0 has no inverse, so the points can't be taken out of the old placement. The
  // new matrix is adopted all the same, and the call answers true.
  flat.ScaleY(0);
  part->Set(1, flat);
  GkMatrix moved;
  moved.Move(5, 5);
  EXPECT_TRUE(part->InitMatrix(moved));
  EXPECT_EQ(mark->GetPlacement().GetOrigin(), GkCartPoint(3, 4));
  EXPECT_EQ(part->GetFrom(), moved);
}

TEST_F(MarksTest, CopiesAreDeepAndKeepTheCurrentHotPoint) {
  const auto mark = makeMark(i_Elipce, 6, 6, 3, turned(), GkCartPoint(30, 30));
  mark->SetProperty(ctDescription, "dent");
  mark->SetRegim(fl_select);
  ASSERT_TRUE(grab(*mark, turned().PointFrom(0, 3)));
  // Duplicate() returns a raw pointer that the caller owns, so the unique_ptr takes it at once.
  std::unique_ptr<IObject> copy(mark->Duplicate());
  auto* c = dynamic_cast<Object*>(copy.get());
  ASSERT_NE(c, nullptr);
  // The original is changed and rebuilt after the copy is made; anything the two still shared
  // would show the new values in the copy.
  mark->SetProperty(ctDescription, "other");
  QueryI<If_ElipceObject>(*mark)->SetRadius1(1);
  mark->Build();
  EXPECT_EQ(c->GetId(), 6u);
  EXPECT_EQ(c->GetType(), uint32_t(i_Elipce));
  EXPECT_EQ(c->GetRegim(), uint32_t(fl_select));
  EXPECT_STREQ(c->GetComments().GetText(ctDescription), "dent");
  EXPECT_EQ(QueryI<If_ElipceObject>(*c)->GetRadius1(), 6);
  EXPECT_TRUE(c->IsCurrentHotPoint(thp_radius2));
  ASSERT_NE(c->GetCurveOne(), mark->GetCurveOne());
  // The point (6, 0) lies on the copy's outline only if its first radius is still 6, since the
  // original's is now 1.
  EXPECT_NEAR(c->GetCurveOne()->DistanceToPoint(turned().PointFrom(6, 0)), 0, 1e-7);
}

TEST_F(MarksTest, AssignCopiesWhatTheOtherOffers) {
  const auto rect = makeMark(i_Rect, 8, 8, 4, turned(), GkCartPoint(30, 30));
  rect->SetProperty(ctDescription, "from rect");
  const auto other = makeMark(i_Rect, 9, 2, 2);
  // Between two marks of one kind everything is taken over, the id and the sizes included, and the
  // outline becomes a curve of its own.
  other->Assign(*rect);
  EXPECT_EQ(other->GetId(), 8u);
  EXPECT_EQ(QueryI<If_RectObject>(*other)->GetL(), 8);
  EXPECT_EQ(QueryI<If_RectObject>(*other)->GetH(), 4);
  EXPECT_STREQ(other->GetComments().GetText(ctDescription), "from rect");
  ASSERT_NE(other->GetCurveOne(), nullptr);
  EXPECT_NE(other->GetCurveOne(), rect->GetCurveOne());

  // From another kind: the common fields, no parameters.
  const auto circle = makeMark(i_Circle, 10, 5, 0);
  circle->Assign(*rect);
  EXPECT_EQ(circle->GetId(), 8u);
  // A rectangle offers no circle parameters, so the radius ends up as 0 and does not keep its
  // earlier 5.
  EXPECT_EQ(QueryI<If_CircleObject>(*circle)->GetRadius(), 0);
  EXPECT_TRUE(circle->GetPlacement().GetOrigin().IsEqual(kOrigin, 0));
  // The hot points come over as they are, so the circle now has as many as the rectangle.
  EXPECT_EQ(circle->GetHotPoints().Count(), rect->GetHotPoints().Count());
}

TEST_F(MarksTest, ClearEmptiesGeometryAndParameters) {
  const auto mark = makeMark(i_RectCircle, 3, 8, 4, turned(), GkCartPoint(30, 30));
  mark->Clear();
  EXPECT_EQ(mark->GetCurveOne(), nullptr);
  EXPECT_EQ(mark->GetEndLine(), nullptr);
  // The parameter object itself survives Clear() and is still used here; only its leader is gone.
  EXPECT_EQ(mark->GetParams()->GetLine(), nullptr);
  EXPECT_EQ(mark->GetHotPoints().Count(), 0u);
  EXPECT_EQ(QueryI<If_RectCircleObject>(*mark)->GetL(), 0);
  EXPECT_EQ(QueryI<If_RectCircleObject>(*mark)->GetH(), 0);
}

TEST_F(MarksTest, EveryObjectAnswersOnlyItsInterfaces) {
  const iden_obj kinds[] = {i_Circle, i_Elipce, i_Rect, i_RectCircle};
  for (iden_obj kind : kinds) {
    const auto mark = makeMark(kind, 1, 4, 2);
    // Walks the whole range of ids, so a mark that answered for another kind's interface would
    // fail too.
    for (int id = i_Something; id <= i_Params3D; ++id) {
      const bool common = id == i_Something || id == i_Object || id == i_Place || id == i_HotPointOwner;
      EXPECT_EQ(mark->GetI(iden_obj(id)) != nullptr, common || id == kind) << kind << " " << id;
    }
    EXPECT_EQ(QueryI<If_Object>(*mark)->GetId(), 1u);
    EXPECT_EQ(mark->GetText(), L"1");
    GkRect box;
    box.SetEmpty();
    mark->AddGabarit(box);
    // A mark adds nothing to the extents: the box that was set empty stays empty.
    EXPECT_TRUE(box.IsEmpty());
    for (int id = i_Something; id <= i_Params3D; ++id)
      EXPECT_EQ(mark->GetParams()->GetI(iden_obj(id)) != nullptr, id == i_Params2D) << id;
  }
}

TEST(DistanceToAxisTest, IsTheLengthOfTheProjectionOnTheAxis) {
  // From (1, 1) to (4, -7) is (3, -8), whose part along the X axis is 3. The next line gives -3
  // along the axis and still expects 3, so the sign is dropped.
  EXPECT_NEAR(DistanceToAxis({1, 1}, GkVector(1, 0), 4, -7), 3, 1e-12);
  EXPECT_NEAR(DistanceToAxis({1, 1}, GkVector(1, 0), -2, 9), 3, 1e-12);
  // The axis need not have unit length: (2, 0) on (1, 1) gives 2 / sqrt(2) = sqrt(2). A point
  // square to the axis, as in the last check, gives 0.
  EXPECT_NEAR(DistanceToAxis({0, 0}, GkVector(1, 1), 2, 0), std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(DistanceToAxis({0, 0}, GkVector(0, 2), 5, 0), 0, 1e-12);
}

}  // namespace
