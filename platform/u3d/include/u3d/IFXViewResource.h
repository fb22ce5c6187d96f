// The resource of a view: the node it renders from and its instance.
#pragma once

#include <u3d/IFXSceneGraph.h>

class IFXViewResource : public IFXSceneObject {
 public:
  // The root node (an index of the node palette) and its instance.
  IFXRESULT SetRootNode(U32 nodeId, U32 instance) {
    m_root = nodeId;
    m_instance = instance;
    return IFX_OK;
  }
  U32 GetRootNode() const { return m_root; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXViewResource || iid == IID_IFXUnknown; }

 private:
  U32 m_root = 0;
  U32 m_instance = 0;
};
