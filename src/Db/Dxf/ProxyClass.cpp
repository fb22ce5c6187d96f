/*
 * Describes a class by its names, version, proxy flags and whether it is an entity, and makes
 * objects for its records. copyFrom fills the description from another runtime class. create
 * prefers an object of the registered class and otherwise makes a proxy that is tied to this
 * description. The values are held in QVProxyClassImpl, and the permission methods are all views
 * of the one flag word there.
 */
#include <QV/Db/ProxyClass.h>

#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/InitApp.h>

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

// Proxy flags: the operations allowed on the class's proxies.
constexpr unsigned kEraseAllowed = 0x1;
constexpr unsigned kTransformAllowed = 0x2;
constexpr unsigned kColorChangeAllowed = 0x4;
constexpr unsigned kLayerChangeAllowed = 0x8;
constexpr unsigned kLinetypeChangeAllowed = 0x10;
constexpr unsigned kLinetypeScaleChangeAllowed = 0x20;
constexpr unsigned kVisibilityChangeAllowed = 0x40;
constexpr unsigned kCloningAllowed = 0x80;
// The seven bits 0x01 to 0x40 together; adding kCloningAllowed gives kAllOperations. The R13 bit
// lies outside both masks.
constexpr unsigned kAllButCloning = 0x7F;
constexpr unsigned kAllOperations = 0xFF;
constexpr unsigned kR13FormatProxy = 0x8000;
// The setters that change single bits or groups mask with this, so bits above the lowest 16 are
// dropped on the first change.
constexpr unsigned kMeaningfulFlags = 0xFFFF;

// Goes by name up the chain of parents, starting with the class itself. A null class is no entity.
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
  // A null source ends here too, since the cast of null is null. Nothing has been copied at this
  // point, so the record keeps its former values.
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
  // Called on its own line because it fills maintenance: inside the argument list of
  // setClassVersion, maintenance could be read before it is set.
  const QVDB::AcDbDwgVersion version = cls->getClassVersion(&maintenance);
  setClassVersion(version, maintenance);
  return QVDB::eOk;
}

QVRxObject* QVProxyClass::create() const {
  // A class only described makes no objects: its records stay proxies.
  // A class the DXF loader refuses, or one whose instances are no database
  // objects, stays a proxy as well.
  QVRxClass* registered = QVDbCoreModule::classMapDesc(name());
  // Both DXF names are tested, since the description and the registered class may carry different
  // ones.
  if (registered != nullptr && !isPlaceholderClass(registered) && QVDbDxfLoader::isSupportedClass(dxfName()) &&
      QVDbDxfLoader::isSupportedClass(registered->dxfName())) {
    QVRxObject* made = registered->create();
    if (made == nullptr || dynamic_cast<QVDbObject*>(made) != nullptr)
      return made;
    // The object was made only to find out its type. It is deleted here, and the record gets a
    // proxy instead.
    delete made;
  }
  // The entity flag alone picks the kind of proxy, so it has to be right before create is called.
  // The result is null when the proxy class itself is not registered.
  QVRxClass* proxyClass = QVDbCoreModule::classMapDesc(isAnEntity() ? kProxyEntityClassName : kProxyObjectClassName);
  if (proxyClass == nullptr)
    return nullptr;
  QVRxObject* proxy = proxyClass->create();
  auto* object = dynamic_cast<QVDbObject*>(proxy);
  // Has to happen before the proxy reads its data: QVDbProxyObjectImpl::dwgInFields takes a class
  // that is already set as the sign that the proxy stays a proxy.
  if (QVProxyStuff* stuff = object != nullptr ? QVDbObjectImpl::getImpl(object)->getProxyStuff() : nullptr)
    stuff->setOriginalClass(const_cast<QVProxyClass*>(this));
  return proxy;
}

// The cast is unchecked, so the constructors have to supply a QVProxyClassImpl, as their
// signatures ensure.
QVProxyClassImpl* QVProxyClass::impl() const {
  return static_cast<QVProxyClassImpl*>(QVRxClassImpl::getImpl(const_cast<QVProxyClass*>(this)));
}

unsigned short QVProxyClass::getItemClassId() const {
  return isAnEntity() ? kEntityItemClassId : kObjectItemClassId;
}

// Any id other than kEntityItemClassId counts as that of an object, so an unknown id is not kept:
// getItemClassId then answers kObjectItemClassId.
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
  // Both numbers are cut to 16 bits, the version without a sign and the maintenance release with
  // one.
  impl()->setClassVersion(static_cast<std::uint16_t>(dwgVersion), static_cast<std::int16_t>(maintenance));
}

