/*
 * Keeps one boundary loop of a hatch, either as a segment chain or as a list of edge curves it
 * owns, and copies, files and orders it. The flags in loopType are read and written ahead of the
 * boundary, because they decide which form follows. On reading, an edge's code byte picks an empty
 * curve from newEdge, which readEdge then fills; on writing, dxfNumberCurve turns the curve back
 * into the same code. The context form can leave the boundary out, the hatch form cannot. Pattern
 * lines are also built from a definition and transformed here.
 */
#include <QV/Base/Error.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/HatchCommon.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GeSegmentChain2d.h>
#include <QV/Gi/GiHatchPattern.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Hatch/DbGeEdgesIO.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// Absolute for small loops; orderToBeClosed multiplies it by the loop's span once that exceeds 1.
constexpr double kStartTolerance = 1e-6;
// The least a DWG edge record takes: its code byte and two points.
constexpr unsigned kLeastEdgeBits = 8 + 8;

// The codes an edge reader throws for an edge that is left out.
bool dropsEdge(QVDB::ErrorStatus code) {
  // Other codes are rethrown by dwgInEdges and end the reading of the loop.
  return code == QVDB::eInvalidInput || code == QVDB::eGeneralModelingFailure ||
         code == QVDB::eDegenerateGeometry;
}

// The cast is unchecked: curve must be of class Curve, which holds as long as newEdge and readEdge
// are given the same code.
template <class Curve, class Io, class Filer>
void readAs(Filer* filer, QVGeCurve2d* curve) {
  Io::inFields(filer, *static_cast<Curve*>(curve));
}

void readEdge(QVDbDwgFiler* filer, int code, QVGeCurve2d* curve) {
  switch (code) {
    case Loop::kLineEdge:
      return readAs<QVGeLineSeg2d, QVDbGeEdgesDwgIO>(filer, curve);
    case Loop::kArcEdge:
      return readAs<QVGeCircArc2d, QVDbGeEdgesDwgIO>(filer, curve);
    case Loop::kEllipseEdge:
      return readAs<QVGeEllipArc2d, QVDbGeEdgesDwgIO>(filer, curve);
    // Splines take the default branch. Unknown codes do not get here, because newEdge has already
    // returned null for them.
    default:
      return readAs<QVGeNurbCurve2d, QVDbGeEdgesDwgIO>(filer, curve);
  }
}

// The edge run the other way, a new curve of its kind; null for an edge no
// loop holds or a spline without a definition to turn round. The geometry
// library does not reverse curves in place, so the loop builds them anew.
QVGeCurve2d* reversedEdge(const QVGeCurve2d* edge) {
  switch (edge->type()) {
    case QVGe::kLineSeg2d: {
      const auto* line = static_cast<const QVGeLineSeg2d*>(edge);
      return new QVGeLineSeg2d(line->endPoint(), line->startPoint());
    }
    case QVGe::kCircArc2d: {
      // The angles run the other way from the same reference: t becomes -t.
      const auto* arc = static_cast<const QVGeCircArc2d*>(edge);
      return new QVGeCircArc2d(arc->center(), arc->radius(), -arc->endAng(), -arc->startAng(), arc->refVec(),
                               !arc->isClockWise());
    }
    case QVGe::kEllipArc2d: {
      const auto* arc = static_cast<const QVGeEllipArc2d*>(edge);
      // With the minor axis turned round, the point at parameter -t is the one that was at t, so
      // the swapped and negated angles trace the same arc backwards.
      return new QVGeEllipArc2d(arc->center(), arc->majorAxis(), -arc->minorAxis(), arc->majorRadius(),
                                arc->minorRadius(), -arc->endAng(), -arc->startAng());
    }
    case QVGe::kNurbCurve2d: {
      const auto* spline = static_cast<const QVGeNurbCurve2d*>(edge);
      int degree = 0;
      bool rational = false;
      bool periodic = false;
      QVGeKnotVector knots;
      QVGePoint2dArray points;
      QVGeDoubleArray weights;
      spline->getDefinitionData(degree, rational, periodic, knots, points, weights);
      if (points.isEmpty() || knots.isEmpty())
        return nullptr;
      const int k = knots.length();
      QVGeKnotVector turned(knots.tolerance());
      turned.setLogicalLength(k);
      // Mirrors the knots within their range, which keeps them ascending and keeps both ends: 0,
      // 0, 1, 3, 3 becomes 0, 0, 2, 3, 3.
      for (int i = 0; i < k; ++i)
        turned[i] = knots[0] + knots[k - 1] - knots[k - 1 - i];
      std::reverse(points.begin(), points.end());
      // Reversed together with the points, so that each weight stays with its control point.
      std::reverse(weights.begin(), weights.end());
      QVGePoint2dArray fits;
      for (int i = spline->numFitPoints() - 1; i >= 0; --i) {
        QVGePoint2d fit;
        if (spline->getFitPointAt(i, fit))
          fits.push_back(fit);
      }
      QVGeVector2d startTangent;
      QVGeVector2d endTangent;
      spline->getFitTangents(startTangent, endTangent);
      // Owned until release, so the new spline is freed if setData refuses the definition.
      auto made = std::make_unique<QVGeNurbCurve2d>();
      // The tangents change places as well as sign: start (1, 0) and end (0, 1) become start (0,
      // -1) and end (-1, 0).
      if (!made->setData(degree, turned, points, weights, periodic, fits, -endTangent, -startTangent))
        return nullptr;
      return made.release();
    }
    default:
      return nullptr;
  }
}

