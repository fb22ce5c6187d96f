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
#include <gmk/GkMatrix.h>
#include <gmk/GkPlacement.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/Math.h>

#include <cmath>
#include <memory>

namespace {

// Kernel segments of a polyline for the 3D back end, which keeps copies.
using Segments = PArray<DXFPolyline::DXFSegment>;

// Takes ownership of `made` and frees it on return, so the segment must hold its own copy of the
// curve. A null curve or one shorter than the length tolerance is dropped, so callers pass on the
// result of a failed conversion unchecked.
void addSegment(Segments& segments, GkCurve* made, double startWidth, double endWidth) {
  std::unique_ptr<GkCurve> curve(made);
  if (curve && !curve->IsDegenerate(Math::LengthEps))
    segments.Add(new DXFPolyline::DXFSegment(*curve, startWidth, endWidth));
}

constexpr double kDegenerateSpline = 1e-6;
// An order is the degree plus one: a quadratic spline has order 3, a cubic one order 4.
constexpr int kQuadraticOrder = 3;
constexpr int kCubicOrder = 4;

// The vertices of an old-style polyline, in order.
template <class TVertex, class TPolyline, class F>
void forEachVertex(const TPolyline& pl, F&& f) {
  // A null iterator means no callback at all, so callers must cope with lists that stay empty.
  OdDbObjectIteratorPtr it = pl.vertexIterator();
  if (it.isNull())
    return;
  for (it->start(); !it->done(); it->step()) {
    // The smart pointer holds the entity just for this round. The callback gets a reference that
    // ends with it and has to copy out what it needs, as the lambdas here do.
    OdSmartPtr<OdDbEntity> entity = it->entity();
    // Entities of another class met on the way are passed over without notice.
    if (auto* vertex = dynamic_cast<TVertex*>(entity.get()))
      f(*vertex);
  }
}

// Where a planar polyline stands for the 3D back end. The wrapper's
// current matrix takes the point (x, y) of the polyline's own coordinates,
// at its elevation, to origin + x·X + y·Y; the placement is the plane of X
// and Y at that origin with axes at right angles, and the segments are
// taken into its coordinates, so that a block that scales or stretches the
// polyline scales or stretches them (an arc stretched becomes the arc of
// an ellipse), and widths grow as the plane's areas do.
class PolylinePlane {
 public:
  // Expects the wrapper's matrix to be prepared for the entity already, since the images of the
  // axes and of the origin are taken from it here.
  PolylinePlane(const SLWrapperLT& wrapper, const QVGePoint3d& origin) {
    const GkVector3D x = wrapper.ConvertVector3D(QVGeVector3d(1, 0, 0), true);
    const GkVector3D y = wrapper.ConvertVector3D(QVGeVector3d(0, 1, 0), true);
    GkVector3D u = x;
    const double lx = u.Length();
    // Gram-Schmidt: the part of Y along X is taken off, which leaves v at right angles to u. With
    // X = (2,0,0) and Y = (1,3,0), v becomes (0,3,0). A zero X makes this division meaningless,
    // but then the test on lx below fails first and v is not used.
    GkVector3D v = y - u * (y.Dot(u) / (lx * lx));
    // The length of v is measured against that of Y, so the test asks whether X and Y are nearly
    // parallel, not whether the block is small. Normalize runs inside the condition and leaves u
    // and v as unit vectors for the placement.
    if (lx > Math::lengthEpsilon && u.Normalize() && v.Length() > Math::lengthEpsilon * y.Length() && v.Normalize()) {
      m_placement = GkPlacement3D(wrapper.ConvertPoint3D(origin, true), u, v);
      // The images of the axes written in the placement's unit axes: X is (a, b) and Y is (c, d).
      // For X = (2,0,0) and Y = (1,3,0) this gives a = 2, b = 0, c = 1, d = 3.
      const double a = x.Dot(u), b = x.Dot(v), c = y.Dot(u), d = y.Dot(v);
      // A turn alone (the plane of an extrusion, a rotated block) keeps the
      // segments as they are, to the last bit.
      constexpr double kSameSize = 1e-14;
      m_stretched = std::fabs(a - 1) > kSameSize || std::fabs(b) > kSameSize || std::fabs(c) > kSameSize ||
                    std::fabs(d - 1) > kSameSize;
      if (m_stretched) {
        // Row 0 holds the image of X and row 1 that of Y, so points are multiplied as row vectors.
        // Swapping the indices would transpose the matrix and shear the segments the wrong way.
        m_inPlane.Set(0, 0, a);
        m_inPlane.Set(0, 1, b);
        m_inPlane.Set(1, 0, c);
        m_inPlane.Set(1, 1, d);
        // The square root of the area factor is one length factor for both directions. Scales of 2
        // and 3 give an area factor of 6 and widths times about 2.449; an even scale of 2 gives
        // exactly 2. A mirror makes the determinant negative, hence the absolute value.
        m_widths = std::sqrt(std::fabs(a * d - b * c));
      }
    } else {
      // Collapsed: the current axes, the segments as they are.
      m_placement.Transform(wrapper.CurrentMatrix());
      // The origin is set after the transform because that has put the matrix's own origin there,
      // while the polyline starts at `origin`, which carries its elevation.
      m_placement.SetOrigin(wrapper.ConvertPoint3D(origin, true));
    }
  }
  const GkPlacement3D& Placement() const { return m_placement; }
  // The segments in the placement's coordinates.
  Segments Placed(const Segments& segments) const {
    Segments placed;
    for (const DXFPolyline::DXFSegment* segment : segments) {
      // Works on a duplicate, so the caller's segments keep their own coordinates. The duplicate
      // is freed at the end of the round, after the new segment has been made from it.
      std::unique_ptr<GkCurve> curve(segment->Curve().Duplicate());
      if (m_stretched)
        curve->Transform(m_inPlane);
      // m_widths stays 1 unless the plane is stretched, so this product leaves the widths
      // unchanged for a mere turn and for the collapsed case.
      placed.Add(new DXFPolyline::DXFSegment(*curve, segment->StartWidth() * m_widths,
                                             segment->EndWidth() * m_widths));
    }
    return placed;
  }

