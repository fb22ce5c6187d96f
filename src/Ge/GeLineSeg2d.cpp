/*
 * Connects the public planar segment handle to its implementation object. Constructors and both
 * assignments build a new implementation and connect it, while set changes the connected one in
 * place. Each access goes through segImpl, which checks the implementation's kind.
 */
#include <QV/Ge/GeLineSeg2d.h>

#include "GeLineSeg2dImpl.h"

#include <QV/Base/Hooks.h>

namespace {

QVGeLineSeg2dImpl& segImpl(QVGeLineSeg2d* seg) {
  auto* impl = dynamic_cast<QVGeLineSeg2dImpl*>(QVGeCurve2dImpl::getImpl(seg));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeLineSeg2d");
  return *impl;
}

// Uses the const access path throughout, so reading a const segment needs no cast.
const QVGeLineSeg2dImpl& segImpl(const QVGeLineSeg2d* seg) {
  const auto* impl = dynamic_cast<const QVGeLineSeg2dImpl*>(QVGeCurve2dImpl::getImpl(seg));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeLineSeg2d");
  return *impl;
}

}  // namespace

QVGeLineSeg2d::QVGeLineSeg2d() { connectTo(new QVGeLineSeg2dImpl()); }

QVGeLineSeg2d::QVGeLineSeg2d(const QVGeLineSeg2d& other) : QVGeLinearEnt2d() {
  connectTo(new QVGeLineSeg2dImpl(segImpl(&other)));
}

// A failing copy here ends the process: a move must not throw.
QVGeLineSeg2d::QVGeLineSeg2d(QVGeLineSeg2d&& other) noexcept : QVGeLinearEnt2d() {
  // The source is copied, not emptied, so it still holds its segment after the move.
  connectTo(new QVGeLineSeg2dImpl(segImpl(&other)));
}

QVGeLineSeg2d::QVGeLineSeg2d(const QVGePoint2d& start, const QVGePoint2d& end) {
  connectTo(new QVGeLineSeg2dImpl(start, end));
}

QVGeLineSeg2d& QVGeLineSeg2d::operator=(const QVGeLineSeg2d& other) {
  // The new implementation is complete before it is connected, so an exception while building it
  // leaves this handle as it was. The test for self-assignment avoids a needless copy.
  if (this != &other)
    connectTo(new QVGeLineSeg2dImpl(segImpl(&other)));
  return *this;
}

// Copies like the assignment above, but without noexcept, so an exception reaches the caller.
QVGeLineSeg2d& QVGeLineSeg2d::operator=(QVGeLineSeg2d&& other) {
  if (this != &other)
    connectTo(new QVGeLineSeg2dImpl(segImpl(&other)));
  return *this;
}

QVGeLineSeg2d& QVGeLineSeg2d::set(const QVGePoint2d& start, const QVGePoint2d& end) {
  segImpl(this).set(start, end);
  return *this;
}

QVGePoint2d QVGeLineSeg2d::startPoint() const { return segImpl(this).startPoint(); }

QVGePoint2d QVGeLineSeg2d::endPoint() const { return segImpl(this).endPoint(); }
