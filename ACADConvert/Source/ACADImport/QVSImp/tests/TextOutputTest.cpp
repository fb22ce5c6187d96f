/*
 * Sends texts through the store primitive into Tarven text objects and checks what arrives:
 * position, angle, escaping, the items of each line, mirroring and stacked parts. The base fixture
 * opens a fragment document, gets the reader from the import settings and asks it for the data and
 * store interfaces, then gives all of them back before the settings and the document go. Simple
 * texts use the fixture's helper, MTEXT uses engine entities in a separate drawing, and captured
 * geometry goes through the world-draw dumper. A parameterised suite at the end feeds texts from
 * sample drawings through the same two store calls.
 */
#include "ACADRead/GiWorldDrawDumper.h"
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/TextConversions.h"
#include "ACADRead/Tuning.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <QvTestData.h>

#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbMText.h>
#include <QV/Gi/GiTextStyle.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/OdGiTextStyle.h>
#include <QV/Wrapper/WrapHelper.h>

#include <tarven/TeFormater.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

class TextOutput : public imptest::ImportTest {
 protected:
  // The dispatcher is initialised once the document has been added, and the interfaces are asked
  // for once the reader is known. A failed ASSERT leaves this method at once, so pointers not
  // reached yet keep their null initialisers.
  void SetUp() override {
    ImportTest::SetUp();
    nsTFN::TFNManager::Release();
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    settings_ = ImpSettings::GetSettings();
    ASSERT_TRUE(settings_);
    settings_->SetReadingTo3D(false);
    reading_ = settings_->GetReading();
    ASSERT_NE(reading_, nullptr);
    ASSERT_TRUE(reading_->QueryInterface(4, reinterpret_cast<void**>(&data_)));
    ASSERT_TRUE(reading_->QueryInterface(6, reinterpret_cast<void**>(&ifcStore_)));
    // This is the same object under its concrete type, with no reference of its own; only
    // ifcStore_ is released later.
    store_ = static_cast<RU_StorePrimitive*>(ifcStore_);
    tuning_ = settings_->GetTuning();
    ASSERT_NE(tuning_, nullptr);
    savedSymbols_ = arraySpecSymbols;
    // The symbol list is global, so the test pins it to two entries and keeps a copy to put back.
    // With it, "%%c" is written as code 96 and "%%p" as code 95, and the expected strings below
    // depend on those numbers.
    arraySpecSymbols = {{96, L"%%c"}, {95, L"%%p"}};
  }
  // GoogleTest runs this even when SetUp failed part way, which is why each interface is tested
  // before its release. References go first, then the settings, then the dispatcher, and the
  // document after the dispatcher has been reset.
  void TearDown() override {
    arraySpecSymbols = savedSymbols_;
    if (ifcStore_)
      ifcStore_->ExtRelease();
    if (data_)
      data_->ExtRelease();
    if (reading_)
      reading_->ExtRelease();
    if (tuning_)
      tuning_->ExtRelease();
    settings_.reset();
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    nsTFN::TFNManager::Release();
    nsTFN::NotFoundFonts::ClearFonts();
    ImportTest::TearDown();
  }
  // Flattens the text line by line, so the result shows the order of items but not where one line
  // ends and the next begins; tests that care about lines ask for GetLinesCount as well.
  static std::vector<std::wstring> itemTexts(const tvapi::ITextPtr& text) {
    std::vector<std::wstring> out;
    for (std::size_t l = 0; l < text->GetLinesCount(); ++l) {
      tvapi::ITextLinePtr line = text->GetLine(l);
      for (std::size_t i = 0; i < line->GetItemCount(); ++i)
        out.push_back(line->GetItem(i)->GetChars());
    }
    return out;
  }
  static std::vector<int> itemTypes(const tvapi::ITextPtr& text) {
    std::vector<int> out;
    for (std::size_t l = 0; l < text->GetLinesCount(); ++l) {
      tvapi::ITextLinePtr line = text->GetLine(l);
      for (std::size_t i = 0; i < line->GetItemCount(); ++i)
        out.push_back(line->GetItem(i)->GetType());
    }
    return out;
  }
  // Stores at the fixed point (1, 2) with colour 0xFF, so callers can tell a placed text from an
  // untouched one, whose X is still 0. The angle is given in radians, while GetAngle answers in
  // degrees.
  bool store(const tvapi::IDrawingTextPtr& text, const wchar_t* chars, const OdGiTextStyle& style,
             tvapi::tvAlignEnum align = tvapi::tvAlignDefault, double angle = 0) {
    OdString font;
    return store_->StoreSimpleText(tvapi::ITextPtr{text}, 1, 0xFF, GkCartPoint3D(1, 2, 0), angle, style,
                                   OdString(chars), font, align);
  }
  // Reads the flag from the model view behind the API object, since it is the view that carries
  // it. A text without a descriptor, or whose view is not a TaText, also counts as not mirrored.
  static bool mirrored(const tvapi::IDrawingTextPtr& text) {
    LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr{text});
    auto* view = descriptor ? dynamic_cast<TaText*>(descriptor->GetMdViewObj()) : nullptr;
    return view && view->IsMirrored();
  }

  tvapi::ITarvenDocumentPtr document_;
  ImpSettingsPtr settings_;
  ACADIFC_AcadReading* reading_ = nullptr;
  ACADIFC_GetData* data_ = nullptr;
  ACADIFC_StorePrimitive* ifcStore_ = nullptr;
  RU_StorePrimitive* store_ = nullptr;
  ACADIFC_Tuning* tuning_ = nullptr;
  SymbolsReplacementList savedSymbols_;
};

