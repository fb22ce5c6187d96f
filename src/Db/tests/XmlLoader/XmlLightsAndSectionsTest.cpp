// Lights and section planes in the XML form: values stored as read (no
// setter's check), temporaries that start at 0, the light's own colour apart
// from its entity colour, two heights of a section and no third, plane
// vertices as a hint that a negative count cannot turn into a reservation,
// and the nested section settings bound to the section at once.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLight.h>
#include <QV/Db/DbSection.h>
#include <QV/Db/DbSectionSettings.h>

#include "Rendering/DbLightImpl.h"
#include "Rendering/DbSectionImpl.h"
#include "Rendering/DbSectionSettingsImpl.h"
#include "QvLogCapture.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::handleOf;

using qvtest::entityHandles;
using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// A failed read and an object 0x30 of another class both give null, so one ASSERT_NE in the test
// covers both. The result points into an object of `db` and must not be used after the database is
// gone.
QVDbLightImpl* lightOf(QVDbDatabase& db, const std::string& children) {
  if (readXmlText(db, xmlDrawing(objectElement("QvDbLight", 0x30, 0x1F, children))) != QVDB::eOk)
    return nullptr;
  auto* light = dynamic_cast<QVDbLight*>(objectAt(db, 0x30));
  return light != nullptr ? QVDbLightImpl::getImpl(light) : nullptr;
}

// Works like lightOf(), with null for either failure. The section's handle is fixed at 0x30, and
// the nested settings further down rely on it when they name their owner.
QVDbSectionImpl* sectionOf(QVDbDatabase& db, const std::string& children) {
  if (readXmlText(db, xmlDrawing(objectElement("QvDbSection", 0x30, 0x1F, children))) != QVDB::eOk)
    return nullptr;
  auto* section = dynamic_cast<QVDbSection*>(objectAt(db, 0x30));
  return section != nullptr ? QVDbSectionImpl::getImpl(section) : nullptr;
}

// One light child and what it leaves in the light.
struct LightValue {
  // The name becomes part of the gtest test name, so it must be unique in the table and made of
  // letters, digits and underscores only.
  const char* name;
  std::string children;
  // Each case looks at different fields, so it brings a predicate along in place of an expected
  // value. It must test everything the case is about, since a failure reports only that it was
  // false.
  std::function<bool(const QVDbLightImpl&)> holds;
};

// An element without a value attribute acts in two ways. The integer types become 0, as with
// LightType, GlyphType and LampColorType, while the reals keep what the light started with, such
// as the intensity 1.0. Numbers are stored even when they look out of place: a light type of -1,
// or a physical intensity of 42 with the photometric flag off.
const LightValue kLightValues[] = {
    {"LightTypeSignExtended", "<LightType value=\"-1\"/>", [](const QVDbLightImpl& l) { return l.m_lightType == -1; }},
    {"LightTypeWithoutValueIsZero", "<LightType/>", [](const QVDbLightImpl& l) { return l.m_lightType == 0; }},
    {"GlyphTypeWithoutValueIsZero", "<GlyphType/>", [](const QVDbLightImpl& l) { return l.m_glyphType == 0; }},
    {"LampColorTypeWithoutValueIsZero", "<LampColorType/>",
     [](const QVDbLightImpl& l) { return l.m_lampColorType == 0; }},
    {"IntensityWithoutValueKeepsItsOwn", "<Intensity/>", [](const QVDbLightImpl& l) { return l.m_intensity == 1.0; }},
    {"PhotometricValuesWithoutTheFlag", "<PhotometricData value=\"0\"/><PhysicalIntensity value=\"42\"/>",
     [](const QVDbLightImpl& l) { return !l.m_hasPhotometricData && l.m_physicalIntensity == 42.0; }},
    {"ShadowMapSizeUnchecked", "<QvGiShadowParameters><ShadowMapSize value=\"100\"/></QvGiShadowParameters>",
     [](const QVDbLightImpl& l) { return l.m_shadowParameters.shadowMapSize() == 100; }},
    {"ShadowTypeAndShapeSignExtended",
     "<QvGiShadowParameters><ShadowType value=\"-2\"/><LightShape value=\"2\"/></QvGiShadowParameters>",
     [](const QVDbLightImpl& l) {
       // The type is compared as an int because -2 has to come back with its sign, without being
       // clamped or refused. The shape value 2 is kDisk.
       return static_cast<int>(l.m_shadowParameters.shadowType()) == -2 &&
              l.m_shadowParameters.extendedLightShape() == QVGiShadowParameters::kDisk;
     }},
    {"ShadowTypeWithoutValueIsZero", "<QvGiShadowParameters><ShadowType/><LightShape/></QvGiShadowParameters>",
     [](const QVDbLightImpl& l) {
       // Both elements are present but empty, and the 0 they are read as stands for
       // kShadowsRayTraced and kLinear.
       return l.m_shadowParameters.shadowType() == QVGiShadowParameters::kShadowsRayTraced &&
              l.m_shadowParameters.extendedLightShape() == QVGiShadowParameters::kLinear;
     }},
    {"Attenuation",
     "<QvGiLightAttenuation><Type value=\"2\"/><UseLimits value=\"1\"/><StartLimit value=\"3\"/>"
     "<EndLimit value=\"4\"/></QvGiLightAttenuation>",
     [](const QVDbLightImpl& l) {
       return l.m_attenuation.attenuationType() == QVGiLightAttenuation::kInverseSquare &&
              l.m_attenuation.useLimits() && l.m_attenuation.startLimit() == 3.0 &&
              l.m_attenuation.endLimit() == 4.0;
     }},
    {"AttenuationTypeWithoutValueIsZero",
     "<QvGiLightAttenuation><Type value=\"1\"/><Type/><EndLimit/></QvGiLightAttenuation>",
     [](const QVDbLightImpl& l) {
       // The first Type sets 1 and the empty second one puts it back to 0, kNone, so an empty
       // element is not simply passed over. The empty EndLimit does leave its field alone, at
       // 10.0.
       return l.m_attenuation.attenuationType() == QVGiLightAttenuation::kNone && l.m_attenuation.endLimit() == 10.0;
     }},
    {"ExtraRealsInOrder",
     "<UknownDouble1 value=\"1\"/><UknownAngle1 value=\"2\"/><UknownAngle3 value=\"4\"/><UknownAngle5 value=\"6\"/>",
     [](const QVDbLightImpl& l) {
       // UknownAngle2 is left out on purpose: its field stays 0 and the 4 still lands in the third
       // angle, so values are placed by element name and not by position. The spelling of the
       // names is part of the input and must be kept.
       return l.m_extraDouble1 == 1 && l.m_extraAngle1 == 2 && l.m_extraAngle2 == 0 && l.m_extraAngle3 == 4 &&
              l.m_extraAngle5 == 6;
     }},
};

