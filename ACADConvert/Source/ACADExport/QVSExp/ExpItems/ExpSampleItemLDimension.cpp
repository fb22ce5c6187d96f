/*
 * Writes the host's linear dimensions as rotated or aligned dimension entities. The shared base
 * class of the two supplies the definition points, taken through the view's breaks, and the style
 * overrides; the derived classes create the entity, set its points and in EndWrite add the angle
 * that the points alone do not give. The free functions in the dimension namespace hold the angle
 * and offset arithmetic and return no value when there is nothing sensible to write, in which case
 * the entity keeps its setting.
 */
#include "ExpSampleItemLDimension.h"

#include <QV/Wrapper/OdDbAlignedDimension.h>
#include <QV/Wrapper/OdDbRotatedDimension.h>
#include <gmk/Math.h>
#include <tarven/Core2D.h>

#include <cmath>

namespace dimension {

// The ends are swapped when p2 is not above p1, so the angle lies between 0 and π: (0, 0) to (3,
// 3) and (3, 3) to (0, 0) both give π/4. For a level line the order of the points still decides
// between 0 and π.
double RotationOfLine(const GkCartPoint& p1, const GkCartPoint& p2) {
  const double vx = p2.y > p1.y ? p2.x - p1.x : p1.x - p2.x;
  const double vy = p2.y > p1.y ? p2.y - p1.y : p1.y - p2.y;
  if (std::fabs(vx) < 1e-30 && std::fabs(vy) < 1e-30)
    return 0;
  const double angle = std::atan2(vy, vx);
  // Removes rounding noise, so a level line gets an exact 0.
  return std::fabs(angle) < 1e-15 ? 0 : angle;
}

std::optional<double> LineDirection(double dx, double dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0))
    return std::nullopt;
  // atan(dy / dx) without the division: a vertical line is π/2.
  double angle = std::atan2(dy, dx);
  // atan2 tells a direction from its opposite, but a line has no such sense, so the angle is
  // folded by half a turn: (-1, -1) goes from -3π/4 to π/4, and (0, -1) from -π/2 to π/2.
  if (angle > Math::PI / 2)
    angle -= Math::PI;
  else if (angle <= -Math::PI / 2)
    angle += Math::PI;
  return angle;
}

// The plain difference of the two angles, not folded into a range: a direction of π/2 against
// points along π/4 gives π/4. Coinciding points have no measured direction and give none.
std::optional<double> ObliqueAngle(double directionAngle, const GkCartPoint& p3, const GkCartPoint& p4) {
  const std::optional<double> measured = LineDirection(p4.x - p3.x, p4.y - p3.y);
  if (!measured || !std::isfinite(directionAngle))
    return std::nullopt;
  return directionAngle - *measured;
}

// A positive e is counted from the dimension line, so the gap at the measured point is the rest: d
// 10 and e 3 give 7. A zero or negative e is the gap itself: -2 gives 2. With d 1 and e 3 there is
// no room and no value.
std::optional<double> ExtensionOffset(double d, int e) {
  if (d - e < 0)
    return std::nullopt;
  // Negated as a double: the most negative setting has no int opposite.
  return e > 0 ? d - e : -double(e);
}

}  // namespace dimension

// ------------------------------------------------------------ linear

ExpSampleItemLDimension::ExpSampleItemLDimension(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                                                 ILayerContainer* pLayerContainer,
                                                 ISymbolContainer* pSymbolContainer,
                                                 ISettingsContainer* pSettingsContainer, bool bInner,
                                                 ExpLACParam::ObjLAC objType, const ExpColor& colorForce)
    : ExpSampleItemDimension(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                             objType, colorForce),
      m_ptrPar(ptrObj) {
  // Done in the body because m_ptrPar must be set first. An object that is not a linear dimension
  // leaves it null, and the text is then asked for with null.
  MakeDimensionText(m_ptrPar ? tvapi::IDimensionTextPtr(m_ptrPar) : nullptr);
}

