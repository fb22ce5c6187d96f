// Steps shared by the tests that follow one entity kind through the shared
// drawings: the objects of a database by handle, a drawing's twin in the
// other format, and the entities an ASCII DXF file holds.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QVDbDatabase;
class QVDbObject;

namespace qvtest {

// Every object below the handle seed, by handle (a DXF read keeps no object
// map of its file); erased ones too when `openErased`.
void forEachObject(QVDbDatabase& db, bool openErased, const std::function<void(std::uint64_t, QVDbObject*)>& visit);

// The objects that are a `T`, by handle.
template <class T>
std::map<std::uint64_t, T*> objectsOf(QVDbDatabase& db, bool openErased = true) {
  std::map<std::uint64_t, T*> found;
  forEachObject(db, openErased, [&](std::uint64_t handle, QVDbObject* object) {
    if (auto* typed = dynamic_cast<T*>(object))
      found[handle] = typed;
  });
  return found;
}

// The path with the other extension: a drawing's twin in the other format.
std::string twinOf(const std::string& path, const char* extension);

// The group pairs of an ASCII DXF file, code and value trimmed.
void forEachDxfGroup(const std::string& path,
                     const std::function<void(const std::string& code, const std::string& value)>& visit);

// The entities of an ASCII DXF file that group 0 names `name`.
int dxfEntityCount(const std::string& path, const char* name);

}  // namespace qvtest
