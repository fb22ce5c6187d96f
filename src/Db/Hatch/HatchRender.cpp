// Flattening a hatch's boundary into a segment chain and laying its pattern
// over it as dashes.
#include "Hatch/HatchRender.h"

#include <QV/Db/DbHatch.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Db/DbMessages.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeCurve2d.h>
#include <QV/Ge/GeEqualStepHatchStrokes.h>
#include <QV/Ge/GeExtents2d.h>
#include <QV/Ge/GeInterval.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeSegmentChain2d.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>

#include "Hatch/DbHatchImpl.h"
#include "Leaders/DbHatchScaleContextDataImpl.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kIntervalTol = 1e-12;

bool fillMode(const QVDbHatchImpl& hatch) { return hatch.solidFill || hatch.drawAsFill; }

// The rotation that makes a family's lines run along Y, and back.
struct FamilyFrame {
  // Cosine and sine of the turn. The defaults stand for no turn, but the constructor sets both.
  double c = 1.0;
  double s = 0.0;

  explicit FamilyFrame(double alpha) {
    if (alpha == kQuarterPi || alpha == -kQuarterPi) {
      // Exactly equal sine and cosine, so that 45 degree lines stay exact.
      c = std::cos(alpha);
      s = alpha > 0.0 ? c : -c;
    } else {
      c = std::cos(alpha);
      s = std::sin(alpha);
    }
  }
  // Turns by alpha, and back() turns by -alpha. With alpha = pi/2 - angle, a family at angle 0 has
  // alpha pi/2, and its direction (1, 0) becomes (0, 1). Lines of the family then differ in x
  // alone, which the stroke code relies on.
  QVGePoint2d to(const QVGePoint2d& p) const { return QVGePoint2d(c * p.x - s * p.y, s * p.x + c * p.y); }
  QVGeVector2d to(const QVGeVector2d& v) const { return QVGeVector2d(c * v.x - s * v.y, s * v.x + c * v.y); }
  QVGePoint2d back(const QVGePoint2d& p) const { return QVGePoint2d(c * p.x + s * p.y, -s * p.x + c * p.y); }
};

struct DashStats {
  double period = 0.0;
  int drawn = 0;
};

// The period is the full length of one dash cycle, gaps included. Gaps are negative, and a zero is
// a dot that counts as drawn: dashes 0.5, -0.25, 0, -0.25 give period 1.0 and drawn 2.
DashStats dashStats(const QVHatchPatternLine& line) {
  DashStats stats;
  for (double d : line.dashes) {
    stats.period += std::fabs(d);
    if (d >= 0.0)
      ++stats.drawn;
  }
  return stats;
}

double segmentLength(const QVGeLineSeg2d& line) { return line.startPoint().distanceTo(line.endPoint()); }

}  // namespace

// ============================================================ segment chain

const Loop& getLoop(QVDbHatchScaleContextData* data, const LoopList& hatchLoops, const LoopList* list,
                    const LoopListCustom* range, unsigned index, bool useContextLoops) {
  if (range != nullptr) {
    const LoopList* rangeList = range->list;
    // The list holds the loops at the end of the range, so its last entry belongs to index end -
    // 1. With 3 entries and end 10, indices 7, 8 and 9 give entries 0, 1 and 2, and index 6 gives
    // -1 and throws. Signed 64-bit arithmetic keeps such a negative result from wrapping.
    const long long entry = static_cast<long long>(index) +
                            (static_cast<long long>(rangeList != nullptr ? rangeList->size() : 0) - range->end);
    if (rangeList == nullptr || entry < 0 || entry >= static_cast<long long>(rangeList->size()))
      throw std::out_of_range("Out of range");
    return (*rangeList)[static_cast<unsigned>(entry)];
  }
  if (list != nullptr)
    return (*list)[index];
  if (useContextLoops && data != nullptr) {
    const LoopList& own = QVDbHatchScaleContextDataImpl::getImpl(data)->m_loops;
    if (index < own.size() && own[index].hasBoundary())
      return own[index];
  }
  return hatchLoops[index];
}

