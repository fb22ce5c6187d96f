// Reading the XML form of a drawing against reading the drawing itself: the
// shared drawings 24127_circles_128_lines.dwg (R2000, 24,000 circles) and
// 2018/Dynblocks.dwg (R2018, 45,000 lines in 76 blocks), each dumped once to
// a temporary folder with the drawing pass off. The rates are the bytes of
// the file read per second: the dump's root file, or the DWG file.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/InitApp.h>
#include <QV/XmlIO/DbConfig.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string sharedDrawing(const char* relative) {
  const char* env = std::getenv("QV_TESTDATA_DIR");
  const std::string dir = env != nullptr && *env != 0 ? env : "../shared/testdata/drawings";
  return dir + "/" + relative;
}

long long fileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

const std::string& scratch() {
  static const std::string folder = [] {
    std::string path = "/tmp/qv_xml_bench_" + std::to_string(::getpid());
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(scratch(), error);
    });
    return path;
  }();
  return folder;
}

// The root file of the dump of `drawing`, made on first use; empty when the
// drawing is not there or not read.
std::string dumpRoot(const std::string& drawing) {
  static std::map<std::string, std::string> made;
  auto found = made.find(drawing);
  if (found != made.end())
    return found->second;
  initApp();
  const std::string config = scratch() + "/config.xml";
  if (std::FILE* file = std::fopen(config.c_str(), "w")) {
    std::fputs("<config><svgExport enable=\"false\"/></config>", file);
    std::fclose(file);
    DbConfig::get()->loadFromFile(config.c_str());
  }
  const std::string name = std::filesystem::path(drawing).filename().string();
  std::string root;
  {
    QVDbDatabase db(false, true);
    QVDwgXmlDump dump(widen(scratch() + "/" + name).c_str(), true, L"_dump");
    db.SetXmlDump(&dump);
    if (fileSize(drawing) > 0 && db.ReadFile(widen(drawing).c_str()) == QVDB::eOk) {
      db.WriteXmlDump();
      dump.Close();
      root = scratch() + "/" + name + "_dump/" + std::filesystem::path(name).stem().string() + ".xml";
    }
    db.SetXmlDump(nullptr);
  }
  made[drawing] = root;
  return root;
}

void read(benchmark::State& state, const std::string& path) {
  const long long size = path.empty() ? -1 : fileSize(path);
  if (size < 0) {
    state.SkipWithError(("no file " + path).c_str());
    return;
  }
  initApp();
  for (auto _ : state) {
    QVDbDatabase db(false, true);
    if (db.ReadFile(widen(path).c_str()) != QVDB::eOk) {
      state.SkipWithError("the file was not read");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(size) * static_cast<std::int64_t>(state.iterations()));
  rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

constexpr char kCircles[] = "libopencad/tests/data/r2000/24127_circles_128_lines.dwg";
constexpr char kDynblocks[] = "libredwg/test/test-data/2018/Dynblocks.dwg";

void BM_ReadCirclesDwg(benchmark::State& state) { read(state, sharedDrawing(kCircles)); }
void BM_ReadCirclesXml(benchmark::State& state) { read(state, dumpRoot(sharedDrawing(kCircles))); }
void BM_ReadDynblocksDwg(benchmark::State& state) { read(state, sharedDrawing(kDynblocks)); }
void BM_ReadDynblocksXml(benchmark::State& state) { read(state, dumpRoot(sharedDrawing(kDynblocks))); }

BENCHMARK(BM_ReadCirclesDwg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCirclesXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDynblocksDwg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDynblocksXml)->Unit(benchmark::kMillisecond);

}  // namespace
