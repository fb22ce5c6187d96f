/*
 * Forwards calls on a planar entity handle to the implementation object it owns through one
 * pointer. The pointer may be null after default construction or connectTo, so type, copy and
 * transformBy pass it through held before using it.
 */
#include <QV/Ge/GeEntity2d.h>

#include "GeEntity2dImpl.h"

#include <QV/Base/Hooks.h>

#include <memory>

namespace {

// A handle without implementation is a programming fault of its user.
QVGeEntity2dImpl* held(QVGeEntity2dImpl* impl, const char* operation) {
  // Reports the name of the attempted operation, so the message tells which call met the empty
  // handle.
  if (!impl)
    custom_fatal(__FILE__, __LINE__, operation);
  return impl;
}

}  // namespace

QVGeEntity2d::QVGeEntity2d() : m_pImpl(nullptr) {}

// Takes ownership: the destructor deletes this pointer, so no other owner may delete it.
QVGeEntity2d::QVGeEntity2d(QVGeEntity2dImpl* impl) : m_pImpl(impl) {}

QVGeEntity2d::QVGeEntity2d(const QVGeEntity2d&) : m_pImpl(nullptr) { QV_NOT_IMPLEMENTED("QVGeEntity2d"); }

QVGeEntity2d::~QVGeEntity2d() { delete m_pImpl; }

QVGeEntity2d& QVGeEntity2d::operator=(const QVGeEntity2d&) { QV_NOT_IMPLEMENTED("operator="); }

void QVGeEntity2d::connectTo(QVGeEntity2dImpl* impl) {
  // Reconnecting the pointer already held must not delete it, or the handle would keep a dangling
  // pointer. Passing null frees the old implementation and leaves the handle empty.
  if (impl != m_pImpl)
    delete m_pImpl;
  m_pImpl = impl;
}

QVGe::EntityId QVGeEntity2d::type() const { return held(m_pImpl, "type")->type(); }

QVGeEntity2d* QVGeEntity2d::copy() const {
  // The unique_ptr owns the duplicate until the handle exists, so it is freed if the allocation
  // throws. Releasing it afterwards prevents a double delete. The caller owns the returned handle.
  std::unique_ptr<QVGeEntity2dImpl> impl(held(m_pImpl, "copy")->copy());
  auto* handle = new QVGeEntity2d(impl.get());
  impl.release();
  return handle;
}

QVGeEntity2d& QVGeEntity2d::transformBy(const QVGeMatrix2d& m) {
  held(m_pImpl, "transformBy")->transformBy(m);
  return *this;
}

bool QVGeEntity2d::operator==(const QVGeEntity2d&) const { QV_NOT_IMPLEMENTED("operator=="); }

bool QVGeEntity2d::operator!=(const QVGeEntity2d&) const { QV_NOT_IMPLEMENTED("operator!="); }

bool QVGeEntity2d::isEqualTo(const QVGeEntity2d&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("isEqualTo"); }

QVGeEntity2d& QVGeEntity2d::translateBy(const QVGeVector2d&) { QV_NOT_IMPLEMENTED("translateBy"); }

QVGeEntity2d& QVGeEntity2d::rotateBy(double, const QVGePoint2d&) { QV_NOT_IMPLEMENTED("rotateBy"); }

QVGeEntity2d& QVGeEntity2d::mirror(const QVGeLine2d&) { QV_NOT_IMPLEMENTED("mirror"); }

QVGeEntity2d& QVGeEntity2d::scaleBy(double, const QVGePoint2d&) { QV_NOT_IMPLEMENTED("scaleBy"); }

bool QVGeEntity2d::isOn(const QVGePoint2d&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("isOn"); }
