// Replays of the inputs the fuzz targets found faults with: those kept
// beside the shared drawings (../shared/testdata/fuzz-findings/<target>/,
// mutated drawings, never copied into the repository) and those built from
// nothing in fuzz/regressions/<target>/. Targets: dwg, dxf, xml,
// proxy-graphics, import.
//
// Each input is read in a child process that must end with the read's status
// and a clean exit: a crash, a sanitizer or leak report, more than 30 s or
// more than 4 GB of memory fails the case, as it fails the fuzz run, without
// taking the test program or the machine down with it.
#pragma once

#include "QvTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QV_REPLAY_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_REPLAY_LEAK_CHECK 1
#endif
#endif
#ifdef QV_REPLAY_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

#ifndef QV_SOURCE_DIR
#define QV_SOURCE_DIR "."
#endif

namespace qvtest {

// The folders of the targets, in both places.
inline const std::vector<std::string>& fuzzTargetFolders() {
  static const std::vector<std::string> folders{"dwg", "dxf", "xml", "proxy-graphics", "import"};
  return folders;
}

inline std::string fuzzFindingsDir() {
  return (std::filesystem::path(drawingsDir()).parent_path() / "fuzz-findings").string();
}

inline std::string fuzzRegressionsDir() { return std::string(QV_SOURCE_DIR) + "/fuzz/regressions"; }

struct FuzzFinding {
  std::string path;     // empty: the sentinel row of a target without inputs
  std::string target;
  std::string name;     // where it lies: "shared_..." or "repo_...", in letters, digits and '_'
  std::string testName() const { return path.empty() ? "none" : name; }
};

inline std::ostream& operator<<(std::ostream& os, const FuzzFinding& f) {
  return os << (f.path.empty() ? "<no inputs of " + f.target + ">" : f.path);
}

// Every file of the target's folder in both places, subfolders included,
// in name order; a sentinel row when there is none.
inline std::vector<FuzzFinding> fuzzFindingCases(const std::string& target) {
  namespace fs = std::filesystem;
  std::vector<FuzzFinding> rows;
  const std::pair<std::string, std::string> roots[] = {{"shared", fuzzFindingsDir()},
                                                       {"repo", fuzzRegressionsDir()}};
  for (const auto& [place, root] : roots) {
    std::error_code ec;
    const fs::path dir = fs::path(root) / target;
    if (!fs::is_directory(dir, ec))
      continue;
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec))
        files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
      std::string name = place + "_" + fs::relative(file, dir).string();
      for (char& c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
          c = '_';
      rows.push_back({file, target, name});
    }
  }
  if (rows.empty())
    rows.push_back({"", target, ""});
  return rows;
}

// gtest name generator over fuzzFindingCases().
struct FuzzFindingName {
  std::string operator()(const ::testing::TestParamInfo<FuzzFinding>& info) const {
    return info.param.testName() + "_" + std::to_string(info.index);
  }
};

// Skips a target without inputs; fails without the findings folder under CI,
// where the shared folder must be complete.
#define QV_REQUIRE_FUZZ_FINDING(f)                                                          \
  do {                                                                                      \
    if (!qvtest::isDirectory(qvtest::fuzzFindingsDir()) && qvtest::underCi())               \
      FAIL() << "fuzz findings not found in " << qvtest::fuzzFindingsDir()                  \
             << " (required under CI=true)";                                                \
    if ((f).path.empty())                                                                   \
      GTEST_SKIP() << "no fuzz findings of " << (f).target;                                 \
  } while (0)

inline std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct ReplayOutcome {
  bool finished = false;   // the child reported the read's status and exited cleanly
  int status = 0;          // what the read answered
  std::string fault;       // otherwise: what went wrong
};

// Runs `read` (which answers the read's status) in a child process, within
// `seconds` and `megabytes` of resident memory; under AddressSanitizer the
// child checks for leaks once the read is done.
inline ReplayOutcome replayInChild(const std::function<int()>& read, int seconds = 30, long megabytes = 4096) {
  ReplayOutcome outcome;
  int channel[2];
  if (::pipe(channel) != 0) {
    outcome.fault = "no pipe";
    return outcome;
  }
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    outcome.fault = "no fork";
    return outcome;
  }
  if (pid == 0) {
    ::close(channel[0]);
    int status = read();
    int exitCode = 0;
#ifdef QV_REPLAY_LEAK_CHECK
    if (__lsan_do_recoverable_leak_check() != 0)
      exitCode = 23;
#endif
    (void)!::write(channel[1], &status, sizeof status);
    std::fflush(nullptr);
    ::_exit(exitCode);
  }
  ::close(channel[1]);
  const auto start = std::chrono::steady_clock::now();
  long peak = 0;
  int waitStatus = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &waitStatus, WNOHANG);
    if (done == pid)
      break;
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long pages = 0, resident = 0;
    if (statm >> pages >> resident)
      peak = std::max(peak, resident * (::sysconf(_SC_PAGESIZE) / 1024) / 1024);
    const bool late = std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds);
    if (late || peak > megabytes) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &waitStatus, 0);
      ::close(channel[0]);
      outcome.fault = late ? "no status within " + std::to_string(seconds) + " s"
                           : "more than " + std::to_string(megabytes) + " MB resident";
      return outcome;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  int status = 0;
  const bool reported = ::read(channel[0], &status, sizeof status) == sizeof status;
  ::close(channel[0]);
  if (WIFSIGNALED(waitStatus)) {
    outcome.fault = "ended by signal " + std::to_string(WTERMSIG(waitStatus)) + " (see the report above)";
  } else if (!reported) {
    outcome.fault = "ended without a status, exit code " + std::to_string(WEXITSTATUS(waitStatus));
  } else if (WEXITSTATUS(waitStatus) == 23) {
    outcome.fault = "leaks after the read (see the report above)";
  } else if (WEXITSTATUS(waitStatus) != 0) {
    outcome.fault = "exit code " + std::to_string(WEXITSTATUS(waitStatus)) + " (see the report above)";
  } else {
    outcome.finished = true;
    outcome.status = status;
  }
  return outcome;
}

}  // namespace qvtest
