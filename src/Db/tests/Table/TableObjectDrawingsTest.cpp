// The table contents and table geometries of the shared table drawings: each
// record is read into an object of its class (no proxy stands for one), the
// DXF an object writes is its record's, group for group, and every field
// comes back after DWG and DXF saves. A content that a table's round-trip
// record names is taken into the table on load and erased: it is read, and
// then no longer part of the drawing.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/DbTableGeometry.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/TableRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
// By handle: the object's own groups as the engine writes them in DXF.
using Objects = std::map<std::uint64_t, std::vector<DxfGroup>>;

struct Kind {
  const char* record;
  const char* marker;
  const wchar_t* className;
};
const Kind kKinds[] = {{"TABLECONTENT", "AcDbLinkedData", L"AcDbTableContent"},
                       {"TABLEGEOMETRY", "AcDbTableGeometry", L"AcDbTableGeometry"}};

// The groups from the first that is the subclass marker to the end.
std::vector<DxfGroup> fromMarker(const std::vector<DxfGroup>& groups, const char* marker) {
  size_t at = 0;
  while (at < groups.size() && !(groups[at].code == 100 && groups[at].value == marker))
    ++at;
  return std::vector<DxfGroup>(groups.begin() + static_cast<long>(at), groups.end());
}

std::vector<DxfGroup> ownGroups(QVDbDatabase& db, const QVDbObject& object, const char* marker, int version) {
  qvtest::DxfMemory out(version);
  out.setDatabase(&db);
  EXPECT_EQ(object.dxfOutFields(&out.filer()), QVDB::eOk);
  out.setDatabase(nullptr);
  return fromMarker(qvtest::dxfGroups(out.text()), marker);
}

// The table contents and geometries of a database, with those the load
// erased or without; a proxy for either class is a failure.
std::map<std::string, Objects> tableObjectsOf(QVDbDatabase& db, int version, bool withErased = false) {
  std::map<std::string, Objects> found;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr)
      continue;
    const QVDbObjectId id(stub);
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, withErased));
    if (id.isErased() && !withErased)
      continue;
    const auto handle = static_cast<std::uint64_t>(id.handle());
    if (auto* proxy = dynamic_cast<QVDbProxyObject*>(object)) {
      const QVDB::String name(proxy->originalClassName() != nullptr ? proxy->originalClassName() : L"");
      for (const Kind& kind : kKinds)
        EXPECT_NE(name, QVDB::String(kind.className)) << "a proxy, handle " << std::hex << handle;
    }
    if (object == nullptr)
      continue;
    // Exactly the two classes: a template is a content of a class of its own.
    const Kind* kind = nullptr;
    if (object->isA() == QVDbTableContent::desc())
      kind = &kKinds[0];
    else if (object->isA() == QVDbTableGeometry::desc())
      kind = &kKinds[1];
    if (kind != nullptr)
      found[kind->record][handle] = ownGroups(db, *object, kind->marker, version);
  }
  return found;
}

// The records of the kind in a DXF file by handle, from the marker on.
Objects fileRecords(const std::vector<DxfGroup>& groups, const Kind& kind) {
  Objects records;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 0 || groups[i].value != kind.record)
      continue;
    size_t end = i + 1;
    std::uint64_t handle = 0;
    while (end < groups.size() && groups[end].code != 0) {
      if (groups[end].code == 5)
        handle = std::strtoull(groups[end].value.c_str(), nullptr, 16);
      ++end;
    }
    records[handle] = fromMarker(
        std::vector<DxfGroup>(groups.begin() + static_cast<long>(i), groups.begin() + static_cast<long>(end)),
        kind.marker);
  }
  return records;
}

std::string differencesOf(const std::map<std::string, Objects>& actual, const std::map<std::string, Objects>& expected) {
  std::string out;
  for (const auto& [record, objects] : expected) {
    const auto theirs = actual.find(record);
    for (const auto& [handle, groups] : objects) {
      if (theirs == actual.end() || theirs->second.count(handle) == 0) {
        out += record + " " + std::to_string(handle) + " missing\n";
        continue;
      }
      const std::string differs = qvtest::groupDifferences(theirs->second.at(handle), groups);
      if (!differs.empty())
        out += record + " " + std::to_string(handle) + ":\n" + differs;
    }
    if (theirs != actual.end() && theirs->second.size() != objects.size())
      out += record + ": " + std::to_string(theirs->second.size()) + " objects, not " +
             std::to_string(objects.size()) + "\n";
  }
  return out;
}

class TableObjectDrawings : public qvtest::DrawingSaves {
 protected:
  TableObjectDrawings() : DrawingSaves("qv_tableobjects") {}
};

TEST_P(TableObjectDrawings, EveryObjectIsReadAsTheFileHoldsItAndSurvivesTheSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  ASSERT_EQ(source.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  const std::map<std::string, Objects> read = tableObjectsOf(source, 33, true);
  for (const Kind& kind : kKinds)
    ASSERT_EQ(read.count(kind.record), 1u) << "no " << kind.record;
  const std::map<std::string, Objects> objects = tableObjectsOf(source, 33);
  const auto differencesKept = [&objects](QVDbDatabase& db, bool geometriesKept) {
    std::map<std::string, Objects> expected = objects;
    std::map<std::string, Objects> actual = tableObjectsOf(db, 33);
    if (!geometriesKept) {
      expected.erase("TABLEGEOMETRY");
      actual.erase("TABLEGEOMETRY");
    }
    return differencesOf(actual, expected);
  };

  if (d.type == "DXF") {
    const std::vector<DxfGroup> groups = qvtest::fileGroups(path);
    const int version = source.originalFileVersion();
    std::map<std::string, Objects> asRead = tableObjectsOf(source, version, true);
    std::map<std::string, Objects> records;
    for (const Kind& kind : kKinds)
      records[kind.record] = fileRecords(groups, kind);
    EXPECT_EQ(differencesOf(asRead, records), "") << "as version " << version;
  }

  // The saves write no round-trip record of their own: where the load took
  // the one that owned a table's geometry, DXF, which files objects under
  // their owners, leaves the geometry out.
  for (const int version : saveVersions(source)) {
    QVDbDatabase fromDwg(false, true);
    saveAndReadBack(source, version, fromDwg);
    EXPECT_EQ(differencesKept(fromDwg, true), "") << "after a DWG save as " << version;
  }
  const std::filesystem::path saved = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(saved.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  qvtest::DxfRead fromDxf = qvtest::readDxfFile(saved.string());
  ASSERT_EQ(fromDxf.status, QVDB::eOk);
  EXPECT_EQ(differencesKept(*fromDxf.db, false), "") << "after a DXF save";
}

// The drawings that hold table contents and geometries, DXF and DWG.
const std::set<std::string> kFiles = {
    "examples_dxf/acad_table_simple.dxf", "examples_dxf/acad_table_with_blk_ref.dxf",
    "test/test-data/example_2000.dxf",    "test/test-data/example_2004.dxf",
    "test/test-data/example_2007.dxf",    "test/test-data/example_2010.dxf",
    "test/test-data/example_2013.dxf",    "test/test-data/example_2018.dxf",
    "test/test-data/example_r14.dwg",     "test/test-data/example_2000.dwg",
    "test/test-data/example_2004.dwg",    "test/test-data/example_2007.dwg",
    "test/test-data/example_2010.dwg",    "test/test-data/example_2013.dwg",
    "test/test-data/example_2018.dwg",
};

INSTANTIATE_TEST_SUITE_P(Shared, TableObjectDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return kFiles.count(d.path) != 0;
                         })),
                         qvtest::DrawingName());

}  // namespace