// The fixture has no state of its own; it only carries the parameter that GetParam() returns.
class XmlLightValues : public ::testing::TestWithParam<LightValue> {};

TEST_P(XmlLightValues, AreStoredAsRead) {
  QVDbDatabase db(false, true);
  QVDbLightImpl* light = lightOf(db, GetParam().children);
  ASSERT_NE(light, nullptr);
  EXPECT_TRUE(GetParam().holds(*light));
}

// The generator takes the case's own name, so a failing test is listed by what it checks and not
// by its index in the table.
INSTANTIATE_TEST_SUITE_P(Cases, XmlLightValues, ::testing::ValuesIn(kLightValues),
                         [](const ::testing::TestParamInfo<LightValue>& info) { return std::string(info.param.name); });

TEST(XmlLights, AWrittenLightLoadsWithItsOwnColourApartFromTheEntityColour) {
  // The entity's own children, its colour and graphics data, come before those of the light, in
  // one flat list. EntityColor and Color hold different words so that the two fields can be told
  // apart afterwards.
  const std::string children =
      "<EntityColor value=\"0xC0000000\"/><GrDataSize value=\"8\"/><GrData><![CDATA[CAAAAAAAAAA=]]></GrData>"
      "<Version value=\"7\"/><Name value=\"Spot\"/><LightType value=\"3\"/><On value=\"0\"/>"
      "<Color value=\"0xC3000005\"/><PlotGlyph value=\"1\"/><Intensity value=\"5.5\"/>"
      "<Position x=\"1\" y=\"2\" z=\"3\"/><Target x=\"4\" y=\"5\" z=\"6\"/><HotSpot value=\"0.5\"/>"
      "<FallOff value=\"0.75\"/><PhotometricData value=\"1\"/><WebFile value=\"a.ies\"/>"
      "<WebRotation x=\"0\" y=\"0\" z=\"1\"/><HasTarget value=\"1\"/>";
  QVDbDatabase db(false, true);
  QVDbLightImpl* light = lightOf(db, children);
  ASSERT_NE(light, nullptr);
  // The light must also be listed under its owner 0x1F, not merely be found by its handle.
  EXPECT_EQ(entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30});
  EXPECT_EQ(light->m_version, 7);
  EXPECT_EQ(light->m_name, QVDB::String(L"Spot"));
  EXPECT_FALSE(light->m_isOn);
  EXPECT_TRUE(light->m_isPlottable);
  EXPECT_EQ(light->m_color.colorIndex(), 5);
  // The light's Color, 0xC3000005, gives index 5. Had it been written to the entity colour as
  // well, that index would be 5 too.
  EXPECT_NE(light->entityColorWord().colorIndex(), 5);
  EXPECT_EQ(light->m_position, QVGePoint3d(1, 2, 3));
  EXPECT_EQ(light->m_targetLocation, QVGePoint3d(4, 5, 6));
  EXPECT_DOUBLE_EQ(light->m_hotspotAngle, 0.5);
  EXPECT_DOUBLE_EQ(light->m_falloffAngle, 0.75);
  EXPECT_EQ(light->m_webFile, QVDB::String(L"a.ies"));
  EXPECT_EQ(light->m_webRotation, QVGeVector3d(0, 0, 1));
  EXPECT_TRUE(light->m_hasTarget);
  // Twelve base64 characters with one pad hold 3 * 3 - 1 = 8 bytes, which agrees with the
  // GrDataSize given.
  EXPECT_EQ(light->getGraphicData().size(), 8u);
}

