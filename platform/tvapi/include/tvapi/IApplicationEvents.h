// The application's events, each handler subscribed under an owner name and
// removed with every other of that owner.
#pragma once

#include <tvapi/IPressedKeys.h>

#include <functional>
#include <string>

namespace tvapi {

inline constexpr IAPIObjectIID IID_IApplicationEvents{"e6a04d3b-92c1-4f58-b70e-5a3c8d1e9f24"};

class IApplicationEvents : public IAPIObject {
 public:
  TVAPI_INTERFACE(IApplicationEvents)
  using KeyDown = std::function<bool(int& keyCode, int keyFlags, const IPressedKeysPtr& keys)>;

  virtual void OnKeyDown(const std::wstring& owner, KeyDown handler) = 0;
  virtual void RemoveAll(const std::wstring& owner) = 0;
};
TVAPI_POINTER(IApplicationEvents)

}  // namespace tvapi
