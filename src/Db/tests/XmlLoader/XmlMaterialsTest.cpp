// Materials, RapidRT render settings, wipeout variables, raster image
// definitions and raster variables in the XML form: the maps' projections
// at once and their transforms at the end, the properties the writer gives,
// the values stored as read, and the extension dictionary and extended data
// under their attributes.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbRapidRTRenderSettings.h>
#include <QV/Db/DbRasterImageDef.h>
#include <QV/Db/DbRasterVariables.h>
#include <QV/Db/DbWipeoutVariables.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiGenericTexture.h>
#include <QV/Gi/GiMarbleTexture.h>
#include <QV/Gi/GiVariant.h>
#include <QV/Gi/GiWoodTexture.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbWipeoutVariablesImpl.h"
#include "Entities/DbRasterImageDefImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Objects/XDataImpl.h"
#include "Entities/DbRasterVariablesImpl.h"
#include "Rendering/DbMaterialImpl.h"
#include "Rendering/DbRapidRTRenderSettingsImpl.h"
#include "QvLogCapture.h"
#include "QvXmlFiles.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using qvtest::handleOf;
using qvtest::objectAt;
using qvtest::objectElement;
using qvtest::readXmlText;

// Wraps an object's element as a dictionary entry. Key and element are inserted as they are, so
// the key must need no XML escaping.
std::string item(const std::string& key, const std::string& element) {
  return "<Item key=\"" + key + "\">" + element + "</Item>\n";
}

// The items go into the dictionary 0xC, which is why the objects in these tests name 0xC as their
// owner.
std::string drawing(const std::string& items) {
  return qvtest::xmlDrawing("", "", objectElement("QvDbDictionary", 0xC, 0, items));
}

// Replaces the first match only. For an attribute that a parent and its nested object both carry,
// that is the parent's, since its opening tag comes first. If `from` is not found the element
// comes back unchanged, and the difference shows only in the checks of the test that uses it.
std::string with(std::string element, const std::string& from, const std::string& to) {
  const std::size_t at = element.find(from);
  if (at != std::string::npos)
    element.replace(at, from.size(), to);
  return element;
}

// The text is not escaped; it must hold no quote, ampersand or angle bracket.
std::string value(const char* name, const std::string& text) {
  return std::string("<") + name + " value=\"" + text + "\"/>";
}

// A matrix element whose diagonal is `scale` and translation x is `shift`.
std::string matrix(const char* name, double scale, double shift) {
  // Sixteen Mat elements, row by row. For scale 0.25 and shift 7, k = 0, 5 and 10 give 0.25, k = 3
  // gives 7, k = 15 gives 1 and the others give 0.
  std::string text = std::string("<") + name + ">";
  for (int k = 0; k < 16; ++k) {
    const int row = k / 4;
    const int column = k % 4;
    // The last diagonal entry stays 1 whatever the scale, so that the matrix remains an affine
    // transform.
    double entry = row == column ? (row < 3 ? scale : 1.0) : 0.0;
    if (row == 0 && column == 3)
      entry = shift;
    text += value("Mat", std::to_string(entry));
  }
  return text + "</" + name + ">";
}

// The counterpart of matrix() for comparisons. Only the scaled diagonal and the x translation are
// set; the other entries are left as the default constructor makes them, so the match depends on
// that being the identity.
QVGeMatrix3d expected(double scale, double shift) {
  QVGeMatrix3d m;
  for (int i = 0; i < 3; ++i)
    m.entry[i][i] = scale;
  m.entry[0][3] = shift;
  return m;
}

// Reads a drawing whose only item is a material with handle 0x20 under the key "M". Null means
// that the read failed or that 0x20 is not a material, so callers assert on it before using the
// result.
QVDbMaterialImpl* loadMaterial(QVDbDatabase& db, const std::string& children) {
  if (readXmlText(db, drawing(item("M", objectElement("QvDbMaterial", 0x20, 0xC, children)))) != QVDB::eOk)
    return nullptr;
  QVDbObject* material = objectAt(db, 0x20);
  // The cast serves only as a check of the class and covers a null object too; getImpl then takes
  // the object itself.
  return dynamic_cast<QVDbMaterial*>(material) != nullptr ? QVDbMaterialImpl::getImpl(material) : nullptr;
}

using M = QVDbMaterialImpl;
// The index passed to filedMap(). As the cases below show, 0 is the diffuse map, 1 specular, 2
// reflection, 3 opacity, 4 bump and 5 refraction; the arrays in MapCase follow the same order.
constexpr int kChannels = 6;

// ---------------------------------------------------------------- material maps

struct MapCase {
  const char* name;
  std::string children;
  // Expected projection of each channel, as a number; 1 is what a map has when no element gives it
  // one.
  int projections[kChannels];
  // The diagonal of each map's transform after the end.
  double scales[kChannels];
};

class XmlMaterialMaps : public ::testing::TestWithParam<MapCase> {};

