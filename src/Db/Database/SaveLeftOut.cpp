#include "Database/SaveLeftOut.h"

#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/KindCast.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLight.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Database/StubEx.h"
#include "Dxf/ProxyStuff.h"
#include "Objects/DbObjectImpl.h"
#include "SymbolTables/StandardNames.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

// Deeper chains of owners come back to themselves (a damaged file).
constexpr int kOwnerDepth = 64;
// Reads of files up to AC1021 release a dimension's extension dictionary.
constexpr int kLastDimensionReleaseVersion = 27;
// The first DWG version with a summary section; no DXF file holds one.
constexpr int kFirstSummaryVersion = 25;
// DXF files hold an entity's true colour and colour book from AC1018 on;
// DWG and DXF files its transparency from there, when its method is not by
// layer.
constexpr int kFirstTrueColorDxf = 25;
constexpr int kFirstTransparency = 24;
constexpr std::uint32_t kFirstTransparencyWord = 0x01000000u;

// The dictionary a save makes for a block's data, which the read takes
// away with the data when it holds nothing else.
constexpr wchar_t kBlockDataDictionary[] = L"AcDbBlockTableRecordData";

bool holdsOnlySaveRecords(const QVDbDictionary& dictionary) {
  for (std::unique_ptr<QVDbDictionaryIterator> it(dictionary.newIterator()); !it->done(); it->next())
    if (const auto* entry = static_cast<const QVDbStub*>(it->objectId());
        entry != nullptr && entry->Flags(QVDbStubImpl::kHeldBySave))
      return false;
  return true;
}

// Whether the read of a file of the version releases the extension
// dictionary of `object` also when the file holds it empty: a dimension's,
// a light's, and the block's of a layout.
bool releasesEmptyDictionary(const QVDbObject* object, int version) {
  if (dynamic_cast<const QVDbDimension*>(object) != nullptr)
    return version <= kLastDimensionReleaseVersion;
  if (dynamic_cast<const QVDbLight*>(object) != nullptr)
    return true;
  const auto* block = dynamic_cast<const QVDbBlockTableRecord*>(object);
  return block != nullptr && !QVDbBlockTableRecordImpl::getImpl(block)->layoutId().isNull();
}

// Whether `from` or one of its owners is marked in `known` or meets
// `meets`; what the walk learns of each stub it passes is kept in `known`.
template <class Meets>
bool chainMeets(QVDbStub* from, std::unordered_map<QVDbStub*, bool>& known, Meets meets) {
  std::vector<QVDbStub*> chain;
  bool met = false;
  for (QVDbStub* at = from; at != nullptr && chain.size() < kOwnerDepth; at = at->Owner()) {
    const auto found = known.find(at);
    if (found != known.end()) {
      met = found->second;
      break;
    }
    chain.push_back(at);
    if (meets(at)) {
      met = true;
      break;
    }
  }
  for (QVDbStub* at : chain)
    known[at] = met;
  return met;
}

bool erasedOwnerOf(QVDbStub* stub, std::unordered_map<QVDbStub*, bool>& known) {
  return chainMeets(stub->Owner(), known, [](QVDbStub* at) { return QVDbObjectId(at).isErased(); });
}

bool sameColor(const QVCmColor& a, const QVCmColor& b) {
  return a.color() == b.color() && a.bookName() == b.bookName() && a.colorName() == b.colorName();
}

// The entities whose colour says nothing of what is drawn.
bool drawsNothing(const QVDbObject* object) {
  return dynamic_cast<const QVDbBlockBegin*>(object) != nullptr || dynamic_cast<const QVDbBlockEnd*>(object) != nullptr;
}

}  // namespace

bool leftOutBySave(const QVDbObjectId& id) {
  const auto* stub = static_cast<const QVDbStub*>(id);
  return stub != nullptr && stub->Flags(QVDbStubImpl::kHeldBySave) && id.isErased();
}

QVDbObjectId recordTheFileHolds(const QVDbObjectId& table, const QVDbObjectId& preferred, const wchar_t* standard) {
  const auto held = [](const QVDbObjectId& id) { return !id.isNull() && !id.isErased(); };
  if (held(preferred))
    return preferred;
  auto* records = QVDB::kindCast<QVDbSymbolTable>(table.openObject(QVDB::kForRead));
  if (records == nullptr)
    return QVDbObjectId();
  QVDbObjectId found;
  if (standard != nullptr && records->getAt(standard, found) == QVDB::eOk && held(found))
    return found;
  QVDbSymbolTableIterator* raw = nullptr;
  if (records->newIterator(raw) != QVDB::eOk || raw == nullptr)
    return QVDbObjectId();
  for (std::unique_ptr<QVDbSymbolTableIterator> it(raw); !it->done(); it->step()) {
    it->getRecordId(found);
    if (held(found))
      return found;
  }
  return QVDbObjectId();
}

