// Light filing: the DWG object data with and without the in-memory
// photometric block, the DXF groups and their reading (the photometric
// block of group 295, the colour word of older files, angles in degrees,
// refused shadow map sizes), and the XML properties.
#include <QV/Db/DbLight.h>

#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Rendering/DbLightImpl.h"
#include "support/DxfText.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Values unlike the defaults in every photometric field.
void setPhotometric(QVDbLightImpl& d, const wchar_t* webFile) {
  d.m_hasPhotometricData = true;
  d.m_webFile = webFile;
  d.m_physicalIntensityMethod = 2;
  d.m_physicalIntensity = 800.0;
  d.m_illuminanceDistance = 3.5;
  d.m_lampColorType = 0;
  d.m_lampColorTemp = 5200.0;
  d.m_lampColorPreset = 7;
  d.m_webRotation.set(0.1, 0.2, 0.3);
  // These values live in the same shadow parameter object that setOwnFields writes to, but under
  // other setters. The two helpers can therefore be called in either order on one light without
  // undoing each other.
  d.m_shadowParameters.setExtendedLightShape(QVGiShadowParameters::kDisk);
  d.m_shadowParameters.setExtendedLightLength(1.5);
  d.m_shadowParameters.setExtendedLightWidth(2.5);
  d.m_shadowParameters.setExtendedLightRadius(0.75);
  // 40000 does not fit a signed 16-bit value, whose limit is 32767, so a writer or reader that
  // treated the sample count as signed would show up as a negative number.
  d.m_shadowParameters.setShadowSamples(40000);
  d.m_shadowParameters.setShapeVisibility(true);
  d.m_hasTarget = true;
  d.m_extraDouble1 = 9.0;
  d.m_extraAngle1 = 0.5;
  d.m_extraAngle2 = 0.25;
  d.m_extraAngle3 = 2.0;
  d.m_extraAngle4 = -1.0;
  d.m_extraAngle5 = 3.0;
  d.m_glyphType = 2;
}

// Sets the values that files carry, paired with expectSameOwnFields: a field added here needs its
// comparison there, or a round trip could lose it unnoticed. The expected item lists of the DWG,
// DXF and XML tests spell out these same values and must change with them.
void setOwnFields(QVDbLightImpl& d) {
  d.m_version = 1;
  d.m_name = L"Spot A";
  d.m_lightType = 2;
  d.m_isOn = false;
  d.m_isPlottable = true;
  // Index 5 takes a different form in each output: DXF writes it as group 63 with the value 5,
  // while DWG writes the word 0xC3000005, which reads as -1023410171 in a signed 32-bit item.
  d.m_color.setColorIndex(5);
  d.m_intensity = 5.4;
  d.m_position.set(1, 2, 3);
  d.m_targetLocation.set(4, 5, 6);
  d.m_attenuation.setAttenuationType(QVGiLightAttenuation::kInverseSquare);
  d.m_attenuation.setUseLimits(true);
  d.m_attenuation.setLimits(2.0, 20.0);
  d.m_hotspotAngle = 0.5;
  d.m_falloffAngle = 0.6;
  d.m_shadowParameters.setShadowsOn(false);
  d.m_shadowParameters.setShadowType(QVGiShadowParameters::kShadowMaps);
  d.m_shadowParameters.setShadowMapSize(1024);
  // 200 lies above 127, the top of a signed byte, so the DWG item recorded as Int8 shows 200 - 256
  // = -56, while the DXF group recorded as UInt8 shows 200.
  d.m_shadowParameters.setShadowMapSoftness(200);
}

// Uses the non-fatal EXPECT checks, so one run reports each field that differs and not just the
// first. The two angles may differ by a few units in the last place; the other numbers are
// compared with plain equality.
void expectSameOwnFields(const QVDbLightImpl& a, const QVDbLightImpl& b) {
  EXPECT_EQ(a.m_version, b.m_version);
  EXPECT_EQ(a.m_name, b.m_name);
  EXPECT_EQ(a.m_lightType, b.m_lightType);
  EXPECT_EQ(a.m_isOn, b.m_isOn);
  EXPECT_EQ(a.m_isPlottable, b.m_isPlottable);
  EXPECT_EQ(a.m_color, b.m_color);
  EXPECT_EQ(a.m_intensity, b.m_intensity);
  EXPECT_EQ(a.m_position, b.m_position);
  EXPECT_EQ(a.m_targetLocation, b.m_targetLocation);
  EXPECT_EQ(a.m_attenuation.attenuationType(), b.m_attenuation.attenuationType());
  EXPECT_EQ(a.m_attenuation.useLimits(), b.m_attenuation.useLimits());
  EXPECT_EQ(a.m_attenuation.startLimit(), b.m_attenuation.startLimit());
  EXPECT_EQ(a.m_attenuation.endLimit(), b.m_attenuation.endLimit());
  EXPECT_DOUBLE_EQ(a.m_hotspotAngle, b.m_hotspotAngle);
  EXPECT_DOUBLE_EQ(a.m_falloffAngle, b.m_falloffAngle);
  EXPECT_EQ(a.m_shadowParameters.shadowsOn(), b.m_shadowParameters.shadowsOn());
  EXPECT_EQ(a.m_shadowParameters.shadowType(), b.m_shadowParameters.shadowType());
  EXPECT_EQ(a.m_shadowParameters.shadowMapSize(), b.m_shadowParameters.shadowMapSize());
  EXPECT_EQ(a.m_shadowParameters.shadowMapSoftness(), b.m_shadowParameters.shadowMapSoftness());
}

// Compares the values that setPhotometric sets, including the part held in the shadow parameters.
// The web file name is among them, so a stale name left in a reused light fails here even when the
// numbers agree.
void expectSamePhotometric(const QVDbLightImpl& a, const QVDbLightImpl& b) {
  EXPECT_EQ(a.m_hasPhotometricData, b.m_hasPhotometricData);
  EXPECT_EQ(a.m_webFile, b.m_webFile);
  EXPECT_EQ(a.m_physicalIntensityMethod, b.m_physicalIntensityMethod);
  EXPECT_EQ(a.m_physicalIntensity, b.m_physicalIntensity);
  EXPECT_EQ(a.m_illuminanceDistance, b.m_illuminanceDistance);
  EXPECT_EQ(a.m_lampColorType, b.m_lampColorType);
  EXPECT_EQ(a.m_lampColorTemp, b.m_lampColorTemp);
  EXPECT_EQ(a.m_lampColorPreset, b.m_lampColorPreset);
  EXPECT_EQ(a.m_webRotation, b.m_webRotation);
  EXPECT_EQ(a.m_shadowParameters.extendedLightShape(), b.m_shadowParameters.extendedLightShape());
  EXPECT_EQ(a.m_shadowParameters.extendedLightLength(), b.m_shadowParameters.extendedLightLength());
  EXPECT_EQ(a.m_shadowParameters.extendedLightWidth(), b.m_shadowParameters.extendedLightWidth());
  EXPECT_EQ(a.m_shadowParameters.extendedLightRadius(), b.m_shadowParameters.extendedLightRadius());
  EXPECT_EQ(a.m_shadowParameters.shadowSamples(), b.m_shadowParameters.shadowSamples());
  EXPECT_EQ(a.m_shadowParameters.shapeVisibility(), b.m_shadowParameters.shapeVisibility());
  EXPECT_EQ(a.m_hasTarget, b.m_hasTarget);
  EXPECT_EQ(a.m_extraDouble1, b.m_extraDouble1);
  EXPECT_DOUBLE_EQ(a.m_extraAngle1, b.m_extraAngle1);
  EXPECT_DOUBLE_EQ(a.m_extraAngle2, b.m_extraAngle2);
  EXPECT_DOUBLE_EQ(a.m_extraAngle3, b.m_extraAngle3);
  EXPECT_DOUBLE_EQ(a.m_extraAngle4, b.m_extraAngle4);
  EXPECT_DOUBLE_EQ(a.m_extraAngle5, b.m_extraAngle5);
  EXPECT_EQ(a.m_glyphType, b.m_glyphType);
}

