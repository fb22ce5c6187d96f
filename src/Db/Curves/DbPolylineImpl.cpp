/*
 * Stores a lightweight polyline as 2D points on a plane given by a normal and an elevation, and
 * derives its segments, world points and exploded pieces from them. Bulges, widths and vertex
 * identifiers sit in arrays beside the points that may be shorter than the point array; a vertex
 * past the end of one reads as the default. Edits must therefore keep the stored part of each
 * array aligned with the points. Segment queries go through nextVertex, which decides whether a
 * segment starts at a vertex, and toWorld lifts results off the plane. setFrom fills everything at
 * once from another polyline's data.
 */
#include "Curves/DbPolylineImpl.h"

#include <QV/Db/DbArc.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeLineSeg3d.h>
#include <QV/Ge/GeMatrix3d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

namespace Msg = QVDB::DbMessages;

// A bulge within this of 0 is a straight segment.
constexpr double kStraight = 1e-10;
// Explode makes lines of segments this flat.
constexpr double kExplodeStraight = 1e-6;
// Widths of a 2D polyline's vertices that differ by less count as equal.
constexpr double kSameWidth = 1e-10;

// Works for either sign: -0.5 is an arc and 1e-11 is not. A bulge that is not a number fails both
// comparisons and counts as straight.
bool isArcBulge(double bulge) { return bulge > kStraight || bulge < -kStraight; }

const QVGeVector3d kZAxis(0.0, 0.0, 1.0);

// Appended, not resized: a file sets vertex values one by one, and a resize
// makes a new array each time, which made a long polyline's read quadratic.
template <class T>
void growTo(QVArray<T>& array, unsigned size, const T& value) {
  // Only ever lengthens: an array already at or above `size` is left alone, so callers can ask for
  // index + 1 without losing later values.
  while (array.size() < size)
    array.push_back(value);
}

// Inserts a copy: `value` may live in the array that grows. At the end it
// appends, growing by doubling: an insertion makes the array anew.
template <class T>
void insertAt(QVArray<T>& array, unsigned index, T value) {
  // The index must not exceed the size; callers pad with growTo first where the array may be
  // shorter.
  if (index == array.size())
    array.push_back(std::move(value));
  else
    array.insert(array.begin() + index, value);
}

}  // namespace

QVDbPolylineImpl::QVDbPolylineImpl() = default;

// Only the points get a size. The other arrays stay empty, which reads as no bulge, no identifier
// and the constant width.
QVDbPolylineImpl::QVDbPolylineImpl(unsigned vertices) : m_Points(vertices, QVGePoint2d(0.0, 0.0)) {}

QVDbPolylineImpl::~QVDbPolylineImpl() = default;

QVDbPolylineImpl* QVDbPolylineImpl::getImpl(const QVDbPolyline* polyline) {
  // Gives null when the object's implementation is of another kind.
  return dynamic_cast<QVDbPolylineImpl*>(QVDbObjectImpl::getImpl(polyline));
}

void QVDbPolylineImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbCurveImpl::deepCopy(source);
  // A source of another kind hands over only its curve part; the polyline members here keep their
  // values.
  if (const auto* other = dynamic_cast<const QVDbPolylineImpl*>(source)) {
    // The 2D entity base is copied by its own call; the assignments below cover the members named
    // here only.
    QVDb2dEntityImpl::deepCopy(other);
    m_Points = other->m_Points;
    m_Bulges = other->m_Bulges;
    m_VertexIds = other->m_VertexIds;
    m_Widths = other->m_Widths;
    m_Elevation = other->m_Elevation;
    m_ConstWidth = other->m_ConstWidth;
    m_Closed = other->m_Closed;
    m_Plinegen = other->m_Plinegen;
  }
}

QVDB::ErrorStatus QVDbPolylineImpl::setThickness(double thickness) {
  m_thickness = thickness;
  return QVDB::eOk;
}

// ============================================================ editing

