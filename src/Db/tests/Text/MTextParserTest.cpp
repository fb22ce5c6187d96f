// The format-code parser of multi-line text: which runs and lines a text
// gives, and the properties each code sets on the runs after it.
#include <algorithm>
#include <QV/Base/CmEntityColor.h>
#include <QV/Logger/Log.h>

#include "Text/MTextParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Turns degrees into the radians that obliquingAngle() answers with: the row "\Q15;" expects 15 *
// kPi / 180, about 0.2618.
constexpr double kPi = 3.14159265358979323846;
// Text height that parse() starts from. Many expected values below are worked out from it: "\H2x;"
// gives 2 * 2.0 = 4.0, "\pxi-1" gives -1 * 2.0 = -2.0, and a height that is not taken, as in
// "\H-1;", leaves 2.0. With another base height those rows have to be worked out again.
constexpr double kBaseHeight = 2.0;

// The parser starts from the one set of properties pushed here and leaves its result in its own
// member. That member is moved by hand: a member of a local object is not moved by a plain return,
// so the whole vector would be copied.
std::vector<QVArray<TextProps>> parse(const QVDB::String& contents, bool noWrap = false) {
  MTextParser parser(contents);
  MTextParser::Stack stack;
  TextProps base;
  base.style.setTextSize(kBaseHeight);
  base.noWrap = noWrap;
  stack.push(base);
  parser.parse(stack);
  return std::move(parser.lines);
}

// Lines apart by " / ", runs by a blank: "+" a paragraph start, "f" a field
// piece, the text in brackets, "$" a line break.
std::string describe(const std::vector<QVArray<TextProps>>& lines) {
  std::string out;
  // The separator goes before each line but the first, so an empty line still shows: "A\P\PB"
  // gives "[A] /  / +[B]", with nothing between the two slashes. No lines at all and one empty
  // line both come out as "".
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0)
      out += " / ";
    for (unsigned j = 0; j < lines[i].size(); ++j) {
      const TextProps& run = lines[i][j];
      if (j > 0)
        out += " ";
      out += run.paragraphStart ? "+" : "";
      out += run.field ? "f" : "";
      // The brackets tell a blank that belongs to a run from the blank between runs: in "[A] [ B]"
      // the second run owns its blank.
      out += "[" + Log::wconv(run.text.c_str()) + "]";
      out += run.lineBreak ? "$" : "";
    }
  }
  return out;
}

struct RunsCase {
  const wchar_t* contents;
  const char* runs;
};

class MTextRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(MTextRuns, ContentsGiveTheseLinesOfRuns) {
  // The contents go into the message because ValuesIn names a row by its index alone.
  EXPECT_EQ(describe(parse(GetParam().contents)), GetParam().runs) << Log::wconv(GetParam().contents);
}

