// The DXF loader's objects: the class map from record names to classes, the
// creation of an object by name, the handle of a record and the loading of
// one record.
#include <QV/Db/DbDxfLoader.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Db/InitApp.h>
#include <QV/Base/Error.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/KindCast.h>
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfBase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DsRecord.h>
#include <QV/Db/DsSchema.h>
#include <QV/Db/ErrorStatusText.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Entity/EntitySeqEndContainer.h"
#include "Objects/DbObjectImpl.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"

#include <cstdio>
#include <cwctype>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr int kFirstHandledVersion = 17;
constexpr int kFirstClassNumber = 500;
constexpr int kLastClassNumber = 32767;

QVDbDatabaseImpl* implOf(QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

std::string narrow(const QVDB::String& text) { return Log::wconv(text.c_str()); }

QVDB::String upperCase(const QVDB::String& text) {
  QVDB::String upper;
  for (unsigned i = 0; i < text.length(); ++i)
    upper += static_cast<wchar_t>(std::towupper(text[i]));
  return upper;
}

// The first handle from the next available one that no stub holds yet: with
// a handle seed above the tree the next available handle stays the same
// until a stub takes it.
QVDbHandle freshHandle(QVDbDatabase* database) {
  QVDbDatabaseImpl* db = implOf(database);
  std::uint64_t handle = static_cast<std::uint64_t>(db->getNextAvailableHandle());
  for (;; ++handle) {
    QVDbObjectId id;
    db->getAcDbObjectId(database, id, false, QVDbHandle(handle), 0);
    if (id.isNull())
      return QVDbHandle(handle);
  }
}

// A description start-up keeps for a class not built yet makes no objects:
// for the loader it is no class.
const QVRxClass* registered(const wchar_t* className) {
  const QVRxClass* cls = QVDbCoreModule::classMapDesc(QVDB::String(className));
  return isPlaceholderClass(cls) ? nullptr : cls;
}

// Small writers leave the subclass markers out of the table records of R13
// and later files: the filer gives the markers the record's class writes,
// for as long as the record is read.
class MarkersSupplied {
 public:
  MarkersSupplied(QVDbAsciiDxfFiler* filer, QVDbObject* object) : m_filer(filer) {
    auto* record = QVDB::kindCast<QVDbSymbolTableRecord>(object);
    const QVDbSymbolTableRecordImpl* impl = record != nullptr ? QVDbSymbolTableRecordImpl::getImpl(record) : nullptr;
    if (impl == nullptr || filer->recordHoldsSubclassMarker())
      return;
    filer->supplySubclassMarkers(impl->dxfSubclassMarkers());
    m_supplied = true;
  }
  MarkersSupplied(const MarkersSupplied&) = delete;
  MarkersSupplied& operator=(const MarkersSupplied&) = delete;
  ~MarkersSupplied() {
    if (m_supplied)
      m_filer->supplySubclassMarkers({});
  }

 private:
  QVDbAsciiDxfFiler* m_filer;
  bool m_supplied = false;
};

// Whether the record being read holds a subclass marker, apart from the
// records it reads in turn (a reference's attributes, a polyline's
// vertices), which note their own.
class MarkerWatch {
 public:
  explicit MarkerWatch(QVDbAsciiDxfFiler* filer) : m_filer(filer), m_outer(filer->markerState()) {
    m_filer->watchMarkersFromHere();
  }
  MarkerWatch(const MarkerWatch&) = delete;
  MarkerWatch& operator=(const MarkerWatch&) = delete;
  ~MarkerWatch() { m_filer->setMarkerState(m_outer); }

  // Of a record read whole from `fields` on: whether it held fields before
  // any marker (a record of no marker at all, or one whose class marker
  // comes without the entity's and after the entity's groups). The groups
  // read tell it for nearly every record; only a record whose read met no
  // marker is looked through.
  bool readWithoutMarker(QVDbObject* object, const QVDbAsciiDxfFiler::Mark& fields) const {
    if (QVDB::kindCast<QVDbSymbolTableRecord>(object) != nullptr)
      return false;
    const QVDbAsciiDxfFiler::MarkerState state = m_filer->markerState();
    if (state.markerRead)
      return state.fieldBeforeMarker;
    return m_filer->recordHoldsFieldsWithoutMarker(fields);
  }

 private:
  QVDbAsciiDxfFiler* m_filer;
  QVDbAsciiDxfFiler::MarkerState m_outer;
};

}  // namespace