bool QVProxyClass::flag(unsigned bit) const { return (proxyFlags() & bit) != 0; }

// Clears the bit and then sets it if asked, leaving the other 15 alone. With flags 0x8003, turning
// off 0x2 keeps 0x8003 & 0xFFFD, which is 0x8001.
void QVProxyClass::setFlag(unsigned bit, bool on) {
  setProxyFlags((proxyFlags() & (kMeaningfulFlags & ~bit)) | (on ? bit : 0u));
}

bool QVProxyClass::eraseAllowed() const { return flag(kEraseAllowed); }
bool QVProxyClass::transformAllowed() const { return flag(kTransformAllowed); }
bool QVProxyClass::colorChangeAllowed() const { return flag(kColorChangeAllowed); }
bool QVProxyClass::layerChangeAllowed() const { return flag(kLayerChangeAllowed); }
bool QVProxyClass::linetypeChangeAllowed() const { return flag(kLinetypeChangeAllowed); }
bool QVProxyClass::linetypeScaleChangeAllowed() const { return flag(kLinetypeScaleChangeAllowed); }
bool QVProxyClass::visibilityChangeAllowed() const { return flag(kVisibilityChangeAllowed); }
bool QVProxyClass::cloningAllowed() const { return flag(kCloningAllowed); }
bool QVProxyClass::isR13FormatProxy() const { return flag(kR13FormatProxy); }

bool QVProxyClass::allOperationsExceptCloningAllowed() const {
  // Cloning is not looked at: 0x7F and 0xFF both pass, while 0x7E fails for the missing erase bit.
  return (proxyFlags() & kAllButCloning) == kAllButCloning;
}

bool QVProxyClass::allOperationsAllowed() const { return (proxyFlags() & kAllOperations) == kAllOperations; }

void QVProxyClass::setEraseAllowed(bool allowed) { setFlag(kEraseAllowed, allowed); }
void QVProxyClass::setTransformAllowed(bool allowed) { setFlag(kTransformAllowed, allowed); }
void QVProxyClass::setColorChangeAllowed(bool allowed) { setFlag(kColorChangeAllowed, allowed); }
void QVProxyClass::setLayerChangeAllowed(bool allowed) { setFlag(kLayerChangeAllowed, allowed); }
void QVProxyClass::setLinetypeChangeAllowed(bool allowed) { setFlag(kLinetypeChangeAllowed, allowed); }
void QVProxyClass::setLinetypeScaleChangeAllowed(bool allowed) { setFlag(kLinetypeScaleChangeAllowed, allowed); }
void QVProxyClass::setVisibilityChangeAllowed(bool allowed) { setFlag(kVisibilityChangeAllowed, allowed); }
void QVProxyClass::setCloningAllowed(bool allowed) { setFlag(kCloningAllowed, allowed); }
void QVProxyClass::setR13FormatProxy(bool r13) { setFlag(kR13FormatProxy, r13); }

void QVProxyClass::setAllOperationsExceptCloningAllowed(bool allowed) {
  // The cloning bit and the high byte survive either way. From 0x8081 the kept part is 0x8080;
  // allowing gives 0x80FF, and refusing leaves 0x8080.
  const unsigned kept = proxyFlags() & (kMeaningfulFlags & ~kAllButCloning);
  setProxyFlags(allowed ? kept | kAllButCloning : kept);
}

void QVProxyClass::setAllOperationsAllowed(bool allowed) {
  // Only the low byte changes, so 0x80FF becomes 0x8000 when nothing is allowed.
  // setNoOperationsAllowed differs in that it clears the R13 bit as well.
  const unsigned high = proxyFlags() & (kMeaningfulFlags & ~kAllOperations);
  setProxyFlags(high | (allowed ? kAllOperations : 0u));
}

void QVProxyClass::setNoOperationsAllowed() { setProxyFlags(0); }

unsigned short getItemClassId(QVRxClass* cls) {
  // A description answers from its own entity flag; for other classes the chain of parents
  // decides. Null passes both tests and gets the object id.
  if (auto* record = dynamic_cast<QVProxyClass*>(cls))
    return record->getItemClassId();
  return derivesFromEntity(cls) ? QVProxyClass::kEntityItemClassId : QVProxyClass::kObjectItemClassId;
}
