// OdDbOleFrame: the facade's wrapper of the engine's QVDbOleFrame.
#pragma once

#include <QV/Wrapper/OdDbFrame.h>

class OdDbOleFrame : public OdDbFrame {
  OD_WRAPPER_CLASS(OdDbOleFrame, OdDbFrame)

 public:
  // A new engine OLE frame, the caller's until appended to a drawing.
  OdDbOleFrame();
};

using OdDbOleFramePtr = OdSmartPtr<OdDbOleFrame>;