// A blank or tab opens a new run and stays at its front, and blanks in a row stay together: "B  C"
// gives "[B] [  C]". A code ends the run before it even if it leaves nothing itself, as in "a\Xb".
// A raw newline marks the run before it with "$" and starts a line without "+", and several
// newlines count as one; "\P" and "\N" start a paragraph. Braces need not balance.
const RunsCase kRuns[] = {
    {L"", ""},
    {L"{\\H2;}", ""},
    {L"A B", "[A] [ B]"},
    {L"A\tB  C", "[A] [\tB] [  C]"},
    {L"A\\PB", "[A] / +[B]"},
    // An empty paragraph keeps its line, one at the start too; those at the
    // end take none.
    {L"A\\P\\PB", "[A] /  / +[B]"},
    {L"A\\P\\P\\PB", "[A] /  /  / +[B]"},
    {L"\\PA", " / +[A]"},
    {L"A\\P", "[A]"},
    {L"A\\P\\PB\\P\\P", "[A] /  / +[B]"},
    {L"\\P\\P", ""},
    {L"A\\P{\\H3;}\\PB", "[A] /  / +[B]"},
    {L"A\r\nB", "[A]$ / [B]"},
    {L"A\nB", "[A]$ / [B]"},
    {L"A\n\n\nB", "[A]$ / [B]"},
    {L"{A}B", "[A] [B]"},
    {L"}}A", "[A]"},
    {L"{A", "[A]"},
    {L"25%%dC", "[25\u00B0C]"},
    {L"%%c%%P%%D", "[\u2300\u00B1\u00B0]"},
    {L"%%x", "[%%x]"},
    {L"%%%dC", "[%%%dC]"},
    {L"100%", "[100%]"},
    {L"a\\Xb", "[a] [b]"},
    {L"\\~a\\Ub\\nc", "[a] [b] [c]"},
    {L"x\\\\y\\{z\\}", "[x] [\\] [y] [{] [z] [}]"},
    {L"A\\", "[A]"},
    {L"\\A1;x\\B;y", "[x] [y]"},
    // A column break goes on in a new line, as the next column would.
    {L"A\\NB", "[A] / +[B]"},
    {L"Line 1\\NLine 2\\PLine 3", "[Line] [ 1] / +[Line] [ 2] / +[Line] [ 3]"},
    {L"\\G12;g", "[g]"},
    {L"\\fArial|b1;X\\H3;Y", "[X] [Y]"},
    {L"\\pxqc;Text", "[Text]"},
    {L"\\W;A", "[A]"},
    {L"\\S1/2;", "[<stacked text>]"},
    {L"a\\S1/2;b", "[a] [<stacked text>] [b]"},
    // Field text shows its source, cut at blanks, a doubled backslash halved.
    {L"Word%<\\AcVar Date>%", "[Word] f[\\AcVar] f[ Date]"},
    {L"Word %<\\AcVar Date>% end", "[Word] [ ] f[\\AcVar] f[ Date] [ end]"},
    {L"%<\\\\x>%", "f[\\x]"},
    {L"%<a %<b>% c>%", "f[a] f[ %<b>%] f[ c]"},
    {L"%<{\\H9;}>%", "f[{\\H9;}]"},
    {L"%<abc", "[%<abc]"},
    // The field ends with its ">%": the "%" begins nothing more.
    {L"%<a>%<b", "f[a] [<b]"},
};

// Rows are named by their index, so a row put into the middle of the table renames those after it;
// a test filter that picks a row by number then picks another one.
INSTANTIATE_TEST_SUITE_P(Texts, MTextRuns, ::testing::ValuesIn(kRuns));

// The counterpart of the row "A B" in the table, which gives two runs when wrapping is on. The
// table's suite runs as "Texts/MTextRuns", so this plain test under the same name forms a suite of
// its own.
TEST(MTextRuns, BlanksSplitNothingWithoutWrapping) {
  EXPECT_EQ(describe(parse(L"A B", true)), "[A B]");
}

// The check is applied to one run, found by its line and its place in that line, both counted from
// 0. A std::function is needed because the lambdas capture different values and so differ in type.
struct PropertyCase {
  const wchar_t* contents;
  size_t line;
  unsigned run;
  std::function<void(const TextProps&)> check;
};

class MTextProperties : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(MTextProperties, CodesSetTheRunsAfterThem) {
  const PropertyCase& c = GetParam();
  const auto lines = parse(c.contents);
  // Both sizes are asserted before anything is indexed, the line first because the next assertion
  // already reads lines[c.line]. A row that gives too few runs then fails instead of reading past
  // the end.
  ASSERT_GT(lines.size(), c.line) << Log::wconv(c.contents);
  ASSERT_GT(lines[c.line].size(), c.run) << Log::wconv(c.contents);
  // The checks do not know which row they serve; the trace adds the contents to each failure they
  // report.
  SCOPED_TRACE(Log::wconv(c.contents));
  c.check(lines[c.line][c.run]);
}

// The makers of checks capture by value because the check they return is stored in the table and
// runs long after the maker's arguments are gone.
const auto height = [](double h) { return [h](const TextProps& r) { EXPECT_DOUBLE_EQ(r.style.textSize(), h); }; };
const auto widthFactor = [](double w) { return [w](const TextProps& r) { EXPECT_DOUBLE_EQ(r.style.xScale(), w); }; };
// Method and index are compared together because an index out of range changes both: "\C300;" and
// "\C-5;" give kByLayer with 256. "\C65537;" wraps at 65536 and gives index 1.
const auto colourIndex = [](QVCmEntityColor::ColorMethod method, short index) {
  return [method, index](const TextProps& r) {
    EXPECT_EQ(r.colour.colorMethod(), method);
    EXPECT_EQ(r.colour.colorIndex(), index);
  };
};
// The size is asserted first, as the loop indexes the run's tabs by the expected count. In the
// rows a "D" stop takes the very next character as its decimal sign, a comma included, so "D,5,D
// 6" is two stops, at 5 * 2.0 = 10 and 6 * 2.0 = 12.
const auto tabs = [](std::vector<std::pair<double, int>> stops) {
  return [stops](const TextProps& r) {
    ASSERT_EQ(r.indent.tabs.size(), stops.size());
    for (unsigned i = 0; i < stops.size(); ++i) {
      EXPECT_DOUBLE_EQ(r.indent.tabs[i].position, stops[i].first) << i;
      EXPECT_EQ(r.indent.tabs[i].kind, stops[i].second) << i;
      EXPECT_TRUE(r.indent.tabs[i].isSet);
    }
  };
};
// With set false the style and the factor are not looked at, so the row "\pxs*;" passes zeros for
// them. A factor of 0 is not kept: "\pxsa0;" expects 1.0.
const auto spacing = [](int style, double factor, bool set) {
  return [=](const TextProps& r) {
    EXPECT_EQ(r.indent.lineSpacingSet, set);
    if (set) {
      EXPECT_EQ(r.indent.lineSpacingStyle, style);
      EXPECT_DOUBLE_EQ(r.indent.lineSpacingFactor, factor);
    }
  };
};
// The captured pointers lead to string literals, which last as long as the program. A backslash
// before a separator or ";" makes it plain text: "\S1\/2/3;" has the top "1/2" and the bottom "3".
// Without a separator the whole text is the top, and "^" is reported.
const auto stacked = [](const wchar_t* top, const wchar_t* bottom, int separator) {
  return [=](const TextProps& r) {
    EXPECT_TRUE(r.isStacked);
    EXPECT_EQ(r.stacked.top, top);
    EXPECT_EQ(r.stacked.bottom, bottom);
    EXPECT_EQ(r.stacked.separator, separator);
  };
};

