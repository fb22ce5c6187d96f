// What a save adds for an older version and putting the drawing back erases
// again gives its handles back: the scan over what the drawing still refers
// to passes the entity containers (blocks, polylines, references with
// attributes), which refuse every filer but a file's, without an error.
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/DbBlockTable.h>

#include "QvLogCapture.h"
#include "support/DxfLoading.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A block of one line, and model space with a line, a 2D polyline with its
// vertices and a reference to the block with an attribute.
void addContainers(QVDbDatabase& db) {
  auto* blocks = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
  ASSERT_NE(blocks, nullptr);
  auto* block = new QVDbBlockTableRecord();
  block->setName(L"B");
  QVDbObjectId blockId;
  ASSERT_EQ(blocks->add(blockId, block), QVDB::eOk);
  auto* inBlock = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(0, 1, 0));
  ASSERT_EQ(block->appendAcDbEntity(inBlock), QVDB::eOk);
  inBlock->close();
  block->close();
  blocks->close();
  auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  ASSERT_NE(space, nullptr);
  auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0));
  ASSERT_EQ(space->appendAcDbEntity(line), QVDB::eOk);
  line->close();
  auto* polyline = new QVDb2dPolyline();
  ASSERT_EQ(space->appendAcDbEntity(polyline), QVDB::eOk);
  for (int i = 0; i < 3; ++i) {
    auto* vertex = new QVDb2dVertex();
    vertex->setPosition(QVGePoint3d(i, i * i, 0));
    ASSERT_EQ(polyline->appendVertex(vertex), QVDB::eOk);
    vertex->close();
  }
  polyline->close();
  auto* reference = new QVDbBlockReference();
  reference->setBlockTableRecord(blockId);
  ASSERT_EQ(space->appendAcDbEntity(reference), QVDB::eOk);
  auto* attribute = new QVDbAttribute();
  attribute->setTag(L"TAG");
  attribute->setTextString(L"value");
  ASSERT_EQ(reference->appendAttribute(attribute), QVDB::eOk);
  attribute->close();
  reference->close();
  space->close();
}

TEST(SaveHandles, AnOlderSaveGivesItsHandlesBackWithoutAnError) {
  qvtest::registerObjectClasses();
  const struct {
    const char* suffix;
    int version;
  } saves[] = {{".dwg", 25}, {".dxf", 25}, {".dxf", 23}};
  for (const auto& save : saves) {
    SCOPED_TRACE(std::string(save.suffix) + " " + std::to_string(save.version));
    QVDbDatabase db(true, false);
    ASSERT_NO_FATAL_FAILURE(addContainers(db));
    const auto version = static_cast<QVDB::AcDbDwgVersion>(save.version);
    std::vector<std::uint64_t> seeds;
    for (int pass = 0; pass < 2; ++pass) {
      qvtest::TempFile file(save.suffix);
      qvtest::clearLoggedLines();
      const QVDB::ErrorStatus status = std::string(save.suffix) == ".dxf"
                                           ? db.dxfOut(file.widePath().c_str(), 16, version)
                                           : db.saveAs(file.widePath().c_str(), false, version, nullptr);
      ASSERT_EQ(status, QVDB::eOk);
      std::vector<std::string> errors;
      for (const std::string& line : qvtest::loggedLines())
        if (line.find("[error]") != std::string::npos || line.find("[critical]") != std::string::npos)
          errors.push_back(line);
      EXPECT_EQ(errors, std::vector<std::string>());
      seeds.push_back(static_cast<std::uint64_t>(db.handseed()));
    }
    // What the first save added and erased again left its handles: the
    // second save numbers what it adds as the first did.
    EXPECT_EQ(seeds[1], seeds[0]);
  }
}

}  // namespace
