// What the capture makes of elliptical arcs, NURBS curves, construction
// lines, meshes and shells an entity draws.
#include "ACADRead/GiWorldDrawDumper.h"

#include "ACADRead/Wraplt.h"
#include "ACADRead/acadObj1.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ImpApp.h"
#include "ImpParam.h"
#include "TAPI/TAPILoader.h"

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Gi/GiData.h>

#include <tarven3d/DXFConverter.h>

#include <gmk/GkColor.h>
#include <gmk/GkContour.h>
#include <gmk/GkCurves3D.h>
#include <gmk/Math.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Turns the drawing calls of an entity into either flat 2D curves or back-end 3D objects,
// depending on the import settings. Each callback asks the settings first and returns true even
// when it draws nothing. Curves are converted without the wrapper's matrix and handed on with the
// transform flag, whereas mesh and shell vertices have the matrix applied on conversion and must
// then go out with the flag off. Elliptical arcs, NURBS curves and construction lines yield output
// in 2D only, while meshes and shells serve both kinds. Colour and layer come from the traits the
// entity has set by the time of the call.
constexpr uint32_t kNoColour = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0x909090;
constexpr int kThinStyle = 1;

// False without settings: nothing is drawn then.
bool importKind(bool& to3D) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings)
    return false;
  to3D = settings->GetReadingTo3D();
  return true;
}

// One face record of a shell: where its indices start and how many.
struct FaceRecord {
  // An index into the face list, one past the count entry; it is not a vertex index.
  std::size_t first;
  std::size_t count;
  bool hole;
};

// The records of the face list that lie wholly within it and within the
// vertices; the walk ends at the first record that reaches past the list.
std::vector<FaceRecord> faceRecords(unsigned vertexCount, unsigned faceListSize, const int* faceList) {
  // With six vertices, the list {3, 0, 1, 2, -3, 3, 4, 5} gives a face with first 1 and count 3,
  // then a hole with first 5 and count 3.
  std::vector<FaceRecord> records;
  for (std::size_t at = 0; at < faceListSize;) {
    const long long n = faceList[at];
    // The sign only marks a hole, so the length is the magnitude; it is taken in a wider type
    // because the lowest int has no positive counterpart.
    const std::size_t count = std::size_t(std::llabs(n));
    // The loop condition keeps `at` below the list size, so this subtraction cannot wrap round.
    if (count > faceListSize - at - 1)
      break;
    bool inside = true;
    for (std::size_t i = 0; i < count; ++i) {
      const int index = faceList[at + 1 + i];
      inside = inside && index >= 0 && unsigned(index) < vertexCount;
    }
    // A record with a bad vertex index is skipped on its own: its count is still usable, so the
    // walk goes on to the next record.
    if (inside)
      records.push_back({at + 1, count, n <= 0});
    at += 1 + count;
  }
  return records;
}

}  // namespace

// Without a 3D converter the object is dropped silently. The colour must be set before Convert,
// which is what passes the object on.
void OdGiWorldGeometryDumper::Emit3DObject(DXFEntity& object, uint32_t colour) {
  DXFConverter* converter = Get3DConverter();
  if (!converter)
    return;
  GkAttributeContainer attributes;
  attributes.SetSimpleAttribute(GkColor(colour));
  object.SetAttributes(attributes);
  object.Convert(*converter);
}

void OdGiWorldGeometryDumper::Emit3DCurve(GkCurve3D& curve) {
  // This changes the caller's curve in place, so the caller must not apply the same matrix before
  // or afterwards.
  if (subEntDump.m_transform && libtool)
    curve.Transform(libtool->CurrentMatrix());
  DXFCurve3D object(curve);
  Emit3DObject(object, subEntDump.m_rgbColor);
}

