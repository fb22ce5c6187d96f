// OdDbViewport: the facade's wrapper of the engine's QVDbViewport.
#pragma once

#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbEntity.h>

// Reports a viewport's view, size and state through const methods only. The centre point and the
// target are 3D points, but the view centre is a 2D one, so the two centres are not
// interchangeable.
class OdDbViewport : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbViewport, OdDbEntity)

 public:
  QVGeVector3d viewDirection() const;
  QVGePoint3d centerPoint() const;
  QVGePoint2d viewCenter() const;
  QVGePoint3d viewTarget() const;
  double viewHeight() const;
  double customScale() const;
  double twistAngle() const;
  double height() const;
  double width() const;
  bool isOn() const;
  bool isLayerFrozenInViewport(const OdDbObjectId& layer) const;
  OdDbObjectId nonRectClipEntityId() const;
};

using OdDbViewportPtr = OdSmartPtr<OdDbViewport>;
