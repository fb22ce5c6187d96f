// The polyline converters: lightweight polylines, old-style 2D and 3D
// polylines. Polylines without widths become one Tarven curve; widths go
// through the colouring builder, which makes styles, hatches or colourings.
#include "ACADRead/acadObj1.h"

#include "ACADRead/ColoringBuilderFromPolyline.h"
#include "ACADRead/InfoReport.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ImpApp.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Wrapper/OdDb2dPolyline.h>
#include <QV/Wrapper/OdDb2dVertex.h>
#include <QV/Wrapper/OdDb3dPolyline.h>
#include <QV/Wrapper/OdDb3dPolylineVertex.h>
#include <QV/Wrapper/OdDbObjectIterator.h>
#include <QV/Wrapper/OdDbPolyline.h>

#include <tarven3d/DXFConverter.h>
#include <tarven3d/DXFEntities.h>

#include <gmk/GkArc.h>
#include <gmk/GkColor.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkLine.h>
#include <gmk/GkPlacement.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/Math.h>

#include <cmath>
#include <memory>

namespace {

constexpr uint32_t kNoColor = 0xFFFFFFFF;

// Kernel segments of a polyline for the 3D back end, which keeps copies.
using Segments = PArray<DXFPolyline::DXFSegment>;

void addSegment(Segments& segments, GkCurve* made, double startWidth, double endWidth) {
  std::unique_ptr<GkCurve> curve(made);
  if (curve && !curve->IsDegenerate(Math::LengthEps))
    segments.Add(new DXFPolyline::DXFSegment(*curve, startWidth, endWidth));
}

constexpr double kDegenerateSpline = 1e-6;
constexpr int kQuadraticOrder = 3;
constexpr int kCubicOrder = 4;

// The vertices of an old-style polyline, in order.
template <class TVertex, class TPolyline, class F>
void forEachVertex(const TPolyline& pl, F&& f) {
  OdDbObjectIteratorPtr it = pl.vertexIterator();
  if (it.isNull())
    return;
  for (it->start(); !it->done(); it->step()) {
    OdSmartPtr<OdDbEntity> entity = it->entity();
    if (auto* vertex = dynamic_cast<TVertex*>(entity.get()))
      f(*vertex);
  }
}

// The placement of a planar polyline for the 3D back end: the wrapper's
// current axes, at the plane's origin.
GkPlacement3D placementAt(const SLWrapperLT& wrapper, const QVGePoint3d& origin) {
  GkPlacement3D placement;
  placement.Transform(wrapper.CurrentMatrix());
  placement.SetOrigin(wrapper.ConvertPoint3D(origin, true));
  return placement;
}

GkVector3D extrusion(const SLWrapperLT& wrapper, double thickness) {
  GkVector3D direction = wrapper.ConvertVector3D(QVGeVector3d(0, 0, 1), true);
  direction *= thickness;
  return direction;
}

// The wrapper's current matrix turns the sheet over.
bool isMirroring(const SLWrapperLT& libtool) { return libtool.ConvertMatrix3D(libtool.CurrentMatrix()).det() < 0; }

// The sheet's view of a lightweight polyline without widths: a segment, a
// polyline or a single open arc; null when it is none of these.
tvapi::IAPIObjectPtr plainCurve(const OdDbPolyline& pl, const OdDbPolyline_Dumper& dumper, bool transform) {
  SLWrapperLT& libtool = *dumper.libtool;
  const unsigned count = pl.numVerts();
  if (pl.isOnlyLines()) {
    GkCurve* curve = nullptr;
    if (count == 2) {
      QVGePoint3d start, end;
      pl.getStartPoint(start);
      pl.getEndPoint(end);
      curve = new GkLineSegment(libtool.ConvertPt3DTo2D(start, transform), libtool.ConvertPt3DTo2D(end, transform));
    } else {
      SArray<GkCartPoint> points(count);
      for (unsigned i = 0; i < count; ++i) {
        QVGePoint3d point;
        if (pl.getPointAt(i, point) == 0)
          points.Add(libtool.ConvertPt3DTo2D(point, transform));
      }
      curve = new GkPolyline(points, pl.isClosed());
    }
    return tvapi::IAPIObjectPtr(SLWrapperLT::CreateCurve2D(curve, dumper.m_id.value, dumper.m_bLibtoolStyle));
  }
  if (count != 2 || pl.segType(0) != QVDbPolyline::kArc ||
      (pl.segType(1) != QVDbPolyline::kPoint && pl.segType(1) != QVDbPolyline::kEmpty))
    return nullptr;
  QVGeCircArc3d arc3d;
  if (pl.getArcSegAt(0, arc3d) != 0)
    return nullptr;
  std::unique_ptr<GkArc3D> arc(dumper.Create3DArc(
      libtool.ConvertPoint3D(arc3d.center(), false), libtool.ConvertPoint3D(arc3d.startPoint(), false),
      libtool.ConvertPoint3D(arc3d.endPoint(), false), libtool.ConvertVector3D(arc3d.normal(), false), 1));
  if (!arc)
    return nullptr;
  GkCurve* flat = libtool.GetMapCurve3D(*arc, transform);
  if (!flat)
    return nullptr;
  return tvapi::IAPIObjectPtr(SLWrapperLT::CreateCurve2D(flat, dumper.m_id.value, false));
}

}  // namespace

