// The extents a frame collects of what its document draws, for a library to widen.
#pragma once

#include <tvapi/APIObject.h>

namespace tvapi {

inline constexpr IAPIObjectIID IID_IGabaritObject{"a3b9e4d2-1f7c-4e80-b6a5-2c9d0e8f7a41"};

class IGabaritObject : public IAPIObject {
 public:
  TVAPI_INTERFACE(IGabaritObject)
  // False, the values unchanged, when the extents are not known yet.
  virtual bool GetGabarit(bool withHidden, double& x1, double& y1, double& z1, double& x2, double& y2,
                          double& z2) = 0;
  virtual void SetGabarit(double x1, double y1, double z1, double x2, double y2, double z2) = 0;
};
TVAPI_POINTER(IGabaritObject)

}  // namespace tvapi
