// The plug-in as Tarven's stand-in host loads it: "tvhost pdf DOC OUT.pdf"
// writes the document's pages into one PDF that the outside checkers read.
#include "support/ExportFixture.h"

#include <QvFileNames.h>
#include <QvOtherUser.h>
#include <QvRegex.h>
#include <QvTestData.h>
#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <tarven/Core2D.h>
#include <tvapi/Dimensions.h>
#include <tvapi/Tables.h>

#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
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

// What keeps the export from a file ends with a message that says so and
// status 2: a missing folder (the output file cannot be created), a
// document that is missing or cut off (it cannot be exported).
TEST_F(HostRunTest, WhatCannotBeExportedIsToldAndWritesNothing) {
  tvapi::ITarvenDocumentPtr doc = document(1);
  ASSERT_TRUE(doc->SaveAs(wfile("doc.frw")));
  const std::string whole = pdfwtest::ReadFile(file("doc.frw"));
  std::ofstream(file("cut.frw"), std::ios::binary) << whole.substr(0, whole.size() / 2);
  const struct {
    const char* document;
    const char* target;
    int message;
  } cases[] = {{"doc.frw", "none/out.pdf", 447}, {"missing.frw", "out.pdf", 106}, {"cut.frw", "out.pdf", 106}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.document) + " " + c.target);
    std::string log;
    const int status = pdfwtest::RunTool("env TVHOST_ROOT=" + pdfwtest::Quote(file("root")) + " " TVHOST_PROGRAM
                                         " pdf " + pdfwtest::Quote(file(c.document)) + " " +
                                             pdfwtest::Quote(file(c.target)) + " --plugin " PDFEXPORT_PLUGIN,
                                         &log);
    EXPECT_EQ(status, 2) << log;
    EXPECT_NE(log.find("messagebox text=\"PdfExport#" + std::to_string(c.message) + " "), std::string::npos) << log;
    EXPECT_NE(log.find("convert command=1 result=0"), std::string::npos) << log;
    EXPECT_FALSE(exists(file("none")));
    EXPECT_FALSE(exists(file("out.pdf")));
  }
}

// `tvhost pdf DOC TARGET` with the plug-in as built, the host in `locale`
// when one is given; its exit status, the log in `log`.
int printTo(const std::string& root, const std::string& document, const std::string& target, std::string& log,
            const std::string& locale = "") {
  return pdfwtest::RunTool("env TVHOST_ROOT=" + pdfwtest::Quote(root) + (locale.empty() ? "" : " LC_ALL=" + locale) +
                               " " TVHOST_PROGRAM " pdf " + pdfwtest::Quote(document) + " " +
                               pdfwtest::Quote(target) + " --plugin " PDFEXPORT_PLUGIN,
                           &log);
}

// A document and a target named in the user's language, in a UTF-8 locale
// and in C: the PDF is written under the name given and reads cleanly.
TEST_F(HostRunTest, NamesOutsideAsciiPrintInEveryLocale) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdftotext"), "qpdf and poppler-utils");
  tvapi::ITarvenDocumentPtr doc = document(1);
  ASSERT_TRUE(doc->SaveAs(wfile("doc.frw")));
  for (const char* locale : qvtest::kCtypeLocales) {
    for (const qvtest::UserName& name : qvtest::kUserNames) {
      SCOPED_TRACE(std::string(locale) + " " + name.what);
      const std::string source = file(name.stem + std::string(".frw"));
      std::filesystem::copy_file(file("doc.frw"), source, std::filesystem::copy_options::overwrite_existing);
      const std::string target = file(name.stem + std::string(".pdf"));
      std::string log;
      EXPECT_EQ(printTo(file("root"), source, target, log, locale), 0) << log;
      std::string output;
      EXPECT_EQ(pdfwtest::RunTool("qpdf --check " + pdfwtest::Quote(target), &output), 0) << output;
      ASSERT_EQ(pdfwtest::RunTool("pdftotext " + pdfwtest::Quote(target) + " -", &output), 0) << output;
      EXPECT_NE(output.find("Page 1"), std::string::npos) << output;
      std::filesystem::remove(target);
      std::filesystem::remove(source);
    }
  }
}

// A link leads to the file written, one there or one the export makes; a
// FIFO or a folder in the target's place is refused as an output that
// cannot be made (447) and left as it was.
TEST_F(HostRunTest, ALinkLeadsToTheFileWrittenAndWhatIsNoFileIsLeftAlone) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf"), "qpdf");
  tvapi::ITarvenDocumentPtr doc = document(1);
  ASSERT_TRUE(doc->SaveAs(wfile("doc.frw")));
  pdfwtest::WriteFile(file("real.pdf"), "old");
  std::filesystem::create_symlink("real.pdf", file("link.pdf"));
  std::filesystem::create_symlink("made.pdf", file("dangling.pdf"));
  for (const auto& [link, written] : {std::pair<const char*, const char*>{"link.pdf", "real.pdf"},
                                      {"dangling.pdf", "made.pdf"}}) {
    SCOPED_TRACE(link);
    std::string log;
    EXPECT_EQ(printTo(file("root"), file("doc.frw"), file(link), log), 0) << log;
    EXPECT_TRUE(std::filesystem::is_symlink(file(link)));
    std::string output;
    EXPECT_EQ(pdfwtest::RunTool("qpdf --check " + pdfwtest::Quote(file(written)), &output), 0) << output;
  }

  ASSERT_EQ(::mkfifo(file("fifo.pdf").c_str(), 0644), 0);
  // Open for reading, so that a writer would not wait and its bytes would show.
  const int reader = ::open(file("fifo.pdf").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::filesystem::create_directory(file("folder.pdf"));
  for (const char* target : {"fifo.pdf", "folder.pdf"}) {
    SCOPED_TRACE(target);
    std::string log;
    EXPECT_EQ(printTo(file("root"), file("doc.frw"), file(target), log), 2) << log;
    // The reason on the box's second line.
    EXPECT_NE(log.find("messagebox text=\"PdfExport#447 ERR_P_FILENOCREATE\\n"
                       "not a regular file, not replaced by a save\""),
              std::string::npos)
        << log;
  }
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);
  ::close(reader);
  EXPECT_EQ(std::filesystem::symlink_status(file("fifo.pdf")).type(), std::filesystem::file_type::fifo);
  EXPECT_TRUE(std::filesystem::is_empty(file("folder.pdf")));
  std::set<std::string> names = qvtest::namesIn(file(""));
  names.erase("root");
  EXPECT_EQ(names, (std::set<std::string>{"dangling.pdf", "doc.frw", "fifo.pdf", "folder.pdf", "link.pdf",
                                          "made.pdf", "real.pdf"}));
}

