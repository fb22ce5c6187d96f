/*
 * Reads, writes and dumps a proxy object in two layers: the common object data of QVDbObjectImpl
 * first, then the kept data of QVProxyStuff. Each layer starts where the one before it stopped in
 * the stream, so reading and writing must keep the same order, and a failed first layer ends the
 * call before the second.
 */
#include "Dxf/DbProxyObjectImpl.h"

#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbObject.h>

namespace {

constexpr wchar_t kProxyMarker[] = L"AcDbProxyObject";
constexpr wchar_t kOldProxyMarker[] = L"AcDbZombieObject";

}  // namespace

QVDbProxyObjectImpl::QVDbProxyObjectImpl() { setFlag(kProxy, true); }

QVDbProxyObjectImpl::~QVDbProxyObjectImpl() = default;

QVDB::ErrorStatus QVDbProxyObjectImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Taken before the kept data are read, because the question is whether a class was set on entry.
  // QVProxyClass::create sets one on the proxies it makes, so for those this is false and the read
  // ends with eNotAllowedForThisProxy.
  const bool fromRecord = originalClass() == nullptr;
  status = QVProxyStuff::dwgInFields(filer);
  // A failed read is no proxy to keep.
  if (status != QVDB::eOk)
    return status;
  // Kept DXF groups cannot be handed to a real object yet: the proxy stays
  // and keeps them.
  if (fromRecord && !originalDataFormatIsDxf() && !filer->isMemoryImage())
    return turnToOriginalObject(publicObject(), filer->controller());
  return QVDB::eNotAllowedForThisProxy;
}

QVDB::ErrorStatus QVDbProxyObjectImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  return QVProxyStuff::dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbProxyObjectImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  return dxfInProxyOrUnknown(filer, kProxyMarker, kOldProxyMarker);
}

QVDB::ErrorStatus QVDbProxyObjectImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  return QVProxyStuff::dxfOutFields(filer, false);
}

void QVDbProxyObjectImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);
  QVProxyStuff::convertOnLoad(object, type, version);
}

void QVDbProxyObjectImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  QVProxyStuff::WriteXmlDump(filer, database());
}

QVProxyStuff* QVDbProxyObjectImpl::getProxyStuff() const { return const_cast<QVDbProxyObjectImpl*>(this); }

void QVDbProxyObjectImpl::adjustProxyForSave(QVDbFiler* filer) { QVProxyStuff::adjustProxyForSave(filer); }

QVRxClass* QVDbProxyObjectImpl::saveAsClass(QVRxClass* cls) const {
  // Both conditions are needed: without an original class there is no other class to name, and the
  // record goes out under the class the base picks.
  if (saveInOrigFormat() && originalClass() != nullptr)
    return originalClass();
  return QVDbObjectImpl::saveAsClass(cls);
}

void QVDbProxyObjectImpl::subHandOverTo(QVDbObjectImpl*) {}

QVDbObject* QVDbProxyObjectImpl::getObject() const {
  // An implementation without an id has nothing to open. The cast also gives null when the opened
  // object is no QVDbObject.
  const QVDbObjectId id = objectId();
  if (id.isNull())
    return nullptr;
  return dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
}
