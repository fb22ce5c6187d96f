// Radial and diametric dimensions: the text along the dimension line,
// beyond the circle or on a shelf, and the arrows the fit settings imply.
// Ordinate dimensions have no Tarven kind and arrive as their block.
#include "ACADRead/acadObj2.h"

#include "ACADRead/LUtils.h"
#include "ACADRead/Wraplt.h"

#include <gmk/GkIntersect.h>
#include <gmk/Math.h>

#include <cmath>

namespace {

constexpr double kUndefinedLimit = 1e29;

void flipInside(ArrowEnum& arrow) {
  if (arrow == ae_arrowInside)
    arrow = ae_arrowOutside;
}

// A shelf leaves toward the left half of the turn.
bool leftward(double degrees) { return degrees > 90 && degrees < 270; }

}  // namespace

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

void OdDbRadialDim_Dumper::PlaceArrowsAndText(RDimProp& prop, int32_t p, bool outside, bool shelfInOpDir,
                                              float arrowLen, bool defaultTextPosition) {
  DimDrProp& d = prop.m_dimDrProp;
  const int code = FitCode(m_dimStyle);
  const int tmove = m_dimStyle.dimtmove();
  if (outside) {
    switch (code) {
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
  if (tmove == 2)
    m_textPos = breaking_line;

  const dim_style_t style = GetDimensionStyle();
  d.m_shelfAng = std::fabs(prop.m_ang) > Math::AngleEps ? prop.m_ang : 0;
  const float dMinPos = arrowLen + 2.0f;
  bool shelf = false;
  bool outsideFlag = outside;
  bool withShelf = false;
  if (style == dsISO) {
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
      d.m_textPos = static_cast<int32_t>(p - prop.m_rad);
      if (p >= 0 && dMinPos > d.m_textPos)
        d.m_textPos = static_cast<int32_t>(dMinPos);
      outsideFlag = true;
    }
  } else if (style == dsHorizontal) {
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
    if (tmove == 2 || (m_dimStyle.dimatfit() == 2 && tmove == 0 && !textOutside)) {
      outsideFlag = textOutside;
      d.m_shelfDir = tvapi::tvLSNone;
      m_textPos = horizontal_breaking_line;
    } else {
      d.m_textPos = static_cast<int32_t>(p - prop.m_rad);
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
    if (pos != -1 && pos != 0 && pos != 1 && std::fabs(m_dTextHeight) <= kUndefinedLimit) {
      const double k = shelfInOpDir || pos > 0 ? 0.5 : -0.5;
      d.m_textPos = static_cast<int32_t>(pos + m_dTextHeight * k * std::sin(d.m_shelfAng * Math::DEGRAD));
    }
  }
  if (m_textPos == aligned_with_line)
    m_textPos = GetTextPosition(defaultTextPosition, outsideFlag, shelf);
}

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

void OdDbDiametricDim_Dumper::PlaceShelf(RDimProp& prop, const GkCartPoint& h, const GkCartPoint& f, double width,
                                         double height, double dx, double dy, bool defaultTextPosition,
                                         bool inside) {
  DimDrProp& d = prop.m_dimDrProp;
  const GkCartPoint c(prop.m_xc, prop.m_yc);
  double xT = m_pntTextPosition.x, yT = m_pntTextPosition.y;
  if (defaultTextPosition) {
    yT = m_pntTextPosition.y - (height / 2 + dy);
    // The whole width: the text stands beside the shelf's end.
    xT = h.x > c.x ? m_pntTextPosition.x - width - dx : m_pntTextPosition.x + width + dx;
  } else if (m_dimStyle.dimtmove() == 0) {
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
  if (inside) {
    d.m_textPos = -d.m_textPos;
    d.m_shelfDir = h.x > c.x ? tvapi::tvLSLeft : tvapi::tvLSRight;
  } else {
    d.m_shelfDir = h.x > c.x ? tvapi::tvLSRight : tvapi::tvLSLeft;
  }
}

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
  const bool vertical = std::fabs(h.x - f.x) < Math::AngleEps;
  const double k = (vertical ? prop.m_yc > h.y : prop.m_xc > h.x) ? 0.5 : -0.5;
  const auto corrected = static_cast<int32_t>(w * k + old);
  if ((old <= 0 && corrected >= 0) || (old >= 1 && corrected < 1))
    return old;
  return corrected;
}

void OdDbDiametricDim_Dumper::FinishArrows(RDimProp& prop, bool inside) const {
  DimDrProp& d = prop.m_dimDrProp;
  if (d.m_pt1 == ae_undef)
    d.m_pt1 = ae_withoutArrow;
  d.m_pt2 = d.m_pt1;
  const int tmove = m_dimStyle.dimtmove();
  if (inside && (tmove == 1 || (m_dimStyle.dimatfit() == 3 && tmove != 2))) {
    prop.m_withBreak = true;
    d.m_pt1 = ae_undef;
  }
}
