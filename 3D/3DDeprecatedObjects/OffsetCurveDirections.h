// The directions of an offset curve, shared by its rebuild and its hot
// points: the base direction at the chosen end of the path, its turn about
// the path's tangent, and the direction across a face.
#pragma once

#include "LegacyExport.h"

#include <tarven3d/core/References.h>
#include <tarven3d/core/VectorParam.h>

#include <gmk/GkCurve3D.h>

#include <cstdint>

namespace offsetCurveDeprecated {

using Ref = CompTrObject<IfSomething>;

// The models whose application version is above this one frame the path
// with the newer placement rule.
constexpr uint32_t kLastOldPlacementVersion = 0x0F001027;
// Face directions of models from this application version on.
constexpr uint32_t kFirstFaceDirectionVersion = 0x0F001038;

// Takes over a kernel item handed out with one reference for the caller.
template <class T>
CountedPtr<T> Adopt(T* item) {
  CountedPtr<T> held(item);
  if (item)
    item->Release();
  return held;
}

// Both the object and its own component are set.
inline bool IsComplete(const Ref& ref) { return ref.object && ref.holding; }
// Divides by the length when it is at least 1e-30 and not already 1.
LEGACY3D_API GkVector3D Normalized(const GkVector3D& v);
// Every component below Math::lengthEpsilon in magnitude.
LEGACY3D_API bool IsNullVector(const GkVector3D& v);
LEGACY3D_API GkCartPoint3D EndPoint(const GkCurve3D& path, bool dirFromBegin);
LEGACY3D_API GkVector3D EndTangent(const GkCurve3D& path, bool dirFromBegin);

LEGACY3D_API GkVector3D ComputeBaseDirection(const GkCurve3D& path, bool dirFromBegin, const Ref& dirRef,
                                             const CVector3DParamBase* vectorParam, bool placementFlag,
                                             uint32_t appVersion);
LEGACY3D_API GkVector3D RotateAboutTangent(const GkCurve3D& path, bool dirFromBegin, const GkVector3D& base,
                                           double angleDegrees);
// dir and point are set only when the direction can be found; callers zero them first.
LEGACY3D_API void ComputeFaceDirection(const GkCurve3D& path, const Ref& faceRef, GkVector3D& dir,
                                       GkCartPoint3D& point, bool dirFromBegin);
LEGACY3D_API void ComputeFaceDirectionOutdated(const Ref& pathRef, const Ref& faceRef, const GkCurve3D& path,
                                               GkVector3D& dir, GkCartPoint3D& point);

}  // namespace offsetCurveDeprecated
