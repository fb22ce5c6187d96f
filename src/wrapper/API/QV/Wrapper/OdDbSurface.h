// OdDbSurface: the facade's wrapper of the engine's QVDbSurface.
#pragma once

#include <QV/Wrapper/OdAcisFormat.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdStreamBuf;

class OdDbSurface : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbSurface, OdDbEntity)

 public:
  // Converted. The stored modeler data as it is (SAT text or SAB bytes),
  // whatever type and version are asked for.
  OdResult acisOut(OdStreamBuf* stream, int format) const;
};

using OdDbSurfacePtr = OdSmartPtr<OdDbSurface>;