// The items as a reader meets them: the softness byte written as Int8 is
// read as UInt8, one byte alike in the stream.
std::vector<DwgItem> asRead(std::vector<DwgItem> items) {
  // The mask turns the sign-extended value back into the byte: -56 & 0xFF = 200. The list was
  // taken by value, so the recorded items of the caller stay as they were written.
  for (DwgItem& item : items)
    if (item.kind == DwgItem::Int8)
      item = DwgItem::ofInt(DwgItem::UInt8, item.integer & 0xFF);
  return items;
}

// Fixture with a new light for each test. The tests set and inspect the fields through the
// implementation object, because the public accessors of the light throw a not-implemented error.
class LightFiling : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
  QVDbLightImpl& data(QVDbLight& l) { return *QVDbLightImpl::getImpl(&l); }

  // The light's own DWG items, behind those of the entity base.
  std::vector<std::string> ownDwgLines(QVDbLight& l, QVDB::FilerType type) {
    // The first filer records the entity part alone, just to learn its length. It has the same
    // type as the second one, since what is written can depend on the filer type.
    RecordingDwgFiler base(type);
    // The qualified name bypasses virtual dispatch; an ordinary call would run the light's
    // override and count its items as well.
    data(l).QVDbEntityImpl::dwgOutFields(&base);
    RecordingDwgFiler out(type);
    EXPECT_EQ(l.dwgOutFields(&out), QVDB::eOk);
    const std::vector<std::string> lines = out.lines();
    // Drops as many lines as the base wrote. This relies on the light filing its entity part first
    // and on lines() giving one line for each item.
    return std::vector<std::string>(lines.begin() + static_cast<long>(base.items().size()), lines.end());
  }

  QVDbLight light;
};

// ------------------------------------------------------------- DWG

TEST_F(LightFiling, DwgFilesCarryTheSettingsButNoPhotometricBlock) {
  setOwnFields(data(light));
  // The photometric values are set on purpose although none may appear below: with the flag off,
  // their absence from the file would prove nothing.
  setPhotometric(data(light), L"lamp.ies");
  const std::vector<std::string> own = ownDwgLines(light, QVDB::kFileFiler);
  // The order is the file format, so an item moved or retyped breaks the reading of existing
  // drawings. The colour takes three items here, and the softness of 200 ends the list as -56.
  const std::vector<std::string> expected = {
      "Int32 1", "String Spot A", "Int32 2", "Bool 0",
      // The colour's true-colour form: index 0, word, flags.
      "Int16 0", "Int32 -1023410171", "UInt8 0", "Bool 1", "Double 5.4000000000000004", "Point3d 1,2,3",
      "Point3d 4,5,6", "Int32 2", "Bool 1", "Double 2", "Double 20", "Double 0.5", "Double 0.59999999999999998",
      "Bool 0", "Int32 1", "Int16 1024", "Int8 -56"};
  EXPECT_EQ(own, expected);

  RecordingDwgFiler out;
  ASSERT_EQ(light.dwgOutFields(&out), QVDB::eOk);
  QVDbLight copy;
  // Items go through asRead first, since the recorder keeps the softness as Int8 and the reader
  // asks for UInt8.
  RecordingDwgFiler in(asRead(out.items()));
  ASSERT_EQ(copy.dwgInFields(&in), QVDB::eOk);
  // Nothing left over means the reader took as many items as the writer gave, entity part
  // included.
  EXPECT_EQ(in.remaining(), 0u);
  expectSameOwnFields(data(copy), data(light));
  // The copy started as a new light, so the flag and the empty name are its defaults, which the
  // reading left alone.
  EXPECT_FALSE(data(copy).m_hasPhotometricData);
  EXPECT_TRUE(data(copy).m_webFile.isEmpty());
}

