// Dimension texts: the split of an override around the measured value, the
// small text-splitting helpers, and one line converter per part of a Tarven
// dimension text sharing one formatting stack.
#include "ACADRead/RdxfDimText.h"
#include "support/ImportFixture.h"

#include "LibFunc/LibFunk.h"

#include <tvapi/Dimensions.h>

#include <cmath>
#include <string>

namespace {

using namespace tvapi;

// The fields are filled by position in the table below, so their order matters. The name becomes
// part of the test's name and may hold only letters, digits and underscores.
struct NominalCase {
  const char* name;
  std::wstring source;
  std::wstring dimPref;
  std::wstring dimSuf;
  std::wstring textPref;
  std::wstring textNom;
  std::wstring textSuf;
};

class DimensionNominal : public ::testing::TestWithParam<NominalCase> {};

TEST_P(DimensionNominal, SplitsAroundMeasuredValue) {
  const NominalCase& c = GetParam();
  // The outputs start with a text so that one the function fails to overwrite, or to clear, shows
  // up.
  std::wstring nom = L"old", pref = L"old", suf = L"old";
  GetDimNominal(c.source, L"12.5", c.dimPref, c.dimSuf, nom, pref, suf);
  EXPECT_EQ(pref, c.textPref);
  EXPECT_EQ(nom, c.textNom);
  EXPECT_EQ(suf, c.textSuf);
}

// With a placeholder the value and the suffix are put in braces, the suffix even when empty, while
// an empty prefix stays without them. Codes in force at the placeholder are repeated in the value
// and the suffix, latest first. Of \H1;\H2;\L\l only \H2; is left, since the second height
// replaces the first and \l ends \L. A group still open at the placeholder closes in the suffix,
// so prefix and suffix are unbalanced by themselves and balance only together. Without a
// placeholder the whole override becomes the nominal text, with no braces added.
INSTANTIATE_TEST_SUITE_P(
    Cases, DimensionNominal,
    ::testing::Values(
        NominalCase{"PrefixAndSuffix", L"R<>mm", L"", L"", L"{R}", L"{12.5}", L"{mm}"},
        NominalCase{"OpenGroupAtValue", L"{\\H0.7x;<>}", L"", L"", L"{{\\H0.7x;}", L"{\\H0.7x;12.5}",
                    L"{\\H0.7x;}}"},
        NominalCase{"ClosedGroupNotCarried", L"{\\C1;a}<>", L"", L"", L"{{\\C1;a}}", L"{12.5}", L"{}"},
        NominalCase{"NestedClosedGroupsNotCarried", L"{a{\\C2;b}c}<>", L"", L"", L"{{a{\\C2;b}c}}", L"{12.5}",
                    L"{}"},
        NominalCase{"NoPlaceholder", L"fixed", L"", L"", L"", L"fixed", L""},
        NominalCase{"StyleTextsAround", L"<>", L"%%c", L" mm", L"{%%c}", L"{12.5}", L"{ mm}"},
        NominalCase{"NothingBefore", L"<>x", L"", L"", L"", L"{12.5}", L"{x}"},
        NominalCase{"CodesInOrder", L"\\fArial;\\H2;\\W0.8;\\Q10;\\C3;\\L<>", L"", L"", 
                    L"{\\fArial;\\H2;\\W0.8;\\Q10;\\C3;\\L}", L"{\\L\\C3;\\Q10;\\W0.8;\\H2;\\fArial;12.5}",
                    L"{\\L\\C3;\\Q10;\\W0.8;\\H2;\\fArial;}"},
        NominalCase{"LaterCodeReplacesEarlier", L"\\H1;\\H2;\\L\\l<>", L"", L"", L"{\\H1;\\H2;\\L\\l}",
                    L"{\\H2;12.5}", L"{\\H2;}"},
        NominalCase{"CodeWithoutSemicolonIgnored", L"\\H2<>", L"", L"", L"{\\H2}", L"{12.5}", L"{}"},
        NominalCase{"OnlyFirstPlaceholderSplits", L"a<>b<>", L"", L"", L"{a}", L"{12.5}", L"{b<>}"}),
    [](const ::testing::TestParamInfo<NominalCase>& info) { return std::string(info.param.name); });

TEST(DimensionTextHelpers, ExtractAroundAngleBrackets) {
  struct Case {
    std::wstring source;
    std::wstring before, into, after;
  };
  // Without brackets everything goes to the middle part. A \P becomes a space before the value but
  // a newline after it. Brackets nest: in the last case the <x> inside the code does not end the
  // value, and the text after it stops at the character 0xFF, so the d is lost.
  const Case cases[] = {
      {L"", L"", L"", L""},
      {L"plain", L"", L"plain", L""},
      {L"a<b>c", L"a", L"b", L"c"},
      {L"x\\Py<v>w\\Pz", L"x y", L"v", L"w\nz"},
      {L"\\H2;<v>", L"\\H2;", L"v", L""},
      {L"a\\\\<b>", L"a\\\\", L"b", L""},
      {L"<\\C1<x>;b>c\u00ffd", L"", L"\\C1<x>;b", L"c"},
  };
  for (const Case& c : cases) {
    std::wstring before = L"old", into = L"old", after = L"old";
    RU_ExtractDimTextFromDimension(c.source, before, into, after);
    EXPECT_EQ(before, c.before);
    EXPECT_EQ(into, c.into);
    EXPECT_EQ(after, c.after);
  }
}

TEST(DimensionTextHelpers, ExtractSymmetricDeviation) {
  struct Case {
    std::wstring source;
    std::wstring res, devMax, devMin;
  };
  // A decimal comma becomes a point, and the one number gives both deviations, the lower with a
  // minus. Text after the number goes back to the result, so "25%%p0.05 mm" leaves "25 mm". Other
  // codes and unfinished percent signs stay as they are, with both deviations cleared.
  const Case cases[] = {
      {L"25\u00b10,1", L"25", L"0.1", L"-0.1"},
      {L"25%%p0.05 mm", L"25 mm", L"0.05", L"-0.05"},
      {L"50%", L"50%", L"", L""},
      {L"%%c10", L"%%c10", L"", L""},
      {L"7%%", L"7%%", L"", L""},
  };
  for (const Case& c : cases) {
    std::wstring res = L"old", devMax = L"old", devMin = L"old";
    RU_ExtractDimTextFromTEXT(c.source, res, devMax, devMin);
    EXPECT_EQ(res, c.res);
    EXPECT_EQ(devMax, c.devMax);
    EXPECT_EQ(devMin, c.devMin);
  }
}

TEST(DimensionTextHelpers, AngleTextOutsideSweep) {
  struct Case {
    double text, a1, a2;
    int result;
  };
  // Inside the sweep the result is 0, also when it runs through zero, as 10 does between 350 and
  // 20. Outside it is the distance to the nearer end, positive past the second angle and negative
  // before the first: 200 lies 110 past 90 but 160 before 0, so 110. Fractions are cut, 1.7 to 1.
  const Case cases[] = {
      {45, 0, 90, 0}, {100, 0, 90, 10}, {350, 0, 90, -10}, {10, 350, 20, 0}, {200, 0, 90, 110}, {91.7, 0, 90, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RU_GetAngleTextPos(c.text, c.a1, c.a2), c.result) << c.text << " " << c.a1 << " " << c.a2;
}

TEST(DimensionTextHelpers, StyleIdAndPointCorrection) {
  // A local id has the top bit of sixteen set, so 5 becomes 0x8005; a default id gives 0xFFFF.
  EXPECT_EQ(ConvertWsStyleIdToUInt(WsStyleId(5, WsStyleId::cs_local)), 0x8005u);
  EXPECT_EQ(ConvertWsStyleIdToUInt(WsStyleId()), 0xFFFFu);

  GkCartPoint p(3, 4);
  CorrectPoint(p, GkCartPoint(10, 0), 0);
  EXPECT_DOUBLE_EQ(p.x, 10);
  EXPECT_DOUBLE_EQ(p.y, 4);
  // From (1, 1) the point is (3, 1) away, and its foot on the line is (3, 3). The offset from the
  // foot, (1, -1), is kept while the foot moves to (1, 1), which gives (2, 0).
  GkCartPoint q(4, 2);
  CorrectPoint(q, GkCartPoint(1, 1), std::atan2(1.0, 1.0));
  // Its foot on the line through (1, 1) at 45 degrees is now (1, 1).
  EXPECT_NEAR(q.x, 2, 1e-12);
  EXPECT_NEAR(q.y, 0, 1e-12);
}

// ------------------------------------------------------------ the dimension

class DimensionTextParts : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    settings_ = ImpSettings::GetSettings();
    drawing_ = GetTarvenApplication()->GetDocuments()->Add(tvDocumentDrawing, true);
    ASSERT_TRUE(drawing_);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    view_ = IDrawingContainerPtr(
        ITarvenDocument2DPtr(drawing_)->GetViewsAndLayersManager()->GetViews()->GetActiveView());
    ASSERT_TRUE(view_);
  }
  void TearDown() override {
    auto& disp = LibFunc::Doc2DDispatcher::GetDocDisp();
    // The dispatcher is shared between tests, so it is emptied here. The loop relies on Reset
    // bringing both depths down to zero.
    while (disp.ListDepth() || disp.DocDepth())
      disp.Reset();
    // The view goes before the drawing it belongs to.
    view_ = nullptr;
    drawing_ = nullptr;
    settings_.reset();
    ImportTest::TearDown();
  }
  // The base height is 2.5, from which relative height codes are worked out in the tests below.
  // The text may be null.
  std::unique_ptr<RU_TextDimDxf> parts(const IDimensionTextPtr& text, double italic = 0) {
    return std::make_unique<RU_TextDimDxf>(text, false, false, symbols_, L"Arial", L"Courier New", 2.5, 0x0000FF,
                                           0x00FF00, italic, 1.0, RU_TextAndSpecSymbol::kNoStyle, false, false);
  }
  ISymbols2DContainerPtr symbols() const { return ISymbols2DContainerPtr(view_); }
  static std::wstring chars(const ITextLinePtr& line) {
    std::wstring all;
    for (std::size_t i = 0; i < line->GetItemCount(); ++i)
      all += line->GetItem(i)->GetChars();
    return all;
  }

