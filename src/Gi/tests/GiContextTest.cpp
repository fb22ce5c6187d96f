/*
 * Pins down the answers a drawing context gives when a subclass supplies only a handful of
 * constants, and checks the visual style property table and the display style settings as well.
 * Each context test builds its own Context on the stack, so no test depends on another having run.
 * The one thing found to be common to separate contexts is the graphics kernel. Refusals are
 * expected as std::logic_error.
 */
#include <QV/Ge/GePoint3d.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiTextStyle.h>
#include <QV/Gi/GiVisualStyle.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Gives constant answers for these seven calls, so whatever else the tests read from a Context
// comes from QVGiDefaultContext.
class Context : public QVGiDefaultContext {
 public:
  QVDbDatabase* database() const override { return nullptr; }
  bool isBoundaryClipping() const override { return false; }
  bool isPlotGeneration() const override { return false; }
  bool isPsOut() const override { return false; }
  unsigned int paletteBackground() const override { return 0; }
  void setPaletteBackground(unsigned int) override {}
  QVGiDrawable* openDrawable(QVDbObjectId) override { return nullptr; }
};

TEST(GiContext, DefaultAnswers) {
  Context context;
  EXPECT_FALSE(context.isNesting());
  EXPECT_EQ(context.effectiveColor().getRGBM(), 0xC2000000u);
  EXPECT_EQ(context.byBlockLineWeight(), 0);
  EXPECT_TRUE(context.byBlockPlotStyleNameId().isNull());
  EXPECT_TRUE(context.byBlockMaterialId().isNull());
  EXPECT_FALSE(context.restoreTrueTypeTransform());
  EXPECT_FALSE(context.supportsTrueTypeText());
  EXPECT_FALSE(context.supportsOwnerDraw());
  EXPECT_FALSE(context.supportsFillTrait());
  EXPECT_EQ(context.getImpPtr(), nullptr);
  EXPECT_EQ(context.defaultLineWeight(), 0);
  EXPECT_EQ(context.commonLinetypeScale(), 1.0);
  EXPECT_FALSE(context.regenAbort());
  EXPECT_EQ(context.circleZoomPercent(nullptr), 100u);
  EXPECT_TRUE(context.fillTtf());
  EXPECT_EQ(context.numberOfIsolines(), 4u);
  EXPECT_TRUE(context.fillMode());
  EXPECT_FALSE(context.quickTextMode());
  EXPECT_EQ(context.textQuality(), 50u);
  // Only the point glyph has a size here; the marker and the remaining kind must answer 0.
  EXPECT_EQ(context.glyphSize(QVGiContext::kGlyphPoint), 50u);
  EXPECT_EQ(context.glyphSize(QVGiContext::kGlyphMarker), 0u);
  EXPECT_EQ(context.glyphSize(QVGiContext::kGlyphOther), 0u);
  EXPECT_EQ(context.lineWeightConfiguration(QVGiContext::kPointLineWeight), 1u);
  EXPECT_EQ(context.lineWeightConfiguration(QVGiContext::kLineCapStyle), 2u);
  EXPECT_EQ(context.hatchAsPolygon(), QVGiDefaultContext::kHatchAsSolidFill);
  EXPECT_FALSE(context.isZeroTextNormals());
  QVGiTextStyle style;
  // The size is set to 3.0 first so that a call that overwrote it would show: getDefaultTextStyle
  // must leave the text size as it was.
  style.setTextSize(3.0);
  context.getDefaultTextStyle(style);
  EXPECT_EQ(style.textSize(), 3.0);
}

TEST(GiContext, TextAndShapeOperationsAreNotImplemented) {
  Context context;
  QVGiTextStyle style;
  QVGePoint3d a, b;
  EXPECT_THROW(context.drawShape(nullptr, a, 1, &style), std::logic_error);
  EXPECT_THROW(context.drawText(nullptr, a, L"x", 1, &style, 0), std::logic_error);
  EXPECT_THROW(context.drawText(nullptr, a, 1.0, 1.0, 0.0, QVDB::String(L"x")), std::logic_error);
  EXPECT_THROW(context.textExtentsBox(style, L"x", 1, 0, a, b, nullptr), std::logic_error);
  EXPECT_THROW(context.shapeExtentsBox(style, 1, a, b), std::logic_error);
  EXPECT_THROW(context.setHatchAsPolygon(QVGiDefaultContext::kHatchAsPolygon), std::logic_error);
}

TEST(GiContext, OneGraphicsKernelForEveryContext) {
  Context first;
  Context second;
  // Addresses are compared, not contents: two contexts must hand out the same kernel object.
  EXPECT_EQ(&first.graphicsKernel(), &second.graphicsKernel());
  EXPECT_EQ(*first.graphicsKernel().getDescriptor(), 0u);
}

TEST(GiVisualStyle, PropertyTypes) {
  struct Case {
    int property;
    QVGiVisualStyle::PropertyType type;
  };
  // Several cases sit next to each other where the type changes: 36 is kBool but 37 is kInt, and
  // 54 is kString but 55 is kBool. An index shifted by one therefore fails. 57 is the last valid
  // index, since 58 is refused by the next test.
  const Case cases[] = {{0, QVGiVisualStyle::kInt},     {4, QVGiVisualStyle::kDouble},
                        {6, QVGiVisualStyle::kColor},   {24, QVGiVisualStyle::kBool},
                        {36, QVGiVisualStyle::kBool},   {37, QVGiVisualStyle::kInt},
                        {41, QVGiVisualStyle::kColor},  {54, QVGiVisualStyle::kString},
                        {55, QVGiVisualStyle::kBool},   {57, QVGiVisualStyle::kDouble}};
  for (const Case& c : cases)
    EXPECT_EQ(QVGiVisualStyle::propertyType(static_cast<QVGiVisualStyleProperties::Property>(c.property)), c.type)
        << c.property;
}

TEST(GiVisualStyle, PropertyOutsideTheTableIsRefused) {
  // 58 is the first index past the end. The negative values matter because the enum is cast from
  // int, so a check of the upper bound alone on a signed value would let them through.
  for (int property : {58, 1000, -1, -58}) {
    try {
      QVGiVisualStyle::propertyType(static_cast<QVGiVisualStyleProperties::Property>(property));
      FAIL() << property;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Invalid input: propertyType");
    }
  }
}

TEST(GiDisplayStyle, DefaultsAndLow32BitsOfTheSettings) {
  QVGiDisplayStyle style;
  EXPECT_EQ(style.displaySettings(), 1u);
  EXPECT_EQ(style.shadowType(), QVGiDisplayStyle::kShadowsNone);
  EXPECT_EQ(style.brightness(), 0.0);
  style.setDisplaySettings(0x123456789ABCul);
  // Only the low 32 bits are kept: of 0x123456789ABC the leading 0x1234 is dropped and 0x56789ABC
  // remains.
  EXPECT_EQ(style.displaySettings(), 0x56789ABCu);
  QVGiColorRGB black;
  QVGiColorRGB color(0.1, 0.2, 0.3);
  EXPECT_EQ(black.red + black.green + black.blue, 0.0);
  EXPECT_EQ(color.green, 0.2);
}

}  // namespace
