/*
 * Turns a segment, circle, arc or ellipse that exists just as a kernel curve into one drawing
 * entity. IsStoredCurve decides whether an object qualifies, and Write repeats the same kernel
 * test before relying on it. Write then works on a private copy of the curve: it is transformed by
 * the descriptor's matrix, passed through the view's breaks if there are any, turned into the
 * matching entity and appended. The helpers read only that final geometry, so the transformation
 * and the breaks must come before them.
 */
#include "ExpSampleItemStoredCurve.h"

#include "LibFunc/LibCECoreFunc.h"

#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbEllipse.h>
#include <QV/Wrapper/OdDbLine.h>
#include <gmk/GkArc.h>
#include <gmk/GkLine.h>
#include <gmk/GkPlacement.h>
#include <gmk/Math.h>
#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The smallest radius ratio an ellipse is written with.
constexpr double kMinRatio = 1e-6;

// Gives null unless the object is a 2D one whose view object is a TaCurve that really holds a
// kernel curve. The descriptor goes back to the caller as well, since Write needs it later for the
// matrix; it may be set even when the result is null.
const TaCurve* hostCurve(const tvapi::IAPIObjectPtr& object, LtDescriptor*& descriptor) {
  descriptor = object ? LibCECoreFunc::GetObjectDescriptor(object) : nullptr;
  if (!descriptor || descriptor->GetDescrType() != dtObject2D)
    return nullptr;
  const auto* curve = dynamic_cast<const TaCurve*>(descriptor->GetMdViewObj());
  return curve && curve->GetCurve() ? curve : nullptr;
}

// The static casts further down rest on this test: whatever is not a segment is taken to be a
// GkArc.
bool simpleKernel(const GkCurve& curve) { return curve.Type() == pt_LineSegment || curve.Type() == pt_Arc; }

OdDbEntityPtr lineOf(const GkLineSegment& segment) {
  OdDbLinePtr line = OdDbLine::createObject();
  if (!line)
    return nullptr;
  line->setStartPoint(QVGePoint3d(segment.GetP1().x, segment.GetP1().y, 0));
  line->setEndPoint(QVGePoint3d(segment.GetP2().x, segment.GetP2().y, 0));
  return OdDbEntityPtr(line.get());
}

OdDbEntityPtr circularOf(const GkArc& arc) {
  const QVGePoint3d centre(arc.GetCenter().x, arc.GetCenter().y, 0);
  if (arc.IsFull()) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    if (!circle)
      return nullptr;
    circle->setRadius(arc.GetRadius1());
    circle->setCenter(centre);
    return OdDbEntityPtr(circle.get());
  }
  OdDbArcPtr entity = OdDbArc::createObject();
  if (!entity)
    return nullptr;
  entity->setCenter(centre);
  entity->setRadius(arc.GetRadius1());
  // A DWG arc always turns counter-clockwise: a clockwise one runs from its end.
  const bool ccw = arc.GetSense() > 0;
  // A clockwise arc from 90° to 0° is written with start 0° and end 90°, which covers the same
  // quarter.
  entity->setStartAngle(ccw ? arc.GetStartAngle() : arc.GetEndAngle());
  entity->setEndAngle(ccw ? arc.GetEndAngle() : arc.GetStartAngle());
  return OdDbEntityPtr(entity.get());
}

// Brings the arc to the form the entity is given: the longer radius first, the ratio of the radii
// no greater than 1, and parameters that grow counter-clockwise. Null means there is nothing to
// draw, and Write then fails.
OdDbEntityPtr ellipticOf(const GkArc& arc) {
  const bool full = arc.IsFull();
  // Parameters as they run counter-clockwise about the axis frame turned
  // right-handed: a clockwise arc runs the other way from its end.
  double t1 = arc.GetTMin(), t2 = arc.GetTMax();
  if (arc.GetSense() < 0) {
    // Negating and exchanging the limits keeps t1 the lower one: 0.5 to 2 becomes -2 to -0.5.
    t1 = -arc.GetTMax();
    t2 = -arc.GetTMin();
  }
  double a = arc.GetRadius1(), b = arc.GetRadius2();
  double angle = arc.GetAxisAngle();
  // The longer radius has to lie on the major axis. With radii 2 and 5 at angle 0 the axis turns
  // to 90° and the radii become 5 and 2. The parameters step back by the same quarter turn, so
  // that the point (2, 0), formerly at 0, is now found at -π/2 and the arc stays where it was.
  if (b > a) {
    std::swap(a, b);
    angle += Math::PI / 2;
    t1 -= Math::PI / 2;
    t2 -= Math::PI / 2;
  }
  // After the exchange a is the larger radius and the divisor of the ratio below. The negated test
  // also turns away a NaN.
  if (!(a > 0))
    return nullptr;
  // A full ellipse takes its limits directly and skips both the normalising and the test for
  // coinciding ends.
  if (full) {
    t1 = 0;
    t2 = Math::PI2;
  } else {
    t1 = gmk::NormalizeAngle(t1);
    t2 = gmk::NormalizeAngle(t2);
    // The ratio limit serves here as an angle tolerance too: ends within 1e-6 radian of one
    // another count as an empty arc.
    if (std::fabs(t1 - t2) <= kMinRatio)
      return nullptr;
  }
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  if (!ellipse)
    return nullptr;
  // The major axis is passed as a vector of length a, the minor one as a ratio: radii 5 and 2 give
  // 0.4. A flat ellipse with b = 0 gets 1e-6 instead of zero.
  ellipse->set(QVGePoint3d(arc.GetCenter().x, arc.GetCenter().y, 0), QVGeVector3d(0, 0, 1),
               QVGeVector3d(a * std::cos(angle), a * std::sin(angle), 0), std::max(kMinRatio, b / a), t1, t2);
  if (!full) {
    ellipse->setStartParam(t1);
    ellipse->setEndParam(t2);
  }
  return OdDbEntityPtr(ellipse.get());
}

