// OdDbFrame: the facade's wrapper of the engine's QVDbFrame.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbFrame : public OdDbEntity {
  OD_WRAPPER_CONSTRUCTOR(OdDbFrame, OdDbEntity)

 public:
  // A new engine frame, the caller's until appended to a drawing.
  OdDbFrame();
};

using OdDbFramePtr = OdSmartPtr<OdDbFrame>;
