#include "GeCurve2dImpl.h"

#include "GeErrors.h"
#include "GePeriodUtils.h"

#include <QV/Ge/GeCurve2d.h>
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeMessages.h>

#include <stdexcept>

QVGe::EntityId QVGeCurve2dImpl::type() const { return QVGe::kCurve2d; }

void QVGeCurve2dImpl::getInterval(QVGeInterval&) const { qvGeThisNotImplemented(); }

bool QVGeCurve2dImpl::isClosed(const QVGeTol& tol) const {
  QVGePoint2d start, end;
  return hasStartPoint(start) && hasEndPoint(end) && start.isEqualTo(end, tol);
}

bool QVGeCurve2dImpl::hasStartPoint(QVGePoint2d& point) const {
  QVGeInterval range;
  getInterval(range);
  if (range.isBoundedBelow())
    point = evalPoint(range.lowerBound());
  return range.isBoundedBelow();
}

bool QVGeCurve2dImpl::hasEndPoint(QVGePoint2d& point) const {
  QVGeInterval range;
  getInterval(range);
  if (range.isBoundedAbove())
    point = evalPoint(range.upperBound());
  return range.isBoundedAbove();
}

bool QVGeCurve2dImpl::isPeriodic(double&) const { qvGeThisNotImplemented(); }

void QVGeCurve2dImpl::appendSamplePoints(int count, QVGePoint2dArray& points) const {
  QVGeInterval range;
  getInterval(range);
  if (count < 2 || !range.isBounded())
    return;
  if (points.capacity() < static_cast<unsigned>(count))
    points.reserve(static_cast<unsigned>(count));
  const double lower = range.lowerBound();
  const double upper = range.upperBound();
  const double step = (upper - lower) / (count - 1);
  points.push_back(evalPoint(lower));
  double param = lower;
  for (int k = 1; k <= count - 2; ++k) {
    param += step;
    points.push_back(evalPoint(param));
  }
  // The end of a closed curve repeats its start.
  if (!isClosed(QVGeContext::gTol))
    points.push_back(evalPoint(upper));
}

void QVGeCurve2dImpl::getSamplePoints(int count, QVGePoint2dArray& points) const {
  points.clear();
  appendSamplePoints(count, points);
}

void QVGeCurve2dImpl::getSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                                      QVGeDoubleArray* params) const {
  points.clear();
  if (params)
    params->clear();
  appendSamplePoints(from, to, approxEps, points, params);
}

void QVGeCurve2dImpl::appendSamplePoints(double, double, double, QVGePoint2dArray&, QVGeDoubleArray*) const {
  qvGeThisNotImplemented();
}

QVGeExtents2d QVGeCurve2dImpl::getGeomExtents(const QVGeInterval& range, const QVGeMatrix2d* frame) const {
  QVGeExtents2d ext;
  QVGeInterval iv;
  getInterval(iv);
  if (range.isBounded()) {
    QVGeInterval wanted = range;
    double period = 0.0;
    if (QVGePeriodUtils::isCurvePeriodic(this, period)) {
      const double width = range.upperBound() - range.lowerBound();
      const double middle = (range.lowerBound() + range.upperBound()) / 2.0;
      const double center = QVGePeriodUtils::getClosestToPoint(
          middle, (iv.lowerBound() + iv.upperBound()) / 2.0, period);
      wanted.set(center - width / 2.0, center + width / 2.0);
    }
    QVGeInterval common;
    if (!iv.finiteIntersectWith(wanted, common)) {
      QV_ASSERT(!"the range misses the curve");
      return ext;
    }
    iv = common;
  }
  QVGePoint2dArray points;
  appendSamplePoints(iv.lowerBound(), iv.upperBound(), 1e-5, points, nullptr);
  if (frame) {
    const QVGeMatrix2d toFrame = frame->inverse();
    for (QVGePoint2d& p : points)
      p.transformBy(toFrame);
  }
  ext.addPoints(points);
  return ext;
}

void QVGeCurve2dImpl::evaluate(double, int, QVGeVector2d*) const { qvGeThisNotImplemented(); }

bool QVGeCurve2dImpl::area(const QVGeCurve2d&, double, double, double&, const QVGeTol&) const {
  qvGeThisNotImplemented();
}

double QVGeCurve2dImpl::length(double from, double to, double) const {
  QVGePoint2dArray points;
  getSamplePoints(from, to, 0.0, points, nullptr);
  double sum = 0.0;
  for (unsigned i = 1; i < points.size(); ++i)
    sum += points[i - 1].distanceTo(points[i]);
  return sum;
}

double QVGeCurve2dImpl::length(double tol) const {
  QVGeInterval range;
  getInterval(range);
  if (!range.isBounded())
    qvGeThisNotImplemented();
  return length(range.lowerBound(), range.upperBound(), tol);
}

QVGePoint2d QVGeCurve2dImpl::evalPoint(double param) const {
  QVGeVector2d out[1];
  evaluate(param, 0, out);
  return QVGePoint2d(out[0].x, out[0].y);
}

void QVGeCurve2dImpl::setInterval() { throw std::logic_error(QVGeMessages::kNeedToBeOverriden); }

double QVGeCurve2dImpl::paramOf(const QVGeCurve2d&, const QVGePoint2d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("paramOf");
}

QVGeCurve2dImpl* QVGeCurve2dImpl::getImpl(QVGeCurve2d* curve) {
  return dynamic_cast<QVGeCurve2dImpl*>(QVGeEntity2dImpl::getImpl(curve));
}

const QVGeCurve2dImpl* QVGeCurve2dImpl::getImpl(const QVGeCurve2d* curve) {
  return dynamic_cast<const QVGeCurve2dImpl*>(QVGeEntity2dImpl::getImpl(curve));
}
