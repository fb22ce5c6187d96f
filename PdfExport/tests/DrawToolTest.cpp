// The PDF drawing tool and the export device: units, pixel rounding, pens
// and grey scale, lines, the device's drawing variables, saving onto an
// existing file, and the process's locale.
#include "Utils/Drawer/DevicePDF.h"
#include "Utils/Drawer/GrDrawPDF.h"

#include "support/ExportFixture.h"

#include <tarven/SysVars.h>

#include <clocale>
#include <fstream>

using exporttest::RecordingPdfOut;

namespace {

// Tests change str_ after the tool is built and expect the tool to follow, so it works on this
// record and not on a copy. Hence str_ is declared before tool_: members are destroyed in reverse
// order, and the record outlives its user. No page is opened here; a test that needs one calls
// Init with its own size.
class DrawToolTest : public exporttest::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    str_.extResolution = 300;
    str_.pageDefinedFormat = false;
    tool_ = std::make_unique<GrDrawPDF>(str_, true);
    auto pdf = std::make_unique<RecordingPdfOut>();
    pdf_ = pdf.get();
    tool_->SetPdf(std::move(pdf));
  }

  PdfExportUtils::Data::PdfInitStruct str_;
  std::unique_ptr<GrDrawPDF> tool_;
  RecordingPdfOut* pdf_ = nullptr;
};

TEST(PixelRounding, HalvesGoAwayFromZeroAndLargeValuesSaturate) {
  const struct {
    double in;
    int64_t out;
  } kCases[] = {{2.5, 3}, {-2.5, -3}, {2.4, 2}, {-2.4, -2}, {0, 0}, {1e12, 2147483647}, {-1e12, -2147483648LL}};
  for (const auto& c : kCases)
    EXPECT_EQ(PdfDrawer::PixelRound(c.in), c.out) << c.in;
  EXPECT_EQ(PdfDrawer::RoundSaturated(1e12), 2147483647);
  EXPECT_EQ(PdfDrawer::RoundSaturated(-1e12), -2147483648LL);
}

TEST_F(DrawToolTest, PageSizeInPixelsAddsOnePixelBeforeRounding) {
  tool_->Init(210, 297);
  // 210 mm at 300 dpi are 2480.31 pixels; one more gives 2481.31, rounded to 2481. The height goes
  // from 3507.87 over 3508.87 to 3509.
  EXPECT_EQ(tool_->CurWidth(), 2481);
  EXPECT_EQ(tool_->CurHeight(), 3509);
  ASSERT_EQ(pdf_->pages.size(), 1u);
  // A page is recorded as width, height and resolution.
  EXPECT_EQ(pdf_->pages[0], (std::vector<double>{2481, 3509, 300}));
}

TEST_F(DrawToolTest, DefinedFormatReplacesTheSizeAndSetsTheDocumentPage) {
  str_.pageDefinedFormat = true;
  str_.pageSize.userFormat = false;
  str_.pageSize.isoId = 3;  // A3
  // A3 is 297 by 420 mm upright; the horizontal flag swaps the sides to 420 by 297.
  str_.pageSize.horizontal = true;
  // The size passed in must have no effect, so it is far from the A3 size expected below.
  tool_->Init(10, 10);
  // 420 mm give 4960.63 pixels, with the extra one 4961.63, so 4962.
  EXPECT_EQ(tool_->CurWidth(), int64_t(std::round(420 * 300 / 25.4 + 1)));
  EXPECT_EQ(tool_->CurHeight(), int64_t(std::round(297 * 300 / 25.4 + 1)));
  // Init also writes the chosen size back into the record, in millimetres.
  EXPECT_DOUBLE_EQ(str_.docPage.Width(), 420);
  EXPECT_DOUBLE_EQ(str_.docPage.Height(), 297);
}

