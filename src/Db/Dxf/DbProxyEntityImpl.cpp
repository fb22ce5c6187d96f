/*
 * Stores a proxy entity in two layers, the common entity data through QVDbEntityImpl and then the
 * proxy data through QVProxyStuff. Reading and writing must keep this order, because the second
 * layer goes on where the first one stopped in the stream. An error in the first layer ends the
 * call before the second touches the filer.
 */
#include "Dxf/DbProxyEntityImpl.h"

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>

#include "Database/DatabaseImpl.h"

namespace {

constexpr wchar_t kProxyMarker[] = L"AcDbProxyEntity";
constexpr wchar_t kOldProxyMarker[] = L"AcDbZombieEntity";
// Graphics of no more than their own record header draw nothing.
constexpr unsigned kEmptyGraphicsSize = 8;

}  // namespace

QVDbProxyEntityImpl::QVDbProxyEntityImpl() { setFlag(kProxy, true); }

QVDbProxyEntityImpl::~QVDbProxyEntityImpl() = default;

QVDB::ErrorStatus QVDbProxyEntityImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  status = QVProxyStuff::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Reset first, so a second read leaves no old type behind. Graphics of 8 bytes keep 0; 9 bytes
  // give 2 if the database has PROXYGRAPHICS on, else 1, also when there is no database.
  m_graphicsMetafileType = 0;
  if (getGraphicData().size() > kEmptyGraphicsSize) {
    QVDbDatabase* db = filer->database();
    const bool full = db != nullptr && QVDbDatabaseImpl::getImpl(db)->header().m_PROXYGRAPHICS != 0;
    m_graphicsMetafileType = full ? 2 : 1;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbProxyEntityImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  return QVProxyStuff::dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbProxyEntityImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Accepts either subclass marker, the present one or the older one.
  return dxfInProxyOrUnknown(filer, kProxyMarker, kOldProxyMarker);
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

// The proxy data is a base of this object, so the pointer lives only as long as the object does.
QVProxyStuff* QVDbProxyEntityImpl::getProxyStuff() const { return const_cast<QVDbProxyEntityImpl*>(this); }

void QVDbProxyEntityImpl::adjustProxyForSave(QVDbFiler* filer) { QVProxyStuff::adjustProxyForSave(filer); }

QVRxClass* QVDbProxyEntityImpl::saveAsClass(QVRxClass* cls) const {
  // The original class is used only if the data is saved in its original format and that class is
  // known.
  if (saveInOrigFormat() && originalClass() != nullptr)
    return originalClass();
  return QVDbEntityImpl::saveAsClass(cls);
}

QVDbEntityImpl* QVDbProxyEntityImpl::getEntityImpl() const { return const_cast<QVDbProxyEntityImpl*>(this); }
