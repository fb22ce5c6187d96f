// The drawing context of a database: text measured with the database's
// font engine (capitals as high as the text size), and the estimates that
// stand in without a database or where the engine has no font.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Db/TextMetrics.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Gi/Font.h>
#include <QV/Gi/GiTextStyle.h>

#include "Database/DatabaseImpl.h"
#include "support/FontFolders.h"
#include "support/TestObjects.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::dejavuFont;
using qvtest::FontFolder;

// Sets the typeface only; the file name stays unset, so tests of the file name build their style
// by hand.
QVGiTextStyle styleOf(const wchar_t* typeface, double size, double xScale = 1.0) {
  QVGiTextStyle style;
  style.ttfDescriptor().typeface = typeface;
  style.setTextSize(size);
  style.setXScale(xScale);
  return style;
}

// The presets show what a call writes: x and y start at 1 so that a written 0 is noticed, and the
// three z values differ so that an overwritten or swapped one is noticed too.
struct Box {
  QVGePoint3d min{1, 1, 7};
  QVGePoint3d max{1, 1, 8};
  QVGePoint3d end{1, 1, 9};
};

Box extents(QVGiContextForDb& context, const QVGiTextStyle& style, const wchar_t* text, int length) {
  Box box;
  context.textExtentsBox(style, text, length, 0, box.min, box.max, &box.end);
  return box;
}

// The expected width is characters × size × 0.8 × xScale: four characters at 2.5 give 8.0, and
// half the x scale gives 4.0.
struct EstimateCase {
  const wchar_t* text;
  int length;
  double size;
  double xScale;
  double width;
};

// The parameterized tests run under the name Texts/ContextEstimates, so the plain tests below can
// share the suite name without mixing two fixtures in one suite.
class ContextEstimates : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(ContextEstimates, WithoutADatabaseTextIsEstimated) {
  const EstimateCase& c = GetParam();
  // No database is set, so the typeface named in the style has no influence on the result.
  QVGiContextForDb context;
  const Box box = extents(context, styleOf(L"DejaVu Sans", c.size, c.xScale), c.text, c.length);
  EXPECT_DOUBLE_EQ(box.max.x, c.width);
  EXPECT_DOUBLE_EQ(box.max.y, c.size);
  EXPECT_EQ(box.min.x, 0.0);
  EXPECT_EQ(box.min.y, 0.0);
  EXPECT_DOUBLE_EQ(box.end.x, c.width);
  EXPECT_EQ(box.end.y, 0.0);
  // z stays as the caller set it.
  EXPECT_EQ(box.min.z, 7.0);
  EXPECT_EQ(box.max.z, 8.0);
  EXPECT_EQ(box.end.z, 9.0);
}

// Two leading tabs make 6 + 2 × 3 = 12 characters, hence 12 × 2.5 × 0.8 = 24, while a tab inside
// the text counts once. A null text is never read: length 3 still gives 2.4, and -1 gives 0.
const EstimateCase kEstimates[] = {
    {L"ABCD", 4, 2.5, 1.0, 8.0},
    // Leading tabs count three more characters each.
    {L"\t\tABCD", 6, 2.5, 1.0, 24.0},
    {L"A\tB", 3, 2.5, 1.0, 6.0},
    {L"ABCD", 4, 2.5, 0.5, 4.0},
    // The given length, not the text's.
    {L"ABCDEFGH", 2, 1.0, 1.0, 1.6},
    // A negative length stands for the whole text.
    {L"ABCD", -1, 2.5, 1.0, 8.0},
    {nullptr, -1, 1.0, 1.0, 0.0},
    {nullptr, 3, 1.0, 1.0, 2.4},
};

INSTANTIATE_TEST_SUITE_P(Texts, ContextEstimates, ::testing::ValuesIn(kEstimates));

TEST(ContextEstimates, EmHeightAndAscendersOfTheTextSize) {
  QVGiContextForDb context;
  const QVGiTextStyle style = styleOf(L"DejaVu Sans", 3.0);
  double em = 0.0;
  context.textEmHeight(style, em);
  // The estimate takes the em as 4/3 of the text size, and the descender below as a fifth of it,
  // downwards: -0.6 for size 3.
  EXPECT_DOUBLE_EQ(em, 4.0);
  double ascender = 0.0;
  double descender = 0.0;
  context.textAscenderDescender(style, ascender, descender);
  EXPECT_DOUBLE_EQ(ascender, 3.0);
  EXPECT_DOUBLE_EQ(descender, -0.6);
  context.textRealAscenderDescender(style, L"Hg", ascender, descender);
  EXPECT_DOUBLE_EQ(ascender, 3.0);
  EXPECT_DOUBLE_EQ(descender, -0.6);
}

TEST(ContextEstimates, AnObjectThatIsNoDatabaseGivesEstimates) {
  QVFont notADatabase;
  QVGiContextForDb context;
  context.setDatabase(&notADatabase);
  // An object of another class is not kept as the database, so the context behaves as if none had
  // been set.
  EXPECT_EQ(context.database(), nullptr);
  EXPECT_DOUBLE_EQ(extents(context, styleOf(L"DejaVu Sans", 2.5), L"ABCD", 4).max.x, 8.0);
}

