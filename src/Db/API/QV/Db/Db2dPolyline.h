// QVDb2dPolyline: the old-style 2D polyline (POLYLINE), a list of owned
// QVDb2dVertex entities closed by a SEQEND, in the plane of its normal at
// its elevation. Its flags: 1 closed, 2 curve-fit, 4 spline-fit, 128
// linetype generation; its curve type 5 or 6 tells a quadratic or cubic
// spline fit. Fitting adds generated vertices to the list; spline control
// vertices are never drawn nor measured. A polyline outside a database owns
// the vertices appended to it.
#pragma once

#include <QV/Db/Db2dVertex.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/Planarity.h>
#include <QV/Ge/GeVector3d.h>

class QVDbObjectIterator;
class QVGePlane;

namespace QVDB {

enum Poly2dType : int {
  kPoly2dSimple = 0,
  kPoly2dFitCurve = 1,
  kPoly2dQuadSpline = 2,
  kPoly2dCubicSpline = 3,
};

}  // namespace QVDB

class QVDb2dPolyline : public QVDbCurve {
 public:
  QVDb2dPolyline();
  explicit QVDb2dPolyline(QVDbObjectImpl* impl);
  ~QVDb2dPolyline() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // --- vertices
  QVDB::ErrorStatus appendVertex(QVDb2dVertex* vertex);
  QVDB::ErrorStatus appendVertex(QVDbObjectId& id, QVDb2dVertex* vertex);
  // From the first vertex, skipping erased ones; the caller deletes it.
  QVDbObjectIterator* vertexIterator() const;
  // eOk always; the pointer is null when the id opens no 2D vertex.
  QVDB::ErrorStatus openVertex(QVDb2dVertex*& vertex, QVDbObjectId id, QVDB::OpenMode mode,
                               bool openErased = false) const;
  // The vertex's x and y at the elevation, in world coordinates.
  QVGePoint3d vertexPosition(const QVDb2dVertex& vertex) const;

  // --- kind and fitting
  QVDB::Poly2dType polyType() const;
  // Flags and curve type only; eInvalidInput, and nothing changed, for a
  // value outside the types.
  QVDB::ErrorStatus setPolyType(QVDB::Poly2dType type);
  // Straightens first, then fits as the type asks; eInvalidInput for a
  // value outside the types.
  QVDB::ErrorStatus convertToPolyType(QVDB::Poly2dType type);
  // Two arcs between each pair of vertices; eOk.
  QVDB::ErrorStatus curveFit();
  // With the database's SPLINETYPE and SPLINESEGS.
  QVDB::ErrorStatus splineFit();
  // `segments` samples a span; a negative count curve-fits the samples as
  // well. eInvalidInput for another type, a count of 0 or a polyline outside
  // a database; eNotApplicable for fewer than three vertices.
  QVDB::ErrorStatus splineFit(QVDB::Poly2dType type, short segments);
  // Drops the generated vertices and the bulges.
  QVDB::ErrorStatus straighten();

  // --- plane and data
  bool isClosed() const override;
  QVDB::ErrorStatus makeClosed();
  QVDB::ErrorStatus makeOpen();
  double defaultStartWidth() const;
  double defaultEndWidth() const;
  QVDB::ErrorStatus constantWidth(double& width) const;
  double elevation() const;
  QVDB::ErrorStatus setElevation(double elevation);
  double thickness() const;
  QVDB::ErrorStatus setThickness(double thickness);
  QVGeVector3d normal() const;
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  // True.
  bool isPlanar() const override;
  // The plane of the normal through the elevation; planar, eOk.
  QVDB::ErrorStatus getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const override;

  // --- measures over the drawn vertices
  QVDB::ErrorStatus getPointAtParam(double param, QVGePoint3d& point) const override;
  QVDB::ErrorStatus getDistAtParam(double param, double& dist) const override;
  // Of the outline closed by a chord; eDegenerateGeometry without a vertex.
  QVDB::ErrorStatus getArea(double& area) const override;

  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The POLYLINE record, then its vertices and SEQEND.
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;

  // Not implemented.
  QVDB::ErrorStatus insertVertexAt(const QVDb2dVertex* after, QVDb2dVertex* vertex);
  QVDB::ErrorStatus insertVertexAt(QVDbObjectId& id, const QVDbObjectId& after, QVDb2dVertex* vertex);
  bool isLinetypeGenerationOn() const;
  QVDB::ErrorStatus length(double& length) const;
  QVDB::ErrorStatus makeClosedIfStartAndEndVertexCoincide(double distance);
  QVDB::ErrorStatus openSequenceEnd(QVDbObject*& seqEnd, QVDB::OpenMode mode);
  QVDB::ErrorStatus setConstantWidth(double width);
  QVDB::ErrorStatus setDefaultEndWidth(double width);
  QVDB::ErrorStatus setDefaultStartWidth(double width);
  QVDB::ErrorStatus setLinetypeGenerationOff();
  QVDB::ErrorStatus setLinetypeGenerationOn();
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
