/*
 * Keeps the list of entities an owner such as a block holds and moves it between its two stored
 * forms. The counted form goes straight into m_ids; the linked form gives only the first and last
 * id of a chain running through the entities, which closeInput walks into m_ids. A non-null
 * m_firstLinkedId means the chain is still unresolved, so inserting, dumping and conversion on
 * load resolve it first. m_databaseResident tells whether the entries are true ids or, for an
 * owner outside the database, entity pointers stored in the id type. newIterator picks the
 * iterator for the form at hand.
 */
#include "Entity/EntityContainer.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/KindCast.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "Objects/DbAc15ListObjectIteratorImpl.h"
#include "Objects/DbNonDBROObjectIteratorImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Objects/DbObjectIteratorImpl.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <unordered_map>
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
  // An owner without a database gives 0, and closeInput then takes nothing from the chain.
  QVDbDatabase* db = owner != nullptr ? owner->database() : nullptr;
  return db != nullptr ? QVDbDatabaseImpl::getImpl(db)->handleTree()->count() : 0;
}

// The stubs a chain has passed. A chain runs over every entity of a block:
// open addressing in one array spares a node allocation per entity.
class StubSet {
 public:
  // False when the stub was there already.
  bool insert(QVDbStub* stub) {
    // Keeps at least half the slots empty, so a probe in find meets an empty one and ends. The
    // first insert makes 64 slots; the 33rd stub doubles them, as 2 * 33 > 64.
    if (2 * (m_size + 1) > m_slots.size())
      grow();
    QVDbStub*& slot = m_slots[find(stub)];
    if (slot == stub)
      return false;
    slot = stub;
    ++m_size;
    return true;
  }
  bool contains(QVDbStub* stub) const {
    return stub != nullptr && !m_slots.empty() && m_slots[find(stub)] == stub;
  }

 private:
  // The stub's slot, or the empty one where it would go.
  std::size_t find(QVDbStub* stub) const {
    // Works as a mask only while the slot count is a power of two, which 64 and doubling keep. The
    // array must not be empty here.
    const std::size_t mask = m_slots.size() - 1;
    // Aligned allocations differ little in their lowest address bits, so these are dropped; the
    // multiplication spreads the rest. The order is multiply, shift, then mask.
    std::size_t at = (reinterpret_cast<std::uintptr_t>(stub) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
    while (m_slots[at] != nullptr && m_slots[at] != stub)
      at = (at + 1) & mask;
    return at;
  }
  void grow() {
    // Built as the new, larger array and then swapped, so old holds the former slots. The stubs
    // are placed afresh because their slots depend on the mask.
    std::vector<QVDbStub*> old(m_slots.empty() ? 64 : 2 * m_slots.size(), nullptr);
    old.swap(m_slots);
    for (QVDbStub* stub : old)
      if (stub != nullptr)
        m_slots[find(stub)] = stub;
  }

  std::vector<QVDbStub*> m_slots;
  std::size_t m_size = 0;
};

// The links a record without an object kept from its common data.
bool recordLinks(const QVDbObjectId& id, QVDbEntityStub& links) {
  // False when the id has no database or the links were not read; closeInput then turns to
  // ChainGaps.
  QVDbDatabase* db = id.database();
  return db != nullptr && QVDbDatabaseImpl::getImpl(db)->linksOfRecord(id, links);
}

// A record the database holds no object for whose links went unread (one
// that failed) stops the chain's own links. The chain goes on at the owner's
// entity whose link points back at that record or, after several such
// records in a row, at the next one in handle order that follows any. The
// owner's entities are indexed once, at the first such record.
class ChainGaps {
 public:
  explicit ChainGaps(const QVDbObjectImpl* owner) : m_pOwner(owner) {}