// The whole read is over when the checks run, so both the projections and the transforms are in
// place. Going through each channel also shows that an element for one map leaves the others at
// projection 1 and the identity.
TEST_P(XmlMaterialMaps, ProjectionsAtOnceTransformsAtTheEnd) {
  const MapCase& c = GetParam();
  QVDbDatabase db(false, true);
  QVDbMaterialImpl* material = loadMaterial(db, c.children);
  ASSERT_NE(material, nullptr);
  for (int channel = 0; channel < kChannels; ++channel) {
    const QVGiMapper& mapper = material->filedMap(channel).mapper();
    EXPECT_EQ(mapper.projection(), c.projections[channel]) << "channel " << channel;
    // The expected shift is 0 for all the cases; a translation has its own test below.
    EXPECT_TRUE(mapper.transform().isEqualTo(expected(c.scales[channel], 0.0))) << "channel " << channel;
  }
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores. In the last case an element without a value gives projection 0, which
// differs from the 1 of a map with no element.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlMaterialMaps,
    ::testing::Values(
        MapCase{"OpacityOnly", value("OpacityMapMapperProjection", "2"), {1, 1, 1, 2, 1, 1}, {1, 1, 1, 1, 1, 1}},
        MapCase{"EachMapItsOwn",
                value("ReflectionMapMapperProjection", "1") + value("OpacityMapMapperProjection", "3") +
                    matrix("ReflectionMapMapperTransform", 2, 0) + matrix("OpacityMapMapperTransform", 3, 0),
                {1, 1, 1, 3, 1, 1},
                {1, 1, 2, 3, 1, 1}},
        // The writer gives the specular and refraction transforms too.
        MapCase{"SpecularAndRefractionTransforms",
                matrix("SpecularMapMapperTransform", 4, 0) + matrix("RefractionMapMapperTransform", 5, 0),
                {1, 1, 1, 1, 1, 1},
                {1, 4, 1, 1, 1, 5}},
        MapCase{"ProjectionWithoutValueIsZero",
                "<BumpMapMapperProjection/>" + value("DiffuseMapMapperProjection", "4") +
                    matrix("BumpMapMapperTransform", 0.5, 0),
                {4, 1, 1, 1, 0, 1},
                {1, 1, 1, 1, 0.5, 1}}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return info.param.name; });

// The shift of 7 is the fourth Mat element, row 0 and column 3. If rows and columns were swapped
// on reading it would land in the bottom row, which the pure scales of the cases above could not
// reveal.
TEST(XmlMaterial, ATransformKeepsItsTranslation) {
  QVDbDatabase db(false, true);
  QVDbMaterialImpl* material = loadMaterial(db, matrix("DiffuseMapMapperTransform", 0.25, 7));
  ASSERT_NE(material, nullptr);
  EXPECT_TRUE(material->m_diffuseMap.mapper().transform().isEqualTo(expected(0.25, 7)));
}

// ---------------------------------------------------------------- material properties

struct PropertyCase {
  const char* name;
  std::string children;
  // Looks at the loaded material. The expectations inside count for the test that is running, but
  // a failure there does not say which lambda it is in beyond its line and the test's name.
  std::function<void(const M&)> check;
};

class XmlMaterialProperties : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(XmlMaterialProperties, AsTheWriterGivesThem) {
  const PropertyCase& c = GetParam();
  QVDbDatabase db(false, true);
  QVDbMaterialImpl* material = loadMaterial(db, c.children);
  ASSERT_NE(material, nullptr);
  c.check(*material);
}

