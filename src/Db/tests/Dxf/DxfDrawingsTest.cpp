// The shared DWG drawings written as DXF in every version from AC1015 on:
// each file holds every handle once, below its $HANDSEED, and an outside
// reader (ezdxf) reads it, finds no errors when it audits it and reads the
// header values the database holds.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/DxfText.h"
#include "support/PythonRun.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using qvtest::DxfGroup;

const struct {
  int version;
  const char* text;
} kTargets[] = {{23, "AC1015"}, {25, "AC1018"}, {27, "AC1021"}, {29, "AC1024"}, {31, "AC1027"}, {33, "AC1032"}};

// Reads each file named on the command line, audits it and prints one line
// per file: the file, "OK" or "FAIL", then the header values or the reason.
constexpr char kChecker[] = R"(import sys
import ezdxf
for path in sys.argv[1:]:
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:
        print(path, 'FAIL', 'read:', type(e).__name__, str(e).replace('\n', ' ')[:200])
        continue
    auditor = doc.audit()
    # Before AC1021 a character outside the code page travels as \U+XXXX,
    # whose backslash the auditor takes for an invalid layer name.
    errors = [e for e in auditor.errors
              if not (doc.dxfversion < 'AC1021' and e.code == 203 and '\\U+' in e.message)]
    if errors:
        print(path, 'FAIL', 'audit:', ' | '.join('%s %s' % (e.code, e.message) for e in errors[:5]))
        continue
    h = doc.header
    print(path, 'OK', h['$ACADVER'], h.get('$INSUNITS', '-'), h.get('$CLAYER', '-'), h['$HANDSEED'])
)";

using qvtest::python;
using qvtest::quote;
using qvtest::run;

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
  return text;
}

class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/qvdxfdrawingsXXXXXX";
    if (mkdtemp(name) != nullptr)
      m_path = name;
  }
  ~TempDir() {
    if (!m_path.empty())
      run("rm -rf " + quote(m_path), nullptr);
  }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

class DxfDrawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

TEST_P(DxfDrawings, EveryVersionReadsInAnOutsideReaderWithTheHeaderOfTheDatabase) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QV_REQUIRE_EZDXF();
  const std::string source = d.fullPath();
  QVDbDatabase db(false, true);
  ASSERT_EQ(db.ReadFile(std::wstring(source.begin(), source.end()).c_str()), QVDB::eOk);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());

  struct Expected {
    std::string version;
    std::string seed;
  };
  std::map<std::string, Expected> written;
  for (const auto& target : kTargets) {
    const std::string path = dir.path() + "/" + target.text + ".dxf";
    qvtest::clearLoggedLines();
    const QVDB::ErrorStatus status =
        db.dxfOut(std::wstring(path.begin(), path.end()).c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(target.version));
    ASSERT_EQ(status, QVDB::eOk) << target.text;
    // The handles that the objects a save adds and erases again take are
    // given back afterwards: the database's seed may fall below the file's.
    const std::uint64_t after = std::max<std::uint64_t>(static_cast<std::uint64_t>(impl->handseed()),
                                                        static_cast<std::uint64_t>(impl->handleTree()->nextHandle()) + 100);
    std::uint64_t seed = 0;

    // Each object's handle once, every handle below the seed.
    const std::vector<DxfGroup> groups = qvtest::dxfGroups(fileText(path));
    std::set<std::string> handles;
    std::uint64_t highest = 0;
    for (size_t i = 0; i + 1 < groups.size(); ++i) {
      if (groups[i] == DxfGroup{9, "$HANDSEED"}) {
        seed = std::strtoull(groups[i + 1].value.c_str(), nullptr, 16);
        EXPECT_GE(seed, after) << target.text;
        ++i;
        continue;
      }
      const int code = groups[i + 1].code;
      if (groups[i].code == 0 && (code == 5 || code == 105)) {
        EXPECT_TRUE(handles.insert(groups[i + 1].value).second)
            << "handle " << groups[i + 1].value << " twice in " << target.text;
      }
      if (code == 5 || code == 105 || (code >= 330 && code <= 369))
        highest = std::max<std::uint64_t>(highest, std::strtoull(groups[i + 1].value.c_str(), nullptr, 16));
    }
    EXPECT_LT(highest, seed) << target.text;
    written[path] = {target.text, hex(seed)};
  }
  ASSERT_FALSE(written.empty());

  const std::string script = dir.path() + "/check.py";
  std::ofstream(script) << kChecker;
  std::string command = python() + " " + quote(script);
  for (const auto& file : written)
    command += " " + quote(file.first);
  std::string output;
  ASSERT_EQ(run(command, &output), 0) << output;

  QVDB::String layer = QVSymbolUtilities::getSymbolName(impl->header().m_CLAYER);
  if (layer.isEmpty())
    layer = QVSymbolUtilities::layerZeroName();
  const std::string clayer = Log::wconv(layer.c_str());
  const std::string insunits = std::to_string(static_cast<int>(impl->header().m_INSUNITS));
  std::istringstream lines(output);
  std::string line;
  size_t checked = 0;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string path;
    std::string verdict;
    words >> path >> verdict;
    const auto found = written.find(path);
    if (found == written.end())
      continue;  // what the reader logged on its own
    ++checked;
    ASSERT_EQ(verdict, "OK") << line;
    std::string version;
    std::string units;
    std::string seed;
    words >> version >> units;
    // The layer name may hold blanks: the seed is the last word.
    std::string rest;
    std::getline(words, rest);
    rest = rest.substr(rest.find_first_not_of(' '));
    const size_t last = rest.rfind(' ');
    seed = rest.substr(last + 1);
    EXPECT_EQ(version, found->second.version) << line;
    EXPECT_EQ(units, insunits) << line;
    EXPECT_EQ(rest.substr(0, last), clayer) << line;
    EXPECT_EQ(seed, found->second.seed) << line;
  }
  EXPECT_EQ(checked, written.size()) << output;
}

INSTANTIATE_TEST_SUITE_P(Shared, DxfDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace
