/*
 * Turns a curve into one lightweight polyline by having the host break it into segments and arcs,
 * and storing each arc as a bulge on the vertex where it starts. Write reads style and closedness,
 * asks for the parts, passes them to WriteGroup and then frees them. WriteGroup gets the vertices
 * from VerticesOf, which calls Bulge for partial arcs, and creates the entity only once vertices,
 * linetype and layer are known to be there.
 */
#include "ExpSampleItemPolyline.h"

#include "ExpParam/ExpDXFDWGSettingsBase.h"
#include "ExpParam/ExpSettingsBase.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <gmk/Math.h>
#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>

#include <cmath>

namespace {

double normalisedDegrees(double degrees) { return gmk::NormalizeAngle(degrees * Math::DEGRAD) * Math::RADDEG; }

}  // namespace

// A bulge is the tangent of a quarter of the signed sweep. Both angles are first brought into one
// turn; when the arc crosses zero, the sweep is rebuilt by setting one end to 0. Counterclockwise
// 270 to 0 becomes 0 to 90, so tan(22.5°) is about 0.414; clockwise 0 to 90 becomes 270 to 0, so
// tan(-67.5°) is about -2.414. Equal angles give 0, so a full turn must be handled by the caller.
double ExpSampleItemPolyline::Bulge(double angle1, double angle2, bool clockwise) {
  const double s = normalisedDegrees(angle1), e = normalisedDegrees(angle2);
  double start = s, end = e;
  if (clockwise) {
    if (e > s) {
      start = s + (360 - e);
      end = 0;
    }
  } else if (s > e) {
    end = e + (360 - s);
    start = 0;
  }
  double bulge = std::tan((end - start) / 4 * Math::DEGRAD);
  // Rounding in the angles can leave a half circle slightly off 45° here, so values within 0.001
  // of 1 are snapped, keeping the sign.
  if (std::fabs(1 - std::fabs(bulge)) <= 0.001)
    bulge = bulge < 0 ? -1.0 : 1.0;
  return bulge;
}

std::vector<ExpSampleItemPolyline::Vertex> ExpSampleItemPolyline::VerticesOf(const tvapi::IDrawingGroupPtr& group,
                                                                            bool closed) {
  std::vector<Vertex> vertices;
  if (!group)
    return vertices;
  const std::vector<tvapi::IDrawingObjectPtr> parts = group->GetObjects({tvapi::tvAllObj});
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    TVAPIPtrCSWarper sheet{tvapi::IAPIObjectPtr(parts[i])};
    if (tvapi::ILineSegmentPtr segment{parts[i]}) {
      // Only the start is stored, because the next part's start serves as this part's end. On a
      // closed curve the closing edge of the polyline stands in for the last end point.
      vertices.push_back({segment->GetX1(), segment->GetY1(), 0});
      if (last && !closed)
        vertices.push_back({segment->GetX2(), segment->GetY2(), 0});
    } else if (tvapi::IArcPtr arc{parts[i]}) {
      const double xc = arc->GetXc(), yc = arc->GetYc(), r = arc->GetRadius();
      const double a1 = arc->GetAngle1(), a2 = arc->GetAngle2();
      const bool clockwise = arc->GetDirection();
      const auto at = [&](double degrees, double bulge) {
        vertices.push_back(
            {xc + r * std::cos(degrees * Math::DEGRAD), yc + r * std::sin(degrees * Math::DEGRAD), bulge});
      };
      // Compared after normalising, so 0 and 360 count as the same direction and the arc as a full
      // turn.
      if (std::fabs(normalisedDegrees(a1) - normalisedDegrees(a2)) <= Math::AngleEps * Math::RADDEG) {
        // Bulge 0 would collapse the circle into a point.
        const double half = clockwise ? -1.0 : 1.0;
        at(a1, half);
        // The second vertex lies opposite the first, in the direction of travel: a clockwise
        // circle from 30° gets vertices at 30° and -150°, both with bulge -1.
        at(a1 + 180 * half, half);
      } else {
        at(a1, Bulge(a1, a2, clockwise));
      }
      if (last && !closed)
        at(a2, 0);
    }
  }
  return vertices;
}

bool ExpSampleItemPolyline::WriteGroup(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock,
                                       const tvapi::IDrawingGroupPtr& group, int style, bool closed,
                                       bool ownWeight) {
  // Decided before the entity is made: one never appended stays behind.
  const std::vector<Vertex> vertices = VerticesOf(group, closed);
  OdDbObjectId linetype, layer;
  if (vertices.empty() || !pOuterBlock || !GetLinetypeAndLayer(pDb, style, linetype, layer))
    return false;
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  if (!polyline)
    return false;
  OdDbEntityPtr entity(polyline.get());
  SetLinetypeAndLayer(entity, linetype, layer);
  SetEntityColor(entity, style, true);
  // The unqualified call is virtual and sets the width of the polyline; the qualified one
  // deliberately bypasses that override.
  if (ownWeight)
    SetEntityLineweight(entity, style);
  else
    ExpSampleItemCurve::SetEntityLineweight(entity, style);
  for (const Vertex& vertex : vertices)
    polyline->addVertexAt(polyline->numVerts(), QVGePoint2d(vertex.x, vertex.y), vertex.bulge, -1, -1, 0);
  polyline->setClosed(closed);
  return pOuterBlock->appendOdDbEntity(entity.get()).isValid();
}

bool ExpSampleItemPolyline::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  // Read before the decomposition: the host's view object lasts only until
  // its descriptor is asked again.
  const TaCurve* curve = TarvenObject_cast<TaCurve>(tvapi::ITarvenAPIObjectPtr(m_obj));
  const int style = curve ? api_core::ConvertLbStyle(curve->GetStyle()) : 0;
  const bool closed = curve && curve->IsClosed();
  tvapi::IDrawingGroupPtr group =
      ExpObjectTool::DecomposeObj(tvapi::ITarvenAPIObjectPtr(m_obj), 5, Math::visualSag, ExpObjectTool::view_coord);
  // Nothing has been created for the drawing yet, and there is no group to free.
  if (!group)
    return false;
  const bool written = WriteGroup(pDb, pOuterBlock, group, style, closed, true);
  // The host's parts go on every path.
  group->Clear(true);
  LibFunc::DeleteObj(tvapi::IAPIObjectPtr(group));
  return written;
}

bool ExpSampleItemPolyline::SetEntityLineweight(OdDbEntityPtr& pEntity, int nStyle) {
  const ExpSettingsBase* settings = m_pSettingsContainer ? m_pSettingsContainer->GetSettings() : nullptr;
  // A missing container or missing settings count as the option being off, which is still success.
  if (!settings || !settings->GetSettingsDXFDWG().GetExportLineWeight())
    return true;
  tvapi::ICurveStylePtr style = LibFunc::GetCurveStyle(nStyle);
  OdDbPolylinePtr polyline = OdDbPolyline::cast(pEntity.get());
  if (style && polyline)
    polyline->setConstantWidth(style->GetWidth());
  return true;
}
