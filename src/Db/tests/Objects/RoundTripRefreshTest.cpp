// A dump of a drawing read from an AC1032 file refreshes the round-trip data
// of the objects it dumps first: the data is then the record a save of the
// object as it is now would write, and the object's place in the file it
// was read from stays as it was.
#include <QV/Db/DbArc.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Ge/GePoint3d.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "support/TestObjects.h"

#include <QvRecordingXmlFiler.h>
#include <QvXmlFiles.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

QVDbObjectImpl* implOf(QVDbObject* object) { return QVDbObjectImpl::getImpl(object); }

std::vector<unsigned char> bytesOf(const QVDB::BinaryData& data) { return {data.begin(), data.end()}; }

class RoundTripRefresh : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }

  // A drawing with a line and an arc, saved in `version` and read back.
  void readBack(int version, QVDbDatabase& copy, QVDbHandle& line, QVDbHandle& arc) {
    QVDbDatabase source(true, false);
    auto* space = source.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    ASSERT_NE(space, nullptr);
    auto* l = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(10, 0, 0));
    auto* a = new QVDbArc;
    a->setCenter(QVGePoint3d(5, 5, 0));
    a->setRadius(2.0);
    a->setEndAngle(1.5);
    QVDbObjectId lineId, arcId;
    ASSERT_EQ(space->appendAcDbEntity(lineId, l), QVDB::eOk);
    ASSERT_EQ(space->appendAcDbEntity(arcId, a), QVDB::eOk);
    line = lineId.handle();
    arc = arcId.handle();
    l->close();
    a->close();
    space->close();
    save(source, version, copy);
  }
  void save(QVDbDatabase& source, int version, QVDbDatabase& copy) {
    const std::filesystem::path file = std::filesystem::path(m_dir.path()) / ("saved" + std::to_string(++m_saves) + ".dwg");
    ASSERT_EQ(source.saveAs(file.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
  }
  static QVDbObject* open(QVDbDatabase& db, const QVDbHandle& handle, QVDB::OpenMode mode = QVDB::kForRead) {
    QVDbObjectId found;
    db.getAcDbObjectId(found, false, handle, 0);
    return dynamic_cast<QVDbObject*>(found.openObject(mode));
  }

  qvtest::TempDir m_dir;
  int m_saves = 0;
};

TEST_F(RoundTripRefresh, ADumpOfAnAC1032DrawingWritesTheObjectAsItIsNow) {
  QVDbDatabase copy(false, true);
  QVDbHandle line, arc;
  readBack(33, copy, line, arc);
  auto* moved = dynamic_cast<QVDbLine*>(open(copy, line, QVDB::kForWrite));
  ASSERT_NE(moved, nullptr);
  const std::vector<unsigned char> asRead = bytesOf(implOf(moved)->roundTripData());
  ASSERT_FALSE(asRead.empty());
  const std::uint64_t offset = implOf(moved)->fileOffset();
  const std::uint64_t size = implOf(moved)->objectDataSize();
  ASSERT_EQ(moved->setEndPoint(QVGePoint3d(20, 7, 0)), QVDB::eOk);

  qvtest::RecordingXmlFiler dump;
  moved->WriteXmlDump(dump);
  const std::vector<unsigned char> refreshed = bytesOf(implOf(moved)->roundTripData());
  EXPECT_NE(refreshed, asRead);
  EXPECT_EQ(implOf(moved)->fileOffset(), offset) << "the place in the file read stays";
  EXPECT_EQ(implOf(moved)->objectDataSize(), size);
  moved->close();

  // What a save of the drawing now writes for the line.
  QVDbDatabase again(false, true);
  save(copy, 33, again);
  QVDbObject* saved = open(again, line);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(bytesOf(implOf(saved)->roundTripData()), refreshed);
}

// A drawing that came from a file of an older version keeps what it read;
// so does an attribute.
TEST_F(RoundTripRefresh, OtherVersionsKeepTheDataTheyRead) {
  QVDbDatabase copy(false, true);
  QVDbHandle line, arc;
  readBack(33, copy, line, arc);
  QVDbDatabaseImpl::getImpl(&copy)->setOriginalFileVersion(static_cast<QVDB::AcDbDwgVersion>(31));
  auto* moved = dynamic_cast<QVDbLine*>(open(copy, line, QVDB::kForWrite));
  ASSERT_NE(moved, nullptr);
  const std::vector<unsigned char> asRead = bytesOf(implOf(moved)->roundTripData());
  ASSERT_EQ(moved->setEndPoint(QVGePoint3d(20, 7, 0)), QVDB::eOk);
  implOf(moved)->tmpUpdateRoundtrip();
  EXPECT_EQ(bytesOf(implOf(moved)->roundTripData()), asRead);
  moved->close();

  QVDbAttribute attribute;
  implOf(&attribute)->roundTripData() = QVDB::BinaryData(3, 7);
  implOf(&attribute)->tmpUpdateRoundtrip();
  EXPECT_EQ(bytesOf(implOf(&attribute)->roundTripData()), std::vector<unsigned char>(3, 7));
}

}  // namespace