 private:
  GkPlacement3D m_placement;
  GkMatrix m_inPlane;
  bool m_stretched = false;
  double m_widths = 1;
};

GkVector3D extrusion(const SLWrapperLT& wrapper, double thickness) {
  // The unit normal is converted first and then multiplied, so a scale along Z counts too: a
  // thickness of 5 under a Z scale of 2 gives a vector of length 10. Thickness 0 gives the zero
  // vector, and a negative one points the other way.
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
    // Two vertices make a plain segment whatever the closed flag says, since a straight way back
    // would just retrace it.
    if (count == 2) {
      QVGePoint3d start, end;
      pl.getStartPoint(start);
      pl.getEndPoint(end);
      curve = new GkLineSegment(libtool.ConvertPt3DTo2D(start, transform), libtool.ConvertPt3DTo2D(end, transform));
    } else {
      SArray<GkCartPoint> points(count);
      for (unsigned i = 0; i < count; ++i) {
        QVGePoint3d point;
        // A vertex that cannot be read is left out, and its neighbours are then joined directly.
        if (pl.getPointAt(i, point) == 0)
          points.Add(libtool.ConvertPt3DTo2D(point, transform));
      }
      curve = new GkPolyline(points, pl.isClosed());
    }
    return tvapi::IAPIObjectPtr(SLWrapperLT::CreateCurve2D(curve, dumper.m_id.value, dumper.m_bLibtoolStyle));
  }
  // A lone open arc has two vertices, with an arc on the first and no real segment on the second.
  // A closed pair has a line or arc there as well, gets null here, and goes on to the contour in
  // SetToModel.
  if (count != 2 || pl.segType(0) != QVDbPolyline::kArc ||
      (pl.segType(1) != QVDbPolyline::kPoint && pl.segType(1) != QVDbPolyline::kEmpty))
    return nullptr;
  QVGeCircArc3d arc3d;
  if (pl.getArcSegAt(0, arc3d) != 0)
    return nullptr;
  // The arc is built from unconverted coordinates (false), because GetMapCurve3D below applies the
  // matrix. Converting here too would apply it twice.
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

GkCurve* OdDbPolyline_Dumper::LineSeg2DToCurve2D(const QVGeLineSeg2d& seg) {
  const QVGePoint2d start = seg.startPoint(), end = seg.endPoint();
  return new GkLineSegment(GkCartPoint(start.x, start.y), GkCartPoint(end.x, end.y));
}

// Returns a new curve that the caller owns, or null when the end points cannot be had or the
// kernel refuses the arc. SetTo3DModel hands either outcome to addSegment, which skips the null.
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
    // The direct way is tried first and needs both tests: no constant width and no width on a
    // vertex. If plainCurve returns null, for example for a mix of lines and arcs, the contour
    // below takes over.
    if (std::fabs(pl->getConstantWidth()) < Math::metricRegion && !pl->hasWidth() && libtool)
      result = plainCurve(*pl, *this, transform);
    if (!result && libtool && tuning) {
      // Filled by the explosion with the polyline segment number behind the contour's segments.
      // The loop below reads types and widths through it, since contour positions and vertex
      // numbers need not agree.
      SArray<int> indices;
      std::unique_ptr<GkCurve> made(ExplodeAndCreate2DContour(*pl, transform, &indices));
      // A view into `made`, which keeps ownership. The builder works on this contour by reference,
      // so `made` has to stay alive until SetPolyToModel has run.
      auto* contour = dynamic_cast<GkContour*>(made.get());
      if (contour) {
        ColoringBuilderFromPolyline builder(*contour, int32_t(GetEntityACI()), m_id, IsLibtoolStyle(), *tuning,
                                            *libtool);
        // A mirror reverses the sense of an arc: a counterclockwise one becomes clockwise under x
        // to -x. The contour is already transformed, so the sense given to the builder must be
        // that of the mirrored arc. A rotation or even scale leaves it alone.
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
            // If the arc cannot be read, cw stays false and the segment is still added, which
            // keeps the builder's parameters in step with the contour's segments.
            if (pl->getArcSegAt(i, arc) == 0) {
              if (mirrored)
                arc.transformBy(flat);
              cw = arc.isClockWise();
            }
          }
          // The constant width holds unless vertices carry their own, in which case getWidthsAt
          // overwrites both ends.
          double start = constant, end = constant;
          if (widths)
            pl->getWidthsAt(i, start, end);
          // Replaced by the line weight when both ends are zero. A taper from 0 to 5 is a real
          // shape and keeps its pointed end.
          if (start == 0 && end == 0)
            start = end = CalcLineWeight(ent);
          builder.AddSegmentParam(start, end, cw);
        }
        result = builder.SetPolyToModel();
      }
    }
  }
  // Reached on every path, also when the preparation refused the entity or nothing was made;
  // `result` is null then.
  EndSetToModel(result, ent, true);
  return result;
}

