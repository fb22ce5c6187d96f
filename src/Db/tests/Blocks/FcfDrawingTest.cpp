// Tolerance drawing on recorded primitives: cells cut at "%%v", at '%' and
// at font switches, measured and framed; rows 2d apart; the symbol that the
// first two rows share drawn once on their border; empty rows; the
// extents pass; the colours and line weights of the style (and without
// one); the placement along any direction and normal; the cache kept until
// the style's revision changes; and explode into texts and lines.
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Blocks/DbFcfImpl.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "support/CurveChecks.h"
#include "support/DimStyleDrawing.h"
#include "support/RecordingDraw.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::expectNear;
using qvtest::Primitive;

// Positions and sizes expected below are multiples of this height: with 2.0 a row's middle line
// lies 2 inside the frame's edges, and rows lie 4 apart.
constexpr double kHeight = 2.0;
constexpr double kMargin = 0.5 * kHeight;

// Opens the internals the public class does not offer, such as the stored location, the parser and
// the cache.
QVDbFcfImpl* implOf(const QVDbFcf* fcf) { return QVDbFcfImpl::getImpl(fcf); }

// One frame line with its ends in the order they were drawn. The explode test depends on that
// order when it compares start and end points.
struct Segment {
  QVGePoint3d from;
  QVGePoint3d to;
};

// GoogleTest builds this anew for each test, so style changes end with their test. Within one
// test, though, every tolerance added through add() shares the one dimension style, and a change
// to it concerns them all.
class FcfDrawingTest : public ::testing::Test {
 protected:
  FcfDrawingTest() {
    drawing.dimStyle(drawing.standardDimStyle)->setDimtxt(kHeight);
    drawing.dimStyle(drawing.standardDimStyle)->setDimtxsty(drawing.standardText);
    // No fixed height: the style's text height applies.
    drawing.style(drawing.standardText)->setTextSize(0.0);
  }

  // The default location is where the literals 10.0 and 20.0 in the tests come from: the frame's
  // left edge is at x = 10 and the first row's middle line at y = 20. The tests never delete the
  // returned pointer, as the object has been added to the database.
  QVDbFcf* add(const wchar_t* text, const QVGePoint3d& at = QVGePoint3d(10, 20, 0)) {
    auto* fcf = new QVDbFcf;
    QVDbObjectId id;
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_EQ(drawing.db.addAcDbObject(id, fcf, drawing.modelSpace), QVDB::eOk);
    QVDbFcfImpl* impl = implOf(fcf);
    impl->setText(QVDB::String(text));
    impl->setStoredLocation(at);
    impl->setDimensionStyle(drawing.standardDimStyle);
    return fcf;
  }

  // Each call records into a new recorder, so the result holds the primitives of this pass alone
  // and two passes of the same object can be compared.
  std::vector<Primitive> draw(QVDbFcf* fcf, QVGiRegenType regen = kQVGiStandardDisplay) {
    qvtest::Recorder recorder(&drawing.db, regen);
    fcf->worldDraw(&recorder.world());
    return recorder.primitives();
  }

