// OdAbstractViewPE: the SDK's view extension; the facade keeps no views.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdGeBoundBlock3d;

class OdAbstractViewPE : public OdRxObject {
 public:
  OdAbstractViewPE() = default;

  // Not implemented.
  virtual bool zoomExtents(OdRxObject* view, const OdGeBoundBlock3d* extents = nullptr, double margin = 1.02) const;
};
