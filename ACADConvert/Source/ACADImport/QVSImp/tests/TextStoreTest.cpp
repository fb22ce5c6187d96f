/*
 * Exercises the store primitive's own duties apart from writing texts: reference counting with and
 * without an owner, taking over the tuning, choosing fonts and substitutes, filling item styles
 * and slicing long strings. A store without an owner counts for itself, while an owned one passes
 * counting and unknown interface numbers to the owner. Settings are copied when a store is made
 * over an owner and again on Init, so tests change the tuning first and call Init afterwards. The
 * font manager and the list of fonts not found are cleared around each test, as lookups leave
 * state behind.
 */
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/TextConversions.h"
#include "ACADRead/Tuning.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/LibFunk.h"
#include "support/ImportFixture.h"

#include <QV/Gi/GiTextStyle.h>

#include <tarven/ApiCore.h>

#include <gtest/gtest.h>

namespace {

class TextStore : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    nsTFN::TFNManager::Release();
  }
  void TearDown() override {
    nsTFN::TFNManager::Release();
    nsTFN::NotFoundFonts::ClearFonts();
    ImportTest::TearDown();
  }
};

// The count runs 1 after ExtAddRef, 2 and 3 after the two successful queries, and back through 2
// and 1 to 0. Refused queries, including the one with a null output, must not count, or the
// releases would answer other numbers.
TEST_F(TextStore, StoreWithoutOwnerCountsItsOwnReferences) {
  auto* store = new RU_StorePrimitive(nullptr);
  EXPECT_EQ(store->ExtAddRef(), 1u);
  void* p = nullptr;
  EXPECT_TRUE(store->QueryInterface(6, &p));
  EXPECT_EQ(p, static_cast<ACADIFC_StorePrimitive*>(store));
  EXPECT_TRUE(store->QueryInterface(1, &p));
  EXPECT_EQ(p, static_cast<ACADIFC_Unknow*>(store));
  for (int number : {0, 2, 3, 4, 5, 7, 8}) {
    // A non-null start value shows that a refusal really clears the output.
    p = reinterpret_cast<void*>(1);
    EXPECT_FALSE(store->QueryInterface(number, &p)) << number;
    EXPECT_EQ(p, nullptr) << number;
  }
  EXPECT_FALSE(store->QueryInterface(6, nullptr));
  EXPECT_EQ(store->ExtRelease(), 2u);
  EXPECT_EQ(store->ExtRelease(), 1u);
  // The last release deletes it (the sanitizer build sees a leak otherwise).
  EXPECT_EQ(store->ExtRelease(), 0u);

  // With the count already at zero a release answers 0 again and must not delete, as this store
  // lives on the stack.
  RU_StorePrimitive onStack(nullptr);
  EXPECT_EQ(onStack.ExtRelease(), 0u);
  EXPECT_EQ(onStack.ExtRelease(), 0u);
}

// An owner as the reader is one: it counts, hands out its tuning (7) and
// owns the store.
class Owner final : public ACADIFC_Unknow {
 public:
  explicit Owner(ACADIFC_Unknow* tuning) : tuning_(tuning) {}
  // Number 7 is passed on to the tuning, which does its own counting, so the owner's count does
  // not move; number 5 hands out the owner itself and does count.
  bool QueryInterface(int number, void** out) override {
    if (number == 7 && tuning_)
      return tuning_->QueryInterface(7, out);
    if (number == 5) {
      *out = this;
      ++count;
      return true;
    }
    *out = nullptr;
    return false;
  }
  unsigned ExtAddRef() override { return unsigned(++count); }
  // Only counts and never deletes, as the test keeps the owner on the stack and reads the count
  // directly.
  unsigned ExtRelease() override { return unsigned(--count); }
  int count = 0;

 private:
  // Borrowed: no reference is taken here, and the test releases the tuning after the owner's last
  // use.
  ACADIFC_Unknow* tuning_;
};

