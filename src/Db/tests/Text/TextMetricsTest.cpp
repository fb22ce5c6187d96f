// The text-metrics engine over catalogues of the test's own: lookups by file
// stem and family name, the measures of a text, collections and Type 1
// files, the folders it scans, and damaged or odd font files.
#include <QV/Base/TextIterator.h>
#include <QV/Db/TextMetrics.h>
#include <QV/Gi/Font.h>

#include "QvTestData.h"
#include "Text/Engine.h"
#include "Text/FontsManager.h"
#include "Text/FtwStream.h"
#include "support/FontFolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

using qvtest::dejavuFont;
using qvtest::FontFolder;
using textmetrics::Engine;
using textmetrics::FontDescriptor;

namespace {

// Keeps the return code beside the answer, so that a test can check the code before it relies on
// the numbers. The answer starts zeroed, and a request for a missing font leaves it so.
struct Measure {
  int code = -1;
  tu_text_param_s_ answer{};
};

Measure measure(void* engine, const wchar_t* font, const wchar_t* text, double size, bool bold = false,
                bool italic = false) {
  Measure m;
  // The request takes italic before bold, the other way round from this function's parameters.
  // Both are bool, so the compiler would not notice a swap.
  const tu_text_s_ request{font, text, size, italic, bold};
  m.code = tu_get_parametrs(engine, &request, &m.answer);
  return m;
}

// The handle of the C interface is the address of an Engine, so tests that own one go through the
// same entry point as users of the interface. A call with nullptr picks the overload above, as a
// reference cannot bind to it.
Measure measure(Engine& engine, const wchar_t* font, const wchar_t* text, double size, bool bold = false,
                bool italic = false) {
  return measure(static_cast<void*>(&engine), font, text, size, bold, italic);
}

std::string fileOf(const FontDescriptor* descriptor) {
  return descriptor == nullptr ? std::string("<none>") : descriptor->path.filename().string();
}

// A family spread over several files, the regular one registered before the
// bold and oblique ones and after a light and a condensed one of the same
// family; and a font whose capital height comes from its OS/2 table.
class FontCatalogue : public ::testing::Test {
 protected:
  // The subfolders "a", "b" and "z" carry the order described above. A lookup that simply took the
  // first file of the family would answer with a light or condensed face and fail the rows for
  // "DejaVu Sans".
  void SetUp() override {
    folder.copy(dejavuFont("DejaVuSans-ExtraLight.ttf"), "a/DejaVuSans-ExtraLight.ttf");
    folder.copy(dejavuFont("DejaVuSansCondensed.ttf"), "a/DejaVuSansCondensed.ttf");
    folder.copy(dejavuFont("DejaVuSans.ttf"), "b/DejaVuSans.ttf");
    folder.copy(dejavuFont("DejaVuSans-Bold.ttf"), "z/DejaVuSans-Bold.ttf");
    folder.copy(dejavuFont("DejaVuSans-Oblique.ttf"), "z/DejaVuSans-Oblique.ttf");
    folder.copy(dejavuFont("DejaVuMathTeXGyre.ttf"), "z/DejaVuMathTeXGyre.ttf");
  }

