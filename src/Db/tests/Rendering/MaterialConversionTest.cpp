// The load conversion of materials: the carry-over record of older files,
// the advanced values, the tilings and the channel records of other writers
// are taken into the material and removed; records of other applications
// stay; the working maps follow the filed maps.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Gi/GiWoodTexture.h>

#include "Rendering/DbMaterialImpl.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// One version on each side of the limit for the carry-over record: with the first the record is
// taken in and removed, with the second it is left alone.
constexpr auto kR2004 = static_cast<QVDB::AcDbDwgVersion>(25);
constexpr auto kR2007 = static_cast<QVDB::AcDbDwgVersion>(27);

class MaterialConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    owned = std::make_unique<QVDbDatabase>(true, false);
    material = db().byLayerMaterial().openObject<QVDbMaterial>(QVDB::kForWrite);
    ASSERT_NE(material, nullptr);
    // Each test starts with an empty extension dictionary; a test that adds no records sees the
    // conversion drop it again.
    ASSERT_EQ(material->createExtensionDictionary(), QVDB::eOk);
  }

  // A record of the extension dictionary with the chain `fill` builds.
  void addRecord(const wchar_t* key, const std::function<void(qvtest::ChainBuilder&)>& fill) {
    QVDbXrecord* record = material->createXrecord(key, QVDB::kDrcIgnore);
    ASSERT_NE(record, nullptr);
    qvtest::ChainBuilder chain;
    fill(chain);
    ASSERT_EQ(record->setFromRbChain(*chain.chain(), &db()), QVDB::eOk);
  }

  bool holds(const wchar_t* key) {
    // A dictionary that cannot be opened counts as not holding the key, so a false result also
    // covers the case where the conversion removed the whole dictionary.
    auto* dictionary = material->extensionDictionary().openObject<QVDbDictionary>();
    return dictionary != nullptr && dictionary->has(key);
  }

  QVDbMaterialImpl& data() { return *QVDbMaterialImpl::getImpl(material); }

  // The carry-over section with the six map sources given.
  static void carryOver(qvtest::ChainBuilder& chain, short diffuseSource = 1) {
    // The order matters as much as the codes: 149 comes twice, first for the self-illumination 0.2
    // and then for the reflectivity 0.1, and just the position tells them apart.
    chain.int16(280, 1)
        .text(102, L"MATERIAL")
        .real(148, 0.3)
        .real(149, 0.2)
        .real(149, 0.1)
        .int32(93, 1)
        .int32(94, 3)
        .int16(282, 1)
        .int16(72, diffuseSource);
    // Source 2 needs the texture values right behind it, before the sources of the other maps. The
    // colour 0xC2FF0000 has 0xFF as its red byte; the cast is there because the constant exceeds
    // the range of a signed int.
    if (diffuseSource == 2)
      chain.int16(277, 0).int16(278, 1).real(140, 0.5).int32(95, static_cast<int>(0xC2FF0000)).real(144, 0.75);
    chain.int16(77, 1).int16(171, 1).int16(175, 1).int16(179, 1).int16(273, 0);
  }

  QVDbDatabase& db() { return *owned; }

  std::unique_ptr<QVDbDatabase> owned;
  // Plain pointer to the by-layer material of the database above, which these tests never delete.
  QVDbMaterial* material = nullptr;
};

TEST_F(MaterialConversion, AnOlderFilesCarryOverRecordGivesTheLaterValues) {
  addRecord(L"ACAD_XREC_ROUNDTRIP", [](qvtest::ChainBuilder& chain) { carryOver(chain); });
  material->convertOnLoad(QVDB::kDwg, kR2004);
  EXPECT_EQ(data().m_translucence, 0.3);
  EXPECT_EQ(data().m_selfIllumination, 0.2);
  EXPECT_EQ(data().m_reflectivity, 0.1);
  EXPECT_EQ(data().m_illuminationModel, 1);
  // Differs from the default of 127, so the value must come from the record.
  EXPECT_EQ(data().m_channelFlags, 3);
  EXPECT_EQ(data().m_mode, 1);
  // The section may end without its closing item: read to its end all the same.
  EXPECT_TRUE(material->extensionDictionary().isNull() || !holds(L"ACAD_XREC_ROUNDTRIP"));
}

TEST_F(MaterialConversion, ALaterFileKeepsTheRecordAsItIs) {
  addRecord(L"ACAD_XREC_ROUNDTRIP", [](qvtest::ChainBuilder& chain) { carryOver(chain); });
  material->convertOnLoad(QVDB::kDwg, kR2007);
  EXPECT_TRUE(holds(L"ACAD_XREC_ROUNDTRIP"));
  // The values are still the defaults of a new material, not the 0.3 and 3 of the record.
  EXPECT_EQ(data().m_translucence, 0.0);
  EXPECT_EQ(data().m_channelFlags, 127);
}