QVDbDxfLoader::QVDbDxfLoader() {
  for (const auto& entry : QVDbCoreModule::classesByName()) {
    const QVRxClass& cls = entry.second;
    if (cls.dxfName().isEmpty() || !isSupportedClass(cls.dxfName()) || isPlaceholderClass(&cls))
      continue;
    m_classMap.emplace(cls.dxfName(), &cls);
  }
  // Records whose class shows only further down are read by placeholders
  // first; the last two names are spelt as older files spell them.
  const struct {
    const wchar_t* dxfName;
    const wchar_t* className;
  } kReplaced[] = {{L"DIMENSION", L"QVDbDxfDimension"}, {L"VERTEX", L"QVDbDxfVertex"},
                   {L"POLYLINE", L"QVDbDxfPolyline"},   {L"INSERT", L"QVDbDxfInsert"},
                   {L"UCS", L"AcDbUCSTableRecord"},     {L"3DLINE", L"AcDbLine"}};
  for (const auto& row : kReplaced) {
    if (const QVRxClass* cls = registered(row.className))
      m_classMap[QVDB::String(row.dxfName)] = cls;
  }
  if (const QVRxClass* schema = QvDsSchema::desc())
    m_dsClassMap.emplace(QVDB::String(L"ACDSSCHEMA"), schema);
  if (const QVRxClass* record = QvDsRecord::desc())
    m_dsClassMap.emplace(QVDB::String(L"ACDSRECORD"), record);
}

bool QVDbDxfLoader::isSupportedClass(const QVDB::String& dxfName) {
  static const std::set<QVDB::String> kRefused = {QVDB::String(L"MENTALRAYRENDERSETTINGS"),
                                                  QVDB::String(L"RENDERENVIRONMENT"),
                                                  QVDB::String(L"RENDERGLOBAL"), QVDB::String(L"RENDERENTRY")};
  return kRefused.count(dxfName) == 0;
}

const QVRxClass* QVDbDxfLoader::getRxClass(const QVDB::String& dxfName) const {
  auto found = m_classMap.find(dxfName);
  return found == m_classMap.end() ? nullptr : found->second;
}

QvDsObject* QVDbDxfLoader::createDsObject(const QVDB::String& name) {
  auto found = m_dsClassMap.find(name);
  if (found == m_dsClassMap.end())
    return nullptr;
  QVRxObject* made = found->second->create();
  auto* object = dynamic_cast<QvDsObject*>(made);
  if (object == nullptr)
    delete made;
  return object;
}

QVDbObject* QVDbDxfLoader::createObject(const QVDB::String& dxfName) {
  const QVRxClass* cls = getRxClass(dxfName);
  if (cls == nullptr) {
    Log::Get("core")->warn(Msg::kDxfClassNotFoundLog, narrow(dxfName).c_str());
    return nullptr;
  }
  QVRxObject* made = cls->create();
  auto* object = dynamic_cast<QVDbObject*>(made);
  if (object == nullptr) {
    delete made;
    return nullptr;
  }
  if (m_noClasses)
    addProxyClass(cls);
  return object;
}