// Element names must be spelled as the writer does, and that differs from map to map:
// "ReflectionMapMapperuTiling" beside "BumpMapMapperUTiling", and "DiffuseMapMapperautoTransform"
// beside "OpacityMapMapperAutoTransform". The wide flags, 65600, are 65536 + 64, so a reader that
// kept sixteen bits would give 64. The colour word 3321888768 is 0xC6000000; its top byte names no
// colour method, so the default colour stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlMaterialProperties,
    ::testing::Values(
        PropertyCase{"NameAndDescription", value("Name", "Brick") + value("Description", "red"),
                     [](const M& m) {
                       EXPECT_EQ(m.m_name, QVDB::String(L"Brick"));
                       EXPECT_EQ(m.m_description, QVDB::String(L"red"));
                     }},
        PropertyCase{"ChannelFlagsInThirtyTwoBits", value("ChannelFlags", "-1"),
                     [](const M& m) { EXPECT_EQ(m.m_channelFlags, -1); }},
        PropertyCase{"WideChannelFlags", value("ChannelFlags", "65600"),
                     [](const M& m) { EXPECT_EQ(m.m_channelFlags, 65600); }},
        PropertyCase{"ChannelFlagsWithoutValueAreZero", "<ChannelFlags/>",
                     [](const M& m) { EXPECT_EQ(m.m_channelFlags, 0); }},
        // The writer leaves out flags of 0: without the element they are 0.
        PropertyCase{"NoChannelFlagsAreZero", "", [](const M& m) { EXPECT_EQ(m.m_channelFlags, 0); }},
        PropertyCase{"Colors",
                     value("AmbientColorMethod", "1") + value("AmbientColor", "3271557119") +
                         value("DiffuseColorFactor", "0.5") + value("SpecularColorMethod", "1") +
                         value("SpecularColorColor", "3271524352"),
                     [](const M& m) {
                       // Method 1 is the override. The colour is compared as the whole 32-bit
                       // word, method byte included: 3271557119 is 0xC2FFFFFF.
                       EXPECT_EQ(m.m_ambientColor.method(), QVGiMaterialColor::kOverride);
                       EXPECT_EQ(m.m_ambientColor.color().getRGBM(), 3271557119u);
                       // Only the factor was given for the diffuse colour, so its method remains
                       // the inherited one.
                       EXPECT_EQ(m.m_diffuseColor.method(), QVGiMaterialColor::kInherit);
                       EXPECT_EQ(m.m_diffuseColor.factor(), 0.5);
                       EXPECT_EQ(m.m_specularColor.color().getRGBM(), 3271524352u);
                     }},
        PropertyCase{"AColorWordOfNoMethodLeavesTheColor", value("DiffuseColor", "3321888768"),
                     [](const M& m) { EXPECT_EQ(m.m_diffuseColor.color(), QVGiMaterialColor().color()); }},
        PropertyCase{"MapSourcesAndMappers",
                     value("DiffuseMapSourceFileName", "a.png") + value("BumpMapBlendFactor", "0.55") +
                         value("SpecularMapSource", "0") + value("RefractionMapSource", "1") +
                         value("ReflectionMapMapperuTiling", "2") + value("BumpMapMapperUTiling", "3") +
                         value("DiffuseMapMapperautoTransform", "2") + value("OpacityMapMapperAutoTransform", "4"),
                     [](const M& m) {
                       EXPECT_EQ(std::wstring(m.m_diffuseMap.sourceFileName()), L"a.png");
                       EXPECT_EQ(m.m_bumpMap.blendFactor(), 0.55);
                       // Source 0 is the scene and 1 a file. They are given for two different
                       // maps, so a value stored in the wrong map shows.
                       EXPECT_EQ(m.m_specularMap.source(), QVGiMaterialMap::kScene);
                       EXPECT_EQ(m.m_refractionMap.source(), QVGiMaterialMap::kFile);
                       // Tiling 2 is crop and 3 is clamp; each is read from a different spelling
                       // of the element's name.
                       EXPECT_EQ(m.m_reflectionMap.mapper().uTiling(), QVGiMapper::kCrop);
                       EXPECT_EQ(m.m_bumpMap.mapper().uTiling(), QVGiMapper::kClamp);
                       // The automatic transforms are bits, here 2 for the object and 4 for the
                       // model.
                       EXPECT_EQ(m.m_diffuseMap.mapper().autoTransform(), QVGiMapper::kObject);
                       EXPECT_EQ(m.m_opacityMap.mapper().autoTransform(), QVGiMapper::kModel);
                       // The transform set at the end keeps what was read before.
                       EXPECT_EQ(m.m_bumpMap.mapper().uTiling(), QVGiMapper::kClamp);
                     }},
        PropertyCase{"Scalars",
                     value("SpecularGloss", "0.85") + value("OpacityPercent", "0.25") +
                         value("RefractionIndex", "1.5") + value("Translucence", "0.1") +
                         value("SelfIllumination", "0.2") + value("Reflectivity", "0.3") +
                         value("IlluminationModel", "1") + value("Mode", "2"),
                     [](const M& m) {
                       // Exact comparison holds because the text and the literal are the same
                       // decimal and give the same double.
                       EXPECT_EQ(m.m_specularGloss, 0.85);
                       EXPECT_EQ(m.m_opacityPercent, 0.25);
                       EXPECT_EQ(m.m_refractionIndex, 1.5);
                       EXPECT_EQ(m.m_translucence, 0.1);
                       EXPECT_EQ(m.m_selfIllumination, 0.2);
                       EXPECT_EQ(m.m_reflectivity, 0.3);
                       EXPECT_EQ(m.m_illuminationModel, 1);
                       EXPECT_EQ(m.m_mode, 2);
                     }}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- procedural textures

TEST(XmlMaterial, AWoodTextureOfTheDiffuseMap) {
  // The texture's own elements carry no map name; they belong to the texture that the Wood element
  // began. Color2Method is left out on purpose, to show that the second colour keeps the inherited
  // method while its factor is read.
  const std::string children = value("DiffuseMapSource", "2") + value("Wood", "0") + value("Color1Method", "1") +
                               value("Color1Factor", "0.5") + value("Color1Color", "3271524352") +
                               value("Color2Factor", "0.25") + value("RadialNoise", "0.1") +
                               value("AxialNoise", "0.2") + value("GrainThickness", "0.3");
  QVDbDatabase db(false, true);
  QVDbMaterialImpl* material = loadMaterial(db, children);
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->m_diffuseMap.source(), QVGiMaterialMap::kProcedural);
  // texture() gives the base class, so the cast is what proves that a wood texture was made and
  // not some other kind.
  const auto* wood = dynamic_cast<const QVGiWoodTexture*>(material->m_diffuseMap.texture());
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->color1().method(), QVGiMaterialColor::kOverride);
  EXPECT_EQ(wood->color1().factor(), 0.5);
  EXPECT_EQ(wood->color1().color().getRGBM(), 3271524352u);
  EXPECT_EQ(wood->color2().method(), QVGiMaterialColor::kInherit);
  EXPECT_EQ(wood->color2().factor(), 0.25);
  EXPECT_EQ(wood->radialNoise(), 0.1);
  EXPECT_EQ(wood->axialNoise(), 0.2);
  EXPECT_EQ(wood->grainThickness(), 0.3);
}

