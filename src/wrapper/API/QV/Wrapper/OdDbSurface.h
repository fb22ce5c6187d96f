// OdDbSurface: the facade's wrapper of the engine's QVDbSurface.
#pragma once

#include <QV/Wrapper/OdAcisFormat.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdStreamBuf;

class OdDbSurface : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbSurface, OdDbEntity)

 public:
  // Converted. The stored modeler data, whatever version is asked for;
  // eNotApplicable, nothing written, when text is asked for and the data is
  // stored as binary.
  OdResult acisOut(OdStreamBuf* stream, int format) const;
};

using OdDbSurfacePtr = OdSmartPtr<OdDbSurface>;
