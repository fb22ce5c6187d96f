// Access to the shared sample drawings for the test programs.
//
// The drawings live outside the repository (QV_TESTDATA_DIR, set by CTest).
// Tests take them as a table: drawingCases() reads the folder's MANIFEST.md and
// gives one row per file. Without the folder it gives a single "missing" row, so
// a parameterised test still runs once and skips with a message, or fails when
// CI=true, where the folder must be present.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qvtest {

struct Drawing {
  std::string folder;       // source folder (libredwg, ezdxf, ...)
  std::string path;         // path inside the folder
  long long bytes = 0;
  std::string type;         // DWG, DXF, DXF-bin
  std::string version;      // AC1015, ... or "nohdr"
  std::string description;
  bool missing = false;     // the sentinel row when the folder is absent

  std::string fullPath() const;
  // A readable name for a test instance: letters, digits and '_' only.
  std::string testName() const;
};

inline std::string drawingsDir() {
  if (const char* env = std::getenv("QV_TESTDATA_DIR"); env && *env)
    return env;
#ifdef QV_TESTDATA_DIR_DEFAULT
  return QV_TESTDATA_DIR_DEFAULT;
#else
  return "../shared/testdata/drawings";
#endif
}

inline bool underCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

inline bool isDirectory(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

inline std::string Drawing::fullPath() const {
  return drawingsDir() + "/" + folder + "/" + path;
}

inline std::string Drawing::testName() const {
  if (missing)
    return "drawings_folder_missing";
  std::string name = folder + "_" + path;
  for (char& c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
      c = '_';
  return name;
}

inline std::ostream& operator<<(std::ostream& os, const Drawing& d) {
  return os << (d.missing ? std::string("<missing drawings folder>") : d.folder + "/" + d.path);
}

namespace detail {
inline std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  size_t e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}
}  // namespace detail

// Every row of the manifest for which `keep` holds. Never empty: without the
// folder (or without matching rows) a single sentinel row is returned.
inline std::vector<Drawing> drawingCases(const std::function<bool(const Drawing&)>& keep) {
  std::vector<Drawing> rows;
  std::ifstream in(drawingsDir() + "/MANIFEST.md");
  std::string line;
  while (in && std::getline(in, line)) {
    if (line.rfind("| ", 0) != 0)
      continue;
    std::vector<std::string> cells;
    std::stringstream ss(line.substr(1));
    std::string cell;
    while (std::getline(ss, cell, '|'))
      cells.push_back(detail::trim(cell));
    if (cells.size() < 7 || cells[0] == "folder" || cells[0].rfind("---", 0) == 0)
      continue;
    Drawing d;
    d.folder = cells[0];
    d.path = cells[1];
    d.bytes = std::atoll(cells[2].c_str());
    d.type = cells[3];
    d.version = cells[4];
    d.description = cells[6];
    if (keep(d))
      rows.push_back(d);
  }
  if (rows.empty()) {
    Drawing sentinel;
    sentinel.missing = true;
    rows.push_back(sentinel);
  }
  return rows;
}

inline std::vector<Drawing> drawingsOfVersions(const std::string& type,
                                               const std::vector<std::string>& versions) {
  return drawingCases([&](const Drawing& d) {
    if (d.type != type)
      return false;
    if (versions.empty())
      return true;
    for (const auto& v : versions)
      if (d.version == v)
        return true;
    return false;
  });
}

// A number a table filter reads out of a drawing's content (a count, a flag),
// kept beside the test program: every test process builds its tables anew,
// and reading all drawings each time would cost more than most tests. An
// entry holds while the file and the test program are unchanged.
inline long cachedFileFact(const std::string& fact, const std::string& path, const std::function<long()>& compute) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  struct stat file {};
  struct stat exe {};
  if (ec || ::stat(path.c_str(), &file) != 0 || ::stat(program.c_str(), &exe) != 0)
    return compute();
  const fs::path dir = program.string() + ".facts";
  const fs::path entry = dir / (fact + "-" + std::to_string(std::hash<std::string>()(path)));
  std::ostringstream stamp;
  stamp << path << ' ' << file.st_size << ' ' << file.st_mtim.tv_sec << '.' << file.st_mtim.tv_nsec << ' '
        << exe.st_mtim.tv_sec << '.' << exe.st_mtim.tv_nsec;
  {
    std::ifstream in(entry);
    std::string line;
    long value = 0;
    if (std::getline(in, line) && line == stamp.str() && (in >> value))
      return value;
  }
  const long value = compute();
  fs::create_directories(dir, ec);
  // Written aside and renamed, so a parallel reader sees a whole entry or none.
  const fs::path temp = entry.string() + "." + std::to_string(::getpid());
  {
    std::ofstream out(temp);
    out << stamp.str() << '\n' << value << '\n';
  }
  fs::rename(temp, entry, ec);
  if (ec)
    fs::remove(temp, ec);
  return value;
}

// gtest name generator for INSTANTIATE_TEST_SUITE_P over drawingCases().
struct DrawingName {
  std::string operator()(const ::testing::TestParamInfo<Drawing>& info) const {
    return info.param.testName() + "_" + std::to_string(info.index);
  }
};

}  // namespace qvtest

// Skips the current test when the sample drawings are absent, or fails it when
// running under CI, where their absence is an error.
#define QV_REQUIRE_DRAWING(d)                                                        \
  do {                                                                               \
    if ((d).missing || !qvtest::isDirectory(qvtest::drawingsDir())) {                \
      if (qvtest::underCi())                                                         \
        FAIL() << "sample drawings not found in " << qvtest::drawingsDir()           \
               << " (required under CI=true)";                                       \
      GTEST_SKIP() << "sample drawings not found in " << qvtest::drawingsDir();      \
    }                                                                                \
  } while (0)
