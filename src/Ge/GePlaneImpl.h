// QVGePlaneImpl: the unbounded plane.
#pragma once

#include "GePlanarEntImpl.h"

class QVGePlaneImpl : public QVGePlanarEntImpl {
 public:
  // A copy of kXYPlane.
  QVGePlaneImpl();
  QVGePlaneImpl(const QVGePlaneImpl&) = default;
  QVGePlaneImpl(const QVGePoint3d& origin, const QVGeVector3d& normal);
  QVGePlaneImpl(const QVGePoint3d& origin, const QVGeVector3d& uAxis, const QVGeVector3d& vAxis);
  QVGePlaneImpl& operator=(const QVGePlaneImpl& other);

  // The coordinate planes through the origin, normals Z, X and Y.
  static const QVGePlaneImpl kXYPlane;
  static const QVGePlaneImpl kYZPlane;
  static const QVGePlaneImpl kZXPlane;

  QVGe::EntityId type() const override;
  virtual QVGePlaneImpl& set(const QVGePoint3d& origin, const QVGeVector3d& normal);
  virtual QVGePlaneImpl& set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3);
  virtual QVGePlaneImpl& set(const QVGePoint3d& origin, const QVGeVector3d& uAxis, const QVGeVector3d& vAxis);
};
