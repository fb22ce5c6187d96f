// Small drawings made by the engine for the import's tests: lines in model
// space, and blocks that reference each other.
#pragma once

#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/InitApp.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace imptest {

inline std::unique_ptr<QVDbDatabase> newDrawing() {
  initApp();
  return std::make_unique<QVDbDatabase>(true);
}

inline QVDbBlockTableRecord* modelSpace(QVDbDatabase& db) {
  return db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
}

inline void addLines(QVDbBlockTableRecord& block, int count) {
  for (int i = 0; i < count; ++i) {
    QVDbObjectId id;
    block.appendAcDbEntity(id, new QVDbLine(QVGePoint3d(i, 0, 0), QVGePoint3d(i, 1, 0)));
  }
}

inline QVDbObjectId addBlock(QVDbDatabase& db, const wchar_t* name) {
  auto* table = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
  auto* record = new QVDbBlockTableRecord;
  record->setName(name);
  QVDbObjectId id;
  table->add(id, record);
  return id;
}

inline void addReference(QVDbBlockTableRecord& into, const QVDbObjectId& block) {
  QVDbObjectId id;
  auto* reference = new QVDbBlockReference;
  reference->setBlockTableRecord(block);
  into.appendAcDbEntity(id, reference);
}

// A drawing of `lines` lines in model space, saved as DXF.
inline std::filesystem::path saveLines(const std::filesystem::path& file, int lines) {
  std::unique_ptr<QVDbDatabase> db = newDrawing();
  addLines(*modelSpace(*db), lines);
  EXPECT_EQ(db->dxfOut(file.wstring().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  return file;
}

}  // namespace imptest
