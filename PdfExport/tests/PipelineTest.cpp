// The export pipeline over documents of the Tarven stand-in: one file or one
// file per page, the overwrite question, the refusals with their messages,
// open and unopened documents, and the written files as the outside
// checkers read them.
#include "Converter/PdfExportConverter.h"
#include "Utils/Convert/PdfConvert.h"
#include "Utils/Convert/PdfPageUtils.h"

#include "support/ExportFixture.h"

#include <gmk/GkLine.h>
#include <tarven/Core2D.h>
#include <tarven/SysVars.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

class PipelineTest : public exporttest::ExportTest {
 protected:
  // Settings the way a user leaves them for these tests.
  void settings(bool onePerPage, int resolution = 100) {
    auto& stored = PdfExportUtils::Data::PdfInitStruct::GetData();
    stored.multiPageOutput = !onePerPage;
    stored.extResolution = resolution;
    stored.extScale = 1;
  }
  // A saved document of `pages` pages, not open afterwards.
  std::wstring savedDocument(const std::string& name, int pages) {
    tvapi::ITarvenDocumentPtr doc = document(pages);
    EXPECT_TRUE(doc->SaveAs(wfile(name)));
    EXPECT_TRUE(doc->Close(tvapi::tdDoNotSaveChanges));
    return wfile(name);
  }
  // Dark pixels of a portable grey map.
  static std::size_t darkPixels(const std::string& path) {
    const std::string pgm = pdfwtest::ReadFile(path);
    std::istringstream header(pgm);
    std::string magic;
    std::size_t w = 0, h = 0, max = 0;
    header >> magic >> w >> h >> max;
    return magic == "P5" ? pdfwtest::DarkPixels(pgm, w, h) : 0;
  }
  std::string check(const std::string& tool, const std::string& pdf) {
    std::string output;
    EXPECT_EQ(pdfwtest::RunTool(tool + " " + pdfwtest::Quote(pdf), &output), 0) << tool << ": " << output;
    return output;
  }
};

TEST_F(PipelineTest, OneFilePerPageIsNamedAfterThePageNumber) {
  settings(true);
  document(3);
  EXPECT_TRUE(PdfConvert(L"", wfile("a.pdf"), false, true));
  EXPECT_FALSE(exists(file("a.pdf")));
  for (const char* name : {"a(1).pdf", "a(2).pdf", "a(3).pdf"})
    EXPECT_TRUE(exists(file(name))) << name;
}

TEST_F(PipelineTest, ARangeOfOnePageWritesTheChosenNameItself) {
  settings(true);
  document(3);
  auto& stored = PdfExportUtils::Data::PdfInitStruct::GetData();
  stored.pageRange = 2;
  stored.pageRangeStr = L"2";
  EXPECT_TRUE(PdfConvert(L"", wfile("a.pdf"), false, true));
  EXPECT_TRUE(exists(file("a.pdf")));
  EXPECT_FALSE(exists(file("a(2).pdf")));
}

TEST_F(PipelineTest, AnExistingPageFileIsKeptWhenTheUserSaysNo) {
  settings(true);
  document(2);
  ASSERT_TRUE(pdfwtest::WriteFile(file("a(1).pdf"), "mine"));
  tvhost::ScriptMessageBoxAnswers({7});
  EXPECT_TRUE(PdfConvert(L"", wfile("a.pdf"), false, true));
  EXPECT_EQ(pdfwtest::ReadFile(file("a(1).pdf")), "mine");
  EXPECT_TRUE(exists(file("a(2).pdf")));
  EXPECT_EQ(shown(111), 1);
  bool asked = false;
  for (const auto& line : tvhost::Events())
    asked = asked || (line.find("flags=52") != std::string::npos);
  EXPECT_TRUE(asked);
}

