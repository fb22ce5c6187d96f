// Radial and diametric dimensions: the text along the dimension line,
// beyond the circle or on a shelf, and the arrows the fit settings imply.
// Ordinate dimensions have no Tarven kind and arrive as their block.
#include "ACADRead/acadObj2.h"

#include "ACADRead/LUtils.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeLine2d.h>
#include <QV/Wrapper/OdDbDiametricDimension.h>
#include <QV/Wrapper/OdDbRadialDimension.h>

#include <tarven/ApiCore.h>

#include <gmk/GkIntersect.h>
#include <gmk/Math.h>

#include <cmath>

namespace {

// A text height with a magnitude above this limit counts as not set, and PlaceArrowsAndText then
// skips the shift it would derive from it.
constexpr double kUndefinedLimit = 1e29;

// An arrow that is undefined or absent stays as it is; the change applies to inside arrows alone.
void flipInside(ArrowEnum& arrow) {
  if (arrow == ae_arrowInside)
    arrow = ae_arrowOutside;
}

// A shelf leaves toward the left half of the turn.
bool leftward(double degrees) { return degrees > 90 && degrees < 270; }

}  // namespace

// Packs three style settings into one number for the switches in PlaceArrowsAndText: 1 for
// DIMATFIT 2, 2 for DIMTOFL on, and 4, 8 or 16 for DIMTMOVE 0, 1 or 2. DIMATFIT 2 with DIMTOFL on
// and DIMTMOVE 2 gives 1 + 2 + 16 = 19. A DIMTMOVE outside 0 to 2 adds nothing, so the code stays
// below 4 and falls to the default cases.
int OdDbRadialDim_Dumper::FitCode(const OdDbDimStyleTableRecord& style) {
  // The facade reads DIMTOFL through a non-const accessor.
  auto& s = const_cast<OdDbDimStyleTableRecord&>(style);
  int code = 0;
  if (s.dimatfit() == 2)
    code |= 1;
  if (s.dimtofl())
    code |= 2;
  switch (s.dimtmove()) {
    case 0:
      code |= 4;
      break;
    case 1:
      code |= 8;
      break;
    case 2:
      code |= 16;
      break;
    default:
      break;
  }
  return code;
}