// A symbol becomes "@", its code and "~", while "@$" stands in for the second one in a string:
// "%%c1 %%c2 %%c3" gives the full code, then "@$", then the full code again. The characters @ $ ^
// ~ & # are doubled when they come from the drawing, which keeps them apart from such codes. The
// wide-string and OdString overloads must agree on every row.
TEST_F(TextOutput, SpecialSymbolsAndControlCharacters) {
  struct Case {
    std::wstring in, out;
  };
  const Case cases[] = {
      {L"%%c20", L"@96~20"},
      {L"%%c1 %%c2 %%c3", L"@96~1 @$2 @96~3"},
      {L"%%p%%p", L"@95~@$"},
      {L"a@b$c^d~e&f#g", L"a@@b$$c^^d~~e&&f##g"},
      {L"plain", L"plain"},
  };
  for (const Case& c : cases) {
    std::wstring text = c.in;
    store_->ReplaceSpecSymbols(text);
    EXPECT_EQ(text, c.out);
    OdString od(c.in.c_str());
    store_->ReplaceSpecSymbols(od);
    EXPECT_EQ(std::wstring(od.c_str()), c.out);
  }
}

TEST_F(TextOutput, DegenerateTextsAreRefusedAndTouchNothing) {
  OdGiTextStyle style;
  style.setTextSize(2.5);
  // An incomplete "%%", blanks alone and an empty string are refused before anything is written:
  // no line is added and X stays 0 instead of becoming 1.
  for (const wchar_t* chars : {L"%%", L"   ", L""}) {
    tvapi::IDrawingTextPtr text = LibFunc::Text();
    ASSERT_TRUE(text);
    EXPECT_FALSE(store(text, chars, style));
    EXPECT_EQ(tvapi::ITextPtr{text}->GetLinesCount(), 0u);
    EXPECT_DOUBLE_EQ(text->GetX(), 0);
  }
  tvapi::IDrawingTextPtr text = LibFunc::Text();
  // "%%c" alone is a real symbol, not a leftover "%%", so it is accepted although it has no other
  // characters.
  EXPECT_TRUE(store(text, L"%%c", style));
  EXPECT_EQ(itemTexts(tvapi::ITextPtr{text}), std::vector<std::wstring>{L"@96~"});
}