  // For a chain A, B, C with B unreadable, C points back at B and is found directly. With B and C
  // both unreadable and D pointing back at C, nothing points at B, and D comes from m_afterGaps. A
  // null id ends the chain.
  QVDbObjectId after(const QVDbObjectId& passed, const StubSet& seen) {
    if (!m_indexed)
      index(seen);
    const auto back = m_byPrevious.find(static_cast<QVDbStub*>(passed));
    if (back != m_byPrevious.end() && !seen.contains(static_cast<QVDbStub*>(back->second)))
      return back->second;
    // The cursor never goes back, so a candidate is offered once at most.
    while (m_nextGap < m_afterGaps.size()) {
      const QVDbObjectId id = m_afterGaps[m_nextGap++];
      if (!seen.contains(static_cast<QVDbStub*>(id)))
        return id;
    }
    return QVDbObjectId();
  }

 private:
  void index(const StubSet& seen) {
    m_indexed = true;
    QVDbDatabase* db = m_pOwner->database();
    if (db == nullptr)
      return;
    // Opening entities may add stubs to the tree: they are collected first.
    std::vector<QVDbStub*> stubs;
    for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(db)->handleTree()); !it.done(); it.step())
      if (QVDbStub* stub = it.getCurrentObjectId())
        stubs.push_back(stub);
    const QVDbObjectId ownerId = m_pOwner->objectId();
    for (QVDbStub* stub : stubs) {
      // What the chain has passed cannot be its continuation, so it need not be opened.
      if (seen.contains(stub))
        continue;
      const QVDbObjectId id(stub);
      auto* entity = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead, true));
      if (entity == nullptr || entity->ownerId() != ownerId)
        continue;
      const QVDbEntityStub* links = QVDbEntityImpl::getImpl(entity)->entityStub();
      if (links == nullptr || links->previous.isNull())
        continue;
      // When two entities point back at the same record, emplace keeps the first in tree order.
      m_byPrevious.emplace(static_cast<QVDbStub*>(links->previous), id);
      if (links->previous.openObject(QVDB::kForRead, true) == nullptr)
        m_afterGaps.push_back(id);
    }
  }

  const QVDbObjectImpl* m_pOwner;
  bool m_indexed = false;
  std::unordered_map<QVDbStub*, QVDbObjectId> m_byPrevious;
  std::vector<QVDbObjectId> m_afterGaps;
  std::size_t m_nextGap = 0;
};

}  // namespace

// True ids are assumed until appendObject meets an owner that has none.
QVDbEntityContainer::QVDbEntityContainer(unsigned int) { m_databaseResident = true; }

QVDbEntityContainer::~QVDbEntityContainer() = default;

bool QVDbEntityContainer::isValidSubentityClass(QVRxClass*) const { QV_NOT_IMPLEMENTED("isValidSubentityClass"); }

bool QVDbEntityContainer::ownerHasId() const { return !dbObjectImpl()->objectId().isNull(); }

