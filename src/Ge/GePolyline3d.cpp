#include <QV/Ge/GePolyline3d.h>

#include "GePolyline3dImpl.h"

#include <QV/Base/Hooks.h>

QVGePolyline3d::QVGePolyline3d(const QVGePoint3dArray& points) { connectTo(new QVGePolyline3dImpl(points)); }

QVGePolyline3d::QVGePolyline3d(int count, const QVGePoint3d* points) {
  connectTo(new QVGePolyline3dImpl(count, points));
}

QVGePolyline3d::QVGePolyline3d(const QVGePolyline3d&) : QVGeSplineEnt3d() { QV_NOT_IMPLEMENTED("QVGePolyline3d"); }

QVGePolyline3d::QVGePolyline3d(const QVGeKnotVector&, const QVGePoint3dArray&) {
  QV_NOT_IMPLEMENTED("QVGePolyline3d");
}

QVGePolyline3d::QVGePolyline3d(const QVGeCurve3d&, double) { QV_NOT_IMPLEMENTED("QVGePolyline3d"); }

QVGePoint3d QVGePolyline3d::fitPointAt(int) const { QV_NOT_IMPLEMENTED("fitPointAt"); }

QVGePolyline3d& QVGePolyline3d::operator=(const QVGePolyline3d&) { QV_NOT_IMPLEMENTED("operator="); }
