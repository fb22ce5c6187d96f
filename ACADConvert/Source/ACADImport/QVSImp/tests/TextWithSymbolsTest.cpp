// One line of drawing text into the items of a Tarven text line: runs of
// format codes with their font properties, special symbols, "%%" codes and
// Unicode escapes; and the string helpers the text conversion shares.
#include "ACADRead/COL_ACAD.h"
#include "ACADRead/LUtils.h"
#include "ACADRead/RdxfTextSymbols.h"
#include "support/ImportFixture.h"
#include <QvCommaLocale.h>

#include "LibFunc/LibFunk.h"

#include <tvapi/Dimensions.h>

#include <string>
#include <vector>

namespace {

using namespace tvapi;

constexpr uint32_t kRunColor = 0x112233;
constexpr uint32_t kDefaultColor = 0x00FF00;

struct Item {
  int type;
  std::wstring chars;
  int number = 0;
};

bool operator==(const Item& a, const Item& b) {
  return a.type == b.type && a.chars == b.chars && a.number == b.number;
}

std::ostream& operator<<(std::ostream& out, const Item& item) {
  return out << "{" << item.type << ", \"" << std::string(item.chars.begin(), item.chars.end()) << "\", "
             << item.number << "}";
}

class TextLineConversion : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    settings_ = ImpSettings::GetSettings();
    ASSERT_TRUE(settings_);
    drawing_ = GetTarvenApplication()->GetDocuments()->Add(tvDocumentDrawing, true);
    ASSERT_TRUE(drawing_);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    IDrawingContainerPtr view{ITarvenDocument2DPtr(drawing_)->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
    ITextPtr text{view->GetDrawingTexts()->Add()};
    ASSERT_TRUE(text);
    line_ = text->AddLine(tvTLNormalText);
    ASSERT_TRUE(line_);
  }
  void TearDown() override {
    auto& disp = LibFunc::Doc2DDispatcher::GetDocDisp();
    while (disp.ListDepth() || disp.DocDepth())
      disp.Reset();
    line_ = nullptr;
    drawing_ = nullptr;
    settings_.reset();
    ImportTest::TearDown();
  }

  std::unique_ptr<RU_TextAndSpecSymbol> converter(const std::wstring& source, bool cast = false,
                                                  unsigned style = RU_TextAndSpecSymbol::kNoStyle) {
    return std::make_unique<RU_TextAndSpecSymbol>(line_, source, cast, false, symbols_, L"Arial", L"Courier New", 2.5,
                                                  0.0, kRunColor, kDefaultColor, 1.0, false, false, style);
  }
  // The format-code path over a stack whose top is Arial, 2 high, width 0.8.
  std::unique_ptr<RU_TextAndSpecSymbol> decomposed(const std::wstring& source, bool cast = false,
                                                   double acadScale = 1.0) {
    stack_ = FormattingPropsStack();
    stack_.push(FormattingProperties(L"Arial", 2.0, 0.8, kRunColor, false, false, false));
    auto made = converter(source, cast);
    made->SetFormattingStack(&stack_);
    made->DecomposeAndConvertStringToTextLineParam(acadScale);
    return made;
  }
  std::vector<Item> items() const {
    std::vector<Item> all;
    for (std::size_t i = 0; i < line_->GetItemCount(); ++i) {
      ITextItemPtr item = line_->GetItem(i);
      all.push_back({item->GetType(), item->GetChars(), item->GetSymbolNumber()});
    }
    return all;
  }
  ITextFontPtr font(std::size_t index) const { return ITextFontPtr(line_->GetItem(index)); }

  ImpSettingsPtr settings_;
  ITarvenDocumentPtr drawing_;
  ITextLinePtr line_;
  SymbolsReplacementList symbols_{{7, L"%%d"}, {3, L"%%p"}, {96, L"%%c"}, {0, L"##"}};
  FormattingPropsStack stack_;
};

struct RunCase {
  const char* name;
  std::wstring source;
  std::vector<Item> items;
};

class OneRun : public TextLineConversion, public ::testing::WithParamInterface<RunCase> {};

