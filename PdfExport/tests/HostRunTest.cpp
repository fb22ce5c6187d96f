// The plug-in as Tarven's stand-in host loads it: "tvhost pdf DOC OUT.pdf"
// writes the document's pages into one PDF that the outside checkers read.
#include "support/ExportFixture.h"

#include <QvTestData.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

class HostRunTest : public exporttest::ExportTest {};

TEST_F(HostRunTest, TvhostWritesEveryPageOfTheDocumentIntoOnePdf) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdfinfo") &&
                        pdfwtest::HaveProgram("pdftotext"),
                    "qpdf and poppler-utils");
  tvapi::ITarvenDocumentPtr doc = document(3, 120, 80);
  ASSERT_TRUE(doc->SaveAs(wfile("doc.frw")));
  std::string log;
  const int status = pdfwtest::RunTool("env TVHOST_ROOT=" + pdfwtest::Quote(file("root")) + " " TVHOST_PROGRAM
                                       " pdf " + pdfwtest::Quote(file("doc.frw")) + " " +
                                           pdfwtest::Quote(file("out.pdf")) + " --plugin " PDFEXPORT_PLUGIN,
                                       &log);
  EXPECT_EQ(status, 0) << log;
  EXPECT_NE(log.find("convert command=1 result=1"), std::string::npos) << log;
  EXPECT_NE(log.find("library register=run-command\nlibrary register=title-id\nlibrary register=converter"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("plugin unload"), std::string::npos) << log;
  std::string output;
  EXPECT_EQ(pdfwtest::RunTool("qpdf --check " + pdfwtest::Quote(file("out.pdf")), &output), 0) << output;
  ASSERT_EQ(pdfwtest::RunTool("pdfinfo " + pdfwtest::Quote(file("out.pdf")), &output), 0) << output;
  EXPECT_NE(output.find("Pages:           3"), std::string::npos) << output;
  ASSERT_EQ(pdfwtest::RunTool("pdftotext " + pdfwtest::Quote(file("out.pdf")) + " -", &output), 0) << output;
  for (const char* text : {"Page 1", "Page 2", "Page 3"})
    EXPECT_NE(output.find(text), std::string::npos) << text << " in " << output;
}

TEST_F(HostRunTest, AMissingFolderEndsWithoutAFile) {
  tvapi::ITarvenDocumentPtr doc = document(1);
  ASSERT_TRUE(doc->SaveAs(wfile("doc.frw")));
  std::string log;
  const int status = pdfwtest::RunTool("env TVHOST_ROOT=" + pdfwtest::Quote(file("root")) + " " TVHOST_PROGRAM
                                       " pdf " + pdfwtest::Quote(file("doc.frw")) + " " +
                                           pdfwtest::Quote(file("none/out.pdf")) + " --plugin " PDFEXPORT_PLUGIN,
                                       &log);
  // Not written, nothing said: status 4.
  EXPECT_EQ(status, 4) << log;
  EXPECT_NE(log.find("convert command=1 result=0"), std::string::npos) << log;
  EXPECT_FALSE(exists(file("none")));
}

// The rows of text an imported document holds: the characters of each text
// line's items, in the order the import made them, without white space
// (pdftotext lays rows out by position).
std::vector<std::string> importedTextRows(const std::string& document) {
  static const std::regex item(R"re(^\d+ TextItem \S+ line=#(\d+) .*?chars="((?:[^"\\]|\\.)*)")re");
  std::map<std::string, std::size_t> rowOfLine;
  std::vector<std::string> rows;
  std::ifstream in(document);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, item))
      continue;
    auto found = rowOfLine.find(m[1]);
    if (found == rowOfLine.end()) {
      found = rowOfLine.emplace(m[1], rows.size()).first;
      rows.emplace_back();
    }
    const std::string chars = m[2];
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const char c = chars[i] == '\\' && i + 1 < chars.size() ? chars[++i] : chars[i];
      if (!std::isspace(static_cast<unsigned char>(c)))
        rows[found->second] += c;
    }
  }
  rows.erase(std::remove(rows.begin(), rows.end(), std::string()), rows.end());
  return rows;
}

