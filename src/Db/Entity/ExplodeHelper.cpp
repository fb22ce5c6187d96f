/*
 * Turns drawn geometry into database entities: shell faces into solids, point runs into lines or
 * 2D polylines, and NURBS curves into splines. For a shell, makeShell stores the vertices and the
 * database, generateShellFacets walks the face list, and facetOut makes a solid of each face.
 * Solids and the entities given to addEntity pass through setCurrTraitsTo, which copies the
 * context's current traits and decides whether they reach the output. The vertices must therefore
 * be set before faces are generated, and a face's traits before its solid is made. Two free
 * functions at the end compute face normals.
 */
#include "Entity/ExplodeHelper.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbSpline.h>
#include <QV/Ge/GeCalculatePlane.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Gi/GiData.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"

#include <vector>

namespace {

// Selection flags that keep an entity out of what explode makes.
constexpr unsigned kSelectionOnly = 2;

// Tests exactly the arrays that setFaceTraits reads. An array added there must be added here too,
// or a shell with only that array would be drawn without it.
bool hasFaceArrays(const QVGiFaceData* data) {
  return data != nullptr && (data->colors() != nullptr || data->trueColors() != nullptr ||
                             data->layerIds() != nullptr || data->selectionMarkers() != nullptr ||
                             data->visibility() != nullptr || data->materials() != nullptr ||
                             data->transparency() != nullptr);
}

// The index is the face's ordinal in the shell, not its position in the face list, so each array
// needs an entry for every face.
void setFaceTraits(QVGiSubEntityTraits& traits, const QVGiFaceData& data, int face) {
  if (const unsigned short* colors = data.colors())
    traits.setColor(colors[face]);
  if (const QVCmEntityColor* colors = data.trueColors())
    traits.setTrueColor(colors[face]);
  if (QVDbObjectId* layers = data.layerIds())
    traits.setLayer(layers[face]);
  if (const long* markers = data.selectionMarkers())
    traits.setSelectionMarker(markers[face]);
  if (const unsigned char* visibility = data.visibility())
    traits.setFillType(visibility[face] != 0 ? kQVGiFillAlways : kQVGiFillNever);
  if (QVDbObjectId* materials = data.materials())
    traits.setMaterial(materials[face]);
  if (const QVCmTransparency* transparency = data.transparency())
    traits.setTransparency(transparency[face]);
}

void own(QVDbDatabaseImpl* database, QVDbObject* object) {
  if (database != nullptr)
    database->takeOwnership(object);
}

// The two points farthest apart of points on one line: the one farthest
// from the first, then the one farthest from that.
void extremes(int count, const QVGePoint3d* points, QVGePoint3d& a, QVGePoint3d& b) {
  a = points[0];
  for (int i = 1; i < count; ++i)
    if (points[i].distanceTo(points[0]) > a.distanceTo(points[0]))
      a = points[i];
  b = a;
  for (int i = 0; i < count; ++i)
    if (points[i].distanceTo(a) > b.distanceTo(a))
      b = points[i];
}

bool onOneLine(int count, const QVGePoint3d* points, const QVGePoint3d& a, const QVGePoint3d& b) {
  const QVGeVector3d along = b - a;
  const double length = along.length();
  // The tolerance grows with the line: a length of 9 allows ten times equalPoint. A length within
  // it means the ends coincide, and returning then also keeps the division below away from zero.
  const double tol = QVGeContext::gTol.equalPoint() * (1.0 + length);
  if (length <= tol)
    return true;
  for (int i = 0; i < count; ++i)
    if ((points[i] - a).crossProduct(along).length() / length > tol)
      return false;
  return true;
}

}  // namespace

// Keeps the pointers without copying, so the caller's arrays must outlive the generation of the
// faces.
void ExplodeHepler::setVertexData(int count, const QVGePoint3d* vertices, const QVGiVertexData* vertexData) {
  m_vertexCount = count;
  m_vertices = vertices;
  m_vertexData = vertexData;
}

void ExplodeHepler::makeShell(int vertexCount, const QVGePoint3d* vertices, int faceListSize, const int* faceList,
                              const QVGiFaceData* faceData, const QVGiVertexData* vertexData,
                              QVDbDatabaseImpl* database, QVArray<QVRxObject*>& output) {
  setVertexData(vertexCount, vertices, vertexData);
  m_database = database;
  try {
    // Four is the most corners that makePolygon can lay out in a solid. The database is reset on
    // both ways out, so it is held only during this call.
    generateShellFacets(faceListSize, faceList, faceData, 4, output);
  } catch (...) {
    m_database = nullptr;
    throw;
  }
  m_database = nullptr;
}