TEST(XmlSections, PlaneVerticesCountOnlyTheFirstOfTheListedVertices) {
  QVDbDatabase db(false, true);
  // Vertex elements appear in two runs, one after PlaneVertices and one after Vertices, and some
  // leave out coordinates or have none at all.
  QVDbSectionImpl* section = sectionOf(
      db,
      "<State value=\"-2\"/><LiveSectionEnabled value=\"1\"/><ViewDirection value=\"1\"/><Name value=\"S\"/>"
      "<VerticalDirection x=\"0\" y=\"0\" z=\"1\"/><IndicatorTransparency value=\"65606\"/>"
      "<PlaneVertices value=\"2\"/><Vertex x=\"0\" y=\"0\" z=\"0\"/><Vertex x=\"1\"/><Vertices value=\"2\"/>"
      "<Vertex x=\"1\" y=\"1\"/><Vertex/>");
  ASSERT_NE(section, nullptr);
  // The state is kept as read, sign included, with no check against a set of known states.
  EXPECT_EQ(section->state, -2);
  EXPECT_TRUE(section->liveSectionEnabled);
  EXPECT_TRUE(section->viewDirection);
  EXPECT_EQ(section->name, QVDB::String(L"S"));
  EXPECT_EQ(section->verticalDirection, QVGeVector3d(0, 0, 1));
  // The low 16 bits of 0x10046.
  EXPECT_EQ(section->indicatorTransparency, 0x46);
  EXPECT_EQ(section->planeVertices, 2);
  // Both runs end in one list in document order, 2 + 2 = 4, and planeVertices says that the first
  // two belong to the plane. Coordinates that are left out count as 0, so the bare Vertex at the
  // end is the origin.
  ASSERT_EQ(section->vertices.size(), 4u);
  EXPECT_EQ(section->vertices[1], QVGePoint3d(1, 0, 0));
  EXPECT_EQ(section->vertices[2], QVGePoint3d(1, 1, 0));
  EXPECT_EQ(section->vertices[3], QVGePoint3d(0, 0, 0));
}

// The "Height" children of a section and the heights they leave.
struct Heights {
  const char* name;
  std::string children;
  double top;
  double bottom;
};

// The position among the Height elements decides: the first is the top, the second the bottom, and
// a third changes nothing. A plane without an element keeps 5.0. An empty Height still counts as
// one, so in the last case the top becomes 0 and the 2 goes to the bottom.
const Heights kHeights[] = {
    {"None", "", 5.0, 5.0},
    {"TopOnly", "<Height value=\"7\"/>", 7.0, 5.0},
    {"Both", "<Height value=\"7\"/><Height value=\"-3\"/>", 7.0, -3.0},
    {"AThirdIsIgnored", "<Height value=\"7\"/><Height value=\"-3\"/><Height value=\"99\"/>", 7.0, -3.0},
    {"WithoutValueIsZero", "<Height/><Height value=\"2\"/>", 0.0, 2.0},
};

class XmlSectionHeights : public ::testing::TestWithParam<Heights> {};

TEST_P(XmlSectionHeights, TopThenBottom) {
  QVDbDatabase db(false, true);
  QVDbSectionImpl* section = sectionOf(db, GetParam().children);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->topPlane, GetParam().top);
  EXPECT_EQ(section->bottomPlane, GetParam().bottom);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlSectionHeights, ::testing::ValuesIn(kHeights),
                         [](const ::testing::TestParamInfo<Heights>& info) { return std::string(info.param.name); });

