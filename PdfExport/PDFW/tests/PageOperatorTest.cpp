// The content operators: the line each writes, the graphics modes each is
// allowed in, operand checks that write nothing, the state they keep, the
// shapes, images, content streams and page transitions.
#include "support/PdfwTestSupport.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Op = std::function<PDFW_STATUS(PDFW_Page)>;

// Base of the suites here. The tests run operators on page_ and compare Content(), the text of the
// current content stream, and Raised(), the codes the error handler logged. Raised() also empties
// the log, so each call covers what came since the last one.
class PageOperatorTest : public pdfwtest::PageFixture {
 protected:
  // What `op` appends to the content.
  std::string Wrote(const Op& op, PDFW_STATUS* status = nullptr) {
    // Compares the content before and after the call. With "BT\n" before and "BT\n1.5 w\n" after,
    // the result is "1.5 w\n".
    const std::string before = Content();
    const PDFW_STATUS ret = op(page_);
    if (status)
      *status = ret;
    // A new content stream starts empty.
    const std::string after = Content();
    // If the old text is no longer the beginning, the page has moved on to another stream, and
    // what that holds is returned whole.
    return after.compare(0, before.size(), before) == 0 ? after.substr(before.size()) : after;
  }
  // The page's internal record, for state the tests read or change directly, such as cur_pos, the
  // graphics state and the current content stream.
  PDFW_PageAttr Attr() { return static_cast<PDFW_PageAttr>(page_->attr); }
  // A fresh document and page.
  void Renew() {
    // Runs the fixture's own steps by hand. Handles taken from the earlier document are dead
    // afterwards; page_ and pdf_ are the new ones.
    TearDown();
    SetUp();
  }
};

// Puts a page into one graphics mode.
enum class Mode { kPage, kPath, kText, kClip };

// Expects a page in page description mode and uses the operators themselves to switch. What they
// write, such as "1 1 m\n", is already in the content when Wrote takes its first copy, so it does
// not show in the result.
void Enter(PDFW_Page page, Mode mode) {
  switch (mode) {
    case Mode::kPage:
      break;
    case Mode::kPath:
      PDFW_Page_MoveTo(page, 1, 1);
      break;
    case Mode::kText:
      PDFW_Page_BeginText(page);
      break;
    case Mode::kClip:
      // Clip is refused outside a path, so a path has to be started first.
      PDFW_Page_MoveTo(page, 1, 1);
      PDFW_Page_Clip(page);
      break;
  }
}

// One operator run that must succeed: `op` is called in `mode`, has to append exactly `line` and
// has to leave the page in `mode_after`.
struct LineCase {
  const char* name;
  Mode mode;
  Op op;
  const char* line;
  // A PDFW_GMODE value as PDFW_Page_GetGMode returns it, not a Mode.
  PDFW_UINT16 mode_after;
};

// Short names that keep the tables readable. Each is a separate bit, so kModes can join several
// with | and the test can pick one out with &.
const PDFW_UINT16 kP = PDFW_GMODE_PAGE_DESCRIPTION, kPa = PDFW_GMODE_PATH_OBJECT,
                  kT = PDFW_GMODE_TEXT_OBJECT, kC = PDFW_GMODE_CLIPPING_PATH;
const PDFW_UINT16 kDash[] = {3, 7};
const PDFW_UINT16 kDashOne[] = {5};
// Eight elements are the longest pattern accepted; the range cases below show nine and ten being
// refused.
const PDFW_UINT16 kDashEight[] = {1, 2, 3, 4, 5, 6, 7, 8};