void OdDbEntity_Dumper::SetColor(DXFEntity& e) const {
  if (m_rgbColor == kNoColor)
    return;
  GkAttributeContainer attributes;
  attributes.SetSimpleAttribute(GkColor(m_rgbColor));
  e.SetAttributes(attributes);
}

GkCurve* OdDbPolyline_Dumper::LineSeg2DToCurve2D(const QVGeLineSeg2d& seg) {
  const QVGePoint2d start = seg.startPoint(), end = seg.endPoint();
  return new GkLineSegment(GkCartPoint(start.x, start.y), GkCartPoint(end.x, end.y));
}

GkCurve* OdDbPolyline_Dumper::CircArc2DToCurve2D(const QVGeCircArc2d& arc) {
  QVGePoint2d start, end;
  try {
    start = arc.startPoint();
    end = arc.endPoint();
  } catch (const std::exception&) {
    return nullptr;
  }
  const QVGePoint2d centre = arc.center();
  auto curve = std::make_unique<GkArc>();
  if (!curve->Init(GkCartPoint(centre.x, centre.y), arc.radius(), GkCartPoint(start.x, start.y),
                   GkCartPoint(end.x, end.y), arc.isClockWise()))
    return nullptr;
  return curve.release();
}

tvapi::IAPIObjectPtr OdDbPolyline_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  tvapi::IAPIObjectPtr result;
  auto* pl = dynamic_cast<OdDbPolyline*>(&ent);
  // The facade gives the vertices in world coordinates, elevation and
  // normal applied: the plane is the sheet's.
  if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1)) && pl) {
    record(ent, transform, false);
    if (std::fabs(pl->getConstantWidth()) < Math::metricRegion && !pl->hasWidth() && libtool)
      result = plainCurve(*pl, *this, transform);
    if (!result && libtool && tuning) {
      SArray<int> indices;
      std::unique_ptr<GkCurve> made(ExplodeAndCreate2DContour(*pl, transform, &indices));
      auto* contour = dynamic_cast<GkContour*>(made.get());
      if (contour) {
        ColoringBuilderFromPolyline builder(*contour, int32_t(GetEntityACI()), m_id, IsLibtoolStyle(), *tuning,
                                            *libtool);
        const bool mirrored = isMirroring(*libtool);
        QVGeMatrix2d flat;
        if (mirrored) {
          QVGeVector3d normal(0, 0, 1);
          double elevation = 0;
          flat = libtool->ConvertMatrix3D(libtool->CurrentMatrix()).convertToLocal(normal, elevation);
        }
        const bool widths = pl->hasWidth();
        const double constant = pl->getConstantWidth();
        for (int index : indices) {
          const unsigned i = unsigned(index);
          bool cw = false;
          if (pl->segType(i) == QVDbPolyline::kArc) {
            QVGeCircArc2d arc;
            if (pl->getArcSegAt(i, arc) == 0) {
              if (mirrored)
                arc.transformBy(flat);
              cw = arc.isClockWise();
            }
          }
          double start = constant, end = constant;
          if (widths)
            pl->getWidthsAt(i, start, end);
          if (start == 0 && end == 0)
            start = end = CalcLineWeight(ent);
          builder.AddSegmentParam(start, end, cw);
        }
        result = builder.SetPolyToModel();
      }
    }
  }
  EndSetToModel(result, ent, true);
  return result;
}

void OdDbPolyline_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  auto* pl = dynamic_cast<OdDbPolyline*>(&ent);
  if (!pl || !PrepareSetTo3DModel(ent, pl->normal()))
    return;
  record(ent, transform, true);
  Segments segments;
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    GkCurve* curve = nullptr;
    if (pl->segType(i) == QVDbPolyline::kLine) {
      QVGeLineSeg2d line;
      if (pl->getLineSegAt(i, line) == 0)
        curve = LineSeg2DToCurve2D(line);
    } else if (pl->segType(i) == QVDbPolyline::kArc) {
      QVGeCircArc2d arc;
      if (pl->getArcSegAt(i, arc) == 0)
        curve = CircArc2DToCurve2D(arc);
    }
    double start = 0, end = 0;
    pl->getWidthsAt(i, start, end);
    addSegment(segments, curve, start, end);
  }
  SLWrapperLT* wrapper = ifcGetData ? ifcGetData->GetLibtool() : nullptr;
  DXFConverter* converter = Get3DConverter();
  if (wrapper && converter && !segments.IsEmpty()) {
    DXFPolyline polyline(segments, pl->isClosed(), placementAt(*wrapper, QVGePoint3d(0, 0, pl->elevation())),
                         extrusion(*wrapper, pl->thickness()));
    SetColor(polyline);
    polyline.Convert(*converter);
  }
  EndSetTo3DModel(ent);
}
