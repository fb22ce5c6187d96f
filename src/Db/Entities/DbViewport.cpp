#include <QV/Db/DbViewport.h>

#include <QV/Base/DbCoreModule.h>

#include "Entities/DbViewportImpl.h"
#include "Leaders/ClassQuery.h"

namespace {

constexpr unsigned short kDwgType = 34;
constexpr wchar_t kDxfName[] = L"VIEWPORT";

QVDB::String className() {
  QVDB::String name(L"AcDb");
  name += L"Viewport";
  return name;
}

QVDbViewportImpl* impl(const QVDbViewport* viewport) { return QVDbViewportImpl::getImpl(viewport); }

}  // namespace

QVDbViewport::QVDbViewport() : QVDbEntity(new QVDbViewportImpl) {}

QVDbViewport::QVDbViewport(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbViewport::~QVDbViewport() = default;

QVRxObject* QVDbViewport::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbEntity>(this, protocol);
}

QVRxClass* QVDbViewport::isA() const { return desc(); }

bool QVDbViewport::isOn() const { return !impl(this)->isOff() && QVDbViewportImpl::number(this, true) > 0; }

QVDB::ErrorStatus QVDbViewport::setOn() {
  impl(this)->setOff(false);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbViewport::setOff() {
  impl(this)->setOff(true);
  return QVDB::eOk;
}

QVRxClass* QVDbViewport::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbViewport::pseudoConstructor() { return new QVDbViewport; }

void QVDbViewport::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbViewport::pseudoConstructor, className(), kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbViewport::rxUninit() { uninitEntry(kDwgType); }
