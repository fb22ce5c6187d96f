// Text lines as multiline-text content: the leading codes from the style,
// format codes where an item differs, stacked constructs, escaping and the
// width groups of symbol fonts.
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpTextContent.h"
#include "ExpItems/ExpTextItem.h"
#include "LibFunc/LibFunk.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;

// One item as a test writes it; the font defaults match the test style.
struct Item {
  // The default kind is a plain string, so a test that sets nothing but the characters gets
  // ordinary text.
  int kind = tvapi::tvTItString;
  std::wstring chars;
  std::wstring font = L"GOST type A";
  // Height and width equal those of the plain style the tests make with style(font, 3.5, 1.0,
  // false), so an untouched item adds no height or width code and every such code in a result
  // comes from a field the test changed.
  double height = 3.5;
  double width = 1.0;
  // Equal to the default colour in style(); a value that differs from the style's colour puts the
  // item into a group.
  uint32_t color = 0;
  bool bold = false, italic = false, underline = false;
  int32_t symbol = 0;
};

Item str(const std::wstring& chars) {
  Item item;
  item.chars = chars;
  return item;
}
// Goes through str(), so all fields but the type keep their defaults. The characters may stay
// empty, as for the end mark of a fraction without text after it.
Item kind(int k, const std::wstring& chars = L"") {
  Item item = str(chars);
  item.kind = k;
  return item;
}

// What render() passes to ExpTextProperties and ExpTextContent. The defaults mean SHX mode, no
// narrowing and no correction, so the width written is the style's own. The code page stays
// undefined in the TextModel tests; conversion is tested on ExpTextContent directly at the end.
struct Options {
  bool shx = true;
  double xScale = 1.0;
  bool autoCorrection = false;
  bool colorByLayer = false;
  OdCodePageId codePage = CP_UNDEFINED;
};

// Copies of the two results, because the ExpTextContent they come from is local to render() and
// gone when it returns.
struct Rendered {
  std::wstring content;
  bool stackExist = false;
};

class TextModel : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    // Initialised after the document and its view exist, and reset in TearDown() before the base
    // fixture goes, so the steps are undone in the reverse order.
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
  }
  void TearDown() override {
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    ExportCoreTest::TearDown();
  }
  // A user text style; its number.
  int style(const std::wstring& font, double height, double width, bool italic, uint32_t color = 0) {
    // A null style marks the test as failed but does not stop it, since EXPECT_TRUE goes on; the
    // early return keeps the null pointer from being used below.
    tvapi::ITextStylePtr made = LibFunc::AddUserTextStyle();
    EXPECT_TRUE(made);
    if (!made)
      return 0;
    // The counter is raised first, so the names within one test are "Test 1", "Test 2" and so on
    // and never clash. It starts again for the next test, because each test gets a fixture of its
    // own.
    made->SetName(L"Test " + std::to_wstring(++styles));
    tvapi::ITextFontPtr f = made->GetFont();
    f->SetName(font);
    f->SetHeight(height);
    f->SetWidthFactor(width);
    f->SetItalic(italic);
    f->SetBold(false);
    f->SetUnderline(false);
    f->SetColor(color);
    made->Update();
    return made->GetNumber();
  }
  // The content one line of these items gives, in the given style.
  Rendered render(int styleNumber, const std::vector<Item>& items, const Options& o = {}) {
    // Each call adds a new text to the view and leaves it there. That does not disturb later
    // calls, as only the line made here is read back.
    tvapi::IDrawingTextPtr text = tvapi::IDrawingContainerPtr(view)->GetDrawingTexts()->Add();
    tvapi::ITextLinePtr line = tvapi::ITextPtr(text)->AddLine(tvapi::tvTLNormalText);
    for (const Item& i : items) {
      tvapi::ITextItemPtr made = line->AddItem();
      made->SetType(i.kind);
      made->SetChars(i.chars);
      made->SetSymbolNumber(i.symbol);
      // A second interface on the item just added, so the setters below change the font of this
      // item and not that of the style.
      tvapi::ITextFontPtr f(made);
      f->SetName(i.font);
      f->SetHeight(i.height);
      f->SetWidthFactor(i.width);
      f->SetColor(i.color);
      f->SetBold(i.bold);
      f->SetItalic(i.italic);
      f->SetUnderline(i.underline);
      made->Update();
    }
    // The leading codes come from these properties and not from the items, which is why a call
    // with an empty item list still returns them.
    const ExpTextProperties properties(styleNumber, o.xScale, o.colorByLayer, o.shx, o.autoCorrection);
    ExpTextContent content(properties, o.codePage);
    ExpTextItemFactory factory;
    // The items are read back from the line, so the wrappers see what the document stored and not
    // the Item structures of the test.
    for (std::size_t n = 0; n < line->GetItemCount(); ++n) {
      const tvapi::ITextItemPtr item = line->GetItem(n);
      // The pointer takes ownership of the wrapper. The tables shx and ttf are empty unless the
      // test has filled them. An item for which the factory gives no wrapper adds nothing to the
      // content.
      std::unique_ptr<ExpTextItem> wrapper(factory.CreateTextItem(item, properties, shx, ttf, o.shx));
      if (wrapper)
        content += *wrapper;
    }
    // Must follow the last item: it closes a stack the items left open. A lone numerator at the
    // end of the line has to come out as \S1/; with its semicolon, and no later item is there to
    // write it.
    content.EndLine(factory);
    return {content.m_strContent.c_str(), content.m_bStackExist};
  }

  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  // The symbol tables of the two modes by symbol number. An shx entry is the text to write; a ttf
  // entry is a character and the font it belongs to.
  ExpSymbolsMapHolder::map_t shx;
  ExpSymbolsMapHolder::map_ttf_t ttf;
  int styles = 0;
};

