/*
 * Samples a chain of line and arc segments into points and, on request, chain parameters, which
 * are lengths accumulated from the first vertex. A call first finds the segments holding both ends
 * of the range, then appends each segment without its end point, since the next one starts there,
 * and finishes with the last segment in full. getEndSegmentsIndexes has to run before any
 * conversion between chain and segment parameters, because it fills the start table they read. The
 * line and arc objects are reused, so a curve from getCurveAt holds only until the next call for
 * the same kind of segment.
 */
#include "GePolyline2dDrawer.h"

#include "GeSegmentChain2dImpl.h"

#include <cmath>

QVGePolyline2dDrawer::QVGePolyline2dDrawer(const QVGeSegmentChain2dImpl& chain, bool withBulges)
    : m_chain(chain),
      m_closed(chain.isClosed(QVGeContext::gTol)),
      m_vertices(chain.getVertices()) {
  // Without bulges the array stays empty, which makes isArc false for each segment.
  if (withBulges)
    m_bulges = chain.getBulges();
  // Four distinct vertices with four bulges get a fifth vertex, so that the fourth bulge has a
  // segment to belong to.
  if (m_closed && withBulges && !m_vertices.isEmpty() &&
      (!m_vertices.first().isEqualTo(m_vertices.last(), QVGeContext::gTol) ||
       m_vertices.size() < m_bulges.size()))
    m_vertices.push_back(m_vertices.first());
}

double QVGePolyline2dDrawer::bulgeAt(int index) const {
  // A negative index becomes a huge unsigned value and so yields 0.0 as well.
  return static_cast<unsigned>(index) < m_bulges.size() ? m_bulges[static_cast<unsigned>(index)] : 0.0;
}

bool QVGePolyline2dDrawer::isArc(int index) const {
  const unsigned i = static_cast<unsigned>(index);
  // The bulge test comes first: it rejects a negative index before i + 1 could wrap round to 0.
  return i < m_bulges.size() && i + 1 < m_vertices.size() &&
         QVGeSegmentChain2dImpl::isArcSegment(m_vertices[i], m_vertices[i + 1], m_bulges[i]);
}

double QVGePolyline2dDrawer::segmentLength(int index) const {
  const unsigned i = static_cast<unsigned>(index);
  return QVGeSegmentChain2dImpl::segmentLength(m_vertices[i], m_vertices[i + 1], isArc(index) ? bulgeAt(index) : 0.0);
}

bool QVGePolyline2dDrawer::getEndSegmentsIndexes(double from, double to, int& first, int& last) {
  first = -1;
  last = -1;
  const int count = static_cast<int>(m_vertices.size());
  m_segmentStartParams.resize(m_vertices.size(), 0.0);
  double start = 0.0;
  // Segments are half-open, so a parameter on a joint belongs to the later one. Lengths 2, 3 and 4
  // give starts 0, 2, 5 and 9; from 1 to 5 yields first 0 and last 2.
  for (int i = 0; i + 1 < count; ++i) {
    const double end = start + segmentLength(i);
    m_segmentStartParams[static_cast<unsigned>(i)] = start;
    m_segmentStartParams[static_cast<unsigned>(i) + 1] = end;
    if (first < 0 && start <= from && from < end)
      first = i;
    // The final segment also takes a value at or past the chain's end, which no half-open range
    // holds. Stopping here leaves later table entries unfilled, so only those up to last + 1 may
    // be read.
    if ((start <= to && to < end) || i == count - 2) {
      last = i;
      break;
    }
    start = end;
  }
  return first >= 0 && last >= 0;
}

const QVGeCurve2dImpl& QVGePolyline2dDrawer::getCurveAt(int index) {
  const unsigned i = static_cast<unsigned>(index);
  if (isArc(index)) {
    m_arc.set(m_vertices[i], m_vertices[i + 1], m_bulges[i], false);
    return m_arc;
  }
  m_line.set(m_vertices[i], m_vertices[i + 1]);
  return m_line;
}

