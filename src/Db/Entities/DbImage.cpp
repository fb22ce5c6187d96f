/*
 * Gives the image base class its run-time identity: registration under one class name, lookup by
 * that name and protocol queries. The lookups rely on rxInit having registered the class, and
 * rxUninit deletes it again. The scan line methods are not implemented.
 */
#include <QV/Db/DbImage.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Entities/DbImageImpl.h"

#include <stdexcept>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"AcDbImage";
constexpr char kClassNameText[] = "QVDbImage";

}  // namespace

QVDbImage::QVDbImage() : QVDbEntity(new QVDbImageImpl) {}

QVDbImage::QVDbImage(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbImage::~QVDbImage() = default;

// An extension found on the class itself is preferred to what the base class would answer. Without
// a class descriptor the answer is null and the base is not asked.
QVRxObject* QVDbImage::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbImage*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbImage::isA() const { return desc(); }

QVGiSentScanLines* QVDbImage::getScanLines(const QVGiRequestScanLines&) const { QV_NOT_IMPLEMENTED("getScanLines"); }

bool QVDbImage::freeScanLines(QVGiSentScanLines*) const { QV_NOT_IMPLEMENTED("freeScanLines"); }

QVRxClass* QVDbImage::desc() { return dwgClassMapDesc(kClassName); }

// Registered as the class's constructor, so creating an object through the class descriptor throws
// instead of returning null.
QVRxObject* QVDbImage::pseudoConstructor() {
  throw std::runtime_error(std::string(kClassNameText) + QVDB::BaseMessages::kPseudoConstructorCalled);
}

void QVDbImage::rxInit() {
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbImage::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbImage::rxUninit() { deleteQVRxClass(desc()); }
