#include "Entity/EntityContainer.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/HandleTree.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "Objects/DbAc15ListObjectIteratorImpl.h"
#include "Objects/DbNonDBROObjectIteratorImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Objects/DbObjectIteratorImpl.h"

#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

// The linked form of the list is the form of files up to R2000.
constexpr int kLastLinkedList = 23;
// An id of a counted list takes at least a byte of the record.
constexpr unsigned kMinIdBits = 8;

unsigned long long handleOf(const QVDbObjectId& id) {
  return static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
}

// No sound chain holds more entities than the database holds objects.
long chainLimit(const QVDbObjectImpl* owner) {
  QVDbDatabase* db = owner != nullptr ? owner->database() : nullptr;
  return db != nullptr ? QVDbDatabaseImpl::getImpl(db)->handleTree()->count() : 0;
}

}  // namespace

QVDbEntityContainer::QVDbEntityContainer(unsigned int) { m_databaseResident = true; }

QVDbEntityContainer::~QVDbEntityContainer() = default;

bool QVDbEntityContainer::isValidSubentityClass(QVRxClass*) const { QV_NOT_IMPLEMENTED("isValidSubentityClass"); }

bool QVDbEntityContainer::ownerHasId() const { return !dbObjectImpl()->objectId().isNull(); }

QVDbObjectId QVDbEntityContainer::appendObject(QVDbObject* object) {
  QVDbObjectImpl* owner = dbObjectImpl();
  const QVDbObjectId ownerId = owner->objectId();
  const QVDbObjectId id = object->objectId();
  if (ownerId.isNull()) {
    if (!id.isNull())
      throw std::logic_error(Msg::kContainerOwnerNotInDatabase);
    m_databaseResident = false;
    return QVDbObjectId(reinterpret_cast<QVDbStub*>(object));
  }
  if (id.isNull()) {
    QVDbObjectId added;
    owner->database()->addAcDbObject(added, object, ownerId, QVDbHandle());
    return added;
  }
  if (object->database() != owner->database())
    throw std::logic_error(Msg::kContainerAlreadyInDb);
  const QVDbObjectId current = object->ownerId();
  if (current == ownerId)
    return id;
  if (current.isNull())
    object->upgradeOpen();
  object->setOwnerId(ownerId);
  return id;
}

QVDbObjectId QVDbEntityContainer::appendEntity(QVDbEntity* entity) {
  if (entity == nullptr)
    throw std::logic_error(Msg::kContainerAppendNullEntity);
  return appendObject(entity);
}

QVDbObjectId QVDbEntityContainer::append(QVDbEntity* entity) {
  if (!ownerHasId() && m_databaseResident && !m_ids.empty())
    throw std::logic_error(Msg::kContainerAppendNotInDatabase);
  const QVDbObjectId id = appendEntity(entity);
  m_ids.push_back(id);
  return ownerHasId() ? id : QVDbObjectId();
}

QVDbObjectId QVDbEntityContainer::firstSubEntId() const {
  if (!m_firstLinkedId.isNull())
    return m_firstLinkedId;
  if (!ownerHasId() || !m_databaseResident)
    return QVDbObjectId();
  for (const QVDbObjectId& id : m_ids)
    if (!id.isErased())
      return id;
  return QVDbObjectId();
}

QVDbObjectIterator* QVDbEntityContainer::newIterator(bool atBeginning, bool skipErased) const {
  QVDbObjectIterator* it = nullptr;
  if (!m_firstLinkedId.isNull())
    it = QVDbAc15ListObjectIteratorImpl::createObject(m_firstLinkedId, m_lastLinkedId);
  else if (m_databaseResident)
    it = QVDbObjectIteratorImpl::createObject(&m_ids);
  else
    it = QVDbNonDBROObjectIteratorImpl::createObject(&m_ids);
  it->start(atBeginning, skipErased);
  return it;
}

void QVDbEntityContainer::loadAc15List(QVDbDwgFiler* filer) {
  m_firstLinkedId = filer->ReadSoftPointerId();
  m_lastLinkedId = filer->ReadSoftPointerId();
  loadAc15Content(filer, true);
}

void QVDbEntityContainer::loadAc15Content(QVDbDwgFiler*, bool detach) {
  if (!m_firstLinkedId.isNull())
    closeInput(detach);
}

void QVDbEntityContainer::verifyContent(bool detach) {
  if (!m_firstLinkedId.isNull())
    closeInput(detach);
}

void QVDbEntityContainer::clearAc15List() {
  m_firstLinkedId = QVDbObjectId();
  m_lastLinkedId = QVDbObjectId();
}