double QVGePolyline2dDrawer::global2Local(double param, int index) {
  const unsigned i = static_cast<unsigned>(index);
  const double start = m_segmentStartParams[i];
  // An arc is parameterised by angle, a line by the fraction from 0 to 1. Chain parameter 6 in a
  // segment starting at 5 becomes 0.5 on an arc of radius 2, and 0.25 on a line ending at 9. The
  // call to getCurveAt loads the radius that is read next.
  if (isArc(index)) {
    getCurveAt(index);
    return (param - start) / m_arc.radius();
  }
  const double span = m_segmentStartParams[i + 1] - start;
  // A zero-length segment has only its start.
  return span == 0.0 ? 0.0 : (param - start) / span;
}

// The inverse of global2Local. For an arc it reads the radius of the cached m_arc, so getCurveAt
// must have been called for this index beforehand.
double QVGePolyline2dDrawer::local2Global(double local, int index) const {
  const unsigned i = static_cast<unsigned>(index);
  const double start = m_segmentStartParams[i];
  if (isArc(index))
    return local * m_arc.radius() + start;
  return local * (m_segmentStartParams[i + 1] - start) + start;
}

void QVGePolyline2dDrawer::dropLast(unsigned keep, QVGePoint2dArray& points, QVGeDoubleArray* params,
                                    unsigned keepParams) {
  // Removes one element at most, and only if the sampling added something, so points the caller
  // had before are kept.
  if (points.size() > keep)
    points.pop_back();
  if (params && params->size() > keepParams)
    params->pop_back();
}

void QVGePolyline2dDrawer::appendSamplePoints(const QVGeCurve2dImpl& curve, int index, double t1, double t2,
                                              double approxEps, QVGePoint2dArray& points, QVGeDoubleArray& params) {
  // The curve reports its own parameters; they are collected apart and converted before joining
  // the chain parameters in params.
  QVGeDoubleArray local;
  curve.appendSamplePoints(t1, t2, approxEps, points, &local);
  for (double t : local)
    params.push_back(local2Global(t, index));
}

void QVGePolyline2dDrawer::appendSamplePointsAB00(const QVGeCurve2dImpl& curve, int index, double approxEps,
                                                  QVGePoint2dArray& points, QVGeDoubleArray& params) {
  QVGeInterval range;
  curve.getInterval(range);
  appendSamplePoints(curve, index, range.lowerBound(), range.upperBound(), approxEps, points, params);
}

void QVGePolyline2dDrawer::appendSamplePointsAB00(int index, double approxEps, QVGePoint2dArray& points,
                                                  QVGeDoubleArray* params) {
  const unsigned i = static_cast<unsigned>(index);
  if (isArc(index)) {
    const QVGeCurve2dImpl& arc = getCurveAt(index);
    // Without params the start table is not needed, so this path also works before
    // getEndSegmentsIndexes has run.
    if (params)
      appendSamplePointsAB00(arc, index, approxEps, points, *params);
    else
      arc.appendSamplePoints(0.0, m_arc.endParam(), approxEps, points, nullptr);
    return;
  }
  // A straight segment needs just its two ends, whatever approxEps is.
  points.push_back(m_vertices[i]);
  points.push_back(m_vertices[i + 1]);
  if (params) {
    params->push_back(m_segmentStartParams[i]);
    params->push_back(m_segmentStartParams[i + 1]);
  }
}

void QVGePolyline2dDrawer::appendPointsNoLastAB00(int index, double approxEps, QVGePoint2dArray& points,
                                                  QVGeDoubleArray* params) {
  const unsigned i = static_cast<unsigned>(index);
  if (isArc(index)) {
    const unsigned keep = points.size();
    const unsigned keepParams = params ? params->size() : 0;
    appendSamplePointsAB00(index, approxEps, points, params);
    dropLast(keep, points, params, keepParams);
    return;
  }
  points.push_back(m_vertices[i]);
  if (params)
    params->push_back(m_segmentStartParams[i]);
}

