/*
 * Reads the block table element into the database's block table. A record is made when its element
 * opens, filled child by child, and joined to the table only at its own end, once its name and
 * flags are known. A record named like a model or paper space that the header does not point to
 * may be held until the table ends. There the held records go in first, the listed order is
 * restored, and the base class closes the object. Entity elements inside a record go to factories
 * looked up by element name.
 */
#include "XmlLoader/XmlBlockTable.h"

#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlLoaderMessages.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Base/DbStub.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include <cstring>
#include <stdexcept>
#include <unordered_map>

namespace XmlProcessor {
namespace {

using namespace QVDB::XmlLoaderMessages;

constexpr char kBlockRecord[] = "QvDbBlockTableRecord";

// "BlockRefs": the references to the block, one "Item" each.
class BlockRefs : public Base {
 public:
  explicit BlockRefs(QVDbBlockTableRecordImpl* record) : m_pRecord(record) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::strcmp(name, "Item") == 0) {
      // A handle still 0 after the read adds nothing, so the record's reference list gets no entry
      // for it.
      unsigned long handle = 0;
      handler->filer->ReadHandle(handle, attributeCount, attributes);
      if (handle != 0)
        m_pRecord->addReferenceId(handler->idOf(handle));
    }
    return nullptr;
  }

 private:
  QVDbBlockTableRecordImpl* m_pRecord;
};

}  // namespace

// ============================================================ table

DbBlockTable::DbBlockTable(XmlfileSAXHandler* handler)
    : DbSymbolTable(handler, &QVDbDatabaseHeader::m_BlockTableId) {}

std::unique_ptr<IBase> DbBlockTable::recordChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                                 const char** attributes) {
  // A "Record" element only notes a place in the table's order and makes no record. Its id is
  // compared with the filled table at the end, so it may name a record whose own element comes
  // later.
  if (std::strcmp(name, "Record") == 0) {
    unsigned long handle = 0;
    handler->filer->ReadHandle(handle, attributeCount, attributes);
    if (handle != 0)
      m_order.push_back(handler->idOf(handle));
    return nullptr;
  }
  if (std::strcmp(name, kBlockRecord) != 0)
    return nullptr;
  // Making the processor adds nothing to the table yet: it is handed this table and calls join
  // from its own onEnd.
  return made(std::make_unique<DbBlockTableRecord>(handler, this), handler, attributeCount, attributes);
}

// Both ids stay null for an ordinary name, and the record goes straight in. Suppose the header
// gives the model space as handle 1F, and record 2A also bears a model space name. If 2A ends
// first, the slot is null and the ids differ, so it waits; when 1F ends, the ids match and it is
// added at once. Had 1F come first, the slot would be filled and 2A would not wait.
void DbBlockTable::join(XmlfileSAXHandler* handler, DbBlockTableRecord& processor) {
  QVDbBlockTableRecord* record = processor.object();
  const QVDB::String& name = processor.impl()->storedName();
  const QVDbDatabaseHeader& header = handler->db->header();
  QVDbObjectId named;
  QVDbObjectId slot;
  if (QVSymbolUtilities::isBlockModelSpaceName(name)) {
    named = header.m_ModelSpaceId;
    slot = m_pObject->getModelSpaceId();
  } else if (QVSymbolUtilities::isBlockPaperSpaceName(name)) {
    named = header.m_PaperSpaceId;
    slot = m_pObject->getPaperSpaceId();
  }
  if (!named.isNull() && slot.isNull() && named != record->objectId()) {
    // The entry copies the name and bits out of the processor, so it does not depend on the
    // processor once the record's element has ended.
    m_waiting.push_back({record, processor.m_nameWithIndex, processor.m_nameWithIndexRead, processor.m_statusBits,
                         processor.m_statusRead});
    return;
  }
  add(handler, record, processor.m_nameWithIndex, processor.m_nameWithIndexRead, processor.m_statusBits,
      processor.m_statusRead);
}

void DbBlockTable::add(XmlfileSAXHandler* handler, QVDbBlockTableRecord* record, const QVDB::String& nameWithIndex,
                       bool nameWithIndexRead, unsigned short statusBits, bool statusRead) {
  QVDB::ErrorStatus status = QVDB::eOk;
  try {
    status = m_pObject->add(record);
  } catch (const std::logic_error& e) {
    handler->refuse(e.what(), record, handleOf(record->objectId()));
    // The exception's text has just been reported; resetting the status keeps the check below from
    // reporting the same record twice.
    status = QVDB::eOk;
  }
  if (status != QVDB::eOk)
    handler->refuse(kRecordNotInTable, record, handleOf(record->objectId()));
  // The table's add numbers anonymous blocks and marks the record; the file
  // gave both as they were.
  QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(record);
  // Both values are put back even after a refusal, but only where the file gave them. Otherwise
  // what the table's add left on the record stands.
  if (nameWithIndexRead)
    impl->setNameWithIndex(nameWithIndex);
  if (statusRead)
    impl->setStatusBits(statusBits);
}

