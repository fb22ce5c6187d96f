// What a lightweight polyline draws: a line or an arc per segment without
// width, the outline of the band a wide segment sweeps (two long sides and
// two end caps), with the corners between wide line segments mitred.
#include "Curves/DbPolylineImpl.h"

#include <QV/Db/DbArc.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbTempExtCalc.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

namespace Msg = QVDB::DbMessages;

// Splits a polyline into plain lines and arcs in world coordinates and feeds them to a world draw,
// either to show them or to measure them. constructPlineGeometry walks the segments and decides
// per segment between a bare line or arc and a four-cornered band. The corner array passes from
// the getThick or joint methods, which work in the polyline's plane, to addThickLine and
// addThickArc, which map it to world. Its order is fixed: start right, start left, end right, end
// left for lines, and start inner, start outer, end inner, end outer for arcs.
constexpr double kPi = 3.14159265358979323846;
// A width or bulge within this of 0 is none.
constexpr double kNone = 1e-10;
// A turn within this of a half turn doubles back: no joint.
constexpr double kTurnBack = 0.01;
// Turns of about 29 degrees or less keep square ends.
constexpr double kSmallestMitredTurn = 0.50536052;
// A mitre reaching farther than this many widths from the vertex is not made.
constexpr double kLongestMitre = 2.0;
// The distance of a joint from the origin makes its tolerance.
constexpr double kRelativeJointTolerance = 1e-16;

// A negative width beyond the tolerance counts as wide too, and a NaN does not, since both
// comparisons fail for it.
bool isWide(double width) { return width > kNone || width < -kNone; }

// Drops z for the plane intersections; the joints put m_Elevation back when they write a corner.
QVGePoint2d flat(const QVGePoint3d& point) { return QVGePoint2d(point.x, point.y); }

// The unit vector, or the vector itself when it is too short to have a
// direction.
QVGeVector2d unit(QVGeVector2d vector) {
  QVGe::ErrorCondition ignored = QVGe::kOk;
  // The error goes to `ignored`, so a zero vector gives no failure here. Callers then get offsets
  // of about zero and corners that collapse onto the segment's ends.
  vector.normalize(QVGeContext::gTol, ignored);
  return vector;
}

// Frees what a vectorizer's pieces hold when the drawing leaves early.
struct PieceOwner {
  // A reference, so pieces added after the owner is made are freed as well. The array must be
  // declared before the owner to outlive it.
  QVArray<QVRxObject*>& pieces;
  ~PieceOwner() {
    for (QVRxObject* piece : pieces)
      delete piece;
  }
};

}  // namespace

// Builds no outline itself: it hands the public object to the draw's primitive, so it needs a
// public QVDbPolyline and returns false without one.
bool QVDbPolylineImpl::subWorldDraw(QVGiWorldDraw* draw) {
  const auto* polyline = dynamic_cast<const QVDbPolyline*>(publicObject());
  if (polyline == nullptr)
    return false;
  return draw->geometry().pline(*polyline, 0, 0);
}

bool QVDbPolylineImpl::drawPlineGeometry(QVGiWorldDraw* draw) const {
  QVArray<QVRxObject*> pieces;
  // Set up before the pieces are built, so they are freed on each way out, including an exception
  // while building or drawing.
  PieceOwner owner{pieces};
  if (!constructPlineGeometry(pieces))
    return false;
  // A piece that is not an entity is passed over here but still deleted by the owner. What the
  // single draws return does not affect the result.
  for (QVRxObject* piece : pieces)
    if (auto* entity = dynamic_cast<QVDbEntity*>(piece))
      entity->subWorldDraw(draw);
  return true;
}