// The writer leaves out values of 0: a bare texture has them all 0.
TEST(XmlMaterial, AMarbleTextureWithoutValuesHasTheWritersZeros) {
  QVDbDatabase db(false, true);
  // No DiffuseMapSource is given: the Marble element alone is enough for the diffuse map to have
  // its texture. VeinWidth is the one value present, so it shows that the zeros below do not come
  // from elements being ignored.
  QVDbMaterialImpl* material = loadMaterial(db, value("Marble", "1") + value("VeinWidth", "2"));
  ASSERT_NE(material, nullptr);
  const auto* marble = dynamic_cast<const QVGiMarbleTexture*>(material->m_diffuseMap.texture());
  ASSERT_NE(marble, nullptr);
  EXPECT_EQ(marble->stoneColor().factor(), 0.0);
  EXPECT_EQ(marble->veinColor().factor(), 0.0);
  EXPECT_EQ(marble->veinSpacing(), 0.0);
  EXPECT_EQ(marble->veinWidth(), 2.0);
}

// The element of `handle` in the root file's text, as written.
std::string elementText(const std::string& text, std::uint64_t handle) {
  // The leading space keeps the search from matching an attribute whose name merely ends in
  // "handle". The longest text is 11 characters, 16 hexadecimal digits and a quote, 28 in all, so
  // 40 bytes are enough with the terminator. The digits are upper case and must match the
  // writer's.
  char attribute[40];
  std::snprintf(attribute, sizeof attribute, " handle=\"0x%llX\"", static_cast<unsigned long long>(handle));
  // The first match counts, so the object's element has to come before any element that refers to
  // it with the same attribute.
  const std::size_t at = text.find(attribute);
  if (at == std::string::npos)
    return std::string();
  // Goes back from the attribute to the opening bracket and takes the name up to the first space.
  // The text returned runs up to the first closing tag of that name, without the tag itself. An
  // element closed by "/>" has none and may give an empty string.
  const std::size_t start = text.rfind('<', at);
  const std::string name = text.substr(start + 1, text.find(' ', start) - start - 1);
  const std::size_t end = text.find("</" + name + ">", at);
  return end == std::string::npos ? std::string() : text.substr(start, end - start);
}

