// OdDb3dSolid: the facade's wrapper of the engine's QVDb3dSolid.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDb3dSolid : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDb3dSolid, OdDbEntity)
};

using OdDb3dSolidPtr = OdSmartPtr<OdDb3dSolid>;
