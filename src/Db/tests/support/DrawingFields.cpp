/*
 * Collects chosen fields of a drawing's objects as 64-bit words and checks that they survive a
 * save. A test's FieldsOf callback fills an ObjectFields through the put overloads, and
 * fieldsByHandle gathers these by handle. expectSavesKeepFields saves the source, reads each file
 * into a new database, gathers again with the same callback and compares.
 */
#include "support/DrawingFields.h"
#include "support/FileObjects.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>

#include "Database/DatabaseImpl.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qvtest {

void ObjectFields::put(double value) {
  std::uint64_t word = 0;
  // Comparing bit patterns is stricter than comparing doubles: 0.0 and -0.0 differ, while a NaN
  // equals its own copy.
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

// The handle is kept instead of the id because the comparison is with another database, the one
// read back from the file.
void ObjectFields::put(const QVDbObjectId& id) {
  bits.push_back(id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle()));
}

std::map<std::uint64_t, ObjectFields> fieldsByHandle(QVDbDatabase& db, const FieldsOf& fieldsOf,
                                                     std::map<std::uint64_t, QVDbObject*>* objects) {
  std::map<std::uint64_t, ObjectFields> found;
  forEachFileObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    ObjectFields fields;
    if (!fieldsOf(object, fields))
      return;
    found[handle] = fields;
    // Entries are added to the caller's map without clearing it first.
    if (objects != nullptr)
      (*objects)[handle] = object;
  });
  return found;
}

void expectSavesKeepFields(QVDbDatabase& source, const std::filesystem::path& dir, const FieldsOf& fieldsOf,
                           const std::map<std::uint64_t, ObjectFields>& before) {
  std::vector<int> versions = {33};
  if (QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion() <= 25)
    versions.push_back(25);
  for (int version : versions) {
    SCOPED_TRACE(version);
    const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + ".dwg");
    // A failed assertion leaves the function, so the versions after it are not tried.
    ASSERT_EQ(source.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus status = copy.ReadFile(saved.wstring().c_str());
    // A file read with eDwgNeedsRecovery still has its fields compared.
    ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
    expectSameKindsAndBits(before, fieldsByHandle(copy, fieldsOf));
  }
}

}  // namespace qvtest