ExpSampleItemLDimension::~ExpSampleItemLDimension() = default;

// The dimension text is an item of its own and has to be told of the state as well.
void ExpSampleItemLDimension::SetExpObjState(ExpobjState state) {
  ExpSampleItemDimension::SetExpObjState(state);
  if (m_pDimText)
    m_pDimText->SetExpObjState(state);
}

// The view changes x and y in place; they are this method's own copies. Without a view they pass
// through unchanged.
QVGePoint3d ExpSampleItemLDimension::ByBreaks(double x, double y) const {
  if (const tvapi::IViewPtr view = BreakView())
    view->ConvertPointByBreaks(x, y);
  return QVGePoint3d(x, y, 0);
}

// The host's first point, which becomes the entity's second extension line point; getPnt3 is its
// counterpart. Both fall back to the origin without a host object.
QVGePoint3d ExpSampleItemLDimension::getPnt4() const {
  return m_ptrPar ? ByBreaks(m_ptrPar->GetX1(), m_ptrPar->GetY1()) : QVGePoint3d(0, 0, 0);
}

QVGePoint3d ExpSampleItemLDimension::getPnt3() const {
  return m_ptrPar ? ByBreaks(m_ptrPar->GetX2(), m_ptrPar->GetY2()) : QVGePoint3d(0, 0, 0);
}

// One end is enough: the entity needs any point on the dimension line to place it. The line comes
// from the core object and not from the host interface, hence the conversion by CoreToEntity.
QVGePoint3d ExpSampleItemLDimension::getPnt0() const {
  const MdBaseDimension* core = CoreDimension();
  GkCartPoint p1, p2;
  if (!core || !core->GetDimLine(p1, p2))
    return QVGePoint3d(0, 0, 0);
  return CoreToEntity(p1);
}

void ExpSampleItemLDimension::WriteStyleOverride(OdDbDimension& dim) const {
  const tvapi::IDimensionParamsPtr params = Params();
  if (!params)
    return;
  // Tarven's second point is the entity's first extension line point: its
  // line and arrow are the entity's first ones.
  WriteEnds(dim, params, {true, true});
  if (const MdBaseDimension* core = CoreDimension()) {
    // Measured from the host's first point to the end of the dimension line that getPnt0 returns.
    const double d = getPnt4().distanceTo(getPnt0());
    if (const std::optional<double> offset = dimension::ExtensionOffset(d, core->GetDimensionPars().m_extLineOffset))
      dim.setDimexo(*offset);
  }
  // With a shelf, moved text gets a leader and text outside the extension lines is kept
  // horizontal.
  if (params->GetShelfDirection() != tvapi::tvLSNone) {
    dim.setDimtmove(1);
    dim.setDimtoh(true);
  }
}

// ------------------------------------------------------------ rotated

ExpSampleItemRotatedDimension::~ExpSampleItemRotatedDimension() = default;

bool ExpSampleItemRotatedDimension::BeginWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) { return true; }

OdDbDimensionPtr ExpSampleItemRotatedDimension::CreateObject() const {
  return OdDbDimension::cast(OdDbRotatedDimension::createObject().get());
}

// The points are crossed over on purpose, in step with the ends in WriteStyleOverride: changing
// one without the other would put the arrows on the wrong sides.
void ExpSampleItemRotatedDimension::WritePoints(OdDbDimension& dim) const {
  auto* rotated = OdDbRotatedDimension::cast(&dim).get();
  if (!rotated)
    return;
  rotated->setXLine1Point(getPnt3());
  rotated->setXLine2Point(getPnt4());
  rotated->setDimLinePoint(getPnt0());
}