  // Declared before the engine, whose initialiser needs its path, and so also destroyed after it.
  FontFolder folder{"catalogue"};
  // Built before SetUp() copies the fonts in. That works because the folders are scanned at a
  // lookup and not in the constructor.
  Engine engine{{folder.wide()}};
};

// Code 0 goes with a face in the style asked for, 7 with a face in another style, which is still
// handed out, and 4 with no face at all.
struct LookupCase {
  const wchar_t* name;
  bool bold;
  bool italic;
  int code;
  const char* file;
};

// The fixture already derives from ::testing::Test; TestWithParam would bring in a second copy of
// that base, so only the parameter interface is added.
class FontLookup : public FontCatalogue, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(FontLookup, FindsTheFaceByStemOrFamily) {
  const LookupCase& c = GetParam();
  const FontDescriptor* found = nullptr;
  EXPECT_EQ(engine.fonts()->GetFontDescriptor(c.name, c.bold, c.italic, found), c.code);
  EXPECT_EQ(fileOf(found), c.file);
}

// Names match whole and in any case: "DejaVu" finds nothing although families start with it. No
// file here is both bold and oblique, so asking for both gives the bold one with code 7.
const LookupCase kLookups[] = {
    {L"DejaVuSans", false, false, 0, "DejaVuSans.ttf"},
    {L"dejavusans.TTF", false, false, 0, "DejaVuSans.ttf"},
    {L"DEJAVUSANS", false, false, 0, "DejaVuSans.ttf"},
    // Only the stem counts: a folder never leads outside the catalogue.
    {L"/elsewhere/fonts/DejaVuSans.ttf", false, false, 0, "DejaVuSans.ttf"},
    {L"C:\\Windows\\Fonts\\dejavusans.ttf", false, false, 0, "DejaVuSans.ttf"},
    {L"../../DejaVuSans", false, false, 0, "DejaVuSans.ttf"},
    // A stem's file has no bold face: its first face, in the other style.
    {L"DejaVuSans", true, false, 7, "DejaVuSans.ttf"},
    // Family names weigh every file of the family.
    {L"DejaVu Sans", false, false, 0, "DejaVuSans.ttf"},
    {L"dejavu sans", true, false, 0, "DejaVuSans-Bold.ttf"},
    {L"DejaVu Sans", false, true, 0, "DejaVuSans-Oblique.ttf"},
    {L"DejaVu Sans", true, true, 7, "DejaVuSans-Bold.ttf"},
    {L"DejaVu Math TeX Gyre", false, false, 0, "DejaVuMathTeXGyre.ttf"},
    // A name with an extension is a file name only.
    {L"DejaVu Sans.ttf", false, false, 4, "<none>"},
    {L"simplex.shx", false, false, 4, "<none>"},
    {L"Simplex_IV25", false, false, 4, "<none>"},
    {L"DejaVu", false, false, 4, "<none>"},
    {L"", false, false, 4, "<none>"},
};

INSTANTIATE_TEST_SUITE_P(Names, FontLookup, ::testing::ValuesIn(kLookups));

TEST_F(FontCatalogue, EmptyTextGivesTheFaceMetricsOnly) {
  // An empty text has no glyphs, so width, top and bottom must be exactly 0, while the measures of
  // the face are filled in as for any text.
  const Measure m = measure(engine, L"DejaVu Sans", L"", 10.0);
  ASSERT_EQ(m.code, 0);
  EXPECT_EQ(m.answer.width, 0.0);
  EXPECT_EQ(m.answer.top, 0.0);
  EXPECT_EQ(m.answer.bottom, 0.0);
  EXPECT_NEAR(m.answer.emHeight, 10.0, 1e-9);
  EXPECT_GT(m.answer.ascender, 0.0);
  EXPECT_LT(m.answer.descender, 0.0);
  // The descender is negative, so subtracting it adds the depth below the baseline; the line must
  // be at least that high. The small allowance is for rounding.
  EXPECT_GE(m.answer.lineHeight, m.answer.ascender - m.answer.descender - 1e-9);
  // Without a capital height in its OS/2 table: the height of "H".
  const Measure h = measure(engine, L"DejaVu Sans", L"H", 10.0);
  ASSERT_EQ(h.code, 0);
  EXPECT_NEAR(m.answer.capHeight, h.answer.top, 1e-9);
  EXPECT_LT(m.answer.capHeight, m.answer.ascender);
}

TEST_F(FontCatalogue, CapitalHeightOfTheOs2Table) {
  // 729 of 1000 font units.
  const Measure m = measure(engine, L"DejaVuMathTeXGyre", L"", 20.0);
  ASSERT_EQ(m.code, 0);
  // 20 * 729 / 1000 = 14.58. This face carries the value in its table, so no glyph has to be
  // measured for it.
  EXPECT_NEAR(m.answer.capHeight, 20.0 * 729 / 1000, 1e-12);
}

// Each size is compared with size 1 after dividing by it. Widths rounded to whole pixels or fitted
// to a size would not pass, least of all at 0.001.
TEST_F(FontCatalogue, WidthsScaleLinearlyAtEverySize) {
  const wchar_t* text = L"Illegal 1.25 minimum (tiny)";
  const Measure unit = measure(engine, L"DejaVu Sans", text, 1.0);
  ASSERT_EQ(unit.code, 0);
  // The allowance below is a fraction of this width; were it 0, two empty measures would count as
  // equal.
  ASSERT_GT(unit.answer.width, 0.0);
  for (double size : {0.001, 0.18, 2.5, 16.0, 1000.0, 1e6}) {
    const Measure m = measure(engine, L"DejaVu Sans", text, size);
    ASSERT_EQ(m.code, 0) << size;
    EXPECT_NEAR(m.answer.width / size, unit.answer.width, 1e-12 * unit.answer.width) << size;
    EXPECT_NEAR(m.answer.top / size, unit.answer.top, 1e-12) << size;
    EXPECT_NEAR(m.answer.capHeight / size, unit.answer.capHeight, 1e-12) << size;
  }
}

TEST_F(FontCatalogue, WidthsAddUpWithKerning) {
  const auto width = [&](const wchar_t* text, bool bold = false) {
    const Measure m = measure(engine, L"DejaVu Sans", text, 10.0, bold);
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // lambda that returns a double.
    EXPECT_EQ(m.code, 0);
    return m.answer.width;
  };
  // Two "H" are not kerned, so their widths add up exactly but for rounding. That gives the
  // measure for "AV", which has to come out narrower than its parts.
  EXPECT_NEAR(width(L"HH"), 2 * width(L"H"), 1e-12);
  EXPECT_NEAR(width(L"H H"), 2 * width(L"H") + width(L" "), 1e-12);
  // The pair "AV" is kerned closer.
  EXPECT_LT(width(L"AV"), width(L"A") + width(L"V") - 1e-6);
  EXPECT_GT(width(L"Heavy", true), width(L"Heavy"));
}

TEST_F(FontCatalogue, GlyphTopsAndBottomsOfTheText) {
  const Measure capital = measure(engine, L"DejaVu Sans", L"H", 10.0);
  const Measure small = measure(engine, L"DejaVu Sans", L"x", 10.0);
  const Measure descending = measure(engine, L"DejaVu Sans", L"g", 10.0);
  // The tallest glyph stands in the middle, so neither the first nor the last glyph alone gives
  // the right top.
  const Measure both = measure(engine, L"DejaVu Sans", L"xHg", 10.0);
  ASSERT_EQ(both.code, 0);
  EXPECT_LT(small.answer.top, capital.answer.top);
  EXPECT_EQ(capital.answer.bottom, 0.0);
  EXPECT_LT(descending.answer.bottom, 0.0);
  // Compared exactly: the top and bottom of a text are those of single glyphs, not sums that could
  // be rounded.
  EXPECT_EQ(both.answer.top, capital.answer.top);
  EXPECT_EQ(both.answer.bottom, descending.answer.bottom);
}

TEST_F(FontCatalogue, CharactersWithoutGlyphAndOddRequests) {
  // The face's empty glyph stands in.
  EXPECT_EQ(measure(engine, L"DejaVu Sans", L"\U0010FFFD", 10.0).code, 0);
  // A null text counts as an empty one, unlike a null font name, which gives 4.
  EXPECT_EQ(measure(engine, L"DejaVu Sans", nullptr, 10.0).code, 0);
  EXPECT_EQ(measure(engine, L"DejaVu Sans", L"A", -1.0).code, 8);
  // Not-a-number fails each comparison, so a plain test for a negative size would let it through;
  // it needs a check of its own.
  EXPECT_EQ(measure(engine, L"DejaVu Sans", L"A", std::numeric_limits<double>::quiet_NaN()).code, 8);
  EXPECT_EQ(measure(engine, L"DejaVu Sans", L"A", std::numeric_limits<double>::infinity()).code, 8);
  EXPECT_EQ(measure(engine, nullptr, L"A", 1.0).code, 4);
  EXPECT_EQ(measure(nullptr, L"DejaVu Sans", L"A", 1.0).code, 10);
  tu_text_param_s_ answer{};
  // Called directly, because measure() always passes a request and an answer.
  EXPECT_EQ(tu_get_parametrs(&engine, nullptr, &answer), 4);
  const tu_text_s_ request{L"DejaVu Sans", L"A", 1.0, false, false};
  EXPECT_EQ(tu_get_parametrs(&engine, &request, nullptr), 4);
}

TEST_F(FontCatalogue, AnswerIsUntouchedWhenTheFontIsMissing) {
  // Eight different values, so that a write to either field checked below, the first and the last,
  // would show.
  tu_text_param_s_ answer{1, 2, 3, 4, 5, 6, 7, 8};
  const tu_text_s_ request{L"NoSuchFont", L"A", 1.0, false, false};
  EXPECT_EQ(tu_get_parametrs(&engine, &request, &answer), 4);
  EXPECT_EQ(answer.width, 1);
  EXPECT_EQ(answer.lineHeight, 8);
}

TEST_F(FontCatalogue, FacesLeftByTheCacheAreOpenedAgain) {
  const wchar_t* fonts[] = {L"DejaVu Sans",      L"DejaVuSans-Bold",      L"DejaVuSans-Oblique",
                            L"DejaVuSansCondensed", L"DejaVuSans-ExtraLight", L"DejaVuMathTeXGyre"};
  // Filled in the first round and compared in the second. The ASSERT on the code ends the test at
  // the first failure, so each index is there when the second round reads it.
  std::vector<double> first;
  // More faces than the cache keeps open, twice round.
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < std::size(fonts); ++i) {
      const Measure m = measure(engine, fonts[i], L"Round trip", 3.0);
      ASSERT_EQ(m.code, 0) << i;
      if (round == 0)
        first.push_back(m.answer.width);
      else
        EXPECT_EQ(m.answer.width, first[i]) << i;
    }
}

