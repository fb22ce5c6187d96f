// The saved graphics of a proxy entity across files: written, read, saved as
// AC1032 and read again, they come back byte for byte; the first bytes of
// an R2007 file tell the database which release wrote it.
#include <QV/Base/DbObjectId.h>
#include <QV/Base/SecurityParams.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/R21FileRWManager.h>

#include "Database/DatabaseImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Objects/DbObjectImpl.h"
#include "Entity/EntityImpl.h"
#include "support/R21Files.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

QVDbDatabaseImpl* implOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db); }

Bytes graphicsOf(QVDbEntity* entity) {
  const QVDB::BinaryData& data = QVDbEntityImpl::getImpl(entity)->getGraphicData();
  return Bytes(data.data(), data.data() + data.size());
}

class ProxyGraphicsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    dir = std::filesystem::temp_directory_path() / ("qv_proxy_graphics_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // `db` written as `version` and read into `copy`.
  void saveAndRead(QVDbDatabase& db, int version, QVDbDatabase& copy) {
    const std::filesystem::path file = dir / ("proxy" + std::to_string(version) + ".dwg");
    ASSERT_EQ(db.WriteFile(file.wstring().c_str(), 0, static_cast<QVDB::AcDbDwgVersion>(version)), QVDB::eOk);
    ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
  }

  std::filesystem::path dir;
};

// A drawing first written by an R2000 or R2004 release, saved as R2004 (the
// oldest version written here), read, saved as AC1032 and read again: the
// reader takes the writer's release from the file, and that release lets
// the graphics into the later save.
TEST_F(ProxyGraphicsFiles, AProxyReadFromAFileKeepsItsGraphicsThroughAnAC1032Save) {
  const int source = 25;
  for (int original : {23, 25}) {
    SCOPED_TRACE(original);
    QVDbDatabase db(true, false);
    implOf(db)->setOriginalFileVersion(static_cast<QVDB::AcDbDwgVersion>(original));
    auto* cls = new QVProxyClass;
    cls->setName(L"QvUnknownEntity");
    cls->setAnEntity(true);
    int number = 500;
    while (implOf(db)->classAt(number) != nullptr)
      ++number;
    ASSERT_EQ(db.addClass(cls, number), nullptr);
    auto* proxy = dynamic_cast<QVDbProxyEntity*>(cls->create());
    ASSERT_NE(proxy, nullptr);
    // Data of the class it stands for: a few bits and no references.
    QVProxyStuff* stuff = QVDbObjectImpl::getImpl(proxy)->getProxyStuff();
    ASSERT_NE(stuff, nullptr);
    stuff->setDataVersion(static_cast<QVDB::AcDbDwgVersion>(source));
    stuff->binaryData().setBitSize(13);
    stuff->binaryData().data()[0] = 0xA5;
    stuff->binaryData().data()[1] = 0xC8;
    QVDB::BinaryData& graphics = QVDbEntityImpl::getImpl(proxy)->getGraphicData(40);
    for (unsigned k = 0; k < graphics.size(); ++k)
      graphics.data()[k] = static_cast<std::uint8_t>(k * 7 + 1);
    const Bytes written = graphicsOf(proxy);
    QVDbObjectId id;
    auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    ASSERT_NE(space, nullptr);
    ASSERT_EQ(space->appendAcDbEntity(id, proxy), QVDB::eOk);
    const QVDbHandle handle = id.handle();

    QVDbDatabase read(false, false);
    saveAndRead(db, source, read);
    if (HasFatalFailure())
      return;
    // The release this engine writes as.
    EXPECT_EQ(static_cast<int>(implOf(read)->originalFileVersion()), 33);
    QVDbObjectId readId;
    ASSERT_EQ(read.getAcDbObjectId(readId, false, handle, 0), QVDB::eOk);
    auto* readProxy = readId.openObject<QVDbProxyEntity>();
    ASSERT_NE(readProxy, nullptr);
    ASSERT_EQ(graphicsOf(readProxy), written);

    QVDbDatabase back(false, false);
    saveAndRead(read, 33, back);
    if (HasFatalFailure())
      return;
    QVDbObjectId backId;
    ASSERT_EQ(back.getAcDbObjectId(backId, false, handle, 0), QVDB::eOk);
    auto* backProxy = backId.openObject<QVDbProxyEntity>();
    ASSERT_NE(backProxy, nullptr);
    EXPECT_EQ(graphicsOf(backProxy), written);
  }
}

// Every value of an R2007 file's first bytes that the database keeps is
// taken from the file; the rest stays as the database had it.
TEST(R2007FirstBytes, EveryValueTheDatabaseKeepsIsReadIntoIt) {
  qvtest::R21Rig rig;
  rig.manager->WriteMetaData();
  Bytes file = rig.bytes();
  const struct {
    unsigned at;
    Bytes bytes;
  } patches[] = {
      {0x0B, {0x1D}},                    // maintenance release
      {0x0C, {0x07}},                    // flag byte
      {0x0D, {0x44, 0x33, 0x22, 0x11}},  // preview address
      {0x11, {0x1F}},                    // the writer's version
      {0x12, {0x7D}},                    // the writer's maintenance release
      {0x13, {0x1E, 0x00}},              // code page
      {0x18, {0x02, 0x00, 0x00, 0x00}},  // security flags
      {0x20, {0x10, 0x20, 0x00, 0x00}},  // summary info address
      {0x24, {0x30, 0x40, 0x00, 0x00}},  // VBA project address
      {0x2C, {0x50, 0x60, 0x07, 0x00}},  // application info address
  };
  for (const auto& patch : patches)
    for (unsigned k = 0; k < patch.bytes.size(); ++k)
      file[patch.at + k] = patch.bytes[k];

  qvtest::R21Rig back(file);
  QVDbDatabaseImpl* db = implOf(back.db);
  ASSERT_EQ(back.manager->ReadMetaData(), 0u);
  EXPECT_EQ(db->lastSavedAsMaintenanceVersion(), 0x1D);
  EXPECT_EQ(db->firstBytesFlag(), 0x07);
  EXPECT_EQ(db->previewOffset(), 0x11223344u);
  EXPECT_EQ(static_cast<int>(db->originalFileVersion()), 0x1F);
  EXPECT_EQ(db->originalFileMaintenanceVersion(), 0x7D);
  EXPECT_EQ(db->dwgCodePage(), 0x1E);
  EXPECT_EQ(db->securityParams().flags, 2u);
  EXPECT_EQ(db->summaryInfoAddress(), 0x2010u);
  EXPECT_EQ(db->vbaProjectAddress(), 0x4030u);
  EXPECT_EQ(db->appInfoAddress(), 0x076050u);
}

}  // namespace
