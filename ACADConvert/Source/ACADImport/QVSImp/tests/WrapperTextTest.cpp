// The drawing-output wrapper's texts: items and lines as they reach a Tarven
// text, text styles with their names, scaling and height cache, and how a
// mirrored multiline text is shown.
#include "ACADRead/TextConversions.h"
#include "ACADRead/Wraplt.h"
#include "support/ImportFixture.h"

#include "LibFunc/LibFunk.h"

#include <QV/Db/DbMText.h>
#include <QV/Db/InitApp.h>

#include <tvapi/IBoundariesObject.h>

#include <cmath>
#include <sstream>

namespace {

using namespace tvapi;

constexpr double kPi = 3.14159265358979323846;

class WrapperText : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    drawing_ = GetTarvenApplication()->GetDocuments()->Add(tvDocumentDrawing, true);
    ASSERT_TRUE(drawing_);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    IDrawingContainerPtr view{ITarvenDocument2DPtr(drawing_)->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
    drawingText_ = view->GetDrawingTexts()->Add();
    text_ = ITextPtr(drawingText_);
    ASSERT_TRUE(text_);
  }
  void TearDown() override {
    auto& disp = LibFunc::Doc2DDispatcher::GetDocDisp();
    while (disp.ListDepth() || disp.DocDepth())
      disp.Reset();
    text_ = nullptr;
    drawingText_ = nullptr;
    drawing_ = nullptr;
    ImportTest::TearDown();
  }

  static TextItemProp item(const std::wstring& chars, bool newLine = false, double height = 3.5) {
    TextItemProp p;
    p.m_srcStr = chars;
    p.m_flags.m_newLine = newLine;
    p.m_height = height;
    p.m_fontName = L"Arial";
    return p;
  }
  // The text's lines as the characters of their items.
  std::vector<std::vector<std::wstring>> lines() const {
    std::vector<std::vector<std::wstring>> all;
    for (std::size_t i = 0; i < text_->GetLinesCount(); ++i) {
      ITextLinePtr line = text_->GetLine(i);
      all.emplace_back();
      for (std::size_t k = 0; k < line->GetItemCount(); ++k)
        all.back().push_back(line->GetItem(k)->GetChars());
    }
    return all;
  }
  // The dump of the drawing, to see what was committed.
  std::string dump() {
    const std::wstring file = wpath("dump.frw");
    EXPECT_TRUE(drawing_->SaveAs(file));
    return readBytes(file);
  }

  SLWrapperLT w_;
  ITarvenDocumentPtr drawing_;
  IDrawingTextPtr drawingText_;
  ITextPtr text_;
};

TEST_F(WrapperText, AnItemReachesTarvenWithItsFontAndCappedHeight) {
  ITextLinePtr line = text_->AddLine(tvapi::tvTLNormalText);
  TextItemProp p = item(L"abc", true, 12000);
  p.m_flags.m_bold = true;
  p.m_flags.m_italic = true;
  p.m_color = 0x0000FF;
  p.m_ksu = 0.8;
  ITextItemPtr made = w_.AddTextItemInTxtLine(p, line);
  ASSERT_TRUE(made);
  ITextFontPtr font{made};
  ASSERT_TRUE(font);
  EXPECT_EQ(made->GetProperty(), 2);
  EXPECT_EQ(made->GetType(), tvTItString);
  EXPECT_EQ(made->GetChars(), L"abc");
  EXPECT_TRUE(made->GetNewLine());
  EXPECT_EQ(font->GetHeight(), 10000);
  EXPECT_TRUE(font->GetBold());
  EXPECT_TRUE(font->GetItalic());
  EXPECT_FALSE(font->GetUnderline());
  EXPECT_EQ(font->GetColor(), 0x0000FFu);
  EXPECT_DOUBLE_EQ(font->GetWidthFactor(), 0.8);
  EXPECT_EQ(font->GetName(), L"Arial");

  // A special symbol keeps its number; a text cast lets tall heights through.
  TextItemProp symbol = item(L"", false, 20000);
  symbol.m_type = tvTItSpecialSymbol;
  symbol.m_number = 42;
  w_.m_tarvenTextCast = true;
  ITextItemPtr special = w_.AddTextItemInTxtLine(symbol, line);
  ASSERT_TRUE(special);
  EXPECT_EQ(special->GetSymbolNumber(), 42);
  EXPECT_EQ(ITextFontPtr(special)->GetHeight(), 20000);
  // Nothing is committed here: that is the caller's.
  EXPECT_EQ(dump().find("TextItem U"), std::string::npos);
}

