// Reading a DXF drawing of N each of MTEXT, pattern hatch, LWPOLYLINE and
// rotated DIMENSION (with the anonymous block of each dimension), as ezdxf
// writes one, for N = 1,000 and 8,000. The time per entity stays the same
// when the read is linear in the size of the drawing. Needs /usr/bin/python3
// with ezdxf to write the input; without it the rows are skipped.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/InitApp.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

namespace {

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

std::map<long, std::string>& written() {
  static std::map<long, std::string> files;
  return files;
}

void removeWritten() {
  for (const auto& file : written())
    std::remove(file.second.c_str());
}

// The drawing of `each` entities of every kind, written once; empty when it
// could not be written.
std::string drawingOf(long each) {
  auto found = written().find(each);
  if (found != written().end())
    return found->second;
  if (written().empty())
    std::atexit(&removeWritten);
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
  written()[each] = made ? path : std::string();
  if (!made)
    std::remove(path.c_str());
  return written()[each];
}

void BM_ReadManyKindsDxf(benchmark::State& state) {
  const long each = static_cast<long>(state.range(0));
  const std::string path = drawingOf(each);
  if (path.empty()) {
    state.SkipWithError("the drawing could not be written (/usr/bin/python3 with ezdxf)");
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
  // Four entities of the drawing's own for each N; the dimensions' blocks
  // are not counted.
  const double entities = 4.0 * static_cast<double>(each);
  state.counters["entities"] = entities;
  state.counters["per_entity"] =
      benchmark::Counter(entities, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadManyKindsDxf)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
