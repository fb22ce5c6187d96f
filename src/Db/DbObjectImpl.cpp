#include "DbObjectImpl.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/OwnerIdUpdateFiler.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "DatabaseImpl.h"
#include "DbDictionaryImpl.h"
#include "StubEx.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// DXF control strings of the common groups.
constexpr wchar_t kReactorsGroup[] = L"{ACAD_REACTORS";
constexpr wchar_t kXDictionaryGroup[] = L"{ACAD_XDICTIONARY";
constexpr wchar_t kGroupEnd[] = L"}";
constexpr wchar_t kDimStyleRecordClass[] = L"AcDbDimStyleTableRecord";
constexpr wchar_t kFieldEntry[] = L"ACAD_FIELD";

bool derivesFromDimStyleRecord(const QVRxClass* cls) {
  for (; cls != nullptr; cls = cls->myParent())
    if (cls->name() == kDimStyleRecordClass)
      return true;
  return false;
}

bool isLive(const QVDbObjectId& id) { return !id.isNull() && !id.isErased(); }

std::uint64_t handleOf(const QVDbObjectId& id) { return static_cast<std::uint64_t>(id.handle()); }

QVDbDictionary* openDictionary(const QVDbObjectId& id, QVDB::OpenMode mode, bool openErased = false) {
  return dynamic_cast<QVDbDictionary*>(id.openObject(mode, openErased));
}

void removeAllEntries(QVDbDictionary* dictionary) {
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  QVDbObjectIdArray ids;
  for (; !it->done(); it->next())
    if (!it->objectId().isNull())
      ids.push_back(it->objectId());
  for (const QVDbObjectId& id : ids)
    dictionary->remove(id);
}

// Reads the groups of a control group that "{..." opened, until its "}".
// The file's end of the subclass data also ends it, so that a group left
// open in a damaged file cannot run past the object.
template <class OnItem>
void readControlGroup(QVDbDxfFiler* filer, OnItem onItem) {
  int depth = 1;
  while (depth > 0 && !filer->atEOF()) {
    const int code = filer->nextItem();
    if (code == 102) {
      const QVDB::String text = filer->ReadString();
      if (!text.isEmpty() && text[0] == L'{')
        ++depth;
      else if (!text.isEmpty() && text[0] == L'}')
        --depth;
      continue;
    }
    onItem(code);
  }
}

}  // namespace

QVDbObjectImpl::QVDbObjectImpl() = default;

QVDbObjectImpl::~QVDbObjectImpl() = default;

QVDbObjectImpl* QVDbObjectImpl::getImpl(const QVDbObject* object) { return object ? object->m_pImpl : nullptr; }

void QVDbObjectImpl::setModified(bool modified) {
  setFlag(kModified, modified);
  if (!modified)
    setFlag(kXDataModified, false);
}

QVDB::ErrorStatus QVDbObjectImpl::subClose() { return QVDB::eOk; }

QVDB::ErrorStatus QVDbObjectImpl::dwgInFields(QVDbDwgFiler* filer) {
  switch (filer->filerType()) {
    case QVDB::kCopyFiler:
    case QVDB::kUndoFiler:
    case QVDB::kWblockCloneFiler:
      QV_NOT_IMPLEMENTED("dwgInFields");
    default:
      break;
  }
  const QVDbObjectId owner = filer->ReadSoftPointerId();
  if (QVDbStub* s = stub())
    s->SetOwner(static_cast<QVDbStub*>(owner));
  return dwgInRefs(filer);
}

QVDB::ErrorStatus QVDbObjectImpl::dwgInRefs(QVDbDwgFiler* filer) {
  filer->ReadSoftPointerIdArray(m_reactors, true);
  bool missing = false;
  if (filer->versionFrom(24))
    missing = filer->ReadBool();
  QVDbObjectId dictionary;
  if (!missing)
    dictionary = filer->ReadHardOwnershipId();
  m_extensionDictionary = m_id.isNull() ? QVDbObjectId() : dictionary;
  if (filer->versionFrom(30))
    setFlag(kHasDsData, filer->ReadBool());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteSoftPointerId(ownerId());
  return dwgOutRefs(filer);
}

