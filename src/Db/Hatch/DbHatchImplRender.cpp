// The hatch's render cache (pattern dashes or a fill shell) and its drawing
// through the graphics interface, for display and for explode.
#include <QV/Base/CmEntityColor.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObjectContextPE.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeCurve2d.h>
#include <QV/Ge/GeExtents2d.h>
#include <QV/Ge/GeHatch.h>
#include <QV/Ge/GeInterval.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeSegmentChain2d.h>
#include <QV/Ge/GeStrokeData.h>
#include <QV/Gi/GiBaseVectorizer.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiData.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Entity/ExplodeHelper.h"
#include "Hatch/DbHatchImpl.h"
#include "Hatch/HatchRender.h"
#include "Leaders/DbHatchScaleContextDataImpl.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The budget drawBase hands to evaluateHatch. DashTaker gets ten times as much, so a drawn hatch
// may offer 1,000,000 dashes before takeDash refuses.
constexpr unsigned kDrawMaxLines = 100000;
constexpr unsigned kFillDrawFlags = 16777232;
constexpr unsigned kGradientDrawFlag = 8;
// ExplodeVectorizer reports this value and GradientDataSaver tests for it, so both have to go on
// using the same constant.
constexpr auto kExplodePass = static_cast<QVGiRegenType>(5);

// Null gives false. Callers that treat missing context data like the default data test for null
// themselves, as drawBase does.
bool isDefault(const QVDbHatchScaleContextData* data) { return data != nullptr && data->isDefaultContextData(); }

// Collects the dashes of the pattern, moved back by the boundary's centre.
class DashTaker : public QVGeHatchDashTaker {
 public:
  // The two arrays are held by reference and must outlive the taker. A minimalLength of zero turns
  // the filter for short dashes off.
  DashTaker(QVGePoint2dArray& starts, QVGePoint2dArray& ends, unsigned limit, const QVGeVector2d& shift,
            double minimalLength)
      : m_starts(starts), m_ends(ends), m_limit(limit), m_shift(shift), m_minimalLength(minimalLength) {}

  // True means the dash was stored or deliberately passed over; false means the limit was exceeded
  // or storing it failed.
  bool takeDash(const QVGePoint2d& from, const QVGePoint2d& to) override {
    // Counted before the length filter, so the limit bounds the dashes offered, not just those
    // stored.
    if (++m_count > m_limit)
      return false;
    if (std::fabs(m_minimalLength) > 1e-10) {
      const double d = from.distanceTo(to);
      // Zero-length dashes are dots and are kept. In a dashed pattern a short piece is dropped
      // only if it is also no longer than the smallest dash: with minimalLength 0.5 and smallest
      // dash 0.2, a piece of 0.3 stays and one of 0.1 goes.
      if (d > 1e-10 && d <= m_minimalLength && (!m_dashed || d <= m_smallestDash))
        return true;
    }
    // A failed allocation becomes a refusal instead of an exception passing through the hatch
    // engine. If the second push_back fails, starts is one longer than ends, which is why drawBase
    // goes by the shorter array.
    try {
      m_starts.push_back(from + m_shift);
      m_ends.push_back(to + m_shift);
    } catch (...) {
      return false;
    }
    return true;
  }
  void setDashed(bool dashed) override { m_dashed = dashed; }
  void setSmallestDash(double length) override { m_smallestDash = length; }

 private:
  QVGePoint2dArray& m_starts;
  QVGePoint2dArray& m_ends;
  unsigned m_limit;
  unsigned m_count = 0;
  QVGeVector2d m_shift;
  double m_minimalLength;
  double m_smallestDash = 0.0;
  bool m_dashed = false;
};

// Works on a copy, so the stored pattern is untouched. The base points are turned first and
// shifted second, so the shift itself is not rotated.
QVHatchPattern rotatedPattern(const QVHatchPattern& source, double rotation, const QVGeVector2d& shift) {
  QVHatchPattern pattern = source;
  const QVGeMatrix2d turn = QVGeMatrix2d::rotation(-rotation);
  for (QVHatchPatternLine& line : pattern) {
    line.transformBy(turn);
    line.basePoint -= shift;
  }
  return pattern;
}