TEST_F(PipelineTest, AllPagesInOneFileGiveOnePdfPagePerPage) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdfinfo"), "pdfinfo");
  settings(false);
  document(3, 100, 50);
  ASSERT_TRUE(PdfConvert(L"", wfile("all.pdf"), false, true));
  const std::string info = check("pdfinfo", file("all.pdf"));
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  // The page is the drawing's extents with the widest pen (0.5 mm) around
  // them and once more, 101 x 51 mm: at 100 dpi 399 x 202 pixels.
  EXPECT_NE(info.find("Page size:       287.28 x 145.44 pts"), std::string::npos) << info;
}

TEST_F(PipelineTest, RefusalsShowTheirMessageAndWriteNothing) {
  const struct {
    const char* what;
    double w, h;
    int resolution;
    tvapi::DocumentTypeEnum type;
    const wchar_t* range;
    int message;
  } kCases[] = {
      {"49 pixels wide", 11.5, 50, 100, tvapi::tvDocumentDrawing, nullptr, 113},
      {"40000 by 40000 pixels", 100, 100, 10000, tvapi::tvDocumentDrawing, nullptr, 444},
      {"no page in the range", 100, 50, 100, tvapi::tvDocumentDrawing, L"7", 114},
  };
  for (const auto& c : kCases) {
    tvhost::Reset();
    _str().m_doc = nullptr;
    PdfExportUtils::Data::PdfInitStruct::ClearData();
    settings(false, c.resolution);
    if (c.range) {
      PdfExportUtils::Data::PdfInitStruct::GetData().pageRange = 2;
      PdfExportUtils::Data::PdfInitStruct::GetData().pageRangeStr = c.range;
    }
    document(1, c.w, c.h, c.type, true, false);
    EXPECT_FALSE(PdfConvert(L"", wfile("refused.pdf"), false, true)) << c.what;
    EXPECT_EQ(shown(c.message), 1) << c.what;
    EXPECT_FALSE(exists(file("refused.pdf"))) << c.what;
  }
}

TEST_F(PipelineTest, AnEmptyFragmentIsRefusedWithMessage110) {
  settings(false);
  GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  EXPECT_FALSE(PdfConvert(L"", wfile("f.pdf"), false, true));
  EXPECT_EQ(shown(110), 1);
  EXPECT_FALSE(exists(file("f.pdf")));
}

TEST_F(PipelineTest, AnOpenDocumentIsExportedAsItIsWithoutOpeningOrClosing) {
  settings(false);
  const std::wstring path = savedDocument("open.frw", 1);
  tvapi::ITarvenDocumentPtr doc = GetTarvenApplication()->GetDocuments()->Open(path, true, false);
  ASSERT_TRUE(doc);
  tvhost::TakeEvents();
  EXPECT_TRUE(PdfConvert(path, wfile("open.pdf"), false, true));
  EXPECT_TRUE(exists(file("open.pdf")));
  EXPECT_EQ(events("document-open"), 0);
  EXPECT_EQ(events("document-close"), 0);
}

TEST_F(PipelineTest, AFileThatIsNotOpenIsOpenedAndClosedAgain) {
  settings(false);
  const std::wstring path = savedDocument("closed.frw", 1);
  tvhost::TakeEvents();
  EXPECT_TRUE(PdfConvert(path, wfile("closed.pdf"), false, true));
  EXPECT_TRUE(exists(file("closed.pdf")));
  EXPECT_EQ(events("document-open"), 1);
  EXPECT_EQ(events("document-close"), 1);
  EXPECT_EQ(GetTarvenApplication()->GetDocuments()->GetCount(), 0u);
  // A file that cannot be opened, missing or cut off, exports nothing, and
  // says so.
  const std::string whole = pdfwtest::ReadFile(file("closed.frw"));
  std::ofstream(file("cut.frw"), std::ios::binary) << whole.substr(0, whole.size() / 2);
  for (const char* name : {"missing.frw", "cut.frw"}) {
    SCOPED_TRACE(name);
    tvhost::TakeEvents();
    EXPECT_FALSE(PdfConvert(wfile(name), wfile("missing.pdf"), false, true));
    EXPECT_EQ(shown(106), 1);
    EXPECT_FALSE(exists(file("missing.pdf")));
  }
}

