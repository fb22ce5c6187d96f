/*
 * Writes a contour, or a single curve, as one entity in the given block. Write looks at the
 * curve's segments and picks the form: a polyline built from the host's decomposition of the
 * object, or a spline built from the curve's NURBS form. Both forms gather their geometry before
 * they create the entity, then style it from the curve style and append it. The layer depends on
 * m_objType, so BeginWrite has to run first when that kind was left open.
 */
#include "ExpSampleItemContour.h"

#include "ExpSampleItemPolyline.h"
#include "ExpSampleItemSpline.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbPolyline.h>
#include <QV/Wrapper/OdDbSpline.h>
#include <gmk/GkContour.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/Math.h>
#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>

#include <memory>
#include <vector>

bool ExpSampleItemContour::NeedsSpline(const GkCurve& segment) {
  return segment.Family() == pt_PolyCurve && segment.Type() != pt_Polyline;
}

bool ExpSampleItemContour::GetParms(GkNurbs* pNurbs, LtDescriptor* ltDescr, std::ptrdiff_t& degree,
                                    bool& bRational, bool& bClosed, bool& bPeriodic, QVGeDoubleArray& knots,
                                    QVGeDoubleArray& weights, QVGePoint3dArray& controlPoints) const {
  return ExpSpline::NurbsParms(pNurbs, ltDescr, m_bInner, degree, bRational, bClosed, bPeriodic, knots, weights,
                               controlPoints);
}

bool ExpSampleItemContour::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  bool spline = false;
  if (const TaCurve* curve = TarvenObject_cast<TaCurve>(tvapi::ITarvenAPIObjectPtr(m_obj))) {
    if (const auto* contour = dynamic_cast<const GkContour*>(curve->GetCurve())) {
      // One such segment decides for all: if the second of three needs a spline, the third is not
      // looked at and the whole contour goes to WriteAsSpline.
      for (std::size_t i = 0; i < contour->GetSegmentsCount() && !spline; ++i)
        spline = NeedsSpline(*contour->GetSegment(i));
    } else if (curve->GetCurve()) {
      spline = NeedsSpline(*curve->GetCurve());
    }
  }
  return spline ? WriteAsSpline(pDb, pOuterBlock) : WriteAsPolyline(pDb, pOuterBlock);
}

bool ExpSampleItemContour::WriteAsPolyline(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  const TaCurve* curve = TarvenObject_cast<TaCurve>(tvapi::ITarvenAPIObjectPtr(m_obj));
  // Without a curve the style number is 0 and the polyline stays open.
  const int style = curve ? api_core::ConvertLbStyle(curve->GetStyle()) : 0;
  const bool closed = curve && curve->IsClosed();
  // The group is temporary, so the vertices are copied out of it before it is cleared and deleted
  // below.
  tvapi::IDrawingGroupPtr group =
      ExpObjectTool::DecomposeObj(tvapi::ITarvenAPIObjectPtr(m_obj), 5, Math::visualSag, ExpObjectTool::view_coord);
  if (!group)
    return false;
  // Decided before the entity is made: one never appended stays behind.
  const std::vector<ExpSampleItemPolyline::Vertex> vertices = ExpSampleItemPolyline::VerticesOf(group, closed);
  // The host's parts go on every path.
  group->Clear(true);
  LibFunc::DeleteObj(tvapi::IAPIObjectPtr(group));
  OdDbObjectId linetype, layer;
  if (vertices.empty() || !pOuterBlock || !GetLinetypeAndLayer(pDb, style, linetype, layer))
    return false;
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  if (!polyline)
    return false;
  polyline->setDatabaseDefaults(pDb.get(), false);
  OdDbEntityPtr entity(polyline.get());
  SetLinetypeAndLayer(entity, linetype, layer);
  SetEntityColor(entity, style, true);
  // The qualified call bypasses overrides of this virtual method, while the spline path reaches it
  // virtually through CreateStyledSpline.
  ExpSampleItemCurve::SetEntityLineweight(entity, style);
  // Inserting at numVerts() appends, which keeps the order of the vertices. A bulge is the tangent
  // of a quarter of the arc's angle: 0 for a straight piece, 1 for a half circle.
  for (const ExpSampleItemPolyline::Vertex& vertex : vertices)
    polyline->addVertexAt(polyline->numVerts(), QVGePoint2d(vertex.x, vertex.y), vertex.bulge, -1, -1, 0);
  polyline->setClosed(closed);
  return pOuterBlock->appendOdDbEntity(entity.get()).isValid();
}

bool ExpSampleItemContour::WriteAsSpline(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  LtDescriptor* descriptor = m_obj ? LibCECoreFunc::GetObjectDescriptor(m_obj) : nullptr;
  if (descriptor && descriptor->GetDescrType() != dtObject2D)
    descriptor = nullptr;
  const TaCurve* curve = descriptor ? dynamic_cast<TaCurve*>(descriptor->GetMdViewObj()) : nullptr;
  if (!curve || !curve->GetCurve() || !pOuterBlock)
    return false;
  const int style = api_core::ConvertLbStyle(curve->GetStyle());
  // The view object lasts only until the descriptor is asked again.
  std::unique_ptr<GkNurbs> nurbs(curve->GetCurve()->NurbsCurve());
  std::ptrdiff_t degree = 0;
  bool rational = false, closed = false, periodic = false;
  QVGeDoubleArray knots, weights;
  QVGePoint3dArray points;
  // The spline's data is complete before CreateStyledSpline runs, so a failure here leaves no
  // unappended entity behind.
  if (!GetParms(nurbs.get(), descriptor, degree, rational, closed, periodic, knots, weights, points))
    return false;
  OdDbSplinePtr spline = CreateStyledSpline(pDb, style);
  if (!spline)
    return false;
  OdDbEntityPtr entity(spline.get());
  ExpSpline::SetNurbsData(*spline, int(degree), rational, closed, periodic, points, knots, weights);
  return pOuterBlock->appendOdDbEntity(entity.get()).isValid();
}
