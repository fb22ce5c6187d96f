/*
 * Writes circles, arcs, ellipses and elliptical arcs as database entities through one shared
 * sequence: cast the held object, resolve linetype and layer, create the entity, set its geometry,
 * then hand it to FinishAndAppend. A failed cast, lookup or creation returns false before anything
 * is appended. When BrokenOwnerView gives a view, centre, sizes and angles first pass through its
 * breaks, so the entity lands where the broken view shows it. Both ellipse writers share helpers
 * that reorder the semi-axes, because the entity takes a major axis and a ratio no greater than
 * one.
 */
#include "ExpSampleItemCircle.h"

#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbEllipse.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>

namespace {

// Major semi-axis, ratio and the major axis's angle (degrees) of an ellipse
// with semi-axes a (at `angle`) and b.
struct EllipseAxes {
  double major;
  double ratio;
  double angle;
  bool swapped;
};

EllipseAxes axesOf(double a, double b, double angle) {
  if (b > a)
    return {b, a / b, angle + 90, true};
  return {a, a != 0 ? b / a : 0, angle, false};
}

QVGeVector3d majorAxisOf(const EllipseAxes& axes) {
  return QVGeVector3d(axes.major * LibFunc::CosD(axes.angle), axes.major * LibFunc::SinD(axes.angle), 0);
}

// The axes of an ellipse of the sheet, its centre moved, through the breaks
// of the view it lies in, if any.
EllipseAxes placedAxes(const tvapi::IViewPtr& view, double& xc, double& yc, double a, double b, double angle) {
  // The centre is changed in the caller's variables, while a, b and the angle are local copies.
  // Both axes take the same scale, so the ratio stays as it was.
  if (view) {
    view->ConvertPointByBreaks(xc, yc);
    view->ConvertAngleByBreaks(angle);
    a *= view->GetBreaksScale();
    b *= view->GetBreaksScale();
  }
  return axesOf(a, b, angle);
}

}  // namespace

bool ExpSampleItemCircle::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  tvapi::ICirclePtr circle{m_obj};
  if (!circle)
    return false;
  const int style = circle->GetStyle();
  OdDbObjectId linetype, layer;
  if (!GetLinetypeAndLayer(pDb, style, linetype, layer))
    return false;
  OdDbCirclePtr entity = OdDbCircle::createObject();
  if (!entity)
    return false;
  OdDbEntityPtr base(entity.get());
  SetLinetypeAndLayer(base, linetype, layer);
  double xc = circle->GetXc(), yc = circle->GetYc(), r = circle->GetRadius();
  // Without such a view the sheet values are used unchanged.
  if (const tvapi::IViewPtr view = BrokenOwnerView()) {
    view->ConvertPointByBreaks(xc, yc);
    r *= view->GetBreaksScale();
  }
  entity->setRadius(r);
  entity->setCenter(QVGePoint3d(xc, yc, 0));
  return FinishAndAppend(pOuterBlock, base, style);
}

std::pair<double, double> ExpSampleItemArc::Angles(double angle1, double angle2, bool clockwise) {
  const double a1 = angle1 * Math::DEGRAD, a2 = angle2 * Math::DEGRAD;
  // Normalized copies serve only to detect coinciding ends: 90 and 450 degrees meet there and give
  // an arc just short of a whole turn. Otherwise the angles are returned as converted, not
  // normalized.
  const double b1 = gmk::NormalizeAngle(a1), b2 = gmk::NormalizeAngle(a2);
  // Both ends in one place: the whole circle but a hair, so that it stays an arc.
  if (std::fabs(b1 - b2) < Math::region)
    return {b1, b1 - Math::region};
  // The entity's arcs run counter-clockwise, so a clockwise arc from 90 to 30 degrees is written
  // as 30 to 90.
  return clockwise ? std::make_pair(a2, a1) : std::make_pair(a1, a2);
}