TEST_F(WrapperText, AnEmptyStringItemIsMadeOnlyUnderTheTextCast) {
  ITextLinePtr line = text_->AddLine(tvapi::tvTLNormalText);
  EXPECT_FALSE(w_.AddTextItemInTxtLine(item(L""), line));
  EXPECT_EQ(line->GetItemCount(), 0u);
  TextItemProp nan = item(L"x");
  nan.m_height = std::nan("");
  EXPECT_FALSE(w_.AddTextItemInTxtLine(nan, line));
  {
    AcadTuning tuning;
    tuning.SetCastToT5Text(true);
  }
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  EXPECT_TRUE(w_.AddTextItemInTxtLine(item(L""), line));
  EXPECT_EQ(line->GetItemCount(), 1u);
}

struct LinesCase {
  const char* name;
  std::vector<TextItemProp> items;
  std::vector<std::vector<std::wstring>> lines;
};

TEST_F(WrapperText, ItemsFormLinesWhereTheyStartANewOne) {
  const auto I = [](const std::wstring& c, bool nl) { return item(c, nl); };
  const LinesCase cases[] = {
      {"nothing", {}, {}},
      {"no line to go on", {I(L"a", false)}, {}},
      {"one line", {I(L"a", true), I(L"b", false)}, {{L"a", L"b"}}},
      {"two lines", {I(L"a", true), I(L"b", true), I(L"c", false)}, {{L"a"}, {L"b", L"c"}}},
      // An empty first item that starts a line is skipped; in second place it
      // starts the line.
      {"empty first", {I(L"", true), I(L"b", false)}, {}},
      {"empty second", {I(L"a", true), I(L"", true), I(L"c", false)}, {{L"a"}, {L"c"}}},
      {"empty skipped", {I(L"a", true), I(L"", false), I(L"c", false)}, {{L"a", L"c"}}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    drawingText_ = IDrawingContainerPtr(ITarvenDocument2DPtr(drawing_)->GetViewsAndLayersManager()->GetViews()->GetActiveView())
                       ->GetDrawingTexts()
                       ->Add();
    text_ = ITextPtr(drawingText_);
    TextlineProp prop;
    prop.m_txtItems = c.items;
    w_.AddTextlines(prop, text_);
    EXPECT_EQ(lines(), c.lines);
  }
}

TEST_F(WrapperText, LinesGoOnTheLastLineAndCommitTheLastItem) {
  ITextLinePtr first = text_->AddLine(tvapi::tvTLNormalText);
  ITextItemPtr existing = w_.AddTextItemInTxtLine(item(L"old"), first);
  ASSERT_TRUE(existing);
  // Nothing to add: the text's last item is committed all the same.
  w_.AddTextlines(TextlineProp(), text_);
  std::string saved = dump();
  EXPECT_NE(saved.find("TextItem U line=#"), std::string::npos) << saved;
  EXPECT_NE(saved.find("DrawingText U"), std::string::npos) << saved;

  TextlineProp more;
  more.m_txtItems = {item(L"x"), item(L"y", true), item(L"z")};
  w_.AddTextlines(more, text_);
  EXPECT_EQ(lines(), (std::vector<std::vector<std::wstring>>{{L"old", L"x"}, {L"y", L"z"}}));
  // The item that ended a line and the last one are committed; "y" was
  // replaced as current without a commit.
  saved = dump();
  EXPECT_NE(saved.find("chars=\"x\""), std::string::npos);
  const auto lineOf = [&saved](const std::string& chars) {
    const auto at = saved.find("chars=\"" + chars + "\"");
    return saved.substr(saved.rfind('\n', at) + 1, at - saved.rfind('\n', at));
  };
  EXPECT_NE(lineOf("x").find("TextItem U"), std::string::npos);
  EXPECT_NE(lineOf("y").find("TextItem N"), std::string::npos);
  EXPECT_NE(lineOf("z").find("TextItem U"), std::string::npos);

  // One item on a line of its own.
  w_.AddTextItem(item(L"solo"), text_);
  EXPECT_EQ(lines().back(), std::vector<std::wstring>{L"solo"});
  saved = dump();
  EXPECT_NE(lineOf("solo").find("TextItem U"), std::string::npos);
}

TEST_F(WrapperText, AlignmentOfLinesAndPlacementOfTheText) {
  TextlineProp prop;
  prop.m_txtItems = {item(L"a", true), item(L"b", true)};
  w_.AddTextlines(prop, text_);
  SLWrapperLT::SetMTextAlign(text_, tvAlignRight);
  for (std::size_t i = 0; i < text_->GetLinesCount(); ++i)
    EXPECT_EQ(text_->GetLine(i)->GetAlign(), tvAlignRight);
  SLWrapperLT::SetTextAlignPos(text_, tvAlCentre);
  EXPECT_EQ(drawingText_->GetAllocation(), tvAlCentre);
  SLWrapperLT::SetMTextAlign(nullptr, tvAlignLeft);
  SLWrapperLT::SetTextAlignPos(nullptr, tvAlLeft);
}

struct StyleCase {
  const wchar_t* font;
  double height;
  uint32_t color;
  bool italic, bold, underline;
  double scaleY;
  const wchar_t* name;
  const wchar_t* tarvenFont;
  double tarvenHeight;
};

TEST_F(WrapperText, TextStylesAreNamedAfterTheirLookAndScaled) {
  const StyleCase cases[] = {
      {L"Arial", 2.5, 0x0000FF, false, true, false, 1, L"Arial h2.50 r255g0b0 i0b1u0", L"Arial", 2.5},
      {L"Arial", 3.5, 0, false, false, false, 1, L"Arial h3.50 r0g0b0 i0b0u0", L"Arial", 3.5},
      {L"arial.ttf", 1, 0x102030, true, false, true, 2, L"arial.ttf h2.00 r48g32b16 i1b0u1", L"Arial", 2},
      // A font Tarven lacks keeps its name in the style's name only.
      {L"romans.shx", 5000, 0, false, false, false, 3, L"romans.shx h10000.00 r0g0b0 i0b0u0", L"GOST Type AU",
       10000},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
    SLWrapperLT w;
    w.AddMtrWLT(0, 0, 0, 0, 1, c.scaleY, 1);
    TextStyleProp prop;
    prop.m_fontName = c.font;
    prop.m_height = c.height;
    prop.m_color = c.color;
    prop.m_italic = c.italic;
    prop.m_bold = c.bold;
    prop.m_underline = c.underline;
    prop.m_ksu = 0.9;
    prop.m_step = 1;
    prop.m_leftEdge = 2;
    prop.m_align = tvAlignCenter;
    const int32_t number = w.AddTextStyle(prop, true);
    ASSERT_NE(number, -1);
    EXPECT_EQ(prop.m_name, c.name);
    EXPECT_EQ(prop.m_fontName, c.tarvenFont);
    ITextStylePtr style = LibFunc::GetTextStyle(number);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->GetName(), c.name);
    EXPECT_DOUBLE_EQ(style->GetLineStep(), c.scaleY);
    EXPECT_DOUBLE_EQ(style->GetLeftIndent(), 2 * c.scaleY);
    EXPECT_EQ(style->GetAlign(), tvAlignCenter);
    ITextFontPtr font = style->GetFont();
    EXPECT_DOUBLE_EQ(font->GetHeight(), c.tarvenHeight);
    EXPECT_DOUBLE_EQ(font->GetWidthFactor(), 0.9);
    EXPECT_EQ(font->GetName(), c.tarvenFont);
    EXPECT_EQ(font->GetColor(), c.color);
    EXPECT_EQ(font->GetBold(), c.bold);

    TextStyleProp back;
    ASSERT_TRUE(w.GetTextStyleParam(number, back));
    EXPECT_EQ(back.m_name, c.name);
    EXPECT_DOUBLE_EQ(back.m_height, c.tarvenHeight);
    EXPECT_DOUBLE_EQ(back.m_leftEdge, 2 * c.scaleY);
    EXPECT_EQ(back.m_italic, c.italic);
  }
  EXPECT_EQ(nsTFN::NotFoundFonts::GetFonts().count(L"romans.shx"), 1u);
}

