// How the values of a type that cannot be copied byte by byte are destroyed.
// No type of the engine needs it.
#pragma once

class IQVRxNonBlittableType {
 public:
  virtual ~IQVRxNonBlittableType() = default;
  virtual void destruct(const void* value) const = 0;
};
