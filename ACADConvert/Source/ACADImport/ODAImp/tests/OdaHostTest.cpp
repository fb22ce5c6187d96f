// The ODA build as Tarven loads it: the same entry points as qvsimport, and
// on real drawings the same documents, in 2D and in 3D.
#include "support/ImportFixture.h"

#include <QvTestData.h>

#include <cstdio>
#include <sys/wait.h>

namespace {

class OdaHost : public imptest::ImportTest {
 protected:
  // The document written and the host's events, without the lines that
  // name the plug-in or the target.
  struct Run {
    int status = -1;
    std::string document;
    std::string events;
  };
  Run run(const std::string& drawing, const std::string& plugin, bool to3D) {
    // Each run into a folder as empty as the other's: a model's block
    // components never replace what an earlier run left there.
    imptest::fs::remove_all(path("run"));
    imptest::fs::create_directories(path("run"));
    const std::string out = (path("run") / (to3D ? "out.a3d" : "out.frw")).string();
    const std::string logFile = path("host.log").string();
    const std::string command = "env TVHOST_ROOT='" + path("root").string() + "' '" + TVHOST_PROGRAM + "' import '" +
                                drawing + "' '" + out + "'" + (to3D ? " --3d" : "") + " --plugin '" + plugin +
                                "' > '" + logFile + "' 2>&1";
    Run result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.document = readBytes(out);
    std::istringstream log(readBytes(logFile));
    for (std::string line; std::getline(log, line);)
      if (line.find("plugin load") == std::string::npos && line.find(out) == std::string::npos)
        result.events += line + "\n";
    return result;
  }
};

TEST_F(OdaHost, PlugInExportsOnlyItsEntryPoints) {
  const std::string listing = path("symbols.txt").string();
  const std::string command = std::string("nm -D --defined-only '") + DWGIMPORT_ODA_PLUGIN +
                              "' | awk '$2 ~ /[TtWwDdBbVv]/ {print $3}' > '" + listing + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(readBytes(listing), "GetImportConverter\nRunImport\n");
}

TEST_F(OdaHost, RealDrawingsGiveTheDocumentsOfTheOtherBuild) {
  if (!qvtest::isDirectory(qvtest::drawingsDir())) {
    if (qvtest::underCi())
      FAIL() << "sample drawings not found in " << qvtest::drawingsDir();
    GTEST_SKIP() << "sample drawings not found in " << qvtest::drawingsDir();
  }
  const std::string qvsimport = std::string(DWGIMPORT_ODA_PLUGIN).substr(0, std::string(DWGIMPORT_ODA_PLUGIN).rfind('/')) +
                                "/qvsimport.so";
  const struct {
    const char* file;
    bool to3D;
  } cases[] = {
      {"libredwg/test/test-data/example_2000.dwg", false},
      {"libredwg/test/test-data/example_2018.dxf", false},
      {"libredwg/test/test-data/r14/Leader.dwg", false},
      {"libredwg/test/test-data/2000/PolyLine2D.dwg", false},
      {"libredwg/test/test-data/example_2000.dwg", true},
      {"ezdxf/examples/acistools/3dsolids.dxf", true},
      {"libredwg/test/test-data/r2.10/entities.dwg", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.to3D ? " in 3D" : ""));
    const std::string drawing = qvtest::drawingsDir() + "/" + c.file;
    const Run oda = run(drawing, DWGIMPORT_ODA_PLUGIN, c.to3D);
    const Run other = run(drawing, qvsimport, c.to3D);
    EXPECT_EQ(oda.status, other.status);
    EXPECT_EQ(oda.document.empty(), oda.status != 0) << oda.events;
    EXPECT_EQ(oda.document, other.document);
    EXPECT_EQ(oda.events, other.events);
    EXPECT_EQ(oda.events.find("exception"), std::string::npos);
  }
}

}  // namespace