TEST_F(WrapperText, StyleNamesAreCutAndMissingStylesLeaveTheRecord) {
  TextStyleProp prop;
  prop.m_fontName = std::wstring(200, L'f');
  prop.m_height = 1;
  const int32_t number = w_.AddTextStyle(prop, false);
  ASSERT_NE(number, -1);
  EXPECT_EQ(prop.m_name, std::wstring(127, L'f'));

  TextStyleProp untouched;
  untouched.m_name = L"keep";
  EXPECT_FALSE(w_.GetTextStyleParam(0x4000 | 999, untouched));
  EXPECT_FALSE(w_.SetTextStyleParam(0x4000 | 999, untouched));
  EXPECT_EQ(untouched.m_name, L"keep");

  // Without a document no style is made.
  LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
  drawing_->Close(tdDoNotSaveChanges);
  TextStyleProp none;
  none.m_fontName = L"Arial";
  EXPECT_EQ(w_.AddTextStyle(none, false), -1);
  EXPECT_EQ(none.m_name, L"");
}

TEST_F(WrapperText, SettingAStyleKeepsItsNameAndColour) {
  TextStyleProp prop;
  prop.m_fontName = L"Arial";
  prop.m_height = 2;
  prop.m_color = 0xFF;
  const int32_t number = w_.AddTextStyle(prop, false);
  w_.AddMtrWLT(0, 0, 0, 0, 1, 2, 1);
  TextStyleProp change;
  change.m_fontName = L"romans.shx";
  change.m_height = 4;
  change.m_color = 0xFF00;
  change.m_step = 3;
  ASSERT_TRUE(w_.SetTextStyleParam(number, change));
  EXPECT_DOUBLE_EQ(change.m_height, 8);
  ITextStylePtr style = LibFunc::GetTextStyle(number);
  EXPECT_EQ(style->GetName(), prop.m_name);
  EXPECT_DOUBLE_EQ(style->GetLineStep(), 6);
  EXPECT_EQ(style->GetFont()->GetColor(), 0xFFu);
  EXPECT_DOUBLE_EQ(style->GetFont()->GetHeight(), 8);
  // The name is given as it is.
  EXPECT_EQ(style->GetFont()->GetName(), L"romans.shx");
}

