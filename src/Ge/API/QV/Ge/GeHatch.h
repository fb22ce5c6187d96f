// The planar hatch fill: pattern strokes along the vertical lines that a
// line-position generator names, or a triangle shell for a solid fill, of a
// region bounded by closed loops of straight segments, under an island style.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeIntArray.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GeStrokeData.h>

class QVGeHatchStrokes;
class QVGeLineSeg2d;
class QVGeShellData;

// The hatch style of the drawing; other values reach the fill too.
enum QVGeIslandStyle : int {
  kIslandStyleNormal = 0,
  kIslandStyleOuter = 1,
  kIslandStyleIgnore = 2,
};

// The most stroke positions one fill visits: a step that is tiny against the
// coordinates (drawing data can hold one) ends the fill with an error instead of
// running without end.
constexpr unsigned kQVGeMaxHatchStrokePositions = 4000000;

// a < b - margin; false when an operand is not a number.
inline bool QVLess(double a, double b, double margin) { return a < b - margin; }
// a <= b + margin; false when an operand is not a number.
inline bool QVLessOrEqual(double a, double b, double margin) { return a <= b + margin; }

// Fills the region bounded by `segments` (any direction and order; one loop
// index per segment into `loopFlags`, the loops' type bits). Strokes come
// slab by slab in increasing x, as segments from their lower to their upper
// end, into `outSegments`, which is emptied first; `strokeData`, when given,
// gets the boundary segments of each stroke. A solid fill writes trapezoids
// as triangles into `shell` instead (appended to; without a shell it writes
// nothing) and needs no generator. With `inclusiveEnds`, or
// when stroke data is asked for outside a solid fill, strokes that meet a
// boundary vertex are kept.
//
// Throws runtime_error "eInvalidInput" for loop indices that do not fit the
// arrays or a missing generator of a pattern fill; "Hatch stroke positions do not advance" when
// the generator's positions stand still or go back (a zero, negative or
// tiny step); "Hatch fill exceeds the stroke limit" past
// kQVGeMaxHatchStrokePositions; logic_error (the fatal-error hook) for an
// island style other than 0, 1 and 2. What was appended before stays.
void QVGeDrawSegmentHatch(const QVArray<QVGeLineSeg2d>& segments, const QVGeIntArray& loopIndices,
                          const QVGeIntArray& loopFlags, QVGeHatchStrokes* strokes, QVGeIslandStyle islandStyle,
                          bool solid, QVArray<QVGeLineSeg2d>& outSegments, const QVGeTol& tol,
                          QVArray<QVGeStrokeData>* strokeData, QVGeShellData* shell, bool inclusiveEnds);

// The fill itself; `transposed` reads every input point as (y, x) and writes
// every stroke as (y, x).
void QVGeDrawSegmentHatchInternal(const QVArray<QVGeLineSeg2d>& segments, const QVGeIntArray& loopIndices,
                                  const QVGeIntArray& loopFlags, QVGeHatchStrokes* strokes,
                                  QVGeIslandStyle islandStyle, bool solid, QVArray<QVGeLineSeg2d>& outSegments,
                                  const QVGeTol& tol, QVArray<QVGeStrokeData>* strokeData, QVGeShellData* shell,
                                  bool transposed, bool inclusiveEnds);

// Not implemented.
void QVGeDrawSegmentHatchXY(const QVArray<QVGeLineSeg2d>& segments, const QVGeIntArray& loopIndices,
                            const QVGeIntArray& loopFlags, QVGeHatchStrokes* strokes, QVGeIslandStyle islandStyle,
                            bool solid, QVArray<QVGeLineSeg2d>& outSegments, const QVGeTol& tol,
                            QVArray<QVGeStrokeData>* strokeData, QVGeShellData* shell);
// Not implemented.
void build2dShell(const QVArray<QVGePoint2dArray>& loops, short fillType, QVGePoint2dArray& vertices,
                  QVArray<int>& faces, const QVGeTol& tol);