TEST_F(TextOutput, OneLineTextIsPlacedEscapedAndSliced) {
  OdGiTextStyle style;
  style.setTextSize(2.5);
  tvapi::IDrawingTextPtr text = LibFunc::Text();
  // Escaping turns the four leading characters into five, so 305 characters have to be stored. Two
  // items of at most 128 hold only 256, hence the three items expected below.
  const std::wstring chars = L"a@b " + std::wstring(300, L'x');
  ASSERT_TRUE(store(text, chars.c_str(), style, tvapi::tvAlignDefault, kPi / 2));
  EXPECT_DOUBLE_EQ(text->GetX(), 1);
  EXPECT_DOUBLE_EQ(text->GetY(), 2);
  EXPECT_NEAR(text->GetAngle(), 90, 1e-9);
  const tvapi::ITextPtr asText{text};
  ASSERT_EQ(asText->GetLinesCount(), 1u);
  const std::vector<std::wstring> items = itemTexts(asText);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].substr(0, 5), L"a@@b ");
  std::wstring joined;
  // Besides the limit for each item, the joined pieces must give back the whole escaped text, so
  // that slicing neither drops nor repeats a character at a cut.
  for (const std::wstring& item : items) {
    EXPECT_LE(item.size(), 128u);
    joined += item;
  }
  EXPECT_EQ(joined, L"a@@b " + std::wstring(300, L'x'));
  EXPECT_EQ(asText->GetLine(0)->GetItem(0)->GetProperty(), 2);
}

// The text primitive gives -1: the placement is left alone; only left,
// centre and right move it.
TEST_F(TextOutput, OnlyTheThreePlacementsMoveTheText) {
  OdGiTextStyle style;
  style.setTextSize(2.5);
  const struct {
    tvapi::tvAlignEnum align;
    int allocation;
  } cases[] = {{tvapi::tvAlignDefault, 2}, {tvapi::tvAlignLeft, 0}, {tvapi::tvAlignCenter, 1},
               {tvapi::tvAlignRight, 2}, {tvapi::tvAlignAllWidth, 2}};
  for (const auto& c : cases) {
    tvapi::IDrawingTextPtr text = LibFunc::Text();
    // The preset value makes an untouched placement visible: the default and all-width rows still
    // read 2 afterwards, whereas left and centre overwrite it with 0 and 1.
    text->SetAllocation(2);
    ASSERT_TRUE(store(text, L"abc", style, c.align));
    EXPECT_EQ(text->GetAllocation(), c.allocation) << int(c.align);
    // The alignment is also written to the line itself, and there all-width does arrive even
    // though it leaves the allocation alone.
    if (c.align != tvapi::tvAlignDefault) {
      EXPECT_EQ(tvapi::ITextPtr{text}->GetLine(0)->GetAlign(), int(c.align));
    }
  }
}

// Backward and upside down together equal a half turn, so that row is rotated by 180 degrees and
// not flagged. One of the two alone cannot be reached by turning, so the mirrored flag is set and
// the angle stays 0. When mirrored texts are to be imported as filling, the text gets neither.
TEST_F(TextOutput, MirroringTurnsOrFlagsTheText) {
  const struct {
    bool backward, upsideDown, asFilling;
    double angle;
    bool flagged;
  } cases[] = {
      {true, true, false, 180, false},
      {true, false, false, 0, true},
      {false, true, false, 0, true},
      {true, false, true, 0, false},
  };
  for (const auto& c : cases) {
    tuning_->SetImportTypeObject(ot_mirrorText, c.asFilling ? imp_asColorFilling : imp_asText);
    // The store keeps its own copy of the setting, so it has to be initialised again after each
    // change to the tuning.
    store_->Init(tuning_);
    OdGiTextStyle style;
    style.setTextSize(2.5);
    style.setBackward(c.backward);
    style.setUpsideDown(c.upsideDown);
    tvapi::IDrawingTextPtr text = LibFunc::Text();
    ASSERT_TRUE(store(text, L"abc", style));
    EXPECT_NEAR(text->GetAngle(), c.angle, 1e-9);
    EXPECT_EQ(mirrored(text), c.flagged);
  }
  // Leaves colour filling selected whatever the last row of the table asked for.
  tuning_->SetImportTypeObject(ot_mirrorText, imp_asColorFilling);
}

// An MTEXT of the engine's, in a drawing of its own.
class MTextOutput : public TextOutput {
 protected:
  void SetUp() override {
    TextOutput::SetUp();
    db_ = imptest::newDrawing();
  }
  // The wrappers point at entities of this drawing, so they are dropped before it, and both go
  // before the base fixture takes down the document and the store.
  void TearDown() override {
    wrappers_.clear();
    db_.reset();
    TextOutput::TearDown();
  }
  // The entity joins model space before its style is set, and the style id comes from that same
  // drawing. The returned reference stays valid until teardown even if further texts are made,
  // because the vector moves only the owning pointers when it grows.
  OdDbMText& mtext(const wchar_t* contents, double height = 2.5) {
    auto* engine = new QVDbMText;
    QVDbObjectId id;
    imptest::modelSpace(*db_)->appendAcDbEntity(id, engine);
    engine->setTextStyle(db_->getTextStyleStandardId());
    engine->setTextHeight(height);
    engine->setContents(contents);
    wrappers_.push_back(std::make_unique<OdDbMText>(engine));
    return *wrappers_.back();
  }

