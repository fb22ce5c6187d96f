/*
 * Public face of the straight planar curves, which holds no geometry itself. Each query fetches
 * the implementation object through linearImpl and forwards to it.
 */
#include <QV/Ge/GeLinearEnt2d.h>

#include "GeLinearEnt2dImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeLine2d.h>

namespace {

// dynamic_cast yields null for a null pointer as well as for a body of another kind, and both end
// in custom_fatal.
const QVGeLinearEnt2dImpl& linearImpl(const QVGeLinearEnt2d* entity) {
  const auto* impl = dynamic_cast<const QVGeLinearEnt2dImpl*>(QVGeCurve2dImpl::getImpl(entity));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeLinearEnt2d");
  return *impl;
}

}  // namespace

QVGeLinearEnt2d::QVGeLinearEnt2d() = default;

QVGeLinearEnt2d::QVGeLinearEnt2d(const QVGeLinearEnt2d&) : QVGeCurve2d() {
  custom_fatal(__FILE__, __LINE__, "QVGeLinearEnt2d");
}

bool QVGeLinearEnt2d::intersectWith(const QVGeLinearEnt2d& other, QVGePoint2d& point, const QVGeTol& tol) const {
  return linearImpl(this).intersectWith(linearImpl(&other), point, tol);
}

QVGePoint2d QVGeLinearEnt2d::pointOnLine() const { return linearImpl(this).pointOnLine(); }

QVGeVector2d QVGeLinearEnt2d::direction() const { return linearImpl(this).direction(); }

void QVGeLinearEnt2d::getPerpLine(const QVGePoint2d& point, QVGeLine2d& line) const {
  // Turns the stored direction by -90 degrees and keeps its length: (3, 0) becomes (0, -3).
  const QVGeVector2d& d = linearImpl(this).storedDirection();
  line.set(point, QVGeVector2d(d.y, -d.x));
}