void QVDbDxfLoader::addProxyClass(const QVRxClass* cls) {
  if (cls == nullptr || m_pDb == nullptr || QVDbCoreModule::hasClass(cls))
    return;
  // Placeholders stand for classes of their own: they are never filed.
  if (const_cast<QVRxClass*>(cls)->isKindOf(QVDbDxfBase::desc()))
    return;
  QVDbDatabaseImpl* db = implOf(m_pDb);
  // Once per database, under the next number free there.
  if (db->hasClass(cls->name()))
    return;
  int number = kFirstClassNumber;
  if (!db->classes().empty())
    number = std::max(number, static_cast<int>(db->classes().rbegin()->first) + 1);
  if (number > kLastClassNumber)
    return;
  auto record = std::make_unique<QVProxyClass>();
  record->setDxfName(cls->dxfName());
  record->setName(cls->name());
  record->setAppName(cls->appName());
  record->setProxyFlags(cls->proxyFlags());
  record->setWasAProxy(false);
  record->setItemClassId(const_cast<QVRxClass*>(cls)->isKindOf(QVDbEntity::desc()) ? QVProxyClass::kEntityItemClassId
                                                                           : QVProxyClass::kObjectItemClassId);
  if (addClass(record.get(), number))
    record.release();
}

QVDbHandle QVDbDxfLoader::getObjectHandle() {
  QVDbAsciiDxfFiler* f = m_pFiler;
  QVDbDatabaseImpl* db = implOf(m_pDb);
  if (m_dwgVersion >= kFirstHandledVersion) {
    const int code = f->nextItem();
    if (code == 5 || code == 105)
      return f->ReadHandle();
    f->pushBackItem();
  } else if (!db->handseed().isNull()) {
    const QVDbAsciiDxfFiler::Mark place = f->mark();
    QVDbHandle found;
    while (!f->atEOF()) {
      const int code = f->nextItem();
      if (code == 5 || code == 105) {
        found = f->ReadHandle();
        break;
      }
    }
    f->restore(place);
    if (!found.isNull()) {
      QVDbObjectId id;
      db->getAcDbObjectId(m_pDb, id, false, found, 0);
      if (id.isNull() || static_cast<QVDbStub*>(id)->getObject() == nullptr)
        return found;
    }
  }
  return freshHandle(m_pDb);
}

QVDB::String QVDbDxfLoader::getObjectName() {
  QVDbAsciiDxfFiler* f = m_pFiler;
  const QVDbAsciiDxfFiler::Mark place = f->mark();
  QVDB::String name;
  while (!f->atEOF()) {
    if (f->nextItem() != 2)
      continue;
    name = f->ReadString();
    if (!name.isEmpty())
      break;
  }
  f->restore(place);
  return name;
}

void QVDbDxfLoader::setObjectBeingLoading(QVDbObject* object) {
  m_pObjectBeingLoaded = object != nullptr ? static_cast<QVDbStub*>(object->objectId()) : nullptr;
}

void QVDbDxfLoader::skipRecord() {
  QVDbAsciiDxfFiler* f = m_pFiler;
  while (f->nextItem() != 0) {
  }
  f->pushBackItem();
}

QVDbObjectId QVDbDxfLoader::idForRecord(const QVDbHandle& handle, const QVDB::String& name) {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  QVDbObjectId id;
  const QVDbHandle wanted = handle.isNull() ? freshHandle(m_pDb) : handle;
  if (db->getAcDbObjectId(m_pDb, id, true, wanted, 0) != QVDB::eOk || id.isNull())
    return QVDbObjectId();
  auto* stub = static_cast<QVDbStub*>(id);
  if (stub->getObject() == nullptr && !stub->Flags(QVDbStub::kErasedPermanently))
    return id;
  // The handle belongs to an object already (read before, or one of a
  // database's defaults): reading the record into it would mix two
  // objects, so the record gets a handle of its own.
  const QVDbHandle renewed = freshHandle(m_pDb);
  Log::Get("core")->warn(Msg::kDxfHandleInUseLog, static_cast<unsigned long long>(static_cast<std::uint64_t>(handle)),
                         narrow(name).c_str(), static_cast<unsigned long long>(static_cast<std::uint64_t>(renewed)));
  ++m_counts.handlesRenewed;
  QVDbObjectId fresh;
  if (db->getAcDbObjectId(m_pDb, fresh, true, renewed, 0) != QVDB::eOk)
    return QVDbObjectId();
  return fresh;
}