// A height or width followed by "x" multiplies the one in force: "\W0.5x;\W3x;" gives 1 * 0.5 * 3
// = 1.5. Widths are held between 0.1 and 10, and "\W;" gives 1.0, while "\H;" keeps the height it
// finds. The closing brace brings back what held before its opening one, so the "B" of "{\H2x;A}B"
// is 2.0 high again.
const PropertyCase kProperties[] = {
    {L"{\\H2x;A}B", 0, 0, height(4.0)},
    {L"{\\H2x;A}B", 0, 1, height(2.0)},
    {L"\\H3;A", 0, 0, height(3.0)},
    {L"\\H 1.5;A", 0, 0, height(1.5)},
    {L"\\H-1;A", 0, 0, height(2.0)},
    {L"\\H;A", 0, 0, height(2.0)},
    {L"\\H1e1;A", 0, 0, height(10.0)},
    {L"\\W2;A", 0, 0, widthFactor(2.0)},
    {L"\\W0.5x;\\W3x;A", 0, 0, widthFactor(1.5)},
    {L"\\W20;A", 0, 0, widthFactor(10.0)},
    {L"\\W0.01;A", 0, 0, widthFactor(0.1)},
    {L"\\W;A", 0, 0, widthFactor(1.0)},
    // Slants are written in degrees.
    {L"\\Q15;A", 0, 0, [](const TextProps& r) { EXPECT_DOUBLE_EQ(r.style.obliquingAngle(), 15 * kPi / 180); }},
    {L"\\Q;A", 0, 0, [](const TextProps& r) { EXPECT_EQ(r.style.obliquingAngle(), 0.0); }},
    {L"\\T0.5;A", 0, 0, [](const TextProps& r) { EXPECT_EQ(r.style.trackingPercent(), 0.75); }},
    {L"\\t2;A", 0, 0, [](const TextProps& r) { EXPECT_EQ(r.style.trackingPercent(), 2.0); }},
    {L"\\C1;A", 0, 0, colourIndex(QVCmEntityColor::kByACI, 1)},
    {L"\\C300;A", 0, 0, colourIndex(QVCmEntityColor::kByLayer, 256)},
    {L"\\C-5;A", 0, 0, colourIndex(QVCmEntityColor::kByLayer, 256)},
    {L"\\C0;A", 0, 0, colourIndex(QVCmEntityColor::kByBlock, 0)},
    {L"\\C65537;A", 0, 0, colourIndex(QVCmEntityColor::kByACI, 1)},
    {L"\\c16711935;A", 0, 0,
     [](const TextProps& r) {
       // 16711935 is 255 * 65536 + 0 * 256 + 255, one byte for each part of the colour.
       EXPECT_EQ(r.colour.colorMethod(), QVCmEntityColor::kByColor);
       EXPECT_EQ(r.colour.red(), 255);
       EXPECT_EQ(r.colour.green(), 0);
       EXPECT_EQ(r.colour.blue(), 255);
     }},
    {L"%<\\AcVar Date>%", 0, 1,
     [](const TextProps& r) {
       // Run 1 is the field's second piece, " Date": the mark and the colour must reach each
       // piece, not just the first.
       EXPECT_TRUE(r.field);
       EXPECT_EQ(r.colour.colorMethod(), QVCmEntityColor::kByColor);
       EXPECT_EQ(r.colour.red(), 255);
       EXPECT_EQ(r.colour.green(), 0);
     }},
    {L"\\fArial|b1|i0|c0|p34;X", 0, 0,
     [](const TextProps& r) {
       EXPECT_EQ(r.style.typeface(), L"Arial");
       EXPECT_EQ(r.style.fileName(), L"Arial");
       EXPECT_TRUE(r.style.ttfDescriptor().isBold());
       EXPECT_FALSE(r.style.ttfDescriptor().isItalic());
       EXPECT_EQ(r.style.ttfDescriptor().pitchAndFamily(), 34);
       EXPECT_TRUE(r.style.isShxFont());
     }},
    {L"\\fSerif|i1|c204;X", 0, 0,
     [](const TextProps& r) {
       // Options may be left out or come in another order; bold, not named here, is off.
       EXPECT_TRUE(r.style.ttfDescriptor().isItalic());
       EXPECT_FALSE(r.style.ttfDescriptor().isBold());
       EXPECT_EQ(r.style.ttfDescriptor().charset(), 204);
     }},
    {L"\\FTxt;X", 0, 0, [](const TextProps& r) { EXPECT_EQ(r.style.fileName(), L"Txt"); }},
    {L"\\A1;A", 0, 0, [](const TextProps& r) { EXPECT_EQ(r.verticalAlignment, 1); }},
    {L"\\A-3;A", 0, 0, [](const TextProps& r) { EXPECT_EQ(r.verticalAlignment, 0); }},
    {L"\\KA\\kB", 0, 0, [](const TextProps& r) { EXPECT_TRUE(r.style.isStriked()); }},
    {L"\\KA\\kB", 0, 1, [](const TextProps& r) { EXPECT_FALSE(r.style.isStriked()); }},
    {L"\\LA\\lB", 0, 0, [](const TextProps& r) { EXPECT_TRUE(r.style.isUnderlined()); }},
    {L"\\LA\\lB", 0, 1, [](const TextProps& r) { EXPECT_FALSE(r.style.isUnderlined()); }},
    {L"\\OA\\oB", 0, 0, [](const TextProps& r) { EXPECT_TRUE(r.style.isOverlined()); }},
    {L"\\OA\\oB", 0, 1, [](const TextProps& r) { EXPECT_FALSE(r.style.isOverlined()); }},
    {L"\\pxi-1,l2,t4,c6;X", 0, 0,
     [](const TextProps& r) {
       // The "x" makes distances multiples of the text height 2.0: -1 and 2 become -2.0 and 4.0.
       // After "t" the list of stops runs on over commas, so "c6" is a centred stop at 6 * 2.0 =
       // 12.0 and not a code of its own.
       EXPECT_DOUBLE_EQ(r.indent.firstLineIndent, -2.0);
       EXPECT_DOUBLE_EQ(r.indent.leftIndent, 4.0);
       EXPECT_TRUE(r.indent.extended);
       EXPECT_TRUE(r.indent.indentSet);
       tabs({{8.0, Tabulation::kLeft}, {12.0, Tabulation::kCentre}})(r);
     }},
    {L"\\pi-3,l3,t3;W", 0, 0,
     [](const TextProps& r) {
       EXPECT_EQ(r.text, L"W");
       // Without the "x" the distances are taken as written, whatever the text height.
       EXPECT_DOUBLE_EQ(r.indent.firstLineIndent, -3.0);
       EXPECT_DOUBLE_EQ(r.indent.leftIndent, 3.0);
       EXPECT_FALSE(r.indent.extended);
       tabs({{3.0, Tabulation::kLeft}})(r);
     }},
    {L"\\pt1,2.5,3;X", 0, 0, tabs({{1.0, 0}, {2.5, 0}, {3.0, 0}})},
    {L"\\pt,;X", 0, 0, tabs({})},
    {L"\\pxtD,5,D 6,D.7,r8;X", 0, 0,
     tabs({{10.0, Tabulation::kDecimalComma},
           {12.0, Tabulation::kDecimalBlank},
           {14.0, Tabulation::kDecimalPoint},
           {16.0, Tabulation::kRight}})},
    {L"\\pxqc;X", 0, 0,
     [](const TextProps& r) {
       // The flag is checked beside the value because it tells an alignment that was given from
       // one that was not; "\pxq*;" leaves it off.
       EXPECT_TRUE(r.indent.alignmentSet);
       EXPECT_EQ(r.indent.paragraphAlignment, TextIndent::kAlignCentre);
     }},
    {L"\\pxqr,qj;X", 0, 0, [](const TextProps& r) { EXPECT_EQ(r.indent.paragraphAlignment, TextIndent::kJustified); }},
    {L"\\pxq*;X", 0, 0, [](const TextProps& r) { EXPECT_FALSE(r.indent.alignmentSet); }},
    // The factor is read whole, with or without a comma before it.
    {L"\\pxsm1.5;X", 0, 0, spacing(TextIndent::kMultiple, 1.5, true)},
    {L"\\pxse,2;X", 0, 0, spacing(TextIndent::kExactly, 2.0, true)},
    {L"\\pxsa0;X", 0, 0, spacing(TextIndent::kAtLeast, 1.0, true)},
    {L"\\pxs*;X", 0, 0, spacing(0, 0.0, false)},
    {L"\\pxb1,a2,r1.5;X", 0, 0,
     [](const TextProps& r) {
       // Spacing and right indent scale with the text height too: 1, 2 and 1.5 times 2.0.
       EXPECT_DOUBLE_EQ(r.indent.spaceBefore, 2.0);
       EXPECT_DOUBLE_EQ(r.indent.spaceAfter, 4.0);
       EXPECT_DOUBLE_EQ(r.indent.rightIndent, 3.0);
       EXPECT_TRUE(r.indent.spaceBeforeSet);
       EXPECT_TRUE(r.indent.spaceAfterSet);
     }},
    // Entered through another option than "x": distances as written.
    {L"\\pqc,i2;X", 0, 0,
     [](const TextProps& r) {
       EXPECT_EQ(r.indent.paragraphAlignment, TextIndent::kAlignCentre);
       EXPECT_DOUBLE_EQ(r.indent.firstLineIndent, 2.0);
       EXPECT_FALSE(r.indent.extended);
     }},
    // Once extended, later codes are read extended.
    {L"\\pxi1;A\\P\\pi2;B", 1, 0, [](const TextProps& r) { EXPECT_DOUBLE_EQ(r.indent.firstLineIndent, 4.0); }},
    {L"\\S1/2;", 0, 0, stacked(L"1", L"2", L'/')},
    {L"\\S1^2;", 0, 0, stacked(L"1", L"2", L'^')},
    {L"\\S1#2;", 0, 0, stacked(L"1", L"2", L'#')},
    {L"\\S1\\/2/3;", 0, 0, stacked(L"1/2", L"3", L'/')},
    {L"\\S1/2\\;3;", 0, 0, stacked(L"1", L"2;3", L'/')},
    {L"\\Sx;", 0, 0, stacked(L"x", L"", L'^')},
    {L"\\S1~2;", 0, 0, stacked(L"1", L"", L'^')},
    {L"\\S~\\x5;", 0, 0, stacked(L"", L"5", L'^')},
    {L"\\S1/2", 0, 0, stacked(L"1", L"2", L'/')},
};

