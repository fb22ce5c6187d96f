/*
 * Implements the infinite space line from the base class's point and direction, with a range that
 * has no bounds.
 */
#include "GeLine3dImpl.h"

QVGeLine3dImpl::QVGeLine3dImpl(const QVGePoint3d& point, const QVGeVector3d& direction)
    : QVGeLinearEnt3dImpl(point, direction) {}

QVGe::EntityId QVGeLine3dImpl::type() const { return QVGe::kLine3d; }

void QVGeLine3dImpl::getInterval(QVGeInterval& range) const {
  range.set(0.0, 0.0);
  // Both flags are cleared after the values are set, so the zeros do not act as limits.
  range.setBoundedAbove(false).setBoundedBelow(false);
}

QVGeLine3dImpl& QVGeLine3dImpl::set(const QVGePoint3d& point, const QVGeVector3d& direction) {
  m_point = point;
  m_direction = direction;
  return *this;
}

// The difference is a vector, so this reaches the other overload, and an override of that one
// serves both.
QVGeLine3dImpl& QVGeLine3dImpl::set(const QVGePoint3d& p1, const QVGePoint3d& p2) { return set(p1, p2 - p1); }