// The expected text fixes the number format too: no trailing zeros, at most five decimals
// (0.33333334 gives 0.33333) and a limit of 32767, to which 1e6 is cut. A dash array has a space
// after each element, the last included, as in "[3 7 ] 2 d". Painting operators lead from a path
// or clip back to the page, while Clip and Eoclip lead from a path into clipping mode.
const LineCase kLines[] = {
    {"LineWidthZero", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetLineWidth(p, 0); }, "0 w\n", kP},
    {"LineWidthInText", Mode::kText, [](PDFW_Page p) { return PDFW_Page_SetLineWidth(p, 1.5f); }, "1.5 w\n", kT},
    {"LineCap", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetLineCap(p, PDFW_ROUND_END); }, "1 J\n", kP},
    {"LineJoin", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetLineJoin(p, PDFW_BEVEL_JOIN); }, "2 j\n", kP},
    {"MiterLimit", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetMiterLimit(p, 4); }, "4 M\n", kP},
    {"Flat", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetFlat(p, 50); }, "50 i\n", kP},
    {"DashTwo", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetDash(p, kDash, 2, 2); }, "[3 7 ] 2 d\n", kP},
    {"DashOne", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetDash(p, kDashOne, 1, 0); }, "[5 ] 0 d\n", kP},
    {"DashEight", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetDash(p, kDashEight, 8, 1); },
     "[1 2 3 4 5 6 7 8 ] 1 d\n", kP},
    {"DashSolid", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetDash(p, nullptr, 0, 0); }, "[] 0 d\n", kP},
    {"Concat", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_Concat(p, 2, 0, 0, 2, 10, 20); },
     "2 0 0 2 10 20 cm\n", kP},
    {"GSave", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_GSave(p); }, "q\n", kP},
    {"MoveTo", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_MoveTo(p, 1.5f, 2); }, "1.5 2 m\n", kPa},
    {"MoveToClamped", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_MoveTo(p, 1e6f, 0.33333334f); },
     "32767 0.33333 m\n", kPa},
    {"LineTo", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_LineTo(p, 3, 4); }, "3 4 l\n", kPa},
    {"CurveTo", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_CurveTo(p, 1, 2, 3, 4, 5, 6); },
     "1 2 3 4 5 6 c\n", kPa},
    {"CurveTo2", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_CurveTo2(p, 3, 4, 5, 6); }, "3 4 5 6 v\n", kPa},
    {"CurveTo3", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_CurveTo3(p, 1, 2, 5, 6); }, "1 2 5 6 y\n", kPa},
    {"ClosePath", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_ClosePath(p); }, "h\n", kPa},
    {"Rectangle", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_Rectangle(p, 1, 2, 3.25f, 4); },
     "1 2 3.25 4 re\n", kPa},
    {"Stroke", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_Stroke(p); }, "S\n", kP},
    {"ClosePathStroke", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_ClosePathStroke(p); }, "s\n", kP},
    {"Fill", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_Fill(p); }, "f\n", kP},
    {"Eofill", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_Eofill(p); }, "f*\n", kP},
    {"FillStroke", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_FillStroke(p); }, "B\n", kP},
    {"EofillStroke", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_EofillStroke(p); }, "B*\n", kP},
    {"ClosePathFillStroke", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_ClosePathFillStroke(p); }, "b\n", kP},
    {"ClosePathEofillStroke", Mode::kClip, [](PDFW_Page p) { return PDFW_Page_ClosePathEofillStroke(p); },
     "b*\n", kP},
    {"EndPathAfterClip", Mode::kClip, [](PDFW_Page p) { return PDFW_Page_EndPath(p); }, "n\n", kP},
    {"Clip", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_Clip(p); }, "W\n", kC},
    {"Eoclip", Mode::kPath, [](PDFW_Page p) { return PDFW_Page_Eoclip(p); }, "W*\n", kC},
    {"BeginText", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_BeginText(p); }, "BT\n", kT},
    {"EndText", Mode::kText, [](PDFW_Page p) { return PDFW_Page_EndText(p); }, "ET\n", kP},
    {"GrayFill", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetGrayFill(p, 0.5f); }, "0.5 g\n", kP},
    {"GrayStroke", Mode::kText, [](PDFW_Page p) { return PDFW_Page_SetGrayStroke(p, 1); }, "1 G\n", kT},
    {"RGBFill", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetRGBFill(p, 1, 0.5f, 0); }, "1 0.5 0 rg\n", kP},
    {"RGBStroke", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetRGBStroke(p, 0, 0, 1); }, "0 0 1 RG\n", kP},
    {"CMYKFill", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetCMYKFill(p, 0.1f, 0.2f, 0.3f, 0.4f); },
     "0.1 0.2 0.3 0.4 k\n", kP},
    {"CMYKStroke", Mode::kPage, [](PDFW_Page p) { return PDFW_Page_SetCMYKStroke(p, 0, 0, 0, 1); },
     "0 0 0 1 K\n", kP},
};

// Fixture of the tests that run one row of kLines each.
class OperatorLineTest : public PageOperatorTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(OperatorLineTest, WritesItsLineAndEntersItsMode) {
  Enter(page_, GetParam().mode);
  PDFW_STATUS status = 1;
  EXPECT_EQ(Wrote(GetParam().op, &status), GetParam().line);
  EXPECT_EQ(status, PDFW_OK);
  EXPECT_EQ(PDFW_Page_GetGMode(page_), GetParam().mode_after);
  // Also shows that the operators called by Enter went through without an error.
  EXPECT_TRUE(Raised().empty());
}