TEST_F(PipelineTest, AnotherDocumentWithParametersShownStartsItsPageSelectionAfresh) {
  settings(false);
  tvapi::ITarvenDocumentPtr first = document(3);
  auto& stored = PdfExportUtils::Data::PdfInitStruct::GetData();
  stored.pageRange = 2;
  stored.pageRangeStr = L"2-3";
  ASSERT_TRUE(PdfConvert(L"", wfile("first.pdf"), false, true));
  EXPECT_EQ(_str().numPageArr, (std::vector<int>{1, 2}));
  // Without parameters the selection stays for the next document.
  document(3);
  ASSERT_TRUE(PdfConvert(L"", wfile("second.pdf"), false, true));
  EXPECT_EQ(_str().pageRangeStr, L"2-3");
  // With parameters shown a different document starts with all pages.
  first->Activate();
  ASSERT_TRUE(PdfConvert(L"", wfile("third.pdf"), true, true));
  EXPECT_EQ(_str().pageRange, 0);
  EXPECT_EQ(_str().numPageArr, (std::vector<int>{0, 1, 2}));
}

TEST_F(PipelineTest, TarvenIsSuspendedForTheRunAndResumedAfterIt) {
  settings(false);
  document(1);
  tvhost::TakeEvents();
  ASSERT_TRUE(PdfConvert(L"", wfile("s.pdf"), false, true));
  std::vector<std::string> order;
  for (const auto& line : tvhost::Events())
    if (line.rfind("apptool", 0) == 0 || line.rfind("file-observer", 0) == 0)
      order.push_back(line);
  EXPECT_EQ(order, (std::vector<std::string>{"apptool off", "file-observer on=0", "file-observer on=1", "apptool on"}));
  EXPECT_EQ(SyVariables::GetVars().outMode, 0);
}

TEST_F(PipelineTest, AWriterFailureIsReportedAndAnsweredAsFailure) {
  settings(false);
  document(1);
  // A name longer than the folder takes: the file cannot be made (447),
  // which is told once.
  const long limit = ::pathconf(file("").c_str(), _PC_NAME_MAX);
  const std::string name = std::string(static_cast<std::size_t>(limit > 0 ? limit : 255) - 3, 'x') + ".pdf";
  EXPECT_FALSE(PdfConvert(L"", wfile(name), false, true));
  EXPECT_EQ(shown(447), 1);
  EXPECT_EQ(shown(108), 0);
  PdfExportConverter::Handle converter = PdfExportConverter::GetConverter();
  EXPECT_EQ(converter->Convert(L"", wfile(name), 1, false), 0);
  std::error_code missing;
  EXPECT_FALSE(std::filesystem::exists(file(name), missing));
}

// A target that cannot be made is refused before the export, with the
// message that the output file cannot be created.
TEST_F(PipelineTest, TheConverterRefusesATargetThatCannotBeMadeAndWritesNothing) {
  settings(false);
  document(1);
  const long limit = ::pathconf(file("").c_str(), _PC_NAME_MAX);
  const std::string longer = std::string(static_cast<std::size_t>(limit > 0 ? limit : 255) - 3, 'x') + ".pdf";
  std::filesystem::create_symlink("nowhere/linked.pdf", file("dangling.pdf"));
  PdfExportConverter::Handle converter = PdfExportConverter::GetConverter();
  for (const std::string& target : std::vector<std::string>{"nowhere/a.pdf", longer, "dangling.pdf"}) {
    SCOPED_TRACE(target.substr(0, 20));
    tvhost::TakeEvents();
    EXPECT_EQ(converter->Convert(L"", wfile(target), 1, false), 0);
    EXPECT_EQ(shown(447), 1);
    EXPECT_EQ(events("apptool off"), 0);
  }
  EXPECT_FALSE(exists(file("nowhere")));
  std::error_code missing;
  EXPECT_FALSE(std::filesystem::exists(file(longer), missing));
  EXPECT_EQ(converter->Convert(L"", wfile("here.pdf"), 1, false), 1);
  EXPECT_TRUE(exists(file("here.pdf")));
}