// Counter-clockwise turn in place. The new x waits in nx because the line for y still needs the
// old x.
void rotateBy(double alpha, double& x, double& y) {
  const double c = std::cos(alpha);
  const double s = std::sin(alpha);
  const double nx = c * x - s * y;
  y = s * x + c * y;
  x = nx;
}

}  // namespace

// ============================================================ estimates

double calcDashes(const QVGeExtents2d& extents, const QVGeVector2d& offset, int drawnCount, double period,
                  double& lines, double& dashes) {
  // The family has been turned so that its lines run vertically, which makes offset.x the spacing
  // across the box and the height the length of a line. offset.x must be positive. With width 10
  // and offset.x 2 there are 5 lines; with height 12, period 3 and 2 drawn dashes per period each
  // has ceil(12 / 3 * 2) = 8, adding 40 dashes.
  const double width = extents.maxPoint().x - extents.minPoint().x;
  const double height = extents.maxPoint().y - extents.minPoint().y;
  const double n = std::ceil(width / offset.x);
  double perLine = 1.0;
  // A line without a dash list, or with a period too small to divide by, counts as one unbroken
  // dash.
  if (period > 1e-6 && drawnCount != 0)
    perLine = std::ceil(height / period * drawnCount);
  // Both totals are accumulated, not set, so the caller zeroes them once and sums over families
  // and loops.
  lines += n;
  dashes += n * perLine;
  return perLine;
}

// Estimates the load without laying a line: for each family it turns the loops' start points
// upright, boxes them loop by loop and lets calcDashes add its numbers. The boxes are gathered in
// extents in turned coordinates, not in the hatch's own.
double calculateCountDashes(const QVHatchPattern& pattern, const QVArray<QVGeLineSeg2d>& segmentArray,
                            const QVGeIntArray& loopArray, QVGeExtents2d& extents, double& dashes) {
  double lines = 0.0;
  for (const QVHatchPatternLine& family : pattern) {
    // The angle that brings the family's direction to vertical. For a family at angle 0 with
    // offset (0, 1) it is 90 degrees, and the offset becomes (-1, 0), then (1, 0) once the sign is
    // turned below.
    const double alpha = kPi / 2.0 - family.angle;
    double ox = family.offset.x, oy = family.offset.y;
    rotateBy(alpha, ox, oy);
    // An offset along the lines themselves gives no spacing between them; calcDashes would divide
    // by zero.
    if (std::fabs(ox) <= 1e-10)
      continue;
    if (ox < 0.0) {
      ox = -ox;
      oy = -oy;
    }
    double period = 0.0;
    int drawn = 0;
    for (double d : family.dashes) {
      period += std::fabs(d);
      // Negative entries are gaps and add to the period only; a zero is a dot and counts as drawn.
      // Dashes 0.5, -0.25, 0, -0.25 give period 1 with 2 drawn.
      if (d >= 0.0)
        ++drawn;
    }
    unsigned i = 0;
    const unsigned n = std::min(segmentArray.size(), loopArray.size());
    while (i < n) {
      const int loop = loopArray[i];
      QVGeExtents2d box;
      // Segments of one loop must stand next to each other: a run of equal indices is taken as one
      // loop with its own box.
      for (; i < n && loopArray[i] == loop; ++i) {
        QVGePoint2d p = segmentArray[i].startPoint();
        rotateBy(alpha, p.x, p.y);
        box.addPoint(p);
      }
      extents.addExt(box);
      calcDashes(box, QVGeVector2d(ox, oy), drawn, period, lines, dashes);
    }
  }
  return lines;
}

