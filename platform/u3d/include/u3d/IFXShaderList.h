// A list of shaders (indexes of the shader palette).
#pragma once

#include <u3d/IFXUnknown.h>

#include <vector>

// Holds a row of palette indexes whose length Allocate sets, clearing the entries to 0; SetShader
// then fills them by position and refuses an index past the end rather than growing the row.
class IFXShaderList : public IFXUnknown {
 public:
  IFXRESULT Allocate(U32 count) {
    m_shaders.assign(count, 0);
    return IFX_OK;
  }
  IFXRESULT SetShader(U32 i, U32 shader) {
    if (i >= m_shaders.size())
      return IFX_E_INVALID_RANGE;
    m_shaders[i] = shader;
    return IFX_OK;
  }
  const std::vector<U32>& Shaders() const { return m_shaders; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXShaderList || iid == IID_IFXUnknown; }

 private:
  std::vector<U32> m_shaders;
};
