// OdGsModule: the SDK's graphics-system module; the facade renders nothing.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdGsModule : public OdRxObject {
 public:
  OdGsModule() = default;

  // Not implemented.
  virtual OdRxObject* createBitmapDevice();
};