// The copy of DejaVu Sans with 'H' emptied: a font without capital height.
std::vector<unsigned char> withoutCapitals(const std::filesystem::path& font) {
  // Only this copy in memory is patched, never the font file.
  std::vector<unsigned char> bytes = qvtest::fileBytes(font);
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Init_FreeType(&library);
  // FreeType reads from these bytes without copying them, so the face is closed before they are
  // changed.
  FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face);
  const FT_UInt glyph = FT_Get_Char_Index(face, 'H');
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  // Font files store numbers with the high byte first. The 32-bit reader widens to size_t before
  // shifting so that a set top bit cannot spill into the sign of an int.
  const auto be16 = [&](size_t at) { return (bytes[at] << 8) | bytes[at + 1]; };
  const auto be32 = [&](size_t at) { return (size_t(be16(at)) << 16) | size_t(be16(at + 2)); };
  size_t head = 0;
  size_t loca = 0;
  // The table count is at byte 4 and the 16-byte records start at byte 12, each with its tag first
  // and the table's offset 8 bytes in. The third record is thus at 44 and its offset at 52.
  for (int t = 0; t < be16(4); ++t) {
    const size_t entry = 12 + 16 * size_t(t);
    const std::string tag(bytes.begin() + entry, bytes.begin() + entry + 4);
    if (tag == "head")
      head = be32(entry + 8);
    if (tag == "loca")
      loca = be32(entry + 8);
  }
  // The glyph starts where the next one does: no outline.
  const size_t step = be16(head + 50) == 0 ? 2 : 4;
  // A glyph's length is the difference between its loca entry and the next, so copying the next
  // entry over this one makes it 0. Copying byte by byte works for both entry sizes and needs no
  // byte swapping.
  for (size_t k = 0; k < step; ++k)
    bytes[loca + step * glyph + k] = bytes[loca + step * (glyph + 1) + k];
  return bytes;
}

// A database whose engine also scans a folder of the test's own fonts.
class ContextMeasures : public ::testing::Test {
 protected:
  // The order matters: the engine comes from the database, so that is built before the scan, and
  // both fonts must be in the folder by then. Tests ask for the fonts by these file names without
  // the extension.
  void SetUp() override {
    qvtest::registerObjectClasses();
    database = std::make_unique<QVDbDatabase>(false, false);
    folder.copy(dejavuFont("DejaVuSans.ttf"), "QvContextSans.ttf");
    folder.write("QvNoCapitals.ttf", withoutCapitals(dejavuFont("DejaVuSans.ttf")));
    source = folder.wide();
    paths[0] = source.c_str();
    tu_add_font_source_parametrs(engine(), paths, 1);
    context.setDatabase(database.get());
  }

  void* engine() const { return QVDbDatabaseImpl::getImpl(database.get())->textMetricsEngine(); }

  // Asks the engine without the context in between, which gives the tests their expected values.
  // The check cannot be an ASSERT because the function returns a value.
  tu_text_param_s_ direct(const wchar_t* font, const wchar_t* text, double size) const {
    tu_text_param_s_ answer{};
    const tu_text_s_ request{font, text, size, false, false};
    EXPECT_EQ(tu_get_parametrs(engine(), &request, &answer), 0);
    return answer;
  }

  // The engine reads the folder names at every scan: they outlive the database.
  FontFolder folder{"context"};
  std::wstring source;
  const wchar_t* paths[1] = {nullptr};
  // Stays empty and unscanned except in the fallback test, which fills it.
  FontFolder fallback{"fallback"};
  std::wstring fallbackSource;
  const wchar_t* fallbackPaths[1] = {nullptr};
  std::unique_ptr<QVDbDatabase> database;
  QVGiContextForDb context;
};

TEST_F(ContextMeasures, CapitalsComeOutAsHighAsTheTextSize) {
  EXPECT_EQ(context.database(), database.get());
  // The engine's size is not the height of capitals, so the context has to scale. If capitals were
  // 12 high at size 16, a text size of 2.5 would need an engine size of 2.5 × 16 / 12, about 3.33.
  const double capital16 = direct(L"QvContextSans", L"", 16.0).capHeight;
  // Has to stop the test: the height is a divisor below.
  ASSERT_GT(capital16, 0.0);
  for (double size : {0.18, 2.5, 100.0}) {
    // The x scale of 0.75 may change widths only; the heights and the em below are compared
    // without it.
    const QVGiTextStyle style = styleOf(L"QvContextSans", size, 0.75);
    const Box box = extents(context, style, L"HELLO world", 3);
    EXPECT_NEAR(box.max.y, size, 1e-9 * size);
    // The whole text, whatever the length says.
    const double width = direct(L"QvContextSans", L"HELLO world", size * 16.0 / capital16).width * 0.75;
    EXPECT_NEAR(box.max.x, width, 1e-9 * width);
    EXPECT_EQ(box.end.x, box.max.x);
    double em = 0.0;
    context.textEmHeight(style, em);
    EXPECT_NEAR(em, size * 16.0 / capital16, 1e-9 * em);
    double top = 0.0;
    double bottom = 0.0;
    context.textRealAscenderDescender(style, L"Hg", top, bottom);
    // The H reaches exactly the text size and the g drops below the baseline.
    EXPECT_NEAR(top, size, 1e-9 * size);
    EXPECT_LT(bottom, 0.0);
    double ascender = 0.0;
    double descender = 0.0;
    context.textAscenderDescender(style, ascender, descender);
    // The font's own ascender leaves room above the capitals, so it exceeds the text size, unlike
    // the real ascender of a given text.
    EXPECT_GT(ascender, size);
    EXPECT_LT(descender, 0.0);
  }
}