// The codes an SHX content of the plain test style starts with.
const std::wstring kShxStart = L"\\H3.5;\\W1.000;\\Q0;";

// With no items render() returns the leading codes alone, so the whole string can be compared.
// TrueType mode puts a font code in front; SHX mode writes none.
TEST_F(TextModel, TheContentStartsWithTheStylesFontHeightWidthAndSlant) {
  // The font code must carry the name without the plotter suffix, the same cut that
  // GetCorrectedFontName makes.
  const int plotter = style(L"GOST type A (plotter)", 3.5, 1.0, false);
  Options trueType;
  trueType.shx = false;
  trueType.xScale = 0.96;
  EXPECT_EQ(render(plotter, {}, trueType).content, L"\\fGOST type A|b0|c204|p34;\\H3.5;\\W0.960;\\Q0;");

  // No such style: the defaults, neither narrowed nor corrected.
  Options shxMode;
  // For a known style of width 1.0 this narrowing and correction would matter: the correction
  // alone gives 0.965 in SHX mode. An unknown style number keeps 1.000, with height 5.0 and slant
  // 15.
  shxMode.xScale = 0.5;
  shxMode.autoCorrection = true;
  EXPECT_EQ(render(0x7777, {}, shxMode).content, L"\\H5.0;\\W1.000;\\Q15;");
  trueType.autoCorrection = true;
  EXPECT_EQ(render(0x7777, {}, trueType).content, L"\\fArial|b0|c204|p34;\\H5.0;\\W1.000;\\Q15;");

  // A height of more decimals keeps them: the text is as high as its style.
  const int small = style(L"GOST type A", 0.25, 1.0, false);
  EXPECT_EQ(render(small, {}).content, L"\\H0.25;\\W1.000;\\Q0;");
  // Leading heights have at least one decimal and as many as they need: 3.5 stays 3.5, 5 becomes
  // 5.0 and 0.1875 keeps all four.
  const int finer = style(L"GOST type A", 0.1875, 1.0, false);
  EXPECT_EQ(render(finer, {}).content, L"\\H0.1875;\\W1.000;\\Q0;");

  // An italic style gives a slant of 15 instead of 0, and a colour other than 0 comes last as its
  // own code. When colours follow the layer that code is dropped and the rest stays.
  const int coloured = style(L"GOST type A", 2.5, 1.0, true, 255);
  EXPECT_EQ(render(coloured, {}).content, L"\\H2.5;\\W1.000;\\Q15;\\c255;");
  Options byLayer;
  byLayer.colorByLayer = true;
  EXPECT_EQ(render(coloured, {}, byLayer).content, L"\\H2.5;\\W1.000;\\Q15;");
}

