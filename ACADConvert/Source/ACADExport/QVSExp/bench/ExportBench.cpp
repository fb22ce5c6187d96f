// The export of a Tarven drawing to DXF and DWG, as `tvhost export` runs
// it, without the making of the drawing: of closed polylines and of macros
// of four lines each (each written as a block reference), made here; and
// of every kind of item the scale drawings make (ScaleDrawings.h), as the
// host's import made them of a drawing, 2,000, 32,000 and 64,000 of them.
// The CPU time per item should stay the same at every count, since the
// export visits each item once; the file written must hold as many items
// of the kind as the imported drawing. Each run is one export and reports
// the peak resident memory of the process during it (peak_MB);
// `scripts/scale.sh` checks both.
#include "ExpParam/ExpDXFDWGSettings.h"
#include "ExpTarvenConverter.h"

#include <ScaleDrawings.h>
#include <ScaleMemory.h>

#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <tarven/Core2D.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>
#include <tvhost/ScratchRoot.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using scalebench::ScaleKind;

tvhost::ScratchRoot& scratch() {
  static tvhost::ScratchRoot root("qvsexport-bench");
  return root;
}

// A drawing of `count` closed squares of 10 mm on a grid of 100 columns, saved.
fs::path squaresDocument(const fs::path& folder, int count) {
  tvapi::ITarvenDocumentPtr doc = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentDrawing, true);
  MdViewEditor* view = CECore::CurrentViewEditor(nullptr, true);
  for (int i = 0; i < count; ++i) {
    const double x = (i % 100) * 20.0, y = (i / 100) * 20.0;
    const GkCartPoint corners[] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
    auto* square = new GkContour(new GkLineSegment(corners[0], corners[1]));
    for (int side = 1; side < 4; ++side)
      square->AddSegment(new GkLineSegment(corners[side], corners[(side + 1) % 4]));
    square->SetClosed(true);
    LtDescrUtils::StoreSimpleObject(view, new TaCurve(square, WsStyleId(1)));
  }
  const fs::path file = folder / ("squares-" + std::to_string(count) + ".frw");
  doc->SaveAs(file.wstring());
  doc->Close(tvapi::tdDoNotSaveChanges);
  return file;
}

// A drawing of `count` macros of four lines each, saved.
fs::path macrosDocument(const fs::path& folder, int count) {
  tvapi::ITarvenDocumentPtr doc = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentDrawing, true);
  tvapi::IDrawingContainerPtr container{
      tvapi::ITarvenDocument2DPtr(doc)->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
  for (int i = 0; i < count; ++i) {
    const double x = (i % 100) * 20.0, y = (i / 100) * 20.0;
    const double corners[][2] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
    std::vector<tvapi::ITarvenAPIObjectPtr> sides;
    for (int side = 0; side < 4; ++side) {
      tvapi::ILineSegmentPtr line = container->GetLineSegments()->Add();
      line->SetX1(corners[side][0]);
      line->SetY1(corners[side][1]);
      line->SetX2(corners[(side + 1) % 4][0]);
      line->SetY2(corners[(side + 1) % 4][1]);
      line->Update();
      sides.emplace_back(line);
    }
    tvapi::IMacroObjectPtr macro = container->GetMacroObjects()->Add(false);
    macro->Update();
    macro->AddObjects(sides);
  }
  const fs::path file = folder / ("macros-" + std::to_string(count) + ".frw");
  doc->SaveAs(file.wstring());
  doc->Close(tvapi::tdDoNotSaveChanges);
  return file;
}

// The drawing of `count` items of the kind, imported by the host into a
// Tarven document; empty when a step failed.
fs::path importedDocument(const fs::path& folder, ScaleKind kind, int count) {
  const fs::path drawing = scalebench::scaleDrawing(folder, kind, count);
  if (drawing.empty())
    return {};
  const fs::path document = fs::path(drawing).replace_extension(".frw");
  const bool imported = scalebench::runQuietly({TVHOST_PROGRAM, "import", drawing.string(), document.string()});
  std::error_code ignored;
  fs::remove(drawing, ignored);
  return imported && fs::exists(document) ? document : fs::path();
}

