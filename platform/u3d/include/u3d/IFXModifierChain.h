// Modifiers of a node and the chain that holds them in order.
#pragma once

#include <u3d/IFXSceneGraph.h>

#include <vector>

class IFXModifier : public IFXSceneObject {
 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXModifier || iid == IID_IFXUnknown; }
};

class IFXModifierChain : public IFXUnknown {
 public:
  ~IFXModifierChain() override;
  // Appends the modifier, taking a reference.
  IFXRESULT AppendModifier(IFXModifier& modifier);
  U32 GetModifierCount() const { return U32(m_modifiers.size()); }
  IFXModifier* Peek(U32 i) const { return m_modifiers[i]; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXModifierChain || iid == IID_IFXUnknown; }

 private:
  std::vector<IFXModifier*> m_modifiers;
};