// Here p is the text's signed distance from the centre, negative on the side away from the chord
// point, while outside compares the unsigned distance with the radius. The arrows are settled
// first, since the style branches below test and may turn the first arrow again. A style that is
// neither ISO nor horizontal gets no shelf and keeps the text distance the caller stored.
void OdDbRadialDim_Dumper::PlaceArrowsAndText(RDimProp& prop, int32_t p, bool outside, bool shelfInOpDir,
                                              float arrowLen, bool defaultTextPosition) {
  DimDrProp& d = prop.m_dimDrProp;
  const int code = FitCode(m_dimStyle);
  const int tmove = m_dimStyle.dimtmove();
  if (outside) {
    switch (code) {
      // DIMTMOVE 2 in all its combinations, or DIMTMOVE 0 with DIMATFIT 2: the first arrow moves
      // outside when the circle is too small for the arrowhead or for the text gap.
      case 5:
      case 7:
      case 16:
      case 17:
      case 18:
      case 19: {
        double asz = m_dimStyle.dimasz() * m_dimStyle.dimscale();
        if (libtool)
          libtool->ScaleWLT(asz, true);
        // DIMGAP is compared as stored, at any import scale.
        if (asz > prop.m_rad || m_dimStyle.dimgap() > prop.m_rad / 2)
          flipInside(d.m_pt1);
        break;
      }
      case 4:
      case 8:
      case 9:
        // With the text at the opposite end of the diameter the first arrow keeps its side.
        if (!shelfInOpDir)
          flipInside(d.m_pt1);
        d.m_pt2 = ae_arrowInside;
        break;
      default:
        if (!shelfInOpDir)
          flipInside(d.m_pt1);
        break;
    }
  } else {
    switch (code) {
      case 4:
      case 6:
      case 8:
      case 9:
      case 10:
      case 11:
        d.m_pt2 = ae_arrowInside;
        break;
      default:
        break;
    }
  }
  // A position chosen here or in the style branches survives to the end, because GetTextPosition
  // is asked just when m_textPos is still aligned_with_line.
  if (tmove == 2)
    m_textPos = breaking_line;

  const dim_style_t style = GetDimensionStyle();
  // A tiny angle is snapped to zero. The value is in degrees, as leftward and the sine below
  // expect.
  d.m_shelfAng = std::fabs(prop.m_ang) > Math::AngleEps ? prop.m_ang : 0;
  // The least distance between circle and text: the arrow's length and two units more.
  const float dMinPos = arrowLen + 2.0f;
  bool shelf = false;
  bool outsideFlag = outside;
  bool withShelf = false;
  if (style == dsISO) {
    // Text across the centre: the arrow goes back inside and the shelf direction is the reverse of
    // the outside case. At 45 degrees the shelf runs left here and right when the text lies beyond
    // the chord point.
    if (p < 0) {
      if (d.m_pt1 == ae_arrowOutside)
        d.m_pt1 = ae_arrowInside;
      if (tmove == 2) {
        outsideFlag = true;
      } else {
        d.m_shelfDir = leftward(d.m_shelfAng) ? tvapi::tvLSRight : tvapi::tvLSLeft;
        withShelf = true;
      }
    } else if (outside && tmove != 2) {
      d.m_shelfDir = leftward(d.m_shelfAng) ? tvapi::tvLSLeft : tvapi::tvLSRight;
      withShelf = true;
    }
    if (withShelf) {
      // Converts the distance from the centre into one from the circle. With radius 20, p = 30
      // gives 10 and p = -30 gives -50. If the arrow is 3 long, p = 22 gives 2 and is raised to 5;
      // negative p has no such minimum.
      d.m_textPos = static_cast<int32_t>(p - prop.m_rad);
      if (p >= 0 && dMinPos > d.m_textPos)
        d.m_textPos = static_cast<int32_t>(dMinPos);
      outsideFlag = true;
    }
  } else if (style == dsHorizontal) {
    // Stays true for text across the centre even when it lies within the circle; the last branch
    // alone clears it.
    bool textOutside = true;
    if (p < 0) {
      if (d.m_pt1 == ae_arrowOutside)
        d.m_pt1 = ae_arrowInside;
      d.m_shelfDir = leftward(d.m_shelfAng) ? tvapi::tvLSRight : tvapi::tvLSLeft;
    } else if (outside) {
      d.m_shelfDir = leftward(d.m_shelfAng) ? tvapi::tvLSLeft : tvapi::tvLSRight;
    } else {
      d.m_shelfDir = leftward(d.m_shelfAng) ? tvapi::tvLSRight : tvapi::tvLSLeft;
      m_textPos = breaking_line;
      textOutside = false;
    }
    // These settings drop the shelf: the direction set above is cancelled and the text breaks the
    // line horizontally.
    if (tmove == 2 || (m_dimStyle.dimatfit() == 2 && tmove == 0 && !textOutside)) {
      outsideFlag = textOutside;
      d.m_shelfDir = tvapi::tvLSNone;
      m_textPos = horizontal_breaking_line;
    } else {
      d.m_textPos = static_cast<int32_t>(p - prop.m_rad);
      // Text too near the circle is pushed away on its own side. With radius 20 and a minimum of
      // 5, p = 17 gives -3 and ends at -5. Exactly 0 is left alone.
      if (p >= 0) {
        if (d.m_textPos < 0 && d.m_textPos > -dMinPos)
          d.m_textPos = static_cast<int32_t>(-dMinPos);
        else if (d.m_textPos > 0 && d.m_textPos < dMinPos)
          d.m_textPos = static_cast<int32_t>(dMinPos);
      }
      outsideFlag = textOutside;
      withShelf = true;
    }
  }
  if (withShelf) {
    shelf = true;
    const int32_t pos = d.m_textPos;
    // Moves the text by half its height, scaled by the sine of the angle, so a level dimension
    // line gets no shift. At 90 degrees with height 4, position 10 becomes 12 and -10 becomes -12,
    // or -8 with shelfInOpDir. Positions -1, 0 and 1 pass unchanged.
    if (pos != -1 && pos != 0 && pos != 1 && std::fabs(m_dTextHeight) <= kUndefinedLimit) {
      const double k = shelfInOpDir || pos > 0 ? 0.5 : -0.5;
      d.m_textPos = static_cast<int32_t>(pos + m_dTextHeight * k * std::sin(d.m_shelfAng * Math::DEGRAD));
    }
  }
  if (m_textPos == aligned_with_line)
    m_textPos = GetTextPosition(defaultTextPosition, outsideFlag, shelf);
}

