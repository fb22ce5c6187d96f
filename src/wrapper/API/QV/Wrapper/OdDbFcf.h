// OdDbFcf: the facade's wrapper of the engine's QVDbFcf.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbFcf : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbFcf, OdDbEntity)
};

using OdDbFcfPtr = OdSmartPtr<OdDbFcf>;
