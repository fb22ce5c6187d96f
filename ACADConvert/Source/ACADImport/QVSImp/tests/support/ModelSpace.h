// What a drawing's model space holds as the import walks it, and the
// entities the import's log names, for the tests that hold the written
// document against the drawing.
#pragma once

#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/InitApp.h>

#include <QvLogCapture.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace imptest {

// The ids of the block's entities in its order, the erased ones left out.
inline std::vector<QVDbObjectId> entityIds(QVDbBlockTableRecord& block) {
  std::vector<QVDbObjectId> ids;
  QVDbBlockTableRecordIterator* raw = nullptr;
  block.newIterator(raw, true, true);
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; it && !it->done(); it->step()) {
    QVDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  return ids;
}

struct ShownEntity {
  std::wstring kind;
  std::uint64_t handle = 0;
};

// The visible entities of model space in the drawing's order (the
// converters make nothing of an invisible one), without the annotations of
// leaders (their leaders convert them); `status` is the read's.
inline std::vector<ShownEntity> shownModelSpace(const std::string& path, QVDB::ErrorStatus& status) {
  initApp();
  std::vector<ShownEntity> found;
  QVDbDatabase db(false, false);
  status = db.ReadFile(std::wstring(path.begin(), path.end()).c_str(), 1, false, nullptr);
  if (status != QVDB::eOk)
    return found;
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForRead));
  if (!model)
    return found;
  std::vector<QVDbEntity*> entities;
  std::set<QVDbObjectId> annotations;
  for (const QVDbObjectId& id : entityIds(*model)) {
    auto* entity = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead));
    if (!entity)
      continue;
    entities.push_back(entity);
    if (auto* leader = dynamic_cast<QVDbLeader*>(entity))
      annotations.insert(leader->annotationObjId());
  }
  for (QVDbEntity* entity : entities)
    if (entity->visibility() == QVDB::kVisible && !annotations.count(entity->objectId()))
      found.push_back({entity->isA()->name().c_str(), std::uint64_t(entity->objectId().handle())});
  return found;
}

// The handles of the entities the import's log lines name with `marker`
// (as "... <handle><marker>...").
inline std::set<std::uint64_t> handlesLoggedWith(const std::string& marker) {
  std::set<std::uint64_t> handles;
  for (const std::string& line : qvtest::loggedLines("import")) {
    const std::size_t end = line.find(marker);
    const std::size_t begin = end == std::string::npos ? end : line.rfind(' ', end);
    if (begin != std::string::npos)
      handles.insert(std::stoull(line.substr(begin + 1, end - begin - 1), nullptr, 16));
  }
  return handles;
}

}  // namespace imptest