void OdDbPolyline_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  auto* pl = dynamic_cast<OdDbPolyline*>(&ent);
  // The polyline's normal goes into the preparation because the segments below are read as flat 2D
  // data in its own plane; the wrapper's matrix has to bring them back into space.
  if (!pl || !PrepareSetTo3DModel(ent, pl->normal()))
    return;
  record(ent, transform, true);
  Segments segments;
  // Runs over all vertices, including the last. A segment type other than line or arc leaves
  // `curve` null, and addSegment then adds nothing for it.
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
  // Without a wrapper, a converter or a usable segment nothing is converted, but EndSetTo3DModel
  // below still closes what PrepareSetTo3DModel began.
  if (wrapper && converter && !segments.IsEmpty()) {
    const PolylinePlane plane(*wrapper, QVGePoint3d(0, 0, pl->elevation()));
    const Segments placed = plane.Placed(segments);
    DXFPolyline polyline(placed, pl->isClosed(), plane.Placement(), extrusion(*wrapper, pl->thickness()));
    SetColor(polyline);
    polyline.Convert(*converter);
  }
  EndSetTo3DModel(ent);
}

tvapi::IAPIObjectPtr OdDb2dPolyline_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  tvapi::IAPIObjectPtr result;
  auto* pl = dynamic_cast<OdDb2dPolyline*>(&ent);
  // The type falls back to a simple polyline when the cast fails. That keeps `spline` false, so
  // pl->normal() in the next condition is not evaluated on a null pointer.
  const OdDb::Poly2dType type = pl ? pl->polyType() : OdDb::k2dSimplePoly;
  const bool spline = type == OdDb::k2dQuadSplinePoly || type == OdDb::k2dCubicSplinePoly;
  if (PrepareSetToModel(ent, spline ? pl->normal() : QVGeVector3d(0, 0, 1)) && pl) {
    record(ent, transform, false);
    if (spline) {
      SArray<GkCartPoint3D> control;
      const double elevation = pl->elevation();
      forEachVertex<OdDb2dVertex>(*pl, [&](const OdDb2dVertex& v) {
        // The control points are taken unconverted and set to the polyline's elevation, since the
        // mapping at the end of this branch applies the matrix to the whole curve.
        GkCartPoint3D point = libtool->ConvertPoint3D(v.position(), false);
        point.z = elevation;
        // Vertices of the smoothed curve itself are left out; taken as control points, they would
        // bend the spline a second time.
        if (v.vertexType() == QVDB::kVertex2dSplineControl)
          control.Add(point);
      });
      const int order = type == OdDb::k2dQuadSplinePoly ? kQuadraticOrder : kCubicOrder;
      std::unique_ptr<GkCurve3D> curve(
          OdDb3dCurve_Dumper::CreateNurbs3DUsingControlPoints(control, pl->isClosed(), order, nullptr, nullptr));
      if (curve && !curve->IsDegenerate(kDegenerateSpline))
        result = libtool->GetMapAndSetToModel2DCurve(*curve, m_id.value, transform, m_bLibtoolStyle);
    } else if (tuning) {
      SArray<int> indices;
      std::unique_ptr<GkCurve> made(ExplodeAndCreate2DContour(*pl, transform, &indices));
      auto* contour = dynamic_cast<GkContour*>(made.get());
      CInfoReport* report = CInfoReport::GetInfoDump();
      // A contour without extent is reported and not drawn; `result` stays null.
      if (contour && SLWrapperLT::IsDegenerate(contour)) {
        if (report)
          report->AddBug(teDegenerateLengthLess0_0001, tdo2DPolyline, 1);
      } else if (contour) {
        // Fewer indices than contour segments means some segments have no known source. That is
        // reported, but the contour is still drawn, since the widths below come from the
        // polyline's defaults and not from the indices.
        if ((indices.IsEmpty() || indices.Count() < contour->GetSegmentsCount()) && report)
          report->AddBug(teDegenerateLengthLess0_0001, tdo2DPolyline, 1);
        ColoringBuilderFromPolyline builder(*contour, int32_t(GetEntityACI()), m_id, IsLibtoolStyle(), *tuning,
                                            *libtool);
        // Per-vertex widths and bulge senses stay out of the sheet's view.
        for (std::size_t i = 0; i < contour->GetSegmentsCount(); ++i)
          builder.AddSegmentParam(pl->defaultStartWidth(), pl->defaultEndWidth(), false);
        result = builder.SetPolyToModel();
      }
    }
  }
  EndSetToModel(result, ent, true);
  return result;
}

