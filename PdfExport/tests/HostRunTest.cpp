// The plug-in as Tarven's stand-in host loads it: "tvhost pdf DOC OUT.pdf"
// writes the document's pages into one PDF that the outside checkers read.
#include "support/ExportFixture.h"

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
