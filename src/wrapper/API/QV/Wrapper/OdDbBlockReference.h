// OdDbBlockReference: the facade's wrapper of the engine's QVDbBlockReference.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbBlockReference : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbBlockReference, OdDbEntity)
};

using OdDbBlockReferencePtr = OdSmartPtr<OdDbBlockReference>;