QVDB::ErrorStatus QVDbPolylineImpl::subGetGeomExtents(QVGeExtents3d& extents) const {
  // The extents are those of the outline the polyline draws.
  QVDbTempExtCalc calculator;
  // The calculator stands in as the world draw, so widths, mitres and arcs count in the box
  // exactly as they are drawn.
  if (!drawPlineGeometry(&calculator))
    return QVDB::eNullExtents;
  QVGeExtents3d drawn;
  calculator.getExtents(drawn);
  // An open polyline of one vertex has no segments: the drawing succeeds without a piece, and this
  // test turns the empty box into eNullExtents. `extents` is written only after it.
  if (!drawn.isValidExtents())
    return QVDB::eNullExtents;
  extents = drawn;
  return QVDB::eOk;
}

void QVDbPolylineImpl::drawnWidths(unsigned index, bool useConstant, double& startWidth, double& endWidth) const {
  if (useConstant) {
    startWidth = m_ConstWidth;
    endWidth = m_ConstWidth;
  } else {
    getWidthsAt(index, startWidth, endWidth);
  }
}

bool QVDbPolylineImpl::constructPlineGeometry(QVArray<QVRxObject*>& pieces) const {
  // The vertex test must come before the segment count: for an open polyline `count - 1` is
  // unsigned and would wrap at 0.
  if (dynamic_cast<const QVDbPolyline*>(publicObject()) == nullptr || numVerts() == 0)
    return false;
  // A constant width beats the stored pairs: with 0.5 set, pairs of 2 are ignored. It is also
  // used, even as 0, when no pair holds a width. The choice is made once, so that both sides of a
  // joint read the same widths.
  const bool useConstant = isWide(m_ConstWidth) || !hasWidth();
  const unsigned count = numVerts();
  // Four vertices give four segments when closed, the last one returning to vertex 0, and three
  // when open.
  const unsigned segments = m_Closed ? count : count - 1;
  const QVGeMatrix3d plane = QVGeMatrix3d::planeToWorld(m_normal);
  auto placed = [&](const QVGePoint2d& point) { return plane * QVGePoint3d(point.x, point.y, m_Elevation); };

  QVArray<QVGePoint3d> corners;
  QVGePoint3d savedEndRight;
  QVGePoint3d savedEndLeft;
  bool joinedStart = false;
  // A closed polyline's first segment starts at the mitre with its last.
  // After an arc it keeps a square start.
  if (m_Closed && segType(0) == QVDbPolyline::kLine && segType(segments - 1) == QVDbPolyline::kLine &&
      jointLineWithLine(corners, segments - 1, 0, useConstant)) {
    // The end corners of the last segment are the start corners of segment 0. They are saved
    // because `corners` is refilled for each wide segment.
    savedEndRight = corners[2];
    savedEndLeft = corners[3];
    joinedStart = true;
  }

  for (unsigned i = 0; i < segments; ++i) {
    double startWidth = 0.0;
    double endWidth = 0.0;
    drawnWidths(i, useConstant, startWidth, endWidth);
    // One wide end is enough for a band; the segment then tapers to or from a point.
    const bool wide = isWide(startWidth) || isWide(endWidth);
    switch (segType(i)) {
      case QVDbPolyline::kLine: {
        if (!wide) {
          QVGeLineSeg2d chord;
          getLineSegAt(i, chord);
          pieces.push_back(new QVDbLine(placed(chord.startPoint()), placed(chord.endPoint())));
          break;
        }
        unsigned next = 0;
        // The last segment of a closed polyline is followed by segment 0; that of an open one by
        // nothing, which is passed on as kEmpty below and gives a square end.
        bool hasNext = true;
        if (i + 1 < segments)
          next = i + 1;
        else if (m_Closed)
          next = 0;
        else
          hasNext = false;
        const unsigned nextType = hasNext ? segType(next) : static_cast<unsigned>(QVDbPolyline::kEmpty);
        bool joined = false;
        bool keep = true;
        if (nextType == QVDbPolyline::kArc) {
          // The result is not needed: the corners hold the trimmed end on success and the square
          // end otherwise. Nothing is carried over, as the arc computes its own start corners.
          jointLineWithArc(corners, i, next, useConstant);
          keep = false;
        } else if (nextType == QVDbPolyline::kLine) {
          joined = jointLineWithLine(corners, i, next, useConstant);
        } else {
          QVGeLineSeg2d chord;
          getLineSegAt(i, chord);
          getThickLinePoints(chord, corners, startWidth, endWidth, m_Elevation);
        }
        // The saved mitre replaces the square start only now, after the joint at the other end has
        // been worked out from the unchanged sides. It must also precede the next save, which
        // overwrites the saved corners.
        if (joinedStart && corners.size() >= 4) {
          corners[0] = savedEndRight;
          corners[1] = savedEndLeft;
        }
        if (joined && keep) {
          savedEndRight = corners[2];
          savedEndLeft = corners[3];
        }
        addThickLine(pieces, corners);
        // Stays true only when the next segment is a line with a wide start, which
        // jointLineWithLine requires, so the very next pass uses the saved corners up.
        joinedStart = joined && keep;
        break;
      }
      case QVDbPolyline::kArc: {
        const double bulge = getBulgeAt(i);
        QVGeLineSeg2d chord;
        getLineSegAt(i, chord);
        if (!wide) {
          pieces.push_back(getArc(chord, pieces, bulge));
          break;
        }
        QVGeCircArc3d arc;
        getArcSegAt(i, arc);
        // Half of a width capped at the diameter is at most the radius, so the inner corner cannot
        // pass the centre. With radius 5, a width of 14 becomes 10 and the inner corner lands on
        // the centre, which getArc turns into an arc of radius 0.
        const double widest = 2.0 * arc.radius();
        getThickArcPoints(chord, corners, std::min(startWidth, widest), std::min(endWidth, widest), bulge,
                          m_Elevation);
        addThickArc(pieces, corners, bulge);
        break;
      }
      // Nothing is drawn and the walk goes on. A wide line before such a segment takes the square
      // end above, so no mitre reaches across it.
      case QVDbPolyline::kCoincident:
        Log::Get("core")->warn(Msg::kPlineZeroLengthSegmentLog);
        break;
      case QVDbPolyline::kPoint:
        Log::Get("core")->warn(Msg::kPlineSingleVertexLog);
        break;
      default:
        Log::Get("core")->warn(Msg::kPlineNoVerticesLog);
        break;
    }
  }
  return true;
}

