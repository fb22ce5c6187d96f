// An edge of a shell: a curve and the two faces it joins (not held), the one
// that follows the curve (plus) and the one that runs against it (minus).
#pragma once

#include <gmk/GkSurfaces.h>

#include <memory>

class GkCurveEdge {
 public:
  // Keeps a copy of the curve.
  GkCurveEdge(const GkCurve3D& curve, const GkFace* plus, const GkFace* minus)
      : m_curve(curve.Duplicate()), m_plus(plus), m_minus(minus) {}
  const GkCurve3D& GetCurve() const { return *m_curve; }
  const GkFace* GetFacePlus() const { return m_plus; }
  const GkFace* GetFaceMinus() const { return m_minus; }
  // The normal of the plus face (orientation true) or the minus face at the
  // foot of the curve's point at t, turned when the face runs against its
  // surface; false without that face or foot.
  bool FaceNormal(double t, bool orientation, GkVector3D& normal) const;

 private:
  std::unique_ptr<GkCurve3D> m_curve;
  const GkFace* m_plus;
  const GkFace* m_minus;
};
