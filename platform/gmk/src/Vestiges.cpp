/*
 * Produces the flat drawing of solids for a view: GetVestiges projects silhouettes of curved faces
 * and polygons of edges into the view plane and gathers them in a GkVEFVestiges. A call is first
 * recorded with the testing script, and a script that supplies vestiges replaces the computation.
 * Results nest: the result holds face and edge vestiges, a face vestige holds curve vestiges, and
 * those hold the projected polylines. The getters append the held pointers to the caller's array.
 */
#include <gmk/GkVestiges.h>

#include <gmk/testing/GmkScript.h>

#include <gmk/GkCurves3D.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/Math.h>

#include "acis/AcisItems.h"

// Keeps the address of the solid, not a copy, so the solid must outlive the lump. The matrix is
// copied.
GkLump::GkLump(const GkSolid& solid, const GkMatrix3D& matrix, unsigned int flags, unsigned long name, bool flag)
    : m_solid(&solid), m_matrix(matrix), m_flags(flags), m_name(name), m_flag(flag) {
  gmk::testing::Script::Record("GkLump", &solid, {double(flags), double(name), flag ? 1.0 : 0.0,
                                                  matrix.IsIdentity() ? 1.0 : 0.0});
}

// Passes on the stored pointers without duplicating the curves, and does not empty the array
// first.
void GkCurveVestige::GetVisibleCurves(RPArray<GkCurve>& curves) const {
  for (GkCurve* curve : m_visible)
    curves.Add(curve);
}

void GkCurveVestige::GetHiddenCurves(RPArray<GkCurve>& curves) const {
  for (GkCurve* curve : m_hidden)
    curves.Add(curve);
}

void GkFaceVestige::GetCurveVestiges(RPArray<GkCurveVestige>& vestiges) const {
  for (GkCurveVestige* vestige : m_vestiges)
    vestiges.Add(vestige);
}

void GkVEFVestiges::GetFaceVestiges(RPArray<GkFaceVestige>& vestiges) const {
  for (GkFaceVestige* vestige : m_faces)
    vestiges.Add(vestige);
}

void GkVEFVestiges::GetEdgeVestiges(RPArray<GkCurveVestige>& vestiges) const {
  for (GkCurveVestige* vestige : m_edges)
    vestiges.Add(vestige);
}

int GetVestiges(const GkPlacement3D& view, double perspective, const RPArray<GkLump>& lumps,
                const GkProjectionsObjects&, GkVEFVestiges& result, const GkMapVisibilityMode& mode,
                unsigned int mathVersion, bool flag, const RPArray<GkLumpCube>* cubes) {
  const GkCartPoint3D& o = view.GetOrigin();
  const GkVector3D& x = view.GetAxisX();
  const GkVector3D& y = view.GetAxisY();
  const GkVector3D& z = view.GetAxisZ();
  // The order of these numbers is what a reader of the record relies on: origin, three axes,
  // perspective, lump count, mode flags, reserved word, math version, flag, and 1 or 0 for whether
  // cubes were given.
  std::vector<double> values = {o.x, o.y, o.z, x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z, perspective,
                                double(lumps.Count())};
  for (bool f : mode.flags)
    values.push_back(f ? 1 : 0);
  values.push_back(double(mode.reserved));
  values.push_back(double(mathVersion));
  values.push_back(flag ? 1 : 0);
  values.push_back(cubes ? 1 : 0);
  gmk::testing::Script::Record("GetVestiges", nullptr, std::move(values));
  // Recording happens before this test, so scripted and computed calls both leave a record.
  if (const auto& script = gmk::testing::Script::Vestiges()) {
    script(view, lumps, result);
    return 0;
  }
  // Hidden lines are not removed: the outline of every curved face and
  // every edge of an ACIS solid project as seen.
  GkVector3D direction = z;
  direction.Normalize();
  for (const GkLump* lump : lumps) {
    // A lump whose solid is not an AcisSolid adds nothing to the result.
    const auto* solid = dynamic_cast<const gmk_acis::AcisSolid*>(&lump->GetSolid());
    if (solid == nullptr)
      continue;
    RPArray<GkFace> faces;
    solid->GetFaces(faces);
    for (const GkFace* face : faces) {
      const auto* surface = dynamic_cast<const gmk_acis::AcisSurface*>(face->GetSurface());
      // The face vestige is created only after these tests, so a face without an ACIS surface, or
      // whose silhouette fails or is empty, leaves no empty vestige behind.
      PArray<GkCurve3D> outline;
      if (surface == nullptr ||
          !surface->model().silhouette(surface->body(), surface->face(), direction, outline,
                                       surface->placed() * lump->GetMatrix()) ||
          outline.Count() == 0)
        continue;
      auto* vestige = new GkFaceVestige;
      for (const GkCurve3D* curve : outline) {
        SArray<GkCartPoint3D> stepped;
        curve->GetPoints(stepped, Math::visualSag);
        SArray<GkCartPoint> points;
        // PointInto gives the point in the view's own axes, and XY drops the depth.
        for (std::size_t i = 0; i < stepped.Count(); ++i)
          points.Add(view.PointInto(stepped[i]).XY());
        auto* curveVestige = new GkCurveVestige;
        curveVestige->AddVisible(new GkPolyline(points));
        vestige->AddCurveVestige(curveVestige);
      }
      result.AddFaceVestige(vestige);
    }
    std::vector<std::vector<GkCartPoint3D>> edges;
    solid->EdgePolygons(Math::visualSag, Math::deviateSag, edges);
    for (const std::vector<GkCartPoint3D>& edge : edges) {
      SArray<GkCartPoint> points;
      // Takes the point by value because Transform changes it in place; the polygon itself stays
      // in the solid's coordinates.
      for (GkCartPoint3D p : edge) {
        p.Transform(lump->GetMatrix());
        points.Add(view.PointInto(p).XY());
      }
      auto* vestige = new GkCurveVestige;
      vestige->AddVisible(new GkPolyline(points));
      result.AddEdgeVestige(vestige);
    }
  }
  return 0;
}

void CalculatePolygon(const GkCurve& curve, GkPolygon& polygon, double sag) {
  // The curve is stepped into a separate array, and the polygon's earlier content is replaced.
  SArray<GkCartPoint> points;
  curve.GetPoints(points, sag);
  polygon = GkPolygon(points);
}
