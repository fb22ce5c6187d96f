/*
 * Passes the public calls on a drawing's raster settings to QVDbRasterVariablesImpl, which holds
 * the values, and registers the class for run-time lookup by name. The default constructor creates
 * the implementation object and hands it to the base class. rxInit and rxUninit bracket the
 * registration that desc() looks up.
 */
#include <QV/Db/DbRasterVariables.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Entities/DbRasterVariablesImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbRasterVariables";
constexpr wchar_t kDxfName[] = L"RASTERVARIABLES";
constexpr wchar_t kAppName[] = L"ISM";
constexpr int kProxyFlags = 0x8000;

QVDbRasterVariablesImpl* implOf(const QVDbRasterVariables* variables) {
  return QVDbRasterVariablesImpl::getImpl(variables);
}

}  // namespace

QVDbRasterVariables::QVDbRasterVariables() : QVDbObject(new QVDbRasterVariablesImpl) {}

QVDbRasterVariables::QVDbRasterVariables(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbRasterVariables::~QVDbRasterVariables() = default;

// Looks for the protocol in the class itself, then among the extensions registered on it, then in
// the base class, so an extension here goes before one of the base. Without a registered class the
// answer is null.
QVRxObject* QVDbRasterVariables::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbRasterVariables*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbRasterVariables::isA() const { return desc(); }

QVDB::ErrorStatus QVDbRasterVariables::setImageFrame(FrameSettings frame) { return implOf(this)->setImageFrame(frame); }

QVDB::ErrorStatus QVDbRasterVariables::setImageQuality(ImageQuality quality) {
  return implOf(this)->setImageQuality(quality);
}

QVDB::ErrorStatus QVDbRasterVariables::setUserScale(QVGiRasterImage::Units units) {
  return implOf(this)->setUserScale(units);
}

QVDbRasterVariables* QVDbRasterVariables::openRasterVariables(QVDB::OpenMode mode, QVDbDatabase* database) {
  return QVDbRasterVariablesImpl::openRasterVariables(mode, database);
}

QVRxClass* QVDbRasterVariables::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbRasterVariables::pseudoConstructor() { return new QVDbRasterVariables; }

// The pseudo constructor is registered along with the names, so that an object can be created from
// its class alone.
void QVDbRasterVariables::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbRasterVariables::pseudoConstructor, QVDB::kDHL_1014,
               QVDB::kMRelease0, kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbRasterVariables::rxUninit() { deleteQVRxClass(desc()); }