void QVDbDxfLoader::unbind(const QVDbObjectId& id) {
  auto* stub = static_cast<QVDbStub*>(id);
  QVDbObject* object = QVDB::kindCast<QVDbObject>(stub->getObject());
  if (object == nullptr)
    return;
  stub->setObject(nullptr);
  if (QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object)) {
    *impl->objectIdPtr() = QVDbObjectId();
    impl->setDatabase(nullptr);
  }
}

QVDbObject* QVDbDxfLoader::failRecord(const QVDbObjectId& id, const QVDB::String& name, const std::string& reason) {
  // A placeholder that made no entity stands for nothing: the handle is
  // left without object rather than giving the placeholder.
  auto* stub = static_cast<QVDbStub*>(id);
  if (dynamic_cast<QVDbDxfBase*>(stub->getObject()) != nullptr)
    unbind(id);
  Log::Get("core")->error(Msg::kDxfObjectFailedLog, narrow(QVDbObject::desc()->name()).c_str());
  noteFailure(name, id.handle(), reason);
  m_pObjectBeingLoaded = nullptr;
  skipRecord();
  takePartsOfFailed(id, name);
  m_lastFailed = id;
  return nullptr;
}

QVDbObject* QVDbDxfLoader::objectOfFailedRecord() const {
  auto* stub = static_cast<QVDbStub*>(m_lastFailed);
  return stub != nullptr ? dynamic_cast<QVDbObject*>(stub->getObject()) : nullptr;
}

void QVDbDxfLoader::takePartsOfFailed(const QVDbObjectId& id, const QVDB::String& name) {
  const bool insert = upperCase(name) == L"INSERT";
  if (!insert && upperCase(name) != L"POLYLINE")
    return;
  QVDbAsciiDxfFiler* f = m_pFiler;
  auto* owner = dynamic_cast<QVDbEntity*>(static_cast<QVDbStub*>(id)->getObject());
  auto* parts = owner != nullptr ? dynamic_cast<QVDbEntitySeqEndContainer*>(QVDbObjectImpl::getImpl(owner)) : nullptr;
  char handle[24];
  std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
  char reason[96];
  std::snprintf(reason, sizeof reason, Msg::kDxfPartOfFailedRecord, narrow(name).c_str(), handle);
  for (;;) {
    if (f->nextItem() != 0) {
      f->pushBackItem();
      return;
    }
    const QVDB::String partName = upperCase(f->ReadString());
    f->pushBackItem();
    const bool end = partName == L"SEQEND";
    const QVRxClass* cls = insert ? getRxClass(partName) : nullptr;
    if (!end && !(insert ? cls != nullptr && cls->isDerivedFrom(QVDbAttribute::desc()) : partName == L"VERTEX"))
      return;
    QVDbObject* part = loadObject(0);
    if (part != nullptr) {
      --m_counts.objects;
      if (part->isAProxy())
        --m_counts.proxies;
      // Held by the entity it belongs to, which the drawing keeps as far as
      // read: the part goes wherever it goes.
      auto* entity = dynamic_cast<QVDbEntity*>(part);
      if (parts != nullptr && entity != nullptr && !part->objectId().isNull()) {
        try {
          if (end) {
            parts->seqEndId() = part->objectId();
            part->setOwnerId(owner->objectId());
          } else {
            part->setOwnerId(QVDbObjectId());
            parts->append(entity);
          }
        } catch (const std::exception&) {
          // It stays a part of none, named all the same.
        }
      }
      Log::Get("core")->error(Msg::kDxfObjectFailedLog, narrow(part->isA()->name()).c_str());
      noteFailure(partName, part->objectId().handle(), reason);
    }
    if (end)
      return;
  }
}