TEST_F(LightFiling, InMemoryFilersCarryThePhotometricBlock) {
  const struct {
    const char* name;
    bool photometric;
    const wchar_t* webFile;
    // Length of the block at the end of the output. Without data it is the flag alone; a web file
    // name costs one item more than its absence, 26 against 25.
    size_t blockItems;
  } cases[] = {
      {"without photometric data", false, L"", 1},
      {"without a web file", true, L"", 25},
      {"with a web file", true, L"lamp.ies", 26},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbLight source;
    setOwnFields(data(source));
    if (c.photometric)
      setPhotometric(data(source), c.webFile);
    // The file output serves as the yardstick. It has 21 items of the light's own, so through a
    // copy filer the three cases give 22, 46 and 47, and own[21] is the flag that opens the block.
    const size_t fileItems = ownDwgLines(source, QVDB::kFileFiler).size();
    const std::vector<std::string> own = ownDwgLines(source, QVDB::kCopyFiler);
    ASSERT_EQ(own.size(), fileItems + c.blockItems);
    EXPECT_EQ(own[fileItems], c.photometric ? "Bool 1" : "Bool 0");
    // The glyph type closes the block, so the value 2 from setPhotometric must be the last item;
    // anything written after it would break the slice taken from the end below.
    if (c.photometric) {
      EXPECT_EQ(own.back(), "Int16 2");
    }

    // The entity base reads only from files: the block is read on its own.
    RecordingDwgFiler out(QVDB::kCopyFiler);
    ASSERT_EQ(source.dwgOutFields(&out), QVDB::eOk);
    const std::vector<DwgItem> items = out.items();
    QVDbLight copy;
    // The web file name of a light read earlier goes with a block without one.
    data(copy).m_webFile = L"old.ies";
    // Set to true beforehand so that the case without photometric data has to clear the flag, and
    // cannot pass merely because a new light starts with false.
    data(copy).m_hasPhotometricData = true;
    // Takes the last blockItems entries of the whole output, which works because the block is
    // written last, behind the entity part and the light's own settings.
    RecordingDwgFiler in(std::vector<DwgItem>(items.end() - static_cast<long>(c.blockItems), items.end()),
                         QVDB::kCopyFiler);
    data(copy).readPhotometricData(&in);
    EXPECT_EQ(in.remaining(), 0u);
    if (c.photometric) {
      // With an empty source name this also proves that old.ies was removed from the copy.
      expectSamePhotometric(data(copy), data(source));
    } else {
      // Without data just the flag is compared: the block then holds no further values that could
      // have been read.
      EXPECT_FALSE(data(copy).m_hasPhotometricData);
    }
  }
}

TEST_F(LightFiling, ADwgShadowMapSizeThatIsNoPowerOfTwoKeepsTheSize) {
  RecordingDwgFiler out;
  ASSERT_EQ(light.dwgOutFields(&out), QVDB::eOk);
  std::vector<DwgItem> items = out.items();
  // The map size is the one Int16 of the light's own part.
  auto size = std::find_if(items.rbegin(), items.rend(), [](const DwgItem& i) { return i.kind == DwgItem::Int16; });
  // The search runs from the back and so stops at the map size, which stands right before the
  // softness. The colour form also has an Int16, but it comes earlier in the list.
  ASSERT_NE(size, items.rend());
  // Confirms that the right item was found, by the default size of a new light, before it is
  // overwritten.
  ASSERT_EQ(size->integer, 256);
  size->integer = 300;
  QVDbLight copy;
  // 512 differs from both the default 256 and the filed 300. Finding 512 afterwards shows that the
  // refused value neither replaced the size nor reset it to the default.
  data(copy).m_shadowParameters.setShadowMapSize(512);
  RecordingDwgFiler in(asRead(items));
  ASSERT_EQ(copy.dwgInFields(&in), QVDB::eOk);
  EXPECT_EQ(data(copy).m_shadowParameters.shadowMapSize(), 512);
}

