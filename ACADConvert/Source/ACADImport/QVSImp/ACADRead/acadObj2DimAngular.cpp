// Angular dimensions: by three points (a vertex and a point on each side)
// and by two lines. The converters find the centre, the radius and the sides
// of the dimension arc, the sense in which it runs, and where the text
// stands: on the arc, beyond it, or on a shelf.
#include "ACADRead/acadObj2.h"

#include "ACADRead/LUtils.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDb2LineAngularDimension.h>
#include <QV/Wrapper/OdDb3PointAngularDimension.h>

#include <gmk/GkIntersect.h>
#include <gmk/Math.h>

#include <cmath>

namespace {

// Z component of the cross product: positive when b lies counter-clockwise of a within half a
// turn, zero when the two are parallel or one is null. LayOutArc picks its reference side by this
// sign.
double cross(const GkVector& a, const GkVector& b) { return a.x * b.y - a.y * b.x; }
double dot(const GkVector& a, const GkVector& b) { return a.x * b.x + a.y * b.y; }

// Degrees in [0, 360) of the direction from the origin, 0 for a null vector.
double direction(const GkVector& v) { return SLWrapperLT::Angle(0, 0, v.x, v.y); }

// A positive angle turns counter-clockwise, so passing minus a direction's angle brings that
// direction onto +X.
GkVector rotated(const GkVector& v, double degrees) {
  const double a = degrees * Math::DEGRAD;
  const double c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Degrees in [0, 180] between the two directions.
double unsignedAngle(const GkVector& a, const GkVector& b) {
  // atan2 takes both products unscaled, so the vectors need not be unit length, and a null vector
  // gives 0. The sign, which tells the sense of the turn, is dropped: 270 degrees
  // counter-clockwise comes back as 90.
  return std::fabs(std::atan2(cross(a, b), dot(a, b))) * Math::RADDEG;
}

GkCartPoint onCircle(const GkCartPoint& c, double r, double degrees) {
  return {c.x + r * std::cos(degrees * Math::DEGRAD), c.y + r * std::sin(degrees * Math::DEGRAD)};
}

}  // namespace

// Needs m_rad, m_ang1 and m_ang2 already filled in, so both converters call it after the sides are
// found. The results go to members, at zero height, and not into prop.
void OdDbAngularDim_Dumper::CalculateArcPoints(double xCenter, double yCenter, const ADimProp& prop) {
  const GkCartPoint c(xCenter, yCenter);
  const GkCartPoint d1 = onCircle(c, prop.m_rad, prop.m_ang1);
  const GkCartPoint d2 = onCircle(c, prop.m_rad, prop.m_ang2);
  dimLine1Point = GkCartPoint3D(d1.x, d1.y, 0);
  dimLine2Point = GkCartPoint3D(d2.x, d2.y, 0);
}

// With dimtmove 1 there is a shelf wherever the text stands. With 0 it takes three things
// together: text at its default place, outside the sides, and dimtoh on. Any other value, 2
// included, gives none.
bool OdDbAngularDim_Dumper::IsShelfExist(bool bTextOutside, bool defaultTextPosition) const {
  switch (m_dimStyle.dimtmove()) {
    case 1:
      return true;
    case 0:
      return defaultTextPosition && bTextOutside && m_dimStyle.dimtoh();
    default:
      return false;
  }
}

// Chooses how the text meets the dimension line. The dimtih and dimtoh pair is decided first, then
// dimtad; dimtmove and the shelf matter only within those branches.
OdDbDimension_Dumper::text_position_t OdDbAngularDim_Dumper::GetTextPosition(bool homePosition, bool textOutside,
                                                                             bool) const {
  const int tmove = m_dimStyle.dimtmove();
  const bool shelf = IsShelfExist(textOutside, homePosition);
  auto above = [&]() {
    if (shelf || tmove == 0)
      return aligned_with_line;
    if (homePosition)
      return aligned_with_line;
    return tmove == 1 ? horizontal_breaking_line : breaking_line;
  };
  // Text centred on the line breaks it. It is turned horizontal only when it was moved from home
  // and dimtmove is neither 0 nor 2.
  auto centred = [&]() {
    if (tmove == 0 || tmove == 2 || homePosition)
      return breaking_line;
    return horizontal_breaking_line;
  };
  const bool tih = m_dimStyle.dimtih(), toh = m_dimStyle.dimtoh();
  const int tad = m_dimStyle.dimtad();
  // With both flags on, dimtad and dimtvp are not consulted: home text breaks the line
  // horizontally, moved text is aligned with it.
  if (tih && toh)
    return homePosition ? horizontal_breaking_line : aligned_with_line;
  if (toh) {
    if (tad == 1 || tad == 2)
      return above();
    return tad == 0 ? centred() : aligned_with_line;
  }
  switch (tad) {
    case 2:
      return above();
    case 1:
      if (shelf || tmove == 0)
        return aligned_with_line;
      return homePosition ? aligned_with_line : horizontal_breaking_line;
    case 0:
      // A non-zero dimtvp shifts the text off the line, so it no longer breaks it. This is looked
      // at only with dimtoh off and dimtad 0.
      return m_dimStyle.dimtvp() == 0.0 ? centred() : aligned_with_line;
    default:
      return aligned_with_line;
  }
}

// Fills the centre, radius, sides, sense and a first text position, and returns what the text
// placement needs. Example: centre (0,0), sides at 0 and 90 degrees. An arc point at 45 gives
// m_dir 1, text position 45 and the middle at 45; one at 225 gives m_dir -1, text position 135 and
// the middle at 225.
OdDb3PointAngularDim_Dumper::ArcLayout OdDb3PointAngularDim_Dumper::LayOutArc(const GkCartPoint& c,
                                                                              const GkCartPoint& x1,
                                                                              const GkCartPoint& x2,
                                                                              const GkCartPoint& a,
                                                                              const GkCartPoint& t,
                                                                              ADimProp& prop) {
  const GkVector e1 = x1 - c, e2 = x2 - c, eA = a - c, eT = t - c;
  prop.m_rad = c.DistanceTo(a);
  prop.m_xc = c.x;
  prop.m_yc = c.y;
  prop.m_x1 = x1.x;
  prop.m_y1 = x1.y;
  prop.m_x2 = x2.x;
  prop.m_y2 = x2.y;
  prop.m_ang1 = SLWrapperLT::Angle(c.x, c.y, x1.x, x1.y);
  prop.m_ang2 = SLWrapperLT::Angle(c.x, c.y, x2.x, x2.y);
  // The reference side is the one the other lies counter-clockwise of
  // within half a turn; turned onto +X, the other side's direction from the
  // centre is then below 180 and the arc point's and text's directions
  // compare with it directly.
  const bool firstIsReference = cross(e1, e2) > 0;
  const double reference = firstIsReference ? prop.m_ang1 : prop.m_ang2;
  const GkVector other = rotated(firstIsReference ? e2 : e1, -reference);
  const double aO = direction(other);
  const double aA = direction(rotated(eA, -reference));
  const double aT = direction(rotated(eT, -reference));
  // True when the arc runs through the sector between the sides, false when it takes the long way
  // round. An arc point exactly on the other side's ray counts as the long way.
  const bool spans = aO > aA;
  // The sense is that of going from side 1 to side 2 along the arc. Swapping the two side points
  // flips firstIsReference and with it the sign, while the drawn arc stays the same.
  prop.m_dir = spans == firstIsReference ? 1 : -1;
  const double theta = unsignedAngle(other, GkVector(1, 0));
  // Half of the arc's own sweep in whole degrees, the fraction cut off: a 45 degree sector gives
  // 22. PlaceTextBySides overwrites it; with a shelf it stays.
  prop.m_dimDrProp.m_textPos = static_cast<int32_t>(spans ? theta / 2 : (360 - theta) / 2);
  // The middle of the long arc is opposite the middle of the sector, hence the half turn added to
  // theta / 2.
  const double mid = spans ? LU_NormalAngle(theta / 2) : LU_NormalAngle(theta / 2 + 180);
  ArcLayout layout;
  layout.middle = onCircle(c, prop.m_rad, reference + mid);
  layout.arcInside = spans;
  layout.textInside = aO > aT;
  return layout;
}

// Measures the text's angle from the nearer side and makes that side the base; on a tie the second
// side is taken. Must run after LayOutArc, whose text position it replaces.
void OdDb3PointAngularDim_Dumper::PlaceTextBySides(const GkCartPoint& c, const GkCartPoint& x1,
                                                   const GkCartPoint& x2, const GkCartPoint& t,
                                                   const ArcLayout& arc, ADimProp& prop) {
  const GkVector eT = t - c;
  const double b1 = unsignedAngle(eT, x1 - c);
  const double b2 = unsignedAngle(eT, x2 - c);
  DimDrProp& d = prop.m_dimDrProp;
  d.m_textBase = b2 > b1 ? tvapi::tvDimBaseP1 : tvapi::tvDimBaseP2;
  const double w = b2 > b1 ? b1 : b2;
  // The offset's sign follows the arc's sense from the base side, and each of the three conditions
  // flips it. With sides at 0 and 90 and the arc between them, text at 30 gives +30 from side 1,
  // text at 60 gives -30 from side 2, and text at 350 gives -10 from side 1.
  const int odd = (arc.textInside ? 1 : 0) + (arc.arcInside ? 1 : 0) + (b2 <= b1 ? 1 : 0);
  d.m_textPos = static_cast<int32_t>(odd % 2 ? -w : w);
}

// Runs a leader from s, the middle of the arc, to the end of the text that faces it. With s (0,0),
// t (20,10), width 8, height 4 and both gaps 1, the end is (15,9), the length 17 after truncation
// and the angle about 31 degrees.
void OdDb3PointAngularDim_Dumper::PlaceShelf(const GkCartPoint& s, const GkCartPoint& t, double width,
                                             double height, double dx, double dy, ADimProp& prop) {
  DimDrProp& d = prop.m_dimDrProp;
  d.m_textBase = tvapi::tvDimBaseP1;
  const bool right = s.x < t.x;
  d.m_shelfDir = right ? tvapi::tvLSRight : tvapi::tvLSLeft;
  const GkCartPoint e(right ? t.x - (width / 2 + dx) : t.x + (width / 2 + dx), t.y - (height / 2 - dy));
  d.m_shelfAng = SLWrapperLT::Angle(s.x, s.y, e.x, e.y);
  d.m_shelfLength = static_cast<int>(s.DistanceTo(e));
}

// Appends the two crossings of one line with the dimension circle, each paired with an endpoint of
// that line. False means both endpoints sit on the centre. True does not promise new entries, so
// the caller counts them too.
bool OdDb2LineAngularDim_Dumper::AnglesOfArcPoints(const GkCartPoint& centerPnt, double r,
                                                   const GkCartPoint& pntStart, const GkCartPoint& pntEnd,
                                                   SArray<RU_AngAndPoint>& angles) const {
  // The endpoint farther from the centre fixes the line's direction; the nearer one may coincide
  // with the centre and give none.
  const GkCartPoint& p = centerPnt.DistanceTo(pntStart) > centerPnt.DistanceTo(pntEnd) ? pntStart : pntEnd;
  if (p.DistanceTo(centerPnt) < 1e-6)
    return false;
  SArray<GkIntersectPoint> crossings;
  if (LineCircle(GkLine(p, centerPnt), GkArc(centerPnt, r), crossings) == 2 && crossings.Count() == 2) {
    const GkCartPoint& q0 = crossings[0].point;
    const GkCartPoint& q1 = crossings[1].point;
    // The endpoint closer to the first crossing goes with it and the remaining one with the
    // second, so both endpoints are used once.
    const bool startNearQ0 = q0.DistanceTo(pntEnd) > q0.DistanceTo(pntStart);
    RU_AngAndPoint first, second;
    first.pnt = startNearQ0 ? pntStart : pntEnd;
    second.pnt = startNearQ0 ? pntEnd : pntStart;
    first.angle = SLWrapperLT::Angle(centerPnt.x, centerPnt.y, q0.x, q0.y);
    second.angle = SLWrapperLT::Angle(centerPnt.x, centerPnt.y, q1.x, q1.y);
    angles.Add(first);
    angles.Add(second);
  }
  return true;
}

// Finds the two neighbouring crossings that enclose the arc point and stores them as sides 1 and
// 2, counter-clockwise. Crossings at 0, 60, 180 and 240 with the arc point at 100 give sides 60
// and 180; an arc point at 300 gives 240 and 0.
bool OdDb2LineAngularDim_Dumper::SectorOfArcPoint(const GkCartPoint& c, const GkCartPoint& a,
                                                  const SArray<RU_AngAndPoint>& angles, ADimProp& prop) {
  if (angles.Count() == 0)
    return false;
  const double base = angles[0].angle;
  SSArray<RU_AngAndPoint> sorted;
  for (std::size_t i = 0; i < angles.Count(); ++i) {
    RU_AngAndPoint entry = angles[i];
    // Angles are taken relative to the first crossing, so that one becomes 0 and no sector
    // straddles the zero direction. The walk below relies on the entries standing in ascending
    // order of this field.
    entry.normalizeAngle = LU_NormalAngle(entry.angle - base);
    entry.angle = LU_NormalAngle(entry.angle);
    sorted.Add(entry);
  }
  // A copy of the first crossing at 360 gives the last sector its upper side.
  RU_AngAndPoint closing = sorted[0];
  closing.angle += 360;
  closing.normalizeAngle = 360;
  sorted.Add(closing);
  // Crossings at one angle were kept once: a sector needs two sides.
  if (sorted.Count() < 3)
    return false;
  const double arcAng = LU_NormalAngle(SLWrapperLT::Angle(c.x, c.y, a.x, a.y) - base);
  std::size_t i = 1;
  // Stops at the last entry, so i stays a valid index. An arc point exactly on a crossing belongs
  // to the sector that ends there.
  while (i + 1 < sorted.Count() && arcAng > sorted[i].normalizeAngle)
    ++i;
  const RU_AngAndPoint& from = sorted[i - 1];
  const RU_AngAndPoint& to = sorted[i];
  prop.m_x1 = from.pnt.x;
  prop.m_y1 = from.pnt.y;
  prop.m_ang1 = from.angle;
  prop.m_x2 = to.pnt.x;
  prop.m_y2 = to.pnt.y;
  // The closing side is the first crossing a turn on: as a direction it is
  // that crossing's, or the wrapper would take the sector for over 360.
  prop.m_ang2 = LU_NormalAngle(to.angle);
  return true;
}

// Leads a shelf from the middle of the arc to the text, or clears the shelf when the text stands
// close enough to the arc. With a shelf it may also replace the text position and base the caller
// set beforehand.
void OdDb2LineAngularDim_Dumper::PlaceShelf(ADimProp& prop, bool bTextOutside, double width, double height,
                                            double dx, double dy) const {
  DimDrProp& d = prop.m_dimDrProp;
  const GkCartPoint c(prop.m_xc, prop.m_yc);
  const GkCartPoint p1 = onCircle(c, prop.m_rad, prop.m_ang1);
  const GkCartPoint p2 = onCircle(c, prop.m_rad, prop.m_ang2);
  const GkCartPoint side1(prop.m_x1, prop.m_y1), side2(prop.m_x2, prop.m_y2);
  GkVector v = side2 - p2;
  const GkLine baseLine(p1, p2);
  // A side point may lie within the circle or beyond it, so the vectors from the arc ends can
  // point inward or outward. When the side points fall on different sides of the chord, one vector
  // is turned round so that both point the same way. Radius 5 with side points (10,0) and (0,2)
  // gives (5,0) and (0,-3); after the flip, phi is 90 and not -90.
  if (PointRelative(baseLine, side1, Math::LengthEps) * PointRelative(baseLine, side2, Math::LengthEps) < 0)
    v = -v;
  const GkVector u = side1 - p1;
  const double phi = std::atan2(cross(u, v), dot(u, v));
  // Turning the first arc end by half of phi about the centre gives the middle of the arc, where
  // the shelf starts.
  const GkCartPoint p1r = c + rotated(p1 - c, phi / 2 * Math::RADDEG);
  const GkCartPoint t(m_pntTextPosition.x, m_pntTextPosition.y);
  const GkVector tc = t - c;
  const double tl = tc.Length();
  GkCartPoint r = t;
  // Moves from the text's centre towards the arc by half the height plus the gap, giving the text
  // edge that faces the arc. Text standing on the arc itself is not moved.
  if (std::fabs(tl - prop.m_rad) > 1e-10)
    r = t + tc / tl * (tl - prop.m_rad > 1e-10 ? -(height / 2 + dy) : height / 2 + dy);
  // Radius 50, text at 56 from the centre, height 4 and gap 1 put the edge at 53, 3 from the arc.
  // A scaled arrow of 3.5 then drops the shelf, one of 2.5 keeps it.
  if (std::fabs(prop.m_rad - c.DistanceTo(r)) - m_dimStyle.dimasz() * m_dimStyle.dimscale() < 1e-10 &&
      !bTextOutside) {
    d.m_shelfDir = tvapi::tvLSNone;
    d.m_shelfAng = 0;
    d.m_shelfLength = 0;
    return;
  }
  const GkCartPoint e(p1r.x < t.x ? t.x - (width / 2 + dx) : t.x + (width / 2 + dx), t.y - (height / 2 + dy));
  d.m_shelfLength = static_cast<int>(p1r.DistanceTo(e));
  d.m_shelfAng = SLWrapperLT::Angle(p1r.x, p1r.y, e.x, e.y);
  d.m_shelfDir = t.x > p1r.x ? tvapi::tvLSRight : tvapi::tvLSLeft;
  const double lambda = phi / 2 * Math::RADDEG;
  // With a shelf the text position is half the sector in rounded degrees, counted from the base
  // the caller chose. A half of one degree or less is taken as zero about the centre base instead.
  if (std::fabs(lambda) > 1) {
    d.m_textPos = static_cast<int32_t>(std::round(lambda));
  } else {
    d.m_textPos = 0;
    d.m_textBase = tvapi::tvDimBaseCenter;
  }
}

namespace {

GkCartPoint flat(const GkCartPoint3D& p) { return {p.x, p.y}; }

// The dimension after the user arrows' macro, which stands for both.
tvapi::IDrawingObjectPtr withUserArrows(const tvapi::IAPIObjectPtr& arrows, const tvapi::IDrawingObjectPtr& dim) {
  tvapi::IMacroObjectPtr macro(arrows);
  if (!macro)
    return dim;
  macro->AddObjects({tvapi::ITarvenAPIObjectPtr(dim)});
  tvapi::IDrawingObjectPtr drawn(macro);
  if (drawn)
    drawn->Update();
  return drawn ? drawn : dim;
}

}  // namespace

// The common way out once the group is open: deletes the dimension, empties both the caller's
// pointer and m_dim, and ends the group. The callers then return the emptied pointer.
bool OdDbAngularDim_Dumper::ReleaseDimension(tvapi::IDrawingGroupPtr& group, tvapi::IDrawingObjectPtr& dimension) {
  // The bare dimension would stand in for the block: drop it so that the
  // block's macro is made.
  if (dimension)
    LibFunc::DeleteObj(tvapi::IAPIObjectPtr(dimension));
  dimension = tvapi::IDrawingObjectPtr();
  m_dim = tvapi::IDrawingObjectPtr();
  if (group)
    LibCECoreFunc::EndGroup(group, acadReading && acadReading->IsInsideBlock());
  return false;
}

tvapi::IDrawingObjectPtr OdDb3PointAngularDim_Dumper::CreateTarvenDimension(const OdDbDimension& dim) {
  const auto* angular = dynamic_cast<const OdDb3PointAngularDimension*>(&dim);
  // Leaving here is possible without ReleaseDimension because no group or dimension has been made
  // yet.
  if (!angular || !libtool)
    return tvapi::IDrawingObjectPtr();
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  tvapi::IDrawingObjectPtr dimension = LibFunc::Dimension(LibFunc::et_dAng);
  m_dim = dimension;
  if (!dimension) {
    ReleaseDimension(group, dimension);
    return dimension;
  }
  ADimProp prop;
  const GkCartPoint c = flat(libtool->ConvertPoint3D(angular->centerPoint(), true));
  const GkCartPoint x1 = flat(libtool->ConvertPoint3D(angular->xLine1Point(), true));
  const GkCartPoint x2 = flat(libtool->ConvertPoint3D(angular->xLine2Point(), true));
  const GkCartPoint a = flat(libtool->ConvertPoint3D(angular->arcPoint(), true));
  const GkCartPoint t = flat(m_pntTextPosition);
  const ArcLayout arc = LayOutArc(c, x1, x2, a, t, prop);
  const bool home = dim.isUsingDefaultTextPosition();
  bool shelf = IsShelfExist(!arc.textInside, home);
  FillDimScript(prop.m_textProp, lu_dt_angularDimension, 0);
  // Text this close to the arc stands on it.
  if (m_dimStyle.dimasz() * m_dimStyle.dimscale() * 2.2 > std::fabs(c.DistanceTo(t) - prop.m_rad))
    shelf = false;
  if (shelf) {
    double width = 0, height = 0;
    CalcDimTextGab(dim, *libtool, width, height, nullptr);
    double dx = dim.dimgap(), dy = dim.dimgap();
    // The gap is scaled separately for x and y, since the two scales may differ.
    libtool->ScaleWLT(dx, true);
    libtool->ScaleWLT(dy, false);
    PlaceShelf(arc.middle, t, width, height, dx, dy, prop);
  } else {
    PlaceTextBySides(c, x1, x2, t, arc, prop);
  }
  m_textPos = GetTextPosition(home, !arc.textInside, shelf);
  CalculateArcPoints(prop.m_xc, prop.m_yc, prop);
  m_bSwapArrows = prop.m_dir == 1;
  DimDrProp& d = prop.m_dimDrProp;
  const tvapi::IAPIObjectPtr arrows = AnalizeDimArrows(d.m_pt1, d.m_pt2, lu_dt_angularDimension, arc.arcInside);
  // The side suppression flags change places together with the arrows, so each flag stays with its
  // own side.
  d.m_pl1 = m_bSwapArrows ? m_dimStyle.dimse2() : m_dimStyle.dimse1();
  d.m_pl2 = m_bSwapArrows ? m_dimStyle.dimse1() : m_dimStyle.dimse2();
  libtool->SetAngDimProp(dimension, prop);
  ApplyLayoutScaleCoeff(dimension);
  LibCECoreFunc::EndGroup(group, acadReading && acadReading->IsInsideBlock());
  return withUserArrows(arrows, dimension);
}

void OdDb2LineAngularDim_Dumper::CalcShelfPosition(const OdDbDimension& dim, ADimProp& prop, bool bTextOutside,
                                                   bool defaultTextPosition) const {
  DimDrProp& d = prop.m_dimDrProp;
  if (!IsShelfExist(bTextOutside, defaultTextPosition) || !libtool) {
    // The fields are cleared explicitly; the text position and base set by the caller are left as
    // they are.
    d.m_shelfDir = tvapi::tvLSNone;
    d.m_shelfAng = 0;
    d.m_shelfLength = 0;
    return;
  }
  double dx = dim.dimgap(), dy = dim.dimgap();
  libtool->ScaleWLT(dx, true);
  libtool->ScaleWLT(dy, false);
  double width = 0, height = 0;
  CalcDimTextGab(dim, *libtool, width, height, nullptr);
  PlaceShelf(prop, bTextOutside, width, height, dx, dy);
}

tvapi::IDrawingObjectPtr OdDb2LineAngularDim_Dumper::CreateTarvenDimension(const OdDbDimension& dim) {
  const auto* angular = dynamic_cast<const OdDb2LineAngularDimension*>(&dim);
  if (!angular || !libtool)
    return tvapi::IDrawingObjectPtr();
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  tvapi::IDrawingObjectPtr dimension = LibFunc::Dimension(LibFunc::et_dAng);
  m_dim = dimension;
  if (!dimension) {
    ReleaseDimension(group, dimension);
    return dimension;
  }
  ADimProp prop;
  const GkCartPoint a = flat(libtool->ConvertPoint3D(angular->arcPoint(), true));
  const GkCartPoint l1s = libtool->ConvertPt3DTo2D(angular->xLine1Start(), true);
  const GkCartPoint l1e = libtool->ConvertPt3DTo2D(angular->xLine1End(), true);
  const GkCartPoint l2s = libtool->ConvertPt3DTo2D(angular->xLine2Start(), true);
  const GkCartPoint l2e = libtool->ConvertPt3DTo2D(angular->xLine2End(), true);
  // Parallel lines have no vertex to measure about.
  SArray<GkIntersectPoint> vertex;
  if (LineLine(GkLine(l1s, l1e), GkLine(l2s, l2e), vertex) != 1 || vertex.Count() != 1) {
    ReleaseDimension(group, dimension);
    return dimension;
  }
  const GkCartPoint c = vertex[0].point;
  prop.m_xc = c.x;
  prop.m_yc = c.y;
  prop.m_rad = c.DistanceTo(a);
  SArray<RU_AngAndPoint> angles;
  // The second line goes first, so its first crossing becomes the zero from which SectorOfArcPoint
  // measures.
  bool ok = AnglesOfArcPoints(c, prop.m_rad, l2s, l2e, angles);
  if (ok)
    ok = AnglesOfArcPoints(c, prop.m_rad, l1s, l1e, angles);
  // Two lines must give four crossings. The count catches a line that reported success without
  // adding any.
  if (!ok || angles.Count() < 4 || !SectorOfArcPoint(c, a, angles, prop)) {
    ReleaseDimension(group, dimension);
    return dimension;
  }
  const GkCartPoint t = flat(m_pntTextPosition);
  const double textAng = LU_NormalAngle(SLWrapperLT::Angle(c.x, c.y, t.x, t.y));
  DimDrProp& d = prop.m_dimDrProp;
  // SectorOfArcPoint returns the sides in counter-clockwise order, so the sense is fixed here.
  prop.m_dir = 1;
  d.m_textBase = tvapi::tvDimBaseP1;
  // Set before CalcShelfPosition, which may overwrite it. With the first side at 60 and the text
  // at 100 this is 40.
  d.m_textPos = static_cast<int32_t>(textAng - prop.m_ang1);
  CalculateArcPoints(prop.m_xc, prop.m_yc, prop);
  m_bSwapArrows = false;
  FillDimScript(prop.m_textProp, lu_dt_angularDimension, 0);
  const double span = LU_NormalAngle(prop.m_ang2 - prop.m_ang1);
  const double before = LU_NormalAngle(textAng - prop.m_ang1);
  const double after = LU_NormalAngle(prop.m_ang2 - textAng);
  // Inside the sector the two parts add up to the span; outside they exceed it by a full turn.
  // With sides 60 and 180, text at 100 gives 40 + 80 = 120, while text at 200 gives 140 + 340 =
  // 480.
  const bool textOutside = std::fabs(before + after - span) >= Math::region;
  const bool home = dim.isUsingDefaultTextPosition();
  CalcShelfPosition(dim, prop, textOutside, home);
  m_textPos = GetTextPosition(home, textOutside, IsShelfExist(textOutside, home));
  // When side 1 took the end point of the first line, the suppression flags are exchanged.
  const bool firstAtEnd = GkCartPoint(prop.m_x1, prop.m_y1).DistanceTo(l1e) <= Math::region;
  d.m_pl1 = firstAtEnd ? m_dimStyle.dimse2() : m_dimStyle.dimse1();
  d.m_pl2 = firstAtEnd ? m_dimStyle.dimse1() : m_dimStyle.dimse2();
  // The record's second arrow goes first.
  const tvapi::IAPIObjectPtr arrows = AnalizeDimArrows(d.m_pt2, d.m_pt1, lu_dt_angularDimension, span < 180);
  libtool->SetAngDimProp(dimension, prop);
  ApplyLayoutScaleCoeff(dimension);
  EnableDimLimit(m_dimStyle, tvapi::IAPIObjectPtr(dimension));
  LibCECoreFunc::EndGroup(group, acadReading && acadReading->IsInsideBlock());
  return withUserArrows(arrows, dimension);
}
