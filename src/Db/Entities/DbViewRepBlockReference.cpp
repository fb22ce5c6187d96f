/*
 * Registers a block reference subclass by name and creates its objects for the registry. Its
 * parent is QVDbBlockReference, not QVDbEntity, so the block reference class has to be registered
 * before rxInit() runs. Both owner viewport methods end in the not-implemented macro.
 */
#include <QV/Db/DbViewRepBlockReference.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>

#include "Leaders/ClassQuery.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbViewRepBlockReference";
constexpr wchar_t kDxfName[] = L"ACDBVIEWREPBLOCKREFERENCE";
constexpr wchar_t kAppName[] = L"AcModelDocObj";
constexpr int kClassVersion = 31;
constexpr int kMaintenanceVersion = 8;

}  // namespace

QVDbViewRepBlockReference::QVDbViewRepBlockReference() = default;

QVDbViewRepBlockReference::~QVDbViewRepBlockReference() = default;

QVRxObject* QVDbViewRepBlockReference::queryX(const QVRxClass* protocol) const {
  // Queries go on to the block reference base, in line with the parent given in rxInit().
  return QVDB::queryOwnClass<QVDbBlockReference>(this, protocol);
}

QVRxClass* QVDbViewRepBlockReference::isA() const { return desc(); }

QVDbObjectId QVDbViewRepBlockReference::ownerViewportId() const { QV_NOT_IMPLEMENTED("ownerViewportId"); }

QVDB::ErrorStatus QVDbViewRepBlockReference::setOwnerViewportId(const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setOwnerViewportId");
}

QVRxClass* QVDbViewRepBlockReference::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbViewRepBlockReference::pseudoConstructor() { return new QVDbViewRepBlockReference; }

void QVDbViewRepBlockReference::rxInit() {
  newQVRxClass(kClassName, QVDbBlockReference::desc(), &QVDbViewRepBlockReference::pseudoConstructor, kClassVersion,
               kMaintenanceVersion, 0, kDxfName, kAppName, 0);
}

void QVDbViewRepBlockReference::rxInit(void (*)()) { rxInit(); }

// The descriptor is found by name here, so this must run while the class is still registered.
void QVDbViewRepBlockReference::rxUninit() { deleteQVRxClass(desc()); }