TEST_F(DrawToolTest, GreyScaleStrokesTheGreyOfTheColour) {
  str_.grayScale = true;
  const struct {
    COLORREF color;
    // A COLORREF has red in its lowest byte: 0x0000FF is pure red and becomes 76, while 0xFF0000
    // is blue and becomes 28.
    int grey;
  } kCases[] = {{0x0000FF, 76}, {0x00FF00, 150}, {0xFF0000, 28}, {0xFFFFFF, 255}};
  for (const auto& c : kCases) {
    tdrawtool::Pen pen;
    pen.color = c.color;
    tool_->SetDrawModeAndPen(IDrawTool::COPY, pen);
    // GoUp moves and GoDn draws; the stroke colour is read after a line has really gone to the
    // output.
    tool_->GoUp(0, 0);
    tool_->GoDn(10, 10);
    EXPECT_EQ(pdf_->stroke, (std::vector<int>{c.grey, c.grey, c.grey})) << std::hex << c.color;
  }
}

TEST_F(DrawToolTest, PenWithoutColourChangesWidthAndStyleOnly) {
  tdrawtool::Pen pen;
  pen.color = 0x0000FF;
  pen.width = 2;
  tool_->SetDrawModeAndPen(IDrawTool::COPY, pen);
  // The set top byte marks a pen without a colour. The red of the first pen must stay, while
  // width, style and drawing mode are taken from this call.
  pen.color = 0xFF000000;
  pen.width = 5;
  pen.style = 3;
  tool_->SetDrawModeAndPen(IDrawTool::XOR, pen);
  EXPECT_EQ(tool_->LineColor(), 0x0000FFu);
  EXPECT_EQ(tool_->LineWidth(), 5);
  EXPECT_EQ(tool_->LineDash(), 3);
  EXPECT_EQ(tool_->GetROP2(), IDrawTool::XOR);
  tool_->GoUp(0, 0);
  tool_->GoDn(1, 1);
  // The output gets red, green and blue as separate values, so the COLORREF 0x0000FF arrives as
  // 255, 0, 0.
  EXPECT_EQ(pdf_->stroke, (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(pdf_->width, 5);
  EXPECT_EQ(pdf_->dash, 3);
}

TEST_F(DrawToolTest, PolylineDrawsEverySegmentByItselfAtRoundedPoints) {
  tool_->DrawPolyline({{0.4, 0.5}, {10.5, -2.5}, {20, 20}}, tdrawtool::Pen{});
  ASSERT_EQ(pdf_->lines.size(), 2u);
  // One move for each segment: the second does not simply carry on from the end of the first.
  EXPECT_EQ(pdf_->moves, 2);
  // Halves go away from zero here too: 0.5 becomes 1, 10.5 becomes 11 and -2.5 becomes -3.
  EXPECT_EQ(pdf_->lines[0].x0, 0);
  EXPECT_EQ(pdf_->lines[0].y0, 1);
  EXPECT_EQ(pdf_->lines[0].x1, 11);
  EXPECT_EQ(pdf_->lines[0].y1, -3);
  // The shared point is rounded to the same pixel for both segments, so no gap opens between them.
  EXPECT_EQ(pdf_->lines[1].x0, 11);
  EXPECT_EQ(pdf_->lines[1].x1, 20);
  tool_->DrawPolyline({{1, 1}}, tdrawtool::Pen{});
  // A single point makes no segment, so the count stays at two.
  EXPECT_EQ(pdf_->lines.size(), 2u);
}

TEST_F(DrawToolTest, ToolAndDeviceAnswerTheirFixedQuestions) {
  std::wstring info;
  EXPECT_TRUE(tool_->GetToolInfo(info));
  EXPECT_EQ(info, L"PDFEXPORT");
  EXPECT_FALSE(tool_->IsEraseBackground());
  EXPECT_TRUE(tool_->NeedBlendColors());
  EXPECT_EQ(tool_->GetLayerState(), 7);
  DevicePDF device(*tool_);
  // Changed after the device was made: the device must read the resolution when asked and not keep
  // the one from its construction.
  str_.extResolution = 150;
  EXPECT_TRUE(device.GetBands().empty());
  EXPECT_EQ(device.GetDPI_X(), 150);
  EXPECT_EQ(device.GetDPI_Y(), device.GetDPI_X());
  EXPECT_EQ(device.GetRenderedFilesCount(), 0u);
}

TEST_F(DrawToolTest, DevicePrintsAtTheResolutionAndGivesTheVariablesBack) {
  SyVariables& vars = SyVariables::GetVars();
  // A copy to compare with; vars is a reference to the live variables, which StartDoc changes.
  const SyVariables before = vars;
  DevicePDF device(*tool_);
  device.SetOutputFile(wfile("out.pdf"));
  ASSERT_TRUE(device.StartDoc());
  EXPECT_EQ(vars.outMode, om_print);
  EXPECT_DOUBLE_EQ(vars.pixelsPerMmX, 300 / 25.4);
  EXPECT_DOUBLE_EQ(vars.mmPerPixelY, 25.4 / 300);
  // While the document is open the accuracy value is a tenth of the usual one.
  EXPECT_DOUBLE_EQ(vars.GetAccuracy(), before.GetAccuracy() * 0.1);
  EXPECT_TRUE(GetObjsOpt().IsPaperPenMode());
  tarven::PageParams page;
  page.sizeMm.width = 100;
  page.sizeMm.height = 50;
  ASSERT_TRUE(device.StartPage(page));
  device.EndPage();
  device.EndDoc();
  EXPECT_TRUE(device.Saved());
  // EndDoc has to undo each change that StartDoc made to this process-wide state, or later drawing
  // in the process would go on with the print values.
  EXPECT_EQ(vars.outMode, before.outMode);
  EXPECT_DOUBLE_EQ(vars.pixelsPerMmX, before.pixelsPerMmX);
  EXPECT_DOUBLE_EQ(vars.GetAccuracy(), before.GetAccuracy());
  EXPECT_FALSE(GetObjsOpt().IsPaperPenMode());
  // The tool gives up its output with the document; another one has to be set before drawing
  // again.
  EXPECT_FALSE(tool_->HasPdf());
}

TEST_F(DrawToolTest, AWriterErrorEndsAtTheDeviceWithMessage108) {
  DevicePDF device(*tool_);
  device.SetOutputFile(wfile("thrown.pdf"));
  ASSERT_TRUE(device.StartDoc());
  // Set after StartDoc, which keeps the recorder given to the tool in SetUp.
  pdf_->throwOnSave = true;
  // SaveToFile lets a writer's exception through; EndDoc is where it stops and turns into a
  // message.
  EXPECT_NO_THROW(device.EndDoc());
  EXPECT_FALSE(device.Saved());
  EXPECT_EQ(shown(108), 1);
  EXPECT_FALSE(tool_->HasPdf());
  // The drawing variables are given back on the failing path as well.
  EXPECT_EQ(SyVariables::GetVars().outMode, 0);
  // What the writer left of the new file is gone.
  EXPECT_FALSE(exists(file("thrown.pdf")));
}

// A real file: the tool writes through the output library.
class SaveTest : public exporttest::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    str_.extResolution = 100;
    str_.pageDefinedFormat = false;
  }
  bool writePage(const std::string& name) {
    GrDrawPDF tool(str_, true);
    // The output must exist before Init, because Init opens the page in it.
    tool.CreatePdfLibraryOut(wfile(name));
    tool.Init(50, 50);
    tool.GoUp(10, 10);
    tool.GoDn(100, 100);
    return tool.SaveToFile(wfile(name));
  }
  PdfExportUtils::Data::PdfInitStruct str_;
};

