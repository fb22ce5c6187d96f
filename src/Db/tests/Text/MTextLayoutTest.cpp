// The layout of multi-line texts on the estimates and on DejaVu Sans: the
// box, breaking against the defined width, attachment and paragraph
// offsets, the top of the first line, line spacing, and what drawing
// records: one text per run, stacks with their lines, rotated, tilted and
// raised texts in their plane.
#include <QV/Db/DbMText.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Base/GiDrawable.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Text/DbMTextImpl.h"
#include "Text/MTextLayout.h"
#include "support/DrawnShapes.h"
#include "support/EntityDrawing.h"
#include "support/MTextScales.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DrawnShape;
using qvtest::ShapeVectorizer;

constexpr double kPi = 3.14159265358979323846;
constexpr double kSize = 2.5;
// What every line but the first adds to the spacing factor.
constexpr double kLineGap = 0.67;

// Leads from a text to its layout. The runs that lines() shows are there once a measuring call
// such as actualWidth has been made.
QVDbMTextImpl* impl(const QVDbMText& text) { return QVDbMTextImpl::getImpl(&text); }

// The visual lines of a text as its pieces give them: pieces of a line
// joined, lines separated by "|", paragraphs by "/".
std::wstring visualLines(const QVDbMText& text) {
  // Gives the breaks as one string to compare. "first\Psecond line" in a wide column reads
  // "first|/second line|": the bar comes after a piece that ends its line, the slash before every
  // paragraph but the first. A paragraph without pieces adds nothing but its slash, and blanks
  // dropped at a break do not show.
  std::wstring out;
  const QVArray<QVArray<QVDbMTextFragment>> fragments = text.getFragments();
  for (unsigned i = 0; i < fragments.size(); ++i) {
    if (i > 0)
      out += L"/";
    for (const QVDbMTextFragment& fragment : fragments[i]) {
      out += fragment.text.c_str();
      if (fragment.lineBreak)
        out += L"|";
    }
  }
  return out;
}

// The measures the layout takes of a run in the text's default style.
TextProps measured(const QVDbMText& text, const wchar_t* words, double size = kSize) {
  // Gives the tests their expected numbers by measuring with the same style and font as the text,
  // so one expectation holds for the estimates and for the real font.
  TextProps run;
  giFromDbTextStyle(text.textStyle(), run.style);
  // Has to follow the style, whose own size is 0 in these drawings, and to come before the
  // measuring.
  run.style.setTextSize(size);
  run.text = words;
  run.calculateSize(text.database(), true);
  return run;
}

// Keeps the order of drawing, which several tests compare by index, and leaves out the lines of
// stacks.
std::vector<DrawnShape> textsOf(const std::vector<DrawnShape>& shapes) {
  std::vector<DrawnShape> texts;
  for (const DrawnShape& shape : shapes)
    if (shape.kind == DrawnShape::Text)
      texts.push_back(shape);
  return texts;
}

// Texts in a drawing whose style's font is a shape font the machine does
// not have (the estimates measure), or DejaVu Sans.
class MTextLayout : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter chooses the font: true for DejaVu Sans, false for the shape font that is not
  // there. If the real font cannot be set, the ASSERT ends the setup and the test's body does not
  // run.
  void SetUp() override {
    style = drawing.addStyle(L"Standard");
    QVDbTextStyleTableRecord* record = drawing.style(style);
    record->setTextSize(0.0);
    if (GetParam())
      ASSERT_EQ(record->setFont(L"DejaVu Sans", false, false, kAnsiCharset, FontUtils::kVariable, FontUtils::kSwiss,
                                true),
                QVDB::eOk);
    else
      record->setFileName(L"qvtest_absent.shx");
  }
  // Width 0 leaves the lines unbroken. Style, height and width are in place before the contents.
  QVDbMText* add(const wchar_t* contents, double width = 0.0) {
    auto* text = new QVDbMText;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
    text->setTextStyle(style);
    text->setTextHeight(kSize);
    text->setWidth(width);
    text->setContents(contents);
    return text;
  }
  // Draws with a new vectorizer each time, so the shapes are those of this text alone. It also
  // expects the drawing to report success; a text that should refuse to draw needs a vectorizer of
  // its own.
  std::vector<DrawnShape> draw(QVDbMText* text) {
    ShapeVectorizer vectorizer(&drawing.db);
    EXPECT_TRUE(vectorizer.draw(text));
    return vectorizer.shapes();
  }

  qvtest::EntityDrawing drawing;
  QVDbObjectId style;
};

