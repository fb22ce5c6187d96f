/*
 * Ties the table geometry object to the runtime class system: rxInit registers the class under its
 * name with a factory, and desc, isA and queryX then work from the descriptor looked up by that
 * same name.
 */
#include <QV/Db/DbTableGeometry.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Table/DbTableGeometryImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbTableGeometry";
constexpr wchar_t kDxfName[] = L"TABLEGEOMETRY";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(27);
constexpr auto kMaintenanceVersion = static_cast<QVDB::MaintenanceReleaseVersion>(1);
constexpr int kProxyFlags = 0x480;

}  // namespace

// QVDbTableGeometryImpl::getImpl downcasts without a check, so the base must be given this
// implementation type.
QVDbTableGeometry::QVDbTableGeometry() : QVDbObject(new QVDbTableGeometryImpl) {}

QVDbTableGeometry::~QVDbTableGeometry() = default;

QVRxObject* QVDbTableGeometry::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a descriptor the query ends here, and the base class is not asked either.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbTableGeometry*>(this);
  // An extension registered on this class takes precedence over the base class's answer.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbTableGeometry::isA() const { return desc(); }

QVRxClass* QVDbTableGeometry::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbTableGeometry::pseudoConstructor() { return new QVDbTableGeometry; }

void QVDbTableGeometry::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbTableGeometry::pseudoConstructor, kClassVersion,
               kMaintenanceVersion, kProxyFlags, kDxfName, kAppName, 0);
}

// The function pointer is ignored, neither called nor kept.
void QVDbTableGeometry::rxInit(void (*)()) { rxInit(); }

void QVDbTableGeometry::rxUninit() { deleteQVRxClass(desc()); }
