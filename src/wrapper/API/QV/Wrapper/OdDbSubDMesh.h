// OdDbSubDMesh: the facade's wrapper of the engine's QVDbSubDMesh.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbSubDMesh : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbSubDMesh, OdDbEntity)
};

using OdDbSubDMeshPtr = OdSmartPtr<OdDbSubDMesh>;