// Deletes the curves and empties the list, so no dangling pointers stay in it.
void freeEdges(QVGeCurve2dArray& edges) {
  for (QVGeCurve2d* curve : edges)
    delete curve;
  edges.clear();
}

}  // namespace

// ============================================================ pattern lines

QVHatchPatternLine::QVHatchPatternLine(const QVGiHatchPatternDefinition& definition)
    : angle(definition.angle()),
      basePoint(definition.baseX(), definition.baseY()),
      offset(definition.offsetX(), definition.offsetY()),
      dashes(definition.dashList()) {}

// Moves the family with the matrix. The dashes are scaled by how much the matrix stretches the
// line's direction: a scale of 2 makes a dash of 0.5 into 1, while a pure rotation leaves it as it
// is.
void QVHatchPatternLine::transformBy(const QVGeMatrix2d& matrix) {
  basePoint.transformBy(matrix);
  offset.transformBy(matrix);
  QVGeVector2d direction(std::cos(angle), std::sin(angle));
  direction.transformBy(matrix);
  angle = direction.angle();
  const double length = direction.length();
  for (double& dash : dashes)
    dash *= length;
}

// ============================================================ loop

Loop::Loop() = default;

Loop::Loop(const Loop& other) { *this = other; }

// Deep copy: the two loops share no chain or curve. Edges of a kind copyEdge does not know are
// left out.
Loop& Loop::operator=(const Loop& other) {
  // Needed because clearBoundary below would otherwise free the very boundary that is to be
  // copied.
  if (this == &other)
    return *this;
  clearBoundary();
  assocObjIds = other.assocObjIds;
  loopType = other.loopType;
  annotativeMpolygonLoop = other.annotativeMpolygonLoop;
  unknownMpolygonVar = other.unknownMpolygonVar;
  if (other.isPolyline()) {
    if (other.m_chain != nullptr)
      m_chain = std::make_unique<QVGeSegmentChain2d>(*other.m_chain);
  } else if (other.m_edges != nullptr) {
    QVGeCurve2dArray& edges = makeEdges();
    edges.reserve(other.m_edges->size());
    for (const QVGeCurve2d* curve : *other.m_edges)
      if (QVGeCurve2d* copy = copyEdge(curve))
        edges.push_back(copy);
  }
  return *this;
}

Loop::~Loop() { clearBoundary(); }

// The list holds raw pointers, so the curves must be deleted before the list is reset; the
// destructor relies on this too.
void Loop::clearBoundary() {
  m_chain.reset();
  if (m_edges != nullptr)
    freeEdges(*m_edges);
  m_edges.reset();
}

// Takes ownership of chain. It must not be the chain the loop already holds, since that one is
// freed first; null leaves the loop without a boundary.
void Loop::setChain(QVGeSegmentChain2d* chain) {
  clearBoundary();
  m_chain.reset(chain);
}

// Returns the existing list or creates an empty one. Creating it drops the chain, so the loop does
// not hold both forms at once.
QVGeCurve2dArray& Loop::makeEdges() {
  if (m_edges == nullptr) {
    m_chain.reset();
    m_edges = std::make_unique<QVGeCurve2dArray>();
  }
  return *m_edges;
}

