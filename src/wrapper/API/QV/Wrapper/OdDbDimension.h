// OdDbDimension: the facade's wrapper of the engine's QVDbDimension.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbDimension : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbDimension, OdDbEntity)
};

using OdDbDimensionPtr = OdSmartPtr<OdDbDimension>;
