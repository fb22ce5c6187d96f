/*
 * Stores, converts, compares and dumps the data shared by view records. Each override runs the
 * symbol-table record's part first and then adds the height, the width and the view info, which
 * handles its own fields. Load and save conversion also reach the sun object that the view info
 * refers to by id.
 */
#include "Dictionaries/DbAbstractViewTableRecordImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbAbstractViewTableRecord.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbSunImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbAbstractViewTableRecord";
constexpr wchar_t kXmlName[] = L"QvDbAbstractViewTableRecord";

}  // namespace

QVDbAbstractViewTableRecordImpl::~QVDbAbstractViewTableRecordImpl() = default;

QVDbAbstractViewTableRecordImpl* QVDbAbstractViewTableRecordImpl::getImpl(const QVDbAbstractViewTableRecord* record) {
  return static_cast<QVDbAbstractViewTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::String QVDbAbstractViewTableRecordImpl::dxfClassName() const { return QVDB::String(kClassName); }

QVDB::ErrorStatus QVDbAbstractViewTableRecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The values are read by position, so this order must match dwgOutFields: a record written with
  // height 10 and width 20 would come back with the two exchanged if only one side changed. A
  // failing record part leaves both members as they were.
  m_viewInfo.m_height = filer->ReadDouble();
  m_width = filer->ReadDouble();
  return m_viewInfo.dwgInFields(filer);
}

QVDB::ErrorStatus QVDbAbstractViewTableRecordImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteDouble(m_viewInfo.m_height);
  filer->WriteDouble(m_width);
  return m_viewInfo.dwgOutFields(filer);
}

void QVDbAbstractViewTableRecordImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                                    QVDB::AcDbDwgVersion version) {
  QVDbSymbolTableRecordImpl::convertOnLoad(object, type, version);
  // A record without an object id gets the base conversion only; its sun is left alone.
  if (objectId().isNull())
    return;
  // The sun is changed by its conversion, hence the open for write; one that cannot be opened or
  // is erased is skipped.
  if (auto* sun = m_viewInfo.m_sunId.openObject<QVDbObject>(QVDB::kForWrite); sun != nullptr && !sun->isErased())
    sun->convertOnLoad(type, version);
}

void QVDbAbstractViewTableRecordImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                                    QVDB::AcDbDwgVersion version) {
  QVDbSymbolTableRecordImpl::convertOnSave(object, type, version);
  if (!m_viewInfo.renderModeLoadKeeps(version))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbSunImpl::convertOwnedOnSave(object, m_viewInfo.m_sunId, type, version);
}

bool QVDbAbstractViewTableRecordImpl::sameUcs(const QVDbAbstractViewTableRecordImpl& other) const {
  // Binding to the UCS base narrows the comparison: two records with different heights or targets
  // can still have the same UCS.
  const QVUCSInfo& a = m_viewInfo;
  const QVUCSInfo& b = other.m_viewInfo;
  return m_ucsSavedWithViewport == other.m_ucsSavedWithViewport && a.m_origin == b.m_origin &&
         a.m_xAxis == b.m_xAxis && a.m_yAxis == b.m_yAxis && a.m_orthoViewType == b.m_orthoViewType &&
         a.m_elevation == b.m_elevation && a.m_baseUcsId == b.m_baseUcsId && a.m_namedUcsId == b.m_namedUcsId;
}

void QVDbAbstractViewTableRecordImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbSymbolTableRecordImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbAbstractViewTableRecord::desc();
  // The constant name is used when the class is not registered, so a dump still gets its subclass
  // marker.
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteDouble(m_width, L"ViewWidth", -1, false);
  filer.WriteBool(m_ucsSavedWithViewport, L"UcsSavedWithViewport", -1, false);
  m_viewInfo.WriteXmlDump(filer);
}