// With correction the scale of 0.5 is not used at all: the width 1.0 loses 0.035 in SHX mode and
// 0.040 in TrueType mode. Without correction the width is multiplied by the scale, 1.0 * 0.9 =
// 0.900.
TEST_F(TextModel, AutoCorrectionTakesAFixedAmountOffTheWidth) {
  const int plain = style(L"GOST type A", 3.5, 1.0, false);
  const struct {
    bool shx;
    bool autoCorrection;
    double xScale;
    const wchar_t* width;
  } cases[] = {{true, true, 0.5, L"\\W0.965;"},
               {false, true, 0.5, L"\\W0.960;"},
               {true, false, 0.9, L"\\W0.900;"},
               {false, false, 0.96, L"\\W0.960;"}};
  for (const auto& c : cases) {
    Options o;
    o.shx = c.shx;
    o.autoCorrection = c.autoCorrection;
    o.xScale = c.xScale;
    // Searching for the width code alone lets one table serve both modes, although the TrueType
    // content starts with a font code as well.
    EXPECT_NE(render(plain, {}, o).content.find(c.width), std::wstring::npos) << c.shx << c.autoCorrection;
  }
}

// In the fraction case the numerator gives \S1, the denominator /2, and the end item closes the
// stack with a semicolon, restates the slant and adds its own characters, if it has some. A
// deviation does the same with a caret between its parts.
TEST_F(TextModel, StackedConstructsPutTheirMarkBeforeEachPart) {
  const int plain = style(L"GOST type A", 3.5, 1.0, false);
  // In the nested case the inner 3 and 4 follow the 1 without marks, giving 134, and the inner end
  // item closes only the inner level. The outer denominator therefore still gets its slash, and
  // the result is 134 over 2.
  const struct {
    const char* what;
    std::vector<Item> items;
    const wchar_t* body;  // after the leading codes
    // The expected m_bStackExist. It is true as soon as a stack mark has been written, even for a
    // stack of one part or one left open, and false for indices and for items that write nothing.
    bool stacked;
  } cases[] = {
      {"fraction",
       {kind(tvapi::tvTItNumerator, L"1"), kind(tvapi::tvTItDenominator, L"2"), kind(tvapi::tvTItFractionEnd)},
       L"\\S1/2;\\Q0;",
       true},
      {"deviation",
       {kind(tvapi::tvTItUpperDeviation, L"+0.1"), kind(tvapi::tvTItLowerDeviation, L"-0.2"),
        kind(tvapi::tvTItDeviationEnd)},
       L"\\S+0.1^-0.2;\\Q0;",
       true},
      {"text around a fraction",
       {str(L"a"), kind(tvapi::tvTItNumerator, L"1"), kind(tvapi::tvTItDenominator, L"2"),
        kind(tvapi::tvTItFractionEnd, L"b")},
       L"\\Q0;a\\S1/2;\\Q0;b",
       true},
      // Indices are written inline: no marks, no stack.
      {"index",
       {kind(tvapi::tvTItSBase, L"x"), kind(tvapi::tvTItSUpperIndex, L"2"), kind(tvapi::tvTItSEnd)},
       L"x2\\Q0;",
       false},
      // A fraction inside a fraction writes its parts as plain text.
      {"nested",
       {kind(tvapi::tvTItNumerator, L"1"), kind(tvapi::tvTItNumerator, L"3"), kind(tvapi::tvTItDenominator, L"4"),
        kind(tvapi::tvTItFractionEnd), kind(tvapi::tvTItDenominator, L"2"), kind(tvapi::tvTItFractionEnd)},
       L"\\S134/2;\\Q0;",
       true},
      // A stack its line leaves open ends before the plain text after it,
      // or at the line's end: a reader takes nothing more into it. A
      // fraction of an upper part alone keeps its bar.
      {"open",
       {kind(tvapi::tvTItNumerator, L"1"), str(L"x")},
       L"\\S1/;\\Q0;x",
       true},
      {"upper part alone",
       {kind(tvapi::tvTItUpperDeviation, L"+0.1"), str(L" mm")},
       L"\\S+0.1;\\Q0; mm",
       true},
      {"open at the end",
       {str(L"a"), kind(tvapi::tvTItNumerator, L"1")},
       L"\\Q0;a\\S1/;",
       true},
      {"deviation open at the end",
       {str(L"a"), kind(tvapi::tvTItUpperDeviation, L"+0.1")},
       L"\\Q0;a\\S+0.1;",
       true},
      {"numerator alone closed",
       {kind(tvapi::tvTItNumerator, L"1"), kind(tvapi::tvTItFractionEnd, L"\"")},
       L"\\S1/;\\Q0;\"",
       true},
      {"fraction then deviation alone",
       {kind(tvapi::tvTItNumerator, L"1"), kind(tvapi::tvTItDenominator, L"4"), kind(tvapi::tvTItFractionEnd),
        kind(tvapi::tvTItUpperDeviation, L"+0.1"), kind(tvapi::tvTItDeviationEnd)},
       L"\\S1/4;\\Q0;\\S+0.1;\\Q0;",
       true},
      {"open fraction with its lower part at the end",
       {kind(tvapi::tvTItNumerator, L"1"), kind(tvapi::tvTItDenominator, L"4")},
       L"\\S1/4;",
       true},
      // A lower part alone is a stack of an empty upper part: not text on
      // the line after what stands before it.
      {"denominator alone",
       {kind(tvapi::tvTItDenominator, L"2"), kind(tvapi::tvTItFractionEnd, L"3")},
       L"\\S/2;\\Q0;3",
       true},
      {"lower deviation alone after the value",
       {str(L"50"), kind(tvapi::tvTItLowerDeviation, L"-0.2"), str(L" mm")},
       L"\\Q0;50\\S^-0.2;\\Q0; mm",
       true},
      {"tab and separator",
       {kind(tvapi::tvTItTab, L"t"), kind(tvapi::tvTItSeparator, L"s"), kind(tvapi::tvTItHyperTextEnd, L"h"),
        kind(tvapi::tvTItSpecialSymbolNext, L"n")},
       L"",
       false},
  };
  for (const auto& c : cases) {
    const Rendered r = render(plain, c.items);
    // The full string is compared, so a surplus code fails the case just as a lacking one does.
    EXPECT_EQ(r.content, kShxStart + c.body) << c.what;
    EXPECT_EQ(r.stackExist, c.stacked) << c.what;
  }
}

