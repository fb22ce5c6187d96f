// OdDbDictionary: the facade's wrapper of the engine's QVDbDictionary.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbDictionary : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbDictionary, OdDbObject)
};

using OdDbDictionaryPtr = OdSmartPtr<OdDbDictionary>;
