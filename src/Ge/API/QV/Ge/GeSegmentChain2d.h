// QVGeSegmentChain2d: a planar chain of vertices whose segments are straight
// or circular by a bulge (the tangent of a quarter of the included angle,
// positive counter-clockwise), optionally closed. Bulge i belongs to the
// segment that starts at vertex i; missing bulges count as 0. The parameter
// is the arc length from the first vertex.
#pragma once

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GeSplineEnt2d.h>

class QVGeKnotVector;

class QVGeSegmentChain2d : public QVGeSplineEnt2d {
 public:
  // No vertices, no bulges, open.
  QVGeSegmentChain2d();
  QVGeSegmentChain2d(const QVGeSegmentChain2d& other);
  // Unfinished: each throws.
  explicit QVGeSegmentChain2d(const QVGePoint2dArray& points);
  QVGeSegmentChain2d(const QVGeKnotVector& knots, const QVGePoint2dArray& points);
  QVGeSegmentChain2d(const QVGeCurve2d& curve, double approxEps);

  QVGeSegmentChain2d& setClosed(bool closed);
  // The arrays the chain is made of, for filling and reading.
  QVGePoint2dArray& vertices();
  QVGeDoubleArray& bulges();
  const QVGePoint2dArray& getVertices() const;
  const QVGeDoubleArray& getBulges() const;
  // Any stored bulge not exactly 0.
  bool hasBulges() const;
};