// Two rules meet here: a doubled control character of the source stands for one, and a character
// with a meaning in multiline text has to be escaped.
TEST_F(TextModel, TheUsersCodeCharactersAreWrittenAsLiterals) {
  const int plain = style(L"GOST type A", 3.5, 1.0, false);
  // Pairs are reduced from left to right, so three number signs become two: one for the pair and
  // the one left over. For the caret the pair is reduced first and the space added after, so one
  // caret and two carets both give "^ ". A backslash is doubled and a brace gets a backslash.
  const struct {
    const wchar_t* chars;
    const wchar_t* written;
  } cases[] = {{L"a##b", L"a#b"},       {L"a###b", L"a##b"},       {L"$$&&@@~~", L"$&@~"},
               {L"#", L"#"},            {L"x^y", L"x^ y"},         {L"x^^y", L"x^ y"},
               {L"a\\Pb", L"a\\\\Pb"},  {L"{b}", L"\\{b\\}"},      {L"50%", L"50%"}};
  for (const auto& c : cases)
    EXPECT_EQ(render(plain, {str(c.chars)}).content, kShxStart + L"\\Q0;" + c.written) << c.chars;

  // The same in the text of a symbol item.
  Item symbol = kind(tvapi::tvTItSpecialSymbol, L"1^2{");
  // Both symbol tables are empty in this test, so number 99 finds no entry and the item's own
  // characters are written, escaped like those of a string.
  symbol.symbol = 99;
  EXPECT_EQ(render(plain, {symbol}).content, kShxStart + L"\\Q0;1^ 2\\{");
}