// Shared drawings imported by the import plug-in and printed by this one:
// the PDF reads cleanly and holds every TEXT and MTEXT row as imported.
TEST_F(HostRunTest, ImportedDrawingsPrintTheirTexts) {
  if (!qvtest::isDirectory(qvtest::drawingsDir())) {
    if (qvtest::underCi())
      FAIL() << "sample drawings not found in " << qvtest::drawingsDir();
    GTEST_SKIP() << "sample drawings not found in " << qvtest::drawingsDir();
  }
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdftotext") &&
                        pdfwtest::HaveProgram("pdftoppm"),
                    "qpdf and poppler-utils");
  const char* const drawings[] = {
      "ezdxf/examples_dxf/text_alignments.dxf",  "ezdxf/examples_dxf/mtext_columns_R2000.dxf",
      "ezdxf/examples_dxf/mtext_columns_R2018.dxf", "ezdxf/integration_tests/data/mtext_text_frame.dxf",
      "ezdxf/examples_dxf/hatch_text_box_in_fill.dxf", "libredwg/test/test-data/2000/entities-2d.dwg",
  };
  const std::string host = "env TVHOST_ROOT=" + pdfwtest::Quote(file("root")) + " " TVHOST_PROGRAM;
  for (const char* drawing : drawings) {
    SCOPED_TRACE(drawing);
    const std::string source = qvtest::drawingsDir() + "/" + drawing;
    if (!exists(source)) {
      ADD_FAILURE() << "missing " << source;
      continue;
    }
    std::filesystem::remove(file("imported.frw"));
    std::filesystem::remove(file("printed.pdf"));
    std::string log;
    ASSERT_EQ(pdfwtest::RunTool(host + " import " + pdfwtest::Quote(source) + " " + pdfwtest::Quote(file("imported.frw")) +
                                    " --plugin " QVSIMPORT_PLUGIN,
                                &log),
              0)
        << log;
    const std::vector<std::string> rows = importedTextRows(file("imported.frw"));
    EXPECT_FALSE(rows.empty());
    ASSERT_EQ(pdfwtest::RunTool(host + " pdf " + pdfwtest::Quote(file("imported.frw")) + " " +
                                    pdfwtest::Quote(file("printed.pdf")) + " --plugin " PDFEXPORT_PLUGIN,
                                &log),
              0)
        << log;
    std::string output;
    EXPECT_EQ(pdfwtest::RunTool("qpdf --check " + pdfwtest::Quote(file("printed.pdf")), &output), 0) << output;
    // The first page is not blank.
    std::filesystem::remove(file("printed-1.pgm"));
    ASSERT_EQ(pdfwtest::RunTool("pdftoppm -r 72 -gray -f 1 -l 1 " + pdfwtest::Quote(file("printed.pdf")) + " " +
                                    pdfwtest::Quote(file("printed")),
                                &output),
              0)
        << output;
    const std::string pgm = pdfwtest::ReadFile(file("printed-1.pgm"));
    std::size_t at = 0;
    for (int lines = 0; lines < 3; ++lines) {
      at = pgm.find('\n', at);
      ASSERT_NE(at, std::string::npos);
      ++at;
    }
    EXPECT_TRUE(std::any_of(pgm.begin() + std::ptrdiff_t(at), pgm.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 128; }));
    ASSERT_EQ(pdfwtest::RunTool("pdftotext " + pdfwtest::Quote(file("printed.pdf")) + " -", &output), 0) << output;
    output.erase(std::remove_if(output.begin(), output.end(),
                                [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                 output.end());
    for (const std::string& row : rows)
      EXPECT_NE(output.find(row), std::string::npos) << row;
  }
}

TEST(PluginExports, OnlyTheTwoEntryPointsAreExported) {
  std::string output;
  ASSERT_EQ(pdfwtest::RunTool(std::string(QV_NM) + " -D --defined-only " PDFEXPORT_PLUGIN, &output), 0) << output;
  std::set<std::string> names;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, std::regex("^[0-9a-f]+ [TDBRVWiu] (\\S+)")))
      names.insert(m[1]);
  }
  // RunImport stays inside: the import plug-in exports that name.
  EXPECT_EQ(names, (std::set<std::string>{"LoadTarvenLibrary", "UnloadTarvenLibrary"})) << output;
}

}  // namespace