QVDB::ErrorStatus QVDbPolylineImpl::getPointAt(unsigned index, QVGePoint2d& point) const {
  if (index >= numVerts())
    return QVDB::eInvalidIndex;
  point = m_Points[index];
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolylineImpl::setPointAt(unsigned index, const QVGePoint2d& point) {
  if (index >= numVerts())
    return QVDB::eInvalidIndex;
  m_Points[index] = point;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolylineImpl::setBulgeAt(unsigned index, double bulge) {
  if (index >= numVerts())
    return QVDB::eInvalidIndex;
  // Gaps are filled with straight segments: with 2 bulges stored, setting index 4 adds zeros at 2,
  // 3 and 4, and the last is then overwritten.
  growTo(m_Bulges, index + 1, 0.0);
  m_Bulges[index] = bulge;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolylineImpl::setVertexIdentifierAt(unsigned index, int id) {
  if (index >= numVerts())
    return QVDB::eInvalidIndex;
  growTo(m_VertexIds, index + 1, 0);
  m_VertexIds[index] = id;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolylineImpl::setConstantWidth(double width) {
  if (width < 0.0)
    return QVDB::eInvalidIndex;
  m_ConstWidth = width;
  // getWidthsAt prefers a stored pair to the constant width, so pairs left here would keep the new
  // width from those vertices.
  m_Widths.clear();
  return QVDB::eOk;
}

void QVDbPolylineImpl::setWidthsAt(unsigned index, double startWidth, double endWidth) {
  if (index >= numVerts())
    throw std::logic_error(Msg::kPlineWidthIndex);
  // Padding with the constant width keeps the answer for the skipped vertices: with a constant
  // width of 2 and nothing stored, setting index 3 stores (2, 2) for 0 to 2.
  growTo(m_Widths, index + 1, QVGePoint2d(m_ConstWidth, m_ConstWidth));
  m_Widths[index] = QVGePoint2d(startWidth, endWidth);
}

QVDB::ErrorStatus QVDbPolylineImpl::addVertexAt(unsigned index, const QVGePoint2d& point, double bulge,
                                                double startWidth, double endWidth, int vertexIdentifier) {
  // The count itself is allowed and appends. The check comes before any array is touched, so a
  // refused call changes nothing.
  if (index > numVerts())
    throw std::logic_error(Msg::kPlineInsertBeyondEnd);
  insertAt(m_Points, index, point);
  // Inside a stored range a value always goes in, so that the range stays
  // aligned; beyond it only a value that is not the default.
  if (index < m_Bulges.size() || isArcBulge(bulge)) {
    // Pads up to the index, not past it, so the insertion lands in place. With 5 vertices and no
    // bulges, a bulge of 1 at index 3 stores 0, 0, 0, 1, and later vertices still read 0.
    growTo(m_Bulges, index, 0.0);
    insertAt(m_Bulges, index, bulge);
  }
  if (index < m_VertexIds.size() || vertexIdentifier != 0) {
    growTo(m_VertexIds, index, 0);
    insertAt(m_VertexIds, index, vertexIdentifier);
  }
  if (index < m_Widths.size() || startWidth > 0.0 || endWidth > 0.0) {
    growTo(m_Widths, index, QVGePoint2d(m_ConstWidth, m_ConstWidth));
    // A negative width is stored as 0, so a start of -1 with an end of 3 becomes (0, 3).
    insertAt(m_Widths, index, QVGePoint2d(std::max(0.0, startWidth), std::max(0.0, endWidth)));
  }
  return QVDB::eOk;
}

double QVDbPolylineImpl::getBulgeAt(unsigned index) const {
  // Gives 0 for an index past the vertices as well, so callers check the index themselves.
  return index < m_Bulges.size() ? m_Bulges[index] : 0.0;
}

void QVDbPolylineImpl::getWidthsAt(unsigned index, double& startWidth, double& endWidth) const {
  if (index < m_Widths.size()) {
    startWidth = m_Widths[index].x;
    endWidth = m_Widths[index].y;
  } else {
    startWidth = m_ConstWidth;
    endWidth = m_ConstWidth;
  }
}

int QVDbPolylineImpl::getVertexIdentifierAt(unsigned index) const {
  return index < m_VertexIds.size() ? m_VertexIds[index] : 0;
}

bool QVDbPolylineImpl::hasBulges() const {
  // The array may hold nothing but zeros after edits, so its size alone does not tell.
  return std::any_of(m_Bulges.begin(), m_Bulges.end(), [](double bulge) { return bulge != 0.0; });
}

bool QVDbPolylineImpl::hasWidth() const {
  return std::any_of(m_Widths.begin(), m_Widths.end(),
                     [](const QVGePoint2d& pair) { return pair.x != 0.0 || pair.y != 0.0; });
}

bool QVDbPolylineImpl::hasVertexIdentifiers() const {
  return std::any_of(m_VertexIds.begin(), m_VertexIds.end(), [](int id) { return id != 0; });
}

// ============================================================ segments

bool QVDbPolylineImpl::nextVertex(unsigned index, unsigned& next) const {
  // Finds the vertex where the segment from `index` ends, and is false when there is none. With 4
  // vertices, index 1 gives 2, while index 3 gives 0 and succeeds only if the polyline is closed.
  const unsigned count = numVerts();
  if (index >= count)
    return false;
  if (index + 1 < count) {
    next = index + 1;
    return true;
  }
  next = 0;
  return m_Closed;
}

QVGePoint3d QVDbPolylineImpl::toWorld(const QVGePoint2d& point) const {
  // The elevation goes in before the turn, so it is measured along the normal and not along the
  // world Z axis.
  QVGePoint3d world(point.x, point.y, m_Elevation);
  if (!m_normal.isEqualTo(kZAxis, QVGeContext::gTol))
    world.transformBy(QVGeMatrix3d::planeToWorld(m_normal));
  return world;
}

unsigned QVDbPolylineImpl::segType(unsigned index) const {
  if (index >= numVerts())
    return QVDbPolyline::kEmpty;
  unsigned next = 0;
  // The single vertex is tested apart: if closed, nextVertex would lead it back to itself and the
  // answer would be kCoincident.
  if (numVerts() == 1 || !nextVertex(index, next))
    return QVDbPolyline::kPoint;
  // Tested before the bulge, because two coinciding points span no arc whatever the bulge says.
  if (m_Points[index].isEqualTo(m_Points[next], QVGeContext::gTol))
    return QVDbPolyline::kCoincident;
  return isArcBulge(getBulgeAt(index)) ? QVDbPolyline::kArc : QVDbPolyline::kLine;
}

QVDB::ErrorStatus QVDbPolylineImpl::getLineSegAt(unsigned index, QVGeLineSeg2d& line) const {
  unsigned next = 0;
  if (!nextVertex(index, next))
    return QVDB::eInvalidIndex;
  // The bulge is not looked at, so for an arc segment this is the chord.
  line.set(m_Points[index], m_Points[next]);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolylineImpl::getLineSegAt(unsigned index, QVGeLineSeg3d& line) const {
  unsigned next = 0;
  // A missing segment is an error here too: a default segment answered
  // with eOk would read as geometry.
  if (!nextVertex(index, next))
    return QVDB::eInvalidIndex;
  line.set(toWorld(m_Points[index]), toWorld(m_Points[next]));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolylineImpl::getArcSegAt(unsigned index, QVGeCircArc2d& arc) const {
  unsigned next = 0;
  if (!nextVertex(index, next))
    return QVDB::eInvalidIndex;
  const double bulge = getBulgeAt(index);
  if (!isArcBulge(bulge))
    return QVDB::eInvalidInput;
  // The bulge is the tangent of a quarter of the arc's angle, positive for counter-clockwise. From
  // (0, 0) to (2, 0) a bulge of 1 gives a half circle of radius 1 about (1, 0).
  arc.set(m_Points[index], m_Points[next], bulge, false);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolylineImpl::getArcSegAt(unsigned index, QVGeCircArc3d& arc) const {
  unsigned next = 0;
  if (!nextVertex(index, next))
    return QVDB::eInvalidIndex;
  QVGeCircArc2d flat;
  const double bulge = getBulgeAt(index);
  if (isArcBulge(bulge))
    flat.set(m_Points[index], m_Points[next], bulge, false);
  QVGePoint3d center(flat.center().x, flat.center().y, m_Elevation);
  // A direction, not a place, so it takes no elevation. It has to turn with the same matrix as the
  // centre, or the angles would start from the wrong side.
  QVGeVector3d reference(flat.refVec().x, flat.refVec().y, 0.0);
  QVGeVector3d normal = m_normal;
  if (!m_normal.isEqualTo(kZAxis, QVGeContext::gTol)) {
    const QVGeMatrix3d toWorldMatrix = QVGeMatrix3d::planeToWorld(m_normal);
    center.transformBy(toWorldMatrix);
    reference.transformBy(toWorldMatrix);
  }
  // A clockwise arc runs counter-clockwise about the reversed normal, so
  // that it starts at vertex `index` for either sign of the bulge.
  if (flat.isClockWise())
    normal = -normal;
  arc.set(center, normal, reference, flat.radius(), flat.startAng(), flat.endAng());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolylineImpl::getPointAt(unsigned index, QVGePoint3d& point) const {
  if (index >= numVerts())
    return QVDB::eInvalidIndex;
  point = toWorld(m_Points[index]);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolylineImpl::getStartPoint(QVGePoint3d& point) const {
  if (numVerts() == 0)
    return QVDB::eDegenerateGeometry;
  point = toWorld(m_Points[0]);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolylineImpl::getEndPoint(QVGePoint3d& point) const {
  if (numVerts() == 0)
    return QVDB::eDegenerateGeometry;
  // The closing segment of a closed polyline returns to vertex 0, so that is its end.
  point = toWorld(m_Points[m_Closed ? 0 : numVerts() - 1]);
  return QVDB::eOk;
}

// ============================================================ explode

QVDbEntity* newSegmentPiece(const QVDbEntityImpl& owner, const QVGeMatrix3d& toWorld, const QVGePoint2d& from,
                            const QVGePoint2d& to, double bulge, double thickness, const QVGeVector3d& normal) {
  // Z is 0 here because the elevation is already part of the matrix the caller passes.
  auto place = [&](const QVGePoint2d& point) { return toWorld * QVGePoint3d(point.x, point.y, 0.0); };
  // A bulge that is not a number draws as a line, as segType says.
  const bool straight = !(std::fabs(bulge) >= kExplodeStraight) ||
                        ((to - from) / 2.0).length() <= QVGeContext::gTol.equalPoint();
  // Owns the piece until release() hands it to the caller, so an exception on the way does not
  // leak it.
  std::unique_ptr<QVDbEntity> piece;
  if (straight) {
    auto* line = new QVDbLine(place(from), place(to));
    piece.reset(line);
    line->setNormal(normal);
  } else {
    const QVGeCircArc2d flat(from, to, bulge, false);
    // The flat arc counts its angles from its reference vector, the arc entity from the X axis of
    // its plane; this angle converts between them.
    const double base = flat.refVec().angle();
    auto* arc = new QVDbArc;
    piece.reset(arc);
    arc->setCenter(place(flat.center()));
    arc->setRadius(flat.radius());
    // The new arc runs counter-clockwise: a clockwise segment's arc runs
    // from its end vertex back to its start.
    if (flat.isClockWise()) {
      // Clockwise angles run backwards from the base, so start and end change places. With a base
      // of 90 degrees and a sweep from 0 to 90, the new arc runs from 0 to 90.
      arc->setStartAngle(base - flat.endAng());
      arc->setEndAngle(base - flat.startAng());
    } else {
      arc->setStartAngle(base + flat.startAng());
      arc->setEndAngle(base + flat.endAng());
    }
    arc->setNormal(normal);
  }
  QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(piece.get());
  impl->setPropertiesFrom(&owner, true);
  impl->setThickness(thickness);
  return piece.release();
}

QVDB::ErrorStatus QVDbPolylineImpl::subExplode(QVArray<QVRxObject*>& pieces) {
  const unsigned count = numVerts();
  if (count == 0)
    return QVDB::eDegenerateGeometry;
  // The right-hand factor acts first: a point is raised by the elevation, then turned to the
  // normal, the same order as in toWorld.
  const QVGeMatrix3d plane = QVGeMatrix3d::planeToWorld(m_normal) *
                             QVGeMatrix3d::translation(QVGeVector3d(0.0, 0.0, m_Elevation));
  for (unsigned index = 0; index < count; ++index) {
    unsigned next = index + 1;
    if (next == count) {
      // An open polyline of 4 vertices stops here after 3 pieces, a closed one goes on to a
      // fourth. A single vertex gives one line of no length, even when open.
      if (!m_Closed && count != 1)
        break;
      next = 0;
    }
    pieces.push_back(newSegmentPiece(*this, plane, m_Points[index], m_Points[next], getBulgeAt(index), m_thickness,
                                     m_normal));
    // The piece that returns to vertex 0 is the last one.
    if (next == 0)
      break;
  }
  return QVDB::eOk;
}

// ============================================================ conversion

QVDB::ErrorStatus QVDbPolylineImpl::setFrom(const QVDbPolylineSource& source, bool keepCount) {
  // The source entity is optional; without one this entity keeps its own properties and takes only
  // the geometry.
  if (source.entity != nullptr)
    setPropertiesFrom(source.entity, true);
  m_Closed = source.closed;
  m_Plinegen = source.plinegen;
  m_Elevation = source.elevation;
  m_thickness = source.thickness;
  m_normal = source.normal;

  QVArray<QVGePoint2d> points;
  QVArray<double> bulges;
  QVArray<QVGePoint2d> widths;
  QVArray<int> ids;
  bool someBulge = false;
  bool someId = false;
  bool uniform = true;
  // Negative means that no start width has been taken yet; the first vertex kept replaces it.
  double reference = -1.0;
  for (const QVDbPolylineSource::Vertex& vertex : source.vertices) {
    // Skipped before any push, so the four arrays stay the same length and share their indexes.
    if (vertex.type == 1)
      continue;
    points.push_back(QVGePoint2d(vertex.position.x, vertex.position.y));
    bulges.push_back(vertex.bulge);
    widths.push_back(QVGePoint2d(vertex.startWidth, vertex.endWidth));
    ids.push_back(vertex.identifier);
    someBulge = someBulge || isArcBulge(vertex.bulge);
    someId = someId || vertex.identifier != 0;
    if (reference < 0.0)
      reference = vertex.startWidth;
    // Written as "not within" so that a width that is not a number counts as different. Pairs (2,
    // 2) and (2, 2) stay uniform; (2, 2) and (2, 3) do not.
    if (!(std::fabs(vertex.startWidth - vertex.endWidth) <= kSameWidth) ||
        !(std::fabs(vertex.startWidth - reference) <= kSameWidth))
      uniform = false;
  }
  const unsigned taken = points.size();
  m_Points = points;
  // Kept whole or not at all: one arc keeps every bulge, while none leaves the array empty, which
  // reads as 0 throughout.
  m_Bulges = someBulge ? bulges : QVArray<double>();
  if (uniform && reference >= 0.0) {
    // One common width is kept as the constant, with no pairs left to override it.
    m_ConstWidth = reference;
    m_Widths.clear();
  } else if (uniform) {
    m_Widths.resize(taken, QVGePoint2d(source.defaultStartWidth, source.defaultEndWidth));
  } else {
    m_Widths = widths;
  }
  m_VertexIds = someId ? ids : QVArray<int>();
  // With keepCount the polyline may end up with fewer than 2 vertices; otherwise it is filled up
  // to 2.
  if (!keepCount)
    completeVertices();
  return QVDB::eOk;
}

void QVDbPolylineImpl::completeVertices() {
  if (numVerts() >= 2)
    return;
  // Has to come first, so that there is a point 0 to repeat: an empty polyline ends with two
  // vertices at (0, 0), one with a single vertex has it twice.
  if (numVerts() == 0)
    addVertexAt(0, QVGePoint2d(0.0, 0.0), 0.0, 0.0, 0.0, 0);
  addVertexAt(1, m_Points[0], 0.0, 0.0, 0.0, 0);
}
