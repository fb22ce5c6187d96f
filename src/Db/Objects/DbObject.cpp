#include <QV/Db/DbObject.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/Error.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbMessages.h>
#include <QV/XmlIO/DbConfig.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Objects/DbObjectImpl.h"
#include "Objects/FieldContainer.h"
#include "Database/DatabaseImpl.h"
#include "Database/StubEx.h"

#include <stdexcept>
#include <string>
#include <unordered_set>

namespace {

constexpr wchar_t kClassName[] = L"AcDbObject";
constexpr wchar_t kRoundTripData[] = L"RoundTripData";
constexpr wchar_t kFieldDictionary[] = L"ACAD_FIELD";

}  // namespace

QVDbObject::QVDbObject() : QVDbObject(new QVDbObjectImpl) {}

QVDbObject::QVDbObject(QVDbObjectImpl* impl) : m_pImpl(impl) {
  if (m_pImpl != nullptr)
    m_pImpl->m_pPublic = this;
}

QVDbObject::~QVDbObject() { delete m_pImpl; }

QVDbObjectImpl* QVDbObject::checkedImpl() const {
  if (m_pImpl == nullptr)
    throw std::runtime_error(QVDB::DbMessages::kObjectNotInitialized);
  return m_pImpl;
}

void QVDbObject::WriteXmlDump(IQVXmlDBFiler& filer) {
  checkedImpl()->WriteXmlDump(filer);
  const QVDB::BinaryData& data = checkedImpl()->roundTripData();
  if (DbConfig::get()->optXmlExportRoundtripData() && !data.empty()) {
    if (IQVXmlDBFiler* child = filer.AddChildFiler(kRoundTripData)) {
      std::uint16_t version = 1;
      child->WriteUInt16(version, L"ver", -1, true);
      child->WriteBytes(data.data(), data.size(), L"", -1, true);
    }
  }
  m_xmlDumped = true;
}

QVRxObject* QVDbObject::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbObject*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVGiDrawable::queryX(protocol);
}

QVRxClass* QVDbObject::isA() const { return desc(); }

QVDB::ErrorStatus QVDbObject::copyFrom(const QVRxObject* source) {
  const auto* other = dynamic_cast<const QVDbObject*>(source);
  if (other == nullptr)
    return QVDB::eNullObjectPointer;
  checkedImpl()->deepCopy(other->checkedImpl());
  return QVDB::eOk;
}

QVGsNode* QVDbObject::gsNode() const { return nullptr; }

std::uint64_t QVDbObject::id() const { return static_cast<std::uint64_t>(objectId().handle()); }

bool QVDbObject::isPersistent() const { return id() != 0; }

void QVDbObject::setGsNode(QVGsNode*) { QV_NOT_IMPLEMENTED("setGsNode"); }

unsigned QVDbObject::subSetAttributes(QVGiDrawableTraits*) { return 0; }

void QVDbObject::subViewportDraw(QVGiViewportDraw* draw) { checkedImpl()->subViewportDraw(draw); }

bool QVDbObject::subWorldDraw(QVGiWorldDraw*) { return true; }

QVDB::ErrorStatus QVDbObject::dxfOut(QVDbDxfFiler* filer) {
  if (filer->filerType() == QVDB::kFileFiler) {
    if (QVDbStub* stub = checkedImpl()->stub()) {
      if (stub->Flags(QVDbStubImpl::kVisited))
        return QVDB::eOk;
      stub->SetFlags(QVDbStubImpl::kVisited, QVDbStubImpl::kVisited);
    }
  }
  QVRxClass* saveClass = saveAsClass(isA());
  // The class's own name is passed on, not a copy of it.
  static const QVDB::String kNoName;
  filer->WriteString(0, saveClass ? saveClass->dxfName() : kNoName);
  if (filer->DwgVersion() < 17)
    QV_NOT_IMPLEMENTED("dxfOut");
  const QVDB::ErrorStatus status = dxfOutFields(filer);
  if (checkedImpl()->hasXData(filer->DwgVersion(), filer->filerType())) {
    filer->writeXDataStart();
    checkedImpl()->dxfOutXData(filer);
  }
  return status;
}

