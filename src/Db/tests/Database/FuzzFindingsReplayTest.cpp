// The inputs the fuzz targets of the readers found faults with, replayed as
// the targets read them: each must end in a status of the read, with no
// crash, sanitizer or leak report, hang or runaway memory.
#include <QV/Base/Error.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/InitApp.h>

#include "Dxf/ProxyDrawer.h"
#include "QvFuzzFindings.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The input as a file of the read's type, in a folder of the process.
std::wstring asFile(const std::string& finding, const std::string& extension) {
  const fs::path file = fs::temp_directory_path() / ("qv_replay_" + std::to_string(::getpid()) + extension);
  const std::string bytes = qvtest::readFileBytes(finding);
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  return file.wstring();
}

// A file read into a fresh database; an error the read throws is its status.
int readAs(const std::string& finding, const std::string& extension) {
  initApp();
  const std::wstring path = asFile(finding, extension);
  int status = 0;
  {
    QVDbDatabase db(false, true);
    try {
      status = db.ReadFile(path.c_str());
    } catch (const QVError& error) {
      status = error.code();
    } catch (const std::exception&) {
      status = -1;
    }
  }
  fs::remove(path);
  return status;
}

// The bytes as an entity's saved graphics, drawn.
int drawProxyGraphics(const std::string& finding) {
  initApp();
  const std::string bytes = qvtest::readFileBytes(finding);
  QVDbDatabase db(true, false);
  QVDB::BinaryData data;
  data.resize(static_cast<unsigned>(bytes.size()));
  if (!bytes.empty())
    std::memcpy(data.data(), bytes.data(), bytes.size());
  qvtest::Recorder recorder(&db);
  return ProxyDrawer(&data, &db).worldDraw(&recorder.world()) ? 0 : 1;
}

class FuzzFindingReplay : public ::testing::TestWithParam<qvtest::FuzzFinding> {
 protected:
  void replay(const std::function<int()>& read) {
    const qvtest::FuzzFinding& finding = GetParam();
    const qvtest::ReplayOutcome outcome = qvtest::replayInChild(read);
    EXPECT_TRUE(outcome.finished) << finding.path << ": " << outcome.fault;
  }
};

class DwgFindings : public FuzzFindingReplay {};
class DxfFindings : public FuzzFindingReplay {};
class XmlFindings : public FuzzFindingReplay {};
class ProxyGraphicsFindings : public FuzzFindingReplay {};

TEST_P(DwgFindings, ReadEndsInAStatus) {
  QV_REQUIRE_FUZZ_FINDING(GetParam());
  replay([&] { return readAs(GetParam().path, ".dwg"); });
}

TEST_P(DxfFindings, ReadEndsInAStatus) {
  QV_REQUIRE_FUZZ_FINDING(GetParam());
  replay([&] { return readAs(GetParam().path, ".dxf"); });
}

TEST_P(XmlFindings, ReadEndsInAStatus) {
  QV_REQUIRE_FUZZ_FINDING(GetParam());
  replay([&] { return readAs(GetParam().path, ".xml"); });
}

TEST_P(ProxyGraphicsFindings, DrawEnds) {
  QV_REQUIRE_FUZZ_FINDING(GetParam());
  replay([&] { return drawProxyGraphics(GetParam().path); });
}

INSTANTIATE_TEST_SUITE_P(Fuzz, DwgFindings, ::testing::ValuesIn(qvtest::fuzzFindingCases("dwg")),
                         qvtest::FuzzFindingName());
INSTANTIATE_TEST_SUITE_P(Fuzz, DxfFindings, ::testing::ValuesIn(qvtest::fuzzFindingCases("dxf")),
                         qvtest::FuzzFindingName());
INSTANTIATE_TEST_SUITE_P(Fuzz, XmlFindings, ::testing::ValuesIn(qvtest::fuzzFindingCases("xml")),
                         qvtest::FuzzFindingName());
INSTANTIATE_TEST_SUITE_P(Fuzz, ProxyGraphicsFindings,
                         ::testing::ValuesIn(qvtest::fuzzFindingCases("proxy-graphics")),
                         qvtest::FuzzFindingName());

// Every input lies in the folder of a target that replays it (the import's
// replay is the import's own test); a file elsewhere would go unreplayed.
TEST(FuzzFindingFolders, EveryFileBelongsToATarget) {
  const std::set<std::string> known(qvtest::fuzzTargetFolders().begin(), qvtest::fuzzTargetFolders().end());
  int files = 0;
  for (const std::string& root : {qvtest::fuzzFindingsDir(), qvtest::fuzzRegressionsDir()}) {
    std::error_code ec;
    if (!fs::is_directory(root, ec))
      continue;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec))
        continue;
      const fs::path relative = fs::relative(it->path(), root);
      // The folder's own description.
      if (relative == "README.md")
        continue;
      ++files;
      EXPECT_TRUE(known.count(relative.begin()->string()) && std::distance(relative.begin(), relative.end()) > 1)
          << it->path() << " lies outside the targets' folders";
    }
  }
  if (files == 0 && !qvtest::isDirectory(qvtest::fuzzFindingsDir())) {
    if (qvtest::underCi())
      FAIL() << "fuzz findings not found in " << qvtest::fuzzFindingsDir() << " (required under CI=true)";
    GTEST_SKIP() << "fuzz findings not found in " << qvtest::fuzzFindingsDir();
  }
}

}  // namespace
