// Shared drawings with bytes changed, copied into a temporary file: damage
// that one object meets stays that object's, and the read counts it.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/FileRWManager.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/DxfLoading.h"
#include "support/TestObjects.h"

#include <QV/Logger/Log.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

struct Damage {
  const char* path;  // inside the drawings folder
  std::uint64_t offset;
  unsigned char was;
  unsigned char becomes;
  const char* what;
};

// The byte gives a visual style an extension dictionary that is not its own:
// the round-trip data its load conversion finds there cannot be taken.
const Damage kDamages[] = {
    {"test/test-data/example_2000.dwg", 0x3607F, 0x74, 0xB7, "a visual style's extension dictionary"},
};

std::vector<qvtest::Drawing> damagedDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    for (const Damage& damage : kDamages)
      if (d.path == damage.path)
        return true;
    return false;
  });
}

const Damage* damageOf(const qvtest::Drawing& d) {
  for (const Damage& damage : kDamages)
    if (d.path == damage.path)
      return &damage;
  return nullptr;
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Read {
  QVDB::ErrorStatus status = QVDB::eOk;
  std::unique_ptr<QVDbDatabase> db;
  // The live objects of the object map by class name.
  std::map<std::string, unsigned> classes;
};

Read readDrawing(const std::string& path) {
  qvtest::registerObjectClasses();
  Read read;
  read.db = std::make_unique<QVDbDatabase>(false, true);
  read.status = read.db->ReadFile(std::wstring(path.begin(), path.end()).c_str());
  const FileRWManager* manager = read.db->fileManager();
  if (manager == nullptr)
    return read;
  for (const SimpleStub& entry : manager->objectMap()) {
    QVDbObjectId id;
    if (read.db->getAcDbObjectId(id, false, QVDbHandle(entry.m_handle), 0) != QVDB::eOk || id.isNull() ||
        id.isErased())
      continue;
    if (auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead)); object != nullptr && object->isA())
      ++read.classes[Log::wconv(object->isA()->name().c_str())];
  }
  return read;
}

class DamagedDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DamagedDrawings, AFailedLoadConversionStaysThatObjectsAndIsCounted) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const Damage* damage = damageOf(d);
  ASSERT_NE(damage, nullptr);
  std::string bytes = bytesOf(d.fullPath());
  ASSERT_GT(bytes.size(), damage->offset) << d;
  ASSERT_EQ(static_cast<unsigned char>(bytes[damage->offset]), damage->was) << d << ": the drawing is not the one "
                                                                                  "the damage was found in";
  bytes[damage->offset] = static_cast<char>(damage->becomes);
  qvtest::TempFile copy(".dwg");
  copy.write(bytes);

  const Read sound = readDrawing(d.fullPath());
  ASSERT_EQ(sound.status, QVDB::eOk) << d;
  qvtest::clearLoggedLines();
  const Read damaged = readDrawing(copy.path());
  // The read tells of the damage...
  EXPECT_EQ(damaged.status, QVDB::eDwgNeedsRecovery) << d << ": " << damage->what;
  ASSERT_NE(damaged.db->fileManager(), nullptr);
  const FileRWManager::LoadCounts& counts = damaged.db->fileManager()->loadCounts();
  EXPECT_EQ(counts.failed, 1u) << d;
  EXPECT_EQ(counts.skipped, 0u) << d;
  EXPECT_TRUE(qvtest::logged("core", "failed, the object stays as read")) << d;
  // ...and every object of the sound drawing is there: the failed one
  // keeps what its conversion would have taken in.
  for (const auto& entry : sound.classes) {
    const auto found = damaged.classes.find(entry.first);
    EXPECT_GE(found == damaged.classes.end() ? 0u : found->second, entry.second) << d << ": " << entry.first;
  }

  // The drawing saves as DXF, and the file reads back.
  qvtest::TempFile saved(".dxf");
  ASSERT_EQ(damaged.db->dxfOut(saved.widePath().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk) << d;
  const qvtest::DxfRead back = qvtest::readDxfFile(saved.path());
  EXPECT_EQ(back.status, QVDB::eOk) << d;
}

INSTANTIATE_TEST_SUITE_P(Shared, DamagedDrawings, ::testing::ValuesIn(damagedDrawings()), qvtest::DrawingName());

// Inputs the fuzzing of the readers found faults with, kept beside the
// shared drawings: the read ends in a status, and the sanitizer build finds
// nothing (a leak fails the test program at its exit).
std::string fuzzFinding(const char* name) {
  return qvtest::drawingsDir() + "/../fuzz-findings/" + name;
}

TEST(FuzzFindings, TheViewportTablesRoundTripChainIsFreedOnEveryPath) {
  const std::string path = fuzzFinding("dwg/read-leak-viewport-table.bin");
  if (!std::filesystem::is_regular_file(path)) {
    if (qvtest::underCi())
      FAIL() << path << " not found (required under CI=true)";
    GTEST_SKIP() << path << " not found";
  }
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, true);
  QVDB::ErrorStatus status = QVDB::eOk;
  EXPECT_NO_THROW(status = db.ReadFile(std::wstring(path.begin(), path.end()).c_str()));
  EXPECT_NE(status, QVDB::eOk) << "the damage is told";
}

}  // namespace
