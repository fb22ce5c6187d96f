// The block references of the shared drawings: each INSERT read as an
// object, and its block, position, scale, rotation, normal, attributes and
// SEQEND the same after a DWG save (and an R2004 one for older files) and a
// new read.
#include <QV/Base/DbHandle.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/FileRWManager.h>

#include "Blocks/DbBlockReferenceImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Twelve digits, as the other drawing checks compare.
std::string fieldsOf(QVDbBlockReference& reference) {
  std::ostringstream out;
  out.precision(12);
  QVDB::String name;
  if (auto* block = dynamic_cast<QVDbBlockTableRecord*>(reference.blockTableRecord().openObject(QVDB::kForRead)))
    name = block->getName();
  const QVGePoint3d p = reference.position();
  const QVGeScale3d s = reference.scaleFactors();
  const QVGeVector3d n = reference.normal();
  for (wchar_t c : std::wstring(name.c_str()))
    out << static_cast<unsigned>(c) << ',';
  out << '|' << p.x << ',' << p.y << ',' << p.z << '|' << s.sx << ',' << s.sy << ',' << s.sz << '|'
      << reference.rotation() << '|' << n.x << ',' << n.y << ',' << n.z << '|';
  std::unique_ptr<QVDbObjectIterator> it(reference.attributeIterator());
  for (; !it->done(); it->step())
    out << std::hex << static_cast<std::uint64_t>(it->objectId().handle()) << std::dec << ';';
  out << '|' << !QVDbBlockReferenceImpl::getImpl(&reference)->seqEndId().isNull();
  return out.str();
}

std::map<std::uint64_t, std::string> referencesIn(QVDbDatabase& db) {
  std::map<std::uint64_t, std::string> found;
  FileRWManager* manager = db.fileManager();
  if (manager != nullptr) {
    for (const SimpleStub& entry : manager->objectMap()) {
      QVDbObjectId id;
      if (db.getAcDbObjectId(id, false, QVDbHandle(entry.m_handle), 0) != QVDB::eOk || id.isNull())
        continue;
      // Only plain references: the kinds built on them keep more.
      auto* reference = dynamic_cast<QVDbBlockReference*>(id.openObject(QVDB::kForRead));
      if (reference != nullptr && reference->isA() == QVDbBlockReference::desc())
        found[entry.m_handle] = fieldsOf(*reference);
    }
  }
  return found;
}

bool readable(QVDB::ErrorStatus status) { return status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery; }

class BlockReferenceDrawings : public qvtest::DrawingSaves {
 protected:
  BlockReferenceDrawings() : DrawingSaves("qv_insert_drawings_") {}
};

TEST_P(BlockReferenceDrawings, InsertsAreObjectsAndSurviveASave) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  ASSERT_TRUE(readable(source.ReadFile(std::wstring(path.begin(), path.end()).c_str())));
  const std::map<std::uint64_t, std::string> before = referencesIn(source);
  if (d.description.find("INSERT") != std::string::npos) {
    EXPECT_FALSE(before.empty());
  }
  RecordProperty("inserts", std::to_string(before.size()));
  std::vector<int> versions = {33};
  if (QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion() <= 25)
    versions.push_back(25);
  for (int version : versions) {
    SCOPED_TRACE(version);
    const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + ".dwg");
    ASSERT_EQ(source.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    ASSERT_TRUE(readable(copy.ReadFile(saved.wstring().c_str())));
    const std::map<std::uint64_t, std::string> after = referencesIn(copy);
    EXPECT_EQ(after.size(), before.size());
    for (const auto& entry : before) {
      const auto again = after.find(entry.first);
      ASSERT_NE(again, after.end()) << std::hex << entry.first;
      EXPECT_EQ(again->second, entry.second) << std::hex << entry.first;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, BlockReferenceDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace
