// OdDbOle2Frame: the facade's wrapper of the engine's QVDbOle2Frame.
#pragma once

#include <QV/Wrapper/OdDbOleFrame.h>

class OdDbOle2Frame : public OdDbOleFrame {
  OD_WRAPPER_CLASS(OdDbOle2Frame, OdDbOleFrame)
};

using OdDbOle2FramePtr = OdSmartPtr<OdDbOle2Frame>;
