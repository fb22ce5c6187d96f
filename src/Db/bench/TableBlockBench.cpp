// A table of texts regenerated into its block: every cell measured through
// the font engine, the rows sized, the grid joined and the entities stored
// over the previous generation's.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/InitApp.h>

#include "Table/DbTableImpl.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void regenerate(benchmark::State& state) {
  static const bool initialized = (initApp(), true);
  (void)initialized;
  const int rows = static_cast<int>(state.range(0));
  const int columns = static_cast<int>(state.range(1));
  QVDbDatabase db(true, false);
  auto* table = new QVDbTable;
  QVDbObjectId id;
  db.addAcDbObject(id, table);
  QVDbTableImpl* impl = QVDbTableImpl::getImpl(table);
  QVDbTableContent& content = impl->m_content;
  content.setTableStyleId(db.tablestyle());
  content.setSize(rows, columns);
  for (int r = 0; r < rows; ++r) {
    content.setCellStyle(r, -1, r == 0 ? L"_TITLE" : r == 1 ? L"_HEADER" : L"_DATA");
    content.setRowHeight(r, 0.5);
    for (int c = 0; c < columns; ++c)
      content.setValue(r, c, QVValue((L"cell " + std::to_wstring(r) + L"," + std::to_wstring(c)).c_str()));
  }
  for (int c = 0; c < columns; ++c)
    content.setColumnWidth(c, 2.5);
  impl->setFlag(QVDbObjectImpl::kNewObject, false);
  for (auto _ : state)
    benchmark::DoNotOptimize(impl->recomputeTableBlock(true));
  state.counters["cells"] = static_cast<double>(rows * columns);
}

BENCHMARK(regenerate)->Args({20, 9})->Args({200, 20})->Unit(benchmark::kMillisecond);

}  // namespace