// Gives the code that newEdge understands. A null curve or another kind is fatal, because there is
// no code to file it under.
std::uint8_t Loop::dxfNumberCurve(const QVGeCurve2d* curve) {
  if (curve == nullptr)
    QV_FATAL();
  switch (curve->type()) {
    case QVGe::kLineSeg2d:
      return kLineEdge;
    case QVGe::kCircArc2d:
      return kArcEdge;
    case QVGe::kEllipArc2d:
      return kEllipseEdge;
    case QVGe::kNurbCurve2d:
      return kSplineEdge;
    default:
      QV_FATAL();
  }
}

// A copy of its own class: the geometry's generic copy hands back a plain
// entity, which is no curve.
QVGeCurve2d* Loop::copyEdge(const QVGeCurve2d* curve) {
  if (curve == nullptr)
    return nullptr;
  switch (curve->type()) {
    case QVGe::kLineSeg2d:
      return new QVGeLineSeg2d(*static_cast<const QVGeLineSeg2d*>(curve));
    case QVGe::kCircArc2d:
      return new QVGeCircArc2d(*static_cast<const QVGeCircArc2d*>(curve));
    case QVGe::kEllipArc2d:
      return new QVGeEllipArc2d(*static_cast<const QVGeEllipArc2d*>(curve));
    case QVGe::kNurbCurve2d:
      return new QVGeNurbCurve2d(*static_cast<const QVGeNurbCurve2d*>(curve));
    default:
      return nullptr;
  }
}

// The caller owns the new curve, which is empty until readEdge fills it. An unknown code gives
// null.
QVGeCurve2d* Loop::newEdge(int code) {
  switch (code) {
    case kLineEdge:
      return new QVGeLineSeg2d;
    case kArcEdge:
      return new QVGeCircArc2d;
    case kEllipseEdge:
      return new QVGeEllipArc2d;
    case kSplineEdge:
      return new QVGeNurbCurve2d;
    default:
      return nullptr;
  }
}

// An empty edge list counts as no boundary, so the context form files just the flag for it.
bool Loop::contextHasNoBoundary() const {
  return !hasBoundary() || (!isPolyline() && m_edges->isEmpty());
}

// ============================================================ DWG

QVDB::ErrorStatus Loop::dwgInFields(QVDbDwgFiler* filer, bool hatchForm) {
  // The old boundary goes first, so a context record that carries none leaves the loop empty.
  clearBoundary();
  loopType = static_cast<std::uint32_t>(filer->ReadInt32());
  if (!hatchForm) {
    // True in the record means that there is no boundary, and nothing more follows.
    if (filer->ReadBool())
      return QVDB::eOk;
    // A context polyline has vertices in the record only if kContextVertices is set; dwgOutFields
    // makes the same test, and the two must stay alike.
    if (isPolyline() && (loopType & kContextVertices) == 0)
      return QVDB::eOk;
  }
  if (isPolyline()) {
    auto chain = std::make_unique<QVGeSegmentChain2d>();
    QVDbGeEdgesDwgIO::inFields(filer, *chain);
    m_chain = std::move(chain);
    return QVDB::eOk;
  }
  return dwgInEdges(filer);
}

QVDB::ErrorStatus Loop::dwgInEdges(QVDbDwgFiler* filer) {
  QVGeCurve2dArray& edges = makeEdges();
  const int count = filer->ReadInt32();
  // Checked before reserve, so that a damaged count does not turn into a huge allocation: -1 cast
  // to unsigned would ask for 4294967295 entries.
  if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), kLeastEdgeBits))
    throw std::logic_error(QVDB::DbMessages::kDwgObjectImproperlyRead);
  edges.reserve(static_cast<unsigned>(count));
  for (int i = 0; i < count; ++i) {
    const int code = filer->ReadUInt8();
    QVGeCurve2d* curve = newEdge(code);
    // The length of an edge of unknown kind is not known, so the reader could not find the next
    // one.
    if (curve == nullptr)
      QV_FATAL();
    // The curve is not in the list yet, so each handler deletes it before it goes on or rethrows.
    try {
      readEdge(filer, code, curve);
    } catch (const QVError& error) {
      delete curve;
      if (!dropsEdge(error.code()))
        throw;
      continue;
    } catch (QVDB::ErrorStatus status) {
      // A spline of neither control nor fit points is left out as well;
      // the record goes on with the next edge.
      delete curve;
      if (status != QVDB::eInvalidInput)
        throw;
      continue;
    } catch (...) {
      delete curve;
      throw;
    }
    // Added after a complete read, so the list may end up shorter than count but holds no
    // half-read edge.
    edges.push_back(curve);
  }
  return QVDB::eOk;
}