TEST_F(TextStore, OwnedStoreTakesTheOwnersSettingsAndCount) {
  ACADIFC_Unknow* tuningIfc = nullptr;
  ASSERT_TRUE(CreateInterfaceAcadTuning(&tuningIfc));
  ACADIFC_Tuning* own = nullptr;
  ASSERT_TRUE(tuningIfc->QueryInterface(7, reinterpret_cast<void**>(&own)));
  // A second tuning object, yet the values set on it reach the store built over the first one, so
  // these settings are shared between tuning objects.
  AcadTuning tuning;
  tuning.SetWidthKoef(0.5);
  tuning.SetHeightKoef(2.0);
  tuning.SetCastToT5Text(true);
  tuning.SetConvertToWindows(true);
  own->SetImportTypeObject(ot_mirrorText, imp_asText);
  Owner owner(tuningIfc);
  {
    // The inner scope ends the store before the references to the tuning are given back.
    RU_StorePrimitive store(&owner);
    EXPECT_DOUBLE_EQ(store.NarrowFactor(), 0.5);
    EXPECT_DOUBLE_EQ(store.HeightFactor(), 2.0);
    EXPECT_TRUE(store.IsTarvenTextCast());
    EXPECT_TRUE(store.IsConvertToWindows());
    EXPECT_FALSE(store.MirroredTextAsFilling());
    // The tuning taken for the settings was given back.
    EXPECT_EQ(owner.count, 0);
    void* p = nullptr;
    // The store's own interface is counted at the owner too, since an owned store keeps no
    // separate life: the count goes to 1 here and to 2 with number 5, which the store passes on.
    EXPECT_TRUE(store.QueryInterface(6, &p));
    EXPECT_EQ(owner.count, 1);
    EXPECT_TRUE(store.QueryInterface(5, &p));
    EXPECT_EQ(p, &owner);
    EXPECT_EQ(owner.count, 2);
    // Both references are returned through the store, although one was handed out as the owner;
    // they share one count.
    store.ExtRelease();
    store.ExtRelease();
    EXPECT_EQ(owner.count, 0);
    // Init reloads the current settings.
    tuning.SetWidthKoef(0.75);
    own->SetImportTypeObject(ot_mirrorText, imp_asColorFilling);
    store.Init(own);
    EXPECT_DOUBLE_EQ(store.NarrowFactor(), 0.75);
    EXPECT_TRUE(store.MirroredTextAsFilling());
  }
  own->ExtRelease();
  tuningIfc->ExtRelease();
}

TEST_F(TextStore, TheReaderHandsOutOneStore) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  ASSERT_TRUE(settings);
  ACADIFC_AcadReading* reading = settings->GetReading();
  ASSERT_NE(reading, nullptr);
  ACADIFC_StorePrimitive* first = nullptr;
  ACADIFC_StorePrimitive* second = nullptr;
  ASSERT_TRUE(reading->QueryInterface(6, reinterpret_cast<void**>(&first)));
  // Asking twice gives the same object but two references, so each has to be released below.
  ASSERT_TRUE(reading->QueryInterface(6, reinterpret_cast<void**>(&second)));
  EXPECT_EQ(second, first);
  void* base = nullptr;
  ASSERT_TRUE(first->QueryInterface(1, &base));
  // The void pointer is first cast back to ACADIFC_Unknow, the type number 1 hands out, and only
  // then down to the reader; a direct cast would not adjust the address if the bases were laid out
  // differently.
  EXPECT_EQ(static_cast<ACADIFC_AcadReading*>(static_cast<ACADIFC_Unknow*>(base)), reading);
  static_cast<ACADIFC_Unknow*>(base)->ExtRelease();
  first->ExtRelease();
  second->ExtRelease();
  reading->ExtRelease();
}

// A typeface wins and answers true for TrueType. Otherwise the file name is taken without its
// directory, with either kind of slash, and ".shx" is added if asked for and not there in any
// case: "/usr/share/fonts/txt" gives "txt.shx", while "ROMANS.SHX" stays. An empty file name stays
// empty and does not become ".shx".
TEST_F(TextStore, FontNamesFromTypefaceOrShapeFile) {
  struct Case {
    std::wstring typeface, file;
    bool addExt;
    std::wstring font;
    bool ttf;
  };
  const Case cases[] = {
      {L"Arial", L"arial.ttf", true, L"Arial", true},
      {L"", L"romans", true, L"romans.shx", false},
      {L"", L"romans", false, L"romans", false},
      {L"", L"ROMANS.SHX", true, L"ROMANS.SHX", false},
      {L"", L"C:\\fonts\\isocp.shx", true, L"isocp.shx", false},
      {L"", L"/usr/share/fonts/txt", true, L"txt.shx", false},
      {L"", L"", true, L"", false},
  };
  for (const Case& c : cases) {
    std::wstring font;
    EXPECT_EQ(RU_StorePrimitive::GetFont(c.typeface, c.file, font, c.addExt), c.ttf);
    EXPECT_EQ(font, c.font);
  }
  QVTtfDescriptor descriptor;
  descriptor.fileName = QVDB::String(L"fonts/simplex");
  std::wstring font;
  bool ttf = true;
  RU_StorePrimitive::GetFont(descriptor, font, ttf);
  EXPECT_FALSE(ttf);
  EXPECT_EQ(font, L"simplex.shx");
}

