// OdDbRegion: the facade's wrapper of the engine's QVDbRegion.
#pragma once

#include <QV/Wrapper/OdAcisFormat.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdStreamBuf;

class OdDbRegion : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbRegion, OdDbEntity)

 public:
  // Converted. The stored modeler data, whatever version is asked for;
  // eNotApplicable, nothing written, when text is asked for and the data is
  // stored as binary.
  OdResult acisOut(OdStreamBuf* stream, int format) const;
};

using OdDbRegionPtr = OdSmartPtr<OdDbRegion>;