  // Keeps the drawing order, so the i-th text found here is the i-th text drawn.
  static std::vector<Primitive> ofKind(const std::vector<Primitive>& all, const std::string& kind) {
    std::vector<Primitive> found;
    std::copy_if(all.begin(), all.end(), std::back_inserter(found),
                 [&](const Primitive& p) { return p.kind == kind; });
    return found;
  }
  static std::vector<std::wstring> textsOf(const std::vector<Primitive>& all) {
    std::vector<std::wstring> texts;
    for (const Primitive& p : ofKind(all, "text"))
      texts.push_back(p.text);
    return texts;
  }
  // Every polyline is expected to have exactly two points and the single marker -1. One with
  // another number of points fails the test and is skipped, so that reading its points cannot run
  // past the end.
  static std::vector<Segment> segmentsOf(const std::vector<Primitive>& all) {
    std::vector<Segment> segments;
    for (const Primitive& p : ofKind(all, "polyline")) {
      EXPECT_EQ(p.points.size(), 2u);
      EXPECT_EQ(p.markers, std::vector<long>{-1});
      if (p.points.size() == 2)
        segments.push_back({p.points[0], p.points[1]});
    }
    return segments;
  }
  // The x of every vertical segment, once each, in order.
  static std::vector<double> verticalsAt(const std::vector<Segment>& segments) {
    std::vector<double> xs;
    for (const Segment& s : segments)
      if (std::fabs(s.from.x - s.to.x) < 1e-9 && std::fabs(s.from.y - s.to.y) > 1e-9)
        xs.push_back(s.from.x);
    // Sorting has to come first, as std::unique drops only neighbouring duplicates. A border drawn
    // once per row thus counts once, and three cells in a row give four values.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return std::fabs(a - b) < 1e-9; }),
             xs.end());
    return xs;
  }
  // Horizontal segments at that height, as [left, right] spans.
  static std::vector<std::pair<double, double>> horizontalsAt(const std::vector<Segment>& segments, double y) {
    // Spans are not joined: two lines end to end stay two entries. Comparing with a single span
    // therefore also checks that the edge was drawn as one line.
    std::vector<std::pair<double, double>> spans;
    for (const Segment& s : segments)
      if (std::fabs(s.from.y - y) < 1e-9 && std::fabs(s.to.y - y) < 1e-9 && std::fabs(s.from.x - s.to.x) > 1e-9)
        spans.emplace_back(std::min(s.from.x, s.to.x), std::max(s.from.x, s.to.x));
    std::sort(spans.begin(), spans.end());
    return spans;
  }
  // The run a cell text is measured as.
  TextProps measured(const Primitive& text) {
    TextProps run;
    run.style = text.style;
    run.text = QVDB::String(text.text.c_str());
    // Style and text must be set before this call, since the size is that of this text in this
    // style. The tests then read the width and the leading and ending space.
    run.calculateSize(&drawing.db, false);
    return run;
  }

  qvtest::DimStyleDrawing drawing;
};

TEST_F(FcfDrawingTest, SeparatedTextsAreCellsMeasuredWithTheirMargins) {
  QVDbFcf* fcf = add(L"A%%vB%%vC");
  const std::vector<Primitive> drawn = draw(fcf);
  const std::vector<Primitive> texts = ofKind(drawn, "text");
  ASSERT_EQ(textsOf(drawn), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  const std::vector<Segment> segments = segmentsOf(drawn);
  // Four vertical borders around three cells, plus one top and one bottom line.
  EXPECT_EQ(segments.size(), 6u);
  const std::vector<double> bounds = verticalsAt(segments);
  ASSERT_EQ(bounds.size(), 4u);
  EXPECT_DOUBLE_EQ(bounds[0], 10.0);
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    const TextProps run = measured(texts[i]);
    // The margin is measured to the visible text, not to the run's origin. With a leading space of
    // 0.2 the text starts 0.8 right of the border. If the run is 3 wide and its ending space is
    // 0.1, the cell is 2 + 3 - 0.2 - 0.1 = 4.7 wide.
    EXPECT_NEAR(texts[i].points[0].x - bounds[i], kMargin - run.leadingSpace(), 1e-9);
    EXPECT_NEAR(bounds[i + 1] - bounds[i], 2 * kMargin + run.width - run.leadingSpace() - run.endingSpace(), 1e-9);
    // The text point lies half a height below the middle line, at y = 19, so a text 2 high is
    // centred on y = 20.
    EXPECT_NEAR(texts[i].points[0].y, 20.0 - 0.5 * kHeight, 1e-12);
    EXPECT_EQ(texts[i].style.textSize(), kHeight);
    EXPECT_EQ(texts[i].normal, QVGeVector3d(0, 0, 1));
    EXPECT_EQ(texts[i].direction, QVGeVector3d(1, 0, 0));
  }
  // The frame runs d above and below the middle line.
  EXPECT_EQ(horizontalsAt(segments, 20.0 + kHeight), (std::vector<std::pair<double, double>>{{10.0, bounds[3]}}));
  EXPECT_EQ(horizontalsAt(segments, 20.0 - kHeight), (std::vector<std::pair<double, double>>{{10.0, bounds[3]}}));
}

