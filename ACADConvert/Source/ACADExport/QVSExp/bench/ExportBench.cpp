// The export of a Tarven drawing to DXF and DWG, as `tvhost export` runs
// it, without the making of the drawing: of closed polylines and of macros
// of four lines each (each written as a block reference), made here; and
// of pattern hatches, rotated dimensions and block references as the
// import made them of a drawing the engine wrote. The time per item at the
// larger counts should stay within 1.5 times that at 2,000, since the
// export visits each item once; the file written holds as many items of
// the kind as the imported drawing.
#include "ExpParam/ExpDXFDWGSettings.h"
#include "ExpTarvenConverter.h"

#include <ScaleDrawings.h>

#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <tarven/Core2D.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>
#include <tvhost/ScratchRoot.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using scalebench::ScaleKind;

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
template <ScaleKind kKind>
fs::path importedDocument(const fs::path& folder, int count) {
  const fs::path drawing = scalebench::scaleDrawing(folder, kKind, count);
  if (drawing.empty())
    return {};
  const fs::path document = fs::path(drawing).replace_extension(".frw");
  const std::string command = std::string("'") + TVHOST_PROGRAM + "' import '" + drawing.string() + "' '" +
                              document.string() + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0 && fs::exists(document) ? document : fs::path();
}

// `kind` set: the file written must hold `count` items of the kind.
void exportTo(benchmark::State& state, fs::path (*make)(const fs::path&, int), ExpDXFDWGSettingsBase::SettingsType type,
              const ScaleKind* kind = nullptr) {
  const int count = int(state.range(0));
  tvhost::Reset();
  const tvhost::ScratchRoot root("qvsexport-bench");
  const fs::path source = make(root.folder(), count);
  if (source.empty()) {
    state.SkipWithError("no document to export");
    return;
  }
  const fs::path target = root.folder() / (type == ExpDXFDWGSettingsBase::st_DXF ? "out.dxf" : "out.dwg");
  ExpConverterPtr converter = ExpTarvenConverter::GetConverter();
  ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(type);
  settings->SetTemporarySettings(true);
  bool checked = kind == nullptr;
  for (auto _ : state) {
    if (!converter->PerformConversion(source.wstring(), target.wstring(), *settings, false)) {
      state.SkipWithError("the export failed");
      break;
    }
    state.PauseTiming();
    if (!checked) {
      checked = true;
      if (scalebench::scaleItemsIn(target, *kind) != count) {
        state.SkipWithError(("the file holds fewer " + scalebench::scaleKindName(*kind) + " than the drawing").c_str());
        break;
      }
    }
    // The host's event log would grow over the runs.
    tvhost::TakeEvents();
    state.ResumeTiming();
  }
  settings.reset();
  converter.reset();
  tvhost::Reset();
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
  state.counters["per_item"] =
      benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ExportClosedPolylinesToDxf(benchmark::State& state) {
  exportTo(state, squaresDocument, ExpDXFDWGSettingsBase::st_DXF);
}
BENCHMARK(BM_ExportClosedPolylinesToDxf)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportMacrosToDxf(benchmark::State& state) { exportTo(state, macrosDocument, ExpDXFDWGSettingsBase::st_DXF); }
BENCHMARK(BM_ExportMacrosToDxf)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime();

template <ScaleKind kKind, ExpDXFDWGSettingsBase::SettingsType kType>
void exportImported(benchmark::State& state) {
  static const ScaleKind kind = kKind;
  exportTo(state, importedDocument<kKind>, kType, &kind);
}

constexpr auto kDxf = ExpDXFDWGSettingsBase::st_DXF;
constexpr auto kDwg = ExpDXFDWGSettingsBase::st_DWG;

#define QV_EXPORT_BENCH(Name, kind, type)                                          \
  void BM_Export##Name(benchmark::State& state) { exportImported<kind, type>(state); } \
  BENCHMARK(BM_Export##Name)->Arg(2000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond)->UseRealTime();

QV_EXPORT_BENCH(PatternHatchesToDxf, ScaleKind::PatternHatches, kDxf)
QV_EXPORT_BENCH(PatternHatchesToDwg, ScaleKind::PatternHatches, kDwg)
QV_EXPORT_BENCH(DimensionsToDxf, ScaleKind::Dimensions, kDxf)
QV_EXPORT_BENCH(DimensionsToDwg, ScaleKind::Dimensions, kDwg)
QV_EXPORT_BENCH(BlockReferencesToDxf, ScaleKind::BlockReferences, kDxf)
QV_EXPORT_BENCH(BlockReferencesToDwg, ScaleKind::BlockReferences, kDwg)

}  // namespace