QVDB::ErrorStatus QVDbObject::dxfIn(QVDbDxfFiler* filer) { return checkedImpl()->dxfIn(filer); }

void QVDbObject::convertOnLoad(QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbStub* stub = checkedImpl()->stub();
  if (stub == nullptr || stub->Flags(QVDbStubImpl::kConvertedOnLoad))
    return;
  stub->SetFlags(QVDbStubImpl::kConvertedOnLoad, QVDbStubImpl::kConvertedOnLoad);
  QVDbDatabase* db = database();
  QVDbDatabaseImpl* owner = db != nullptr ? QVDbDatabaseImpl::getImpl(db) : nullptr;
  if (owner == nullptr || !owner->isolatesConversions()) {
    checkedImpl()->convertOnLoadImpl(this, type, version);
    return;
  }
  try {
    checkedImpl()->convertOnLoadImpl(this, type, version);
  } catch (const std::exception& e) {
    owner->conversionFailed(this, e.what());
  } catch (const QVError& e) {
    owner->conversionFailed(this, std::to_string(static_cast<int>(e.code())).c_str());
  }
}

QVDbObject* QVDbObject::decomposeForSave(QVDB::SaveFileType, QVDB::AcDbDwgVersion, QVDbObjectId& replaceId,
                                         bool&) {
  replaceId = QVDbObjectId();
  return nullptr;
}

QVDB::ErrorStatus QVDbObject::dwgInFields(QVDbDwgFiler* filer) { return checkedImpl()->dwgInFields(filer); }

QVDB::ErrorStatus QVDbObject::dwgOutFields(QVDbDwgFiler* filer) const { return checkedImpl()->dwgOutFields(filer); }

QVDB::ErrorStatus QVDbObject::dxfInFields(QVDbDxfFiler* filer) { return checkedImpl()->dxfInFields(filer); }

QVDB::ErrorStatus QVDbObject::dxfOutFields(QVDbDxfFiler* filer) const { return checkedImpl()->dxfOutFields(filer); }

QVRxClass* QVDbObject::saveAsClass(QVRxClass* cls) const { return checkedImpl()->saveAsClass(cls); }

QVDB::ErrorStatus QVDbObject::subErase(bool) { return QVDB::eOk; }

QVDB::ErrorStatus QVDbObject::subClose() { return checkedImpl()->subClose(); }

bool QVDbObject::subErasePermanently() { return true; }

resbuf* QVDbObject::xData(const wchar_t* appName) const { return checkedImpl()->xData(appName); }

QVDB::ErrorStatus QVDbObject::setXData(const resbuf* chain) { return checkedImpl()->setXData(chain); }

QVDB::ErrorStatus QVDbObject::dwgInXData(QVDbDwgFiler* filer) { return checkedImpl()->dwgInXData(filer); }

void QVDbObject::dwgOutXData(QVDbDwgFiler* filer) const { checkedImpl()->dwgOutXData(filer); }

bool QVDbObject::isEntity() const { return false; }

// ============================================================ fields

namespace {

// The field under the name in the "ACAD_FIELD" dictionary of the object's
// extension dictionary; both are made when missing.
QVDB::ErrorStatus storeResidentField(QVDbObject* object, const wchar_t* name, QVDbField* field) {
  QVDB::ErrorStatus status = object->createExtensionDictionary();
  if (status != QVDB::eOk)
    return status;
  auto* extension = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject(QVDB::kForWrite));
  if (extension == nullptr)
    return QVDB::eInvalidObjectId;
  QVDbObjectId fieldsId;
  if (extension->getAt(kFieldDictionary, fieldsId) != QVDB::eOk || fieldsId.isNull()) {
    auto* fresh = new QVDbDictionary;
    fresh->setTreatElementsAsHard(true);
    status = extension->setAt(kFieldDictionary, fresh, fieldsId);
    if (status != QVDB::eOk) {
      delete fresh;
      return status;
    }
  }
  auto* fields = dynamic_cast<QVDbDictionary*>(fieldsId.openObject(QVDB::kForWrite));
  if (fields == nullptr)
    return QVDB::eInvalidObjectId;
  QVDbObjectId stored;
  return fields->setAt(name, field, stored);
}

}  // namespace