void DbBlockTable::onEnd(XmlfileSAXHandler* handler, const char* name) {
  // The held records must be in the table before restoreOrder runs, because it places only ids it
  // finds in the slots.
  for (const Waiting& waiting : m_waiting)
    add(handler, waiting.record, waiting.nameWithIndex, waiting.nameWithIndexRead, waiting.statusBits,
        waiting.statusRead);
  m_waiting.clear();
  restoreOrder();
  DbSymbolTable::onEnd(handler, name);
}

// The records the order names come first, in that order; the others keep
// theirs after them. The name index follows at the next search.
void DbBlockTable::restoreOrder() {
  if (m_order.empty())
    return;
  QVSymbolTableItems& items = m_pImpl->items();
  QVDbObjectIdArray& slots = items.slots();
  // With slots A, B, C, D and the listed order C, A, C, X, the result is C, A, B, D: the second C
  // is already taken, X has no slot, and B and D follow as they stood.
  std::unordered_map<const QVDbStub*, unsigned> slotOf;
  for (unsigned slot = 0; slot < slots.size(); ++slot)
    if (!slots[slot].isNull())
      slotOf.emplace(static_cast<QVDbStub*>(slots[slot]), slot);
  QVDbObjectIdArray ordered;
  std::vector<bool> taken(slots.size(), false);
  for (const QVDbObjectId& id : m_order) {
    const auto found = slotOf.find(static_cast<QVDbStub*>(id));
    if (found == slotOf.end() || taken[found->second])
      continue;
    ordered.push_back(id);
    taken[found->second] = true;
  }
  // The slots not taken are copied too, null ones included. Each old slot thus appears exactly
  // once and the array keeps its length.
  for (unsigned slot = 0; slot < slots.size(); ++slot)
    if (!taken[slot])
      ordered.push_back(slots[slot]);
  slots = ordered;
  // The index holds slot numbers, and the records behind those numbers have just moved, so it is
  // rebuilt from the slots that are not null. It comes out in slot order, not name order, hence
  // the unsorted mark.
  std::vector<unsigned>& index = items.index();
  index.clear();
  for (unsigned slot = 0; slot < slots.size(); ++slot)
    if (!slots[slot].isNull())
      index.push_back(slot);
  items.markUnsorted();
  m_order.clear();
}

// ============================================================ record

DbBlockTableRecord::DbBlockTableRecord(XmlfileSAXHandler* handler, DbBlockTable* table)
    : TDbSymbolTableRecord(handler), m_pTable(table) {}