TEST_F(WrapperText, StyleHeightsAreRememberedOnce) {
  w_.ResetWLT();
  EXPECT_EQ(w_.GetTextStyleHeight(0x4000 | 777), 5.0);
  EXPECT_EQ(SLWrapperLT::TextStyleHeightCount(), 0u);
  EXPECT_EQ(w_.GetTextStyleHeight(1), 3.5);
  EXPECT_EQ(SLWrapperLT::TextStyleHeightCount(), 1u);
  TextStyleProp prop;
  prop.m_fontName = L"Arial";
  prop.m_height = 2;
  const int32_t number = w_.AddTextStyle(prop, false);
  EXPECT_EQ(w_.GetTextStyleHeight(number), 2);
  // Changed in Tarven, the remembered height stands.
  LibFunc::GetTextStyle(number)->GetFont()->SetHeight(9);
  EXPECT_EQ(w_.GetTextStyleHeight(number), 2);
  EXPECT_EQ(SLWrapperLT::TextStyleHeightCount(), 2u);
  w_.ResetWLT();
  EXPECT_EQ(SLWrapperLT::TextStyleHeightCount(), 0u);
  EXPECT_EQ(w_.GetTextStyleHeight(number), 9);
}

// Multiline texts, with the normal and direction given.
class MirroredText : public ::testing::Test {
 protected:
  void SetUp() override { initApp(); }
  // The rotation is measured in the normal's own plane: under the normal
  // (0, 0, -1) a rotation of 0 runs along -X.
  OdDbMTextPtr mtext(const QVGeVector3d& normal, double rotation) {
    engine_.setNormal(normal);
    engine_.setRotation(rotation);
    return &wrapper_;
  }
  QVDbMText engine_;
  OdDbMText wrapper_{&engine_};
};

TEST_F(MirroredText, NormalAndDirectionTellTheMirroring) {
  SLWrapperLT w;
  struct Case {
    QVGeVector3d normal;
    double rotation;
    double directionX;
    bool byX, byY;
  } cases[] = {
      {{0, 0, 1}, 0, 1, false, false},
      {{0, 0, -1}, kPi, 1, false, true},
      {{0, 0, -1}, 0, -1, true, false},
  };
  for (const Case& c : cases) {
    bool x = false, y = false;
    OdDbMTextPtr text = mtext(c.normal, c.rotation);
    ASSERT_NEAR(text->direction().x, c.directionX, 1e-12);
    w.IsMirrored(text, true, x, y);
    EXPECT_EQ(x, c.byX);
    EXPECT_EQ(y, c.byY);
  }
  bool x = true, y = true;
  w.IsMirrored(nullptr, true, x, y);
  EXPECT_TRUE(x && y);
  EXPECT_EQ(w.GetTextAngl(nullptr, false, false, false, true), 0);
}

