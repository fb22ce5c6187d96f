// The DXF writer: the order of the sections and of the objects in them. The
// objects write their own groups; the HEADER section is written in
// DbDxfWriterHeader.cpp.
#include <QV/Db/DbDxfWriter.h>

#include <QV/Base/DbStub.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/RWStream.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Database/StubEx.h"
#include "Solids/ModelerGeometryImpl.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

// Version conditions of the file layout.
constexpr int kClassCountFrom = 25;     // CLASS entries carry group 91 from AC1018
constexpr int kDataStorageAfter = 29;   // ACDSDATA from AC1027

constexpr unsigned kR13ProxyFlag = 0x8000;

QVDbDatabaseImpl* implOf(QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

}  // namespace

QVDbDxfWriter::QVDbDxfWriter() { setDwgVersion(QVDB::kDHL_1032); }

QVDbDxfWriter::~QVDbDxfWriter() = default;

QVDbObject* QVDbDxfWriter::loadObject(unsigned long) { return nullptr; }

void QVDbDxfWriter::setFiler(QVDbDxfFiler* filer) {
  m_pFiler = filer;
  if (filer != nullptr)
    filer->setController(this);
}

void QVDbDxfWriter::queueObject(const QVDbObjectId& id) {
  if (id.isNull())
    return;
  if (m_queued.insert(static_cast<QVDbStub*>(id)).second)
    m_objects.push_back(id);
}

void QVDbDxfWriter::beginSection(const wchar_t* name) {
  m_pFiler->WriteString(0, QVDB::String(L"SECTION"));
  m_pFiler->WriteName(2, QVDB::String(name));
}

void QVDbDxfWriter::endSection() { m_pFiler->WriteString(0, QVDB::String(L"ENDSEC")); }

void QVDbDxfWriter::writeDatabase(QVDbDatabase* database) {
  const QVDB::AcDbDwgVersion version = m_pFiler->DwgVersion();
  SetDatabase(database);
  // Marks of an earlier pass would keep objects out of this file.
  implOf(database)->clearOwnershipCheckFlags();
  // The bodies of solids and surfaces travel in the data-storage section.
  QVDbModelerGeometryImpl::fileBodiesForSave(database, version);
  queueObject(database->namedObjectsDictionaryId());
  writeHeader();
  writeClasses();
  writeTables();
  writeBlocks();
  writeEntities();
  writeObjects();
  if (version > kDataStorageAfter && !implOf(database)->dsRecordsSet().empty())
    writeDsData();
  m_pFiler->WriteString(0, QVDB::String(L"EOF"));
}

void QVDbDxfWriter::writeClasses() {
  beginSection(L"CLASSES");
  const bool withCount = m_pFiler->DwgVersion() >= kClassCountFrom;
  for (const auto& entry : implOf(m_pDb)->classes()) {
    QVProxyClass* cls = entry.second;
    if (cls == nullptr)
      continue;
    m_pFiler->WriteString(0, QVDB::String(L"CLASS"));
    m_pFiler->WriteString(1, cls->dxfName());
    m_pFiler->WriteName(2, cls->name());
    m_pFiler->WriteString(3, cls->appName());
    m_pFiler->WriteUInt32(90, cls->proxyFlags() & ~kR13ProxyFlag);
    if (withCount)
      m_pFiler->WriteInt32(91, 3);
    m_pFiler->WriteUInt8(280, 0);
    m_pFiler->WriteUInt8(281, getItemClassId(cls) == QVProxyClass::kEntityItemClassId ? 1 : 0);
  }
  endSection();
}

void QVDbDxfWriter::writeTables() {
  beginSection(L"TABLES");
  const QVDbDatabaseHeader& h = implOf(m_pDb)->header();
  const QVDbObjectId tables[] = {h.m_ViewportTableId, h.m_LinetypeTableId, h.m_LayerTableId,
                                 h.m_TextStyleTableId, h.m_ViewTableId,     h.m_UCSTableId,
                                 h.m_RegAppTableId,    h.m_DimStyleTableId, h.m_BlockTableId};
  for (const QVDbObjectId& id : tables)
    if (auto* table = dynamic_cast<QVDbSymbolTable*>(id.openObject(QVDB::kForRead)))
      table->dxfOut(m_pFiler);
  endSection();
}