void QVDbPolylineImpl::getThickLinePoints(const QVGeLineSeg2d& segment, QVArray<QVGePoint3d>& corners,
                                          double startWidth, double endWidth, double z) const {
  // The array may still hold an earlier segment's corners after this return, and a size test in
  // the caller notices only an empty one. constructPlineGeometry therefore tests for width first.
  if (!isWide(startWidth) && !isWide(endWidth))
    return;
  const QVGePoint2d start = segment.startPoint();
  const QVGePoint2d end = segment.endPoint();
  // The direction turned a quarter to the left. From (0, 0) to (10, 0) with widths 2 and 4 the
  // corners are (0, -1), (0, 1), (10, -2) and (10, 2).
  const QVGeVector2d left = unit(QVGeVector2d(-(end.y - start.y), end.x - start.x));
  const QVGePoint2d points[4] = {start - left * (startWidth / 2.0), start + left * (startWidth / 2.0),
                                 end - left * (endWidth / 2.0), end + left * (endWidth / 2.0)};
  corners.clear();
  for (const QVGePoint2d& point : points)
    corners.push_back(QVGePoint3d(point.x, point.y, z));
}

void QVDbPolylineImpl::getThickArcPoints(const QVGeLineSeg2d& chord, QVArray<QVGePoint3d>& corners,
                                         double startWidth, double endWidth, double bulge, double z) const {
  if (!isWide(startWidth) && !isWide(endWidth))
    return;
  const QVGePoint2d start = chord.startPoint();
  const QVGePoint2d end = chord.endPoint();
  // The caps lie along the radii, so the corners are inner and outer, not right and left. A half
  // circle from (0, 0) to (10, 0) has its centre at (5, 0); width 2 gives inner corners at x = 1
  // and 9 and outer ones at x = -1 and 11.
  const QVGePoint2d center = QVGeCircArc2d(start, end, bulge, false).center();
  const QVGeVector2d toStart = unit(start - center);
  const QVGeVector2d toEnd = unit(end - center);
  const QVGePoint2d points[4] = {start - toStart * (startWidth / 2.0), start + toStart * (startWidth / 2.0),
                                 end - toEnd * (endWidth / 2.0), end + toEnd * (endWidth / 2.0)};
  corners.clear();
  for (const QVGePoint2d& point : points)
    corners.push_back(QVGePoint3d(point.x, point.y, z));
}

