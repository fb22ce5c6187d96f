// QVGeCircArc2d: the planar circular arc or full circle. Angles run from the
// reference vector in the arc's own sense.
#pragma once

#include <QV/Ge/GeCurve2d.h>
#include <QV/Ge/GeVector2d.h>

class QVGeLinearEnt2d;

class QVGeCircArc2d : public QVGeCurve2d {
 public:
  // The unit circle, counter-clockwise.
  QVGeCircArc2d();
  QVGeCircArc2d(const QVGeCircArc2d& other);
  QVGeCircArc2d(const QVGePoint2d& center, double radius);
  QVGeCircArc2d(const QVGePoint2d& center, double radius, double startAng, double endAng,
                const QVGeVector2d& refVec = QVGeVector2d::kXAxis, bool isClockWise = false);
  // Through three points.
  QVGeCircArc2d(const QVGePoint2d& p1, const QVGePoint2d& p2, const QVGePoint2d& p3);
  // From start to end by a bulge, or by the height over the chord's midpoint.
  QVGeCircArc2d(const QVGePoint2d& start, const QVGePoint2d& end, double value, bool valueIsHeight);

  QVGeCircArc2d& set(const QVGePoint2d& center, double radius);
  QVGeCircArc2d& set(const QVGePoint2d& center, double radius, double startAng, double endAng,
                     const QVGeVector2d& refVec = QVGeVector2d::kXAxis, bool isClockWise = false);
  // Without a circle: the half circle over the first point and another.
  QVGeCircArc2d& set(const QVGePoint2d& p1, const QVGePoint2d& p2, const QVGePoint2d& p3);
  // Without a circle: kCollinearPoints and the arc unchanged.
  QVGeCircArc2d& set(const QVGePoint2d& p1, const QVGePoint2d& p2, const QVGePoint2d& p3,
                     QVGe::ErrorCondition& condition);
  QVGeCircArc2d& set(const QVGePoint2d& start, const QVGePoint2d& end, double value, bool valueIsHeight);
  // Unfinished.
  QVGeCircArc2d& set(const QVGeCurve2d& curve1, const QVGeCurve2d& curve2, const QVGeCurve2d& curve3,
                     double& param1, double& param2, double& param3, bool& success);

  QVGePoint2d center() const;
  double radius() const;
  QVGeVector2d refVec() const;
  double startAng() const;
  double endAng() const;
  bool isClockWise() const;
  QVGePoint2d startPoint() const;
  QVGePoint2d endPoint() const;
  // The angles from the X axis in the arc's sense: the start in [0, 2pi),
  // the end that plus the sweep.
  double startAngFromXAxis() const;
  double endAngFromXAxis() const;

  QVGeCircArc2d& setCenter(const QVGePoint2d& center);
  // |radius|; a negative one turns the arc half a turn about its centre.
  QVGeCircArc2d& setRadius(double radius);
  QVGeCircArc2d& setAngles(double startAng, double endAng);
  // The arc becomes counter-clockwise.
  QVGeCircArc2d& setRefVec(const QVGeVector2d& refVec);

  bool intersectWith(const QVGeLinearEnt2d& line, int& count, QVGePoint2d& p1, QVGePoint2d& p2,
                     const QVGeTol& tol = QVGeContext::gTol) const;
  bool intersectWith(const QVGeCircArc2d& other, int& count, QVGePoint2d& p1, QVGePoint2d& p2,
                     const QVGeTol& tol = QVGeContext::gTol) const;
};