void QVDbDxfWriter::writeObjects() {
  beginSection(L"OBJECTS");
  QVArray<QVDbObjectId> missing;
  // Objects queue what they own as they are written: the walk reaches the
  // whole tree, breadth first.
  unsigned written = 0;
  const auto writeQueued = [&] {
    for (; written < m_objects.size(); ++written) {
      const QVDbObjectId id = m_objects[written];
      auto* object = id.isValid() ? dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead)) : nullptr;
      if (object != nullptr)
        object->dxfOut(m_pFiler);
      else
        missing.push_back(id);
    }
  };
  writeQueued();
  // Objects that an object written owns without naming them in its groups
  // (a table's geometry, what a newer program's record left with it, what a
  // dictionary owns but does not list) go along with their owner. A symbol
  // table and its records hold just what they list.
  for (bool more = true; more;) {
    more = false;
    for (const QVDbObjectId& id : ownedUnnamed()) {
      queueObject(id);
      more = true;
    }
    writeQueued();
  }
  // What the drawing holds without an owner of the file's goes along too,
  // and reads back as it was held; an entity has no place in OBJECTS and
  // is left out, and the save says so.
  std::unordered_set<const QVDbStub*> leftOut;
  for (bool more = true; more;) {
    more = false;
    for (const QVDbObjectId& id : heldWithoutOwner()) {
      auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
      if (object == nullptr || leftOut.count(static_cast<QVDbStub*>(id)) != 0)
        continue;
      if (object->isEntity()) {
        leftOut.insert(static_cast<QVDbStub*>(id));
        reportLoss(QVDB::eOwnerNotInDatabase, object);
        continue;
      }
      queueObject(id);
      more = true;
    }
    writeQueued();
    for (bool owned = more; owned;) {
      owned = false;
      for (const QVDbObjectId& id : ownedUnnamed()) {
        queueObject(id);
        owned = true;
      }
      writeQueued();
    }
  }
  endSection();
  if (missing.empty())
    return;
  Log::ILog* log = Log::Get("core");
  log->error("%s", Msg::kDxfMissingObjectsLog);
  log->error(Msg::kDxfMissingObjectsCountLog, missing.size());
  for (unsigned i = 0; i < missing.size(); ++i) {
    const std::uint64_t handle = missing[i].handle();
    log->error(Msg::kDxfMissingObjectLog, i, static_cast<unsigned long long>(handle), static_cast<unsigned long>(handle));
  }
}

std::vector<QVDbObjectId> QVDbDxfWriter::ownedUnnamed() const {
  std::vector<QVDbObjectId> found;
  for (QVHandleTreeIterator it(implOf(m_pDb)->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr || stub->Flags(QVDbStubImpl::kVisited) || m_queued.count(stub) != 0)
      continue;
    QVDbStub* owner = stub->Owner();
    if (owner == nullptr)
      continue;
    // An owner the read could not make (a damaged record) is not left out
    // by the save: what it owned was read without it and is written so.
    const bool unread = owner->getObject() == nullptr &&
                        implOf(m_pDb)->recordNotRead(static_cast<std::uint64_t>(QVDbObjectId(owner).handle()));
    if (!unread && !owner->Flags(QVDbStubImpl::kVisited))
      continue;
    const QVDbObjectId id(stub);
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    if (object == nullptr || object->isErased() || object->objectId() != id || object->isEntity())
      continue;
    if (unread) {
      found.push_back(id);
      continue;
    }
    auto* holder = dynamic_cast<QVDbObject*>(QVDbObjectId(owner).openObject(QVDB::kForRead));
    if (holder == nullptr || dynamic_cast<QVDbSymbolTable*>(holder) != nullptr ||
        dynamic_cast<QVDbSymbolTableRecord*>(holder) != nullptr)
      continue;
    found.push_back(id);
  }
  return found;
}

std::vector<QVDbObjectId> QVDbDxfWriter::heldWithoutOwner() const {
  // kMissing: a stub without an object of its own (an owner the drawing
  // lacks); kOther: erased, or held through a root of the file; kStray:
  // held through a missing owner, a chain that comes back to itself, an
  // entity in no block or one the save left out; kLeftOut: that entity.
  enum State { kVisiting, kStray, kMissing, kOther, kLeftOut };
  std::unordered_map<const QVDbStub*, State> known;
  const auto stray = [this, &known](QVDbStub* stub) {
    // An entity the save left out was reported when it was.
    if (m_leftOut.count(stub) != 0)
      return false;
    std::vector<QVDbStub*> chain;
    State state = kOther;
    for (QVDbStub* at = stub;;) {
      const auto found = known.find(at);
      if (found != known.end()) {
        // Back at a stub of this walk: the chain comes back to itself.
        state = found->second == kVisiting || found->second == kMissing || found->second == kLeftOut ? kStray
                                                                                                      : found->second;
        break;
      }
      const QVDbObjectId id(at);
      const bool erased = id.isErased();
      auto* object = erased ? nullptr : dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
      if (!erased && (object == nullptr || object->objectId() != id)) {
        known[at] = kMissing;
        state = at != stub ? kStray : kMissing;
        break;
      }
      if (m_leftOut.count(at) != 0) {
        // What an entity the save left out holds is held without an owner
        // of the file's.
        known[at] = kLeftOut;
        state = kStray;
        break;
      }
      known[at] = kVisiting;
      chain.push_back(at);
      if (erased)
        break;
      if (at->Owner() == nullptr) {
        // An entity in no block that nothing wrote (a record whose read
        // failed stays so): it and what it holds are held without a place
        // in the file.
        if (object->isEntity() && !at->Flags(QVDbStubImpl::kVisited) && m_queued.count(at) == 0)
          state = kStray;
        break;
      }
      at = at->Owner();
    }
    for (QVDbStub* at : chain)
      known[at] = state;
    return state == kStray;
  };
  std::vector<QVDbObjectId> found;
  for (QVHandleTreeIterator it(implOf(m_pDb)->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr || stub->Flags(QVDbStubImpl::kVisited) || m_queued.count(stub) != 0)
      continue;
    if (stray(stub))
      found.push_back(QVDbObjectId(stub));
  }
  return found;
}