TEST_P(OneRun, WritesItems) {
  const RunCase& c = GetParam();
  auto line = converter(c.source);
  line->ConvertStringToTextLineParam();
  EXPECT_EQ(items(), c.items);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneRun,
    ::testing::Values(
        RunCase{"SpecialSymbolAfterText", L"abc%%d", {{0, L"abc"}, {17, L"", 7}}},
        RunCase{"SymbolBetweenTexts", L"%%c20%%c", {{17, L"", 96}, {0, L"20"}, {17, L"", 96}}},
        RunCase{"FontSymbolByNumber", L"%%065", {{23, L"", 65}}},
        RunCase{"FontSymbolModulo256", L"%%256", {{23, L"", 0}}},
        RunCase{"FontSymbolKeepsTextAfterDigits", L"a%%1bc", {{0, L"a"}, {23, L"", 1}, {0, L"bc"}}},
        RunCase{"TriplePercentShowsOne", L"%%%", {{0, L"%"}}},
        RunCase{"UnknownCodeStays", L"%%z", {{0, L"%%z"}}},
        RunCase{"PercentAtEnd", L"50%", {{0, L"50%"}}},
        RunCase{"RemoveOnlyEntryCuts", L"a##b", {{0, L"a"}, {0, L"b"}}},
        RunCase{"UnicodeEscape", L"\\U+0041bc", {{0, L"Abc"}}},
        RunCase{"UnicodeEscapeLowerCase", L"\\u+00e9", {{0, L"\u00e9"}}},
        RunCase{"MifEscape", L"\\M+00041", {{0, L"A"}}},
        RunCase{"ShortEscapeStays", L"\\U+004", {{0, L"\\U+004"}}},
        RunCase{"CaretAndNewlineRemoved", L"x^Jy\nz^j", {{0, L"xyz"}}},
        RunCase{"ControlCharactersKept", L"a@b#", {{0, L"a@b#"}}},
        RunCase{"EmptySource", L"", {}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST_F(TextLineConversion, RunWritesFontAndNewLineOnFirstItemOnly) {
  auto line = converter(L"a%%db");
  line->m_bold = true;
  line->ConvertStringToTextLineParam();
  ASSERT_EQ(line_->GetItemCount(), 3u);
  EXPECT_TRUE(line_->GetItem(0)->GetNewLine());
  EXPECT_FALSE(line_->GetItem(1)->GetNewLine());
  EXPECT_FALSE(line_->GetItem(2)->GetNewLine());
  EXPECT_EQ(font(0)->GetName(), L"Arial");
  EXPECT_EQ(font(0)->GetHeight(), 2.5);
  EXPECT_EQ(font(0)->GetColor(), kRunColor);
  EXPECT_TRUE(font(0)->GetBold());
  EXPECT_FALSE(font(0)->GetItalic());
}

TEST_F(TextLineConversion, PlusMinusIsNoted) {
  auto line = converter(L"5%%p0.1");
  line->ConvertStringToTextLineParam();
  EXPECT_TRUE(line->foundPlusMinus);
  auto other = converter(L"5%%d");
  other->ConvertStringToTextLineParam();
  EXPECT_FALSE(other->foundPlusMinus);
}

TEST_F(TextLineConversion, LongRunIsSplitWithoutLoss) {
  std::wstring source;
  for (int i = 0; i < 300; ++i)
    source += wchar_t(L'a' + i % 26);
  auto line = converter(source);
  line->ConvertStringToTextLineParam();
  const auto all = items();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].chars.size(), 127u);
  EXPECT_EQ(all[1].chars.size(), 127u);
  EXPECT_EQ(all[2].chars.size(), 46u);
  EXPECT_EQ(all[0].chars + all[1].chars + all[2].chars, source);
}

TEST_F(TextLineConversion, ConstructorDefaultsAndStyle) {
  const double undef = LU_GetUndef();
  RU_TextAndSpecSymbol bare(line_, L"", false, false, symbols_, L"Arial", L"Arial", undef, undef, 0, 0, undef,
                            false, false, RU_TextAndSpecSymbol::kNoStyle);
  EXPECT_EQ(bare.italic, 1);
  EXPECT_EQ(bare.ksu, 1);
  EXPECT_EQ(bare.fontHeight, 5);
  EXPECT_EQ(bare.defFontHeight, 5);
  EXPECT_TRUE(bare.m_newLine);

  tvapi::ITextStylePtr style = LibFunc::GetTextStyle(1);
  ASSERT_TRUE(style);
  const double styleHeight = style->GetFont()->GetHeight();
  RU_TextAndSpecSymbol styled(line_, L"", false, false, symbols_, L"Arial", L"Arial", undef, 0, 0, 0, undef, false,
                              false, 1);
  EXPECT_EQ(styled.fontHeight, styleHeight);
  EXPECT_EQ(styled.ksu, style->GetFont()->GetWidthFactor());
  EXPECT_EQ(styled.m_propTextitem.m_style, 1);
  EXPECT_EQ(line_->GetTextStyle(), 1);
}

TEST_F(TextLineConversion, LongFontNamesAreBounded) {
  const std::wstring name(400, L'n');
  RU_TextAndSpecSymbol line(line_, L"", false, false, symbols_, name, name, 2, 0, 0, 0, 1, false, false,
                            RU_TextAndSpecSymbol::kNoStyle);
  EXPECT_EQ(line.fontName.size(), TextItemProp::kFieldLength);
  EXPECT_EQ(line.defFontName.size(), TextItemProp::kFieldLength);
}

TEST_F(TextLineConversion, CopyTakesSettingsForAnotherLine) {
  auto first = converter(L"x");
  first->m_bold = true;
  RU_TextAndSpecSymbol second(line_, L"y", *first);
  EXPECT_EQ(second.m_source, L"y");
  EXPECT_TRUE(second.m_bold);
  EXPECT_EQ(second.fontName, L"Arial");
  EXPECT_EQ(second.defColor, kDefaultColor);
  EXPECT_TRUE(second.m_newLine);
  EXPECT_EQ(second.m_pFormattingStack, nullptr);
}

// ------------------------------------------------------------ format codes

struct CodeCase {
  const char* name;
  std::wstring source;
  std::vector<Item> items;
};

class FormatCodes : public TextLineConversion, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(FormatCodes, GiveRuns) {
  const CodeCase& c = GetParam();
  decomposed(c.source);
  EXPECT_EQ(items(), c.items);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatCodes,
    ::testing::Values(
        CodeCase{"PlainText", L"plain", {{0, L"plain"}}},
        CodeCase{"Fraction", L"\\S1/2;", {{1, L"1"}, {2, L"2"}, {3, L" "}}},
        CodeCase{"Deviations", L"\\S+0.1^-0.2;", {{4, L"+0.1"}, {5, L"-0.2"}, {6, L" "}}},
        CodeCase{"DiagonalFraction", L"\\S1#2;", {{1, L"1"}, {2, L"2"}, {3, L" "}}},
        CodeCase{"FeetAndInchesWithADiagonalFraction",
                 L"4'-0 \\S1#4;\"",
                 {{0, L"4'-0 "}, {1, L"1"}, {2, L"4"}, {3, L" "}, {0, L"\""}}},
        CodeCase{"StackWithoutSeparator", L"\\S12;", {{4, L"12"}}},
        CodeCase{"StackToTheEnd", L"\\S12", {{4, L"12"}, {6, L" "}}},
        // A lower part alone keeps its stack: an empty upper part opens it.
        CodeCase{"StackEmptyNumerator", L"\\S/2;x", {{1, L""}, {2, L"2"}, {3, L" "}, {0, L"x"}}},
        CodeCase{"LowerDeviationAlone", L"\\S^-0.2; mm", {{4, L""}, {5, L"-0.2"}, {6, L" "}, {0, L" mm"}}},
        CodeCase{"EmptyStack", L"a\\S/;b", {{0, L"a"}, {3, L" "}, {0, L"b"}}},
        CodeCase{"ParagraphAndOverlineVanish", L"a\\Pb\\Oc\\od", {{0, L"a"}, {0, L"b"}, {0, L"c"}, {0, L"d"}}},
        CodeCase{"DoubledBackslash", L"\\\\\\\\", {{0, L"\\"}, {0, L"\\"}}},
        CodeCase{"EscapedBraces", L"a\\{b\\}c", {{0, L"a"}, {0, L"b"}, {0, L"c"}}},
        CodeCase{"UnicodeEscapeKeptForWriting", L"\\U+0041z", {{0, L"Az"}}},
        CodeCase{"SymbolsInRuns", L"%%c5", {{17, L"", 96}, {0, L"5"}}},
        CodeCase{"RaisedGroupClosedByBrace", L"x{\\H0.5x;\\A2;sup}y", {{0, L"x"}, {4, L"sup"}, {6, L""}, {0, L"y"}}},
        CodeCase{"RaisedGroupClosedByAlignment", L"\\H0.5x;\\A2up\\A1;dn", {{4, L"up"}, {6, L""}, {0, L"dn"}}},
        CodeCase{"RaisedGroupLeftOpen", L"\\H0.5x;\\A2;up", {{4, L"up"}, {6, L""}}},
        // As tall as the line's text: top alignment changes nothing.
        CodeCase{"TopAlignedAsTallAsTheLine", L"\\A2;350{\\H0.4x;+0.1}", {{0, L"350"}, {0, L"+0.1"}}},
        CodeCase{"AlignmentCodesVanish", L"\\A1;a\\A0b", {{0, L"a"}, {0, L"b"}}},
        CodeCase{"BackslashAtEndDropped", L"ab\\", {{0, L"ab"}}},
        CodeCase{"UnbalancedBraces", L"}a}}{b", {{0, L"a"}, {0, L"b"}}},
        CodeCase{"TrackingIgnored", L"\\T1.5;t", {{0, L"t"}}}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

TEST_F(TextLineConversion, HeightCodesAbsoluteRelativeAndGrouped) {
  decomposed(L"{\\H2.5x;big}small\\H3;abs");
  ASSERT_EQ(items(), (std::vector<Item>{{0, L"big"}, {0, L"small"}, {0, L"abs"}}));
  EXPECT_DOUBLE_EQ(font(0)->GetHeight(), 5.0);
  EXPECT_DOUBLE_EQ(font(1)->GetHeight(), 2.0);
  EXPECT_DOUBLE_EQ(font(2)->GetHeight(), 3.0);
}

TEST_F(TextLineConversion, HeightCodesFollowTheImportScale) {
  decomposed(L"\\H3;a\\H2x;b", false, 2.0);
  EXPECT_DOUBLE_EQ(font(0)->GetHeight(), 6.0);
  EXPECT_DOUBLE_EQ(font(1)->GetHeight(), 12.0);
  decomposed(L"\\H3;c", true, 2.0);
  EXPECT_DOUBLE_EQ(font(2)->GetHeight(), 3.0);
}

TEST_F(TextLineConversion, FontCodeWithOptions) {
  decomposed(L"\\fTimes New Roman|b1|i0|c204|p34;x\\fCourier New|b0;y\\fsome.fon;z");
  ASSERT_EQ(line_->GetItemCount(), 3u);
  EXPECT_EQ(font(0)->GetName(), L"Times New Roman");
  EXPECT_TRUE(font(0)->GetBold());
  EXPECT_FALSE(font(0)->GetItalic());
  EXPECT_EQ(font(1)->GetName(), L"Courier New");
  EXPECT_FALSE(font(1)->GetBold());
  // A bitmap font is replaced by the default one.
  EXPECT_EQ(font(2)->GetName(), L"Courier New");
}

TEST_F(TextLineConversion, ItalicFromFontCodeStaysOn) {
  decomposed(L"\\fArial|i1;a\\fArial|i0;b");
  ASSERT_EQ(line_->GetItemCount(), 2u);
  EXPECT_TRUE(font(0)->GetItalic());
  EXPECT_TRUE(font(1)->GetItalic());
}

TEST_F(TextLineConversion, UnderlineObliqueWidthAndColour) {
  decomposed(L"\\Lu\\lv\\Q15;i\\W0.5x;w\\C1;r");
  ASSERT_EQ(items(), (std::vector<Item>{{0, L"u"}, {0, L"v"}, {0, L"i"}, {0, L"w"}, {0, L"r"}}));
  EXPECT_TRUE(font(0)->GetUnderline());
  EXPECT_FALSE(font(1)->GetUnderline());
  EXPECT_FALSE(font(1)->GetItalic());
  EXPECT_TRUE(font(2)->GetItalic());
  EXPECT_DOUBLE_EQ(font(2)->GetWidthFactor(), 0.8);
  // Relative to the width in force.
  EXPECT_DOUBLE_EQ(font(3)->GetWidthFactor(), 0.4);
  EXPECT_EQ(font(3)->GetColor(), kRunColor);
  EXPECT_EQ(font(4)->GetColor(), GetWinColor(1, 0, 0));
  EXPECT_NE(font(4)->GetColor(), kRunColor);
}

TEST_F(TextLineConversion, TarvenCastTakesDefaultFont) {
  decomposed(L"\\fTimes New Roman;a", true);
  ASSERT_EQ(line_->GetItemCount(), 1u);
  EXPECT_EQ(font(0)->GetName(), L"Courier New");
}

TEST_F(TextLineConversion, LongPlainTextSplitsInRuns) {
  const std::wstring source(300, L'q');
  decomposed(source);
  const auto all = items();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].chars.size(), 127u);
  EXPECT_EQ(all[1].chars.size(), 127u);
  EXPECT_EQ(all[2].chars.size(), 46u);
}

TEST_F(TextLineConversion, LongRaisedTextIsBoundedWithoutLoss) {
  const std::wstring raised(600, L'r');
  decomposed(L"\\H0.5x;\\A2;" + raised);
  std::wstring joined;
  for (const Item& item : items()) {
    EXPECT_LE(item.chars.size(), RU_TextAndSpecSymbol::kRunLength);
    if (item.type == tvTItUpperDeviation)
      joined += item.chars;
  }
  EXPECT_EQ(joined, raised);
}

TEST_F(TextLineConversion, DefaultsReturnAfterConversion) {
  auto line = decomposed(L"\\H9;\\C1;x");
  EXPECT_EQ(line->fontHeight, 2.5);
  EXPECT_EQ(line->color, kDefaultColor);
  EXPECT_EQ(line->fontName, L"Courier New");
  EXPECT_TRUE(line->m_source.empty());
  EXPECT_EQ(line->workArrTextItem.size(), 1u);
}

TEST_F(TextLineConversion, NothingWithoutFormattingStack) {
  auto line = converter(L"text");
  line->DecomposeAndConvertStringToTextLineParam(1.0);
  EXPECT_EQ(line_->GetItemCount(), 0u);
  FormattingPropsStack empty;
  line->SetFormattingStack(&empty);
  line->DecomposeAndConvertStringToTextLineParam(1.0);
  EXPECT_EQ(line_->GetItemCount(), 0u);
}

TEST_F(TextLineConversion, StackIsSharedAcrossLines) {
  stack_ = FormattingPropsStack();
  stack_.push(FormattingProperties(L"Arial", 2.0, 1.0, kRunColor, false, false, false));
  auto first = converter(L"\\H4;a");
  first->SetFormattingStack(&stack_);
  first->DecomposeAndConvertStringToTextLineParam(1.0);
  auto second = converter(L"b");
  second->SetFormattingStack(&stack_);
  second->DecomposeAndConvertStringToTextLineParam(1.0);
  ASSERT_EQ(line_->GetItemCount(), 2u);
  EXPECT_DOUBLE_EQ(font(1)->GetHeight(), 4.0);
}

// ----------------------------------------------------------- string helpers

TEST(TextStrings, HexDigitsAndFourDigitValues) {
  EXPECT_EQ(CharConverter::HexToByte(L'0'), 0u);
  EXPECT_EQ(CharConverter::HexToByte(L'9'), 9u);
  EXPECT_EQ(CharConverter::HexToByte(L'a'), 10u);
  EXPECT_EQ(CharConverter::HexToByte(L'F'), 15u);
  EXPECT_EQ(CharConverter::HexToByte(L'g'), 0u);
  EXPECT_EQ(CharConverter::StrToW(L"00e9"), 0x00E9);
  EXPECT_EQ(CharConverter::StrToW(L"ABCD9"), 0xABCD);
  EXPECT_EQ(CharConverter::StrToW(L"12"), 0);
  EXPECT_EQ(CharConverter::StrToW(nullptr), 0);
}

TEST(TextStrings, UnicodeEscapesReplaced) {
  struct Case {
    std::wstring text;
    std::wstring result;
  };
  const Case cases[] = {
      {L"\\U+0041\\U+0041", L"AA"}, {L"x\\u+00fc", L"x\u00fc"}, {L"\\M+00041\\m+00042", L"AB"},
      {L"\\U+004", L"\\U+004"},     {L"\\M+00000", L"\\M+00000"}, {L"none", L"none"},
  };
  for (const Case& c : cases) {
    std::wstring text = c.text;
    ReplaceUnicodeSymbolsInString(text);
    EXPECT_EQ(text, c.result);
  }
}

TEST(TextStrings, NumberParameters) {
  struct Case {
    std::wstring source;
    double current;
    double value;
    std::size_t end;
  };
  const Case cases[] = {
      {L"2.5;x", 1, 2.5, 4}, {L"2x;", 3, 6, 3},   {L"1.5|", 1, 1.5, 4}, {L"7}", 1, 7, 2},
      {L"4a", 1, 4, 1},      {L"-;", 1, 0, 2},    {L"1.2.3;", 1, 0, 6}, {L"", 1, 0, 0},
  };
  const auto check = [&] {
    for (const Case& c : cases) {
      std::size_t pos = 0;
      EXPECT_DOUBLE_EQ(ConvertStrToDouble(c.source, pos, c.current), c.value);
      EXPECT_EQ(pos, c.end);
    }
    std::size_t pos = 0;
    EXPECT_DOUBLE_EQ(RU_ConvertStrToDouble(L"0.25}x", pos), 0.25);
  };
  check();
  {
    // A drawing's codes write their numbers with a point, whatever the locale.
    const qvtest::CommaLocale comma;
    if (comma.taken()) {
      SCOPED_TRACE("under a decimal comma");
      check();
    }
  }
  std::size_t pos = 0;
  EXPECT_EQ(ConvertStrToInt(L"12;x", pos), 12);
  EXPECT_EQ(pos, 3u);
  pos = 0;
  EXPECT_EQ(ConvertStrToInt(L"ab|", pos), 0);
  bool atSemicolon = false;
  pos = 0;
  EXPECT_EQ(RU_ConvertStrToInt(L"1|i0;", pos, atSemicolon), 1);
  EXPECT_FALSE(atSemicolon);
  EXPECT_EQ(pos, 1u);
  pos = 3;
  EXPECT_EQ(RU_ConvertStrToInt(L"1|i0;", pos, atSemicolon), 0);
  EXPECT_TRUE(atSemicolon);
  pos = 0;
  EXPECT_DOUBLE_EQ(RU_ConvertStrToDouble(L"0.25}x", pos), 0.25);
  EXPECT_EQ(pos, 5u);
}

TEST(TextStrings, ClearSpaces) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"  12.  ", L"12"}, {L"1.5 ", L"1.5"}, {L"   ", L""}, {L".", L""}, {L"a..", L"a."}};
  for (const auto& [text, result] : cases) {
    std::wstring s = text;
    RU_ClearSpaces(s);
    EXPECT_EQ(s, result);
  }
}

