/*
 * Draws a polyline with widths either as curves in line styles or as filled bands. AddSegmentParam
 * has to be called once per contour segment, in contour order, before SetPolyToModel, because
 * widths and segments are matched by index. For bands, each segment gets two side curves,
 * neighbouring bands are trimmed against each other, caps close the ends, and the resulting loops
 * bound a hatch or a fill. Curves that cannot be trimmed keep their ends and are just capped.
 */
#include "ACADRead/ColoringBuilderFromPolyline.h"

#include "ACADRead/COL_ACAD.h"
#include "ACADRead/ImpMessages.h"
#include "ACADRead/InfoReport.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/ITuning.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/ClassicNumbers.h"
#include "LibFunc/LibFunk.h"

#include <QV/Base/RxClass.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <tarven/DrawTool.h>

#include <gmk/GkArc.h>
#include <gmk/GkIntersect.h>
#include <gmk/GkLine.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/GkRegion.h>
#include <gmk/GkTrimmedCurve.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The thinnest line Tarven draws, millimetres.
constexpr double kThinLine = 0.18;
// Widths at or below this take the entity's own line style.
constexpr double kLeastStyleWidth = 0.001;
constexpr double kMostStyleWidth = 10.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr int32_t kBoundaryStyle = 1;
constexpr double kHatchAngle = 45;
constexpr double kArcClamp = 1e-10;
constexpr double kTiny = 1e-30;
constexpr double kNoAngle = 1e-15;
// Joints between bands closer to straight or to a reversal than this stay
// capped only.
constexpr double kStraightJoint = 0.15;
// asin(1/4): a mitre reaches at most four half-widths beyond the corner.
constexpr double kMitreLimit = 0.25268025514;
constexpr double kLoopAccuracy = 1e-5;
constexpr uint32_t kLoopAlgorithmVersion = 0x0E001011;
constexpr std::size_t kSamplePoints = 100;
constexpr std::size_t kBandCurves = 4;
constexpr std::size_t kBands = 10;

// The angle turning a to b, radians in (−π, π].
double angleBetween(const GkVector& a, const GkVector& b) {
  const double cross = a.Cross(b);
  const double dot = a.Dot(b);
  // Cross and dot product vanish together only when one of the vectors is practically null, which
  // has no direction.
  if (std::fabs(cross) < kTiny && std::fabs(dot) < kTiny)
    return 0;
  const double angle = std::atan2(cross, dot);
  return std::fabs(angle) < kNoAngle ? 0 : angle;
}

GkCartPoint midpoint(const GkCartPoint& a, const GkCartPoint& b) { return a + (b - a) * 0.5; }

bool isArc(const GkCurve& crv) { return crv.Type() == pt_Arc; }

// Gives a view of the same curve, not a copy, so setEnd and setStart on the result change the band
// itself.
GkLineSegment* asSegment(GkCurve* crv) {
  return crv && crv->Type() == pt_LineSegment ? static_cast<GkLineSegment*>(crv) : nullptr;
}

// The crossing of the unbounded lines through two segments.
bool crossing(const GkLineSegment& a, const GkLine& b, GkCartPoint& point) {
  SArray<GkIntersectPoint> points;
  // Parallel or coincident lines have no single crossing; point then keeps its old value.
  if (LineLine(GkLine(a.GetP1(), a.GetP2()), b, points) != 1)
    return false;
  point = points[0].point;
  return true;
}

bool crossing(const GkLineSegment& a, const GkLineSegment& b, GkCartPoint& point) {
  return crossing(a, GkLine(b.GetP1(), b.GetP2()), point);
}

void setEnd(GkLineSegment& s, const GkCartPoint& end) { s.Init(s.GetP1(), end); }
void setStart(GkLineSegment& s, const GkCartPoint& start) { s.Init(start, s.GetP2()); }

bool isStraight(ColoringBuilderFromPolyline::Band& band) { return asSegment(band[0]) != nullptr; }

