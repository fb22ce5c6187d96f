// What the core computes of a dimension from its definition (its value,
// dimension line, text object and parameters) and what it draws of it.
#include "support/HostFixture.h"

#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>
#include <tvapi/TransferService.h>
#include <tvapi/tvapi.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

using tvtest::HostTest;

class DimensionLayout : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    drawing = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(drawing)->GetActiveView();
    symbols = tvapi::ISymbols2DContainerPtr(view);
  }
  static MdBaseDimension* core(const tvapi::IAPIObjectPtr& object) {
    LtDescriptor* d = LtDescrUtils::GetObjectDescriptor(GetTransferService()->GetReference(object), nullptr);
    return d ? dynamic_cast<MdBaseDimension*>(d->GetMdViewObj()) : nullptr;
  }
  tvapi::ILineDimensionPtr linear(GkCartPoint p1, GkCartPoint p2, GkCartPoint onLine,
                                  tvapi::tvLineDimensionOrientationEnum orientation, GkVector offset = {}) {
    tvapi::ILineDimensionPtr dim = symbols->GetLineDimensions()->Add();
    dim->SetX1(p1.x);
    dim->SetY1(p1.y);
    dim->SetX2(p2.x);
    dim->SetY2(p2.y);
    dim->SetX3(onLine.x);
    dim->SetY3(onLine.y);
    dim->SetDx(offset.x);
    dim->SetDy(offset.y);
    dim->SetOrientation(orientation);
    dim->Update();
    return dim;
  }
  // The segments and texts a decomposition gives.
  struct Pieces {
    std::vector<std::pair<GkCartPoint, GkCartPoint>> segments;
    std::vector<std::pair<GkCartPoint, std::wstring>> texts;
  };
  Pieces decompose(const tvapi::IAPIObjectPtr& object) {
    Pieces pieces;
    tvapi::IDrawingGroupPtr group = tvapi::ITarvenDocument2DPtr(drawing)->DecomposeObject(object, 5, 0.01, 0);
    if (!group)
      return pieces;
    for (const tvapi::IDrawingObjectPtr& part : group->GetObjects({tvapi::tvAllObj})) {
      if (tvapi::ILineSegmentPtr s{part}) {
        EXPECT_EQ(s->GetStyle(), 2);
        pieces.segments.push_back({{s->GetX1(), s->GetY1()}, {s->GetX2(), s->GetY2()}});
      } else if (tvapi::IDrawingTextPtr t{part}) {
        std::wstring chars;
        tvapi::ITextLinePtr line = tvapi::ITextPtr(t)->GetLine(0);
        for (std::size_t i = 0; line && i < line->GetItemCount(); ++i)
          chars += line->GetItem(i)->GetChars();
        pieces.texts.push_back({{t->GetX(), t->GetY()}, chars});
      }
    }
    return pieces;
  }
  // An item of that kind, characters and height at the end of the line.
  static void addItem(const tvapi::ITextLinePtr& line, const wchar_t* chars, int kind, double height) {
    tvapi::ITextItemPtr item = line->AddItem();
    item->SetType(tvapi::tvTextItemEnum(kind));
    item->SetChars(chars);
    tvapi::ITextFontPtr(item)->SetHeight(height);
  }
  static bool has(const Pieces& pieces, GkCartPoint a, GkCartPoint b) {
    return std::any_of(pieces.segments.begin(), pieces.segments.end(), [&](const auto& s) {
      return (s.first.IsEqual(a, 1e-9) && s.second.IsEqual(b, 1e-9)) ||
             (s.first.IsEqual(b, 1e-9) && s.second.IsEqual(a, 1e-9));
    });
  }

  tvapi::ITarvenDocumentPtr drawing;
  tvapi::IViewPtr view;
  tvapi::ISymbols2DContainerPtr symbols;
};

