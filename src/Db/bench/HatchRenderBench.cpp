// Evaluating and drawing a hatch over a boundary of many segments: a 45
// degree line pattern and a solid fill, at growing boundary sizes (the
// evaluation should grow no faster than the segments times the lines).
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Db/InitApp.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Gi/GiBaseVectorizer.h>

#include "Hatch/DbHatchImpl.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// A wavy ring of `segments` line edges about the origin, radius about 100.
std::unique_ptr<QVDbHatch> hatchOver(int segments, bool solid) {
  // The static initialiser starts the engine on the first call only, though a hatch is built for
  // every benchmark run.
  static const bool started = (initApp(), true);
  (void)started;
  auto hatch = std::make_unique<QVDbHatch>();
  QVDbHatchImpl* impl = QVDbHatchImpl::getImpl(hatch.get());
  QVArray<QVGeCurve2d*> edges;
  // The radius swings between 98 and 102 in 40 waves a turn, so at 1250 segments a wave spans
  // about 31 edges. Point 0 is (100, 0).
  const auto at = [&](int i) {
    const double a = 2.0 * 3.141592653589793 * i / segments;
    const double r = 100.0 + 2.0 * std::sin(40.0 * a);
    return QVGePoint2d(r * std::cos(a), r * std::sin(a));
  };
  // The index wraps at the last edge, so it ends on exactly the same coordinates as point 0 and
  // the ring closes with no rounding gap.
  for (int i = 0; i < segments; ++i)
    edges.push_back(new QVGeLineSeg2d(at(i), at((i + 1) % segments)));
  hatch->appendLoop(Loop::kExternal | Loop::kOutermost, edges, QVGeIntArray());
  if (solid) {
    impl->solidFill = true;
    impl->patternName = L"SOLID";
  } else {
    impl->patternName = L"_USER";
    QVHatchPatternLine line;
    line.angle = 3.141592653589793 / 4.0;
    // A unit vector at right angles to the 45 degree lines, about (-0.707, 0.707), which sets them
    // 1 apart. Across a ring some 200 wide that makes about 200 lines.
    line.offset = QVGeVector2d(-std::sqrt(0.5), std::sqrt(0.5));
    impl->patternLines.push_back(line);
  }
  return hatch;
}

void evaluate(benchmark::State& state, bool solid) {
  const int segments = static_cast<int>(state.range(0));
  std::unique_ptr<QVDbHatch> hatch = hatchOver(segments, solid);
  QVDbHatchImpl* impl = QVDbHatchImpl::getImpl(hatch.get());
  const bool force = false;
  for (auto _ : state) {
    // Set back before each evaluation, so every pass starts from the same flag whatever the last
    // one left in it.
    impl->drawAsFill = false;
    benchmark::DoNotOptimize(impl->evaluateHatch(100000, nullptr, 0.0, force));
  }
  // Both counters are read after the loop and so describe the last evaluation, not a sum over the
  // passes. The face list is divided by four because a face is counted as four entries.
  state.counters["dashes"] = static_cast<double>(impl->hatchLineStarts.size());
  state.counters["faces"] = static_cast<double>(impl->fillShell.m_faces.size() / 4);
  state.SetComplexityN(segments);
}

void evaluateLines(benchmark::State& state) { evaluate(state, false); }
void evaluateSolid(benchmark::State& state) { evaluate(state, true); }
// The sizes run 1250, 2500, 5000 and 10000, and the growth is fitted against the segment count
// given to SetComplexityN.
BENCHMARK(evaluateLines)->RangeMultiplier(2)->Range(1250, 10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(evaluateSolid)->RangeMultiplier(2)->Range(1250, 10000)->Unit(benchmark::kMillisecond)->Complexity();

class Vectorizer : public QVGiBaseVectorizerImpl {
 public:
  bool pline(const QVDbPolyline&, unsigned, unsigned) override { return false; }
};

// A first drawing: evaluation and the primitives sent.
void drawOnce(benchmark::State& state, bool solid) {
  std::unique_ptr<QVDbHatch> hatch = hatchOver(10000, solid);
  QVDbHatchImpl* impl = QVDbHatchImpl::getImpl(hatch.get());
  // The hatch is never added to this database, which serves only as the context's drawing.
  QVDbDatabase db{false, false};
  QVGiContextForDb context;
  context.setDatabase(&db);
  for (auto _ : state) {
    // Without this, passes after the first could reuse the earlier evaluation and time little more
    // than the sending of primitives.
    impl->clearCache(nullptr);
    // A new vectorizer for each pass keeps the entities of earlier passes out of its metafile.
    Vectorizer vectorizer;
    vectorizer.setContext(&context);
    hatch->worldDraw(static_cast<QVGiWorldDraw*>(&vectorizer));
    benchmark::DoNotOptimize(vectorizer.metafile().entities().size());
  }
}

void drawLines(benchmark::State& state) { drawOnce(state, false); }
void drawSolid(benchmark::State& state) { drawOnce(state, true); }
BENCHMARK(drawLines)->Unit(benchmark::kMillisecond);
BENCHMARK(drawSolid)->Unit(benchmark::kMillisecond);

}  // namespace
