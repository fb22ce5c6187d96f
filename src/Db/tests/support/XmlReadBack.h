// A shared drawing read, dumped to its XML form and that form read back, for
// the tests that compare the two drawings object by object under the same
// handles.
#pragma once

#include <QV/Db/DbDatabase.h>

#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/XmlLoading.h"

#include <cstdint>
#include <functional>

class QVDbObject;
class QVDbObjectId;

namespace qvtest {

struct XmlReadBack {
  QVDbDatabase source{false, true};
  QVDbDatabase loaded{false, true};
  TempDir dir;
  bool read = false;
  QVDB::ErrorStatus loadStatus = QVDB::eOk;

  // Reads the drawing and, when that works, loads its dump (written without
  // the SVG previews).
  explicit XmlReadBack(const Drawing& drawing);
};

// The object of `db` under `handle`, opened for read; null when there is none.
QVDbObject* openedAt(QVDbDatabase& db, std::uint64_t handle);
// Every entity of every block record of `db`.
void forEachBlockEntity(QVDbDatabase& db, const std::function<void(QVDbObject*)>& visit);

}  // namespace qvtest
