/*
 * Converts angular dimensions into the engine's three-point and two-line entities. ReadValues
 * brings the host's centre, radius, angles and line ends into the form to be written, with the
 * view taken into account, and both WritePoints methods and WriteMeasurement start from it. The
 * helpers in the dimension namespace derive the arc point and the sweep from angles in degrees.
 * The two subclasses differ only in the entity they create and the points they set.
 */
#include "ExpSampleItemADimension.h"

#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDb2LineAngularDimension.h>
#include <QV/Wrapper/OdDb3PointAngularDimension.h>
#include <gmk/Math.h>

#include <cmath>

namespace dimension {

GkCartPoint AngularArcPoint(double xc, double yc, double radius, double firstAngle, bool clockwise) {
  // The point lies 0.01 radians past the first side, in the direction the arc runs, which tells
  // the engine which of the possible arcs is meant. With centre (0, 0), radius 10 and first angle
  // 0 it is about (9.9995, 0.1), and clockwise (9.9995, -0.1).
  const double delta = clockwise ? -0.01 : 0.01;
  const double dx = radius * LibFunc::CosD(firstAngle), dy = radius * LibFunc::SinD(firstAngle);
  return GkCartPoint(xc + dx * std::cos(delta) - dy * std::sin(delta), yc + dx * std::sin(delta) + dy * std::cos(delta));
}

std::optional<double> AngularSweep(double firstAngle, double secondAngle, bool clockwise) {
  // Infinite or undefined angles give no sweep, and WriteMeasurement then leaves the entity's
  // measurement alone.
  if (!std::isfinite(firstAngle) || !std::isfinite(secondAngle))
    return std::nullopt;
  // The remainder keeps its sign, so a negative one gets a full turn added: from 350 to 10
  // counter-clockwise it is -340, hence 20 degrees. Equal angles count as a full circle and not as
  // zero. The result is in radians.
  double sweep = std::fmod((clockwise ? firstAngle - secondAngle : secondAngle - firstAngle), 360.0);
  if (sweep <= 1e-12)
    sweep += 360.0;
  return sweep * Math::DEGRAD;
}

}  // namespace dimension

namespace {

QVGePoint3d at(double x, double y) { return QVGePoint3d(x, y, 0); }

}  // namespace

ExpSampleItemADimension::ExpSampleItemADimension(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                                                 ILayerContainer* pLayerContainer,
                                                 ISymbolContainer* pSymbolContainer,
                                                 ISettingsContainer* pSettingsContainer, bool bInner,
                                                 ExpLACParam::ObjLAC objType, const ExpColor& colorForce)
    : ExpSampleItemDimension(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                             objType, colorForce),
      m_ptrPar(ptrObj) {
  // The text is read from the same object seen through another interface; an object that is no
  // angular dimension passes an empty one.
  MakeDimensionText(m_ptrPar ? tvapi::IDimensionTextPtr(m_ptrPar) : nullptr);
}

ExpSampleItemADimension::~ExpSampleItemADimension() = default;

ExpSampleItemADimension::Values ExpSampleItemADimension::ReadValues() const {
  Values v;
  if (!m_ptrPar)
    return v;
  v.a1 = m_ptrPar->GetAngle1();
  v.a2 = m_ptrPar->GetAngle2();
  v.radius = m_ptrPar->GetRad();
  v.xc = m_ptrPar->GetXc();
  v.yc = m_ptrPar->GetYc();
  v.x1 = m_ptrPar->GetX1();
  v.y1 = m_ptrPar->GetY1();
  v.x2 = m_ptrPar->GetX2();
  v.y2 = m_ptrPar->GetY2();
  v.clockwise = m_ptrPar->GetDirection();
  // In a view with breaks the view itself converts points and angles.
  if (const tvapi::IViewPtr view = BreakView()) {
    view->ConvertPointByBreaks(v.xc, v.yc);
    view->ConvertPointByBreaks(v.x1, v.y1);
    view->ConvertPointByBreaks(v.x2, v.y2);
    view->ConvertAngleByBreaks(v.a1);
    view->ConvertAngleByBreaks(v.a2);
  } else if (HoldingView()) {
    // The writer base refuses a view scale that is not positive.
    v.radius /= ViewScale();
    // The view's angle is in radians, the dimension's angles are in degrees.
    const double turn = ViewAngle() * Math::RADDEG;
    v.a1 += turn;
    v.a2 += turn;
  }
  return v;
}