// The flag is false because the callers' points already carry the matrix; passing true would apply
// it twice.
void OdGiWorldGeometryDumper::CreateLineSegment(const GkCartPoint3D& p1, const GkCartPoint3D& p2) {
  Emit2DCurve(GkLineSegment3D(p1, p2), false);
}

void OdGiWorldGeometryDumper::AddLineSegToContour(GkContour& contour, const GkCartPoint3D& p1,
                                                  const GkCartPoint3D& p2) {
  if (!libtool)
    return;
  std::unique_ptr<GkCurve> flat(libtool->GetMapCurve3D(GkLineSegment3D(p1, p2), false));
  if (!flat || SLWrapperLT::IsDegenerate(flat.get()))
    return;
  // The contour owns the segment only once it has accepted it; a refused one is still held by the
  // pointer and deleted on return.
  if (SLWrapperLT::AddCurveWithCheck(contour, flat.get()))
    flat.release();
}

#ifndef QV_ODA_BUILD
bool OdGiWorldGeometryDumper::ellipticalArc(const QVGePoint3d& center, const QVGeVector3d& normal,
                                            double majorAxisLength, double minorAxisLength, double startDegreeInRads,
                                            double endDegreeInRads, double tiltDegreeInRads, QVGiArcType) {
  bool to3D = false;
  // Written as a negated comparison so that a NaN length is turned away along with zero and
  // negative ones.
  if (!importKind(to3D) || to3D || !libtool || !(majorAxisLength > Math::LengthEps))
    return true;
  const GkPlacement3D plane(libtool->ConvertPoint3D(center, false), libtool->ConvertVector3D(normal, false));
  const double c = std::cos(tiltDegreeInRads), s = std::sin(tiltDegreeInRads);
  // Both axes turn together, so they stay perpendicular: a tilt of a quarter turn makes the new X
  // axis the old Y and the new Y axis the old X reversed.
  const GkPlacement3D placement(plane.GetOrigin(), plane.GetAxisX() * c + plane.GetAxisY() * s,
                                plane.GetAxisY() * c - plane.GetAxisX() * s);
  // The whole ellipse is built first and then trimmed to the start and end angles, which count
  // from the tilted major axis.
  const GkArc3D ellipse(placement, majorAxisLength, minorAxisLength, Math::PI2);
  const GkTrimmedCurve3D arc(ellipse, startDegreeInRads, endDegreeInRads, 1, false, GkDimAccuracy::threeDimAcc);
  Emit2DCurve(arc, subEntDump.m_transform);
  return true;
}
#endif

bool OdGiWorldGeometryDumper::nurbs(const QVGeNurbCurve3d& curve) {
  bool to3D = false;
  if (!importKind(to3D) || to3D || !libtool)
    return true;
  int degree = 0;
  bool rational = false, periodic = false;
  QVGeKnotVector knotVector;
  QVGePoint3dArray controlPoints;
  QVGeDoubleArray weights;
  curve.getDefinitionData(degree, rational, periodic, knotVector, controlPoints, weights);
  SArray<double> knots(std::size_t(knotVector.length()));
  for (int i = 0; i < knotVector.length(); ++i)
    knots.Add(knotVector[i]);
  const bool closed = curve.isClosed(QVGeContext::gTol);
  std::unique_ptr<GkCurve3D> made;
  QVGePoint3dArray fitPoints;
  QVGeTol fitTolerance;
  bool tangentsExist = false;
  QVGeVector3d startTangent, endTangent;
  QVGe::GeKnotParameterization knotParam = QVGe::kUndefinedParam;
  // Fit points take precedence. If the curve has none, or reading them fails, the control points
  // are used instead.
  if (curve.hasFitData() &&
      curve.getFitData(fitPoints, fitTolerance, tangentsExist, startTangent, endTangent, knotParam)) {
    SArray<GkCartPoint3D> points(fitPoints.size());
    for (const QVGePoint3d& p : fitPoints)
      points.Add(libtool->ConvertPoint3D(p, false));
    // Both builders take the order rather than the degree, so a cubic passes 4.
    made.reset(OdDb3dCurve_Dumper::CreateNurbs3DUsingFitPoints(
        points, closed, degree + 1, OdDb3dCurve_Dumper::GetSplineParamType(knotParam), &knots));
  } else {
    SArray<GkCartPoint3D> points(controlPoints.size());
    SArray<double> pointWeights(controlPoints.size());
    for (std::size_t i = 0; i < controlPoints.size(); ++i) {
      points.Add(libtool->ConvertPoint3D(controlPoints[i], false));
      // A curve that supplies no weights gets 1.0 for every control point, so the weight list
      // always matches the points in length.
      pointWeights.Add(i < weights.size() ? weights[i] : 1.0);
    }
    made.reset(OdDb3dCurve_Dumper::CreateNurbs3DUsingControlPoints(points, closed, degree + 1, &pointWeights, &knots));
  }
  if (made)
    Emit2DCurve(*made, subEntDump.m_transform);
  return true;
}

