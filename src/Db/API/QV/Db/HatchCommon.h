// What hatches, multi-polygons and the per-scale hatch context data share:
// pattern lines (one family of parallel, possibly dashed lines) and boundary
// loops (an edge list of 2D curves, or a vertex chain with bulges, with the
// ids of the objects the boundary came from).
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GeVector2d.h>

#include <cstdint>
#include <memory>

class IQVXmlDBFiler;
class QVDbDwgFiler;
class QVGeCurve2d;
class QVGeMatrix2d;
class QVGeSegmentChain2d;
class QVGiHatchPatternDefinition;

struct QVHatchPatternLine {
  QVHatchPatternLine() = default;
  explicit QVHatchPatternLine(const QVGiHatchPatternDefinition& definition);

  // Base point by the matrix, offset by its linear part; the angle follows
  // the mapped direction and the dashes its length.
  void transformBy(const QVGeMatrix2d& matrix);

  // Radians.
  double angle = 0.0;
  QVGePoint2d basePoint;
  // In the line's own frame in library form, in the hatch plane once placed.
  QVGeVector2d offset;
  // Positive dash, negative gap, 0 a dot; empty for a continuous line.
  QVGeDoubleArray dashes;
};

using QVHatchPattern = QVArray<QVHatchPatternLine>;

using QVGeCurve2dArray = QVArray<QVGeCurve2d*>;

class Loop {
 public:
  enum TypeBits : std::uint32_t {
    kExternal = 0x1,
    kPolyline = 0x2,
    kDerived = 0x4,
    kTextbox = 0x8,
    kOutermost = 0x10,
    kNotClosed = 0x20,
    kTextIsland = 0x80,
    kDuplicate = 0x100,
    // The context form keeps a polyline's vertices only with it.
    kContextVertices = 0x200,
  };
  // Edge kinds as every external form codes them.
  enum EdgeCode : std::uint8_t { kLineEdge = 1, kArcEdge = 2, kEllipseEdge = 3, kSplineEdge = 4 };

  Loop();
  Loop(const Loop& other);
  Loop& operator=(const Loop& other);
  ~Loop();

  bool isPolyline() const { return (loopType & kPolyline) != 0; }
  bool hasBoundary() const { return isPolyline() ? m_chain != nullptr : m_edges != nullptr; }
  // The boundary of its kind; null for the other kind or without one.
  QVGeSegmentChain2d* chain() const { return isPolyline() ? m_chain.get() : nullptr; }
  QVGeCurve2dArray* edges() const { return isPolyline() ? nullptr : m_edges.get(); }
  // Takes the boundary over (freeing the one held); for a loop of that kind.
  void setChain(QVGeSegmentChain2d* chain);
  // The edge list, made empty when the loop has none.
  QVGeCurve2dArray& makeEdges();

  void clearBoundary();
  void resetAndSetFlag(std::uint32_t type) { loopType = type; }

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer, bool hatchForm);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer, bool hatchForm) const;
  void WriteXmlDump(IQVXmlDBFiler& filer, bool hatchForm);

  // Puts the edges into one chain, reversing where needed; eOk when it
  // comes back to its start, else eInvalidInput (what moved stays moved).
  QVDB::ErrorStatus orderToBeClosed();
  // Clockwise circular arcs rebuilt from their X-axis angles; throws
  // eInvalidInput for a polyline loop.
  void leadClockWiseArcToXAxis();

  // The code of an edge; fatal for a curve of another kind.
  static std::uint8_t dxfNumberCurve(const QVGeCurve2d* curve);
  // A new empty curve of the kind, null for an unknown code.
  static QVGeCurve2d* newEdge(int code);
  // A copy of an edge of the four kinds above, null for any other curve.
  static QVGeCurve2d* copyEdge(const QVGeCurve2d* curve);

  QVArray<QVDbObjectId> assocObjIds;
  std::uint32_t loopType = 0;
  std::uint8_t annotativeMpolygonLoop = 0;
  std::uint8_t unknownMpolygonVar = 0;

 private:
  // The context form stores nothing for these.
  bool contextHasNoBoundary() const;
  QVDB::ErrorStatus dwgInEdges(QVDbDwgFiler* filer);

  std::unique_ptr<QVGeSegmentChain2d> m_chain;
  std::unique_ptr<QVGeCurve2dArray> m_edges;
};

using LoopList = QVArray<Loop>;
