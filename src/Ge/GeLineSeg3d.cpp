/*
 * Connects the public space segment handle to its implementation object. Copying, moving and
 * assigning build a new implementation from the source's values, so no two of these handles are
 * given the same one. Setting new ends and reading them go to the connected implementation through
 * segImpl.
 */
#include <QV/Ge/GeLineSeg3d.h>

#include "GeLineSeg3dImpl.h"

#include <QV/Base/Hooks.h>

namespace {

QVGeLineSeg3dImpl& segImpl(QVGeLineSeg3d* seg) {
  auto* impl = dynamic_cast<QVGeLineSeg3dImpl*>(QVGeCurve3dImpl::getImpl(seg));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeLineSeg3d");
  return *impl;
}

// Delegates to the overload above, which makes the same check of the kind.
const QVGeLineSeg3dImpl& segImpl(const QVGeLineSeg3d* seg) { return segImpl(const_cast<QVGeLineSeg3d*>(seg)); }

}  // namespace

QVGeLineSeg3d::QVGeLineSeg3d() { connectTo(new QVGeLineSeg3dImpl()); }

QVGeLineSeg3d::QVGeLineSeg3d(const QVGeLineSeg3d& other) : QVGeLinearEnt3d() {
  connectTo(new QVGeLineSeg3dImpl(segImpl(&other)));
}

// A failing copy here ends the process: a move must not throw.
QVGeLineSeg3d::QVGeLineSeg3d(QVGeLineSeg3d&& other) noexcept : QVGeLinearEnt3d() {
  // The source keeps its segment, because its values are copied.
  connectTo(new QVGeLineSeg3dImpl(segImpl(&other)));
}

QVGeLineSeg3d::QVGeLineSeg3d(const QVGePoint3d& start, const QVGePoint3d& end) {
  connectTo(new QVGeLineSeg3dImpl(start, end));
}

QVGeLineSeg3d& QVGeLineSeg3d::operator=(const QVGeLineSeg3d& other) {
  // Replaces the implementation instead of writing into it, so the kind is checked only for the
  // source.
  if (this != &other)
    connectTo(new QVGeLineSeg3dImpl(segImpl(&other)));
  return *this;
}

QVGeLineSeg3d& QVGeLineSeg3d::set(const QVGePoint3d& start, const QVGePoint3d& end) {
  // Changes the connected implementation in place, which must already be a segment.
  segImpl(this).set(start, end);
  return *this;
}

QVGePoint3d QVGeLineSeg3d::startPoint() const { return segImpl(this).startPoint(); }

QVGePoint3d QVGeLineSeg3d::endPoint() const { return segImpl(this).endPoint(); }
