// Measuring text runs: advances, trailing blanks, decorations and oblique
// shifts, stacked runs with their gaps and part positions, on the estimates
// (no database) and through a database's font engine alike.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMTextFragmentData.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Db/TextMetrics.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Gi/Font.h>

#include "Database/DatabaseImpl.h"
#include "Text/TextProps.h"
#include "support/FontFolders.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Runs measured without a database, or through one whose engine knows the
// font "QvRunSans".
class RunSizes : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // With the parameter false the database pointer stays null, so the tests hand nullptr to
    // calculateSize and the run is measured on estimates.
    if (!GetParam())
      return;
    qvtest::registerObjectClasses();
    folder = std::make_unique<qvtest::FontFolder>("runs");
    folder->copy(qvtest::dejavuFont("DejaVuSans.ttf"), "QvRunSans.ttf");
    source = folder->wide();
    // paths holds a bare pointer into source, so source must not be reassigned after this line.
    paths[0] = source.c_str();
    database = std::make_unique<QVDbDatabase>(false, false);
    tu_add_font_source_parametrs(QVDbDatabaseImpl::getImpl(database.get())->textMetricsEngine(), paths, 1);
  }

  // At the default size of 2.5 an estimated character advances 0.8 * 2.5 = 2.0, so "ABC" comes to
  // 6.0 without a database.
  TextProps run(const wchar_t* text, double size = 2.5) const {
    TextProps props;
    props.text = text;
    props.style.ttfDescriptor().typeface = L"QvRunSans";
    props.style.setTextSize(size);
    return props;
  }

  // What the context reports for the text in the run's style.
  double contextWidth(const TextProps& props, const wchar_t* text) const {
    // The context gets the same database as the run, null included, so both sides of a comparison
    // are measured the same way.
    QVGiContextForDb context;
    context.setDatabase(database.get());
    QVGePoint3d min;
    QVGePoint3d max;
    context.textExtentsBox(props.style, text, static_cast<int>(std::wcslen(text)), 0, min, max, nullptr);
    return max.x - min.x;
  }

  // Members are destroyed in reverse order: the database and its engine go first, then the path
  // strings, then the folder with the font file.
  std::unique_ptr<qvtest::FontFolder> folder;
  std::wstring source;
  const wchar_t* paths[1] = {nullptr};
  std::unique_ptr<QVDbDatabase> database;
};

TEST_P(RunSizes, AnEmptyRunHasNoWidthAndKeepsItsSizes) {
  TextProps props = run(L"");
  // Three different nonzero values, so that a size the measurement cleared or overwrote would
  // show.
  props.boxWidth = 5.0;
  props.boxHeight = 3.0;
  props.ascender = 1.0;
  props.calculateSize(database.get(), false);
  // An empty run gets only its width zeroed; the box and the ascender keep what the caller put
  // there.
  EXPECT_EQ(props.width, 0.0);
  EXPECT_EQ(props.boxWidth, 5.0);
  EXPECT_EQ(props.boxHeight, 3.0);
  EXPECT_EQ(props.ascender, 1.0);
  EXPECT_FALSE(props.isHasText());
}

TEST_P(RunSizes, TrailingBlanksAreTheWidthBeyondTheWords) {
  TextProps props = run(L"ABC  ");
  props.calculateSize(database.get(), false);
  // The next check compares the width with three estimated characters, 3 * 0.8 * 2.5 = 6.0.
  // Without a database the two must agree, and with the font's engine they must differ, which
  // proves that the engine was really asked.
  const double words = contextWidth(props, L"ABC");
  // The font's advances, not three estimated characters.
  EXPECT_EQ(std::fabs(words - 3 * 0.8 * 2.5) > 1e-9, GetParam());
  EXPECT_GT(props.width, words);
  EXPECT_NEAR(props.trailingSpace, props.width - words, 1e-12);
  // The box ends with the last word, while the width also takes in the blanks after it.
  EXPECT_NEAR(props.boxMax.x, words, 1e-12);
  EXPECT_EQ(props.measuredText, L"ABC  ");

  TextProps blanks = run(L"   ");
  blanks.calculateSize(database.get(), false);
  EXPECT_GT(blanks.width, 0.0);
  // With nothing but blanks in the run, the whole width counts as trailing space.
  EXPECT_EQ(blanks.trailingSpace, blanks.width);

  TextProps none = run(L"ABC");
  none.calculateSize(database.get(), false);
  EXPECT_EQ(none.trailingSpace, 0.0);
  EXPECT_NEAR(none.width, words, 1e-12);
}

