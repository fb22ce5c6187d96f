// Every shared drawing taken through Tarven as a user takes it: imported,
// exported to DXF and to DWG, and each export read back by an outside reader
// and compared with the source kind by kind (support/round_trip_oracle.py,
// which states the conversions the import and the export make). ezdxf reads
// no DWG: a DWG source, and the exported DWG, reach it as the DXF our engine
// saves of them (qvdump --save).
#include "support/ExportCoreFixture.h"
#include "support/HostRuns.h"

#include <QvPython.h>
#include <QvTestData.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::HostRun;
namespace fs = std::filesystem;

// The oracle's exit status when ezdxf cannot read the source at all.
constexpr int kSourceUnreadable = 3;

// Drawings the import refuses, and the message that says why: files older
// than R14 by their version, binary DXF by its structure.
const char* refusal(const qvtest::Drawing& d) {
  if (d.type == "DXF-bin")
    return "messagebox id=871";
  const std::string& v = d.version;
  const bool known = v.size() == 6 && v.rfind("AC1", 0) == 0 && v.find_first_not_of("0123456789", 2) == std::string::npos;
  if (!known || v < "AC1014")
    return "messagebox id=870";
  // Damaged on purpose: its sections come in the wrong order.
  if (d.path == "integration_tests/data/recover02.dxf")
    return "messagebox id=871";
  return nullptr;
}

std::vector<qvtest::Drawing> drawings() {
  return qvtest::drawingCases(
      [](const qvtest::Drawing& d) { return d.type == "DWG" || d.type == "DXF" || d.type == "DXF-bin"; });
}

class RoundTrip : public ExportCoreTest, public ::testing::WithParamInterface<qvtest::Drawing> {
 protected:
  HostRun host(const std::string& arguments) {
    return exportcore::runHost(path("hostroot"), arguments, path("host.log"));
  }
  // The differences the oracle finds, one a line, each led by the label of
  // its result; its exit status in `status`, all it said in `said`.
  static std::vector<std::string> compare(const fs::path& folder, const fs::path& source,
                                          const std::vector<std::string>& results, int& status, std::string& said) {
    std::string command = qvtest::quote(qvtest::python()) + " " + qvtest::quote(ROUND_TRIP_ORACLE) + " " +
                          qvtest::quote(folder.string()) + " " + qvtest::quote(source.string());
    for (const std::string& result : results)
      command += " " + qvtest::quote(result);
    said.clear();
    status = qvtest::run(command, &said);
    std::vector<std::string> lines;
    std::istringstream in(said);
    for (std::string line; std::getline(in, line);)
      for (const std::string& result : results)
        if (line.rfind(result.substr(0, result.find('=')) + ": ", 0) == 0)
          lines.push_back(line);
    return lines;
  }
};

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

TEST_P(RoundTrip, ExportsHoldWhatTheSourceHolds) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QV_REQUIRE_EZDXF();
  const fs::path document = path("in.frw");
  const HostRun in = host("import " + qvtest::quote(d.fullPath()) + " " + qvtest::quote(document.string()));
  EXPECT_EQ(in.log.find("exception"), std::string::npos) << in.log;
  if (const char* message = refusal(d)) {
    EXPECT_EQ(in.status, 2) << in.log;
    EXPECT_NE(in.log.find(message), std::string::npos) << in.log;
    EXPECT_FALSE(fs::exists(document));
    return;
  }
  ASSERT_EQ(in.status, 0) << in.log;
  const fs::path dxf = path("out.dxf"), dwg = path("out.dwg"), dwgRead = path("out.dwg.dxf");
  for (const fs::path& target : {dxf, dwg}) {
    const HostRun out = exportcore::exportDocument(path("hostroot"), document, target, path("export.log"));
    ASSERT_EQ(out.status, 0) << target << "\n" << out.log;
  }
  ASSERT_NE(exportcore::dwgAsDxf(dwg, dwgRead).find("save status: eOk"), std::string::npos);
  const fs::path folder = fs::path(d.fullPath()).parent_path();
  fs::path source = d.fullPath();
  if (d.type == "DWG") {
    source = path("source.dxf");
    ASSERT_NE(exportcore::dwgAsDxf(d.fullPath(), source).find("save status: eOk"), std::string::npos);
  }
  const std::vector<std::string> results = {"DXF=" + dxf.string(), "DWG=" + dwgRead.string()};
  int status = 0;
  std::string said;
  std::vector<std::string> differences = compare(folder, source, results, status, said);
  if (status == kSourceUnreadable) {
    // ezdxf reads no damaged file it cannot recover: it reads what our
    // engine makes of it.
    source = path("source.dxf");
    ASSERT_NE(exportcore::dwgAsDxf(d.fullPath(), source).find("save status: eOk"), std::string::npos);
    differences = compare(folder, source, results, status, said);
  }
  ASSERT_EQ(status, 0) << said;
  EXPECT_TRUE(differences.empty()) << joined(differences);
}

INSTANTIATE_TEST_SUITE_P(Shared, RoundTrip, ::testing::ValuesIn(drawings()), qvtest::DrawingName());

}  // namespace
