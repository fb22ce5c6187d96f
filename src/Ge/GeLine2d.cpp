/*
 * Connects the public planar line handle to its implementation object. Constructors create a new
 * implementation and hand it to connectTo, while the set overloads reach the existing one through
 * lineImpl and change it in place.
 */
#include <QV/Ge/GeLine2d.h>

#include "GeLine2dImpl.h"

#include <QV/Base/Hooks.h>

namespace {

// The cast checks the kind at run time; a mismatch goes to custom_fatal, which must not return
// because the pointer is used next.
QVGeLine2dImpl& lineImpl(QVGeLine2d* line) {
  auto* impl = dynamic_cast<QVGeLine2dImpl*>(QVGeCurve2dImpl::getImpl(line));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeLine2d");
  return *impl;
}

}  // namespace

QVGeLine2d::QVGeLine2d() { connectTo(new QVGeLine2dImpl()); }

// The copy gets an implementation of its own, so changing one line leaves the other alone.
QVGeLine2d::QVGeLine2d(const QVGeLine2d& other) : QVGeLinearEnt2d() {
  connectTo(new QVGeLine2dImpl(lineImpl(const_cast<QVGeLine2d*>(&other))));
}

QVGeLine2d::QVGeLine2d(const QVGePoint2d& point, const QVGeVector2d& direction) {
  connectTo(new QVGeLine2dImpl(point, direction));
}

QVGeLine2d::QVGeLine2d(const QVGePoint2d& p1, const QVGePoint2d& p2) { connectTo(new QVGeLine2dImpl(p1, p2)); }

QVGeLine2d::QVGeLine2d(QVGeEntity2dImpl* impl) {
  // A null argument fails the cast too; deleting null does nothing, and the handle ends up
  // connected to null.
  if (dynamic_cast<QVGeLine2dImpl*>(impl)) {
    connectTo(impl);
    return;
  }
  // The handle was given the implementation to own; one of another kind
  // cannot be held, so it goes now.
  delete impl;
  connectTo(nullptr);
}

QVGeLine2d& QVGeLine2d::set(const QVGePoint2d& point, const QVGeVector2d& direction) {
  lineImpl(this).set(point, direction);
  return *this;
}

QVGeLine2d& QVGeLine2d::set(const QVGePoint2d& p1, const QVGePoint2d& p2) {
  // The difference is kept at full length, so p1 has parameter 0 and p2 parameter 1.
  lineImpl(this).set(p1, p2 - p1);
  return *this;
}