  ImpSettingsPtr settings_;
  ITarvenDocumentPtr drawing_;
  IDrawingContainerPtr view_;
  // Maps the code %%c to symbol number 96, which the test of the lines under the dimension line
  // looks for.
  SymbolsReplacementList symbols_{{96, L"%%c"}};
};

TEST_F(DimensionTextParts, OneLineConverterPerPart) {
  IDimensionTextPtr text{symbols()->GetRadialDimensions()->Add()};
  ASSERT_TRUE(text);
  auto dim = parts(text);
  ASSERT_TRUE(dim->m_devMax && dim->m_devMin && dim->m_prefix && dim->m_textInto && dim->m_suffix);
  // The raw pointers are compared, so the converter has to hold the very line the dimension hands
  // out and not one with equal content.
  EXPECT_EQ(dim->m_prefix->m_ptrTextLine.get(), text->GetTextLine(tvDTLPrefix).get());
  EXPECT_EQ(dim->m_textInto->m_ptrTextLine.get(), text->GetTextLine(tvDTLNominal).get());
  EXPECT_EQ(dim->m_suffix->m_ptrTextLine.get(), text->GetTextLine(tvDTLSuffix).get());
  EXPECT_EQ(dim->m_devMax->m_ptrTextLine.get(), text->GetTextLine(tvDTLUpperDeviation).get());
  EXPECT_EQ(dim->m_devMin->m_ptrTextLine.get(), text->GetTextLine(tvDTLLowerDeviation).get());
  // The stack starts with one entry, the formatting that holds outside any group.
  ASSERT_EQ(dim->GetFormattingStack().size(), 1u);
  EXPECT_FALSE(dim->GetFormattingStack().top().m_italic);
  EXPECT_EQ(dim->m_textInto->italic, 0);
}

