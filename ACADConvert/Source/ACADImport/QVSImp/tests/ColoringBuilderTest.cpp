// Wide polylines: chord parameters, the width line styles, segment widths,
// which segments fill, the bands' sides, their mitres and caps, and what
// each polyline treatment leaves on the sheet.
#include "ACADRead/ColoringBuilderFromPolyline.h"
#include "ACADRead/Tuning.h"
#include "ACADRead/Wraplt.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"
#include "support/ImportFixture.h"

#include <tarven/Core2D.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>

#include <gmk/GkArc.h>
#include <gmk/GkLine.h>
#include <gmk/GkTrimmedCurve.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

class ColoringBuilderTest : public imptest::ImportTest {
 protected:
  // The document is added before the dispatcher is initialised and released only after the
  // dispatcher is reset, so keep the two pairs nested.
  void SetUp() override {
    ImportTest::SetUp();
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
  }
  void TearDown() override {
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    ImportTest::TearDown();
  }
  // A solid user style as the line-style map makes them, by its number.
  WsStyleId userStyle(uint32_t colour = 0x0000FF) {
    // The default colour has red in its low byte, which is why the width styles derived from it
    // are named with RGB_255_0_0 throughout the tests.
    CurveStyleProp style;
    style.m_name = L"Solid";
    style.m_color = colour;
    style.m_paperWidth = 0.25;
    style.m_screenWidth = 1;
    const int32_t number = wrapper_.AddCurveStyle(style, false);
    EXPECT_GT(number, 0);
    return WsStyleId(uint16_t(number));
  }
  static tvapi::IDrawingContainerPtr view() { return tvapi::IDrawingContainerPtr(LibFunc::GeActiveView()); }
  // The view's objects, each macro followed by what it holds.
  static std::vector<tvapi::IDrawingObjectPtr> drawn() {
    // The list is flat and goes one level deep: a macro holding two curves yields three entries,
    // the macro at index 0 and its curves at 1 and 2. Tests rely on these positions.
    std::vector<tvapi::IDrawingObjectPtr> all;
    for (const tvapi::IDrawingObjectPtr& object : view()->GetObjects({tvapi::tvAllObj})) {
      all.push_back(object);
      for (const tvapi::IDrawingObjectPtr& member : tvhost::MacroObjects(tvapi::IAPIObjectPtr(object)))
        all.push_back(member);
    }
    return all;
  }
  static std::size_t objectCount() { return drawn().size(); }
  // Callers get a pointer they do not free, and check it for null before using it.
  static const TaCurve* coreCurve(const tvapi::IDrawingObjectPtr& object) {
    return LtDescrUtils::ToCurve(LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(object)), false);
  }
  // The styles of the document with that name.
  std::size_t stylesNamed(const std::wstring& name) {
    std::size_t count = 0;
    // Library styles made by the wrapper are looked up with 0x4000 set in their number. The scan
    // covers 0x4001 to 0x40FF and skips numbers without a style, so a style beyond that range
    // would not be counted.
    for (int32_t n = 0x4001; n < 0x4100; ++n)
      if (tvapi::ICurveStylePtr style = LibFunc::GetCurveStyle(n))
        count += style->GetName() == name ? 1 : 0;
    return count;
  }
  // The curves are passed as raw pointers created in the call, and no test deletes them
  // afterwards; hand over fresh heap objects and do not share one between contours.
  static std::unique_ptr<GkContour> contourOf(std::initializer_list<GkCurve*> curves) {
    auto contour = std::make_unique<GkContour>();
    for (GkCurve* curve : curves)
      contour->AddSegment(curve);
    return contour;
  }
  static int macroAdds(const std::string& count) {
    int n = 0;
    // Counts events that added exactly this many objects and were answered with 1. The blank after
    // the number matters: without it, a search for 2 would also accept 20.
    for (const std::string& event : tvhost::Events())
      n += event.find("macro-add") != std::string::npos && event.find("objects=" + count + " answer=1") != std::string::npos;
    return n;
  }

  SLWrapperLT wrapper_;
  AcadTuning tuning_;
  tvapi::ITarvenDocumentPtr document_;
};

