/*
 * Connects the public space line handle to its implementation object. Construction makes a new
 * implementation, whereas assignment and set work on the one already connected, fetched through
 * lineImpl.
 */
#include <QV/Ge/GeLine3d.h>

#include "GeLine3dImpl.h"

#include <QV/Base/Hooks.h>

namespace {

// Anything but a line implementation ends in custom_fatal.
QVGeLine3dImpl& lineImpl(QVGeLine3d* line) {
  auto* impl = dynamic_cast<QVGeLine3dImpl*>(QVGeCurve3dImpl::getImpl(line));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeLine3d");
  return *impl;
}

// Casting const away selects the overload above, so both share one check; callers still get a
// const reference.
const QVGeLine3dImpl& lineImpl(const QVGeLine3d* line) { return lineImpl(const_cast<QVGeLine3d*>(line)); }

}  // namespace

QVGeLine3d::QVGeLine3d(const QVGePoint3d& point, const QVGeVector3d& direction) {
  connectTo(new QVGeLine3dImpl(point, direction));
}

QVGeLine3d::QVGeLine3d(const QVGeLine3d& other) : QVGeLinearEnt3d() {
  connectTo(new QVGeLine3dImpl(lineImpl(&other)));
}

QVGeLine3d& QVGeLine3d::operator=(const QVGeLine3d& other) {
  // Copies the values into the connected implementation instead of replacing it, so this handle
  // must already hold a line.
  if (this != &other)
    lineImpl(this) = lineImpl(&other);
  return *this;
}

QVGeLine3d& QVGeLine3d::set(const QVGePoint3d& point, const QVGeVector3d& direction) {
  lineImpl(this).set(point, direction);
  return *this;
}

QVGeLine3d& QVGeLine3d::set(const QVGePoint3d& p1, const QVGePoint3d& p2) {
  lineImpl(this).set(p1, p2);
  return *this;
}
