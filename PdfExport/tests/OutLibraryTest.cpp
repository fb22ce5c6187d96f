// The output library: the writer's errors, pages and their prescaling, pens
// sent once, simple primitives and saving.
#include "OutLibraryFixture.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

using pdfouttest::OutLibraryTest;

// One pair of writer codes and the full message it must produce.
struct ErrorTextCase {
  PDFW_STATUS code;
  PDFW_STATUS detail;
  const char* text;
};

// The detail is printed in hexadecimal without a 0x prefix, unlike the code. The last row passes
// 4189 in decimal to show this: 4189 is 0x105d, so the text ends in 105d.
const ErrorTextCase kErrorTexts[] = {
    {0x1050, 0, "pdfwlib error (code: 0x1050 detail: 0)."},
    {0x1025, 0x1f, "pdfwlib error (code: 0x1025 detail: 1f)."},
    {0x105D, 4189, "pdfwlib error (code: 0x105d detail: 105d)."},
};

// The text is checked twice, once from the formatter and once as carried by the exception. The
// handler must not return, so reaching the line after the call counts as a failure.
TEST(OutLibraryErrors, HandlerThrowsTheCodeAndDetailInHexadecimal) {
  for (const ErrorTextCase& c : kErrorTexts) {
    EXPECT_EQ(PdfOutDetail::ErrorText(c.code, c.detail), c.text);
    try {
      PdfOutDetail::ErrorHandler(c.code, c.detail, nullptr);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
}

// A page asked for in pixels at a resolution, and the prescaler, size in points and UserUnit
// expected of it.
struct PageCase {
  double w, h;
  int dpi;
  int prescaler;
  float width, height;  // points
  float userUnit;       // 0: none
};

// Points are pixels / dpi * 72 / prescaler: 40000 at 300 dpi is 9600 points, halved to 4800. At 72
// dpi the prescaler stays 1 and the longest side is held to 14400 with the proportions kept: 30000
// x 10000 becomes 14400 x 4800. UserUnit equals the prescaler in the rows with 2 and 4, but stays
// at 32 where the prescaler is 92.
const PageCase kPages[] = {
    {2480, 3508, 300, 1, 595.2f, 841.92f, 0},
    {40000, 30000, 300, 2, 4800, 3600, 2},
    {100000, 1000, 300, 4, 6000, 60, 4},
    {20000, 20000, 72, 1, 14400, 14400, 0},
    {30000, 10000, 72, 1, 14400, 4800, 0},
    {3000000, 40000, 7200, 92, 326.087f, 4.348f, 32},
};

// All rows add their pages to the same library, so the prescaler has to be worked out afresh for
// each page, going back to 1 after a page that needed 4.
TEST_F(OutLibraryTest, PagesArePrescaledAndFitTheLargestSide) {
  for (const PageCase& c : kPages) {
    ASSERT_TRUE(lib_->AddPage(c.w, c.h, c.dpi)) << c.w;
    EXPECT_EQ(lib_->Prescaler(), c.prescaler) << c.w;
    EXPECT_NEAR(PDFW_Page_GetWidth(lib_->Page()), c.width, 0.01) << c.w;
    EXPECT_NEAR(PDFW_Page_GetHeight(lib_->Page()), c.height, 0.01) << c.w;
    // The entry is looked up as a real number. A page without a UserUnit has no such entry at all,
    // so null is expected there and not a value of 1.
    auto* unit = static_cast<_PDFW_Real_Rec*>(
        PDFW_Dict_GetItem(lib_->Page(), "UserUnit", PDFW_OCLASS_REAL));
    if (c.userUnit == 0) {
      EXPECT_EQ(unit, nullptr) << c.w;
    } else {
      ASSERT_NE(unit, nullptr) << c.w;
      EXPECT_EQ(unit->value, c.userUnit) << c.w;
    }
    // Clears the writer's error status, so that nothing a page left there is carried into the next
    // row.
    PDFW_ResetError(lib_->Document());
  }
}

// The page has prescaler 2, so callers keep passing unscaled pixels and the library halves them:
// 40000, 30000 is written as 20000 15000 and width 3 as 1.5. The current position is held in the
// divided units too.
TEST_F(OutLibraryTest, PrescaledPageDividesEveryCoordinate) {
  page(40000, 30000, 300);
  std::vector<GkRect> none;
  lib_->MoveTo(0, 0);
  EXPECT_TRUE(lib_->LineTo(40000, 30000, none));
  EXPECT_NE(added().find("20000 15000 l"), std::string::npos);
  EXPECT_EQ(lib_->CurrentX(), 20000);
  ASSERT_TRUE(lib_->SetLineWidth(3));
  EXPECT_NE(added().find("1.5 w"), std::string::npos);
  // Asking for the same width again succeeds but writes nothing, because the library compares it
  // with the width already sent.
  ASSERT_TRUE(lib_->SetLineWidth(3));
  EXPECT_EQ(added(), "");
}

// 10 pixels at 300 dpi are only 2.4 points. After such a refusal the library has neither document
// nor page, and later drawing and saving calls must answer false instead of using them.
TEST_F(OutLibraryTest, PageTooSmallFreesTheDocumentAndNothingIsSaved) {
  EXPECT_FALSE(lib_->AddPage(10, 10, 300));
  EXPECT_EQ(lib_->Document(), nullptr);
  EXPECT_EQ(lib_->Page(), nullptr);
  std::vector<GkRect> none;
  EXPECT_FALSE(lib_->LineTo(5, 5, none));
  // The export must not be taken for written.
  const std::string path = dir_.file("never.pdf");
  EXPECT_FALSE(lib_->SaveU(std::wstring(path.begin(), path.end()).c_str()));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Colour parts of 0..255 are written as 0..1, so 255 becomes 1. Each setter remembers what it sent
// last and answers true without writing when the value is unchanged.
TEST_F(OutLibraryTest, ColoursAndDashesAreSentOnce) {
  page();
  EXPECT_TRUE(lib_->SetRGBFill(0, 0, 0));
  EXPECT_NE(added().find("0 0 0 rg"), std::string::npos);
  EXPECT_TRUE(lib_->SetRGBFill(0, 0, 0));
  EXPECT_EQ(added(), "");
  EXPECT_TRUE(lib_->SetRGBStroke(255, 0, 0));
  EXPECT_NE(added().find("1 0 0 RG"), std::string::npos);
  EXPECT_TRUE(lib_->SetRGBStroke(255, 0, 0));
  EXPECT_EQ(added(), "");

  // A dash number the library has no pattern for is refused.
  EXPECT_FALSE(lib_->SetDash(5));
  EXPECT_TRUE(lib_->SetDash(1));
  EXPECT_NE(added().find("[5 5 ] 0 d"), std::string::npos);
  EXPECT_TRUE(lib_->SetDash(1));
  EXPECT_EQ(added(), "");
  EXPECT_TRUE(lib_->SetDash(3));
  EXPECT_NE(added().find("[1 5 1 1 ] 0 d"), std::string::npos);
  // Dash 0 is the solid line. It has to be written as an empty pattern, since the dashes sent
  // before would otherwise stay in force.
  EXPECT_TRUE(lib_->SetDash(0));
  EXPECT_NE(added().find("[] 0 d"), std::string::npos);

  // A new page forgets the colours sent.
  page();
  // Every page has its own content stream with a fresh graphics state, so the same black must be
  // written again here.
  EXPECT_TRUE(lib_->SetRGBFill(0, 0, 0));
  EXPECT_NE(added().find("rg"), std::string::npos);
}

// With no MoveTo before it, the line starts at the library's initial position of -1000, -1000. The
// path ends in S, which strokes it open; the lower-case s after the rectangle closes the path
// first.
TEST_F(OutLibraryTest, OpenSegmentIsStrokedWithoutClosing) {
  page();
  int64_t oldX = 0, oldY = 0;
  std::vector<GkRect> none;
  EXPECT_TRUE(lib_->LineTo(100, 200, none));
  EXPECT_EQ(added(), "-1000 -1000 m\n100 200 l\nS\n");
  // The optional out parameters give the position before the move, here the end of the last line.
  // Moves write nothing themselves: the m operator comes with the next line.
  EXPECT_TRUE(lib_->MoveTo(7, 8, &oldX, &oldY));
  EXPECT_EQ(oldX, 100);
  EXPECT_EQ(oldY, 200);
  EXPECT_TRUE(lib_->MoveTo(9, 10));
  EXPECT_EQ(added(), "");
  EXPECT_TRUE(lib_->Rectangle(1, 2, 3, 4));
  EXPECT_NE(added().find("1 2 3 4 re\ns\n"), std::string::npos);
}

TEST_F(OutLibraryTest, CaughtWriterErrorLeavesTheDocumentUsable) {
  page();
  std::vector<GkRect> none;
  lib_->MoveTo(0, 0);
  // A width the writer refuses through the handler.
  EXPECT_TRUE(lib_->SetLineWidth(-10));
  // The error must be cleared once it is caught, since the same document is then drawn on and
  // saved.
  EXPECT_EQ(PDFW_GetError(lib_->Document()), 0u);
  EXPECT_TRUE(lib_->LineTo(10, 10, none));
  EXPECT_NE(added().find("10 10 l"), std::string::npos);
  const std::string path = save();
  EXPECT_TRUE(std::filesystem::exists(path));
}

// Both fills prescale the caller's points, fill and stroke in the colour at
// width 1.1 and give the page back its pens; the polygons are each a path of
// their own, the even-odd path one path of them all.
TEST_F(OutLibraryTest, FillsArePrescaledAndRestoreThePens) {
  using Polygons = std::vector<std::vector<GkCartPoint>>;
  // The lambdas capture nothing, so they convert to plain function pointers and both fills can run
  // through one test body.
  const struct {
    const char* name;
    bool (*fill)(PdfOutLibraryPDFW&, Polygons&);
    const char* painted;  // the closing and painting operators in order
  } cases[] = {
      {"polygons", [](PdfOutLibraryPDFW& lib, Polygons& p) { return lib.FillPolygons(p, 255, 255, 0); }, "h B h B"},
      {"even-odd path", [](PdfOutLibraryPDFW& lib, Polygons& p) { return lib.FillEvenOddPath(p, 255, 255, 0); },
       "h h B*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new library for each case, because a colour or width remembered from the previous case
    // would keep its operator out of the output being checked.
    lib_ = std::make_unique<PdfOutLibraryPDFW>(TAddPdfInfo{L"in.frw", L"out.pdf"});
    page(40000, 30000, 300);
    // A colour unlike the fill's own, so that the check for red 10/255 below proves the old colour
    // came back. Its operator is then dropped from what counts as added.
    lib_->SetRGBFill(10, 20, 30);
    added();
    // Built anew in each case because the fills change the caller's points in place: with
    // prescaler 2, the x of 400 is 200 afterwards.
    Polygons polygons = {{{0, 0}, {400, 0}, {400, 400}}, {{1000, 1000}, {2000, 1000}, {2000, 3000}}};
    EXPECT_TRUE(c.fill(*lib_, polygons));
    EXPECT_EQ(polygons[0][1].x, 200);
    const std::string drawn = added();
    EXPECT_NE(drawn.find("1 1 0 rg"), std::string::npos);
    EXPECT_NE(drawn.find("1.1 w"), std::string::npos);
    EXPECT_NE(drawn.find("200 0 l"), std::string::npos);
    // Reading word by word makes h, B and B* match only as whole operators. Two polygons give "h B
    // h B" when each is painted alone, and "h h B*" when one path holds both.
    std::istringstream words(drawn);
    std::string word, painted;
    while (words >> word)
      if (word == "h" || word == "B" || word == "B*")
        painted += (painted.empty() ? "" : " ") + word;
    EXPECT_EQ(painted, c.painted);
    const PDFW_RGBColor fill = PDFW_Page_GetRGBFill(lib_->Page());
    EXPECT_NEAR(fill.r, 10 / 255.0, 1e-6);
    EXPECT_EQ(PDFW_Page_GetLineCap(lib_->Page()), PDFW_ROUND_END);
    // An empty list is a success that must leave the page untouched, without even a colour or
    // width operator.
    Polygons empty;
    EXPECT_TRUE(c.fill(*lib_, empty));
    EXPECT_EQ(added(), "");
  }
}

// 2480 x 3508 pixels at 300 dpi are 595.2 x 841.92 points, which is A4. The second page swaps the
// sides, so each page must keep its own size.
TEST_F(OutLibraryTest, SavedFilePassesTheOutsideChecks) {
  page(2480, 3508, 300);
  std::vector<GkRect> none;
  lib_->MoveTo(100, 100);
  lib_->LineTo(2000, 3000, none);
  lib_->Ellipse(1000, 1000, 300, 200);
  page(3508, 2480, 300);
  lib_->Rectangle(100, 100, 500, 500);
  const std::string path = save();
  // Nothing here draws text, so saving must not have loaded a font.
  EXPECT_EQ(lib_->LoadedFontCount(), 0u);
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf"), "qpdf");
  run("qpdf --check " + pdfwtest::Quote(path));
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdfinfo"), "pdfinfo");
  const std::string info = run("pdfinfo -f 1 -l 2 " + pdfwtest::Quote(path));
  EXPECT_EQ(pdfouttest::InfoField(info, "PDF version"), "1.6") << info;
  EXPECT_EQ(pdfouttest::InfoField(info, "Pages"), "2") << info;
  EXPECT_EQ(pdfouttest::InfoField(info, "Page    1 size"), "595.2 x 841.92 pts (A4)") << info;
  EXPECT_EQ(pdfouttest::InfoField(info, "Page    2 size"), "841.92 x 595.2 pts (A4)") << info;
}

}  // namespace
