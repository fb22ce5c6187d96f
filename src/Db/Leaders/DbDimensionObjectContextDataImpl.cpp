#include "Leaders/DbDimensionObjectContextDataImpl.h"

#include <QV/Db/DbDimensionObjectContextData.h>

QVDbDimensionObjectContextDataImpl::QVDbDimensionObjectContextDataImpl() = default;

QVDbDimensionObjectContextDataImpl::~QVDbDimensionObjectContextDataImpl() = default;

QVDbDimensionObjectContextDataImpl* QVDbDimensionObjectContextDataImpl::getImpl(
    const QVDbDimensionObjectContextData* data) {
  return static_cast<QVDbDimensionObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

QVDbAlignedDimensionObjectContextDataImpl::QVDbAlignedDimensionObjectContextDataImpl() = default;

QVDbAlignedDimensionObjectContextDataImpl::~QVDbAlignedDimensionObjectContextDataImpl() = default;

QVDbAlignedDimensionObjectContextDataImpl* QVDbAlignedDimensionObjectContextDataImpl::getImpl(
    const QVDbAlignedDimensionObjectContextData* data) {
  return static_cast<QVDbAlignedDimensionObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}
