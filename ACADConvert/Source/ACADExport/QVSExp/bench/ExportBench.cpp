// The export of a Tarven drawing of closed polylines to DXF, as `tvhost
// export` runs it, without the making of the drawing: the time per polyline
// at 16,000 should stay that at 2,000, since the export visits each item once.
#include "ExpParam/ExpDXFDWGSettings.h"
#include "ExpTarvenConverter.h"

#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <tarven/Core2D.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>
#include <tvhost/ScratchRoot.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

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

void BM_ExportClosedPolylinesToDxf(benchmark::State& state) {
  const int count = int(state.range(0));
  tvhost::Reset();
  const tvhost::ScratchRoot root("qvsexport-bench");
  const fs::path source = squaresDocument(root.folder(), count);
  const fs::path target = root.folder() / "out.dxf";
  ExpConverterPtr converter = ExpTarvenConverter::GetConverter();
  ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
  settings->SetTemporarySettings(true);
  for (auto _ : state) {
    if (!converter->PerformConversion(source.wstring(), target.wstring(), *settings, false)) {
      state.SkipWithError("the export failed");
      break;
    }
    // The host's event log would grow over the runs.
    tvhost::TakeEvents();
  }
  settings.reset();
  converter.reset();
  tvhost::Reset();
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
  state.counters["per_item"] =
      benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExportClosedPolylinesToDxf)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