// Both sides of two straight bands meet at their mitre points, unless the
// turn is too slight, a reversal, or beyond the mitre limit.
void mitre(ColoringBuilderFromPolyline::Band& prev, ColoringBuilderFromPolyline::Band& cur) {
  GkLineSegment* crv1 = asSegment(prev[0]);
  GkLineSegment* crv2 = asSegment(prev[1]);
  GkLineSegment* crv3 = asSegment(cur[0]);
  GkLineSegment* crv4 = asSegment(cur[1]);
  if (!crv1 || !crv2 || !crv3 || !crv4)
    return;
  // The turn's sign tells a left corner from a right one; sides too short or too nearly parallel
  // to decide leave it at 0.
  const GkVector d1 = crv1->GetP2() - crv1->GetP1();
  const GkVector d2 = crv3->GetP2() - crv3->GetP1();
  const double l1 = d1.Length(), l2 = d2.Length();
  int turn = 0;
  if (l1 >= Math::LengthEps && l2 >= Math::LengthEps && std::fabs(d1.Cross(d2)) / (l1 * l2) >= Math::LengthEps)
    turn = d1.Cross(d2) > 0 ? 1 : -1;
  // The midpoints between the two sides recover the centre line: its start, the joint and its far
  // end.
  const GkCartPoint pp1 = midpoint(crv1->GetP1(), crv2->GetP1());
  const GkCartPoint pp2 = midpoint(crv1->GetP2(), crv2->GetP2());
  const GkCartPoint pp3 = midpoint(crv3->GetP2(), crv4->GetP2());
  // Measured between the two arms at the joint, so going straight on gives about π, a right-angled
  // corner π/2 and a reversal about 0.
  const double bend = std::fabs(angleBetween(pp1 - pp2, pp3 - pp2));
  if (bend <= kStraightJoint || Math::PI - bend <= kStraightJoint)
    return;
  GkCartPoint x1, x2;
  // Both crossings are found before any side is changed, so a failure leaves the two bands as they
  // were.
  if (!crossing(*crv1, *crv3, x1) || !crossing(*crv2, *crv4, x2))
    return;
  // From the outer corner to the inner one: along the bisector of the
  // corner, which makes half the corner's angle with both segments.
  const GkVector m = turn > 0 ? x1 - x2 : x2 - x1;
  const double a1 = angleBetween(m, d2);
  const double a2 = angleBetween(m, -d1);
  // The mitre reaches 1/sin(half the corner) half-widths. A 90 degree corner reaches 1.41 and is
  // mitred; a 25 degree corner would reach 4.6 and keeps its square ends.
  if (std::max(std::fabs(a1), std::fabs(a2)) <= kMitreLimit)
    return;
  setEnd(*crv1, x1);
  setEnd(*crv2, x2);
  setStart(*crv3, x1);
  setStart(*crv4, x2);
}

// A straight band's sides end (or start) on the cap line of its curved
// neighbour, so that the two bands leave no gap and no overlap there.
void cutAgainstCap(ColoringBuilderFromPolyline::Band& straight, ColoringBuilderFromPolyline::Band& curved,
                   bool straightFirst) {
  GkLineSegment* s0 = asSegment(straight[0]);
  GkLineSegment* s1 = asSegment(straight[1]);
  if (!s0 || !s1)
    return;
  // The curved band touches the joint with its start when the straight one comes first, otherwise
  // with its end.
  const GkCartPoint c0 = straightFirst ? curved[0]->StartPoint() : curved[0]->EndPoint();
  const GkCartPoint c1 = straightFirst ? curved[1]->StartPoint() : curved[1]->EndPoint();
  // Coinciding ends, as where a width tapers to nothing, define no cap line.
  if (c0.DistanceTo(c1) < Math::LengthEps)
    return;
  const GkLine cap(c0, c1);
  GkCartPoint x1, x2;
  if (!crossing(*s0, cap, x1))
    return;
  // The straight side's joint end and the curved side's.
  const GkCartPoint own = straightFirst ? s0->GetP2() : s0->GetP1();
  // A small angle means that the side runs almost along the cap line, or that its end already lies
  // on the crossing (a null vector gives 0); either way the side stays untouched.
  const double angle = std::fabs(angleBetween(own - x1, c0 - x1));
  if (angle < Math::AngleEps || angle <= kMitreLimit)
    return;
  // Tested before the first side is moved, so that the sides are cut both or not at all.
  if (!crossing(*s1, cap, x2))
    return;
  if (straightFirst) {
    setEnd(*s0, x1);
    setEnd(*s1, x2);
  } else {
    setStart(*s0, x1);
    setStart(*s1, x2);
  }
}