QVDbObjectId QVDbEntityContainer::appendObject(QVDbObject* object) {
  QVDbObjectImpl* owner = dbObjectImpl();
  const QVDbObjectId ownerId = owner->objectId();
  const QVDbObjectId id = object->objectId();
  // An owner outside the database cannot give its entities ids. The object's own address goes into
  // the id instead, and with m_databaseResident false such an entry is not opened as an id.
  if (ownerId.isNull()) {
    if (!id.isNull())
      throw std::logic_error(Msg::kContainerOwnerNotInDatabase);
    m_databaseResident = false;
    return QVDbObjectId(reinterpret_cast<QVDbStub*>(object));
  }
  // A new object enters the owner's database here and gets its owner in the same step.
  if (id.isNull()) {
    QVDbObjectId added;
    owner->database()->addAcDbObject(added, object, ownerId, QVDbHandle());
    return added;
  }
  // An object of another database is not moved across; it has to be cloned or added there by other
  // means.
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

// Adds at the end. The id is returned only for an owner in the database; otherwise the entry is an
// address, so the caller gets a null id though the entity was listed.
QVDbObjectId QVDbEntityContainer::append(QVDbEntity* entity) {
  // Guards against a list that mixes true ids with addresses: an owner without an id may only
  // start from an empty list.
  if (!ownerHasId() && m_databaseResident && !m_ids.empty())
    throw std::logic_error(Msg::kContainerAppendNotInDatabase);
  const QVDbObjectId id = appendEntity(entity);
  m_ids.push_back(id);
  return ownerHasId() ? id : QVDbObjectId();
}

// Gives the index at which a new entity goes so that it follows after; a null after means the head
// of the list. The chain is resolved first, as positions count in m_ids.
unsigned QVDbEntityContainer::insertPosition(const QVDbEntity* after) {
  if (!m_firstLinkedId.isNull())
    closeInput(true);
  const bool ownerInDatabase = ownerHasId();
  if (!ownerInDatabase && m_databaseResident && !m_ids.empty())
    throw std::logic_error(Msg::kContainerInsertNotInDatabase);
  if (after == nullptr)
    return 0;
  QVDbObjectId afterId = after->objectId();
  if (!ownerInDatabase) {
    if (!afterId.isNull())
      throw std::logic_error(Msg::kContainerInsertOwnerNotInDatabase);
    // Builds the same kind of entry that appendObject makes, so the search below can compare the
    // two.
    afterId = QVDbObjectId(reinterpret_cast<QVDbStub*>(const_cast<QVDbEntity*>(after)));
  } else if (afterId.isNull()) {
    throw std::logic_error(Msg::kContainerInsertNotInDatabase);
  }
  for (unsigned i = 0; i < m_ids.size(); ++i)
    if (m_ids[i] == afterId)
      return i + 1;
  // An `after` that is not listed counts as the first entry.
  return m_ids.empty() ? 0 : 1;
}

// Appends and then swaps the entry down to its place. With A, B, C and position 1, X goes from A,
// B, C, X to A, X, B, C, and position becomes 2 for the next one.
QVDbObjectId QVDbEntityContainer::insertOne(QVDbEntity* entity, unsigned& position) {
  const QVDbObjectId id = appendEntity(entity);
  m_ids.push_back(id);
  for (unsigned i = m_ids.size() - 1; i > position; --i)
    std::swap(m_ids[i], m_ids[i - 1]);
  ++position;
  return ownerHasId() ? id : QVDbObjectId();
}

QVDbObjectId QVDbEntityContainer::insertAt(const QVDbEntity* after, QVDbEntity* entity) {
  unsigned position = insertPosition(after);
  return insertOne(entity, position);
}

// The position moves on with each entity, so X and Y put after A stand as A, X, Y. An empty array
// returns a null id.
QVDbObjectId QVDbEntityContainer::insertAt(const QVDbEntity* after, QVArray<QVDbEntity*>& entities) {
  unsigned position = insertPosition(after);
  QVDbObjectId last;
  for (QVDbEntity* entity : entities)
    last = insertOne(entity, position);
  return last;
}

// Visits erased entities too. The setters below pass false for doSubents.
void QVDbEntityContainer::forEachForWrite(const std::function<void(QVDbEntity*)>& set) {
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, false));
  for (; !it->done(); it->step(true, false))
    if (QVDbEntity* entity = it->entity(QVDB::kForWrite, true))
      set(entity);
}

void QVDbEntityContainer::setSubentsColor(const QVCmColor& color) {
  forEachForWrite([&](QVDbEntity* entity) { entity->setColor(color, false); });
}

void QVDbEntityContainer::setSubentsColorIndex(unsigned short index) {
  forEachForWrite([&](QVDbEntity* entity) { entity->setColorIndex(index, false); });
}

void QVDbEntityContainer::setSubentsLayer(QVDbObjectId layer) {
  // The last argument allows hidden layers; without it QVDbEntity::setLayer would refuse some of
  // the entities.
  forEachForWrite([&](QVDbEntity* entity) { entity->setLayer(layer, false, true); });
}

void QVDbEntityContainer::setSubentsLineWeight(QVDB::LineWeight weight) {
  forEachForWrite([&](QVDbEntity* entity) { entity->setLineWeight(weight, false); });
}

void QVDbEntityContainer::setSubentsTransparency(const QVCmTransparency& transparency) {
  forEachForWrite([&](QVDbEntity* entity) { entity->setTransparency(transparency, false); });
}

