// OdDbPoint: the facade's wrapper of the engine's QVDbPoint.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbPoint : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbPoint, OdDbEntity)
};

using OdDbPointPtr = OdSmartPtr<OdDbPoint>;