mode_t modeOf(const std::string& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A PDF over a file keeps that file's permissions, also through a link: a
// private drawing's print stays private. Nothing is left beside it.
TEST_F(HostRunTest, APdfOverAFileKeepsItsPermissions) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf"), "qpdf");
  tvapi::ITarvenDocumentPtr doc = document(1);
  ASSERT_TRUE(doc->SaveAs(wfile("doc.frw")));
  std::filesystem::create_directory(file("out"));
  std::filesystem::create_symlink("group.pdf", file("out/link.pdf"));
  const struct {
    const char* target;
    const char* written;
    mode_t mode;
  } cases[] = {{"private.pdf", "private.pdf", 0600}, {"group.pdf", "group.pdf", 0640}, {"link.pdf", "group.pdf", 0640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    if (!std::filesystem::is_symlink(file(std::string("out/") + c.target))) {
      pdfwtest::WriteFile(file(std::string("out/") + c.target), "old");
      std::filesystem::permissions(file(std::string("out/") + c.target), static_cast<std::filesystem::perms>(c.mode));
    }
    std::string log;
    EXPECT_EQ(printTo(file("root"), file("doc.frw"), file(std::string("out/") + c.target), log), 0) << log;
    const std::string written = file(std::string("out/") + c.written);
    std::string output;
    EXPECT_EQ(pdfwtest::RunTool("qpdf --check " + pdfwtest::Quote(written), &output), 0) << output;
    EXPECT_EQ(modeOf(written), c.mode);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(file("out/link.pdf")));
  EXPECT_EQ(qvtest::namesIn(file("out")), (std::set<std::string>{"group.pdf", "link.pdf", "private.pdf"}));
}

// As a user who may not write it: a write-protected PDF is refused (447)
// though the folder would let a new file take its place, and keeps what it
// held.
TEST_F(HostRunTest, APdfItsUserMayNotWriteIsRefusedAndKept) {
  tvapi::ITarvenDocumentPtr doc = document(1);
  ASSERT_TRUE(doc->SaveAs(wfile("doc.frw")));
  // The user reads the document and reaches the folder.
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  std::filesystem::create_directories(file("user/root"));
  pdfwtest::WriteFile(file("user/ro.pdf"), "old");
  std::filesystem::permissions(file("user/ro.pdf"), static_cast<std::filesystem::perms>(0444));
  qvtest::giveToOtherUser(file("user"));
  qvtest::giveToOtherUser(file("user/root"));
  std::string log;
  const int status = pdfwtest::RunTool(std::string(qvtest::otherUserCommand()) + "env TVHOST_ROOT=" +
                                           pdfwtest::Quote(file("user/root")) + " " TVHOST_PROGRAM " pdf " +
                                           pdfwtest::Quote(file("doc.frw")) + " " +
                                           pdfwtest::Quote(file("user/ro.pdf")) + " --plugin " PDFEXPORT_PLUGIN,
                                       &log);
  EXPECT_EQ(status, 2) << log;
  EXPECT_NE(log.find("messagebox text=\"PdfExport#447 ERR_P_FILENOCREATE\\nno permission to write the file\""),
            std::string::npos)
      << log;
  EXPECT_TRUE(pdfwtest::ReadFile(file("user/ro.pdf")) == "old");
  EXPECT_EQ(modeOf(file("user/ro.pdf")), mode_t(0444));
  EXPECT_EQ(qvtest::namesIn(file("user")), (std::set<std::string>{"ro.pdf", "root"}));
}

// The characters of a quoted text of the dump that a page shows, in UTF-8:
// its escapes read, blanks and other control characters left out.
std::string printedChars(const std::string& quoted) {
  std::string out;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '\\' && i + 1 < quoted.size()) {
      const char e = quoted[++i];
      if (e == 'x' || e == 'U') {
        const std::size_t digits = e == 'x' ? 2 : 8;
        i += digits;  // a control character, or one UTF-8 cannot carry: not shown
        continue;
      }
      c = e == 'n' || e == 'r' || e == 't' ? ' ' : e;
    }
    if (static_cast<unsigned char>(c) > 0x20 && c != 0x7F)
      out += c;
  }
  return out;
}