void QVGePolyline2dDrawer::appendSamplePoints(int index, double t1, double t2, double approxEps,
                                              QVGePoint2dArray& points, QVGeDoubleArray* params) {
  // Both ends are converted before the curve is fetched for sampling, since global2Local may
  // itself reset the cached arc.
  const double l1 = global2Local(t1, index);
  const double l2 = global2Local(t2, index);
  const QVGeCurve2dImpl& curve = getCurveAt(index);
  if (params)
    appendSamplePoints(curve, index, l1, l2, approxEps, points, *params);
  else
    curve.appendSamplePoints(l1, l2, approxEps, points, nullptr);
}

void QVGePolyline2dDrawer::appendPointsNoLast(int index, double t1, double t2, double approxEps,
                                              QVGePoint2dArray& points, QVGeDoubleArray* params) {
  if (isArc(index)) {
    const unsigned keep = points.size();
    const unsigned keepParams = params ? params->size() : 0;
    appendSamplePoints(index, t1, t2, approxEps, points, params);
    dropLast(keep, points, params, keepParams);
    return;
  }
  // A line contributes only its start here, so t2 matters for arcs alone.
  const double local = global2Local(t1, index);
  points.push_back(getCurveAt(index).evalPoint(local));
  if (params)
    params->push_back(t1);
}

void QVGePolyline2dDrawer::appendWholeChain(double approxEps, QVGePoint2dArray& points, QVGeDoubleArray* params) {
  const int count = static_cast<int>(m_vertices.size());
  if (count < 2)
    return;
  const unsigned firstAppended = points.size();
  // Stops before the last segment, which is sampled below with its end point: 4 vertices make 3
  // segments, and the loop takes 0 and 1.
  for (int i = 0; i + 3 <= count; ++i)
    appendPointsNoLastAB00(i, approxEps, points, params);
  appendSamplePointsAB00(count - 2, approxEps, points, params);
  // A closed chain ends exactly where this call began it.
  if (m_closed && points.size() > firstAppended)
    points[points.size() - 1] = points[firstAppended];
}

void QVGePolyline2dDrawer::appendSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                                              QVGeDoubleArray* params) {
  // A range that is not a number lies in no segment.
  if (m_vertices.isEmpty() || std::isnan(from) || std::isnan(to))
    return;
  int first = -1;
  int last = -1;
  if (from == to) {
    // The search is run only for its side effect of filling the start table; the indexes it finds
    // are not used.
    if (params) {
      QVGeInterval range;
      m_chain.getInterval(range);
      if (!getEndSegmentsIndexes(range.lowerBound(), range.upperBound(), first, last))
        return;
    }
    appendWholeChain(approxEps, points, params);
    return;
  }
  if (to < from)
    return;
  QVGeInterval range;
  m_chain.getInterval(range);
  const double lower = range.lowerBound();
  const double upper = range.upperBound();
  if (lower > from || to > upper)
    return;
  // An exact match with the interval takes the whole-chain path, which copies line vertices
  // directly instead of evaluating points on them.
  if (from == lower && to == upper) {
    if (params && !getEndSegmentsIndexes(lower, upper, first, last))
      return;
    appendWholeChain(approxEps, points, params);
    return;
  }
  if (!getEndSegmentsIndexes(from, to, first, last))
    return;
  if (first == last) {
    appendSamplePoints(first, from, to, approxEps, points, params);
    return;
  }
  // At least two segments are involved from here on, so the table entry after first is filled.
  const unsigned afterFirst = static_cast<unsigned>(first) + 1;
  appendPointsNoLast(first, from, m_segmentStartParams[afterFirst], approxEps, points, params);
  for (int i = first + 1; i < last; ++i)
    appendPointsNoLastAB00(i, approxEps, points, params);
  const double lastStart = m_segmentStartParams[static_cast<unsigned>(last)];
  // When the range ends on the joint where the last segment starts, sampling that segment would
  // add a piece of practically no length. The vertex alone closes the range, recorded under the
  // requested end. In the example with starts 0, 2, 5 and 9, a range from 1 to 5 ends this way at
  // vertex 2.
  if (std::fabs(lastStart - to) <= 1e-10) {
    points.push_back(m_vertices[static_cast<unsigned>(last)]);
    if (params)
      params->push_back(to);
    return;
  }
  appendSamplePoints(last, lastStart, to, approxEps, points, params);
}
