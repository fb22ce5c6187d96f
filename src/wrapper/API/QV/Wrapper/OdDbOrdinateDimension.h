// OdDbOrdinateDimension: the facade's wrapper of the engine's QVDbOrdinateDimension.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbDimension.h>

class OdDbOrdinateDimension : public OdDbDimension {
  OD_WRAPPER_CLASS(OdDbOrdinateDimension, OdDbDimension)
};

using OdDbOrdinateDimensionPtr = OdSmartPtr<OdDbOrdinateDimension>;