const std::vector<QVDbObjectId>& QVDbDxfWriter::unlistedRecordsOf(const QVDbObjectId& table) {
  if (!m_unlistedFound && m_pDb != nullptr) {
    m_unlistedFound = true;
    // What the tables list, erased records too.
    std::unordered_set<const QVDbStub*> tables;
    std::unordered_set<const QVDbStub*> listed;
    const QVDbDatabaseHeader& h = implOf(m_pDb)->header();
    for (const QVDbObjectId& id : {h.m_ViewportTableId, h.m_LinetypeTableId, h.m_LayerTableId, h.m_TextStyleTableId,
                                   h.m_ViewTableId, h.m_UCSTableId, h.m_RegAppTableId, h.m_DimStyleTableId,
                                   h.m_BlockTableId}) {
      auto* symbols = dynamic_cast<QVDbSymbolTable*>(id.openObject(QVDB::kForRead));
      QVDbSymbolTableIterator* raw = nullptr;
      if (symbols == nullptr || symbols->newIterator(raw, true, false) != QVDB::eOk || raw == nullptr)
        continue;
      tables.insert(static_cast<QVDbStub*>(id));
      std::unique_ptr<QVDbSymbolTableIterator> it(raw);
      for (; !it->done(); it->step(true, false)) {
        QVDbObjectId record;
        if (it->getRecordId(record) == QVDB::eOk && !record.isNull())
          listed.insert(static_cast<QVDbStub*>(record));
      }
    }
    for (QVHandleTreeIterator it(implOf(m_pDb)->handleTree()); !it.done(); it.step()) {
      QVDbStub* stub = it.getCurrentObjectId();
      if (stub == nullptr || listed.count(stub) != 0 || tables.count(stub->OwnerId()) == 0)
        continue;
      const QVDbObjectId id(stub);
      if (id.isErased())
        continue;
      auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForRead));
      if (record != nullptr && record->objectId() == id && record->database() == m_pDb)
        m_unlisted[stub->OwnerId()].push_back(id);
    }
  }
  static const std::vector<QVDbObjectId> kNone;
  const auto found = m_unlisted.find(static_cast<QVDbStub*>(table));
  return found != m_unlisted.end() ? found->second : kNone;
}

void QVDbDxfWriter::writeDsRecords(int kind) {
  QVDataStorage::QvDsRecordsSet& set = implOf(m_pDb)->dsRecordsSet();
  const auto type = static_cast<QvDsRecordType>(kind);
  for (const auto& entry : set.dsRecords(type)) {
    QvDsRecord record;
    set.makeRecord(type, entry.first, *entry.second, record);
    m_pFiler->WriteString(0, QVDB::String(L"ACDSRECORD"));
    record.DxfOutFields(m_pFiler);
  }
}

void QVDbDxfWriter::writeDsData() {
  // Schemas read from a file stay as they are.
  if (implOf(m_pDb)->dsRecordsSet().m_schemas.empty())
    initializeDsSchema(m_pDb, nullptr);
  beginSection(L"ACDSDATA");
  m_pFiler->writeInt16(70, 2);
  m_pFiler->writeInt16(71, 2);
  QVDataStorage::QvDsRecordsSet& set = implOf(m_pDb)->dsRecordsSet();
  for (const std::shared_ptr<QvDsSchema>& schema : set.m_schemas) {
    m_pFiler->WriteString(0, QVDB::String(L"ACDSSCHEMA"));
    schema->DxfOutFields(m_pFiler);
  }
  writeDsRecords(kDsAcisRecord);
  writeDsRecords(kDsThumbnailRecord);
  endSection();
  // The records stay with the database: a save does not change what it holds.
}
