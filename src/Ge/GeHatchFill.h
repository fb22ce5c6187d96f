// The parts of the hatch fill behind QVGeDrawSegmentHatch: the filled
// intervals of one slab under each island style, and the fill over boundary
// end points.
#pragma once

#include "GeSweepingLineEngine.h"

#include <QV/Ge/GeHatch.h>

// One filled interval of a slab: the simple segments below and above it.
struct QVIntPair {
  int first;
  int second;
};

// Append the filled intervals of the slab that the line status crosses, and,
// when `hidden` is given, the boundary segments that lie inside text boxes.
void QVGeBuildStrokesDesc_Normal(const QVGeLineStatus& lineStatus, QVArray<QVIntPair>& descs,
                                 QVGeIntArray* hidden, const QVGeIntArray& loopOfSegment, const int* loopFlags,
                                 bool solid);
void QVGeBuildStrokesDesc_Outer(const QVGeLineStatus& lineStatus, QVArray<QVIntPair>& descs, QVGeIntArray* hidden,
                                const QVGeIntArray& loopOfSegment, const int* loopFlags, bool solid);
void QVGeBuildStrokesDesc_Ignore(const QVGeLineStatus& lineStatus, QVArray<QVIntPair>& descs,
                                 QVGeIntArray* hidden, const QVGeIntArray& loopOfSegment, const int* loopFlags,
                                 bool solid);

// Where the fill writes its strokes.
class QVGeHatchStrokeSink {
 public:
  virtual void clear() = 0;
  virtual bool empty() const = 0;
  // The x of the start point of the last stroke written.
  virtual double lastStartX() const = 0;
  virtual void append(const QVGePoint2d& start, const QVGePoint2d& end) = 0;

 protected:
  QVGeHatchStrokeSink() = default;
  QVGeHatchStrokeSink(const QVGeHatchStrokeSink&) = default;
  QVGeHatchStrokeSink& operator=(const QVGeHatchStrokeSink&) = default;
  ~QVGeHatchStrokeSink() = default;
};

// QVGeDrawSegmentHatchInternal over the boundary segments' end points: segment
// i runs from starts[i] to ends[i].
void qvGeFillSegmentHatch(const QVGePoint2d* starts, const QVGePoint2d* ends, unsigned count,
                          const QVGeIntArray& loopIndices, const QVGeIntArray& loopFlags, QVGeHatchStrokes* strokes,
                          QVGeIslandStyle islandStyle, bool solid, QVGeHatchStrokeSink& out, const QVGeTol& tol,
                          QVArray<QVGeStrokeData>* strokeData, QVGeShellData* shell, bool transposed,
                          bool inclusiveEnds);
