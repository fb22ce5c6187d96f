// A mixer: plays one motion resource.
#pragma once

#include <u3d/IFXMotionResource.h>

class IFXMixerConstruct : public IFXSceneObject {
 public:
  ~IFXMixerConstruct() override;
  // Takes a reference to the motion.
  IFXRESULT SetMotionResource(IFXMotionResource* motion);
  IFXMotionResource* GetMotionResource() const { return m_motion; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXMixerConstruct || iid == IID_IFXUnknown; }

 private:
  IFXMotionResource* m_motion = nullptr;
};