// What the outside checkers read in a written file.
TEST_F(PipelineTest, TheWrittenFilePassesTheOutsideCheckers) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf") && pdfwtest::HaveProgram("pdftotext") &&
                        pdfwtest::HaveProgram("pdftoppm"),
                    "qpdf and poppler-utils");
  settings(false, 100);
  document(2);
  ASSERT_TRUE(PdfConvert(L"", wfile("check.pdf"), false, true));
  check("qpdf --check", file("check.pdf"));
  std::string text;
  ASSERT_EQ(pdfwtest::RunTool("pdftotext " + pdfwtest::Quote(file("check.pdf")) + " -", &text), 0) << text;
  EXPECT_NE(text.find("Page 1"), std::string::npos) << text;
  EXPECT_NE(text.find("Page 2"), std::string::npos) << text;
  std::string output;
  ASSERT_EQ(pdfwtest::RunTool("pdftoppm -r 50 -gray -f 1 -l 1 " + pdfwtest::Quote(file("check.pdf")) + " " +
                                  pdfwtest::Quote(file("page")),
                              &output),
            0)
      << output;
  EXPECT_GT(darkPixels(file("page-1.pgm")), 0u);
}

// Grey mode: a red and blue layer render as grey only.
TEST_F(PipelineTest, GreyModeRendersOnlyGrey) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdftoppm"), "pdftoppm");
  settings(false, 100);
  auto& stored = PdfExportUtils::Data::PdfInitStruct::GetData();
  stored.grayScale = true;
  stored.colorType = oct_ColorLayer;
  tvapi::ITarvenDocumentPtr doc = document(1);
  tvapi::IViewPtr view = tvapi::ITarvenDocument2DPtr(doc)->GetViewsAndLayersManager()->GetViews()->GetItem(0);
  view->GetLayers()->GetItem(0)->SetColor(0x0000FF);
  ASSERT_TRUE(PdfConvert(L"", wfile("grey.pdf"), false, true));
  std::string output;
  ASSERT_EQ(pdfwtest::RunTool("pdftoppm -r 100 " + pdfwtest::Quote(file("grey.pdf")) + " " +
                                  pdfwtest::Quote(file("grey")),
                              &output),
            0)
      << output;
  const std::string ppm = pdfwtest::ReadFile(file("grey-1.ppm"));
  std::size_t at = 0;
  for (int lines = 0; lines < 3; ++lines)
    at = ppm.find('\n', at) + 1;
  std::size_t coloured = 0, dark = 0;
  for (std::size_t i = at; i + 2 < ppm.size(); i += 3) {
    const int r = uint8_t(ppm[i]), g = uint8_t(ppm[i + 1]), b = uint8_t(ppm[i + 2]);
    coloured += (std::abs(r - g) > 2 || std::abs(g - b) > 2) ? 1 : 0;
    dark += r < 200 ? 1 : 0;
  }
  EXPECT_GT(dark, 0u);
  EXPECT_EQ(coloured, 0u);
}

TEST_F(PipelineTest, TheProcessLocaleIsTheSameAfterAnExport) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  settings(false);
  document(1);
  ASSERT_TRUE(PdfConvert(L"", wfile("l.pdf"), false, true));
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

TEST(RasterSize, ThreeHundredDotsPerInchOfAPageWithItsWidestPen) {
  // The host's widest pen is 0.5 mm (0.18 mm with thin lines only).
  const auto [w, h] = PdfExportUtils::CalcRasterSize(GkRect(0, 0, 254, 127), false, 1.0, 300, nullptr);
  EXPECT_DOUBLE_EQ(w, 300 * (254 + 0.5) / 25.4);
  EXPECT_DOUBLE_EQ(h, 300 * (127 + 0.5) / 25.4);
  const auto [tw, th] = PdfExportUtils::CalcRasterSize(GkRect(0, 0, 254 - 0.18, 127 - 0.18), true, 1.0, 300, nullptr);
  EXPECT_NEAR(tw, 3000, 1e-9);
  EXPECT_NEAR(th, 1500, 1e-9);
}