// With DIMTIH and DIMTOH both on, DIMTMOVE 1 gives a shelf wherever the text is, and DIMTMOVE 0
// needs outside text or DIMATFIT 3. With DIMTOH alone the text must be outside and DIMTMOVE other
// than 2. The second argument has no effect.
bool OdDbDiametricDim_Dumper::IsShelfExist(bool bTextOutside, bool) const {
  const bool tih = m_dimStyle.dimtih(), toh = m_dimStyle.dimtoh();
  const int tmove = m_dimStyle.dimtmove();
  if (tih && toh) {
    if (tmove == 1)
      return true;
    return tmove == 0 && (bTextOutside || m_dimStyle.dimatfit() == 3);
  }
  if (toh)
    return tmove != 2 && bTextOutside;
  return false;
}

// Moves m_pntTextPosition to the shelf's end, then measures the text distance from h. The inside
// flag comes from the caller and reflects the text point before this move.
void OdDbDiametricDim_Dumper::PlaceShelf(RDimProp& prop, const GkCartPoint& h, const GkCartPoint& f, double width,
                                         double height, double dx, double dy, bool defaultTextPosition,
                                         bool inside) {
  DimDrProp& d = prop.m_dimDrProp;
  const GkCartPoint c(prop.m_xc, prop.m_yc);
  double xT = m_pntTextPosition.x, yT = m_pntTextPosition.y;
  if (defaultTextPosition) {
    // With h right of the centre, text at (100, 50), width 20, height 4 and both gaps 1, the point
    // becomes (79, 47).
    yT = m_pntTextPosition.y - (height / 2 + dy);
    // The whole width: the text stands beside the shelf's end.
    xT = h.x > c.x ? m_pntTextPosition.x - width - dx : m_pntTextPosition.x + width + dx;
  } else if (m_dimStyle.dimtmove() == 0) {
    // Slides the text level onto the diameter line. Under DIMATFIT 3 this is skipped near the
    // horizontal, where a level line meets the diameter far away: 200 degrees reduces to 20 and is
    // handled, 170 is not. Without exactly one crossing, as with parallel lines, x stays.
    const int turned = static_cast<int>(d.m_shelfAng) % 180;
    if (m_dimStyle.dimatfit() != 3 || (turned >= 16 && turned <= 163)) {
      SArray<GkIntersectPoint> crossing;
      const GkCartPoint at(xT, yT);
      if (LineLine(GkLine(h, f), GkLine(at, GkCartPoint(xT + 1, yT)), crossing) == 1 && crossing.Count() == 1)
        xT = crossing[0].point.x;
    }
  }
  m_pntTextPosition = GkCartPoint3D(xT, yT, m_pntTextPosition.z);
  d.m_textPos = static_cast<int32_t>(GkCartPoint(xT, yT).DistanceTo(h));
  // A negative distance means inside the circle, and the shelf then points back toward the
  // centre's side.
  if (inside) {
    d.m_textPos = -d.m_textPos;
    d.m_shelfDir = h.x > c.x ? tvapi::tvLSLeft : tvapi::tvLSRight;
  } else {
    d.m_shelfDir = h.x > c.x ? tvapi::tvLSRight : tvapi::tvLSLeft;
  }
}