QVDB::ErrorStatus QVDbObjectImpl::dwgOutRefs(QVDbDwgFiler* filer) const {
  filer->WriteSoftPointerIdArray(m_reactors);
  const QVDbObjectId dictionary = m_id.isNull() ? QVDbObjectId() : m_extensionDictionary;
  if (!filer->versionFrom(24)) {
    filer->WriteHardOwnershipId(dictionary);
  } else {
    const bool missing = !isLive(dictionary);
    filer->WriteBool(missing);
    if (!missing)
      filer->WriteHardOwnershipId(dictionary);
  }
  if (filer->versionFrom(30))
    filer->WriteBool(flag(kHasDsData));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectImpl::dxfInFields(QVDbDxfFiler* filer) {
  m_reactors.clear();
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    if (code == 102) {
      const QVDB::String text = filer->ReadString();
      if (text == kReactorsGroup) {
        readControlGroup(filer, [&](int inner) {
          if (inner != 330)
            return;
          const QVDbObjectId id = filer->ReadObjectId();
          if (!id.isNull() && !m_reactors.contains(id))
            m_reactors.push_back(id);
        });
      } else if (text == kXDictionaryGroup) {
        readControlGroup(filer, [&](int inner) {
          if (inner == 360)
            m_extensionDictionary = filer->ReadObjectId();
        });
      }
    } else if (code == 330) {
      setOwnerId(filer->ReadObjectId());
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  if (m_id.isNull())
    return QVDB::eOk;
  filer->WriteHandle(derivesFromDimStyleRecord(isA()) ? 105 : 5, m_id.handle());
  if (!m_reactors.empty()) {
    filer->WriteString(102, QVDB::String(kReactorsGroup));
    const bool fileFiler = filer->filerType() == QVDB::kFileFiler;
    for (const QVDbObjectId& reactor : m_reactors)
      if (!fileFiler || !reactor.isErased())
        filer->WriteObjectId(330, reactor);
    filer->WriteString(102, QVDB::String(kGroupEnd));
  }
  const QVDbObjectId dictionary = extensionDictionary();
  if (!dictionary.isNull()) {
    filer->WriteString(102, QVDB::String(kXDictionaryGroup));
    filer->WriteObjectId(360, dictionary);
    filer->WriteString(102, QVDB::String(kGroupEnd));
  }
  filer->WriteObjectId(330, ownerId());
  return QVDB::eOk;
}

void QVDbObjectImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbStub* s = stub();
  if (s != nullptr) {
    if (s->Flags(QVDbStubImpl::kVisited))
      return;
    s->SetFlags(QVDbStubImpl::kVisited, QVDbStubImpl::kVisited);
  }
  QVDbObjectId replaceId;
  bool exchangeXData = true;
  QVDbObject* replacement = object->decomposeForSave(type, version, replaceId, exchangeXData);
  if (replacement != nullptr) {
    object->handOverTo(replacement, exchangeXData, false);
  } else if (!replaceId.isNull()) {
    replacement = dynamic_cast<QVDbObject*>(replaceId.openObject(QVDB::kForWrite));
    if (replacement != nullptr)
      object->handOverTo(replacement, exchangeXData, false);
  }
  if (replacement != nullptr && replacement->isDBRO())
    replacement->objectId().openObject(QVDB::kForWrite);
  const QVDbObjectId dictionaryId = object->extensionDictionary();
  if (QVDbDictionary* dictionary = openDictionary(dictionaryId, QVDB::kForWrite)) {
    if (version <= QVDB::kDHL_1015)
      dictionary->remove(kFieldEntry);
    getImpl(dictionary)->convertOnSave(dictionary, type, version);
  }
}

void QVDbObjectImpl::convertOnLoad(QVDbObject*, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (version <= 16 || !isLive(m_extensionDictionary))
    return;
  if (m_pDatabase != nullptr && QVDbDatabaseImpl::getImpl(m_pDatabase)->isPerObjectConverting())
    return;
  if (QVDbDictionary* dictionary = openDictionary(m_extensionDictionary, QVDB::kForWrite))
    dictionary->convertOnLoad(type, version);
  else
    m_extensionDictionary = QVDbObjectId();
}

void QVDbObjectImpl::copyFromContextData(QVDbObject*, QVDbObjectContextData*, QVDbObjectContextData*) {}

void QVDbObjectImpl::deepCopy(const QVDbObjectImpl* source) {
  if (source != this)
    m_reactors = source->m_reactors;
  setFlag(kHasDsData, source->flag(kHasDsData));
}

QVDbObjectContextManager* QVDbObjectImpl::contextDataManager() { return nullptr; }

void QVDbObjectImpl::subHandOverTo(QVDbObjectImpl*) {}

void QVDbObjectImpl::convertOnLoadImpl(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  convertOnLoad(object, type, version);
}

bool QVDbObjectImpl::subWorldDraw(QVGiWorldDraw*) { return false; }

void QVDbObjectImpl::subViewportDraw(QVGiViewportDraw*) {}

QVRxClass* QVDbObjectImpl::saveAsClass(QVRxClass* cls) const { return cls; }

QVDB::ErrorStatus QVDbObjectImpl::setOwnerId(const QVDbObjectId& ownerId) {
  QVDbStub* s = stub();
  if (s == nullptr)
    throw std::logic_error(QVDB::DbMessages::kNotInDatabase);
  s->SetOwner(static_cast<QVDbStub*>(ownerId));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectImpl::dxfOut(QVDbDxfFiler*) { QV_FATAL(); }

QVDB::ErrorStatus QVDbObjectImpl::dxfIn(QVDbDxfFiler* filer) {
  if (filer->DwgVersion() <= 16)
    QV_NOT_IMPLEMENTED("dxfIn");
  return dxfInFields(filer);
}

void QVDbObjectImpl::convertToSysCodePage() {}

bool QVDbObjectImpl::isAnnotative() const { return false; }

void QVDbObjectImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  if (!m_id.isNull()) {
    std::uint64_t handle = handleOf(m_id);
    filer.WriteDbHandle(handle, L"handle", -1, true);
  }
  filer.WriteUInt32Hex(m_flags, L"objectFlags", -1, true);
  filer.WriteUInt64Hex(m_fileOffset, L"offset", -1, true);
  filer.WriteUInt64Hex(m_objectDataSize, L"objectDataSize", -1, true);
  std::uint64_t owner = handleOf(ownerId());
  filer.WriteUInt64Hex(owner, L"ownerId", -1, true);
  filer.WriteUInt32(m_reactors.size(), L"reactorsCount", -1, true);
  bool hasDsData = flag(kHasDsData);
  filer.WriteBool(hasDsData, L"hasDsData", -1, true);
  bool hasXdata = hasXDataStore();
  filer.WriteBool(hasXdata, L"hasXdata", -1, true);
  const QVDbObjectId dictionary = extensionDictionary();
  bool noXDictionary = dictionary.isNull();
  filer.WriteBool(noXDictionary, L"noXDictionary", -1, true);
  if (!filer.IsStructuredForm())
    return;
  for (const QVDbObjectId& reactor : m_reactors) {
    if (!isLive(reactor))
      continue;
    std::uint64_t handle = handleOf(reactor);
    filer.WriteDbHandle(handle, L"ReactorId", -1, false);
  }
  if (dictionary.isNull())
    return;
  std::uint64_t dictionaryHandle = handleOf(dictionary);
  filer.WriteUInt64Hex(dictionaryHandle, L"xDictId", -1, true);
  auto* dictionaryObject = dynamic_cast<QVDbObject*>(dictionary.openObject(QVDB::kForRead));
  if (dictionaryObject == nullptr || dictionaryObject->isA() == nullptr)
    return;
  if (IQVXmlDBFiler* child = filer.AddChildFiler(dictionaryObject->isA()->xmlName().c_str()))
    getImpl(dictionaryObject)->WriteXmlDump(*child);
}

QVDB::AcDbDwgVersion QVDbObjectImpl::getObjectSaveVersion(const QVDbFiler* filer,
                                                          QVDB::MaintenanceReleaseVersion& maintenance) const {
  if (flag(kSaveVersionBoundToClass)) {
    const QVDB::AcDbDwgVersion classVersion = isA()->getClassVersion(nullptr);
    if (filer->DwgVersion() < classVersion)
      return classVersion;
  }
  QVDB::AcDbDwgVersion version;
  filer->dwgVersion(version, maintenance);
  return version;
}

QVProxyStuff* QVDbObjectImpl::getProxyStuff() const { return nullptr; }

void QVDbObjectImpl::adjustProxyForSave(QVDbFiler*) {}

QVDB::ErrorStatus QVDbObjectImpl::audit(QVDbAuditInfo*) { return QVDB::eNotApplicable; }

const QVDbEntityContainer* QVDbObjectImpl::entityContainer() const { return nullptr; }

QVDbEntityContainer* QVDbObjectImpl::entityContainer() { return nullptr; }

QVDbObjectId QVDbObjectImpl::ownerId() const {
  QVDbStub* s = stub();
  return s ? QVDbObjectId(s->OwnerId()) : QVDbObjectId();
}

QVRxClass* QVDbObjectImpl::isA() const {
  if (m_pPublic == nullptr)
    throw std::logic_error(QVDB::DbMessages::kSomethingGoesWrong);
  return m_pPublic->isA();
}

QVDbObject* QVDbObjectImpl::getObject() const {
  QVDbStub* s = stub();
  return s ? dynamic_cast<QVDbObject*>(s->getObject()) : nullptr;
}

bool QVDbObjectImpl::isErased() const { return !m_id.isNull() && m_id.isErased(); }

void QVDbObjectImpl::setErased(bool erased) {
  if (QVDbStub* s = stub())
    s->SetFlags(erased ? QVDbStub::kErased : 0u, QVDbStub::kErased);
}

bool QVDbObjectImpl::isEraseStatusToggled() const { return isErased() != flag(kEraseStatusToggled); }

bool QVDbObjectImpl::isModified() const { return flag(kModified) || flag(kGraphicsModified); }

bool QVDbObjectImpl::isLoading() const {
  QVDbStub* s = stub();
  return s != nullptr && s->Flags(QVDbStub::kLoading);
}

QVDB::ErrorStatus QVDbObjectImpl::close() { return QVDB::eOk; }

QVDbObjectId QVDbObjectImpl::extensionDictionary() const {
  if (m_id.isNull() || !isLive(m_extensionDictionary))
    return QVDbObjectId();
  return m_extensionDictionary;
}

QVDB::ErrorStatus QVDbObjectImpl::addPersistentReactor(const QVDbObjectId& id) {
  const bool graphicsModified = flag(kGraphicsModified);
  if (!m_reactors.contains(id))
    m_reactors.push_back(id);
  setFlag(kGraphicsModified, graphicsModified);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectImpl::createExtensionDictionary() {
  if (m_id.isNull())
    return QVDB::eNoDatabase;
  if (isLive(m_extensionDictionary))
    return QVDB::eOk;
  if (!m_extensionDictionary.isNull()) {
    QVDbDictionary* erased = openDictionary(m_extensionDictionary, QVDB::kForWrite, true);
    if (erased != nullptr && erased->isDBRO()) {
      const QVDB::ErrorStatus status = erased->erase(false);
      removeAllEntries(erased);
      erased->setTreatElementsAsHard(true);
      return status;
    }
  }
  if (!flag(kOpenForWrite))
    return QVDB::eNotOpenForWrite;
  if (m_pDatabase == nullptr)
    return QVDB::eNoDatabase;
  const bool graphicsModified = flag(kGraphicsModified);
  auto dictionary = std::make_unique<QVDbDictionary>();
  QVDbObjectId id;
  const QVDB::ErrorStatus status = m_pDatabase->addAcDbObject(id, dictionary.get(), m_id, QVDbHandle());
  if (status == QVDB::eOk) {
    dictionary.release()->setTreatElementsAsHard(true);
    m_extensionDictionary = id;
  }
  setFlag(kGraphicsModified, graphicsModified);
  return status;
}

QVDB::ErrorStatus QVDbObjectImpl::releaseExtensionDictionary() {
  QVDbDictionary* dictionary = openDictionary(m_extensionDictionary, QVDB::kForRead);
  if (dictionary == nullptr)
    return QVDB::eOk;
  if (QVDbDictionaryImpl::getImpl(dictionary)->numNotErasedEntries() != 0)
    return QVDB::eContainerNotEmpty;
  dictionary->upgradeOpen();
  dictionary->erase(true);
  return QVDB::eOk;
}

QVDbXrecord* QVDbObjectImpl::createXrecord(const QVDB::String& name, QVDB::DuplicateRecordCloning cloning) {
  createExtensionDictionary();
  auto* dictionary = dynamic_cast<QVDbDictionary*>(extensionDictionary().safeOpenObject(QVDB::kForWrite));
  if (dictionary == nullptr)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  QVDbObject* found = nullptr;
  dictionary->getAt(name.c_str(), found, QVDB::kForWrite);
  auto* xrecord = dynamic_cast<QVDbXrecord*>(found);
  if (xrecord != nullptr) {
    xrecord->setMergeStyle(cloning);
  } else {
    xrecord = new QVDbXrecord;
    if (dictionary->setAt(name.c_str(), xrecord).isNull()) {
      delete xrecord;
      xrecord = nullptr;
    }
  }
  getImpl(dictionary)->releaseExtensionDictionary();
  return xrecord;
}

QVDB::ErrorStatus QVDbObjectImpl::dxfReadData(QVDbDxfFiler*, int, QVDB::BinaryData*) { return QVDB::eOk; }

QVDB::ErrorStatus QVDbObjectImpl::handOverTo(QVDbObject* self, QVDbObject* other, bool, bool keepExtensionDictionary,
                                             bool updateSubObjectIds) {
  if (self == nullptr || other == nullptr || !self->isDBRO() || other->isDBRO())
    return QVDB::eIllegalReplacement;
  self->subHandOverTo(other);
  QVDbObjectImpl* target = getImpl(other);
  const QVDbObjectId dictionary = m_extensionDictionary;
  m_extensionDictionary = QVDbObjectId();
  target->m_reactors = m_reactors;
  m_reactors.clear();
  target->m_id = m_id;
  target->m_pDatabase = m_pDatabase;
  // The resident object belongs to the database, or nobody would free it.
  if (m_pDatabase != nullptr)
    QVDbDatabaseImpl::getImpl(m_pDatabase)->takeOwnership(other);
  OwnerIdUpdateFiler ownerUpdate(m_pDatabase);
  if (updateSubObjectIds)
    ownerUpdate.updateSubObjectsIds(self, QVDbObjectId());
  QVDbStub* s = stub();
  m_id = QVDbObjectId();
  s->setObject(other);
  constexpr std::uint32_t kTaken = kNewObject | kHandOverKept | kEraseStatusToggled;
  target->m_flags = (target->m_flags & ~kTaken) | (m_flags & kTaken);
  m_flags = (m_flags & ~kHandOverCleared) | kNewObject;
  if (target->entityContainer() != nullptr)
    QV_NOT_IMPLEMENTED("handOverTo");
  if (keepExtensionDictionary)
    target->m_extensionDictionary = dictionary;
  if (updateSubObjectIds)
    ownerUpdate.updateSubObjectsIds(other, other->objectId());
  return QVDB::eOk;
}
