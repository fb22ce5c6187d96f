// What a user converting a folder of drawings pays per file: qvdump run as a
// whole process over every DWG file of the shared drawings, from its start to
// its exit, its loading and teardown included. Optionally side by side with a
// second qvdump (a baseline build), the two run in turn file by file, so that
// the ratio holds while the machine's speed drifts.
//
//   qvdump_process_bench [--vs OTHER_QVDUMP] [--rounds N] [--small-runs N]
//                        [--small FILE] QVDUMP [DRAWINGS_DIR]
//
// Prints, per size class (under 100 KB, 100-500 KB, over 500 KB) and in all,
// the sum over the files of each file's median whole-process time and of the
// read times qvdump itself reports ("time:"), then the median of the small
// drawing's (2013/Line.dwg) whole process. Files a build does not read
// (exit status other than 0) are left out of the sums and counted.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr long long kSmallLimit = 100 * 1000;
constexpr long long kLargeLimit = 500 * 1000;
constexpr const char* kClassNames[] = {"< 100 KB", "100-500 KB", "> 500 KB"};
constexpr const char* kSmallDrawing = "libredwg/test/test-data/2013/Line.dwg";

struct Run {
  bool read = false;        // exit status 0
  double wallMs = 0;        // the whole process
  double readMs = -1;       // qvdump's own "time:", -1 when not printed
};

// The program's output goes to a file in memory, read back for "time:";
// nothing of it reaches a terminal or a pipe whose reader would slow it.
class Capture {
public:
  Capture() : fd_(::memfd_create("qvdump-bench", MFD_CLOEXEC)) {
    if (fd_ < 0) {
      std::perror("memfd_create");
      std::exit(1);
    }
  }
  ~Capture() { ::close(fd_); }
  int fd() const { return fd_; }
  void reset() {
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) {
      std::perror("ftruncate");
      std::exit(1);
    }
  }
  double readTime() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || st.st_size <= 0)
      return -1;
    std::string text(static_cast<size_t>(st.st_size), '\0');
    if (::pread(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
      return -1;
    const size_t at = text.rfind("\ntime: ");
    return at == std::string::npos ? -1 : std::atof(text.c_str() + at + 7);
  }

private:
  int fd_;
};

double nowMs() {
  timespec ts {};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

Run runOnce(const std::string& program, const std::string& drawing, Capture& capture) {
  capture.reset();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, capture.fd(), 1);
  posix_spawn_file_actions_adddup2(&actions, capture.fd(), 2);
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(drawing.c_str()), nullptr};
  Run run;
  const double start = nowMs();
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(rc));
    std::exit(1);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.wallMs = nowMs() - start;
  run.read = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.readMs = capture.readTime();
  return run;
}

double median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Drawing {
  std::string path;
  std::string name;  // relative to the drawings folder
  long long bytes = 0;
  int sizeClass = 0;
};

std::vector<Drawing> dwgFiles(const std::string& dir) {
  std::vector<Drawing> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec))
      continue;
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".dwg")
      continue;
    Drawing d;
    d.path = it->path().string();
    d.name = fs::relative(it->path(), dir, ec).string();
    d.bytes = static_cast<long long>(it->file_size(ec));
    d.sizeClass = d.bytes < kSmallLimit ? 0 : d.bytes <= kLargeLimit ? 1 : 2;
    files.push_back(d);
  }
  std::sort(files.begin(), files.end(), [](const Drawing& a, const Drawing& b) { return a.name < b.name; });
  return files;
}

struct Sums {
  int files = 0;
  double wallMs = 0;
  double readMs = 0;
};

// One build's figures per file over the rounds.
struct Build {
  std::string program;
  std::vector<std::vector<double>> wall;  // per file, per round
  std::vector<std::vector<double>> read;
  std::vector<bool> reads;                // read in every round
};

void usage() {
  std::fprintf(stderr,
               "usage: qvdump_process_bench [--vs OTHER_QVDUMP] [--rounds N] [--small-runs N] [--small FILE]\n"
               "                            QVDUMP [DRAWINGS_DIR]\n");
  std::exit(2);
}