INSTANTIATE_TEST_SUITE_P(Codes, MTextProperties, ::testing::ValuesIn(kProperties));

TEST(MTextParser, NumbersReadTheSameInEveryLocale) {
  // Copied into a string because a later setlocale call may overwrite the text its result points
  // to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // This call already switches the locale when it succeeds. A null answer means that nothing was
  // changed, so the skipped test has nothing to restore.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "locale de_DE.UTF-8 not available";
  // German writes the decimal sign as a comma; a number reader that follows the locale would stop
  // at the point and take "2.5" as 2.
  const auto lines = parse(L"{\\H2.5;\\W0.75;\\pxi1.5;A}");
  // Restored before the assertions, since a failing ASSERT leaves the test at once and the tests
  // after it would run in the German locale.
  std::setlocale(LC_ALL, previous.c_str());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0][0].style.textSize(), 2.5);
  EXPECT_DOUBLE_EQ(lines[0][0].style.xScale(), 0.75);
  // 1.5 times the height in force, 2.5 from the "\H2.5;" before it, and not the base height, which
  // would give 3.0.
  EXPECT_DOUBLE_EQ(lines[0][0].indent.firstLineIndent, 3.75);
}

// The code lists 1 + 1000 = 1001 stops. The first 256 are kept, equal positions among them, and
// the rest must still be read up to the ";", or their digits would turn up in the text beside the
// "X".
TEST(MTextParser, LongTabListsAreCut) {
  std::wstring contents = L"\\pt1";
  for (int i = 0; i < 1000; ++i)
    contents += L",1";
  contents += L";X";
  const auto lines = parse(contents.c_str());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0][0].indent.tabs.size(), 256u);
  EXPECT_EQ(lines[0][0].text, L"X");
}