// Makes the last point meet the first, or empties the array when the gap cannot be closed. Ends
// that are exactly equal need nothing. Both points must be copies, not references into pointArray,
// because the array is changed here.
void closeLoop(const QVGePoint2d& lastPoint, const QVGePoint2d& firstPoint, const Loop& loop,
               QVGePoint2dArray& pointArray) {
  if ((lastPoint - firstPoint).isZeroLength(QVGeTol(0.0)))
    return;
  if (!loop.isPolyline()) {
    const QVGeCurve2dArray* edges = loop.edges();
    // A loop of a single spline, or of no edges, gets a real closing segment from last point to
    // first; the curve's own end stays where it is.
    if (edges != nullptr && edges->size() <= 1 &&
        (edges->empty() || ((*edges)[0] != nullptr && (*edges)[0]->type() == QVGe::kNurbCurve2d))) {
      pointArray.push_back(QVGePoint2d(lastPoint));
      pointArray.push_back(firstPoint);
      return;
    }
  }
  // Ends that meet within the point tolerance close the loop as they are:
  // a short loop that is already closed is kept.
  if (pointArray.size() > 5 || lastPoint.isEqualTo(firstPoint)) {
    pointArray.last() = firstPoint;
    return;
  }
  // Five points or fewer with ends apart are no usable loop: the empty array makes the caller
  // produce no segments for it.
  pointArray.clear();
}

// Turns one loop's points into segments and records loopIndex for each, so segmentArray and
// loopArray grow in step. Line edges come through unchanged; points on curves and polylines are
// thinned by tol. edgeStartArray and edgeKindArray say where each edge begins in pointArray; a
// polyline has them empty and is one single run.
void makeSegmentsFromPoints(const QVDbDatabase*, const Loop& loop, const QVGePoint2dArray& pointArray,
                            const QVGeIntArray& edgeStartArray, const QVArray<QVGe::EntityId>& edgeKindArray,
                            QVArray<QVGeLineSeg2d>& segmentArray, QVGeIntArray& loopArray, int loopIndex,
                            double deviation, bool solidFill, bool drawAsFill) {
  const unsigned n = pointArray.size();
  const auto grow = [&](unsigned needed) {
    if (segmentArray.capacity() - segmentArray.size() < needed)
      segmentArray.reserve(segmentArray.capacity() + 2 * needed);
    if (loopArray.capacity() < segmentArray.capacity())
      loopArray.reserve(segmentArray.capacity());
  };
  grow(n);

  double tol = 1e-15;
  if (loop.isPolyline())
    tol = deviation > 0.0 ? deviation / 10.0 : QVGeContext::gTol.equalPoint();
  // A large filled loop is thinned relative to its size: a box diagonal of 100 gives a tolerance
  // of 0.035.
  if ((solidFill || drawAsFill) && n > 7500) {
    QVGeExtents2d box;
    box.addPoints(pointArray);
    tol = 3.5e-4 * box.minPoint().distanceTo(box.maxPoint());
  }
  if (n < 2)
    return;

  const auto emit = [&](unsigned from, unsigned to) {
    segmentArray.push_back(QVGeLineSeg2d(pointArray[from], pointArray[to]));
    loopArray.push_back(loopIndex);
  };
  const unsigned edgeCount = std::min(edgeStartArray.size(), edgeKindArray.size());
  unsigned edge = 0;
  const auto startsAt = [&](unsigned point, QVGe::EntityId kind) {
    return edge < edgeCount && static_cast<unsigned>(edgeStartArray[edge]) == point && edgeKindArray[edge] == kind;
  };
  const auto startsCurveAt = [&](unsigned point) {
    return edge < edgeCount && static_cast<unsigned>(edgeStartArray[edge]) == point &&
           edgeKindArray[edge] != QVGe::kLineSeg2d;
  };

  // i is the point reached and anchor the start of the segment not yet emitted. They drift apart
  // while points are skipped, and the code after the loop emits what is left between them.
  unsigned i = 0;
  unsigned anchor = 0;
  // Skips a point closer to the anchor than tol, unless the next one turns back or lies over ten
  // times as far, where skipping would lose a corner. With tol 0.01 and points at x = 0, 0.004,
  // 0.008 and 0.012, the first two steps emit nothing and the third emits 0 to 0.012.
  const auto generalStep = [&]() {
    const double d1 = pointArray[anchor].distanceTo(pointArray[i + 1]);
    if (d1 > tol || d1 <= 1e-15) {
      emit(anchor, i + 1);
      anchor = i + 1;
    } else if (i + 2 < n) {
      const double d2 = pointArray[anchor].distanceTo(pointArray[i + 2]);
      if (d2 < d1 - 1e-10 || d2 - 1e-10 > 10.0 * d1) {
        emit(anchor, i + 1);
        anchor = i + 1;
      }
    }
    ++i;
  };
  while (i + 1 < n) {
    if (segmentArray.capacity() - segmentArray.size() <= 4)
      grow(2 * (n - i));
    if (edge < edgeCount && static_cast<unsigned>(edgeStartArray[edge]) < i)
      ++edge;
    // A line edge owns two points, so i moves on by two and no segment joins it to the next edge.
    // Two lines with points 0 to 3 and starts 0 and 2 give the segments 0-1 and 2-3, not 1-2.
    if (startsAt(i, QVGe::kLineSeg2d)) {
      if (anchor + 1 < i)
        emit(anchor, i - 1);
      emit(i, i + 1);
      i += 2;
      anchor = i;
      continue;
    }
    // The next point begins a line edge: the run that ends at i is emitted first, then the line,
    // and i lands behind the line's second point.
    if (i + 2 < n && startsAt(i + 1, QVGe::kLineSeg2d)) {
      if (anchor < i)
        emit(anchor, i);
      emit(i + 1, i + 2);
      i += 3;
      anchor = i;
      continue;
    }
    if (startsCurveAt(i + 1)) {
      // A curve edge starts a new run from its own first point.
      ++edge;
      ++i;
      anchor = i;
      if (i + 1 >= n)
        break;
    }
    generalStep();
  }
  // The jumps over line edges can carry i past the end, so it is held to the last point before the
  // pending segment is emitted.
  const unsigned last = std::min(i, n - 1);
  if (anchor < last)
    emit(anchor, last);
}