void takeRecordTheFileHolds(QVDbObject* object, QVDbObjectId& reference, const QVDbObjectId& replacement) {
  if (object == nullptr || !leftOutBySave(reference))
    return;
  reference = replacement;
  QVDbDatabaseImpl::leftOutByVersionOf(object);
}

std::vector<QVDbStub*> objectsNotReadOnLoad(QVDbDatabaseImpl& db) {
  std::vector<QVDbStub*> notRead;
  if (db.sourceFileType() != QVDB::kDxf || db.dxfLoadCounts().failedHandles.empty())
    return notRead;
  const QVDbDxfLoader::LoadCounts& read = db.dxfLoadCounts();
  const std::unordered_set<std::uint64_t> intoHeld(read.failedIntoHeld.begin(), read.failedIntoHeld.end());
  std::unordered_map<QVDbStub*, bool> failed;
  for (const std::uint64_t handle : read.failedHandles) {
    QVDbObjectId id;
    if (intoHeld.count(handle) == 0 &&
        db.database()->getAcDbObjectId(id, false, QVDbHandle(handle), 0) == QVDB::eOk && !id.isNull())
      failed[static_cast<QVDbStub*>(id)] = true;
  }
  if (failed.empty())
    return notRead;
  // What such an object owns (the parts of a complex entity, an extension
  // dictionary) goes with it.
  for (QVDbStub* stub : stubsInHandleOrder(db.handleTree())) {
    const QVDbObjectId id(stub);
    if (!id.isErased() && id.openObject(QVDB::kForRead) != nullptr &&
        chainMeets(stub, failed, [](QVDbStub*) { return false; }))
      notRead.push_back(stub);
  }
  return notRead;
}

SaveLeftOut::SaveLeftOut(QVDbDatabaseImpl& db, int saveType, int version)
    : m_db(db), m_dwg(saveType == QVDB::kDwg), m_version(version) {
  QVDbObjectId recomposeSet;
  if (auto* root = QVDB::kindCast<QVDbDictionary>(db.getNamedObjectsDictionaryId().openObject(QVDB::kForRead)))
    root->getAt(QVDB::StandardNames::kRecomposeData, recomposeSet);
  std::unordered_map<QVDbStub*, bool> erasedOwners;
  for (QVDbStub* stub : stubsInHandleOrder(db.handleTree())) {
    if (stub == static_cast<QVDbStub*>(recomposeSet))
      continue;
    const QVDbObjectId id(stub);
    auto* object = id.isErased() ? nullptr : QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead));
    if (object == nullptr || erasedOwnerOf(stub, erasedOwners))
      continue;
    m_held.push_back(stub);
    const QVProxyStuff* proxy = object->isAProxy() ? QVDbObjectImpl::getImpl(object)->getProxyStuff() : nullptr;
    if (proxy != nullptr && !proxy->keptBy(static_cast<QVDB::SaveFileType>(saveType), version))
      m_proxies.push_back(stub);
    else if (object->isAProxy())
      ++m_keptProxies;
    // One whose record takes the release of the file's writer is kept with
    // less.
    if (proxy != nullptr && m_dwg && !proxy->releaseKeptByDwg(version, db.writingApplication(version) >> 8))
      db.leftOutByVersion(object);
    if (proxy != nullptr && !m_dwg &&
        !proxy->releaseKeptByDxf(version, db.maintenanceReleaseFor(static_cast<QVDB::AcDbDwgVersion>(version))))
      db.leftOutByVersion(object);
    const auto* block = QVDB::kindCast<QVDbBlockTableRecord>(object);
    if (block != nullptr && QVDbBlockTableRecordImpl::getImpl(block)->isAnonymous())
      m_anonymousBlocks.push_back(stub);
    if (const auto* entity = QVDB::kindCast<QVDbEntity>(object); entity != nullptr && !drawsNothing(object))
      m_shown.push_back({stub, entity->color(), entity->transparency().value()});
    const QVDbObjectId extension = object->extensionDictionary();
    if (!extension.isNull() && !extension.isErased())
      m_extensions.push_back({stub, static_cast<QVDbStub*>(extension), releasesEmptyDictionary(object, version)});
  }
  for (QVDbStub* stub : m_held)
    stub->SetFlags(QVDbStubImpl::kHeldBySave, QVDbStubImpl::kHeldBySave);
  for (QVDbStub* stub : objectsNotReadOnLoad(db))
    if (stub->Flags(QVDbStubImpl::kHeldBySave))
      m_notRead.push_back(stub);
  if (db.sourceFileType() == QVDB::kDxf)
    for (const std::uint64_t handle : db.dxfLoadCounts().failedIntoHeld) {
      QVDbObjectId id;
      if (db.database()->getAcDbObjectId(id, false, QVDbHandle(handle), 0) == QVDB::eOk && !id.isNull() &&
          static_cast<QVDbStub*>(id)->Flags(QVDbStubImpl::kHeldBySave))
        m_standingIn.push_back(static_cast<QVDbStub*>(id));
    }
  for (const std::uint64_t handle : db.remadeOnLoad()) {
    QVDbObjectId id;
    if (db.database()->getAcDbObjectId(id, false, QVDbHandle(handle), 0) == QVDB::eOk && !id.isNull() &&
        static_cast<QVDbStub*>(id)->Flags(QVDbStubImpl::kHeldBySave))
      m_standingIn.push_back(static_cast<QVDbStub*>(id));
  }
  // Marked once all are noted: what such a proxy owns is the drawing's too,
  // and goes with it.
  markErased(true);
}

