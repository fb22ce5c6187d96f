// The drawing-output wrapper's dimensions and leaders: arrows, extension
// lines, text placement and shelf, the defining values of each kind, and a
// leader's base point, arrow, shelf and branch.
#include "ACADRead/Wraplt.h"

#include "LibFunc/LibCECoreFunc.h"

#include <gmk/Math.h>

#include <cmath>
#include <limits>

namespace {

// Fills Tarven dimensions and leaders from plain property structures. The linear, angular and
// radial setters share one sequence: extension lines and arrows through SetBaseDimProp, the sign,
// the defining points and angles, an update, and only then text and shelf. Interfaces are queried
// from the one drawing object, and a missing dimension interface ends the call with false before
// anything is written. Linear dimensions have a text routine of their own, which can reach past
// the API to the core dimension. A leader is filled in a single step with its base point, arrow,
// shelf direction and branch.
constexpr double kNoTextPos = std::numeric_limits<double>::max();
// Sweeps this close to a half turn are a half turn.
constexpr double kHalfTurnTolerance = 1e-9;

// An arrow kind combines a shape with a side, while a dimension stores the two separately; this
// holds them after the split.
struct ArrowSetting {
  tvapi::tvArrowEnum terminator;
  tvapi::tvDimensionArrowPosEnum position;
};

// Nothing for the kinds a dimension cannot show.
bool dimArrow(ArrowEnum arrow, ArrowSetting& setting) {
  // Half arrows and triangles, which GetLeaderArrowType does accept, end in the default branch.
  // The setting is then untouched, and SetDimArrow leaves the dimension's present arrow alone.
  switch (arrow) {
    case ae_withoutArrow:
      setting = {tvapi::tvWithoutArrow, tvapi::tvDimArrowAuto};
      return true;
    case ae_arrowInside:
      setting = {tvapi::tvArrow, tvapi::tvDimArrowInside};
      return true;
    case ae_arrowOutside:
      setting = {tvapi::tvArrow, tvapi::tvDimArrowOutside};
      return true;
    case ae_notch:
      setting = {tvapi::tvNotch, tvapi::tvDimArrowAuto};
      return true;
    case ae_point:
      setting = {tvapi::tvPoint, tvapi::tvDimArrowAuto};
      return true;
    case ae_closedArrowInside:
      setting = {tvapi::tvClosedArrow, tvapi::tvDimArrowInside};
      return true;
    case ae_closedArrowOutside:
      setting = {tvapi::tvClosedArrow, tvapi::tvDimArrowOutside};
      return true;
    case ae_openArrowInside:
      setting = {tvapi::tvOpenArrow, tvapi::tvDimArrowInside};
      return true;
    case ae_openArrowOutside:
      setting = {tvapi::tvOpenArrow, tvapi::tvDimArrowOutside};
      return true;
    case ae_rightAngleInside:
      setting = {tvapi::tvRightAngle, tvapi::tvDimArrowInside};
      return true;
    case ae_rightAngleOutside:
      setting = {tvapi::tvRightAngle, tvapi::tvDimArrowOutside};
      return true;
    case ae_dot:
      setting = {tvapi::tvDot, tvapi::tvDimArrowAuto};
      return true;
    case ae_smallDot:
      setting = {tvapi::tvSmallDot, tvapi::tvDimArrowAuto};
      return true;
    case ae_leftNotch:
      setting = {tvapi::tvLeftNotch, tvapi::tvDimArrowAuto};
      return true;
    default:
      return false;
  }
}

void SetDimArrow(const tvapi::IDimensionParamsPtr& dim, ArrowEnum arrow, bool first) {
  ArrowSetting setting{};
  if (!dim || !dimArrow(arrow, setting))
    return;
  if (first)
    dim->SetArrowType1(setting.terminator);
  else
    dim->SetArrowType2(setting.terminator);
  // There is one position for both ends, so the later call decides: with the first arrow inside
  // and the second outside, the dimension ends up with outside.
  dim->SetArrowPos(setting.position);
}

void setSign(const tvapi::IDrawingObjectPtr& ptr, const DimTextProp& text) {
  if (tvapi::IDimensionTextPtr dimText{ptr})
    dimText->SetSign(text.m_sign);
}

bool hasShelf(const DimDrProp& d) { return d.m_shelfDir != tvapi::tvLSNone; }

tvapi::tvDimensionTextTypeEnum manualOrAuto(const DimDrProp& d) {
  // A text position of 0 stands for automatic placement, any other value for manual.
  return d.m_textPos != 0 ? tvapi::tvDimTManual : tvapi::tvDimTAuto;
}

// The Tarven dimension behind the object, when its descriptor holds exactly it.
MdBaseDimension* coreDimension(const tvapi::IDrawingObjectPtr& ptr, LtDescriptor*& descriptor) {
  const tvapi::IAPIObjectPtr object(ptr);
  descriptor = LibCECoreFunc::GetObjectDescriptor(object);
  if (!descriptor)
    descriptor = LibCECoreFunc::GetObjectDescriptor(object);
  // A non-null result guarantees a non-null descriptor, which the caller relies on when it asks
  // the descriptor for its view. The reverse does not hold: the descriptor may be set while the
  // result is null.
  if (!descriptor || descriptor->GetDescrType() != dtObject2D)
    return nullptr;
  return dynamic_cast<MdBaseDimension*>(descriptor->GetMdViewObj());
}

}  // namespace