// Only straight sides are ever trimmed; two curved neighbours are left to their caps.
void joint(ColoringBuilderFromPolyline::Band& prev, ColoringBuilderFromPolyline::Band& cur) {
  const bool prevStraight = isStraight(prev);
  const bool curStraight = isStraight(cur);
  if (prevStraight && curStraight)
    mitre(prev, cur);
  else if (prevStraight)
    cutAgainstCap(prev, cur, true);
  else if (curStraight)
    cutAgainstCap(cur, prev, false);
}

}  // namespace

bool ColoringBuilderFromPolyline::SegmentParam::operator!=(const SegmentParam& other) const {
  // Widths within the tolerance count as equal, and the direction flag does not take part.
  return std::fabs(m_startWidth - other.m_startWidth) > Math::lengthEpsilon ||
         std::fabs(m_endWidth - other.m_endWidth) > Math::lengthEpsilon;
}

ColoringBuilderFromPolyline::ColoringBuilderFromPolyline(GkContour& cntr_, int32_t entityColor_, WsStyleId id_,
                                                         bool bLibtoolStyle, ACADIFC_Tuning& tuning_,
                                                         SLWrapperLT& libtool_)
    : cntr(cntr_), tuning(tuning_), libtool(libtool_), entityColor(entityColor_), id(id_),
      m_bLibtoolStyle(bLibtoolStyle) {}

void ColoringBuilderFromPolyline::AddSegmentParam(double startWidth, double endWidth, bool cw) {
  libtool.ScaleWLT(startWidth, false);
  libtool.ScaleWLT(endWidth, false);
  // Only a segment without width at both ends becomes a thin line; a single zero end stays and
  // makes a taper to a point.
  if (startWidth == endWidth && startWidth == 0)
    startWidth = endWidth = kThinLine;
  SegmentParam p;
  p.m_startWidth = startWidth;
  p.m_endWidth = endWidth;
  p.m_CW = cw;
  segmentParamArr.Add(p);
  const std::size_t n = segmentParamArr.Count();
  // Each segment is compared with the one before it, so one segment tapering from 1 to 3 does not
  // set the flag by itself.
  if (n > 1 && !hasDifferentWidth && segmentParamArr[n - 1] != segmentParamArr[n - 2])
    hasDifferentWidth = true;
}

double ColoringBuilderFromPolyline::GetMiddleSegmentWidth(int i) const {
  double width = 0;
  // Index -1 asks for the plain mean over all segments, not weighted by length: 1 to 3 and 3 to 3
  // give (2 + 3) / 2 = 2.5. An index out of range ends at the thin line.
  if (i == -1) {
    if (!segmentParamArr.IsEmpty()) {
      for (const SegmentParam& p : segmentParamArr)
        width += (p.m_startWidth + p.m_endWidth) / 2;
      width /= double(segmentParamArr.Count());
    }
  } else if (i >= 0 && std::size_t(i) < segmentParamArr.Count()) {
    width = (segmentParamArr[std::size_t(i)].m_startWidth + segmentParamArr[std::size_t(i)].m_endWidth) / 2;
  }
  return std::max(kThinLine, width);
}