// The rows of text an imported document holds: the characters of each text
// line's items, in the order the import made them, without white space
// (pdftotext lays rows out by position).
std::vector<std::string> importedTextRows(const std::string& document) {
  // An item has one chars field: a quote inside a text is escaped.
  static const qvtest::Regex item(R"re(^\d+ TextItem \S+ line=#(\d+) .*chars="((?:[^"\\]|\\.)*)")re");
  std::map<std::string, std::size_t> rowOfLine;
  std::vector<std::string> rows;
  std::ifstream in(document);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> m;
    if (!item.search(line, m))
      continue;
    auto found = rowOfLine.find(m[1]);
    if (found == rowOfLine.end()) {
      found = rowOfLine.emplace(m[1], rows.size()).first;
      rows.emplace_back();
    }
    rows[found->second] += printedChars(m[2]);
  }
  rows.erase(std::remove(rows.begin(), rows.end(), std::string()), rows.end());
  return rows;
}

// Shared drawings imported by the import plug-in and printed by this one:
// the PDF reads cleanly and holds every TEXT and MTEXT row as imported.
// A disk that fills up while the PDF is written: the box says why on its
// second line ("No space left on device"), and nothing of the save is left
// on it. Root mounts a small file system in a mount namespace of the run's
// own.
TEST_F(HostRunTest, AFullDiskIsToldWithItsReason) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root mounts a small file system";
  tvapi::ITarvenDocumentPtr doc = document(40);
  ASSERT_TRUE(doc->SaveAs(wfile("doc.frw")));
  std::filesystem::create_directory(file("small"));
  const std::string target = file("small") + "/out.pdf";
  std::string log;
  pdfwtest::RunTool("unshare -m sh -c \"mount -t tmpfs -o size=4k tmpfs " + pdfwtest::Quote(file("small")) +
                        " && env TVHOST_ROOT=" + pdfwtest::Quote(file("root")) + " " TVHOST_PROGRAM " pdf " +
                        pdfwtest::Quote(file("doc.frw")) + " " + pdfwtest::Quote(target) +
                        " --plugin " PDFEXPORT_PLUGIN "; echo status=\\$?; ls -A " + pdfwtest::Quote(file("small")) +
                        "\"",
                    &log);
  if (log.find("status=") == std::string::npos)
    GTEST_SKIP() << "no mount namespace here: " << log;
  EXPECT_NE(log.find("status=2"), std::string::npos) << log;
  EXPECT_NE(log.find("messagebox text=\"PdfExport#108 IDS_PDF_ERRORWRITINGDOC\\nNo space left on device\""),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("written path="), std::string::npos) << log;
  // Nothing follows the status line: the disk holds nothing of the save.
  const std::string after = log.substr(log.find("status="));
  EXPECT_EQ(after.find('\n'), after.size() - 1) << log;
}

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

// A PNG of one colour, as an image file beside a drawing.
void writePng(const std::string& path, int width, int height, int dpi, uint8_t r, uint8_t g, uint8_t b) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(file);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const png_uint_32 perMetre = png_uint_32(dpi / 0.0254 + 0.5);
  png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  std::vector<uint8_t> row(std::size_t(width) * 3);
  for (int x = 0; x < width; ++x) {
    row[std::size_t(x) * 3] = r;
    row[std::size_t(x) * 3 + 1] = g;
    row[std::size_t(x) * 3 + 2] = b;
  }
  for (int y = 0; y < height; ++y)
    png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// The page as pdftoppm paints it: RGB pixels, row by row.
struct Painted {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // The share of the pixels of the page's middle (the central fifth each
  // way) for which `is` holds.
  template <class Is>
  double middle(Is is) const {
    int all = 0, hits = 0;
    for (int y = height * 2 / 5; y < height * 3 / 5; ++y)
      for (int x = width * 2 / 5; x < width * 3 / 5; ++x) {
        const uint8_t* p = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
        ++all;
        hits += is(p[0], p[1], p[2]) ? 1 : 0;
      }
    return all ? double(hits) / all : 0;
  }
};

// At 50 dpi, or at `size` (pdftoppm's options of the picture's size).
Painted paint(const std::string& pdf, const std::string& stem, const std::string& size = "-r 50") {
  Painted painted;
  std::string output;
  if (pdfwtest::RunTool("pdftoppm " + size + " -f 1 -l 1 -singlefile " + pdfwtest::Quote(pdf) + " " +
                            pdfwtest::Quote(stem),
                        &output) != 0)
    return painted;
  const std::string ppm = pdfwtest::ReadFile(stem + ".ppm");
  std::istringstream in(ppm);
  std::string magic;
  int maxValue = 0;
  in >> magic >> painted.width >> painted.height >> maxValue;
  in.get();
  const std::size_t at = std::size_t(in.tellg());
  if (magic != "P6" || at + std::size_t(painted.width) * std::size_t(painted.height) * 3 > ppm.size())
    return Painted();
  painted.rgb.assign(ppm.begin() + std::ptrdiff_t(at), ppm.end());
  return painted;
}

// Ink, a thin line's grey included.
bool dark(uint8_t r, uint8_t g, uint8_t b) { return int(r) + g + b < 600; }

// Each kind the import makes is drawn on the page as Tarven shows it: a
// colouring filled, a hatch lined inside its boundary, a raster's pixels
// (an image that cannot be read crossed out), a dimension with its value,
// a table with its grid and cell texts.
class PageKinds : public exporttest::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    doc_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, false);
    view_ = tvapi::ITarvenDocument2DPtr(doc_)->GetViewsAndLayersManager()->GetViews()->GetItem(0);
    doc_->Activate();
  }
  tvapi::IDrawingContainerPtr container() const { return tvapi::IDrawingContainerPtr(view_); }
  // A closed square of the side from the origin, stored as a curve.
  tvapi::IDrawingObjectPtr square(double side) {
    auto* contour = new GkContour(new GkLineSegment({0, 0}, {side, 0}));
    contour->AddSegment(new GkLineSegment({side, 0}, {side, side}));
    contour->AddSegment(new GkLineSegment({side, side}, {0, side}));
    contour->AddSegment(new GkLineSegment({0, side}, {0, 0}));
    contour->SetClosed(true);
    MdViewEditor* editor = CECore::CurrentViewEditor(nullptr, true);
    EXPECT_GT(LtDescrUtils::StoreSimpleObject(editor, new TaCurve(contour, WsStyleId(1))), 0);
    const std::vector<tvapi::IDrawingObjectPtr> all = container()->GetObjects({tvapi::tvAllObj});
    return all.empty() ? nullptr : all.back();
  }
  // The document printed (fitting A4 unless told): the log, the PDF's text
  // without blanks.
  std::string print(std::string& text, const std::string& options = "--fit A4") {
    EXPECT_TRUE(doc_->SaveAs(wfile("kinds.frw")));
    std::string log;
    EXPECT_EQ(pdfwtest::RunTool("env TVHOST_ROOT=" + pdfwtest::Quote(file("root")) + " " TVHOST_PROGRAM " pdf " +
                                    pdfwtest::Quote(file("kinds.frw")) + " " + pdfwtest::Quote(file("kinds.pdf")) +
                                    " " + options + " --plugin " PDFEXPORT_PLUGIN,
                                &log),
              0)
        << log;
    std::string output;
    EXPECT_EQ(pdfwtest::RunTool("qpdf --check " + pdfwtest::Quote(file("kinds.pdf")), &output), 0) << output;
    pdfwtest::RunTool("pdftotext " + pdfwtest::Quote(file("kinds.pdf")) + " -", &text);
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace((unsigned char)c); }),
               text.end());
    return log;
  }

  tvapi::ITarvenDocumentPtr doc_;
  tvapi::IViewPtr view_;
};

