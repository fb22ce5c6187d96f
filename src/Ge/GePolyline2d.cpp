/*
 * Connects the public 2D polyline to its QVGePolyline2dImpl, which holds the data. Construction
 * creates the implementation, and later access finds it through GetPImpl, which gives null when
 * the connected implementation is of another kind.
 */
#include <QV/Ge/GePolyline2d.h>

#include "GePolyline2dImpl.h"

#include <QV/Base/Hooks.h>

QVGePolyline2d::QVGePolyline2d() { connectTo(new QVGePolyline2dImpl()); }

QVGePolyline2d::QVGePolyline2d(const QVGePolyline2d& other) : QVGeSplineEnt2d() {
  // The source is checked before it is dereferenced for the copy.
  const QVGePolyline2dImpl* source = other.GetPImpl();
  if (!source)
    custom_fatal(__FILE__, __LINE__, "QVGePolyline2d");
  connectTo(new QVGePolyline2dImpl(*source));
}

QVGePolyline2d::QVGePolyline2d(const QVGeKnotVector& knots, const QVGePoint2dArray& points) {
  connectTo(new QVGePolyline2dImpl(knots, points));
}

// The reference comes from the implementation, so it should not be kept beyond the polyline's
// lifetime.
const QVGePoint2dArray& QVGePolyline2d::getVertices() const {
  const QVGePolyline2dImpl* impl = GetPImpl();
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGePolyline2d");
  return impl->getVertices();
}

QVGePolyline2dImpl* QVGePolyline2d::GetPImpl() {
  return dynamic_cast<QVGePolyline2dImpl*>(QVGeCurve2dImpl::getImpl(this));
}

const QVGePolyline2dImpl* QVGePolyline2d::GetPImpl() const {
  return dynamic_cast<const QVGePolyline2dImpl*>(QVGeCurve2dImpl::getImpl(this));
}
