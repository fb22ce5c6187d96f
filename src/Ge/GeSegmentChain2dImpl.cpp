#include "GeSegmentChain2dImpl.h"

#include "GeCircArc2dImpl.h"
#include "GeErrors.h"
#include "GePolyline2dDrawer.h"

#include <cmath>

QVGeSegmentChain2dImpl::QVGeSegmentChain2dImpl(const QVGePoint2dArray& points) : QVGePolyline2dImpl(points) {}

QVGeSegmentChain2dImpl::QVGeSegmentChain2dImpl(const QVGeCurve2dImpl& curve, double approxEps)
    : QVGePolyline2dImpl(curve, approxEps) {}

QVGeSegmentChain2dImpl::QVGeSegmentChain2dImpl(const QVGeKnotVector& knots, const QVGePoint2dArray& points)
    : QVGePolyline2dImpl(knots, points) {
  qvGeThisNotImplemented();
}

QVGe::EntityId QVGeSegmentChain2dImpl::type() const { return QVGe::kSegmentChain2d; }

QVGeEntity2dImpl* QVGeSegmentChain2dImpl::copy() const { return new QVGeSegmentChain2dImpl(*this); }

bool QVGeSegmentChain2dImpl::isArcSegment(const QVGePoint2d& start, const QVGePoint2d& end, double bulge) {
  return std::fabs(bulge) > QVGeContext::gTol.equalVector() && !start.isEqualTo(end, QVGeContext::gTol);
}

double QVGeSegmentChain2dImpl::segmentLength(const QVGePoint2d& start, const QVGePoint2d& end, double bulge) {
  if (isArcSegment(start, end, bulge))
    return QVGeCircArc2dImpl(start, end, bulge, false).length(QVGeContext::gTol.equalPoint());
  return start.distanceTo(end);
}

void QVGeSegmentChain2dImpl::getInterval(QVGeInterval& range) const {
  const unsigned n = m_vertices.size();
  auto bulgeAt = [this](unsigned i) { return i < m_bulges.size() ? m_bulges[i] : 0.0; };
  double total = 0.0;
  for (unsigned i = 0; i + 1 < n; ++i) {
    if (!m_vertices[i].isEqualTo(m_vertices[i + 1], QVGeContext::gTol))
      total += segmentLength(m_vertices[i], m_vertices[i + 1], bulgeAt(i));
  }
  if (m_closed && n > 0 && !m_vertices[n - 1].isEqualTo(m_vertices[0], QVGeContext::gTol))
    total += segmentLength(m_vertices[n - 1], m_vertices[0], bulgeAt(n - 1));
  range.setLower(0.0);
  range.setUpper(total);
}

bool QVGeSegmentChain2dImpl::isClosed(const QVGeTol&) const { return m_closed; }

void QVGeSegmentChain2dImpl::appendSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                                                QVGeDoubleArray* params) const {
  QVGePolyline2dDrawer drawer(*this, true);
  drawer.appendSamplePoints(from, to, approxEps, points, params);
}

bool QVGeSegmentChain2dImpl::hasBulges() const {
  for (double bulge : m_bulges) {
    if (bulge != 0.0)
      return true;
  }
  return false;
}
