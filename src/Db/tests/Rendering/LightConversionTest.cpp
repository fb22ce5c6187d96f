// The save and load conversions of lights: the photometric record of the
// extension dictionary written and taken back, the save marker of files up
// to AC1018 added once and taken out, lights erased for DXF files of AC1014
// and kept by the drawing, and saves to files and back.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbLight.h>
#include <QV/Db/DbSortentsTable.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbSortentsTableImpl.h"
#include "Rendering/DbLightImpl.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kRecord[] = L"ADSK_XREC_PHOTOMETRICLIGHTINFO";
const auto kDwg = QVDB::kDwg;
const auto kDxf = QVDB::kDxf;

QVDB::AcDbDwgVersion version(int v) { return static_cast<QVDB::AcDbDwgVersion>(v); }

std::vector<std::string> described(resbuf* chain) {
  std::vector<std::string> lines = qvtest::describeChain(chain);
  relRb(chain);
  return lines;
}

class LightConversions : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    ASSERT_NE(space, nullptr);
    ASSERT_EQ(space->appendAcDbEntity(id, light), QVDB::eOk);
  }

  QVDbLightImpl& data() { return *QVDbLightImpl::getImpl(light); }
  void save(QVDB::SaveFileType type, int v) { data().convertOnSave(light, type, version(v)); }
  void load(QVDB::SaveFileType type, int v) { data().convertOnLoad(light, type, version(v)); }

  QVDbDictionary* extension() { return light->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite); }
  // The record's items; "<none>" without one.
  std::vector<std::string> record() {
    QVDbDictionary* dictionary = extension();
    QVDbObject* entry = nullptr;
    if (dictionary == nullptr || dictionary->getAt(kRecord, entry, QVDB::kForRead) != QVDB::eOk)
      return {"<none>"};
    auto* xrecord = dynamic_cast<QVDbXrecord*>(entry);
    if (xrecord == nullptr)
      return {"<none>"};
    resbuf* chain = nullptr;
    xrecord->rbChain(&chain);
    return described(chain);
  }
  std::vector<std::string> acadData() { return described(light->xData(L"ACAD")); }

  bool m_registered = (qvtest::registerObjectClasses(), true);
  QVDbDatabase db{true, false};
  QVDbLight* light = new QVDbLight;
  QVDbObjectId id;
};

TEST_F(LightConversions, ASaveWritesTheRecordAndALoadTakesItBack) {
  QVDbLightImpl& d = data();
  d.m_hasPhotometricData = true;
  d.m_physicalIntensity = 800.0;
  d.m_lampColorTemp = 5200.0;
  d.m_shadowParameters.setShadowSamples(40000);
  d.m_hasTarget = true;
  d.m_extraAngle3 = 1.0;
  save(kDwg, 33);
  // An empty web file is a 290; a glyph type of 0 is left out.
  const std::vector<std::string> expected = {
      "290 0",  "70 0",   "40 800", "41 1",     "71 1",   "42 5200", "72 0",   "43 0",   "44 0",
      "45 0",   "73 4",   "46 0",   "47 0",     "48 0",   "74 -25536", "75 0", "76 1",   "49 0",
      "50 0",   "51 0",   "53 1",   "54 0",     "55 0"};
  EXPECT_EQ(record(), expected);

  // A light read from a file has nothing of the record in its fields yet.
  QVDbLightImpl fresh;
  d.m_hasPhotometricData = false;
  d.m_physicalIntensity = fresh.m_physicalIntensity;
  d.m_lampColorTemp = fresh.m_lampColorTemp;
  d.m_shadowParameters.setShadowSamples(16);
  d.m_hasTarget = false;
  d.m_glyphType = 3;
  load(kDwg, 33);
  EXPECT_TRUE(d.m_hasPhotometricData);
  EXPECT_EQ(d.m_physicalIntensity, 800.0);
  EXPECT_EQ(d.m_lampColorTemp, 5200.0);
  EXPECT_EQ(d.m_shadowParameters.shadowSamples(), 40000);
  EXPECT_TRUE(d.m_hasTarget);
  // No 77 in the record: the glyph type stays.
  EXPECT_EQ(d.m_glyphType, 3);
  // The record is gone, and the extension dictionary it was alone in.
  EXPECT_TRUE(light->extensionDictionary().isNull());
}

