// OdGiCommonDraw: the interface drawing code is handed. Nothing in the
// facade implements it; only regenAbort has a body, and it is not
// implemented.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdRxObject.h>

#include <cstdint>

class OdGiCommonDraw : public OdRxObject {
 public:
  OdGiCommonDraw() = default;

  virtual QVRxObject* rawGeometry() const = 0;
  virtual int regenType() const = 0;
  // Not implemented.
  virtual bool regenAbort() const;
  virtual QVRxObject* subEntityTraits() const = 0;
  virtual QVRxObject* context() const = 0;
  virtual bool isDragging() const = 0;
  virtual std::uint32_t numberOfIsolines() const = 0;
  virtual double deviation(int deviationType, const QVGePoint3d& point) const = 0;
};