TEST_P(MTextLayout, EmptyContentsHaveNoBoxAndDrawNothing) {
  QVDbMText* text = add(L"");
  EXPECT_EQ(text->actualWidth(), 0.0);
  EXPECT_EQ(text->actualHeight(), 0.0);
  EXPECT_TRUE(draw(text).empty());
  // Not even an entry for a paragraph, unlike an empty paragraph between others, which keeps its
  // line.
  EXPECT_TRUE(text->getFragments().isEmpty());
}

TEST_P(MTextLayout, TheBoxIsTheLinesWithTheirSpacingAndTheLastLinesDescent) {
  for (double factor : {1.0, 2.0}) {
    QVDbMText* text = add(L"ab\\Pcdef");
    text->setLineSpacingFactor(factor);
    const TextProps last = measured(*text, L"cdef");
    // The descender is negative below the baseline. One that is 0 or above counts as no descent,
    // so the box does not shrink.
    const double descent = -std::min(0.0, last.descender);
    // The first line counts its height alone, each later one its height times the factor plus the
    // gap. Factor 1 gives 2.5 + 2.5 * 1.67 = 6.675 and factor 2 gives 2.5 + 2.5 * 2.67 = 9.175,
    // each plus the descent.
    EXPECT_NEAR(text->actualHeight(), kSize + kSize * (factor + kLineGap) + descent, 1e-9);
    EXPECT_NEAR(text->descent(), descent, 1e-12);
    EXPECT_NEAR(text->actualWidth(), std::max(measured(*text, L"ab").width, last.width), 1e-9);
  }
  // \H2x doubles the height for the second line only. Its step grows with it, 2.5 + 5 * 1.67 =
  // 10.85, and its descent is that of the doubled letters.
  QVDbMText* tall = add(L"x\\P{\\H2x;Y}");
  const double descent = -std::min(0.0, measured(*tall, L"Y", 2 * kSize).descender);
  EXPECT_NEAR(tall->actualHeight(), kSize + 2 * kSize * (1.0 + kLineGap) + descent, 1e-9) << "the tallest run";
}

TEST_P(MTextLayout, LinesBreakBeforeWordsThatDoNotFit) {
  // Holds no words; it only lends its style and database to the measuring.
  QVDbMText* probe = add(L"");
  const double two = measured(*probe, L"two").width;
  const double twoWords = measured(*probe, L"two words").width;
  struct Row {
    const wchar_t* contents;
    double width;
    const wchar_t* lines;
  };
  // Widths are built from measured words, so the breaks fall alike in both fonts. A word wider
  // than the column stays whole on a line of its own. A blank at a break vanishes, but a tab moves
  // to the next line with its word. Width 0 means no limit, while 0.001 breaks at every chance.
  // Without a break both blanks round the change of colour remain, hence "a  b".
  const Row rows[] = {
      {L"two words", twoWords * 2, L"two words|"},
      {L"two words", (two + twoWords) / 2, L"two|words|"},
      {L"two words more", (two + twoWords) / 2, L"two|words|more|"},
      {L"longerthanthewidth two", two / 2, L"longerthanthewidth|two|"},
      {L"two\tthree", two * 1.01, L"two|\tthree|"},
      {L"a {\\C1; b}", 0.0, L"a  b|"},
      {L"a {\\C1; b}", 1e-3, L"a|b|"},
      {L"two words", 0.0, L"two words|"},
      {L"first\\Psecond line", twoWords * 10, L"first|/second line|"},
      {L"   ", twoWords, L""},
  };
  for (const Row& row : rows) {
    QVDbMText* text = add(row.contents, row.width);
    EXPECT_EQ(visualLines(*text), row.lines) << row.contents << " in " << row.width;
  }
}

