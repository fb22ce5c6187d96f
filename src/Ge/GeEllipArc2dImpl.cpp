/*
 * Fills in the planar elliptical arc and keeps its major radius. The set without angles writes
 * every field here and yields the whole ellipse, while the set with angles hands over to the
 * shared ellipse template. The constructors only choose between the two.
 */
#include "GeEllipArc2dImpl.h"

#include <cmath>

QVGeEllipArc2dImpl::QVGeEllipArc2dImpl(const QVGePoint2d& center, const QVGeVector2d& majorAxis,
                                       const QVGeVector2d& minorAxis, double majorRadius, double minorRadius) {
  set(center, majorAxis, minorAxis, majorRadius, minorRadius);
}

QVGeEllipArc2dImpl::QVGeEllipArc2dImpl(const QVGePoint2d& center, const QVGeVector2d& majorAxis,
                                       const QVGeVector2d& minorAxis, double majorRadius, double minorRadius,
                                       double startAng, double endAng) {
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

QVGe::EntityId QVGeEllipArc2dImpl::type() const { return QVGe::kEllipArc2d; }

QVGeEntity2dImpl* QVGeEllipArc2dImpl::copy() const { return new QVGeEllipArc2dImpl(*this); }

double QVGeEllipArc2dImpl::getMjrRadius() const { return m_majorRadius; }

void QVGeEllipArc2dImpl::setMjrRadius(double radius) { m_majorRadius = radius; }

QVGeEllipArc2dImpl& QVGeEllipArc2dImpl::set(const QVGePoint2d& center, const QVGeVector2d& majorAxis,
                                            const QVGeVector2d& minorAxis, double majorRadius, double minorRadius) {
  m_center = center;
  // The sign moves from the radius to the axis, so the stored radius is never negative. A
  // majorRadius of -3 along (1, 0) is stored as radius 3 along (-1, 0).
  m_majorAxis = majorRadius < 0.0 ? -majorAxis : majorAxis;
  m_minorAxis = minorRadius < 0.0 ? -minorAxis : minorAxis;
  m_majorAxis.normalizeGetLength(QVGeContext::gTol.equalVector());
  m_minorAxis.normalizeGetLength(QVGeContext::gTol.equalVector());
  m_minorRadius = std::fabs(minorRadius);
  setMjrRadius(std::fabs(majorRadius));
  // Offset and range are reset together, so nothing of an earlier arc remains when the object is
  // set again.
  m_angleOffset = 0.0;
  m_startParam = 0.0;
  m_endParam = QVGeEllipseDetail::kTwoPi;
  return *this;
}

QVGeEllipArc2dImpl& QVGeEllipArc2dImpl::set(const QVGePoint2d& center, const QVGeVector2d& majorAxis,
                                            const QVGeVector2d& minorAxis, double majorRadius, double minorRadius,
                                            double startAng, double endAng) {
  // The qualified name calls the template's own set directly, without virtual dispatch.
  QVGeEllipArc2dEllipImpl::set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng, false);
  return *this;
}
