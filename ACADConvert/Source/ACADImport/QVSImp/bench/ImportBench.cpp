// The import of a DXF drawing into a Tarven document, as `tvhost import`
// runs it, without the making of the drawing: of every kind of item the
// scale drawings make (ScaleDrawings.h), 2,000, 32,000 and 64,000 of them.
// The CPU time per item should stay the same at every count, since the
// import visits each item once; the document must hold one object for each
// item of the drawing. Each run is one import and reports the peak resident
// memory of the process during it (peak_MB); `scripts/scale.sh` checks
// both.
#include "ImpApp.h"

#include <ScaleDrawings.h>
#include <ScaleMemory.h>
#include <tvhost/Host.h>
#include <tvhost/ScratchRoot.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using scalebench::ScaleKind;

// The host's root and the drawings, for the whole run.
tvhost::ScratchRoot& scratch() {
  static tvhost::ScratchRoot root("qvsimport-bench");
  return root;
}

scalebench::ScaleFiles& drawings() {
  static scalebench::ScaleFiles files(scratch().folder() / "drawings", scalebench::scaleDrawing);
  return files;
}

void importItems(benchmark::State& state, ScaleKind kind) {
  const int count = int(state.range(0));
  tvhost::Reset();
  const fs::path source = drawings().of(kind, count);
  const fs::path target = scratch().folder() / "out.frw";
  if (source.empty()) {
    state.SkipWithError("the drawing was not written");
    return;
  }
  bool checked = false;
  const double before = scalebench::residentMb();
  scalebench::startPeak();
  for (auto _ : state) {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    if (converter->Convert(source.wstring(), target.wstring(), 3, false) != 1 || !fs::exists(target)) {
      state.SkipWithError("the import failed");
      break;
    }
    state.PauseTiming();
    if (!checked) {
      checked = true;
      const long made = scalebench::recordsIn(target, scalebench::scaleRecordType(kind));
      if (made != count) {
        state.SkipWithError(("the document holds " + std::to_string(made) + " " + scalebench::scaleKindName(kind) +
                             ", not " + std::to_string(count))
                                .c_str());
        break;
      }
    }
    fs::remove(target);
    // The host's event log would grow over the runs.
    tvhost::TakeEvents();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = scalebench::peakResidentMb();
  state.counters["before_MB"] = before;
  tvhost::Reset();
  state.counters["held_MB"] = scalebench::residentMb() - before;
  state.counters["items"] = count;
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
  state.counters["per_item"] =
      benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One benchmark a kind, "BM_Import<Kind>FromDxf/<count>", each count run
// once a repetition.
const bool kRegistered = [] {
  for (ScaleKind kind : scalebench::scaleKinds())
    benchmark::RegisterBenchmark(("BM_Import" + scalebench::scaleKindTitle(kind) + "FromDxf").c_str(),
                                 [kind](benchmark::State& state) { importItems(state, kind); })
        ->Arg(2000)
        ->Arg(32000)
        ->Arg(64000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