scalebench::ScaleFiles& documents() {
  static scalebench::ScaleFiles files(scratch().folder() / "documents", importedDocument);
  return files;
}

// `kind` set: the file written must hold `count` items of the kind.
void exportTo(benchmark::State& state, const fs::path& source, ExpDXFDWGSettingsBase::SettingsType type,
              const ScaleKind* kind) {
  const int count = int(state.range(0));
  if (source.empty()) {
    state.SkipWithError("no document to export");
    return;
  }
  const fs::path target = scratch().folder() / (type == ExpDXFDWGSettingsBase::st_DXF ? "out.dxf" : "out.dwg");
  ExpConverterPtr converter = ExpTarvenConverter::GetConverter();
  ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(type);
  settings->SetTemporarySettings(true);
  bool checked = kind == nullptr;
  const double before = scalebench::residentMb();
  scalebench::startPeak();
  for (auto _ : state) {
    if (!converter->PerformConversion(source.wstring(), target.wstring(), *settings, false)) {
      state.SkipWithError("the export failed");
      break;
    }
    state.PauseTiming();
    if (!checked) {
      checked = true;
      const int written = scalebench::scaleItemsIn(target, *kind);
      if (written != count) {
        state.SkipWithError(("the file holds " + std::to_string(written) + " " + scalebench::scaleKindName(*kind) +
                             ", not " + std::to_string(count))
                                .c_str());
        break;
      }
    }
    // The host's event log would grow over the runs.
    tvhost::TakeEvents();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = scalebench::peakResidentMb();
  state.counters["before_MB"] = before;
  settings.reset();
  converter.reset();
  tvhost::Reset();
  state.counters["held_MB"] = scalebench::residentMb() - before;
  std::error_code ignored;
  fs::remove(target, ignored);
  state.counters["items"] = count;
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
  state.counters["per_item"] =
      benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A document the benchmark makes itself, made anew for each run.
void exportMade(benchmark::State& state, fs::path (*make)(const fs::path&, int),
                ExpDXFDWGSettingsBase::SettingsType type) {
  tvhost::Reset();
  const fs::path source = make(scratch().folder(), int(state.range(0)));
  exportTo(state, source, type, nullptr);
  std::error_code ignored;
  fs::remove(source, ignored);
}

void BM_ExportClosedPolylinesToDxf(benchmark::State& state) {
  exportMade(state, squaresDocument, ExpDXFDWGSettingsBase::st_DXF);
}
BENCHMARK(BM_ExportClosedPolylinesToDxf)->Arg(2000)->Arg(32000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ExportMacrosToDxf(benchmark::State& state) { exportMade(state, macrosDocument, ExpDXFDWGSettingsBase::st_DXF); }
BENCHMARK(BM_ExportMacrosToDxf)->Arg(2000)->Arg(32000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One benchmark a kind and form, "BM_Export<Kind>To<Dxf|Dwg>/<count>", both
// forms of a kind together, so that they share the imported documents.
const bool kRegistered = [] {
  for (ScaleKind kind : scalebench::scaleKinds())
    for (const auto& [form, type] : {std::pair{"Dxf", ExpDXFDWGSettingsBase::st_DXF},
                                     std::pair{"Dwg", ExpDXFDWGSettingsBase::st_DWG}})
      benchmark::RegisterBenchmark(("BM_Export" + scalebench::scaleKindTitle(kind) + "To" + form).c_str(),
                                   [kind, type = type](benchmark::State& state) {
                                     tvhost::Reset();
                                     exportTo(state, documents().of(kind, int(state.range(0))), type, &kind);
                                   })
          ->Arg(2000)
          ->Arg(32000)
          ->Arg(64000)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
