#include "Leaders/DbScaleImpl.h"

#include <QV/Db/DbScale.h>

QVDbScaleImpl::QVDbScaleImpl() = default;

QVDbScaleImpl::~QVDbScaleImpl() = default;

QVDbScaleImpl* QVDbScaleImpl::getImpl(const QVDbScale* scale) {
  return static_cast<QVDbScaleImpl*>(QVDbObjectImpl::getImpl(scale));
}
