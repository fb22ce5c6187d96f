// Every shared drawing, and small drawings of one kind each, taken through
// Tarven as a user takes them: imported, exported to DXF and to DWG, printed
// when they hold pattern hatches, and each export read back by an outside
// reader and compared with the source kind by kind and by place
// (support/round_trip_oracle.py, which states the conversions the import
// and the export make). ezdxf reads no DWG: a DWG source, and the exported
// DWG, reach it as the DXF our engine saves of them (qvdump --save); the
// print is read through qpdf.
#include "support/ExportCoreFixture.h"
#include "support/HostRuns.h"

#include <QvPython.h>
#include <QvTestData.h>

#include <algorithm>
#include <cstdlib>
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

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

// The scale `tvhost pdf --fit` printed at, from its log ("fit sheet=WxH
// scale=S"); 0 when it found none.
double fitScale(const std::string& log) {
  const std::size_t fit = log.find("fit sheet=");
  const std::size_t at = fit == std::string::npos ? fit : log.find(" scale=", fit);
  return at == std::string::npos ? 0 : std::atof(log.c_str() + at + 7);
}

bool haveProgram(const std::string& name) {
  return qvtest::run("command -v " + name + " > /dev/null 2>&1", nullptr) == 0;
}

std::vector<qvtest::Drawing> drawings() {
  return qvtest::drawingCases(
      [](const qvtest::Drawing& d) { return d.type == "DWG" || d.type == "DXF" || d.type == "DXF-bin"; });
}

class RoundTripBase : public ExportCoreTest {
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
  // The document exported to DXF and DWG, and printed when the source has
  // pattern hatches; the source compared with each by the oracle. `original`
  // is the drawing the user gave, read by our engine when ezdxf cannot read
  // `source`.
  void compareThroughExports(const fs::path& folder, fs::path source, const fs::path& document,
                             const std::string& original) {
    const fs::path dxf = path("out.dxf"), dwg = path("out.dwg"), dwgRead = path("out.dwg.dxf");
    for (const fs::path& target : {dxf, dwg}) {
      const HostRun out = exportcore::exportDocument(path("hostroot"), document, target, path("export.log"));
      ASSERT_EQ(out.status, 0) << target << "\n" << out.log;
    }
    ASSERT_NE(exportcore::dwgAsDxf(dwg, dwgRead).find("save status: eOk"), std::string::npos);
    std::vector<std::string> results = {"DXF=" + dxf.string(), "DWG=" + dwgRead.string()};
    int status = 0;
    std::string said;
    std::vector<std::string> differences = compare(folder, source, results, status, said);
    if (status == kSourceUnreadable) {
      // ezdxf reads no damaged file it cannot recover: it reads what our
      // engine makes of it.
      source = path("source.dxf");
      ASSERT_NE(exportcore::dwgAsDxf(original, source).find("save status: eOk"), std::string::npos);
      differences = compare(folder, source, results, status, said);
    }
    ASSERT_EQ(status, 0) << said;
    if (said.find("print: ") != std::string::npos) {
      // The pattern hatches' lines are looked for in the print, on a sheet
      // the drawing fills.
      const fs::path pdf = path("out.pdf");
      const HostRun printed = host("pdf " + qvtest::quote(document.string()) + " " + qvtest::quote(pdf.string()) +
                                   " --fit A3-landscape");
      ASSERT_EQ(printed.status, 0) << printed.log;
      if (!haveProgram("qpdf")) {
        EXPECT_TRUE(differences.empty()) << joined(differences);
        GTEST_SKIP() << "qpdf is missing: the print was not looked at";
      }
      const std::vector<std::string> print = {"PDF=" + pdf.string(), std::string("LINES=") + QV_PDF_LINES,
                                              "SCALE=" + std::to_string(fitScale(printed.log))};
      for (const std::string& line : compare(folder, source, print, status, said))
        differences.push_back(line);
      ASSERT_EQ(status, 0) << said;
    }
    EXPECT_TRUE(differences.empty()) << joined(differences);
  }
};

class RoundTrip : public RoundTripBase, public ::testing::WithParamInterface<qvtest::Drawing> {};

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
  fs::path source = d.fullPath();
  if (d.type == "DWG") {
    source = path("source.dxf");
    ASSERT_NE(exportcore::dwgAsDxf(d.fullPath(), source).find("save status: eOk"), std::string::npos);
  }
  compareThroughExports(fs::path(d.fullPath()).parent_path(), source, document, d.fullPath());
}

INSTANTIATE_TEST_SUITE_P(Shared, RoundTrip, ::testing::ValuesIn(drawings()), qvtest::DrawingName());

