/*
 * Has the implementation of a polyline draw its geometry into this object, and answers false when
 * there is no implementation.
 */
#include <QV/Db/DbTempExtCalc.h>

#include <QV/Db/DbPolyline.h>

#include "Curves/DbPolylineImpl.h"

QVDbTempExtCalc::QVDbTempExtCalc() = default;

QVDbTempExtCalc::~QVDbTempExtCalc() = default;

bool QVDbTempExtCalc::pline(const QVDbPolyline& polyline, unsigned, unsigned) {
  const QVDbPolylineImpl* impl = QVDbPolylineImpl::getImpl(&polyline);
  return impl != nullptr && impl->drawPlineGeometry(this);
}