void ExpSampleItemADimension::WriteStyleOverride(OdDbDimension& dim) const {
  const tvapi::IDimensionParamsPtr params = Params();
  if (!params)
    return;
  // The first side is the entity's first. Tarven counts the arrows from
  // where the arc starts counter-clockwise and the extension lines from
  // where it ends: at the first side, a counter-clockwise arc's second line
  // and first arrow, a clockwise one's first line and second arrow.
  const bool clockwise = m_ptrPar && m_ptrPar->GetDirection();
  WriteEnds(dim, params, {!clockwise, clockwise});
  // Text on a shelf: DIMTMOVE 1 adds a leader when the text is moved, and the other two keep it
  // horizontal outside and inside the extension lines.
  if (params->GetTextType() == tvapi::tvDTPOnShelf) {
    dim.setDimtmove(1);
    dim.setDimtoh(true);
    dim.setDimtih(true);
  }
}

void ExpSampleItemADimension::WriteMeasurement(OdDbDimension& dim) const {
  if (!m_ptrPar)
    return;
  const Values v = ReadValues();
  if (const std::optional<double> sweep = dimension::AngularSweep(v.a1, v.a2, v.clockwise))
    dim.setMeasurement(*sweep);
}

// ------------------------------------------------------------ three points

ExpSampleItemADimension3Points::~ExpSampleItemADimension3Points() = default;

OdDbDimensionPtr ExpSampleItemADimension3Points::CreateObject() const {
  return OdDbDimension::cast(OdDb3PointAngularDimension::createObject().get());
}

void ExpSampleItemADimension3Points::WritePoints(OdDbDimension& dim) const {
  // An entity of another kind fails the cast and is left untouched.
  auto* angular = OdDb3PointAngularDimension::cast(&dim).get();
  if (!angular)
    return;
  const Values v = ReadValues();
  const GkCartPoint arc = dimension::AngularArcPoint(v.xc, v.yc, v.radius, v.a1, v.clockwise);
  angular->setArcPoint(at(arc.x, arc.y));
  // Both extension line points lie on the dimension arc itself, at its two angles, since this form
  // takes its rays from the centre.
  angular->setXLine1Point(at(v.xc + v.radius * LibFunc::CosD(v.a1), v.yc + v.radius * LibFunc::SinD(v.a1)));
  angular->setXLine2Point(at(v.xc + v.radius * LibFunc::CosD(v.a2), v.yc + v.radius * LibFunc::SinD(v.a2)));
  angular->setCenterPoint(at(v.xc, v.yc));
}

// ------------------------------------------------------------ two lines

ExpSampleItemADimension2Lines::~ExpSampleItemADimension2Lines() = default;

OdDbDimensionPtr ExpSampleItemADimension2Lines::CreateObject() const {
  return OdDbDimension::cast(OdDb2LineAngularDimension::createObject().get());
}

void ExpSampleItemADimension2Lines::WritePoints(OdDbDimension& dim) const {
  auto* angular = OdDb2LineAngularDimension::cast(&dim).get();
  if (!angular || !m_ptrPar)
    return;
  // A copy that may be changed: the line ends are replaced below when they fall on the centre,
  // where a line would have no direction.
  Values v = ReadValues();
  const GkCartPoint arc = dimension::AngularArcPoint(v.xc, v.yc, v.radius, v.a1, v.clockwise);
  angular->setArcPoint(at(arc.x, arc.y));
  // A line of no length gets one a hundredth long in its angle's direction.
  if (LibFunc::EqualPoints(v.x1, v.y1, v.xc, v.yc)) {
    // With the centre at (5, 5) and a first angle of 90 the end becomes (5, 5.01).
    v.x1 = v.xc + 0.01 * LibFunc::CosD(v.a1);
    v.y1 = v.yc + 0.01 * LibFunc::SinD(v.a1);
  }
  if (LibFunc::EqualPoints(m_ptrPar->GetX2(), m_ptrPar->GetY2(), v.xc, v.yc)) {
    v.x2 = v.xc + 0.01 * LibFunc::CosD(v.a2);
    v.y2 = v.yc + 0.01 * LibFunc::SinD(v.a2);
  }
  angular->setXLine1End(at(v.x1, v.y1));
  angular->setXLine2End(at(v.x2, v.y2));
  // Both lines start at the centre, so that is where they meet and the angle has its vertex.
  angular->setXLine1Start(at(v.xc, v.yc));
  angular->setXLine2Start(at(v.xc, v.yc));
}
