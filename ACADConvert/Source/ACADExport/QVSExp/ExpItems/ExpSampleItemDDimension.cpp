/*
 * Turns circle dimensions into diametric and radial dimension entities. In both classes
 * CreateObject makes the entity, WritePoints places it from the centre, radius and angle of the
 * host's dimension, and WriteStyleOverride sets the arrows and the text placement. The two share
 * readCircle, which applies the view's breaks, and onShelf, which handles text on a shelf. Each
 * keeps the host's dimension in m_ptrPar, set in the constructor before the text is made from it.
 */
#include "ExpSampleItemDDimension.h"

#include <QV/Wrapper/OdDbDiametricDimension.h>
#include <QV/Wrapper/OdDbRadialDimension.h>
#include <gmk/Math.h>

#include <cmath>

namespace {

QVGePoint3d at(double x, double y) { return QVGePoint3d(x, y, 0); }

// Centre and angle (radians) of a circle dimension, through the view's
// breaks when the item is in one.
struct CircleValues {
  double xc, yc, radius, angle;
};

template <class Par>
CircleValues readCircle(const Par& par, const tvapi::IViewPtr& breaks) {
  // The breaks change the centre and the angle in place; the radius stays as read.
  CircleValues v{par->GetXc(), par->GetYc(), par->GetRad(), par->GetAngle()};
  if (breaks) {
    breaks->ConvertPointByBreaks(v.xc, v.yc);
    breaks->ConvertAngleByBreaks(v.angle);
  }
  // The angle is in degrees up to here, so the breaks must be applied before this division. An
  // angle of 90 ends as half of pi, ready for std::cos and std::sin.
  v.angle /= Math::RADDEG;
  return v;
}

void onShelf(OdDbDimension& dim, const tvapi::IDimensionParamsPtr& params) {
  // The parameters must not be null; both callers check them first. For other text types the three
  // variables keep the values they had.
  if (params->GetTextType() != tvapi::tvDTPOnShelf)
    return;
  dim.setDimtmove(1);
  dim.setDimtoh(true);
  dim.setDimtih(true);
}

}  // namespace

// ------------------------------------------------------------ diametral

ExpSampleItemDDimension::ExpSampleItemDDimension(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                                                 ILayerContainer* pLayerContainer,
                                                 ISymbolContainer* pSymbolContainer,
                                                 ISettingsContainer* pSettingsContainer, bool bInner,
                                                 ExpLACParam::ObjLAC objType, const ExpColor& colorForce)
    : ExpSampleItemDimension(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                             objType, colorForce),
      m_ptrPar(ptrObj) {
  // Made in the body because it needs m_ptrPar, which is initialised after the base class. A null
  // m_ptrPar gives a null text.
  MakeDimensionText(m_ptrPar ? tvapi::IDimensionTextPtr(m_ptrPar) : nullptr);
}

ExpSampleItemDDimension::~ExpSampleItemDDimension() = default;

OdDbDimensionPtr ExpSampleItemDDimension::CreateObject() const {
  return OdDbDimension::cast(OdDbDiametricDimension::createObject().get());
}

void ExpSampleItemDDimension::WritePoints(OdDbDimension& dim) const {
  // The raw pointer stays usable after the temporary smart pointer is gone, because it refers to
  // the caller's dim. A dimension of another kind gives null and is left unchanged.
  auto* diametric = OdDbDiametricDimension::cast(&dim).get();
  if (!diametric || !m_ptrPar)
    return;
  const CircleValues v = readCircle(m_ptrPar, BreakView());
  // The two points lie opposite each other on the circle. With centre (10, 20), radius 5 and angle
  // 0 they are (15, 20) and (5, 20).
  diametric->setChordPoint(at(v.xc + v.radius * std::cos(v.angle), v.yc + v.radius * std::sin(v.angle)));
  diametric->setFarChordPoint(
      at(v.xc + v.radius * std::cos(v.angle + Math::PI), v.yc + v.radius * std::sin(v.angle + Math::PI)));
}

void ExpSampleItemDDimension::WriteStyleOverride(OdDbDimension& dim) const {
  const tvapi::IDimensionParamsPtr params = Params();
  if (!params)
    return;
  // A diameter with a break draws one arrow, its second.
  const bool withBreak = m_ptrPar && m_ptrPar->GetDimensionType();
  if (m_pStyleContainer) {
    // The same block goes to both arrow variables, so the arrow does not depend on which end is
    // drawn.
    const OdDbHardPointerId arrow(m_pStyleContainer->getArrow(
        ConvertArrowType(params->GetArrowPos(), withBreak ? params->GetArrowType2() : params->GetArrowType1())));
    dim.setDimblk1(arrow);
    dim.setDimblk2(arrow);
  }
  dim.setDimatfit(withBreak ? 3 : 2);
  onShelf(dim, params);
}

// ------------------------------------------------------------ radial

ExpSampleItemRDimension::ExpSampleItemRDimension(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                                                 ILayerContainer* pLayerContainer,
                                                 ISymbolContainer* pSymbolContainer,
                                                 ISettingsContainer* pSettingsContainer, bool bInner,
                                                 ExpLACParam::ObjLAC objType, const ExpColor& colorForce)
    : ExpSampleItemDimension(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                             objType, colorForce),
      m_ptrPar(ptrObj) {
  MakeDimensionText(m_ptrPar ? tvapi::IDimensionTextPtr(m_ptrPar) : nullptr);
}

ExpSampleItemRDimension::~ExpSampleItemRDimension() = default;

OdDbDimensionPtr ExpSampleItemRDimension::CreateObject() const {
  return OdDbDimension::cast(OdDbRadialDimension::createObject().get());
}

void ExpSampleItemRDimension::WritePoints(OdDbDimension& dim) const {
  auto* radial = OdDbRadialDimension::cast(&dim).get();
  if (!radial || !m_ptrPar)
    return;
  const CircleValues v = readCircle(m_ptrPar, BreakView());
  const double s = ViewScale();
  radial->setCenter(at(v.xc, v.yc));
  // The scale applies to the radius only, not to the centre. With centre (10, 20), radius 5, angle
  // 0 and scale 2 the chord point is (20, 20).
  radial->setChordPoint(at(v.xc + s * v.radius * std::cos(v.angle), v.yc + s * v.radius * std::sin(v.angle)));
}

void ExpSampleItemRDimension::WriteStyleOverride(OdDbDimension& dim) const {
  const tvapi::IDimensionParamsPtr params = Params();
  if (!params)
    return;
  // Tarven's radial dimension has one arrow, its first, at the circle.
  // Readers differ in the variable they draw a radius's one arrow from
  // (the import and ezdxf take DIMBLK1), so both name it.
  if (m_pStyleContainer) {
    const OdDbHardPointerId arrow(
        m_pStyleContainer->getArrow(ConvertArrowType(params->GetArrowPos(), params->GetArrowType1())));
    dim.setDimblk1(arrow);
    dim.setDimblk2(arrow);
  }
  // Other arrow positions leave this variable as the dimension already has it.
  if (params->GetArrowPos() == tvapi::tvDimArrowOutside)
    dim.setDimtofl(false);
  onShelf(dim, params);
}