void QVDbEntityContainer::setSubentsMaterialMapper(const QVGiMapper& mapper) {
  forEachForWrite([&](QVDbEntity* entity) { entity->setMaterialMapper(mapper, false); });
}

void QVDbEntityContainer::setSubentsMaterial(QVDbObjectId material) {
  forEachForWrite([&](QVDbEntity* entity) { QVDbEntityImpl::getImpl(entity)->setMaterial(material, false); });
}

void QVDbEntityContainer::setSubentsPlotStyleName(QVDB::PlotStyleNameType type, QVDbObjectId id) {
  forEachForWrite([&](QVDbEntity* entity) { QVDbEntityImpl::getImpl(entity)->setPlotStyleName(type, id, false); });
}

void QVDbEntityContainer::setSubentsVisualStyle(QVDbObjectId style, QVDbEntity::VisualStyleType type) {
  forEachForWrite([&](QVDbEntity* entity) { QVDbEntityImpl::getImpl(entity)->setVisualStyle(style, type, false); });
}

void QVDbEntityContainer::setSubentsDatabaseDefaults(QVDbDatabase* db) {
  forEachForWrite([&](QVDbEntity* entity) { QVDbEntityImpl::getImpl(entity)->setDatabaseDefaults(db, true); });
}

// An unresolved chain answers with its first id without asking whether it is erased. Addresses of
// entities outside the database are not given out as ids.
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

// The caller owns the iterator; the methods here hold it in a unique_ptr. It comes back already
// started.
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

// Walks the chain from the first to the last linked id and appends the ids to m_ids. It stops at
// the last id, a repeated link, a foreign object or the limit, and clears the chain ends in any
// case, so it runs once per chain.
void QVDbEntityContainer::closeInput(bool detach) {
  const QVDbObjectImpl* owner = dbObjectImpl();
  const long limit = chainLimit(owner);
  StubSet seen;
  ChainGaps gaps(owner);
  QVDbObjectId current = m_firstLinkedId;
  long taken = 0;
  while (!current.isNull()) {
    // In a damaged chain A, B, A the second A is caught here before it is listed again.
    if (!seen.insert(static_cast<QVDbStub*>(current))) {
      Log::Get("core")->warn(Msg::kContainerChainRepeatsLog, handleOf(owner->objectId()), handleOf(current));
      break;
    }
    if (++taken > limit)
      break;
    m_ids.push_back(current);
    QVRxObject* object = current.openObject(QVDB::kForRead, true);
    auto* entity = QVDB::kindCast<QVDbEntity>(object);
    QVDbEntityImpl* impl = entity != nullptr ? QVDbEntityImpl::getImpl(entity) : nullptr;
    if (object != nullptr && entity == nullptr) {
      // A damaged link to an object of another kind: it is not the owner's.
      Log::Get("core")->warn(Msg::kContainerForeignIdLog, handleOf(owner->objectId()), handleOf(current));
      m_ids.resize(m_ids.size() - 1);
    }
    if (impl == nullptr) {
      // A record that has no object keeps its place in m_ids; only the way onward has to come from
      // elsewhere.
      if (object != nullptr || current == m_lastLinkedId)
        break;
      QVDbEntityStub passed;
      current = recordLinks(current, passed) ? passed.next : gaps.after(current, seen);
      continue;
    }
    const QVDbEntityStub* links = impl->entityStub();
    // Both values are taken before the stub is detached, so nothing reads the links afterwards.
    const bool goesOn = links != nullptr && current != m_lastLinkedId;
    const QVDbObjectId next = links != nullptr ? links->next : QVDbObjectId();
    if (detach)
      impl->detachEntityStub();
    if (!goesOn)
      break;
    current = next;
  }
  // A walk that broke off early does not end on the last linked id, which is how it shows.
  if (m_ids.empty() || m_ids[m_ids.size() - 1] != m_lastLinkedId)
    Log::Get("core")->error(Msg::kContainerFailToOpenItemLog, handleOf(owner->objectId()));
  clearAc15List();
}