bool OdGiWorldGeometryDumper::xline(const QVGePoint3d& first, const QVGePoint3d& second) {
  bool to3D = false;
  if (!importKind(to3D) || to3D || !libtool)
    return true;
  Emit2DCurve(GkLine3D(libtool->ConvertPoint3D(first, false), libtool->ConvertPoint3D(second, false)),
              subEntDump.m_transform);
  return true;
}

bool OdGiWorldGeometryDumper::ray(const QVGePoint3d&, const QVGePoint3d&) { return true; }

bool OdGiWorldGeometryDumper::mesh(unsigned rows, unsigned columns, const QVGePoint3d* vertices,
                                   const QVGiEdgeData* edges, const QVGiFaceData*, const QVGiVertexData*, bool) {
  bool to3D = false;
  if (!importKind(to3D) || !libtool || !vertices || rows == 0 || columns == 0)
    return true;
  const bool transform = subEntDump.m_transform;
  std::vector<GkCartPoint3D> points;
  points.reserve(std::size_t(rows) * columns);
  // Vertices lie row by row: with 4 columns, row 1 column 2 is entry 6.
  for (std::size_t i = 0; i < std::size_t(rows) * columns; ++i)
    points.push_back(libtool->ConvertPoint3D(vertices[i], transform));
  if (to3D) {
    const uint32_t colour = subEntDump.m_rgbColor == kNoColour ? kGrey : subEntDump.m_rgbColor;
    if (rows == 2 && columns == 2) {
      // The last two points are swapped to go round the outline; in row order the sides would
      // cross.
      DXFFace face(SArray<GkCartPoint3D>{points[0], points[1], points[3], points[2]});
      Emit3DObject(face, colour);
      return true;
    }
    Array2<GkCartPoint3D> grid(rows, columns);
    for (unsigned r = 0; r < rows; ++r)
      for (unsigned c = 0; c < columns; ++c)
        grid(r, c) = points[std::size_t(r) * columns + c];
    DXFPolygonMesh polygonMesh(grid, false, false);
    Emit3DObject(polygonMesh, colour);
    return true;
  }
  const unsigned char* visibility = edges ? edges->visibility() : nullptr;
  // Without edge data or a visibility list every edge counts as visible.
  auto visible = [&](std::size_t entry) { return !visibility || visibility[entry] != 0; };
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < columns; ++c) {
      const GkCartPoint3D& here = points[r * columns + c];
      // Each vertex links back to its left and upper neighbours, so every edge is met once.
      // Visibility lists all edges along the rows first: with 3 rows and 4 columns they take
      // entries 0 to 8, and the edge from column 1 to 2 in row 1 is 1 * 3 + 1 = 4.
      if (c > 0 && visible(r * (columns - 1) + (c - 1)))
        CreateLineSegment(points[r * columns + c - 1], here);
      // Edges between rows follow, column by column: in the same 3 by 4 mesh, the edge from row 1
      // to 2 in column 1 is 9 + 1 * 2 + 1 = 12.
      if (r > 0 && visible(std::size_t(rows) * (columns - 1) + c * (rows - 1) + (r - 1)))
        CreateLineSegment(points[(r - 1) * columns + c], here);
    }
  return true;
}

