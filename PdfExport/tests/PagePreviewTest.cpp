// The export dialogs' page preview: the paper fitted and centred in the
// window, the work area round it, the clip one pixel beyond the paper, the
// background by colour mode, and the tool's state kept.
#include "Utils/Convert/PagePreview.h"
#include "Utils/Convert/PdfPageUtils.h"

#include "support/ExportFixture.h"

#include <tarven/SysVars.h>

#include <algorithm>
#include <sstream>

namespace {

// Holds the document and the settings as members, so that they outlive the views the tests make
// from them.
class PagePreviewTest : public exporttest::ExportTest {
 protected:
  // The view of a 100 x 50 mm drawing at scale 1, cut to its extents.
  std::unique_ptr<PrView> view(OutColorType colorType) {
    // The sheet is 100 x 50 mm, so the paper has the proportions 2:1 on which the expected
    // rectangles below are based.
    doc_ = document(1, 100, 50);
    str_.m_doc = GetDocHost(doc_);
    str_.extScale = 1;
    str_.cutByFormat = true;
    str_.colorType = colorType;
    return PdfExportUtils::MakeView(nullptr, str_, BMPOutProjection(), 0);
  }
  // Picks the recorded calls that begin with the given word, in the order they were made.
  // Searching backwards from position 0 matches only at the very start of a call.
  static std::vector<std::string> starting(const std::vector<std::string>& calls, const std::string& start) {
    std::vector<std::string> out;
    for (const std::string& call : calls)
      if (call.rfind(start, 0) == 0)
        out.push_back(call);
    return out;
  }
  // Only its address is used, as a parent window that is not null.
  static int parent_;
  tvapi::ITarvenDocumentPtr doc_;
  PdfExportUtils::Data::PdfInitStruct str_;
};

int PagePreviewTest::parent_ = 0;

// The clip follows from the fit. In a window of 400 x 100 the height decides: the paper is 200 x
// 100, centred at x 100..300, and one pixel more on each side gives 99 -1 301 101. In 200 x 300
// the width decides, and the paper lies at y 100..200. Coordinates count from the window's own
// corner, so the offset 10, 20 of the first window does not appear.
TEST_F(PagePreviewTest, ThePaperIsFittedCentredAndClippedOnePixelBeyond) {
  const struct {
    LRect window;
    const char* clip;
    const char* begin;
  } kCases[] = {
      // Wider than the paper's 2:1: free space left and right.
      {{10, 20, 410, 120}, "clip 99 -1 301 101", "begin 0 0 400 100 mode=0"},
      // Taller: free space above and below, equally.
      {{0, 0, 200, 300}, "clip -1 99 201 201", "begin 0 0 200 300 mode=0"},
      // Exactly the paper's proportions.
      {{0, 0, 300, 150}, "clip -1 -1 301 151", "begin 0 0 300 150 mode=0"},
  };
  for (const auto& c : kCases) {
    std::unique_ptr<PrView> v = view(oct_ColorElm);
    PdfExportUtils::PagePreview preview;
    ASSERT_TRUE(preview.Create(&parent_, c.window));
    preview.SetView(v.get());
    preview.Update();
    const std::vector<std::string>& calls = preview.GetDrawTool()->Calls();
    std::ostringstream all;
    for (const std::string& call : calls)
      all << call << "\n";
    EXPECT_EQ(starting(calls, "clip"), std::vector<std::string>{c.clip}) << all.str();
    EXPECT_EQ(starting(calls, "begin").front(), c.begin) << all.str();
    // The drawing's lines lie on the paper, inside the clip.
    const LRect page = v->GetViewArea();
    std::size_t lines = 0;
    for (const std::string& line : starting(calls, "line ")) {
      // Skips the word "line " and reads five numbers. The first is not a coordinate and is left
      // unchecked; the other four are the two ends of the line.
      std::istringstream in(line.substr(5));
      int64_t n = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      in >> n >> x0 >> y0 >> x1 >> y1;
      // One pixel of tolerance, the same margin by which the clip exceeds the paper.
      for (int64_t x : {x0, x1})
        EXPECT_TRUE(x >= page.left - 1 && x <= page.right + 1) << line << " in " << c.clip;
      for (int64_t y : {y0, y1})
        EXPECT_TRUE(y >= page.top - 1 && y <= page.bottom + 1) << line << " in " << c.clip;
      ++lines;
    }
    // Without a minimum count the loop above would pass on a preview that drew no lines.
    EXPECT_GE(lines, 5u) << all.str();
    int mapW = 0, mapH = 0;
    v->GetPixelMapSize(mapW, mapH);
    EXPECT_EQ(mapW, 1);
    EXPECT_EQ(mapH, 1);
  }
}

// Checks the whole order of a paint: the base fill in the tool's own background, then between save
// and restore the view's colours, the grey work area and the clipped drawing, and last a separate
// pass in mode 1 that presents it.
TEST_F(PagePreviewTest, APaintDrawsThenPresentsAndGivesTheToolsStateBack) {
  std::unique_ptr<PrView> v = view(oct_ColorElm);
  PdfExportUtils::PagePreview preview;
  ASSERT_TRUE(preview.Create(&parent_, LRect{0, 0, 200, 100}));
  // An unusual background shows whether the tool gets its own colour back. The recording is
  // cleared afterwards, so these preparations do not appear among the expected calls.
  preview.GetDrawTool()->SetBkgColor(RGB(1, 2, 3));
  preview.GetDrawTool()->ClearCalls();
  preview.SetView(v.get());
  preview.Update();
  std::vector<std::string> calls = preview.GetDrawTool()->Calls();
  // Lines and texts depend on the drawing's content, so they are left out and only the frame of
  // the paint is compared.
  calls.erase(std::remove_if(calls.begin(), calls.end(),
                             [](const std::string& call) { return call.rfind("line ", 0) == 0 || call.rfind("text ", 0) == 0; }),
              calls.end());
  const std::vector<std::string> expected{
      "fill 0 0 200 100 0x030201 alpha=255",  // the base paint
      "save",
      "client 0 0 200 100",
      "bkg 0xFFFFFF",
      "bkg 0xFFFFFF",
      "begin 0 0 200 100 mode=0",
      "fill 0 0 200 100 0x808080 alpha=255",
      "clip -1 -1 201 101",
      "unclip",
      "end mode=0",
      "begin 0 0 200 100 mode=1",
      "end mode=1",
      "restore",
  };
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(preview.GetDrawTool()->GetBkgColor(), RGB(1, 2, 3));
  EXPECT_EQ(events("preview-invalidate class=PagePreview erase=1"), 1);
}

// Colours are recorded with blue in the highest byte: 33, 40, 48 is 0x21, 0x28, 0x30 and appears
// as 0x302821. Only the current colour scheme takes the work window's colour; the other two modes
// stay on white although that colour is set.
TEST_F(PagePreviewTest, TheColourSchemeModePaintsOnTheWorkWindowsColour) {
  SyVariables::GetVars().workWindowColor = RGB(33, 40, 48);
  const struct {
    OutColorType type;
    const char* background;
  } kCases[] = {{oct_CurrentColorScheme, "bkg 0x302821"}, {oct_ColorElm, "bkg 0xFFFFFF"}, {oct_BlackWhite, "bkg 0xFFFFFF"}};
  for (const auto& c : kCases) {
    std::unique_ptr<PrView> v = view(c.type);
    PdfExportUtils::PagePreview preview;
    ASSERT_TRUE(preview.Create(&parent_, LRect{0, 0, 200, 100}));
    preview.SetView(v.get());
    preview.Update();
    EXPECT_EQ(starting(preview.GetDrawTool()->Calls(), "bkg"), (std::vector<std::string>{c.background, c.background}))
        << c.type;
  }
  // The system variables are shared by the whole process, so the white is put back for the tests
  // that follow.
  SyVariables::GetVars().workWindowColor = 0xFFFFFF;
}

// Two different lacks. Without a parent there is no window, and an update does not even ask for a
// repaint. With a window but no view, the base fill is still painted, but no drawing pass begins
// between save and restore.
TEST_F(PagePreviewTest, WithoutAViewOrAWindowNothingIsPainted) {
  PdfExportUtils::PagePreview unmade;
  EXPECT_FALSE(unmade.Create(nullptr, LRect{0, 0, 200, 100}));
  EXPECT_EQ(unmade.Window(), nullptr);
  unmade.Update();
  EXPECT_EQ(events("preview-invalidate"), 0);

  PdfExportUtils::PagePreview empty;
  ASSERT_TRUE(empty.Create(&parent_, LRect{0, 0, 200, 100}));
  empty.GetDrawTool()->ClearCalls();
  empty.Update();
  EXPECT_EQ(empty.GetDrawTool()->Calls(),
            (std::vector<std::string>{"fill 0 0 200 100 0xFFFFFF alpha=255", "save", "restore"}));
}

// The constructor sets the flag and the destructor clears it. Create is not called here, so the
// mark does not depend on there being a window.
TEST_F(PagePreviewTest, APreviewMarksTheSystemVariablesForItsLife) {
  EXPECT_EQ(SyVariables::GetVars().previewFlag, 0);
  {
    PdfExportUtils::PagePreview preview;
    EXPECT_EQ(SyVariables::GetVars().previewFlag, 1);
  }
  EXPECT_EQ(SyVariables::GetVars().previewFlag, 0);
}

}  // namespace
