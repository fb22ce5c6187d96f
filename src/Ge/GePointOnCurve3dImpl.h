// QVGePointOnCurve3dImpl: a parameter on a space curve the point refers to.
#pragma once

#include "GePointEnt3dImpl.h"

class QVGeCurve3d;

// Pairs a borrowed curve with a parameter; copying duplicates the pointer, not the curve.
class QVGePointOnCurve3dImpl : public QVGePointEnt3dImpl {
 public:
  QVGePointOnCurve3dImpl() = default;
  // The parameter is stored as given, without a check against the curve's interval.
  QVGePointOnCurve3dImpl(const QVGeCurve3d* curve, double param) : m_curve(curve), m_param(param) {}
  QVGePointOnCurve3dImpl(const QVGePointOnCurve3dImpl&) = default;
  QVGePointOnCurve3dImpl& operator=(const QVGePointOnCurve3dImpl&) = default;

  QVGe::EntityId type() const override;
  virtual double parameter() const;

  const QVGeCurve3d* curve() const { return m_curve; }

 private:
  // Not owned, and null for a default-constructed point, so test curve() before using it.
  const QVGeCurve3d* m_curve = nullptr;
  double m_param = 0.0;
};