TEST_F(SaveTest, AnExistingFileIsReplacedWhole) {
  ASSERT_TRUE(pdfwtest::WriteFile(file("a.pdf"), "old"));
  ASSERT_TRUE(writePage("a.pdf"));
  // Searching backwards from position 0 finds a match at the very start or none, so this tests the
  // prefix.
  EXPECT_EQ(pdfwtest::ReadFile(file("a.pdf")).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(shown(447), 0);
  // Nothing is left under a temporary name.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST_F(SaveTest, ATargetThatCannotBeReplacedKeepsWhatWasThereAndLeavesNoTemporaryFile) {
  // A folder of the target's name cannot be replaced by a file.
  std::filesystem::create_directory(file("b.pdf"));
  // The file inside keeps the folder from being empty and shows afterwards that its contents were
  // not touched.
  ASSERT_TRUE(pdfwtest::WriteFile(file("b.pdf/keep"), "kept"));
  // The folder is no file: refused as an output that cannot be made.
  EXPECT_FALSE(writePage("b.pdf"));
  EXPECT_EQ(shown(447), 1);
  EXPECT_EQ(pdfwtest::ReadFile(file("b.pdf/keep")), "kept");
  // The listing does not go into folders, so "keep" is not seen; an entry with another extension
  // would be a leftover.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_EQ(entry.path().extension(), ".pdf") << entry.path();
}

TEST_F(SaveTest, AFailedSaveOntoAnExistingFileKeepsItAndRemovesThePieceWritten) {
  ASSERT_TRUE(pdfwtest::WriteFile(file("c.pdf"), "old"));
  GrDrawPDF tool(str_, true);
  auto pdf = std::make_unique<RecordingPdfOut>();
  // The recorder reports failure by its answer here; the test below covers the failure by
  // exception.
  pdf->saveAnswer = false;
  tool.SetPdf(std::move(pdf));
  EXPECT_FALSE(tool.SaveToFile(wfile("c.pdf")));
  // The output is dropped after a failed save too, so the same pages cannot be saved a second
  // time.
  EXPECT_FALSE(tool.HasPdf());
  EXPECT_EQ(pdfwtest::ReadFile(file("c.pdf")), "old");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST_F(SaveTest, AWriterErrorOntoAnExistingFileLeavesItAndNoTemporaryFile) {
  ASSERT_TRUE(pdfwtest::WriteFile(file("t.pdf"), "old"));
  GrDrawPDF tool(str_, true);
  auto pdf = std::make_unique<RecordingPdfOut>();
  pdf->throwOnSave = true;
  tool.SetPdf(std::move(pdf));
  // The exception reaches the caller, but the old file must survive and the temporary one must be
  // gone by then.
  EXPECT_THROW(tool.SaveToFile(wfile("t.pdf")), std::runtime_error);
  EXPECT_EQ(pdfwtest::ReadFile(file("t.pdf")), "old");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST_F(SaveTest, AToolOutsidePdfModeWritesNothing) {
  GrDrawPDF tool(str_, false);
  tool.CreatePdfLibraryOut(wfile("e.pdf"));
  EXPECT_FALSE(tool.SaveToFile(wfile("e.pdf")));
  EXPECT_FALSE(exists(file("e.pdf")));
}

TEST_F(SaveTest, TheProcessLocaleStaysAsItWas) {
  // Copied into a string, since a later setlocale call may overwrite the text it returned.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // German numbers have a decimal comma, whereas PDF needs a point. A null answer means the locale
  // is missing and has changed nothing.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
  const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
  {
    ASSERT_TRUE(writePage("locale.pdf"));
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numeric);
  }
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numeric);
  // Restored before the part that needs qpdf, so that leaving the test there does not keep the
  // German locale in the process.
  std::setlocale(LC_ALL, before.c_str());
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf"), "qpdf");
  std::string output;
  // The check also reads the page written under the German locale, where a number with a comma
  // would be malformed.
  EXPECT_EQ(pdfwtest::RunTool("qpdf --check " + pdfwtest::Quote(file("locale.pdf")), &output), 0) << output;
}

}  // namespace