TEST_F(LightConversions, TheRecordTakesTheWebFileAndTheGlyphType) {
  data().m_hasPhotometricData = true;
  data().m_webFile = L"lamp.ies";
  data().m_glyphType = 2;
  save(kDwg, 33);
  const std::vector<std::string> items = record();
  ASSERT_EQ(items.size(), 24u);
  EXPECT_EQ(items.front(), "300 lamp.ies");
  EXPECT_EQ(items.back(), "77 2");
  data().m_webFile = QVDB::String();
  data().m_glyphType = 0;
  load(kDwg, 33);
  EXPECT_EQ(data().m_webFile, QVDB::String(L"lamp.ies"));
  EXPECT_EQ(data().m_glyphType, 2);
}

TEST_F(LightConversions, AnOldRecordGoesWhenTheLightHasNoPhotometricData) {
  data().m_hasPhotometricData = true;
  save(kDwg, 33);
  ASSERT_NE(record().front(), "<none>");
  data().m_hasPhotometricData = false;
  save(kDwg, 33);
  EXPECT_EQ(record().front(), "<none>");
  EXPECT_TRUE(light->extensionDictionary().isNull());

  // A dictionary that holds more than the record stays.
  ASSERT_NE(light->createXrecord(L"OTHER", QVDB::kDrcIgnore), nullptr);
  data().m_hasPhotometricData = true;
  save(kDwg, 33);
  load(kDwg, 33);
  ASSERT_NE(extension(), nullptr);
  EXPECT_TRUE(extension()->has(L"OTHER"));
  EXPECT_FALSE(extension()->has(kRecord));
}

TEST_F(LightConversions, FilesUpToAC1018GetAMarkerWhichALoadTakesOut) {
  qvtest::ChainBuilder other;
  other.app(L"ACAD").text(1000, L"kept");
  ASSERT_EQ(light->setXData(other.chain()), QVDB::eOk);
  save(kDwg, 25);
  const std::vector<std::string> marked = {"1001 ACAD", "1000 kept", "1000 AcDbSavedByObjectVersion", "1070 0"};
  EXPECT_EQ(acadData(), marked);
  // Later files keep what they hold.
  load(kDwg, 27);
  EXPECT_EQ(acadData(), marked);
  // A light that holds a marker of its own (read from a later file) keeps
  // it through an old file: the save marks it again.
  save(kDwg, 25);
  EXPECT_EQ(acadData(), (std::vector<std::string>{"1001 ACAD", "1000 kept", "1000 AcDbSavedByObjectVersion",
                                                  "1070 0", "1000 AcDbSavedByObjectVersion", "1070 0"}));
  load(kDwg, 25);
  EXPECT_EQ(acadData(), marked);
  load(kDwg, 25);
  EXPECT_EQ(acadData(), (std::vector<std::string>{"1001 ACAD", "1000 kept"}));
  // Newer files get no marker.
  save(kDxf, 27);
  EXPECT_EQ(acadData(), (std::vector<std::string>{"1001 ACAD", "1000 kept"}));
}

TEST_F(LightConversions, AnOldFileLightWithoutAcadDataStillGivesUpItsRecord) {
  data().m_hasPhotometricData = true;
  data().m_physicalIntensity = 700.0;
  save(kDwg, 33);
  ASSERT_TRUE(acadData().empty());
  data().m_hasPhotometricData = false;
  data().m_physicalIntensity = 1500.0;
  load(kDxf, 23);
  EXPECT_TRUE(data().m_hasPhotometricData);
  EXPECT_EQ(data().m_physicalIntensity, 700.0);
  EXPECT_EQ(record().front(), "<none>");
}

// For a DXF file up to AC1014 the conversion erases the light, which gets
// no marker; a later DXF file and a DWG file keep it, with its record.
TEST_F(LightConversions, TheConversionOfADxfSaveUpToAC1014WritesTheRecordAndErasesTheLight) {
  const struct {
    QVDB::SaveFileType type;
    int version;
    bool erased;
    bool marked;
  } cases[] = {{kDxf, 21, true, false}, {kDxf, 23, false, true}, {kDwg, 21, false, true}, {kDwg, 33, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.type == kDxf ? "DXF " : "DWG ") << c.version);
    auto* another = new QVDbLight;
    auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    ASSERT_NE(space, nullptr);
    QVDbObjectId anotherId;
    ASSERT_EQ(space->appendAcDbEntity(anotherId, another), QVDB::eOk);
    QVDbLightImpl* impl = QVDbLightImpl::getImpl(another);
    impl->m_hasPhotometricData = true;
    impl->convertOnSave(another, c.type, version(c.version));
    EXPECT_EQ(anotherId.isErased(), c.erased);
    EXPECT_EQ(!described(another->xData(L"ACAD")).empty(), c.marked);
    if (c.erased)
      continue;
    QVDbObjectId record;
    auto* extension = another->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForRead);
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->getAt(kRecord, record), QVDB::eOk);
  }
}

// ------------------------------------------------------------- files

class LightSaves : public LightConversions {
 protected:
  // The drawing saved as the file and read back into `copy`; the copy's light.
  QVDbLightImpl* saveAndRead(const std::string& suffix, int v, QVDbDatabase& from, QVDbDatabase& copy) {
    qvtest::TempFile file(suffix);
    const bool dxf = suffix == ".dxf";
    const QVDB::ErrorStatus saved = dxf ? from.dxfOut(file.widePath().c_str(), 16, version(v), false)
                                        : from.saveAs(file.widePath().c_str(), false, version(v), nullptr);
    EXPECT_EQ(saved, QVDB::eOk);
    EXPECT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    auto* read = dynamic_cast<QVDbLight*>(qvtest::objectOfHandle(copy, id.handle()));
    return read != nullptr ? QVDbLightImpl::getImpl(read) : nullptr;
  }
};

TEST_F(LightSaves, TwoSavesInARowGiveTheLightBackWithoutMarkers) {
  data().m_hasPhotometricData = true;
  data().m_physicalIntensity = 640.0;
  data().m_extraAngle2 = 0.75;
  data().m_name = L"Spot";
  const struct {
    const char* suffix;
    int version;
  } saves[] = {{".dwg", 25}, {".dxf", 25}, {".dwg", 33}, {".dxf", 23}};
  for (const auto& s : saves) {
    SCOPED_TRACE(std::string(s.suffix) + " " + std::to_string(s.version));
    QVDbDatabase first(false, true);
    QVDbLightImpl* once = saveAndRead(s.suffix, s.version, db, first);
    ASSERT_NE(once, nullptr);
    QVDbDatabase second(false, true);
    QVDbLightImpl* twice = saveAndRead(s.suffix, s.version, first, second);
    ASSERT_NE(twice, nullptr);
    for (QVDbLightImpl* read : {once, twice}) {
      EXPECT_EQ(read->m_name, QVDB::String(L"Spot"));
      EXPECT_TRUE(read->m_hasPhotometricData);
      EXPECT_EQ(read->m_physicalIntensity, 640.0);
      EXPECT_DOUBLE_EQ(read->m_extraAngle2, 0.75);
      EXPECT_TRUE(read->objectId().isValid());
      EXPECT_TRUE(described(read->xData(L"ACAD")).empty());
      EXPECT_TRUE(read->extensionDictionary().isNull());
    }
  }
  // The open drawing is as it was.
  EXPECT_TRUE(acadData().empty());
  EXPECT_TRUE(light->extensionDictionary().isNull());
  EXPECT_TRUE(data().m_hasPhotometricData);
}