// The slant comes from the kind of dimension: parts() passes 0 for italic here too, yet all but
// the prefix get 1.
TEST_F(DimensionTextParts, LinearDimensionValuesAreSlanted) {
  IDimensionTextPtr text{symbols()->GetLineDimensions()->Add()};
  ASSERT_TRUE(text);
  auto dim = parts(text);
  EXPECT_EQ(dim->m_prefix->italic, 0);
  EXPECT_EQ(dim->m_textInto->italic, 1);
  EXPECT_EQ(dim->m_suffix->italic, 1);
  EXPECT_EQ(dim->m_devMax->italic, 1);
  EXPECT_TRUE(dim->GetFormattingStack().top().m_italic);
  dim->m_textInto->m_source = L"12";
  dim->DecomposeAndConvertStringToTextLineParam(1.0, RU_TextDimDxf::pdtTextInto);
  ITextLinePtr nominal = text->GetTextLine(tvDTLNominal);
  ASSERT_EQ(nominal->GetItemCount(), 1u);
  EXPECT_TRUE(ITextFontPtr(nominal->GetItem(0))->GetItalic());
}

TEST_F(DimensionTextParts, FormatCodesCarryFromPrefixIntoValue) {
  IDimensionTextPtr text{symbols()->GetRadialDimensions()->Add()};
  auto dim = parts(text);
  std::wstring nom, pref, suf;
  // The split gives "{{\H2x;R}", "{\H2x;12.5}" and "{\H2x;}}". The prefix leaves one group open,
  // which the suffix closes.
  GetDimNominal(L"{\\H2x;R<>}", L"12.5", L"", L"", nom, pref, suf);
  dim->m_prefix->m_source = pref;
  dim->m_textInto->m_source = nom;
  dim->m_suffix->m_source = suf;
  // The parts share one stack, so they must be converted in reading order; otherwise the group
  // left open by the prefix would not be there for the suffix to close.
  dim->DecomposeAndConvertStringToTextLineParam(1.0, RU_TextDimDxf::pdtPrefix);
  dim->DecomposeAndConvertStringToTextLineParam(1.0, RU_TextDimDxf::pdtTextInto);
  dim->DecomposeAndConvertStringToTextLineParam(1.0, RU_TextDimDxf::pdtSuffix);
  ITextLinePtr prefix = text->GetTextLine(tvDTLPrefix);
  ITextLinePtr nominal = text->GetTextLine(tvDTLNominal);
  EXPECT_EQ(chars(prefix), L"R");
  EXPECT_EQ(chars(nominal), L"12.5");
  // The suffix holds only a code and braces, so it makes no item.
  EXPECT_EQ(text->GetTextLine(tvDTLSuffix)->GetItemCount(), 0u);
  // The code in force at the placeholder applies to the value as well.
  EXPECT_DOUBLE_EQ(ITextFontPtr(prefix->GetItem(0))->GetHeight(), 5.0);
  // The repeated code doubles 2.5 once to 5; it is not applied on top of the prefix's doubling.
  EXPECT_DOUBLE_EQ(ITextFontPtr(nominal->GetItem(0))->GetHeight(), 5.0);
}