TEST_F(FontCatalogue, FacesAsFontObjectsOfTheTextIterator) {
  QVFont* font = engine.GetFont(L"DejaVu Sans", false, false);
  ASSERT_NE(font, nullptr);
  // Family name and stem lead to one face and must give the same object, not two equal ones.
  EXPECT_EQ(font, engine.GetFont(L"dejavusans", false, false));
  EXPECT_TRUE(font->hasCharacter(L'A'));
  EXPECT_TRUE(font->hasCharacter(0x00B0));
  // A character the face lacks is reported as such here, although measuring it succeeds with the
  // empty glyph.
  EXPECT_FALSE(font->hasCharacter(0x10FFFD));
  EXPECT_FALSE(font->isShxFont());
  EXPECT_EQ(fs::path(font->getFileName().c_str()).filename(), "DejaVuSans.ttf");
  // Special symbols are its own Unicode characters.
  EXPECT_EQ(QVTextIterator::degree_symbol(font), 176);
  EXPECT_EQ(QVTextIterator::plus_minus_symbol(font), 177);
  // The face's own 8709 is preferred, and 216 is the fallback for a face without it.
  EXPECT_EQ(QVTextIterator::diameter_symbol(font), font->hasCharacter(8709) ? 8709 : 216);
  EXPECT_EQ(engine.GetFont(L"simplex.shx", false, false), nullptr);
}