SaveLeftOut::~SaveLeftOut() {
  markErased(false);
  for (QVDbStub* stub : m_held)
    stub->SetFlags(0, QVDbStubImpl::kHeldBySave);
}

void SaveLeftOut::markErased(bool erased) const {
  for (const std::vector<QVDbStub*>* stubs : {&m_proxies, &m_notRead})
    for (QVDbStub* stub : *stubs)
      if (auto* object = QVDB::kindCast<QVDbObject>(QVDbObjectId(stub).openObject(QVDB::kForRead, true)))
        QVDbObjectImpl::getImpl(object)->setErased(erased);
}

void SaveLeftOut::nameNotRead(QVDbSaveLosses& losses, const Written& written) const {
  for (QVDbStub* stub : m_notRead)
    if (const auto* object = QVDB::kindCast<QVDbObject>(QVDbObjectId(stub).openObject(QVDB::kForRead, true)))
      losses.addNotReadOnLoad(object, static_cast<std::uint64_t>(stub->handle()));
  for (QVDbStub* stub : m_standingIn)
    if (written(stub))
      nameHeld(losses, stub);
  // A record of the name of one not read that the file holds: made by the
  // read's repairs, or by the save's own (a viewport table's "*Active").
  for (QVDbStub* stub : m_notRead) {
    const auto* record =
        QVDB::kindCast<QVDbSymbolTableRecord>(QVDbObjectId(stub).openObject(QVDB::kForRead, true));
    const auto* table = record != nullptr ? QVDB::kindCast<QVDbSymbolTable>(record->ownerId().openObject(QVDB::kForRead))
                                          : nullptr;
    QVDbObjectId named;
    if (table != nullptr && !record->getName().isEmpty() && table->getAt(record->getName().c_str(), named) == QVDB::eOk &&
        !named.isNull() && named != record->objectId() && written(static_cast<QVDbStub*>(named)))
      nameHeld(losses, static_cast<QVDbStub*>(named));
  }
}

void SaveLeftOut::nameLeftOutOf(const FileRWManager& writer, QVDbSaveLosses& losses) const {
  std::unordered_set<std::uint64_t> inMap;
  inMap.reserve(writer.objectMap().size());
  for (const SimpleStub& entry : writer.objectMap())
    inMap.insert(entry.m_handle);
  const Written written = [&inMap](QVDbStub* stub) {
    return inMap.count(static_cast<std::uint64_t>(stub->handle())) != 0;
  };
  nameNotRead(losses, written);
  name(losses, written);
  namePurgedBlocks(losses, written);
  nameReleasedDictionaries(losses, written);
  nameColoursKeptWithLess(losses, written);
  nameDrawingProperties(losses);
}

void SaveLeftOut::nameLeftOutOfDxf(QVDbSaveLosses& losses) const {
  const Written written = [](QVDbStub* stub) { return stub->Flags(QVDbStubImpl::kVisited); };
  nameNotRead(losses, written);
  name(losses, written);
  nameReleasedDictionaries(losses, written);
  nameColoursKeptWithLess(losses, written);
  nameDrawingProperties(losses);
}

