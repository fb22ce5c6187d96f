// The mouse buttons and modifier keys held when an input event came.
#pragma once

#include <tvapi/APIObject.h>

namespace tvapi {

inline constexpr IAPIObjectIID IID_IPressedKeys{"5f0c2a61-8d3e-4b7a-9c21-7e4d8a6b3f10"};

class IPressedKeys : public IAPIObject {
 public:
  TVAPI_INTERFACE(IPressedKeys)
  virtual bool IsLeftButton() = 0;
  virtual bool IsRightButton() = 0;
  virtual bool IsMiddleButton() = 0;
  virtual bool IsShift() = 0;
  virtual bool IsControl() = 0;
  virtual bool IsAlt() = 0;
};
TVAPI_POINTER(IPressedKeys)

}  // namespace tvapi
