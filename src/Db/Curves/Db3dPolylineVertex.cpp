/*
 * Gives callers the 3D polyline vertex: position and type calls are forwarded to the
 * implementation object, while identity and protocol queries go through a run-time class record
 * found by DWG type number. rxInit enters that record under type 11 and rxUninit takes it out
 * under the same number.
 */
#include <QV/Db/Db3dPolylineVertex.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Curves/Db3dPolylineVertexImpl.h"
#include "Curves/DbCurveImpl.h"

namespace {

constexpr unsigned short kDwgType = 11;
constexpr wchar_t kDxfName[] = L"VERTEX";
constexpr unsigned kClassFlags = 387;

QVDb3dPolylineVertexImpl* implOf(const QVDb3dPolylineVertex* vertex) {
  return curveImplOf<QVDb3dPolylineVertexImpl>(vertex);
}

}  // namespace

QVDb3dPolylineVertex::QVDb3dPolylineVertex() : QVDbVertex(new QVDb3dPolylineVertexImpl) {}

QVDb3dPolylineVertex::QVDb3dPolylineVertex(QVDbObjectImpl* impl) : QVDbVertex(impl) {}

QVDb3dPolylineVertex::~QVDb3dPolylineVertex() = default;

// The class itself is tried first, then an extension held by its record, and only then the base
// class, so an extension placed here wins over one the base would find. Without a class record
// even base protocols get null.
QVRxObject* QVDb3dPolylineVertex::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDb3dPolylineVertex*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbVertex::queryX(protocol);
}

QVRxClass* QVDb3dPolylineVertex::isA() const { return desc(); }

QVGePoint3d QVDb3dPolylineVertex::position() const { return implOf(this)->position(); }

QVDB::ErrorStatus QVDb3dPolylineVertex::setPosition(const QVGePoint3d& position) {
  // The implementation's position() yields a reference, so the assignment changes the stored point
  // in place.
  implOf(this)->position() = position;
  return QVDB::eOk;
}

QVDB::Vertex3dType QVDb3dPolylineVertex::vertexType() const { return implOf(this)->vertexType(); }

// A type other than simple, control or fit gives eInvalidInput and leaves the flags as they were.
QVDB::ErrorStatus QVDb3dPolylineVertex::setVertexType(QVDB::Vertex3dType type) {
  return implOf(this)->setVertexType(type);
}

QVRxClass* QVDb3dPolylineVertex::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDb3dPolylineVertex::pseudoConstructor() { return new QVDb3dPolylineVertex; }

void QVDb3dPolylineVertex::rxInit() {
  initEntry(kDwgType, QVDbVertex::desc(), &QVDb3dPolylineVertex::pseudoConstructor,
            QVDB::String(L"AcDb") + L"3dPolylineVertex", kDxfName, kCurveClassVersion, QVDB::kMRelease0, 0,
            kClassFlags);
}

void QVDb3dPolylineVertex::rxUninit() { uninitEntry(kDwgType); }
