/*
 * Gives the polyface mesh its public calls and passes the working ones, which are vertex
 * iteration, drawing, exploding and DXF output, to QVDbPolyFaceMeshImpl through implOf. Appending,
 * counting and opening vertices end in QV_NOT_IMPLEMENTED. The descriptor behind isA and queryX is
 * looked up by type number, under which rxInit registers the class and rxUninit removes it.
 */
#include <QV/Db/DbPolyFaceMesh.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbCurveImpl.h"
#include "Curves/DbPolyFaceMeshImpl.h"

namespace {

constexpr unsigned short kDwgType = 29;
// DXF uses POLYLINE for 2D and 3D polylines and polygon meshes too, so the name alone does not
// identify this class; the flags in group 70 do.
constexpr wchar_t kDxfName[] = L"POLYLINE";

QVDbPolyFaceMeshImpl* implOf(const QVDbPolyFaceMesh* mesh) { return curveImplOf<QVDbPolyFaceMeshImpl>(mesh); }

}  // namespace

QVDbPolyFaceMesh::QVDbPolyFaceMesh() : QVDbEntity(new QVDbPolyFaceMeshImpl) {}

QVDbPolyFaceMesh::QVDbPolyFaceMesh(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbPolyFaceMesh::~QVDbPolyFaceMesh() = default;

QVRxObject* QVDbPolyFaceMesh::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbPolyFaceMesh*>(this);
  // Extensions of the class are asked before the base class, so they take precedence over what
  // QVDbEntity would answer.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbPolyFaceMesh::isA() const { return desc(); }

// The iterator is a new object and the caller has to delete it.
QVDbObjectIterator* QVDbPolyFaceMesh::vertexIterator() const { return implOf(this)->newIterator(true, true); }

bool QVDbPolyFaceMesh::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

QVDB::ErrorStatus QVDbPolyFaceMesh::subExplode(QVArray<QVRxObject*>& pieces) {
  return implOf(this)->subExplode(pieces);
}

QVDB::ErrorStatus QVDbPolyFaceMesh::dxfOut(QVDbDxfFiler* filer) {
  // The entity's own output must come first; if it fails, nothing of the polyline part is written.
  const QVDB::ErrorStatus status = QVDbEntity::dxfOut(filer);
  if (status != QVDB::eOk)
    return status;
  return implOf(this)->dxfOut(filer);
}

// ============================================================ not implemented

QVDB::ErrorStatus QVDbPolyFaceMesh::appendFaceRecord(QVDbFaceRecord*) { QV_NOT_IMPLEMENTED("appendFaceRecord"); }
QVDB::ErrorStatus QVDbPolyFaceMesh::appendVertex(QVDbPolyFaceMeshVertex*) { QV_NOT_IMPLEMENTED("appendVertex"); }
unsigned short QVDbPolyFaceMesh::numFaces() const { QV_NOT_IMPLEMENTED("numFaces"); }
unsigned short QVDbPolyFaceMesh::numVertices() const { QV_NOT_IMPLEMENTED("numVertices"); }
QVDB::ErrorStatus QVDbPolyFaceMesh::openVertex(QVDbPolyFaceMeshVertex*&, QVDbObjectId, QVDB::OpenMode, bool) {
  QV_NOT_IMPLEMENTED("openVertex");
}

// ============================================================ registration

QVRxClass* QVDbPolyFaceMesh::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbPolyFaceMesh::pseudoConstructor() { return new QVDbPolyFaceMesh; }

void QVDbPolyFaceMesh::rxInit() {
  // The parent descriptor is fetched during this call, so QVDbEntity should be registered earlier.
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbPolyFaceMesh::pseudoConstructor,
            QVDB::String(L"AcDb") + L"PolyFaceMesh", kDxfName, kCurveClassVersion, QVDB::kMRelease0, 0,
            kCurveClassFlags);
}

void QVDbPolyFaceMesh::rxUninit() { uninitEntry(kDwgType); }