void QVDbDxfLoader::noteFailure(const QVDB::String& name, const QVDbHandle& handle, const std::string& reason) {
  const auto number = static_cast<std::uint64_t>(handle);
  Log::Get("core")->error(Msg::kDxfRecordNotReadLog, narrow(name).c_str(), static_cast<unsigned long long>(number),
                          reason.c_str());
  ++m_counts.failed;
  m_fault.clear();
  m_counts.failedHandles.push_back(number);
  if (m_counts.failedRecords.size() < kFailedRecordsKept)
    m_counts.failedRecords.push_back({narrow(name), number, reason});
}

namespace {

// "LINE 1A (reason)" of the first `shown` records joined by "; ", with
// "; ..." when there are more than `shown` of all `total`.
std::string recordsText(const std::vector<QVDbDxfLoader::LoadCounts::FailedRecord>& records, std::size_t total,
                        std::size_t shown) {
  std::string text;
  for (std::size_t i = 0; i < records.size() && i < shown; ++i) {
    char handle[24];
    std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(records[i].handle));
    text += (i == 0 ? "" : "; ") + records[i].name + " " + handle + " (" + records[i].reason + ")";
  }
  if (total > shown && !text.empty())
    text += "; ...";
  return text;
}

// The record being read, for what its readers note; the read of a record
// inside it (an attribute of a block reference) gives it back after.
class RecordBeingRead {
 public:
  RecordBeingRead(QVDB::String& name, QVDbHandle& handle, const QVDB::String& now)
      : m_name(name), m_handle(handle), m_savedName(name), m_savedHandle(handle) {
    m_name = now;
    m_handle = QVDbHandle();
  }
  ~RecordBeingRead() {
    m_name = m_savedName;
    m_handle = m_savedHandle;
  }
  RecordBeingRead(const RecordBeingRead&) = delete;
  RecordBeingRead& operator=(const RecordBeingRead&) = delete;
  void setHandle(const QVDbHandle& handle) { m_handle = handle; }

 private:
  QVDB::String& m_name;
  QVDbHandle& m_handle;
  QVDB::String m_savedName;
  QVDbHandle m_savedHandle;
};

}  // namespace

std::string QVDbDxfLoader::LoadCounts::failedText(std::size_t shown) const {
  return recordsText(failedRecords, failed, shown);
}

std::string QVDbDxfLoader::LoadCounts::withoutXDataText(std::size_t shown) const {
  return recordsText(withoutXDataRecords, withoutXData, shown);
}

void QVDbDxfLoader::noteXDataLeftOut(const QVDB::String& app, const std::string& why) {
  const std::string reason = narrow(app) + ": " + why + " (" + m_pFiler->currentGroupText() + ")";
  const auto number = static_cast<std::uint64_t>(m_recordHandle);
  Log::Get("core")->warn(Msg::kDxfXDataLeftOutLog, narrow(m_recordName).c_str(),
                         static_cast<unsigned long long>(number), reason.c_str());
  // A record counts once, whatever number of its applications failed.
  if (m_xdataLeftOutOf == number && m_counts.withoutXData != 0)
    return;
  m_xdataLeftOutOf = number;
  ++m_counts.withoutXData;
  if (m_counts.withoutXDataRecords.size() < kFailedRecordsKept)
    m_counts.withoutXDataRecords.push_back({narrow(m_recordName), number, reason});
}

std::string QVDbDxfLoader::failureReason(const std::exception& error) const {
  std::string why = error.what();
  if (!m_fault.empty())
    why = m_fault;
  else if (why.rfind(kFatalErrorStart, 0) == 0)
    why = Msg::kDxfReaderCannotGoOn;
  return why + " (" + m_pFiler->currentGroupText() + ")";
}

std::string QVDbDxfLoader::failureReason(QVDB::ErrorStatus status) const {
  char text[96];
  std::snprintf(text, sizeof text, Msg::kDxfReadEndedWithStatus, Log::wconv(acadErrorStatusText(status)).c_str());
  return std::string(text) + " (" + m_pFiler->currentGroupText() + ")";
}

