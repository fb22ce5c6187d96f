// QVGiViewport: the view a viewport draw draws into. No class of the engine
// implements it; the abstract view queries come first.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/RxObject.h>
#include <QV/Ge/GeVector3d.h>

// Named only in the signatures below, so forward declarations are enough here; code that calls or
// implements these methods needs the full matrix and point headers.
class QVGeMatrix3d;
class QVGePoint2d;
class QVGePoint3d;

class QVGiViewport : public QVRxObject {
 public:
  ~QVGiViewport() override = default;

  // The methods from here to linetypeGenerationCriteria are pure, so a view class can be created
  // only once it overrides them all.
  virtual QVGeMatrix3d getModelToEyeTransform() const = 0;
  virtual QVGeMatrix3d getEyeToModelTransform() const = 0;
  virtual QVGeMatrix3d getWorldToEyeTransform() const = 0;
  virtual QVGeMatrix3d getEyeToWorldTransform() const = 0;
  virtual bool isPerspective() const = 0;
  virtual bool doPerspective(QVGePoint3d& point) const = 0;
  virtual bool doInversePerspective(QVGePoint3d& point) const = 0;
  virtual void getNumPixelsInUnitSquare(const QVGePoint3d& point, QVGePoint2d& pixels,
                                        bool includePerspective) const = 0;
  virtual QVGePoint3d getCameraLocation() const = 0;
  virtual QVGePoint3d getCameraTarget() const = 0;
  virtual QVGeVector3d getCameraUpVector() const = 0;
  virtual unsigned long viewportId() const = 0;
  virtual short acadWindowId() const = 0;
  virtual void getViewportDcCorners(QVGePoint2d& lowerLeft, QVGePoint2d& upperRight) const = 0;
  // The two flags and the two values come back through the reference arguments, so the caller
  // provides storage for all four.
  virtual bool getFrontAndBackClipValues(bool& clipFront, bool& clipBack, double& front, double& back) const = 0;
  virtual double linetypeScaleMultiplier() const = 0;
  virtual double linetypeGenerationCriteria() const = 0;

  // These three are not pure, so a view class may leave them as they are.
  virtual bool layerVisible(const QVDbObjectId& layer) const;
  virtual QVGeVector3d viewDir() const;
  virtual const void* contextualColors() const;
};