void QVDbEntityContainer::closeInput(bool detach) {
  const QVDbObjectImpl* owner = dbObjectImpl();
  const long limit = chainLimit(owner);
  std::unordered_set<QVDbStub*> seen;
  QVDbObjectId current = m_firstLinkedId;
  long taken = 0;
  while (!current.isNull()) {
    if (!seen.insert(static_cast<QVDbStub*>(current)).second) {
      Log::Get("core")->warn(Msg::kContainerChainRepeatsLog, handleOf(owner->objectId()), handleOf(current));
      break;
    }
    if (++taken > limit)
      break;
    m_ids.push_back(current);
    auto* entity = dynamic_cast<QVDbEntity*>(current.openObject(QVDB::kForRead, true));
    QVDbEntityImpl* impl = entity != nullptr ? QVDbEntityImpl::getImpl(entity) : nullptr;
    if (impl == nullptr)
      break;
    std::shared_ptr<QVDbEntityStub> links;
    if (detach) {
      links = impl->detachEntityStub();
    } else if (const QVDbEntityStub* kept = impl->entityStub()) {
      links = std::make_shared<QVDbEntityStub>(*kept);
    }
    if (!links || current == m_lastLinkedId)
      break;
    current = links->next;
  }
  if (m_ids.empty() || m_ids[m_ids.size() - 1] != m_lastLinkedId)
    Log::Get("core")->error(Msg::kContainerFailToOpenItemLog, handleOf(owner->objectId()));
  clearAc15List();
}

QVDB::ErrorStatus QVDbEntityContainer::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::FilerType type = filer->filerType();
  if (type == QVDB::kCopyFiler || type == QVDB::kUndoFiler)
    QV_NOT_IMPLEMENTED("dwgInFields");
  if (type == QVDB::kFileFiler && filer->versionUpTo(kLastLinkedList)) {
    loadAc15List(filer);
    return QVDB::eOk;
  }
  const auto count = static_cast<unsigned>(filer->ReadInt32());
  // A damaged count must not reserve what the data cannot fill.
  if (!filer->bitsCover(count, kMinIdBits)) {
    Log::Get("core")->error(Msg::kContainerCountBeyondDataLog, handleOf(dbObjectImpl()->objectId()), count);
    return QVDB::eDwgObjectImproperlyRead;
  }
  clearAc15List();
  m_ids.clear();
  m_ids.reserve(count);
  for (unsigned i = 0; i < count; ++i)
    m_ids.push_back(filer->ReadHardOwnershipId());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityContainer::dwgOutFields(QVDbDwgFiler* filer) {
  if (filer->filerType() != QVDB::kFileFiler)
    QV_NOT_IMPLEMENTED("dwgOutFields");
  const bool linked = filer->versionUpTo(kLastLinkedList);
  // An old file's chain that was never resolved goes out as it came in.
  if (linked && !m_firstLinkedId.isNull()) {
    filer->WriteSoftPointerId(m_firstLinkedId);
    filer->WriteSoftPointerId(m_lastLinkedId);
    return QVDB::eOk;
  }
  if (!m_firstLinkedId.isNull())
    closeInput(true);
  std::vector<QVDbObjectId> written;
  // Entities held outside the database have no record in the file.
  if (m_databaseResident) {
    written.reserve(m_ids.size());
    for (const QVDbObjectId& id : m_ids)
      if (!id.isErased() && id.openObject(QVDB::kForRead) != nullptr)
        written.push_back(id);
  }
  if (linked) {
    filer->WriteSoftPointerId(written.empty() ? QVDbObjectId() : written.front());
    filer->WriteSoftPointerId(written.empty() ? QVDbObjectId() : written.back());
    return QVDB::eOk;
  }
  filer->WriteInt32(static_cast<int>(written.size()));
  for (const QVDbObjectId& id : written)
    filer->WriteHardOwnershipId(id);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityContainer::dxfOutFields(QVDbDxfFiler* filer) {
  if (!m_firstLinkedId.isNull())
    closeInput(true);
  if (filer->filerType() != QVDB::kFileFiler)
    return QVDB::eOk;
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; !it->done(); it->step(true, true)) {
    QVDbEntity* entity = it->entity(QVDB::kForRead, false);
    if (entity == nullptr)
      continue;
    const QVDB::ErrorStatus status = entity->dxfOut(filer);
    if (status != QVDB::eOk)
      return status;
  }
  return QVDB::eOk;
}

void writeOwnedXmlDump(IQVXmlDBFiler& filer, QVDbEntity* entity) {
  if (!filer.IsStructuredForm()) {
    entity->WriteXmlDump(filer);
    return;
  }
  const QVRxClass* cls = entity->isA();
  if (cls == nullptr)
    return;
  if (IQVXmlDBFiler* child = filer.AddChildFiler(cls->xmlName().c_str()))
    entity->WriteXmlDump(*child);
}

void QVDbEntityContainer::WriteXmlDump(IQVXmlDBFiler& filer) {
  if (!m_firstLinkedId.isNull())
    closeInput(true);
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; !it->done(); it->step(true, true))
    if (QVDbEntity* entity = it->entity(QVDB::kForRead, false))
      writeOwnedXmlDump(filer, entity);
}

void QVDbEntityContainer::convertSubents(QVDbObject*, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; !it->done(); it->step(true, true))
    if (QVDbEntity* entity = it->entity(QVDB::kForWrite, false))
      entity->convertOnLoad(type, version);
}

void QVDbEntityContainer::deconvertSubents(QVDbObject*, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  std::vector<QVDbEntity*> entities;
  {
    std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
    for (; !it->done(); it->step(true, true))
      if (QVDbEntity* entity = it->entity(QVDB::kForWrite, false))
        entities.push_back(entity);
  }
  for (QVDbEntity* entity : entities) {
    QVDbObjectImpl::getImpl(entity)->convertOnSave(entity, type, version);
    entity->downgradeOpen();
  }
}
