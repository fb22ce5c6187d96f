/*
 * Registers the linked data class with the runtime system and passes the public data calls on to
 * an implementation object. The constructor creates that object, or a derived class hands in its
 * own, and each forwarded call fetches it again through implOf. Class identity goes another way:
 * desc looks the class up by name, and isA and queryX build on it, so they depend on rxInit having
 * registered the name.
 */
#include <QV/Db/DbLinkedData.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Table/DbLinkedDataImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbLinkedData";
constexpr QVDB::AcDbDwgVersion kClassVersion = QVDB::kDHL_1021;
constexpr auto kMaintenanceVersion = static_cast<QVDB::MaintenanceReleaseVersion>(25);
constexpr int kProxyFlags = 0x480;

QVDbLinkedDataImpl* implOf(const QVDbLinkedData* data) { return QVDbLinkedDataImpl::getImpl(data); }

}  // namespace

QVDbLinkedData::QVDbLinkedData() : QVDbObject(new QVDbLinkedDataImpl) {}

// For derived classes, which bring their own implementation. It has to derive from
// QVDbLinkedDataImpl, because implOf finds it by dynamic_cast and the forwarded calls use the
// result unchecked.
QVDbLinkedData::QVDbLinkedData(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbLinkedData::~QVDbLinkedData() = default;

QVRxObject* QVDbLinkedData::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // With no registered class there is nothing to compare, and a null protocol would otherwise
  // count as a match below.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbLinkedData*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbLinkedData::isA() const { return desc(); }

QVDB::ErrorStatus QVDbLinkedData::dxfInFields(QVDbDxfFiler* filer) { return implOf(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbLinkedData::clear() { return implOf(this)->clear(); }

bool QVDbLinkedData::isEmpty() const { return implOf(this)->isEmpty(); }

const wchar_t* QVDbLinkedData::name() const { return implOf(this)->name(); }

QVDB::ErrorStatus QVDbLinkedData::setName(const wchar_t* name) { return implOf(this)->setName(name); }

const wchar_t* QVDbLinkedData::description() const { return implOf(this)->description(); }

QVDB::ErrorStatus QVDbLinkedData::setDescription(const wchar_t* text) { return implOf(this)->setDescription(text); }

QVRxClass* QVDbLinkedData::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbLinkedData::pseudoConstructor() { return new QVDbLinkedData; }

void QVDbLinkedData::rxInit() {
  // The parent's desc() is evaluated here, so QVDbObject has to be registered first.
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbLinkedData::pseudoConstructor, kClassVersion,
               kMaintenanceVersion, kProxyFlags, L"", L"", 0);
}

void QVDbLinkedData::rxInit(void (*)()) { rxInit(); }

void QVDbLinkedData::rxUninit() { deleteQVRxClass(desc()); }
