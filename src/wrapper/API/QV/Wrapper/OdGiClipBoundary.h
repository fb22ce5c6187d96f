// OdGiClipBoundary: a clipping boundary for drawing; here always the empty
// one (no points, identity transforms, no front or back clipping).
#pragma once

#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include <memory>
#include <vector>

class OdGiClipBoundary {
 public:
  OdGiClipBoundary();
  virtual ~OdGiClipBoundary();

  struct Boundary {
    QVGeVector3d normal;
    QVGePoint3d point;
    QVGePoint2dArray points;
    QVGeMatrix3d xToClipSpace = QVGeMatrix3d::kIdentity;
    QVGeMatrix3d inverseBlockTransform = QVGeMatrix3d::kIdentity;
    bool clippingFront = false;
    bool clippingBack = false;
    double frontClipZ = 0.0;
    double backClipZ = 0.0;
    bool drawBoundary = false;
  };
  const Boundary& boundary() const { return *m_boundary; }

 private:
  std::unique_ptr<Boundary> m_boundary;
  // Points of an extra boundary; none.
  std::vector<QVGePoint3d> m_extra;
};
