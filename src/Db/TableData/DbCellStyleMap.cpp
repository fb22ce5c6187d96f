/*
 * Gives the cell style map its place in the runtime class system and passes the filing calls on to
 * the implementation object, which holds the data. rxInit registers the class under its name and
 * desc looks it up by the same name, so isA, queryX and rxUninit depend on that registration.
 */
#include <QV/Db/DbCellStyleMap.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "TableData/DbCellStyleMapImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbCellStyleMap";
constexpr wchar_t kDxfName[] = L"CELLSTYLEMAP";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr QVDB::AcDbDwgVersion kClassVersion = QVDB::kDHL_1021;
constexpr auto kMaintenanceVersion = static_cast<QVDB::MaintenanceReleaseVersion>(1);
constexpr int kProxyFlags = 0x480;

// The const of the map is not carried over to the implementation, so reading and writing calls
// share this accessor.
QVDbCellStyleMapImpl* implOf(const QVDbCellStyleMap* map) { return QVDbCellStyleMapImpl::getImpl(map); }

}  // namespace

QVDbCellStyleMap::QVDbCellStyleMap() : QVDbObject(new QVDbCellStyleMapImpl) {}

QVDbCellStyleMap::QVDbCellStyleMap(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbCellStyleMap::~QVDbCellStyleMap() = default;

QVRxObject* QVDbCellStyleMap::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a class descriptor there is nothing to compare with or to ask for extensions.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbCellStyleMap*>(this);
  // An extension found on this class wins over whatever the base class would answer.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbCellStyleMap::isA() const { return desc(); }

QVDB::ErrorStatus QVDbCellStyleMap::dwgInFields(QVDbDwgFiler* filer) { return implOf(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbCellStyleMap::dwgOutFields(QVDbDwgFiler* filer) const {
  return implOf(this)->dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbCellStyleMap::dxfInFields(QVDbDxfFiler* filer) { return implOf(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbCellStyleMap::dxfOutFields(QVDbDxfFiler* filer) const {
  return implOf(this)->dxfOutFields(filer);
}

QVRxClass* QVDbCellStyleMap::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbCellStyleMap::pseudoConstructor() { return new QVDbCellStyleMap; }

void QVDbCellStyleMap::rxInit() {
  // The base class is passed by its descriptor, so it has to be registered before this one.
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbCellStyleMap::pseudoConstructor, kClassVersion,
               kMaintenanceVersion, kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbCellStyleMap::rxInit(void (*)()) { rxInit(); }

void QVDbCellStyleMap::rxUninit() { deleteQVRxClass(desc()); }