// Judges from the estimate whether the pattern may be laid. False makes evaluateHatch give up with
// eHatchTooDense and build no fill; true with tooDense set makes it fill the boundary instead.
bool QVDbHatchImpl::checkDenstiy(QVArray<QVGeLineSeg2d>& segmentArray, QVGeIntArray& loopArray,
                                 QVHatchPattern& pattern, unsigned& maxLines, bool& tooDense) const {
  if (segmentArray.empty() || segmentArray.size() != loopArray.size())
    return false;
  QVGeExtents2d extents;
  double dashes = 0.0;
  const double lines = calculateCountDashes(pattern, segmentArray, loopArray, extents, dashes);
  const double m = maxLines;
  const unsigned loopCount = loops.size();
  // With 11 loops or more the line count alone decides, and exceeding it ends the evaluation
  // instead of switching to a fill.
  if (loopCount >= 11)
    return lines <= m;
  if (loopCount == 1) {
    // For a single loop the box can overstate the dashes badly, so a high estimate is scaled by
    // the share of the box the loop covers. With m = 100000, 1,200,000 dashes and half the box
    // covered, 600,000 remain: under the usual limit of 1,000,000, but over the 100,000 allowed
    // when mpolygonOwned is set.
    if (dashes > 10.0 * m) {
      const QVGePoint2d p0 = segmentArray[0].startPoint();
      double area = 0.0;
      // Shoelace sum of triangles seen from the first start point. Segment 0 begins at that point,
      // so its triangle is zero and it can be skipped; the sign depends on the loop's direction
      // and is removed afterwards.
      for (unsigned i = 1; i < segmentArray.size(); ++i) {
        const QVGeVector2d s = segmentArray[i].startPoint() - p0;
        const QVGeVector2d e = segmentArray[i].endPoint() - p0;
        area += 0.5 * (s.x * e.y - s.y * e.x);
      }
      area = std::fabs(area);
      const double box = (extents.maxPoint().x - extents.minPoint().x) * (extents.maxPoint().y - extents.minPoint().y);
      const double limit = mpolygonOwned ? m : 10.0 * m;
      if (dashes * area / box > limit)
        tooDense = true;
    }
    return true;
  }
  if (lines > m)
    tooDense = true;
  return true;
}

// ============================================================ cache

bool QVDbHatchImpl::isCacheEmpty(QVDbHatchScaleContextData* data) const {
  // Lines in non-default context data live outside this cache, so for such data the answer is
  // false whatever the hatch itself holds.
  if (data != nullptr && !data->isDefaultContextData())
    return false;
  if (solidFill || drawAsFill)
    return fillShell.m_vertices.isEmpty();
  return hatchLineStarts.isEmpty();
}

// Drops the laid lines and marks them for evaluation. Default context data shares the hatch's own
// lines, so for it both stores are emptied; the fill shell is left for evaluateHatch to reset.
void QVDbHatchImpl::clearCache(QVDbHatchScaleContextData* data) const {
  if (data == nullptr || data->isDefaultContextData()) {
    hatchLineStarts.clear();
    hatchLineEnds.clear();
    evaluated = false;
  }
  if (data != nullptr) {
    data->setHatchLinesData(QVGePoint2dArray(), QVGePoint2dArray());
    data->setEvaluateHatch(true);
  }
}

// ============================================================ evaluation

