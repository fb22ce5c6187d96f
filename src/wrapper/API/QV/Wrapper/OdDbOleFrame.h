// OdDbOleFrame: the facade's wrapper of the engine's QVDbOleFrame.
#pragma once

#include <QV/Wrapper/OdDbFrame.h>

class OdDbOleFrame : public OdDbFrame {
  OD_WRAPPER_CLASS(OdDbOleFrame, OdDbFrame)
};

using OdDbOleFramePtr = OdSmartPtr<OdDbOleFrame>;