// Each face is a count followed by that many vertex indexes. In the list 3,0,1,2,4,0,2,3,4 the
// first face starts at 0 and the next at 0+3+1=4; that one ends at 4+4+1=9, the size of the list,
// which stops the loop.
void ExplodeHepler::generateShellFacets(int faceListSize, const int* faceList, const QVGiFaceData* faceData,
                                        int maxFaceSize, QVArray<QVRxObject*>& output) {
  QVGiSubEntityTraits& traits = m_context->subEntityTraits();
  const QVGiFaceData* data = hasFaceArrays(faceData) ? faceData : nullptr;
  int position = 0;
  for (int face = 0; position < faceListSize; ++face) {
    const int count = faceList[position];
    if (data != nullptr)
      setFaceTraits(traits, *data, face);
    const int next = position + count + 1;
    if (count > maxFaceSize || (next >= 0 && next < faceListSize && faceList[next] < 0))
      QV_NOT_IMPLEMENTED("generateShellFacets");
    // A face list that a damaged drawing gave: a count where none can be,
    // or indexes past the list or the vertices.
    bool sound = count >= 0 && next <= faceListSize;
    // Runs only when the count fits the list, so no index is read past its end.
    for (int k = 1; sound && k <= count; ++k)
      sound = faceList[position + k] >= 0 && faceList[position + k] < m_vertexCount;
    // Solids made before the damaged face stay in the output; the rest of the shell is dropped, as
    // the start of the next face can't be relied on.
    if (!sound) {
      Log::Get("core")->error(QVDB::DbMessages::kShellFacesDamagedLog, face);
      return;
    }
    facetOut(faceList + position, output);
    position = next;
  }
}

void ExplodeHepler::facetOut(const int* faceRecord, QVArray<QVRxObject*>& output) {
  const int count = faceRecord[0];
  std::vector<QVGePoint3d> points;
  points.reserve(static_cast<unsigned>(count));
  for (int k = 1; k <= count; ++k)
    points.push_back(m_vertices[faceRecord[k]]);
  QVDbSolid* solid = makePolygon(count, points.data(), m_database);
  if (solid != nullptr && setCurrTraitsTo(solid))
    output.push_back(solid);
}

QVDbSolid* ExplodeHepler::makePolygon(int count, const QVGePoint3d* points, QVDbDatabaseImpl* database) {
  auto* solid = static_cast<QVDbSolid*>(QVDbSolid::pseudoConstructor());
  // A solid numbers its last two corners crosswise, so the third point goes to 3 and the fourth to
  // 2. A square 0,0 1,0 1,1 0,1 thus has 1,1 at index 3. A triangle repeats its third point in
  // both.
  if (count == 3 || count == 4) {
    solid->setPointAt(0, points[0]);
    solid->setPointAt(1, points[1]);
    solid->setPointAt(3, points[2]);
    solid->setPointAt(2, points[count == 4 ? 3 : 2]);
  } else if (count > 0) {
    solid->setPointAt(2, points[0]);
  }
  own(database, solid);
  return solid;
}

QVDbEntity* ExplodeHepler::makePolyline(int count, const QVGePoint3d* points, const QVGeVector3d*,
                                        QVDbDatabaseImpl* database) {
  if (count < 2)
    return nullptr;
  if (count == 2) {
    auto* line = new QVDbLine(points[0], points[1]);
    own(database, line);
    return line;
  }
  // A repeated end point is dropped and replaced by the closed flag: five points with the last
  // equal to the first give four vertices.
  const bool closed = points[0].isEqualTo(points[count - 1], QVGeContext::gTol);
  const int used = closed ? count - 1 : count;
  QVGeVector3d normal;
  if (geCalculateNormal(points, static_cast<unsigned>(used), &normal, QVGeContext::gTol) != QVGe::kOk) {
    // Points on one line give the line between the extremes; points that
    // span no plane at all are not implemented.
    QVGePoint3d a;
    QVGePoint3d b;
    extremes(count, points, a, b);
    if (!onOneLine(count, points, a, b))
      QV_NOT_IMPLEMENTED("makePolyline");
    auto* line = new QVDbLine(a, b);
    own(database, line);
    return line;
  }
  QVGeMatrix3d toPlane;
  // Covers the downward direction as well: the normal becomes +Z and the matrix stays the
  // identity, so the points keep their world x and y.
  if (normal.isParallelTo(QVGeVector3d::kZAxis, QVGeContext::gTol))
    normal = QVGeVector3d::kZAxis;
  else
    toPlane.setToWorldToPlane(normal);
  auto* polyline = new QVDb2dPolyline;
  polyline->setNormal(normal);
  QVGePoint3d first = points[0];
  first.transformBy(toPlane);
  // Read before the shift is put into the matrix. Points at z = 5 with a Z normal give an
  // elevation of 5 and vertices with z = 0.
  const double elevation = first.z;
  polyline->setElevation(elevation);
  toPlane.setTranslation(QVGeVector3d(0.0, 0.0, -elevation));
  for (int i = 0; i < used; ++i) {
    QVGePoint3d inPlane = points[i];
    inPlane.transformBy(toPlane);
    auto* vertex = new QVDb2dVertex;
    vertex->setPosition(inPlane);
    polyline->appendVertex(vertex);
  }
  if (closed)
    polyline->makeClosed();
  own(database, polyline);
  return polyline;
}

