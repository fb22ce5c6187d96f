#include "GePolyline3dImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeMessages.h>
#include <QV/Ge/GePlane.h>

#include <cmath>
#include <stdexcept>

QVGePolyline3dImpl::QVGePolyline3dImpl(const QVGePoint3dArray& points) : m_fitPoints(points) { updateLengths(); }

QVGePolyline3dImpl::QVGePolyline3dImpl(int count, const QVGePoint3d* points) {
  for (int i = 0; i < count; ++i)
    m_fitPoints.push_back(points[i]);
  updateLengths();
}

QVGePolyline3dImpl::QVGePolyline3dImpl() { QV_NOT_IMPLEMENTED("QVGePolyline3dImpl"); }

QVGePolyline3dImpl::QVGePolyline3dImpl(const QVGeKnotVector&, const QVGePoint3dArray&) {
  QV_NOT_IMPLEMENTED("QVGePolyline3dImpl");
}

QVGePolyline3dImpl::QVGePolyline3dImpl(const QVGeCurve3dImpl&, double) { QV_NOT_IMPLEMENTED("QVGePolyline3dImpl"); }

void QVGePolyline3dImpl::updateLengths() {
  const unsigned n = m_fitPoints.size();
  m_knots.setLogicalLength(static_cast<int>(n));
  double total = 0.0;
  for (unsigned i = 0; i < n; ++i) {
    if (i > 0)
      total += m_fitPoints[i - 1].distanceTo(m_fitPoints[i]);
    m_knots[static_cast<int>(i)] = total;
  }
  m_interval.set(0.0, total);
}

QVGe::EntityId QVGePolyline3dImpl::type() const { return QVGe::kPolyline3d; }

void QVGePolyline3dImpl::evaluate(double param, int derivCount, QVGeVector3d* out) const {
  int segment = 0;
  evaluateWithNumSeg(param, derivCount, out, segment);
}

void QVGePolyline3dImpl::evaluateWithNumSeg(double param, int derivCount, QVGeVector3d* out, int& segment) const {
  const unsigned n = m_fitPoints.size();
  if (!out || n == 0)
    return;
  const double p = QVGeContext::gTol.equalPoint();
  if (param < -p && (n == 1 || m_knots[1] - m_knots[0] < 1e-10))
    return;
  for (int k = 0; k <= derivCount; ++k)
    out[k] = QVGeVector3d::kIdentity;
  if (n == 1) {
    if (param > m_knots[0] + p)
      return;
    out[0] = m_fitPoints[0].asVector();
    segment = -1;
    return;
  }
  for (unsigned i = 0; i + 1 < n; ++i) {
    const double span = m_knots[static_cast<int>(i) + 1] - m_knots[static_cast<int>(i)];
    if (std::fabs(span) > 1e-10 && (param < m_knots[static_cast<int>(i) + 1] || i + 2 == n)) {
      const double u = (param - m_knots[static_cast<int>(i)]) / span;
      const QVGeVector3d step = m_fitPoints[i + 1] - m_fitPoints[i];
      out[0] = (m_fitPoints[i] + step * u).asVector();
      if (derivCount > 0)
        out[1] = step / span;
      segment = static_cast<int>(i);
      return;
    }
  }
  // Only a short last segment is left.
  if (param > m_knots[static_cast<int>(n) - 1] + p)
    return;
  out[0] = m_fitPoints[n - 1].asVector();
  segment = static_cast<int>(n) - 2;
}

void QVGePolyline3dImpl::getInterval(QVGeInterval& range) const { range = m_interval; }

bool QVGePolyline3dImpl::isPlanar(QVGePlane& plane, const QVGeTol& tol) const {
  const unsigned n = m_fitPoints.size();
  if (n == 0)
    return false;
  QVGeVector3d normal;
  QVGeVector3d sum;
  for (unsigned i = 1; i + 1 < n; ++i) {
    sum += (m_fitPoints[i] - m_fitPoints[i - 1]).crossProduct(m_fitPoints[i + 1] - m_fitPoints[i]);
    if (sum.lengthSqrd() > normal.lengthSqrd())
      normal = sum;
  }
  QVGe::ErrorCondition condition = QVGe::kOk;
  normal.normalize(tol, condition);
  const QVGePoint3d& origin = m_fitPoints[0];
  if (condition != QVGe::kOk) {
    // A straight or single-point polyline lies in many planes.
    for (unsigned k = 1; k < n; ++k) {
      if (!m_fitPoints[k].isEqualTo(origin, tol)) {
        plane.set(origin, (m_fitPoints[k] - origin).perpVector());
        return true;
      }
    }
    plane.set(origin, QVGeVector3d::kZAxis);
    return true;
  }
  plane.set(origin, normal);
  for (unsigned k = 1; k < n; ++k) {
    if (!plane.isOn(m_fitPoints[k], tol))
      return false;
  }
  return true;
}

double QVGePolyline3dImpl::paramAtLength(double from, double length, bool forward, double) const {
  return forward ? from + length : from - length;
}

void QVGePolyline3dImpl::appendSamplePoints(double from, double to, double, QVGePoint3dArray& points,
                                            QVGeDoubleArray* params) const {
  const unsigned n = m_fitPoints.size();
  if (n == 0)
    return;
  auto append = [&](const QVGePoint3d& point, double param) {
    points.push_back(point);
    if (params)
      params->push_back(param);
  };
  if (n == 1) {
    if (to >= 0.0)
      append(m_fitPoints[0], 0.0);
    return;
  }
  for (unsigned i = 0; i + 1 < n; ++i) {
    const double start = m_knots[static_cast<int>(i)];
    const double end = m_knots[static_cast<int>(i) + 1];
    if (start <= from && from <= end)
      append(evalPoint(from), from);
    else if (from <= start && start <= to)
      append(m_fitPoints[i], start);
    if (start < to && to < end)
      append(evalPoint(to), to);
  }
  const double total = m_knots[static_cast<int>(n) - 1];
  if (to >= total)
    append(m_fitPoints[n - 1], total);
}

double QVGePolyline3dImpl::length(double from, double to, double tol) const {
  if (from > to + tol)
    throw std::logic_error(QVGeMessages::kInvalidInput);
  return to - from;
}

int QVGePolyline3dImpl::numFitPoints() const { return static_cast<int>(m_fitPoints.size()); }

QVGePoint3d QVGePolyline3dImpl::fitPointAt(int index) const {
  if (index < 0 || index >= numFitPoints())
    throw std::logic_error(QVGeMessages::kInvalidInput);
  return m_fitPoints[static_cast<unsigned>(index)];
}

QVGePolyline3dImpl& QVGePolyline3dImpl::setFitPointAt(int index, const QVGePoint3d& point) {
  if (index < 0 || index >= numFitPoints())
    throw std::logic_error(QVGeMessages::kInvalidInput);
  m_fitPoints[static_cast<unsigned>(index)] = point;
  return *this;
}

void QVGePolyline3dImpl::getGeomExtentsImpl(const QVGeInterval&, const QVGeMatrix3d*, bool) const {
  QV_NOT_IMPLEMENTED("getGeomExtentsImpl");
}