// The curve as the view's breaks place it: its points moved, its angles
// turned and its sizes scaled, as the other curve writers do.
std::unique_ptr<GkCurve> throughBreaks(const GkCurve& curve, const tvapi::IViewPtr& view) {
  // The conversion changes x and y in place, so the point is taken by value and the source curve
  // stays as it was.
  const auto moved = [&](GkCartPoint p) {
    view->ConvertPointByBreaks(p.x, p.y);
    return p;
  };
  if (curve.Type() == pt_LineSegment) {
    const auto& segment = static_cast<const GkLineSegment&>(curve);
    // No scale is applied here: moving both ends already gives the segment its new length.
    return std::make_unique<GkLineSegment>(moved(segment.GetP1()), moved(segment.GetP2()));
  }
  const auto& arc = static_cast<const GkArc&>(curve);
  // The breaks convert an angle in degrees while the kernel keeps radians, so π/2 goes in as 90
  // and the result is multiplied back.
  double angle = arc.GetAxisAngle() / Math::DEGRAD;
  view->ConvertAngleByBreaks(angle);
  const double scale = view->GetBreaksScale();
  const GkVector axis(std::cos(angle * Math::DEGRAD), std::sin(angle * Math::DEGRAD));
  // The turning sense goes into the placement because TMin and TMax are handed on unchanged below.
  const GkPlacement placement(moved(arc.GetCenter()), axis, arc.GetSense() < 0);
  if (arc.IsFull())
    return std::make_unique<GkArc>(arc.GetRadius1() * scale, arc.GetRadius2() * scale, placement);
  return std::make_unique<GkArc>(placement, arc.GetRadius1() * scale, arc.GetRadius2() * scale, arc.GetTMin(),
                                 arc.GetTMax());
}

}  // namespace

bool ExpSampleItemStoredCurve::IsStoredCurve(const tvapi::IAPIObjectPtr& objItem) {
  // An object that answers one of these interfaces is turned away before its descriptor is asked
  // for.
  if (tvapi::ILineSegmentPtr(objItem) || tvapi::ICirclePtr(objItem) || tvapi::IArcPtr(objItem) ||
      tvapi::IEllipsePtr(objItem) || tvapi::IEllipseArcPtr(objItem))
    return false;
  LtDescriptor* descriptor = nullptr;
  const TaCurve* curve = hostCurve(objItem, descriptor);
  return curve && simpleKernel(*curve->GetCurve());
}

// Until FinishAndAppend is reached, a false return leaves the block without a new entity.
bool ExpSampleItemStoredCurve::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  LtDescriptor* descriptor = nullptr;
  const TaCurve* held = hostCurve(m_obj, descriptor);
  if (!held || !simpleKernel(*held->GetCurve()))
    return false;
  // Read now, while the view object is still valid; held is not used after the curve has been
  // copied.
  const int style = api_core::ConvertLbStyle(held->GetStyle());
  // The view object lasts only until the descriptor is asked again: the
  // curve is taken first, then carried to the sheet.
  std::unique_ptr<GkCurve> curve(held->GetCurve()->Duplicate());
  GkMatrix toSheet;
  LibCECoreFunc::GetRecalculationMatrix(*descriptor, m_bInner ? tvapi::tvAllParam : tvapi::tvSheetAllParam, toSheet);
  curve->Transform(toSheet);
  // The breaks work on the transformed curve, so this has to follow Transform.
  if (const tvapi::IViewPtr view = BrokenOwnerView())
    curve = throughBreaks(*curve, view);
  if (!curve)
    return false;
  // Settled before an entity exists, so that a failure here leaves none that was created and never
  // appended.
  OdDbObjectId linetype, layer;
  if (!GetLinetypeAndLayer(pDb, style, linetype, layer))
    return false;
  OdDbEntityPtr entity;
  if (curve->Type() == pt_LineSegment) {
    entity = lineOf(static_cast<const GkLineSegment&>(*curve));
  } else {
    const auto& arc = static_cast<const GkArc&>(*curve);
    // circularOf reads just the first radius, so an arc with two different radii has to go to
    // ellipticOf.
    entity = arc.IsCircle() ? circularOf(arc) : ellipticOf(arc);
  }
  if (!entity)
    return false;
  SetLinetypeAndLayer(entity, linetype, layer);
  return FinishAndAppend(pOuterBlock, entity, style);
}
