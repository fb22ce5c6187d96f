// OdDbVertex: the facade's wrapper of the engine's QVDbVertex.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbVertex : public OdDbEntity {
  OD_WRAPPER_CONSTRUCTOR(OdDbVertex, OdDbEntity)

 public:
  // A new engine vertex, the caller's until it joins a database.
  OdDbVertex();
};

using OdDbVertexPtr = OdSmartPtr<OdDbVertex>;