TEST_F(TextModel, AnItemWritesOnlyTheCodesOfWhatItChanges) {
  const int plain = style(L"GOST type A", 3.5, 1.0, false);
  Options trueType;
  trueType.shx = false;
  const std::wstring ttStart = L"\\fGOST type A|b0|c204|p34;" + kShxStart;
  // The font code of an item also states italic, i0 or i1, which the leading font code does not.
  // The two strings differ for that reason even when the font is the same.
  const std::wstring ttFont = L"\\fGOST type A|b0|i0|c204|p34;";

  // The slant is written for each string item, changed or not, and so is the font code in TrueType
  // mode. Height, width and underline appear only on a change.
  EXPECT_EQ(render(plain, {str(L"a"), str(L"b")}).content, kShxStart + L"\\Q0;a\\Q0;b");
  EXPECT_EQ(render(plain, {str(L"a"), str(L"b")}, trueType).content,
            ttStart + ttFont + L"\\Q0;a" + ttFont + L"\\Q0;b");

  Item tall = str(L"T");
  tall.height = 5;
  Item narrow = str(L"n");
  narrow.width = 0.8;
  Item slanted = str(L"s");
  slanted.italic = true;
  Item bold = str(L"b");
  bold.bold = true;
  Item under = str(L"u");
  under.underline = true;
  // Changes are measured against the codes in force and not against the style, so the x after the
  // tall T needs \H3.50; to get back to the normal height. Item heights have at least two
  // decimals, where the leading height has at least one.
  EXPECT_EQ(render(plain, {tall, str(L"x")}).content, kShxStart + L"\\Q0;\\H5.00;T\\Q0;\\H3.50;x");
  Item small = str(L"d");
  small.height = 0.125;
  EXPECT_EQ(render(plain, {small}).content, kShxStart + L"\\Q0;\\H0.125;d");
  // The second narrow item writes no width, because 0.800 is still in force from the first.
  EXPECT_EQ(render(plain, {narrow, narrow}).content, kShxStart + L"\\Q0;\\W0.800;n\\Q0;n");
  EXPECT_EQ(render(plain, {slanted, str(L"x")}).content, kShxStart + L"\\Q15;s\\Q0;x");
  // Underline is a switch: \L turns it on before the item, and the next item without it has to
  // write \l, or the line would run on under x.
  EXPECT_EQ(render(plain, {under, str(L"x")}).content, kShxStart + L"\\L\\Q0;u\\l\\Q0;x");
  // Bold has no code of its own and is carried by the font code, b1 instead of b0. SHX content has
  // no such code, so this is checked in TrueType mode.
  EXPECT_EQ(render(plain, {bold}, trueType).content, ttStart + L"\\fGOST type A|b1|i0|c204|p34;\\Q0;b");
}

TEST_F(TextModel, EveryItemOfAnotherColourIsAGroupOfItsOwn) {
  const int plain = style(L"GOST type A", 3.5, 1.0, false);
  // The slant code stays before the brace and the colour code goes inside it. The closing brace
  // ends the colour, so the black k needs no code to return from red.
  Item red = str(L"r");
  red.color = 255;
  // Each group ends with its item, so the next red item needs its own.
  EXPECT_EQ(render(plain, {red, red, str(L"k")}).content,
            kShxStart + L"\\Q0;{\\c255;r}\\Q0;{\\c255;r}\\Q0;k");
  Options byLayer;
  byLayer.colorByLayer = true;
  // With colours taken from the layer the item's own colour is ignored, and no group is opened.
  EXPECT_EQ(render(plain, {red}, byLayer).content, kShxStart + L"\\Q0;r");

  const int coloured = style(L"GOST type A", 3.5, 1.0, false, 255);
  EXPECT_EQ(render(coloured, {str(L"k")}).content, kShxStart + L"\\c255;\\Q0;{k}");
}

