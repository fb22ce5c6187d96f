// QVGePolyline2dDrawer: turns a segment chain into sample points between two
// chain parameters. Lives on the stack for one sampling call; it keeps one
// line segment and one arc and sets them again for every segment it visits.
#pragma once

#include "GeCircArc2dImpl.h"
#include "GeLineSeg2dImpl.h"

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint2dArray.h>

class QVGeSegmentChain2dImpl;

class QVGePolyline2dDrawer {
 public:
  // For a closed chain with bulges the closing segment becomes an ordinary
  // one: the first vertex is repeated at the end.
  QVGePolyline2dDrawer(const QVGeSegmentChain2dImpl& chain, bool withBulges);
  QVGePolyline2dDrawer(const QVGePolyline2dDrawer&) = delete;
  QVGePolyline2dDrawer& operator=(const QVGePolyline2dDrawer&) = delete;

  // Appends the points from chain parameter from to to, with their chain
  // parameters when params is given; from == to stands for the whole chain.
  // A reversed or out-of-interval range appends nothing.
  void appendSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                          QVGeDoubleArray* params);

  // Fills the segment start parameters and finds the segments holding from
  // and to; false when from lies in no segment.
  bool getEndSegmentsIndexes(double from, double to, int& first, int& last);
  // The cached arc or line segment, set to segment index.
  const QVGeCurve2dImpl& getCurveAt(int index);
  // The parameter on segment index's own curve.
  double global2Local(double param, int index);

  // Part of segment index from t1 to t2, with and without its end point.
  void appendSamplePoints(int index, double t1, double t2, double approxEps, QVGePoint2dArray& points,
                          QVGeDoubleArray* params);
  void appendPointsNoLast(int index, double t1, double t2, double approxEps, QVGePoint2dArray& points,
                          QVGeDoubleArray* params);
  // The whole segment index, without and with its end point.
  void appendPointsNoLastAB00(int index, double approxEps, QVGePoint2dArray& points, QVGeDoubleArray* params);
  void appendSamplePointsAB00(int index, double approxEps, QVGePoint2dArray& points, QVGeDoubleArray* params);
  // The curve of segment index samples itself; its parameters become chain
  // parameters.
  void appendSamplePoints(const QVGeCurve2dImpl& curve, int index, double t1, double t2, double approxEps,
                          QVGePoint2dArray& points, QVGeDoubleArray& params);
  void appendSamplePointsAB00(const QVGeCurve2dImpl& curve, int index, double approxEps, QVGePoint2dArray& points,
                              QVGeDoubleArray& params);

 private:
  bool isArc(int index) const;
  double bulgeAt(int index) const;
  double segmentLength(int index) const;
  double local2Global(double local, int index) const;
  void appendWholeChain(double approxEps, QVGePoint2dArray& points, QVGeDoubleArray* params);
  // Drops what the last sampling appended beyond `keep` points.
  static void dropLast(unsigned keep, QVGePoint2dArray& points, QVGeDoubleArray* params, unsigned keepParams);

  const QVGeSegmentChain2dImpl& m_chain;
  bool m_closed;
  QVGePoint2dArray m_vertices;
  QVGeDoubleArray m_bulges;
  QVGeLineSeg2dImpl m_line;
  QVGeCircArc2dImpl m_arc;
  QVGeDoubleArray m_segmentStartParams;
};