TEST_F(FcfDrawingTest, PercentSignsAndSeparatorsCutTheCells) {
  struct Case {
    const wchar_t* text;
    // The cells of the text as it stands, and those drawn once the
    // layout's codes have become characters.
    std::vector<std::wstring> cells;
    std::vector<std::wstring> drawn;
  };
  // Two separators in a row give no text between them, and a '%' that ends the text becomes a cell
  // of its own. The last case is the one where both lists differ: parsed as it stands, the "%%c"
  // piece yields no cell, while the layout has turned it into the diameter sign before the text is
  // cut.
  const Case cases[] = {
      {L"%%vv", {L"v"}, {L"v"}},
      {L"50%", {L"50", L"%"}, {L"50", L"%"}},
      {L"%x5v", {}, {}},
      {L"A%%vB", {L"A", L"B"}, {L"A", L"B"}},
      {L"1%%v%%v2", {L"1", L"2"}, {L"1", L"2"}},
      {L"%%c0.2%%vA", {L"A"}, {L"\u2300" L"0.2", L"A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    QVArray<TextProps> pieces;
    // Parses the raw string without the layout, whereas the draw below goes through it. Separators
    // come back as pieces of their own, so they are filtered out before the cells are compared.
    QVDbFcfImpl::parseContent(pieces, QVDB::String(c.text), TextProps());
    std::vector<std::wstring> cells;
    for (const TextProps& piece : pieces)
      if (!piece.isSeparator)
        cells.emplace_back(piece.text.c_str());
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(textsOf(draw(add(c.text))), c.drawn);
  }
}

TEST_F(FcfDrawingTest, AFontSwitchGivesItsRunsPropertiesToTheWholeLine) {
  // The braces close the font switch right after the symbol, yet the two cells behind it are
  // expected in the same font.
  QVDbFcf* fcf = add(L"{\\Fgdt;j}%%v0.5%%vA");
  const std::vector<Primitive> texts = ofKind(draw(fcf), "text");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, L"j");
  EXPECT_EQ(texts[1].text, L"0.5");
  EXPECT_EQ(texts[2].text, L"A");
  for (const Primitive& text : texts) {
    // Only the first three letters are compared, in lower case, so neither the case of the file
    // name nor an extension matters.
    EXPECT_EQ(QVDB::makeLower(text.style.fileName()).left(3), QVDB::String(L"gdt"));
    EXPECT_EQ(text.style.textSize(), kHeight);
  }
}

TEST_F(FcfDrawingTest, RowsLieTwiceTheHeightApartInAFrameFourHeightsHigh) {
  QVDbFcf* fcf = add(L"A%%vB\nC");
  const std::vector<Primitive> drawn = draw(fcf);
  const std::vector<Primitive> texts = ofKind(drawn, "text");
  ASSERT_EQ(textsOf(drawn), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  // Index 2 is C, the first text of the second row: A lies at y = 19 and C at y = 15.
  EXPECT_NEAR(texts[0].points[0].y - texts[2].points[0].y, 2 * kHeight, 1e-12);
  const std::vector<Segment> segments = segmentsOf(drawn);
  double top = -1e300;
  double bottom = 1e300;
  for (const Segment& s : segments) {
    top = std::max({top, s.from.y, s.to.y});
    bottom = std::min({bottom, s.from.y, s.to.y});
  }
  // The top is 20 + 2 = 22 and the bottom 20 - 6 = 14, which makes 8, or four heights, for two
  // rows.
  EXPECT_DOUBLE_EQ(top, 20.0 + kHeight);
  EXPECT_DOUBLE_EQ(bottom, 20.0 - 3 * kHeight);
}

TEST_F(FcfDrawingTest, TheFirstTwoRowsShareTheirSymbolOnTheirBorder) {
  QVDbFcf* fcf = add(L"{\\Fgdt;j}%%v0.1%%vA\n{\\Fgdt;j}%%v0.2%%vB");
  const std::vector<Primitive> drawn = draw(fcf);
  const std::vector<Primitive> texts = ofKind(drawn, "text");
  // The first row's own symbol is missing from the list. The shared one comes where the second
  // row's would, after "A" and before "0.2".
  ASSERT_EQ(textsOf(drawn), (std::vector<std::wstring>{L"0.1", L"A", L"j", L"0.2", L"B"}));
  // The symbol sits on the border between the rows.
  EXPECT_NEAR(texts[2].points[0].y, 20.0 - kHeight - 0.5 * kHeight, 1e-12);
  // A merge is recorded on the first item of the cache, not on the second row that draws the
  // symbol.
  EXPECT_EQ(implOf(fcf)->cache().items()[0].composite, 1);
  const std::vector<Segment> segments = segmentsOf(drawn);
  const std::vector<double> bounds = verticalsAt(segments);
  // The check of the border below reads bounds[1], the right side of the symbol's cell, so a frame
  // with fewer verticals has to stop the test here.
  ASSERT_GE(bounds.size(), 2u);
  // No border under the symbol between the rows; every other cell closed.
  const std::vector<std::pair<double, double>> border = horizontalsAt(segments, 20.0 - kHeight);
  // Without this the loop would pass over an empty list and prove nothing.
  ASSERT_FALSE(border.empty());
  for (const auto& span : border)
    EXPECT_GE(span.first, bounds[1] - 1e-9);
  // The outer edges still start at x = 10, so the symbol's cell is open only towards the middle
  // border.
  EXPECT_EQ(horizontalsAt(segments, 20.0 + kHeight).front().first, 10.0);
  EXPECT_EQ(horizontalsAt(segments, 20.0 - 3 * kHeight).front().first, 10.0);
}

TEST_F(FcfDrawingTest, OnlyAdjacentFirstRowsMerge) {
  struct Case {
    const char* what;
    const wchar_t* text;
    std::vector<std::wstring> cells;
    bool composite;
  };
  // A merge shows as one symbol fewer than there are rows: three rows starting with "j" draw it
  // twice, four rows three times. To merge, both rows must begin with the same symbol in the
  // tolerancing font and follow each other directly; a leading separator or a row of separators
  // alone prevents it.
  const Case cases[] = {
      {"a leading separator", L"%%v{\\Fgdt;j}%%v0.1\n{\\Fgdt;j}%%v0.2", {L"j", L"0.1", L"j", L"0.2"}, false},
      {"another symbol", L"{\\Fgdt;j}%%v0.1\n{\\Fgdt;r}%%v0.2", {L"j", L"0.1", L"r", L"0.2"}, false},
      {"not the tolerancing font", L"j%%v0.1\nj%%v0.2", {L"j", L"0.1", L"j", L"0.2"}, false},
      {"rows apart", L"{\\Fgdt;j}%%v0.1\n%%v\n{\\Fgdt;j}%%v0.2", {L"j", L"0.1", L"j", L"0.2"}, false},
      {"a third row keeps its symbol",
       L"{\\Fgdt;j}%%v0.1\n{\\Fgdt;j}%%v0.2\n{\\Fgdt;j}%%v0.3",
       {L"0.1", L"j", L"0.2", L"j", L"0.3"},
       true},
      {"the last two of four rows",
       L"{\\Fgdt;j}%%v0.1\n{\\Fgdt;j}%%v0.2\n{\\Fgdt;j}%%v0.3\n{\\Fgdt;j}%%v0.4",
       {L"0.1", L"j", L"0.2", L"j", L"0.3", L"j", L"0.4"},
       true},
      // The frame can join the first two rows alone.
      {"the second and third rows", L"{\\Fgdt;j}%%v0.1\n{\\Fgdt;r}%%v0.2\n{\\Fgdt;r}%%v0.3",
       {L"j", L"0.1", L"r", L"0.2", L"r", L"0.3"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbFcf* fcf = add(c.text);
    EXPECT_EQ(textsOf(draw(fcf)), c.cells);
    EXPECT_EQ(implOf(fcf)->cache().items()[0].composite != 0, c.composite);
  }
}

TEST_F(FcfDrawingTest, RowsWithoutTextsAreEmptyCellsOrLeftOutAtTheEnd) {
  {
    // Separators alone still leave one top line, as long as an empty cell with its two margins:
    // from x = 10 to x = 12 at y = 22. There are no verticals and no bottom line.
    const std::vector<Primitive> drawn = draw(add(L"%%v%%v"));
    EXPECT_TRUE(textsOf(drawn).empty());
    const std::vector<Segment> segments = segmentsOf(drawn);
    ASSERT_EQ(segments.size(), 1u);
    expectNear(segments[0].from, QVGePoint3d(10, 20 + kHeight, 0));
    expectNear(segments[0].to, QVGePoint3d(10 + kHeight, 20 + kHeight, 0));
  }
  const std::vector<Primitive> drawn = draw(add(L"A\n%%v"));
  EXPECT_EQ(textsOf(drawn), std::vector<std::wstring>{L"A"});
  // The row without texts at the end must not stretch the frame, so nothing may lie below y = 18,
  // the lower edge of the first row.
  for (const Segment& s : segmentsOf(drawn)) {
    EXPECT_GE(std::min(s.from.y, s.to.y), 20.0 - kHeight - 1e-9);
  }
  EXPECT_TRUE(draw(add(L"")).empty());
  // The layout leaves no line without runs: an empty line between two
  // draws the others.
  EXPECT_EQ(textsOf(draw(add(L"A\n\nB"))), (std::vector<std::wstring>{L"A", L"B"}));
}

TEST_F(FcfDrawingTest, TheExtentsPassReportsAnEmptyBoxAndDrawsNothing) {
  const std::vector<Primitive> drawn = draw(add(L"A%%vB"), static_cast<QVGiRegenType>(7));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, "extents");
  // The minimum lies above the maximum on every axis, so the box contains no point.
  EXPECT_EQ(drawn[0].points[0], QVGePoint3d(1e20, 1e20, 1e20));
  EXPECT_EQ(drawn[0].points[1], QVGePoint3d(-1e20, -1e20, -1e20));
}

TEST_F(FcfDrawingTest, TextsAndLinesTakeTheStylesColoursAndLineWeight) {
  QVCmColor red;
  red.setColorIndex(1);
  QVCmColor green;
  green.setColorIndex(3);
  QVCmColor entity;
  entity.setColorIndex(5);
  struct Case {
    const char* what;
    bool style;
    QVCmColor text;
    QVCmColor lines;
    QVDB::LineWeight weight;
    QVCmColor drawnText;
    QVCmColor drawnLines;
    QVDB::LineWeight drawnWeight;
  };
  const QVCmColor byBlock{QVCmEntityColor(QVCmEntityColor::kByBlock)};
  // By block is resolved for colours, which become the entity's, but the line weight is passed on
  // as by block. Without a style both colours fall back to the entity's and the weight to the
  // default, although the style record still holds red, green and 0.50.
  const Case cases[] = {
      {"colours of the style", true, red, green, QVDB::kLnWt050, red, green, QVDB::kLnWt050},
      {"by block is the entity's", true, byBlock, byBlock, QVDB::kLnWtByBlock, entity, entity, QVDB::kLnWtByBlock},
      {"no style", false, red, green, QVDB::kLnWt050, entity, entity, QVDB::kLnWtByLwDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbDimStyleTableRecord* style = drawing.dimStyle(drawing.standardDimStyle);
    style->setDimclrt(c.text);
    style->setDimclrd(c.lines);
    style->setDimlwd(c.weight);
    // A new tolerance for each case, because changing the shared style does not by itself refresh
    // one that has been drawn.
    QVDbFcf* fcf = add(L"A%%vB");
    fcf->setColor(entity);
    fcf->setLinetype(drawing.continuous);
    if (!c.style)
      implOf(fcf)->setDimensionStyle(drawing.standardText);
    // The id set above belongs to a text style in the case without a style, so it does not lead to
    // a dimension style even though it is not null.
    const std::vector<Primitive> drawn = draw(fcf);
    ASSERT_FALSE(drawn.empty());
    for (const Primitive& p : drawn) {
      const bool text = p.kind == "text";
      EXPECT_EQ(p.color, (text ? c.drawnText : c.drawnLines).entityColor()) << p.kind;
      // Texts keep the default weight and a null linetype in every case; the style's weight and
      // the entity's linetype reach the lines alone.
      EXPECT_EQ(p.lineWeight, text ? QVDB::kLnWtByLwDefault : c.drawnWeight) << p.kind;
      EXPECT_EQ(p.lineType, text ? QVDbObjectId() : drawing.continuous) << p.kind;
    }
  }
}

TEST_F(FcfDrawingTest, TheFrameTurnsWithItsDirectionAndNormal) {
  // Serves as the reference: each case below must give the same primitives in the same order,
  // moved by a plain change of coordinates.
  const std::vector<Primitive> flat = draw(add(L"A%%vB\nC"));
  struct Case {
    const char* what;
    QVGeVector3d direction;
    QVGeVector3d normal;
  };
  const Case cases[] = {
      {"quarter turn", QVGeVector3d(0, 1, 0), QVGeVector3d(0, 0, 1)},
      {"upright", QVGeVector3d(1, 0, 0), QVGeVector3d(0, -1, 0)},
      {"tilted", QVGeVector3d(1, 1, 0).normal(), QVGeVector3d(0, 0, 1)},
  };
  const QVGePoint3d at(10, 20, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbFcf* fcf = add(L"A%%vB\nC");
    // The normal comes first and the direction second. Both are vectors, so the compiler would not
    // notice them swapped.
    implOf(fcf)->setOrientation(c.normal, c.direction);
    const std::vector<Primitive> turned = draw(fcf);
    ASSERT_EQ(turned.size(), flat.size());
    // The row's upward axis. For the quarter turn it is (0,0,1) x (0,1,0) = (-1,0,0), so the
    // frame's top left corner, 2 above the location when flat, lands at (8, 20, 0). For the
    // upright case it is (0,0,1).
    const QVGeVector3d y = c.normal.crossProduct(c.direction).normal();
    QVGeMatrix3d frame;
    frame.setCoordSystem(at, c.direction, y, c.normal);
    for (size_t i = 0; i < flat.size(); ++i) {
      ASSERT_EQ(turned[i].kind, flat[i].kind);
      ASSERT_EQ(turned[i].points.size(), flat[i].points.size());
      for (size_t k = 0; k < flat[i].points.size(); ++k) {
        // Made relative to the location first, since the matrix maps the origin to that point and
        // would otherwise add it twice.
        const QVGePoint3d local = flat[i].points[k] - at.asVector();
        expectNear(turned[i].points[k], QVGePoint3d(local).transformBy(frame));
      }
      if (turned[i].kind == "text") {
        EXPECT_EQ(turned[i].normal, c.normal);
        EXPECT_EQ(turned[i].direction, c.direction);
      }
    }
  }
}

TEST_F(FcfDrawingTest, TheCacheIsKeptUntilTheStylesRevisionChanges) {
  QVDbFcf* fcf = add(L"A%%vB");
  // This first draw fills the cache with the text at y = 19.
  const double firstY = ofKind(draw(fcf), "text")[0].points[0].y;
  QVDbDimStyleTableRecord* style = drawing.dimStyle(drawing.standardDimStyle);
  style->setDimtxt(4.0);
  // The new height alone changes nothing: the cached layout is still drawn, hence the exact
  // comparison.
  EXPECT_EQ(ofKind(draw(fcf), "text")[0].points[0].y, firstY);
  // With the revision raised, the next draw lays the text out anew at height 4, and it moves to y
  // = 18.
  QVDbDimStyleTableRecordImpl::getImpl(style)->bumpRevision();
  EXPECT_NEAR(ofKind(draw(fcf), "text")[0].points[0].y, 20.0 - 0.5 * 4.0, 1e-12);
  // Moving the tolerance takes effect without another revision: the text follows to y = -2, still
  // at height 4.
  implOf(fcf)->setLocation(QVGePoint3d(0, 0, 0));
  EXPECT_NEAR(ofKind(draw(fcf), "text")[0].points[0].y, -0.5 * 4.0, 1e-12);
}

TEST_F(FcfDrawingTest, ALineWithoutRunsIsRefused) {
  std::vector<QVArray<TextProps>> lines(2);
  // Only the first line gets a run, so the exception comes from the second one, which stays empty.
  lines[0].push_back(TextProps());
  EXPECT_EQ(qvtest::thrownText([&] { QVDbFcfImpl::parseFragments(lines, TextProps()); }), "Out of range");
}

TEST_F(FcfDrawingTest, ExplodeGivesTheCellTextsThenTheFrameLines) {
  QVDbFcf* fcf = add(L"A%%vB%%vC");
  const std::vector<Primitive> drawn = draw(fcf);
  const std::vector<Segment> segments = segmentsOf(drawn);
  const std::vector<Primitive> texts = ofKind(drawn, "text");
  QVArray<QVRxObject*> pieces;
  ASSERT_EQ(fcf->explodeGeometry(pieces), QVDB::eOk);
  // The exploded pieces are in no database and belong to the caller. Taking them over before the
  // next ASSERT frees them even when the test stops early.
  std::vector<std::unique_ptr<QVRxObject>> owned(pieces.begin(), pieces.end());
  // Three texts and the six frame lines.
  ASSERT_EQ(owned.size(), 9u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto* text = dynamic_cast<const QVDbMText*>(owned[i].get());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->objectId().isNull());
    EXPECT_EQ(std::wstring(text->contents().c_str()), texts[i].text);
    EXPECT_EQ(text->textHeight(), kHeight);
    EXPECT_EQ(text->direction(), QVGeVector3d(1, 0, 0));
    // Its top left at the cell text's top.
    expectNear(text->location(), texts[i].points[0] + QVGeVector3d(0, kHeight, 0));
  }
  for (size_t i = 3; i < owned.size(); ++i) {
    SCOPED_TRACE(i);
    const auto* line = dynamic_cast<const QVDbLine*>(owned[i].get());
    ASSERT_NE(line, nullptr);
    // The lines follow the three texts in the order they were drawn, hence the offset of 3.
    expectNear(line->startPoint(), segments[i - 3].from);
    expectNear(line->endPoint(), segments[i - 3].to);
  }
  QVArray<QVRxObject*> none;
  // An empty tolerance explodes successfully into nothing; it is not an error.
  ASSERT_EQ(add(L"")->explodeGeometry(none), QVDB::eOk);
  EXPECT_TRUE(none.empty());
}

}  // namespace
