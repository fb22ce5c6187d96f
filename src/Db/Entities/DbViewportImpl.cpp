#include "Entities/DbViewportImpl.h"

#include <QV/Db/DbViewport.h>

#include "SymbolTables/DbLayoutImpl.h"
#include "SymbolTables/LayoutBlocks.h"

QVDbViewportImpl::QVDbViewportImpl() {
  // Unlike the view records, a new viewport shows no height yet.
  m_height = -1.0;
}

QVDbViewportImpl::~QVDbViewportImpl() = default;

QVDbViewportImpl* QVDbViewportImpl::getImpl(const QVDbViewport* viewport) {
  return static_cast<QVDbViewportImpl*>(QVDbObjectImpl::getImpl(viewport));
}

std::int16_t QVDbViewportImpl::number(const QVDbViewport* viewport, bool skipErased) {
  const std::int16_t n = QVDbLayoutImpl::vpNumber(viewport, skipErased);
  if (!skipErased && n != 1 && n != -1 && getImpl(viewport)->isOff())
    return -1;
  return n;
}

std::int16_t QVDbViewportImpl::statusField(const QVDbViewport*) { return 1; }

QVDbObjectId QVDbViewportImpl::layoutId() const { return QVDbLayoutBlocks::current().layoutId(ownerId()); }
