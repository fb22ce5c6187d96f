// The animation modifier: mixers queued by name, played with a time scale.
#pragma once

#include <u3d/IFXModifierChain.h>

class IFXAnimationModifier : public IFXModifier {
 public:
  IFXRESULT SetAutoBlend(BOOL on) {
    m_autoBlend = on;
    return IFX_OK;
  }
  IFXRESULT SetTimeScale(F32 scale) {
    m_timeScale = scale;
    return IFX_OK;
  }
  // Queues the mixer of that name (an entry of the mixer palette).
  IFXRESULT Queue(const IFXString& mixerName);
  BOOL GetAutoBlend() const { return m_autoBlend; }
  F32 GetTimeScale() const { return m_timeScale; }
  const std::vector<IFXString>& Queued() const { return m_queued; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXAnimationModifier || IFXModifier::Offers(iid); }

 private:
  BOOL m_autoBlend = 0;
  F32 m_timeScale = 1;
  std::vector<IFXString> m_queued;
};
