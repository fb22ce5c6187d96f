// OdIdBlockReference: the facade's wrapper of the engine's QVIdBlockReference.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdIdBlockReference : public OdDbEntity {
  OD_WRAPPER_CLASS(OdIdBlockReference, OdDbEntity)

 public:
  // The viewport the view entity belongs to.
  OdDbObjectId vportId() const;
};

using OdIdBlockReferencePtr = OdSmartPtr<OdIdBlockReference>;
