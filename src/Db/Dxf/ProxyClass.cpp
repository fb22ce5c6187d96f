#include <QV/Db/ProxyClass.h>

#include <QV/Db/DbObject.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Logger/Log.h>

#include "Objects/DbObjectImpl.h"
#include "Dxf/ProxyClassImpl.h"
#include "Dxf/ProxyStuff.h"

#include <cstdint>

namespace {

constexpr wchar_t kEntityClassName[] = L"AcDbEntity";
constexpr wchar_t kProxyEntityClassName[] = L"AcDbProxyEntity";
constexpr wchar_t kProxyObjectClassName[] = L"AcDbProxyObject";
constexpr char kBadObjectTypeLog[] = "QVRxObject has bad object type";

bool derivesFromEntity(const QVRxClass* cls) {
  for (; cls != nullptr; cls = cls->myParent())
    if (cls->name() == kEntityClassName)
      return true;
  return false;
}

}  // namespace

QVProxyClass::QVProxyClass() : QVRxClass(new QVProxyClassImpl) {}

QVProxyClass::QVProxyClass(QVProxyClassImpl* impl) : QVRxClass(impl) {}

QVProxyClass::~QVProxyClass() = default;

QVDB::ErrorStatus QVProxyClass::copyFrom(const QVRxObject* source) {
  const auto* cls = dynamic_cast<const QVRxClass*>(source);
  if (cls == nullptr) {
    Log::Get("base")->error("%s", kBadObjectTypeLog);
    return QVDB::eInvalidInput;
  }
  setName(cls->name());
  setDxfName(cls->dxfName());
  setAppName(cls->appName());
  setProxyFlags(cls->proxyFlags());
  setAnEntity(derivesFromEntity(cls));
  QVDB::MaintenanceReleaseVersion maintenance;
  const QVDB::AcDbDwgVersion version = cls->getClassVersion(&maintenance);
  setClassVersion(version, maintenance);
  return QVDB::eOk;
}

QVRxObject* QVProxyClass::create() const {
  if (QVRxClass* registered = QVDbCoreModule::classMapDesc(name()))
    return registered->create();
  QVRxClass* proxyClass = QVDbCoreModule::classMapDesc(isAnEntity() ? kProxyEntityClassName : kProxyObjectClassName);
  if (proxyClass == nullptr)
    return nullptr;
  QVRxObject* proxy = proxyClass->create();
  auto* object = dynamic_cast<QVDbObject*>(proxy);
  if (QVProxyStuff* stuff = object != nullptr ? QVDbObjectImpl::getImpl(object)->getProxyStuff() : nullptr)
    stuff->setOriginalClass(const_cast<QVProxyClass*>(this));
  return proxy;
}

QVProxyClassImpl* QVProxyClass::impl() const {
  return static_cast<QVProxyClassImpl*>(QVRxClassImpl::getImpl(const_cast<QVProxyClass*>(this)));
}

unsigned short QVProxyClass::getItemClassId() const {
  return isAnEntity() ? kEntityItemClassId : kObjectItemClassId;
}

void QVProxyClass::setItemClassId(unsigned short id) { setAnEntity(id == kEntityItemClassId); }

bool QVProxyClass::isAnEntity() const { return impl()->m_isAnEntity; }
void QVProxyClass::setAnEntity(bool entity) { impl()->m_isAnEntity = entity; }
bool QVProxyClass::wasAProxy() const { return impl()->m_wasAProxy; }
void QVProxyClass::setWasAProxy(bool wasProxy) { impl()->m_wasAProxy = wasProxy; }
unsigned QVProxyClass::numObjects() const { return impl()->m_numObjects; }
void QVProxyClass::setNumObjects(unsigned count) { impl()->m_numObjects = count; }

void QVProxyClass::setName(const QVDB::String& name) { impl()->setName(name); }
void QVProxyClass::setDxfName(const QVDB::String& dxfName) { impl()->setDxfName(dxfName); }
void QVProxyClass::setAppName(const QVDB::String& appName) { impl()->setAppName(appName); }
void QVProxyClass::setProxyFlags(unsigned flags) { impl()->setProxyFlags(flags); }

void QVProxyClass::setClassVersion(int dwgVersion, int maintenance) {
  impl()->setClassVersion(static_cast<std::uint16_t>(dwgVersion), static_cast<std::int16_t>(maintenance));
}