  std::unique_ptr<QVDbDatabase> db_;
  std::vector<std::unique_ptr<OdDbMText>> wrappers_;
};

// "\\P" starts a new line, so the contents give two lines, with "ab" and "cd" as separate items on
// the first because their heights differ. The height handed back is the larger one of that first
// line, 3.5 and not 2.5.
TEST_F(MTextOutput, LinesItemsAndTheFirstLineHeight) {
  tvapi::IDrawingTextPtr text = LibFunc::Text();
  // Starts at a value no height can have, so the check below proves that the call wrote to it.
  double first = -1;
  const int lines = store_->MakeTarvenTextFromMTEXT(tvapi::ITextPtr{text}, mtext(L"{\\H2.5;ab}{\\H3.5;cd}\\Pef"), 1,
                                                    0xFF, first, false);
  EXPECT_EQ(lines, 2);
  EXPECT_DOUBLE_EQ(first, 3.5);
  const tvapi::ITextPtr asText{text};
  EXPECT_EQ(asText->GetLinesCount(), 2u);
  EXPECT_EQ(itemTexts(asText), (std::vector<std::wstring>{L"ab", L"cd", L"ef"}));
  EXPECT_TRUE(text->GetVFormat());
  EXPECT_EQ(text->GetHFormat(), 1);
}

// The pieces of a long line stay on that line.
TEST_F(MTextOutput, ALongLineStaysOneLine) {
  tvapi::IDrawingTextPtr text = LibFunc::Text();
  double first = 0;
  // The 300 characters are cut into three items, but the cuts must not count as line breaks: the
  // answer stays 3 lines, and "b" is found at line index 2.
  const std::wstring contents = L"a\\P" + std::wstring(300, L'x') + L"\\Pb";
  EXPECT_EQ(store_->MakeTarvenTextFromMTEXT(tvapi::ITextPtr{text}, mtext(contents.c_str()), 1, 0xFF, first, false), 3);
  const tvapi::ITextPtr asText{text};
  ASSERT_EQ(asText->GetLinesCount(), 3u);
  EXPECT_EQ(asText->GetLine(1)->GetItemCount(), 3u);
  EXPECT_EQ(asText->GetLine(2)->GetItem(0)->GetChars(), L"b");
}

// A missing target answers -1 and leaves the height argument as it was. Contents with nothing to
// show, here a bare "%%", answer 0 and add no line, so callers can tell the two cases apart.
TEST_F(MTextOutput, NullOrInvisibleTexts) {
  double first = -1;
  EXPECT_EQ(store_->MakeTarvenTextFromMTEXT(nullptr, mtext(L"ab"), 1, 0xFF, first, false), -1);
  EXPECT_DOUBLE_EQ(first, -1);
  tvapi::IDrawingTextPtr text = LibFunc::Text();
  EXPECT_EQ(store_->MakeTarvenTextFromMTEXT(tvapi::ITextPtr{text}, mtext(L"%%"), 1, 0xFF, first, false), 0);
  EXPECT_EQ(tvapi::ITextPtr{text}->GetLinesCount(), 0u);
}

