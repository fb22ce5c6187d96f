// The pipeline's document modes: parts lists and text documents written in
// their page layout and given back their view, model documents through the
// 3D scene, and the colour-scheme background.
#include "Utils/Convert/PdfConvert.h"
#include "Utils/Drawer/DevicePDF.h"
#include "Utils/Drawer/GrDrawPDF.h"

#include "support/ExportFixture.h"

#include <tarven/D3Document.h>
#include <u3d/IFXCOM.h>
#include <tarven/SpcDocPreviewInfo.h>
#include <tarven/SysVars.h>
#include <tarven/SystemPaths.h>
#include <tarven/TeEditDoc.h>

#include <filesystem>

namespace {

// A host over a document the host program does not open: text and model
// documents exist only where a test makes them.
class MadeHost : public IfDocPreviewInfo {
 public:
  // Holds the document by reference, so the document must outlive the host; the tests therefore
  // declare the document first. They pass 5 with a TeEditDoc and 4 with a D3Document.
  MadeHost(int type, TarvenDocument& document, GkRect gab) : m_type(type), m_document(document), m_gab(gab) {}
  int GetDocType() const override { return m_type; }
  std::wstring GetFileName() const override { return {}; }
  int GetPageCount() const override { return 1; }
  int GetFirstPageNumber() const override { return 0; }
  int GetCurrentPage() const override { return 0; }
  // Both extents calls answer with the fixed rectangle whatever the page or filter, so the size an
  // export works with comes from the test alone.
  GkRect GetDocumentGabarit(const GrFilter&, int, const ViewProjection*) const override { return m_gab; }
  GkRect CalcDocumentVisibleGab(int, const GrFilter&, bool) const override { return m_gab; }
  void SetDirtyGabarit(bool) override {}
  bool IsGraphic() const override { return false; }
  TarvenDocument& GetTarvenDocument() override { return m_document; }
  tvapi::ITarvenDocumentPtr GetApiDocument() const override { return nullptr; }
  void DrawPage(IDrawTool&, int, const GkMatrix&, double, OutColorType, const GrFilter&) const override {}
  void setPaperPenMode(double, bool, bool) override {}
  void setScreenPenMode() override {}
  bool IsPaperPenMode() const override { return false; }