TEST_P(MTextLayout, WordsOfOneStyleThatFitBecomeOneRun) {
  QVDbMText* text = add(L"three words fit");
  // Makes the layout that lines() shows next; the width itself is not used.
  text->actualWidth();
  const MTextLines& lines = impl(*text)->lines();
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 1u);
  EXPECT_EQ(lines[0][0].text, L"three words fit");
  QVDbMText* styled = add(L"plain {\\L underlined} plain");
  styled->actualWidth();
  EXPECT_EQ(impl(*styled)->lines()[0].size(), 3u) << "a style change keeps runs apart";
}

TEST_P(MTextLayout, AttachmentsShiftTheRunsByTheBox) {
  for (int a = 1; a <= 9; ++a) {
    QVDbMText* text = add(L"word");
    text->setLocation(QVGePoint3d(10, 20, 0));
    text->setAttachment(QVDbMText::AttachmentPoint(a));
    const double w = text->actualWidth();
    const double h = text->actualHeight();
    // Attachments 1 to 9 run along the rows. Number 6 is column 2 and row 1: the text goes a whole
    // width to the left and half a height up.
    const int column = (a - 1) % 3;
    const int row = (a - 1) / 3;
    const QVArray<QVArray<QVDbMTextFragment>> fragments = text->getFragments();
    ASSERT_EQ(fragments.size(), 1u);
    ASSERT_EQ(fragments[0].size(), 1u);
    const QVGePoint3d& p = fragments[0][0].location;
    EXPECT_NEAR(p.x, 10 - column * w / 2, 1e-9) << a;
    // The piece's place is its baseline, one text height below the top of the box. That accounts
    // for kSize even with a top attachment.
    EXPECT_NEAR(p.y, 20 - kSize + row * h / 2, 1e-9) << a;
  }
}

TEST_P(MTextLayout, ParagraphsAlignInTheDefinedWidth) {
  struct Row {
    const wchar_t* code;
    int attachment;
    // The part of the free width that stands left of the word: 0 at the left edge, 0.5 in the
    // middle, 1 at the right edge.
    double share;
  };
  // A code in the paragraph wins over the attachment, and without one the attachment decides. The
  // code qj follows the attachment here and gives the middle, while qd stays left even with a
  // right attachment.
  const Row rows[] = {{L"\\pxql;", 2, 0.0}, {L"\\pxqc;", 1, 0.5}, {L"\\pxqr;", 1, 1.0}, {L"", 3, 1.0},
                      {L"\\pxqj;", 2, 0.5}, {L"\\pxqd;", 3, 0.0}};
  for (const Row& row : rows) {
    QVDbMText* text = add((std::wstring(row.code) + L"word").c_str(), 40.0);
    text->setAttachment(QVDbMText::AttachmentPoint(row.attachment));
    const double s = measured(*text, L"word").width;
    const double column = (row.attachment - 1) % 3;
    const QVGePoint3d p = text->getFragments()[0][0].location;
    // The attachment moves the column of 40 by 0, 20 or 40 to the left, then the share places the
    // word in it. For \pxqj; at attachment 2 this is -20 + 0.5 * (40 - s), which is -s / 2.
    EXPECT_NEAR(p.x, -column * 20.0 + row.share * (40.0 - s), 1e-9) << row.code << " at " << row.attachment;
  }
  QVDbMText* centred = add(L"\\pxqc;ab\\Pabcdef", 40.0);
  const double longer = measured(*centred, L"abcdef").width;
  // The box follows the widest line and not the defined width of 40.
  EXPECT_NEAR(centred->actualWidth(), longer, 1e-9) << "the box of the widest centred line";
}