TEST_F(TextStore, ShapeFontsFindTheirTrueTypeSubstituteOnce) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  ASSERT_TRUE(settings);
  // Made on the heap with one reference, so that the test decides when the store ends and can look
  // at the cache afterwards.
  RU_StorePrimitive* store = new RU_StorePrimitive(nullptr);
  store->ExtAddRef();
  struct Case {
    std::wstring shx;
    bool found;
    std::wstring substitute;
  };
  // fonts-dejavu-core gives the host a DejaVuSans face.
  const Case cases[] = {
      {L"DejaVuSans.shx", true, L"dejavusans"},
      {L"nosuchfont.shx", false, L""},
      {L"nosuchfont", false, L""},
  };
  for (const Case& c : cases) {
    std::wstring substitute;
    EXPECT_EQ(RU_StorePrimitive::FindSubstituteForSHX(OdString(c.shx.c_str()), substitute), c.found) << c.shx.size();
    EXPECT_EQ(substitute, c.substitute);
  }
  // Hits and misses are kept; a name without ".shx" is not.
  EXPECT_EQ(RU_StorePrimitive::CachedFontCount(), 2u);
  std::wstring substitute;
  // This way in also takes a name with a directory and no extension, unlike the direct search
  // above, which finds nothing for a name without ".shx".
  EXPECT_TRUE(RU_StorePrimitive::SHXtoTTFCast(L"fonts\\DejaVuSans", substitute));
  EXPECT_EQ(substitute, L"dejavusans");
  // The document's default font stands in where nothing is found.
  GrDocOpt::PrjOpt()->SetDefaultFont(L"GOST Type B");
  RU_StorePrimitive::FindSubstitute(L"nosuchfont.shx", substitute);
  EXPECT_EQ(substitute, L"GOST Type B");
  // Arial is handed back under its own name, so the default font does not replace it.
  RU_StorePrimitive::FindSubstitute(L"Arial", substitute);
  EXPECT_EQ(substitute, L"Arial");
  store->ExtRelease();
  // The store's end starts the next run without the cache.
  EXPECT_EQ(RU_StorePrimitive::CachedFontCount(), 0u);
}

// Size and width are products: 3.0 * 2.0 gives the height 6.0, and 1.5 * 0.5 gives the width
// factor 0.75. The obliquing angle of 0.2 is turned into the italic flag.
TEST_F(TextStore, ItemStyleFromTheDrawingStyle) {
  RU_StorePrimitive store(nullptr);
  AcadTuning tuning;
  tuning.SetWidthKoef(0.5);
  tuning.SetHeightKoef(2.0);
  store.Init(&tuning);
  OdGiTextStyle style;
  style.setXScale(1.5);
  style.setObliquingAngle(0.2);
  TextItemProp item;
  GrDocOpt::PrjOpt()->SetDefaultFont(L"GOST Type A");
  // A shape font without substitute: the default font, and false.
  EXPECT_FALSE(store.InitTTextStyle(1, item, 3.0, style, 0xFF));
  EXPECT_DOUBLE_EQ(item.m_height, 6.0);
  EXPECT_DOUBLE_EQ(item.m_ksu, 0.75);
  EXPECT_EQ(item.m_color, 0xFFu);
  EXPECT_TRUE(item.m_flags.m_italic);
  EXPECT_EQ(item.m_fontName, L"GOST Type A");
  // A width factor of nothing takes the factor alone.
  style.setXScale(0);
  store.InitTTextStyle(1, item, 3.0, style, 0xFF);
  EXPECT_DOUBLE_EQ(item.m_ksu, 0.5);
}

// The answer tells whether the style's own TrueType font was used, so it is true for the typeface
// and false once the cast to Tarven's style is on.
TEST_F(TextStore, ItemStyleOfATrueTypeFontOrOfTarvensStyle) {
  RU_StorePrimitive store(nullptr);
  AcadTuning tuning;
  store.Init(&tuning);
  QVGiTextStyle engine;
  engine.ttfDescriptor().typeface = QVDB::String(L"DejaVu Sans");
  engine.setXScale(1.0);
  engine.setObliquingAngle(0.1);
  const OdGiTextStyle style(engine);
  TextItemProp item;
  EXPECT_TRUE(store.InitTTextStyle(1, item, 2.0, style, 0x10));
  EXPECT_EQ(item.m_fontName, L"DejaVu Sans");
  // Slanted: italic, whatever the face.
  EXPECT_TRUE(item.m_flags.m_italic);

  // Tarven's own style gives everything; the answer is false.
  tuning.SetCastToT5Text(true);
  store.Init(&tuning);
  tvapi::ITarvenDocumentPtr document =
      GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  LibFunc::Doc2DDispatcher::GetDocDisp().Init();
  // A fresh item, so nothing from the first call can pass for a result. The height 3.5 comes from
  // Tarven's style and not from the 2.0 passed in.
  TextItemProp cast;
  EXPECT_FALSE(store.InitTTextStyle(1, cast, 2.0, style, 0x10));
  EXPECT_EQ(cast.m_fontName, L"Tarven Sans");
  EXPECT_DOUBLE_EQ(cast.m_height, 3.5);
  // The setting is shared between tuning objects, so it is switched off again here.
  tuning.SetCastToT5Text(false);
  LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
}

