// OdDbPolygonMesh: the facade's wrapper of the engine's QVDbPolygonMesh.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbPolygonMesh : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbPolygonMesh, OdDbEntity)
};

using OdDbPolygonMeshPtr = OdSmartPtr<OdDbPolygonMesh>;
