// OdDb3dSolid: the facade's wrapper of the engine's QVDb3dSolid.
#pragma once

#include <QV/Wrapper/OdAcisFormat.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdStreamBuf;

class OdDb3dSolid : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDb3dSolid, OdDbEntity)

 public:
  // Converted. The stored modeler data as it is (SAT text or SAB bytes),
  // whatever type and version are asked for.
  OdResult acisOut(OdStreamBuf* stream, int format) const;
};

using OdDb3dSolidPtr = OdSmartPtr<OdDb3dSolid>;