// Has to match dwgInFields and dwgInEdges field by field: flags, the missing-boundary flag in the
// context form, then the chain or the count with coded edges.
QVDB::ErrorStatus Loop::dwgOutFields(QVDbDwgFiler* filer, bool hatchForm) const {
  filer->WriteInt32(static_cast<int>(loopType));
  if (!hatchForm) {
    const bool none = contextHasNoBoundary();
    filer->WriteBool(none);
    if (none || (isPolyline() && (loopType & kContextVertices) == 0))
      return QVDB::eOk;
  }
  if (isPolyline()) {
    // The hatch form always has a boundary: a missing one files empty.
    QVDbGeEdgesDwgIO::outFields(filer, m_chain != nullptr ? *m_chain : QVGeSegmentChain2d());
    return QVDB::eOk;
  }
  const QVGeCurve2dArray empty;
  const QVGeCurve2dArray& edges = m_edges != nullptr ? *m_edges : empty;
  filer->WriteInt32(static_cast<int>(edges.size()));
  for (const QVGeCurve2d* curve : edges) {
    const std::uint8_t code = dxfNumberCurve(curve);
    filer->WriteUInt8(code);
    switch (code) {
      case kLineEdge:
        QVDbGeEdgesDwgIO::outFields(filer, *static_cast<const QVGeLineSeg2d*>(curve));
        break;
      case kArcEdge:
        QVDbGeEdgesDwgIO::outFields(filer, *static_cast<const QVGeCircArc2d*>(curve));
        break;
      case kEllipseEdge:
        QVDbGeEdgesDwgIO::outFields(filer, *static_cast<const QVGeEllipArc2d*>(curve));
        break;
      default:
        QVDbGeEdgesDwgIO::outFields(filer, *static_cast<const QVGeNurbCurve2d*>(curve));
        break;
    }
  }
  return QVDB::eOk;
}

// ============================================================ XML

void Loop::WriteXmlDump(IQVXmlDBFiler& filer, bool hatchForm) {
  // Follows the order of the DWG record, with the associated object ids added at the end. A
  // context loop without a boundary stops after the flag, so its ids are not dumped.
  filer.WriteUInt32(loopType, L"Flags", 92, false);
  if (!hatchForm) {
    bool none = contextHasNoBoundary();
    filer.WriteBool(none, L"Polyline", 73, false);
    if (none)
      return;
  }
  if (isPolyline()) {
    QVDbGeEdgesXmlIO::outFields(filer, m_chain.get());
  } else {
    // An edge loop without a list is dumped with a size of 0.
    const unsigned count = m_edges != nullptr ? m_edges->size() : 0;
    std::int32_t size = static_cast<std::int32_t>(count);
    filer.WriteInt32(size, L"SegmentsSize", 93, false);
    for (unsigned i = 0; i < count; ++i) {
      const QVGeCurve2d* curve = (*m_edges)[i];
      std::uint8_t code = dxfNumberCurve(curve);
      filer.WriteUInt8(code, L"SegType", 72, false);
      switch (code) {
        case kLineEdge:
          QVDbGeEdgesXmlIO::outFields(filer, static_cast<const QVGeLineSeg2d*>(curve));
          break;
        case kArcEdge:
          QVDbGeEdgesXmlIO::outFields(filer, static_cast<const QVGeCircArc2d*>(curve));
          break;
        case kEllipseEdge:
          QVDbGeEdgesXmlIO::outFields(filer, static_cast<const QVGeEllipArc2d*>(curve));
          break;
        default:
          QVDbGeEdgesXmlIO::outFields(filer, static_cast<const QVGeNurbCurve2d*>(curve));
          break;
      }
    }
  }
  std::int32_t ids = static_cast<std::int32_t>(assocObjIds.size());
  filer.WriteInt32(ids, L"EntIdsSize", 97, false);
  for (QVDbObjectId& id : assocObjIds)
    QVDB::WriteXmlDump(filer, id, L"EntId", 330);
}

