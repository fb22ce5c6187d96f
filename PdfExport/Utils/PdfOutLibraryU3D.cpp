// The 3D annotation of a model export: the U3D file as a 3D stream with
// its named views, over the whole current page.
#include "Utils/PdfOutLibraryPDFW.h"

#include <tarven/PrintView.h>

#include <gmk/GkPlacement.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// 1/√2, 1/√6 and 2/√6: the components of the unit axes in the isometric views.
constexpr double kP = 0.7071067811865474;
constexpr double kQ = 0.40824829046386296;
constexpr double kQ2 = 0.816496580927726;

// Looks at the 3 × 3 part only and compares exactly, so a matrix with the slightest rounding in
// its axes counts as a rotation and takes the full path.
bool pureTranslation(const GkMatrix3D& m) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (m.Get(r, c) != (r == c ? 1.0 : 0.0))
        return false;
  return true;
}

// Adds one named view to the 3D stream; when the view cannot be created it is left out and the
// export goes on. The camera stands orbitRadius away from the origin of the placement, and the
// same distance is given to the writer with the matrix.
void addViewEx(PDFW_Doc pdf, PDFW_U3D u3d, const GkPlacement3D& vp, float orbitRadius, const char* name,
               COLORREF bkColor, float scale, bool defaultView) {
  PDFW_Dict view = PDFW_Create3DView(pdf->mmgr, name);
  if (!view)
    return;
  // A camera on the positive z axis of the view looking at its origin,
  // carried into model coordinates.
  GkCartPoint3D origin(0, 0, orbitRadius);
  // z points from the camera at (0, 0, R) back to the origin. With x reversed, y = z × x comes out
  // as (0, 1, 0), so the three axes stay right-handed and y is up.
  GkVector3D x(-1, 0, 0), z(0, 0, -1);
  GkVector3D y(z.y * x.z - z.z * x.y, z.z * x.x - z.x * x.z, z.x * x.y - z.y * x.x);
  GkMatrix3D from;
  vp.GetMatrixFrom(from);
  from.Transform(origin);
  // Under a pure translation directions do not change, so only the camera position has to move.
  if (!pureTranslation(from)) {
    from.Transform(x);
    from.Transform(y);
    from.Transform(z);
  }
  PDFW_3DView_SetCameraMatrix(view, float(x.x), float(x.y), float(x.z), float(y.x), float(y.y), float(y.z),
                              float(z.x), float(z.y), float(z.z), float(origin.x), float(origin.y), float(origin.z),
                              orbitRadius);
  PDFW_3DView_SetOrthogonalProjection(view, scale, "Absolute");
  // A COLORREF holds red in its low byte and blue in its third: 0x0000FF gives red 255/256 = 0.996
  // with green and blue 0.
  PDFW_3DView_SetBackgroundColor(view, float(bkColor & 0xFF) / 256, float((bkColor >> 8) & 0xFF) / 256,
                                 float((bkColor >> 16) & 0xFF) / 256);
  PDFW_3DView_SetLighting(view, "CAD");
  PDFW_U3D_Add3DView(u3d, view);
  if (defaultView)
    PDFW_U3D_SetDefault3DView(u3d, name);
}

}  // namespace

bool PdfOutLibraryPDFW::DrawU3DImage(const ViewProjection* vp, double, const GkCartPoint3D&, const GkCube& cube,
                                     const char* filename, COLORREF bkColor) {
  if (!filename)
    return false;
  // Only raises the version; a document already above 1.6 keeps its own.
  if (pdf->pdf_version <= PDFW_VER_16)
    pdf->pdf_version = PDFW_VER_17;
  const bool valid = !cube.IsEmpty();
  // The diagonal of the bounding box, or 100 when the box is empty. It serves as the camera
  // distance and as the divisor of the scale, so it sets both together.
  const float R = valid ? float((cube.max - cube.min).Length()) : 100.0f;
  const GkCartPoint3D centre = valid ? GkCartPoint3D((cube.min.x + cube.max.x) / 2, (cube.min.y + cube.max.y) / 2,
                                                     (cube.min.z + cube.max.z) / 2)
                                     : GkCartPoint3D();
  const float W = PDFW_Page_GetWidth(page);
  const float H = PDFW_Page_GetHeight(page);
  PDFW_U3D u3d = PDFW_LoadU3DFromFile(pdf, filename);
  if (!u3d)
    return false;
  // No projection of a box is longer than its diagonal, so one scale does for every direction. On
  // a page of 595 × 842, a diagonal of 100 gives 5.95.
  const float scale = std::min(W, H) / R;
  if (vp)
    addViewEx(pdf, u3d, GkPlacement3D(GkCartPoint3D(), vp->placement.GetAxisX(), vp->placement.GetAxisY()), R,
              "Default", bkColor, scale, true);
  struct Fixed {
    const char* name;
    GkVector3D x, y;
  };
  // x and y are the right and up axes of each view and must be perpendicular unit vectors. In all
  // three isometric views x × y is (1, 1, 1)/√3; they differ in the axis that points up: Y, Z,
  // then X.
  const Fixed views[] = {
      {"Front", {1, 0, 0}, {0, 1, 0}},       {"Back", {-1, 0, 0}, {0, 1, 0}},
      {"Top", {1, 0, 0}, {0, 0, -1}},        {"Bottom", {1, 0, 0}, {0, 0, 1}},
      {"Left", {0, 0, 1}, {0, 1, 0}},        {"Right", {0, 0, -1}, {0, 1, 0}},
      {"Iso XYZ", {kP, 0, -kP}, {-kQ, kQ2, -kQ}}, {"Iso YZX", {-kP, kP, 0}, {-kQ, -kQ, kQ2}},
      {"Iso ZXY", {0, -kP, kP}, {kQ2, -kQ, -kQ}},
  };
  // Front becomes the default only without a caller's projection, so exactly one view is asked to
  // be the default.
  for (const Fixed& v : views)
    addViewEx(pdf, u3d, GkPlacement3D(centre, v.x, v.y), R, v.name, bkColor, scale,
              !vp && std::string_view(v.name) == "Front");
  PDFW_Rect rect{0, H, W, 0};
  PDFW_Page_Create3DAnnot(page, rect, u3d);
  return true;
}