bool QVDbPolylineImpl::jointLineWithLine(QVArray<QVGePoint3d>& corners, unsigned index, unsigned next,
                                         bool useConstant) const {
  double startWidth = 0.0;
  double endWidth = 0.0;
  double nextStartWidth = 0.0;
  double nextEndWidth = 0.0;
  drawnWidths(index, useConstant, startWidth, endWidth);
  drawnWidths(next, useConstant, nextStartWidth, nextEndWidth);
  QVGeLineSeg2d chord;
  QVGeLineSeg2d nextChord;
  getLineSegAt(index, chord);
  getLineSegAt(next, nextChord);
  // Filled before the first test, so a wide segment has its square corners even when the joint
  // fails; the mitre replaces only the end pair, as the last step.
  getThickLinePoints(chord, corners, startWidth, endWidth, m_Elevation);
  if ((!isWide(startWidth) && !isWide(endWidth)) || !isWide(nextStartWidth) || corners.size() < 4)
    return false;
  QVArray<QVGePoint3d> nextCorners;
  getThickLinePoints(nextChord, nextCorners, nextStartWidth, nextEndWidth, m_Elevation);
  const QVGeVector2d direction = unit(chord.endPoint() - chord.startPoint());
  const QVGeVector2d nextDirection = unit(nextChord.endPoint() - nextChord.startPoint());
  const double turn = direction.angleTo(nextDirection);
  // Near a half turn the sides run almost parallel and the mitre would shoot far away.
  if (std::fabs(turn - kPi) <= kTurnBack)
    return false;
  const QVGePoint2d end = chord.endPoint();
  QVGePoint2d right;
  QVGePoint2d left;
  if (useConstant) {
    QVGeVector2d offset(-direction.y, direction.x);
    const double cross = direction.x * nextDirection.y - direction.y * nextDirection.x;
    // Turns the left normal onto the bisector of the corner; the sign of `cross` tells a left turn
    // from a right one.
    offset.rotateBy(cross > 0.0 ? turn / 2.0 : -turn / 2.0);
    const double k = direction.x * offset.y - direction.y * offset.x;
    if (std::fabs(k) <= kNone)
      return false;
    // `k` is the cosine of half the turn, so the division stretches the half width to the mitre's
    // length. Width 2 and a left turn from +x to +y give the offset (-1, 1), and the corners end +
    // (-1, 1) and end + (1, -1).
    offset = offset * (nextStartWidth / 2.0) / k;
    left = end + offset;
    right = end - offset;
    if (!(turn > kSmallestMitredTurn))
      return false;
  } else {
    if (nextCorners.size() < 4)
      return false;
    // Tapered sides are not parallel to the chord, so the bisector does not serve here; each side
    // is cut with the matching side of the next segment instead.
    const QVGeLineSeg2d rightSide(flat(corners[0]), flat(corners[2]));
    const QVGeLineSeg2d nextRightSide(flat(nextCorners[0]), flat(nextCorners[2]));
    const QVGeLineSeg2d leftSide(flat(corners[1]), flat(corners[3]));
    const QVGeLineSeg2d nextLeftSide(flat(nextCorners[1]), flat(nextCorners[3]));
    if (!rightSide.intersectWith(nextRightSide, right, QVGeContext::gTol) ||
        !leftSide.intersectWith(nextLeftSide, left, QVGeContext::gTol))
      return false;
    // With equal widths the reach is 0.5 / cos(turn / 2), so turns up to about 151 degrees are
    // mitred. The negated test below also refuses a NaN.
    const double reach = std::max((right - end).length(), (left - end).length()) / std::max(nextStartWidth, endWidth);
    if (!(reach < kLongestMitre))
      return false;
  }
  corners[2] = QVGePoint3d(right.x, right.y, m_Elevation);
  corners[3] = QVGePoint3d(left.x, left.y, m_Elevation);
  return true;
}

