// OdDbPolyFaceMesh: the facade's wrapper of the engine's QVDbPolyFaceMesh.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbPolyFaceMesh : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbPolyFaceMesh, OdDbEntity)
};

using OdDbPolyFaceMeshPtr = OdSmartPtr<OdDbPolyFaceMesh>;
