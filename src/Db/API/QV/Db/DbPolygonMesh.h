// QVDbPolygonMesh: the POLYLINE kind for a grid of M rows by N columns of
// vertices, stored row by row, optionally closed in M and in N. A fitted
// surface adds a second grid of fit vertices (M density by N density) that is
// drawn instead of the control grid. It draws as one mesh primitive and
// explodes into one 3D face per grid cell.
#pragma once

#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbPolygonMeshVertex.h>

class QVDbObjectIterator;

namespace QVDB {

enum PolyMeshType : int {
  kSimpleMesh = 0,
  kQuadSurfaceMesh = 5,
  kCubicSurfaceMesh = 6,
  kBezierSurfaceMesh = 8,
};

}  // namespace QVDB

class QVDbPolygonMesh : public QVDbEntity {
 public:
  QVDbPolygonMesh();
  explicit QVDbPolygonMesh(QVDbObjectImpl* impl);
  ~QVDbPolygonMesh() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVDB::ErrorStatus makeMClosed();
  QVDB::ErrorStatus makeNClosed();
  // Stored as given, without a range test.
  QVDB::ErrorStatus setMSize(short size);
  QVDB::ErrorStatus setNSize(short size);
  unsigned short mSurfaceDensity() const;
  unsigned short nSurfaceDensity() const;
  QVDB::PolyMeshType polyMeshType() const;

  // Gives the vertex the type (a fit vertex marks the mesh as fitted) and
  // appends it; the id is null outside a database.
  QVDB::ErrorStatus appendVertex(QVDbPolygonMeshVertex* vertex, QVDbObjectId& id, QVDB::Vertex3dType type);
  // eNullObjectId when the mesh is outside a database (the vertex is listed
  // all the same).
  QVDB::ErrorStatus appendVertex(QVDbPolygonMeshVertex* vertex);

  // With the database's SURFTYPE, SURFTAB1 and SURFTAB2; nothing happens
  // for another surface type (eInvalidInput) or outside a database
  // (eNoDatabase).
  QVDB::ErrorStatus surfaceFit();
  // Replaces an earlier fit by an m by n evaluation of the surface of the
  // type over the control grid; the simple type straightens. Refused before
  // any change: logic_error "eInvalidInput" for an unknown type,
  // eInvalidInput for m or n below 2 or a control grid too small for the
  // type or larger than the vertices present, eNoDatabase outside a
  // database.
  QVDB::ErrorStatus surfaceFit(QVDB::PolyMeshType type, short m, short n);
  // Drops the fit vertices and makes the control vertices simple again.
  QVDB::ErrorStatus straighten();
  // From the first vertex, skipping erased ones; the caller deletes it.
  QVDbObjectIterator* vertexIterator() const;

  bool subWorldDraw(QVGiWorldDraw* draw) override;
  QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces) override;
  // The POLYLINE record, then its vertices and SEQEND.
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;

  // Not implemented.
  bool isMClosed() const;
  bool isNClosed() const;
  QVDB::ErrorStatus makeMOpen();
  QVDB::ErrorStatus makeNOpen();
  short mSize() const;
  short nSize() const;
  QVDB::ErrorStatus setMSurfaceDensity(short density);
  QVDB::ErrorStatus setNSurfaceDensity(short density);
  QVDB::ErrorStatus openVertex(QVDbPolygonMeshVertex*& vertex, QVDbObjectId id, QVDB::OpenMode mode,
                               bool openErased = false);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
