// OdDbVertex: the facade's wrapper of the engine's QVDbVertex.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbVertex : public OdDbEntity {
  OD_WRAPPER_CONSTRUCTOR(OdDbVertex, OdDbEntity)
};

using OdDbVertexPtr = OdSmartPtr<OdDbVertex>;
