/*
 * Exercises small value types for lights, shadows, variants and hatch patterns, and the raster
 * image base class with its class registration and unit table. Dumps go to a recording filer that
 * turns calls into text lines, so names, order and values are compared together. The variant and
 * pattern tests change or delete the source after copying, to show that copies stand alone. The
 * registration test alters shared class state, so its steps depend on their order.
 */
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Gi/GiHatchPattern.h>
#include <QV/Gi/GiLight.h>
#include <QV/Gi/GiRasterImage.h>
#include <QV/Gi/GiVariant.h>

#include <QvRecordingXmlFiler.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(GiLightAttenuation, DefaultsAndDump) {
  QVGiLightAttenuation attenuation;
  EXPECT_EQ(attenuation.attenuationType(), QVGiLightAttenuation::kNone);
  EXPECT_FALSE(attenuation.useLimits());
  EXPECT_EQ(attenuation.startLimit(), 1.0);
  EXPECT_EQ(attenuation.endLimit(), 10.0);
  attenuation.setAttenuationType(QVGiLightAttenuation::kInverseSquare);
  attenuation.setUseLimits(true);
  // Limits are changed from 1 and 10 so that the dump shows stored values and not the defaults;
  // the type is written as its number, 2.
  attenuation.setLimits(2.0, 5.5);
  qvtest::RecordingXmlFiler filer;
  attenuation.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{
                               "child QvGiLightAttenuation",
                               "QvGiLightAttenuation WriteInt16 Type=2 code=-1",
                               "QvGiLightAttenuation WriteBool UseLimits=1 code=-1",
                               "QvGiLightAttenuation WriteDouble StartLimit=2 code=-1",
                               "QvGiLightAttenuation WriteDouble EndLimit=5.5 code=-1",
                           }));
}

TEST(GiShadowParameters, DefaultsAndDump) {
  QVGiShadowParameters shadows;
  // The dump writes the type as one byte, so 258 comes out as 258 - 256 = 2. The other lines show
  // the defaults of a fresh object.
  shadows.setShadowType(static_cast<QVGiShadowParameters::ShadowType>(258));
  qvtest::RecordingXmlFiler filer;
  shadows.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{
                               "child QvGiShadowParameters",
                               "QvGiShadowParameters WriteBool ShadowsOn=1 code=-1",
                               "QvGiShadowParameters WriteUInt8 ShadowMapSoftness=1 code=-1",
                               "QvGiShadowParameters WriteBool ShapeVisible=0 code=-1",
                               "QvGiShadowParameters WriteUInt8 ShadowType=2 code=-1",
                               "QvGiShadowParameters WriteUInt16 ShadowMapSize=256 code=-1",
                               "QvGiShadowParameters WriteUInt16 ShadowSamples=16 code=-1",
                               "QvGiShadowParameters WriteUInt8 LightShape=4 code=-1",
                               "QvGiShadowParameters WriteDouble LightLength=0 code=-1",
                               "QvGiShadowParameters WriteDouble LightWidth=0 code=-1",
                               "QvGiShadowParameters WriteDouble LightRadius=0 code=-1",
                           }));
}

TEST(GiShadowParameters, MapSizeMustBeAPowerOfTwoFrom64To4096) {
  struct Case {
    unsigned short size;
    bool accepted;
  };
  // Both ends of the range are accepted. 32 and 8192 are powers of two outside it, and 100 lies
  // inside but is no power of two.
  const Case cases[] = {{64, true},   {128, true}, {4096, true}, {32, false},
                        {8192, false}, {100, false}, {0, false},  {65535, false}};
  for (const Case& c : cases) {
    QVGiShadowParameters shadows;
    // 512 differs from the default of 256, so a refused size that reset the field would be noticed
    // as well as one that was stored.
    shadows.setShadowMapSize(512);
    EXPECT_EQ(shadows.setShadowMapSize(c.size), c.accepted) << c.size;
    EXPECT_EQ(shadows.shadowMapSize(), c.accepted ? c.size : 512) << c.size;
  }
  QVGiShadowParameters shadows;
  EXPECT_TRUE(shadows.setShadowMapSoftness(0));
  EXPECT_EQ(shadows.shadowMapSoftness(), 0);
}

TEST(GiShadowParameters, RefusedNodeWritesNothing) {
  // The filer is told to refuse these two child nodes. A dump must then stop, since writing on
  // would put its values into the parent node.
  qvtest::RecordingXmlFiler filer({L"QvGiShadowParameters", L"QvGiLightAttenuation"});
  QVGiShadowParameters().WriteXmlDump(filer);
  QVGiLightAttenuation().WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{"refused QvGiShadowParameters", "refused QvGiLightAttenuation"}));
}

