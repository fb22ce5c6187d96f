// Hatch rendering: the boundary flattened into a segment chain, the
// pattern's dashed strokes clipped to it, and the helpers the evaluation and
// the drawing share.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/HatchCommon.h>
#include <QV/Ge/Ge.h>
#include <QV/Ge/GeHatch.h>
#include <QV/Ge/GeIntArray.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GePoint2dArray.h>

#include <cstdint>

class QVDbDatabase;
class QVDbHatch;
class QVDbHatchScaleContextData;
class QVGeExtents2d;
class QVGePoint3d;
class QVGiWorldDraw;
class QVRxObject;

// A range of loops of a list: start, end (exclusive) and the list.
struct LoopListCustom {
  std::int32_t start = 0;
  std::int32_t end = 0;
  LoopList* list = nullptr;
};

// Receives the dashes of a pattern laid over a boundary.
class QVGeHatchDashTaker {
 public:
  // One dash (from = to for a dot); false stops the whole routine.
  virtual bool takeDash(const QVGePoint2d& from, const QVGePoint2d& to) = 0;
  // True before the dashes of a family with a dash entry.
  virtual void setDashed(bool dashed) = 0;
  // Once, before the first family: the pattern's smallest dash.
  virtual void setSmallestDash(double length) = 0;

 protected:
  ~QVGeHatchDashTaker() = default;
};

// Lays every family of the pattern over the segment chain, clipped by the
// fill engine under the island style, cuts the strokes into dashes from each
// line's own dash origin and hands them to the taker. eExtendedError when the
// taker refuses a dash, eHatchTooDense when the estimate passes maxLines
// (with checkDensity), eInvalidExpression when the fill engine fails.
QVDB::ErrorStatus QVGeDrawDashedHatch(const QVHatchPattern& pattern, const QVArray<QVGeLineSeg2d>& segmentArray,
                                      const QVGeIntArray& loopArray, const QVGeIntArray& loopTypeArray,
                                      const QVGeTol& tol, QVGeIslandStyle islandStyle, unsigned maxLines,
                                      QVGeHatchDashTaker& taker, bool checkDensity, bool keepEdgeStrokes);

// The smallest dash of 0 or more over all families; 0 without one.
double findSmallerDash(const QVHatchPattern& pattern);

// True when a stroke after `current` (up to `end`) of the same start x
// starts where `stroke` does.
bool isDuplicateStroke(const QVGeLineSeg2d* current, const QVGeLineSeg2d* end, const QVGeLineSeg2d& stroke);

// The loop to flatten: of the range, of the list, of the context data or of
// the hatch. Throws std::out_of_range ("Out of range") for a range entry
// outside its list.
const Loop& getLoop(QVDbHatchScaleContextData* data, const LoopList& hatchLoops, const LoopList* list,
                    const LoopListCustom* range, unsigned index, bool useContextLoops);

// One loop's sampled points as segments, each with `loopIndex`; near
// points are thinned.
void makeSegmentsFromPoints(const QVDbDatabase* database, const Loop& loop, const QVGePoint2dArray& pointArray,
                            const QVGeIntArray& edgeStartArray, const QVArray<QVGe::EntityId>& edgeKindArray,
                            QVArray<QVGeLineSeg2d>& segmentArray, QVGeIntArray& loopArray, int loopIndex,
                            double deviation, bool solidFill, bool drawAsFill);

// Closes a sampled loop in place; a short loop whose ends differ is dropped.
void closeLoop(const QVGePoint2d& lastPoint, const QVGePoint2d& firstPoint, const Loop& loop,
               QVGePoint2dArray& pointArray);

// The estimated pattern lines over the chain's loops; the dashes are added
// to `dashes`, the loops' boxes to `extents`.
double calculateCountDashes(const QVHatchPattern& pattern, const QVArray<QVGeLineSeg2d>& segmentArray,
                            const QVGeIntArray& loopArray, QVGeExtents2d& extents, double& dashes);
// The count of one box: lines grow by the box's lines, dashes by their
// dashes; the dashes per line are returned.
double calcDashes(const QVGeExtents2d& extents, const QVGeVector2d& offset, int drawnCount, double period,
                  double& lines, double& dashes);

// The 2D extents of all the hatch's loops added to `extents`.
void getBoundaryExtents(QVGeExtents2d& extents, const QVDbHatch* hatch);
void dumpHatchExtents(QVGiWorldDraw* draw, const QVGePoint3d* points, int style);
int getGiPathSize(QVGiWorldDraw* draw);

// The hatch drawn for explode through a vectorizer of its database: a line
// per dash, the fill's faces as 2D solids, appended to `pieces`.
QVDB::ErrorStatus qvdbExplodeHatch(QVDbHatch* hatch, QVArray<QVRxObject*>& pieces);
