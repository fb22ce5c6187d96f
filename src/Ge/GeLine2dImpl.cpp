/*
 * Implements the infinite planar line as a base point and a direction, both held by the base
 * class; points follow as m_point + m_direction * parameter.
 */
#include "GeLine2dImpl.h"

QVGeLine2dImpl::QVGeLine2dImpl(const QVGePoint2d& p1, const QVGePoint2d& p2) : QVGeLinearEnt2dImpl(p1, p2 - p1) {}

QVGeLine2dImpl::QVGeLine2dImpl(const QVGePoint2d& point, const QVGeVector2d& direction)
    : QVGeLinearEnt2dImpl(point, direction) {}

QVGe::EntityId QVGeLine2dImpl::type() const { return QVGe::kLine2d; }

// Returns a new heap object that the caller has to take over.
QVGeEntity2dImpl* QVGeLine2dImpl::copy() const { return new QVGeLine2dImpl(*this); }

bool QVGeLine2dImpl::isOn(const QVGePoint2d& point, const QVGeTol& tol) const {
  // A zero direction defines no line to project onto, so even the base point is refused.
  if (m_direction.isZeroLength(tol))
    return false;
  return point.isEqualTo(m_point + m_direction * paramOf(point, tol), tol);
}

// The direction is stored as given, neither normalised nor checked for zero length.
QVGeLine2dImpl& QVGeLine2dImpl::set(const QVGePoint2d& point, const QVGeVector2d& direction) {
  m_point = point;
  m_direction = direction;
  return *this;
}