TEST_F(TextModel, SymbolFontRunsKeepTheItemsOwnWidth) {
  const int plain = style(L"GOST type A", 3.5, 1.0, false);
  Options trueType;
  trueType.shx = false;
  const std::wstring ttStart = L"\\fGOST type A|b0|c204|p34;" + kShxStart;
  // The literal is split before the b because a hexadecimal escape takes in all the hexadecimal
  // digits that follow it, and b is one of them.
  Item gost = str(L"a\xF041\xF042" L"b\xF05F");
  gost.font = L"GOST Type AU";
  gost.width = 0.8;
  // The two neighbouring private characters form one run and share a group, while the last one
  // gets its own. Each group repeats the item's width of 0.800, and the letters a and b stay
  // outside the groups.
  EXPECT_EQ(render(plain, {gost}, trueType).content,
            ttStart + L"\\fGOST Type AU|b0|i0|c204|p34;\\Q0;\\W0.800;a{\\W0.800;\xF041\xF042}b{\\W0.800;\xF05F}");

  // In this font the character 00BD counts as a symbol along with the private one. Its group
  // states the width even though 1.000 is the width already in force.
  Item symbol = str(L"\x00BD" L"x\xF0C0");
  symbol.font = L"Symbol type A";
  EXPECT_EQ(render(plain, {symbol}, trueType).content,
            ttStart + L"\\fSymbol type A|b0|i0|c204|p34;\\Q0;{\\W1.000;\x00BD}x{\\W1.000;\xF0C0}");

  // Another font keeps its characters as they are.
  Item other = str(L"\xF041");
  other.font = L"Arial";
  EXPECT_EQ(render(plain, {other}, trueType).content, ttStart + L"\\fArial|b0|i0|c204|p34;\\Q0;\xF041");
  // In SHX mode every item is in the SHX font.
  EXPECT_EQ(render(plain, {other}).content, kShxStart + L"\\Q0;{\\W1.000;\xF041}");
}

TEST_F(TextModel, SymbolsComeFromTheTablesOfTheirMode) {
  const int plain = style(L"GOST type A", 3.5, 1.0, false);
  shx = {{0, L"%%0"}, {5, L"%%c"}, {7, L"%%d"}};
  // Entries 7 and 9 hold the same character and the same font, one of them in other letter case.
  // The lookups below must take both as matches and so have to compare font names without regard
  // to case.
  ttf = {{5, {L"\x2205", L"Arial"}}, {7, {L"\xB0", L"gost TYPE a"}}, {9, {L"\xB0", L"GOST type A"}}};
  Options trueType;
  trueType.shx = false;
  const std::wstring ttStart = L"\\fGOST type A|b0|c204|p34;" + kShxStart;
  const std::wstring ttFont = L"\\fGOST type A|b0|i0|c204|p34;\\Q0;";

  Item special = kind(tvapi::tvTItSpecialSymbol);
  special.symbol = 5;
  EXPECT_EQ(render(plain, {special}).content, kShxStart + L"\\Q0;%%c");
  EXPECT_EQ(render(plain, {special}, trueType).content, ttStart + ttFont + L"\x2205");
  // Number 6 is in neither table and the item has no characters, so nothing but the slant code
  // remains.
  special.symbol = 6;
  EXPECT_EQ(render(plain, {special}).content, kShxStart + L"\\Q0;");

  // A font symbol: its character in TrueType; in SHX the text of the
  // highest-numbered table entry of that character and font, else of 0.
  Item fontSymbol = kind(tvapi::tvTItFontSymbol);
  fontSymbol.symbol = 0xB0;
  EXPECT_EQ(render(plain, {fontSymbol}, trueType).content, ttStart + ttFont + L"\xB0");
  // From here on both matches for B0, 7 and 9, have an SHX text. A font symbol takes 9 and gives
  // %%9.
  shx[9] = L"%%9";
  EXPECT_EQ(render(plain, {fontSymbol}).content, kShxStart + L"\\Q0;%%9");
  // No table entry has this character, so the text of entry 0 is used. Once that entry is erased
  // as well, no text is left to write.
  fontSymbol.symbol = L'q';
  EXPECT_EQ(render(plain, {fontSymbol}).content, kShxStart + L"\\Q0;%%0");
  shx.erase(0);
  EXPECT_EQ(render(plain, {fontSymbol}).content, kShxStart + L"\\Q0;");

  // A string in SHX mode: the lowest-numbered entry of the character's font.
  EXPECT_EQ(render(plain, {str(L"5\xB0")}).content, kShxStart + L"\\Q0;5%%d");
  EXPECT_EQ(render(plain, {str(L"5\xB0")}, trueType).content, ttStart + ttFont + L"5\xB0");
}