// What the writer leaves out at its defaults comes back as it was: the
// dump of a material read back is the first dump's very text.
TEST(XmlMaterial, ADumpedMaterialReadBackDumpsTheSame) {
  qvtest::registerObjectClasses();
  // These options are not tied to a database; they hold for both dumps and are changed again after
  // the second.
  qvtest::loadOptions("<config><svgExport enable=\"false\"/></config>");
  const qvtest::TempDir dir;
  std::uint64_t handles[4] = {};
  std::string first;
  std::string root;
  {
    // The block ends the source database before the dump is read, so only the file and the text
    // kept in `first` carry over.
    QVDbDatabase db;
    auto* materials = dynamic_cast<QVDbDictionary*>(
        QVDbDatabaseImpl::getImpl(&db)->header().m_MaterialDictionaryId.openObject(QVDB::kForWrite));
    ASSERT_NE(materials, nullptr);
    for (int k = 0; k < 4; ++k) {
      // The dictionary takes over the new material, so nothing here deletes it. The handle is read
      // after setAt, once the material has its place in the database.
      auto* material = new QVDbMaterial;
      materials->setAt((L"Q" + std::to_wstring(k)).c_str(), material);
      handles[k] = handleOf(material->objectId());
      M& m = *QVDbMaterialImpl::getImpl(material);
      // Material 0 has flags and gloss of 0, the values that may be left out of the dump; the
      // others have 0x41 and a gloss of 0.25, 0.5 and 0.75.
      m.m_channelFlags = k == 0 ? 0 : 0x41;
      m.m_specularGloss = 0.25 * k;
      m.m_ambientColor.setMethod(QVGiMaterialColor::kOverride);
      for (int channel = 0; channel < kChannels; ++channel) {
        QVGiMapper mapper;
        // The sum modulo 5 keeps the projection within 0 to 4 and moves it on by one for each
        // material: channel 5 has 0 in material 0 and 3 in material 3.
        mapper.setProjection(static_cast<QVGiMapper::Projection>((channel + k) % 5));
        // Scales run from 0.5 for channel 0 to 5.5 for channel 5, so no two maps of a material
        // share a transform and a mix-up between maps would change the dump.
        mapper.setTransform(expected(0.5 + channel, k));
        m.filedMap(channel).setMapper(mapper);
      }
      if (k == 1) {
        // Only the second colour's factor and the axial noise are set; the rest stays at the
        // texture's defaults, which have to survive the round trip as well.
        QVGiWoodTexture wood;
        QVGiMaterialColor color;
        color.setFactor(0.75);
        wood.setColor2(color);
        wood.setAxialNoise(0.5);
        m.m_diffuseMap.setTexture(&wood);
      } else if (k == 2) {
        QVGiMarbleTexture marble;
        marble.setVeinWidth(0.125);
        m.m_diffuseMap.setTexture(&marble);
      } else if (k == 3) {
        // Nested tables, one of them empty, and every kind of value.
        QVGiVariant inner;
        inner.setElem(L"c", QVGiVariant(1.5));
        QVCmEntityColor color;
        color.setRGB(10, 20, 30);
        inner.setElem(L"col", QVGiVariant(color));
        QVGiVariant empty;
        // Adding an element and deleting it again leaves a table with nothing in it, as opposed to
        // a new variant that never was a table. The dump is checked for it at the end.
        empty.setElem(L"gone", QVGiVariant(true));
        empty.deleteElem(L"gone");
        QVGiVariant definition;
        definition.setElem(L"a", QVGiVariant(true));
        // The tables stand between plain values, so the reader has to find the end of "t" before
        // "b" and the end of "e" before "s"; otherwise these values would land inside the table
        // before them.
        definition.setElem(L"t", inner);
        definition.setElem(L"b", QVGiVariant(3));
        definition.setElem(L"e", empty);
        definition.setElem(L"s", QVGiVariant(L"x"));
        QVGiGenericTexture generic;
        generic.setDefinition(definition);
        m.m_diffuseMap.setTexture(&generic);
      }
    }
    root = qvtest::writeDump(db, dir.path() + "/d1").root();
    first = qvtest::readFile(root);
  }
  QVDbDatabase loaded(false, true);
  // The path is widened character by character, which holds for ASCII paths only. The lambda after
  // the assertion runs only when the read fails, and then adds the logged lines to the message.
  ASSERT_EQ(loaded.ReadFile(std::wstring(root.begin(), root.end()).c_str()), QVDB::eOk) << [] {
    std::string lines;
    for (const std::string& line : qvtest::loggedLines())
      lines += line + "\n";
    return lines;
  }();
  // The second dump has its own directory, so its files do not mix with those of the first.
  const std::string second = qvtest::readFile(qvtest::writeDump(loaded, dir.path() + "/d2").root());
  // Done before the comparisons, because a failing assertion in the loop leaves the test at once
  // and would skip it.
  qvtest::loadOptions("<config><svgExport enable=\"true\"/></config>");
  // Only the materials' elements are compared, not the whole files. They are found by handle in
  // both texts, so the handles have to come through the read unchanged too.
  for (std::uint64_t handle : handles) {
    const std::string element = elementText(first, handle);
    ASSERT_FALSE(element.empty()) << handle;
    EXPECT_EQ(elementText(second, handle), element);
  }
  // Equal dumps could both lack the textures; these lines make sure that the first one had them.
  EXPECT_NE(elementText(first, handles[1]).find("<Wood "), std::string::npos);
  EXPECT_NE(elementText(first, handles[2]).find("<Marble "), std::string::npos);
  EXPECT_NE(elementText(first, handles[3]).find("<GenericTextureVariantTable value=\"e\"/>"), std::string::npos);
}

