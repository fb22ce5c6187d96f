// OdDbHatch: the facade's wrapper of the engine's QVDbHatch.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbHatch : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbHatch, OdDbEntity)
};

using OdDbHatchPtr = OdSmartPtr<OdDbHatch>;
