// What the legacy curve objects share of their interface answers and their
// reference counting.
#pragma once

#include <tarven3d/core/PartObject.h>
#include <tarven3d/core/Something.h>

#include <cstdint>

namespace legacy {

// After its own interfaces a legacy curve follows no curve, then answers
// what its curve and its reference containers answer.
template <class Curve>
void* CurvePartsCast(const Curve& curve, unsigned int id) {
  if (id == CCurve3D::kIfFollowCurve)
    return nullptr;
  if (void* part = curve.CCurve3D::QueryInterfaceCast(id))
    return part;
  return curve.RefContainersOwner::QueryInterfaceCast(id);
}

// Drops one reference; the last one takes the object with it.
template <class Object>
uint32_t ReleaseCounted(const Object* object, const SomethingCount& count) {
  const uint32_t left = count.Drop();
  if (left == 0)
    delete object;
  return left;
}

}  // namespace legacy
