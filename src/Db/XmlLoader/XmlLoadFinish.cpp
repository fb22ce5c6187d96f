/*
 * Settles what the reading left open, in two passes over the block table of a loaded drawing. The
 * first collects the ids of the entities in the table's records; the second opens them for
 * writing, registers block references, closes sub-entity lists with their sequence ends and
 * refreshes the per-scale data of entities with an extension dictionary. It has to run after the
 * last element is in, because these steps depend on objects that may stand later in the document.
 */
#include "XmlLoader/XmlLoadFinish.h"

#include "Blocks/DbBlockReferenceImpl.h"
#include "Curves/DbPolylineBaseImpl.h"
#include "Entity/EntityImpl.h"
#include "Objects/DbObjectImpl.h"
#include "XmlLoader/XmlAnnotationData.h"

#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbSymbolTableIterator.h>

#include <memory>
#include <vector>

namespace XmlProcessor {

void finishLoad(QVDbDatabase* db) {
  auto* table = dynamic_cast<QVDbBlockTable*>(db->getBlockTableId().openObject(QVDB::kForRead));
  if (table == nullptr)
    return;
  // The entities first: adding sequence ends changes no block's list, but
  // the walk stays off the lists it changes.
  std::vector<QVDbObjectId> entities;
  QVDbSymbolTableIterator* records = nullptr;
  table->newIterator(records);
  // newIterator hands the iterator over through the raw pointer, which may stay null; the
  // unique_ptr deletes it when this scope ends.
  std::unique_ptr<QVDbSymbolTableIterator> ownedRecords(records);
  for (; records != nullptr && !records->done(); records->step()) {
    QVDbObjectId recordId;
    records->getRecordId(recordId);
    auto* record = dynamic_cast<QVDbBlockTableRecord*>(recordId.openObject(QVDB::kForRead));
    if (record == nullptr)
      continue;
    QVDbBlockTableRecordIterator* it = nullptr;
    record->newIterator(it);
    std::unique_ptr<QVDbBlockTableRecordIterator> owned(it);
    for (; it != nullptr && !it->done(); it->step()) {
      QVDbObjectId id;
      if (it->getEntityId(id) == QVDB::eOk && !id.isNull())
        entities.push_back(id);
    }
  }
  for (const QVDbObjectId& id : entities) {
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite));
    if (object == nullptr)
      continue;
    QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
    // The kind is told by the implementation object; an entity that is neither reference nor
    // polyline goes straight on to the per-scale step.
    if (auto* reference = dynamic_cast<QVDbBlockReferenceImpl*>(impl)) {
      reference->registerAfterLoad();
      reference->addSeqEndIfNotPresent();
    } else if (auto* polyline = dynamic_cast<QVDbPolylineBaseImpl*>(impl)) {
      polyline->addSeqEndIfNotPresent();
    }
    // The scales the per-scale records name come after the entities in the
    // document: only now do the records find their contexts.
    if (auto* entity = dynamic_cast<QVDbEntityImpl*>(impl); entity != nullptr && !object->extensionDictionary().isNull())
      refreshContextData(object, entity, true);
  }
}

}  // namespace XmlProcessor