TEST_P(MTextLayout, TheFirstLinesTopIsTheLocationOfTopAttachments) {
  struct Row {
    int attachment;
    double rotation;
    // Whether the layout gives the text a place of its own for drawing. It does for the top
    // attachments here, not for the middle and bottom ones.
    bool set;
  };
  const Row rows[] = {{1, 0.0, true}, {3, 0.0, true}, {2, kPi / 2, true}, {5, 0.0, false}, {8, 0.0, false}};
  for (const Row& row : rows) {
    // The first run sits at the top of a line twice its height.
    QVDbMText* text = add(L"{\\A2;b}{\\H2x;A}");
    text->setLocation(QVGePoint3d(3, 4, 1));
    text->setAttachment(QVDbMText::AttachmentPoint(row.attachment));
    text->setRotation(row.rotation);
    const TextProps run = measured(*text, L"b");
    // The line is as high as its tallest run, 5.0. What the first run's box leaves of that is how
    // far the reported location lies from the one that was set.
    const double above = 2 * kSize - run.boxHeight;
    const QVGePoint3d top = text->location();
    EXPECT_EQ(impl(*text)->isValidDrawLocation(), row.set) << row.attachment;
    if (!row.set) {
      EXPECT_EQ(top, text->sourceLocation());
      continue;
    }
    // The shift goes along the text's own upward direction. Without rotation it is all in y;
    // turned by 90 degrees it is all in x, to the left.
    EXPECT_NEAR(top.x, 3 - above * std::sin(row.rotation), 1e-9);
    EXPECT_NEAR(top.y, 4 + above * std::cos(row.rotation), 1e-9);
    EXPECT_NEAR(top.z, 1, 1e-12);
  }
}

TEST_P(MTextLayout, DrawingRecordsOneTextPerRunInItsColour) {
  QVDbMText* text = add(L"plain {\\C1;red}{\\C5; blue} {\\c65280;green}");
  const std::vector<DrawnShape> texts = textsOf(draw(text));
  struct Expected {
    const wchar_t* message;
    int index;
  };
  // Blanks join the run before them only in its colour; the text's own
  // colour is none, as it was made.
  const int own = text->colorIndex();
  // The blank between the last two groups is a text by itself, as neither neighbour has its
  // colour. The blank inside the second group stays with "blue". The -1 marks the run whose colour
  // is no index; it is checked after the loop.
  const Expected expected[] = {{L"plain ", own}, {L"red", 1}, {L" blue", 5}, {L" ", own}, {L"green", -1}};
  ASSERT_EQ(texts.size(), 5u);
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].message, expected[i].message) << i;
    EXPECT_EQ(texts[i].textSize, kSize);
    if (expected[i].index > 0) {
      EXPECT_EQ(texts[i].color.colorIndex(), expected[i].index) << i;
    }
  }
  EXPECT_EQ(texts[4].color.colorMethod(), QVCmEntityColor::kByColor);
  // The code's number is 65280, which is 255 * 256: the green part is full and the other two are
  // 0.
  EXPECT_EQ(texts[4].color.green(), 255);
}

TEST_P(MTextLayout, StacksDrawTheirPartsAndTheirLines) {
  struct Row {
    const wchar_t* contents;
    // The texts in the order they are drawn. A flat fraction and a stack without a line draw the
    // lower part first, a diagonal fraction the upper one.
    std::vector<std::wstring> order;
    bool line;
    bool diagonal;
  };
  const Row rows[] = {
      {L"\\S1/2;", {L"2", L"1"}, true, false},
      {L"\\S1#2;", {L"1", L"2"}, true, true},
      {L"\\S1^2;", {L"2", L"1"}, false, false},
  };
  for (const Row& row : rows) {
    QVDbMText* text = add(row.contents);
    const std::vector<DrawnShape> shapes = draw(text);
    const std::vector<DrawnShape> texts = textsOf(shapes);
    ASSERT_EQ(texts.size(), 2u) << row.contents;
    EXPECT_EQ(texts[0].message, row.order[0]);
    EXPECT_EQ(texts[1].message, row.order[1]);
    // Sorted out by what they say, since the order of drawing differs between the rows.
    const DrawnShape& top = texts[0].message == L"1" ? texts[0] : texts[1];
    const DrawnShape& bottom = texts[0].message == L"1" ? texts[1] : texts[0];
    EXPECT_GT(top.position.y, bottom.position.y) << row.contents;
    std::vector<DrawnShape> lines;
    for (const DrawnShape& shape : shapes)
      if (shape.kind == DrawnShape::Polyline)
        lines.push_back(shape);
    ASSERT_EQ(lines.size(), row.line ? 1u : 0u) << row.contents;
    if (!row.line)
      continue;
    ASSERT_EQ(lines[0].points.size(), 2u);
    const double rise = lines[0].points[1].y - lines[0].points[0].y;
    // The diagonal runs from 0.25 * 2.5 = 0.625 up to 1.75 * 2.5 = 4.375, a rise of 3.75. The
    // positive sign also says that its lower end comes first.
    if (row.diagonal)
      EXPECT_NEAR(rise, 1.5 * kSize, 1e-9) << "from a quarter to one and three quarters of the size";
    else
      EXPECT_EQ(rise, 0.0);
  }
}