QVDbObjectId QVDbObject::getFieldDictionary() const {
  QVDbObjectId id;
  getFieldDictionary(id);
  return id;
}

QVDB::ErrorStatus QVDbObject::getFieldDictionary(QVDbObjectId& id) const {
  id = QVDbObjectId();
  const QVDbObjectId extension = extensionDictionary();
  if (!isDBRO() || extension.isNull())
    return QVDB::eInvalidObjectId;
  auto* dictionary = dynamic_cast<QVDbDictionary*>(extension.openObject(QVDB::kForRead));
  if (dictionary == nullptr)
    return QVDB::eInvalidObjectId;
  return dictionary->getAt(kFieldDictionary, id);
}

QVDB::ErrorStatus QVDbObject::getFieldDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode) const {
  QVDbObjectId id;
  const QVDB::ErrorStatus status = getFieldDictionary(id);
  if (id.isNull())
    return status;
  dictionary = dynamic_cast<QVDbDictionary*>(id.openObject(mode));
  return dictionary != nullptr ? QVDB::eOk : QVDB::eInvalidObjectId;
}

bool QVDbObject::hasFields() const {
  if (isDBRO())
    return !getFieldDictionary().isNull();
  return checkedImpl()->hasMemoryFields();
}

bool QVDbObject::hasFields(QVDbObjectId& id) const {
  if (isDBRO())
    return getFieldDictionary(id) != QVDB::eInvalidObjectId;
  return checkedImpl()->hasMemoryFields();
}

QVDbObjectId QVDbObject::getField(const QVDB::String& name) const {
  QVDbObjectId id;
  if (!isDBRO()) {
    const FieldContainer* holder = checkedImpl()->memoryField(name);
    return holder != nullptr ? holder->id() : id;
  }
  QVDbDictionary* fields = nullptr;
  if (getFieldDictionary(fields, QVDB::kForRead) == QVDB::eOk)
    fields->getAt(name.c_str(), id);
  return id;
}

QVDbField* QVDbObject::getField(const QVDB::String& name, QVDB::OpenMode mode) const {
  if (!isDBRO()) {
    const FieldContainer* holder = checkedImpl()->memoryField(name);
    return holder != nullptr ? holder->getField(mode) : nullptr;
  }
  return dynamic_cast<QVDbField*>(getField(name).openObject(mode));
}

