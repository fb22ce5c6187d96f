// QVDbPolyline: the lightweight polyline (LWPOLYLINE), a chain of 2D vertices
// in the plane of its normal at an elevation, each of which may start an arc
// segment (its bulge) and carry the widths of the segment it starts and an
// identifier. Vertices are kept in the entity's own coordinates; the segment
// and point queries answer world coordinates. Elevation, thickness,
// per-vertex widths, identifiers and the linetype-generation flag are set by
// the file readers only: their setters are not implemented.
#pragma once

#include <QV/Db/DbCurve.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDb2dPolyline;
class QVGeCircArc2d;
class QVGeCircArc3d;
class QVGeLineSeg2d;
class QVGeLineSeg3d;

class QVDbPolyline : public QVDbCurve {
 public:
  // What segType answers for a segment.
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  QVDbPolyline();
  // `vertices` vertices at (0, 0).
  explicit QVDbPolyline(unsigned vertices);
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbPolyline(QVDbObjectImpl* impl);
  ~QVDbPolyline() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Through the vectorizer's lightweight-polyline primitive.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // Always true.
  bool isPlanar() const override;
  // Lines and arcs, one per segment; eDegenerateGeometry without vertices.
  QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces) override;
  // Vertex 0 of a closed polyline, the last vertex of an open one, in world
  // coordinates; eDegenerateGeometry without vertices.
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  bool isClosed() const override;

  // --- editing
  virtual void setClosed(bool closed);
  // Not implemented.
  virtual void setElevation(double elevation);
  virtual void setThickness(double thickness);
  // A negative width is refused with eInvalidIndex. Drops every per-vertex
  // width.
  virtual QVDB::ErrorStatus setConstantWidth(double width);
  // Stored as given: neither normalised nor checked.
  virtual QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  // eInvalidIndex for an index at or beyond the vertex count.
  virtual QVDB::ErrorStatus setPointAt(unsigned index, const QVGePoint2d& point);
  virtual QVDB::ErrorStatus setBulgeAt(unsigned index, double bulge);
  // Not implemented.
  virtual QVDB::ErrorStatus setVertexIdentifierAt(unsigned index, int id);
  virtual QVDB::ErrorStatus setWidthsAt(unsigned index, double startWidth, double endWidth);
  virtual bool onSegAt(unsigned index, const QVGePoint2d& point, double& param) const;
  virtual void reset(bool reuse, unsigned vertices);
  virtual QVDB::ErrorStatus convertFrom(QVDbEntity*& source, bool transferId = true);
  // Inserts before `index` (the vertex count appends); the side values are
  // stored only where they are needed (see the implementation). logic_error
  // "Index more then points count" beyond the vertex count.
  virtual QVDB::ErrorStatus addVertexAt(unsigned index, const QVGePoint2d& point, double bulge = 0.0,
                                        double startWidth = 0.0, double endWidth = 0.0, int vertexIdentifier = 0);
  // Not implemented.
  virtual QVDB::ErrorStatus removeVertexAt(unsigned index);

  // --- reading
  unsigned numVerts() const;
  // The stored vertex; eInvalidIndex at or beyond the vertex count.
  QVDB::ErrorStatus getPointAt(unsigned index, QVGePoint2d& point) const;
  // Vertex `index` in world coordinates; eInvalidIndex beyond the vertices.
  QVDB::ErrorStatus getPointAt(unsigned index, QVGePoint3d& point) const;
  // 0 beyond the stored bulges; out_of_range "Invalid index" at or beyond
  // the vertex count.
  double getBulgeAt(unsigned index) const;
  QVDB::ErrorStatus getBulgeAt(unsigned index, double& bulge) const;
  // The constant width twice beyond the stored pairs; out_of_range
  // "Invalid index" at or beyond the vertex count.
  QVDB::ErrorStatus getWidthsAt(unsigned index, double& startWidth, double& endWidth) const;
  double getConstantWidth() const;
  QVDB::ErrorStatus getConstantWidth(double& width) const;
  // A stored width pair with a component other than exactly 0.
  bool hasWidth() const;
  // No stored bulge other than exactly 0 and no width.
  bool isOnlyLines() const;
  double elevation() const;
  double thickness() const;
  QVGeVector3d normal() const;

  // --- segments (SegType)
  SegType segType(unsigned index) const;
  // The chord from vertex `index` to the next one, in the polyline's own
  // coordinates; eInvalidIndex when that segment does not exist (the
  // output is untouched).
  QVDB::ErrorStatus getLineSegAt(unsigned index, QVGeLineSeg2d& line) const;
  // The same in world coordinates.
  QVDB::ErrorStatus getLineSegAt(unsigned index, QVGeLineSeg3d& line) const;
  // As the chord; eInvalidInput for a straight segment.
  QVDB::ErrorStatus getArcSegAt(unsigned index, QVGeCircArc2d& arc) const;
  // In world coordinates, eInvalidIndex when the segment does not exist; a
  // straight segment gives the unit circle about (0, 0, elevation) and eOk,
  // as callers test segType first.
  QVDB::ErrorStatus getArcSegAt(unsigned index, QVGeCircArc3d& arc) const;

  // --- not implemented
  bool hasPlinegen() const;
  void setPlinegen(bool plinegen);
  bool hasBulges() const;
  bool hasVertexIdentifiers() const;
  int getVertexIdentifierAt(unsigned index) const;
  void makeClosedIfStartAndEndVertexCoincide(double distance);
  QVDB::ErrorStatus convertTo(QVDb2dPolyline*& target, bool transferId = true);
  void minimizeMemory();
  void maximizeMemory();

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