// Turns vertices with bulges into lines and arcs. The vertices are copied out first because a
// segment needs the position of the next one, while bulge and widths belong to the vertex it
// starts from.
void OdDb2dPolyline_Dumper::CurveFitToDXFSegments(const OdDb2dPolyline& pl,
                                                  PArray<DXFPolyline::DXFSegment>& segments) const {
  struct Vertex {
    GkCartPoint position;
    double bulge, startWidth, endWidth;
  };
  std::vector<Vertex> vertices;
  forEachVertex<OdDb2dVertex>(pl, [&](const OdDb2dVertex& v) {
    const QVGePoint3d p = v.position();
    vertices.push_back({GkCartPoint(p.x, p.y), v.bulge(), v.startWidth(), v.endWidth()});
  });
  // The closing segment is the back end's to make, from the closed flag.
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    const GkCartPoint& next = vertices[i + 1].position;
    GkCurve* curve = nullptr;
    // A bulge is the tangent of a quarter of the arc's angle, so a value near 0 is a straight
    // line, for which no finite radius exists.
    if (std::fabs(v.bulge) < Math::LengthEps) {
      curve = new GkLineSegment(v.position, next);
    } else {
      auto arc = std::make_unique<GkArc>();
      // Twice the arctangent is half the arc's angle: bulge 1, a semicircle, gives pi/2. The sign
      // of the bulge sets the direction, positive for counterclockwise. If either step fails, the
      // curve stays null and the segment is dropped.
      if (arc->Init(2 * std::atan(v.bulge), v.position, next) &&
          arc->InitByPositionAngles(v.bulge > 0 ? 1 : -1, GkDimAccuracy::twoDimRgn))
        curve = arc.release();
    }
    addSegment(segments, curve, v.startWidth, v.endWidth);
  }
}