bool QVDbPolylineImpl::jointLineWithArc(QVArray<QVGePoint3d>& corners, unsigned index, unsigned next,
                                        bool useConstant) const {
  QVGeLineSeg2d chord;
  getLineSegAt(index, chord);
  QVGeCircArc2d arc;
  QVGeLineSeg2d arcChord;
  const double bulge = getBulgeAt(next);
  // The chord's status and the bulge are checked first because the arc is built from both; the
  // caller asks for this joint only when `next` is an arc.
  if (getLineSegAt(next, arcChord) == QVDB::eOk && isWide(bulge))
    arc.set(arcChord.startPoint(), arcChord.endPoint(), bulge, false);
  double startWidth = m_ConstWidth;
  double endWidth = m_ConstWidth;
  double arcWidth = m_ConstWidth;
  if (!useConstant) {
    getWidthsAt(index, startWidth, endWidth);
    double arcEndWidth = 0.0;
    getWidthsAt(next, arcWidth, arcEndWidth);
    arcWidth = std::max(0.0, arcWidth);
  }
  getThickLinePoints(chord, corners, startWidth, endWidth, m_Elevation);
  if (!isWide(endWidth) || corners.size() < 4)
    return false;
  // The arc's band starts along this radius, so cutting the line's sides with it makes both caps
  // fall on one line. Where line and arc are tangent, the cut gives the square corners again.
  const QVGeLineSeg2d radial(arc.center(), arc.startPoint());
  QVGePoint2d right;
  QVGePoint2d left;
  if (!QVGeLineSeg2d(flat(corners[0]), flat(corners[2])).intersectWith(radial, right, QVGeContext::gTol) ||
      !QVGeLineSeg2d(flat(corners[1]), flat(corners[3])).intersectWith(radial, left, QVGeContext::gTol))
    return false;
  const QVGePoint2d middle((right.x + left.x) / 2.0, (right.y + left.y) / 2.0);
  // Added to each distance, it makes the limits slightly stricter far from the origin: about 1e-10
  // for a joint 1e6 away.
  const double tol = kRelativeJointTolerance * middle.asVector().length();
  const double widest = std::max(endWidth, arcWidth);
  const QVGePoint2d end = chord.endPoint();
  // With a widest width of 4, each new corner must lie within 8 of the vertex and their middle
  // within 1. A slanting cut that would pull the end far off the vertex is refused.
  if ((end - right).length() + tol > 2.0 * widest || (end - left).length() + tol > 2.0 * widest ||
      (end - middle).length() + tol > widest / 4.0)
    return false;
  // One new corner within its original side is enough; the joint is refused only when both lie
  // outside.
  if (!isPointOnSegment(corners[0], corners[2], right) && !isPointOnSegment(corners[1], corners[3], left))
    return false;
  corners[2] = QVGePoint3d(right.x, right.y, m_Elevation);
  corners[3] = QVGePoint3d(left.x, left.y, m_Elevation);
  return true;
}

