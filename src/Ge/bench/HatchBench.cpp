// Hatch fills of boundaries with 10,000 segments, as pattern strokes and as
// solid shells: a star whose spikes make many short slabs (shape 0), and a
// comb whose long horizontal teeth all cross every slab (shape 1: the line
// status holds thousands of segments at every event). Besides, the sweep
// alone over random segments with many crossings.
#include "GeSweepingLineEngine.h"

#include <QV/Ge/GeEqualStepHatchStrokes.h>
#include <QV/Ge/GeHatch.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeShellData.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kSegments = 10000;

struct Boundary {
  QVArray<QVGeLineSeg2d> segments;
  QVGeIntArray loops, flags;

  explicit Boundary(int shape) {
    std::vector<QVGePoint2d> corners;
    std::mt19937 rng(5);
    if (shape == 0) {
      std::uniform_real_distribution<double> radius(50, 100);
      for (int i = 0; i < kSegments; ++i) {
        const double a = 2 * M_PI * (i + 0.5) / kSegments, r = i % 2 ? 100 : radius(rng);
        corners.push_back({r * std::cos(a), r * std::sin(a)});
      }
    } else {
      // Teeth pointing right from a spine at x = 0: each tooth is a long
      // bottom edge, a short tip and a long top edge.
      const int teeth = (kSegments - 2) / 4;
      std::uniform_real_distribution<double> length(50, 100);
      corners.push_back({-1, 0});
      for (int t = 0; t < teeth; ++t) {
        const double y = 4.0 * t, tip = length(rng);
        corners.push_back({0, y});
        corners.push_back({tip, y + 1});
        corners.push_back({tip + 0.5, y + 2});
        corners.push_back({0, y + 3});
      }
      corners.push_back({-1, 4.0 * teeth});
    }
    flags.push_back(0x1);
    for (size_t i = 0; i < corners.size(); ++i) {
      segments.push_back(QVGeLineSeg2d(corners[i], corners[(i + 1) % corners.size()]));
      loops.push_back(0);
    }
  }
};

void BM_HatchStrokes(benchmark::State& state) {
  const Boundary b(static_cast<int>(state.range(0)));
  QVGeEqualStepHatchStrokes strokes(0.05, 0.25);
  long emitted = 0;
  for (auto _ : state) {
    QVArray<QVGeLineSeg2d> out;
    QVGeDrawSegmentHatch(b.segments, b.loops, b.flags, &strokes, kIslandStyleNormal, false, out, QVGeContext::gTol,
                         nullptr, nullptr, false);
    emitted = out.size();
  }
  state.counters["segments"] = static_cast<double>(b.segments.size());
  state.counters["strokes"] = static_cast<double>(emitted);
}
BENCHMARK(BM_HatchStrokes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HatchSolid(benchmark::State& state) {
  const Boundary b(static_cast<int>(state.range(0)));
  long faces = 0;
  for (auto _ : state) {
    QVGeShellData shell;
    QVArray<QVGeLineSeg2d> out;
    QVGeDrawSegmentHatch(b.segments, b.loops, b.flags, nullptr, kIslandStyleNormal, true, out, QVGeContext::gTol,
                         nullptr, &shell, false);
    faces = shell.m_faces.size() / 4;
  }
  state.counters["segments"] = static_cast<double>(b.segments.size());
  state.counters["triangles"] = static_cast<double>(faces);
}
BENCHMARK(BM_HatchSolid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

class NoCatcher : public QVGeSwLnEventCatcher {
 public:
  void fire(const QVGeDoublePair&, const QVGeLineStatus&, const QVGeQueueItem& item, const QVGeEventQueue&) override {
    if (!item.isMapForm() && item.type() == kQueueItemIntersection)
      ++crossings;
  }
  long crossings = 0;
};

// n random segments of a length that gives about 10 n crossings.
void BM_SweepRandom(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> coord(0, 1000), offset(-40, 40);
  QVArray<QVGeSimpleSegment> segments;
  for (int i = 0; i < n; ++i) {
    QVGeSimpleSegment s;
    const double x = coord(rng), y = coord(rng);
    s.setCorrect(x, y, x + offset(rng) * std::sqrt(10000.0 / n), y + offset(rng) * std::sqrt(10000.0 / n));
    segments.push_back(s);
  }
  long crossings = 0;
  for (auto _ : state) {
    QVArray<QVGeSimpleSegment> copy(segments);
    NoCatcher catcher;
    geSweepLine(&catcher, copy, QVGeContext::gTol);
    crossings = catcher.crossings;
  }
  state.counters["crossings"] = static_cast<double>(crossings);
}
BENCHMARK(BM_SweepRandom)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
