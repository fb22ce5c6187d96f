// QVGeCircArc3d: the circular arc or full circle in space. Angles run
// counter-clockwise about the normal from the reference vector.
#pragma once

#include <QV/Ge/GeCurve3d.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeVector3d.h>

class QVGeLinearEnt3d;

class QVGeCircArc3d : public QVGeCurve3d {
 public:
  // The unit circle in the XY plane.
  QVGeCircArc3d();
  QVGeCircArc3d(const QVGeCircArc3d& other);
  QVGeCircArc3d(const QVGePoint3d& center, const QVGeVector3d& normal, double radius);
  QVGeCircArc3d(const QVGePoint3d& center, const QVGeVector3d& normal, const QVGeVector3d& refVec, double radius,
                double startAng, double endAng);
  // Through three points; for points that give no circle the half circle
  // from p1 to another of them.
  QVGeCircArc3d(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3);

  QVGeCircArc3d& set(const QVGePoint3d& center, const QVGeVector3d& normal, double radius);
  QVGeCircArc3d& set(const QVGePoint3d& center, const QVGeVector3d& normal, const QVGeVector3d& refVec,
                     double radius, double startAng, double endAng);
  // Without a circle the arc stays as it was.
  QVGeCircArc3d& set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3);
  QVGeCircArc3d& set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3,
                     QVGe::ErrorCondition& condition);
  QVGeCircArc3d& set(const QVGeCurve3d& curve1, const QVGeCurve3d& curve2, double radius, double& param1,
                     double& param2, bool& success);
  QVGeCircArc3d& set(const QVGeCurve3d& curve1, const QVGeCurve3d& curve2, const QVGeCurve3d& curve3,
                     double& param1, double& param2, double& param3, bool& success);

  QVGePoint3d center() const;
  // Reference vector x minor axis.
  QVGeVector3d normal() const;
  QVGeVector3d refVec() const;
  double radius() const;
  double startAng() const;
  double endAng() const;
  QVGePoint3d startPoint() const;
  QVGePoint3d endPoint() const;
  // Grows box by the arc.
  void getGeomExtents(QVGeExtents3d& box) const;

  QVGeCircArc3d& setCenter(const QVGePoint3d& center);
  // The reference vector and the minor axis, both made unit.
  QVGeCircArc3d& setAxes(const QVGeVector3d& refVec, const QVGeVector3d& minorAxis);
  QVGeCircArc3d& setAngles(double startAng, double endAng);
  // |radius|; a negative one turns the arc half a turn about its normal.
  QVGeCircArc3d& setRadius(double radius);

  // Not implemented: each logs on channel "dev" and throws.
  bool intersectWith(const QVGeLinearEnt3d& line, int& count, QVGePoint3d& p1, QVGePoint3d& p2,
                     const QVGeTol& tol = QVGeContext::gTol) const;
  bool intersectWith(const QVGeCircArc3d& other, int& count, QVGePoint3d& p1, QVGePoint3d& p2,
                     const QVGeTol& tol = QVGeContext::gTol) const;
};

// The step angle whose chord leaves a circle by relativeEps times its radius:
// pi/16 for 0 or less, 2pi/1000 below 5e-6, pi/2 from 2 on, at most pi/4.
double maxArcStepAngle(double relativeEps);
// The number of chords the 3D circle's sampling takes for the sweep.
int getArcSegsCircArc3d(double sweep, double approxEps, double radius);