QVDB::ErrorStatus QVDbObject::setField(const wchar_t* name, QVDbField* field, QVDbObjectId& fieldId) {
  if (field == nullptr)
    return QVDB::eInvalidInput;
  QVDbDatabase* db = database();
  const wchar_t* key = name != nullptr ? name : L"";
  // An object of a drawing hands the field to the drawing first.
  if (db != nullptr && isDBRO())
    field->postInDatabase(db);
  if (isDBRO()) {
    const QVDB::ErrorStatus status = storeResidentField(this, key, field);
    if (status != QVDB::eOk)
      return status;
  } else {
    checkedImpl()->setMemoryField(key, field);
  }
  fieldId = field->objectId();
  if (db != nullptr && field->isDBRO())
    return qvdbAddToFieldList(db, fieldId);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObject::removeField(QVDbObjectId fieldId) {
  if (fieldId.isNull())
    return QVDB::eInvalidInput;
  QVDbObjectId dictionaryId;
  const QVDB::ErrorStatus found = getFieldDictionary(dictionaryId);
  if (dictionaryId.isNull())
    return found;
  auto* fields = dynamic_cast<QVDbDictionary*>(dictionaryId.openObject(QVDB::kForWrite));
  if (fields == nullptr)
    return QVDB::eInvalidObjectId;
  const QVDB::ErrorStatus removed = fields->remove(fieldId);
  if (removed != QVDB::eOk)
    return removed;
  if (fields->numEntries() == 0) {
    auto* extension = dynamic_cast<QVDbDictionary*>(extensionDictionary().openObject(QVDB::kForWrite));
    if (extension == nullptr)
      return QVDB::eInvalidObjectId;
    const QVDB::ErrorStatus dropped = extension->remove(kFieldDictionary);
    if (dropped != QVDB::eOk)
      return dropped;
  }
  return qvdbRemoveFromFieldList(database(), fieldId);
}

QVDB::ErrorStatus QVDbObject::removeField(const QVDB::String& name, QVDbObjectId&) {
  QVDbField* field = getField(name, QVDB::kForWrite);
  if (field == nullptr)
    return QVDB::eInvalidObjectId;
  if (field->isDBRO())
    return removeField(field->objectId());
  if (isDBRO())
    return QVDB::eInvalidInput;
  return checkedImpl()->removeMemoryField(name) ? QVDB::eOk : QVDB::eInvalidObjectId;
}

QVDB::ErrorStatus QVDbObject::removeField(const wchar_t*) { QV_NOT_IMPLEMENTED("removeField"); }

QVDB::ErrorStatus QVDbObject::removeField(const wchar_t*, QVDbObjectId&) { QV_NOT_IMPLEMENTED("removeField"); }

QVDbObject* QVDbObject::clone() const { QV_NOT_IMPLEMENTED("clone"); }

void QVDbObject::subHandOverTo(QVDbObject* newObject) {
  checkedImpl()->subHandOverTo(QVDbObjectImpl::getImpl(newObject));
}

QVDB::ErrorStatus QVDbObject::audit(QVDbAuditInfo* info) { return checkedImpl()->audit(info); }

void QVDbObject::applyPartialUndo(QVDbDwgFiler*, QVRxClass*) { QV_NOT_IMPLEMENTED("applyPartialUndo"); }
void QVDbObject::cancelled(const QVDbObject*) { QV_NOT_IMPLEMENTED("cancelled"); }
void QVDbObject::copied(const QVDbObject*, const QVDbObject*) { QV_NOT_IMPLEMENTED("copied"); }
QVDB::ErrorStatus QVDbObject::deepClone(QVDbObject*, QVDbObject*&, QVDbIdMapping&, bool) const {
  QV_NOT_IMPLEMENTED("deepClone");
}
QVDB::ErrorStatus QVDbObject::decomposeForSave(QVDB::AcDbDwgVersion, QVDbObject*&, QVDbObjectId&, bool&) {
  QV_NOT_IMPLEMENTED("decomposeForSave");
}
QVGiDrawable* QVDbObject::drawable() { QV_NOT_IMPLEMENTED("drawable"); }
void QVDbObject::erased(const QVDbObject*, bool) { QV_NOT_IMPLEMENTED("erased"); }
QVDB::ErrorStatus QVDbObject::getClassID(void*) const { QV_NOT_IMPLEMENTED("getClassID"); }
QVDB::ErrorStatus QVDbObject::getObjectSaveVersion(const QVDbDwgFiler*, QVDB::AcDbDwgVersion&,
                                                   QVDB::MaintenanceReleaseVersion&) {
  QV_NOT_IMPLEMENTED("getObjectSaveVersion");
}
QVDB::ErrorStatus QVDbObject::getObjectSaveVersion(const QVDbDxfFiler*, QVDB::AcDbDwgVersion&,
                                                   QVDB::MaintenanceReleaseVersion&) {
  QV_NOT_IMPLEMENTED("getObjectSaveVersion");
}
void QVDbObject::goodbye(const QVDbObject*) { QV_NOT_IMPLEMENTED("goodbye"); }
int QVDbObject::mergeStyle() const { QV_NOT_IMPLEMENTED("mergeStyle"); }
void QVDbObject::modifiedGraphics(const QVDbObject*) { QV_NOT_IMPLEMENTED("modifiedGraphics"); }
void QVDbObject::modifiedXData(const QVDbObject*) { QV_NOT_IMPLEMENTED("modifiedXData"); }
void QVDbObject::modifyUndone(const QVDbObject*) { QV_NOT_IMPLEMENTED("modifyUndone"); }
void QVDbObject::objectClosed(const QVDbObjectId) { QV_NOT_IMPLEMENTED("objectClosed"); }
void QVDbObject::openedForModify(const QVDbObject*) { QV_NOT_IMPLEMENTED("openedForModify"); }
void QVDbObject::reappended(const QVDbObject*) { QV_NOT_IMPLEMENTED("reappended"); }
void QVDbObject::recvPropagateModify(const QVDbObject*) { QV_NOT_IMPLEMENTED("recvPropagateModify"); }
QVDB::ErrorStatus QVDbObject::subCancel() { QV_NOT_IMPLEMENTED("subCancel"); }
void QVDbObject::subObjModified(const QVDbObject*, const QVDbObject*) { QV_NOT_IMPLEMENTED("subObjModified"); }
QVDB::ErrorStatus QVDbObject::subOpen(QVDB::OpenMode) { QV_NOT_IMPLEMENTED("subOpen"); }
QVDB::ErrorStatus QVDbObject::subSwapIdWith(QVDbObjectId, bool, bool) { QV_NOT_IMPLEMENTED("subSwapIdWith"); }
QVDB::ErrorStatus QVDbObject::swapReferences(const QVDbIdMapping&) { QV_NOT_IMPLEMENTED("swapReferences"); }
void QVDbObject::unappended(const QVDbObject*) { QV_NOT_IMPLEMENTED("unappended"); }
void QVDbObject::xmitPropagateModify() const { QV_NOT_IMPLEMENTED("xmitPropagateModify"); }
void QVDbObject::modified(const QVDbObject*) { QV_NOT_IMPLEMENTED("modified"); }
QVDB::ErrorStatus QVDbObject::subGetClassID(void*) const { QV_NOT_IMPLEMENTED("subGetClassID"); }
QVDB::ErrorStatus QVDbObject::subDeepClone(QVDbObject*, QVDbObject*&, QVDbIdMapping&, bool) const {
  QV_NOT_IMPLEMENTED("subDeepClone");
}
QVDB::ErrorStatus QVDbObject::subWblockClone(QVRxObject*, QVDbObject*&, QVDbIdMapping&, bool) const {
  QV_NOT_IMPLEMENTED("subWblockClone");
}

QVDB::ErrorStatus QVDbObject::setOwnerId(const QVDbObjectId& ownerId) {
  const bool graphicsModified = checkedImpl()->flag(QVDbObjectImpl::kGraphicsModified);
  const QVDB::ErrorStatus status = checkedImpl()->setOwnerId(ownerId);
  checkedImpl()->setFlag(QVDbObjectImpl::kGraphicsModified, graphicsModified);
  return status;
}

QVDbObjectId QVDbObject::objectId() const { return checkedImpl()->objectId(); }

bool QVDbObject::isDBRO() const { return !objectId().isNull(); }

QVDbHandle QVDbObject::GetDbHandle() const { return objectId().handle(); }

QVDbObjectId QVDbObject::ownerId() const { return checkedImpl()->ownerId(); }

QVDbDatabase* QVDbObject::database() const { return checkedImpl()->database(); }

bool QVDbObject::isErased() const { return checkedImpl()->isErased(); }

bool QVDbObject::isWriteEnabled() const { return checkedImpl()->flag(QVDbObjectImpl::kOpenForWrite); }

bool QVDbObject::isAProxy() const { return checkedImpl()->flag(QVDbObjectImpl::kProxy); }

bool QVDbObject::isNewObject() const { return checkedImpl()->flag(QVDbObjectImpl::kNewObject); }

const QVDbObjectIdArray& QVDbObject::reactors() const { return checkedImpl()->reactors(); }

bool QVDbObject::hasPersistentReactor(const QVDbObjectId& id) const { return checkedImpl()->reactors().contains(id); }

QVDB::ErrorStatus QVDbObject::addPersistentReactor(const QVDbObjectId& id) { return checkedImpl()->addPersistentReactor(id); }

QVDB::ErrorStatus QVDbObject::removePersistentReactor(const QVDbObjectId&) { return QVDB::eNotImplementedYet; }

QVDbObjectId QVDbObject::extensionDictionary() const { return checkedImpl()->extensionDictionary(); }

QVDB::ErrorStatus QVDbObject::createExtensionDictionary() { return checkedImpl()->createExtensionDictionary(); }

QVDB::ErrorStatus QVDbObject::releaseExtensionDictionary() { return checkedImpl()->releaseExtensionDictionary(); }

QVDbXrecord* QVDbObject::createXrecord(const QVDB::String& name, QVDB::DuplicateRecordCloning cloning) {
  return checkedImpl()->createXrecord(name, cloning);
}

QVDB::ErrorStatus QVDbObject::upgradeOpen() {
  if (checkedImpl()->flag(QVDbObjectImpl::kOpenForWrite))
    return QVDB::eWasOpenForWrite;
  return objectId().openObject(QVDB::kForWrite, true) ? QVDB::eOk : QVDB::eNullObjectPointer;
}

QVDB::ErrorStatus QVDbObject::downgradeOpen() {
  const QVDbObjectId own = objectId();
  if (!own.isNull()) {
    const QVDbDatabase* db = database();
    if (db == nullptr || own != db->objectId()) {
      const QVDB::ErrorStatus status = subClose();
      if (status != QVDB::eOk)
        return status;
    }
  }
  return checkedImpl()->flag(QVDbObjectImpl::kOpenForWrite) ? QVDB::eOk : QVDB::eNotOpenForWrite;
}

QVDB::ErrorStatus QVDbObject::close() {
  const QVDB::ErrorStatus status = subClose();
  if (status != QVDB::eOk)
    return status;
  return checkedImpl()->close();
}

QVDB::ErrorStatus QVDbObject::erase(bool erasing) {
  const QVDbObjectId own = objectId();
  if (own.isNull())
    return QVDB::eNoDatabase;
  if (own.isErased() == erasing)
    return QVDB::eOk;
  const QVDB::ErrorStatus status = subErase(erasing);
  if (status != QVDB::eOk)
    return status;
  checkedImpl()->setErased(erasing);
  // The owners must be filed again. A damaged drawing may chain its owners
  // in a loop; a stub met twice ends the walk.
  std::unordered_set<const QVDbStub*> visited;
  for (QVDbStub* owner = checkedImpl()->stub()->OwnerId(); owner != nullptr && visited.insert(owner).second;
       owner = owner->OwnerId()) {
    if (!QVDbObjectId(owner).isErased())
      owner->SetFlags(0, QVDbStubImpl::kFiled);
  }
  if (erasing && subErasePermanently()) {
    downgradeOpen();
    QVDbStub* former = checkedImpl()->stub();
    checkedImpl()->setFlags((checkedImpl()->flags() & ~QVDbObjectImpl::kResetOnEraseMask) | QVDbObjectImpl::kInitialFlags);
    checkedImpl()->m_id = QVDbObjectId();
    checkedImpl()->setExtensionDictionaryId(QVDbObjectId());
    former->erasePermanently();
    former->SetFlags(0, QVDbStubImpl::kFiled);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObject::handOverTo(QVDbObject* newObject, bool keepXData, bool keepExtensionDictionary) {
  return checkedImpl()->handOverTo(this, newObject, keepXData, keepExtensionDictionary, true);
}

void QVDbObject::setRoundTripData(const QVDB::BinaryData& data) {
  if (&data != &checkedImpl()->roundTripData())
    checkedImpl()->roundTripData() = data;
}

void QVDbObject::setRoundTripData(QVDB::BinaryData&& data) {
  checkedImpl()->roundTripData() = QVDB::BinaryData();
  checkedImpl()->roundTripData().swap(data);
}

void QVDbObject::setRoundTripData(const QVDB::BinaryData& data, const QVDB::BinaryData& extra,
                                  unsigned short version) {
  checkedImpl()->setRoundTripData(data, extra, version);
}

const QVDB::BinaryData& QVDbObject::getCombinedRoundTripData() const { return checkedImpl()->roundTripData(); }

QVDB::BinaryData& QVDbObject::getCombinedRoundTripData() { return checkedImpl()->roundTripData(); }

void QVDbObject::clearRoundTripData() { checkedImpl()->roundTripData().resize(0); }

void QVDbObject::assertNotifyEnabled() const { QV_NOT_IMPLEMENTED("assertNotifyEnabled"); }
void QVDbObject::assertReadEnabled() const { QV_NOT_IMPLEMENTED("assertReadEnabled"); }
void QVDbObject::assertWriteEnabled(bool, bool) { QV_NOT_IMPLEMENTED("assertWriteEnabled"); }
QVDB::ErrorStatus QVDbObject::cancel() { QV_NOT_IMPLEMENTED("cancel"); }
QVDB::ErrorStatus QVDbObject::closeAndPage(bool) { QV_NOT_IMPLEMENTED("closeAndPage"); }
QVDbDatabase* QVDbObject::databaseToUse() const { QV_NOT_IMPLEMENTED("databaseToUse"); }
bool QVDbObject::hasReactor(const QVDbObjectReactor*) const { QV_NOT_IMPLEMENTED("hasReactor"); }
void QVDbObject::disableUndoRecording(bool) { QV_NOT_IMPLEMENTED("disableUndoRecording"); }
QVDB::ErrorStatus QVDbObject::downgradeToNotify(bool) { QV_NOT_IMPLEMENTED("downgradeToNotify"); }
QVDB::ErrorStatus QVDbObject::dwgIn(QVDbDwgFiler*) { QV_NOT_IMPLEMENTED("dwgIn"); }
QVDB::ErrorStatus QVDbObject::dwgOut(QVDbDwgFiler*) const { QV_NOT_IMPLEMENTED("dwgOut"); }
void QVDbObject::getQVDbHandle(QVDbHandle&) const { QV_NOT_IMPLEMENTED("getQVDbHandle"); }
QVDB::ErrorStatus QVDbObject::getBinaryData(const wchar_t*, long&, char*&) const {
  QV_NOT_IMPLEMENTED("getBinaryData");
}
QVDB::ErrorStatus QVDbObject::getField(const wchar_t*, QVDbField*&, QVDB::OpenMode) const {
  QV_NOT_IMPLEMENTED("getField");
}
QVDB::ErrorStatus QVDbObject::getField(const wchar_t*, QVDbObjectId&) const { QV_NOT_IMPLEMENTED("getField"); }
QVDB::AcDbDwgVersion QVDbObject::getObjectBirthVersion(QVDB::MaintenanceReleaseVersion&) {
  QV_NOT_IMPLEMENTED("getObjectBirthVersion");
}
QVDbDatabase* QVDbObject::intendedDatabase() const { QV_NOT_IMPLEMENTED("intendedDatabase"); }
bool QVDbObject::isQVDbObjectIdsInFlux() const { QV_NOT_IMPLEMENTED("isQVDbObjectIdsInFlux"); }
bool QVDbObject::isCancelling() const { QV_NOT_IMPLEMENTED("isCancelling"); }
bool QVDbObject::isEraseStatusToggled() const { QV_NOT_IMPLEMENTED("isEraseStatusToggled"); }
bool QVDbObject::isModified() const { QV_NOT_IMPLEMENTED("isModified"); }
bool QVDbObject::isModifiedGraphics() const { QV_NOT_IMPLEMENTED("isModifiedGraphics"); }
bool QVDbObject::isModifiedXData() const { QV_NOT_IMPLEMENTED("isModifiedXData"); }
bool QVDbObject::isNotifyEnabled() const { QV_NOT_IMPLEMENTED("isNotifyEnabled"); }
bool QVDbObject::isNotifying() const { QV_NOT_IMPLEMENTED("isNotifying"); }
bool QVDbObject::isReadEnabled() const { QV_NOT_IMPLEMENTED("isReadEnabled"); }
bool QVDbObject::isReallyClosing() const { QV_NOT_IMPLEMENTED("isReallyClosing"); }
bool QVDbObject::isTransactionResident() const { QV_NOT_IMPLEMENTED("isTransactionResident"); }
bool QVDbObject::isUndoing() const { QV_NOT_IMPLEMENTED("isUndoing"); }
bool QVDbObject::isUndoRecordingDisabled() const { QV_NOT_IMPLEMENTED("isUndoRecordingDisabled"); }
void QVDbObject::addReactor(QVDbObjectReactor*) const { QV_NOT_IMPLEMENTED("addReactor"); }
void QVDbObject::removeReactor(QVDbObjectReactor*) const { QV_NOT_IMPLEMENTED("removeReactor"); }
QVDB::ErrorStatus QVDbObject::setBinaryData(const wchar_t*, long, const char*) { QV_NOT_IMPLEMENTED("setBinaryData"); }
void QVDbObject::setQVDbObjectIdsInFlux() { QV_NOT_IMPLEMENTED("setQVDbObjectIdsInFlux"); }
QVDB::ErrorStatus QVDbObject::setHasSaveVersionOverride(bool) { QV_NOT_IMPLEMENTED("setHasSaveVersionOverride"); }
QVDB::ErrorStatus QVDbObject::setIntendedDatabase(QVDbDatabase*) { QV_NOT_IMPLEMENTED("setIntendedDatabase"); }
QVDB::ErrorStatus QVDbObject::swapIdWith(QVDbObjectId, bool, bool) { QV_NOT_IMPLEMENTED("swapIdWith"); }
QVDbDwgFiler* QVDbObject::undoFiler() { QV_NOT_IMPLEMENTED("undoFiler"); }
QVDB::ErrorStatus QVDbObject::upgradeFromNotify(bool&) { QV_NOT_IMPLEMENTED("upgradeFromNotify"); }
QVDB::ErrorStatus QVDbObject::xDataTransformBy(const QVGeMatrix3d&) { QV_NOT_IMPLEMENTED("xDataTransformBy"); }

QVRxClass* QVDbObject::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbObject::pseudoConstructor() { throw std::runtime_error(QVDB::DbMessages::kDbObjectPseudoConstructor); }

void QVDbObject::rxInit() {
  newQVRxClass(kClassName, QVGiDrawable::desc(), &QVDbObject::pseudoConstructor, 19, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbObject::rxInit(void (*)()) { rxInit(); }

void QVDbObject::rxUninit() { deleteQVRxClass(desc()); }

QVDB::ErrorStatus acdbOpenObject(QVDbObject*& object, QVDbObjectId id, QVDB::OpenMode mode, bool openErased,
                                 const QVRxClass*) {
  object = nullptr;
  QVRxObject* opened = nullptr;
  const QVDB::ErrorStatus status = id.openObject(opened, mode, openErased);
  if (status != QVDB::eOk)
    return status;
  object = dynamic_cast<QVDbObject*>(opened);
  return object ? QVDB::eOk : QVDB::eNotThatKindOfClass;
}

QVDB::ErrorStatus acdbOpenAcDbObject(QVDbObject*& object, QVDbObjectId id, QVDB::OpenMode mode, bool openErased) {
  return acdbOpenObject(object, id, mode, openErased, nullptr);
}

void acdbFree(void*) { QV_NOT_IMPLEMENTED("acdbFree"); }

void acutRelRb(resbuf*) { QV_NOT_IMPLEMENTED("acutRelRb"); }
