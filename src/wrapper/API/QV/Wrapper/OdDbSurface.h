// OdDbSurface: the facade's wrapper of the engine's QVDbSurface.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbSurface : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbSurface, OdDbEntity)
};

using OdDbSurfacePtr = OdSmartPtr<OdDbSurface>;
