// Reading and saving the shared drawings one file at a time, and the cost of
// starting the engine. Per file: the time of a read (or save), the records a
// second, the file's megabytes a second and the peak resident size of a
// fresh process that reads it once (and saves it, for the saves), run as a
// child of this program so the figure is that file's alone: a forked copy
// would count the pages it shares with this process. Pick files with
// --benchmark_filter (e.g. 'Read/.*Dynblocks').
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/InitApp.h>

#include "Database/DatabaseImpl.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string drawingsDir() {
  const char* env = std::getenv("QV_TESTDATA_DIR");
  return env != nullptr && *env != 0 ? env : "../shared/testdata/drawings";
}

std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

long long fileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

long long recordCount(QVDbDatabase& db) {
  long long n = 0;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId(); stub != nullptr && stub->getObject() != nullptr)
      ++n;
  return n;
}

enum class Job { kRead, kSaveDwg, kSaveDxf };

constexpr const char* kPeakJobVar = "QV_BENCH_PEAK_JOB";
constexpr const char* kPeakFileVar = "QV_BENCH_PEAK_FILE";
constexpr const char* kPeakFdVar = "QV_BENCH_PEAK_FD";

bool runJob(Job job, const std::string& path) {
  QVDbDatabase db(false, true);
  if (db.ReadFile(wide(path).c_str()) != QVDB::eOk)
    return false;
  if (job == Job::kRead)
    return true;
  const bool asDxf = job == Job::kSaveDxf;
  const std::string out = "/tmp/qv_peak_bench_" + std::to_string(::getpid()) + (asDxf ? ".dxf" : ".dwg");
  const QVDB::ErrorStatus es = asDxf ? db.dxfOut(wide(out).c_str(), 16, QVDB::kDHL_1032)
                                     : db.saveAs(wide(out).c_str(), false, QVDB::kDHL_1032, nullptr);
  std::remove(out.c_str());
  return es == QVDB::eOk;
}

// The peak resident size of this image in kB. getrusage would not do: its
// maximum survives exec, so a child would report its parent's size.
long peakResidentKb() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr)
    return 0;
  long peak = 0;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr)
    if (std::strncmp(line, "VmHWM:", 6) == 0) {
      peak = std::atol(line + 6);
      break;
    }
  std::fclose(status);
  return peak;
}

// In the child: do the job, send the peak resident size in kB, and end.
void runPeakChildIfAsked() {
  const char* job = std::getenv(kPeakJobVar);
  const char* file = std::getenv(kPeakFileVar);
  const char* fd = std::getenv(kPeakFdVar);
  if (job == nullptr || file == nullptr || fd == nullptr)
    return;
  initApp();
  const long peak = runJob(static_cast<Job>(std::atoi(job)), file) ? peakResidentKb() : 0;
  (void)!::write(std::atoi(fd), &peak, sizeof peak);
  ::_exit(0);
}

// Peak resident size in MB of a fresh run of this program doing `job` once;
// 0 when it failed.
double childPeakMb(Job job, const std::string& path) {
  int fds[2];
  if (::pipe(fds) != 0)
    return 0;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::setenv(kPeakJobVar, std::to_string(static_cast<int>(job)).c_str(), 1);
    ::setenv(kPeakFileVar, path.c_str(), 1);
    ::setenv(kPeakFdVar, std::to_string(fds[1]).c_str(), 1);
    char name[] = "qvdbcore_bench";
    char* argv[] = {name, nullptr};
    ::execv("/proc/self/exe", argv);
    ::_exit(1);
  }
  ::close(fds[1]);
  long peak = 0;
  if (pid < 0 || ::read(fds[0], &peak, sizeof peak) != sizeof peak)
    peak = 0;
  ::close(fds[0]);
  if (pid > 0)
    ::waitpid(pid, nullptr, 0);
  return static_cast<double>(peak) / 1024.0;
}

struct Drawing {
  std::string path;
  std::string name;  // relative to the shared folder
  long long bytes = 0;
  long long records = 0;
};

void setRates(benchmark::State& state, const Drawing& d) {
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(d.records), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["MB/s"] =
      benchmark::Counter(static_cast<double>(d.bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["records"] = static_cast<double>(d.records);
}

void readDrawing(benchmark::State& state, Drawing d) {
  initApp();
  state.counters["peak_MB"] = childPeakMb(Job::kRead, d.path);
  for (auto _ : state) {
    QVDbDatabase db(false, true);
    if (db.ReadFile(wide(d.path).c_str()) != QVDB::eOk) {
      state.SkipWithError("the file was not read");
      return;
    }
  }
  setRates(state, d);
}

// The save only: the drawing is read once, saved again and again.
void saveDrawing(benchmark::State& state, Drawing d, bool asDxf) {
  initApp();
  QVDbDatabase db(false, true);
  if (db.ReadFile(wide(d.path).c_str()) != QVDB::eOk) {
    state.SkipWithError("the file was not read");
    return;
  }
  const std::string out = "/tmp/qv_save_bench_" + std::to_string(::getpid()) + (asDxf ? ".dxf" : ".dwg");
  const auto save = [&] {
    return asDxf ? db.dxfOut(wide(out).c_str(), 16, QVDB::kDHL_1032)
                 : db.saveAs(wide(out).c_str(), false, QVDB::kDHL_1032, nullptr);
  };
  state.counters["peak_MB"] = childPeakMb(asDxf ? Job::kSaveDxf : Job::kSaveDwg, d.path);
  for (auto _ : state) {
    if (save() != QVDB::eOk) {
      state.SkipWithError("the drawing was not saved");
      break;
    }
  }
  std::remove(out.c_str());
  setRates(state, d);
}

void startUp(benchmark::State& state) {
  for (auto _ : state) {
    initApp();
    QVDbDatabase db(false, true);
    benchmark::DoNotOptimize(db.getModelSpaceId());
  }
}

// Drawings that read, by size; damaged and unsupported ones are left out.
std::vector<Drawing> drawings() {
  std::vector<Drawing> found;
  const fs::path root = drawingsDir();
  std::error_code ec;
  if (!fs::is_directory(root, ec))
    return found;
  initApp();
  for (fs::recursive_directory_iterator it(root, ec), end; it != end; it.increment(ec)) {
    if (ec || !it->is_regular_file(ec))
      continue;
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".dwg" && ext != ".dxf")
      continue;
    Drawing d;
    d.path = it->path().string();
    d.name = fs::relative(it->path(), root, ec).string();
    d.bytes = fileSize(d.path);
    QVDbDatabase db(false, true);
    if (db.ReadFile(wide(d.path).c_str()) != QVDB::eOk)
      continue;
    d.records = recordCount(db);
    found.push_back(d);
  }
  std::sort(found.begin(), found.end(), [](const Drawing& a, const Drawing& b) { return a.bytes < b.bytes; });
  return found;
}

const bool kRegistered = [] {
  runPeakChildIfAsked();
  benchmark::RegisterBenchmark("StartUp", startUp)->Unit(benchmark::kMicrosecond);
  for (const Drawing& d : drawings()) {
    benchmark::RegisterBenchmark(("Read/" + d.name).c_str(), readDrawing, d)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2);
    benchmark::RegisterBenchmark(("SaveDwg/" + d.name).c_str(), saveDrawing, d, false)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2);
    benchmark::RegisterBenchmark(("SaveDxf/" + d.name).c_str(), saveDrawing, d, true)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2);
  }
  return true;
}();

}  // namespace
