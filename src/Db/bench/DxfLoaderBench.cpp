// Reading large DXF files through the database's file reading: the largest
// shared DXF drawing (3_us_main.dxf, 10,000 lines) when the shared folder is
// there, a drawing of 20,000 lines the engine wrote itself, and drawings of
// many entities of several kinds. The rate is the DXF bytes read per second.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/InitApp.h>

#include "Database/DatabaseImpl.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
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

constexpr const char* kWriter = R"(
import sys, ezdxf
n = int(sys.argv[1])
doc = ezdxf.new('R2018', setup=True)
msp = doc.modelspace()
for i in range(n):
    x = (i % 100) * 20.0
    y = (i // 100) * 20.0
    msp.add_mtext('Text %d\\Pline two' % i, dxfattribs={'insert': (x, y), 'char_height': 1.0})
    h = msp.add_hatch(color=2)
    h.set_pattern_fill('ANSI31', scale=0.5)
    h.paths.add_polyline_path([(x, y), (x + 5, y), (x + 5, y + 5), (x, y + 5)], is_closed=True)
    msp.add_lwpolyline([(x, y + 6), (x + 4, y + 7), (x + 8, y + 6)])
    msp.add_linear_dim(base=(x, y + 10), p1=(x, y + 8), p2=(x + 6, y + 8)).render()
doc.saveas(sys.argv[2])
)";

std::map<long, std::string>& drawings() {
  static std::map<long, std::string> files;
  return files;
}

void removeDrawings() {
  for (const auto& file : drawings())
    std::remove(file.second.c_str());
}

// The drawing of `each` entities of every kind, written once; empty when it
// could not be written.
std::string drawingOf(long each) {
  auto found = drawings().find(each);
  if (found != drawings().end())
    return found->second;
  if (drawings().empty())
    std::atexit(&removeDrawings);
  const std::string base = "/tmp/qv_many_kinds_bench_" + std::to_string(::getpid()) + "_" + std::to_string(each);
  const std::string script = base + ".py";
  const std::string path = base + ".dxf";
  std::FILE* out = std::fopen(script.c_str(), "w");
  bool made = out != nullptr && std::fputs(kWriter, out) >= 0;
  if (out != nullptr)
    made = std::fclose(out) == 0 && made;
  const std::string command =
      "/usr/bin/python3 '" + script + "' " + std::to_string(each) + " '" + path + "' >/dev/null 2>&1";
  made = made && std::system(command.c_str()) == 0;
  std::remove(script.c_str());
  drawings()[each] = made ? path : std::string();
  if (!made)
    std::remove(path.c_str());
  return drawings()[each];
}

// N each of MTEXT, pattern hatch, LWPOLYLINE and rotated DIMENSION (with
// the anonymous block of each), as ezdxf writes them, for N = 1,000 and
// 8,000: the time per entity stays the same when the read is linear in the
// drawing's size. Needs /usr/bin/python3 with ezdxf; without it the rows
// are skipped.
void BM_ReadManyKindsDxf(benchmark::State& state) {
  const long each = static_cast<long>(state.range(0));
  const std::string path = drawingOf(each);
  if (path.empty()) {
    state.SkipWithError("the drawing could not be written (/usr/bin/python3 with ezdxf)");
    return;
  }
  read(state, path);
  // Four entities of the drawing's own for each N; the dimensions' blocks
  // are not counted.
  const double entities = 4.0 * static_cast<double>(each);
  state.counters["entities"] = entities;
  state.counters["per_entity"] =
      benchmark::Counter(entities, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadManyKindsDxf)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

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