TEST_F(ContextMeasures, TheFileNameStandsInForAMissingTypeface) {
  QVGiTextStyle style;
  style.setFileName(L"QvContextSans.ttf");
  style.setTextSize(2.5);
  EXPECT_NEAR(extents(context, style, L"HELLO", 5).max.y, 2.5, 1e-9);
}

TEST_F(ContextMeasures, FontsTheEngineCannotMeasureAreEstimated) {
  // The engine does answer for this font, but a capital height of 0 gives no scale to divide by,
  // so the context must fall back to the estimate.
  EXPECT_EQ(direct(L"QvNoCapitals", L"", 16.0).capHeight, 0.0);
  QVGiTextStyle shape;
  shape.setFileName(L"txt.shx");
  shape.setTextSize(2.5);
  // These rows get estimates only while the engine knows no fallback font; scanning one in SetUp
  // would change their widths.
  const QVGiTextStyle cases[] = {styleOf(L"NoSuchFace", 2.5), styleOf(L"QvNoCapitals", 2.5), shape,
                                 styleOf(L"", 2.5)};
  for (const QVGiTextStyle& style : cases) {
    const Box box = extents(context, style, L"ABCD", 4);
    EXPECT_DOUBLE_EQ(box.max.x, 8.0) << style.typeface().ToUtf8().c_str();
    EXPECT_DOUBLE_EQ(box.max.y, 2.5);
    double em = 0.0;
    context.textEmHeight(style, em);
    EXPECT_DOUBLE_EQ(em, 2.5 * 4.0 / 3.0);
  }
  // A null text never reaches the engine.
  EXPECT_DOUBLE_EQ(extents(context, styleOf(L"QvContextSans", 2.5), nullptr, 4).max.x, 8.0);
}

TEST_F(ContextMeasures, MissingFontsAreMeasuredWithTheFallbackFontWhenThereIsOne) {
  // The context finds the fallback by this file name, whatever design the file holds.
  fallback.copy(dejavuFont("DejaVuSerif.ttf"), "Simplex_IV25.ttf");
  fallbackSource = fallback.wide();
  fallbackPaths[0] = fallbackSource.c_str();
  tu_add_font_source_parametrs(engine(), fallbackPaths, 1);
  const double capital16 = direct(L"Simplex_IV25", L"", 16.0).capHeight;
  const Box box = extents(context, styleOf(L"NoSuchFace", 2.5), L"ABCD", 4);
  EXPECT_NEAR(box.max.y, 2.5, 1e-9);
  // The fallback is scaled by its own capital height. The same missing face came out at the
  // estimated 8.0 in the test before.
  EXPECT_NEAR(box.max.x, direct(L"Simplex_IV25", L"ABCD", 2.5 * 16.0 / capital16).width, 1e-9);
}

TEST(ContextOperations, DrawablesShapesAndTexts) {
  qvtest::registerObjectClasses();
  QVDbDatabase database(false, false);
  QVGiContextForDb context;
  context.setDatabase(&database);
  EXPECT_EQ(context.openDrawable(QVDbObjectId()), nullptr);
  QVGePoint3d at;
  QVGiTextStyle style;
  // A string is never drawn through the context.
  EXPECT_NO_THROW(context.drawText(nullptr, at, L"text", 4, &style, 0));
  // These calls must throw, unlike the drawText overload above that takes a style, which quietly
  // does nothing. Exceptions derived from std::logic_error pass as well.
  const std::function<void()> missing[] = {
      [&] { context.drawShape(nullptr, at, 1, &style); },
      [&] { context.drawText(nullptr, at, 1.0, 1.0, 0.0, QVDB::String(L"t")); },
      [&] {
        QVGePoint3d min;
        QVGePoint3d max;
        context.shapeExtentsBox(style, 1, min, max);
      },
  };
  for (const auto& call : missing)
    EXPECT_THROW(call(), std::logic_error);
  EXPECT_FALSE(context.isBoundaryClipping());
  EXPECT_FALSE(context.isPlotGeneration());
  EXPECT_FALSE(context.isPsOut());
}

}  // namespace
