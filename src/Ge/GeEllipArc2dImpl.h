// QVGeEllipArc2dImpl: the planar elliptical arc, with a major radius of its own.
#pragma once

#include "GeCurve2dImpl.h"
#include "GeEllipseImpl.h"

#include <QV/Ge/GeExtents2d.h>
#include <QV/Ge/GeMatrix2d.h>

class QVGeBoundBlock2d;
class QVGeCircArc2d;
class QVGeCircArc2dImpl;
class QVGeCurve2d;
class QVGeEllipArc2d;
class QVGeEllipArc2dImpl;
class QVGeEllipArc3dImpl;
class QVGeLinearEnt2d;
class QVGePointOnCurve2d;

using QVGeEllipArc2dEllipImpl =
    EllipImpl<QVGeCurve2dImpl, 2, QVGePoint2d, QVGeVector2d, QVGePoint2dArray, QVGeEntity2dImpl, QVGeEllipArc2d,
              QVGeMatrix2d, QVGeExtents2d, QVGeCurve2d, QVGeEllipArc3dImpl, QVGeEllipArc2dImpl, QVGeCurve3dImpl,
              QVGeCircArc2d, QVGeEllipArc2d, QVGeCircArc2dImpl, QVGeEllipArc2dImpl, QVGePointOnCurve2d,
              QVGeLinearEnt2d, QVGeBoundBlock2d>;

// Completes the shared ellipse template for the plane. Center, axes, minor radius, angle offset
// and parameter range are inherited, while the major radius is stored here and reached through the
// getMjrRadius and setMjrRadius overrides. Code that changes the shape has to update both parts.
class QVGeEllipArc2dImpl : public QVGeEllipArc2dEllipImpl {
 public:
  // The unit circle.
  QVGeEllipArc2dImpl() = default;
  QVGeEllipArc2dImpl(const QVGeEllipArc2dImpl&) = default;
  QVGeEllipArc2dImpl(const QVGePoint2d& center, const QVGeVector2d& majorAxis, const QVGeVector2d& minorAxis,
                     double majorRadius, double minorRadius);
  QVGeEllipArc2dImpl(const QVGePoint2d& center, const QVGeVector2d& majorAxis, const QVGeVector2d& minorAxis,
                     double majorRadius, double minorRadius, double startAng, double endAng);
  // Memberwise copying is enough for the radius held here, which is a plain value.
  QVGeEllipArc2dImpl& operator=(const QVGeEllipArc2dImpl&) = default;

  QVGe::EntityId type() const override;
  QVGeEntity2dImpl* copy() const override;
  double getMjrRadius() const override;
  // Stores the value as it is. Taking the absolute value and turning the axis round is up to the
  // caller, as the set without angles does.
  void setMjrRadius(double radius) override;

  using QVGeEllipArc2dEllipImpl::set;
  // The full ellipse; axes shorter than the vector tolerance of gTol stay as
  // they are, a negative radius turns its axis round.
  virtual QVGeEllipArc2dImpl& set(const QVGePoint2d& center, const QVGeVector2d& majorAxis,
                                  const QVGeVector2d& minorAxis, double majorRadius, double minorRadius);
  virtual QVGeEllipArc2dImpl& set(const QVGePoint2d& center, const QVGeVector2d& majorAxis,
                                  const QVGeVector2d& minorAxis, double majorRadius, double minorRadius,
                                  double startAng, double endAng);

  // The sign of the cross product tells on which side of the major axis the minor one lies. Axes
  // (1, 0) and (0, 1) give 1 and false, (1, 0) and (0, -1) give -1 and true. Parallel axes give 0
  // and count as not clockwise.
  bool isClockWise() const { return m_majorAxis.crossProduct(m_minorAxis) < 0.0; }

 private:
  // Starts at 1 so that a default constructed arc is the unit circle.
  double m_majorRadius = 1.0;
};