TEST_P(MTextLayout, AStackDrawsInItsOwnColour) {
  // The run before has another colour, so a stack drawn without setting its own would come out in
  // colour 1.
  QVDbMText* text = add(L"{\\C1;a}{\\C5;\\S1/2;}");
  const std::vector<DrawnShape> shapes = draw(text);
  const std::vector<DrawnShape> texts = textsOf(shapes);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].color.colorIndex(), 1);
  EXPECT_EQ(texts[1].color.colorIndex(), 5);
  EXPECT_EQ(texts[2].color.colorIndex(), 5);
}

TEST_P(MTextLayout, DrawnTextsStandWhereThePiecesAreInTheTextsPlane) {
  struct Row {
    QVGeVector3d normal;
    double rotation;
    double z;
  };
  // Flat, raised, turned, tilted and upside-down texts. The rotation of 0.005 is about 0.29
  // degrees, too little for the pieces to be turned, and the drawn texts must still stand at the
  // same points as the pieces.
  const Row rows[] = {
      {QVGeVector3d(0, 0, 1), 0.0, 0.0}, {QVGeVector3d(0, 0, 1), 0.0, 5.0},  {QVGeVector3d(0, 0, 1), 0.5, 0.0},
      {QVGeVector3d(0, 0, 1), 0.005, 2.0}, {QVGeVector3d(1, 0, 0), 0.0, 0.0}, {QVGeVector3d(0, 0, -1), 0.3, 1.0},
      {QVGeVector3d(0.6, 0, 0.8), 1.2, -3.0},
  };
  for (const Row& row : rows) {
    // Has no stack on purpose: a flat fraction draws its lower part before the upper one, and
    // pairing texts with pieces by index would fail.
    QVDbMText* text = add(L"first words\\P{\\C3;second} line");
    text->setNormal(row.normal);
    text->setLocation(QVGePoint3d(2, 3, row.z));
    text->setRotation(row.rotation);
    const QVGeVector3d direction = text->direction();
    std::vector<QVGePoint3d> places;
    for (const QVArray<QVDbMTextFragment>& line : text->getFragments())
      for (const QVDbMTextFragment& fragment : line)
        places.push_back(fragment.location);
    const std::vector<DrawnShape> texts = textsOf(draw(text));
    ASSERT_EQ(texts.size(), places.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_TRUE(texts[i].position.isEqualTo(places[i], QVGeTol(1e-9)))
          << "normal " << row.normal.x << " rotation " << row.rotation << " piece " << i;
      // For vectors of length 1 a product of 1 means the same direction, so a text drawn backwards
      // would give -1 and fail.
      EXPECT_NEAR(texts[i].direction.dotProduct(direction), 1.0, 1e-9);
      EXPECT_NEAR(texts[i].normal.dotProduct(row.normal.normal()), 1.0, 1e-9);
      // Every piece lies in the text's plane through its location.
      EXPECT_NEAR((places[i] - QVGePoint3d(2, 3, row.z)).dotProduct(row.normal.normal()), 0.0, 1e-9);
    }
  }
}