TEST_F(PageKinds, AColouringIsFilledInItsColour) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdftoppm"), "qpdf and poppler-utils");
  tvapi::IColouringPtr fill = container()->GetColourings()->Add();
  fill->SetColor(0x0000FF);  // red, as Tarven's colours run: 0x00BBGGRR
  ASSERT_TRUE(tvapi::IBoundariesObjectPtr(fill)->SetBoundaries({square(100)}, false));
  tvapi::IDrawingObjectPtr(fill)->Update();
  std::string text;
  print(text);
  const Painted page = paint(file("kinds.pdf"), file("kinds"));
  EXPECT_GT(page.middle([](uint8_t r, uint8_t g, uint8_t b) { return r > 200 && g < 60 && b < 60; }), 0.9);
}

// A colouring in Tarven's background colour shows the paper over what lies
// below it, as a wipeout does.
TEST_F(PageKinds, AColouringInTheBackgroundColourHidesWhatLiesBelow) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdftoppm"), "qpdf and poppler-utils");
  for (uint32_t color : {0x000000u, 0xFE000000u}) {
    tvapi::IColouringPtr fill = container()->GetColourings()->Add();
    fill->SetColor(color);
    ASSERT_TRUE(tvapi::IBoundariesObjectPtr(fill)->SetBoundaries({square(100)}, false));
    tvapi::IDrawingObjectPtr(fill)->Update();
  }
  std::string text;
  print(text);
  const Painted page = paint(file("kinds.pdf"), file("kinds"));
  EXPECT_EQ(page.middle(dark), 0);
}

TEST_F(PageKinds, AHatchIsLinedInsideItsBoundary) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdftoppm"), "qpdf and poppler-utils");
  tvapi::IHatchPtr hatch = container()->GetHatches()->Add();
  tvapi::IHatchParamPtr param{hatch};
  param->SetStep(4);
  param->SetAngle(45);
  ASSERT_TRUE(tvapi::IBoundariesObjectPtr(hatch)->SetBoundaries({square(100)}, false));
  tvapi::IDrawingObjectPtr(hatch)->Update();
  std::string text;
  print(text);
  const double inked = paint(file("kinds.pdf"), file("kinds")).middle(dark);
  // Lines, not a fill: some of the middle is ink, most is paper.
  EXPECT_GT(inked, 0.02);
  EXPECT_LT(inked, 0.6);
}

TEST_F(PageKinds, ARasterShowsItsPixelsAndOneThatCannotBeReadIsCrossedOut) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdftoppm"), "qpdf and poppler-utils");
  writePng(file("green.png"), 200, 100, 254, 20, 200, 40);
  const struct {
    const char* file;
    bool green;
  } cases[] = {{"green.png", true}, {"missing.png", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    tvapi::IRasterPtr raster = container()->GetRasters()->Add();
    raster->SetPlacement(0, 0, 0, false);
    raster->SetScale(1);
    raster->SetFileName(wfile(c.file));
    tvapi::IDrawingObjectPtr(raster)->Update();
    std::string text;
    print(text);
    const Painted page = paint(file("kinds.pdf"), file("kinds"));
    const double green = page.middle([](uint8_t r, uint8_t g, uint8_t b) { return g > 150 && r < 80 && b < 100; });
    if (c.green) {
      EXPECT_GT(green, 0.9);
    } else {
      EXPECT_EQ(green, 0);
      // The frame's diagonals cross in the middle.
      EXPECT_GT(page.middle(dark), 0);
    }
    tvapi::ITarvenDocument2DPtr(doc_)->DeleteObjects({tvapi::ITarvenAPIObjectPtr(raster)});
  }
}