tvapi::IAPIObjectPtr ColoringBuilderFromPolyline::SetPolyToModel() {
  if (tuning.GetModifyPolyLineFlag() != pl_toLine)
    return BuildEnvelopeOverContour();
  bool flag = m_bLibtoolStyle;
  if (hasDifferentWidth) {
    tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
    tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
    // Going backwards keeps the lower indices valid while segments are detached, so i still names
    // the right width. The contour has lost its segments afterwards.
    for (std::size_t i = cntr.GetSegmentsCount(); i-- > 0;) {
      GkCurve* segment = cntr.DetachSegment(i);
      if (!segment)
        continue;
      const WsStyleId style = RU_GetIdStyleOfPolyLine(libtool, GetMiddleSegmentWidth(int(i)), id, flag);
      SLWrapperLT::CreateCurve2D(segment, style.value, m_bLibtoolStyle);
    }
    return rdxfutil::CloseMacroGroup(macro, group);
  }
  const WsStyleId style = RU_GetIdStyleOfPolyLine(libtool, GetMiddleSegmentWidth(-1), id, flag);
  // A uniform polyline is drawn whole from a copy, so the contour stays intact on this path.
  return tvapi::IAPIObjectPtr(SLWrapperLT::CreateCurve2D(cntr.DuplicateContour(), style.value, m_bLibtoolStyle));
}

tvapi::IAPIObjectPtr ColoringBuilderFromPolyline::BuildEnvelopeOverContour() {
  // Checked before the macro and group are opened, so nothing is left to close on this return.
  if (cntr.GetSegmentsCount() > segmentParamArr.Count())
    return nullptr;
  const PLTypeModify treatment = tuning.GetModifyPolyLineFlag();
  tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  bool flag = m_bLibtoolStyle;
  PArray<Band> bands(kBands);
  // Indices into bands, not into the contour: skipped degenerate segments get no band, and the two
  // numberings drift apart.
  std::vector<std::size_t> tooThin;
  for (std::size_t i = 0; i < cntr.GetSegmentsCount(); ++i) {
    const GkCurve* segment = cntr.GetSegment(i);
    if (!segment || segment->IsDegenerate(Math::LengthEps))
      continue;
    auto* band = new Band(kBandCurves);
    bands.Add(band);
    const SegmentParam& p = segmentParamArr[i];
    // A segment too thin to fill is reported and drawn as an ordinary line straight away; its band
    // is built only for the joints.
    if (!IsFilling(*segment, p)) {
      if (CInfoReport* report = CInfoReport::GetInfoDump())
        report->AddBug(teTooSmallSegWidth, tdoPolyline, 1);
      const WsStyleId style = RU_GetIdStyleOfPolyLine(libtool, kThinLine, id, flag);
      SLWrapperLT::CreateCurve2D(segment->Duplicate(), style.value, m_bLibtoolStyle);
      tooThin.push_back(bands.Count() - 1);
    }
    // A thin band still gives its neighbours their joints.
    CreateContour(*band, *segment, p.m_startWidth, p.m_endWidth, p.m_CW);
  }
  // Must run while the thin bands are still in the list.
  MakeCurvesPolyline(bands);
  // Removing from the back keeps the remaining indices right.
  for (auto at = tooThin.rbegin(); at != tooThin.rend(); ++at)
    delete bands.DetachAt(*at);
  for (Band* band : bands) {
    PArray<GkContour> contours;
    // Turns the two sides and two caps of the band into closed loops.
    OuterContoursBuilder(*band, contours, kLoopAccuracy, true, kLoopAlgorithmVersion, nullptr);
    std::vector<TaCurve*> boundaries;
    for (std::size_t k = contours.Count(); k-- > 0;)
      if (TaCurve* boundary = SLWrapperLT::CreateTaCurve(contours.DetachAt(k), kBoundaryStyle, false))
        boundaries.push_back(boundary);
    // With 0 passed for layer and block, by-layer and by-block colours come out as 0 here.
    const int32_t colour = int32_t(GetWinColor(unsigned(entityColor), 0, 0));
    // A band that closes on no loop bounds no fill.
    if (boundaries.empty())
      continue;
    if (treatment == pl_toHatch) {
      HatchProp hpr;
      hpr.m_style = 0;
      hpr.m_ang = kHatchAngle;
      hpr.m_step = tuning.GetStepHatchFotPolyLine();
      libtool.ScaleWLT(hpr.m_step, true);
      hpr.m_width = 0;
      hpr.m_color = uint32_t(colour);
      hpr.m_sheetAng = false;
      libtool.Hatch(hpr, boundaries);
    } else if (treatment == pl_toColoring) {
      libtool.tvColoringExWLT(colour, boundaries);
    }
    // The boundary curves serve only to bound the hatch or fill and are still this loop's to
    // release.
    for (TaCurve* boundary : boundaries)
      delete boundary;
  }
  return rdxfutil::CloseMacroGroup(macro, group);
}

