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

SaveLeftOut::SaveLeftOut(QVDbDatabaseImpl& db) {
  QVDbObjectId recomposeSet;
  if (auto* root = QVDB::kindCast<QVDbDictionary>(db.getNamedObjectsDictionaryId().openObject(QVDB::kForRead)))
    root->getAt(QVDB::StandardNames::kRecomposeData, recomposeSet);
  std::unordered_map<QVDbStub*, bool> erasedOwners;
  for (QVHandleTreeIterator it(db.handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr || stub == static_cast<QVDbStub*>(recomposeSet))
      continue;
    const QVDbObjectId id(stub);
    if (id.isErased() || QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead)) == nullptr ||
        erasedOwnerOf(stub, erasedOwners))
      continue;
    m_held.push_back(stub);
  }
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
      losses.add(QVDB::eOk, object);
  }
}