QVDB::ErrorStatus QVDbHatchImpl::evaluateHatch(unsigned maxLines, QVDbHatchScaleContextData* data, double rotation,
                                               const bool& forceEvaluation) const {
  // The old result goes before the early returns below. Without context data, evaluated is set
  // even though the work may still fail, so a failed evaluation is not repeated until clearCache
  // resets it.
  if (data != nullptr) {
    data->setHatchLinesData(QVGePoint2dArray(), QVGePoint2dArray());
    data->setEvaluateHatch(true);
  } else {
    hatchLineStarts.clear();
    hatchLineEnds.clear();
    evaluated = true;
  }
  // No shell of an earlier evaluation outlives this one: a fill whose loops
  // were removed draws none.
  fillShell = QVGeShellData();
  if (loops.empty())
    return QVDB::eOk;
  if (loops.size() > 50000 && !forceEvaluation)
    return QVDB::eHatchTooDense;
  // A named pattern without line families has nothing to lay and is shown as a fill.
  if (!solidFill && patternLines.empty() && !patternName.isEmpty())
    drawAsFill = true;

  QVArray<QVGeLineSeg2d> segments;
  QVGeIntArray loopIndices;
  QVGeIntArray loopTypes;
  loopTypes.reserve(loops.size());
  const bool alone = false;
  fillSegmentLoopLtArrays(data, segments, loopIndices, loopTypes, nullptr, nullptr, forceEvaluation, alone);
  if (segments.size() > 100000 && !forceEvaluation)
    return QVDB::eHatchTooDense;
  // Two segments or fewer enclose no area for a solid fill; this counts as success with an empty
  // cache.
  if (segments.empty() || (solidFill && segments.size() <= 2))
    return QVDB::eOk;

  QVGeExtents2d extents;
  for (const QVGeLineSeg2d& segment : segments)
    extents.addPoint(segment.startPoint());
  const double width = extents.maxPoint().x - extents.minPoint().x;
  const double height = extents.maxPoint().y - extents.minPoint().y;
  // The tolerance grows with the drawing's size: width plus height of 500 gives 5e-10, cut to
  // 5e-11 if no deviation has been set.
  double pointTol = std::max(1.0, width + height) * 1e-12;
  if (pointTol > 1e-10 && std::fabs(evaluationDeviation) <= 1e-10)
    pointTol /= 10.0;
  const QVGeTol tol(pointTol, 1e-12 / 3.0);
  // Becomes the taker's length filter. A 40 by 30 box with deviation 5 gives 5, reduced to 0.5;
  // with deviation 0 it is 0 and the filter is off.
  double minimalLength = std::min(std::min(height, width), evaluationDeviation);
  if (minimalLength > 1.0)
    minimalLength /= 10.0;

  QVGeVector2d centre;
  QVGePoint2dArray starts;
  QVGePoint2dArray ends;
  bool toFill = solidFill || drawAsFill;
  if (!toFill) {
    const QVHatchPattern& source = data != nullptr ? data->hatchPattern() : patternLines;
    QVHatchPattern pattern = rotatedPattern(source, rotation, QVGeVector2d());
    bool tooDense = false;
    unsigned lineBudget = maxLines;
    if (!checkDenstiy(segments, loopIndices, pattern, lineBudget, tooDense))
      return QVDB::eHatchTooDense;
    drawAsFill = tooDense;
    // A pattern too dense to lay becomes a fill, whatever the boundary's
    // size: the fill engine takes large boundaries.
    toFill = drawAsFill;
    if (!toFill) {
      // Boundary and pattern are both moved by the centre, so the dashes keep their place relative
      // to the boundary while the engine works near the origin, where doubles lose fewer digits.
      // The taker adds the centre back to the dashes.
      centre = QVGeVector2d((extents.minPoint().x + extents.maxPoint().x) / 2.0,
                            (extents.minPoint().y + extents.maxPoint().y) / 2.0);
      for (QVGeLineSeg2d& segment : segments)
        segment.set(segment.startPoint() - centre, segment.endPoint() - centre);
      DashTaker taker(starts, ends, 10 * maxLines, centre, minimalLength);
      const QVHatchPattern laid = rotatedPattern(source, rotation, centre);
      QVDB::ErrorStatus status = QVDB::eOk;
      try {
        status = QVGeDrawDashedHatch(laid, segments, loopIndices, loopTypes, tol,
                                     static_cast<QVGeIslandStyle>(hatchStyle), maxLines, taker, false,
                                     !objectId().isNull());
      } catch (...) {
        Log::Get("base")->critical(QVDB::DbMessages::kInternalErrorLog, "evaluateHatch", __FILE__, __LINE__);
        return QVDB::eOutOfMemory;
      }
      // The engine may still find the pattern too dense although the estimate passed. The boundary
      // is then filled; the segments are already centred at this point.
      if (status == QVDB::eHatchTooDense || status == QVDB::eExtendedError) {
        drawAsFill = true;
        toFill = true;
      } else if (status != QVDB::eOk) {
        return status;
      } else {
        // A background colour needs the shell as well as the lines, so the fill is built in
        // addition to them.
        toFill = !backgroundColor().isNone();
      }
    }
  }
  if (toFill) {
    QVArray<QVGeLineSeg2d> unused;
    unused.reserve(segments.size());
    QVGeDrawSegmentHatch(segments, loopIndices, loopTypes, nullptr, static_cast<QVGeIslandStyle>(hatchStyle), true,
                         unused, tol, nullptr, &fillShell, false);
    // The centre is non-zero only if the segments were moved above, and then the shell has to move
    // back. A fill that skipped the pattern stage was built in place.
    if (!centre.isZeroLength(QVGeTol(0.0)))
      for (QVGePoint3d& vertex : fillShell.m_vertices) {
        vertex.x += centre.x;
        vertex.y += centre.y;
      }
    // The shell is ready, but the status still says that no pattern was laid, and the line arrays
    // are not stored. drawBase goes by drawAsFill and the shell, not by this status.
    if (drawAsFill)
      return QVDB::eHatchTooDense;
  }
  // Default context data stands for the hatch itself, so the lines go to both places.
  if (data == nullptr || data->isDefaultContextData()) {
    hatchLineStarts = starts;
    hatchLineEnds = ends;
  }
  if (data != nullptr)
    data->setHatchLinesData(starts, ends);
  return QVDB::eOk;
}

