// Boundaries of hatch fills built loop by loop, and the fill run over them.
#pragma once

#include "GeHatchFill.h"

#include <QV/Ge/GeEqualStepHatchStrokes.h>
#include <QV/Ge/GeShellData.h>

#include <utility>
#include <vector>

namespace getest {

// Collects boundary segments in parallel arrays, so that tests can run a hatch fill over them and
// read back its strokes. The calls loop, box and single each add one loopFlags entry and tag their
// segments with its index; they return the object, so calls chain. HatchRun holds the fill options
// and hands the arrays to qvGeFillSegmentHatch, and its strokes() gathers the result through a
// StrokeList.
struct HatchBoundary {
  std::vector<QVGePoint2d> starts;
  std::vector<QVGePoint2d> ends;
  QVGeIntArray loopIndices;
  QVGeIntArray loopFlags;

  // A closed loop through the corners.
  HatchBoundary& loop(const std::vector<QVGePoint2d>& corners, int flags) {
    // Taken before the push, so the first loop gets index 0 and its flags sit at loopFlags[0].
    const int index = static_cast<int>(loopFlags.size());
    loopFlags.push_back(flags);
    // The modulo closes the loop: four corners give segments 0-1, 1-2, 2-3 and 3-0. An empty list
    // adds flags but no segment.
    for (size_t i = 0; i < corners.size(); ++i)
      segment(corners[i], corners[(i + 1) % corners.size()], index);
    return *this;
  }
  // An axis-parallel rectangle as a loop.
  HatchBoundary& box(double x0, double y0, double x1, double y1, int flags) {
    return loop({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, flags);
  }
  // Adds no loopFlags entry, so a direct caller must supply the flags for loopIndex separately.
  HatchBoundary& segment(const QVGePoint2d& start, const QVGePoint2d& end, int loopIndex) {
    starts.push_back(start);
    ends.push_back(end);
    loopIndices.push_back(loopIndex);
    return *this;
  }
  // A loop of its own made of one segment.
  HatchBoundary& single(const QVGePoint2d& start, const QVGePoint2d& end, int flags) {
    loopFlags.push_back(flags);
    return segment(start, end, static_cast<int>(loopFlags.size() - 1));
  }
};

struct Stroke {
  QVGePoint2d start;
  QVGePoint2d end;
};

class StrokeList : public QVGeHatchStrokeSink {
 public:
  void clear() override { strokes.clear(); }
  bool empty() const override { return strokes.empty(); }
  // Calling back() on an empty vector is undefined, so empty() has to be false first.
  double lastStartX() const override { return strokes.back().start.x; }
  void append(const QVGePoint2d& start, const QVGePoint2d& end) override { strokes.push_back({start, end}); }

  std::vector<Stroke> strokes;
};

struct HatchRun {
  QVGeIslandStyle style = kIslandStyleNormal;
  bool solid = false;
  bool transposed = false;
  bool inclusiveEnds = false;
  QVGeTol tol = QVGeTol(1e-10);
  QVArray<QVGeStrokeData>* strokeData = nullptr;
  QVGeShellData* shell = nullptr;

  // The count comes from starts alone, so ends and loopIndices must be just as long.
  void fill(const HatchBoundary& b, QVGeHatchStrokes* strokes, StrokeList& out) const {
    qvGeFillSegmentHatch(b.starts.data(), b.ends.data(), static_cast<unsigned>(b.starts.size()), b.loopIndices,
                         b.loopFlags, strokes, style, solid, out, tol, strokeData, shell, transposed, inclusiveEnds);
  }
  std::vector<Stroke> strokes(const HatchBoundary& b, double base, double step) const {
    QVGeEqualStepHatchStrokes generator(base, step);
    StrokeList out;
    fill(b, &generator, out);
    return out.strokes;
  }
};

}  // namespace getest
