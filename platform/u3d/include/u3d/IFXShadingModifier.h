// The shading modifier: the shader list of each element of the model's mesh.
#pragma once

#include <u3d/IFXModifierChain.h>
#include <u3d/IFXShaderList.h>

class IFXShadingModifier : public IFXModifier {
 public:
  ~IFXShadingModifier() override;
  // Takes a reference to the list.
  IFXRESULT SetElementShaderList(U32 element, IFXShaderList* list);
  const std::vector<IFXShaderList*>& Lists() const { return m_lists; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXShadingModifier || IFXModifier::Offers(iid); }

 private:
  std::vector<IFXShaderList*> m_lists;
};