INSTANTIATE_TEST_SUITE_P(Operators, OperatorLineTest, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// Every operator against every mode: refused ones raise 0x1051 and write
// nothing.
struct ModeCase {
  const char* name;
  Op op;
  // The modes in which the operator runs, as PDFW_GMODE bits joined with |.
  PDFW_UINT16 allowed;
};

// The operands are valid, so a refusal comes from the mode alone. Settings such as line width and
// colour are allowed on the page and in text, but not between the start of a path and its
// painting. Paths are started on the page or extended while open, and are painted from a path or
// after a clip.
const ModeCase kModes[] = {
    {"SetLineWidth", [](PDFW_Page p) { return PDFW_Page_SetLineWidth(p, 2); }, kP | kT},
    {"SetDash", [](PDFW_Page p) { return PDFW_Page_SetDash(p, kDash, 2, 0); }, kP | kT},
    {"GSave", [](PDFW_Page p) { return PDFW_Page_GSave(p); }, kP},
    {"Concat", [](PDFW_Page p) { return PDFW_Page_Concat(p, 1, 0, 0, 1, 0, 0); }, kP},
    {"MoveTo", [](PDFW_Page p) { return PDFW_Page_MoveTo(p, 1, 2); }, kP | kPa},
    {"LineTo", [](PDFW_Page p) { return PDFW_Page_LineTo(p, 1, 2); }, kPa},
    {"CurveTo", [](PDFW_Page p) { return PDFW_Page_CurveTo(p, 1, 2, 3, 4, 5, 6); }, kPa},
    {"Rectangle", [](PDFW_Page p) { return PDFW_Page_Rectangle(p, 1, 2, 3, 4); }, kP | kPa},
    {"Circle", [](PDFW_Page p) { return PDFW_Page_Circle(p, 10, 10, 5); }, kP | kPa},
    {"Arc", [](PDFW_Page p) { return PDFW_Page_Arc(p, 10, 10, 5, 0, 45); }, kP | kPa},
    {"Stroke", [](PDFW_Page p) { return PDFW_Page_Stroke(p); }, kPa | kC},
    {"EndPath", [](PDFW_Page p) { return PDFW_Page_EndPath(p); }, kPa | kC},
    {"Clip", [](PDFW_Page p) { return PDFW_Page_Clip(p); }, kPa},
    {"BeginText", [](PDFW_Page p) { return PDFW_Page_BeginText(p); }, kP},
    {"EndText", [](PDFW_Page p) { return PDFW_Page_EndText(p); }, kT},
    {"SetRGBFill", [](PDFW_Page p) { return PDFW_Page_SetRGBFill(p, 1, 0, 0); }, kP | kT},
    {"NewContentStream", [](PDFW_Page p) { return PDFW_Page_New_Content_Stream(p, nullptr); }, kP | kT},
};

class OperatorModeTest : public PageOperatorTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(OperatorModeTest, RunsOnlyInItsModes) {
  // Pairs the way into each mode with the bit that stands for it in `allowed`.
  const std::pair<Mode, PDFW_UINT16> modes[] = {
      {Mode::kPage, kP}, {Mode::kPath, kPa}, {Mode::kText, kT}, {Mode::kClip, kC}};
  for (const auto& [mode, bit] : modes) {
    // Each mode needs a fresh document: a refused operator leaves its error set, which would stop
    // the next one, and an accepted one may have changed the mode.
    Renew();
    Enter(page_, mode);
    const PDFW_UINT16 before = PDFW_Page_GetGMode(page_);
    PDFW_STATUS status = 0;
    const std::string wrote = Wrote(GetParam().op, &status);
    // For BeginText `allowed` is kP, so the page round takes this branch and the path, text and
    // clip rounds take the other.
    if (GetParam().allowed & bit) {
      EXPECT_EQ(status, PDFW_OK) << "mode " << bit;
      EXPECT_TRUE(Raised().empty()) << "mode " << bit;
    } else {
      EXPECT_EQ(status, PDFW_ERR_GRAPHICS_MODE) << "mode " << bit;
      // Exactly one code: a refusal is reported once, also by Circle and Arc, which write several
      // lines when they run.
      EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_GRAPHICS_MODE}) << "mode " << bit;
      // For operators of several lines this means that the mode is checked before the first line
      // goes out.
      EXPECT_EQ(wrote, "") << "mode " << bit;
      EXPECT_EQ(PDFW_Page_GetGMode(page_), before) << "mode " << bit;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Operators, OperatorModeTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// Operands out of range: the code is raised, nothing is written and the
// state stays.
struct RangeCase {
  const char* name;
  Op op;
  PDFW_STATUS code;
  PDFW_STATUS detail;
};

// An odd number of elements is refused, apart from the single element that kDashOne shows to be
// accepted.
const PDFW_UINT16 kDashThree[] = {1, 2, 3};
const PDFW_UINT16 kDashNine[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
// An even count, so the refusal comes from the length and not from the check for odd counts, which
// nine would fail as well.
const PDFW_UINT16 kDashTen[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// The bad element comes second here and first in kDashZero, so the check has to look at both
// places.
const PDFW_UINT16 kDashTooLong[] = {3, 101};
const PDFW_UINT16 kDashZero[] = {0, 4};

// The detail is the offending value where that is a whole number: cap 3, join 7, count 9, element
// 101. For real operands such as a width of -1 or a flatness of 100.5 it is 0. Without a pattern
// it is the phase: 3 when the count is 0, and 4 when two elements are announced but none are
// given.
const RangeCase kRanges[] = {
    {"NegativeLineWidth", [](PDFW_Page p) { return PDFW_Page_SetLineWidth(p, -1); }, 0x1056, 0},
    {"LineCapAbove2", [](PDFW_Page p) { return PDFW_Page_SetLineCap(p, static_cast<PDFW_LineCap>(3)); }, 0x1056, 3},
    {"LineJoinAbove2", [](PDFW_Page p) { return PDFW_Page_SetLineJoin(p, static_cast<PDFW_LineJoin>(7)); }, 0x1056, 7},
    {"MiterLimitBelow1", [](PDFW_Page p) { return PDFW_Page_SetMiterLimit(p, 0.5f); }, 0x1056, 0},
    {"FlatAbove100", [](PDFW_Page p) { return PDFW_Page_SetFlat(p, 100.5f); }, 0x1056, 0},
    {"RGBAboveOne", [](PDFW_Page p) { return PDFW_Page_SetRGBFill(p, 1, 0.5f, 1.0001f); }, 0x1056, 0},
    {"GrayBelowZero", [](PDFW_Page p) { return PDFW_Page_SetGrayStroke(p, -0.01f); }, 0x1056, 0},
    {"CMYKAboveOne", [](PDFW_Page p) { return PDFW_Page_SetCMYKFill(p, 0, 0, 0, 2); }, 0x1056, 0},
    {"DashOdd", [](PDFW_Page p) { return PDFW_Page_SetDash(p, kDashThree, 3, 0); }, 0x1048, 3},
    {"DashNine", [](PDFW_Page p) { return PDFW_Page_SetDash(p, kDashNine, 9, 0); }, 0x1048, 9},
    {"DashTenBeyondTheState", [](PDFW_Page p) { return PDFW_Page_SetDash(p, kDashTen, 10, 0); }, 0x1048, 10},
    {"DashElementAbove100", [](PDFW_Page p) { return PDFW_Page_SetDash(p, kDashTooLong, 2, 0); }, 0x1056, 101},
    {"DashElementZero", [](PDFW_Page p) { return PDFW_Page_SetDash(p, kDashZero, 2, 0); }, 0x1056, 0},
    {"DashPhaseWithoutPattern", [](PDFW_Page p) { return PDFW_Page_SetDash(p, nullptr, 0, 3); }, 0x1056, 3},
    {"DashPatternMissing", [](PDFW_Page p) { return PDFW_Page_SetDash(p, nullptr, 2, 4); }, 0x1039, 4},
    {"ArcFullTurn", [](PDFW_Page p) { return PDFW_Page_Arc(p, 10, 10, 5, 0, 360); }, 0x1056, 0},
    {"RestoreBaseState", [](PDFW_Page p) { return PDFW_Page_GRestore(p); }, 0x104C, 0},
};

class OperandRangeTest : public PageOperatorTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(OperandRangeTest, IsRefusedWithoutWriting) {
  // A pattern unlike a new page's state, so that a refused SetDash that still stored part of its
  // operands would be noticed below.
  const PDFW_UINT16 dash[] = {9, 9};
  ASSERT_EQ(PDFW_Page_SetDash(page_, dash, 2, 1), PDFW_OK);
  // A copy, not a reference: the operator works on the record itself, and a reference would show
  // the same values before and after.
  const _PDFW_GState_Rec before = *Attr()->gstate;
  PDFW_STATUS status = 0;
  EXPECT_EQ(Wrote(GetParam().op, &status), "");
  EXPECT_EQ(status, GetParam().code);
  // ASSERT, because the lines below read calls[0].
  ASSERT_EQ(log_.calls.size(), 1u);
  EXPECT_EQ(log_.calls[0].code, GetParam().code);
  EXPECT_EQ(log_.calls[0].detail, GetParam().detail);
  const _PDFW_GState_Rec& after = *Attr()->gstate;
  EXPECT_EQ(after.line_width, before.line_width);
  EXPECT_EQ(after.miter_limit, before.miter_limit);
  // Still the [9 9] pattern with phase 1 set at the start of the test.
  EXPECT_EQ(after.dash_mode.num_ptn, 2u);
  EXPECT_EQ(after.dash_mode.ptn[0], 9);
  EXPECT_EQ(after.dash_mode.phase, 1u);
  EXPECT_EQ(after.cs_fill, before.cs_fill);
  EXPECT_EQ(PDFW_Page_GetGMode(page_), PDFW_GMODE_PAGE_DESCRIPTION);
}

INSTANTIATE_TEST_SUITE_P(Operands, OperandRangeTest, ::testing::ValuesIn(kRanges),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST_F(PageOperatorTest, NullAndForeignHandlesAreNotPages) {
  // A null handle and an object of another kind get different codes. Both are just returned: the
  // error handler is not called, which the last check shows.
  EXPECT_EQ(PDFW_Page_MoveTo(nullptr, 1, 1), PDFW_ERR_INVALID_OBJECT);
  EXPECT_EQ(PDFW_Page_Stroke(pdf_->catalog), PDFW_ERR_INVALID_PAGE);
  EXPECT_TRUE(Raised().empty());
}

TEST_F(PageOperatorTest, PathStateFollowsTheOperators) {
  // LineTo needs an open path. The refusal leaves the error set on purpose, for the check that a
  // valid MoveTo then gets the same code back.
  ASSERT_EQ(PDFW_Page_LineTo(page_, 1, 1), PDFW_ERR_GRAPHICS_MODE);
  EXPECT_EQ(Content(), "");
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_GRAPHICS_MODE});
  // A raised error stops every write until it is reset.
  EXPECT_EQ(PDFW_Page_MoveTo(page_, 10, 20), PDFW_ERR_GRAPHICS_MODE);
  // Without the reset the operators below would write nothing.
  PDFW_ResetError(pdf_);
  PDFW_Page_MoveTo(page_, 10, 20);
  PDFW_Page_LineTo(page_, 30, 40);
  EXPECT_EQ(PDFW_Page_GetCurrentPos(page_).x, 30);
  PDFW_Page_ClosePath(page_);
  // Closing moves the current point from (30, 40) back to the start of the subpath, (10, 20).
  EXPECT_EQ(PDFW_Page_GetCurrentPos(page_).x, 10);
  EXPECT_EQ(PDFW_Page_GetCurrentPos(page_).y, 20);
  PDFW_Page_Stroke(page_);
  EXPECT_EQ(Content(), "10 20 m\n30 40 l\nh\nS\n");
  EXPECT_EQ(PDFW_Page_GetGMode(page_), PDFW_GMODE_PAGE_DESCRIPTION);
  // Painting ends the path, and the current point goes back to (0, 0) with it.
  EXPECT_EQ(Attr()->cur_pos.x, 0);
  EXPECT_EQ(Attr()->cur_pos.y, 0);
}

TEST_F(PageOperatorTest, ConcatMultipliesTheMatrix) {
  PDFW_Page_Concat(page_, 2, 0, 0, 2, 10, 20);
  PDFW_TransMatrix m = PDFW_Page_GetTransMatrix(page_);
  EXPECT_EQ(m.a, 2);
  EXPECT_EQ(m.d, 2);
  EXPECT_EQ(m.x, 10);
  EXPECT_EQ(m.y, 20);
  // The new matrix is applied on top of the one in force. The scale becomes 2 * 2 = 4, and the
  // offset is scaled before it is added: x is 2 * 10 + 10 = 30 and y is 2 * 20 + 20 = 60.
  PDFW_Page_Concat(page_, 2, 0, 0, 2, 10, 20);
  m = PDFW_Page_GetTransMatrix(page_);
  EXPECT_EQ(m.a, 4);
  EXPECT_EQ(m.b, 0);
  EXPECT_EQ(m.c, 0);
  EXPECT_EQ(m.d, 4);
  EXPECT_EQ(m.x, 30);
  EXPECT_EQ(m.y, 60);
}

TEST_F(PageOperatorTest, StateStackHoldsTwentyEightLevels) {
  // The base state counts as level 1, so 27 saves reach 28 and the next one is refused.
  EXPECT_EQ(PDFW_Page_GetGStateDepth(page_), 1u);
  PDFW_Page_SetLineWidth(page_, 3);
  for (int i = 0; i < 27; ++i)
    ASSERT_EQ(PDFW_Page_GSave(page_), PDFW_OK) << i;
  EXPECT_EQ(PDFW_Page_GetGStateDepth(page_), 28u);
  // Every level copies the one below.
  EXPECT_EQ(PDFW_Page_GetLineWidth(page_), 3);
  // Compared after the refusal, as a q without a saved state behind it would leave the saves and
  // restores in the file unbalanced.
  const std::string before = Content();
  EXPECT_EQ(PDFW_Page_GSave(page_), PDFW_ERR_GSTATE_TOO_DEEP);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_GSTATE_TOO_DEEP});
  PDFW_ResetError(pdf_);
  EXPECT_EQ(Content(), before);
  // Changes the top level alone. The restore drops it, and the width of 3 from level 27 is in
  // force again.
  PDFW_Page_SetLineWidth(page_, 5);
  ASSERT_EQ(PDFW_Page_GRestore(page_), PDFW_OK);
  EXPECT_EQ(PDFW_Page_GetLineWidth(page_), 3);
  EXPECT_EQ(PDFW_Page_GetGStateDepth(page_), 27u);
}

TEST_F(PageOperatorTest, ColourQueriesFollowTheColourSpace) {
  // A colour query answers for its own colour space and gives zeros while another one is in force;
  // fill and stroke each keep their own space and colour. The exact comparisons hold because the
  // values are stored unrounded.
  PDFW_Page_SetRGBFill(page_, 1, 0.5f, 0.25f);
  EXPECT_EQ(PDFW_Page_GetRGBFill(page_).g, 0.5f);
  EXPECT_EQ(PDFW_Page_GetFillingColorSpace(page_), PDFW_CS_DEVICE_RGB);
  PDFW_Page_SetGrayFill(page_, 0.75f);
  const PDFW_RGBColor rgb = PDFW_Page_GetRGBFill(page_);
  // Components are never negative, so a sum of 0 means that all three are 0. The RGB fill set
  // before is not reported once gray has replaced it.
  EXPECT_EQ(rgb.r + rgb.g + rgb.b, 0);
  EXPECT_EQ(PDFW_Page_GetGrayFill(page_), 0.75f);
  PDFW_Page_SetCMYKStroke(page_, 0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_EQ(PDFW_Page_GetCMYKStroke(page_).k, 0.4f);
  EXPECT_EQ(PDFW_Page_GetStrokingColorSpace(page_), PDFW_CS_DEVICE_CMYK);
  EXPECT_EQ(PDFW_Page_GetGrayStroke(page_), 0);
  const PDFW_UINT16 dash[] = {3, 7};
  PDFW_Page_SetDash(page_, dash, 2, 2);
  const PDFW_DashMode mode = PDFW_Page_GetDash(page_);
  EXPECT_EQ(mode.num_ptn, 2u);
  EXPECT_EQ(mode.ptn[1], 7);
  // Places behind the pattern's two elements read as 0.
  EXPECT_EQ(mode.ptn[2], 0);
  EXPECT_EQ(mode.phase, 2u);
}

TEST_F(PageOperatorTest, CircleIsFourQuartersFromTheLeft) {
  // The path starts at the left, (90, 100), and goes by way of the top, right and bottom back to
  // it. The control points lie 0.552 times the radius from the end points, measured along an axis:
  // 10 * 0.552 = 5.52 gives 105.52 and 94.48.
  ASSERT_EQ(PDFW_Page_Circle(page_, 100, 100, 10), PDFW_OK);
  EXPECT_EQ(Content(),
            "90 100 m\n"
            "90 105.52 94.48 110 100 110 c\n"
            "105.52 110 110 105.52 110 100 c\n"
            "110 94.48 105.52 90 100 90 c\n"
            "94.48 90 90 94.48 90 100 c\n");
  // The circle neither closes nor paints its path, so the caller can still add to it and then
  // choose how to paint.
  EXPECT_EQ(PDFW_Page_GetGMode(page_), PDFW_GMODE_PATH_OBJECT);
  EXPECT_EQ(PDFW_Page_GetCurrentPos(page_).x, 90);
  // str_pos is where the subpath began, the point a ClosePath would return to.
  EXPECT_EQ(Attr()->str_pos.x, 90);
}

TEST_F(PageOperatorTest, EllipseScalesEachAxis) {
  // The factor 0.552 is applied to each radius by itself: 20 gives 11.04 across and 10 gives 5.52
  // upwards.
  ASSERT_EQ(PDFW_Page_Ellipse(page_, 0, 0, 20, 10), PDFW_OK);
  EXPECT_EQ(Content(),
            "-20 0 m\n"
            "-20 5.52 -11.04 10 0 10 c\n"
            "11.04 10 20 5.52 20 0 c\n"
            "20 -5.52 11.04 -10 0 -10 c\n"
            "-11.04 -10 -20 -5.52 -20 0 c\n");
}

// The numbers of a content line, without its operator.
std::vector<double> Numbers(const std::string& line) {
  // Words with other characters, such as the operator, are skipped because std::stod would throw
  // on them. "100 110 m" gives 100 and 110.
  std::vector<double> values;
  std::istringstream in(line);
  for (std::string word; in >> word;)
    if (word.find_first_not_of("-0123456789.") == std::string::npos)
      values.push_back(std::stod(word));
  return values;
}

std::vector<std::string> Lines(const std::string& text) {
  // Counts text that ends in a newline, so content of two full lines gives two entries and no
  // empty third one.
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST_F(PageOperatorTest, ArcSegmentsOfAtMostAQuarter) {
  ASSERT_EQ(PDFW_Page_Arc(page_, 100, 100, 10, 0, 90), PDFW_OK);
  std::vector<std::string> lines = Lines(Content());
  // A quarter needs one curve: the move to its start and the curve itself.
  ASSERT_EQ(lines.size(), 2u);
  // 0 points up, 90 to the right (within what pi as a float gives).
  EXPECT_EQ(lines[0].substr(lines[0].size() - 2), " m");
  std::vector<double> start = Numbers(lines[0]);
  ASSERT_EQ(start.size(), 2u);
  // The angle runs clockwise from the top, so with centre (100, 100) and radius 10, 0 degrees is
  // (100, 110) and 90 degrees is (110, 100).
  EXPECT_NEAR(start[0], 100, 1e-4);
  EXPECT_NEAR(start[1], 110, 1e-4);
  std::vector<double> curve = Numbers(lines[1]);
  ASSERT_EQ(curve.size(), 6u);
  EXPECT_NEAR(curve[4], 110, 1e-4);
  EXPECT_NEAR(curve[5], 100, 1e-4);
  EXPECT_NEAR(PDFW_Page_GetCurrentPos(page_).x, 110, 1e-4);

  // In an open path the arc continues it with a line.
  ASSERT_EQ(PDFW_Page_Arc(page_, 100, 100, 10, 0, 180), PDFW_OK);
  lines = Lines(Content());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].substr(lines[2].size() - 2), " l");
  EXPECT_NEAR(Numbers(lines[2])[1], 110, 1e-4);
  curve = Numbers(lines[4]);
  ASSERT_EQ(curve.size(), 6u);
  EXPECT_NEAR(curve[4], 100, 1e-4);
  EXPECT_NEAR(curve[5], 90, 1e-4);

  // Without a new page the next arc would join the open path and begin with a line instead of a
  // move.
  Renew();
  PDFW_Page_Arc(page_, 50, 50, 20, -90, 0);
  const std::string negative = Content();
  Renew();
  PDFW_Page_Arc(page_, 50, 50, 20, 270, 360);
  // Negative angles count as a full turn more, so -90 to 0 and 270 to 360 write the very same
  // text.
  EXPECT_EQ(Content(), negative);
  Renew();
  // 290 degrees do not fit into three quarters, so there are four curves after the move: five
  // lines.
  PDFW_Page_Arc(page_, 50, 50, 20, 10, 300);
  EXPECT_EQ(Lines(Content()).size(), 5u);
}

TEST_F(PageOperatorTest, DrawImagePlacesTheImageInSavedState) {
  // Two by two pixels of 8-bit gray take one byte each, four in all.
  const PDFW_BYTE gray[] = {0, 128, 255, 64};
  PDFW_Image image = PDFW_LoadRawImageFromMem(pdf_, gray, 2, 2, PDFW_CS_DEVICE_GRAY, 8);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(PDFW_Page_DrawImage(page_, image, 10, 20, 100, 50), PDFW_OK);
  // An image fills the unit square, so the matrix scales it to 100 by 50 and moves it to (10, 20).
  // The q and Q around it keep that matrix away from whatever is drawn next.
  EXPECT_EQ(Content(), "q\n100 0 0 50 10 20 cm\n/X1 Do\nQ\n");
  EXPECT_EQ(PDFW_Page_GetGStateDepth(page_), 1u);
  // The same image keeps its name; the resources list it once.
  ASSERT_EQ(PDFW_Page_ExecuteXObject(page_, image), PDFW_OK);
  // "/X1 Do\n" has 7 characters. A second name for the same image would show up here as another
  // number.
  EXPECT_EQ(Content().substr(Content().size() - 7), "/X1 Do\n");

  PDFW_Page_BeginText(page_);
  const std::string before = Content();
  // Refused as a whole: no q is left behind, which the comparison with the earlier content shows.
  EXPECT_EQ(PDFW_Page_DrawImage(page_, image, 0, 0, 1, 1), PDFW_ERR_GRAPHICS_MODE);
  EXPECT_EQ(Content(), before);
}

TEST_F(PageOperatorTest, ExternalObjectsAreChecked) {
  // The error is not reset between the three calls, yet each reports its own code, so the object
  // is checked even while an earlier error is set.
  EXPECT_EQ(PDFW_Page_ExecuteXObject(page_, nullptr), PDFW_ERR_INVALID_OBJECT);
  EXPECT_EQ(PDFW_Page_ExecuteXObject(page_, pdf_->catalog), PDFW_ERR_INVALID_OBJECT);
  PDFW_Doc other = PDFW_New(nullptr, nullptr);
  const PDFW_BYTE gray[] = {0};
  // A valid image, but its object number belongs to the other document's cross-reference table and
  // would name something else in this file.
  PDFW_Image foreign = PDFW_LoadRawImageFromMem(other, gray, 1, 1, PDFW_CS_DEVICE_GRAY, 8);
  EXPECT_EQ(PDFW_Page_ExecuteXObject(page_, foreign), PDFW_ERR_PAGE_INVALID_XOBJECT);
  PDFW_Free(other);
  EXPECT_EQ(Raised(), (std::vector<PDFW_STATUS>{PDFW_ERR_INVALID_OBJECT, PDFW_ERR_INVALID_OBJECT,
                                                PDFW_ERR_PAGE_INVALID_XOBJECT}));
  EXPECT_EQ(Content(), "");
}

TEST_F(PageOperatorTest, ExtGStateIsNamedAndLocked) {
  PDFW_ExtGState gs = PDFW_CreateExtGState(pdf_);
  ASSERT_EQ(PDFW_Page_SetExtGState(page_, gs), PDFW_OK);
  EXPECT_EQ(Content(), "/E1 gs\n");
  // Once a page uses the state it is locked, as a later change would also alter what has already
  // been drawn with it.
  EXPECT_EQ(PDFW_ExtGState_SetAlphaFill(gs, 0.5f), PDFW_ERR_GSTATE_READ_ONLY);
  PDFW_ResetError(pdf_);
  // Drops the codes logged so far, so the last comparison sees just the two refusals below.
  Raised();
  EXPECT_EQ(PDFW_Page_SetExtGState(page_, pdf_->catalog), PDFW_ERR_INVALID_OBJECT);
  PDFW_Doc other = PDFW_New(nullptr, nullptr);
  PDFW_ExtGState foreign = PDFW_CreateExtGState(other);
  EXPECT_EQ(PDFW_Page_SetExtGState(page_, foreign), PDFW_ERR_EXT_GSTATE_OTHER_DOC);
  PDFW_Free(other);
  EXPECT_EQ(Raised(), (std::vector<PDFW_STATUS>{PDFW_ERR_INVALID_OBJECT, PDFW_ERR_EXT_GSTATE_OTHER_DOC}));
}

TEST_F(PageOperatorTest, NewContentStreamsFollowTheFirst) {
  PDFW_Page_MoveTo(page_, 1, 1);
  PDFW_Page_Stroke(page_);
  // Kept because Attr()->contents points to the newest stream and moves on with each one added.
  PDFW_Dict first = Attr()->contents;
  // Set by hand to show that a new stream takes over the filter of the one before it.
  first->filter = PDFW_STREAM_FILTER_FLATE_DECODE;
  PDFW_Dict second = nullptr;
  ASSERT_EQ(PDFW_Page_New_Content_Stream(page_, &second), PDFW_OK);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->filter, PDFW_STREAM_FILTER_FLATE_DECODE);
  EXPECT_EQ(Attr()->contents, second);
  PDFW_Page_SetGrayFill(page_, 1);
  // The current stream alone; the path written earlier stays in the first one.
  EXPECT_EQ(Content(), "1 g\n");
  PDFW_Dict shared = PDFW_DictStream_New(pdf_->mmgr, pdf_->xref);
  ASSERT_EQ(PDFW_Page_Insert_Shared_Content_Stream(page_, shared), PDFW_OK);
  auto contents = static_cast<PDFW_Array>(PDFW_Dict_GetItem(page_, "Contents", PDFW_OCLASS_ARRAY));
  ASSERT_NE(contents, nullptr);
  // Two streams of the page, the shared one, and a new one opened behind it. The page goes on
  // writing in that last stream, so its later operators come after the shared content without
  // being added to it.
  ASSERT_EQ(PDFW_Array_Items(contents), 4u);
  EXPECT_EQ(PDFW_Array_GetItem(contents, 0, PDFW_OCLASS_DICT), first);
  EXPECT_EQ(PDFW_Array_GetItem(contents, 1, PDFW_OCLASS_DICT), second);
  EXPECT_EQ(PDFW_Array_GetItem(contents, 2, PDFW_OCLASS_DICT), shared);
  EXPECT_EQ(PDFW_Array_GetItem(contents, 3, PDFW_OCLASS_DICT), Attr()->contents);
}