std::unique_ptr<IBase> DbBlockTableRecord::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                                   const char** attributes) {
  onCreate(handler, name, attributeCount, attributes);
  // The base class sees each name first, and a null from it lets the name go on to the tests
  // below. The entity factory lookup comes last, so a name tested before it never reaches a
  // factory.
  if (std::unique_ptr<IBase> child = commonChild(handler, name, attributeCount, attributes))
    return child;
  const QVDbXmlFiler& filer = *handler->filer;
  QVDbBlockTableRecordImpl* impl = m_pImpl;
  if (std::strcmp(name, "NameWithIndex") == 0) {
    filer.ReadString(m_nameWithIndex, attributeCount, attributes);
    // The name is held here as well as set on the record, because the table's add may change the
    // record's copy; the held one is written back afterwards.
    m_nameWithIndexRead = true;
    impl->setNameWithIndex(m_nameWithIndex);
  } else if (std::strcmp(name, "StatusBits") == 0) {
    // The read stands on the left of the "or" so that it runs each time, and a failed repeat does
    // not undo an earlier success. The bits themselves reach the record only after the table's
    // add.
    m_statusRead = filer.ReadUInt16(m_statusBits, attributeCount, attributes) || m_statusRead;
  } else if (std::strcmp(name, "Anonymous") == 0) {
    bool anonymous = false;
    if (filer.ReadBool(anonymous, attributeCount, attributes))
      impl->setAnonymous(anonymous);
  } else if (std::strcmp(name, "LayoutId") == 0) {
    unsigned long layout = 0;
    filer.ReadHandle(layout, attributeCount, attributes);
    // Only the handle is kept for now; onEnd turns it into an id. With 0 the record's layout id is
    // left alone.
    m_layoutHandle = layout;
  } else if (std::strcmp(name, "Description") == 0) {
    QVDB::String text;
    filer.ReadString(text, attributeCount, attributes);
    impl->setDescription(text);
  } else if (std::strcmp(name, "InsertUnits") == 0) {
    impl->setInsertUnits(readOver<short>(handler, impl->insertUnits(), attributeCount, attributes));
  } else if (std::strcmp(name, "Explodable") == 0) {
    impl->setExplodable(readOver<bool>(handler, impl->explodable(), attributeCount, attributes));
  } else if (std::strcmp(name, "BlockScaling") == 0) {
    impl->setBlockScaling(readOver<unsigned char>(handler, impl->blockScaling(), attributeCount, attributes));
  } else if (std::strcmp(name, "BasePoint") == 0) {
    impl->setOrigin(readOver<QVGePoint3d>(handler, impl->origin(), attributeCount, attributes));
  } else if (std::strcmp(name, "XRefPath") == 0) {
    QVDB::String path;
    filer.ReadString(path, attributeCount, attributes);
    impl->fileDependency().setFileName(path, handler->database, false);
  } else if (std::strcmp(name, m_previewName) == 0) {
    // The key set here is the one onEnd asks for when it collects the preview's bytes.
    handler->blocks.setKey(m_previewName);
  } else if (std::strcmp(name, "BlockRefs") == 0) {
    return std::make_unique<BlockRefs>(impl);
  } else if (std::strcmp(name, "QvDbBlockBegin") == 0) {
    // A null from `made` leaves the record's begin id as it was. Otherwise the object already
    // exists, so its id can be stored before its children are read. The block end below works the
    // same way.
    auto begin = made(std::make_unique<DbBlockBegin>(handler), handler, attributeCount, attributes);
    if (begin)
      impl->setBlockBeginId(static_cast<DbBlockBegin&>(*begin).object()->objectId());
    return begin;
  } else if (std::strcmp(name, "QvDbBlockEnd") == 0) {
    auto end = made(std::make_unique<DbBlockEnd>(handler), handler, attributeCount, attributes);
    if (end)
      impl->setBlockEndId(static_cast<DbBlockEnd&>(*end).object()->objectId());
    return end;
  } else if (EntityFactory make = entityFactory(name)) {
    return make(handler, attributeCount, attributes);
  }
  return nullptr;
}

void DbBlockTableRecord::onEnd(XmlfileSAXHandler* handler, const char* name) {
  // The name the table files a record under; without one of its own, the
  // record's name, as a DWG file gives it.
  if (!m_nameWithIndexRead)
    m_pImpl->setNameWithIndex(m_pImpl->storedName());
  if (QVDB::BinaryData* preview = handler->blocks.getData(m_previewName)) {
    m_pImpl->setPreviewData(*preview);
    // The handler's store outlives this record, so the bytes are cleared once taken; left there,
    // they could be found by a later record that has no preview.
    handler->blocks.clear(m_previewName);
  }
  handler->blocks.clear(m_rawDataName);
  // The flags as the file gave them: appending the block's entities marks
  // what they hold (attribute definitions), which the file already says.
  if (m_xrefFlagsRead)
    m_pImpl->setFlags(m_xrefFlags);
  // Reactors and flags as any object keeps them.
  onDestroy(handler, name);
  if (m_layoutHandle != 0)
    m_pImpl->setLayoutId(handler->idOf(m_layoutHandle));
  // A record its table does not list keeps the owner its element names.
  if (m_pTable == nullptr) {
    m_pObject->setOwnerId(handler->idOf(m_ownerHandle));
    return;
  }
  m_pObject->setOwnerId(m_pTable->object()->objectId());
  // The join comes last because it reads the stored name and passes on the held name and bits, all
  // of which must be final, and it may add the record at once.
  m_pTable->join(handler, *this);
}

// ============================================================ begin and end

std::unique_ptr<IBase> DbBlockBegin::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                             const char** attributes) {
  // Block begins and ends have no children of their own kind: only those that entityChild knows
  // are read.
  return entityChild(handler, name, attributeCount, attributes);
}

std::unique_ptr<IBase> DbBlockEnd::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                           const char** attributes) {
  return entityChild(handler, name, attributeCount, attributes);
}

}  // namespace XmlProcessor