// A leader has no inside or outside, so both variants of a shape give the same arrow. Kinds not
// listed, ae_withoutArrow among them, give a leader without an arrow.
tvapi::tvArrowEnum SLWrapperLT::GetLeaderArrowType(ArrowEnum t) {
  switch (t) {
    case ae_arrowInside:
    case ae_arrowOutside:
      return tvapi::tvArrow;
    case ae_notch:
      return tvapi::tvNotch;
    case ae_point:
      return tvapi::tvPoint;
    case ae_closedArrowInside:
    case ae_closedArrowOutside:
      return tvapi::tvClosedArrow;
    case ae_openArrowInside:
    case ae_openArrowOutside:
      return tvapi::tvOpenArrow;
    case ae_rightAngleInside:
    case ae_rightAngleOutside:
      return tvapi::tvRightAngle;
    case ae_dot:
      return tvapi::tvDot;
    case ae_smallDot:
      return tvapi::tvSmallDot;
    case ae_leftNotch:
      return tvapi::tvLeftNotch;
    case ae_upHalfArrow:
      return tvapi::tvUpHalfArrow;
    case ae_downHalfArrow:
      return tvapi::tvDownHalfArrow;
    case ae_triangle60:
      return tvapi::tvTriangle60;
    case ae_triangle90:
      return tvapi::tvTriangle90;
    default:
      return tvapi::tvLeaderWithoutArrow;
  }
}

// Looks the kind up in a small table and falls back to style 50 for those not in it, such as
// ae_withoutArrow. The 0 given for ae_point is a regular result and no sign of failure.
WsStyleId SLWrapperLT::ConvertDimTerminator(ArrowEnum t) {
  static const struct {
    ArrowEnum arrow;
    uint16_t style;
  } kStyles[] = {{ae_arrowInside, 51},        {ae_arrowOutside, 52},       {ae_notch, 53},
                 {ae_point, 0},               {ae_closedArrowInside, 71},  {ae_closedArrowOutside, 72},
                 {ae_openArrowInside, 73},    {ae_openArrowOutside, 74},   {ae_rightAngleInside, 75},
                 {ae_rightAngleOutside, 76},  {ae_dot, 77},                {ae_smallDot, 78},
                 {ae_leftNotch, 124}};
  for (const auto& k : kStyles)
    if (k.arrow == t)
      return WsStyleId(k.style);
  return WsStyleId(uint16_t(50));
}

