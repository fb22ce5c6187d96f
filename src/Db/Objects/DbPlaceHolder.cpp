/*
 * Registers and files a database object that adds no data of its own to QVDbObject. rxInit enters
 * the class in the DWG class map under a fixed type number, and desc, isA and queryX look it up
 * there, so they depend on that registration. The DXF methods run the base first and pass on its
 * failure; after that they handle at most a subclass marker.
 */
#include <QV/Db/DbPlaceHolder.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDxfFiler.h>

namespace {

constexpr unsigned short kDwgType = 80;
constexpr wchar_t kClassName[] = L"AcDbPlaceHolder";
constexpr wchar_t kDxfName[] = L"ACDBPLACEHOLDER";
constexpr auto kMaintenance = static_cast<QVDB::MaintenanceReleaseVersion>(42);

}  // namespace

QVDbPlaceHolder::QVDbPlaceHolder() = default;

QVDbPlaceHolder::~QVDbPlaceHolder() = default;

QVRxObject* QVDbPlaceHolder::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  // The class itself is answered first, then an extension registered on it, and the base is asked
  // last.
  if (protocol == own)
    return const_cast<QVDbPlaceHolder*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbPlaceHolder::isA() const { return desc(); }

QVDB::ErrorStatus QVDbPlaceHolder::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObject::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The items of this subclass hold nothing to keep, but they are read past so that the filer is
  // not left in the middle of them.
  if (filer->atSubclassData(kClassName))
    while (!filer->atEOF())
      filer->nextItem();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPlaceHolder::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObject::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->versionUpTo(QVDB::kDHL_1014))
    filer->WriteSubclassMarker(kClassName);
  return QVDB::eOk;
}

QVRxClass* QVDbPlaceHolder::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbPlaceHolder::pseudoConstructor() { return new QVDbPlaceHolder; }

void QVDbPlaceHolder::rxInit() {
  initEntry(kDwgType, QVDbObject::desc(), &QVDbPlaceHolder::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(22), kMaintenance, 0, 387);
}

void QVDbPlaceHolder::rxUninit() { uninitEntry(kDwgType); }
