/*
 * Routes both buffering calls of the filtered block iterator to the not-implemented hook.
 */
#include <QV/Db/DbFilteredBlockIterator.h>

#include <QV/Base/Hooks.h>

bool QVDbFilteredBlockIterator::buffersForComposition() const { QV_NOT_IMPLEMENTED("buffersForComposition"); }

QVDB::ErrorStatus QVDbFilteredBlockIterator::addToBuffer(QVDbObjectId) { QV_NOT_IMPLEMENTED("addToBuffer"); }
