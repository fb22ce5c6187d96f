// The cell style maps of the shared drawings: each record is read into an
// object of its class (no proxy stands for one), the TABLEFORMAT groups the
// map writes of each style are those of the file, and every field comes
// back after a DWG and a DXF save.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbCellStyleMap.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "TableData/DbCellStyleMapImpl.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/TableRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
// By the map's handle, then by the style's id: a DXF write turns the order
// of the first styles.
using Maps = std::map<std::uint64_t, std::map<int, std::vector<std::string>>>;

std::vector<QVDbObjectId> objectIds(QVDbDatabase& db) {
  std::vector<QVDbObjectId> ids;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      ids.push_back(QVDbObjectId(stub));
  return ids;
}

Maps mapsOf(QVDbDatabase& db) {
  Maps maps;
  for (const QVDbObjectId& id : objectIds(db)) {
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    if (auto* proxy = dynamic_cast<QVDbProxyObject*>(object)) {
      const wchar_t* name = proxy->originalClassName();
      EXPECT_NE(QVDB::String(name != nullptr ? name : L""), QVDB::String(L"AcDbCellStyleMap"))
          << "a proxy for a map, handle " << std::hex << static_cast<std::uint64_t>(id.handle());
    }
    auto* map = dynamic_cast<QVDbCellStyleMap*>(object);
    if (map == nullptr)
      continue;
    auto& styles = maps[static_cast<std::uint64_t>(id.handle())];
    for (const QVCellStyle& style : QVDbCellStyleMapImpl::getImpl(map)->m_cellStyles) {
      EXPECT_EQ(styles.count(style.m_id), 0u) << "two styles of id " << style.m_id;
      styles[style.m_id] = qvtest::describe(style);
    }
  }
  return maps;
}

// A map's style blocks by id.
std::map<int, std::vector<DxfGroup>> styleBlocks(const std::vector<DxfGroup>& groups) {
  std::map<int, std::vector<DxfGroup>> blocks;
  for (auto& block : qvtest::cellStyleBlocks(groups, 0, groups.size()))
    blocks[block.first] = std::move(block.second);
  return blocks;
}

// The file's CELLSTYLEMAP records by handle: their groups from the subclass
// marker on.
std::map<std::uint64_t, std::vector<DxfGroup>> mapRecords(const std::vector<DxfGroup>& groups) {
  std::map<std::uint64_t, std::vector<DxfGroup>> records;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 0 || groups[i].value != "CELLSTYLEMAP")
      continue;
    size_t end = i + 1;
    std::uint64_t handle = 0;
    size_t own = end;
    while (end < groups.size() && groups[end].code != 0) {
      if (groups[end].code == 5)
        handle = std::strtoull(groups[end].value.c_str(), nullptr, 16);
      if (groups[end].code == 100 && groups[end].value == "AcDbCellStyleMap")
        own = end;
      ++end;
    }
    records[handle] =
        std::vector<DxfGroup>(groups.begin() + static_cast<long>(own), groups.begin() + static_cast<long>(end));
  }
  return records;
}

// Whether a DXF file holds a map record, by its bytes.
bool holdsMapRecord(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A record's name follows a code line of 0; a class's name follows one of 1.
  for (size_t at = bytes.find("\nCELLSTYLEMAP"); at != std::string::npos; at = bytes.find("\nCELLSTYLEMAP", at + 1)) {
    const size_t previous = at == 0 ? std::string::npos : bytes.rfind('\n', at - 1);
    const size_t start = previous == std::string::npos ? 0 : previous + 1;
    std::string code = bytes.substr(start, at - start);
    if (!code.empty() && code.back() == '\r')
      code.pop_back();
    if (code.find_first_not_of(' ') != std::string::npos && code.substr(code.find_first_not_of(' ')) == "0")
      return true;
  }
  return false;
}

class CellStyleMapDrawings : public qvtest::DrawingSaves {
 protected:
  CellStyleMapDrawings() : DrawingSaves("qv_cellstylemaps") {}
};

TEST_P(CellStyleMapDrawings, EveryMapIsAnObjectAndSurvivesTheSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  const bool dxf = d.type == "DXF";
  if (dxf && !holdsMapRecord(path))
    GTEST_SKIP() << "no cell style map";
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // Some files are damaged on purpose.
  if (read != QVDB::eOk && read != QVDB::eDwgNeedsRecovery)
    GTEST_SKIP() << "does not open: " << read;
  const Maps maps = mapsOf(source);
  if (!dxf && maps.empty())
    GTEST_SKIP() << "no cell style map";

  if (dxf) {
    const std::vector<DxfGroup> groups = qvtest::fileGroups(path);
    const auto records = mapRecords(groups);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(maps.size(), records.size()) << "a record without its object";
    for (const auto& record : records) {
      SCOPED_TRACE("map " + std::to_string(record.first));
      QVDbObjectId id;
      ASSERT_EQ(source.getAcDbObjectId(id, false, QVDbHandle(record.first), 0), QVDB::eOk);
      auto* map = dynamic_cast<QVDbCellStyleMap*>(id.openObject(QVDB::kForRead));
      ASSERT_NE(map, nullptr);
      qvtest::DxfMemory out(QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion());
      out.setDatabase(&source);
      ASSERT_EQ(map->dxfOutFields(&out.filer()), QVDB::eOk);
      const std::vector<DxfGroup> written = qvtest::dxfGroups(out.text());
      const auto theirs = styleBlocks(record.second);
      const auto ours = styleBlocks(written);
      ASSERT_EQ(ours.size(), theirs.size());
      for (const auto& block : theirs) {
        const auto found = ours.find(block.first);
        ASSERT_NE(found, ours.end()) << "style " << block.first;
        EXPECT_EQ(qvtest::groupDifferences(found->second, block.second), "") << "style " << block.first;
      }
    }
  }

  QVDbDatabase fromDwg(false, true);
  saveAndReadBack(source, 33, fromDwg);
  EXPECT_EQ(mapsOf(fromDwg), maps) << "after a DWG save";
  const std::filesystem::path saved = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(saved.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  qvtest::DxfRead fromDxf = qvtest::readDxfFile(saved.string());
  ASSERT_EQ(fromDxf.status, QVDB::eOk);
  EXPECT_EQ(mapsOf(*fromDxf.db), maps) << "after a DXF save";
}

// The DXF files that may hold maps, and the DWG files of the versions that
// carry maps for the versions after them (up to AC1021).
const std::set<std::string> kDxfVersions = {"AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"};
const std::set<std::string> kDwgVersions = {"AC1014", "AC1015", "AC1018", "AC1021"};

INSTANTIATE_TEST_SUITE_P(Shared, CellStyleMapDrawings, ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           if (d.type == "DWG")
                             return kDwgVersions.count(d.version) != 0;
                           return d.type == "DXF" && kDxfVersions.count(d.version) != 0;
                         })),
                         qvtest::DrawingName());

}  // namespace