// ------------------------------------------------------------- DXF

TEST_F(LightFiling, DxfGroupsFollowTheEntityAndReadBack) {
  setOwnFields(data(light));
  setPhotometric(data(light), L"lamp.ies");
  RecordingDxfFiler out;
  ASSERT_EQ(light.dxfOutFields(&out), QVDB::eOk);
  const std::vector<DxfItem> own = qvtest::itemsFrom(out, "100 String AcDbLight", true);
  std::vector<std::string> lines;
  for (const DxfItem& item : own)
    lines.push_back(qvtest::describe(item));
  // Some settings change their item type against DWG: the map size is an Int32 under 91 where DWG
  // has an Int16, and the light type is an Int16 where DWG has an Int32. Angles are handed to the
  // filer in radians; turning them into degrees is the work of the ASCII filer.
  const std::vector<std::string> expected = {
      "100 String AcDbLight", "90 Int32 1", "1 String Spot A", "70 Int16 2", "290 Bool 0", "63 Int16 5",
      "291 Bool 1", "40 Double 5.4000000000000004", "10 Point3d 1,2,3", "11 Point3d 4,5,6", "72 Int16 2",
      "292 Bool 1", "41 Double 2", "42 Double 20", "50 Angle 0.5", "51 Angle 0.59999999999999998", "293 Bool 0",
      "73 Int16 1", "91 Int32 1024", "280 UInt8 200"};
  EXPECT_EQ(lines, expected);

  QVDbLight copy;
  RecordingDxfFiler in(own);
  // Reading goes through the implementation object, since dxfInFields of the public class throws
  // as not implemented.
  ASSERT_EQ(data(copy).dxfInFields(&in), QVDB::eOk);
  EXPECT_EQ(in.remaining(), 0u);
  expectSameOwnFields(data(copy), data(light));
  // The groups hold no photometric values.
  EXPECT_FALSE(data(copy).m_hasPhotometricData);
}

TEST_F(LightFiling, DxfOutputThroughAnInMemoryFilerWritesAllAndIsNotImplemented) {
  RecordingDxfFiler out(QVDB::kCopyFiler);
  // The log must be emptied first, or a line left by an earlier call could satisfy the check
  // below.
  qvtest::clearLoggedLines();
  EXPECT_EQ(qvtest::thrownText([&] { light.dxfOutFields(&out); }), qvtest::notImplementedText("dxfOutFields"));
  EXPECT_TRUE(qvtest::logged("dev", "not implemented dxfOutFields: "));
  // The softness is the last group of a light, so its presence shows that the groups were written
  // before the exception was thrown.
  EXPECT_EQ(out.lines().back(), "280 UInt8 1");
}

// A light's own groups behind its marker, and the first group of the next
// object, which no read may take.
std::vector<DxfItem> lightGroups(std::vector<DxfItem> own) {
  std::vector<DxfItem> groups = {DxfItem::ofText(100, L"AcDbLight")};
  groups.insert(groups.end(), own.begin(), own.end());
  // Group 0 starts the next object. A reader that stops in front of it leaves it in the filer,
  // which the tests see as a remaining count of 1.
  groups.push_back(DxfItem::ofText(0, L"LINE"));
  return groups;
}

DxfItem boolItem(int code, bool value) { return DxfItem::ofInt(code, value ? 1 : 0, "Bool"); }
DxfItem int16Item(int code, long value) { return DxfItem::ofInt(code, value, "Int16"); }