TEST_F(PageKinds, ADimensionShowsItsLinesAndValue) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdftotext"), "qpdf and poppler-utils");
  tvapi::ILineDimensionPtr dim = tvapi::ISymbols2DContainerPtr(view_)->GetLineDimensions()->Add();
  dim->SetX1(0);
  dim->SetY1(0);
  dim->SetX2(47.5);
  dim->SetY2(0);
  dim->SetX3(20);
  dim->SetY3(15);
  dim->SetOrientation(tvapi::tvLinDHorizontal);
  tvapi::IDrawingObjectPtr(dim)->Update();
  tvapi::ITextLinePtr nominal = tvapi::IDimensionTextPtr(dim)->GetTextLine(tvapi::tvDTLNominal);
  tvapi::ITextItemPtr item = nominal->AddItem();
  item->SetChars(L"47.5");
  tvapi::ITextFontPtr(item)->SetHeight(3.5);
  item->Update();
  // Something beside it, so that the page is not the dimension alone.
  tvapi::ILineSegmentPtr line = container()->GetLineSegments()->Add();
  line->SetX2(47.5);
  line->Update();
  std::string text;
  print(text);
  EXPECT_NE(text.find("47.5"), std::string::npos) << text;
}

TEST_F(PageKinds, ATableShowsItsGridAndCellTexts) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdftotext") &&
                        pdfwtest::HaveProgram("pdftoppm"),
                    "qpdf and poppler-utils");
  tvapi::IDrawingTablePtr table =
      tvapi::ISymbols2DContainerPtr(view_)->GetDrawingTables()->Add(2, 2, tvapi::tvTTLNotCreate, 10, 40);
  ASSERT_TRUE(table);
  table->SetX(0);
  table->SetY(20);
  const wchar_t* const words[2][2] = {{L"North", L"East"}, {L"South", L"West"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c)
      tvapi::ITablePtr(table)->GetCell(r, c)->GetText()->AddLine(tvapi::tvTLNormalText)->SetString(words[r][c]);
  table->Update();
  std::string text;
  print(text);
  for (const char* word : {"North", "East", "South", "West"})
    EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
  // The grid's middle lines cross in the page's middle.
  EXPECT_GT(paint(file("kinds.pdf"), file("kinds")).middle(dark), 0);
}

// A text's characters stand where the host's text metric puts them, each
// no wider than its place: a word of wide letters ends within the width
// the host gives it (6 letters of 0.6 of the height) rather than running
// over its own letters and past the page.
TEST_F(PageKinds, LettersOfATextDoNotRunIntoEachOther) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdftotext"), "qpdf and poppler-utils");
  tvapi::IDrawingTextPtr drawn = container()->GetDrawingTexts()->Add();
  tvapi::ITextItemPtr item = tvapi::ITextPtr(drawn)->AddLine(tvapi::tvTLNormalText)->AddItem();
  item->SetChars(L"mmWWmm");
  tvapi::ITextFontPtr(item)->SetHeight(5);
  item->Update();
  drawn->Update();
  std::string text;
  print(text);
  std::string boxes;
  ASSERT_EQ(pdfwtest::RunTool("pdftotext -bbox " + pdfwtest::Quote(file("kinds.pdf")) + " -", &boxes), 0) << boxes;
  std::vector<std::string> page;
  ASSERT_TRUE(qvtest::Regex(R"re(<page width="([0-9.]+)")re").search(boxes, page)) << boxes;
  const qvtest::Regex wordBox(
      R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
  const std::vector<std::vector<std::string>> words = wordBox.all(boxes);
  // One word, as the letters follow each other; overlapping letters read
  // as several.
  ASSERT_EQ(words.size(), 1u) << boxes;
  EXPECT_EQ(words[0][3], "mmWWmm");
  // On the page, which is the text's 18 mm and the pens' 1 mm.
  const double pageWidth = std::stod(page[1]);
  EXPECT_LE(std::stod(words[0][2]), pageWidth) << boxes;
  EXPECT_GT((std::stod(words[0][2]) - std::stod(words[0][1])) / pageWidth, 14.0 / 19) << boxes;
}