bool ColoringBuilderFromPolyline::IsFilling(const GkCurve& segment, const SegmentParam& p) const {
  const double w = std::max(p.m_startWidth, p.m_endWidth);
  // Strict, so the thin-line width that AddSegmentParam puts in for zero widths does not count as
  // fillable here.
  if (w > kThinLine)
    return true;
  if (!isArc(segment))
    return false;
  const auto& arc = static_cast<const GkArc&>(segment);
  // Small wide arcs of half a turn or more fill up to discs.
  if (std::fabs(arc.GetTMax() - arc.GetTMin()) + Math::AngleEps < Math::PI)
    return false;
  const double sum = p.m_startWidth + p.m_endWidth + Math::LengthEps;
  // The diameter must not exceed the mean width: with 0.18 at both ends the radius may be at most
  // about 0.09.
  return sum > kThinLine && 4 * arc.GetRadius() <= sum;
}

// Adds the two side curves of one segment to the band, or nothing when its parameter range is
// empty; the later steps skip bands with fewer than two curves.
void ColoringBuilderFromPolyline::CreateContour(Band& band, const GkCurve& crv, double startThick, double endThick,
                                                bool cw) const {
  if (isArc(crv)) {
    const double d = 2 * static_cast<const GkArc&>(crv).GetRadius();
    // An arc cannot be wider than its circle.
    if (startThick - d >= kArcClamp)
      startThick = d;
    if (endThick - d >= kArcClamp)
      endThick = d;
  }
  if (startThick == endThick) {
    const double h = startThick / 2;
    if (GkCurve* side = Offset(crv, h))
      band.Add(side);
    if (GkCurve* side = Offset(crv, -h))
      band.Add(side);
    return;
  }
  // The copy may be reversed without touching the contour's own segment.
  std::unique_ptr<GkCurve> tCrv(crv.Duplicate());
  // An arc whose sense disagrees with the recorded direction is reversed, so that the start width
  // falls on the proper end.
  if (isArc(crv) && (static_cast<const GkArc&>(crv).GetSense() < 0) != cw)
    tCrv->Inverse();
  const double tMin = tCrv->GetTMin(), tMax = tCrv->GetTMax();
  if (!(tMax > tMin))
    return;
  // The half-width grows evenly with the parameter: from 1 to 3 over a range of 10 the factor is
  // 0.1, and halfway the half-width is 0.5 + 5 * 0.1 = 1.
  const double coef = (endThick / 2 - startThick / 2) / (tMax - tMin);
  SArray<GkCartPoint> arr1(kSamplePoints), arr2(kSamplePoints);
  const double sag = std::min(tMax, Math::deviateSag.Get());
  double tCur = tMin;
  while (true) {
    const GkCartPoint p = tCrv->PointOn(tCur);
    GkVector der = tCrv->FirstDer(tCur);
    const double length = der.Length();
    // The normal must have unit length, or the offset below would be scaled by the curve's speed.
    if (length >= kTiny && std::fabs(length - 1) > kTiny)
      der = der / length;
    const GkVector n = der.Perpendicular();
    const double d = startThick / 2 + (tCur - tMin) * coef;
    arr1.Add(p + n * d);
    arr2.Add(p - n * d);
    if (tCur >= tMax)
      break;
    double next = tCrv->Step(tCur, sag);
    // A step that makes no way would never reach the end.
    if (!(next > tCur))
      next = tMax;
    tCur = next;
    // Snapping to the end avoids a last sliver of a step; together with the limit below it makes
    // the final sample lie exactly on the segment's end, where the cap starts.
    if (tCur < tMax && tMax - tCur <= Math::deviateSag)
      tCur = tMax;
    if (tCur > tMax)
      tCur = tMax;
  }
  if (arr1.Count() >= 2 && arr2.Count() >= 2) {
    Create2DCurve(arr1, band);
    Create2DCurve(arr2, band);
  }
}

