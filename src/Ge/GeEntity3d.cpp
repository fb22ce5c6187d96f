/*
 * Implements the public space entity as a handle that owns one implementation object and forwards
 * its working operations to it. Those operations reach the pointer through held(), which reports a
 * handle that has none before it is dereferenced. Ownership enters through the implementation
 * constructor or connectTo() and ends in the destructor, so two handles must not share an
 * implementation.
 */
#include <QV/Ge/GeEntity3d.h>

#include "GeEntity3dImpl.h"

#include <QV/Base/Hooks.h>

#include <memory>

namespace {

// A handle without implementation is a programming fault of its user.
QVGeEntity3dImpl* held(QVGeEntity3dImpl* impl, const char* operation) {
  if (!impl)
    custom_fatal(__FILE__, __LINE__, operation);
  return impl;
}

}  // namespace

QVGeEntity3d::QVGeEntity3d() : m_pImpl(nullptr) {}

QVGeEntity3d::QVGeEntity3d(QVGeEntity3dImpl* impl) : m_pImpl(impl) {}

QVGeEntity3d::QVGeEntity3d(const QVGeEntity3d&) : m_pImpl(nullptr) { QV_NOT_IMPLEMENTED("QVGeEntity3d"); }

QVGeEntity3d::~QVGeEntity3d() { delete m_pImpl; }

QVGeEntity3d& QVGeEntity3d::operator=(const QVGeEntity3d&) { QV_NOT_IMPLEMENTED("operator="); }

// Takes ownership of impl and frees the one held before. Connecting the implementation already
// held must not delete it, hence the comparison; null leaves the handle empty.
void QVGeEntity3d::connectTo(QVGeEntity3dImpl* impl) {
  if (impl != m_pImpl)
    delete m_pImpl;
  m_pImpl = impl;
}

QVGe::EntityId QVGeEntity3d::type() const { return held(m_pImpl, "type")->type(); }

bool QVGeEntity3d::isKindOf(QVGe::EntityId id) const { return held(m_pImpl, "isKindOf")->isKindOf(id); }

QVGeEntity3d* QVGeEntity3d::copy() const {
  // The unique_ptr owns the copied implementation until the new handle has it. If the allocation
  // of the handle throws, the copy is freed; release() must follow the construction, or both would
  // delete it.
  std::unique_ptr<QVGeEntity3dImpl> impl(held(m_pImpl, "copy")->copy());
  auto* handle = new QVGeEntity3d(impl.get());
  impl.release();
  return handle;
}

QVGeEntity3d& QVGeEntity3d::transformBy(const QVGeMatrix3d& m) {
  held(m_pImpl, "transformBy")->transformBy(m);
  return *this;
}

bool QVGeEntity3d::isOn(const QVGePoint3d& point, const QVGeTol& tol) const {
  // The implementation receives the handle as well as the point, since its isOn() takes the public
  // entity as an argument.
  return held(m_pImpl, "isOn")->isOn(*this, point, tol);
}

bool QVGeEntity3d::operator==(const QVGeEntity3d& other) const { return isEqualTo(other); }

bool QVGeEntity3d::operator!=(const QVGeEntity3d& other) const { return !isEqualTo(other); }

bool QVGeEntity3d::isEqualTo(const QVGeEntity3d&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("isEqualTo"); }

QVGeEntity3d& QVGeEntity3d::translateBy(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("translateBy"); }

QVGeEntity3d& QVGeEntity3d::rotateBy(double, const QVGeVector3d&, const QVGePoint3d&) {
  QV_NOT_IMPLEMENTED("rotateBy");
}

QVGeEntity3d& QVGeEntity3d::mirror(const QVGePlane&) { QV_NOT_IMPLEMENTED("mirror"); }

QVGeEntity3d& QVGeEntity3d::scaleBy(double, const QVGePoint3d&) { QV_NOT_IMPLEMENTED("scaleBy"); }
