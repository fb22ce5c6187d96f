// A node of the scene: its parents, its transform per instance and its
// modifier chain.
#pragma once

#include <u3d/IFXModifierChain.h>

#include <map>

class IFXNode : public IFXSceneObject {
 public:
  IFXNode();
  ~IFXNode() override;
  IFXRESULT AddParent(IFXNode* parent);
  IFXRESULT SetMatrix(U32 instance, const IFXMatrix4x4* matrix);
  const IFXMatrix4x4& GetMatrix(U32 instance) const;
  IFXRESULT GetModifierChain(IFXModifierChain** out);
  const std::vector<IFXNode*>& Parents() const { return m_parents; }
  IFXModifierChain& Chain() { return *m_chain; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXNode || iid == IID_IFXUnknown; }

 private:
  std::vector<IFXNode*> m_parents;
  std::map<U32, IFXMatrix4x4> m_matrices;
  IFXModifierChain* m_chain;
};