// The groups of a whole photometric block, as its values come in a record.
std::vector<DxfItem> photometricBlock(bool withWebFile) {
  // Inside the block the codes have meanings of their own: 40 holds the physical intensity 800
  // here but the plain intensity outside, and 290 stands for a missing web file here but for the
  // on switch outside. Position after group 295 decides which one applies.
  std::vector<DxfItem> block = {boolItem(295, true)};
  // Group 300 stands in place of 290, not next to it, so the DXF block has 25 groups in both
  // cases.
  block.push_back(withWebFile ? DxfItem::ofText(300, L"lamp.ies") : boolItem(290, false));
  block.push_back(int16Item(70, 2));
  block.push_back(DxfItem::ofDouble(40, 800.0));
  block.push_back(DxfItem::ofDouble(41, 3.5));
  block.push_back(int16Item(71, 0));
  block.push_back(DxfItem::ofDouble(42, 5200.0));
  block.push_back(int16Item(72, 7));
  // Gives the web rotation of setPhotometric: 43 yields (43 - 42) / 10 = 0.1, then 44 yields 0.2
  // and 45 yields 0.3.
  for (int code : {43, 44, 45})
    block.push_back(DxfItem::ofDouble(code, (code - 42) / 10.0));
  block.push_back(int16Item(73, 2));
  block.push_back(DxfItem::ofDouble(46, 1.5));
  block.push_back(DxfItem::ofDouble(47, 2.5));
  block.push_back(DxfItem::ofDouble(48, 0.75));
  block.push_back(DxfItem::ofInt(74, 40000, "UInt16"));
  // Groups 75 and 76 both carry 1, for the two flags that setPhotometric sets to true; both are
  // filed as 16-bit numbers and not as Bool.
  block.push_back(DxfItem::ofInt(75, 1, "UInt16"));
  block.push_back(int16Item(76, 1));
  block.push_back(DxfItem::ofDouble(49, 9.0));
  const double angles[] = {0.5, 0.25, 2.0, -1.0, 3.0};
  // The codes skip 52, so they are listed one by one and not counted up from 50.
  const int codes[] = {50, 51, 53, 54, 55};
  for (int i = 0; i < 5; ++i)
    block.push_back(DxfItem::ofDouble(codes[i], angles[i]));
  block.push_back(int16Item(77, 2));
  return block;
}

TEST_F(LightFiling, TheDxfPhotometricBlockGivesEveryValue) {
  for (bool withWebFile : {false, true}) {
    SCOPED_TRACE(withWebFile ? "with a web file" : "without one");
    QVDbLight expected;
    setPhotometric(data(expected), withWebFile ? L"lamp.ies" : L"");
    QVDbLight read;
    // A name from before the reading: the block without a web file has to clear it, the other one
    // has to replace it.
    data(read).m_webFile = L"old.ies";
    std::vector<DxfItem> own = {DxfItem::ofText(1, L"Spot")};
    const std::vector<DxfItem> block = photometricBlock(withWebFile);
    own.insert(own.end(), block.begin(), block.end());
    // The same code 40 already occurred inside the block with 800. Once the block is complete it
    // must set the intensity to 5.4 and leave the physical intensity alone.
    own.push_back(DxfItem::ofDouble(40, 5.4));
    RecordingDxfFiler in(lightGroups(own));
    ASSERT_EQ(data(read).dxfInFields(&in), QVDB::eOk);
    // The group left is the 0 of the next object.
    EXPECT_EQ(in.remaining(), 1u);
    expectSamePhotometric(data(read), data(expected));
    // Groups after the block are the light's own again.
    EXPECT_EQ(data(read).m_intensity, 5.4);
    EXPECT_EQ(data(read).m_name, QVDB::String(L"Spot"));
  }
}

