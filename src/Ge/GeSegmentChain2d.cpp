#include <QV/Ge/GeSegmentChain2d.h>

#include "GeSegmentChain2dImpl.h"

#include <QV/Base/Hooks.h>

namespace {

QVGeSegmentChain2dImpl& chainImpl(QVGeSegmentChain2d* chain) {
  auto* impl = dynamic_cast<QVGeSegmentChain2dImpl*>(QVGeCurve2dImpl::getImpl(chain));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeSegmentChain2d");
  return *impl;
}

const QVGeSegmentChain2dImpl& chainImpl(const QVGeSegmentChain2d* chain) {
  return chainImpl(const_cast<QVGeSegmentChain2d*>(chain));
}

const QVGeCurve2dImpl& curveImpl(const QVGeCurve2d& curve) {
  const QVGeCurve2dImpl* impl = QVGeCurve2dImpl::getImpl(&curve);
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeSegmentChain2d");
  return *impl;
}

}  // namespace

QVGeSegmentChain2d::QVGeSegmentChain2d() { connectTo(new QVGeSegmentChain2dImpl()); }

QVGeSegmentChain2d::QVGeSegmentChain2d(const QVGeSegmentChain2d& other) : QVGeSplineEnt2d() {
  auto* impl = new QVGeSegmentChain2dImpl();
  connectTo(impl);
  *impl = chainImpl(&other);
}

QVGeSegmentChain2d::QVGeSegmentChain2d(const QVGePoint2dArray& points) {
  connectTo(new QVGeSegmentChain2dImpl(points));
}

QVGeSegmentChain2d::QVGeSegmentChain2d(const QVGeKnotVector& knots, const QVGePoint2dArray& points) {
  connectTo(new QVGeSegmentChain2dImpl(knots, points));
}

QVGeSegmentChain2d::QVGeSegmentChain2d(const QVGeCurve2d& curve, double approxEps) {
  connectTo(new QVGeSegmentChain2dImpl(curveImpl(curve), approxEps));
}

QVGeSegmentChain2d& QVGeSegmentChain2d::setClosed(bool closed) {
  chainImpl(this).setClosed(closed);
  return *this;
}

QVGePoint2dArray& QVGeSegmentChain2d::vertices() { return chainImpl(this).vertices(); }

QVGeDoubleArray& QVGeSegmentChain2d::bulges() { return chainImpl(this).bulges(); }

const QVGePoint2dArray& QVGeSegmentChain2d::getVertices() const { return chainImpl(this).getVertices(); }

const QVGeDoubleArray& QVGeSegmentChain2d::getBulges() const { return chainImpl(this).getBulges(); }

bool QVGeSegmentChain2d::hasBulges() const { return chainImpl(this).hasBulges(); }
