// QVGeCircArc2dImpl: the planar circular arc. The template's minor radius is
// the radius and answers for the major radius too; the major axis is the
// reference vector (angle 0), the minor axis the direction of angle pi/2 in
// the arc's own sense.
#pragma once

#include "GeCurve2dImpl.h"
#include "GeEllipseImpl.h"

#include <QV/Ge/GeExtents2d.h>
#include <QV/Ge/GeMatrix2d.h>

class QVGeBoundBlock2d;
class QVGeCircArc2d;
class QVGeCircArc2dImpl;
class QVGeCircArc3dImpl;
class QVGeCurve2d;
class QVGeEllipArc2d;
class QVGeEllipArc2dImpl;
class QVGeLinearEnt2d;
class QVGePointOnCurve2d;

using QVGeCircArc2dEllipImpl =
    EllipImpl<QVGeCurve2dImpl, 2, QVGePoint2d, QVGeVector2d, QVGePoint2dArray, QVGeEntity2dImpl, QVGeCircArc2d,
              QVGeMatrix2d, QVGeExtents2d, QVGeCurve2d, QVGeCircArc3dImpl, QVGeCircArc2dImpl, QVGeCurve3dImpl,
              QVGeCircArc2d, QVGeEllipArc2d, QVGeCircArc2dImpl, QVGeEllipArc2dImpl, QVGePointOnCurve2d,
              QVGeLinearEnt2d, QVGeBoundBlock2d>;

class QVGeCircArc2dImpl : public QVGeCircArc2dEllipImpl {
 public:
  // The unit circle.
  QVGeCircArc2dImpl() = default;
  QVGeCircArc2dImpl(const QVGeCircArc2dImpl&) = default;
  // Centre and radius as given (a negative radius stays), the full circle.
  QVGeCircArc2dImpl(const QVGePoint2d& center, double radius);
  QVGeCircArc2dImpl(const QVGePoint2d& center, double radius, double startAng, double endAng,
                    const QVGeVector2d& refVec, bool isClockWise);
  QVGeCircArc2dImpl(const QVGePoint2d& p1, const QVGePoint2d& p2, const QVGePoint2d& p3);
  QVGeCircArc2dImpl(const QVGePoint2d& start, const QVGePoint2d& end, double value, bool valueIsHeight);
  QVGeCircArc2dImpl& operator=(const QVGeCircArc2dImpl&) = default;

  QVGe::EntityId type() const override;
  QVGeEntity2dImpl* copy() const override;
  // Signed: negative when to < from.
  double length(double from, double to, double tol) const override;
  double length(double tol) const override;
  double getMjrRadius() const override;
  void setMjrRadius(double radius) override;

  using QVGeCircArc2dEllipImpl::set;
  // The full circle; a negative radius turns both axes round.
  virtual QVGeCircArc2dImpl& set(const QVGePoint2d& center, double radius);
  // From start to end by a bulge (the tangent of a quarter of the included
  // angle), or by the height over the chord's midpoint when valueIsHeight. A
  // positive bulge runs counter-clockwise. Coincident ends or a bulge within
  // the vector tolerance of 0 leave the arc as it was.
  virtual QVGeCircArc2dImpl& set(const QVGePoint2d& start, const QVGePoint2d& end, double value,
                                 bool valueIsHeight);
  // Angles from the reference vector in the arc's sense.
  virtual QVGeCircArc2dImpl& set(const QVGePoint2d& center, double radius, double startAng, double endAng,
                                 const QVGeVector2d& refVec, bool isClockWise);
  // Through three points; without a circle, the half circle over the first
  // point and another, or the unit circle for three equal points.
  virtual QVGeCircArc2dImpl& set(const QVGePoint2d& p1, const QVGePoint2d& p2, const QVGePoint2d& p3);
  // Through three points, starting at p1 and ending at p3; kCollinearPoints,
  // with the arc unchanged, when they give no circle.
  virtual QVGeCircArc2dImpl& set(const QVGePoint2d& p1, const QVGePoint2d& p2, const QVGePoint2d& p3,
                                 QVGe::ErrorCondition& condition);
  // Unfinished: silent 'this' failure.
  virtual QVGeCircArc2dImpl& set(const QVGeCurve2d& curve1, const QVGeCurve2d& curve2, const QVGeCurve2d& curve3,
                                 double& param1, double& param2, double& param3, bool& success);
  // The crossings that lie on both the arc and the linear entity, in the
  // order of the line's direction; a touching line gives one.
  virtual bool intersectWith(const QVGeLinearEnt2d& line, int& count, QVGePoint2d& p1, QVGePoint2d& p2,
                             const QVGeTol& tol) const;
  virtual bool intersectWith(const QVGeCircArc2d& other, int& count, QVGePoint2d& p1, QVGePoint2d& p2,
                             const QVGeTol& tol) const;

  double radius() const { return m_minorRadius; }
  bool isClockWise() const;
  // The start angle from the X axis, in the arc's sense, in [0, 2pi).
  double startAngFromXAxis() const;
  // startAngFromXAxis plus the sweep.
  double endAngFromXAxis() const;
  // |radius|; a negative one turns both axes round.
  void setRadius(double radius);
  // The arc becomes counter-clockwise.
  void setRefVec(const QVGeVector2d& refVec);
};
