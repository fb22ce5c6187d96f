/*
 * Stores which sort handle each entity of a block is drawn under, and reads and writes those
 * entries as DWG, DXF and XML. Entries go through updateHandleMaps, which keeps the two maps
 * inverse to each other. Pairs may also wait in m_handlePairs until updateMapFromHandlePairs
 * enters them, so code that walks the maps calls that first. The maps are mutable because this
 * late filling also happens in const writers.
 */
#include "Objects/DbSortentsTableImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSortentsTable.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Database/SaveLeftOut.h"

namespace {

constexpr wchar_t kSubclass[] = L"AcDbSortentsTable";
constexpr int kOwnerCode = 330;
constexpr int kEntityCode = 331;
constexpr int kSortHandleCode = 5;
// An entry takes a handle and a reference, each at least a byte.
constexpr std::uint64_t kMinEntryBits = 16;

bool isCloneFiler(const QVDbFiler* filer) {
  return filer->filerType() == QVDB::kDeepCloneFiler || filer->filerType() == QVDB::kWblockCloneFiler;
}

}  // namespace

QVDbSortentsTableImpl::~QVDbSortentsTableImpl() = default;

QVDbSortentsTableImpl* QVDbSortentsTableImpl::getImpl(const QVDbSortentsTable* table) {
  return static_cast<QVDbSortentsTableImpl*>(QVDbObjectImpl::getImpl(table));
}

QVDbSoftPointerId QVDbSortentsTableImpl::getOwnerBlockId() {
  if (m_ownerBlockId.isValid())
    return m_ownerBlockId;
  // safeOpenObject throws when the owner does not open, so the result is followed without a null
  // test.
  auto* owner = static_cast<QVDbObject*>(ownerId().safeOpenObject());
  const QVDbObjectId block = owner->ownerId();
  // An owner of another kind leaves the stored id as it was, and the search is repeated at the
  // next call.
  if (!block.isNull() && dynamic_cast<QVDbBlockTableRecord*>(block.openObject()) != nullptr)
    m_ownerBlockId = block;
  return m_ownerBlockId;
}

void QVDbSortentsTableImpl::updateHandleMaps(const QVDbHandle& sortHandle, const QVDbSoftPointerId& entity) const {
  const auto known = m_entityMap.find(entity);
  // The old entry has to leave its list before m_entityMap is overwritten, as the old sort handle
  // is the key to that list. If entity 2A moves from sort handle 30 to 2B, list 30 loses it and is
  // erased when nothing else is in it; list 2B then gains it at the end.
  if (known != m_entityMap.end()) {
    const auto list = m_sortHandleMap.find(static_cast<std::uint64_t>(known->second));
    if (list != m_sortHandleMap.end()) {
      list->second.remove(known->first);
      if (list->second.empty())
        m_sortHandleMap.erase(list);
    }
  }
  m_sortHandleMap[static_cast<std::uint64_t>(sortHandle)].push_back(entity);
  m_entityMap[entity] = sortHandle;
}

void QVDbSortentsTableImpl::updateMapFromHandlePairs() const {
  // Entering the pairs again would move entities to the end of their lists and undo later changes
  // to the maps.
  if (m_mapsValid)
    return;
  for (const HandlePair& pair : m_handlePairs)
    if (static_cast<std::uint64_t>(pair.first) != static_cast<std::uint64_t>(pair.second.handle()))
      updateHandleMaps(pair.first, pair.second);
  m_mapsValid = true;
}

void QVDbSortentsTableImpl::invalidateMaps() {
  m_entityMap.clear();
  m_sortHandleMap.clear();
  m_mapsValid = false;
}

std::vector<QVDbSortentsTableImpl::HandlePair> QVDbSortentsTableImpl::entriesToWrite(const QVDbFiler* filer) const {
  updateMapFromHandlePairs();
  // A file would name entities it does not hold, or hold them as null. An
  // entry that names no entity came so from the file read, and goes back
  // as it came.
  const bool fileOnly = filer->filerType() == QVDB::kFileFiler;
  std::vector<HandlePair> entries;
  for (const EntityMap::value_type& entry : m_entityMap)
    if (!fileOnly || entry.first.isNull() || (entry.first.isValid() && !entry.first.isErased()))
      entries.emplace_back(entry.second, entry.first);
  return entries;
}

// --- DWG: the object, the count, the block, then per entry its sort handle
// and its entity.

QVDB::ErrorStatus QVDbSortentsTableImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDbObjectImpl::dwgInFields(filer);
  const int count = filer->ReadInt32();
  // The count is checked before anything held is cleared, so a refused count leaves the old
  // entries in place. A count of 100 stands for at least 1600 bits of entries.
  if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), kMinEntryBits)) {
    Log::Get("core")->error(QVDB::DbMessages::kCountBeyondDataLog, "draw-order table",
                            static_cast<unsigned long long>(objectId().handle()), static_cast<long long>(count));
    return QVDB::eDwgObjectImproperlyRead;
  }
  // The waiting pairs go too, or a later refill of the maps would bring back entries from before
  // the read.
  m_handlePairs.clear();
  invalidateMaps();
  m_ownerBlockId = filer->ReadSoftPointerId();
  for (int i = 0; i < count; ++i) {
    const QVDbHandle sortHandle = filer->ReadDbHandle();
    const QVDbSoftPointerId entity = filer->ReadSoftPointerId();
    updateHandleMaps(sortHandle, entity);
  }
  m_mapsValid = true;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSortentsTableImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbObjectImpl::dwgOutFields(filer);
  // A cloned table starts empty.
  if (isCloneFiler(filer)) {
    // The reader takes the count first and then the block id, so the id is written even with no
    // entries to follow.
    filer->WriteInt32(0);
    filer->WriteSoftPointerId(m_ownerBlockId);
    return QVDB::eOk;
  }
  const std::vector<HandlePair> entries = entriesToWrite(filer);
  // The count comes from the filtered list, not from the map, so that it matches the entries that
  // follow when some are left out.
  filer->WriteInt32(static_cast<int>(entries.size()));
  filer->WriteSoftPointerId(m_ownerBlockId);
  for (const HandlePair& entry : entries) {
    filer->WriteDbHandle(entry.first);
    filer->WriteSoftPointerId(entry.second);
  }
  return QVDB::eOk;
}

// --- DXF: 330 the block, then per entry 331 the entity and 5 its sort
// handle.

QVDB::ErrorStatus QVDbSortentsTableImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // Entries read are added to those held, which the maps hold once valid.
  updateMapFromHandlePairs();
  // Carried from a 331 group to the 5 group after it. The entry is made when the sort handle
  // arrives, so the entity has to come first.
  QVDbSoftPointerId entity;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case kEntityCode:
        entity = filer->ReadObjectId();
        break;
      case kSortHandleCode:
        updateHandleMaps(filer->ReadHandle(), entity);
        break;
      case kOwnerCode:
        m_ownerBlockId = filer->ReadObjectId();
        break;
      default:
        break;
    }
  }
  m_mapsValid = true;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSortentsTableImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteObjectId(kOwnerCode, m_ownerBlockId);
  // The entity goes out before its sort handle, the order dxfInFields needs to pair them.
  for (const HandlePair& entry : entriesToWrite(filer)) {
    filer->WriteObjectId(kEntityCode, entry.second);
    filer->WriteHandle(kSortHandleCode, entry.first);
  }
  return QVDB::eOk;
}

void QVDbSortentsTableImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnSave(object, type, version);
  // The entry of an entity the file leaves out is not written.
  updateMapFromHandlePairs();
  for (const EntityMap::value_type& entry : m_entityMap)
    if (leftOutBySave(entry.first)) {
      // One such entity is enough: the table is reported once, however many of its entries are
      // affected.
      QVDbDatabaseImpl::leftOutByVersionOf(object);
      return;
    }
}

void QVDbSortentsTableImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(isA()->xmlName().c_str(), L"SubclassMarker", 100, false);
  std::uint64_t owner = static_cast<std::uint64_t>(m_ownerBlockId.handle());
  filer.WriteDbHandle(owner, L"OwnerBlockId", -1, false);
  // The pairs must be entered before the size is taken, or the size and the entries below would
  // miss them. Erased entities are dumped as well, since entriesToWrite is not used here.
  updateMapFromHandlePairs();
  std::int32_t size = static_cast<std::int32_t>(m_entityMap.size());
  filer.WriteInt32(size, L"IdHandleMapSize", -1, false);
  for (const EntityMap::value_type& entry : m_entityMap) {
    IQVXmlDBFiler* child = filer.AddChildFiler(L"IdHandleMap");
    if (child == nullptr)
      continue;
    std::uint64_t entity = static_cast<std::uint64_t>(entry.first.handle());
    std::uint64_t sortHandle = static_cast<std::uint64_t>(entry.second);
    child->WriteUInt64Hex(entity, L"first", -1, true);
    child->WriteUInt64Hex(sortHandle, L"second", -1, true);
  }
}