TEST(FontCollections, EveryFaceOfACollectionIsRegisteredUnderItsStem) {
  FontFolder folder("collection");
  // Both faces share the stem "Pair", so the style has to choose between them. Asking for bold
  // gives 0 here, whereas a stem whose file has only a regular face gives 7.
  folder.write("Pair.ttc", qvtest::makeCollection({dejavuFont("DejaVuSans.ttf"), dejavuFont("DejaVuSans-Bold.ttf")}));
  folder.copy(dejavuFont("DejaVuSans.ttf"), "single/Regular.ttf");
  folder.copy(dejavuFont("DejaVuSans-Bold.ttf"), "single/Bold.ttf");
  Engine engine({folder.wide()});
  const FontDescriptor* regular = nullptr;
  const FontDescriptor* bold = nullptr;
  ASSERT_EQ(engine.fonts()->GetFontDescriptor(L"pair", false, false, regular), 0);
  ASSERT_EQ(engine.fonts()->GetFontDescriptor(L"PAIR.TTC", true, false, bold), 0);
  // Two faces in the collection and one in each single file. Counted after the lookups, which
  // trigger the scan.
  EXPECT_EQ(engine.fonts()->faceCount(), 4u);
  EXPECT_EQ(regular->faceIndex, 0);
  EXPECT_EQ(bold->faceIndex, 1);
  // The single files serve as the measure: the face taken from the collection must give the same
  // width as the same font on its own. "Bold" is asked for without the bold flag, as its file has
  // no other face to offer.
  EXPECT_EQ(measure(engine, L"Pair", L"Collected", 5.0, true).answer.width,
            measure(engine, L"Bold", L"Collected", 5.0).answer.width);
  EXPECT_EQ(measure(engine, L"Pair", L"Collected", 5.0).answer.width,
            measure(engine, L"Regular", L"Collected", 5.0).answer.width);
}

