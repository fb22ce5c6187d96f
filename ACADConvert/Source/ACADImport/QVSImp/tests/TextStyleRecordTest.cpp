// The text-style record's comparisons, the dimension converters' rounding
// and point and line tests, and the default terminators read from Tarven's
// drawing options.
#include "ACADRead/CnvTextStyle.h"
#include "support/ImportFixture.h"

#include <tarven/ApiCore.h>

#include <gtest/gtest.h>

namespace {

// Two records that differ in these three fields alone are equal and neither sorts before the
// other, so the order and the equality agree.
TEST(TextStyleRecord, NumberBoldAndUseDoNotCount) {
  TextStyle a(L"Arial", 0xFF, 2.5, 3, true);
  TextStyle b = a;
  b.number = 9;
  b.bold = true;
  b.use = true;
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
}

// In each row the later fields speak for the opposite order, or are equal, so only the field named
// can decide: in the first, colour 1 beats 2 despite name Z, height 9 and italic. Names compare
// with case, which puts "Arial" before "arial".
TEST(TextStyleRecord, OrdersByColourHeightItalicNameWidth) {
  struct Case {
    const char* what;
    TextStyle lower;
    TextStyle higher;
  };
  // The constructor has no width argument and sets 1.0, so a different width is put in afterwards.
  auto withKsu = [](TextStyle s, double ksu) {
    s.ksu = ksu;
    return s;
  };
  const Case cases[] = {
      {"colour first", TextStyle(L"Z", 1, 9, 0, true), TextStyle(L"A", 2, 1, 0, false)},
      {"then height", TextStyle(L"Z", 1, 1, 0, true), TextStyle(L"A", 1, 2, 0, false)},
      {"then italic", TextStyle(L"Z", 1, 1, 0, false), TextStyle(L"A", 1, 1, 0, true)},
      {"then name", TextStyle(L"Arial", 1, 1, 0, false), TextStyle(L"arial", 1, 1, 0, false)},
      {"then width", withKsu(TextStyle(L"A", 1, 1, 0, false), 0.5), TextStyle(L"A", 1, 1, 0, false)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.lower < c.higher) << c.what;
    EXPECT_FALSE(c.higher < c.lower) << c.what;
    EXPECT_FALSE(c.lower == c.higher) << c.what;
  }
}

// A record made from a name starts with bold and use off and width 1.0. One made from a Tarven
// style copies bold and width as well, but its number is 0, as the style supplies none.
TEST(TextStyleRecord, MadeFromNameOrTarvenStyle) {
  const TextStyle empty;
  EXPECT_TRUE(empty.name.empty());
  EXPECT_EQ(empty.ksu, 1.0);
  EXPECT_FALSE(empty.italic || empty.bold || empty.use);

  const TextStyle named(L"Arial", 7, 2.5, 4, true);
  EXPECT_EQ(named.number, 4);
  EXPECT_FALSE(named.bold || named.use);
  EXPECT_EQ(named.ksu, 1.0);

  TextStyleProp prop;
  prop.m_fontName = L"Times";
  prop.m_color = 5;
  prop.m_height = 3.5;
  prop.m_italic = true;
  prop.m_bold = true;
  prop.m_ksu = 0.7;
  const TextStyle fromProp(prop);
  EXPECT_EQ(fromProp.name, L"Times");
  EXPECT_EQ(fromProp.color, 5u);
  EXPECT_EQ(fromProp.height, 3.5);
  EXPECT_EQ(fromProp.number, 0);
  EXPECT_TRUE(fromProp.italic && fromProp.bold);
  EXPECT_FALSE(fromProp.use);
  EXPECT_EQ(fromProp.ksu, 0.7);
}

// The results are those of floor(x + 0.5), so a negative half moves towards zero: -2.5 gives -2,
// while -2.6 gives -3. Asking for 0 places must give the same as the version without places.
TEST(RoundNumbers, HalvesGoUp) {
  struct Case {
    double x;
    double whole;
  };
  const Case cases[] = {{2.5, 3}, {-2.5, -2}, {2.4, 2}, {-2.6, -3}, {7, 7}, {-0.5, 0}, {0.49, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(nsMath::Round(c.x), c.whole) << c.x;
    EXPECT_EQ(nsMath::Round(c.x, 0), c.whole) << c.x;
  }
}

// The same rule applies at the chosen digit: 1.25 to one place is 12.5, then 13, then 1.3, and
// -1.25 goes to -1.2. More places than the number has leave it as it is.
TEST(RoundNumbers, ToDecimalPlaces) {
  struct Case {
    double x;
    unsigned places;
    double rounded;
  };
  const Case cases[] = {{1.25, 1, 1.3}, {1.234, 2, 1.23}, {-1.25, 1, -1.2}, {12.5, 3, 12.5}, {0.0049, 2, 0.0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(nsMath::Round(c.x, c.places), c.rounded) << c.x << " to " << c.places;
}

// Each coordinate is tested by itself and not the distance: 0.0009 in both is about 0.00127 away
// and still the same point. The limit itself is excluded, and one coordinate beyond it is enough
// to fail.
TEST(DimensionGeometry, SamePointWithinAThousandth) {
  EXPECT_TRUE(nsMath::RU_EqPoint(0, 0, 0.0009, 0.0009));
  EXPECT_TRUE(nsMath::RU_EqPoint(5, 5, 5, 5));
  EXPECT_FALSE(nsMath::RU_EqPoint(0, 0, 0.001, 0.001));
  EXPECT_FALSE(nsMath::RU_EqPoint(0, 0, 0.0005, 0.002));
  EXPECT_FALSE(nsMath::RU_EqPoint(0, 0, -0.002, 0));
}

// Position plays no part, but the sense of direction does, so a reversed line is not parallel.
// Lengths may differ, as with (1, 1) against (5000, 5000), about 7070 apart, but a difference of
// 10000 is too much.
TEST(DimensionGeometry, ParallelLinesOfOneDirection) {
  auto line = [](double x1, double y1, double x2, double y2) {
    RU_LineForDimension l;
    l.p1 = {x1, y1};
    l.p2 = {x2, y2};
    return l;
  };
  struct Case {
    const char* what;
    RU_LineForDimension a;
    RU_LineForDimension b;
    bool parallel;
  };
  const Case cases[] = {
      {"same direction, other place", line(0, 0, 10, 0), line(5, 7, 25, 7), true},
      {"slanted, lengths apart", line(0, 0, 1, 1), line(3, 0, 5003, 5000), true},
      {"opposite direction", line(0, 0, 10, 0), line(10, 5, 0, 5), false},
      {"other direction", line(0, 0, 10, 0), line(0, 0, 10, 1), false},
      {"lengths 10000 apart", line(0, 0, 1, 0), line(0, 0, 10001, 0), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nsMath::RU_CheckParallelLineForDimension(c.a, c.b), c.parallel) << c.what;
}

class DefaultTerminator : public imptest::ImportTest {};

// Each kind reads its own option: linear and ordinate kinds the general one, angular kinds the
// angular one, diameter, radius and arc the radial one. The number alone does not fix the arrow,
// as 72 gives the outside arrow for a linear dimension and the inside one for a leader.
TEST_F(DefaultTerminator, PerKindFromProjectOptions) {
  GrDocOpt* project = GrDocOpt::PrjOpt();
  project->SetInt(GrDocOpt::kDimensionTerminator, 72);
  project->SetInt(GrDocOpt::kAngularDimensionTerminator, 53);
  project->SetInt(GrDocOpt::kRadialDimensionTerminator, 77);
  project->SetInt(GrDocOpt::kLeaderTerminator, 72);
  struct Case {
    MdeObjectType kind;
    ArrowEnum arrow;
  };
  const Case cases[] = {
      {ot_diml, ae_closedArrowOutside},     {ot_dimlbreak, ae_closedArrowOutside}, {ot_dimordinate, ae_closedArrowOutside},
      {ot_dima, ae_notch},                  {ot_dimabreak, ae_notch},              {ot_dimd, ae_dot},
      {ot_dimr, ae_dot},                    {ot_dimrbreak, ae_dot},                {ot_dimArc, ae_dot},
      {ot_leader, ae_closedArrowInside},
  };
  for (const Case& c : cases) {
    ArrowEnum arrow = ae_undef;
    EXPECT_TRUE(GetDefTerminator(c.kind, arrow)) << c.kind;
    EXPECT_EQ(arrow, c.arrow) << c.kind;
  }
}

// When there is no answer the caller's arrow must survive, so it starts at a recognisable value
// instead of ae_undef. An option of -1 means no default, even for a kind that is otherwise
// handled.
TEST_F(DefaultTerminator, OtherKindsAndNoDefaultLeaveArrow) {
  for (MdeObjectType kind : {ot_table, ot_tolerance, ot_text, ot_lineSeg}) {
    ArrowEnum arrow = ae_triangle60;
    EXPECT_FALSE(GetDefTerminator(kind, arrow)) << kind;
    EXPECT_EQ(arrow, ae_triangle60) << kind;
  }
  GrDocOpt::PrjOpt()->SetInt(GrDocOpt::kDimensionTerminator, -1);
  ArrowEnum arrow = ae_triangle90;
  EXPECT_FALSE(GetDefTerminator(ot_diml, arrow));
  EXPECT_EQ(arrow, ae_triangle90);
}

// Both levels hold a value for the same option, and the outcome belongs to the document's 52, not
// to the project's 72.
TEST_F(DefaultTerminator, DocumentOptionsComeFirst) {
  GrDocOpt::PrjOpt()->SetInt(GrDocOpt::kDimensionTerminator, 72);
  auto document = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentDrawing, true);
  ASSERT_TRUE(document);
  ASSERT_NE(GrDocOpt::DocOpt(), nullptr);
  GrDocOpt::DocOpt()->SetInt(GrDocOpt::kDimensionTerminator, 52);
  ArrowEnum arrow = ae_undef;
  EXPECT_TRUE(GetDefTerminator(ot_diml, arrow));
  EXPECT_EQ(arrow, ae_arrowOutside);
}

// The part before the first ";" has to be a number as a whole: "5x;1" gives -1 and not 5, and a
// later valid entry is not tried. -1 thus stands for unreadable or empty strings as well as for a
// filter that begins with -1.
TEST(FilterString, DefaultIdIsItsLeadingNumber) {
  struct Case {
    const wchar_t* filter;
    int id;
  };
  const Case cases[] = {{L"51;52;53", 51}, {L"77", 77}, {L"-1;51", -1}, {L"", -1}, {L"x;51", -1}, {L"5x;1", -1}};
  for (const Case& c : cases)
    EXPECT_EQ(GetDefaultIdFromFilterStr(c.filter), c.id);
}

}  // namespace