// An R14 DXF file holds no light, and nothing of it: no record, no draw-order
// entry. The save names it, and the drawing keeps it as it was. The light
// is of an index colour, which an R2000 file holds (a true colour it holds
// by its index alone, and names the light).
TEST_F(LightSaves, AnR14DxfFileHoldsNoLightAndTheDrawingKeepsIt) {
  data().m_color.setColorIndex(7);
  data().m_hasPhotometricData = true;
  data().m_physicalIntensity = 640.0;
  auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  ASSERT_NE(space, nullptr);
  space->createExtensionDictionary();
  auto* extension = space->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(extension, nullptr);
  auto* order = new QVDbSortentsTable;
  QVDbObjectId orderId;
  ASSERT_EQ(extension->setAt(L"ACAD_SORTENTS", order, orderId), QVDB::eOk);
  QVDbSortentsTableImpl::getImpl(order)->setOwnerBlockId(space->objectId());
  QVDbSortentsTableImpl::getImpl(order)->updateHandleMaps(QVDbHandle(0x7FF), id);
  for (int v : {21, 23}) {
    SCOPED_TRACE(v);
    qvtest::TempFile file(".dxf");
    ASSERT_EQ(db.dxfOut(file.widePath().c_str(), 16, version(v), false), QVDB::eOk);
    const QVDbSaveLosses& named = QVDbDatabaseImpl::getImpl(&db)->saveLosses();
    EXPECT_EQ(named.names(static_cast<std::uint64_t>(id.handle())), v == 21) << named.summary();
    std::ostringstream handle;
    handle << std::hex << std::uppercase << static_cast<std::uint64_t>(id.handle());
    int lights = 0;
    int entries = 0;
    for (const qvtest::DxfGroup& group : qvtest::dxfGroups(file.read())) {
      lights += group.code == 0 && group.value == "LIGHT" ? 1 : 0;
      entries += group.code == 331 && group.value == handle.str() ? 1 : 0;
    }
    EXPECT_EQ(lights, v == 23 ? 1 : 0);
    EXPECT_EQ(entries, v == 23 ? 1 : 0);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    EXPECT_EQ(dynamic_cast<QVDbLight*>(qvtest::objectOfHandle(copy, id.handle())) != nullptr, v == 23);
    EXPECT_NE(qvtest::objectOfHandle(copy, orderId.handle()), nullptr);
    // The open drawing is as it was.
    EXPECT_FALSE(id.isErased());
    EXPECT_TRUE(light->extensionDictionary().isNull());
    EXPECT_TRUE(acadData().empty());
    EXPECT_TRUE(data().m_hasPhotometricData);
  }
}

// An AC1018 file has no field for an entity's material: the entity's save
// conversion keeps it in the "ACAD" extended data, and the entity's load
// conversion, which the light's runs first, takes it back from there.
TEST_F(LightSaves, ALightKeepsItsMaterialThroughAnAC1018File) {
  const QVDbObjectId material = db.globalMaterial();
  ASSERT_FALSE(material.isNull());
  ASSERT_EQ(light->setMaterial(material), QVDB::eOk);
  const int kind = data().materialKind();
  QVDbDatabase copy(false, true);
  QVDbLightImpl* read = saveAndRead(".dwg", 25, db, copy);
  ASSERT_NE(read, nullptr);
  // The file names the global material as such.
  EXPECT_EQ(read->materialId(), copy.globalMaterial());
  EXPECT_EQ(read->materialKind(), QVDbEntityImpl::kMaterialGlobal);
  EXPECT_TRUE(described(read->xData(L"ACAD")).empty());
  // The open drawing's light keeps its material as it was set.
  EXPECT_EQ(data().materialId(), material);
  EXPECT_EQ(data().materialKind(), kind);
}

}  // namespace