TEST(GiVariant, ValuesTypesAndConversions) {
  struct Case {
    QVGiVariant value;
    QVGiVariant::VariantType type;
    int asInt;
    double asDouble;
  };
  // Numbers convert between types, and a double is cut toward zero, so 2.75 gives 2. Colour and
  // text answer 0. The text row also guards overload choice, because a pointer converts to bool
  // and could otherwise end up as kBoolean.
  const Case cases[] = {{QVGiVariant(), QVGiVariant::kUndefined, 0, 0.0},
                        {QVGiVariant(true), QVGiVariant::kBoolean, 1, 1.0},
                        {QVGiVariant(7), QVGiVariant::kInt, 7, 7.0},
                        {QVGiVariant(2.75), QVGiVariant::kDouble, 2, 2.75},
                        {QVGiVariant(QVCmEntityColor(1, 2, 3)), QVGiVariant::kColor, 0, 0.0},
                        {QVGiVariant(L"text"), QVGiVariant::kString, 0, 0.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.type(), c.type);
    EXPECT_EQ(c.value.asInt(), c.asInt) << c.type;
    EXPECT_EQ(c.value.asDouble(), c.asDouble) << c.type;
    QVGiVariant copy(c.value);
    EXPECT_TRUE(copy == c.value) << c.type;
  }
  EXPECT_EQ(QVGiVariant(L"text").asString(), L"text");
  EXPECT_EQ(QVGiVariant(QVCmEntityColor(1, 2, 3)).asColor(), QVCmEntityColor(1, 2, 3));
  // Equality compares the type as well as the value, so an int 1 is not a double 1.0 although
  // asDouble() would agree.
  EXPECT_FALSE(QVGiVariant(1) == QVGiVariant(1.0));
  // The pointer form accepts null: two nulls are equivalent, and a null never matches the value
  // below.
  EXPECT_TRUE(QVGiVariant::isEquivalent(nullptr, nullptr));
  QVGiVariant one(1);
  EXPECT_FALSE(QVGiVariant::isEquivalent(&one, nullptr));
}

TEST(GiVariant, TablesKeepTheirElementsInOrder) {
  QVGiVariant table;
  // Setting an element turns the undefined variant into a table.
  table.setElem(L"a", QVGiVariant(1));
  table.setElem(L"b", QVGiVariant(L"two"));
  // Reusing a name replaces the value in place: the count stays 2, and "a" remains at index 0 with
  // the value 3.
  table.setElem(L"a", QVGiVariant(3));
  EXPECT_EQ(table.type(), QVGiVariant::kTable);
  EXPECT_EQ(table.getElemCount(), 2);
  QVDB::String name;
  QVGiVariant value;
  ASSERT_TRUE(table.getElemAt(0, name, value));
  EXPECT_EQ(name, L"a");
  EXPECT_EQ(value.asInt(), 3);
  const wchar_t* rawName = nullptr;
  ASSERT_NE(table.getElemAt(1, rawName), nullptr);
  EXPECT_STREQ(rawName, L"b");
  // Index 2 is just past the end. A bad index is answered with false or null, according to the
  // overload, and not with an exception.
  EXPECT_FALSE(table.getElemAt(2, name, value));
  EXPECT_EQ(table.getElemAt(-1, name), nullptr);

  QVGiVariant nested;
  // The table is stored by value and the copy is deep, so deleting "a" from the original below
  // leaves two elements in the copy's inner table.
  nested.setElem(L"inner", table);
  QVGiVariant copy = nested;
  table.deleteElem(L"a");
  EXPECT_EQ(table.getElemCount(), 1);
  EXPECT_EQ(copy.getElem(L"inner")->getElemCount(), 2);
  EXPECT_TRUE(copy == nested);
  QVGiVariant found;
  EXPECT_TRUE(copy.getElem(L"inner", found));
  EXPECT_FALSE(copy.getElem(L"missing", found));
  // Assigning an element of itself keeps the value whole.
  copy = *copy.getElem(L"inner");
  // The source lived inside the target, so an assignment that cleared the target before copying
  // would have read a destroyed element.
  EXPECT_EQ(copy.getElemCount(), 2);
  // Setting a plain value drops the table's elements.
  copy.set(5);
  EXPECT_EQ(copy.getElemCount(), 0);
}

