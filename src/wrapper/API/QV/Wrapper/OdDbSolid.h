// OdDbSolid: the facade's wrapper of the engine's QVDbSolid.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbSolid : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbSolid, OdDbEntity)
};

using OdDbSolidPtr = OdSmartPtr<OdDbSolid>;
