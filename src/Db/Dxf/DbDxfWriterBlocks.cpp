// The BLOCKS and ENTITIES sections: each block definition between its block
// begin and end, and the entities of model space and paper space.
#include <QV/Db/DbDxfWriter.h>

#include <QV/Base/DbStub.h>
#include <QV/Base/Error.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableIterator.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/RWStream.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Database/StubEx.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

// Null for a database that holds no drawing (it has no block table); a
// block table that is named but does not open is an internal error.
QVDbBlockTable* blockTableOf(QVDbDatabase* db) {
  const QVDbObjectId& id = QVDbDatabaseImpl::getImpl(db)->header().m_BlockTableId;
  if (id.isNull())
    return nullptr;
  auto* table = dynamic_cast<QVDbBlockTable*>(id.openObject(QVDB::kForRead));
  if (table == nullptr)
    QV_FATAL();
  return table;
}

// A block's begin or end, which every written block must have.
QVDbObject* requiredMarker(const QVDbObjectId& id) {
  auto* marker = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
  if (marker == nullptr)
    throw std::logic_error(Msg::kDxfNullObjectPointer);
  return marker;
}

// The bytes of one entity on their way to the file: written only, from
// the start, and taken whole.
class EntityBytes : public IQVDbRWFileBuf {
 public:
  const std::string& bytes() const { return m_bytes; }
  void clear() { m_bytes.clear(); }
  void release() { std::string().swap(m_bytes); }

  void Close() override {}
  bool IsOpen() override { return true; }
  unsigned char* GetData() override { return reinterpret_cast<unsigned char*>(&m_bytes[0]); }
  uint64_t GetSize() override { return m_bytes.size(); }
  long Seek(long, QVDB::SeekType) override { return Tell(); }
  long Tell() override { return static_cast<long>(m_bytes.size()); }
  bool IsEof() override { return true; }
  unsigned char GetByte() override { throw std::logic_error(Msg::kDxfUnexpectedEndOfFile); }
  void GetBytes(void*, unsigned int count) override {
    if (count != 0)
      throw std::logic_error(Msg::kDxfUnexpectedEndOfFile);
  }
  void PutByte(unsigned char byte) override { m_bytes += static_cast<char>(byte); }
  void PutBytes(const void* src, unsigned int count) override { m_bytes.append(static_cast<const char*>(src), count); }
  void Truncate() override {}
  long Rewind() override { return Tell(); }

 private:
  std::string m_bytes;
};

std::unique_ptr<QVDbBlockTableRecordIterator> entitiesOf(const QVDbBlockTableRecord* block) {
  QVDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it, true, true) != QVDB::eOk || it == nullptr)
    QV_FATAL();
  return std::unique_ptr<QVDbBlockTableRecordIterator>(it);
}

// The entity buffers of a thread, one per depth of entities written within
// entities: each keeps its room for the next entity instead of growing anew.
class EntityBuffers {
 public:
  EntityBuffers() {
    if (spares().size() == depth())
      spares().push_back(std::make_unique<EntityBytes>());
    m_buffer = spares()[depth()].get();
    m_buffer->clear();
    ++depth();
  }
  ~EntityBuffers() {
    // The room of an unusually large entity is not kept.
    if (m_buffer->bytes().capacity() > kKeptBytes)
      m_buffer->release();
    --depth();
  }
  EntityBuffers(const EntityBuffers&) = delete;
  EntityBuffers& operator=(const EntityBuffers&) = delete;
  EntityBytes& buffer() { return *m_buffer; }

 private:
  static std::vector<std::unique_ptr<EntityBytes>>& spares() {
    thread_local std::vector<std::unique_ptr<EntityBytes>> kept;
    return kept;
  }
  static size_t& depth() {
    thread_local size_t held = 0;
    return held;
  }
  static constexpr size_t kKeptBytes = size_t(1) << 22;
  EntityBytes* m_buffer;
};


}  // namespace