// ============================================================ drawing

namespace {

// While a gradient solid fill is exploded it is evaluated and sent as a
// plain fill; the gradient, its shell and its deviation come back after.
class GradientDataSaver {
 public:
  // Holds references into the hatch, which must outlive the saver. It has to be made before the
  // deviation or the shell changes, since it records what the destructor puts back; outside an
  // explode of a gradient solid fill it does nothing.
  GradientDataSaver(QVDbHatchImpl& hatch, QVGiCommonDraw* draw)
      : m_active(hatch.solidFill && hatch.isGradient && draw != nullptr && draw->regenType() == kExplodePass),
        m_shell(hatch.fillShell),
        m_deviation(hatch.evaluationDeviation),
        m_savedDeviation(hatch.evaluationDeviation),
        m_gradient(hatch.isGradient) {
    if (m_active) {
      m_savedShell = hatch.fillShell;
      m_gradient = false;
    }
  }
  ~GradientDataSaver() {
    if (!m_active)
      return;
    m_shell = m_savedShell;
    m_gradient = true;
    m_deviation = m_savedDeviation;
  }
  GradientDataSaver(const GradientDataSaver&) = delete;
  GradientDataSaver& operator=(const GradientDataSaver&) = delete;

 private:
  bool m_active;
  QVGeShellData m_savedShell;
  QVGeShellData& m_shell;
  double& m_deviation;
  double m_savedDeviation;
  bool& m_gradient;
};

// Pairs push with pop, so the transform is also taken off on drawBase's early returns and on
// exceptions.
class ModelTransform {
 public:
  ModelTransform(QVGiGeometry& geometry, const QVGeMatrix3d& matrix) : m_geometry(geometry) {
    m_geometry.pushModelTransform(matrix);
  }
  ~ModelTransform() { m_geometry.popModelTransform(); }
  ModelTransform(const ModelTransform&) = delete;
  ModelTransform& operator=(const ModelTransform&) = delete;

 private:
  QVGiGeometry& m_geometry;
};

// Reports the boundary's box as the hatch's extents when there is nothing to draw. Does nothing
// for a draw object that is not a world draw, or for loops that give no valid box.
void boxToExtents(QVGiCommonDraw* draw, const QVDbHatch* hatch, double elevation) {
  auto* world = dynamic_cast<QVGiWorldDraw*>(draw);
  if (world == nullptr || hatch == nullptr)
    return;
  QVGeExtents2d box;
  getBoundaryExtents(box, hatch);
  if (!box.isValidExtents())
    return;
  const QVGePoint3d corners[2] = {QVGePoint3d(box.minPoint().x, box.minPoint().y, elevation),
                                  QVGePoint3d(box.maxPoint().x, box.maxPoint().y, elevation)};
  dumpHatchExtents(world, corners, 0);
}

// Explodes through a private vectorizer of the hatch's database.
class ExplodeVectorizer : public QVGiBaseVectorizerImpl {
 public:
  // The context is handed over as a pointer and should outlive the vectorizer; qvdbExplodeHatch
  // declares it first for that reason.
  explicit ExplodeVectorizer(QVGiContext* context) { setContext(context); }
  QVGiRegenType regenType() const override { return kExplodePass; }
  bool pline(const QVDbPolyline&, unsigned, unsigned) override { return false; }
};

}  // namespace