// Overrides GetTextPosition just for DIMTMOVE 2 with an aligned result, so any other answer it
// gives is kept.
void OdDbDiametricDim_Dumper::ChooseTextPosition(bool defaultTextPosition, bool outside, bool shelf, bool inside) {
  m_textPos = GetTextPosition(defaultTextPosition, outside, shelf);
  if (m_textPos == aligned_with_line && m_dimStyle.dimtmove() == 2) {
    if (inside)
      m_textPos = breaking_line;
    else
      m_textPos = m_dimStyle.dimtoh() ? horizontal_breaking_line : breaking_line;
  }
}

int32_t OdDbDiametricDim_Dumper::CorrectByTextWidth(int32_t old, double w, const RDimProp& prop,
                                                    const GkCartPoint& h, const GkCartPoint& f) {
  // On a vertical diameter x cannot tell which side of h the centre lies on, so y decides.
  const bool vertical = std::fabs(h.x - f.x) < Math::AngleEps;
  const double k = (vertical ? prop.m_yc > h.y : prop.m_xc > h.x) ? 0.5 : -0.5;
  // Shifts by half the text width, but keeps the old value if the shift would reach or cross zero.
  // With the centre left of h and width 10, 12 becomes 7, while 4 would become -1 and stays 4.
  const auto corrected = static_cast<int32_t>(w * k + old);
  if ((old <= 0 && corrected >= 0) || (old >= 1 && corrected < 1))
    return old;
  return corrected;
}

void OdDbDiametricDim_Dumper::FinishArrows(RDimProp& prop, bool inside) const {
  DimDrProp& d = prop.m_dimDrProp;
  if (d.m_pt1 == ae_undef)
    d.m_pt1 = ae_withoutArrow;
  // The copy must precede the break below, which clears the first arrow; the second then still
  // carries the arrow type.
  d.m_pt2 = d.m_pt1;
  const int tmove = m_dimStyle.dimtmove();
  if (inside && (tmove == 1 || (m_dimStyle.dimatfit() == 3 && tmove != 2))) {
    prop.m_withBreak = true;
    d.m_pt1 = ae_undef;
  }
}

namespace {

GkCartPoint flat(const GkCartPoint3D& p) { return {p.x, p.y}; }

// The dimension after the user arrows' macro, which stands for both.
tvapi::IDrawingObjectPtr withUserArrows(const tvapi::IAPIObjectPtr& arrows, const tvapi::IDrawingObjectPtr& dim) {
  tvapi::IMacroObjectPtr macro(arrows);
  if (!macro)
    return dim;
  // The dimension joins the macro that holds the arrows, and the macro is returned in its place.
  // If the arrows give no macro, the bare dimension is returned.
  macro->AddObjects({tvapi::ITarvenAPIObjectPtr(dim)});
  tvapi::IDrawingObjectPtr drawn(macro);
  if (drawn)
    drawn->Update();
  return drawn ? drawn : dim;
}

}  // namespace

