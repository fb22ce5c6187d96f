// Materials: the defaults of a new material, its name as the key of its
// dictionary, the working diffuse and specular channels, and the operations
// that are not implemented.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Gi/GiMaterialColor.h>
#include <QV/Gi/GiMaterialMap.h>

#include "Rendering/DbMaterialImpl.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Returns the message of the exception, or a fixed text if none came, so that a call that wrongly
// succeeds shows up in the comparison. An exception not derived from std::exception passes through
// to GoogleTest.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

class Materials : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

TEST_F(Materials, ANewMaterialHasTheDefaults) {
  QVDbMaterial material;
  const QVDbMaterialImpl* data = QVDbMaterialImpl::getImpl(&material);
  EXPECT_TRUE(data->m_name.isEmpty());
  EXPECT_TRUE(data->m_description.isEmpty());
  EXPECT_EQ(data->m_specularGloss, 0.5);
  EXPECT_EQ(data->m_opacityPercent, 1.0);
  EXPECT_EQ(data->m_refractionIndex, 1.0);
  for (double scale : {data->m_colorBleedScale, data->m_indirectBumpScale, data->m_reflectanceScale,
                       data->m_transmittanceScale})
    EXPECT_EQ(scale, 100.0);
  EXPECT_TRUE(data->m_twoSided);
  EXPECT_EQ(data->m_globalIllumination, 3);
  EXPECT_EQ(data->m_finalGather, 3);
  EXPECT_EQ(data->m_channelFlags, 127);
  EXPECT_EQ(data->m_luminance, 0.0);
  EXPECT_EQ(data->m_mode, 0);
  // The two refraction maps are checked apart because they start with the scene as their source,
  // while the maps in this list start with a file.
  for (const QVGiMaterialMap* map : {&data->m_diffuseMap, &data->m_specularMap, &data->m_reflectionMap,
                                     &data->m_opacityMap, &data->m_bumpMap, &data->m_diffuseWorkingMap})
    EXPECT_EQ(map->source(), QVGiMaterialMap::kFile);
  EXPECT_EQ(data->m_refractionMap.source(), QVGiMaterialMap::kScene);
  EXPECT_EQ(data->m_refractionWorkingMap.source(), QVGiMaterialMap::kScene);
}

TEST_F(Materials, TheNameIsTheKeyOfTheDictionaryThatHoldsIt) {
  // No dictionary holds this material, so its name can come only from its own field.
  QVDbMaterial loose;
  EXPECT_EQ(loose.setName(L"Loose"), QVDB::eOk);
  EXPECT_EQ(QVDbMaterialImpl::getImpl(&loose)->name(), QVDB::String(L"Loose"));

  QVDbDatabase db(true, false);
  // Opened for writing because it is renamed below. Despite the plural, the variable is a single
  // material, the one the database keeps for ByLayer.
  auto* materials = db.byLayerMaterial().openObject<QVDbMaterial>(QVDB::kForWrite);
  ASSERT_NE(materials, nullptr);
  const QVDbMaterialImpl* data = QVDbMaterialImpl::getImpl(materials);
  EXPECT_EQ(data->name(), QVDB::String(L"ByLayer"));
  EXPECT_EQ(materials->setName(L"Layered"), QVDB::eOk);
  EXPECT_EQ(data->name(), QVDB::String(L"Layered"));
  auto* dictionary = materials->ownerId().openObject<QVDbDictionary>();
  ASSERT_NE(dictionary, nullptr);
  // Renaming moves the entry: the new key is there and the old one is gone, so the dictionary does
  // not end up with two keys for one material.
  EXPECT_TRUE(dictionary->has(L"Layered"));
  EXPECT_FALSE(dictionary->has(L"ByLayer"));
  // An empty key is refused; the stored name changes all the same.
  EXPECT_EQ(materials->setName(L""), QVDB::eInvalidKey);
  // The two names now differ. For a material in a dictionary name() gives the key, which the
  // refused call left at "Layered", while the field m_name has already been emptied.
  EXPECT_EQ(data->name(), QVDB::String(L"Layered"));
  EXPECT_TRUE(data->m_name.isEmpty());
}

TEST_F(Materials, WorkingChannelsLeaveTheFiledMapsAlone) {
  QVDbMaterial material;
  QVGiMaterialColor color;
  color.setMethod(QVGiMaterialColor::kOverride);
  color.setFactor(0.25);
  QVGiMaterialMap map;
  map.setBlendFactor(0.5);
  // The map goes in with blend factor 0.5 and comes back so from diffuse(), but the filed
  // m_diffuseMap still has its default 1.0. The working values are kept apart from those that
  // filing writes.
  material.setDiffuse(color, map);
  QVGiMaterialColor diffuse;
  QVGiMaterialMap diffuseMap;
  material.diffuse(diffuse, diffuseMap);
  EXPECT_EQ(diffuse.method(), QVGiMaterialColor::kOverride);
  EXPECT_EQ(diffuse.factor(), 0.25);
  EXPECT_EQ(diffuseMap.blendFactor(), 0.5);
  EXPECT_EQ(QVDbMaterialImpl::getImpl(&material)->m_diffuseMap.blendFactor(), 1.0);

  // The specular channel follows the same rule and carries a gloss value as well.
  material.setSpecular(color, map, 0.75);
  QVGiMaterialColor specular;
  QVGiMaterialMap specularMap;
  double gloss = 0;
  material.specular(specular, specularMap, gloss);
  EXPECT_EQ(specular.factor(), 0.25);
  EXPECT_EQ(specularMap.blendFactor(), 0.5);
  EXPECT_EQ(gloss, 0.75);
  EXPECT_EQ(QVDbMaterialImpl::getImpl(&material)->m_specularMap.blendFactor(), 1.0);
  // The ambient colour differs from the two channels above: the setter changes the filed field
  // directly.
  material.setAmbient(color);
  EXPECT_EQ(QVDbMaterialImpl::getImpl(&material)->m_ambientColor.factor(), 0.25);
  EXPECT_EQ(material.queryX(QVDbMaterial::desc()), &material);
}

// The public name() is among these, although the implementation's name() works; code that needs
// the name has to ask the implementation object.
TEST_F(Materials, OperationsWithoutDataFailAsNotImplemented) {
  QVDbMaterial material;
  QVGiMaterialColor color;
  QVGiMaterialMap map;
  double value = 0;
  const struct {
    // The expected message is built from this text, so it must be spelled exactly like the
    // operation that the case calls.
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"ambient", [&] { material.ambient(color); }},
      {"name", [&] { material.name(); }},
      {"opacity", [&] { material.opacity(value, map); }},
      {"setTranslucence", [&] { material.setTranslucence(0.5); }},
      {"twoSided", [&] { material.twoSided(); }},
      {"isRenamable", [&] { material.isRenamable(); }},
  };
  for (const auto& c : cases)
    EXPECT_EQ(thrownText(c.run), std::string("The method or operation '") + c.name + "' is not implemented.");
}

}  // namespace