// Compares a single coordinate, so it is meaningful only for a point already on the line through
// `a` and `b`, as the intersections are. From (0, 0) to (10, 2), the point (10.5, 2.1) is outside.
bool QVDbPolylineImpl::isPointOnSegment(const QVGePoint3d& a, const QVGePoint3d& b, const QVGePoint2d& point) {
  const bool alongX = std::fabs(a.x - b.x) > kNone;
  const double from = alongX ? a.x : a.y;
  const double to = alongX ? b.x : b.y;
  const double at = alongX ? point.x : point.y;
  return at >= std::min(from, to) && at <= std::max(from, to);
}

void QVDbPolylineImpl::addThickLine(QVArray<QVRxObject*>& pieces, const QVArray<QVGePoint3d>& corners) const {
  if (corners.size() < 4)
    return;
  const QVGeMatrix3d plane = QVGeMatrix3d::planeToWorld(m_normal);
  // Start cap, right side, left side, end cap. Both bands at a mitre draw their cap, so the mitre
  // line itself appears.
  static constexpr unsigned kSides[4][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};
  for (const auto& side : kSides)
    pieces.push_back(new QVDbLine(plane * corners[side[0]], plane * corners[side[1]]));
}

void QVDbPolylineImpl::addThickArc(QVArray<QVRxObject*>& pieces, const QVArray<QVGePoint3d>& corners,
                                   double bulge) const {
  if (corners.size() < 4)
    return;
  const QVGeMatrix3d plane = QVGeMatrix3d::planeToWorld(m_normal);
  pieces.push_back(new QVDbLine(plane * corners[0], plane * corners[1]));
  pieces.push_back(new QVDbLine(plane * corners[2], plane * corners[3]));
  // Both sides take the segment's own bulge, which fixes the swept angle and not the radius. With
  // equal widths the arcs share the centre: radius 5 and width 2 give 6 outside and 4 inside.
  pieces.push_back(getArc(QVGeLineSeg2d(flat(corners[1]), flat(corners[3])), pieces, bulge));
  pieces.push_back(getArc(QVGeLineSeg2d(flat(corners[0]), flat(corners[2])), pieces, bulge));
}

QVDbArc* QVDbPolylineImpl::getArc(const QVGeLineSeg2d& chord, QVArray<QVRxObject*>&, double bulge) const {
  const QVGeMatrix3d plane = QVGeMatrix3d::planeToWorld(m_normal);
  // Held by a smart pointer until the end, so an exception on the way does not leak the arc.
  std::unique_ptr<QVDbArc> arc(new QVDbArc);
  const QVGePoint2d start = chord.startPoint();
  const QVGePoint2d end = chord.endPoint();
  if (start.isEqualTo(end, QVGeContext::gTol)) {
    // A side of a band as wide as its arc's diameter shrinks to the
    // centre: a point there, not an arc of some other place.
    arc->setCenter(plane * QVGePoint3d(start.x, start.y, m_Elevation));
    arc->setRadius(0.0);
  } else {
    const QVGeCircArc2d shape(start, end, bulge, false);
    // The shape's angles count from its reference vector, so that vector's own angle is added to
    // measure them from the plane's x axis.
    const double base = shape.refVec().angle();
    arc->setCenter(plane * QVGePoint3d(shape.center().x, shape.center().y, m_Elevation));
    arc->setRadius(shape.radius());
    // The entity's arc runs counterclockwise, so a clockwise shape has its angles negated and its
    // ends swapped. With base 0 and angles 0 to pi/2, it starts at -pi/2 and ends at 0.
    if (shape.isClockWise()) {
      arc->setStartAngle(base - shape.endAng());
      arc->setEndAngle(base - shape.startAng());
    } else {
      arc->setStartAngle(base + shape.startAng());
      arc->setEndAngle(base + shape.endAng());
    }
  }
  QVDbEntityImpl::getImpl(arc.get())->setPropertiesFrom(this, true);
  arc->setThickness(m_thickness);
  arc->setNormal(m_normal);
  return arc.release();
}