// Adds the loops' boxes to extents without resetting it. Polyline loops go by vertices and bulges,
// other loops by the kind of each edge.
void getBoundaryExtents(QVGeExtents2d& extents, const QVDbHatch* hatch) {
  const int count = hatch->numLoops();
  for (int index = 0; index < count; ++index) {
    const int type = hatch->loopTypeAt(index);
    int loopType = type;
    if ((type & Loop::kPolyline) != 0) {
      QVGePoint2dArray vertices;
      QVGeDoubleArray bulges;
      hatch->getLoopAt(index, loopType, vertices, bulges);
      const unsigned n = vertices.size();
      for (const QVGePoint2d& vertex : vertices)
        extents.addPoint(vertex);
      // Must come before last is computed: n - 1 would wrap round for an unsigned zero.
      if (n == 0)
        continue;
      // A closed loop has one segment more, from the last vertex back to the first: with 4
      // vertices, k = 4 joins vertex 3 to vertex 0.
      const unsigned last = (type & Loop::kNotClosed) != 0 ? n - 1 : n;
      for (unsigned k = 1; k <= last; ++k) {
        const double bulge = k - 1 < bulges.size() ? bulges[k - 1] : 0.0;
        // The vertices already cover a straight segment. An arc can bulge past its end points, so
        // its own box is added.
        if (std::fabs(bulge) <= 1e-10)
          continue;
        const unsigned j = k == n ? 0 : k;
        if (vertices[k - 1].isEqualTo(vertices[j]))
          continue;
        const QVGeCircArc2d arc(vertices[k - 1], vertices[j], bulge, false);
        QVGeInterval interval;
        arc.getInterval(interval);
        interval.setTolerance(1e-12);
        extents.addExt(arc.getGeomExtents(interval));
      }
      continue;
    }
    QVArray<QVGeCurve2d*> edges;
    QVGeIntArray edgeTypes;
    hatch->getLoopAt(index, loopType, edges, edgeTypes);
    for (const QVGeCurve2d* edge : edges) {
      if (edge == nullptr)
        continue;
      switch (edge->type()) {
        case QVGe::kCircArc2d:
        case QVGe::kEllipArc2d: {
          QVGeInterval interval;
          edge->getInterval(interval);
          interval.setTolerance(1e-12);
          extents.addExt(edge->getGeomExtents(interval));
          break;
        }
        case QVGe::kLineSeg2d: {
          const auto* line = static_cast<const QVGeLineSeg2d*>(edge);
          extents.addPoint(line->startPoint());
          extents.addPoint(line->endPoint());
          break;
        }
        case QVGe::kNurbCurve2d: {
          const auto* nurbs = static_cast<const QVGeNurbCurve2d*>(edge);
          // Control points stand in for the curve itself. With positive weights the curve lies
          // within their hull, so the box may be too large but not too small.
          for (int i = 0; i < nurbs->numControlPoints(); ++i)
            extents.addPoint(nurbs->controlPointAt(i));
          break;
        }
        default:
          break;
      }
    }
  }
}

// points must lead to two corners, minimum first, as boxToExtents passes them.
void dumpHatchExtents(QVGiWorldDraw* draw, const QVGePoint3d* points, int) {
  if (draw != nullptr && points != nullptr)
    draw->geometry().setExtents(points);
}

int getGiPathSize(QVGiWorldDraw*) { return 1; }

// Measured at the point where the hatch's plane meets its normal through the origin. Without a
// draw object it gives 0, which drawBase takes as no new deviation.
double QVDbHatchImpl::getDeviation(QVGiCommonDraw* draw, QVGiGeometry&) const {
  if (draw == nullptr)
    return 0.0;
  const QVGePoint3d at = QVGePoint3d::kOrigin + normal * elevation;
  return draw->deviation(kQVGiMaxDevForCurve, at);
}

// Display path: the array is a dummy, since drawBase adds entities only when exploding.
void QVDbHatchImpl::draw(QVGiCommonDraw* draw, QVGiGeometry& geometry, bool flag) {
  QVArray<QVRxObject*> none;
  drawBase(nullptr, draw, geometry, none, false, flag);
}