// A generic texture's colour: the writer's red-green-blue word, and the whole
// word with its colour method that earlier dumps carry, give the same colour.
TEST(XmlMaterial, AGenericColourReadsFromEitherWordForm) {
  // Both words hold red 0x0A, green 0x14 and blue 0x1E: 10 * 65536 + 20 * 256 + 30 = 660510. The
  // second has the method byte 0xC2 above them.
  for (const char* word : {"660510" /* 0x0A141E */, "3255440414" /* 0xC20A141E */}) {
    SCOPED_TRACE(word);
    const std::string children = value("Generic", "2") + value("GenericTextureVariantTable", "col") +
                                 value("ColorIndex", "256") + value("Color", word) + value("Unknown", "0") +
                                 value("Unknown", "0");
    QVDbDatabase db(false, true);
    QVDbMaterialImpl* material = loadMaterial(db, children);
    ASSERT_NE(material, nullptr);
    const auto* generic = dynamic_cast<const QVGiGenericTexture*>(material->m_diffuseMap.texture());
    ASSERT_NE(generic, nullptr);
    QVDB::String name;
    QVGiVariant element;
    // The colour is the first element of the definition, so it is fetched by position and the name
    // is not looked at.
    ASSERT_TRUE(generic->definition().getElemAt(0, name, element));
    ASSERT_EQ(element.type(), QVGiVariant::kColor);
    const QVCmEntityColor color = element.asColor();
    // The short word carries no method, so the reader has to supply it; without that the two forms
    // would give different colours.
    EXPECT_EQ(color.colorMethod(), QVCmEntityColor::kByColor);
    EXPECT_EQ(color.red(), 0x0A);
    EXPECT_EQ(color.green(), 0x14);
    EXPECT_EQ(color.blue(), 0x1E);
  }
}

// A damaged run of names nests no deeper than 32 tables, however long.
TEST(XmlMaterial, AGenericDefinitionNestsBoundedly) {
  std::string children = value("Generic", "2");
  // Each name opens a table inside the one before it, since no value or end comes between them.
  // The boolean after the loop gives the innermost table something to hold.
  for (int k = 0; k < 20000; ++k)
    children += value("GenericTextureVariantTable", "n" + std::to_string(k));
  children += value("GenericTextureVariantBool", "1");
  QVDbDatabase db(false, true);
  QVDbMaterialImpl* material = loadMaterial(db, children);
  ASSERT_NE(material, nullptr);
  const auto* generic = dynamic_cast<const QVGiGenericTexture*>(material->m_diffuseMap.texture());
  ASSERT_NE(generic, nullptr);
  int depth = 0;
  QVGiVariant level = generic->definition();
  // Follows the first element of each table down. The loop also stops at an empty table, so the
  // type check after it is needed to show that the boolean was reached.
  while (level.type() == QVGiVariant::kTable && level.getElemCount() > 0) {
    QVDB::String name;
    QVGiVariant inner;
    ASSERT_TRUE(level.getElemAt(0, name, inner));
    level = inner;
    ++depth;
  }
  // The definition itself counts as the first table: 31 steps lead to the 32nd, and one more to
  // the boolean in it.
  EXPECT_EQ(depth, 32);
  EXPECT_EQ(level.type(), QVGiVariant::kBoolean);
}

TEST(XmlMaterial, IsEnteredUnderItsKeyWithItsExtensionDictionary) {
  // The extension dictionary is nested in the material and names it, 0x20, as owner. The
  // replacement changes the material's attribute and leaves the inner dictionary's own
  // "noXDictionary" at 1.
  const std::string material =
      with(objectElement("QvDbMaterial", 0x20, 0xC, objectElement("QvDbDictionary", 0x30, 0x20, "")),
           "noXDictionary=\"1\"", "noXDictionary=\"0\"");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("Global", material))), QVDB::eOk);
  ASSERT_NE(objectAt(db, 0x20), nullptr);
  EXPECT_EQ(handleOf(objectAt(db, 0x20)->ownerId()), 0xCu);
  EXPECT_EQ(handleOf(objectAt(db, 0x20)->extensionDictionary()), 0x30u);
  // The material has no Name element, so its name can only come from the key of its item.
  EXPECT_EQ(QVDbMaterialImpl::getImpl(objectAt(db, 0x20))->name(), QVDB::String(L"Global"));
}

// ---------------------------------------------------------------- render settings

QVDbRapidRTRenderSettingsImpl* loadRenderSettings(QVDbDatabase& db, const std::string& element) {
  // Unlike loadMaterial this takes the whole element, which has to have the handle 0x20. Null
  // means a failed read, no object there or another class.
  if (readXmlText(db, drawing(item("R", element))) != QVDB::eOk)
    return nullptr;
  auto* settings = dynamic_cast<QVDbRapidRTRenderSettings*>(objectAt(db, 0x20));
  return settings != nullptr ? QVDbRapidRTRenderSettingsImpl::getImpl(settings) : nullptr;
}

