/*
 * Pins what a text style and its base font answer: the values a fresh style holds, how setters
 * correct out-of-range input, and which flag bits survive a call. The tests build their own
 * styles, drive them through the setters and read the result back, sharing no state. Typeface,
 * file name and descriptor flags are linked, because font() derives its five outputs from them and
 * setFileName() resets the flags.
 */
#include <QV/Gi/Font.h>
#include <QV/Gi/GiTextStyle.h>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// The style takes and returns radians, so the degree values in the tables are multiplied by this
// factor.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

TEST(GiTextStyle, Defaults) {
  QVGiTextStyle style;
  EXPECT_EQ(style.textSize(), 0.2);
  EXPECT_EQ(style.xScale(), 1.0);
  EXPECT_EQ(style.trackingPercent(), 1.0);
  EXPECT_EQ(style.obliquingAngle(), 0.0);
  EXPECT_EQ(style.flags(), 0);
  EXPECT_EQ(style.getFont(), nullptr);
  // The outputs start with values that differ from the expected ones, so the checks prove that
  // font() overwrites all five even when no font data was set.
  QVDB::String typeface(L"x");
  bool bold = true, italic = true;
  int charset = 9, pitch = 9;
  style.font(typeface, bold, italic, charset, pitch);
  EXPECT_TRUE(typeface.isEmpty());
  EXPECT_FALSE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(charset, 0);
  EXPECT_EQ(pitch, 0);
}

TEST(GiTextStyle, XScaleAndTrackingAreBroughtIntoRange) {
  struct Case {
    double in, xScale, tracking;
  };
  // A width scale of zero or less becomes 1.0 and a positive one is kept, while tracking is
  // clamped to 0.75 through 4.0. So 5.0 stays 5.0 as a scale but gives 4.0 as tracking.
  const Case cases[] = {{0.0, 1.0, 0.75}, {-2.0, 1.0, 0.75}, {0.5, 0.5, 0.75},
                        {2.0, 2.0, 2.0},  {5.0, 5.0, 4.0},   {0.75, 0.75, 0.75}};
  for (const Case& c : cases) {
    QVGiTextStyle style;
    style.setXScale(c.in);
    style.setTrackingPercent(c.in);
    EXPECT_EQ(style.xScale(), c.xScale) << c.in;
    EXPECT_EQ(style.trackingPercent(), c.tracking) << c.in;
  }
}

TEST(GiTextStyle, ObliquingAngle) {
  struct Case {
    double degrees, expected;
  };
  // Angles are brought into one turn, so -10 gives 350 and 370 gives 10. Too steep a slant to
  // either side becomes 0: 85 and 275 are kept, 86 and 274 are dropped.
  const Case cases[] = {{10, 10}, {350, 350}, {-10, 350}, {90, 0}, {180, 0}, {370, 10}, {85, 85}, {275, 275},
                        {86, 0},  {274, 0},   {0, 0}};
  for (const Case& c : cases) {
    QVGiTextStyle style;
    style.setObliquingAngle(c.degrees * kDegree);
    EXPECT_NEAR(style.obliquingAngle(), c.expected * kDegree, 1e-12) << c.degrees;
  }
}

TEST(GiTextStyle, FileNameMarksAnShxFontAndKeepsTheTypeface) {
  QVGiTextStyle style;
  style.ttfDescriptor().typeface = L"Arial";
  style.ttfDescriptor().fileName = L"arial.ttf";
  // The low byte is the pitch (0x22), the next byte the charset (0x01), and the two bits set in
  // the top byte carry bold and italic.
  style.ttfDescriptor().flags = 0x03000122;
  style.setPreLoaded(true);
  QVDB::String typeface;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style.font(typeface, bold, italic, charset, pitch);
  EXPECT_EQ(typeface, L"Arial");
  EXPECT_TRUE(bold);
  EXPECT_TRUE(italic);
  EXPECT_EQ(charset, 1);
  EXPECT_EQ(pitch, 0x22);

  // Naming a file clears the descriptor flags and the preloaded mark, so bold turns false, but the
  // typeface survives and font() still prefers it to the file name.
  style.setFileName(L"txt.shx");
  EXPECT_EQ(style.ttfDescriptor().flags, 0u);
  EXPECT_TRUE(style.isShxFont());
  EXPECT_FALSE(style.isPreLoaded());
  style.font(typeface, bold, italic, charset, pitch);
  EXPECT_EQ(typeface, L"Arial");
  EXPECT_FALSE(bold);

  // Without a typeface, font() falls back to the file name.
  QVGiTextStyle plain;
  plain.setFileName(L"txt.shx");
  plain.font(typeface, bold, italic, charset, pitch);
  EXPECT_EQ(typeface, L"txt.shx");
}