TEST_P(MTextLayout, VerticalFlowsAreLaidOutAcrossSoThatTheyShow) {
  QVDbMText* across = add(L"vertical words");
  QVDbMText* down = add(L"vertical words");
  ASSERT_EQ(down->setFlowDirection(QVDbMText::kTtoB), QVDB::eOk);
  const std::vector<DrawnShape> texts = textsOf(draw(down));
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].message, L"vertical words");
  // Compared exactly, as both texts go through the same horizontal layout and nothing may differ
  // by rounding.
  EXPECT_EQ(down->actualWidth(), across->actualWidth());
  EXPECT_GT(down->actualHeight(), 0.0);
  EXPECT_EQ(impl(*down)->renderer().Vertical, 1) << "the flow is kept";
  EXPECT_EQ(visualLines(*down), L"vertical words|");
}

TEST_P(MTextLayout, ColumnsBreakAtTheColumnWidth) {
  QVDbMText* probe = add(L"");
  const double two = measured(*probe, L"two").width;
  const double twoWords = measured(*probe, L"two words").width;
  // Four times the width both words need, so a break can come from the narrower column width
  // alone.
  QVDbMText* text = add(L"two words", twoWords * 4);
  text->setDynamicColumns((two + twoWords) / 2, 1.0, true);
  EXPECT_EQ(visualLines(*text), L"two|words|");
}

TEST_P(MTextLayout, AnAnnotativeTextDrawsOnlyPerScale) {
  auto* data = new qvtest::ScaledMTextImpl;
  // The text is built on data the test keeps a pointer to, so that the annotative flag can be
  // switched later.
  auto* text = new QVDbMText(data);
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
  text->setTextHeight(kSize);
  text->setContents(L"annotative");
  // Used in place of the draw helper, which would report the refusal expected here as a failure.
  ShapeVectorizer vectorizer(&drawing.db);
  EXPECT_FALSE(vectorizer.draw(text));
  EXPECT_TRUE(textsOf(vectorizer.shapes()).empty());
  // The same text then draws, which shows that the flag held it back and not its contents.
  data->annotative = false;
  EXPECT_FALSE(textsOf(draw(text)).empty());
}

// Runs every test above twice, false first. The function at the end puts "Estimates" or "DejaVu"
// into the test's name in place of a number.
INSTANTIATE_TEST_SUITE_P(Fonts, MTextLayout, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "DejaVu" : "Estimates");
                         });

// ============================================================ line rules

TEST(MTextLineRules, VisualLinesEndAfterBreaksAndWithTheirArray) {
  // Array 0 holds three runs with a break after the second, array 1 none, and array 2 one run that
  // ends in a break.
  std::vector<QVArray<TextProps>> lines(3);
  TextProps run;
  run.text = L"a";
  lines[0].push_back(run);
  run.lineBreak = true;
  lines[0].push_back(run);
  run.lineBreak = false;
  lines[0].push_back(run);
  run.lineBreak = true;
  lines[2].push_back(run);
  std::vector<std::pair<long, long>> seen;
  iterateOverLines(lines, [&](TextProps* arrayBegin, TextProps* begin, TextProps* end) {
    // Notes where the line starts in its array and how many runs it has. The array with three runs
    // gives (0, 2) and (2, 1); the empty one still gets its call, as (0, 0).
    seen.emplace_back(begin - arrayBegin, end - begin);
  });
  const std::vector<std::pair<long, long>> expected = {{0, 2}, {2, 1}, {0, 0}, {0, 1}};
  EXPECT_EQ(seen, expected) << "a break on the last run makes no empty line";
}

