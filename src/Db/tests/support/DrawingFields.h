// The fields of a shared drawing's objects as bit patterns, for the tests
// that read a drawing, save it and compare every field after a new read:
// the objects of the file's object map by handle and the comparison after
// saves.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QVDbDatabase;
class QVDbObject;

namespace qvtest {

struct ObjectFields {
  std::string kind;
  std::vector<std::uint64_t> bits;

  void put(double value);
  void put(const QVGePoint3d& point);
  void put(const QVGeVector3d& vector);
  // The id's handle, 0 for the null id.
  void put(const QVDbObjectId& id);
};

// False for an object the test does not compare.
using FieldsOf = std::function<bool(const QVDbObject*, ObjectFields&)>;

// The fields of every object of the database's file that `fieldsOf` takes,
// by handle; `objects` gets those objects.
std::map<std::uint64_t, ObjectFields> fieldsByHandle(QVDbDatabase& db, const FieldsOf& fieldsOf,
                                                     std::map<std::uint64_t, QVDbObject*>* objects = nullptr);

// Saves `source` as AC1032 and, for files up to R2004, as AC1018 into `dir`,
// reads each file again and expects the same fields under every handle.
void expectSavesKeepFields(QVDbDatabase& source, const std::filesystem::path& dir, const FieldsOf& fieldsOf,
                           const std::map<std::uint64_t, ObjectFields>& before);

}  // namespace qvtest
