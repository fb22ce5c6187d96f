// The import of a DXF drawing into a Tarven document, as `tvhost import`
// runs it, without the making of the drawing: of block references to one
// block of four lines, each made a macro of four lines, and of single-line
// texts. The time per item at the larger count should stay that at 2,000,
// since the import visits each reference and each text once.
#include "ImpApp.h"

#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbText.h>
#include <QV/Db/InitApp.h>
#include <tvhost/Host.h>
#include <tvhost/ScratchRoot.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A drawing of `count` references to a square of four 10 mm lines, on a
// grid of 100 columns, saved as DXF.
fs::path referencesDrawing(const fs::path& folder, int count) {
  initApp();
  auto db = std::make_unique<QVDbDatabase>(true);
  auto* table = db->getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
  auto* square = new QVDbBlockTableRecord;
  square->setName(L"SQUARE");
  QVDbObjectId block;
  table->add(block, square);
  const QVGePoint3d corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  for (int side = 0; side < 4; ++side) {
    QVDbObjectId id;
    square->appendAcDbEntity(id, new QVDbLine(corners[side], corners[(side + 1) % 4]));
  }
  auto* model = db->getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  for (int i = 0; i < count; ++i) {
    auto* reference = new QVDbBlockReference;
    reference->setBlockTableRecord(block);
    reference->setPosition(QVGePoint3d((i % 100) * 20.0, (i / 100) * 20.0, 0));
    QVDbObjectId id;
    model->appendAcDbEntity(id, reference);
  }
  const fs::path file = folder / ("references-" + std::to_string(count) + ".dxf");
  if (db->dxfOut(file.wstring().c_str(), 16, QVDB::kDHL_1032) != QVDB::eOk)
    return {};
  return file;
}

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

void importFromDxf(benchmark::State& state, fs::path (*drawing)(const fs::path&, int)) {
  const int count = int(state.range(0));
  tvhost::Reset();
  const tvhost::ScratchRoot root("qvsimport-bench");
  const fs::path source = drawing(root.folder(), count);
  const fs::path target = root.folder() / "out.frw";
  if (source.empty()) {
    state.SkipWithError("the drawing was not saved");
    return;
  }
  for (auto _ : state) {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    if (converter->Convert(source.wstring(), target.wstring(), 3, false) != 1 || !fs::exists(target)) {
      state.SkipWithError("the import failed");
      break;
    }
    state.PauseTiming();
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

void BM_ImportBlockReferencesFromDxf(benchmark::State& state) { importFromDxf(state, referencesDrawing); }
BENCHMARK(BM_ImportBlockReferencesFromDxf)->Arg(2000)->Arg(64000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportTextsFromDxf(benchmark::State& state) { importFromDxf(state, textsDrawing); }
BENCHMARK(BM_ImportTextsFromDxf)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
