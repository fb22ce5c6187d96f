// The export of a Tarven drawing to DXF, as `tvhost export` runs it,
// without the making of the drawing: of closed polylines, and of macros of
// four lines each (each written as a block reference). The time per item at
// 16,000 should stay that at 2,000, since the export visits each item once.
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
#include <vector>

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

void exportToDxf(benchmark::State& state, fs::path (*make)(const fs::path&, int)) {
  const int count = int(state.range(0));
  tvhost::Reset();
  const tvhost::ScratchRoot root("qvsexport-bench");
  const fs::path source = make(root.folder(), count);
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

void BM_ExportClosedPolylinesToDxf(benchmark::State& state) { exportToDxf(state, squaresDocument); }
BENCHMARK(BM_ExportClosedPolylinesToDxf)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportMacrosToDxf(benchmark::State& state) { exportToDxf(state, macrosDocument); }
BENCHMARK(BM_ExportMacrosToDxf)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