// The text of a document's table cells, one row a line, without blanks.
std::vector<std::string> importedTableRows(const std::string& document) {
  // A line has one text field: a quote inside it is escaped.
  static const qvtest::Regex line(R"re(^\d+ TableTextLine \S+ .*text="((?:[^"\\]|\\.)*)")re");
  std::vector<std::string> rows;
  std::ifstream in(document);
  for (std::string record; std::getline(in, record);) {
    std::vector<std::string> m;
    if (!line.search(record, m))
      continue;
    const std::string row = printedChars(m[1]);
    if (!row.empty())
      rows.push_back(row);
  }
  return rows;
}

// The first page of a PDF as qpdf reads the file: its size in millimetres,
// its user unit applied, and the sides its media box declares in points.
struct WrittenPage {
  double width, height;
  double declaredWidth, declaredHeight;
};

// Nothing when the page has no media box.
std::optional<WrittenPage> pageSize(const std::string& pdf) {
  std::string qdf;
  if (pdfwtest::RunTool("qpdf --qdf --object-streams=disable " + pdfwtest::Quote(pdf) + " -", &qdf) != 0)
    return std::nullopt;
  std::vector<std::string> box, unit;
  if (!qvtest::Regex(R"(/MediaBox \[\s*(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s*\])").search(qdf, box))
    return std::nullopt;
  const double user = qvtest::Regex(R"(/UserUnit (\S+))").search(qdf, unit) ? std::stod(unit[1]) : 1.0;
  const double k = user * 25.4 / 72;
  const double w = std::stod(box[3]) - std::stod(box[1]), h = std::stod(box[4]) - std::stod(box[2]);
  return WrittenPage{w * k, h * k, w, h};
}

// --fit takes the largest scale at which the drawing lies on the sheet and
// the export takes its raster (no side below 50 pixels, fewer than
// 1431655765 in all, the pen added to each side) and its pages (no side
// below 3 points in the PDF, after the writer divided a page of more than
// 32767 pixels a side); a drawing that has no such scale is refused before
// the export, with the reason. The page written, measured by qpdf, is the
// oracle: the export's paper is the extents with the widest pen round
// them, as its raster is.
// How the page written meets the sheet: fills it; lies on it at a smaller
// scale, where a side would be too short; is smaller than the paper, which
// the writer made to keep its longer side within 14400 points.
enum class Fitted { kFills, kSmaller, kBounded };

TEST_F(HostRunTest, FitChoosesAScaleTheExportTakesOrSaysWhyThereIsNone) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdftoppm"), "qpdf and poppler-utils");
  constexpr double kArea = 1431655765.0;
  const struct {
    const char* name;
    double w, h;
    const char* options;
    double sheetW, sheetH;  // millimetres; the raster at `dpi`
    int dpi;
    const char* refusal;  // in the log's reason; null when fitted
    Fitted page = Fitted::kFills;
  } cases[] = {
      // A line has the pen for its height: at A4's largest scale that is
      // 35 pixels.
      {"horizontal", 100, 0, "--fit A4", 210, 297, 300, "the export takes no side below 50 pixels"},
      {"horizontal", 100, 0, "--fit A0", 841, 1189, 300, nullptr},
      {"vertical", 0, 100, "--fit A4", 210, 297, 300, "the export takes no side below 50 pixels"},
      {"vertical", 0, 100, "--fit A0", 841, 1189, 300, nullptr},
      {"normal", 180, 120, "--fit A4", 210, 297, 300, nullptr},
      {"normal", 180, 120, "--fit A0", 841, 1189, 300, nullptr},
      // The whole of A0 at 1200 dpi is a raster of 2.2 gigapixels.
      {"normal", 180, 120, "--fit A0 --resolution 1200", 841, 1189, 1200, nullptr},
      // 700 m by the pen: no scale gives both sides 50 pixels under the area.
      {"long", 700000, 0, "--fit 100000x100000 --resolution 10000", 100000, 100000, 10000, "1431655765 pixels or more"},
      // 101 by 1 mm on the page: the writer divides the long side to 32767
      // pixels, which leaves the short one 2.4 points at 9600 dpi, at any
      // scale whose raster has 50 pixels a side.
      {"horizontal", 100, 0, "--fit A0 --resolution 9600", 841, 1189, 9600, "no page side below 3 points"},
      {"vertical", 0, 100, "--fit A0 --resolution 9600", 841, 1189, 9600, "no page side below 3 points"},
      {"horizontal", 100, 0, "--fit 100000x100000 --resolution 10000", 100000, 100000, 10000,
       "no page side below 3 points"},
      // At 7800 dpi it is 3 points only where the long side is divided by 1
      // or 2: below a quarter of A0's scale.
      {"horizontal", 100, 0, "--fit A0 --resolution 7800", 841, 1189, 7800, nullptr, Fitted::kSmaller},
      // A long page the writer bounds to 14400 points: its short side keeps
      // the share of it that it has of the long one.
      {"long", 3000, 0, "--fit 100000x100000 --resolution 100", 100000, 100000, 100, nullptr, Fitted::kBounded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.options);
    tvhost::Reset();
    tvapi::ITarvenDocumentPtr doc = document(1, c.w, c.h, tvapi::tvDocumentFragment, false, false);
    ASSERT_TRUE(doc->SaveAs(wfile("fit.frw")));
    doc->Close(tvapi::tdDoNotSaveChanges);
    std::filesystem::remove(file("fit.pdf"));
    std::string log;
    const int status = pdfwtest::RunTool("env TVHOST_ROOT=" + pdfwtest::Quote(file("root")) + " " TVHOST_PROGRAM
                                         " pdf " + pdfwtest::Quote(file("fit.frw")) + " " +
                                             pdfwtest::Quote(file("fit.pdf")) + " " + c.options +
                                             " --plugin " PDFEXPORT_PLUGIN,
                                         &log);
    EXPECT_EQ(log.find("messagebox"), std::string::npos) << log;
    if (c.refusal) {
      EXPECT_EQ(status, 5) << log;
      EXPECT_NE(log.find("scale=none reason=\"the drawing cannot be fitted"), std::string::npos) << log;
      EXPECT_NE(log.find(c.refusal), std::string::npos) << log;
      // Said before the export: the plug-in was never asked.
      EXPECT_EQ(log.find("convert command"), std::string::npos) << log;
      EXPECT_FALSE(exists(file("fit.pdf")));
      continue;
    }
    ASSERT_EQ(status, 0) << log;
    std::string output;
    EXPECT_EQ(pdfwtest::RunTool("qpdf --check " + pdfwtest::Quote(file("fit.pdf")), &output), 0) << output;
    const auto size = pageSize(file("fit.pdf"));
    ASSERT_TRUE(size) << log;
    const auto [w, h, declaredW, declaredH] = *size;
    EXPECT_GE(std::min(declaredW, declaredH), 3.0) << declaredW << " x " << declaredH;
    EXPECT_LE(std::max(declaredW, declaredH), 14400.0) << declaredW << " x " << declaredH;
    // The page is the paper and one pixel more, rounded to whole pixels.
    const double tolerance = 1.5 * 25.4 / c.dpi;
    const bool upright = w <= c.sheetW + tolerance && h <= c.sheetH + tolerance;
    const bool turned = w <= c.sheetH + tolerance && h <= c.sheetW + tolerance;
    EXPECT_TRUE(upright || turned) << w << " x " << h;
    const double pixelsW = w * c.dpi / 25.4, pixelsH = h * c.dpi / 25.4;
    EXPECT_GE(std::min(pixelsW, pixelsH), 50.0) << w << " x " << h;
    EXPECT_LT((pixelsW - 1.5) * (pixelsH - 1.5), kArea) << w << " x " << h;
    // The largest such scale: a side meets the sheet, or the area its limit.
    const double wide = std::max(w, h), narrow = std::min(w, h);
    const double longer = std::max(c.sheetW, c.sheetH), shorter = std::min(c.sheetW, c.sheetH);
    const bool filled = std::abs(wide - longer) < 0.5 || std::abs(narrow - shorter) < 0.5 ||
                        std::abs(wide - shorter) < 0.5;
    if (c.page == Fitted::kFills) {
      EXPECT_TRUE(filled || pixelsW * pixelsH > kArea * 0.999) << w << " x " << h;
    } else if (c.page == Fitted::kBounded) {
      EXPECT_FLOAT_EQ(float(std::max(declaredW, declaredH)), 14400.0f);
    } else {
      // The next larger scale is one the export refuses, although the
      // drawing would still fit the sheet.
      EXPECT_FALSE(filled) << w << " x " << h;
      std::vector<std::string> fitted;
      ASSERT_TRUE(qvtest::Regex(R"(fit sheet=\S+ scale=(\S+))").search(log, fitted)) << log;
      std::string larger;
      EXPECT_EQ(pdfwtest::RunTool("env TVHOST_ROOT=" + pdfwtest::Quote(file("root")) + " " TVHOST_PROGRAM " pdf " +
                                      pdfwtest::Quote(file("fit.frw")) + " " + pdfwtest::Quote(file("larger.pdf")) +
                                      " --scale " + std::to_string(std::stod(fitted[1]) * 1.001) + " --resolution " +
                                      std::to_string(c.dpi) + " --plugin " PDFEXPORT_PLUGIN,
                                  &larger),
                2)
          << larger;
      EXPECT_NE(larger.find("messagebox text=\"PdfExport#108 IDS_PDF_ERRORWRITINGDOC\""), std::string::npos) << larger;
    }
    // The scale logged is one the export takes when given back.
    {
      std::vector<std::string> fitted, fit;
      ASSERT_TRUE(qvtest::Regex(R"(fit sheet=\S+ scale=(\S+))").search(log, fitted)) << log;
      ASSERT_TRUE(qvtest::Regex(R"(--fit \S+)").search(c.options, fit)) << c.options;
      std::string given = c.options;
      given.replace(given.find(fit[0]), fit[0].size(), "--scale " + fitted[1]);
      std::string back;
      EXPECT_EQ(pdfwtest::RunTool("env TVHOST_ROOT=" + pdfwtest::Quote(file("root")) + " " TVHOST_PROGRAM " pdf " +
                                      pdfwtest::Quote(file("fit.frw")) + " " + pdfwtest::Quote(file("back.pdf")) + " " +
                                      given + " --plugin " PDFEXPORT_PLUGIN,
                                  &back),
                0)
          << given << "\n" << back;
    }
    // And drawn: the line or the frame is on the page, however thin.
    EXPECT_GT(paint(file("fit.pdf"), file("fit"), "-scale-to-x 400 -scale-to-y 400").middle(dark), 0) << log;
  }
}

// A document whose second page is empty: --fit takes that page as the
// export writes it (a paper of the widest pen), so that it never proposes
// a scale the export then refuses with message 108.
TEST_F(HostRunTest, FitTakesAnEmptyPageAsTheExportDoes) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf"), "qpdf");
  tvhost::Reset();
  tvapi::ITarvenDocumentPtr doc = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentDrawing, false);
  tvapi::IViewsPtr views = tvapi::ITarvenDocument2DPtr(doc)->GetViewsAndLayersManager()->GetViews();
  for (int p = 0; p < 3; ++p) {
    tvapi::IViewPtr view = p == 0 && views->GetCount() > 0 ? views->GetItem(0) : views->Add();
    if (p == 1)
      continue;
    tvapi::ILineSegmentPtr l = tvapi::IDrawingContainerPtr(view)->GetLineSegments()->Add();
    l->SetX1(0);
    l->SetY1(0);
    l->SetX2(180);
    l->SetY2(120);
    l->Update();
  }
  ASSERT_TRUE(doc->SaveAs(wfile("gap.frw")));
  doc->Close(tvapi::tdDoNotSaveChanges);
  std::string log;
  const int status = pdfwtest::RunTool("env TVHOST_ROOT=" + pdfwtest::Quote(file("root")) + " " TVHOST_PROGRAM " pdf " +
                                           pdfwtest::Quote(file("gap.frw")) + " " + pdfwtest::Quote(file("gap.pdf")) +
                                           " --fit A4 --resolution 300 --plugin " PDFEXPORT_PLUGIN,
                                       &log);
  EXPECT_EQ(log.find("messagebox"), std::string::npos) << log;
  if (status == 0) {
    std::string pages;
    EXPECT_EQ(pdfwtest::RunTool("qpdf --show-npages " + pdfwtest::Quote(file("gap.pdf")), &pages), 0);
    EXPECT_EQ(std::atoi(pages.c_str()), 3) << log;
  } else {
    EXPECT_EQ(status, 5) << log;
    EXPECT_NE(log.find("page 2 is "), std::string::npos) << log;
    EXPECT_EQ(log.find("convert command"), std::string::npos) << log;
  }
}

