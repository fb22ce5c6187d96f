// OdDbAnnotativeObjectPE: the facade's wrapper of the engine's QVDbAnnotativeObjectPE.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdDbAnnotativeObjectPE : public OdRxObject {
  OD_WRAPPER_CLASS(OdDbAnnotativeObjectPE, OdRxObject)
};

using OdDbAnnotativeObjectPEPtr = OdSmartPtr<OdDbAnnotativeObjectPE>;