TEST(FontCollections, Type1FilesAreMeasured) {
  const fs::path type1 = "/usr/share/fonts/X11/Type1/NimbusSans-Regular.pfb";
  if (!fs::exists(type1)) {
    // Elsewhere a missing font skips the test, but under CI it fails, so that a lost package does
    // not quietly drop the check.
    if (qvtest::underCi())
      FAIL() << type1 << " missing (fonts-urw-base35)";
    GTEST_SKIP() << type1 << " missing (fonts-urw-base35)";
  }
  FontFolder folder("type1");
  folder.copy(type1, "NimbusSans-Regular.pfb");
  Engine engine({folder.wide()});
  const Measure m = measure(engine, L"Nimbus Sans", L"Hello", 10.0);
  ASSERT_EQ(m.code, 0);
  EXPECT_GT(m.answer.width, 10.0);
  EXPECT_GT(m.answer.capHeight, 5.0);
  // The same file by stem, its extension in capitals, must give the same width as by family name.
  EXPECT_EQ(measure(engine, L"nimbussans-regular.PFB", L"Hello", 10.0).answer.width, m.answer.width);
}

TEST(FontFolders, WithoutFontsEveryRequestScansAgain) {
  FontFolder folder("rescan");
  // Does not exist yet when the engine gets its path; a missing folder must count as an empty one.
  const fs::path fonts = folder.path() / "later";
  const std::string narrow = fonts.string();
  // Widened character by character, which is right for plain ASCII paths only.
  Engine engine({std::wstring(narrow.begin(), narrow.end())});
  EXPECT_EQ(measure(engine, L"DejaVu Sans", L"A", 1.0).code, 4);
  // A scan that finds nothing must not count as loaded, or the font copied in below would never be
  // found.
  EXPECT_FALSE(engine.fonts()->loaded());
  EXPECT_FALSE(engine.fonts()->IsValid());
  folder.copy(dejavuFont("DejaVuSans.ttf"), "later/DejaVuSans.ttf");
  EXPECT_EQ(measure(engine, L"DejaVu Sans", L"A", 1.0).code, 0);
  EXPECT_TRUE(engine.fonts()->loaded());
}

TEST(FontFolders, TheHomeFontFolderIsScanned) {
  FontFolder home("home");
  home.copy(dejavuFont("DejaVuSans.ttf"), ".fonts/QvHomeFace.ttf");
  // Lives until the end of the test, so "~" leads to this folder both when the engines are built
  // and when they first scan.
  const qvtest::ScopedHome scoped(home.path());
  Engine own({L"~/.fonts/"});
  EXPECT_EQ(measure(own, L"QvHomeFace", L"A", 1.0).code, 0);
  // The standard folders include it too.
  void* standard = tu_engine_create();
  EXPECT_EQ(measure(standard, L"QvHomeFace", L"A", 1.0).code, 0);
  // The file in the home folder is itself a "DejaVu Sans", so this holds on a system without that
  // font too.
  EXPECT_EQ(measure(standard, L"DejaVu Sans", L"A", 1.0).code, 0);
  tu_engine_free(standard);
}

