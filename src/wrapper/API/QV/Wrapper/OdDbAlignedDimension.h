// OdDbAlignedDimension: the facade's wrapper of the engine's QVDbAlignedDimension.
#pragma once

#include <QV/Wrapper/OdDbDimension.h>

class OdDbAlignedDimension : public OdDbDimension {
  OD_WRAPPER_CLASS(OdDbAlignedDimension, OdDbDimension)
};

using OdDbAlignedDimensionPtr = OdSmartPtr<OdDbAlignedDimension>;