TEST_F(DimensionLayout, EachKindMeasuresWhatItsDefinitionSays) {
  const GkCartPoint p1(0, 0), p2(30, 40);
  const struct {
    const char* what;
    tvapi::tvLineDimensionOrientationEnum orientation;
    GkCartPoint onLine;
    GkVector offset;
    double value;
    GkCartPoint line1, line2;
  } linears[] = {
      {"parallel", tvapi::tvLinDParallel, {-8, 6}, {}, 50, {-8, 6}, {22, 46}},
      {"horizontal", tvapi::tvLinDHorizontal, {5, 50}, {}, 30, {0, 50}, {30, 50}},
      {"vertical", tvapi::tvLinDVertical, {-5, 7}, {}, 40, {-5, 0}, {-5, 40}},
      // Extension lines along (0, 10): the line square to them, horizontal.
      {"by offset", tvapi::tvLinDByDxDy, {0, 10}, {0, 10}, 30, {0, 10}, {30, 10}},
      // Extension lines along (1, 1), the line parallel to the points.
      {"oblique", tvapi::tvLinDParallelAndDxDy, {10, 10}, {1, 1}, 50, {10, 10}, {40, 50}},
  };
  for (const auto& c : linears) {
    SCOPED_TRACE(c.what);
    tvapi::ILineDimensionPtr dim = linear(p1, p2, c.onLine, c.orientation, c.offset);
    EXPECT_NEAR(tvapi::IDimensionTextPtr(dim)->GetNumericValue(), c.value, 1e-9);
    MdBaseDimension* made = core(tvapi::IAPIObjectPtr(dim));
    ASSERT_TRUE(made);
    GkCartPoint a, b;
    ASSERT_TRUE(made->GetDimLine(a, b));
    EXPECT_TRUE(a.IsEqual(c.line1, 1e-9)) << a.x << " " << a.y;
    EXPECT_TRUE(b.IsEqual(c.line2, 1e-9)) << b.x << " " << b.y;
    EXPECT_EQ(made->GetDimType(), 18);
  }

  // Counter-clockwise from 0 to 270 degrees, or clockwise the other 90.
  for (const auto& [clockwise, value] : {std::pair{false, 270.0}, std::pair{true, 90.0}}) {
    tvapi::IAngleDimensionPtr angle = symbols->GetAngleDimensions()->Add(tvapi::tvDrADimension);
    angle->SetRad(10);
    angle->SetAngle1(0);
    angle->SetAngle2(270);
    angle->SetDirection(clockwise);
    angle->Update();
    EXPECT_NEAR(tvapi::IDimensionTextPtr(angle)->GetNumericValue(), value, 1e-9) << clockwise;
    EXPECT_EQ(core(tvapi::IAPIObjectPtr(angle))->GetDimType(), 20);
  }
  tvapi::IDiametralDimensionPtr diameter = symbols->GetDiametralDimensions()->Add();
  diameter->SetRad(20);
  diameter->Update();
  EXPECT_DOUBLE_EQ(tvapi::IDimensionTextPtr(diameter)->GetNumericValue(), 40);
  EXPECT_EQ(core(tvapi::IAPIObjectPtr(diameter))->GetDimType(), 22);
  tvapi::IRadialDimensionPtr radius = symbols->GetRadialDimensions()->Add();
  radius->SetRad(15);
  radius->Update();
  EXPECT_DOUBLE_EQ(tvapi::IDimensionTextPtr(radius)->GetNumericValue(), 15);
  EXPECT_EQ(core(tvapi::IAPIObjectPtr(radius))->GetDimType(), 23);
  // A value set is the value.
  tvapi::IDimensionTextPtr(radius)->SetNumericValue(7);
  EXPECT_DOUBLE_EQ(tvapi::IDimensionTextPtr(radius)->GetNumericValue(), 7);
}