QVDB::ErrorStatus QVDbEntityContainer::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::FilerType type = filer->filerType();
  if (type == QVDB::kCopyFiler || type == QVDB::kUndoFiler)
    QV_NOT_IMPLEMENTED("dwgInFields");
  // Only a file has the linked form; another filer is read as a counted list whatever its version.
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
  // The old list goes only after the count has passed, so a refused read leaves it as it was.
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
  // An image keeps the list as it stands, erased entities too.
  if (filer->isMemoryImage()) {
    filer->WriteInt32(static_cast<int>(m_ids.size()));
    for (const QVDbObjectId& id : m_ids)
      filer->WriteHardOwnershipId(id);
    return QVDB::eOk;
  }
  std::vector<QVDbObjectId> written;
  // Entities held outside the database have no record in the file.
  if (m_databaseResident) {
    written.reserve(m_ids.size());
    for (const QVDbObjectId& id : m_ids)
      if (!id.isErased() && QVDB::kindCast<QVDbEntity>(id.openObject(QVDB::kForRead)) != nullptr)
        written.push_back(id);
  }
  if (linked) {
    // Only the two ends are written; the links between them are not this method's to write. An
    // empty list gives two null ids.
    filer->WriteSoftPointerId(written.empty() ? QVDbObjectId() : written.front());
    filer->WriteSoftPointerId(written.empty() ? QVDbObjectId() : written.back());
    return QVDB::eOk;
  }
  // The count is of the filtered ids, so it matches the ids that follow.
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
    // The first entity that fails ends the output, and its status goes to the caller.
    const QVDB::ErrorStatus status = entity->dxfOut(filer);
    if (status != QVDB::eOk)
      return status;
  }
  return QVDB::eOk;
}

void writeOwnedXmlDump(IQVXmlDBFiler& filer, QVDbEntity* entity) {
  // An element of its own in either form: written into the owner's element,
  // its attributes (a handle of its own) would repeat the owner's.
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

// Closes the gaps in place and keeps the order. An id that does not open stays, as nothing shows
// it to be foreign. Addresses of entities outside the database must not be opened, hence the early
// return.
void QVDbEntityContainer::dropForeignIds() {
  if (!m_databaseResident)
    return;
  unsigned kept = 0;
  for (unsigned i = 0; i < m_ids.size(); ++i) {
    const QVDbObjectId id = m_ids[i];
    QVRxObject* object = id.isNull() ? nullptr : id.openObject(QVDB::kForRead, true);
    if (object != nullptr && QVDB::kindCast<QVDbEntity>(object) == nullptr) {
      Log::Get("core")->warn(Msg::kContainerForeignIdLog, handleOf(dbObjectImpl()->objectId()), handleOf(id));
      continue;
    }
    m_ids[kept++] = id;
  }
  m_ids.resize(kept);
}

void QVDbEntityContainer::convertSubents(QVDbObject*, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (!m_firstLinkedId.isNull())
    closeInput(true);
  // Done after the chain is resolved and before the iterator is made, so the walk runs over the
  // final list.
  dropForeignIds();
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; !it->done(); it->step(true, true))
    if (QVDbEntity* entity = it->entity(QVDB::kForWrite, false))
      entity->convertOnLoad(type, version);
}

// The entities are collected first and the iterator is gone before the first conversion, so a
// conversion that changes the list does not disturb the walk.
void QVDbEntityContainer::deconvertSubents(QVDbObject*, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  std::vector<QVDbEntity*> entities;
  {
    std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
    for (; !it->done(); it->step(true, true))
      if (QVDbEntity* entity = it->entity(QVDB::kForWrite, false))
        entities.push_back(entity);
  }
  for (QVDbEntity* entity : entities) {
    // They were opened for write for the conversion, so each goes back to a lower open mode right
    // after it.
    QVDbObjectImpl::getImpl(entity)->convertOnSave(entity, type, version);
    entity->downgradeOpen();
  }
}