// The ranges are pairs of first and last characters, so "az09" means a to z and 0 to 9. In "AB cd9
// E" the search from 0 finds "cd9" at index 3 with length 3; from 4, inside that run, it finds the
// rest, "d9".
TEST(TextModelRules, RunsOfCharactersInsideTheRanges) {
  const OdString ranges(L"az09");
  const struct {
    const wchar_t* text;
    int from;
    bool found;
    int begin, length;
  } cases[] = {{L"AB cd9 E", 0, true, 3, 3}, {L"AB cd9 E", 4, true, 4, 2}, {L"AB cd9 E", 6, false, -1, 0},
               {L"abc", 3, false, -1, 0},    {L"abc", 9, false, -1, 0},    {L"", 0, false, -1, 0},
               {L"x", 0, true, 0, 1},        {L"A-z", 0, true, 2, 1}};
  for (const auto& c : cases) {
    // The length starts at 7 to prove that a failed search sets it to 0. The begin value is
    // compared only after a find, so the -1 in the table is never tested. A start at or past the
    // end counts as not found.
    int begin = -1, length = 7;
    EXPECT_EQ(ExpTextContent::FindSubString(OdString(c.text), ranges, c.from, begin, length), c.found) << c.text;
    EXPECT_EQ(length, c.length) << c.text << " " << c.from;
    if (c.found) {
      EXPECT_EQ(begin, c.begin) << c.text << " " << c.from;
    }
  }
}

TEST(TextModelRules, ThePlotterSuffixIsTakenOutOnce) {
  // The space before the suffix goes with it, so no trailing blank is left in the font name.
  EXPECT_EQ(GetCorrectedFontName(L"GOST type A (plotter)"), L"GOST type A");
  EXPECT_EQ(GetCorrectedFontName(L"A (plotter) (plotter)"), L"A (plotter)");
  EXPECT_EQ(GetCorrectedFontName(L"Arial"), L"Arial");
  EXPECT_EQ(GetCorrectedFontName(L""), L"");
}

TEST(TextModelRules, CodePageConversionLeavesThePrivateSymbolsAlone) {
  // A style number that does not exist is enough here: the conversion needs a content object and a
  // code page but no text style.
  ExpTextProperties properties(0x7777, 1.0, false, true, false);
  ExpTextContent content(properties, CP_ANSI_1251);
  OdString text(L"\x0410\xF041z");
  content.UnicodeToCodepage(text);
  // The converted character is the byte value of the page kept in a wide character: 0410 is C0 in
  // page 1251. Characters of the private area, used for font symbols, must pass unchanged or the
  // symbol groups would no longer find them.
  EXPECT_EQ(text.getAt(0), wchar_t(0xC0));
  EXPECT_EQ(text.getAt(1), wchar_t(0xF041));
  EXPECT_EQ(text.getAt(2), L'z');
}

// A character without a one-byte form in the page, answered as such or
// refused by the facade, stays as it is; the others are converted.
TEST(TextModelRules, CharactersThePageCannotHoldInOneByteStay) {
  ExpTextProperties properties(0x7777, 1.0, false, true, false);
  // In page 1252 the D8 has the same value as its byte, and the other two have no byte. In page
  // 1251 the first letter becomes C0 beside a Greek letter that stays. In page 936 the character
  // 4E2D takes two bytes, so it stays too.
  const struct {
    OdCodePageId page;
    const wchar_t* text;
    const wchar_t* converted;
  } cases[] = {{CP_ANSI_1252, L"\x00D8 \x03B1=5\x2300", L"\x00D8 \x03B1=5\x2300"},
               {CP_ANSI_1251, L"\x0410\x03B1", L"\x00C0\x03B1"},
               {CP_ANSI_936, L"a\x4E2D\x2300", L"a\x4E2D\x2300"}};
  for (const auto& c : cases) {
    ExpTextContent content(properties, c.page);
    OdString text(c.text);
    EXPECT_NO_THROW(content.UnicodeToCodepage(text));
    EXPECT_EQ(std::wstring(text.c_str()), std::wstring(c.converted)) << int(c.page);
  }
}

}  // namespace