TEST(FontFolders, AddedSourcesAreScannedAtTheNextLookup) {
  FontFolder base("base");
  FontFolder added("added");
  base.copy(dejavuFont("DejaVuSans.ttf"), "DejaVuSans.ttf");
  // Lies inside the added folder and is also passed as a path of its own, so two sources reach it.
  // The count of 3 below is this file, "QvAddedFolder.ttf" and the font of the base folder.
  const fs::path single = added.copy(dejavuFont("DejaVuSerif.ttf"), "loose/QvAddedFile.ttf");
  added.copy(dejavuFont("DejaVuSansMono.ttf"), "QvAddedFolder.ttf");
  const std::string file = single.string();
  // Named strings, because the array below holds bare pointers into them that must stay valid
  // through the call.
  const std::wstring sources[] = {added.wide(), std::wstring(file.begin(), file.end())};
  const wchar_t* paths[] = {sources[0].c_str(), sources[1].c_str()};
  // The handle owns the engine from here on; tu_engine_free() deletes it.
  void* engine = new Engine({base.wide()});
  // More than a check for a missing font: this lookup scans the base folder, so the finds below
  // show that adding sources makes an engine that is already loaded scan again.
  EXPECT_EQ(measure(engine, L"QvAddedFolder", L"A", 1.0).code, 4);
  EXPECT_EQ(tu_add_font_source_parametrs(engine, paths, 2), 0);
  EXPECT_EQ(measure(engine, L"QvAddedFolder", L"A", 1.0).code, 0);
  EXPECT_EQ(measure(engine, L"QvAddedFile", L"A", 1.0).code, 0);
  EXPECT_EQ(measure(engine, L"DejaVuSans", L"A", 1.0).code, 0);
  // Each file once, however many paths reach it.
  EXPECT_EQ(Engine::fromHandle(engine)->fonts()->faceCount(), 3u);
  // A null array is accepted whatever the count says, and nothing is read from it.
  EXPECT_EQ(tu_add_font_source_parametrs(engine, nullptr, 3), 0);
  tu_engine_free(engine);
  tu_engine_free(nullptr);
}

TEST(FontStreams, ReadsGiveTheFileBytesWhereverTheyFall) {
  const fs::path font = dejavuFont("DejaVuSans.ttf");
  const std::vector<unsigned char> bytes = qvtest::fileBytes(font);
  textmetrics::FtwStream stream;
  ASSERT_EQ(stream.Open(font), 0);
  FT_Stream record = stream.record();
  ASSERT_EQ(record->size, bytes.size());
  std::mt19937 random(11);
  // Chosen reads before the random ones: across offset 16384 and right at it, a long one from the
  // start, one that asks for 20 bytes where 5 are left, and one at the very end that gets none.
  std::vector<std::pair<unsigned long, unsigned long>> reads = {
      {0, 12}, {16380, 10}, {16384, 1}, {0, 70000}, {bytes.size() - 5, 20}, {bytes.size(), 4}};
  for (int i = 0; i < 300; ++i)
    reads.emplace_back(random() % bytes.size(), 1 + random() % 3000);
  for (const auto& [offset, count] : reads) {
    std::vector<unsigned char> got(count, 0);
    const unsigned long n = record->read(record, offset, got.data(), count);
    // No offset in the list is beyond the file's size, so the unsigned subtraction cannot wrap.
    // Five bytes before the end a read of 20 must report 5.
    const unsigned long expected = std::min<unsigned long>(count, bytes.size() - offset);
    ASSERT_EQ(n, expected) << offset << "+" << count;
    // Checks the bytes as well as the count. Offset 0 is a multiple of 7, so the file is closed
    // after the very first read and the next one has to open it again.
    ASSERT_TRUE(std::equal(got.begin(), got.begin() + n, bytes.begin() + offset)) << offset << "+" << count;
    // The file closed in between, as FreeType closes it with a face.
    if (offset % 7 == 0)
      record->close(record);
  }
  // A count of 0 is a seek: 0 for a place in the file, else failure.
  EXPECT_EQ(record->read(record, 100, nullptr, 0), 0u);
  // The first place that is refused: the size itself is still a valid place, one past it is not.
  EXPECT_NE(record->read(record, bytes.size() + 1, nullptr, 0), 0u);
  unsigned char one = 0;
  // With a count above 0 the result is a number of bytes, so the same place gives 0 here, meaning
  // nothing was read.
  EXPECT_EQ(record->read(record, bytes.size() + 1, &one, 1), 0u);
  textmetrics::FtwStream missing;
  EXPECT_EQ(missing.Open("/nonexistent/qv/Font.ttf"), 1);
  EXPECT_FALSE(missing.IsValid());
}

struct OddFileCase {
  const char* name;
  int code;
};

