/*
 * Forwards a mesh vertex to the implementation object its constructor allocates, which holds the
 * position and the type. The rest ties the class to the runtime class table: rxInit makes the
 * entry under DWG type 12, desc looks it up, and isA and queryX answer from it.
 */
#include <QV/Db/DbPolygonMeshVertex.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbCurveImpl.h"
#include "Curves/DbPolygonMeshVertexImpl.h"

namespace {

constexpr unsigned short kDwgType = 12;
constexpr wchar_t kDxfName[] = L"VERTEX";
constexpr unsigned kClassFlags = 387;

QVDbPolygonMeshVertexImpl* implOf(const QVDbPolygonMeshVertex* vertex) {
  return curveImplOf<QVDbPolygonMeshVertexImpl>(vertex);
}

}  // namespace

QVDbPolygonMeshVertex::QVDbPolygonMeshVertex() : QVDbVertex(new QVDbPolygonMeshVertexImpl) {}

QVDbPolygonMeshVertex::QVDbPolygonMeshVertex(QVDbObjectImpl* impl) : QVDbVertex(impl) {}

QVDbPolygonMeshVertex::~QVDbPolygonMeshVertex() = default;

// Tries the object itself, then an extension held by its class, then the base class. Without a
// class entry the answer is null, and the base is not asked.
QVRxObject* QVDbPolygonMeshVertex::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbPolygonMeshVertex*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbVertex::queryX(protocol);
}

QVRxClass* QVDbPolygonMeshVertex::isA() const { return desc(); }

QVGePoint3d QVDbPolygonMeshVertex::position() const { return implOf(this)->position(); }

QVDB::ErrorStatus QVDbPolygonMeshVertex::setPosition(const QVGePoint3d& position) {
  // position() hands out a reference, so this assignment changes the stored point.
  implOf(this)->position() = position;
  return QVDB::eOk;
}

QVDB::Vertex3dType QVDbPolygonMeshVertex::vertexType() const { return implOf(this)->vertexType(); }

QVRxClass* QVDbPolygonMeshVertex::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbPolygonMeshVertex::pseudoConstructor() { return new QVDbPolygonMeshVertex; }

void QVDbPolygonMeshVertex::rxInit() {
  // The parent's desc() is read here, so QVDbVertex has to be registered first.
  initEntry(kDwgType, QVDbVertex::desc(), &QVDbPolygonMeshVertex::pseudoConstructor,
            QVDB::String(L"AcDb") + L"PolygonMeshVertex", kDxfName, kCurveClassVersion, QVDB::kMRelease0, 0,
            kClassFlags);
}

void QVDbPolygonMeshVertex::rxUninit() { uninitEntry(kDwgType); }