TEST_F(MirroredText, AMirroringDrawingShowsAPlainTextMirrored) {
  SLWrapperLT w;
  double angle = 1;
  EXPECT_FALSE(w.GetTextMirroredStateAndAngle(mtext({0, 0, 1}, 0.25), true, angle));
  EXPECT_NEAR(angle, 0.25, 1e-12);
  EXPECT_FALSE(w.IsNeedTextTransform());

  // Mirrored in X: M[0][0] < 0, M[1][1] > 0.
  w.AddMtrWLT(0, 0, 0, 0, -1, 1, 1);
  EXPECT_TRUE(w.IsNeedTextTransform());
  EXPECT_TRUE(w.GetTextMirroredStateAndAngle(mtext({0, 0, 1}, 0.25), true, angle));
  // r = a + f with f = -(polar angle of (1, 0)) = 0: the result is -0.25.
  EXPECT_NEAR(angle, -0.25, 1e-12);
  // Untransformed the text's own rotation stands.
  w.GetTextMirroredStateAndAngle(mtext({0, 0, 1}, 0.25), false, angle);
  EXPECT_NEAR(angle, 0.25, 1e-12);
  // A text mirrored itself under the same drawing: the two cancel.
  EXPECT_FALSE(w.GetTextMirroredStateAndAngle(mtext({0, 0, -1}, 0.25), false, angle));
  w.DelMtrWLT();

  // Mirrored in Y: r = π + a + f, negated.
  w.AddMtrWLT(0, 0, 0, 0, 1, -1, 1);
  EXPECT_TRUE(w.GetTextMirroredStateAndAngle(mtext({0, 0, 1}, 0.25), true, angle));
  EXPECT_NEAR(angle, -(kPi + 0.25), 1e-12);
  w.DelMtrWLT();

  // Stretched, not mirrored: transformed all the same.
  w.AddMtrWLT(0, 0, 0, 0, 2, 1, 1);
  EXPECT_TRUE(w.IsNeedTextTransform());
  EXPECT_FALSE(w.GetTextMirroredStateAndAngle(mtext({0, 0, 1}, 0), true, angle));
  // Turned by 90 degrees: the angle follows the drawing's turn.
  w.DelMtrWLT();
  w.AddMtrWLT(0, 0, 0, 90, 1, 1, 1);
  EXPECT_FALSE(w.GetTextMirroredStateAndAngle(mtext({0, 0, 1}, 0.25), true, angle));
  EXPECT_NEAR(angle, 0.25 + kPi / 2, 1e-12);
}

// The extent of the outlines the drawing's last colouring holds, from the
// dump: left, bottom, right, top.
std::vector<double> colouringExtent(const std::string& dump) {
  std::vector<double> extent;
  const std::size_t record = dump.rfind(" Colouring ");
  const std::size_t at = record == std::string::npos ? record : dump.find("extent=", record);
  if (at == std::string::npos)
    return extent;
  std::istringstream in(dump.substr(at + 7, dump.find('\n', at) - at - 7));
  for (std::string value; std::getline(in, value, ',') && extent.size() < 4;)
    extent.push_back(std::stod(value.substr(value.find_first_of("-0123456789"))));
  return extent;
}

TEST_F(WrapperText, TransformedTextsAreColouredOutlinesMirroredOnce) {
  const struct {
    double angle;
    bool isBackward, isUpsideDown;
    std::vector<double> extent;
  } cases[] = {{0, false, false, {10, 0, 13, 2}},
               {0, true, true, {10, 0, 13, 2}},
               {0, false, true, {10, -2, 13, 0}},
               {0, true, false, {7, 0, 10, 2}},
               // Lines running up: the axes turn with them.
               {90, false, false, {8, 0, 10, 3}},
               {90, false, true, {10, 0, 12, 3}},
               {90, true, false, {8, -3, 10, 0}}};
  drawingText_->SetText(L"A B");
  drawingText_->SetHeight(2);
  drawingText_->SetX(10);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.angle * 100 + k.isBackward * 10 + k.isUpsideDown);
    drawingText_->SetAngle(k.angle);
    IColouringPtr colouring{w_.ConvertTransformText(drawingText_, {10, 0}, k.isBackward, k.isUpsideDown, 0x00FF00)};
    ASSERT_TRUE(colouring);
    EXPECT_EQ(colouring->GetColor(), 0x00FF00u);
    // The blank has no outline; the letters their glyphs' contours, holes
    // too (two of A, three of B).
    EXPECT_EQ(IBoundariesObjectPtr(colouring)->GetBoundaryCount(), 5u);
    // Within their cells on the host's metric, give or take the glyphs' own
    // sides and overshoots.
    const std::vector<double> extent = colouringExtent(dump());
    ASSERT_EQ(extent.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_NEAR(extent[i], k.extent[i], 0.15) << i;
  }
}

TEST_F(WrapperText, OnlyATextGivesOutlines) {
  EXPECT_FALSE(w_.ConvertTransformText(IDrawingTextPtr(), {0, 0}, true, false, 1));
  // A text of blanks leaves no outline and no colouring.
  drawingText_->SetText(L"  ");
  EXPECT_FALSE(w_.ConvertTransformText(drawingText_, {0, 0}, true, false, 1));
  EXPECT_EQ(dump().find(" Colouring "), std::string::npos);
}

}  // namespace