tvapi::IDrawingObjectPtr OdDbRadialDim_Dumper::CreateTarvenDimension(const OdDbDimension& dim) {
  const auto* radial = dynamic_cast<const OdDbRadialDimension*>(&dim);
  // Checked before the group is opened, so this early return leaves no group to end.
  if (!radial || !libtool)
    return tvapi::IDrawingObjectPtr();
  const bool insideBlock = acadReading && acadReading->IsInsideBlock();
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  tvapi::IDrawingObjectPtr dimension = LibFunc::Dimension(LibFunc::et_dRad);
  m_dim = dimension;
  if (!dimension) {
    if (group)
      LibCECoreFunc::EndGroup(group, insideBlock);
    return dimension;
  }
  const GkCartPoint h = flat(libtool->ConvertPoint3D(radial->chordPoint(), true));
  const GkCartPoint c = flat(libtool->ConvertPoint3D(radial->center(), true));
  // Kept in source coordinates: the arc test and the mirroring below work there, and the result is
  // converted afterwards.
  QVGePoint3d chord = radial->chordPoint();
  bool shelfInOpDir = false;
  if (radial->extArcOn() && m_dimStyle.dimse1()) {
    // The extension arc on the far side: the text stands at the opposite
    // end of the diameter.
    const QVGePoint3d centre = radial->center();
    const QVGePoint2d centre2d(centre.x, centre.y), chord2d(chord.x, chord.y);
    const double radius = (centre2d - chord2d).length();
    const QVGeCircArc2d arc(centre2d, radius, radial->extArcStartAngle(), radial->extArcEndAngle());
    const QVGeLine2d line(centre2d, centre2d - chord2d);
    int count = 0;
    QVGePoint2d p1, p2;
    // A single crossing away from the chord point means that the arc meets the diameter's line at
    // the far end alone. An arc that reaches both ends gives two and changes nothing.
    if (radius > 0 && arc.intersectWith(line, count, p1, p2, QVGeContext::gTol) && count == 1 &&
        !p1.isEqualTo(chord2d, QVGeContext::gTol)) {
      const QVGeVector3d toCentre = (centre - chord).normal();
      // One diameter through the centre: centre (0, 0) and chord (5, 0) give (-5, 0).
      chord = chord + toCentre * (2 * radius);
      shelfInOpDir = true;
    }
  }
  const GkCartPoint p = flat(libtool->ConvertPoint3D(chord, true));
  RDimProp prop;
  prop.m_xc = c.x;
  prop.m_yc = c.y;
  prop.m_rad = c.DistanceTo(p);
  // Kept apart from m_rad, which must stay the drawn radius for the placement tests; this one goes
  // to the text.
  double dimNominal = prop.m_rad;
  GetDimNominalValue(dimNominal, dim);
  prop.m_ang = SLWrapperLT::Angle(c.x, c.y, p.x, p.y);
  const GkCartPoint t = flat(m_pntTextPosition);
  DimDrProp& d = prop.m_dimDrProp;
  const double td = t.DistanceTo(c);
  d.m_textPos = static_cast<int32_t>(td);
  const GkVector tc = t - c, hc = h - c;
  // A negative dot product puts the text on the far side of the centre from the original chord
  // point. Centre (0, 0), chord (10, 0) and text (-14, 3) give -140, so the distance 14 is stored
  // as -14.
  if (shelfInOpDir || tc.x * hc.x + tc.y * hc.y < 0)
    d.m_textPos = -d.m_textPos;
  const bool outside = td > prop.m_rad;
  FillDimScript(prop.m_textProp, lu_dt_radialDimension, dimNominal);
  SetSign(dim, lu_dt_radialDimension, prop.m_textProp.m_sign);
  dimLine2Point = GkCartPoint3D(c.x, c.y, 0);
  dimLine1Point = GkCartPoint3D(p.x, p.y, 0);
  // Only the first arrowhead is read; it lands in the record's first arrow.
  const tvapi::IAPIObjectPtr arrows = AnalizeDimArrows(d.m_pt2, d.m_pt1, lu_dt_radialDimension, true);
  // Must follow AnalizeDimArrows, because the length is looked up from the first arrow's type.
  const float arrowLen = GetArrowLengthByID(SLWrapperLT::ConvertDimTerminator(d.m_pt1));
  PlaceArrowsAndText(prop, d.m_textPos, outside, shelfInOpDir, arrowLen, dim.isUsingDefaultTextPosition());
  libtool->SetRadDiamDimProp(dimension, prop);
  ApplyLayoutScaleCoeff(dimension);
  EnableDimLimit(m_dimStyle, tvapi::IAPIObjectPtr(dimension));
  LibCECoreFunc::EndGroup(group, insideBlock);
  return withUserArrows(arrows, dimension);
}

