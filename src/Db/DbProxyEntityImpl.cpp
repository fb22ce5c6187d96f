/*
 * Reads and writes proxy entity records by joining two bases, the entity's common handling and the
 * proxy's kept data. DWG reading branches on whether originalClass() is already known, DWG writing
 * on the filer type. Both DXF directions run the entity part first and stop if it fails. The kept
 * data's format then helps saveAsClass choose the class.
 */
#include "DbProxyEntityImpl.h"

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>

#include "DatabaseImpl.h"

namespace {

constexpr wchar_t kProxyMarker[] = L"AcDbProxyEntity";
constexpr wchar_t kOldProxyMarker[] = L"AcDbZombieEntity";
// Graphics of no more than their own record header draw nothing.
constexpr unsigned kEmptyGraphicsSize = 8;

}  // namespace

QVDbProxyEntityImpl::QVDbProxyEntityImpl() { setFlag(kProxy, true); }

QVDbProxyEntityImpl::~QVDbProxyEntityImpl() = default;

QVDB::ErrorStatus QVDbProxyEntityImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDB::eOk;
  if (originalClass() != nullptr) {
    status = QVProxyStuff::dwgInFields(filer);
  } else {
    // Kept bits can only be interpreted with the version they were written in, so version,
    // maintenance release and DWG format are noted before the bits are read.
    QVDB::AcDbDwgVersion version;
    QVDB::MaintenanceReleaseVersion maintenance;
    status = filer->dwgVersion(version, maintenance);
    if (status != QVDB::eOk)
      return status;
    setDataVersion(version);
    setMaintenanceVersion(maintenance);
    setOriginalDataFormatIsDxf(false);
    status = dwgInKeptData(filer);
  }
  if (status != QVDB::eOk)
    return status;
  m_graphicsMetafileType = 0;
  // Graphics of 8 bytes leave type 0; 9 bytes give 2 if the header's m_PROXYGRAPHICS is nonzero,
  // and 1 if it is zero or the filer has no database.
  if (graphicData().size() > kEmptyGraphicsSize) {
    QVDbDatabase* db = filer->database();
    const bool full = db != nullptr && QVDbDatabaseImpl::getImpl(db)->header().m_PROXYGRAPHICS != 0;
    m_graphicsMetafileType = full ? 2 : 1;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbProxyEntityImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  if (filer->filerType() != QVDB::kFileFiler)
    return QVProxyStuff::dwgOutFields(filer);
  dwgOutKeptData(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbProxyEntityImpl::dxfInFields(QVDbDxfFiler* filer) {
  QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The old marker is tried only when the first does not match.
  if (filer->AtSubclassData(kProxyMarker) || filer->atSubclassData(kOldProxyMarker))
    status = QVProxyStuff::dxfInFields(filer);
  else
    status = dxfInUnknownObjectFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Even a complete read returns eNoClassId while the original class is unknown.
  return originalClass() == nullptr ? QVDB::eNoClassId : QVDB::eOk;
}

QVDB::ErrorStatus QVDbProxyEntityImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  return QVProxyStuff::dxfOutFields(filer, true);
}

void QVDbProxyEntityImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbEntityImpl::convertOnLoad(object, type, version);
  QVProxyStuff::convertOnLoad(object, type, version);
}

void QVDbProxyEntityImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  QVProxyStuff::WriteXmlDump(filer, database());
}

QVProxyStuff* QVDbProxyEntityImpl::getProxyStuff() const { return const_cast<QVDbProxyEntityImpl*>(this); }

void QVDbProxyEntityImpl::adjustProxyForSave(QVDbFiler* filer) { QVProxyStuff::adjustProxyForSave(filer); }

QVRxClass* QVDbProxyEntityImpl::saveAsClass(QVRxClass* cls) const {
  // Kept data in DXF format is not saved under the original class, even when that class is known.
  if (originalClass() != nullptr && !originalDataFormatIsDxf())
    return originalClass();
  return QVDbEntityImpl::saveAsClass(cls);
}

QVDbEntityImpl* QVDbProxyEntityImpl::getEntityImpl() const { return const_cast<QVDbProxyEntityImpl*>(this); }
