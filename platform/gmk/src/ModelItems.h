// What a model and an assembly do to the items they hold: solids and
// assemblies move with their faces, space curves as curves; other items stay.
#pragma once

#include <gmk/GkAssembly.h>
#include <gmk/GkCurve3D.h>
#include <gmk/GkSolid.h>

namespace gmk_detail {

inline void transformItem(GkItem& item, const GkMatrix3D& matrix) {
  if (auto* solid = dynamic_cast<GkSolid*>(&item))
    solid->Transform(matrix);
  else if (auto* assembly = dynamic_cast<GkAssembly*>(&item))
    assembly->Transform(matrix);
  else if (auto* curve = dynamic_cast<GkCurve3D*>(&item))
    curve->Transform(matrix);
}

inline void includeItem(const GkItem& item, GkCube& cube) {
  if (const auto* solid = dynamic_cast<const GkSolid*>(&item))
    solid->CalculateGabarit(cube);
  else if (const auto* assembly = dynamic_cast<const GkAssembly*>(&item))
    assembly->CalculateGabarit(cube);
  else if (const auto* curve = dynamic_cast<const GkCurve3D*>(&item)) {
    // A curve's box starts afresh.
    GkCube own;
    curve->GetGabarit(own);
    cube.Include(own);
  }
}

}  // namespace gmk_detail
