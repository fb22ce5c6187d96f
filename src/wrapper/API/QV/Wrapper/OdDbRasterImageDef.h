// OdDbRasterImageDef: the facade's wrapper of the engine's QVDbRasterImageDef.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbRasterImageDef : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbRasterImageDef, OdDbObject)
};

using OdDbRasterImageDefPtr = OdSmartPtr<OdDbRasterImageDef>;
