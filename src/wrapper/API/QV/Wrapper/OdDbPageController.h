// OdDbPageController: the SDK's controller of paged objects; the facade
// pages nothing.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdDbPageController : public OdRxObject {
 public:
  // Makes the pool when there is none and wraps a new empty engine object.
  OdDbPageController() = default;

  // Not implemented.
  virtual int pagingType() const;
};