// Flattens the points to alternating x and y: (1, 2) and (3, 4) become 1, 2, 3, 4. An empty branch
// gives an empty array.
std::vector<double> SLWrapperLT::GetTVAPIPointsArr(const std::vector<MathPointProp>& arrBranch) {
  std::vector<double> points;
  points.reserve(arrBranch.size() * 2);
  for (const MathPointProp& p : arrBranch) {
    points.push_back(p.m_x);
    points.push_back(p.m_y);
  }
  return points;
}

tvapi::tvAngleDimTypeEnum SLWrapperLT::AngleDimType(double ang1, double ang2, int dir) {
  // The angles come in degrees: the sweep the other way round is what is
  // left of a full turn of 360, not of 2 pi.
  double s = ang2 - ang1;
  // The difference is replaced when its sign disagrees with the direction. From 350 to 10 with dir
  // 1 it is -340, which becomes a sweep of 20 and the smaller angle; from 10 to 350 with dir -1 it
  // is 340, which also becomes 20. From 0 to 270 with dir 1 it stays 270, the larger angle.
  if ((s >= 0 && dir < 0) || (s < 0 && dir >= 0))
    s = std::fabs(360.0 - std::fabs(s));
  // This comes before the comparison with 180, so that a sweep of 180 less a rounding error is not
  // taken for the smaller angle.
  if (std::fabs(s - 180.0) <= kHalfTurnTolerance)
    return tvapi::tvADMaxAngle;
  return s < 180.0 ? tvapi::tvADMinAngle : tvapi::tvADMoreAngle;
}

bool SLWrapperLT::SetBaseDimProp(const tvapi::IDrawingObjectPtr& ptr, const DimDrProp& d) {
  tvapi::IDimensionParamsPtr dim(ptr);
  if (!dim)
    return false;
  // The flags run opposite ways: a set m_pl1 passes false.
  dim->SetRemoteLine1(!d.m_pl1);
  dim->SetRemoteLine2(!d.m_pl2);
  SetDimArrow(dim, d.m_pt1, true);
  // A radial dimension has one arrow only.
  if (!tvapi::IRadialDimensionPtr(ptr))
    SetDimArrow(dim, d.m_pt2, false);
  return true;
}

// Places the text of angular and radial dimensions. Linear ones go through
// SetShelfAndTextLinDimProp.
bool SLWrapperLT::SetShelfAndTextDimProp(const tvapi::IDrawingObjectPtr& ptr, const DimDrProp& d) {
  tvapi::IDimensionParamsPtr dim(ptr);
  if (!dim)
    return false;
  dim->SetTextBase(d.m_textBase);
  // A shelf takes precedence over the text position: with one present, the text goes on it whether
  // m_textPos is 0 or not.
  dim->SetTextType(hasShelf(d) ? tvapi::tvDTPOnShelf : manualOrAuto(d));
  dim->SetShelfDirection(d.m_shelfDir);
  if (hasShelf(d)) {
    dim->SetShelfLength(double(d.m_shelfLength));
    dim->SetShelfAngle(d.m_shelfAng);
    // The shelf's length and angle are applied by an update of their own before the text position
    // is set.
    ptr->Update();
  }
  dim->SetTextPos(d.m_textPos);
  ptr->Update();
  return true;
}

