// A shared drawing read into a database, the objects of a drawing read from
// a file, walked through its object map, and the counts a manifest
// description gives ("LINE×3").
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QVDbDatabase;
class QVDbEntity;
class QVDbObject;

namespace qvtest {

struct Drawing;

// The shared drawing read into `db` by its full path, the object classes
// registered first.
QVDB::ErrorStatus readDrawing(QVDbDatabase& db, const Drawing& drawing);

// A read that gave a drawing: eOk, or eDwgNeedsRecovery for a DWG file
// whose damage the read got past.
inline bool readable(QVDB::ErrorStatus status) { return status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery; }

// Calls `visit` with the handle and the object of every entry of the file's
// object map that opens for read and is not erased; a database without a
// file manager fails the test.
void forEachFileObject(QVDbDatabase& db, const std::function<void(std::uint64_t, QVDbObject*)>& visit);

// Calls `visit` with every handle below the header's handle seed whose id
// opens (not erased) as the object of that id: the walk for a drawing read
// from DXF, which has no object map.
void forEachHandleObject(QVDbDatabase& db, const std::function<void(std::uint64_t, QVDbObject*)>& visit);

// Every id of the database's handle tree, erased ones too, taken before any
// is opened: opening one may add stubs, which the tree's iterator does not
// survive.
std::vector<QVDbObjectId> idsOf(QVDbDatabase& db);

// The objects of the file's object map the load erased, by DXF name: the
// entities of anonymous blocks purged on reading, which a manifest count
// includes.
std::map<std::string, int> erasedOnLoad(QVDbDatabase& db);

// The object as an entity, or null.
QVDbEntity* entityOf(QVDbObject* object);

// The object of `handle`, erased or not, as a file's map names it; null
// when the handle opens no object of that handle.
QVDbObject* fileObjectOf(QVDbDatabase& db, std::uint64_t handle);

// An object of a file's map as the save tests compare it: its class name,
// whether it is a proxy, and its XML form through the recording filer.
struct FileObjectForm {
  std::wstring cls;
  bool proxy = false;
  std::vector<std::string> xml;
};
// Every object of the file's object map that the database holds (erased
// ones too), by handle.
std::map<std::uint64_t, FileObjectForm> fileObjectForms(QVDbDatabase& db);

// The fields `read(object, fields)` takes from every object it accepts, by
// handle; `entities`, where given, gets those objects as entities.
template <typename Fields, typename Read>
std::map<std::uint64_t, Fields> fileObjectFields(QVDbDatabase& db, Read read,
                                                 std::map<std::uint64_t, QVDbEntity*>* entities = nullptr) {
  std::map<std::uint64_t, Fields> found;
  forEachFileObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    Fields fields;
    if (!read(object, fields))
      return;
    found[handle] = fields;
    if (entities != nullptr)
      (*entities)[handle] = entityOf(object);
  });
  return found;
}

// The same over every object the handles below the seed open
// (`forEachHandleObject`): for a drawing read from DXF, or one a save left
// without its file manager.
template <typename Fields, typename Read>
std::map<std::uint64_t, Fields> handleObjectFields(QVDbDatabase& db, Read read) {
  std::map<std::uint64_t, Fields> found;
  forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    Fields fields;
    if (read(object, fields))
      found[handle] = fields;
  });
  return found;
}

// Every object of `before` is in `after` with the same kind and bits; the
// first five that differ are named.
template <typename Fields>
void expectSameKindsAndBits(const std::map<std::uint64_t, Fields>& before,
                            const std::map<std::uint64_t, Fields>& after) {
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

// The count the description gives for `kind`, or -1 where it names none.
int manifestCount(const std::string& description, const std::string& kind);

// A drawing of a supported version that may hold hatches: "HATCH" among
// the entities its manifest row counts, "hatches" among what it holds, or
// a name of the sample sets known to hold them (the example drawings,
// whose rows list neither). A scan of every readable shared drawing found
// hatches in these only.
bool mayHoldHatches(const Drawing& drawing);

// The counts the description gives, for those of `kinds` it names.
template <typename Kinds>
std::map<std::string, int> manifestCounts(const std::string& description, const Kinds& kinds) {
  std::map<std::string, int> counts;
  for (const char* kind : kinds)
    if (const int count = manifestCount(description, kind); count >= 0)
      counts[kind] = count;
  return counts;
}

}  // namespace qvtest

// The shared drawing `d` read into `db`; the test skipped for one the
// engine does not read (older than R14, or damaged past reading).
#define QV_READ_DRAWING_OR_SKIP(db, d)                                 \
  do {                                                                 \
    const QVDB::ErrorStatus read_ = qvtest::readDrawing((db), (d));    \
    if (!qvtest::readable(read_))                                      \
      GTEST_SKIP() << "not readable: " << read_;                       \
  } while (0)