void ColoringBuilderFromPolyline::Create2DCurve(const SArray<GkCartPoint>& points, Band& band) const {
  if (points.Count() < 2)
    return;
  // Two points give a true line segment, which isStraight recognises, so a tapered straight band
  // can be mitred too.
  if (points.Count() == 2) {
    band.Add(new GkLineSegment(points[0], points[1]));
    return;
  }
  SArray<double> params;
  GkCurve* curve = nullptr;
  // Parameters by chord length keep unevenly spaced samples from distorting the curve; a Bezier
  // curve stands in when no NURBS comes about.
  if (rdxfutil::CreateChordParams(points, false, params))
    curve = GkNurbs::CreateNURBS4(points, params, false, 2);
  if (!curve)
    curve = GkBezier::Create(points);
  if (curve)
    band.Add(curve);
}

// Returns a curve in every case. Where the curve has no offset, as when an arc's inner side
// shrinks to nothing, the side becomes a point at the centre of curvature, or at the curve's
// middle if it does not bend.
GkCurve* ColoringBuilderFromPolyline::Offset(const GkCurve& crv, double offset) const {
  if (GkCurve* side = crv.Offset(offset))
    return side;
  const double tMid = (crv.GetTMin() + crv.GetTMax()) / 2;
  const GkCartPoint p = crv.PointOn(tMid);
  const GkVector d1 = crv.FirstDer(tMid);
  const GkVector d2 = crv.SecondDer(tMid);
  const double length = d1.Length();
  GkCartPoint centre = p;
  if (length >= kTiny) {
    const double cross = d1.Cross(d2);
    // Signed: the centre lies on the side the curve turns to.
    if (std::fabs(cross) >= kTiny) {
      // For a circle of radius 2 parametrised by angle, the speed is 2 and the cross product 4, so
      // 8 / 4 = 2.
      const double radius = length * length * length / cross;
      centre = p + (d1 / length).Perpendicular() * radius;
    }
  }
  return new GkPointCurve(centre, crv.IsClosed());
}

void ColoringBuilderFromPolyline::MakeCurvesPolyline(PArray<Band>& bands) const {
  // Every end is trimmed by at most one joint, so the caps can follow them all.
  for (std::size_t i = 1; i < bands.Count(); ++i)
    if (bands[i - 1]->Count() >= 2 && bands[i]->Count() >= 2)
      joint(*bands[i - 1], *bands[i]);
  for (Band* band : bands) {
    if (band->Count() < 2)
      continue;
    GkCurve* side0 = (*band)[0];
    GkCurve* side1 = (*band)[1];
    // Both caps are read from the sides after trimming; they become the third and fourth curve of
    // the band.
    AddSegment(*side0, *side1, true, *band);
    AddSegment(*side0, *side1, false, *band);
  }
}

void AddSegment(const GkCurve& crv1, const GkCurve& crv2, bool min, ColoringBuilderFromPolyline::Band& band) {
  const GkCartPoint a = min ? crv1.StartPoint() : crv1.EndPoint();
  const GkCartPoint b = min ? crv2.StartPoint() : crv2.EndPoint();
  band.Add(new GkLineSegment(a, b));
}