TEST(TextStrings, RemoveSubstring) {
  std::wstring client = L"abcABC";
  EXPECT_EQ(RU_Remove_Substring_From_String(client, L"ABC", true), 3);
  EXPECT_EQ(client, L"abc");
  client = L"xABCy";
  EXPECT_EQ(RU_Remove_Substring_From_String(client, L"abc", false), 1);
  EXPECT_EQ(client, L"xy");
  EXPECT_EQ(RU_Remove_Substring_From_String(client, L"q", true), -1);
  EXPECT_EQ(RU_Remove_Substring_From_String(client, L"", true), -1);
  EXPECT_EQ(client, L"xy");
}

TEST(TextStrings, SplitAtSeparators) {
  struct Case {
    std::wstring source;
    std::wstring separator;
    bool empties;
    std::vector<std::wstring> pieces;
  };
  const Case cases[] = {
      {L"a;;b;", L";", false, {L"a", L"b"}},
      {L"a;;b;", L";", true, {L"a", L"", L"b", L""}},
      {L"a\\Pb", L"\\P", false, {L"a", L"b"}},
      {L"abc", L"", false, {L"abc"}},
      {L"", L";", true, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::wstring> pieces{L"old"};
    RU_Decomposition_String_To_Strings_Array(c.source, c.separator, c.empties, pieces);
    EXPECT_EQ(pieces, c.pieces);
  }
  std::vector<std::wstring> lines{L"old"};
  RU_StringDecomposition(L"one\n\ntwo", lines);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"one", L"", L"two"}));
  RU_StringDecomposition(L"single", lines);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"single"}));
  RU_StringDecomposition(L"", lines);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