// Small drawings of the kinds whose place and look the round trip checks,
// written by ezdxf (tests/common/fixture_drawings.py): texts of every
// alignment, upright and turned, pattern hatches, tolerance frames of two
// rows, a multiline with a fill and caps, an image beside its drawing,
// multiline texts with empty paragraphs, with paragraphs aligned each its
// own way, and one whose words wrap, aligned and fitted texts, images
// whose drawing names their pictures relatively; multilines of every cap
// and fill, dimensions whose blocks draw rows and stacks of texts of their
// own, stacks of a lower part alone, a negative gap before extension lines.
class RoundTripFixture : public RoundTripBase, public ::testing::WithParamInterface<std::string> {};

TEST_P(RoundTripFixture, ExportsAndPrintHoldWhereTheSourceShowsEachObject) {
  QV_REQUIRE_EZDXF();
  fs::create_directories(path("drawing"));
  std::string said;
  ASSERT_EQ(qvtest::run(qvtest::quote(qvtest::python()) + " " + qvtest::quote(QV_FIXTURE_DRAWINGS) + " " +
                            qvtest::quote(GetParam()) + " " + qvtest::quote(path("drawing").string()),
                        &said),
            0)
      << said;
  const fs::path source = said.substr(0, said.find('\n'));
  ASSERT_TRUE(fs::exists(source)) << said;
  const fs::path document = path("in.frw");
  const HostRun in = host("import " + qvtest::quote(source.string()) + " " + qvtest::quote(document.string()));
  ASSERT_EQ(in.status, 0) << in.log;
  compareThroughExports(source.parent_path(), source, document, source.string());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTripFixture,
                         ::testing::Values("aligned_texts", "turned_texts", "pattern_hatches", "tolerance_frames",
                                           "multiline", "image_beside", "empty_paragraphs", "paragraph_alignments",
                                           "centred_lines", "aligned_fit_texts", "image_names", "multiline_caps",
                                           "dimension_rows", "lone_lower_stacks", "negative_dimexo"),
                         [](const auto& info) { return info.param; });

// The comparison itself, on a source and what a faulty export would write
// of it (both written by ezdxf): it tells an aligned or fitted text a whole
// length off, lines of a centred text that stand at its left where the
// export wraps it otherwise, and lines that lost their paragraphs'
// alignments; lines wrapped otherwise but each centred hold.
struct Misplaced {
  const char* name;
  const char* source;
  const char* result;
  const char* argument;  // of the result's fixture, when it takes one
  const char* told;      // a difference it must tell; none: it holds
};

void PrintTo(const Misplaced& c, std::ostream* out) { *out << c.name; }

class RoundTripComparison : public RoundTripBase, public ::testing::WithParamInterface<Misplaced> {
 protected:
  fs::path written(const std::string& name, const std::string& argument, const fs::path& folder) {
    fs::create_directories(folder);
    std::string said;
    EXPECT_EQ(qvtest::run(qvtest::quote(qvtest::python()) + " " + qvtest::quote(QV_FIXTURE_DRAWINGS) + " " +
                              qvtest::quote(name) + " " + qvtest::quote(folder.string()) +
                              (argument.empty() ? "" : " " + qvtest::quote(argument)),
                          &said),
              0)
        << said;
    return said.substr(0, said.find('\n'));
  }
};

TEST_P(RoundTripComparison, TellsTextsTheResultMisplaces) {
  QV_REQUIRE_EZDXF();
  const Misplaced& c = GetParam();
  const fs::path source = written(c.source, "", path("source"));
  const fs::path result = written(c.result, c.argument, path("result"));
  int status = 0;
  std::string said;
  const std::vector<std::string> told = compare(source.parent_path(), source, {"R=" + result.string()}, status, said);
  ASSERT_EQ(status, 0) << said;
  if (!*c.told) {
    EXPECT_TRUE(told.empty()) << said;
    return;
  }
  EXPECT_TRUE(std::any_of(told.begin(), told.end(),
                          [&](const std::string& line) { return line.find(c.told) != std::string::npos; }))
      << said;
}

const Misplaced kMisplaced[] = {
    {"AlignedOrFittedALengthOff", "aligned_fit_texts", "aligned_fit_texts_shifted", "", "text \"ALIGNED WORDS\" at"},
    {"TurnedFittedALengthOff", "aligned_fit_texts", "aligned_fit_texts_shifted", "", "text \"TURNED FIT\" at"},
    {"CentredLinesAtTheLeft", "centred_lines", "centred_lines_rewrapped", "0", "line \"ONE\" stands"},
    {"CentredLinesWrappedOtherwise", "centred_lines", "centred_lines_rewrapped", "1", ""},
    {"ParagraphCentredAtTheLeft", "paragraph_alignments", "paragraph_alignments_unaligned", "",
     "line \"SHORT\" at"},
    {"ParagraphRightAtTheLeft", "paragraph_alignments", "paragraph_alignments_unaligned", "", "line \"RIGHTY\" at"},
    {"ParagraphLeftInACentredText", "paragraph_alignments", "paragraph_alignments_unaligned", "",
     "line \"LEFT\" at"},
};

INSTANTIATE_TEST_SUITE_P(Faults, RoundTripComparison, ::testing::ValuesIn(kMisplaced),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
