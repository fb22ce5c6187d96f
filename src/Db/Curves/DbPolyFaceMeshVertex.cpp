#include <QV/Db/DbPolyFaceMeshVertex.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbCurveImpl.h"
#include "Curves/DbPolyFaceMeshVertexImpl.h"

namespace {

constexpr unsigned short kDwgType = 13;
constexpr wchar_t kDxfName[] = L"VERTEX";

}  // namespace

QVDbPolyFaceMeshVertex::QVDbPolyFaceMeshVertex() : QVDbVertex(new QVDbPolyFaceMeshVertexImpl) {}

QVDbPolyFaceMeshVertex::QVDbPolyFaceMeshVertex(QVDbObjectImpl* impl) : QVDbVertex(impl) {}

QVDbPolyFaceMeshVertex::~QVDbPolyFaceMeshVertex() = default;

QVRxObject* QVDbPolyFaceMeshVertex::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbPolyFaceMeshVertex*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbVertex::queryX(protocol);
}

QVRxClass* QVDbPolyFaceMeshVertex::isA() const { return desc(); }

QVGePoint3d QVDbPolyFaceMeshVertex::position() const {
  return curveImplOf<QVDbPolyFaceMeshVertexImpl>(this)->position();
}

QVDB::ErrorStatus QVDbPolyFaceMeshVertex::setPosition(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setPosition"); }

QVRxClass* QVDbPolyFaceMeshVertex::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbPolyFaceMeshVertex::pseudoConstructor() { return new QVDbPolyFaceMeshVertex; }

void QVDbPolyFaceMeshVertex::rxInit() {
  initEntry(kDwgType, QVDbVertex::desc(), &QVDbPolyFaceMeshVertex::pseudoConstructor,
            QVDB::String(L"AcDb") + L"PolyFaceMeshVertex", kDxfName, kCurveClassVersion, QVDB::kMRelease0, 0,
            kCurveClassFlags);
}

void QVDbPolyFaceMeshVertex::rxUninit() { uninitEntry(kDwgType); }
