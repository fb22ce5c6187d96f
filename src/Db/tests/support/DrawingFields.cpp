#include "support/DrawingFields.h"

#include <QV/Base/DbHandle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/FileRWManager.h>

#include "Database/DatabaseImpl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>

namespace qvtest {

void ObjectFields::put(double value) {
  std::uint64_t word = 0;
  std::memcpy(&word, &value, sizeof word);
  bits.push_back(word);
}

void ObjectFields::put(const QVGePoint3d& point) {
  put(point.x);
  put(point.y);
  put(point.z);
}

void ObjectFields::put(const QVGeVector3d& vector) {
  put(vector.x);
  put(vector.y);
  put(vector.z);
}

void ObjectFields::put(const QVDbObjectId& id) {
  bits.push_back(id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle()));
}

std::map<std::uint64_t, ObjectFields> fieldsByHandle(QVDbDatabase& db, const FieldsOf& fieldsOf,
                                                     std::map<std::uint64_t, QVDbObject*>* objects) {
  std::map<std::uint64_t, ObjectFields> found;
  FileRWManager* manager = db.fileManager();
  EXPECT_NE(manager, nullptr);
  if (manager == nullptr)
    return found;
  for (const SimpleStub& entry : manager->objectMap()) {
    QVDbObjectId id;
    if (db.getAcDbObjectId(id, false, QVDbHandle(entry.m_handle), 0) != QVDB::eOk || id.isNull())
      continue;
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, true));
    ObjectFields fields;
    if (object == nullptr || !fieldsOf(object, fields))
      continue;
    found[entry.m_handle] = fields;
    if (objects != nullptr)
      (*objects)[entry.m_handle] = object;
  }
  return found;
}

std::map<std::string, int> manifestCounts(const std::string& description, const std::vector<std::string>& kinds) {
  std::map<std::string, int> counts;
  for (const std::string& kind : kinds) {
    const std::regex pattern("(^|[ :])" + kind + "\xC3\x97([0-9]+)");
    std::smatch match;
    if (std::regex_search(description, match, pattern))
      counts[kind] = std::stoi(match[2]);
  }
  return counts;
}

void expectSavesKeepFields(QVDbDatabase& source, const std::filesystem::path& dir, const FieldsOf& fieldsOf,
                           const std::map<std::uint64_t, ObjectFields>& before) {
  std::vector<int> versions = {33};
  if (QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion() <= 25)
    versions.push_back(25);
  for (int version : versions) {
    SCOPED_TRACE(version);
    const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + ".dwg");
    ASSERT_EQ(source.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus status = copy.ReadFile(saved.wstring().c_str());
    ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
    const std::map<std::uint64_t, ObjectFields> after = fieldsByHandle(copy, fieldsOf);
    EXPECT_EQ(after.size(), before.size());
    int differing = 0;
    for (const auto& entry : before) {
      const auto found = after.find(entry.first);
      if (found == after.end() || found->second.kind != entry.second.kind || found->second.bits != entry.second.bits) {
        if (++differing <= 5)
          ADD_FAILURE() << entry.second.kind << " " << std::hex << entry.first << " differs after the save";
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace qvtest