TEST(XmlRapidRTRenderSettings, ValuesAreStoredAsRead) {
  // The values differ between neighbouring fields, such as 3 for ClassVersion and 5 for
  // RTClassVersion, so that one stored in the other's place is noticed.
  const std::string children =
      value("ClassVersion", "3") + value("Name", "Draft") + value("Description", "d") + value("DisplayIndex", "4") +
      value("MaterialsEnabled", "0") + value("TextureSampling", "0") + value("BackFacesEnabled", "0") +
      value("ShadowsEnabled", "0") + value("PreviewImageFileName", "p.png") + value("Predefined", "1") +
      value("RTClassVersion", "5") + value("RenderTarget", "3") + value("RenderLevel", "7") +
      value("RenderTime", "9") + value("LightingModel", "2") + value("FilterType", "4") +
      value("FilterWidth", "2.5") + value("FilterHeight", "3.5");
  QVDbDatabase db(false, true);
  QVDbRapidRTRenderSettingsImpl* s =
      loadRenderSettings(db, objectElement("QvDbRapidRTRenderSettings", 0x20, 0xC, children));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->m_classVersion, 3);
  EXPECT_EQ(s->m_name, QVDB::String(L"Draft"));
  EXPECT_EQ(s->m_description, QVDB::String(L"d"));
  EXPECT_EQ(s->m_displayIndex, 4);
  EXPECT_FALSE(s->m_materialsEnabled);
  EXPECT_FALSE(s->m_textureSampling);
  EXPECT_FALSE(s->m_backFacesEnabled);
  EXPECT_FALSE(s->m_shadowsEnabled);
  EXPECT_EQ(s->m_previewImageFileName, QVDB::String(L"p.png"));
  EXPECT_TRUE(s->m_isPredefined);
  EXPECT_EQ(s->m_rtClassVersion, 5);
  // Beyond what the public setter takes, stored all the same.
  EXPECT_EQ(static_cast<int>(s->m_renderTarget), 3);
  EXPECT_EQ(s->m_renderLevel, 7);
  EXPECT_EQ(s->m_renderTime, 9);
  EXPECT_EQ(static_cast<int>(s->m_lightingModel), 2);
  EXPECT_EQ(static_cast<int>(s->m_filterType), 4);
  // 2.5 and 3.5 have exact float values, so storing them in single precision loses nothing and
  // plain equality works.
  EXPECT_EQ(s->m_filterWidth, 2.5f);
  EXPECT_EQ(s->m_filterHeight, 3.5f);
  EXPECT_EQ(handleOf(objectAt(db, 0x20)->ownerId()), 0xCu);
}

TEST(XmlRapidRTRenderSettings, EnumerationsWithoutValueAreZeroNumbersKeepTheirs) {
  const std::string children = "<LightingModel/><RenderTarget/><FilterType/><RenderLevel/><RenderTime/>";
  QVDbDatabase db(false, true);
  QVDbRapidRTRenderSettingsImpl* s =
      loadRenderSettings(db, objectElement("QvDbRapidRTRenderSettings", 0x20, 0xC, children));
  ASSERT_NE(s, nullptr);
  // The level and time are compared with a newly made object and not with fixed numbers, so the
  // test still holds if the defaults change.
  const QVDbRapidRTRenderSettingsImpl fresh;
  EXPECT_EQ(static_cast<int>(s->m_lightingModel), 0);
  EXPECT_EQ(static_cast<int>(s->m_renderTarget), 0);
  EXPECT_EQ(static_cast<int>(s->m_filterType), 0);
  EXPECT_EQ(s->m_renderLevel, fresh.m_renderLevel);
  EXPECT_EQ(s->m_renderTime, fresh.m_renderTime);
}

// As every dictionary item, the settings and the wipeout variables take an
// extension dictionary.
TEST(XmlRapidRTRenderSettings, TakeAnExtensionDictionaryAsEveryItem) {
  // Each object has a nested dictionary of its own, 0x30 in 0x20 and 0x31 in 0x21, and announces
  // it by "noXDictionary" of 0. Both are read from one drawing, so a dictionary attached to the
  // wrong object would show.
  const std::string settings =
      with(objectElement("QvDbRapidRTRenderSettings", 0x20, 0xC, objectElement("QvDbDictionary", 0x30, 0x20, "")),
           "noXDictionary=\"1\"", "noXDictionary=\"0\"");
  const std::string wipeout =
      with(objectElement("QvDbWipeoutVariables", 0x21, 0xC,
                         objectElement("QvDbDictionary", 0x31, 0x21, "") + value("ShowFrame", "0")),
           "noXDictionary=\"1\"", "noXDictionary=\"0\"");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("R", settings) + item("ACAD_WIPEOUT_VARS", wipeout))), QVDB::eOk);
  ASSERT_NE(objectAt(db, 0x20), nullptr);
  ASSERT_NE(objectAt(db, 0x21), nullptr);
  EXPECT_EQ(handleOf(objectAt(db, 0x20)->extensionDictionary()), 0x30u);
  EXPECT_EQ(handleOf(objectAt(db, 0x21)->extensionDictionary()), 0x31u);
  auto* variables = dynamic_cast<QVDbWipeoutVariables*>(objectAt(db, 0x21));
  ASSERT_NE(variables, nullptr);
  // ShowFrame comes after the nested dictionary, so this also shows that reading goes on with the
  // owner's values once the dictionary has ended.
  EXPECT_EQ(QVDbWipeoutVariablesImpl::getImpl(variables)->m_showFrame, 0);
}