// Gathers the points of each loop, closes them when filling, and passes them to
// makeSegmentsFromPoints. loopArray gives each segment's loop index, and loopTypeArray receives
// one type per loop kept. Skipped loops add no type and do not advance loopIndex, which keeps the
// two numberings in step.
void QVDbHatchImpl::fillSegmentLoopLtArrays(QVDbHatchScaleContextData* data, QVArray<QVGeLineSeg2d>& segmentArray,
                                            QVGeIntArray& loopArray, QVGeIntArray& loopTypeArray, LoopList* list,
                                            const LoopListCustom* range, const bool& forceEvaluation,
                                            const bool& closedSplineAlone) const {
  unsigned first = 0;
  unsigned count = loops.size();
  if (range != nullptr) {
    first = static_cast<unsigned>(std::max(0, range->start));
    count = static_cast<unsigned>(std::max(range->start, range->end));
  }
  // Context loops stand in for the hatch's own by index, so they are used only when both have the
  // same number of loops.
  const bool useContextLoops = data != nullptr && range == nullptr && data->numLoops() == count;
  const bool fill = fillMode(*this);

  QVGePoint2dArray pointArray;
  QVGeIntArray edgeStartArray;
  QVArray<QVGe::EntityId> edgeKindArray;
  int loopIndex = 0;
  for (unsigned index = first; index < count; ++index) {
    pointArray.clear();
    edgeStartArray.clear();
    edgeKindArray.clear();
    const Loop& loop = getLoop(data, loops, list, range, index, useContextLoops);
    const std::uint32_t type = loop.loopType;
    if (fill && ((type & (Loop::kNotClosed | Loop::kDuplicate)) != 0 ||
                 (type & (Loop::kTextbox | Loop::kTextIsland)) == (Loop::kTextbox | Loop::kTextIsland)))
      continue;
    if (!loop.hasBoundary())
      continue;
    if (solidFill && !loop.isPolyline()) {
      const QVGeCurve2dArray& edges = *loop.edges();
      // A solid fill leaves out a loop made of two lines and one closed curve, such as a full
      // circle with two line segments.
      if (edges.size() == 3 && edges[0] != nullptr && edges[1] != nullptr && edges[2] != nullptr) {
        int lines = 0;
        bool closedCurve = false;
        for (const QVGeCurve2d* edge : edges) {
          if (edge->type() == QVGe::kLineSeg2d)
            ++lines;
          else if (edge->isClosed(QVGeTol(1e-6, 1e-6)))
            closedCurve = true;
        }
        if (lines == 2 && closedCurve)
          continue;
      }
    }
    loopTypeArray.push_back(static_cast<int>(type));

    int degenerate = 0;
    unsigned edgeTotal = 0;
    if (loop.isPolyline()) {
      const QVGeSegmentChain2d& chain = *loop.chain();
      QVGeInterval interval;
      chain.getInterval(interval);
      interval.setTolerance(kIntervalTol);
      // Except in gradients, polylines are sampled ten times finer than evaluationDeviation.
      // Circular arcs get the same treatment below, while ellipses and splines use the deviation
      // as it is.
      const double deviation = isGradient ? evaluationDeviation : evaluationDeviation / 10.0;
      chain.appendSamplePoints(interval.lowerBound(), interval.upperBound(), deviation, pointArray);
      if (!polylineLoopOffset.isZeroLength())
        for (QVGePoint2d& p : pointArray)
          p += polylineLoopOffset;
    } else {
      const QVGeCurve2dArray& edges = *loop.edges();
      edgeTotal = edges.size();
      pointArray.reserve(2 * edges.size());
      edgeStartArray.reserve(edges.size());
      edgeKindArray.reserve(edges.size());
      for (unsigned e = 0; e < edges.size(); ++e) {
        const QVGeCurve2d* edge = edges[e];
        if (edge == nullptr)
          continue;
        const QVGe::EntityId kind = edge->type();
        if (kind == QVGe::kCircArc2d || kind == QVGe::kEllipArc2d || kind == QVGe::kNurbCurve2d) {
          // With closedSplineAlone, a closed spline among several edges stands for the whole loop:
          // the points gathered so far are dropped and the remaining edges are not read.
          const bool alone = closedSplineAlone && kind == QVGe::kNurbCurve2d && edge->isClosed() && edges.size() >= 2;
          if (alone)
            pointArray.clear();
          const unsigned start = pointArray.size();
          edgeStartArray.push_back(static_cast<int>(start));
          // Splines and ellipses are recorded as arcs too; makeSegmentsFromPoints distinguishes
          // just lines from curves.
          edgeKindArray.push_back(QVGe::kCircArc2d);
          QVGeInterval interval;
          edge->getInterval(interval);
          interval.setTolerance(kIntervalTol);
          const double deviation =
              (kind == QVGe::kCircArc2d && !isGradient) ? evaluationDeviation / 10.0 : evaluationDeviation;
          edge->appendSamplePoints(interval.lowerBound(), interval.upperBound(), deviation, pointArray);
          if (pointArray.size() > start) {
            // The last sample is replaced by the curve evaluated at its upper bound, so that the
            // end is that point itself.
            pointArray.last() = edge->evalPoint(interval.upperBound());
            if (fill && e > 0 && start > 0) {
              // When filling, the previous edge's end is moved onto this curve's start to close
              // small gaps: an end at (10, 0) before a start at (10, 0.001) becomes (10, 0.001).
              // Under forceEvaluation, two equal points before the curve are a zero-length edge
              // and stay as they are.
              const bool keep = forceEvaluation && start >= 2 && pointArray[start - 1].x == pointArray[start - 2].x &&
                                pointArray[start - 1].y == pointArray[start - 2].y;
              if (!keep)
                pointArray[start - 1] = pointArray[start];
            }
          }
          if (alone)
            break;
        } else if (kind == QVGe::kLineSeg2d) {
          const auto* line = static_cast<const QVGeLineSeg2d*>(edge);
          const double length = segmentLength(*line);
          if (fill && e > 0 && !pointArray.empty() && !(forceEvaluation && length == 0.0))
            pointArray.last() = line->startPoint();
          edgeStartArray.push_back(static_cast<int>(pointArray.size()));
          edgeKindArray.push_back(QVGe::kLineSeg2d);
          pointArray.push_back(line->startPoint());
          pointArray.push_back(line->endPoint());
          if (std::fabs(length) <= 1e-10)
            ++degenerate;
        }
      }
    }
    // The ends are passed as copies because closeLoop may grow, overwrite or clear the array they
    // come from.
    if (fill && pointArray.size() >= 2 && !forceEvaluation)
      closeLoop(QVGePoint2d(pointArray.last()), QVGePoint2d(pointArray.first()), loop, pointArray);
    // When all edges but one are lines of practically no length, the loop encloses nothing and
    // gives no segments: 3 such lines among 4 edges drop it. Its type and index stay used up.
    const bool dropped = degenerate > 0 && static_cast<unsigned>(degenerate) + 1 == edgeTotal;
    if (!dropped && !pointArray.empty())
      makeSegmentsFromPoints(database(), loop, pointArray, edgeStartArray, edgeKindArray, segmentArray, loopArray,
                             loopIndex, evaluationDeviation, solidFill, drawAsFill);
    ++loopIndex;
  }
}