TEST_F(PipelineTest, CutByFormatMakesThePaperTheExtentsTimesTheScale) {
  tvapi::ITarvenDocumentPtr doc = document(1, 100, 50);
  IfDocPreviewInfo* host = GetDocHost(doc);
  PdfExportUtils::Data::PdfInitStruct str;
  str.m_doc = host;
  str.extScale = 2;
  str.cutByFormat = true;
  auto view = PdfExportUtils::MakeView(nullptr, str, BMPOutProjection(), 0);
  ASSERT_TRUE(view);
  double w = 0, h = 0;
  view->GetPaperPageSize(w, h);
  EXPECT_DOUBLE_EQ(w, 200);
  EXPECT_DOUBLE_EQ(h, 100);
  str.cutByFormat = false;
  view = PdfExportUtils::MakeView(nullptr, str, BMPOutProjection(), 0);
  view->GetPaperPageSize(w, h);
  // The pen's half on each side in the extents and its width once more.
  EXPECT_DOUBLE_EQ(w, (100.5 + 0.5) * 2);
  EXPECT_DOUBLE_EQ(h, (50.5 + 0.5) * 2);
}

TEST_F(PipelineTest, OnlyAFragmentCanBeEmpty) {
  const struct {
    tvapi::DocumentTypeEnum type;
    int pages;
    bool empty;
  } kCases[] = {{tvapi::tvDocumentFragment, 0, true},
                {tvapi::tvDocumentFragment, 1, false},
                {tvapi::tvDocumentDrawing, 0, false}};
  for (const auto& c : kCases) {
    tvapi::ITarvenDocumentPtr doc = c.pages ? document(c.pages, 100, 50, c.type)
                                            : GetTarvenApplication()->GetDocuments()->Add(c.type, true);
    PdfExportUtils::Data::PdfInitStruct str;
    str.m_doc = GetDocHost(doc);
    EXPECT_EQ(PdfExportUtils::IsFragmentEmpty(str, str.m_doc->GetTarvenDocument(), BMPOutProjection()), c.empty)
        << c.type << " " << c.pages;
  }
}

// The page size pdfinfo reports, points.
std::pair<double, double> pageSize(const std::string& info) {
  const std::size_t at = info.find("Page size:");
  double w = 0, h = 0;
  if (at != std::string::npos)
    std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h);
  return {w, h};
}

constexpr double kPointsPerMm = 72 / 25.4;

// A document that changed since its host counted its pages is laid out
// again before the pages are counted; the extents the export worked with
// are handed to the document.
TEST_F(PipelineTest, TheDocumentLaysItsPagesOutAgainAndKeepsTheExtentsOfThePage) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdfinfo"), "pdfinfo");
  settings(false);
  tvapi::ITarvenDocumentPtr doc = document(1, 80, 40);
  IfDocPreviewInfo* host = GetDocHost(doc);
  ASSERT_EQ(host->GetPageCount(), 1);
  // A second view, made after the host was: a second page.
  tvapi::IViewPtr view = tvapi::ITarvenDocument2DPtr(doc)->GetViewsAndLayersManager()->GetViews()->Add();
  tvapi::ILineSegmentPtr line = tvapi::IDrawingContainerPtr(view)->GetLineSegments()->Add();
  line->SetX2(20);
  line->SetY2(20);
  line->Update();
  EXPECT_TRUE(PdfConvert(L"", wfile("two.pdf"), false, true));
  const std::string info = check("pdfinfo", file("two.pdf"));
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  // The first page, the current one: the frame of 80 x 40 with its pens.
  const GkRect kept = host->GetExportGabarit();
  EXPECT_NEAR(kept.Width(), 80.5, 1e-9);
  EXPECT_NEAR(kept.Height(), 40.5, 1e-9);
  const auto [w, h] = pageSize(info);
  // Whole pixels of 100 dpi.
  EXPECT_NEAR(w, (kept.Width() + 0.5) * kPointsPerMm, 1.5);
  EXPECT_NEAR(h, (kept.Height() + 0.5) * kPointsPerMm, 1.5);
}

