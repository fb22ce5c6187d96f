// QVDb2dPolylineImpl: the 2D polyline's plane (normal and elevation),
// thickness and default widths beside the polyline base's flags, curve type
// and vertex list; its filing, its measures over the vertices that are not
// spline control vertices, its explode into lines and arcs, and the curve
// and spline fitting that add generated vertices to the list.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/Db2dPolyline.h>

#include "Curves/Db2dEntityImpl.h"
#include "Curves/DbPolylineBaseImpl.h"

class QVDb2dVertex;
class QVGePlane;

class QVDb2dPolylineImpl : public QVDbPolylineBaseImpl, public QVDb2dEntityImpl {
 public:
  // Bits of the polyline flags beside the base's.
  enum Flag2d : short {
    kCurveFit = 2,
    kSplineFit = 4,
    kLinetypeGeneration = 128,
  };

  QVDb2dPolylineImpl();
  ~QVDb2dPolylineImpl() override;

  static QVDb2dPolylineImpl* getImpl(const QVDb2dPolyline* polyline);

  // Adds a SEQEND when none is there, outside a load.
  QVDB::ErrorStatus subClose() override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The drawn vertices as a lightweight polyline; always true.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The POLYLINE record with its vertices, then the widths the vertex
  // records left out become the defaults.
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  double thickness() const override { return m_thickness; }
  QVDB::ErrorStatus setThickness(double thickness) override;
  // Lines and arcs of the drawn segments; eDegenerateGeometry without a
  // drawn vertex.
  QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces) override;
  bool isClosed() const override;
  // The first drawn vertex's stored position; the end point is that of the
  // last one, or the first's when closed. eDegenerateGeometry without one.
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;
  bool isValidSubentityClass(QVRxClass* cls) const override;

  double elevation() const { return m_elevation; }
  void setElevation(double elevation) { m_elevation = elevation; }
  double defaultStartWidth() const { return m_defaultStartWidth; }
  double defaultEndWidth() const { return m_defaultEndWidth; }
  void setDefaultWidths(double start, double end);
  double constantWidth() const { return m_constantWidth; }
  bool isLinetypeGenerationOn() const { return (m_polyFlags & kLinetypeGeneration) != 0; }
  QVDB::Poly2dType polyType() const;
  // Flags and curve type only; eInvalidInput, and nothing changed, for a
  // value outside the types.
  QVDB::ErrorStatus setPolyType(QVDB::Poly2dType type);
  // (x, y, elevation) of the vertex in world coordinates.
  QVGePoint3d vertexPosition(const QVDb2dVertex& vertex) const;
  QVDB::ErrorStatus getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const override;

  // The vertex, its negative widths made the defaults and given the
  // polyline's properties, right after `after` (the front for null).
  // logic_error for a null vertex or one that is not a 2D vertex.
  QVDB::ErrorStatus insertVertexAt(const QVDbEntity* after, QVDbEntity* vertex);
  QVDB::ErrorStatus insertVertexAt(const QVDbEntity* after, QVArray<QVDbEntity*>& vertices);
  // Negative widths of the vertices become the defaults.
  void postProcessVertices();

  // --- fitting
  // Arcs through the vertices (only the spline-fit ones when asked); eOk.
  QVDB::ErrorStatus curveFitImpl(QVDb2dPolyline* polyline, bool onlySplineFitVertices);
  // With the database's spline type and segment count.
  QVDB::ErrorStatus splineFit();
  // The vertices as the control frame of a quadratic or cubic B-spline,
  // sampled `segments` times a span (a negative count also curve-fits the
  // samples). eInvalidInput for another type, a count of 0 or a polyline
  // outside a database, eNotApplicable for fewer than three vertices.
  QVDB::ErrorStatus splineFit(QVDB::Poly2dType type, short segments);
  // Drops the generated vertices and makes the rest simple; eOk.
  QVDB::ErrorStatus straighten(QVDb2dPolyline* polyline, bool resetBulges);
  QVDB::ErrorStatus convertToPolyType(QVDB::Poly2dType type);

 private:
  double m_defaultStartWidth = 0.0;
  double m_defaultEndWidth = 0.0;
  double m_elevation = 0.0;
  // No operation sets it: a polyline's widths live in its vertices.
  double m_constantWidth = 0.0;
};