QVProxyClass* QVDbDxfLoader::classRecordOf(const QVDB::String& name) {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  const auto find = [&]() -> QVProxyClass* {
    for (const auto& entry : db->classes())
      if (entry.second != nullptr && entry.second->dxfName() == name)
        return entry.second;
    return nullptr;
  };
  if (QVProxyClass* found = find())
    return found;
  addProxyClass(getRxClass(name));
  return find();
}

QVDbObject* QVDbDxfLoader::keepAsProxy(const QVDbObjectId& id, const QVDB::String& name,
                                       const QVDbAsciiDxfFiler::Mark& fields) {
  QVProxyClass* cls = classRecordOf(name);
  const QVRxClass* proxyClass = cls == nullptr ? nullptr
                                : QVDbCoreModule::classMapDesc(QVDB::String(cls->isAnEntity() ? L"AcDbProxyEntity"
                                                                                               : L"AcDbProxyObject"));
  QVDbObject* proxy = nullptr;
  if (proxyClass != nullptr) {
    QVRxObject* made = proxyClass->create();
    proxy = QVDB::kindCast<QVDbObject>(made);
    QVProxyStuff* stuff = proxy != nullptr ? QVDbObjectImpl::getImpl(proxy)->getProxyStuff() : nullptr;
    if (stuff == nullptr) {
      delete made;
      proxy = nullptr;
    } else {
      stuff->setOriginalClass(cls);
    }
  }
  // A class of a fixed DWG type has no proxies: the record is skipped.
  if (proxy == nullptr)
    return failRecord(id, name, Msg::kDxfNoProxyForValue);
  unbind(id);
  auto* stub = static_cast<QVDbStub*>(id);
  stub->bindObject(proxy);
  implOf(m_pDb)->takeOwnership(proxy);
  m_pObjectBeingLoaded = stub;
  m_pFiler->restore(fields);
  QVDB::ErrorStatus status = QVDB::eOk;
  try {
    status = proxy->dxfIn(m_pFiler);
  } catch (const std::exception& error) {
    return failRecord(id, name, failureReason(error));
  } catch (const QVError& error) {
    return failRecord(id, name, failureReason(error.code()));
  }
  if (status != QVDB::eOk)
    return failRecord(id, name, failureReason(status));
  Log::Get("core")->warn(Msg::kDxfRecordKeptAsProxyLog, narrow(name).c_str(),
                         static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
  return proxy;
}

QVDbObject* QVDbDxfLoader::loadObject(unsigned long position) {
  QVDbAsciiDxfFiler* f = m_pFiler;
  if (position != 0)
    f->seek(static_cast<long>(position), QVDB::kSeekFromStart);
  if (f->nextItem() != 0)
    throw std::runtime_error(Msg::kDxfWrongGroupCode);
  const QVDB::String name = f->ReadString();
  ++m_counts.records;
  m_pObjectBeingLoaded = nullptr;
  m_fault.clear();
  m_lastFailed = QVDbObjectId();
  RecordBeingRead record(m_recordName, m_recordHandle, name);
  if (!m_heldRecords.empty()) {
    const QVDbObjectId held = takeHeldRecord(name);
    if (!held.isNull()) {
      record.setHandle(held.handle());
      return loadIntoHeldRecord(held, name);
    }
  }
  const QVDbObjectId id = idForRecord(getObjectHandle(), name);
  if (id.isNull())
    throw std::runtime_error(Msg::kDxfCantCreateObject);
  record.setHandle(id.handle());
  auto* stub = static_cast<QVDbStub*>(id);
  m_pObjectBeingLoaded = stub;
  const QVDbAsciiDxfFiler::Mark fields = f->mark();

  QVDbObject* object = createObject(name);
  if (object == nullptr) {
    ++m_counts.withoutClass;
    ++m_counts.namesWithoutClass[narrow(name)];
    m_pObjectBeingLoaded = nullptr;
    skipRecord();
    return nullptr;
  }
  stub->bindObject(object);
  implOf(m_pDb)->takeOwnership(object);

  const MarkerWatch watch(f);
  QVDB::ErrorStatus status = QVDB::eOk;
  try {
    const MarkersSupplied markers(f, object);
    status = object->dxfIn(f);
    if (object->isAProxy() || dynamic_cast<QVDbDxfBase*>(object) != nullptr) {
      // A proxy may have turned into its original class, a placeholder
      // into the entity it stood for.
      object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite));
      if (object == nullptr)
        return failRecord(id, name, Msg::kDxfReadGaveNoObject);
    }
  } catch (const std::exception& error) {
    return failRecord(id, name, failureReason(error));
  } catch (const QVError& error) {
    return failRecord(id, name, failureReason(error.code()));
  }
  // A value the class does not take is no damage: the record stays, as a
  // proxy of its class.
  if (status == QVDB::eMakeMeProxy && keepAsProxy(id, name, fields) == nullptr)
    return nullptr;
  if (status != QVDB::eOk && status != QVDB::eMakeMeProxy)
    return failRecord(id, name, failureReason(status));
  m_pObjectBeingLoaded = nullptr;
  object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite));
  if (object == nullptr) {
    skipRecord();
    return nullptr;
  }
  ++m_counts.objects;
  if (object->isAProxy())
    ++m_counts.proxies;
  if (watch.readWithoutMarker(object, fields))
    ++m_counts.withoutMarkers;
  return object;
}