// Construction lines and rays reach the kernel's largest length: they
// count in no page's extents, so a drawing that holds one is not refused
// as too large, and its page is that of the rest.
TEST_F(PipelineTest, ConstructionLinesDoNotDecideThePage) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdfinfo") && pdfwtest::HaveProgram("qpdf"), "qpdf and poppler-utils");
  settings(false, 300);
  tvapi::ITarvenDocumentPtr doc = document(1, 30, 20, tvapi::tvDocumentFragment, true, false);
  MdViewEditor* editor = CECore::CurrentViewEditor(nullptr, true);
  // As the import makes them: an infinite line, and a ray to the largest length.
  ASSERT_GT(LtDescrUtils::StoreSimpleObject(editor, new TaCurve(new GkLine(GkCartPoint(5, 5), GkVector(1, 0.3)),
                                                                WsStyleId(1))),
            0);
  ASSERT_GT(LtDescrUtils::StoreSimpleObject(
                editor, new TaCurve(new GkLineSegment({5, 5}, {5 + 1e12, 5 - 1e12}), WsStyleId(1))),
            0);
  tvhost::TakeEvents();
  EXPECT_TRUE(PdfConvert(L"", wfile("xline.pdf"), false, true));
  EXPECT_EQ(shown(444), 0);
  check("qpdf --check", file("xline.pdf"));
  const auto [w, h] = pageSize(check("pdfinfo", file("xline.pdf")));
  EXPECT_NEAR(w, 31 * kPointsPerMm, 0.5);
  EXPECT_NEAR(h, 21 * kPointsPerMm, 0.5);
  // The document's own extents leave them out too.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_TRUE(doc->GetGabarit(x1, y1, x2, y2));
  EXPECT_NEAR(x2 - x1, 30, 1e-9);
  EXPECT_NEAR(y2 - y1, 20, 1e-9);
}

// The export writes the layers that are not to be printed too.
TEST_F(PipelineTest, LayersNotToBePrintedAreWritten) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdfinfo"), "pdfinfo");
  settings(false, 300);
  tvapi::ITarvenDocumentPtr doc = document(1, 10, 10, tvapi::tvDocumentFragment, true, false);
  tvapi::IViewPtr view = tvapi::ITarvenDocument2DPtr(doc)->GetViewsAndLayersManager()->GetViews()->GetItem(0);
  tvapi::ILayerPtr hidden = view->GetLayers()->Add();
  hidden->SetPrintable(false);
  hidden->Update();
  view->SetCurrentLayerNumber(hidden->GetNumber());
  tvapi::ILineSegmentPtr far = tvapi::IDrawingContainerPtr(view)->GetLineSegments()->Add();
  far->SetX1(100);
  far->SetX2(110);
  far->SetY2(10);
  far->Update();
  EXPECT_TRUE(PdfConvert(L"", wfile("layers.pdf"), false, true));
  // Both lines: 110 wide with the pens.
  EXPECT_NEAR(pageSize(check("pdfinfo", file("layers.pdf"))).first, 111 * kPointsPerMm, 0.5);
}

TEST(PreviewFit, APageInATallWindowIsCentredVertically) {
  const LRect page = PdfExportUtils::FitPaperIntoClient(LRect{0, 0, 100, 300}, 200, 100);
  EXPECT_EQ(page.left, 0);
  EXPECT_EQ(page.right, 100);
  EXPECT_EQ(page.top, 125);
  EXPECT_EQ(page.bottom, 175);
  const LRect wide = PdfExportUtils::FitPaperIntoClient(LRect{0, 0, 301, 100}, 100, 100);
  EXPECT_EQ(wide.top, 0);
  EXPECT_EQ(wide.bottom, 100);
  EXPECT_NEAR(double(wide.left - 0), double(301 - wide.right), 1.0);
}

}  // namespace