 private:
  int m_type;
  TarvenDocument& m_document;
  GkRect m_gab;
};

class PipelineModesTest : public exporttest::ExportTest {
 protected:
  // Keeps the log's order, which the cases compare as well as the content. A line is added once
  // for each prefix it starts with, so the prefixes of one call must not overlap.
  static std::vector<std::string> logged(const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (const std::string& line : tvhost::Events())
      for (const std::string& prefix : prefixes)
        if (line.rfind(prefix, 0) == 0)
          out.push_back(line);
    return out;
  }
};

TEST_F(PipelineModesTest, PartsListsAndTextDocumentsAreWrittenInTheirPageLayoutAndGivenBack) {
  using Lines = std::vector<std::string>;
  enum Kind { kShownPartsList, kHiddenPartsList, kShownDrawing, kTextDocument };
  const struct {
    const char* name;
    Kind kind;
    bool laidOut;  // in page layout before the export
    // Lines logged while the scope is being made; `after` holds those logged when it ends.
    // Updating goes off before the layout switch and on again after the switch back. With laidOut
    // set, `after` has no switch back, as the page layout was there before.
    Lines during;
    Lines after;
  } kCases[] = {
      {"a shown parts list", kShownPartsList, false, {"spc-update on=0", "spc-page-layout on=1"},
       {"spc-page-layout on=0", "spc-update on=1"}},
      {"a parts list already in page layout", kShownPartsList, true, {"spc-update on=0", "spc-page-layout on=1"},
       {"spc-update on=1"}},
      {"a parts list in no window", kHiddenPartsList, false, {}, {}},
      {"a drawing", kShownDrawing, false, {}, {}},
      {"a text document", kTextDocument, false, {"text-update on=0", "text-page-mode on=1"},
       {"text-page-mode on=0", "text-update on=1"}},
      {"a text document in page mode", kTextDocument, true, {"text-update on=0", "text-page-mode on=1"},
       {"text-update on=1"}},
  };
  // Both families are collected in every case, so a parts list that touched the text switches, or
  // a drawing that touched either, would fail too.
  const Lines prefixes{"spc-", "text-"};
  for (const auto& c : kCases) {
    tvhost::Reset();
    // Made afresh for each case, even where a document from the application takes over the host
    // pointer below.
    TeEditDoc text;
    MadeHost textHost(5, text, GkRect(0, 0, 100, 100));
    IfDocPreviewInfo* host = &textHost;
    SpcViewObject* spc = nullptr;
    if (c.kind != kTextDocument) {
      tvapi::ITarvenDocumentPtr doc = GetTarvenApplication()->GetDocuments()->Add(
          c.kind == kShownDrawing ? tvapi::tvDocumentDrawing : tvapi::tvDocumentPartsList, c.kind != kHiddenPartsList);
      host = GetDocHost(doc);
      spc = dynamic_cast<SpcDocPreviewInfo*>(host)->GetSpcViewObject();
      // A view object exists only for the parts list that is shown. For the hidden list and the
      // drawing spc stays null, the state checks below are skipped, and the empty event lists do
      // the checking.
      EXPECT_EQ(spc != nullptr, c.kind == kShownPartsList) << c.name;
    }
    // The starting state is set before the log is emptied, so these switches are not taken for the
    // scope's own.
    if (c.laidOut) {
      if (spc)
        spc->SetPageLayoutView(true, false);
      text.SetPageMode(true);
    }
    tvhost::TakeEvents();
    {
      // The inner block ends the scope: its destructor runs at the closing brace, and what it logs
      // is compared with c.after.
      PageLayoutScope scope(*host);
      EXPECT_EQ(logged(prefixes), c.during) << c.name;
      if (spc) {
        EXPECT_TRUE(spc->IsPageLayoutView() && !spc->GetUpdateFlag()) << c.name;
      }
      if (c.kind == kTextDocument) {
        EXPECT_TRUE(text.IsPageMode() && !text.GetUpdateFlag()) << c.name;
      }
      // Drops the lines of the constructor, so that the check after the block sees only what
      // giving back the view logs.
      tvhost::TakeEvents();
    }
    EXPECT_EQ(logged(prefixes), c.after) << c.name;
    if (spc) {
      // The layout must equal what it was before, not simply be off: the list that began in page
      // layout keeps it, while updating is on again in both cases.
      EXPECT_TRUE(spc->IsPageLayoutView() == c.laidOut && spc->GetUpdateFlag()) << c.name;
    }
    if (c.kind == kTextDocument) {
      EXPECT_TRUE(text.IsPageMode() == c.laidOut && text.GetUpdateFlag()) << c.name;
    }
  }
}

TEST_F(PipelineModesTest, AnOpenPartsListIsSwitchedAroundTheWholeExport) {
  tvapi::ITarvenDocumentPtr doc = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentPartsList, true);
  // Saving gives the document the name by which PdfConvert is to find it open.
  ASSERT_TRUE(doc->SaveAs(wfile("list.frw")));
  tvhost::TakeEvents();
  // Open by its name: the open document is exported, in its page layout.
  EXPECT_FALSE(PdfConvert(wfile("list.frw"), wfile("list.pdf"), false, true));
  // Three lines are expected, with the message box between the two switches: the refusal is shown
  // while the list is still in page layout, and the view is given back although the export fails.
  const std::vector<std::string> lines = logged({"spc-page-layout", "messagebox"});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "spc-page-layout on=1");
  EXPECT_EQ(lines.back(), "spc-page-layout on=0");
  // An empty list is too small a raster.
  EXPECT_EQ(shown(113), 1);
  EXPECT_FALSE(dynamic_cast<SpcDocPreviewInfo*>(GetDocHost(doc))->GetSpcViewObject()->IsPageLayoutView());

  // Not open: it is exported as it opens, with no window and no switch.
  ASSERT_TRUE(doc->Close(tvapi::tdDoNotSaveChanges));
  tvhost::TakeEvents();
  EXPECT_FALSE(PdfConvert(wfile("list.frw"), wfile("list.pdf"), false, true));
  // The wider prefix takes in the update lines too, so neither the layout nor the updating of any
  // view was touched.
  EXPECT_TRUE(logged({"spc-"}).empty());
}