void SaveLeftOut::nameDrawingProperties(QVDbSaveLosses& losses) const {
  if (m_dwg && m_version >= kFirstSummaryVersion)
    return;
  const QVDbDatabaseSummaryInfoImpl& info = m_db.summaryInfo();
  const std::string prefix = QVDB::DbMessages::kDrawingPropertyLoss;
  QVDB::String value;
  for (const auto& text : QVDbDatabaseSummaryInfoImpl::kTexts) {
    value = QVDB::String();
    if ((info.*text.get)(value) == QVDB::eOk && !value.isEmpty())
      losses.add(QVDB::eOk, prefix + text.name);
  }
  QVDB::String key;
  for (int i = 0; i < info.numCustomInfo(); ++i)
    if (info.getCustomSummaryInfo(i, key, value) == QVDB::eOk)
      losses.add(QVDB::eOk, prefix + key.ToUtf8().c_str());
}

void SaveLeftOut::name(QVDbSaveLosses& losses, const Written& written) const {
  for (QVDbStub* stub : m_held)
    if (!written(stub))
      nameHeld(losses, stub);
}

void SaveLeftOut::nameHeld(QVDbSaveLosses& losses, QVDbStub* stub) const {
  if (losses.names(static_cast<std::uint64_t>(stub->handle())))
    return;
  // Erased by the save's conversion, or not: the object is the drawing's.
  if (const auto* object = QVDB::kindCast<QVDbObject>(QVDbObjectId(stub).openObject(QVDB::kForRead, true)))
    losses.add(QVDB::eOk, object, static_cast<std::uint64_t>(stub->handle()));
}

void SaveLeftOut::namePurgedBlocks(QVDbSaveLosses& losses, const Written& written) const {
  if (!m_dwg || m_keptProxies != 0)
    return;
  std::unordered_map<QVDbStub*, bool> purged;
  for (QVDbStub* stub : m_anonymousBlocks) {
    if (!written(stub) || stub->Flags(QVDbStubImpl::kHardPointerMark))
      continue;
    // A layout's block is kept by the layout's read.
    const auto* block = QVDB::kindCast<QVDbBlockTableRecord>(QVDbObjectId(stub).openObject(QVDB::kForRead));
    if (block != nullptr && QVDbBlockTableRecordImpl::getImpl(block)->layoutId().isNull())
      purged[stub] = true;
  }
  if (purged.empty())
    return;
  // What a purged block owns goes with it.
  for (QVDbStub* stub : m_held)
    if (chainMeets(stub, purged, [](QVDbStub*) { return false; }) && written(stub))
      nameHeld(losses, stub);
}

void SaveLeftOut::nameReleasedDictionaries(QVDbSaveLosses& losses, const Written& written) const {
  for (const Extension& held : m_extensions) {
    if (!written(held.owner) || !written(held.extension))
      continue;
    const auto* dictionary = QVDB::kindCast<QVDbDictionary>(QVDbObjectId(held.extension).openObject(QVDB::kForRead));
    if (dictionary == nullptr)
      continue;
    // What the file holds in it: the drawing's entries, or a dictionary of
    // the save's own, keep it; the save's other records the read takes out.
    bool kept = false;
    unsigned added = 0;
    for (std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator()); !it->done() && !kept; it->next()) {
      auto* entry = static_cast<QVDbStub*>(it->objectId());
      if (entry == nullptr || !written(entry))
        continue;
      const auto* own = QVDB::kindCast<QVDbDictionary>(QVDbObjectId(entry).openObject(QVDB::kForRead));
      kept = entry->Flags(QVDbStubImpl::kHeldBySave) ||
             (own != nullptr && !(QVDB::String(it->name()) == kBlockDataDictionary && holdsOnlySaveRecords(*own)));
      ++added;
    }
    if (!kept && (added != 0 || held.releasedEmpty))
      nameHeld(losses, held.extension);
  }
}

void SaveLeftOut::nameColoursKeptWithLess(QVDbSaveLosses& losses, const Written& written) const {
  const bool indexOnly = !m_dwg && m_version < kFirstTrueColorDxf;
  for (const Shown& shown : m_shown) {
    if (!written(shown.entity))
      continue;
    const auto* entity = QVDB::kindCast<QVDbEntity>(QVDbObjectId(shown.entity).openObject(QVDB::kForRead));
    if (entity == nullptr)
      continue;
    // As the save's conversion left them, less what the file has no place for.
    const QVCmColor filed = entity->color();
    const std::uint32_t word = entity->transparency().value();
    const bool colorLost = !sameColor(filed, shown.color) ||
                           (indexOnly && (filed.isByColor() || !filed.bookName().isEmpty() ||
                                          !filed.colorName().isEmpty()));
    const std::uint32_t transparency = m_version < kFirstTransparency || word < kFirstTransparencyWord ? 0 : word;
    if (colorLost || transparency != shown.transparency)
      nameHeld(losses, shown.entity);
  }
}
