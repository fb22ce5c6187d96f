// The import of a DXF drawing into a Tarven document, as `tvhost import`
// runs it, without the making of the drawing: of pattern hatches, rotated
// dimensions with their drawn blocks, block references to one block of
// four lines (each made a macro of four lines) and single-line texts. The
// time per item at 64,000 should stay within 1.5 times that at 2,000, since
// the import visits each item once; the document holds one object for
// each item of the drawing.
#include "ImpApp.h"

#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbText.h>
#include <QV/Db/InitApp.h>
#include <ScaleDrawings.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>
#include <tvhost/ScratchRoot.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using scalebench::ScaleKind;

// A drawing of `count` texts of a word each, one under the other.
fs::path textsDrawing(const fs::path& folder, int count) {
  initApp();
  auto db = std::make_unique<QVDbDatabase>(true);
  auto* model = db->getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  for (int i = 0; i < count; ++i) {
    auto* text = new QVDbText;
    text->setTextString((L"word" + std::to_wstring(i)).c_str());
    text->setPosition(QVGePoint3d(0, -5.0 * i, 0));
    text->setHeight(2.5);
    QVDbObjectId id;
    model->appendAcDbEntity(id, text);
  }
  const fs::path file = folder / ("texts-" + std::to_string(count) + ".dxf");
  if (db->dxfOut(file.wstring().c_str(), 16, QVDB::kDHL_1032) != QVDB::eOk)
    return {};
  return file;
}

// The Tarven objects the import makes of the items of a kind, in every view
// of the saved document.
std::size_t madeOf(const fs::path& document, ScaleKind kind) {
  tvapi::ITarvenDocumentPtr doc = GetTarvenApplication()->GetDocuments()->Open(document.wstring(), false, true);
  tvapi::ITarvenDocument2DPtr drawing(doc);
  if (!drawing)
    return 0;
  std::size_t made = 0;
  tvapi::IViewsPtr views = drawing->GetViewsAndLayersManager()->GetViews();
  for (std::size_t i = 0; i < views->GetCount(); ++i) {
    const tvapi::IViewPtr view = views->GetItem(i);
    switch (kind) {
      case ScaleKind::PatternHatches:
        made += tvapi::IDrawingContainerPtr(view)->GetHatches()->GetCount();
        break;
      case ScaleKind::Dimensions:
        made += tvapi::ISymbols2DContainerPtr(view)->GetLineDimensions()->GetCount();
        break;
      case ScaleKind::BlockReferences:
        made += tvapi::IDrawingContainerPtr(view)->GetMacroObjects()->GetCount();
        break;
    }
  }
  doc->Close(tvapi::tdDoNotSaveChanges);
  return made;
}

// `kind` set: the import must make one object for each item.
void importFromDxf(benchmark::State& state, fs::path (*drawing)(const fs::path&, int),
                   const ScaleKind* kind = nullptr) {
  const int count = int(state.range(0));
  tvhost::Reset();
  const tvhost::ScratchRoot root("qvsimport-bench");
  const fs::path source = drawing(root.folder(), count);
  const fs::path target = root.folder() / "out.frw";
  if (source.empty()) {
    state.SkipWithError("the drawing was not saved");
    return;
  }
  bool checked = kind == nullptr;
  for (auto _ : state) {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    if (converter->Convert(source.wstring(), target.wstring(), 3, false) != 1 || !fs::exists(target)) {
      state.SkipWithError("the import failed");
      break;
    }
    state.PauseTiming();
    if (!checked) {
      checked = true;
      if (madeOf(target, *kind) != std::size_t(count)) {
        state.SkipWithError(("the document holds fewer " + scalebench::scaleKindName(*kind) + " than the drawing").c_str());
        break;
      }
    }
    fs::remove(target);
    // The host's event log would grow over the runs.
    tvhost::TakeEvents();
    state.ResumeTiming();
  }
  tvhost::Reset();
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
  state.counters["per_item"] =
      benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <ScaleKind kKind>
void importItems(benchmark::State& state) {
  static const ScaleKind kind = kKind;
  importFromDxf(
      state, [](const fs::path& folder, int count) { return scalebench::scaleDrawing(folder, kKind, count); }, &kind);
}

void BM_ImportPatternHatchesFromDxf(benchmark::State& state) { importItems<ScaleKind::PatternHatches>(state); }
BENCHMARK(BM_ImportPatternHatchesFromDxf)->Arg(2000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportDimensionsFromDxf(benchmark::State& state) { importItems<ScaleKind::Dimensions>(state); }
BENCHMARK(BM_ImportDimensionsFromDxf)->Arg(2000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportBlockReferencesFromDxf(benchmark::State& state) { importItems<ScaleKind::BlockReferences>(state); }
BENCHMARK(BM_ImportBlockReferencesFromDxf)->Arg(2000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportTextsFromDxf(benchmark::State& state) { importFromDxf(state, textsDrawing); }
BENCHMARK(BM_ImportTextsFromDxf)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
