/*
 * Holds the fields of context data records and files them as DWG, DXF and XML. DWG and XML passes
 * go through virtual methods in which the scale level calls the root level first and then adds its
 * scale id; the DXF steps are non-virtual and are called level by level from the public classes.
 * Reading and writing must keep the same field order, since DWG data carries no tags to
 * resynchronise on. The context pointer is never filed: it is found again from the scale id, by
 * the scale's name in the database's collection.
 */
#include "Leaders/DbObjectContextDataImpl.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObjectContextData.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kRootMarker[] = L"AcDbObjectContextData";
constexpr wchar_t kScaleMarker[] = L"AcDbAnnotScaleObjectContextData";
constexpr wchar_t kRootXmlName[] = L"QvDbObjectContextData";
constexpr wchar_t kScaleXmlName[] = L"QvDbAnnotScaleObjectContextData";
constexpr wchar_t kScalesCollection[] = L"ACDB_ANNOTATIONSCALES";
constexpr int kContextDataVersion = 27;
constexpr int kContextDataMaintenance = 0;
constexpr int kContextDataProxyFlags = 1153;
constexpr wchar_t kContextDataApp[] = L"ObjectDBX Classes";
// Files of later versions carry the record's version 4; older ones at most 3.
constexpr int kLastVersionOfThree = 27;
constexpr short kLaterVersion = 4;

}  // namespace

void QVDB::registerContextDataClass(const wchar_t* name, QVRxClass* parent, const wchar_t* dxfName,
                                    QVRxObject* (*pseudoConstructor)()) {
  newQVRxClass(name, parent, pseudoConstructor, kContextDataVersion, kContextDataMaintenance, kContextDataProxyFlags,
               dxfName, kContextDataApp, 0);
}

QVDB::ErrorStatus QVDB::checkDwgCount(const QVDbObjectImpl& object, const QVDbDwgFiler* filer, long long count,
                                      std::uint64_t bitsEach, const char* what) {
  // The sign is tested before the cast, since -1 would turn into 18446744073709551615 as an
  // unsigned 64-bit value. Calling this before allocating keeps a damaged count from asking for
  // more items than the data can hold.
  if (count >= 0 && filer->bitsCover(static_cast<std::uint64_t>(count), bitsEach))
    return QVDB::eOk;
  Log::Get("core")->error(QVDB::DbMessages::kCountBeyondDataLog, what,
                          static_cast<unsigned long long>(object.objectId().handle()), count);
  return QVDB::eDwgObjectImproperlyRead;
}

void QVDB::writeContextMarker(IQVXmlDBFiler& filer, QVRxClass* cls, const wchar_t* xmlName) {
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : xmlName, L"SubclassMarker", 100, false);
}

// ============================================================ root level

QVDbObjectContextDataImpl::QVDbObjectContextDataImpl() = default;

QVDbObjectContextDataImpl::~QVDbObjectContextDataImpl() = default;

QVDbObjectContextDataImpl* QVDbObjectContextDataImpl::getImpl(const QVDbObjectContextData* data) {
  // The cast is unchecked, so the object must have been constructed with an impl of this class or
  // one derived from it.
  return static_cast<QVDbObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

// The object's part is not read here because dwgInContextData reads it itself. The writing side is
// split differently: dwgOutFields writes that part and dwgOutContextData does not.
QVDB::ErrorStatus QVDbObjectContextDataImpl::dwgInFields(QVDbDwgFiler* filer) { return dwgInContextData(filer); }

QVDB::ErrorStatus QVDbObjectContextDataImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  dwgOutContextData(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectContextDataImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The levels are read through the public object because only its virtual dxfInFields knows which
  // ones the kind has. That method calls the dxfInFieldsEx steps and not this one, so the two do
  // not recurse. Without a public object only the object's groups are read.
  QVDbObject* owner = publicObject();
  return owner != nullptr ? owner->dxfInFields(filer) : QVDB::eOk;
}

void QVDbObjectContextDataImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  QVDB::writeContextMarker(filer, QVDbObjectContextData::desc(), kRootXmlName);
  xmlOutContextData(filer);
}