// Takes one of three routes: onto a shelf at a given point, to given text coordinates, or, with
// neither, through the core dimension's own placement.
bool SLWrapperLT::SetShelfAndTextLinDimProp(const tvapi::IDrawingObjectPtr& ptr, const DimDrProp& d) {
  tvapi::IDimensionParamsPtr dim(ptr);
  if (!dim)
    return false;
  tvapi::ILineDimensionPtr linear(ptr);
  bool result = true;
  if (hasShelf(d)) {
    if (!linear)
      return false;
    dim->SetShelfDirection(d.m_shelfDir);
    dim->SetTextType(tvapi::tvDTPOnShelf);
    dim->SetTextBase(d.m_textBase);
    linear->SetShelfX(d.m_shelfPos.x);
    linear->SetShelfY(d.m_shelfPos.y);
  } else {
    LtDescriptor* descriptor = nullptr;
    // The largest double in either coordinate marks the text point as not given, so both must be
    // real values. The exact comparison holds as long as the marker is assigned and not computed.
    if (d.m_txtPosX != kNoTextPos && d.m_txtPosY != kNoTextPos) {
      dim->SetTextBase(d.m_textBase);
      dim->SetTextType(manualOrAuto(d));
      dim->SetShelfDirection(d.m_shelfDir);
      // Manual text reuses the third point, replacing the one SetLinDimProp wrote just before.
      // With automatic text the coordinates are ignored and that point stays.
      if (linear && d.m_textPos != 0) {
        linear->SetX3(d.m_txtPosX);
        linear->SetY3(d.m_txtPosY);
      }
    } else if (MdBaseDimension* core = coreDimension(ptr, descriptor)) {
      int code = 0;
      bool flag = false;
      // Code 16 serves both the second point and the common base, and only the flag tells them
      // apart. A base not listed keeps code 0 and no flag.
      switch (d.m_textBase) {
        case tvapi::tvDimBaseP1:
          code = 8;
          break;
        case tvapi::tvDimBaseP2:
          code = 16;
          break;
        case tvapi::tvDimCommonBase:
          code = 16;
          flag = true;
          break;
        case tvapi::tvDimFirstCommonBase:
          code = 24;
          flag = true;
          break;
        default:
          break;
      }
      MdDimensionPars pars = core->GetDimensionPars();
      // The same rule as in manualOrAuto, set on a local copy of the parameters that is then
      // passed to PlaceText.
      pars.m_textByHand = d.m_textPos != 0;
      core->PlaceText(descriptor->GetView(), d.m_textPos, code, flag, true, pars);
    } else {
      // Neither text coordinates nor a core dimension are available, so the text cannot be placed;
      // the object is still updated below.
      result = false;
    }
    // The dimension rebuilds with its parameters as they now stand.
    if (MdBaseDimension* core = coreDimension(ptr, descriptor))
      core->SetDimensionPars(core->GetDimensionPars());
  }
  ptr->Update();
  return result;
}

bool SLWrapperLT::SetLinDimProp(const tvapi::IDrawingObjectPtr& ptr, const LDimProp& p) {
  if (!SetBaseDimProp(ptr, p.m_dimDrProp))
    return false;
  setSign(ptr, p.m_textProp);
  tvapi::ILineDimensionPtr linear(ptr);
  if (!linear)
    return false;
  linear->SetX1(p.m_x1);
  linear->SetY1(p.m_y1);
  linear->SetX2(p.m_x2);
  linear->SetY2(p.m_y2);
  linear->SetX3(p.m_x3);
  linear->SetY3(p.m_y3);
  // The new points are applied before the text is placed, because that placement may work on the
  // core dimension as it then stands.
  ptr->Update();
  SetShelfAndTextLinDimProp(ptr, p.m_dimDrProp);
  return true;
}

// Changes the defining points and the orientation only; arrows, sign and text stay as they were.
bool SLWrapperLT::SetLinDimDrawProp(const tvapi::IDrawingObjectPtr& ptr, const LDimProp& p) {
  tvapi::ILineDimensionPtr linear(ptr);
  if (!linear)
    return false;
  linear->SetX1(p.m_x1);
  linear->SetY1(p.m_y1);
  linear->SetX2(p.m_x2);
  linear->SetY2(p.m_y2);
  linear->SetX3(p.m_x3);
  linear->SetY3(p.m_y3);
  // The cast relies on these three LDimProp values having the same numbers as Tarven's
  // orientations. Any other value leaves the orientation alone.
  if (p.m_ps == LDimProp::ld_parallel || p.m_ps == LDimProp::ld_horizontal || p.m_ps == LDimProp::ld_vertical)
    linear->SetOrientation(tvapi::tvLineDimensionOrientationEnum(p.m_ps));
  return linear->Update();
}

