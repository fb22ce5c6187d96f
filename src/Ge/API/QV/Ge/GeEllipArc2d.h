// QVGeEllipArc2d: the planar elliptical arc or full ellipse. The parameter is
// the ellipse's angle parameter from the major axis towards the minor axis.
#pragma once

#include <QV/Ge/GeCurve2d.h>
#include <QV/Ge/GeVector2d.h>

class QVGeEllipArc2dImpl;

class QVGeEllipArc2d : public QVGeCurve2d {
 public:
  // The unit circle.
  QVGeEllipArc2d();
  // Takes ownership of impl.
  explicit QVGeEllipArc2d(QVGeEllipArc2dImpl* impl);
  QVGeEllipArc2d(const QVGeEllipArc2d& other);
  // The full ellipse.
  QVGeEllipArc2d(const QVGePoint2d& center, const QVGeVector2d& majorAxis, const QVGeVector2d& minorAxis,
                 double majorRadius, double minorRadius);
  QVGeEllipArc2d(const QVGePoint2d& center, const QVGeVector2d& majorAxis, const QVGeVector2d& minorAxis,
                 double majorRadius, double minorRadius, double startAng, double endAng);

  // A negative radius turns its axis round.
  QVGeEllipArc2d& set(const QVGePoint2d& center, const QVGeVector2d& majorAxis, const QVGeVector2d& minorAxis,
                      double majorRadius, double minorRadius);
  QVGeEllipArc2d& set(const QVGePoint2d& center, const QVGeVector2d& majorAxis, const QVGeVector2d& minorAxis,
                      double majorRadius, double minorRadius, double startAng, double endAng);

  QVGePoint2d center() const;
  QVGeVector2d majorAxis() const;
  QVGeVector2d minorAxis() const;
  double majorRadius() const;
  double minorRadius() const;
  double startAng() const;
  double endAng() const;
  bool isClockWise() const;

  QVGeEllipArc2dImpl* GetPImpl();
  const QVGeEllipArc2dImpl* GetPImpl() const;
};
