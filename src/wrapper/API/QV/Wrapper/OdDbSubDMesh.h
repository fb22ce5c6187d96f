// OdDbSubDMesh: the facade's wrapper of the engine's QVDbSubDMesh.
#pragma once

#include <QV/Wrapper/OdArray.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdDbSubDMesh : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbSubDMesh, OdDbEntity)

 public:
  // Converted. One face per mesh face, the caller's, after what `pieces`
  // held; every entry comes back wrapped as a face, so `pieces` should hold
  // faces only.
  virtual OdResult subExplode(OdArray<OdSmartPtr<OdRxObject>>& pieces) const;
};

using OdDbSubDMeshPtr = OdSmartPtr<OdDbSubDMesh>;
