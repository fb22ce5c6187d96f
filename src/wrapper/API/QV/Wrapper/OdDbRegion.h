// OdDbRegion: the facade's wrapper of the engine's QVDbRegion.
#pragma once

#include <QV/Wrapper/OdAcisFormat.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdStreamBuf;

class OdDbRegion : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbRegion, OdDbEntity)

 public:
  // Converted. The stored modeler data as it is (SAT text or SAB bytes),
  // whatever type and version are asked for.
  OdResult acisOut(OdStreamBuf* stream, int format) const;
};

using OdDbRegionPtr = OdSmartPtr<OdDbRegion>;