TEST_P(RunSizes, DecorationsWidenTheBoxAndStayOn) {
  // Declared before the run because the style is given its address, so the font is still alive
  // when the run is destroyed.
  QVFont font;
  TextProps props = run(L"Over", 4.0);
  props.style.setOverlined(true);
  props.style.setUnderlined(true);
  props.style.setFont(&font);
  props.calculateSize(database.get(), false);
  // At size 4.0 the overline lifts the top of the box to at least 4.8 and the underline lowers its
  // bottom to -0.8 or less, so the box is at least 5.6 high whatever the letters need.
  EXPECT_GE(props.boxMax.y, 1.2 * 4.0);
  EXPECT_LE(props.boxMin.y, -0.2 * 4.0);
  EXPECT_NEAR(props.boxHeight, props.boxMax.y - props.boxMin.y, 1e-12);
  // Measuring a horizontal run leaves both flags on; a vertical run loses its underline.
  EXPECT_TRUE(props.style.isOverlined());
  EXPECT_TRUE(props.style.isUnderlined());
  // The lines run from the start to the end of the run.
  EXPECT_EQ(props.underlineStart, 0.0);
  // The line reaches to the farther of the next run's position and the right edge of the box, so
  // it covers both the advance and a letter that sticks out past it.
  EXPECT_NEAR(props.underlineEnd, std::max(props.nextPosition, props.boxMax.x), 1e-12);
  EXPECT_NEAR(props.overlineEnd, props.underlineEnd, 1e-12);
}

TEST_P(RunSizes, ObliqueTrueTypeRunsShiftByTheSlant) {
  const double angle = 15.0 * kPi / 180.0;
  TextProps upright = run(L"Slant", 10.0);
  upright.calculateSize(database.get(), false);

  TextProps slanted = run(L"Slant", 10.0);
  slanted.style.setObliquingAngle(angle);
  slanted.calculateSize(database.get(), false);
  // Measured upright, the slant of the box added; no decoration, no shift.
  EXPECT_NEAR(slanted.width, upright.width + std::tan(angle) * slanted.boxMax.y, 1e-9);
  EXPECT_EQ(slanted.obliqueShiftLeft, 0.0);
  EXPECT_EQ(slanted.obliqueShiftRight, 0.0);
  // The style still carries its angle after measuring, although the width was built from the
  // upright measurement.
  EXPECT_DOUBLE_EQ(slanted.style.obliquingAngle(), angle);

  TextProps underlined = run(L"Slant", 10.0);
  underlined.style.setObliquingAngle(angle);
  underlined.style.setUnderlined(true);
  underlined.calculateSize(database.get(), false);
  // The decoration adds a shift of text size times tangent, 10 * 0.268 = 2.68, and the width grows
  // by it on top of the slant already added for the box.
  EXPECT_NEAR(underlined.obliqueShiftRight, 10.0 * std::tan(angle), 1e-12);
  EXPECT_NEAR(underlined.width, slanted.width + 10.0 * std::tan(angle), 1e-9);
}

TEST_P(RunSizes, VerticalRunsMeasureAlongTheColumn) {
  TextProps props = run(L"AB", 2.0);
  props.style.setVertical(true);
  props.style.setUnderlined(true);
  props.calculateSize(database.get(), false);
  QVGiContextForDb context;
  context.setDatabase(database.get());
  QVGePoint3d min;
  QVGePoint3d max;
  context.textExtentsBox(props.style, L"AB", 2, 0, min, max, nullptr);
  // The axes trade places for a column: the run's width is the extent in y and its box height the
  // extent in x.
  EXPECT_NEAR(props.width, max.y - min.y, 1e-12);
  EXPECT_NEAR(props.boxHeight, max.x - min.x, 1e-12);
  EXPECT_NEAR(props.verticalBoxRight, max.x, 1e-12);
  // A vertical run comes out of the measurement with its underline switched off, so the flag
  // cannot be relied on afterwards.
  EXPECT_FALSE(props.style.isUnderlined());
  EXPECT_EQ(props.endingSpace(), 0.0);
}