void printRow(const char* label, const Sums& a, const std::optional<Sums>& b) {
  std::printf("%-12s %5d %10.1f %9.1f", label, a.files, a.wallMs, a.readMs);
  if (b)
    std::printf(" %10.1f %9.1f %7.3f", b->wallMs, b->readMs, b->wallMs > 0 ? a.wallMs / b->wallMs : 0.0);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string other;
  std::string small;
  int rounds = 3;
  int smallRuns = 30;
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--vs" || arg == "--rounds" || arg == "--small-runs" || arg == "--small") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--vs")
        other = value;
      else if (arg == "--small")
        small = value;
      else if (arg == "--rounds")
        rounds = std::max(1, std::atoi(value.c_str()));
      else
        smallRuns = std::max(1, std::atoi(value.c_str()));
    } else if (!arg.empty() && arg[0] == '-') {
      usage();
    } else {
      rest.push_back(arg);
    }
  }
  if (rest.empty() || rest.size() > 2)
    usage();
  const char* envDir = std::getenv("QV_TESTDATA_DIR");
  const std::string dir = rest.size() == 2 ? rest[1] : envDir != nullptr && *envDir ? envDir : "../shared/testdata/drawings";
  if (small.empty())
    small = dir + "/" + kSmallDrawing;

  const std::vector<Drawing> files = dwgFiles(dir);
  if (files.empty()) {
    std::fprintf(stderr, "no DWG files under %s\n", dir.c_str());
    return 1;
  }
  std::vector<Build> builds(other.empty() ? 1 : 2);
  builds[0].program = rest[0];
  if (!other.empty())
    builds[1].program = other;
  for (Build& b : builds) {
    if (::access(b.program.c_str(), X_OK) != 0) {
      std::fprintf(stderr, "cannot run %s\n", b.program.c_str());
      return 1;
    }
    b.wall.assign(files.size(), {});
    b.read.assign(files.size(), {});
    b.reads.assign(files.size(), true);
  }

  Capture capture;
  // One round not counted: the files and libraries into the page cache.
  for (const Drawing& d : files)
    for (Build& b : builds)
      runOnce(b.program, d.path, capture);
  for (int r = 0; r < rounds; ++r) {
    for (size_t f = 0; f < files.size(); ++f) {
      for (size_t k = 0; k < builds.size(); ++k) {
        // Each build goes first as often as the other.
        Build& b = builds[(k + f + static_cast<size_t>(r)) % builds.size()];
        const Run run = runOnce(b.program, files[f].path, capture);
        b.wall[f].push_back(run.wallMs);
        b.read[f].push_back(run.readMs);
        if (!run.read)
          b.reads[f] = false;
      }
    }
  }

  // A file counts where every build read it, so that the sums compare.
  std::vector<Sums> classSums[2] = {std::vector<Sums>(4), std::vector<Sums>(4)};
  int notRead = 0;
  for (size_t f = 0; f < files.size(); ++f) {
    bool all = true;
    for (const Build& b : builds)
      all = all && b.reads[f];
    if (!all) {
      ++notRead;
      continue;
    }
    for (size_t k = 0; k < builds.size(); ++k) {
      const double wall = median(builds[k].wall[f]);
      const double read = std::max(0.0, median(builds[k].read[f]));
      for (int c : {files[f].sizeClass, 3}) {
        Sums& s = classSums[k][static_cast<size_t>(c)];
        ++s.files;
        s.wallMs += wall;
        s.readMs += read;
      }
    }
  }

  std::printf("qvdump as whole processes over the DWG files of %s\n", dir.c_str());
  std::printf("A: %s\n", builds[0].program.c_str());
  if (builds.size() == 2)
    std::printf("B: %s\n", builds[1].program.c_str());
  std::printf("per file the median of %d rounds, run in turn; %d of %zu files not read by every build, left out\n",
              rounds, notRead, files.size());
  std::printf("%-12s %5s %10s %9s", "class", "files", "A ms", "A read");
  if (builds.size() == 2)
    std::printf(" %10s %9s %7s", "B ms", "B read", "A/B");
  std::printf("\n");
  for (size_t c = 0; c < 4; ++c) {
    std::optional<Sums> b;
    if (builds.size() == 2)
      b = classSums[1][c];
    printRow(c < 3 ? kClassNames[c] : "total", classSums[0][c], b);
  }

  std::vector<double> smallWall[2];
  std::vector<double> ratios;
  bool smallRead = true;
  for (Build& b : builds)
    runOnce(b.program, small, capture);
  for (int i = 0; i < smallRuns; ++i) {
    double wall[2] = {0, 0};
    for (size_t k = 0; k < builds.size(); ++k) {
      const size_t which = (k + static_cast<size_t>(i)) % builds.size();
      const Run run = runOnce(builds[which].program, small, capture);
      smallRead = smallRead && run.read;
      wall[which] = run.wallMs;
      smallWall[which].push_back(run.wallMs);
    }
    if (builds.size() == 2)
      ratios.push_back(wall[0] / wall[1]);
  }
  std::printf("%s, median of %d whole processes: A %.2f ms (min %.2f)", small.c_str(), smallRuns,
              median(smallWall[0]), *std::min_element(smallWall[0].begin(), smallWall[0].end()));
  if (builds.size() == 2)
    std::printf(", B %.2f ms (min %.2f), A/B %.3f", median(smallWall[1]),
                *std::min_element(smallWall[1].begin(), smallWall[1].end()), median(ratios));
  std::printf("%s\n", smallRead ? "" : " (NOT READ)");
  return 0;
}