// The text object, sign, limits, deviations and shelf as the dimension's
// own values give them, until the core is told otherwise.
TEST_F(DimensionLayout, TheCoreAnswersFromTheDimensionUnlessValuesWereSet) {
  tvapi::ILineDimensionPtr dim = linear({0, 0}, {30, 0}, {0, 10}, tvapi::tvLinDHorizontal);
  tvapi::IDimensionTextPtr text{dim};
  text->SetSign(1);
  for (const auto& [part, chars] : {std::pair{tvapi::tvDTLUpperDeviation, L"+0,1"},
                                     std::pair{tvapi::tvDTLLowerDeviation, L"-0.25"}}) {
    tvapi::ITextItemPtr item = text->GetTextLine(part)->AddItem();
    item->SetChars(chars);
    item->Update();
  }
  // A line's string is what its items say.
  EXPECT_EQ(text->GetTextLine(tvapi::tvDTLUpperDeviation)->GetString(), L"+0,1");
  MdBaseDimension* made = core(tvapi::IAPIObjectPtr(dim));
  ASSERT_TRUE(made);
  EXPECT_DOUBLE_EQ(made->HighDefect(), 0.1);
  EXPECT_DOUBLE_EQ(made->LowDefect(), -0.25);
  MdDimensionText object = made->GetDimensionText();
  EXPECT_EQ(object.GetFirstLine().GetSpecSymbol(), 1);
  EXPECT_FALSE(object.NeedWriteLimits());
  EXPECT_FALSE(object.NeedWriteTolerance());
  // The value row above the middle of the line, reading along it.
  EXPECT_FALSE(object.GetRect().IsEmpty());
  EXPECT_NEAR(object.GetOrigin().x + object.GetRect().Width() / 2, 15, 1e-9);
  EXPECT_GT(object.GetOrigin().y, 10);
  EXPECT_DOUBLE_EQ(object.GetDirectionAngle(), 0);
  MdDimensionPars pars = made->GetDimensionPars();
  pars.m_limitFlags |= 1;
  made->SetDimensionPars(pars);
  EXPECT_TRUE(made->GetDimensionText().NeedWriteLimits());
  text->SetToleranceClass(L"h7");
  EXPECT_TRUE(made->GetDimensionText().NeedWriteTolerance());

  // On a shelf: its knee and end, the text's length apart.
  tvapi::IDimensionParamsPtr params{dim};
  EXPECT_EQ(made->GetDimensionPars().m_shelfKind, MdDimensionPars::shelf_none);
  params->SetTextType(tvapi::tvDTPOnShelf);
  params->SetShelfDirection(tvapi::tvLSLeft);
  dim->SetShelfX(40);
  dim->SetShelfY(20);
  dim->Update();
  EXPECT_EQ(made->GetDimensionPars().m_shelfKind, MdDimensionPars::shelf_exist);
  EXPECT_TRUE(made->GetPoint(1).IsEqual({40, 20}, 1e-12));
  EXPECT_EQ(made->GetPoint(2).y, 20);
  EXPECT_LT(made->GetPoint(2).x, 40);

  // What is set stays as set.
  made->SetDimLine({1, 2}, {3, 4});
  made->SetDimType(99);
  made->SetDefects(0.5, -0.5);
  made->SetShelfPoints({7, 8}, {9, 8});
  GkCartPoint a, b;
  ASSERT_TRUE(made->GetDimLine(a, b));
  EXPECT_TRUE(a.IsEqual({1, 2}, 0) && b.IsEqual({3, 4}, 0));
  EXPECT_EQ(made->GetDimType(), 99);
  EXPECT_EQ(made->HighDefect(), 0.5);
  EXPECT_EQ(made->LowDefect(), -0.5);
  EXPECT_TRUE(made->GetPoint(2).IsEqual({9, 8}, 0));
}

// Its decomposition: extension lines 2 past the dimension line, the line,
// the arrows as long as the host answers for their style, the value above;
// arrows that do not fit go outside, past the line's ends.
TEST_F(DimensionLayout, TheDecompositionDrawsLinesArrowsAndValue) {
  const double arrow = GetArrowLengthByID(WsStyleId(51));
  ASSERT_GT(arrow, 0);
  tvapi::ILineDimensionPtr wide = linear({0, 0}, {30, 0}, {0, 10}, tvapi::tvLinDHorizontal);
  const Pieces drawn = decompose(tvapi::IAPIObjectPtr(wide));
  EXPECT_TRUE(has(drawn, {0, 0}, {0, 12}));
  EXPECT_TRUE(has(drawn, {30, 0}, {30, 12}));
  EXPECT_TRUE(has(drawn, {0, 10}, {30, 10}));
  // The closed arrows' backs, `arrow` in from each end.
  EXPECT_TRUE(has(drawn, {arrow, 10 + arrow / 6}, {arrow, 10 - arrow / 6}));
  EXPECT_TRUE(has(drawn, {30 - arrow, 10 + arrow / 6}, {30 - arrow, 10 - arrow / 6}));
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.texts[0].second, L"30");
  EXPECT_GT(drawn.texts[0].first.y, 10);

  tvapi::ILineDimensionPtr narrow = linear({0, 0}, {4, 0}, {0, 10}, tvapi::tvLinDHorizontal);
  const Pieces outside = decompose(tvapi::IAPIObjectPtr(narrow));
  EXPECT_TRUE(has(outside, {-arrow, 10 + arrow / 6}, {-arrow, 10 - arrow / 6}));
  EXPECT_TRUE(has(outside, {4 + arrow, 10 + arrow / 6}, {4 + arrow, 10 - arrow / 6}));
  const double ends[] = {-(arrow + 2), 4 + arrow + 2};
  EXPECT_TRUE(std::any_of(outside.segments.begin(), outside.segments.end(), [&](const auto& s) {
    return std::fabs(s.first.y - 10) < 1e-9 && std::fabs(s.second.y - 10) < 1e-9 &&
           std::min(s.first.x, s.second.x) <= ends[0] + 1e-9 && std::max(s.first.x, s.second.x) >= ends[1] - 1e-9;
  }));
}

