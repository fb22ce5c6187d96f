// OdStaticRxObject: a runtime object that lives by value inside another
// object; its holder ends its life, never a reference.
#pragma once

template <class T>
class OdStaticRxObject : public T {
 public:
  OdStaticRxObject() = default;
  OdStaticRxObject(const OdStaticRxObject&) = delete;
  OdStaticRxObject& operator=(const OdStaticRxObject&) = delete;
};
