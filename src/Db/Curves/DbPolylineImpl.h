// QVDbPolylineImpl: the data of a lightweight polyline (vertices in the
// entity's own coordinates with their bulges, identifiers and width pairs;
// elevation, constant width and the two flags; normal and thickness in the
// planar base), its editing, its segments in both coordinate systems,
// explode, its DWG, DXF and XML filing, and the outline of wide segments it
// draws. The three side arrays run parallel to the vertices but are never
// padded: they hold values only as far as one is needed, and a missing entry
// reads as its default.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Curves/Db2dEntityImpl.h"
#include "Curves/DbCurveImpl.h"

#include <vector>

class QVDbArc;
class QVDbPolyline;
class QVGeCircArc2d;
class QVGeCircArc3d;
class QVGeLineSeg2d;
class QVGeLineSeg3d;
class QVGeMatrix3d;

// What a 2D polyline hands over to be drawn as a lightweight polyline: its
// flags and plane, its default widths and its vertices in order.
struct QVDbPolylineSource {
  struct Vertex {
    // 1 is a spline frame control point, which the lightweight polyline
    // leaves out; 0, 2 and 3 are taken.
    int type = 0;
    QVGePoint3d position;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    int identifier = 0;
  };
  bool closed = false;
  bool plinegen = false;
  double elevation = 0.0;
  double thickness = 0.0;
  QVGeVector3d normal{0.0, 0.0, 1.0};
  double defaultStartWidth = 0.0;
  double defaultEndWidth = 0.0;
  std::vector<Vertex> vertices;
  // The 2D polyline itself, whose common entity properties (layer, colour,
  // linetype, ...) the lightweight polyline takes; none keeps its own.
  const QVDbEntityImpl* entity = nullptr;
};

// The line or arc of one polyline segment between two points of the plane
// that `toWorld` places, with the owner's properties, the thickness and the
// normal; a bulge below 1e-6 (or not a number) or a segment of no length
// gives a line. The caller owns it.
QVDbEntity* newSegmentPiece(const QVDbEntityImpl& owner, const QVGeMatrix3d& toWorld, const QVGePoint2d& from,
                            const QVGePoint2d& to, double bulge, double thickness, const QVGeVector3d& normal);

class QVDbPolylineImpl : public QVDbCurveImpl, public QVDb2dEntityImpl {
 public:
  QVDbPolylineImpl();
  // `vertices` vertices at (0, 0).
  explicit QVDbPolylineImpl(unsigned vertices);
  ~QVDbPolylineImpl() override;

  static QVDbPolylineImpl* getImpl(const QVDbPolyline* polyline);

  // --- filing
  // The common data, then, unless the filer only looks at references (id
  // translation, id and purge filers), the fields with point compression.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer, bool compressed);
  // The fields alone, as records that embed a lightweight polyline file
  // them. Counts are checked against each other and against the data left:
  // eDwgObjectImproperlyRead, nothing of the arrays read.
  QVDB::ErrorStatus dwgInFieldsImpl(QVDbDwgFiler* filer, bool compressed);
  QVDB::ErrorStatus dwgOutFieldsImpl(QVDbDwgFiler* filer, bool compressed) const;
  // A save names a polyline of vertex identifiers, which files hold from
  // AC1024 on.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // A record without the "AcDbPolyline" marker keeps everything but the
  // common data.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The common data and, from another lightweight polyline, all of its own.
  void deepCopy(const QVDbObjectImpl* source) override;