// Makes the whole spline one segment, unlike CurveFitToDXFSegments with its segment for each pair
// of neighbours. One segment has room for one pair of widths, so the first vertex's start width
// serves for both ends.
void OdDb2dPolyline_Dumper::CurveSplineToDXFSegments(const OdDb2dPolyline& pl,
                                                     PArray<DXFPolyline::DXFSegment>& segments) const {
  SArray<GkCartPoint> control;
  bool first = true;
  double width = 0;
  forEachVertex<OdDb2dVertex>(pl, [&](const OdDb2dVertex& v) {
    // The width is read before the type test, so it comes from the first vertex even if that is
    // not a control point.
    if (first)
      width = v.startWidth();
    first = false;
    if (v.vertexType() == QVDB::kVertex2dSplineControl) {
      const QVGePoint3d p = v.position();
      control.Add(GkCartPoint(p.x, p.y));
    }
  });
  const int order = pl.polyType() == OdDb::k2dQuadSplinePoly ? kQuadraticOrder : kCubicOrder;
  GkCurve* curve = OdDb3dCurve_Dumper::CreateNurbs2DUsingControlPoints(control, pl.isClosed(), order, nullptr, nullptr);
  if (curve) {
    std::unique_ptr<GkCurve> owned(curve);
    segments.Add(new DXFPolyline::DXFSegment(*owned, width, width));
  }
}

void OdDb2dPolyline_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  auto* pl = dynamic_cast<OdDb2dPolyline*>(&ent);
  if (!pl || !pl->isPlanar() || !PrepareSetTo3DModel(ent, pl->normal()))
    return;
  record(ent, transform, true);
  Segments segments;
  const OdDb::Poly2dType type = pl->polyType();
  // Simple and curve-fitted polylines hold their shape in vertices and bulges. The other types are
  // rebuilt from their spline control points.
  if (type == OdDb::k2dSimplePoly || type == OdDb::k2dFitCurvePoly)
    CurveFitToDXFSegments(*pl, segments);
  else
    CurveSplineToDXFSegments(*pl, segments);
  SLWrapperLT* wrapper = ifcGetData ? ifcGetData->GetLibtool() : nullptr;
  DXFConverter* converter = Get3DConverter();
  if (wrapper && converter && !segments.IsEmpty()) {
    QVGePlane plane;
    OdDb::Planarity planarity;
    QVGePoint3d origin;
    if (pl->getPlane(plane, planarity) == 0) {
      QVGeVector3d xAxis, yAxis;
      plane.getCoordSystem(origin, xAxis, yAxis);
      // The plane's origin is a world point; the wrapper's matrix, which
      // holds the polyline's plane, takes the polyline's own coordinates.
      origin.transformBy(QVGeMatrix3d::worldToPlane(pl->normal()));
    }
    const PolylinePlane placement(*wrapper, origin);
    const Segments placed = placement.Placed(segments);
    DXFPolyline polyline(placed, pl->isClosed(), placement.Placement(), extrusion(*wrapper, pl->thickness()));
    SetColor(polyline);
    polyline.Convert(*converter);
  }
  EndSetTo3DModel(ent);
}

namespace {

// A spline polyline mixes control and fitted vertices in one sequence; sorting them by type lets
// the callers pick the set that defines the curve.
struct VertexLists {
  SArray<GkCartPoint3D> simple, control, fit;
};

// The vertices in the polyline's own coordinates, or through the
// accumulated matrix when `transform` is set.
VertexLists verticesOf(const OdDb3dPolyline& pl, const SLWrapperLT& libtool, bool transform) {
  VertexLists lists;
  forEachVertex<OdDb3dPolylineVertex>(pl, [&](const OdDb3dPolylineVertex& v) {
    const GkCartPoint3D point = libtool.ConvertPoint3D(v.position(), transform);
    switch (v.vertexType()) {
      case QVDB::kVertex3dSimple:
        lists.simple.Add(point);
        break;
      case QVDB::kVertex3dControl:
        lists.control.Add(point);
        break;
      case QVDB::kVertex3dFit:
        lists.fit.Add(point);
        break;
      // Other vertex types are ignored and appear in none of the lists.
      default:
        break;
    }
  });
  return lists;
}

// Anything but a quadratic type yields the cubic order, so callers test for the two spline types
// first.
int splineOrder(QVDB::Poly3dType type) { return type == QVDB::kPoly3dQuadSpline ? kQuadraticOrder : kCubicOrder; }

}  // namespace

tvapi::IAPIObjectPtr OdDb3dPolyline_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  tvapi::IAPIObjectPtr result;
  auto* pl = dynamic_cast<OdDb3dPolyline*>(&ent);
  if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1)) && pl) {
    record(ent, transform, false);
    // The curve is mapped when it is made.
    const VertexLists lists = verticesOf(*pl, *libtool, false);
    // A type that is neither simple nor one of the two splines makes no curve and returns null,
    // after EndSetToModel has run.
    const QVDB::Poly3dType type = pl->polyType();
    if (type == QVDB::kPoly3dSimple) {
      result = CreateSimplePoly(lists.simple, pl->isClosed(), transform);
    } else if (type == QVDB::kPoly3dQuadSpline || type == QVDB::kPoly3dCubicSpline) {
      std::unique_ptr<GkCurve3D> curve(Create3DPoly(lists.control, lists.fit, pl->isClosed(), splineOrder(type)));
      if (curve)
        result = libtool->GetMapAndSetToModel2DCurve(*curve, m_id.value, transform, m_bLibtoolStyle);
    }
  }
  EndSetToModel(result, ent, true);
  return result;
}

