#include <gmk/GkProjection.h>

#include <gmk/testing/GmkScript.h>

#include "acis/AcisItems.h"

int SilhouetteCurve(const GkFace& face, const GkVector3D& view, bool perspective, RPArray<GkCurve3D>& curves,
                    unsigned int mathVersion) {
  gmk::testing::Script::Record("SilhouetteCurve", &face,
                               {view.x, view.y, view.z, perspective ? 1.0 : 0.0, double(mathVersion)});
  if (const auto& script = gmk::testing::Script::Silhouette())
    return script(face, view, curves);
  // Faces of ACIS bodies: cylinders, cones, spheres, tori and spline
  // surfaces have an outline; planes give none.
  if (const auto* surface = dynamic_cast<const gmk_acis::AcisSurface*>(face.GetSurface()))
    surface->silhouette(view, curves);
  return 0;
}