TEST_F(LightFiling, AShortOrMisorderedPhotometricBlockIsRefusedWithinTheLight) {
  // Built without a web file, so the second group is 290 with false. That matters for the last
  // check of this test.
  const std::vector<DxfItem> whole = photometricBlock(false);
  // A kept count of 24 drops just the closing group 77. A count of 6 keeps 295, 290, 70, 40, 41
  // and 71, so the reader expects 42 and meets 290 instead.
  const struct {
    const char* name;
    size_t kept;        // groups of the block kept
    int replacedCode;   // the code of the group after them, 0 for none
  } cases[] = {
      {"the marker alone", 1, 0},
      {"ending before the glyph type", whole.size() - 1, 0},
      {"a web file under code 1", 1, 1},
      {"a light group in place of the lamp colour", 6, 290},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DxfItem> own(whole.begin(), whole.begin() + static_cast<long>(c.kept));
    if (c.replacedCode == 1)
      own.push_back(DxfItem::ofText(1, L"lamp.ies"));
    else if (c.replacedCode != 0)
      own.push_back(boolItem(c.replacedCode, false));
    QVDbLight read;
    RecordingDxfFiler in(lightGroups(own));
    EXPECT_EQ(data(read).dxfInFields(&in), QVDB::eBadDxfSequence);
    // The next object's group is still there.
    ASSERT_GE(in.remaining(), 1u);
    // The groups 290 with false, whether from the block itself or from the misplaced one, must not
    // be taken for the on switch of the light.
    EXPECT_TRUE(data(read).m_isOn);
  }
}

TEST_F(LightFiling, DxfReadingKeepsTheLightWithoutItsMarkerAndResetsTheLimits) {
  data(light).m_attenuation.setLimits(3.0, 30.0);
  data(light).m_intensity = 7.0;
  // Group 40 without the AcDbLight marker before it is not the light's. The reading reports
  // success and changes nothing, so neither the new intensity nor the reset of the limits takes
  // place.
  RecordingDxfFiler unmarked({DxfItem::ofDouble(40, 2.0)});
  EXPECT_EQ(data(light).dxfInFields(&unmarked), QVDB::eOk);
  EXPECT_EQ(data(light).m_intensity, 7.0);
  EXPECT_EQ(data(light).m_attenuation.startLimit(), 3.0);

  // Without 41 and 42 the limits are the defaults, whatever they were.
  RecordingDxfFiler marked(lightGroups({DxfItem::ofDouble(40, 2.0), DxfItem::ofInt(91, 300)}));
  ASSERT_EQ(data(light).dxfInFields(&marked), QVDB::eOk);
  EXPECT_EQ(data(light).m_intensity, 2.0);
  EXPECT_EQ(data(light).m_attenuation.startLimit(), 1.0);
  EXPECT_EQ(data(light).m_attenuation.endLimit(), 10.0);
  // A map size that is no power of two leaves the size.
  EXPECT_EQ(data(light).m_shadowParameters.shadowMapSize(), 256);

  // The marker alone is enough to reset the limits: the 30.0 set on the next line goes back to
  // 10.0 although no group follows.
  RecordingDxfFiler empty(lightGroups({}));
  data(light).m_attenuation.setLimits(3.0, 30.0);
  ASSERT_EQ(data(light).dxfInFields(&empty), QVDB::eOk);
  EXPECT_EQ(data(light).m_attenuation.endLimit(), 10.0);
}

// The ASCII filer gives degrees and the colour word of AC1015 files as they
// stand in the file.
TEST_F(LightFiling, AnAsciiLightTakesDegreesAndTheColourWordOfOlderFiles) {
  // Group 90 occurs twice. The first is the version; the second, after the on switch, is the
  // colour word 0xC3000005, whose low byte is the colour index 5.
  const std::string text = qvtest::dxfLines({{100, "AcDbLight"},
                                             {90, "1"},
                                             {1, "Spotlight1"},
                                             {290, "1"},
                                             {90, "-1023410171"},
                                             {50, "45.0"},
                                             {51, "50.0"},
                                             {0, "SPLINE"}});
  qvtest::DxfMemory memory(23, text);
  QVDbLightImpl& d = data(light);
  // Starts from a value other than the default 1, so the check below shows that the version was
  // read and that the second group 90 did not overwrite it.
  d.m_version = 0;
  ASSERT_EQ(d.dxfInFields(&memory.filer()), QVDB::eOk);
  EXPECT_EQ(d.m_version, 1);
  EXPECT_TRUE(d.m_color.isByACI());
  EXPECT_EQ(d.m_color.colorIndex(), 5);
  // Degrees in the file become radians in the light: 45 * pi / 180 = pi / 4, and 50 * pi / 180 = 5
  // * pi / 18.
  EXPECT_DOUBLE_EQ(d.m_hotspotAngle, M_PI / 4);
  EXPECT_DOUBLE_EQ(d.m_falloffAngle, 5 * M_PI / 18);

  qvtest::DxfMemory written(33);
  d.m_hotspotAngle = M_PI / 4;
  // The opposite direction: WriteAngle takes radians and puts pi / 4 into the file as 45.0.
  written.filer().WriteAngle(50, d.m_hotspotAngle);
  EXPECT_EQ(qvtest::dxfGroups(written.text()), (std::vector<qvtest::DxfGroup>{{50, "45.0"}}));
}

