// QVGeSegmentChain2dImpl: a chain of vertices whose segments are straight or
// circular by a bulge, optionally closed. Bulge i belongs to the segment that
// starts at vertex i (for a closed chain the last one to the closing
// segment); missing bulges count as 0. The parameter is the arc length.
#pragma once

#include "GePolyline2dImpl.h"

class QVGeSegmentChain2dImpl : public QVGePolyline2dImpl {
 public:
  QVGeSegmentChain2dImpl() = default;
  QVGeSegmentChain2dImpl(const QVGeSegmentChain2dImpl&) = default;
  // Unfinished: the first two log and throw, the last throws silently.
  explicit QVGeSegmentChain2dImpl(const QVGePoint2dArray& points);
  QVGeSegmentChain2dImpl(const QVGeCurve2dImpl& curve, double approxEps);
  QVGeSegmentChain2dImpl(const QVGeKnotVector& knots, const QVGePoint2dArray& points);
  QVGeSegmentChain2dImpl& operator=(const QVGeSegmentChain2dImpl&) = default;

  QVGe::EntityId type() const override;
  QVGeEntity2dImpl* copy() const override;
  // [0, total length], the closing segment included.
  void getInterval(QVGeInterval& range) const override;
  // The closed flag.
  bool isClosed(const QVGeTol& tol) const override;
  using QVGePolyline2dImpl::appendSamplePoints;
  // Vertices of straight segments, arcs by their own sampling.
  void appendSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                          QVGeDoubleArray* params) const override;

  void setClosed(bool closed) { m_closed = closed; }
  QVGeDoubleArray& bulges() { return m_bulges; }
  const QVGeDoubleArray& getBulges() const { return m_bulges; }
  // Any stored bulge not exactly 0.
  bool hasBulges() const;

  // The length of the segment from start to end with the bulge.
  static double segmentLength(const QVGePoint2d& start, const QVGePoint2d& end, double bulge);
  // A bulge beyond the vector tolerance between distinct vertices makes an arc.
  static bool isArcSegment(const QVGePoint2d& start, const QVGePoint2d& end, double bulge);

 private:
  bool m_closed = false;
  QVGeDoubleArray m_bulges;
};
