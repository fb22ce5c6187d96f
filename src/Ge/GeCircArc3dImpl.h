// QVGeCircArc3dImpl: the circular arc in space. The template's minor radius is
// the radius and answers for the major radius too; the major axis is the
// reference vector, and angles run counter-clockwise about major x minor.
#pragma once

#include "GeCurve3dImpl.h"
#include "GeEllipseImpl.h"

#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>

class QVGeBoundBlock3d;
class QVGeCircArc2dImpl;
class QVGeCircArc3d;
class QVGeCircArc3dImpl;
class QVGeCurve3d;
class QVGeEllipArc3d;
class QVGeEllipArc3dImpl;
class QVGeLinearEnt3d;
class QVGePointOnCurve3d;

using QVGeCircArc3dEllipImpl =
    EllipImpl<QVGeCurve3dImpl, 3, QVGePoint3d, QVGeVector3d, QVGePoint3dArray, QVGeEntity3dImpl, QVGeCircArc3d,
              QVGeMatrix3d, QVGeExtents3d, QVGeCurve3d, QVGeCircArc2dImpl, QVGeCircArc3dImpl, QVGeCurve2dImpl,
              QVGeCircArc3d, QVGeEllipArc3d, QVGeCircArc3dImpl, QVGeEllipArc3dImpl, QVGePointOnCurve3d,
              QVGeLinearEnt3d, QVGeBoundBlock3d>;

class QVGeCircArc3dImpl : public QVGeCircArc3dEllipImpl {
 public:
  // The unit circle in the XY plane.
  QVGeCircArc3dImpl() = default;
  QVGeCircArc3dImpl(const QVGeCircArc3dImpl&) = default;
  QVGeCircArc3dImpl(const QVGePoint3d& center, const QVGeVector3d& normal, double radius);
  QVGeCircArc3dImpl(const QVGePoint3d& center, const QVGeVector3d& normal, const QVGeVector3d& refVec,
                    double radius, double startAng, double endAng, bool keepSigns);
  // Through three points; for points that give no circle the half circle
  // from p1 to another of them, or the unit circle for three equal points.
  QVGeCircArc3dImpl(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3);
  QVGeCircArc3dImpl& operator=(const QVGeCircArc3dImpl&) = default;

  QVGe::EntityId type() const override;
  using QVGeCircArc3dEllipImpl::appendSamplePoints;
  // Steps of equal angle by maxArcStepAngle, unclamped; a zero radius gives
  // the centre alone.
  void appendSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                          QVGeDoubleArray* params) const override;
  // Radius times the sweep.
  double length(double from, double to, double tol) const override;
  double length(double tol) const override;
  double getMjrRadius() const override;
  void setMjrRadius(double radius) override;
  using QVGeCurve3dImpl::isOn;
  using QVGeCircArc3dEllipImpl::isOn;

  using QVGeCircArc3dEllipImpl::set;
  // The full circle about the normal, the reference vector by the
  // arbitrary-axis rule; a zero normal gives zero axes.
  virtual QVGeCircArc3dImpl& set(const QVGePoint3d& center, const QVGeVector3d& normal, double radius,
                                 bool keepSign);
  // The minor axis is normal x refVec; neither is projected or made unit first.
  virtual QVGeCircArc3dImpl& set(const QVGePoint3d& center, const QVGeVector3d& normal, const QVGeVector3d& refVec,
                                 double radius, double startAng, double endAng, bool keepSigns);
  virtual QVGeCircArc3dImpl& set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3);
  // Starts at p1, passes p2, ends at p3; kCollinearPoints, with the arc
  // unchanged, when they give no circle.
  virtual QVGeCircArc3dImpl& set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3,
                                 QVGe::ErrorCondition& condition);
  // The arc of the radius tangent to both curves; success false for kinds
  // that give none. The constructions need copies of 3D entities, which are
  // unfinished, so they end in that failure.
  virtual QVGeCircArc3dImpl& set(const QVGeCurve3d& curve1, const QVGeCurve3d& curve2, double radius,
                                 double& param1, double& param2, bool& success);
  // Does nothing.
  virtual QVGeCircArc3dImpl& set(const QVGeCurve3d& curve1, const QVGeCurve3d& curve2, const QVGeCurve3d& curve3,
                                 double& param1, double& param2, double& param3, bool& success);

  // Grows box by the arc; a point circle adds its centre.
  void getGeomExtents(QVGeExtents3d& box) const;

  double radius() const { return m_minorRadius; }
  QVGeVector3d normal() const { return m_majorAxis.crossProduct(m_minorAxis); }
  // |radius|; a negative one turns the arc half a turn about its normal.
  void setRadius(double radius);
};
