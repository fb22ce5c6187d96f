// QVGeLinearEnt2d: the public base of straight planar curves.
#pragma once

#include <QV/Ge/GeCurve2d.h>
#include <QV/Ge/GeVector2d.h>

class QVGeLine2d;

class QVGeLinearEnt2d : public QVGeCurve2d {
 public:
  // Keeps the curve base's placeholder until a derived class connects.
  QVGeLinearEnt2d();
  // An internal error: the base of a line is never copied alone.
  QVGeLinearEnt2d(const QVGeLinearEnt2d& other);

  // The carriers decide: for crossing entities the crossing of the infinite
  // lines, even outside a segment's range; collinear entities meet only where
  // they touch end to end.
  bool intersectWith(const QVGeLinearEnt2d& other, QVGePoint2d& point, const QVGeTol& tol = QVGeContext::gTol) const;
  QVGePoint2d pointOnLine() const;
  // Unit length.
  QVGeVector2d direction() const;
  // The line through point along the direction turned clockwise by a right angle.
  void getPerpLine(const QVGePoint2d& point, QVGeLine2d& line) const;
};
