// OdRxDictionary: the facade's wrapper of the engine's QVRxDictionary.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdString;

class OdRxDictionary : public OdRxObject {
  OD_WRAPPER_CLASS(OdRxDictionary, OdRxObject)

 public:
  // Stores the facade object itself under `key`; gives the object stored
  // there before, in a new wrapper, or null when there was none.
  virtual OdSmartPtr<OdRxObject> putAt(const OdString& key, OdRxObject* object, unsigned int* index = nullptr);
};

using OdRxDictionaryPtr = OdSmartPtr<OdRxDictionary>;
