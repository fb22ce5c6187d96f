// Reading large DXF files through the database's file reading: the largest
// shared DXF drawing (3_us_main.dxf, 10,000 lines) when the shared folder is
// there, and a drawing of 20,000 lines the engine wrote itself. The rate is
// the DXF bytes read per second.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/InitApp.h>

#include "Database/DatabaseImpl.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kLines = 20000;

std::string sharedDrawing() {
  const char* env = std::getenv("QV_TESTDATA_DIR");
  const std::string dir = env != nullptr && *env != 0 ? env : "../shared/testdata/drawings";
  return dir + "/ezdxf/examples/edgeminer/3_us_main.dxf";
}

long long fileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

void read(benchmark::State& state, const std::string& path) {
  const long long size = fileSize(path);
  if (size < 0) {
    state.SkipWithError(("no file " + path).c_str());
    return;
  }
  initApp();
  const std::wstring wide(path.begin(), path.end());
  for (auto _ : state) {
    QVDbDatabase db(false, true);
    if (db.ReadFile(wide.c_str()) != QVDB::eOk) {
      state.SkipWithError("the file was not read");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(size) * static_cast<std::int64_t>(state.iterations()));
}

void BM_ReadSharedDxf(benchmark::State& state) { read(state, sharedDrawing()); }
BENCHMARK(BM_ReadSharedDxf)->Unit(benchmark::kMillisecond);

std::string& writtenPath() {
  static std::string path = "/tmp/qv_dxf_bench_" + std::to_string(::getpid()) + ".dxf";
  return path;
}

void removeWritten() { std::remove(writtenPath().c_str()); }

// The engine's own DXF of 20,000 lines in model space.
void BM_ReadWrittenDxf(benchmark::State& state) {
  static const std::string path = [] {
    initApp();
    const std::string written = writtenPath();
    std::atexit(&removeWritten);
    const std::string source = sharedDrawing();
    QVDbDatabase db(false, true);
    if (db.ReadFile(std::wstring(source.begin(), source.end()).c_str()) != QVDB::eOk)
      return std::string();
    QVDbBlockTableRecord* space = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
    if (space == nullptr)
      return std::string();
    for (int i = 0; i < kLines; ++i) {
      auto* line = new QVDbLine(QVGePoint3d(i * 0.5, i / 7.0, 0.0), QVGePoint3d(i * 0.25, -i / 3.0, 1.0));
      space->appendAcDbEntity(line);
    }
    if (db.dxfOut(std::wstring(written.begin(), written.end()).c_str(), 16, QVDB::kDHL_1032, false) != QVDB::eOk)
      return std::string();
    return written;
  }();
  if (path.empty()) {
    state.SkipWithError("the drawing could not be written");
    return;
  }
  read(state, path);
}
BENCHMARK(BM_ReadWrittenDxf)->Unit(benchmark::kMillisecond);

}  // namespace