// A deviation or a fraction written into a text line as its items (the
// value "350" and "+0.1" over "-0.15" after it) is drawn stacked: its parts
// one above the other after the value, the row no wider than the wider.
TEST_F(DimensionLayout, AStackInATextLineIsDrawnStacked) {
  tvapi::ILineDimensionPtr dim = linear({0, 0}, {60, 0}, {0, 10}, tvapi::tvLinDHorizontal);
  tvapi::IDimensionTextPtr text{dim};
  text->SetAutoNominal(false);
  addItem(text->GetTextLine(tvapi::tvDTLNominal), L"350", tvapi::tvTItString, 5);
  const tvapi::ITextLinePtr suffix = text->GetTextLine(tvapi::tvDTLSuffix);
  addItem(suffix, L"+0.1", tvapi::tvTItUpperDeviation, 2.5);
  addItem(suffix, L"-0.15", tvapi::tvTItLowerDeviation, 2.5);
  addItem(suffix, L" ", tvapi::tvTItDeviationEnd, 2.5);
  dim->Update();
  const Pieces drawn = decompose(tvapi::IAPIObjectPtr(dim));
  ASSERT_EQ(drawn.texts.size(), 3u);
  const auto& [value, upper, lower] = std::tie(drawn.texts[0], drawn.texts[1], drawn.texts[2]);
  EXPECT_EQ(value.second, L"350");
  EXPECT_EQ(upper.second, L"+0.1");
  EXPECT_EQ(lower.second, L"-0.15");
  EXPECT_NEAR(upper.first.x, lower.first.x, 1e-9);
  EXPECT_GT(upper.first.x, value.first.x);
  EXPECT_GT(upper.first.y, lower.first.y + 2.5);
  // One row: the value's width and the wider part's, "-0.15" (0.6 of the
  // height a character, 0.3 for a full stop).
  EXPECT_NEAR(tvapi::IDimensionTextPtr(dim)->GetTextWidth(), 3 * 3 + (4 * 1.5 + 0.75), 1e-9);
}