// A "/" stack yields numerator, denominator and fraction end; a "^" stack yields upper deviation,
// lower deviation and deviation end. The "b" after the stack gets no string item of its own, as
// each list stops at the end kind.
TEST_F(MTextOutput, DiameterSurvivesTheSplitAndStacksGiveTheirKinds) {
  const struct {
    const wchar_t* contents;
    std::vector<int> types;
  } cases[] = {
      {L"%%c10", {tvapi::tvTItString}},
      {L"a{\\L\\S1/2;}b",
       {tvapi::tvTItString, tvapi::tvTItNumerator, tvapi::tvTItDenominator, tvapi::tvTItFractionEnd}},
      {L"a\\S+1^-2;b",
       {tvapi::tvTItString, tvapi::tvTItUpperDeviation, tvapi::tvTItLowerDeviation, tvapi::tvTItDeviationEnd}},
  };
  for (const auto& c : cases) {
    tvapi::IDrawingTextPtr text = LibFunc::Text();
    double first = 0;
    ASSERT_GT(store_->MakeTarvenTextFromMTEXT(tvapi::ITextPtr{text}, mtext(c.contents), 1, 0xFF, first, false), 0);
    // The length of the contents names the failing row, since a wide string does not print as text
    // in a narrow message: 5, 12 and 10 characters for the three rows.
    EXPECT_EQ(itemTypes(tvapi::ITextPtr{text}), c.types) << std::wstring(c.contents).size();
  }
  tvapi::IDrawingTextPtr text = LibFunc::Text();
  double first = 0;
  // Checked again by content, because a single string item would also result if the symbol had
  // been lost; "%%c10" must arrive as "@96~10".
  store_->MakeTarvenTextFromMTEXT(tvapi::ITextPtr{text}, mtext(L"%%c10"), 1, 0xFF, first, false);
  EXPECT_EQ(itemTexts(tvapi::ITextPtr{text}), std::vector<std::wstring>{L"@96~10"});
}

// Every item of a fragment reaches its text, a fragment longer than one
// item included.
TEST_F(MTextOutput, MacroTextsKeepEveryItemOfAFragment) {
  tvapi::IDrawingContainerPtr view{LibFunc::GeActiveView()};
  ASSERT_TRUE(view);
  tvapi::IMacroObjectPtr macro = view->GetMacroObjects()->Add(false);
  ASSERT_TRUE(macro);
  const std::wstring longText(300, L'y');
  // The view may hold texts already, so new ones are counted from here. The two lines make two
  // texts, and the long one is at index before + 1.
  const std::size_t before = view->GetDrawingTexts()->GetCount();
  store_->MakeMakroTextsFromMTEXT(macro, mtext((L"short\\P" + longText).c_str()), 1, tuning_, 0xFF);
  tvapi::IDrawingTextsPtr texts = view->GetDrawingTexts();
  ASSERT_EQ(texts->GetCount(), before + 2);
  const std::vector<std::wstring> second = itemTexts(tvapi::ITextPtr{texts->GetItem(before + 1)});
  ASSERT_EQ(second.size(), 3u);
  std::wstring joined;
  for (const std::wstring& item : second)
    joined += item;
  EXPECT_EQ(joined, longText);
}

TEST_F(TextOutput, CapturedTextsBecomeTarvenTexts) {
  OdGiWorldDrawDumper capture(*tuning_, *reading_, *data_);
  OdGiWorldGeometryDumper& geometry = capture.GetGeometry();
  QVGiTextStyle style;
  style.setTextSize(2.5);
  tvapi::IDrawingContainerPtr view{LibFunc::GeActiveView()};
  const std::size_t before = view->GetDrawingTexts()->GetCount();
  // Kept to show that the captured calls leave the library tool's current matrix as they found it.
  const GkMatrix3D matrix = data_->GetLibtool()->CurrentMatrix();
  // Only this call makes a text; the empty string and the null style in the next two are ignored,
  // so the count grows by one. Direction (0, -1, 0) comes out as 270 degrees, not -90.
  geometry.text(QVGePoint3d(3, 4, 0), QVGeVector3d::kZAxis, QVGeVector3d(0, -1, 0), L"wall", 4, false, &style);
  geometry.text(QVGePoint3d(3, 4, 0), QVGeVector3d::kZAxis, QVGeVector3d(1, 0, 0), L"", 0, false, &style);
  geometry.text(QVGePoint3d(3, 4, 0), QVGeVector3d::kZAxis, QVGeVector3d(1, 0, 0), L"x", 1, false, nullptr);
  EXPECT_EQ(data_->GetLibtool()->CurrentMatrix(), matrix);
  tvapi::IDrawingTextsPtr texts = view->GetDrawingTexts();
  ASSERT_EQ(texts->GetCount(), before + 1);
  tvapi::IDrawingTextPtr made = texts->GetItem(before);
  EXPECT_NEAR(made->GetAngle(), 270, 1e-9);
  EXPECT_DOUBLE_EQ(made->GetX(), 3);
  EXPECT_EQ(itemTexts(tvapi::ITextPtr{made}), std::vector<std::wstring>{L"wall"});

  // Angles are counted upwards from 0, so straight down is 1.5 pi. A direction along Z has no part
  // in the plane and gives 0, and a tiny Y of 1e-17 beside X = -1 still gives pi.
  const struct {
    GkVector3D direction;
    double angle;
  } angles[] = {{{1, 0, 0}, 0}, {{0, -1, 0}, 1.5 * kPi}, {{0, 0, 1}, 0}, {{-1, 1e-17, 0}, kPi}};
  for (const auto& a : angles)
    EXPECT_NEAR(OdGiWorldGeometryDumper::TextAngle(a.direction), a.angle, 1e-12);
}

}  // namespace

