// OdGiSelfGdiDrawable: an object that draws itself on a device; the base of
// the OLE item handlers. Not built from an engine object.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdGiSelfGdiDrawable : public OdRxObject {
 public:
  // The pool's placeholder engine object.
  OdGiSelfGdiDrawable() = default;
};
