// QVGeEllipArc3dImpl: the elliptical arc in space, with a major radius of its
// own, the orthogonalisation of skewed axes and the extents box.
#pragma once

#include "GeCurve3dImpl.h"
#include "GeEllipseImpl.h"

#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>

class QVGeBoundBlock3d;
class QVGeCircArc3d;
class QVGeCircArc3dImpl;
class QVGeCurve3d;
class QVGeEllipArc2dImpl;
class QVGeEllipArc3d;
class QVGeEllipArc3dImpl;
class QVGeLinearEnt3d;
class QVGePlanarEnt;
class QVGePlaneImpl;
class QVGePointOnCurve3d;

using QVGeEllipArc3dEllipImpl =
    EllipImpl<QVGeCurve3dImpl, 3, QVGePoint3d, QVGeVector3d, QVGePoint3dArray, QVGeEntity3dImpl, QVGeEllipArc3d,
              QVGeMatrix3d, QVGeExtents3d, QVGeCurve3d, QVGeEllipArc2dImpl, QVGeEllipArc3dImpl, QVGeCurve2dImpl,
              QVGeCircArc3d, QVGeEllipArc3d, QVGeCircArc3dImpl, QVGeEllipArc3dImpl, QVGePointOnCurve3d,
              QVGeLinearEnt3d, QVGeBoundBlock3d>;

class QVGeEllipArc3dImpl : public QVGeEllipArc3dEllipImpl {
 public:
  // The unit circle in the XY plane.
  QVGeEllipArc3dImpl() = default;
  QVGeEllipArc3dImpl(const QVGeEllipArc3dImpl&) = default;
  // The same curve as the circle, its radius as both radii.
  explicit QVGeEllipArc3dImpl(const QVGeCircArc3dImpl& arc);
  // Unfinished: logs and throws.
  QVGeEllipArc3dImpl(const QVGePoint3d& center, const QVGeVector3d& majorAxis, const QVGeVector3d& minorAxis,
                     double majorRadius, double minorRadius);
  QVGeEllipArc3dImpl(const QVGePoint3d& center, const QVGeVector3d& majorAxis, const QVGeVector3d& minorAxis,
                     double majorRadius, double minorRadius, double startAng, double endAng);
  QVGeEllipArc3dImpl& operator=(const QVGeEllipArc3dImpl&) = default;

  QVGe::EntityId type() const override;
  double getMjrRadius() const override;
  void setMjrRadius(double radius) override;
  using QVGeCurve3dImpl::isOn;
  using QVGeEllipArc3dEllipImpl::isOn;

  // Unfinished: each logs and throws.
  virtual QVGePoint3d closestPointToPlane(const QVGePlanarEnt& plane, QVGePoint3d& pointOnPlane,
                                          const QVGeTol& tol) const;
  virtual void getClosestPointToLine(const QVGeEllipArc3d& arc, const QVGeLinearEnt3d& line,
                                     QVGePointOnCurve3d& onArc, QVGePointOnCurve3d& onLine,
                                     const QVGeTol& tol) const;
  virtual void getClosestPointToArc(const QVGeEllipArc3d& arc, const QVGeEllipArc3d& other,
                                    QVGePointOnCurve3d& onArc, QVGePointOnCurve3d& onOther,
                                    const QVGeTol& tol) const;
  virtual void getClosestPointToArc(const QVGeEllipArc3d& arc, const QVGeCircArc3d& other,
                                    QVGePointOnCurve3d& onArc, QVGePointOnCurve3d& onOther,
                                    const QVGeTol& tol) const;
  virtual bool projIntersectWith(const QVGeLinearEnt3d& line, const QVGeVector3d& projDir, int& count,
                                 QVGePoint3d& pntOnArc1, QVGePoint3d& pntOnArc2, QVGePoint3d& pntOnLine1,
                                 QVGePoint3d& pntOnLine2, const QVGeTol& tol) const;
  using QVGeEllipArc3dEllipImpl::set;
  // Unfinished: logs and throws.
  virtual QVGeEllipArc3dImpl& set(const QVGePoint3d& center, const QVGeVector3d& majorAxis,
                                  const QVGeVector3d& minorAxis, double majorRadius, double minorRadius);
  virtual QVGeEllipArc3dImpl& set(const QVGePoint3d& center, const QVGeVector3d& majorAxis,
                                  const QVGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                  double startAng, double endAng);
  virtual QVGeEllipArc3dImpl& set(const QVGeCircArc3dImpl& arc);
  // Unfinished: logs and throws.
  virtual bool joinWith(const QVGeEllipArc3dImpl& other, const QVGeTol& tol);

  // Grows box by the arc: its extremes along the three axes and its ends.
  void getGeomExtents(QVGeExtents3d& box) const;
  // The parameters where the tangent is parallel to the plane.
  int inverseTangentPlane(const QVGePlaneImpl& plane, QVGeDoubleArray& params) const;
  // Unfinished: each logs and throws.
  bool intersectWith(const QVGeLinearEnt3d& line, int& count, QVGePoint3d& p1, QVGePoint3d& p2,
                     const QVGeTol& tol) const;
  bool intersectWith(const QVGePlanarEnt& plane, int& count, QVGePoint3d& p1, QVGePoint3d& p2,
                     const QVGeTol& tol) const;

  QVGeVector3d normal() const { return m_majorAxis.crossProduct(m_minorAxis); }

 private:
  double m_majorRadius = 1.0;
};
