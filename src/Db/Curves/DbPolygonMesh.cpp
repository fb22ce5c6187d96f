#include <QV/Db/DbPolygonMesh.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObjectIterator.h>

#include "Curves/DbCurveImpl.h"
#include "Curves/DbPolygonMeshImpl.h"
#include "Curves/DbPolygonMeshVertexImpl.h"

namespace {

constexpr unsigned short kDwgType = 30;
constexpr wchar_t kDxfName[] = L"POLYLINE";
constexpr unsigned kClassFlags = 387;

QVDbPolygonMeshImpl* implOf(const QVDbPolygonMesh* mesh) { return curveImplOf<QVDbPolygonMeshImpl>(mesh); }

}  // namespace

QVDbPolygonMesh::QVDbPolygonMesh() : QVDbEntity(new QVDbPolygonMeshImpl) {}

QVDbPolygonMesh::QVDbPolygonMesh(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbPolygonMesh::~QVDbPolygonMesh() = default;

QVRxObject* QVDbPolygonMesh::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbPolygonMesh*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbPolygonMesh::isA() const { return desc(); }

// ============================================================ sizes and closing

QVDB::ErrorStatus QVDbPolygonMesh::makeMClosed() {
  QVDbPolygonMeshImpl* impl = implOf(this);
  impl->setPolyFlags(static_cast<short>(impl->polyFlags() | QVDbPolylineBaseImpl::kClosed));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolygonMesh::makeNClosed() {
  QVDbPolygonMeshImpl* impl = implOf(this);
  impl->setPolyFlags(static_cast<short>(impl->polyFlags() | QVDbPolylineBaseImpl::kClosedInN));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolygonMesh::setMSize(short size) {
  implOf(this)->setMSize(size);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolygonMesh::setNSize(short size) {
  implOf(this)->setNSize(size);
  return QVDB::eOk;
}

unsigned short QVDbPolygonMesh::mSurfaceDensity() const { return implOf(this)->mSurfaceDensity(); }

unsigned short QVDbPolygonMesh::nSurfaceDensity() const { return implOf(this)->nSurfaceDensity(); }

QVDB::PolyMeshType QVDbPolygonMesh::polyMeshType() const { return implOf(this)->polyMeshType(); }

// ============================================================ vertices

QVDB::ErrorStatus QVDbPolygonMesh::appendVertex(QVDbPolygonMeshVertex* vertex, QVDbObjectId& id,
                                                QVDB::Vertex3dType type) {
  QVDbPolygonMeshVertexImpl::setVertexType(vertex, type);
  QVDbPolygonMeshImpl* impl = implOf(this);
  if (type == QVDB::kVertex3dFit)
    impl->setPolyFlags(static_cast<short>(impl->polyFlags() | QVDbPolylineBaseImpl::kFitted));
  id = impl->append(vertex);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolygonMesh::appendVertex(QVDbPolygonMeshVertex* vertex) {
  return implOf(this)->append(vertex).isNull() ? QVDB::eNullObjectId : QVDB::eOk;
}

QVDbObjectIterator* QVDbPolygonMesh::vertexIterator() const { return implOf(this)->newIterator(true, true); }

// ============================================================ straighten and fit

QVDB::ErrorStatus QVDbPolygonMesh::surfaceFit() {
  const QVDbDatabase* db = database();
  if (db == nullptr)
    return QVDB::eNoDatabase;
  const short type = db->surftype();
  if (type != QVDB::kQuadSurfaceMesh && type != QVDB::kCubicSurfaceMesh && type != QVDB::kBezierSurfaceMesh)
    return QVDB::eInvalidInput;
  return surfaceFit(static_cast<QVDB::PolyMeshType>(type), db->surftab1(), db->surftab2());
}

QVDB::ErrorStatus QVDbPolygonMesh::surfaceFit(QVDB::PolyMeshType type, short m, short n) {
  return implOf(this)->surfaceFit(type, m, n);
}

QVDB::ErrorStatus QVDbPolygonMesh::straighten() { return implOf(this)->straighten(); }

// ============================================================ drawing, explode and DXF

bool QVDbPolygonMesh::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

QVDB::ErrorStatus QVDbPolygonMesh::subExplode(QVArray<QVRxObject*>& pieces) {
  return implOf(this)->subExplode(pieces);
}

QVDB::ErrorStatus QVDbPolygonMesh::dxfOut(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntity::dxfOut(filer);
  if (status != QVDB::eOk)
    return status;
  return implOf(this)->dxfOut(filer);
}

// ============================================================ not implemented

bool QVDbPolygonMesh::isMClosed() const { QV_NOT_IMPLEMENTED("isMClosed"); }
bool QVDbPolygonMesh::isNClosed() const { QV_NOT_IMPLEMENTED("isNClosed"); }
QVDB::ErrorStatus QVDbPolygonMesh::makeMOpen() { QV_NOT_IMPLEMENTED("makeMOpen"); }
QVDB::ErrorStatus QVDbPolygonMesh::makeNOpen() { QV_NOT_IMPLEMENTED("makeNOpen"); }
short QVDbPolygonMesh::mSize() const { QV_NOT_IMPLEMENTED("mSize"); }
short QVDbPolygonMesh::nSize() const { QV_NOT_IMPLEMENTED("nSize"); }
QVDB::ErrorStatus QVDbPolygonMesh::setMSurfaceDensity(short) { QV_NOT_IMPLEMENTED("setMSurfaceDensity"); }
QVDB::ErrorStatus QVDbPolygonMesh::setNSurfaceDensity(short) { QV_NOT_IMPLEMENTED("setNSurfaceDensity"); }
QVDB::ErrorStatus QVDbPolygonMesh::openVertex(QVDbPolygonMeshVertex*&, QVDbObjectId, QVDB::OpenMode, bool) {
  QV_NOT_IMPLEMENTED("openVertex");
}

// ============================================================ registration

QVRxClass* QVDbPolygonMesh::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbPolygonMesh::pseudoConstructor() { return new QVDbPolygonMesh; }

void QVDbPolygonMesh::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbPolygonMesh::pseudoConstructor, QVDB::String(L"AcDb") + L"PolygonMesh",
            kDxfName, kCurveClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbPolygonMesh::rxUninit() { uninitEntry(kDwgType); }