WsStyleId RU_GetIdStyleOfPolyLine(SLWrapperLT& wrapLT, double midleWidthLine, WsStyleId id, bool& bLibtoolStyle) {
  // Written as a negation so that a NaN width also falls back to the entity's own style.
  if (!(midleWidthLine > kLeastStyleWidth) || !bLibtoolStyle)
    return id;
  CurveStyleProp existing;
  if (!wrapLT.GetCurveStyleParam(existing, id.value))
    return id;
  CurveStyleProp style;
  style.m_color = existing.m_color;
  style.m_curveType = existing.m_curveType;
  style.m_even = existing.m_even;
  const uint32_t c = existing.m_color;
  // Width and colour make up the name: 0.5 in red gives POLYLINE_STYLE_0.50_RGB_255_0_0. The name
  // carries the width before the clamp below.
  style.m_name = L"POLYLINE_STYLE_" + classicnumbers::Format(L"%.2f", midleWidthLine) + L"_RGB_" +
                 std::to_wstring(c & 0xFF) + L"_" + std::to_wstring((c >> 8) & 0xFF) + L"_" +
                 std::to_wstring((c >> 16) & 0xFF);
  style.m_paperWidth = std::clamp(midleWidthLine, kLeastStyleWidth, kMostStyleWidth);
  // Millimetres to pixels, cut to a whole number and held within 1 to 10: at 96 dots per inch, 1
  // mm gives 3 and 0.18 mm gives 0, raised to 1.
  int screen = int(style.m_paperWidth * DefaultResolution() / kMillimetresPerInch);
  if (screen < 2)
    screen = 1;
  else if (screen > 10)
    screen = 10;
  style.m_screenWidth = screen;
  if (style.m_curveType == tvCSTBrokenLine)
    style.m_pattern = existing.m_pattern;
  const int32_t number = wrapLT.AddCurveStyle(style, true);
  // The wrapper answers 0 when Tarven made no style.
  if (number <= 0)
    return id;
  // Only the low 14 bits of the number are kept, and the id is marked as local to the document.
  return WsStyleId(number & 0x3FFF, WsStyleId::cs_local);
}

namespace rdxfutil {

// Accepts a null entity, as the log line in FillMacro may have none to name.
std::string EntityClassName(const OdDbEntity* ent) {
  QVRxClass* cls = ent ? ent->isA() : nullptr;
  return cls ? Log::wconv(cls->name().c_str()) : std::string("entity");
}

unsigned long long EntityHandle(const OdDbEntity* ent) {
  return ent ? static_cast<unsigned long long>(ent->getDbHandle()) : 0ULL;
}

// A missing macro or group returns false silently; only a refused group is logged, with the number
// of its objects.
bool FillMacro(tvapi::IMacroObjectPtr& macro, tvapi::IDrawingGroupPtr& group, const OdDbEntity* ent) {
  if (!macro || !group)
    return false;
  if (LibFunc::AddObjectToMacro(macro, group))
    return true;
  const std::size_t count = group->GetObjects({tvapi::tvAllObj}).size();
  Log::Get(impmsg::kChannel)
      ->error(impmsg::kMacroRefused, EntityClassName(ent).c_str(), EntityHandle(ent), count);
  return false;
}

tvapi::IAPIObjectPtr CloseMacroGroup(tvapi::IMacroObjectPtr macro, tvapi::IDrawingGroupPtr group,
                                     const OdDbEntity* ent) {
  // The result is not looked at: the group must be ended either way, and the macro is returned
  // even if it took nothing.
  FillMacro(macro, group, ent);
  if (group)
    LibCECoreFunc::EndGroup(group, true);
  if (!macro)
    return nullptr;
  if (tvapi::IDrawingObjectPtr drawn{macro})
    drawn->Update();
  return tvapi::IAPIObjectPtr(macro);
}

// Appends the running chord length at each point: (0,0), (3,4), (3,10) give 0, 5, 11. A closed
// curve gets one more value for the way back to the first point. Existing entries in params are
// kept, so callers pass an empty array.
bool CreateChordParams(const SArray<GkCartPoint>& points, bool cls, SArray<double>& params) {
  if (points.Count() < 2)
    return false;
  params.Reserve(params.Count() + points.Count() + (cls ? 1 : 0));
  double sum = 0;
  params.Add(0);
  for (std::size_t i = 1; i < points.Count(); ++i) {
    sum += points[i].DistanceTo(points[i - 1]);
    params.Add(sum);
  }
  if (cls)
    params.Add(sum + points.Last().DistanceTo(points[0]));
  return true;
}

}  // namespace rdxfutil