TEST_P(RunSizes, AnIdeographicSpaceFirstHasNoBoxWidth) {
  TextProps props = run(L"\u3000A");
  props.calculateSize(database.get(), false);
  // The leading U+3000 keeps the right edge of the box at zero even though a letter follows; only
  // the width shows that the run takes up room.
  EXPECT_EQ(props.boxMax.x, 0.0);
  EXPECT_GT(props.width, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Paths, RunSizes, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Measured" : "Estimated";
                         });

// Calls calculateScorePos directly on a width set by hand, so the shift is checked without any
// text being measured.
TEST(RunScores, TheSlantOfDecoratedTrueTypeRunsWidensThem) {
  struct Case {
    double degrees;
    bool underline;
    double right;
    double left;
  };
  const double s = 10.0 * std::tan(15.0 * kPi / 180.0);
  // The sign of the angle picks the side: +15 degrees gives a right shift of about 2.68, -15
  // degrees a left shift of about -2.68. Without a decoration, or without a slant, both stay zero.
  const Case cases[] = {
      {15.0, true, s, 0.0},
      {-15.0, true, 0.0, -s},
      {15.0, false, 0.0, 0.0},
      {0.0, true, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    TextProps props;
    props.style.setTextSize(10.0);
    props.style.setObliquingAngle(c.degrees * kPi / 180.0);
    props.style.setUnderlined(c.underline);
    props.width = 20.0;
    props.calculateScorePos();
    EXPECT_NEAR(props.obliqueShiftRight, c.right, 1e-12) << c.degrees;
    EXPECT_NEAR(props.obliqueShiftLeft, c.left, 1e-12) << c.degrees;
    // One of the two shifts is zero in each row, so the absolute sum is the size of the other. For
    // -15 degrees that is |0 - 2.68|, and the width grows from 20 to about 22.68, never shrinks.
    EXPECT_NEAR(props.width, 20.0 + std::fabs(c.right + c.left), 1e-12) << c.degrees;
  }
}

// One separator with the geometry expected of it. The gap between the parts is the text size
// divided by gapFactor; a topGap of zero marks a separator whose parts get no position.
struct StackCase {
  int separator;
  double gapFactor;
  // Of the gap, where the upper part starts above the lower part's box.
  double topGap;
};

class StackedRuns : public ::testing::TestWithParam<StackCase> {
 protected:
  TextProps stack(const wchar_t* top, const wchar_t* bottom, int separator, double size = 3.0) const {
    TextProps props;
    props.style.setTextSize(size);
    props.isStacked = true;
    // The run's own text is only a placeholder; the text to measure sits in stacked.top and
    // stacked.bottom, and isStacked tells the run to use them.
    props.text = TextProps::kStackedPlaceholder;
    props.stacked.top = top;
    props.stacked.bottom = bottom;
    props.stacked.separator = separator;
    return props;
  }
};

TEST_P(StackedRuns, GapAndPartPositions) {
  const StackCase& c = GetParam();
  TextProps props = stack(L"1", L"2", c.separator);
  props.calculateSize(nullptr, false);
  const StackedText& s = props.stacked;
  // For '/' at size 3.0 the gap is 3.0 / 6.2, about 0.484; for '^' it is 3.0 / 1.9, about 1.579;
  // for '*' it is the full 3.0.
  EXPECT_NEAR(s.totalHeight, s.topBoxHeight + s.bottomBoxHeight + 3.0 / c.gapFactor, 1e-12);
  EXPECT_NEAR(s.dividerSize(), 3.0 / c.gapFactor, 1e-12);
  EXPECT_EQ(s.dividerSizeFactor(), c.gapFactor);
  EXPECT_TRUE(props.isStacked);
  // Measuring the parts must leave the run itself a stacked one with its placeholder, so that it
  // can be measured or drawn again as a stack.
  EXPECT_EQ(props.text, TextProps::kStackedPlaceholder);
  const QVGePoint3d base(10.0, 20.0, 5.0);
  const QVGePoint3d top = s.topPos(base);
  // For '*' both positions come back with x and y at zero and the base point is ignored, so the
  // checks below do not apply.
  if (c.topGap == 0.0) {
    EXPECT_EQ(top.x, 0.0);
    EXPECT_EQ(top.y, 0.0);
    EXPECT_EQ(s.bottomPos(base).x, 0.0);
    return;
  }
  EXPECT_EQ(top.x, 10.0);
  // The upper part stands on the lower box plus a share of the gap. For '^' that share is 0.75 *
  // 1.579, about 1.18, above the lower box; for '/' and '#' it is half the gap. The z of the base
  // passes through.
  EXPECT_NEAR(top.y, 20.0 + s.bottomBoxHeight + c.topGap * s.dividerSize(), 1e-12);
  EXPECT_EQ(top.z, 5.0);
}

const StackCase kStacks[] = {
    {L'/', 6.2, 0.5},
    {L'#', 6.2, 0.5},
    {L'^', 1.9, 0.75},
    {L'*', 1.0, 0.0},
};

INSTANTIATE_TEST_SUITE_P(Separators, StackedRuns, ::testing::ValuesIn(kStacks));

// TEST_F on a parameterized fixture has no parameter, so GetParam() must not be called here; the
// helper stack() takes the separator as an argument for that reason.
TEST_F(StackedRuns, FractionWidthsComeFromTheWiderPart) {
  TextProps horizontal = stack(L"10", L"2", L'/');
  horizontal.calculateSize(nullptr, false);
  const StackedText& h = horizontal.stacked;
  EXPECT_GT(h.topAdvance, h.bottomAdvance);
  // The width is the wider part's advance less the left edge of its box, so the blank before its
  // first digit is not counted.
  EXPECT_EQ(horizontal.width, h.topAdvance - h.topMinX);
  EXPECT_EQ(horizontal.boxWidth, std::max(h.topBoxWidth, h.bottomBoxWidth));
  EXPECT_EQ(h.maxBoxWidth, horizontal.boxWidth);
  // The lower part sits right-aligned under the wider upper one.
  EXPECT_NEAR(h.bottomPos(QVGePoint3d()).x, h.topBoxWidth - h.bottomBoxWidth, 1e-12);

  TextProps diagonal = stack(L"1", L"2", L'#');
  diagonal.calculateSize(nullptr, false);
  const StackedText& d = diagonal.stacked;
  // With '#' the parts stand side by side, so the widths are added where '/' takes the larger one.
  EXPECT_EQ(d.maxBoxWidth, d.topAdvance + d.bottomBoxWidth);
  // A third of the text size, 3.0 / 3.0 = 1.0, is added for the slash; the upper part counts by
  // its box and the lower by its advance, less its left edge.
  EXPECT_NEAR(diagonal.width, 3.0 / 3.0 + d.bottomAdvance + (d.topMaxX - d.topMinX) - d.bottomMinX, 1e-12);
}

TEST_F(StackedRuns, AnEmptyPartShowsNoEarlierMeasurement) {
  TextProps props = stack(L"", L"2", L'/');
  // Leftover values that an unmeasured empty part would pick up if the run's own sizes were copied
  // into it.
  props.boxWidth = 99.0;
  props.boxHeight = 99.0;
  props.width = 99.0;
  props.calculateSize(nullptr, false);
  EXPECT_EQ(props.stacked.topBoxWidth, 0.0);
  EXPECT_EQ(props.stacked.topBoxHeight, 0.0);
  EXPECT_EQ(props.stacked.topAdvance, 0.0);
  EXPECT_TRUE(props.isHasText());
  // One filled part is enough to count as text. With both empty the answer is no, although the
  // run's text still holds the placeholder.
  EXPECT_FALSE(stack(L"", L"", L'/').isHasText());
}

TEST_F(StackedRuns, VerticalStacksLieOnTheirSide) {
  TextProps props = stack(L"1", L"2", L'/');
  props.style.setVertical(true);
  props.calculateSize(nullptr, false);
  const StackedText& s = props.stacked;
  // The middle of the stack's height, less a sixth of the text size (0.5 here) and the lower
  // part's height. The gap is thus the distance by which the stack is off its centre, and it goes
  // into both the width and the next position.
  const double gap = s.totalHeight * 0.5 - (3.0 / 6.0 + s.bottomBoxHeight);
  EXPECT_NEAR(props.width, s.totalHeight + gap, 1e-12);
  EXPECT_EQ(props.boxWidth, props.width);
  // Along the column the stack needs the longer of the two advances.
  EXPECT_EQ(props.boxHeight, std::max(s.topAdvance, s.bottomAdvance));
  // The next position steps back by half the text size, 3.0 / 2 = 1.5.
  EXPECT_NEAR(props.nextPosition, gap - 1.5, 1e-12);
  EXPECT_TRUE(props.style.isVertical());
}

TEST(FragmentData, ExtentsAreMeasuredOnceAtThePosition) {
  QVDbMTextFragmentData fragment;
  fragment.text = L"ABCD";
  fragment.position.set(1.0, 2.0, 3.0);
  fragment.calculateExtents(nullptr);
  // The default style's size 0.2: 4 x 0.8 x 0.2 wide.
  EXPECT_NEAR(fragment.extentsMax.x, 1.0 + 0.64, 1e-12);
  EXPECT_NEAR(fragment.extentsMax.y, 2.0 + 0.2, 1e-12);
  EXPECT_EQ(fragment.extentsMin.x, 1.0);
  EXPECT_NEAR(fragment.size[0], 0.64, 1e-12);
  EXPECT_NEAR(fragment.advance, 0.64, 1e-12);
  EXPECT_TRUE(fragment.extentsComputed);
  // The new text would be 1.28 wide, but extentsComputed is already set, so the second call keeps
  // 0.64. Changing the text alone does not refresh the extents.
  fragment.text = L"ABCDEFGH";
  fragment.calculateExtents(nullptr);
  EXPECT_NEAR(fragment.size[0], 0.64, 1e-12);

  QVDbMTextFragmentData part;
  part.text = L"AB";
  // The upper part of a stack gets its extents, but its size stays zero.
  part.stackTop = true;
  part.calculateExtents(nullptr);
  EXPECT_EQ(part.size[0], 0.0);
  EXPECT_GT(part.extentsMax.x, 0.0);
}

TEST(FragmentData, TransformsMoveThePositionAndTheLinesThatAreOn) {
  QVDbMTextFragmentData fragment;
  fragment.underlined = true;
  fragment.underlinePoints[1].set(1.0, 0.0, 0.0);
  // Both lines get the same points while only the underline is on, so the strike points must stay
  // behind when the fragment moves.
  fragment.strikePoints[1].set(1.0, 0.0, 0.0);
  QVGeMatrix3d shift;
  shift.setToTranslation(QVGeVector3d(0.0, 5.0, 0.0));
  fragment.transformBy(shift);
  EXPECT_EQ(fragment.position.y, 5.0);
  EXPECT_EQ(fragment.underlinePoints[0].y, 5.0);
  EXPECT_EQ(fragment.underlinePoints[1].y, 5.0);
  EXPECT_EQ(fragment.strikePoints[1].y, 0.0);
}

TEST(FragmentData, ARunFromAPlainFragmentStartsClear) {
  QVDbTextFragmentData plain;
  plain.text = L"piece";
  plain.style.setTextSize(7.0);
  plain.indent.leftIndent = 2.0;
  // Text, style and indent come from the plain fragment; the rest starts at the run's own
  // defaults, among them a width of 1.0, not zero.
  TextProps props(plain);
  EXPECT_EQ(props.text, L"piece");
  EXPECT_EQ(props.style.textSize(), 7.0);
  EXPECT_EQ(props.indent.leftIndent, 2.0);
  EXPECT_EQ(props.colour.colorMethod(), QVCmEntityColor::kByColor);
  EXPECT_EQ(props.width, 1.0);
  EXPECT_FALSE(props.isStacked);

  QVDbTextFragmentData other;
  other.text = L"other";
  plain.swap(other);
  EXPECT_EQ(plain.text, L"other");
  // The swap exchanges the style along with the text, so the size of 7.0 moves to the other
  // fragment.
  EXPECT_EQ(other.style.textSize(), 7.0);
}

}  // namespace