// A lower part alone (a fraction's or a deviation's, the empty upper part
// given or not) is drawn as the lower part of its stack, below the value's
// base line, not on the line after the value; what follows it stands on
// the line again, after the stack.
TEST_F(DimensionLayout, ALowerPartAloneIsDrawnAsItsStacksLowerPart) {
  const struct {
    const char* what;
    std::vector<std::pair<const wchar_t*, int>> suffix;
    const wchar_t* lower;
    const wchar_t* after;
  } cases[] = {
      {"a fraction's denominator", {{L"4", tvapi::tvTItDenominator}, {L" ", tvapi::tvTItFractionEnd}, {L"\"", 0}},
       L"4", L"\""},
      {"after an empty numerator",
       {{L"", tvapi::tvTItNumerator}, {L"4", tvapi::tvTItDenominator}, {L" ", tvapi::tvTItFractionEnd}, {L"\"", 0}},
       L"4", L"\""},
      {"a lower deviation", {{L"-0.2", tvapi::tvTItLowerDeviation}, {L" ", tvapi::tvTItDeviationEnd}, {L" mm", 0}},
       L"-0.2", L" mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tvapi::ILineDimensionPtr dim = linear({0, 0}, {60, 0}, {0, 10}, tvapi::tvLinDHorizontal);
    tvapi::IDimensionTextPtr text{dim};
    text->SetAutoNominal(false);
    addItem(text->GetTextLine(tvapi::tvDTLNominal), L"50", tvapi::tvTItString, 5);
    const tvapi::ITextLinePtr suffix = text->GetTextLine(tvapi::tvDTLSuffix);
    for (const auto& [chars, kind] : c.suffix)
      addItem(suffix, chars, kind, 5);
    dim->Update();
    const Pieces drawn = decompose(tvapi::IAPIObjectPtr(dim));
    ASSERT_EQ(drawn.texts.size(), 3u);
    const auto& [value, lower, after] = std::tie(drawn.texts[0], drawn.texts[1], drawn.texts[2]);
    EXPECT_EQ(value.second, L"50");
    EXPECT_EQ(lower.second, c.lower);
    EXPECT_EQ(after.second, c.after);
    EXPECT_GT(lower.first.x, value.first.x);
    EXPECT_LT(lower.first.y, value.first.y - 1);
    EXPECT_GT(after.first.x, lower.first.x);
    EXPECT_NEAR(after.first.y, value.first.y, 1e-9);
  }
}

// An angular dimension's arrows count from where its arc starts
// counter-clockwise, its extension lines from where the arc ends.
TEST_F(DimensionLayout, AnAnglesFirstArrowAndFirstLineStandAtTheEndsOfItsArc) {
  const GkCartPoint side1(20, 0), side2(0, 20), end1(10, 0), end2(0, 10);
  const struct {
    bool clockwise;
    GkCartPoint lineOne, arrowOne;
  } cases[] = {{false, side2, end1}, {true, side1, end2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clockwise);
    tvapi::IAngleDimensionPtr angle = symbols->GetAngleDimensions()->Add(tvapi::tvDrADimension);
    angle->SetRad(10);
    angle->SetAngle1(0);
    angle->SetAngle2(90);
    angle->SetX1(side1.x);
    angle->SetY1(side1.y);
    angle->SetX2(side2.x);
    angle->SetY2(side2.y);
    angle->SetDirection(c.clockwise);
    // The first line hidden, no first arrow.
    tvapi::IDimensionParamsPtr params{angle};
    params->SetRemoteLine1(false);
    params->SetArrowType1(tvapi::tvWithoutArrow);
    params->SetArrowType2(tvapi::tvArrow);
    angle->Update();
    const Pieces drawn = decompose(tvapi::IAPIObjectPtr(angle));
    // A side's extension line lies on its ray; an arrow ends at its tip.
    const auto lineAt = [&](GkCartPoint side) {
      return std::any_of(drawn.segments.begin(), drawn.segments.end(), [&](const auto& s) {
        return std::fabs(s.first.x * side.y - s.first.y * side.x) < 1e-9 &&
               std::fabs(s.second.x * side.y - s.second.y * side.x) < 1e-9;
      });
    };
    const auto arrowAt = [&](GkCartPoint tip) {
      return std::any_of(drawn.segments.begin(), drawn.segments.end(), [&](const auto& s) {
        return s.first.IsEqual(tip, 1e-9) || s.second.IsEqual(tip, 1e-9);
      });
    };
    const GkCartPoint lineTwo = c.lineOne.IsEqual(side1, 1e-9) ? side2 : side1;
    const GkCartPoint arrowTwo = c.arrowOne.IsEqual(end1, 1e-9) ? end2 : end1;
    EXPECT_FALSE(lineAt(c.lineOne));
    EXPECT_TRUE(lineAt(lineTwo));
    EXPECT_FALSE(arrowAt(c.arrowOne));
    EXPECT_TRUE(arrowAt(arrowTwo));
  }
}

// An angle's text on a shelf: the leader from the arc where the text is
// placed (45 degrees from its first side) the shelf's length at its angle
// to the knee, the shelf to the right, the value on it.
TEST_F(DimensionLayout, AnAnglesShelfStandsAtTheEndOfItsLeader) {
  tvapi::IAngleDimensionPtr angle = symbols->GetAngleDimensions()->Add(tvapi::tvDrADimension);
  angle->SetRad(10);
  angle->SetAngle1(0);
  angle->SetAngle2(90);
  angle->SetX1(20);
  angle->SetY1(0);
  angle->SetX2(0);
  angle->SetY2(20);
  tvapi::IDimensionParamsPtr params{angle};
  params->SetTextType(tvapi::tvDTPOnShelf);
  params->SetShelfDirection(tvapi::tvLSRight);
  params->SetShelfLength(10);
  params->SetShelfAngle(45);
  params->SetTextBase(tvapi::tvDimBaseP1);
  params->SetTextPos(45);
  angle->Update();
  const double h = 10 / std::sqrt(2.0);
  const GkCartPoint start(h, h), knee(2 * h, 2 * h);
  MdBaseDimension* made = core(tvapi::IAPIObjectPtr(angle));
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->GetPoint(1).IsEqual(knee, 1e-9)) << made->GetPoint(1).x << " " << made->GetPoint(1).y;
  EXPECT_NEAR(made->GetPoint(2).y, knee.y, 1e-9);
  EXPECT_GT(made->GetPoint(2).x, knee.x);
  const Pieces drawn = decompose(tvapi::IAPIObjectPtr(angle));
  EXPECT_TRUE(has(drawn, start, knee));
  EXPECT_TRUE(has(drawn, knee, made->GetPoint(2)));
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.texts[0].second, L"90\u00B0");
  EXPECT_GT(drawn.texts[0].first.x, knee.x);
  EXPECT_GT(drawn.texts[0].first.y, knee.y);
}