const std::vector<QVDbObjectId>& QVDbDxfWriter::unlistedEntitiesOf(const QVDbObjectId& block) {
  QVDbBlockTable* table = m_pDb != nullptr ? blockTableOf(m_pDb) : nullptr;
  if (!m_unlistedEntitiesFound && table != nullptr) {
    m_unlistedEntitiesFound = true;
    std::vector<QVDbObjectId> records;
    QVDbBlockTableIterator* raw = nullptr;
    if (table->newIterator(raw, true, true) != QVDB::eOk || raw == nullptr)
      QV_FATAL();
    for (std::unique_ptr<QVDbBlockTableIterator> it(raw); !it->done(); it->step(true, true)) {
      QVDbObjectId id;
      if (it->getRecordId(id) == QVDB::eOk)
        records.push_back(id);
    }
    const std::vector<QVDbObjectId>& unlisted = unlistedRecordsOf(table->objectId());
    records.insert(records.end(), unlisted.begin(), unlisted.end());
    // What the blocks list, with their begins and ends.
    std::unordered_set<const QVDbStub*> blocks;
    std::unordered_set<const QVDbStub*> listed;
    for (const QVDbObjectId& id : records) {
      auto* record = dynamic_cast<QVDbBlockTableRecord*>(id.openObject(QVDB::kForRead));
      if (record == nullptr)
        continue;
      blocks.insert(static_cast<QVDbStub*>(id));
      const QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(record);
      listed.insert(static_cast<QVDbStub*>(impl->blockBeginId()));
      listed.insert(static_cast<QVDbStub*>(impl->blockEndId()));
      for (std::unique_ptr<QVDbBlockTableRecordIterator> e = entitiesOf(record); !e->done(); e->step(true, true)) {
        QVDbObjectId entityId;
        e->getEntityId(entityId);
        listed.insert(static_cast<QVDbStub*>(entityId));
      }
    }
    for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(m_pDb)->handleTree()); !it.done(); it.step()) {
      QVDbStub* stub = it.getCurrentObjectId();
      if (stub == nullptr || listed.count(stub) != 0 || blocks.count(stub->OwnerId()) == 0)
        continue;
      const QVDbObjectId id(stub);
      if (id.isErased())
        continue;
      auto* entity = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead));
      if (entity != nullptr && entity->objectId() == id && entity->database() == m_pDb &&
          dynamic_cast<QVDbBlockBegin*>(entity) == nullptr && dynamic_cast<QVDbBlockEnd*>(entity) == nullptr)
        m_unlistedEntities[stub->OwnerId()].push_back(id);
    }
  }
  static const std::vector<QVDbObjectId> kNone;
  const auto found = m_unlistedEntities.find(static_cast<QVDbStub*>(block));
  return found != m_unlistedEntities.end() ? found->second : kNone;
}

void QVDbDxfWriter::writeUnlistedEntities(const QVDbObjectId& block) {
  for (const QVDbObjectId& id : unlistedEntitiesOf(block))
    writeEntityWhole(id, dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead)));
}

void QVDbDxfWriter::writeBlocks() {
  beginSection(L"BLOCKS");
  QVDbBlockTable* table = blockTableOf(m_pDb);
  if (table == nullptr) {
    endSection();
    return;
  }
  const QVDbObjectId modelSpace = table->getModelSpaceId();
  const QVDbObjectId paperSpace = table->getPaperSpaceId();
  QVDbBlockTableIterator* raw = nullptr;
  if (table->newIterator(raw, true, true) != QVDB::eOk || raw == nullptr)
    QV_FATAL();
  std::unique_ptr<QVDbBlockTableIterator> it(raw);
  std::vector<QVDbBlockTableRecord*> blocks;
  for (; !it->done(); it->step(true, true)) {
    QVDbBlockTableRecord* block = nullptr;
    if (it->getRecord(block, QVDB::kForRead) == QVDB::eOk && block != nullptr)
      blocks.push_back(block);
  }
  // Those the table owns without listing them follow, as in the table.
  for (const QVDbObjectId& id : unlistedRecordsOf(table->objectId()))
    if (auto* block = dynamic_cast<QVDbBlockTableRecord*>(id.openObject(QVDB::kForRead)))
      blocks.push_back(block);
  for (QVDbBlockTableRecord* block : blocks) {
    const QVDbObjectId id = block->objectId();
    if (!id.isValid() || block->database() != m_pDb)
      continue;
    const QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(block);
    requiredMarker(impl->blockBeginId())->dxfOut(m_pFiler);
    // The layout blocks' entities are ENTITIES; an external reference's
    // live in its own drawing.
    if (id != modelSpace && id != paperSpace && !block->isFromExternalReference() &&
        !block->isFromOverlayReference()) {
      for (std::unique_ptr<QVDbBlockTableRecordIterator> e = entitiesOf(block); !e->done(); e->step(true, true)) {
        QVDbObjectId entityId;
        e->getEntityId(entityId);
        QVDbEntity* entity = nullptr;
        if (e->getEntity(entity, QVDB::kForRead) == QVDB::eOk && entity != nullptr)
          writeEntityWhole(entityId, entity);
      }
      writeUnlistedEntities(id);
    }
    requiredMarker(impl->blockEndId())->dxfOut(m_pFiler);
  }
  endSection();
}