TEST_F(PipelineModesTest, AModelWithoutTheU3DRuntimeWritesNothingAndSaysSoOnce) {
  D3Document model(true);
  GkCube box;
  box.Include(GkCartPoint3D{0, 0, 0});
  box.Include(GkCartPoint3D{100, 80, 60});
  model.SetGabarit(box);
  // The rectangle is the 100 x 80 footprint of the box given to the model above.
  MadeHost host(4, model, GkRect(0, 0, 100, 80));
  auto& str = _str();
  str.m_doc = &host;
  str.pageDefinedFormat = true;
  str.docPage = GkRect(0, 0, 210, 297);
  str.extResolution = 100;
  str.extScale = 1;
  str.numPageArr = {0};
  // A copy, not a reference, so the values after the run can be compared with those from before
  // it.
  const SyVariables before = SyVariables::GetVars();
  const std::wstring temp = GetSystemTempPath();
  // Counts the entries of the temporary folder. The error_code overloads end the count on an error
  // instead of throwing.
  const auto tempFiles = [&temp] {
    std::size_t n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(temp, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
      ++n;
    return n;
  };
  const std::size_t tempBefore = tempFiles();
  // No SDK in U3D_LIBDIR and our own writer switched off.
  u3d::SetOwnWriterEnabled(false);
  // Called directly with the made host, since there is no open document or file name for
  // PdfConvert to look up.
  const bool written = RunConverter(wfile("model.pdf"), str, host, BMPOutProjection(), true);
  EXPECT_FALSE(written);
  EXPECT_FALSE(exists(file("model.pdf")));
  EXPECT_EQ(shown(108), 1);
  // The reserved temporary name is given back and leaves no file.
  EXPECT_EQ(events("unique-name"), 1);
  EXPECT_EQ(events("unique-release"), 1);
  EXPECT_EQ(tempFiles(), tempBefore);
  // Tarven's drawing variables and its suspension come back.
  EXPECT_EQ(SyVariables::GetVars().pixelsPerMmX, before.pixelsPerMmX);
  EXPECT_EQ(SyVariables::GetVars().outMode, before.outMode);
  EXPECT_EQ(SyVariables::GetVars().GetAccuracy(), before.GetAccuracy());
  EXPECT_TRUE(GetSyFileObserver().IsEnabled());
  // _str() is shared and outlives this test, while the host is a local; the pointer must not be
  // left behind.
  str.m_doc = nullptr;
}

TEST_F(PipelineModesTest, TheColourSchemeModeTakesTheWorkWindowsBackground) {
  // A global value, written back to white at the end of the test.
  SyVariables::GetVars().workWindowColor = RGB(20, 30, 40);
  const struct {
    OutColorType type;
    bool shown;
    // The window's colour is expected only when the colour scheme is asked for and the document is
    // shown; if either is missing, the background is white.
    COLORREF background;
  } kCases[] = {{oct_CurrentColorScheme, true, RGB(20, 30, 40)},
                {oct_CurrentColorScheme, false, 0xFFFFFF},
                {oct_ColorElm, true, 0xFFFFFF}};
  for (const auto& c : kCases) {
    tvapi::ITarvenDocumentPtr doc = document(1, 100, 50, tvapi::tvDocumentDrawing, c.shown);
    // A document in no window may fail to activate; a shown one must succeed.
    ASSERT_TRUE(doc->Activate() || !c.shown);
    PdfExportUtils::Data::PdfInitStruct str;
    str.m_doc = GetDocHost(doc);
    str.colorType = c.type;
    str.extScale = 1;
    str.extResolution = 100;
    str.numPageArr = {0};
    GrDrawPDF tool(str, true);
    DevicePDF device(tool);
    // A colour none of the cases expects, so a match afterwards proves that DocumentOut set the
    // background itself.
    tool.SetBkgColor(RGB(1, 1, 1));
    EXPECT_TRUE(DocumentOut(device, tool, str, *str.m_doc, BMPOutProjection(), wfile("bkg.pdf"))) << c.type;
    EXPECT_EQ(tool.GetBkgColor(), c.background) << c.type << " " << c.shown;
    ASSERT_TRUE(doc->Close(tvapi::tdDoNotSaveChanges));
  }
  SyVariables::GetVars().workWindowColor = 0xFFFFFF;
}

}  // namespace