QVDB::ErrorStatus QVDbHatchImpl::evaluateSmoothPolylinePoints() const {
  QV_NOT_IMPLEMENTED("evaluateSmoothPolylinePoints");
}

QVDB::ErrorStatus QVDbHatchImpl::evaluateSmoothGeCurvePoints() const {
  QV_NOT_IMPLEMENTED("evaluateSmoothGeCurvePoints");
}

// ============================================================ dashed strokes

double findSmallerDash(const QVHatchPattern& pattern) {
  double smallest = QVGeExtents2d().minPoint().x;
  for (const QVHatchPatternLine& line : pattern)
    for (double d : line.dashes)
      if (d >= 0.0 && d < smallest - 1e-10)
        smallest = d;
  if (std::fabs(smallest - QVGeExtents2d().minPoint().x) <= 1e-10)
    return 0.0;
  return smallest;
}

// Compares start points alone and looks only at later strokes, so the last of several equal ones
// is drawn. The break at the first different x needs equal x values to stand next to each other.
bool isDuplicateStroke(const QVGeLineSeg2d* current, const QVGeLineSeg2d* end, const QVGeLineSeg2d& stroke) {
  const QVGePoint2d start = stroke.startPoint();
  for (const QVGeLineSeg2d* other = current + 1; other < end; ++other) {
    const QVGePoint2d otherStart = other->startPoint();
    if (std::fabs(otherStart.x - start.x) > 1e-15)
      break;
    if (otherStart.isEqualTo(start))
      return true;
  }
  return false;
}

