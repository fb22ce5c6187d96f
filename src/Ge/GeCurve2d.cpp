#include <QV/Ge/GeCurve2d.h>

#include "GeCurve2dImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeBoundBlock2d.h>
#include <QV/Ge/GeMatrix2d.h>

QVGeCurve2d::QVGeCurve2d() : QVGeEntity2d(new QVGeCurve2dImpl()) {}

QVGeCurve2d::QVGeCurve2d(QVGeCurve2dImpl* impl) : QVGeEntity2d(impl) {}

QVGeCurve2d::QVGeCurve2d(const QVGeCurve2d&) : QVGeEntity2d() {}

QVGeCurve2dImpl* QVGeCurve2d::GetPImpl() { return QVGeCurve2dImpl::getImpl(this); }

const QVGeCurve2dImpl* QVGeCurve2d::GetPImpl() const { return QVGeCurve2dImpl::getImpl(this); }

QVGeCurve2dImpl& QVGeCurve2d::impl() {
  QVGeCurve2dImpl* held = GetPImpl();
  if (!held)
    custom_fatal(__FILE__, __LINE__, "QVGeCurve2d");
  return *held;
}

const QVGeCurve2dImpl& QVGeCurve2d::impl() const {
  const QVGeCurve2dImpl* held = GetPImpl();
  if (!held)
    custom_fatal(__FILE__, __LINE__, "QVGeCurve2d");
  return *held;
}

void QVGeCurve2d::getInterval(QVGeInterval& range) const { impl().getInterval(range); }

double QVGeCurve2d::paramOf(const QVGePoint2d& point, const QVGeTol& tol) const {
  return impl().paramOf(*this, point, tol);
}

bool QVGeCurve2d::isClosed(const QVGeTol& tol) const { return impl().isClosed(tol); }

bool QVGeCurve2d::isPeriodic(double& period) const { return impl().isPeriodic(period); }

double QVGeCurve2d::length(double from, double to, double tol) const { return impl().length(from, to, tol); }

double QVGeCurve2d::length(double) const { return impl().length(QVGeContext::gTol.equalPoint()); }

bool QVGeCurve2d::area(double from, double to, double& value, const QVGeTol& tol) const {
  return impl().area(*this, from, to, value, tol);
}

QVGeExtents2d QVGeCurve2d::getGeomExtents(const QVGeInterval& range, const QVGeMatrix2d* frame) const {
  return impl().getGeomExtents(range, frame);
}

bool QVGeCurve2d::hasStartPoint(QVGePoint2d& point) const { return impl().hasStartPoint(point); }

bool QVGeCurve2d::hasEndPoint(QVGePoint2d& point) const { return impl().hasEndPoint(point); }

QVGePoint2d QVGeCurve2d::evalPoint(double param) const { return impl().evalPoint(param); }

void QVGeCurve2d::getSamplePoints(int count, QVGePoint2dArray& points) const {
  impl().getSamplePoints(count, points);
}

void QVGeCurve2d::appendSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                                     QVGeDoubleArray* params) const {
  impl().appendSamplePoints(from, to, approxEps, points, params);
}

QVGeCurve3d* QVGeCurve2d::convertTo3d() const { QV_NOT_IMPLEMENTED("convertTo3d"); }

QVGeCurve3d* QVGeCurve2d::convertTo3d(QVGeCurve3d&) const { QV_NOT_IMPLEMENTED("convertTo3d"); }

void QVGeCurve2d::getInterval(QVGeInterval&, QVGePoint2d&, QVGePoint2d&) const { QV_NOT_IMPLEMENTED("getInterval"); }

QVGeCurve2d& QVGeCurve2d::reverseParam() { QV_NOT_IMPLEMENTED("reverseParam"); }

bool QVGeCurve2d::setInterval() { QV_NOT_IMPLEMENTED("setInterval"); }

bool QVGeCurve2d::setInterval(const QVGeInterval&) { QV_NOT_IMPLEMENTED("setInterval"); }

double QVGeCurve2d::distanceTo(const QVGePoint2d&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("distanceTo"); }

double QVGeCurve2d::distanceTo(const QVGeCurve2d&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("distanceTo"); }

QVGePoint2d QVGeCurve2d::closestPointTo(const QVGePoint2d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("closestPointTo");
}

QVGePoint2d QVGeCurve2d::closestPointTo(const QVGePoint2d&, double&, const QVGeInterval*, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("closestPointTo");
}

