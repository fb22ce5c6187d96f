// OdDbViewRepBlockReference: the facade's wrapper of the engine's QVDbViewRepBlockReference.
#pragma once

#include <QV/Wrapper/OdDbBlockReference.h>

class OdDbViewRepBlockReference : public OdDbBlockReference {
  OD_WRAPPER_CLASS(OdDbViewRepBlockReference, OdDbBlockReference)

 public:
  // Not implemented.
  OdDbObjectId ownerViewportId() const;
};

using OdDbViewRepBlockReferencePtr = OdSmartPtr<OdDbViewRepBlockReference>;