// Files a font folder may hold that are no usable font, beside one that is.
class OddFontFiles : public ::testing::TestWithParam<OddFileCase> {
 protected:
  // Built once for the whole suite, since the rows only look fonts up and change nothing in the
  // folder.
  static void SetUpTestSuite() {
    folder = std::make_unique<FontFolder>("odd");
    folder->copy(dejavuFont("DejaVuSans.ttf"), "Good.ttf");
    folder->write("Broken.ttf", std::vector<unsigned char>(4096, 0x5A));
    folder->write("Empty.otf", {});
    std::vector<unsigned char> truncated = qvtest::fileBytes(dejavuFont("DejaVuSans.ttf"));
    // Keeps the start of a real font but cuts off most of its data, so trouble may show only once
    // a table or a glyph is needed.
    truncated.resize(20000);
    folder->write("Truncated.ttf", truncated);
    folder->write("Header.ttc", {'t', 't', 'c', 'f', 0, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    // Neither this folder nor the pipe made next may be registered, whatever their names end in.
    // Opening a pipe that nobody writes to would block, so the scan has to tell it by its kind and
    // leave it alone.
    fs::create_directories(folder->path() / "Folder.ttf");
    ::mkfifo((folder->path() / "Pipe.ttf").c_str(), 0600);
    // A link to a folder outside is not followed.
    outside = std::make_unique<FontFolder>("outside");
    outside->copy(dejavuFont("DejaVuSans.ttf"), "Linked.ttf");
    fs::create_directories(folder->path() / "links");
    fs::create_directory_symlink(outside->path(), folder->path() / "links" / "to");
    // The name is not valid UTF-8. No row asks for it; the point is that the scan gets past it and
    // still finds the others.
    folder->copy(dejavuFont("DejaVuSans.ttf"), std::string("Bad\xFF\xFEName.ttf"));
    // Seventy folders deep, where the scan must have given up; "Shallow.ttf" lies ten deep in the
    // same chain and must be found. The limit has to be somewhere between the two.
    std::string deep;
    for (int i = 0; i < 70; ++i)
      deep += "d/";
    folder->copy(dejavuFont("DejaVuSans.ttf"), deep + "Deep.ttf");
    folder->copy(dejavuFont("DejaVuSans.ttf"), "d/d/d/d/d/d/d/d/d/d/Shallow.ttf");
    // The path ends in a slash here, which must make no difference to the scan.
    engine = std::make_unique<Engine>(std::vector<std::wstring>{folder->wide() + L"/"});
  }
  static void TearDownTestSuite() {
    // The engine goes first, as it may still hold files of these folders open.
    engine.reset();
    folder.reset();
    outside.reset();
  }
  static std::unique_ptr<FontFolder> folder;
  static std::unique_ptr<FontFolder> outside;
  static std::unique_ptr<Engine> engine;
};

// Static members that are not inline need a definition outside the class.
std::unique_ptr<FontFolder> OddFontFiles::folder;
std::unique_ptr<FontFolder> OddFontFiles::outside;
std::unique_ptr<Engine> OddFontFiles::engine;

TEST_P(OddFontFiles, AnswerWithoutThrowingOrHanging) {
  const OddFileCase& c = GetParam();
  const std::string name = c.name;
  const Measure m = measure(*engine, std::wstring(name.begin(), name.end()).c_str(), L"Text", 2.0);
  // In the table 12 stands for either failure: a cut file may be refused when its face is opened,
  // with 8, or only when a glyph is loaded, with 12.
  if (c.code == 12)
    EXPECT_TRUE(m.code == 8 || m.code == 12) << m.code;
  else
    EXPECT_EQ(m.code, c.code);
}

// 8 means that the name was found but gave no usable face, 4 that the scan never registered such a
// file. A row that moves from 4 to 8 thus means that the scan now picks up something it used to
// leave out.
const OddFileCase kOddFiles[] = {
    {"Good", 0},
    {"Broken", 8},
    {"Empty", 8},
    // Tables beyond the file's end: no face, or no glyph.
    {"Truncated", 12},
    {"Header", 8},
    {"Folder", 4},
    {"Pipe", 4},
    {"Linked", 4},
    {"Deep", 4},
    {"Shallow", 0},
};

INSTANTIATE_TEST_SUITE_P(Files, OddFontFiles, ::testing::ValuesIn(kOddFiles));

}  // namespace