// Parallel and by-Dx-Dy dimensions take the angle of the dimension line. Horizontal and vertical
// ones do so only in a turned view; in an unturned view vertical is π/2 and horizontal gives none,
// which leaves the rotation at 0.
std::optional<double> ExpSampleItemRotatedDimension::Rotation() const {
  const double viewAngle = ViewAngle();
  const auto fromLine = [this]() -> std::optional<double> {
    const MdBaseDimension* core = CoreDimension();
    GkCartPoint p1, p2;
    if (!core || !core->GetDimLine(p1, p2))
      return std::nullopt;
    // The order matters: first out of the dimension's own coordinates, then through the breaks,
    // and last to the sheet.
    p1 = core->PointFrom(p1);
    p2 = core->PointFrom(p2);
    if (const tvapi::IViewPtr view = HoldingApiView()) {
      view->ConvertPointByBreaks(p1.x, p1.y);
      view->ConvertPointByBreaks(p2.x, p2.y);
    }
    // On the sheet, as the definition points: a turned view turns the line.
    if (!m_bInner) {
      const GkMatrix toSheet = ViewToSheet();
      toSheet.Transform(p1);
      toSheet.Transform(p2);
    }
    return dimension::RotationOfLine(p1, p2);
  };
  // Without a host object the dimension counts as horizontal.
  const int orientation = m_ptrPar ? int(m_ptrPar->GetOrientation()) : int(dimension::horizontal);
  switch (orientation) {
    case dimension::parallel:
    case dimension::byDxDy: return fromLine();
    case dimension::vertical:
      if (std::fabs(viewAngle) < Math::AngleEps)
        return 1.5707963267948966;
      [[fallthrough]];
    default:
      if (std::fabs(viewAngle) > Math::AngleEps)
        return fromLine();
      return std::nullopt;
  }
}

bool ExpSampleItemRotatedDimension::EndWrite(OdDbDimension& dim) const {
  if (const std::optional<double> rotation = Rotation())
    if (auto* rotated = OdDbRotatedDimension::cast(&dim).get())
      rotated->setRotation(*rotation);
  return true;
}

// ------------------------------------------------------------ aligned

ExpSampleItemAlignedDimension::~ExpSampleItemAlignedDimension() = default;

bool ExpSampleItemAlignedDimension::BeginWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) { return true; }

OdDbDimensionPtr ExpSampleItemAlignedDimension::CreateObject() const {
  return OdDbDimension::cast(OdDbAlignedDimension::createObject().get());
}

void ExpSampleItemAlignedDimension::WritePoints(OdDbDimension& dim) const {
  auto* aligned = OdDbAlignedDimension::cast(&dim).get();
  if (!aligned)
    return;
  aligned->setXLine1Point(getPnt3());
  aligned->setXLine2Point(getPnt4());
  aligned->setDimLinePoint(getPnt0());
}

// Other orientations need no obliquing. Here Dx and Dy give the direction of the extension lines:
// with Dx equal to Dy and level measured points the angle is π/4.
bool ExpSampleItemAlignedDimension::EndWrite(OdDbDimension& dim) const {
  if (!m_ptrPar || m_ptrPar->GetOrientation() != tvapi::tvLinDParallelAndDxDy)
    return true;
  std::optional<double> a = dimension::LineDirection(m_ptrPar->GetDx(), m_ptrPar->GetDy());
  if (!a)
    return true;
  if (const tvapi::IViewPtr view = BreakView()) {
    // The view converts degrees, while the rest of the calculation is in radians.
    double degrees = *a * Math::RADDEG;
    view->ConvertAngleByBreaks(degrees);
    a = degrees / Math::RADDEG;
  }
  // These points have been through the breaks too, so both directions are compared in the same
  // geometry.
  const QVGePoint3d p3 = getPnt3(), p4 = getPnt4();
  // Undefined directions write no obliquing: no inf or NaN reaches a file.
  if (const std::optional<double> oblique = dimension::ObliqueAngle(*a, GkCartPoint(p3.x, p3.y), GkCartPoint(p4.x, p4.y)))
    if (auto* aligned = OdDbAlignedDimension::cast(&dim).get())
      aligned->setOblique(*oblique);
  return true;
}
