#include "Objects/DbLayerIndexIterator.h"

#include <QV/Base/Hooks.h>

QVDbLayerIndexIterator::QVDbLayerIndexIterator(const QVDbLayerIndex*, const QVDbLayerFilter*) {}

QVDbLayerIndexIterator::~QVDbLayerIndexIterator() = default;

QVDB::ErrorStatus QVDbLayerIndexIterator::start() { QV_NOT_IMPLEMENTED("start"); }

QVDbObjectId QVDbLayerIndexIterator::next() { QV_NOT_IMPLEMENTED("next"); }

QVDbObjectId QVDbLayerIndexIterator::id() const { QV_NOT_IMPLEMENTED("id"); }

QVDB::ErrorStatus QVDbLayerIndexIterator::seek(QVDbObjectId) { QV_NOT_IMPLEMENTED("seek"); }

double QVDbLayerIndexIterator::estimatedHitFraction() const { QV_NOT_IMPLEMENTED("estimatedHitFraction"); }

QVDB::ErrorStatus QVDbLayerIndexIterator::accepts(QVDbObjectId, bool&) const { QV_NOT_IMPLEMENTED("accepts"); }
