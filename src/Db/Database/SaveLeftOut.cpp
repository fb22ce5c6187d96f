#include "Database/SaveLeftOut.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/KindCast.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbLight.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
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
// DWG saves from AC1014 to AC1018 fill an empty extension dictionary with
// the object's round-trip record, which the read takes out.
constexpr int kFirstRoundTripFillVersion = 21;
constexpr int kLastRoundTripFillVersion = 25;
// The first DWG version with a summary section; no DXF file holds one.
constexpr int kFirstSummaryVersion = 25;

// Whether the read of a file of the version releases the extension
// dictionary of `object` once it holds no entries: a dimension's, a
// light's, and the block's of a layout.
bool releasesDictionary(const QVDbObject* object, int version) {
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

}  // namespace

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
    const auto* block = QVDB::kindCast<QVDbBlockTableRecord>(object);
    if (block != nullptr && QVDbBlockTableRecordImpl::getImpl(block)->isAnonymous())
      m_anonymousBlocks.push_back(stub);
    const QVDbObjectId extension = object->extensionDictionary();
    if (extension.isNull() || extension.isErased())
      continue;
    if (releasesDictionary(object, version)) {
      m_releasing.push_back({stub, static_cast<QVDbStub*>(extension), true});
    } else if (m_dwg && version >= kFirstRoundTripFillVersion && version <= kLastRoundTripFillVersion) {
      const auto* dictionary = QVDB::kindCast<QVDbDictionary>(extension.openObject(QVDB::kForRead));
      if (dictionary != nullptr && dictionary->numEntries() == 0)
        m_releasing.push_back({stub, static_cast<QVDbStub*>(extension), false});
    }
  }
  for (QVDbStub* stub : m_held)
    stub->SetFlags(QVDbStubImpl::kHeldBySave, QVDbStubImpl::kHeldBySave);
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
  for (QVDbStub* stub : m_proxies)
    if (auto* proxy = QVDB::kindCast<QVDbObject>(QVDbObjectId(stub).openObject(QVDB::kForRead, true)))
      QVDbObjectImpl::getImpl(proxy)->setErased(erased);
}

void SaveLeftOut::nameLeftOutOf(const FileRWManager& writer, QVDbSaveLosses& losses) const {
  std::unordered_set<std::uint64_t> inMap;
  inMap.reserve(writer.objectMap().size());
  for (const SimpleStub& entry : writer.objectMap())
    inMap.insert(entry.m_handle);
  const Written written = [&inMap](QVDbStub* stub) {
    return inMap.count(static_cast<std::uint64_t>(stub->handle())) != 0;
  };
  name(losses, written);
  namePurgedBlocks(losses, written);
  nameReleasedDictionaries(losses, written);
  nameDrawingProperties(losses);
}

void SaveLeftOut::nameLeftOutOfDxf(QVDbSaveLosses& losses) const {
  const Written written = [](QVDbStub* stub) { return stub->Flags(QVDbStubImpl::kVisited); };
  name(losses, written);
  nameReleasedDictionaries(losses, written);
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
  for (const Releasing& releasing : m_releasing) {
    if (!written(releasing.owner) || !written(releasing.extension))
      continue;
    const auto* dictionary =
        QVDB::kindCast<QVDbDictionary>(QVDbObjectId(releasing.extension).openObject(QVDB::kForRead));
    if (dictionary == nullptr)
      continue;
    // One the drawing held empty goes when the save filled it with the
    // round-trip record alone.
    if (!releasing.whenEmpty &&
        (dictionary->numEntries() != 1 || !dictionary->has(QVDB::String(QVDB::StandardNames::kRoundTripXrecord))))
      continue;
    bool own = false;
    for (std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator()); !it->done() && !own; it->next()) {
      auto* entry = static_cast<QVDbStub*>(it->objectId());
      own = entry != nullptr && entry->Flags(QVDbStubImpl::kHeldBySave) && written(entry);
    }
    if (!own)
      nameHeld(losses, releasing.extension);
  }
}
