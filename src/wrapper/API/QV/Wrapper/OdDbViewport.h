// OdDbViewport: the facade's wrapper of the engine's QVDbViewport.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbViewport : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbViewport, OdDbEntity)
};

using OdDbViewportPtr = OdSmartPtr<OdDbViewport>;
