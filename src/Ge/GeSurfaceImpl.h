// QVGeSurfaceImpl: the implementation base of surfaces. General surfaces are
// not part of the system: their operations fail as unfinished.
#pragma once

#include "GeEntity3dImpl.h"

class QVGeInterval;
class QVGePoint2d;
class QVGeSurface;
struct QVGeUvBox;

class QVGeSurfaceImpl : public QVGeEntity3dImpl {
 public:
  QVGe::EntityId type() const override;

  using QVGeEntity3dImpl::isOn;
  virtual void getEnvelope(QVGeInterval& u, QVGeInterval& v) const;
  virtual bool isOn(const QVGeSurface& surface, const QVGePoint3d& point, const QVGeTol& tol) const;
  virtual bool isOn(const QVGeSurface& surface, const QVGePoint3d& point, QVGePoint2d& uv,
                    const QVGeTol& tol) const;
  virtual bool project(const QVGeSurface& surface, const QVGePoint3d& point, QVGePoint3d& projected,
                       const QVGeTol& tol) const;

  void getEnvelope(QVGeUvBox& box) const;
};