struct SlideCase {
  PDFW_TransitionStyle style;
  // The entries that tell the style, in the order written, following the /D line of the
  // transition.
  const char* entries;
};

TEST_F(PageOperatorTest, SlideShowWritesItsTransition) {
  const SlideCase cases[] = {
      {PDFW_TS_WIPE_UP, "/S /Wipe\n/Di 90\n"},
      {PDFW_TS_BARN_DOORS_VERTICAL_IN, "/S /Split\n/Dm /V\n/M /I\n"},
      {PDFW_TS_BOX_OUT, "/S /Box\n/M /O\n"},
      {PDFW_TS_BLINDS_HORIZONTAL, "/S /Blinds\n/Dm /H\n"},
      {PDFW_TS_DISSOLVE, "/S /Dissolve\n"},
      {PDFW_TS_GLITTER_TOP_LEFT_TO_BOTTOM_RIGHT, "/S /Glitter\n/Di 315\n"},
      {PDFW_TS_REPLACE, "/S /R\n"},
  };
  // The styles are set one after the other on the same page. As the searched text ends with ">>"
  // right behind the expected entries, a key left over from the style before, such as /Dm, would
  // make the search fail.
  for (const SlideCase& c : cases) {
    ASSERT_EQ(PDFW_Page_SetSlideShow(page_, c.style, 5, 1.5f), PDFW_OK);
    const std::string text = pdfwtest::Written(pdf_->mmgr, page_);
    EXPECT_NE(text.find("/Dur 5\n/Trans <<\n/Type /Trans\n/D 1.5\n" + std::string(c.entries) + ">>"),
              std::string::npos)
        << text;
  }
  // PDFW_TS_EOF marks the end of the styles and is not one itself. The code is returned without a
  // call of the error handler.
  EXPECT_EQ(PDFW_Page_SetSlideShow(page_, PDFW_TS_EOF, 5, 1), PDFW_ERR_INVALID_PAGE_SLIDESHOW_TYPE);
  EXPECT_TRUE(Raised().empty());
  PDFW_ResetError(pdf_);
  // A negative display time and a negative transition time have separate codes, and a null page is
  // refused before anything is written.
  EXPECT_EQ(PDFW_Page_SetSlideShow(page_, PDFW_TS_BOX_IN, -2, 1), PDFW_ERR_PAGE_INVALID_DISPLAY_TIME);
  EXPECT_EQ(PDFW_Page_SetSlideShow(page_, PDFW_TS_BOX_IN, 2, -1), PDFW_ERR_PAGE_INVALID_TRANSITION_TIME);
  EXPECT_EQ(PDFW_Page_SetSlideShow(nullptr, PDFW_TS_BOX_IN, 2, 1), PDFW_ERR_INVALID_PAGE);
}

}  // namespace
