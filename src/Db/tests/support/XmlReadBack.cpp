/*
 * Reads a drawing, dumps it and loads the dump into a second database, then offers the lookups and
 * the walk for comparing the two. Both databases are members, so objects from either can be
 * examined while the XmlReadBack exists.
 */
#include "support/XmlReadBack.h"

#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbSymbolTableIterator.h>

#include "support/TestObjects.h"
#include "support/XmlDumps.h"

#include <string>

namespace qvtest {

XmlReadBack::XmlReadBack(const Drawing& drawing) {
  registerObjectClasses();
  loadOptions("<config><svgExport enable=\"false\"/></config>");
  const std::string path = drawing.fullPath();
  const QVDB::ErrorStatus status = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // A drawing needing recovery is dumped too. When the read fails, loadStatus keeps its initial
  // eOk, so test `read` first.
  read = status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery;
  if (read) {
    const DumpFiles files = writeDump(source, dir.path());
    const std::string root = files.root();
    loadStatus = loaded.ReadFile(std::wstring(root.begin(), root.end()).c_str());
  }
  // The SVG export is switched on again whether or not the drawing was read.
  loadOptions("<config><svgExport enable=\"true\"/></config>");
}

QVDbObject* openedAt(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObjectId id;
  if (db.getAcDbObjectId(id, false, QVDbHandle(handle)) != QVDB::eOk)
    return nullptr;
  return dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
}

// Goes record by record, skipping records and entities that do not open as the expected class.
// Both iterators are owned here and deleted after their loops; deleting a null one does nothing.
void forEachBlockEntity(QVDbDatabase& db, const std::function<void(QVDbObject*)>& visit) {
  auto* table = dynamic_cast<QVDbBlockTable*>(db.getBlockTableId().openObject(QVDB::kForRead));
  if (table == nullptr)
    return;
  QVDbSymbolTableIterator* records = nullptr;
  table->newIterator(records);
  for (; records != nullptr && !records->done(); records->step()) {
    QVDbObjectId recordId;
    records->getRecordId(recordId);
    auto* record = dynamic_cast<QVDbBlockTableRecord*>(recordId.openObject(QVDB::kForRead));
    if (record == nullptr)
      continue;
    QVDbBlockTableRecordIterator* it = nullptr;
    record->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
      QVDbObjectId id;
      it->getEntityId(id);
      if (auto* entity = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead)))
        visit(entity);
    }
    delete it;
  }
  delete records;
}

}  // namespace qvtest