// ============================================================ geometry

QVDB::ErrorStatus Loop::orderToBeClosed() {
  // Puts the edges end to end, starting from edge 0 in its own direction and turning others round
  // where needed. A polyline is only tested. On eInvalidInput the edges may already be partly
  // reordered or reversed, but the loop still owns them all.
  if (isPolyline())
    return m_chain != nullptr && m_chain->isClosed() ? QVDB::eOk : QVDB::eInvalidInput;
  if (m_edges == nullptr || m_edges->isEmpty())
    return QVDB::eInvalidInput;
  QVGeCurve2dArray& edges = *m_edges;
  QVGeTol tol(kStartTolerance, kStartTolerance);
  // A lone edge can close only on itself, as a full circle does.
  if (edges.size() == 1)
    return edges[0]->isClosed(tol) ? QVDB::eOk : QVDB::eInvalidInput;

  const unsigned n = edges.size();
  // starts and ends run parallel to edges; a reversal or a swap has to be made in all three.
  QVArray<QVGePoint2d> starts(n, QVGePoint2d());
  QVArray<QVGePoint2d> ends(n, QVGePoint2d());
  double minX = std::numeric_limits<double>::max(), minY = minX;
  double maxX = -minX, maxY = -minX;
  for (unsigned i = 0; i < n; ++i) {
    if (!edges[i]->hasStartPoint(starts[i]) || !edges[i]->hasEndPoint(ends[i]))
      return QVDB::eInvalidInput;
    for (const QVGePoint2d& p : {starts[i], ends[i]}) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  // Large loops get a looser match: a box of 600 by 400 has span 1000 and tolerance 0.001 in place
  // of 0.000001.
  const double span = (maxX - minX) + (maxY - minY);
  if (span > 1.0)
    tol = QVGeTol(span * kStartTolerance, span * kStartTolerance);

  const QVGePoint2d first = starts[0];
  QVGePoint2d current = ends[0];
  // Edges before i are already chained and current is where they end. For edges (0,0)-(1,0),
  // (0,1)-(0,0), (1,0)-(0,1), the third fits at i = 1 and changes places with the second, which
  // then leads back to (0,0).
  for (unsigned i = 1; i < n; ++i) {
    unsigned taken = n;
    for (unsigned j = i; j < n && taken == n; ++j) {
      if (starts[j].isEqualTo(current, tol)) {
        taken = j;
      } else if (ends[j].isEqualTo(current, tol)) {
        // The reversed curve is made before the old one is deleted, so on failure the loop keeps
        // its edge.
        QVGeCurve2d* reversed = reversedEdge(edges[j]);
        if (reversed == nullptr)
          return QVDB::eInvalidInput;
        delete edges[j];
        edges[j] = reversed;
        std::swap(starts[j], ends[j]);
        taken = j;
      }
    }
    // No remaining edge touches the open end, so there is a gap.
    if (taken == n)
      return QVDB::eInvalidInput;
    current = ends[taken];
    if (taken != i) {
      std::swap(edges[i], edges[taken]);
      std::swap(starts[i], starts[taken]);
      std::swap(ends[i], ends[taken]);
    }
  }
  // The chain also has to come back to where edge 0 began; otherwise it is connected but open.
  return current.isEqualTo(first, tol) ? QVDB::eOk : QVDB::eInvalidInput;
}

// Rebuilds the clockwise circular arcs in place with the X axis as reference; other edges stay as
// they are. It throws for a polyline, and a loop without edges gets an empty list from makeEdges.
void Loop::leadClockWiseArcToXAxis() {
  if (isPolyline())
    throw QVDB::eInvalidInput;
  // A reference to the pointer, so that the new arc can take the old one's place in the list.
  for (QVGeCurve2d*& curve : makeEdges()) {
    if (curve == nullptr || curve->type() != QVGe::kCircArc2d)
      continue;
    auto* arc = static_cast<QVGeCircArc2d*>(curve);
    if (!arc->isClockWise())
      continue;
    // The angles are measured from the X axis, so the X axis is the new
    // reference: with the old one an arc of another reference would turn.
    auto* lead = new QVGeCircArc2d(arc->center(), arc->radius(), arc->startAngFromXAxis(), arc->endAngFromXAxis(),
                                   QVGeVector2d::kXAxis, true);
    delete arc;
    curve = lead;
  }
}
