// A lit-texture shader: the material it uses (an index of the material palette).
#pragma once

#include <u3d/IFXSceneGraph.h>

class IFXShaderLitTexture : public IFXSceneObject {
 public:
  IFXRESULT SetMaterialID(U32 id) {
    m_material = id;
    return IFX_OK;
  }
  U32 GetMaterialID() const { return m_material; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXShaderLitTexture || iid == IID_IFXUnknown; }

 private:
  U32 m_material = 0;
};