void QVDbHatchImpl::draw(const QVDbObject* object, QVGiCommonDraw* draw, QVGiGeometry& geometry,
                         QVArray<QVRxObject*>& entities, bool flag) {
  drawBase(object, draw, geometry, entities, true, flag);
}

// Both draw overloads end here. It sets colour and linetype, renews the cache if needed, sends the
// fill and then the lines; with explode set, the same geometry goes into entities instead of to
// geometry.
void QVDbHatchImpl::drawBase(const QVDbObject*, QVGiCommonDraw* draw, QVGiGeometry& geometry,
                             QVArray<QVRxObject*>& entities, bool explode, bool) {
  const auto* hatch = dynamic_cast<const QVDbHatch*>(publicObject());
  QVDbAnnotScaleObjectContextData* found = nullptr;
  qvdbGetContextDataAndScale(draw, hatch, found, nullptr, false);
  auto* data = dynamic_cast<QVDbHatchScaleContextData*>(found);
  // Chooses between the hatch's own line arrays and those of the context data, here and again when
  // the lines are sent.
  const bool ownLines = data == nullptr || isDefault(data);

  QVGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setTrueColor(entityColorWord());
  QVDbDatabase* db = draw->context() != nullptr ? draw->context()->database() : nullptr;
  if (db != nullptr) {
    try {
      traits.setLineType(db->getLinetypeContinuousId());
    } catch (const std::logic_error&) {
      // A drawing without its linetype table keeps the traits' linetype.
    }
  }

  ModelTransform transform(geometry, ecs2Wcs());
  GradientDataSaver saver(*this, draw);

  const double d = getDeviation(draw, geometry);
  const double s = evaluationDeviation;
  const bool plot = std::fabs(s - d) > 1e-10 && draw->context() != nullptr && draw->context()->isPlotGeneration();
  // A cache finer than needed is normally kept: stored 0.1 against a new 0.5 stays, while 0.01
  // forces a new evaluation. Plotting, a gradient drawn as a fill and an empty cache also force
  // it. The deviation is set first because evaluateHatch reads it.
  if (std::fabs(d) > 1e-10) {
    if (std::fabs(s) <= 1e-10 || s > d || (isGradient && drawAsFill && d > s) || plot ||
        (ownLines && isCacheEmpty(data))) {
      evaluationDeviation = d;
      clearCache(data);
    }
  }
  if (data != nullptr || !evaluated) {
    // Reset so that an earlier verdict of too dense does not outlast a change of pattern or
    // boundary; evaluateHatch sets it again if it still holds.
    drawAsFill = false;
    try {
      evaluateHatch(kDrawMaxLines, data, 0.0, false);
    } catch (const std::exception& error) {
      // A failure costs this hatch only: it draws what the cache holds.
      Log::Get("core")->error(QVDB::DbMessages::kHatchEvaluationFailedLog, error.what());
    } catch (...) {
      Log::Get("core")->error(QVDB::DbMessages::kHatchEvaluationFailedLog, "unknown failure");
    }
  }

  const QVCmColor background = backgroundColor();
  const bool hasBackground = !background.isNone();
  const bool linesOnly = !solidFill && !hasBackground && !drawAsFill;
  if (!linesOnly) {
    // Without faces nothing is drawn, not even lines over a background; the boundary's box is
    // reported instead, except for the ignore style with an outermost loop.
    if (fillShell.m_faces.isEmpty()) {
      bool outermost = false;
      for (const Loop& loop : loops)
        outermost = outermost || (loop.loopType & Loop::kOutermost) != 0;
      if (!(hatchStyle == QVDbHatch::kStyleIgnore && outermost))
        boxToExtents(draw, hatch, elevation);
      return;
    }
    traits.setFillType(kQVGiFillAlways);
    QVGiDrawFlagsHelper flags(traits, kFillDrawFlags | (isGradient ? kGradientDrawFlag : 0u), 0);
    QVGiVertexData vertexData;
    if (isGradient) {
      // The vertices carry the gradient's colours. The single colour set below is the first
      // gradient colour, or black if there is none.
      if (!fillShell.m_colors.isEmpty())
        vertexData.setTrueColors(fillShell.m_colors.data());
      QVCmEntityColor first(QVCmEntityColor::kByColor);
      if (!gradientColors.isEmpty())
        first = gradientColors.first().entityColor();
      else
        first.setRGB(0, 0, 0);
      traits.setTrueColor(first);
    } else if (!solidFill && !drawAsFill) {
      // The shell under a pattern takes the background colour; the entity's own colour is set
      // again before the lines are sent.
      traits.setTrueColor(background.entityColor());
    }
    const unsigned vertexCount = fillShell.m_vertices.size();
    const unsigned faceSize = fillShell.m_faces.size();
    if (explode) {
      ExplodeHepler helper;
      helper.setContext(draw);
      helper.makeShell(static_cast<int>(vertexCount), fillShell.m_vertices.data(), static_cast<int>(faceSize),
                       fillShell.m_faces.data(), nullptr, &vertexData,
                       db != nullptr ? QVDbDatabaseImpl::getImpl(db) : nullptr, entities);
    } else {
      QVGiEdgeData edges;
      geometry.shell(vertexCount, fillShell.m_vertices.data(), faceSize, fillShell.m_faces.data(), &edges, nullptr,
                     &vertexData, nullptr, true);
    }
    // Past this point there are only lines: a pattern on its own or one over its background.
    if (solidFill || drawAsFill || !hasBackground)
      return;
  }

  QVGePoint2dArray contextStarts;
  QVGePoint2dArray contextEnds;
  if (!ownLines)
    data->getHatchLinesData(contextStarts, contextEnds);
  const QVGePoint2dArray& starts = ownLines ? hatchLineStarts : contextStarts;
  const QVGePoint2dArray& ends = ownLines ? hatchLineEnds : contextEnds;
  if (hasBackground)
    traits.setTrueColor(entityColorWord());
  const unsigned count = std::min(starts.size(), ends.size());
  ExplodeHepler helper;
  helper.setContext(draw);
  for (unsigned i = 0; i < count; ++i) {
    const QVGePoint3d points[2] = {QVGePoint3d(starts[i].x, starts[i].y, 0.0), QVGePoint3d(ends[i].x, ends[i].y, 0.0)};
    // Markers count from 1, so line i carries i + 1.
    traits.setSelectionMarker(static_cast<long>(i) + 1);
    if (explode) {
      const QVGeVector3d zero;
      if (QVDbEntity* line = helper.makePolyline(2, points, &zero, db != nullptr ? QVDbDatabaseImpl::getImpl(db) : nullptr))
        entities.push_back(line);
    } else {
      geometry.polyline(2, points, nullptr, -1);
    }
  }
  // A pattern that left no dash still reports its box, unless its loops are all text boxes.
  if (count == 0) {
    bool other = false;
    for (const Loop& loop : loops)
      other = other || (loop.loopType & Loop::kTextbox) == 0;
    if (other)
      boxToExtents(draw, hatch, elevation);
  }
}

bool QVDbHatchImpl::subWorldDraw(QVGiWorldDraw* worldDraw) {
  draw(worldDraw, worldDraw->geometry(), false);
  return true;
}

// Adds no pieces and still reports success; the pieces are made by qvdbExplodeHatch.
QVDB::ErrorStatus QVDbHatchImpl::subExplode(QVArray<QVRxObject*>&) { return QVDB::eOk; }

// The hatch's explode: drawn for explode through a vectorizer of its own.
QVDB::ErrorStatus qvdbExplodeHatch(QVDbHatch* hatch, QVArray<QVRxObject*>& pieces) {
  // Runs the ordinary drawing with explode set. The private vectorizer reports kExplodePass, which
  // makes GradientDataSaver send a gradient as a plain fill.
  QVDbHatchImpl* impl = QVDbHatchImpl::getImpl(hatch);
  QVGiContextForDb context;
  context.setDatabase(hatch->database());
  ExplodeVectorizer vectorizer(&context);
  impl->draw(hatch, static_cast<QVGiWorldDraw*>(&vectorizer), vectorizer.geometry(), pieces, true);
  return QVDB::eOk;
}