TEST(XmlWipeoutVariables, TakeExtendedDataAsEveryItem) {
  // Data is base64 text, and Size counts the decoded bytes: 3 for "ABC", not the four characters
  // written here.
  const std::string xdata =
      "<XData><XItem><AppId handle=\"0x12\"/><Size value=\"3\"/><Data><![CDATA[QUJD]]></Data></XItem></XData>";
  // The extended data is announced by the attribute, as the extension dictionary is; the
  // replacement touches only the first "hasXdata", that of the wipeout variables.
  const std::string wipeout = with(objectElement("QvDbWipeoutVariables", 0x21, 0xC, xdata + value("ShowFrame", "2")),
                                   "hasXdata=\"0\"", "hasXdata=\"1\"");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("ACAD_WIPEOUT_VARS", wipeout))), QVDB::eOk);
  ASSERT_NE(objectAt(db, 0x21), nullptr);
  const QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(objectAt(db, 0x21));
  ASSERT_NE(impl->xDataStore(), nullptr);
  // nextItem takes the position to read from; 0 is the start, where the single item is.
  unsigned position = 0;
  QVXDataImpl::Item xitem;
  ASSERT_TRUE(impl->xDataStore()->nextItem(position, xitem));
  EXPECT_EQ(handleOf(xitem.m_appId), 0x12u);
  // The string is built from the pointer and the size, since binary data need not end in a null
  // character.
  EXPECT_EQ(std::string(xitem.m_pData, xitem.m_pData + xitem.m_nSize), "ABC");
  EXPECT_EQ(QVDbWipeoutVariablesImpl::getImpl(objectAt(db, 0x21))->m_showFrame, 2);
}

// ---------------------------------------------------------------- raster objects

TEST(XmlRasterImageDef, ValuesAreStoredTheActiveNameFollowsAndNoImageIsRead) {
  // The doubled backslash is C++ escaping; the XML holds ".\missing.jpg". ImageLoaded is 1
  // although the file name stands for an image that is not there, so the stored flag can be told
  // from an image actually read.
  const std::string children = value("ClassVersion", "1") + value("FilePath", ".\\missing.jpg") +
                               "<Size x=\"1000\" y=\"667\"/><PixelSize x=\"0.25\" y=\"0.5\"/>" +
                               value("ImageLoaded", "1") + value("ResolutionUnits", "5");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("IMG", objectElement("QvDbRasterImageDef", 0x20, 0xC, children)))),
            QVDB::eOk);
  auto* definition = dynamic_cast<QVDbRasterImageDef*>(objectAt(db, 0x20));
  ASSERT_NE(definition, nullptr);
  const QVDbRasterImageDefImpl* d = QVDbRasterImageDefImpl::getImpl(definition);
  EXPECT_EQ(d->m_classVersion, 1);
  EXPECT_EQ(d->storedFileName(), QVDB::String(L".\\missing.jpg"));
  // The active name follows the stored one, so that the image is found.
  EXPECT_EQ(d->sourceFileName(), QVDB::String(L".\\missing.jpg"));
  EXPECT_EQ(d->m_size, QVGeVector2d(1000, 667));
  EXPECT_EQ(d->m_pixelSize, QVGeVector2d(0.25, 0.5));
  // The flag is kept as read, while getImage() below still gives null: one does not follow from
  // the other.
  EXPECT_TRUE(d->m_loaded);
  EXPECT_EQ(d->m_resolutionUnits, 5);
  EXPECT_EQ(d->getImage(), nullptr);
}

TEST(XmlRasterVariables, ValuesAndAnExtensionDictionaryOnlyWhenAnnounced) {
  // The dictionary stands before the values, so the checks on them also show that skipping it ends
  // at the right place and loses none of what follows. Here "noXDictionary" is left at 1, in
  // contrast to the tests above.
  const std::string children = objectElement("QvDbDictionary", 0x30, 0x20, "") + value("ClassVersion", "2") +
                               value("DisplayFrame", "0") + value("DisplayQuality", "-1") + value("Units", "5");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("ACAD_IMAGE_VARS", objectElement("QvDbRasterVariables", 0x20, 0xC, children)))),
            QVDB::eOk);
  auto* variables = dynamic_cast<QVDbRasterVariables*>(objectAt(db, 0x20));
  ASSERT_NE(variables, nullptr);
  const QVDbRasterVariablesImpl* v = QVDbRasterVariablesImpl::getImpl(variables);
  EXPECT_EQ(v->m_classVersion, 2);
  EXPECT_EQ(v->m_imageFrame, 0);
  EXPECT_EQ(v->m_imageQuality, -1);
  // The Units element is stored in m_userScale.
  EXPECT_EQ(v->m_userScale, 5);
  // "noXDictionary" is true: the dictionary is swallowed.
  EXPECT_TRUE(objectAt(db, 0x20)->extensionDictionary().isNull());
  // The skipped dictionary leaves no object in the database either, not merely no link from its
  // owner.
  EXPECT_EQ(objectAt(db, 0x30), nullptr);
}

}  // namespace
