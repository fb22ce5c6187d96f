// The core services: one scene graph, the profile and the units.
#pragma once

#include <u3d/IFXSceneGraph.h>

class IFXCoreServices : public IFXUnknown {
 public:
  ~IFXCoreServices() override;
  IFXRESULT Initialize(U32 profile, F64 units);
  // The scene graph as the interface asked (IID_IFXSceneGraph).
  IFXRESULT GetSceneGraph(const IFXIID& iid, void** out);
  U32 Profile() const { return m_profile; }
  F64 Units() const { return m_units; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXCoreServices || iid == IID_IFXUnknown; }

 private:
  IFXSceneGraph* m_sceneGraph = nullptr;
  U32 m_profile = 0;
  F64 m_units = 1.0;
};
