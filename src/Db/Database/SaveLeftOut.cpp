#include "Database/SaveLeftOut.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/KindCast.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "Database/StubEx.h"
#include "Dxf/ProxyStuff.h"
#include "Objects/DbObjectImpl.h"
#include "SymbolTables/StandardNames.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace {

// Deeper chains of owners come back to themselves (a damaged file).
constexpr int kOwnerDepth = 64;

bool erasedOwnerOf(QVDbStub* stub, std::unordered_map<QVDbStub*, bool>& known) {
  std::vector<QVDbStub*> chain;
  bool erased = false;
  for (QVDbStub* at = stub->Owner(); at != nullptr && chain.size() < kOwnerDepth; at = at->Owner()) {
    const auto found = known.find(at);
    if (found != known.end()) {
      erased = found->second;
      break;
    }
    chain.push_back(at);
    if (QVDbObjectId(at).isErased()) {
      erased = true;
      break;
    }
  }
  for (QVDbStub* at : chain)
    known[at] = erased;
  return erased;
}

}  // namespace

SaveLeftOut::SaveLeftOut(QVDbDatabaseImpl& db, int saveType, int version) {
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
  std::unordered_set<std::uint64_t> written;
  written.reserve(writer.objectMap().size());
  for (const SimpleStub& entry : writer.objectMap())
    written.insert(entry.m_handle);
  name(losses, [&written](QVDbStub* stub) { return written.count(static_cast<std::uint64_t>(stub->handle())) != 0; });
}

void SaveLeftOut::nameLeftOutOfDxf(QVDbSaveLosses& losses) const {
  name(losses, [](QVDbStub* stub) { return stub->Flags(QVDbStubImpl::kVisited); });
}

void SaveLeftOut::name(QVDbSaveLosses& losses, const std::function<bool(QVDbStub*)>& written) const {
  for (QVDbStub* stub : m_held) {
    if (written(stub) || losses.names(static_cast<std::uint64_t>(stub->handle())))
      continue;
    // Erased by the save's conversion, or not: the object is the drawing's.
    if (const auto* object = QVDB::kindCast<QVDbObject>(QVDbObjectId(stub).openObject(QVDB::kForRead, true)))
      losses.add(QVDB::eOk, object, static_cast<std::uint64_t>(stub->handle()));
  }
}
