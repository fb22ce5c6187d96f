/*
 * Gives a proxy entity its public class, while the data sits in a QVDbProxyEntityImpl made by the
 * constructor. Both readers first fill the object and then, if their own conditions hold, hand it
 * with the filer's controller to turnToOriginalObject. Questions about the original class go
 * through one helper that throws when there is none. The class descriptor is looked up by the same
 * DWG type number under which rxInit enters it.
 */
#include <QV/Db/DbProxyEntity.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

#include "Dxf/DbProxyEntityImpl.h"

#include <stdexcept>

namespace {

constexpr unsigned short kDwgType = 498;
constexpr wchar_t kClassName[] = L"AcDbProxyEntity";
constexpr wchar_t kDxfName[] = L"ACAD_PROXY_ENTITY";

// Returns a reference, so callers need no null test: a missing class is logged with the
// operation's name and then thrown as a logic_error.
QVRxClass& originalOf(const QVDbProxyEntity* proxy, const char* operation) {
  QVRxClass* cls = static_cast<QVDbProxyEntityImpl*>(QVDbObjectImpl::getImpl(proxy))->originalClass();
  if (cls == nullptr) {
    Log::Get("base")->critical(QVDB::DbMessages::kInternalErrorLog, operation, __FILE__, __LINE__);
    throw std::logic_error(QVDB::BaseMessages::kNotApplicable);
  }
  return *cls;
}

}  // namespace

QVDbProxyEntity::QVDbProxyEntity() : QVDbEntity(new QVDbProxyEntityImpl) {}

QVDbProxyEntity::~QVDbProxyEntity() = default;

// Looks in order at the class itself, its registered extensions and the base class. Without a
// descriptor it gives null and does not ask the base.
QVRxObject* QVDbProxyEntity::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbProxyEntity*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbProxyEntity::isA() const { return desc(); }

bool QVDbProxyEntity::subWorldDraw(QVGiWorldDraw* draw) { return QVDbEntity::subWorldDraw(draw); }

// Conversion is tried only after a good read from a file; with other filers the proxy remains.
QVDB::ErrorStatus QVDbProxyEntity::dxfIn(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObject::dxfIn(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->filerType() != QVDB::kFileFiler)
    return QVDB::eOk;
  // Kept DXF groups cannot be handed to a real object yet: the proxy stays.
  const QVProxyStuff* stuff = QVDbObjectImpl::getImpl(this)->getProxyStuff();
  if (stuff != nullptr && stuff->originalDataFormatIsDxf())
    return QVDB::eOk;
  return turnToOriginalObject(this, filer->controller());
}

QVDB::ErrorStatus QVDbProxyEntity::dwgInFields(QVDbDwgFiler* filer) {
  auto* impl = static_cast<QVDbProxyEntityImpl*>(QVDbObjectImpl::getImpl(this));
  // A failed read returns its own status, with no attempt at conversion.
  const QVDB::ErrorStatus status = impl->dwgInFields(filer);
  // An image gives a proxy back as it was, a proxy still.
  if (status == QVDB::eOk && impl->originalClass() == nullptr && !filer->isMemoryImage())
    return turnToOriginalObject(this, filer->controller());
  return status;
}

int QVDbProxyEntity::graphicsMetafileType() const {
  return static_cast<QVDbProxyEntityImpl*>(QVDbObjectImpl::getImpl(this))->graphicsMetafileType();
}

const wchar_t* QVDbProxyEntity::originalClassName() const {
  return originalOf(this, "originalClassName").name().c_str();
}

const wchar_t* QVDbProxyEntity::originalDxfName() const {
  return originalOf(this, "originalDxfName").dxfName().c_str();
}

// Must use the number given to initEntry, or the lookup finds another class.
QVRxClass* QVDbProxyEntity::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbProxyEntity::pseudoConstructor() { return new QVDbProxyEntity; }

void QVDbProxyEntity::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbProxyEntity::pseudoConstructor, kClassName, kDxfName,
            QVDB::AcDbDwgVersion(0), QVDB::kMRelease0, 0, 0);
}

void QVDbProxyEntity::rxUninit() { QV_NOT_IMPLEMENTED("rxUninit"); }
