// ExplodeHepler: turns the geometry an entity draws while it explodes into
// database entities: shell faces into 2D solids, point chains into a line or
// an old-style 2D polyline, NURBS curves into splines. Every new entity takes
// the sub-entity traits current in the draw context (the explode's
// vectorizer) at that moment. Solids and polylines are handed to the
// database's loose owned objects; the caller owns a spline.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GeVector3d.h>

class QVDbDatabaseImpl;
class QVDbEntity;
class QVDbSolid;
class QVDbSpline;
class QVGeNurbCurve3d;
class QVGePoint3d;
class QVGiCommonDraw;
class QVGiFaceData;
class QVGiShellFaceIterator;
class QVGiVertexData;
class QVRxObject;

class ExplodeHepler {
 public:
  void setContext(QVGiCommonDraw* context) { m_context = context; }
  void setVertexData(int count, const QVGePoint3d* vertices, const QVGiVertexData* vertexData);

  // One solid per face of at most four corners, owned by `database`.
  void makeShell(int vertexCount, const QVGePoint3d* vertices, int faceListSize, const int* faceList,
                 const QVGiFaceData* faceData, const QVGiVertexData* vertexData, QVDbDatabaseImpl* database,
                 QVArray<QVRxObject*>& output);
  // The faces of a shell face list (a count, then that many vertex indexes,
  // for each face), each face's data set on the traits first. A face of more
  // corners than `maxFaceSize`, or one with holes, is not implemented. A face
  // whose count or indexes leave the list or the vertices is invalid input:
  // the walk ends there, with a log line.
  void generateShellFacets(int faceListSize, const int* faceList, const QVGiFaceData* faceData, int maxFaceSize,
                           QVArray<QVRxObject*>& output);
  // The solid of one face record (its count, then its indexes).
  void facetOut(const int* faceRecord, QVArray<QVRxObject*>& output);

  // Corners 0, 1, 3, 2 from the points in order (a triangle repeats its
  // last); for another count only corner 2, from point 0.
  QVDbSolid* makePolygon(int count, const QVGePoint3d* points, QVDbDatabaseImpl* database);
  // Null below two points; a line for two, or for points on one line (then
  // between the two extremes); else a 2D polyline in the points' plane,
  // closed when the first and last point coincide. The normal is not used.
  QVDbEntity* makePolyline(int count, const QVGePoint3d* points, const QVGeVector3d* normal,
                           QVDbDatabaseImpl* database);
  // A spline of the curve's fit data, owned by the caller.
  QVDbSpline* makeNurb(const QVGeNurbCurve3d& curve);

  // The traits copied to the entity, which is appended unless they mark
  // selection geometry. The flag is not supported and has no effect.
  void addEntity(QVDbEntity* entity, QVArray<QVRxObject*>& output, bool flag);
  // False when the traits mark selection geometry or ignore selection.
  bool setCurrTraitsTo(QVDbEntity* entity);

 private:
  int m_vertexCount = 0;
  const QVGePoint3d* m_vertices = nullptr;
  const QVGiVertexData* m_vertexData = nullptr;
  QVGiCommonDraw* m_context = nullptr;
  QVDbDatabaseImpl* m_database = nullptr;
};

// The sums of the face's corner cross products that agree with the first
// (positive) and that oppose it (negative).
void giSquareValues(int count, QVGiShellFaceIterator& face, QVGeVector3d& positive, QVGeVector3d& negative);
// The unit normal of the face from those sums.
QVGeVector3d giFaceNormal(int count, QVGiShellFaceIterator& face);
