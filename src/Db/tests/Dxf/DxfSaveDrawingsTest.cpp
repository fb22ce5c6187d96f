// The model space of the shared R14 and R2000 drawings saved as DXF: every
// entity the DWG holds there is in the DXF, read back, whatever entity of a
// kind without a class stands before it in the file's entity chain.
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/FileRWManager.h>

#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace {

QVDbObjectId modelSpaceOf(QVDbDatabase& db) { return db.getModelSpaceId(); }

std::set<std::uint64_t> listedInModelSpace(QVDbDatabase& db) {
  std::set<std::uint64_t> handles;
  auto* space = dynamic_cast<QVDbBlockTableRecord*>(modelSpaceOf(db).openObject(QVDB::kForRead));
  if (space == nullptr)
    return handles;
  QVDbBlockTableRecordIterator* raw = nullptr;
  if (space->newIterator(raw) != QVDB::eOk || raw == nullptr)
    return handles;
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    QVDbEntity* entity = nullptr;
    if (it->getEntity(entity, QVDB::kForRead) == QVDB::eOk && entity != nullptr)
      handles.insert(static_cast<std::uint64_t>(entity->objectId().handle()));
  }
  return handles;
}

class DxfSaveDrawings : public qvtest::DrawingSaves {
 protected:
  DxfSaveDrawings() : DrawingSaves("qv_dxf_save_drawings_") {}
};

TEST_P(DxfSaveDrawings, EveryModelSpaceEntityOfTheDwgIsInTheSavedDxf) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  // Every entity the file made whose owner is model space but the block's
  // begin and end; kinds without a class make none and have no DXF form here.
  const QVDbObjectId modelSpace = modelSpaceOf(source);
  std::set<std::uint64_t> held;
  qvtest::forEachFileObject(source, [&](std::uint64_t handle, QVDbObject* object) {
    QVDbEntity* entity = qvtest::entityOf(object);
    if (entity != nullptr && !entity->isErased() && entity->ownerId() == modelSpace &&
        dynamic_cast<QVDbBlockBegin*>(entity) == nullptr && dynamic_cast<QVDbBlockEnd*>(entity) == nullptr)
      held.insert(handle);
  });
  EXPECT_EQ(listedInModelSpace(source), held);
  // The record types left out for want of a class, named in the report.
  std::string withoutClass;
  if (const FileRWManager* manager = source.fileManager())
    for (const auto& entry : manager->loadCounts().typesWithoutClass)
      withoutClass += std::to_string(entry.first) + " ";
  RecordProperty("types_without_class", withoutClass);

  const std::string out = (dir / "saved.dxf").string();
  ASSERT_EQ(source.dxfOut(std::wstring(out.begin(), out.end()).c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  QVDbDatabase copy(false, true);
  ASSERT_EQ(copy.ReadFile(std::wstring(out.begin(), out.end()).c_str()), QVDB::eOk);
  const std::set<std::uint64_t> saved = listedInModelSpace(copy);
  for (std::uint64_t handle : held)
    EXPECT_EQ(saved.count(handle), 1u) << std::hex << handle << " is not in the DXF";
}

INSTANTIATE_TEST_SUITE_P(Shared, DxfSaveDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1014", "AC1015"})),
                         qvtest::DrawingName());

}  // namespace
