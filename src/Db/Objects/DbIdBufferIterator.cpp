/*
 * Anchors the id buffer iterator interface's destructor here, as defaulted.
 */
#include <QV/Db/DbIdBufferIterator.h>

QVDbIdBufferIterator::~QVDbIdBufferIterator() = default;
