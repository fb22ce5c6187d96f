// A model node: a node drawing the generator resource it names.
#pragma once

#include <u3d/IFXNode.h>

class IFXModel : public IFXNode {
 public:
  static constexpr U32 kNoResource = 0xFFFFFFFFu;
  IFXRESULT SetResourceIndex(U32 id) {
    m_resource = id;
    return IFX_OK;
  }
  U32 GetResourceIndex() const { return m_resource; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXModel || IFXNode::Offers(iid); }

 private:
  U32 m_resource = kNoResource;
};
