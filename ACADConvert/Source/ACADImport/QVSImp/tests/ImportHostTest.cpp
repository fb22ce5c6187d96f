// The main job: Tarven's stand-in host runs the plug-in as built on real
// drawings and writes the fragment and its event log.
#include "support/ImportFixture.h"

#include <QvTestData.h>

#include <cstdio>
#include <sys/wait.h>

namespace {

struct HostRun {
  int status = -1;
  std::string log;
};

class ImportHost : public imptest::ImportTest {
 protected:
  HostRun run(const std::string& arguments) {
    const std::string logFile = path("host.log").string();
    const std::string command = "env TVHOST_ROOT='" + path("root").string() + "' '" + TVHOST_PROGRAM + "' import " +
                                arguments + " --plugin '" + QVSIMPORT_PLUGIN + "' > '" + logFile + "' 2>&1";
    HostRun result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.log = readBytes(logFile);
    return result;
  }
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }
};

struct HostCase {
  const char* file;
  int status;
  const char* logged;
  // What the drawing's entities become; none: no file.
  const char* made;
};

TEST_F(ImportHost, HostImportsDrawingsAndRefusesOldOnes) {
  if (!qvtest::isDirectory(qvtest::drawingsDir())) {
    if (qvtest::underCi())
      FAIL() << "sample drawings not found in " << qvtest::drawingsDir();
    GTEST_SKIP() << "sample drawings not found in " << qvtest::drawingsDir();
  }
  const HostCase cases[] = {
      {"libredwg/test/test-data/example_2000.dwg", 0, "convert command=7 result=1", " Macro U "},
      {"libredwg/test/test-data/example_2018.dxf", 0, "convert command=3 result=1", " Macro U "},
      // Two splines.
      {"ezdxf/integration_tests/data/no_layouts.dxf", 0, "convert command=3 result=1", " Curve U "},
      {"libredwg/test/test-data/r14/Leader.dwg", 0, "convert command=7 result=1", " Macro U "},
      {"libredwg/test/test-data/r2.10/entities.dwg", 4, "messagebox id=870", nullptr},
  };
  for (const HostCase& c : cases) {
    const std::string out = path("out.frw").string();
    std::remove(out.c_str());
    const HostRun result = run("'" + qvtest::drawingsDir() + "/" + c.file + "' '" + out + "'");
    EXPECT_EQ(result.status, c.status) << c.file << "\n" << result.log;
    EXPECT_NE(result.log.find(c.logged), std::string::npos) << c.file << "\n" << result.log;
    EXPECT_EQ(result.log.find("exception"), std::string::npos) << c.file;
    // Tarven's state is back when the plug-in returns.
    EXPECT_EQ(count(result.log, "apptool off"), count(result.log, "apptool on")) << c.file;
    EXPECT_NE(result.log.find("option autosave=1"), std::string::npos) << c.file;
    if (c.made)
      EXPECT_GT(count(readBytes(out), c.made), 0) << c.file;
    else
      EXPECT_FALSE(imptest::fs::exists(out)) << c.file;
  }
}

// Tarven finds the two entry points by name, and nothing else of the import.
TEST_F(ImportHost, PlugInExportsOnlyItsEntryPoints) {
  const std::string listing = path("symbols.txt").string();
  const std::string command =
      std::string("nm -D --defined-only '") + QVSIMPORT_PLUGIN + "' | awk '$2 ~ /[TtWwDdBbVv]/ {print $3}' > '" + listing + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(readBytes(listing), "GetImportConverter\nRunImport\n");
}

TEST_F(ImportHost, PaperSpaceChoiceGoesThroughTheSettingsInterface) {
  const std::string drawing = qvtest::drawingsDir() + "/libredwg/test/test-data/example_2000.dwg";
  if (!imptest::fs::exists(drawing))
    GTEST_SKIP() << "sample drawings not found in " << qvtest::drawingsDir();
  const HostRun result = run("'" + drawing + "' '" + path("out.frw").string() + "' --paper-space");
  EXPECT_NE(result.log.find("settings read-from-model-space=0"), std::string::npos) << result.log;
  EXPECT_NE(result.log.find("convert command=7 result=1"), std::string::npos) << result.log;
  // The settings Tarven held kept the library loaded.
  EXPECT_NE(result.log.find("can-unload 0"), std::string::npos) << result.log;
}

}  // namespace