namespace {

// Every TEXT and MTEXT of model space through the store: no crash, no item
// longer than one Tarven item, no more lines than the text has.
class StoredTextDrawings : public TextOutput, public ::testing::WithParamInterface<qvtest::Drawing> {};

TEST_P(StoredTextDrawings, EveryTextBecomesItemsThatFit) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  initApp();
  QVDbDatabase db(false);
  const std::string file = d.fullPath();
  ASSERT_EQ(db.ReadFile(std::wstring(file.begin(), file.end()).c_str()), QVDB::eOk);
  auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForRead);
  ASSERT_NE(space, nullptr);
  QVDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(space->newIterator(it), QVDB::eOk);
  // The iterator comes back as a raw pointer, and this owner deletes it on every way out, failed
  // ASSERTs included.
  std::unique_ptr<QVDbBlockTableRecordIterator> owned(it);
  int texts = 0;
  for (; !it->done(); it->step()) {
    QVDbObjectId id;
    it->getEntityId(id);
    // Holds the opened object for this pass of the loop; the typed pointers taken from it below
    // are borrowed and must not outlive it.
    OdDbObjectPtr object = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
    tvapi::IDrawingTextPtr made = LibFunc::Text();
    ASSERT_TRUE(made);
    const tvapi::ITextPtr asText{made};
    if (auto* mtext = dynamic_cast<OdDbMText*>(object.get())) {
      double first = 0;
      const int lines = store_->MakeTarvenTextFromMTEXT(asText, *mtext, 1, 0xFF, first, true);
      EXPECT_GE(lines, 0);
      // One line is tolerated even if the call reports 0; beyond that, the text may not have more
      // lines than were reported.
      EXPECT_LE(asText->GetLinesCount(), std::size_t(std::max(lines, 1)));
      ++texts;
    } else if (auto* text = dynamic_cast<OdDbText*>(object.get())) {
      OdGiTextStyle style;
      giFromDbTextStyle(text->textStyle(), style);
      // The entity's own height replaces the size read from its text style.
      style.setTextSize(text->height());
      OdString font;
      // The answer is not checked, because a drawing may hold texts that are refused; such a text
      // has no items, and the length check then has nothing to look at.
      store_->StoreSimpleText(asText, 1, 0xFF, GkCartPoint3D(), 0, style, text->textString(), font,
                              tvapi::tvAlignLeft);
      ++texts;
    } else {
      continue;
    }
    for (const std::wstring& item : itemTexts(asText))
      EXPECT_LE(item.size(), 128u);
  }
  // Guards against passing without having tested anything, should a drawing yield neither kind of
  // text.
  EXPECT_GT(texts, 0);
}

// Picks drawings by exact path, so a name added here has to match the shared list to the letter or
// its case simply does not appear.
std::vector<qvtest::Drawing> storedTextDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    for (const char* name : {"examples_dxf/mtext_complex_inline_codes.dxf", "examples_dxf/caret_encoding.dxf",
                             "examples_dxf/text_stacked_shx_font.dxf",
                             "examples_dxf/text_stacked_true_type_font.dxf", "examples_dxf/text.dxf",
                             "examples_dxf/columns_R2018.dxf"})
      if (d.path == name)
        return true;
    return false;
  });
}

// GoogleTest needs the generated names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shared, StoredTextDrawings, ::testing::ValuesIn(storedTextDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