std::vector<qvtest::Drawing> importable() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) { return d.type == "DWG" || d.type == "DXF"; });
}

// Every shared drawing the import takes, printed as a user prints a drawing
// of any size: fitting an A3 sheet. The PDF reads cleanly, holds the
// drawing's texts (texts, dimension values, table cells) and has ink. A
// document the import left with nothing to print is refused as empty.
class SharedDrawingsPrint : public exporttest::ExportTest,
                            public ::testing::WithParamInterface<qvtest::Drawing> {};

TEST_P(SharedDrawingsPrint, FittingA3) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdftotext") &&
                        pdfwtest::HaveProgram("pdftoppm"),
                    "qpdf and poppler-utils");
  const std::string host = "env TVHOST_ROOT=" + pdfwtest::Quote(file("root")) + " " TVHOST_PROGRAM;
  std::string log;
  if (pdfwtest::RunTool(host + " import " + pdfwtest::Quote(d.fullPath()) + " " + pdfwtest::Quote(file("in.frw")) +
                            " --plugin " QVSIMPORT_PLUGIN,
                        &log) != 0)
    GTEST_SKIP() << "the import does not take this drawing";
  // Whether the document has anything to print, as the host sees it.
  bool printable = false;
  {
    tvapi::ITarvenDocumentPtr doc = GetTarvenApplication()->GetDocuments()->Open(wfile("in.frw"), false, true);
    ASSERT_TRUE(doc);
    if (IfDocPreviewInfo* preview = GetDocHost(doc))
      for (int page = 0; page < preview->GetPageCount(); ++page)
        printable = printable || !preview->CalcDocumentVisibleGab(page, GrFilter(), true).IsEmpty();
    doc->Close(tvapi::tdDoNotSaveChanges);
  }
  const int status = pdfwtest::RunTool(host + " pdf " + pdfwtest::Quote(file("in.frw")) + " " +
                                           pdfwtest::Quote(file("out.pdf")) + " --fit A3 --plugin " PDFEXPORT_PLUGIN,
                                       &log);
  RecordProperty("printable", printable ? "yes" : "no");
  if (!printable) {
    // Refused, and the message said why.
    EXPECT_EQ(status, 2) << log;
    EXPECT_NE(log.find("messagebox text=\"PdfExport#110 IDS_NO_PS_OBJ\""), std::string::npos) << log;
    EXPECT_FALSE(exists(file("out.pdf")));
    return;
  }
  ASSERT_EQ(status, 0) << log;
  std::string output;
  EXPECT_EQ(pdfwtest::RunTool("qpdf --check " + pdfwtest::Quote(file("out.pdf")), &output), 0) << output;
  ASSERT_EQ(pdfwtest::RunTool("pdftoppm -r 36 -gray -f 1 -l 1 -singlefile " + pdfwtest::Quote(file("out.pdf")) +
                                  " " + pdfwtest::Quote(file("page")),
                              &output),
            0)
      << output;
  const std::string pgm = pdfwtest::ReadFile(file("page.pgm"));
  std::size_t at = 0;
  for (int lines = 0; lines < 3 && at != std::string::npos; ++lines)
    at = pgm.find('\n', at) + 1;
  ASSERT_NE(at, std::string::npos);
  EXPECT_TRUE(std::any_of(pgm.begin() + std::ptrdiff_t(at), pgm.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 240; }))
      << "no ink on the page";
  // In the order drawn: a turned text, as a dimension's along a slanting
  // line, is not told apart from its neighbours by its place.
  ASSERT_EQ(pdfwtest::RunTool("pdftotext -raw " + pdfwtest::Quote(file("out.pdf")) + " -", &output), 0) << output;
  output.erase(std::remove_if(output.begin(), output.end(),
                              [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }),
               output.end());
  std::vector<std::string> rows = importedTextRows(file("in.frw"));
  for (const std::string& row : importedTableRows(file("in.frw")))
    rows.push_back(row);
  for (const std::string& row : rows)
    EXPECT_NE(output.find(row), std::string::npos) << row;
}

