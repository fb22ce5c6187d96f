// OdDbAnnotativeObjectPE: the facade's wrapper of the engine's QVDbAnnotativeObjectPE.
#pragma once

#include <QV/Wrapper/OdResult.h>
#include <QV/Wrapper/OdRxObject.h>

class OdDbObject;

class OdDbAnnotativeObjectPE : public OdRxObject {
  OD_WRAPPER_CLASS(OdDbAnnotativeObjectPE, OdRxObject)

 public:
  // Converted.
  virtual OdResult setAnnotative(OdDbObject* object, bool annotative);
};

using OdDbAnnotativeObjectPEPtr = OdSmartPtr<OdDbAnnotativeObjectPE>;
