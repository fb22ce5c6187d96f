// OdDbRotatedDimension: the facade's wrapper of the engine's QVDbRotatedDimension.
#pragma once

#include <QV/Wrapper/OdDbDimension.h>

class OdDbRotatedDimension : public OdDbDimension {
  OD_WRAPPER_CLASS(OdDbRotatedDimension, OdDbDimension)
};

using OdDbRotatedDimensionPtr = OdSmartPtr<OdDbRotatedDimension>;