// Converts all vertices once, splits the face list into checked records, then builds from those.
// In 3D the records become faces with holes; in 2D each becomes a closed contour, and all contours
// together bound a single colouring.
bool OdGiWorldGeometryDumper::shell(unsigned vertexCount, const QVGePoint3d* vertices, unsigned faceListSize,
                                    const int* faceList, const QVGiEdgeData*, const QVGiFaceData*,
                                    const QVGiVertexData*, const resbuf*, bool) {
  bool to3D = false;
  if (!importKind(to3D) || !libtool || !vertices || !faceList)
    return true;
  std::vector<GkCartPoint3D> points;
  points.reserve(vertexCount);
  for (unsigned i = 0; i < vertexCount; ++i)
    points.push_back(libtool->ConvertPoint3D(vertices[i], subEntDump.m_transform));
  const std::vector<FaceRecord> records = faceRecords(vertexCount, faceListSize, faceList);
  auto pointsOf = [&](const FaceRecord& record) {
    SArray<GkCartPoint3D> outline(record.count);
    for (std::size_t i = 0; i < record.count; ++i)
      outline.Add(points[std::size_t(faceList[record.first + i])]);
    return outline;
  };
  if (to3D) {
    PArray<DXFFace> faces;
    for (const FaceRecord& record : records) {
      if (!record.hole)
        faces.Add(new DXFFace(pointsOf(record)));
      else if (faces.Count() != 0)
        faces[faces.Count() - 1]->AddHole(pointsOf(record));
    }
    if (faces.Count() == 1) {
      if (DXFConverter* converter = Get3DConverter())
        faces[0]->Convert(*converter);
    } else if (faces.Count() > 1) {
      DXFPolyfaceMesh polyface(faces);
      Emit3DObject(polyface, subEntDump.m_rgbColor == kNoColour ? kGrey : subEntDump.m_rgbColor);
    }
    return true;
  }
  std::vector<TaCurve*> boundaries;
  for (const FaceRecord& record : records) {
    auto contour = std::make_unique<GkContour>();
    if (record.count >= 2) {
      for (std::size_t i = 1; i < record.count; ++i)
        AddLineSegToContour(*contour, points[std::size_t(faceList[record.first + i - 1])],
                            points[std::size_t(faceList[record.first + i])]);
      // Closes the outline from the last vertex to the first. If the list already repeats its
      // first vertex, this segment is degenerate and gets left out.
      AddLineSegToContour(*contour, points[std::size_t(faceList[record.first + record.count - 1])],
                          points[std::size_t(faceList[record.first])]);
    }
    if (TaCurve* boundary = SLWrapperLT::CreateTaCurve(contour.release(), kThinStyle, false))
      boundaries.push_back(boundary);
  }
  if (!boundaries.empty()) {
    std::unique_ptr<MdHatch> colouring(libtool->tvColoring(int32_t(subEntDump.m_rgbColor), boundaries));
    // The colouring is given up to the store only when it has content and a document is there to
    // take it; otherwise the pointer deletes it.
    if (colouring && !colouring->IsEmpty() && TAPILoader::instance()->GetDocument()) {
      tvapi::IAPIObjectPtr stored(SLWrapperLT::StoreSimpleObject(colouring.release()));
      if (stored)
        acadReading.SetLayerForObject(stored, subEntDump.objLayerName_current);
    }
  }
  // Curves still in the list are freed here, whether or not a colouring was made, so no early
  // return may be added after the contour loop.
  for (TaCurve* left : boundaries)
    delete left;
  return true;
}