TEST_F(MaterialConversion, AProceduralDiffuseSourceTakesItsTexture) {
  addRecord(L"ACAD_XREC_ROUNDTRIP", [](qvtest::ChainBuilder& chain) { carryOver(chain, 2); });
  material->convertOnLoad(QVDB::kDwg, kR2004);
  // The cast gives null both for a missing texture and for one of another kind, so the assertion
  // below covers the two cases.
  const auto* wood = dynamic_cast<const QVGiWoodTexture*>(data().m_diffuseMap.texture());
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->color1().method(), QVGiMaterialColor::kOverride);
  EXPECT_EQ(wood->color1().factor(), 0.5);
  EXPECT_EQ(wood->color1().color().red(), 0xFF);
  EXPECT_EQ(wood->grainThickness(), 0.75);
  // The sources after the texture are read in their places.
  EXPECT_EQ(data().m_refractionMap.source(), QVGiMaterialMap::kScene);
  EXPECT_NE(dynamic_cast<const QVGiWoodTexture*>(data().m_diffuseWorkingMap.texture()), nullptr);
}

TEST_F(MaterialConversion, AnItemOfAnotherCodeEndsTheConversion) {
  addRecord(L"ACAD_XREC_ROUNDTRIP", [](qvtest::ChainBuilder& chain) {
    // Starts directly with the section text, without the leading 280, and puts 468 where the
    // second 149 belongs.
    chain.text(102, L"MATERIAL").real(148, 0.3).real(149, 0.2).real(468, 0.1);
  });
  const std::string thrown = qvtest::thrownText([&] { material->convertOnLoad(QVDB::kDwg, kR2004); });
  EXPECT_EQ(thrown, "Invalid Execution. Expected restype 149, got 468");
  // The failed reading leaves the record in place, so its contents are not lost with the
  // exception.
  EXPECT_TRUE(holds(L"ACAD_XREC_ROUNDTRIP"));
}

TEST_F(MaterialConversion, AdvancedValuesAndTilingsAreTakenAndRemoved) {
  addRecord(L"ADVMATERIAL", [](qvtest::ChainBuilder& chain) {
    // Read in order: 290 gives two-sided off, 460 the colour bleed scale, 272 the global
    // illumination and 464 the luminance.
    chain.int16(290, 0).real(460, 50.0).int16(272, 1).real(464, 2.5).int16(271, 7);
  });
  // Group 270 is the tiling in u and 271 the one in v, so 2 becomes kCrop and 3 becomes kClamp.
  addRecord(L"DIFFUSETILE", [](qvtest::ChainBuilder& chain) { chain.int16(270, 2).int16(271, 3); });
  addRecord(L"FBXASSET", [](qvtest::ChainBuilder& chain) { chain.text(1, L"an application's own"); });
  material->convertOnLoad(QVDB::kDwg, kR2007);
  EXPECT_FALSE(data().m_twoSided);
  EXPECT_EQ(data().m_colorBleedScale, 50.0);
  EXPECT_EQ(data().m_globalIllumination, 1);
  EXPECT_EQ(data().m_luminance, 2.5);
  EXPECT_TRUE(data().m_hasAdvancedData);
  EXPECT_EQ(data().m_diffuseMap.mapper().uTiling(), QVGiMapper::kCrop);
  EXPECT_EQ(data().m_diffuseMap.mapper().vTiling(), QVGiMapper::kClamp);
  // The working map has the new tiling too, so it must be filled after the tiling record was taken
  // in.
  EXPECT_EQ(data().m_diffuseWorkingMap.mapper().vTiling(), QVGiMapper::kClamp);
  EXPECT_FALSE(holds(L"ADVMATERIAL"));
  EXPECT_FALSE(holds(L"DIFFUSETILE"));
  // This key is not one the conversion takes, so the record stays and keeps the dictionary from
  // being removed as empty.
  EXPECT_TRUE(holds(L"FBXASSET"));
}

TEST_F(MaterialConversion, AChannelRecordWithoutContainerStays) {
  addRecord(L"SPECULAR", [](qvtest::ChainBuilder& chain) { chain.int16(77, 2).int16(277, 1).real(147, 2.5); });
  material->convertOnLoad(QVDB::kDwg, kR2007);
  EXPECT_TRUE(holds(L"SPECULAR"));
  // The record adds nothing, yet the working map still follows the filed one.
  EXPECT_EQ(data().m_specularWorkingMap.source(), data().m_specularMap.source());
}

TEST_F(MaterialConversion, WithoutRecordsTheWorkingMapsAreTheFiledOnesAndTheEmptyDictionaryGoes) {
  // Changes the filed maps alone; the working maps agree with them after the conversion has copied
  // the values over.
  data().m_bumpMap.setBlendFactor(0.4);
  data().m_diffuseMap.setSourceFileName(L"wall.png");
  material->convertOnLoad(QVDB::kDwg, kR2007);
  EXPECT_EQ(data().m_bumpWorkingMap.blendFactor(), 0.4);
  EXPECT_STREQ(data().m_diffuseWorkingMap.sourceFileName(), L"wall.png");
  EXPECT_TRUE(material->extensionDictionary().isNull());
}

}  // namespace