TEST(GiTextStyle, SetWritesTheFlagsFromTheBooleans) {
  QVGiTextStyle style;
  style.setShape(true);
  style.setStriked(true);
  style.setShapeLoaded(true);
  style.setPreLoaded(true);
  // The 0.0 scale and 9.0 tracking get the same corrections as in the setters, giving 1.0 and 4.0.
  // Of the seven bits expected below, four are SHX and the three kept marks; the other three come
  // from the booleans passed as true.
  style.set(L"txt.shx", L"big.shx", 2.5, 0.0, 10 * kDegree, 9.0, true, true, false, true, false);
  EXPECT_EQ(style.fileName(), L"txt.shx");
  EXPECT_EQ(style.bigFontFileName(), L"big.shx");
  EXPECT_EQ(style.textSize(), 2.5);
  EXPECT_EQ(style.xScale(), 1.0);
  EXPECT_NEAR(style.obliquingAngle(), 10 * kDegree, 1e-12);
  EXPECT_EQ(style.trackingPercent(), 4.0);
  // Shape, struck and shape loaded stay; SHX is set, preloaded cleared.
  EXPECT_EQ(style.flags(), 0x001 | 0x002 | 0x010 | 0x020 | 0x080 | 0x100 | 0x200);
}

TEST(GiTextStyle, LoadStyleRecMarksPreloadedOnce) {
  const QVGiTextStyle style;
  // loadStyleRec() can be called on a const style and still sets bit 0x040; a second call leaves
  // the word as it is.
  style.loadStyleRec(nullptr);
  EXPECT_EQ(style.flags(), 0x040);
  style.loadStyleRec(nullptr);
  EXPECT_EQ(style.flags(), 0x040);
}

TEST(GiTextStyle, EqualityIgnoresOnlyTheEmHeight) {
  QVGiTextStyle a, b;
  b.setEmHeight(7.0);
  EXPECT_TRUE(a == b);
  b.setStyleName(L"Standard");
  EXPECT_FALSE(a == b);
  // The copy starts out equal to a, so the font pointer alone makes the two differ.
  QVGiTextStyle c(a);
  QVFont font;
  c.setFont(&font);
  EXPECT_FALSE(a == c);
  QVGiTextStyle d;
  d.setIntercharSpacing(0.5);
  EXPECT_EQ(d.getIntercharSpacing(), 0.5);
  EXPECT_FALSE(a == d);
}

TEST(GiTextStyle, SetFontByTypefaceIsNotImplemented) {
  QVGiTextStyle style;
  EXPECT_THROW(style.setFont(L"Arial", false, false, 0, 0), std::logic_error);
}

TEST(QVFont, BaseAnswers) {
  QVFont font;
  // Both positions scale with the height passed in: -0.2 and 1.2 times 10.0.
  EXPECT_DOUBLE_EQ(font.getUnderlinePos(10.0), -2.0);
  EXPECT_DOUBLE_EQ(font.getOverlinePos(10.0), 12.0);
  EXPECT_TRUE(font.isShxFont());
  EXPECT_EQ(font.getAverageWidth(), 0.0);
  EXPECT_FALSE(font.supportsVerticalMode());
  EXPECT_TRUE(font.getFileName().isEmpty());
  EXPECT_EQ(font.getLogFont(nullptr), -1);
  QVTtfDescriptor descriptor;
  EXPECT_THROW(font.getDescriptor(descriptor), std::logic_error);
  EXPECT_THROW(font.hasCharacter(L'a'), std::logic_error);
  // The style hands its font on to the text iterator's interface.
  QVGiTextStyle style;
  style.setFont(&font);
  QVTextIteratorFont* iteratorFont = style.getFont();
  EXPECT_EQ(iteratorFont->fontKind(), 0u);
  EXPECT_TRUE(strFONTSERV.isEmpty());
}

}  // namespace