// Works family by family: the segments are turned so that the lines run along Y, strokes are cut
// from them, and each stroke is split into dashes that are turned back for the taker. The smallest
// dash is reported before the first dash, even for an empty pattern. An early error return does
// not take back dashes already delivered.
QVDB::ErrorStatus QVGeDrawDashedHatch(const QVHatchPattern& pattern, const QVArray<QVGeLineSeg2d>& segmentArray,
                                      const QVGeIntArray& loopArray, const QVGeIntArray& loopTypeArray,
                                      const QVGeTol& tol, QVGeIslandStyle islandStyle, unsigned maxLines,
                                      QVGeHatchDashTaker& taker, bool checkDensity, bool keepEdgeStrokes) {
  QVArray<QVGeLineSeg2d> work;
  work.reserve(std::max(segmentArray.size(), 1u));
  taker.setSmallestDash(findSmallerDash(pattern));
  if (pattern.empty())
    return QVDB::eOk;
  bool edgeStrokes = keepEdgeStrokes;
  const double dot = tol.equalPoint();
  QVArray<QVGeLineSeg2d> strokes;
  for (const QVHatchPatternLine& family : pattern) {
    const double alpha = kPi / 2.0 - family.angle;
    const FamilyFrame frame(alpha);
    const QVGePoint2d base = frame.to(family.basePoint);
    QVGeVector2d offset = frame.to(family.offset);
    // In the turned frame offset.x is the distance between lines. Near zero it cannot space them
    // and would be a divisor below, so the family is skipped.
    if (std::fabs(offset.x) <= 1e-10)
      continue;
    const DashStats stats = dashStats(family);
    // Both components change sign together, which describes the same set of lines counted the
    // other way and keeps each line's dash shift right.
    if (offset.x < 0.0)
      offset = -offset;

    work.clear();
    double xMin = 1e10, xMax = -1e10, yMin = 1e10, yMax = -1e10;
    for (const QVGeLineSeg2d& segment : segmentArray) {
      const QVGePoint2d s = frame.to(segment.startPoint());
      const QVGePoint2d e = frame.to(segment.endPoint());
      work.push_back(QVGeLineSeg2d(s, e));
      xMin = std::min({xMin, s.x, e.x});
      xMax = std::max({xMax, s.x, e.x});
      yMin = std::min({yMin, s.y, e.y});
      yMax = std::max({yMax, s.y, e.y});
    }
    const double lines = std::ceil((xMax - xMin) / offset.x);
    // Estimates the dash count before any stroke is made. A width of 100, height 50, spacing 0.5
    // and one dash per period of 2 give 200 lines of 25 dashes; half of that, 2500, is compared
    // with maxLines.
    double perLine = 1.0;
    if (stats.period > 1e-6 && stats.drawn != 0)
      perLine = std::ceil(stats.drawn * (yMax - yMin) / stats.period);
    if (checkDensity && lines * perLine * 0.5 > maxLines)
      return QVDB::eHatchTooDense;

    strokes.clear();
    try {
      QVGeEqualStepHatchStrokes positions(std::fmod(base.x, offset.x), offset.x);
      QVGeDrawSegmentHatch(work, loopArray, loopTypeArray, &positions, islandStyle, false, strokes, tol, nullptr,
                           nullptr, edgeStrokes);
    } catch (...) {
      Log::Get("base")->critical(QVDB::DbMessages::kInternalErrorLog, "QVGeDrawDashedHatch", __FILE__, __LINE__);
      return QVDB::eInvalidExpression;
    }
    if (!family.dashes.empty())
      taker.setDashed(true);
    // Strokes on the outer edges are kept only if the strokes reach both xMin and xMax. Once
    // switched off, the flag stays off for the remaining families.
    if (edgeStrokes && !strokes.empty()) {
      if (std::fabs(strokes.first().startPoint().x - xMin) > 1e-15 ||
          std::fabs(strokes.last().startPoint().x - xMax) > 1e-15)
        edgeStrokes = false;
    }
    const QVGeLineSeg2d* end = strokes.end();
    for (const QVGeLineSeg2d* stroke = strokes.begin(); stroke < end; ++stroke) {
      const QVGePoint2d p = stroke->startPoint();
      const QVGePoint2d q = stroke->endPoint();
      if (isDuplicateStroke(stroke, end, *stroke))
        continue;
      if (!edgeStrokes && (std::fabs(p.x - xMin) <= 1e-10 || std::fabs(p.x - xMax) <= 1e-10))
        continue;
      if (stats.period > dot) {
        // Gaps alone draw nothing: no walk.
        if (stats.drawn == 0)
          continue;
        // k is the line's number counted from the base point, rounded to absorb small errors in x.
        // Each line shifts its dash start by offset.y, so y0 is where its cycle begins.
        const double k = std::floor((p.x - base.x) / offset.x + 0.5);
        const double y0 = k * offset.y + base.y;
        // Steps back to the cycle start at or just below the stroke's start. With y0 = 1, p.y =
        // 4.3 and period 2, the ceiling is -1 and t is 3, so the cycle from 3 to 5 comes first.
        double t = y0 - std::ceil((y0 - p.y) / stats.period) * stats.period;
        bool done = false;
        while (!done && q.y > t) {
          for (double d : family.dashes) {
            // Dashes are clipped to the stroke: from t = 3 a dash of 1.5 on a stroke starting at
            // 4.3 gives 4.3 to 4.5. One that ends below the start shrinks to nothing and is
            // dropped. A dot has no length to clip, so it must lie at or above the start, and it
            // is exempt from that drop.
            if (d >= 0.0 && (d > dot || t >= p.y)) {
              const QVGePoint2d a(p.x, std::min(q.y, std::max(p.y, t)));
              const QVGePoint2d b = d > dot ? QVGePoint2d(p.x, std::max(p.y, std::min(q.y, t + d))) : a;
              if (!(d > dot && a.isEqualTo(b, tol))) {
                if (!taker.takeDash(frame.back(a), frame.back(b)))
                  return QVDB::eExtendedError;
              }
            }
            t += std::fabs(d);
            // Tested after each dash, not once per cycle, so nothing beyond the stroke's end
            // reaches the taker.
            if (t >= q.y) {
              done = true;
              break;
            }
          }
        }
      } else if (!taker.takeDash(frame.back(p), frame.back(q))) {
        return QVDB::eExtendedError;
      }
    }
  }
  return QVDB::eOk;
}