QVDB::ErrorStatus QVDbObjectContextDataImpl::dwgInContextData(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_version = filer->ReadInt16();
  m_isDefault = filer->ReadBool();
  // This flag exists only in non-file streams. The condition must stay equal to the one in
  // dwgOutContextData, or whatever a derived level reads next, such as the scale id, would start
  // at the wrong place.
  if (filer->filerType() != QVDB::kFileFiler)
    m_inMemory = filer->ReadBool();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectContextDataImpl::dwgOutContextData(QVDbDwgFiler* filer) const {
  filer->WriteInt16(m_version);
  filer->WriteBool(m_isDefault);
  if (filer->filerType() != QVDB::kFileFiler)
    filer->WriteBool(m_inMemory);
  return QVDB::eOk;
}

void QVDbObjectContextDataImpl::xmlOutContextData(IQVXmlDBFiler& filer) {
  std::int16_t version = m_version;
  filer.WriteInt16(version, L"Version", -1, false);
  filer.WriteBool(m_isDefault, L"Default", -1, false);
}

void QVDbObjectContextDataImpl::decomposeForSave(QVDbObject*, QVDB::SaveFileType, QVDB::AcDbDwgVersion) {
  QV_NOT_IMPLEMENTED("decomposeForSave");
}

QVDB::ErrorStatus QVDbObjectContextDataImpl::dxfInFieldsEx(QVDbDxfFiler* filer) {
  // A group that is absent leaves its field as it was, so a record without group 290 keeps the
  // default flag it had before the read.
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 70: m_version = filer->ReadInt16(); break;
      case 290: m_isDefault = filer->ReadBool(); break;
      default: break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectContextDataImpl::dxfOutFieldsEx(QVDbDxfFiler* filer) const {
  // The version is settled before it is written and stays in the object, so a DXF write also
  // changes what a later DWG write puts out.
  m_version = getOutVersion(filer);
  filer->WriteSubclassMarker(kRootMarker);
  filer->WriteInt16(70, m_version);
  filer->WriteBool(290, m_isDefault);
  return QVDB::eOk;
}

short QVDbObjectContextDataImpl::getOutVersion(const QVDbFiler* filer) const {
  // With a filer version of 28 the answer is 4 whatever is stored. With 27, a stored 4 is lowered
  // to 3 and a stored 2 stays 2.
  if (filer->DwgVersion() > kLastVersionOfThree)
    return kLaterVersion;
  return m_version < kDefaultVersion ? m_version : kDefaultVersion;
}

// ============================================================ scale level

QVDbAnnotScaleObjectContextDataImpl::QVDbAnnotScaleObjectContextDataImpl() = default;

QVDbAnnotScaleObjectContextDataImpl::~QVDbAnnotScaleObjectContextDataImpl() = default;

QVDbAnnotScaleObjectContextDataImpl* QVDbAnnotScaleObjectContextDataImpl::getImpl(
    const QVDbAnnotScaleObjectContextData* data) {
  return static_cast<QVDbAnnotScaleObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

void QVDbAnnotScaleObjectContextDataImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                                        QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);
  // Runs after the object's own conversion and replaces the pointer even when the lookup yields
  // null. If the scale does not open, the pointer is left alone and the public context() can still
  // try later.
  if (const QVDbScale* scale = openScale())
    m_pContext = contextOfScale(scale);
}

QVDB::ErrorStatus QVDbAnnotScaleObjectContextDataImpl::dwgInContextData(QVDbDwgFiler* filer) {
  // The root fields precede the id in the stream. If they fail, the id is not read and keeps its
  // old value.
  const QVDB::ErrorStatus status = QVDbObjectContextDataImpl::dwgInContextData(filer);
  if (status != QVDB::eOk)
    return status;
  m_scaleId = filer->ReadHardPointerId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAnnotScaleObjectContextDataImpl::dwgOutContextData(QVDbDwgFiler* filer) const {
  QVDbObjectContextDataImpl::dwgOutContextData(filer);
  filer->WriteHardPointerId(m_scaleId);
  return QVDB::eOk;
}

void QVDbAnnotScaleObjectContextDataImpl::xmlOutContextData(IQVXmlDBFiler& filer) {
  QVDbObjectContextDataImpl::xmlOutContextData(filer);
  QVDB::writeContextMarker(filer, QVDbAnnotScaleObjectContextData::desc(), kScaleXmlName);
  QVDB::WriteXmlDump(filer, m_scaleId, L"Scale", -1);
}

QVDB::ErrorStatus QVDbAnnotScaleObjectContextDataImpl::dxfInFieldsEx(QVDbDxfFiler* filer) {
  // The id is expected as the very next group, unlike the root level's groups, which may come in
  // any order. Root fields already read stay stored when this fails.
  if (filer->nextItem() != 340)
    return QVDB::eBadDxfSequence;
  m_scaleId = filer->ReadObjectId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAnnotScaleObjectContextDataImpl::dxfOutFieldsEx(QVDbDxfFiler* filer) const {
  filer->WriteSubclassMarker(kScaleMarker);
  filer->WriteObjectId(340, m_scaleId);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAnnotScaleObjectContextDataImpl::dwgOutContextDataEx(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The qualified call switches off virtual dispatch. A derived kind that overrides
  // dwgOutContextData can therefore use this helper from its override without being called back
  // endlessly.
  return QVDbAnnotScaleObjectContextDataImpl::dwgOutContextData(filer);
}

void QVDbAnnotScaleObjectContextDataImpl::xmlOutContextDataEx(IQVXmlDBFiler& filer) {
  // Starting from the object's dump instead of the root level's leaves out the root marker, and
  // the qualified call below keeps a derived kind's override from being entered.
  QVDbObjectImpl::WriteXmlDump(filer);
  QVDbAnnotScaleObjectContextDataImpl::xmlOutContextData(filer);
}

QVDbScale* QVDbAnnotScaleObjectContextDataImpl::openScale() const {
  // An erased scale does not open (the null id counts as erased).
  if (m_scaleId.isErased())
    return nullptr;
  QVRxObject* opened = m_scaleId.openObject(QVDB::kForRead);
  QVRxClass* cls = QVDbScale::desc();
  if (opened == nullptr || cls == nullptr)
    return nullptr;
  // The opened object is asked for the scale class before the cast, so an id that leads to another
  // kind of object gives null instead of a wrongly typed pointer.
  return dynamic_cast<QVDbScale*>(opened->queryX(cls));
}

QVDbObjectContext* QVDbAnnotScaleObjectContextDataImpl::contextOfScale(const QVDbScale* scale) const {
  // The database is taken from the scale id, not from the record, so a record that is not in a
  // database can still resolve its context. Any missing link in the chain gives null; the scale
  // itself must not be null.
  QVDbDatabase* db = m_scaleId.database();
  QVDbObjectContextManager* manager = db != nullptr ? db->objectContextManager() : nullptr;
  QVDbObjectContextCollection* scales = manager != nullptr ? manager->contextCollection(kScalesCollection) : nullptr;
  return scales != nullptr ? scales->getContext(scale->scaleName()) : nullptr;
}