bool ExpSampleItemArc::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  tvapi::IArcPtr arc{m_obj};
  if (!arc)
    return false;
  const int style = arc->GetStyle();
  OdDbObjectId linetype, layer;
  if (!GetLinetypeAndLayer(pDb, style, linetype, layer))
    return false;
  OdDbArcPtr entity = OdDbArc::createObject();
  if (!entity)
    return false;
  OdDbEntityPtr base(entity.get());
  SetLinetypeAndLayer(base, linetype, layer);
  double xc = arc->GetXc(), yc = arc->GetYc(), r = arc->GetRadius();
  double angle1 = arc->GetAngle1(), angle2 = arc->GetAngle2();
  // Both angles have to be converted before Angles orders them, since it compares and swaps the
  // values that are finally written.
  if (const tvapi::IViewPtr view = BrokenOwnerView()) {
    view->ConvertPointByBreaks(xc, yc);
    view->ConvertAngleByBreaks(angle1);
    view->ConvertAngleByBreaks(angle2);
    r *= view->GetBreaksScale();
  }
  entity->setCenter(QVGePoint3d(xc, yc, 0));
  entity->setRadius(r);
  const auto [start, end] = Angles(angle1, angle2, arc->GetDirection());
  entity->setStartAngle(start);
  entity->setEndAngle(end);
  return FinishAndAppend(pOuterBlock, base, style);
}

bool ExpSampleItemEllipse::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  tvapi::IEllipsePtr ellipse{m_obj};
  if (!ellipse)
    return false;
  const int style = ellipse->GetStyle();
  OdDbObjectId linetype, layer;
  if (!GetLinetypeAndLayer(pDb, style, linetype, layer))
    return false;
  OdDbEllipsePtr entity = OdDbEllipse::createObject();
  if (!entity)
    return false;
  OdDbEntityPtr base(entity.get());
  SetLinetypeAndLayer(base, linetype, layer);
  double xc = ellipse->GetXc(), yc = ellipse->GetYc();
  const EllipseAxes axes = placedAxes(BrokenOwnerView(), xc, yc, ellipse->GetA(), ellipse->GetB(), ellipse->GetAngle());
  // The ratio is held at m_dMinRatio or above, so a flat ellipse with one zero semi-axis still
  // gets a nonzero ratio.
  entity->set(QVGePoint3d(xc, yc, 0), QVGeVector3d(0, 0, 1), majorAxisOf(axes), std::max(m_dMinRatio, axes.ratio),
              0.0, 2 * Math::PI);
  return FinishAndAppend(pOuterBlock, base, style);
}

bool ExpSampleItemEllipseArc::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  tvapi::IEllipseArcPtr arc{m_obj};
  if (!arc)
    return false;
  // These are curve parameters in radians, compared before normalizing: 0 and 2 pi differ here and
  // go on to become a full ellipse below.
  double p1 = arc->GetT1(), p2 = arc->GetT2();
  // Equal parameters make no curve at all.
  if (std::fabs(p1 - p2) <= m_dMinRatio)
    return false;
  const int style = arc->GetStyle();
  OdDbObjectId linetype, layer;
  if (!GetLinetypeAndLayer(pDb, style, linetype, layer))
    return false;
  OdDbEllipsePtr entity = OdDbEllipse::createObject();
  if (!entity)
    return false;
  OdDbEntityPtr base(entity.get());
  SetLinetypeAndLayer(base, linetype, layer);
  double xc = arc->GetXc(), yc = arc->GetYc();
  const EllipseAxes axes = placedAxes(BrokenOwnerView(), xc, yc, arc->GetA(), arc->GetB(), arc->GetAngle());
  // Parameters count from the a axis, but after a swap the major axis is the b axis, a quarter
  // turn further on. The end of the b axis, pi / 2, therefore becomes 0.
  if (axes.swapped) {
    p1 -= Math::PI / 2;
    p2 -= Math::PI / 2;
  }
  const double b1 = gmk::NormalizeAngle(p1), b2 = gmk::NormalizeAngle(p2);
  double start = arc->GetDirection() ? b1 : b2;
  double end = arc->GetDirection() ? b2 : b1;
  // Parameters a whole turn apart close the curve: the full ellipse.
  if (std::fabs(b1 - b2) <= m_dMinRatio) {
    start = 0.0;
    end = 2 * Math::PI;
  }
  entity->set(QVGePoint3d(xc, yc, 0), QVGeVector3d(0, 0, 1), majorAxisOf(axes), std::max(m_dMinRatio, axes.ratio),
              start, end);
  entity->setStartParam(start);
  entity->setEndParam(end);
  return FinishAndAppend(pOuterBlock, base, style);
}