bool SLWrapperLT::SetAngDimProp(const tvapi::IDrawingObjectPtr& ptr, const ADimProp& p) {
  if (!SetBaseDimProp(ptr, p.m_dimDrProp))
    return false;
  setSign(ptr, p.m_textProp);
  if (tvapi::IAngleDimensionPtr angular{ptr}) {
    angular->SetXc(p.m_xc);
    angular->SetYc(p.m_yc);
    angular->SetRad(p.m_rad);
    angular->SetAngle1(p.m_ang1);
    angular->SetAngle2(p.m_ang2);
    angular->SetX1(p.m_x1);
    angular->SetY1(p.m_y1);
    angular->SetX2(p.m_x2);
    angular->SetY2(p.m_y2);
    // Direction is a yes or no here: an m_dir of 1 gives false, any other value, such as -1, gives
    // true.
    angular->SetDirection(p.m_dir != 1);
    angular->SetAngleType(AngleDimType(p.m_ang1, p.m_ang2, p.m_dir));
    angular->Update();
  }
  SetShelfAndTextDimProp(ptr, p.m_dimDrProp);
  return true;
}

bool SLWrapperLT::SetRadDiamDimProp(const tvapi::IDrawingObjectPtr& ptr, const RDimProp& p) {
  if (!SetBaseDimProp(ptr, p.m_dimDrProp))
    return false;
  setSign(ptr, p.m_textProp);
  double a = p.m_ang;
  // An angle of practically zero counts as not given, and the shelf's angle stands in if it has
  // one. With m_ang 0 and a shelf at 45 the result is 45; with m_ang 30 it stays 30 whatever the
  // shelf.
  if (std::fabs(p.m_ang) < Math::AngleEps && std::fabs(p.m_dimDrProp.m_shelfAng) > Math::AngleEps)
    a = p.m_dimDrProp.m_shelfAng;
  if (tvapi::IDiametralDimensionPtr diametral{ptr}) {
    diametral->SetXc(p.m_xc);
    diametral->SetYc(p.m_yc);
    diametral->SetRad(p.m_rad);
    diametral->SetDimensionType(p.m_withBreak);
    diametral->SetAngle(a);
  } else if (tvapi::IRadialDimensionPtr radial{ptr}) {
    radial->SetXc(p.m_xc);
    radial->SetYc(p.m_yc);
    radial->SetRad(p.m_rad);
    // SetBaseDimProp passes over the second arrow of a radial dimension, so m_pt2 is used here to
    // choose the dimension's type instead. The diametral branch takes its type from m_withBreak.
    radial->SetDimensionType(p.m_dimDrProp.m_pt2 == ae_withoutArrow);
    radial->SetAngle(a);
  }
  const bool updated = ptr->Update();
  // Both results are taken before they are combined, so the text is placed even if the update
  // failed.
  const bool placed = SetShelfAndTextDimProp(ptr, p.m_dimDrProp);
  return updated && placed;
}

bool SLWrapperLT::SetLeaderProp(const tvapi::ILeaderPtr& ptr, const LeaderProp& l) {
  if (!ptr)
    return false;
  tvapi::IBranchsPtr branches(ptr);
  tvapi::IBaseLeaderPtr base(ptr);
  // Both interfaces are checked before the first write, so a leader lacking one is left unchanged.
  if (!base || !branches)
    return false;
  branches->SetX0(l.m_x);
  branches->SetY0(l.m_y);
  base->SetArrowType(GetLeaderArrowType(l.m_arrowType));
  ptr->SetShelfDirection(l.m_dirX);
  // The whole polyline goes in as one branch, at index 0, in the flat form GetTVAPIPointsArr
  // builds.
  branches->AddBranchByPoints(0, GetTVAPIPointsArr(l.m_pPolyline));
  tvapi::IDrawingObjectPtr drawing(ptr);
  if (!drawing)
    return false;
  // The values set above are applied together by this one update.
  drawing->Update();
  return true;
}
