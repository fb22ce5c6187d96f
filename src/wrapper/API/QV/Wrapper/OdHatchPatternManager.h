// OdHatchPatternManager: the facade's hatch pattern manager; the host
// services hand out one.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdHatchPatternManager : public OdRxObject {
 public:
  // Makes the pool when there is none and wraps a new empty engine object.
  OdHatchPatternManager() = default;
};