TEST_F(DimensionTextParts, CodesOutsideGroupsCarryOverTheStack) {
  IDimensionTextPtr text{symbols()->GetRadialDimensions()->Add()};
  auto dim = parts(text);
  // With no braces around it, the code changes the entry that stays on the stack. The value,
  // converted next, takes the height 4 although its own source has no code.
  dim->m_prefix->m_source = L"\\H4;R";
  dim->m_textInto->m_source = L"12";
  dim->DecomposeAndConvertStringToTextLineParam(1.0, RU_TextDimDxf::pdtPrefix);
  dim->DecomposeAndConvertStringToTextLineParam(1.0, RU_TextDimDxf::pdtTextInto);
  ITextLinePtr nominal = text->GetTextLine(tvDTLNominal);
  ASSERT_EQ(nominal->GetItemCount(), 1u);
  EXPECT_DOUBLE_EQ(ITextFontPtr(nominal->GetItem(0))->GetHeight(), 4.0);
}

TEST_F(DimensionTextParts, LinesUnderTheDimensionLine) {
  IDimensionTextPtr text{symbols()->GetRadialDimensions()->Add()};
  auto dim = parts(text);
  std::vector<std::wstring> lines;
  RU_StringDecomposition(L"first\n%%c2", lines);
  // Each line gets its own converter on a newly added line of the dimension, made after the
  // pattern of the value's converter. The single call below then converts them all.
  for (const std::wstring& source : lines)
    dim->m_textsUnder.push_back(
        std::make_unique<RU_TextAndSpecSymbol>(text->AddTextUnderLine(), source, *dim->m_textInto));
  dim->DecomposeAndConvertStringToTextLineParam(1.0, RU_TextDimDxf::pdtTextUnder);
  ASSERT_EQ(text->GetTextUnderCount(), 2u);
  EXPECT_EQ(chars(text->GetTextUnderLine(0)), L"first");
  ITextLinePtr second = text->GetTextUnderLine(1);
  // "%%c2" becomes two items, the symbol and the text 2.
  ASSERT_EQ(second->GetItemCount(), 2u);
  EXPECT_EQ(second->GetItem(0)->GetType(), tvTItSpecialSymbol);
  EXPECT_EQ(second->GetItem(0)->GetSymbolNumber(), 96);
  EXPECT_EQ(text->GetTextLine(tvDTLNominal)->GetItemCount(), 0u);
}

TEST_F(DimensionTextParts, DeviationsWrittenByTheCreator) {
  IDimensionTextPtr text{symbols()->GetRadialDimensions()->Add()};
  auto dim = parts(text);
  dim->m_devMax->m_type = tvTItString;
  dim->m_devMax->m_source = L"+0.1";
  // This line is converted directly, without the code parsing of the other parts. Converting the
  // value afterwards must leave it as it is, and a deviation without a source stays empty.
  dim->m_devMax->ConvertStringToTextLineParam();
  dim->DecomposeAndConvertStringToTextLineParam(1.0, RU_TextDimDxf::pdtTextInto);
  EXPECT_EQ(chars(text->GetTextLine(tvDTLUpperDeviation)), L"+0.1");
  EXPECT_EQ(text->GetTextLine(tvDTLLowerDeviation)->GetItemCount(), 0u);
}

// Without a dimension text there is no line to write to, so the converters stay null and a
// conversion has to pass over them. The stack still gets its first entry.
TEST_F(DimensionTextParts, NoDimensionTextMakesNoConverters) {
  auto dim = parts(nullptr);
  EXPECT_FALSE(dim->m_devMax || dim->m_devMin || dim->m_prefix || dim->m_textInto || dim->m_suffix);
  EXPECT_NO_THROW(dim->DecomposeAndConvertStringToTextLineParam(1.0, RU_TextDimDxf::pdtTextInto));
  EXPECT_EQ(dim->GetFormattingStack().size(), 1u);
}

}  // namespace