// Works out the centre and radius from the two chord points, then places the shelf or corrects for
// the text width, and settles the arrows last. All of it must be in prop before SetRadDiamDimProp
// receives it.
tvapi::IDrawingObjectPtr OdDbDiametricDim_Dumper::CreateTarvenDimension(const OdDbDimension& dim) {
  const auto* diametric = dynamic_cast<const OdDbDiametricDimension*>(&dim);
  if (!diametric || !libtool)
    return tvapi::IDrawingObjectPtr();
  const bool insideBlock = acadReading && acadReading->IsInsideBlock();
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  tvapi::IDrawingObjectPtr dimension = LibFunc::Dimension(LibFunc::et_dDiam);
  m_dim = dimension;
  if (!dimension) {
    if (group)
      LibCECoreFunc::EndGroup(group, insideBlock);
    return dimension;
  }
  const GkCartPoint h = flat(libtool->ConvertPoint3D(diametric->chordPoint(), true));
  const GkCartPoint f = flat(libtool->ConvertPoint3D(diametric->farChordPoint(), true));
  dimLine2Point = GkCartPoint3D(h.x, h.y, 0);
  dimLine1Point = GkCartPoint3D(f.x, f.y, 0);
  RDimProp prop;
  DimDrProp& d = prop.m_dimDrProp;
  prop.m_xc = (h.x + f.x) / 2;
  prop.m_yc = (h.y + f.y) / 2;
  double dimNominal = h.DistanceTo(f);
  prop.m_rad = dimNominal / 2;
  GetDimNominalValue(dimNominal, dim);
  d.m_shelfAng = SLWrapperLT::Angle(f.x, f.y, h.x, h.y);
  const double r = prop.m_rad;
  const double td = GkCartPoint(prop.m_xc, prop.m_yc).DistanceTo(flat(m_pntTextPosition));
  // Both flags are taken before PlaceShelf moves the text point. Text exactly on the circle counts
  // as inside.
  const bool outside = td > r;
  const bool inside = r >= td;
  const bool shelf = IsShelfExist(outside, true);
  const bool home = dim.isUsingDefaultTextPosition();
  FillDimScript(prop.m_textProp, lu_dt_diametralDimension, dimNominal);
  if (shelf) {
    double width = 0, height = 0;
    CalcDimTextGab(dim, *libtool, width, height, nullptr);
    double dx = dim.dimgap(), dy = dim.dimgap();
    libtool->ScaleWLT(dx, true);
    libtool->ScaleWLT(dy, false);
    PlaceShelf(prop, h, f, width, height, dx, dy, home, inside);
  } else {
    d.m_textPos = static_cast<int32_t>(td);
  }
  ChooseTextPosition(home, outside, shelf, inside);
  SetSign(dim, lu_dt_diametralDimension, prop.m_textProp.m_sign);
  if (!shelf && d.m_textPos != -1 && d.m_textPos != 0 && d.m_textPos != 1) {
    // Updated first so that the width read next belongs to the current object. Without a text
    // interface the width is 0 and the position stays as it was.
    dimension->Update();
    tvapi::IDimensionTextPtr text(dimension);
    d.m_textPos = CorrectByTextWidth(d.m_textPos, text ? text->GetTextWidth() : 0.0, prop, h, f);
  }
  const tvapi::IAPIObjectPtr arrows = AnalizeDimArrows(d.m_pt1, d.m_pt2, lu_dt_diametralDimension, inside);
  // Has to come after AnalizeDimArrows, since it replaces the second arrow with the first and may
  // then clear the first.
  FinishArrows(prop, inside);
  libtool->SetRadDiamDimProp(dimension, prop);
  ApplyLayoutScaleCoeff(dimension);
  EnableDimLimit(m_dimStyle, tvapi::IAPIObjectPtr(dimension));
  LibCECoreFunc::EndGroup(group, insideBlock);
  return withUserArrows(arrows, dimension);
}
