/*
 * Supplies the defaults of the planar implementation root: a generic kind, copy and transform
 * operations that fail until a derived class overrides them, and the way from a public entity to
 * its implementation.
 */
#include "GeEntity2dImpl.h"

#include "GeErrors.h"

#include <QV/Ge/GeEntity2d.h>

QVGeEntity2dImpl::~QVGeEntity2dImpl() = default;

QVGe::EntityId QVGeEntity2dImpl::type() const { return QVGe::kEntity2d; }

QVGeEntity2dImpl* QVGeEntity2dImpl::copy() const { qvGeThisNotImplemented(); }

void QVGeEntity2dImpl::transformBy(const QVGeMatrix2d&) { QV_NOT_IMPLEMENTED("transformBy"); }

QVGeEntity2dImpl* QVGeEntity2dImpl::getImpl(QVGeEntity2d* entity) {
  QV_ASSERT(entity != nullptr);
  // Null is tested again after the assertion, so a null entity yields null wherever the assertion
  // lets execution go on.
  return entity ? entity->m_pImpl : nullptr;
}

const QVGeEntity2dImpl* QVGeEntity2dImpl::getImpl(const QVGeEntity2d* entity) {
  QV_ASSERT(entity != nullptr);
  return entity ? entity->m_pImpl : nullptr;
}
