/*
 * Registers the camera entity and answers type queries for it; its filing methods add no data of
 * their own and pass straight to the entity base. Unlike the curves with a DWG type number, its
 * class record is found by class name, so rxInit must register it under the very name that desc()
 * looks up.
 */
#include <QV/Db/DbCamera.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

namespace {

constexpr wchar_t kClassName[] = L"AcDbCamera";
constexpr wchar_t kDxfName[] = L"CAMERA";
constexpr wchar_t kAppName[] = L"ACCAMERA";
// Cameras came with R2004.
constexpr int kClassVersion = 25;
constexpr int kProxyFlags = 195;

}  // namespace

QVDbCamera::QVDbCamera() = default;

QVDbCamera::~QVDbCamera() = default;

// The camera's own record comes before the entity base, and without a record the answer is null.
QVRxObject* QVDbCamera::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbCamera*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbCamera::isA() const { return desc(); }

QVDB::ErrorStatus QVDbCamera::dwgInFields(QVDbDwgFiler* filer) { return QVDbEntity::dwgInFields(filer); }

QVDB::ErrorStatus QVDbCamera::dwgOutFields(QVDbDwgFiler* filer) const { return QVDbEntity::dwgOutFields(filer); }

QVDB::ErrorStatus QVDbCamera::dxfInFields(QVDbDxfFiler* filer) { return QVDbEntity::dxfInFields(filer); }

QVDB::ErrorStatus QVDbCamera::dxfOutFields(QVDbDxfFiler* filer) const { return QVDbEntity::dxfOutFields(filer); }

QVRxClass* QVDbCamera::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbCamera::pseudoConstructor() { return new QVDbCamera; }

void QVDbCamera::rxInit() {
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbCamera::pseudoConstructor, kClassVersion, 0, kProxyFlags,
               kDxfName, kAppName, 0);
}

// The function passed in is not called; both forms register the same record.
void QVDbCamera::rxInit(void (*)()) { rxInit(); }

void QVDbCamera::rxUninit() { deleteQVRxClass(desc()); }