QVDbObjectId QVDbDxfLoader::takeHeldRecord(const QVDB::String& dxfName) {
  // The record's name, read ahead up to its end.
  QVDbAsciiDxfFiler* f = m_pFiler;
  const QVDbAsciiDxfFiler::Mark place = f->mark();
  QVDB::String recordName;
  for (int code = f->nextItem(); code != 0; code = f->nextItem()) {
    if (code != 2)
      continue;
    recordName = f->ReadString();
    if (!recordName.isEmpty())
      break;
  }
  f->restore(place);
  if (recordName.isEmpty())
    return QVDbObjectId();
  QVDB::String key;
  for (unsigned i = 0; i < recordName.length(); ++i)
    key += static_cast<wchar_t>(std::towupper(recordName[i]));
  const auto found = m_heldRecords.find(key);
  if (found == m_heldRecords.end())
    return QVDbObjectId();
  const QVDbObjectId id = found->second;
  auto* held = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
  const QVRxClass* cls = getRxClass(dxfName);
  if (held == nullptr || cls == nullptr || held->isA() == nullptr || held->isA()->name() != cls->name())
    return QVDbObjectId();
  m_heldRecords.erase(found);
  return id;
}

QVDbObject* QVDbDxfLoader::loadIntoHeldRecord(const QVDbObjectId& id, const QVDB::String& name) {
  QVDbAsciiDxfFiler* f = m_pFiler;
  const QVDbHandle handle = getObjectHandle();
  auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite));
  if (object == nullptr) {
    skipRecord();
    return nullptr;
  }
  // What the file gives by the record's own handle is the held record.
  if (!handle.isNull() && handle != id.handle())
    f->aliasHandle(handle, id);
  m_pObjectBeingLoaded = static_cast<QVDbStub*>(id);
  std::string failure;
  try {
    const MarkersSupplied markers(f, object);
    const QVDB::ErrorStatus status = object->dxfIn(f);
    if (status != QVDB::eOk)
      failure = failureReason(status);
  } catch (const std::exception& error) {
    failure = failureReason(error);
  } catch (const QVError& error) {
    failure = failureReason(error.code());
  }
  // It stays the table's, whatever owner the file named.
  object->setOwnerId(m_heldTableId);
  m_pObjectBeingLoaded = nullptr;
  if (!failure.empty()) {
    Log::Get("core")->error(Msg::kDxfObjectFailedLog, narrow(object->isA()->name()).c_str());
    noteFailure(name, id.handle(), failure);
    m_counts.failedIntoHeld.push_back(static_cast<std::uint64_t>(id.handle()));
    skipRecord();
    return nullptr;
  }
  ++m_counts.objects;
  return object;
}