// The three tests are not each other's opposites. An empty string is degenerate yet counts as
// visible, and is not "only spaces"; null and a bare "%%" are the rows that are not visible. Null
// is accepted by all three.
TEST_F(TextStore, DegenerateAndVisibleTexts) {
  struct Case {
    const wchar_t* text;
    bool degenerate, spaces, visible;
  };
  const Case cases[] = {
      {nullptr, true, false, false}, {L"", true, false, true},    {L"   ", true, true, true},
      {L"%%", true, false, false},   {L"%%c", false, false, true}, {L" a ", false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RU_StorePrimitive::IsDegeneratedText(c.text), c.degenerate);
    EXPECT_EQ(RU_StorePrimitive::HasOnlySpaces(c.text), c.spaces);
    EXPECT_EQ(RU_StorePrimitive::IsVisibleText(c.text), c.visible);
  }
}

// Coding hides "%%c" as "%#c" and keeps the letter's case, so decoding restores the text exactly.
// "%#x" passes both ways unchanged because only the letter c is meant.
TEST_F(TextStore, DiameterSequencesAreCodedAndDecoded) {
  std::wstring text = L"%%c10 %%C20 %#x";
  RU_StorePrimitive::CodeDCP(text);
  EXPECT_EQ(text, L"%#c10 %#C20 %#x");
  RU_StorePrimitive::DecodeDCP(text);
  EXPECT_EQ(text, L"%%c10 %%C20 %#x");
}

std::vector<std::size_t> sizes(const std::vector<std::wstring>& pieces) {
  std::vector<std::size_t> out;
  for (const std::wstring& piece : pieces)
    out.push_back(piece.size());
  return out;
}

// Up to 128 characters stay whole; longer texts are cut at 127, so 300 gives 127, 127 and 46. With
// "@" at index 124 the first piece ends there, and the remaining 176 give 127 and 49. A "$$" at
// 126 and 127 would be split by a cut at 127, so that piece stops at 126. A zero character ends
// the text.
TEST_F(TextStore, LongTextsAreSlicedBetweenUnits) {
  struct Case {
    const char* what;
    std::wstring text;
    std::vector<std::size_t> sizes;
  };
  const std::wstring a127(127, L'a');
  const Case cases[] = {
      {"short", std::wstring(128, L'a'), {128}},
      {"plain", std::wstring(300, L'a'), {127, 127, 46}},
      // A symbol code in the last five places starts the next piece.
      {"symbol late", std::wstring(124, L'a') + L"@96~" + std::wstring(172, L'b'), {124, 127, 49}},
      {"symbol early", std::wstring(100, L'a') + L"@96~" + std::wstring(196, L'b'), {127, 127, 46}},
      // Doubled control characters stay together.
      {"doubled", std::wstring(126, L'a') + L"$$" + std::wstring(172, L'b'), {126, 127, 47}},
      {"escaped at", std::wstring(122, L'a') + L"@@" + std::wstring(176, L'b'), {122, 127, 51}},
      {"nul", std::wstring(50, L'a') + L'\0' + std::wstring(300, L'b'), {50}},
  };
  for (const Case& c : cases) {
    std::vector<std::wstring> pieces;
    EXPECT_TRUE(RU_StorePrimitive::Slice(c.text, pieces));
    EXPECT_EQ(sizes(pieces), c.sizes) << c.what;
    std::wstring joined;
    for (const std::wstring& piece : pieces)
      joined += piece;
    EXPECT_EQ(joined, c.text.substr(0, c.text.find(L'\0'))) << c.what;
  }
  // No piece starts in the middle of a code or a pair.
  std::wstring mixed;
  // The unit has 7 characters, so the cuts fall at changing places within it: a plain cut at 254 =
  // 36 * 7 + 2 would land inside "@12~".
  for (int i = 0; i < 60; ++i)
    mixed += L"x@12~##";
  std::vector<std::wstring> pieces;
  RU_StorePrimitive::Slice(mixed, pieces);
  for (const std::wstring& piece : pieces) {
    EXPECT_LE(piece.size(), 127u);
    EXPECT_TRUE(piece[0] == L'x' || piece.compare(0, 4, L"@12~") == 0) << piece.substr(0, 4).size();
  }
}

}  // namespace
