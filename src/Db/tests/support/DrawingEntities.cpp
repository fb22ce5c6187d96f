/*
 * Walks a database by handle and an ASCII DXF file by group pairs, handing each find to a
 * callback. dxfEntityCount is built on the group walk.
 */
#include "support/DrawingEntities.h"

#include <QV/Base/DbHandle.h>
#include <QV/Db/DbDatabase.h>

#include "Database/DatabaseImpl.h"

#include <fstream>

namespace qvtest {

void forEachObject(QVDbDatabase& db, bool openErased, const std::function<void(std::uint64_t, QVDbObject*)>& visit) {
  const auto seed = static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&db)->handseed());
  for (std::uint64_t handle = 1; handle < seed; ++handle) {
    QVDbObjectId id;
    // Handles below the seed need not be in use; those without an object are passed over.
    if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
      continue;
    if (auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, openErased)))
      visit(handle, object);
  }
}

// The cut is at the last dot, so `extension` brings its own: "a/b.dwg" with ".dxf" gives
// "a/b.dxf".
std::string twinOf(const std::string& path, const char* extension) {
  return path.substr(0, path.rfind('.')) + extension;
}

void forEachDxfGroup(const std::string& path,
                     const std::function<void(const std::string& code, const std::string& value)>& visit) {
  std::ifstream in(path, std::ios::binary);
  // A blank line ends up empty: the loop takes all its spaces, and the erase then has nothing to
  // remove.
  const auto trim = [](std::string& text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
      text.pop_back();
    text.erase(0, text.find_first_not_of(' '));
  };
  std::string code;
  std::string value;
  // Code and value are read together, so a last code without a value line is not visited.
  while (std::getline(in, code) && std::getline(in, value)) {
    trim(code);
    trim(value);
    visit(code, value);
  }
}

// Group 0 counts in whatever section it stands, so entities inside blocks are included.
int dxfEntityCount(const std::string& path, const char* name) {
  int count = 0;
  forEachDxfGroup(path, [&](const std::string& code, const std::string& value) { count += code == "0" && value == name; });
  return count;
}

}  // namespace qvtest