// Each parameter is the running sum of the chord lengths, starting at 0. For the triangle the
// chords are 3, 4 and 5, giving 0, 3, 7, and 12 when the closing chord counts. The 9 already in
// the array must survive, and with fewer than two points nothing is appended and the answer is
// false.
TEST_F(ColoringBuilderTest, ChordParametersAreAppended) {
  const struct {
    const char* name;
    SArray<GkCartPoint> points;
    bool cls;
    bool answer;
    SArray<double> params;
  } cases[] = {
      {"closed", {{0, 0}, {3, 0}, {3, 4}}, true, true, {9, 0, 3, 7, 12}},
      {"open", {{0, 0}, {3, 0}, {3, 4}}, false, true, {9, 0, 3, 7}},
      {"two points", {{1, 1}, {1, 3}}, false, true, {9, 0, 2}},
      {"one point", {{1, 1}}, true, false, {9}},
      {"none", {}, false, false, {9}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SArray<double> params{9};
    EXPECT_EQ(rdxfutil::CreateChordParams(k.points, k.cls, params), k.answer);
    EXPECT_EQ(params, k.params);
  }
}

TEST_F(ColoringBuilderTest, PolylineStylesCarryTheWidth) {
  const WsStyleId base = userStyle(0x0000FF);
  // The name carries the width asked for with two decimals, while the style itself is bounded:
  // width 20 keeps 20.00 in its name but gets 10 on paper and on screen. The last row shows the
  // other end, where 0.002 is rounded to 0.00 in the name only and the screen width stays at least
  // 1.
  const struct {
    double width;
    const wchar_t* name;
    double paper;
    int screen;
  } cases[] = {
      {20, L"POLYLINE_STYLE_20.00_RGB_255_0_0", 10, 10},
      {1, L"POLYLINE_STYLE_1.00_RGB_255_0_0", 1, 3},
      {0.5, L"POLYLINE_STYLE_0.50_RGB_255_0_0", 0.5, 1},
      {0.002, L"POLYLINE_STYLE_0.00_RGB_255_0_0", 0.002, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.width);
    // Set anew for each row, so nothing a call might write to the flag reaches the next one.
    bool flag = true;
    const WsStyleId made = RU_GetIdStyleOfPolyLine(wrapper_, k.width, base, flag);
    ASSERT_NE(made.value, base.value);
    EXPECT_EQ(made.GetKind(), WsStyleId::cs_local);
    CurveStyleProp read;
    // The made id is of the local kind, and the lookup expects its number with 0x4000 set.
    ASSERT_TRUE(wrapper_.GetCurveStyleParam(read, 0x4000 | made.Number()));
    EXPECT_EQ(read.m_name, k.name);
    EXPECT_DOUBLE_EQ(read.m_paperWidth, k.paper);
    EXPECT_EQ(read.m_screenWidth, k.screen);
    EXPECT_EQ(read.m_color, 0x0000FFu);
    EXPECT_EQ(read.m_curveType, tvCSTSoldLine);
  }
}

TEST_F(ColoringBuilderTest, PolylineStylesFallBackToTheGivenStyle) {
  const WsStyleId base = userStyle();
  // Each row gives one reason to hand the id back unchanged: a width of 0.001 or less, a flag that
  // is false, or an id whose style cannot be read. The limit itself still falls back, while 0.002
  // in the test above already makes a style.
  const struct {
    const char* name;
    double width;
    WsStyleId id;
    bool libtool;
  } cases[] = {
      {"too thin", 0.0005, base, true},
      {"exactly the least width", 0.001, base, true},
      {"not a library style", 1, base, false},
      {"unknown style", 1, WsStyleId(uint16_t(0x4FFF)), true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    bool flag = k.libtool;
    EXPECT_EQ(RU_GetIdStyleOfPolyLine(wrapper_, k.width, k.id, flag).value, k.id.value);
  }
  // The last two rows ask for width 1, which would have produced this name, so the count proves
  // that no style was added on the way to the fallback.
  EXPECT_EQ(stylesNamed(L"POLYLINE_STYLE_1.00_RGB_255_0_0"), 0u);
}

TEST_F(ColoringBuilderTest, BrokenLineStylesKeepTheirDashes) {
  CurveStyleProp dashed;
  dashed.m_name = L"Dash";
  dashed.m_curveType = tvCSTBrokenLine;
  // One dash of 5 followed by a gap of 2. The derived style must take over the curve type, the
  // pattern and the even flag, where a solid base gives a solid line.
  dashed.m_pattern = {{5, 2}};
  dashed.m_even = true;
  const WsStyleId base(uint16_t(wrapper_.AddCurveStyle(dashed, false)));
  bool flag = true;
  const WsStyleId made = RU_GetIdStyleOfPolyLine(wrapper_, 0.7, base, flag);
  CurveStyleProp read;
  ASSERT_TRUE(wrapper_.GetCurveStyleParam(read, 0x4000 | made.Number()));
  EXPECT_EQ(read.m_curveType, tvCSTBrokenLine);
  EXPECT_TRUE(read.m_even);
  ASSERT_EQ(read.m_pattern.size(), 1u);
  EXPECT_EQ(read.m_pattern[0].m_visibleSeg, 5);
  EXPECT_EQ(read.m_pattern[0].m_invisibleSeg, 2);
}

TEST_F(ColoringBuilderTest, SegmentWidthsAreScaledAndNeverZero) {
  // Puts a scale of 2 on the wrapper's matrix stack, so widths are doubled as they are added: 1
  // and 0.5 are stored as 2 and 1. The matching removal stands at the end of the test.
  wrapper_.AddMtrWLT(0, 0, 0, 0, 2, 2, 2);
  GkContour contour;
  ColoringBuilderFromPolyline builder(contour, 1, userStyle(), true, tuning_, wrapper_);
  // A zero width is stored as 0.18, the thinnest line, and not as zero.
  builder.AddSegmentParam(0, 0, false);
  EXPECT_FALSE(builder.HasDifferentWidth());
  builder.AddSegmentParam(0.09, 0.09, true);
  // 0.18 both: the same as the zero widths made thin.
  EXPECT_FALSE(builder.HasDifferentWidth());
  builder.AddSegmentParam(1, 0.5, false);
  EXPECT_TRUE(builder.HasDifferentWidth());
  // This segment equals the one before it, but the answer stays true because the whole polyline is
  // judged, not just the last pair.
  builder.AddSegmentParam(1, 0.5, false);
  EXPECT_TRUE(builder.HasDifferentWidth());
  const auto& p = builder.GetSegmentParams();
  ASSERT_EQ(p.Count(), 4u);
  EXPECT_EQ(p[0].m_startWidth, 0.18);
  EXPECT_EQ(p[0].m_endWidth, 0.18);
  EXPECT_DOUBLE_EQ(p[1].m_startWidth, 0.18);
  EXPECT_TRUE(p[1].m_CW);
  EXPECT_EQ(p[2].m_startWidth, 2);
  EXPECT_EQ(p[2].m_endWidth, 1);
  // A segment's mean is half the sum of its stored widths, so (2 + 1) / 2 = 1.5 for index 2. Index
  // -1 asks for the mean over all segments, 3.36 / 4 = 0.84. Indexes outside the list, 4 and -2,
  // give the thin width 0.18.
  const struct {
    int i;
    double width;
  } means[] = {{-1, (0.18 + 0.18 + 1.5 + 1.5) / 4}, {0, 0.18}, {2, 1.5}, {4, 0.18}, {-2, 0.18}};
  for (const auto& k : means) {
    SCOPED_TRACE(k.i);
    EXPECT_NEAR(builder.GetMiddleSegmentWidth(k.i), k.width, 1e-12);
  }
  wrapper_.DelMtrWLT();
}

TEST_F(ColoringBuilderTest, WhichSegmentsAreFilled) {
  GkArc half, quarter;
  ASSERT_TRUE(half.Init(GkCartPoint(0, 0), 0.05, {0.05, 0}, {-0.05, 0}, false));
  ASSERT_TRUE(quarter.Init(GkCartPoint(0, 0), 0.05, {0.05, 0}, {0, 0.05}, false));
  GkArc bigHalf;
  ASSERT_TRUE(bigHalf.Init(GkCartPoint(0, 0), 1, {1, 0}, {-1, 0}, false));
  const GkLineSegment line({0, 0}, {1, 0});
  // For a line, one width above 0.18 is enough: the last row runs from 0.1 to 0.19 and fills,
  // while 0.18 at both ends does not. At width 0.1 an arc fills when it is a half circle of radius
  // 0.05, where half the width reaches the centre; a quarter of that circle or a half circle of
  // radius 1 stays unfilled.
  const struct {
    const char* name;
    const GkCurve* segment;
    double start, end;
    bool filled;
  } cases[] = {
      {"small half circle", &half, 0.1, 0.1, true},
      {"small quarter circle", &quarter, 0.1, 0.1, false},
      {"large half circle", &bigHalf, 0.1, 0.1, false},
      {"wide line", &line, 0.5, 0.1, true},
      {"thin line", &line, 0.18, 0.18, false},
      {"thin end, wide start", &line, 0.1, 0.19, true},
  };
  GkContour contour;
  // The contour can stay empty, since IsFilling gets the segment and its widths as arguments.
  ColoringBuilderFromPolyline builder(contour, 1, userStyle(), true, tuning_, wrapper_);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ColoringBuilderFromPolyline::SegmentParam p;
    p.m_startWidth = k.start;
    p.m_endWidth = k.end;
    EXPECT_EQ(builder.IsFilling(*k.segment, p), k.filled);
  }
}

TEST_F(ColoringBuilderTest, AnArcWiderThanItsCircleFillsTheDisc) {
  GkContour contour;
  ColoringBuilderFromPolyline builder(contour, 1, userStyle(), true, tuning_, wrapper_);
  GkArc arc;
  ASSERT_TRUE(arc.Init(GkCartPoint(5, 5), 1, {6, 5}, {4, 5}, false));
  ColoringBuilderFromPolyline::Band band;
  // Half the width is 1.5 and the radius only 1, so the inner side would pass the centre and
  // shrinks to a point. The outward offset is held to the radius as well, so the outer side has
  // radius 1 + 1 = 2 and not 2.5.
  builder.CreateContour(band, arc, 3, 3, false);
  ASSERT_EQ(band.Count(), 2u);
  // To the left of a counter-clockwise arc lies its centre.
  ASSERT_EQ(band[0]->Type(), pt_PointCurve);
  EXPECT_NEAR(band[0]->StartPoint().DistanceTo({5, 5}), 0, 1e-9);
  ASSERT_EQ(band[1]->Type(), pt_Arc);
  // The cast relies on the type check just above, which ends the test if this side is not an arc.
  EXPECT_NEAR(static_cast<const GkArc*>(band[1])->GetRadius(), 2, 1e-9);
}

// A positive offset goes to the left of the curve's direction. That is towards the centre for a
// counter-clockwise arc and away from it for a clockwise one, so the second row needs -1.5 to go
// past the centre of its circle of radius 1.
TEST_F(ColoringBuilderTest, ASwallowedOffsetIsTheCentreOfCurvature) {
  GkContour contour;
  ColoringBuilderFromPolyline builder(contour, 1, userStyle(), true, tuning_, wrapper_);
  GkArc ccw, cw;
  ASSERT_TRUE(ccw.Init(GkCartPoint(1, 2), 1, {2, 2}, {0, 2}, false));
  ASSERT_TRUE(cw.Init(GkCartPoint(1, 2), 1, {2, 2}, {0, 2}, true));
  const struct {
    const char* name;
    const GkArc* arc;
    double offset;
  } cases[] = {{"counter-clockwise", &ccw, 1.5}, {"clockwise", &cw, -1.5}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Offset returns a new curve that belongs to the caller. A side that has shrunk away comes
    // back as a point curve and not as null, so a band still has both its sides.
    std::unique_ptr<GkCurve> side(builder.Offset(*k.arc, k.offset));
    ASSERT_TRUE(side);
    ASSERT_EQ(side->Type(), pt_PointCurve);
    EXPECT_NEAR(side->StartPoint().DistanceTo({1, 2}), 0, 1e-9);
  }
}

TEST_F(ColoringBuilderTest, ATaperingBandNarrowsLinearly) {
  GkContour contour;
  ColoringBuilderFromPolyline builder(contour, 1, userStyle(), true, tuning_, wrapper_);
  const GkLineSegment line({0, 0}, {10, 0});
  ColoringBuilderFromPolyline::Band band;
  // Side 0 lies to the left of the direction and side 1 to the right. The half width falls from 1
  // to 0.25 over the 10 units, so at x = 5 the sides should be at 0.625 and -0.625.
  builder.CreateContour(band, line, 2, 0.5, false);
  ASSERT_EQ(band.Count(), 2u);
  const struct {
    std::size_t side;
    double sign;
  } sides[] = {{0, 1}, {1, -1}};
  for (const auto& k : sides) {
    SCOPED_TRACE(k.side);
    const GkCurve& side = *band[k.side];
    for (double f : {0.0, 0.25, 0.5, 1.0}) {
      // The samples are taken by parameter, but the expected height is computed from the point's
      // own x, so the test does not depend on how the side is parametrised.
      const GkCartPoint p = side.PointOn(side.GetTMin() + f * (side.GetTMax() - side.GetTMin()));
      EXPECT_NEAR(p.y, k.sign * (1 - 0.75 * p.x / 10), 1e-9) << f;
    }
  }
}

TEST_F(ColoringBuilderTest, ATaperingArcRunsThePolylineWay) {
  GkContour contour;
  ColoringBuilderFromPolyline builder(contour, 1, userStyle(), true, tuning_, wrapper_);
  // Counter-clockwise in the kernel, but the polyline ran it clockwise.
  GkArc arc;
  ASSERT_TRUE(arc.Init(GkCartPoint(0, 0), 10, {10, 0}, {-10, 0}, false));
  ColoringBuilderFromPolyline::Band band;
  // The last argument says that the polyline ran this segment clockwise. The widths are therefore
  // swapped against the kernel arc: 2 belongs to its end at (-10, 0) and 0.5 to its start at (10,
  // 0), and the sides run the polyline's way too.
  builder.CreateContour(band, arc, 2, 0.5, true);
  ASSERT_EQ(band.Count(), 2u);
  // The start width sits at the polyline's start, (−10, 0).
  const GkCartPoint a = band[0]->StartPoint(), b = band[1]->StartPoint();
  // The distance between the two sides at an end is the full width there, and their midpoint lies
  // on the polyline.
  EXPECT_NEAR(a.DistanceTo(b), 2, 1e-6);
  EXPECT_NEAR((a.x + b.x) / 2, -10, 1e-6);
  EXPECT_NEAR(band[0]->EndPoint().DistanceTo(band[1]->EndPoint()), 0.5, 1e-6);
}

// Two straight bands of width 1 from the origin along +x, then turning by
// `turn` degrees after 10 units.
struct Joint {
  ColoringBuilderFromPolyline::Band first, second;
};

// A positive angle turns left. Both segments have length 10 and share the point (10, 0), so before
// any joining the first band's sides end at (10, 0.5) and (10, -0.5).
void makeJoint(ColoringBuilderFromPolyline& builder, double turnDegrees, Joint& j) {
  const double a = turnDegrees * Math::DEGRAD;
  const GkLineSegment s1({0, 0}, {10, 0});
  const GkLineSegment s2({10, 0}, {10 + 10 * std::cos(a), 10 * std::sin(a)});
  builder.CreateContour(j.first, s1, 1, 1, false);
  builder.CreateContour(j.second, s2, 1, 1, false);
}

TEST_F(ColoringBuilderTest, StraightBandsAreMitredWithinTheLimit) {
  GkContour contour;
  ColoringBuilderFromPolyline builder(contour, 1, userStyle(), true, tuning_, wrapper_);
  // A mitre moves each side's end by half the width times the tangent of half the turn: 0.5 at 90
  // degrees and about 0.87 at 120. At 170 it would be about 5.7, a long spike, and at 5 only about
  // 0.02; both of these lie outside the limits and stay unjoined.
  const struct {
    const char* name;
    double turn;
    bool mitred;
  } cases[] = {
      {"left turn of 90", 90, true},   {"right turn of 90", -90, true}, {"turn of 120", 120, true},
      {"turn of 170", 170, false},     {"turn of 5", 5, false},         {"straight on", 0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Joint j;
    makeJoint(builder, k.turn, j);
    PArray<ColoringBuilderFromPolyline::Band> bands;
    bands.Add(new ColoringBuilderFromPolyline::Band);
    bands.Add(new ColoringBuilderFromPolyline::Band);
    // Detaching from the back keeps the remaining indexes valid, and inserting at the front
    // restores the order, so side 0 is still the left one and side 1 the right. The curves move
    // over and are not copied.
    for (std::size_t i = j.first.Count(); i-- > 0;)
      bands[0]->Insert(0, j.first.DetachAt(i));
    for (std::size_t i = j.second.Count(); i-- > 0;)
      bands[1]->Insert(0, j.second.DetachAt(i));
    builder.MakeCurvesPolyline(bands);
    // Sides and both caps.
    ASSERT_EQ(bands[0]->Count(), 4u);
    ASSERT_EQ(bands[1]->Count(), 4u);
    for (std::size_t side : {0u, 1u}) {
      const GkCartPoint end = (*bands[0])[side]->EndPoint();
      const GkCartPoint start = (*bands[1])[side]->StartPoint();
      if (k.mitred) {
        EXPECT_NEAR(end.DistanceTo(start), 0, 1e-9) << side;
        // The ends must also have left x = 10, so that sides which merely happen to touch there do
        // not pass as mitred.
        EXPECT_GT(std::fabs(end.x - 10), 1e-3) << side;
      } else {
        // Left where the offsets put it.
        EXPECT_NEAR(end.DistanceTo({10, side == 0 ? 0.5 : -0.5}), 0, 1e-9) << side;
      }
    }
    // Each band closes on its caps.
    for (std::size_t b : {0u, 1u}) {
      // A finished band holds the left side, the right side, the start cap and the end cap, in
      // this order. Both caps run from the left side to the right one, and they must follow the
      // mitred ends, not the ones the offsets gave.
      const auto& band = *bands[b];
      EXPECT_NEAR(band[2]->StartPoint().DistanceTo(band[0]->StartPoint()), 0, 1e-9);
      EXPECT_NEAR(band[2]->EndPoint().DistanceTo(band[1]->StartPoint()), 0, 1e-9);
      EXPECT_NEAR(band[3]->StartPoint().DistanceTo(band[0]->EndPoint()), 0, 1e-9);
      EXPECT_NEAR(band[3]->EndPoint().DistanceTo(band[1]->EndPoint()), 0, 1e-9);
    }
  }
}

TEST_F(ColoringBuilderTest, AStraightBandEndsOnItsCurvedNeighboursCap) {
  GkContour contour;
  ColoringBuilderFromPolyline builder(contour, 1, userStyle(), true, tuning_, wrapper_);
  // Along +x to (10, 0), then an arc of radius 5 leaving it at 45 degrees.
  const double h = 5 / std::sqrt(2.0);
  // The centre is (h, h) units away from the joint to the upper left, and since h squared twice is
  // 25, (10, 0) lies on the circle. The radius there points down and to the right, so the
  // counter-clockwise arc leaves at 45 degrees.
  const GkCartPoint centre(10 - h, h);
  GkArc arc;
  ASSERT_TRUE(arc.Init(centre, 5, {10, 0}, {10, 2 * h}, false));
  const GkLineSegment line({0, 0}, {10, 0});
  PArray<ColoringBuilderFromPolyline::Band> bands;
  bands.Add(new ColoringBuilderFromPolyline::Band);
  bands.Add(new ColoringBuilderFromPolyline::Band);
  builder.CreateContour(*bands[0], line, 1, 1, false);
  builder.CreateContour(*bands[1], arc, 1, 1, false);
  // With a curved neighbour the straight sides are not mitred against other lines; they are
  // lengthened or cut to the cap. On x + y = 10 the side at y = 0.5 ends at x = 9.5 and the one at
  // y = -0.5 at x = 10.5.
  builder.MakeCurvesPolyline(bands);
  ASSERT_EQ(bands[0]->Count(), 4u);
  ASSERT_EQ(bands[1]->Count(), 4u);
  // Both sides end on the line x + y = 10 through the arc band's start cap.
  EXPECT_NEAR((*bands[0])[0]->EndPoint().DistanceTo({9.5, 0.5}), 0, 1e-9);
  EXPECT_NEAR((*bands[0])[1]->EndPoint().DistanceTo({10.5, -0.5}), 0, 1e-9);
  // The arc band is left as it was.
  const GkVector out(1 / std::sqrt(2.0), -1 / std::sqrt(2.0));
  // The centre lies to the left of the arc, so side 0 is the inner one with radius 5 - 0.5 = 4.5
  // and side 1 the outer one with 5.5.
  EXPECT_NEAR((*bands[1])[0]->StartPoint().DistanceTo(centre + out * 4.5), 0, 1e-9);
  EXPECT_NEAR((*bands[1])[1]->StartPoint().DistanceTo(centre + out * 5.5), 0, 1e-9);
}

TEST_F(ColoringBuilderTest, EqualWidthsAsLinesMakeOneContourCurve) {
  tuning_.SetModifyPolyLineFlag(pl_toLine);
  auto contour = contourOf({new GkLineSegment({0, 0}, {10, 0}), new GkLineSegment({10, 0}, {10, 10})});
  ColoringBuilderFromPolyline builder(*contour, 1, userStyle(), true, tuning_, wrapper_);
  builder.AddSegmentParam(1, 1, false);
  builder.AddSegmentParam(1, 1, false);
  // With one width for all segments no macro is needed: the result is a single curve whose
  // geometry is a contour, in one style shared by both segments.
  tvapi::IAPIObjectPtr made = builder.SetPolyToModel();
  ASSERT_TRUE(made);
  ASSERT_EQ(objectCount(), 1u);
  const TaCurve* curve = coreCurve(drawn()[0]);
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->GetCurve()->Type(), pt_Contour);
  EXPECT_EQ(static_cast<const GkContour*>(curve->GetCurve())->GetSegmentsCount(), 2u);
  // The caller's contour is left whole.
  EXPECT_EQ(contour->GetSegmentsCount(), 2u);
  EXPECT_EQ(stylesNamed(L"POLYLINE_STYLE_1.00_RGB_255_0_0"), 1u);
}

TEST_F(ColoringBuilderTest, ZeroWidthsAsLinesTakeTheThinnestLine) {
  tuning_.SetModifyPolyLineFlag(pl_toLine);
  auto contour = contourOf({new GkLineSegment({0, 0}, {10, 0})});
  ColoringBuilderFromPolyline builder(*contour, 1, userStyle(), true, tuning_, wrapper_);
  // The zero is raised to 0.18 when it is added, so the style is made for that width and its name
  // shows 0.18.
  builder.AddSegmentParam(0, 0, false);
  ASSERT_TRUE(builder.SetPolyToModel());
  EXPECT_EQ(objectCount(), 1u);
  EXPECT_EQ(stylesNamed(L"POLYLINE_STYLE_0.18_RGB_255_0_0"), 1u);
}

// A line style has a single width, so segments that differ need a curve and a style each, held
// together by a macro.
TEST_F(ColoringBuilderTest, DifferentWidthsAsLinesMakeACurvePerSegmentLastFirst) {
  tuning_.SetModifyPolyLineFlag(pl_toLine);
  auto contour = contourOf({new GkLineSegment({0, 0}, {10, 0}), new GkLineSegment({10, 0}, {10, 10})});
  ColoringBuilderFromPolyline builder(*contour, 1, userStyle(), true, tuning_, wrapper_);
  builder.AddSegmentParam(1, 1, false);
  builder.AddSegmentParam(2, 2, false);
  tvapi::IMacroObjectPtr macro{builder.SetPolyToModel()};
  ASSERT_TRUE(macro);
  EXPECT_EQ(macroAdds("2"), 1);
  const auto objects = drawn();
  // The macro first, then the curves.
  ASSERT_EQ(objects.size(), 3u);
  const TaCurve* first = coreCurve(objects[1]);
  ASSERT_NE(first, nullptr);
  // The first curve in the macro starts at (10, 0), which makes it the second segment.
  EXPECT_NEAR(first->GetCurve()->StartPoint().DistanceTo({10, 0}), 0, 1e-9);
  // Unlike the case of equal widths, the segments are taken out of the caller's contour here. It
  // is empty afterwards and must not be read for geometry again.
  EXPECT_EQ(contour->GetSegmentsCount(), 0u);
  EXPECT_EQ(stylesNamed(L"POLYLINE_STYLE_1.00_RGB_255_0_0"), 1u);
  EXPECT_EQ(stylesNamed(L"POLYLINE_STYLE_2.00_RGB_255_0_0"), 1u);
}

TEST_F(ColoringBuilderTest, FillsFollowTheTreatment) {
  const struct {
    const char* name;
    PLTypeModify treatment;
    std::size_t colourings, hatches;
  } cases[] = {{"colouring", pl_toColoring, 2, 0}, {"hatch", pl_toHatch, 0, 2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Drops the events logged so far. Both rows add a macro of two objects, so the first row's
    // event would otherwise be counted again in the second.
    tvhost::TakeEvents();
    tuning_.SetModifyPolyLineFlag(k.treatment);
    auto contour = contourOf({new GkLineSegment({0, 0}, {10, 0}), new GkLineSegment({10, 0}, {10, 10})});
    ColoringBuilderFromPolyline builder(*contour, 1, userStyle(), true, tuning_, wrapper_);
    builder.AddSegmentParam(1, 1, false);
    builder.AddSegmentParam(1, 1, false);
    // Both rows draw into the same document, so the fills are counted as a difference against
    // these values.
    const std::size_t colourings = view()->GetColourings()->GetCount();
    const std::size_t hatches = view()->GetHatches()->GetCount();
    tvapi::IMacroObjectPtr macro{builder.SetPolyToModel()};
    ASSERT_TRUE(macro);
    EXPECT_EQ(view()->GetColourings()->GetCount() - colourings, k.colourings);
    EXPECT_EQ(view()->GetHatches()->GetCount() - hatches, k.hatches);
    // The macro must hold the two fills and nothing else: no outline curves are added beside them.
    EXPECT_EQ(macroAdds(std::to_string(k.colourings + k.hatches)), 1);
  }
}

TEST_F(ColoringBuilderTest, AColouredBandIsBoundedByItsOutline) {
  tuning_.SetModifyPolyLineFlag(pl_toColoring);
  auto contour = contourOf({new GkLineSegment({0, 0}, {10, 0})});
  ColoringBuilderFromPolyline builder(*contour, 1, userStyle(), true, tuning_, wrapper_);
  builder.AddSegmentParam(2, 2, false);
  ASSERT_TRUE(builder.SetPolyToModel());
  ASSERT_EQ(view()->GetColourings()->GetCount(), 1u);
  tvapi::IColouringPtr colouring{view()->GetColourings()->GetItem(0)};
  ASSERT_TRUE(colouring);
  // The band's two sides and two caps must form one closed boundary, not four separate ones.
  EXPECT_EQ(tvapi::IBoundariesObjectPtr(colouring)->GetBoundaryCount(), 1u);
  // ACI 1 is red.
  EXPECT_EQ(colouring->GetColor(), 0x0000FFu);
}

TEST_F(ColoringBuilderTest, ThinSegmentsAreThinCurvesWithoutFill) {
  tuning_.SetModifyPolyLineFlag(pl_toHatch);
  auto contour = contourOf({new GkLineSegment({0, 0}, {10, 0}), new GkLineSegment({10, 0}, {10, 10})});
  ColoringBuilderFromPolyline builder(*contour, 1, userStyle(), true, tuning_, wrapper_);
  // Zero widths are stored as 0.18, which is not above the filling limit, so even the hatch
  // treatment leaves these segments as curves.
  builder.AddSegmentParam(0, 0, false);
  builder.AddSegmentParam(0, 0, false);
  ASSERT_TRUE(builder.SetPolyToModel());
  EXPECT_EQ(view()->GetHatches()->GetCount(), 0u);
  // The macro and the two thin curves.
  EXPECT_EQ(objectCount(), 3u);
  EXPECT_EQ(macroAdds("2"), 1);
  // The thin curves are made without taking the segments from the caller's contour.
  EXPECT_EQ(contour->GetSegmentsCount(), 2u);
}

TEST_F(ColoringBuilderTest, MoreSegmentsThanWidthsMakeNothing) {
  tuning_.SetModifyPolyLineFlag(pl_toColoring);
  auto contour = contourOf({new GkLineSegment({0, 0}, {10, 0}), new GkLineSegment({10, 0}, {10, 10})});
  ColoringBuilderFromPolyline builder(*contour, 1, userStyle(), true, tuning_, wrapper_);
  // Two segments but only one pair of widths: AddSegmentParam has to be called once for each
  // segment before SetPolyToModel. Otherwise the answer is null, and no part of the polyline may
  // be left on the sheet.
  builder.AddSegmentParam(1, 1, false);
  EXPECT_FALSE(builder.SetPolyToModel());
  EXPECT_EQ(objectCount(), 0u);
}

TEST_F(ColoringBuilderTest, ADonutFillsAsTwoHalfRings) {
  tuning_.SetModifyPolyLineFlag(pl_toColoring);
  // The arcs are made through their own type because Init belongs to the arc; the contour only
  // takes them as general curves.
  auto* upper = new GkArc;
  auto* lower = new GkArc;
  ASSERT_TRUE(upper->Init(GkCartPoint(0, 0), 2, {2, 0}, {-2, 0}, false));
  ASSERT_TRUE(lower->Init(GkCartPoint(0, 0), 2, {-2, 0}, {2, 0}, false));
  auto contour = contourOf({upper, lower});
  // Radius 2 with width 1 gives a ring from 1.5 to 2.5. Each half circle becomes a band closed by
  // its own caps at (2, 0) and (-2, 0), so two fills are expected and not one with a hole.
  ColoringBuilderFromPolyline builder(*contour, 3, userStyle(), true, tuning_, wrapper_);
  builder.AddSegmentParam(1, 1, false);
  builder.AddSegmentParam(1, 1, false);
  ASSERT_TRUE(builder.SetPolyToModel());
  EXPECT_EQ(view()->GetColourings()->GetCount(), 2u);
}

}  // namespace