// Takes no database, unlike makePolygon and makePolyline, so the spline is left to the caller, and
// its traits are not set here.
QVDbSpline* ExplodeHepler::makeNurb(const QVGeNurbCurve3d& curve) {
  auto* spline = static_cast<QVDbSpline*>(QVDbSpline::pseudoConstructor());
  QVGePoint3dArray fitPoints;
  QVGeTol fitTolerance(1e-10, 1e-10);
  bool tangentsExist = false;
  QVGeVector3d startTangent;
  QVGeVector3d endTangent;
  curve.getFitData(fitPoints, fitTolerance, tangentsExist, startTangent, endTangent);
  QVGe::ErrorCondition ignored = QVGe::kOk;
  startTangent.normalize(QVGeContext::gTol, ignored);
  endTangent.normalize(QVGeContext::gTol, ignored);
  spline->setFitData(fitPoints, curve.degree(), fitTolerance.equalVector(), startTangent, endTangent);
  return spline;
}

void ExplodeHepler::addEntity(QVDbEntity* entity, QVArray<QVRxObject*>& output, bool) {
  if (entity != nullptr && setCurrTraitsTo(entity))
    output.push_back(entity);
}

// The traits are copied even when the answer is false; the answer only tells the caller whether to
// put the entity in the output.
bool ExplodeHepler::setCurrTraitsTo(QVDbEntity* entity) {
  const QVGiSubEntityTraits& traits = m_context->subEntityTraits();
  entity->setLinetype(traits.lineTypeId(), false);
  entity->setLinetypeScale(traits.lineTypeScale(), false);
  entity->setLineWeight(traits.lineWeight(), false);
  entity->setLayer(traits.layerId(), false);
  entity->setMaterial(traits.materialId(), false);
  if (const QVGiMapper* mapper = traits.mapper())
    entity->setMaterialMapper(*mapper, false);
  entity->setColor(QVCmColor(traits.trueColor()), false);
  entity->setTransparency(traits.transparency(), true);
  QVDbObjectId plotStyle;
  const QVDB::PlotStyleNameType type = traits.getPlotStyleNameId(plotStyle);
  entity->setPlotStyleName(type, plotStyle, false);
  return !traits.selectionGeom() && traits.selectionFlags() != kSelectionOnly;
}

// Splits the face into a fan of triangles from its first corner and sums their cross products,
// each twice the triangle's area in length. The first triangle goes to positive; later ones go to
// negative when they turn against that sum. The unit square 0,0 1,0 1,1 0,1 gives positive
// (0,0,-2) and negative zero.
void giSquareValues(int count, QVGiShellFaceIterator& face, QVGeVector3d& positive, QVGeVector3d& negative) {
  positive = QVGeVector3d();
  negative = QVGeVector3d();
  if (count < 3)
    return;
  const QVGePoint3d first = *face;
  std::vector<QVGePoint3d> corners;
  // Walks a copy, so the caller's iterator stays on the first corner.
  QVGiShellFaceIterator walk = face;
  for (int k = 0; k < count; ++k, ++walk)
    corners.push_back(*walk);
  for (int k = 0; k + 2 < count; ++k) {
    const QVGeVector3d c = (corners[k + 2] - first).crossProduct(corners[k + 1] - first);
    if (c.dotProduct(positive) < 0.0)
      negative += c;
    else
      positive += c;
  }
}

QVGeVector3d giFaceNormal(int count, QVGiShellFaceIterator& face) {
  QVGeVector3d positive;
  QVGeVector3d negative;
  giSquareValues(count, face, positive, negative);
  QVGeVector3d sum = positive + negative;
  QVGe::ErrorCondition condition = QVGe::kOk;
  sum.normalize(QVGeContext::gZeroTol, condition);
  if (condition == QVGe::kOk)
    return sum;
  // Reached when the two sums cancel, as in the crossed face 0,0 1,1 1,0 0,1: positive is (0,0,1),
  // negative (0,0,-1), and the latter gives the direction.
  negative.normalize(QVGeContext::gZeroTol, condition);
  return negative;
}