TEST(XmlSections, ANegativePlaneVertexCountIsRefusedAndAHugeOneOnlyHints) {
  QVDbDatabase db(false, true);
  qvtest::clearLoggedLines();
  // The 3 is accepted first, so the test can see that the refused -1 leaves it in place. The
  // vertex after it is still read, which makes the list shorter than the count announces.
  QVDbSectionImpl* section = sectionOf(db, "<PlaneVertices value=\"3\"/><PlaneVertices value=\"-1\"/><Vertex/>");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->planeVertices, 3);
  EXPECT_EQ(section->vertices.size(), 1u);
  EXPECT_TRUE(qvtest::logged("core", "a negative number of plane vertices"));

  // With a second database both sections can use handle 0x30, and the first one stays untouched.
  QVDbDatabase other(false, true);
  QVDbSectionImpl* huge = sectionOf(other, "<PlaneVertices value=\"2147483647\"/><Vertex/>");
  ASSERT_NE(huge, nullptr);
  EXPECT_EQ(huge->planeVertices, 2147483647);
  // 2147483647 is the largest signed 32-bit value. It is stored as the count, but the list holds
  // one vertex, so a large capacity would mean that memory had been reserved from the number
  // alone.
  EXPECT_LT(huge->vertices.capacity(), 100000u);
}

TEST(XmlSections, NestedSettingsAreBoundAtOnceWithTheirTypeRecords) {
  // The settings name the section 0x30 as their owner and stand inside its element. Their only
  // source object is that same section, so the reference is met while the section is still being
  // read.
  const std::string settings =
      "<QvDbSectionSettings " + objectAttributes(0x31, 0x30) +
      "><CurrentSectionType value=\"2\"/><TypeSettingsSize value=\"1\"/>"
      "<TypeSettings><SectionType value=\"2\"/><GenerationOptions value=\"99\"/>"
      "<SourceObjectsSize value=\"1\"/><SourceObjectId handle=\"0x30\"/><DestinationFile value=\"out.dwg\"/>"
      "<GeometrySettingsSize value=\"1\"/><GeometrySettings><SectionType value=\"2\"/>"
      "<GeometryType value=\"4\"/><Visibility value=\"1\"/><LayerName value=\"Cut\"/>"
      "<FaceTransparency value=\"-1\"/><HatchScale value=\"2.5\"/></GeometrySettings></TypeSettings>"
      "</QvDbSectionSettings>";
  QVDbDatabase db(false, true);
  QVDbSectionImpl* section = sectionOf(db, "<Name value=\"S\"/>" + settings);
  ASSERT_NE(section, nullptr);
  // The id comes from the nested element itself; the input has no SettingsId.
  EXPECT_EQ(handleOf(section->settingsId), 0x31u);
  auto* read = dynamic_cast<QVDbSectionSettings*>(objectAt(db, 0x31));
  ASSERT_NE(read, nullptr);
  QVDbSectionSettingsImpl* impl = QVDbSectionSettingsImpl::getImpl(read);
  EXPECT_EQ(impl->currentSectionType, 2);
  // The type settings are keyed by their SectionType, 2. The count is asserted first because at()
  // throws when the key is missing.
  ASSERT_EQ(impl->typeSettings.count(2), 1u);
  const QVDbSectionSettingsImpl::TypeSettings& type = impl->typeSettings.at(2);
  EXPECT_EQ(type.generationOptions, 99);
  ASSERT_EQ(type.sourceObjects.size(), 1u);
  EXPECT_EQ(handleOf(type.sourceObjects[0]), 0x30u);
  EXPECT_EQ(type.destinationFile, QVDB::String(L"out.dwg"));
  // The inner records are keyed by GeometryType, 4, and not by the SectionType 2 that stands
  // beside it.
  ASSERT_EQ(type.geometrySettings.count(4), 1u);
  const auto& geometry = type.geometrySettings.at(4);
  EXPECT_TRUE(geometry.visibility);
  EXPECT_EQ(geometry.layerName, QVDB::String(L"Cut"));
  // -1 must come back negative, so the transparency is read as a signed number.
  EXPECT_EQ(geometry.faceTransparency, -1);
  EXPECT_EQ(geometry.hatchScale, 2.5);
  EXPECT_EQ(handleOf(read->ownerId()), 0x30u);
}

TEST(XmlSections, SettingsGivenOnlyByHandleLeaveTheIdNull) {
  QVDbDatabase db(false, true);
  // The handle is the same 0x31 as in the nested case, but without a nested element nothing is
  // bound, and the read still succeeds.
  QVDbSectionImpl* section = sectionOf(db, "<SettingsId handle=\"0x31\"/>");
  ASSERT_NE(section, nullptr);
  EXPECT_TRUE(section->settingsId.isNull());
}

}  // namespace
