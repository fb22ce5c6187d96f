/*
 * Stands in for a database object of another class and answers questions about that class from the
 * kept data. The data live in QVDbProxyObjectImpl. DWG reading is forwarded there whole, while
 * dxfIn first lets the base class read and then tries to turn the proxy into a real object. The
 * accessors for the original class go through originalOf, so they throw std::logic_error as long
 * as no original class is set.
 */
#include <QV/Db/DbProxyObject.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

#include "Dxf/DbProxyObjectImpl.h"

#include <stdexcept>

namespace {

constexpr unsigned short kDwgType = 499;
constexpr wchar_t kClassName[] = L"AcDbProxyObject";
constexpr wchar_t kDxfName[] = L"ACAD_PROXY_OBJECT";

// The cast is unchecked; it holds because the constructor hands the base class a new
// QVDbProxyObjectImpl.
QVProxyStuff& stuffOf(const QVDbProxyObject* proxy) {
  return *static_cast<QVDbProxyObjectImpl*>(QVDbObjectImpl::getImpl(proxy));
}

// The original class, or the internal-error line and "eNotApplicable".
QVRxClass& originalOf(const QVDbProxyObject* proxy, const char* operation) {
  QVRxClass* cls = stuffOf(proxy).originalClass();
  if (cls == nullptr) {
    Log::Get("base")->critical(QVDB::DbMessages::kInternalErrorLog, operation, __FILE__, __LINE__);
    throw std::logic_error(QVDB::BaseMessages::kNotApplicable);
  }
  return *cls;
}

}  // namespace

QVDbProxyObject::QVDbProxyObject() : QVDbObject(new QVDbProxyObjectImpl) {}

QVDbProxyObject::~QVDbProxyObject() = default;

QVRxObject* QVDbProxyObject::queryX(const QVRxClass*) const { return nullptr; }

QVRxClass* QVDbProxyObject::isA() const { return desc(); }

QVDB::ErrorStatus QVDbProxyObject::dxfIn(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObject::dxfIn(filer);
  if (status != QVDB::eOk)
    return status;
  // Only a read from a file converts the proxy. With a copy filer, such as QVDbXrecordDxfFiler,
  // the read ends here with eOk and the proxy stays.
  if (filer->filerType() != QVDB::kFileFiler)
    return QVDB::eOk;
  // Kept DXF groups cannot be handed to a real object yet: the proxy stays.
  const QVProxyStuff* stuff = QVDbObjectImpl::getImpl(this)->getProxyStuff();
  if (stuff != nullptr && stuff->originalDataFormatIsDxf())
    return QVDB::eOk;
  return turnToOriginalObject(this, filer->controller());
}

QVDB::ErrorStatus QVDbProxyObject::dwgInFields(QVDbDwgFiler* filer) {
  return QVDbObjectImpl::getImpl(this)->dwgInFields(filer);
}

unsigned QVDbProxyObject::proxyFlags() const { return originalOf(this, "proxyFlags").proxyFlags(); }

const wchar_t* QVDbProxyObject::originalClassName() const {
  return originalOf(this, "originalClassName").name().c_str();
}

const wchar_t* QVDbProxyObject::originalDxfName() const {
  return originalOf(this, "originalDxfName").dxfName().c_str();
}

const wchar_t* QVDbProxyObject::applicationDescription() const {
  return originalOf(this, "applicationDescription").appName().c_str();
}

// Finds the class by the number that rxInit registers it under, so both have to use kDwgType.
QVRxClass* QVDbProxyObject::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbProxyObject::pseudoConstructor() { return new QVDbProxyObject; }

void QVDbProxyObject::rxInit() {
  initEntry(kDwgType, QVDbObject::desc(), &QVDbProxyObject::pseudoConstructor, kClassName, kDxfName,
            QVDB::AcDbDwgVersion(0), QVDB::kMRelease0, 0, 0);
}

void QVDbProxyObject::rxUninit() { QV_NOT_IMPLEMENTED("rxUninit"); }
