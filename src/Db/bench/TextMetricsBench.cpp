// The text-metrics engine over the machine's font folders: building the
// catalogue, measuring a 40-character text with a warm engine, the first
// request of a new engine, and making an engine.
#include <QV/Db/TextMetrics.h>

#include "Text/Engine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr wchar_t kFont[] = L"DejaVu Sans";
constexpr wchar_t kText[] = L"The quick brown fox jumps over 40 dogs.!";
static_assert(sizeof(kText) / sizeof(kText[0]) == 41, "forty characters");

int request(void* engine, const wchar_t* font, const wchar_t* text) {
  tu_text_param_s_ answer{};
  const tu_text_s_ asked{font, text, 2.5, false, false};
  const int code = tu_get_parametrs(engine, &asked, &answer);
  benchmark::DoNotOptimize(answer);
  return code;
}

void BM_CatalogueBuild(benchmark::State& state) {
  size_t faces = 0;
  for (auto _ : state) {
    void* engine = tu_engine_create();
    // No font has this name: the lookup only builds the catalogue.
    benchmark::DoNotOptimize(request(engine, L"QvNoSuchFontAnywhere", L""));
    faces = textmetrics::Engine::fromHandle(engine)->fonts()->faceCount();
    tu_engine_free(engine);
  }
  state.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_CatalogueBuild)->Unit(benchmark::kMillisecond);

void BM_MeasureFortyCharacters(benchmark::State& state) {
  void* engine = tu_engine_create();
  if (request(engine, kFont, kText) != 0) {
    state.SkipWithError("DejaVu Sans is not installed");
    tu_engine_free(engine);
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(request(engine, kFont, kText));
  tu_engine_free(engine);
}
BENCHMARK(BM_MeasureFortyCharacters)->Unit(benchmark::kMicrosecond);

void BM_FirstMeasureOfANewEngine(benchmark::State& state) {
  for (auto _ : state) {
    void* engine = tu_engine_create();
    benchmark::DoNotOptimize(request(engine, kFont, kText));
    tu_engine_free(engine);
  }
}
BENCHMARK(BM_FirstMeasureOfANewEngine)->Unit(benchmark::kMillisecond);

void BM_EngineCreation(benchmark::State& state) {
  for (auto _ : state) {
    void* engine = tu_engine_create();
    benchmark::DoNotOptimize(engine);
    tu_engine_free(engine);
  }
}
BENCHMARK(BM_EngineCreation)->Unit(benchmark::kMicrosecond);

}  // namespace
