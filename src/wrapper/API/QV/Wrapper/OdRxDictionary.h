// OdRxDictionary: the facade's wrapper of the engine's QVRxDictionary.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdRxDictionary : public OdRxObject {
  OD_WRAPPER_CLASS(OdRxDictionary, OdRxObject)
};

using OdRxDictionaryPtr = OdSmartPtr<OdRxDictionary>;