// ------------------------------------------------------------- XML

TEST_F(LightFiling, XmlWritesTheSettingsAndThePhotometricValuesWhenThereAreAny) {
  const struct {
    const char* name;
    bool photometric;
    const wchar_t* webFile;
  } cases[] = {{"without photometric data", false, L""},
               {"with an empty web file", true, L""},
               {"with a web file", true, L"lamp.ies"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbLight l;
    setOwnFields(data(l));
    if (c.photometric)
      setPhotometric(data(l), c.webFile);
    qvtest::RecordingXmlFiler filer;
    data(l).WriteXmlDump(filer);
    std::vector<std::string> own;
    bool started = false;
    // Skips what the entity writes before the light's marker. The flag stays set once the marker
    // is found, so the marker line and what follows are kept.
    for (const std::string& line : filer.lines()) {
      started = started || line.find("SubclassMarker=QvDbLight") != std::string::npos;
      if (started)
        own.push_back(line);
    }
    std::vector<std::string> expected = {
        "WriteSubclassMarker SubclassMarker=QvDbLight code=100",
        "WriteUInt32 Version=1 code=-1",
        "WriteString Name=Spot A code=-1",
        "WriteInt32 LightType=2 code=-1",
        "WriteBool On=0 code=-1",
    };
    // Must hold before the slice on the next line, which would otherwise run past the end of a
    // shorter list.
    ASSERT_GT(own.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + static_cast<long>(expected.size())), expected);
    // Looks for a part of a line, because the colour, the attenuation and the shadow parameters
    // write their lines behind a prefix of their own.
    const auto has = [&](const std::string& part) {
      for (const std::string& line : own)
        if (line.find(part) != std::string::npos)
          return true;
      return false;
    };
    EXPECT_TRUE(has("Color WriteUInt32Hex value="));
    EXPECT_TRUE(has("WriteBool PlotGlyph=1 code=-1"));
    EXPECT_TRUE(has("WritePoint3d Target=4,5,6 code=-1"));
    EXPECT_TRUE(has("WriteDouble HotSpot=0.5 code=-1"));
    EXPECT_TRUE(has("QvGiLightAttenuation WriteInt16 Type=2"));
    EXPECT_TRUE(has("QvGiShadowParameters WriteUInt16 ShadowMapSize=1024"));
    // The name is written just when it is not empty, so an empty one leaves no line even if
    // photometric data is present.
    EXPECT_EQ(has("WebFile="), !std::wstring(c.webFile).empty());
    if (!c.photometric) {
      // The flag is the last line in this case, which rules out photometric values after it.
      EXPECT_EQ(own.back(), "WriteBool PhotometricData=0 code=-1");
      continue;
    }
    EXPECT_TRUE(has("WriteBool PhotometricData=1 code=-1"));
    EXPECT_TRUE(has("WriteInt16 PhysIntMethod=2 code=-1"));
    EXPECT_TRUE(has("WriteVector3d WebRotation="));
    EXPECT_TRUE(has("WriteDouble UknownDouble1=9 code=-1"));
    EXPECT_TRUE(has("WriteDouble UknownAngle3=2 code=-1"));
    EXPECT_TRUE(has("WriteDouble UknownAngle5=3 code=-1"));
    EXPECT_EQ(own.back(), "WriteInt16 GlyphType=2 code=-1");
  }
}

}  // namespace