TEST(MTextLineRules, AttachmentsImplyAnAlignment) {
  // The index is the attachment's number. Besides 1 to 9 the ends 0 and 10 are asked for, which
  // name no place in the box and fall back to the left.
  const TextIndent::Alignment expected[] = {TextIndent::kAlignLeft,   TextIndent::kAlignLeft,  TextIndent::kAlignCentre,
                                            TextIndent::kAlignRight,  TextIndent::kAlignLeft,  TextIndent::kAlignCentre,
                                            TextIndent::kAlignRight,  TextIndent::kAlignLeft,  TextIndent::kAlignCentre,
                                            TextIndent::kAlignRight,  TextIndent::kAlignLeft};
  for (int a = 0; a <= 10; ++a)
    EXPECT_EQ(mapMTxtAlignToTxtInd(QVDbMText::AttachmentPoint(a)), expected[a]) << a;
}

TEST(MTextLineRules, StackHeightsCountTheirPartsAndHalfTheirGap) {
  TextProps plain;
  plain.style.setTextSize(2.0);
  TextProps stack;
  stack.isStacked = true;
  stack.stacked.top = L"1";
  stack.stacked.bottom = L"2";
  stack.stacked.topBoxHeight = 1.0;
  stack.stacked.bottomBoxHeight = 1.5;
  stack.stacked.totalHeight = 3.5;
  // The array holds copies, so the changes made to the stack further down do not reach it.
  const TextProps runs[] = {plain, stack};
  double height = 0.0;
  calcLineHeight(runs, runs + 2, height);
  // The gap is 3.5 - 1.0 - 1.5 = 1.0. The parts and half the gap make 1.0 + 1.5 + 0.5 = 3.0, which
  // is more than the 2.0 of the plain run.
  EXPECT_EQ(height, 3.0);
  stack.stacked.bottom.clear();
  calcLineHeight(&stack, &stack + 1, height);
  // An empty part counts for nothing, even though its box height is still set, and the gap goes
  // with it. The height is written anew: the 3.0 from before does not remain as a minimum.
  EXPECT_EQ(height, 1.0);
  stack.stacked.top.clear();
  stack.stacked.bottom = L"2";
  calcLineHeight(&stack, &stack + 1, height);
  EXPECT_EQ(height, 1.5);
}

TEST(MTextLineRules, AnUnknownStackSeparatorStopsTheDrawing) {
  qvtest::EntityDrawing drawing;
  QVDbMText text;
  QVArray<TextProps> line;
  TextProps stack;
  stack.isStacked = true;
  stack.stacked.top = L"1";
  stack.stacked.bottom = L"2";
  // None of the separators /, # and ^ that the stacks above use. Both parts are filled, so the
  // stack has something to draw.
  stack.stacked.separator = L'~';
  line.push_back(stack);
  ShapeVectorizer vectorizer(&drawing.db);
  // A drawable that does nothing but pass the world draw on to a function. The test needs it to
  // call drawFragments directly, with a line that no text code would have to produce.
  struct Drawer : QVGiDrawable {
    // Has to be set before the drawable is drawn, as calling an empty function throws an error of
    // its own.
    std::function<void(QVGiWorldDraw*)> run;
    QVGsNode* gsNode() const override { return nullptr; }
    std::uint64_t id() const override { return 0; }
    bool isPersistent() const override { return false; }
    void setGsNode(QVGsNode*) override {}
    unsigned subSetAttributes(QVGiDrawableTraits*) override { return 0; }
    void subViewportDraw(QVGiViewportDraw*) override {}
    bool subWorldDraw(QVGiWorldDraw* draw) override {
      run(draw);
      return true;
    }
  } drawer;
  QVMTextRendererData data;
  std::string thrown;
  drawer.run = [&](QVGiWorldDraw* draw) {
    // The error is caught here, inside the drawable, so it does not travel through the vectorizer
    // and its text is kept for the check.
    thrown = qvtest::thrownText([&] { impl(text)->drawFragments(draw->geometry(), draw, &data, &line); });
  };
  vectorizer.draw(&drawer);
  // Compared letter by letter, so this string has to change together with the message in the
  // drawing code. An empty string would mean that nothing was thrown or that the drawable was not
  // reached.
  EXPECT_EQ(thrown, "Unreachable, unknown stask separator");
}

}  // namespace