// An angle's text in a break of its arc: an arc that holds it is broken
// round it; one too short is drawn whole, the text beside it beyond its
// nearer end.
TEST_F(DimensionLayout, AnArcTooShortForItsTextIsDrawnWholeWithTheTextBesideIt) {
  const struct {
    const char* what;
    double radius, angle2;
    bool whole;
  } cases[] = {{"long", 30, 90, false}, {"short", 2, 20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tvapi::IAngleDimensionPtr angle = symbols->GetAngleDimensions()->Add(tvapi::tvDrADimension);
    angle->SetRad(c.radius);
    angle->SetAngle1(0);
    angle->SetAngle2(c.angle2);
    angle->SetX1(2 * c.radius);
    angle->SetY1(0);
    angle->SetX2(2 * c.radius * std::cos(c.angle2 * M_PI / 180));
    angle->SetY2(2 * c.radius * std::sin(c.angle2 * M_PI / 180));
    angle->Update();
    MdBaseDimension* made = core(tvapi::IAPIObjectPtr(angle));
    ASSERT_TRUE(made);
    MdDimensionPars pars = made->GetDimensionPars();
    pars.m_textInBreak = true;
    made->SetDimensionPars(pars);
    // The arcs drawn, by their sweep, and where the text stands.
    double drawn = 0;
    std::vector<double> textAt;
    tvapi::IDrawingGroupPtr group =
        tvapi::ITarvenDocument2DPtr(drawing)->DecomposeObject(tvapi::IAPIObjectPtr(angle), 5, 0.01, 0);
    ASSERT_TRUE(group);
    for (const tvapi::IDrawingObjectPtr& part : group->GetObjects({tvapi::tvAllObj})) {
      if (tvapi::IArcPtr arc{part}) {
        double sweep = std::fmod(arc->GetAngle2() - arc->GetAngle1() + 360, 360);
        drawn += arc->GetDirection() ? 360 - sweep : sweep;
      } else if (tvapi::IDrawingTextPtr text{part}) {
        textAt.push_back(std::atan2(text->GetY(), text->GetX()) * 180 / M_PI);
      }
    }
    ASSERT_EQ(textAt.size(), 1u);
    if (c.whole) {
      EXPECT_NEAR(drawn, c.angle2, 1e-6);
      // Beyond an end of the arc.
      EXPECT_TRUE(textAt[0] < 0 || textAt[0] > c.angle2) << textAt[0];
    } else {
      EXPECT_LT(drawn, c.angle2 - 1);
      EXPECT_GT(drawn, 0);
      EXPECT_GT(textAt[0], 0);
      EXPECT_LT(textAt[0], c.angle2);
    }
  }
}

// A definition of no number gives no line, no drawing and no value.
TEST_F(DimensionLayout, ADefinitionThatIsNoNumberDrawsNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  tvapi::ILineDimensionPtr dim = linear({nan, 0}, {30, 0}, {0, 10}, tvapi::tvLinDParallel);
  GkCartPoint a, b;
  EXPECT_FALSE(core(tvapi::IAPIObjectPtr(dim))->GetDimLine(a, b));
  const Pieces drawn = decompose(tvapi::IAPIObjectPtr(dim));
  EXPECT_TRUE(drawn.segments.empty());
  EXPECT_TRUE(drawn.texts.empty());
  EXPECT_EQ(tvapi::IDimensionTextPtr(dim)->GetNumericValue(), 0);
}

// The most negative gap before the extension lines (a damaged drawing's)
// draws them from the dimension line, no further.
TEST_F(DimensionLayout, AnExtensionLinesGapReachesNoFurtherThanTheLine) {
  tvapi::ILineDimensionPtr dim = linear({0, 0}, {30, 0}, {0, 10}, tvapi::tvLinDHorizontal);
  MdBaseDimension* made = core(tvapi::IAPIObjectPtr(dim));
  ASSERT_TRUE(made);
  MdDimensionPars pars = made->GetDimensionPars();
  pars.m_extLineOffset = std::numeric_limits<int>::min();
  made->SetDimensionPars(pars);
  const Pieces drawn = decompose(tvapi::IAPIObjectPtr(dim));
  EXPECT_TRUE(has(drawn, {0, 10}, {0, 12}));
  EXPECT_TRUE(has(drawn, {30, 10}, {30, 12}));
}

}  // namespace
