// QVDb3dPolyline: the old-style 3D polyline (POLYLINE with flag 8). It keeps
// no points itself: it owns a list of QVDb3dPolylineVertex entities closed
// by a SEQEND, and carries only its flags (1 closed, 4 spline-fit) and fit
// type (5 quadratic, 6 cubic B-spline). All its segments are straight.
#pragma once

#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/Planarity.h>

class QVDbObjectIterator;
class QVGePlane;

namespace QVDB {

enum Poly3dType : int {
  kPoly3dSimple = 0,
  kPoly3dQuadSpline = 1,
  kPoly3dCubicSpline = 2,
};

}  // namespace QVDB

class QVDb3dPolyline : public QVDbCurve {
 public:
  QVDb3dPolyline();
  explicit QVDb3dPolyline(QVDbObjectImpl* impl);
  ~QVDb3dPolyline() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // eNullObjectId when the list answers no id (a polyline outside a
  // database still takes the vertex).
  QVDB::ErrorStatus appendVertex(QVDb3dPolylineVertex* vertex);
  QVDB::ErrorStatus appendVertex(QVDbObjectId& id, QVDb3dPolylineVertex* vertex);
  // Right after `after` (at the front for null); the answers as
  // appendVertex's.
  QVDB::ErrorStatus insertVertexAt(const QVDb3dPolylineVertex* after, QVDb3dPolylineVertex* vertex);
  // After the entity `after` opens (the front when it opens none).
  QVDB::ErrorStatus insertVertexAt(QVDbObjectId& id, const QVDbObjectId& after, QVDb3dPolylineVertex* vertex);
  // From the first vertex, skipping erased ones; the caller deletes it.
  QVDbObjectIterator* vertexIterator() const;

  QVDB::Poly3dType polyType() const;
  // Flags and fit type only, no vertex changes; eInvalidInput, and nothing
  // changed, for a value outside the types.
  QVDB::ErrorStatus setPolyType(QVDB::Poly3dType type);
  // A spline fit of the database's SPLINESEGS; eInvalidInput for a value
  // outside the types. The simple type straightens, which is not
  // implemented.
  QVDB::ErrorStatus convertToPolyType(QVDB::Poly3dType type);
  // With the database's SPLINETYPE and SPLINESEGS.
  QVDB::ErrorStatus splineFit();
  // The simple and fit vertices become the control frame of a quadratic or
  // cubic B-spline, sampled |segments| times a span into new fit vertices
  // after the first control vertex; an earlier fit's vertices go first.
  // Refused before any change: eInvalidInput for another type or no
  // segments, eNotApplicable for fewer than three points, eNoDatabase
  // outside a database.
  QVDB::ErrorStatus splineFit(QVDB::Poly3dType type, short segments);
  QVDB::ErrorStatus makeClosed();

  bool isClosed() const override;
  // False.
  bool isPeriodic() const override;
  // True for a plane or a line through all vertices.
  bool isPlanar() const override;
  // eNonCoplanarGeometry when a vertex lies off the plane, eDegenerateGeometry
  // for no, coincident or collinear vertices.
  QVDB::ErrorStatus getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const override;
  // Of the drawn vertices; eNotApplicable when the geometry has none.
  QVDB::ErrorStatus getArea(double& area) const override;
  // Drawn vertex k at parameter k, linear in between; eInvalidInput outside.
  QVDB::ErrorStatus getPointAtParam(double param, QVGePoint3d& point) const override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The POLYLINE record, then its vertices and SEQEND.
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;

  // Not implemented.
  QVDB::ErrorStatus length(double& length) const;
  QVDB::ErrorStatus makeOpen();
  QVDB::ErrorStatus openSequenceEnd(QVDbObject*& seqEnd, QVDB::OpenMode mode);
  QVDB::ErrorStatus openVertex(QVDb3dPolylineVertex*& vertex, QVDbObjectId id, QVDB::OpenMode mode,
                               bool openErased = false);
  QVDB::ErrorStatus setClosed(bool closed);
  QVDB::ErrorStatus straighten();
  QVDB::ErrorStatus getParamAtPoint(const QVGePoint3d& point, double& param) const override;
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