// None of the 100000 field starts is ever closed, so all 200000 characters must come back as plain
// text in a single run.
TEST(MTextParser, UnclosedFieldsAreReadInOnePass) {
  std::wstring contents;
  for (int i = 0; i < 100000; ++i)
    contents += L"%<";
  const auto start = std::chrono::steady_clock::now();
  const auto lines = parse(contents.c_str());
  // Taken before the assertions, so that only the parsing is timed.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0][0].text.length(), contents.size());
  // A scan to the end per field start would take minutes.
  EXPECT_LT(seconds, 5.0);
}

// A line is empty only where a paragraph break keeps an empty paragraph's
// line: never more empty lines than breaks and the line before the first.
TEST(MTextParser, AnyContentsGiveNonEmptyLinesOfRuns) {
  // Mostly characters the parser reacts to, so that short texts hit many codes. The array ends
  // with a null character, which the "- 1" at the draw keeps out of the contents.
  const wchar_t alphabet[] = L"AB \t\r\n\\%<>{};|^/#~,.-0123456789xXeHhWwQqTtCcFfpPSAaLlOoKkGgDdilrtbqsm*";
  // A fixed seed, with "%" instead of a standard distribution, whose results may differ between
  // libraries: each run tries the same 3000 texts, and a failure can be repeated.
  std::mt19937 random(40);
  for (int round = 0; round < 3000; ++round) {
    std::wstring contents;
    const int length = static_cast<int>(random() % 48);
    for (int i = 0; i < length; ++i)
      contents += alphabet[random() % (std::size(alphabet) - 1)];
    const auto lines = parse(contents.c_str());
    // Counts each backslash with "P" or "N" behind it, also where the backslash is itself escaped,
    // as in "\\P". The count may thus be too high but not too low, which suits an upper bound.
    size_t breaks = 0;
    for (size_t at = contents.find(L'\\'); at != std::wstring::npos && at + 1 < contents.size();
         at = contents.find(L'\\', at + 1))
      breaks += contents[at + 1] == L'P' || contents[at + 1] == L'N';
    const size_t empty = size_t(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.isEmpty(); }));
    // Without a break no empty line is allowed at all, so empty contents must give no lines.
    // "A\P\PB" has two breaks and may have up to three empty lines; it has one.
    ASSERT_LE(empty, breaks == 0 ? 0 : breaks + 1) << Log::wconv(contents.c_str());
    for (const auto& line : lines) {
      // A run without text is allowed only where it carries a line break; other empty runs must
      // not be left behind.
      for (const TextProps& run : line)
        ASSERT_TRUE(!run.text.isEmpty() || run.lineBreak) << Log::wconv(contents.c_str());
    }
  }
}

}  // namespace