tvapi::IAPIObjectPtr OdDb3dPolyline_Dumper::CreateSimplePoly(const SArray<GkCartPoint3D>& points, bool closed,
                                                             bool transform) {
  if (!libtool)
    return nullptr;
  if (points.Count() <= kMaxPolylinePoints) {
    const GkPolyline3D polyline(points, closed);
    return libtool->GetMapAndSetToModel2DCurve(polyline, m_id.value, transform, m_bLibtoolStyle);
  }
  // Each run starts on the vertex the one before ended on, so no segment
  // between runs is lost; a closed polyline's way back is the last run's.
  std::vector<SArray<GkCartPoint3D>> runs;
  // The step is one less than the run length, which makes runs share a vertex. If the limit were
  // 4, ten points would give 0-3, 3-6 and 6-9. The condition from + 1 < Count stops a last run of
  // a single point.
  for (std::size_t from = 0; from + 1 < points.Count(); from += kMaxPolylinePoints - 1) {
    const std::size_t to = std::min(points.Count(), from + kMaxPolylinePoints);
    // One place more than the run needs, for the closing point that may be added below.
    SArray<GkCartPoint3D> run(to - from + 1);
    for (std::size_t i = from; i < to; ++i)
      run.Add(points[i]);
    runs.push_back(std::move(run));
  }
  if (closed) {
    // With a limit of 4, nine points leave a last run of three, which takes the first point as its
    // fourth. Ten points leave it full, so the way back becomes a run of two points.
    if (runs.back().Count() < kMaxPolylinePoints)
      runs.back().Add(points[0]);
    else
      runs.push_back({points.Last(), points[0]});
  }
  // Macro and group are opened before the curves are made and closed after the last. The results
  // of the single runs are not kept; the caller gets the macro that stands for them all.
  tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  for (const SArray<GkCartPoint3D>& run : runs) {
    const GkPolyline3D polyline(run, false);
    libtool->GetMapAndSetToModel2DCurve(polyline, m_id.value, transform, m_bLibtoolStyle);
  }
  return rdxfutil::CloseMacroGroup(macro, group);
}

GkCurve3D* OdDb3dPolyline_Dumper::Create3DPoly(const SArray<GkCartPoint3D>& control, const SArray<GkCartPoint3D>& fit,
                                               bool closed, int order) {
  // Control points win, because they define the spline exactly. Fit points serve when there are
  // none, spaced by chord length. The caller owns the returned curve, which may be null.
  if (!control.IsEmpty())
    return CreateNurbs3DUsingControlPoints(control, closed, order, nullptr, nullptr);
  return CreateNurbs3DUsingFitPoints(fit, closed, order, spt_ChordLength, nullptr);
}

void OdDb3dPolyline_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  auto* pl = dynamic_cast<OdDb3dPolyline*>(&ent);
  if (!pl || !PrepareSetTo3DModel(ent, QVGeVector3d(0, 0, 1)))
    return;
  record(ent, transform, true);
  // The model's records are in its space: a block's polyline where its
  // reference puts it.
  const VertexLists lists = verticesOf(*pl, *libtool, true);
  const QVDB::Poly3dType type = pl->polyType();
  std::unique_ptr<GkCurve3D> curve;
  if (type == QVDB::kPoly3dSimple)
    curve = std::make_unique<GkPolyline3D>(lists.simple, pl->isClosed());
  else if (type == QVDB::kPoly3dQuadSpline || type == QVDB::kPoly3dCubicSpline)
    curve.reset(Create3DPoly(lists.control, lists.fit, pl->isClosed(), splineOrder(type)));
  // `curve` is null for an unknown type or a refused spline; the conversion is then skipped, yet
  // the preparation is still closed below.
  DXFConverter* converter = Get3DConverter();
  if (curve && converter) {
    DXFCurve3D entity(*curve);
    SetColor(entity);
    entity.Convert(*converter);
  }
  EndSetTo3DModel(ent);
}