INSTANTIATE_TEST_SUITE_P(Shared, SharedDrawingsPrint, ::testing::ValuesIn(importable()),
                         [](const auto& info) { return info.param.testName(); });

// A Chinese text in a font that is not installed is shown in an installed
// font that has its characters, which a reader finds again, rather than
// left out where the built-in fallback has none of them.
TEST_F(PageKinds, CharactersTheFallbackLacksAreShownInAFontThatHasThem) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdftotext"), "qpdf and poppler-utils");
  std::string fonts;
  pdfwtest::RunTool("fc-list ':charset=623f' family", &fonts);
  if (fonts.find_first_not_of(" \n") == std::string::npos)
    GTEST_SKIP() << "no installed font has Chinese characters";
  tvapi::IDrawingTextPtr drawn = container()->GetDrawingTexts()->Add();
  tvapi::ITextItemPtr item = tvapi::ITextPtr(drawn)->AddLine(tvapi::tvTLNormalText)->AddItem();
  item->SetChars(L"\x623F\x95F4 12");
  tvapi::ITextFontPtr(item)->SetName(L"GOST Type AU");
  tvapi::ITextFontPtr(item)->SetHeight(5);
  item->Update();
  drawn->Update();
  std::string text;
  print(text);
  EXPECT_NE(text.find("\xE6\x88\xBF\xE9\x97\xB4" "12"), std::string::npos) << text;
}

TEST(PluginExports, OnlyTheTwoEntryPointsAreExported) {
  std::string output;
  ASSERT_EQ(pdfwtest::RunTool(std::string(QV_NM) + " -D --defined-only " PDFEXPORT_PLUGIN, &output), 0) << output;
  std::set<std::string> names;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> m;
    if (qvtest::Regex("^[0-9a-f]+ [TDBRVWiu] (\\S+)").search(line, m))
      names.insert(m[1]);
  }
  // RunImport stays inside: the import plug-in exports that name.
  EXPECT_EQ(names, (std::set<std::string>{"LoadTarvenLibrary", "UnloadTarvenLibrary"})) << output;
}

}  // namespace
