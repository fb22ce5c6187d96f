// OdDbRasterVariables: the facade's wrapper of the engine's QVDbRasterVariables.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbRasterVariables : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbRasterVariables, OdDbObject)
};

using OdDbRasterVariablesPtr = OdSmartPtr<OdDbRasterVariables>;
