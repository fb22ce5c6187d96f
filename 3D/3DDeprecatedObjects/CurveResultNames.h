// Stable keys for the pieces of a curve result: every curve and end point
// gets the key of its index path among the built contours.
#pragma once

#include "LegacyExport.h"

#include <tarven3d/core/PartObject.h>

#include <gmk/GkArrays.h>
#include <gmk/GkCurve3D.h>
#include <gmk/GkNames.h>

#include <cstdint>

namespace legacy {

// Contours numbered from this application version on end in 0xFFFFFFFF.
constexpr uint32_t kLastSegmentMarkVersion = 0x1100100C;

// The key of a path: the name-key hash of its components, cached in the path.
LEGACY3D_API uint32_t PathKey(const GkIdArr& path);

LEGACY3D_API void AddCurveResultWithNames(const GkCurve3D* curve, uint32_t appVersion,
                                          const SArray<unsigned int>& skip, CurveResult3D& result,
                                          const GkIdArr& path, bool addEnd);

}  // namespace legacy