TEST(GiHatchPattern, DefinitionsAndPatternsAreValues) {
  QVGiHatchPatternDefinition none;
  EXPECT_EQ(none.angle(), 0.0);
  EXPECT_TRUE(none.dashList().isEmpty());

  QVGeDoubleArray dashes;
  for (double d : {1.0, -0.5, 0.0, -0.5, 2.0})
    dashes.push_back(d);
  QVGiHatchPatternDefinition line(0.5, 1.0, 2.0, 3.0, 4.0, dashes);
  // The definition has its own dashes by now, so changing the caller's array must not reach it:
  // its first dash stays 1.0.
  dashes[0] = 99.0;
  EXPECT_EQ(line.angle(), 0.5);
  EXPECT_EQ(line.baseX(), 1.0);
  EXPECT_EQ(line.baseY(), 2.0);
  EXPECT_EQ(line.offsetX(), 3.0);
  EXPECT_EQ(line.offsetY(), 4.0);
  ASSERT_EQ(line.dashList().size(), 5u);
  EXPECT_EQ(line.dashList()[0], 1.0);
  EXPECT_EQ(line.dashList()[4], 2.0);
  // A second name for the same object makes the next line a self-assignment, which must not lose
  // the five dashes.
  const auto& same = line;
  line = same;
  EXPECT_EQ(line.dashList().size(), 5u);

  EXPECT_EQ(QVGiHatchPattern(QVArray<QVGiHatchPatternDefinition>()).patternLines().size(), 0u);
  QVArray<QVGiHatchPatternDefinition> lines;
  lines.push_back(line);
  lines.push_back(none);
  // Allocated on the heap so that the original can be destroyed before the copy is read. A copy
  // that shared its lines without keeping them alive would fail below.
  auto* first = new QVGiHatchPattern(lines);
  QVGiHatchPattern copy(*first);
  delete first;
  ASSERT_EQ(copy.patternLines().size(), 2u);
  // The copy has room for exactly its two lines, with no spare capacity.
  EXPECT_EQ(copy.patternLines().capacity(), 2u);
  EXPECT_EQ(copy.patternLines()[0].dashList()[1], -0.5);
}

// Supplies just the two sizes needed to create an image object; the rest comes from the base
// class.
class Raster : public QVGiRasterImage {
 public:
  unsigned pixelWidth() const override { return 4; }
  unsigned pixelHeight() const override { return 3; }
};

TEST(GiRasterImage, RegistrationAndTheAbstractConstructor) {
  Raster raster;
  double x = 5, y = 5;
  // The call reports no unit and still overwrites both outputs with 0, so the earlier 5s must be
  // gone.
  EXPECT_EQ(raster.defaultResolution(x, y), QVGiRasterImage::kNone);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);

  // Starts from a known unregistered state. Until rxInit() runs again, desc() is null and queryX()
  // finds nothing, even on an object that already exists.
  QVGiRasterImage::rxUninit();
  EXPECT_EQ(QVGiRasterImage::desc(), nullptr);
  EXPECT_EQ(raster.queryX(QVRxObject::desc()), nullptr);
  QVGiRasterImage::rxInit();
  QVRxClass* cls = QVGiRasterImage::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(raster.isA(), cls);
  EXPECT_EQ(raster.queryX(cls), &raster);
  // Registering twice is an error, whereas unregistering twice, further down, is harmless.
  EXPECT_THROW(QVGiRasterImage::rxInit(), std::logic_error);
  try {
    QVGiRasterImage::pseudoConstructor();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "QVGiRasterImage::pseudoConstructor should be never called!");
  }
  // The class is left unregistered, so a test that runs later in this process must not count on
  // desc() unless it registers the class itself.
  QVGiRasterImage::rxUninit();
  QVGiRasterImage::rxUninit();
  EXPECT_EQ(QVGiRasterImage::desc(), nullptr);
}

TEST(GiRasterImage, MillimetersInEachUnitBitForBit) {
  // The imperial and tiny factors are the products as a double computes
  // them, not the nearest double to the exact value.
  const struct {
    int units;
    double millimeters;
  } cases[] = {{1, 1},
               {2, 10},
               {3, 1000},
               {4, 1000000},
               {5, 25.4},
               {6, 304.79999999999995},
               {7, 914.3999999999999},
               {8, 1609343.9999999998},
               {9, 2.5399999999999997e-05},
               {10, 0.0254},
               {11, 1.0000000000000001e-07},
               {12, 1e-06},
               {13, 0.001},
               {14, 100},
               {15, 10000},
               {16, 100000},
               {17, 1e12},
               {18, 1.495978707e14},
               {19, 9.4607304725808e18},
               {20, 3.08567758146719e19},
               {21, 1},
               {-3, 1}};
  // The comparison is exact on purpose: a foot is 25.4 * 12, which as a double is
  // 304.79999999999995 and not 304.8. The last two rows, 21 and -3, show that numbers outside the
  // listed units count as 1.
  for (const auto& c : cases)
    EXPECT_EQ(QVGiRasterImage::millimetersInUnit(static_cast<QVGiRasterImage::Units>(c.units)), c.millimeters)
        << c.units;
  EXPECT_EQ(QVGiRasterImage::millimetersInUnit(QVGiRasterImage::kFoot), 25.4 * 12);
  try {
    // Having no unit is different from an unknown number: kNone throws instead of falling back to
    // 1.
    QVGiRasterImage::millimetersInUnit(QVGiRasterImage::kNone);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "InvalidInput");
  }
}

}  // namespace