  // --- drawing and geometry
  // The world draw's lightweight-polyline primitive over every segment.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The box of the outline that the polyline draws; eNullExtents without
  // vertices.
  QVDB::ErrorStatus subGetGeomExtents(QVGeExtents3d& extents) const override;
  double thickness() const override { return m_thickness; }
  QVDB::ErrorStatus setThickness(double thickness) override;
  QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces) override;
  bool isClosed() const override { return m_Closed; }
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;

  // --- data
  unsigned numVerts() const { return m_Points.size(); }
  const QVArray<QVGePoint2d>& points() const { return m_Points; }
  const QVArray<double>& bulges() const { return m_Bulges; }
  const QVArray<int>& vertexIds() const { return m_VertexIds; }
  const QVArray<QVGePoint2d>& widths() const { return m_Widths; }
  double elevation() const { return m_Elevation; }
  void setElevation(double elevation) { m_Elevation = elevation; }
  double constWidth() const { return m_ConstWidth; }
  void setClosed(bool closed) { m_Closed = closed; }
  bool hasPlinegen() const { return m_Plinegen; }
  void setPlinegen(bool plinegen) { m_Plinegen = plinegen; }
  // The stored lists and width, for readers that fill them as filed:
  // unchecked, and independent of one another.
  QVArray<QVGePoint2d>& filedPoints() { return m_Points; }
  QVArray<double>& filedBulges() { return m_Bulges; }
  QVArray<int>& filedVertexIds() { return m_VertexIds; }
  QVArray<QVGePoint2d>& filedWidths() { return m_Widths; }
  double& filedConstWidth() { return m_ConstWidth; }

  // --- editing
  QVDB::ErrorStatus getPointAt(unsigned index, QVGePoint2d& point) const;
  QVDB::ErrorStatus setPointAt(unsigned index, const QVGePoint2d& point);
  QVDB::ErrorStatus setBulgeAt(unsigned index, double bulge);
  // eInvalidIndex for a negative width.
  QVDB::ErrorStatus setConstantWidth(double width);
  QVDB::ErrorStatus addVertexAt(unsigned index, const QVGePoint2d& point, double bulge, double startWidth,
                                double endWidth, int vertexIdentifier);
  // logic_error "Invalid Index" at or beyond the vertex count; the pairs
  // that the array grows by before `index` are the constant width.
  void setWidthsAt(unsigned index, double startWidth, double endWidth);
  // The array grows by zeros to `index`; eInvalidIndex at or beyond the
  // vertex count.
  QVDB::ErrorStatus setVertexIdentifierAt(unsigned index, int id);
  // The stored value or its default, without a check of the vertex count.
  double getBulgeAt(unsigned index) const;
  void getWidthsAt(unsigned index, double& startWidth, double& endWidth) const;
  int getVertexIdentifierAt(unsigned index) const;
  // A stored value other than exactly 0 (a NaN counts as one).
  bool hasBulges() const;
  bool hasWidth() const;
  bool hasVertexIdentifiers() const;

  // --- segments
  unsigned segType(unsigned index) const;
  QVDB::ErrorStatus getLineSegAt(unsigned index, QVGeLineSeg2d& line) const;
  QVDB::ErrorStatus getLineSegAt(unsigned index, QVGeLineSeg3d& line) const;
  QVDB::ErrorStatus getArcSegAt(unsigned index, QVGeCircArc2d& arc) const;
  QVDB::ErrorStatus getArcSegAt(unsigned index, QVGeCircArc3d& arc) const;
  QVDB::ErrorStatus getPointAt(unsigned index, QVGePoint3d& point) const;
  // Fills the polyline from a 2D polyline's data; with `keepCount` false
  // fewer than two vertices are made two. Always eOk.
  QVDB::ErrorStatus setFrom(const QVDbPolylineSource& source, bool keepCount);

  // --- the outline of wide segments
  // The entities that draw the polyline, in segment order; the caller owns
  // them. False without a public lightweight polyline or without vertices.
  bool constructPlineGeometry(QVArray<QVRxObject*>& pieces) const;
  // constructPlineGeometry's entities drawn through `draw` and deleted: what
  // the vectorizers' lightweight-polyline primitive does.
  bool drawPlineGeometry(QVGiWorldDraw* draw) const;
  // The four corners of a wide segment (see the source); untouched when
  // both widths are within 1e-10 of 0.
  void getThickLinePoints(const QVGeLineSeg2d& segment, QVArray<QVGePoint3d>& corners, double startWidth,
                          double endWidth, double z) const;
  void getThickArcPoints(const QVGeLineSeg2d& chord, QVArray<QVGePoint3d>& corners, double startWidth,
                         double endWidth, double bulge, double z) const;
  // The corners of line segment `index`, its end corners moved to the mitre
  // with the segment `next` when the joint succeeds (true).
  bool jointLineWithLine(QVArray<QVGePoint3d>& corners, unsigned index, unsigned next, bool useConstant) const;
  bool jointLineWithArc(QVArray<QVGePoint3d>& corners, unsigned index, unsigned next, bool useConstant) const;
  void addThickLine(QVArray<QVRxObject*>& pieces, const QVArray<QVGePoint3d>& corners) const;
  void addThickArc(QVArray<QVRxObject*>& pieces, const QVArray<QVGePoint3d>& corners, double bulge) const;
  // A new arc over the chord with the bulge, with the polyline's
  // properties, thickness and normal; `pieces` is not used.
  QVDbArc* getArc(const QVGeLineSeg2d& chord, QVArray<QVRxObject*>& pieces, double bulge) const;
  // Whether `point` lies between `a` and `b` along x, or along y when their
  // x differ by no more than 1e-10 (ends included).
  static bool isPointOnSegment(const QVGePoint3d& a, const QVGePoint3d& b, const QVGePoint2d& point);

 private:
  // The segment from `index` exists; `next` is its end vertex.
  bool nextVertex(unsigned index, unsigned& next) const;
  // A vertex of the polyline's coordinates in world coordinates, mapped
  // only for a normal other than Z.
  QVGePoint3d toWorld(const QVGePoint2d& point) const;
  // The width pair of a segment as drawing takes it.
  void drawnWidths(unsigned index, bool useConstant, double& startWidth, double& endWidth) const;
  // Whether DXF and XML write per-vertex widths; `constant` receives the
  // constant width they write otherwise.
  bool writesVertexWidths(double& constant) const;
  // Two vertices at least, as files of one vertex are read.
  void completeVertices();
  // The vertices and side arrays in a memory image.
  void dwgOutImage(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dwgInImage(QVDbDwgFiler* filer);

  QVArray<QVGePoint2d> m_Points;
  QVArray<double> m_Bulges;
  QVArray<int> m_VertexIds;
  QVArray<QVGePoint2d> m_Widths;
  double m_Elevation = 0.0;
  double m_ConstWidth = 0.0;
  bool m_Closed = false;
  bool m_Plinegen = false;
};