QVGePoint2d QVGeCurve2d::closestPointTo(const QVGeCurve2d&, QVGePoint2d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("closestPointTo");
}

void QVGeCurve2d::getClosestPointTo(const QVGePoint2d&, QVGePointOnCurve2d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("getClosestPointTo");
}

void QVGeCurve2d::getClosestPointTo(const QVGeCurve2d&, QVGePointOnCurve2d&, QVGePointOnCurve2d&,
                                    const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("getClosestPointTo");
}

bool QVGeCurve2d::getNormalPoint(const QVGePoint2d&, QVGePointOnCurve2d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("getNormalPoint");
}

bool QVGeCurve2d::isOn(const QVGePoint2d&, double&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("isOn"); }

bool QVGeCurve2d::isOn(double, const QVGeTol&) const { QV_NOT_IMPLEMENTED("isOn"); }

double QVGeCurve2d::paramOf(const QVGePoint2d&, const QVGeInterval*, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("paramOf");
}

void QVGeCurve2d::getTrimmedOffset(double, QVGeCurve2dPtrArray&, QVGe::OffsetCrvExtType, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("getTrimmedOffset");
}

bool QVGeCurve2d::isLinear(QVGeLine2d&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("isLinear"); }

double QVGeCurve2d::paramAtLength(double, double, bool, double) const { QV_NOT_IMPLEMENTED("paramAtLength"); }

bool QVGeCurve2d::isDegenerate(QVGe::EntityId&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("isDegenerate"); }

bool QVGeCurve2d::isDegenerate(QVGeEntity2d*&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("isDegenerate"); }

void QVGeCurve2d::getSplitCurves(double, QVGeCurve2d*&, QVGeCurve2d*&) const { QV_NOT_IMPLEMENTED("getSplitCurves"); }

bool QVGeCurve2d::explode(QVGeCurve2dPtrArray&, QVGeIntArray&, const QVGeInterval*) const {
  QV_NOT_IMPLEMENTED("explode");
}

void QVGeCurve2d::getLocalClosestPoints(const QVGePoint2d&, QVGePointOnCurve2d&, const QVGeInterval*,
                                        const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("getLocalClosestPoints");
}

void QVGeCurve2d::getLocalClosestPoints(const QVGeCurve2d&, QVGePointOnCurve2d&, QVGePointOnCurve2d&,
                                        const QVGeInterval*, const QVGeInterval*, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("getLocalClosestPoints");
}

QVGeBoundBlock2d QVGeCurve2d::boundBlock() const { QV_NOT_IMPLEMENTED("boundBlock"); }

QVGeBoundBlock2d QVGeCurve2d::boundBlock(const QVGeInterval&) const { QV_NOT_IMPLEMENTED("boundBlock"); }

QVGeBoundBlock2d QVGeCurve2d::orthoBoundBlock() const { QV_NOT_IMPLEMENTED("orthoBoundBlock"); }

QVGeBoundBlock2d QVGeCurve2d::orthoBoundBlock(const QVGeInterval&) const { QV_NOT_IMPLEMENTED("orthoBoundBlock"); }

bool QVGeCurve2d::hasMidPoint(QVGePoint2d&, double) const { QV_NOT_IMPLEMENTED("hasMidPoint"); }

QVGePoint2d QVGeCurve2d::midPoint(double) const { QV_NOT_IMPLEMENTED("midPoint"); }

QVGePoint2d QVGeCurve2d::evalPoint(double, int, QVGeVector2dArray&) const { QV_NOT_IMPLEMENTED("evalPoint"); }

void QVGeCurve2d::getSamplePoints(double, double, double, QVGePoint2dArray&, QVGeDoubleArray&) const {
  QV_NOT_IMPLEMENTED("getSamplePoints");
}

void QVGeCurve2d::getSamplePoints(double, double, double, QVGePoint2dArray&, QVGeDoubleArray*) const {
  QV_NOT_IMPLEMENTED("getSamplePoints");
}

void QVGeCurve2d::appendSamplePoints(int, QVGePoint2dArray&) const { QV_NOT_IMPLEMENTED("appendSamplePoints"); }

QVGeCurve2d& QVGeCurve2d::operator=(const QVGeCurve2d&) { QV_NOT_IMPLEMENTED("operator="); }

bool QVGeCurve2d::restoreUvCurve(const QVGeCurve3d*, const QVGeSurface*, const QVGeTol&) {
  QV_NOT_IMPLEMENTED("restoreUvCurve");
}