bool QVDbDxfWriter::writeEntityWhole(const QVDbObjectId& id, QVDbEntity* entity) {
  EntityBuffers buffers;
  EntityBytes& buffer = buffers.buffer();
  QVDbRWStream entityStream(buffer);
  QVDbRWStream* file = m_pStream;
  m_pStream = &entityStream;
  const unsigned queued = m_objects.size();
  // A throw is a failure of the save's own, as a save reports one.
  QVDB::ErrorStatus status = QVDB::eFileInternalErr;
  try {
    if (entity == nullptr)
      throw std::logic_error(Msg::kDxfNullObjectPointer);
    status = entity->dxfOut(m_pFiler);
  } catch (const std::exception&) {
  } catch (const QVError&) {
  }
  const bool written = status == QVDB::eOk;
  m_pStream = file;
  if (!written) {
    // Nothing of the entity is in the file: neither is what it owns, and
    // it counts as not written.
    while (m_objects.size() > queued) {
      m_queued.erase(static_cast<QVDbStub*>(m_objects.last()));
      m_objects.pop_back();
    }
    if (auto* stub = static_cast<QVDbStub*>(id)) {
      stub->SetFlags(0, QVDbStubImpl::kVisited);
      m_leftOut.insert(stub);
    }
    reportLoss(status, entity);
    Log::Get("core")->error(Msg::kDxfFailToOpenItemLog, static_cast<unsigned long long>(id.handle()));
    return false;
  }
  const std::string& bytes = buffer.bytes();
  if (!bytes.empty())
    file->PutBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
  // One that left itself out (a reference whose block does not open) said
  // so itself.
  if (auto* stub = static_cast<QVDbStub*>(id))
    if (!stub->Flags(QVDbStubImpl::kVisited))
      m_leftOut.insert(stub);
  return true;
}

void QVDbDxfWriter::writeEntities() {
  beginSection(L"ENTITIES");
  QVDbBlockTable* table = blockTableOf(m_pDb);
  if (table == nullptr) {
    endSection();
    return;
  }
  QVDbHostApplicationServices* services = qvdbHostApplicationServices();
  const QVDbObjectId spaces[] = {table->getModelSpaceId(), table->getPaperSpaceId()};
  for (const QVDbObjectId& space : spaces) {
    auto* block = dynamic_cast<QVDbBlockTableRecord*>(space.openObject(QVDB::kForRead));
    if (block == nullptr)
      continue;
    for (std::unique_ptr<QVDbBlockTableRecordIterator> it = entitiesOf(block); !it->done(); it->step(true, true)) {
      QVDbObjectId id;
      it->getEntityId(id);
      QVDbEntity* entity = nullptr;
      if (it->getEntity(entity, QVDB::kForRead) != QVDB::eOk)
        entity = nullptr;
      // An entity the read could not make is no loss of the save's.
      if (entity == nullptr)
        Log::Get("core")->error(Msg::kDxfFailToOpenItemLog, static_cast<unsigned long long>(id.handle()));
      else
        writeEntityWhole(id, entity);
      if (space == spaces[0] && services != nullptr)
        services->meterProgress();
    }
    writeUnlistedEntities(space);
  }
  endSection();
}
