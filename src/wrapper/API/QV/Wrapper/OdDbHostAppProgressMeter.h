// OdDbHostAppProgressMeter: the SDK's progress-meter interface; never deleted
// through it.
#pragma once

#include <QV/Wrapper/OdString.h>

class OdDbHostAppProgressMeter {
 public:
  virtual void start(const OdString& displayString = OdString()) = 0;
  virtual void stop() = 0;
  virtual void meterProgress() = 0;
  virtual void setLimit(int max) = 0;

 protected:
  ~OdDbHostAppProgressMeter() = default;
};
