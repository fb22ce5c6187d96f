// The removed keys of a path builder: a path contour stands for the named
// curves of its segments, and is removed or kept as a whole. Shared by both
// path builders.
#pragma once

#include "NamedCurves.h"

#include <gmk/GkCurves3D.h>
#include <gmk/GkRefArrays.h>

#include <cstdint>

namespace legacy {

void InitDeletedKeys(SSArray<BaseNamedDeprecated>& deleted, const SSArray<BaseNamedDeprecated>& keys);
void SetDeletedKeys(const IFC_Array<GkContour3D>& path, const CurveArrayDeprecated& names,
                    SSArray<BaseNamedDeprecated>& deleted, uint64_t index, bool flag);
bool IsDeletedKeys(const IFC_Array<GkContour3D>& path, const CurveArrayDeprecated& names,
                   const SSArray<BaseNamedDeprecated>& deleted, uint64_t index);
// Drops keys that name no current curve, then marks each contour wholly or not at all.
void NormaliseDeletedKeys(const IFC_Array<GkContour3D>& path, const CurveArrayDeprecated& names,
                          SSArray<BaseNamedDeprecated>& deleted);

}  // namespace legacy
