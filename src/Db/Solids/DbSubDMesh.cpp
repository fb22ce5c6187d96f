/*
 * Registers the subdivision mesh class and forwards its drawing to the implementation object. The
 * default constructor pairs each mesh with a fresh QVDbSubDMeshImpl, which subWorldDraw fetches
 * back through getImpl. Class queries go by way of desc(), which looks the class up by name and so
 * depends on rxInit having run. The rest of the public interface, from vertex and face access to
 * primitives, creases, subdivision and conversion, is a table of methods that end in
 * QV_NOT_IMPLEMENTED.
 */
#include <QV/Db/DbSubDMesh.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Solids/DbSubDMeshImpl.h"

namespace {

// Shared by rxInit and desc(): the class is found only under the very name it was registered with.
constexpr wchar_t kClassName[] = L"AcDbSubDMesh";
constexpr wchar_t kDxfName[] = L"MESH";
// The class name, a bar and then a description; the leading part repeats kClassName and has to be
// changed along with it.
constexpr wchar_t kAppName[] = L"AcDbSubDMesh|Description: AutoCAD subD mesh";
constexpr int kDwgVersion = 29;
constexpr int kMaintenanceVersion = 0;
// No bit is set, where the plane surface registers with 4095.
constexpr int kProxyFlags = 0;

}  // namespace

// The base receives the implementation, and this class keeps no pointer of its own to it.
QVDbSubDMesh::QVDbSubDMesh() : QVDbEntity(new QVDbSubDMeshImpl) {}

// For an implementation that already exists. It is not checked here, yet subWorldDraw needs it to
// be a QVDbSubDMeshImpl.
QVDbSubDMesh::QVDbSubDMesh(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbSubDMesh::~QVDbSubDMesh() = default;

// Tries three answers in turn: the mesh itself for its own class, an extension attached to that
// class, then whatever the entity base finds. The first that fits is returned.
QVRxObject* QVDbSubDMesh::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Tested before anything else because own is dereferenced below; an unregistered class therefore
  // ends the query without asking the base.
  if (own == nullptr)
    return nullptr;
  // Compares class pointers, so only the mesh's exact class matches here; its parent classes are
  // left to the base call.
  if (protocol == own)
    return const_cast<QVDbSubDMesh*>(this);
  // Coming before the base call, this lets an extension on the mesh class override one that the
  // base would give.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

// Null for as long as desc() finds no registered class.
QVRxClass* QVDbSubDMesh::isA() const { return desc(); }

// The implementation is used without a test for null, so the mesh must hold a QVDbSubDMeshImpl by
// the time it is drawn. The result is the implementation's, unchanged.
bool QVDbSubDMesh::subWorldDraw(QVGiWorldDraw* draw) { return QVDbSubDMeshImpl::getImpl(this)->subWorldDraw(draw); }

// Nothing is cached, so the answer changes as the class is registered and removed.
QVRxClass* QVDbSubDMesh::desc() { return dwgClassMapDesc(kClassName); }

// Registered in rxInit as the way to make a mesh from its class alone. The object comes with its
// own new implementation, and the caller receives it as a plain pointer.
QVRxObject* QVDbSubDMesh::pseudoConstructor() { return new QVDbSubDMesh; }

void QVDbSubDMesh::rxInit() {
  // The entity class is the parent and has to be registered by now, since its desc() is evaluated
  // here. Both version numbers are passed explicitly, where the surfaces use a shared constant.
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbSubDMesh::pseudoConstructor, kDwgVersion, kMaintenanceVersion,
               kProxyFlags, kDxfName, kAppName, 0);
}

// Accepts a function only to fit the signature; it is neither stored nor called.
void QVDbSubDMesh::rxInit(void (*)()) { rxInit(); }

// The class is looked up at the time of the call, so this belongs after rxInit and after the last
// use of the class.
void QVDbSubDMesh::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ not implemented

#define QV_NI(SIGNATURE, NAME) \
  SIGNATURE { QV_NOT_IMPLEMENTED(NAME); }

// Each entry expands to a full method definition whose body is the macro alone. Commas between
// parameters are harmless because the parentheses around them keep the signature a single macro
// argument; a comma outside them, as in a return type with two template arguments, would split it.
// The parameters are unnamed, so no output argument is assigned in these bodies. Overloads share
// one text, so both forms of getCrease report the same name. To implement a method, take its entry
// out of this table, or the method will be defined twice.
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getCrease(const QVDbFullSubentPath&, double&) const, "getCrease")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getCrease(const QVArray<QVDbSubentId>&, QVArray<double>&) const, "getCrease")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getFacePlane(const QVDbSubentId&, QVGePlane&) const, "getFacePlane")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getNormalArray(QVGeVector3dArray&) const, "getNormalArray")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getSubDividedNormalArray(QVGeVector3dArray&) const, "getSubDividedNormalArray")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getSubDividedVertexAt(int, QVGePoint3d&) const, "getSubDividedVertexAt")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getSubDividedVertexAt(const QVDbFullSubentPath&, QVGePoint3d&) const, "getSubDividedVertexAt")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getSubDividedVertices(QVGePoint3dArray&) const, "getSubDividedVertices")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getSubentMaterial(const QVDbSubentId&, QVDbObjectId&) const, "getSubentMaterial")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getSubentMaterialMapper(const QVDbSubentId&, QVGiMapper&) const, "getSubentMaterialMapper")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getVertexNormalArray(QVGeVector3dArray&) const, "getVertexNormalArray")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getVertexTextureArray(QVGePoint3dArray&) const, "getVertexTextureArray")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getVertexAt(int, QVGePoint3d&) const, "getVertexAt")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getVertexAt(const QVDbSubentId&, QVGePoint3d&) const, "getVertexAt")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getVertices(QVGePoint3dArray&) const, "getVertices")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getEdgeArray(QVGeIntArray&) const, "getEdgeArray")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getFaceArray(QVGeIntArray&) const, "getFaceArray")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getSubDividedFaceArray(QVGeIntArray&) const, "getSubDividedFaceArray")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getAdjacentSubentPath(const QVDbFullSubentPath&, int, QVArray<QVDbFullSubentPath>&) const, "getAdjacentSubentPath")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getSubentPath(int, int, QVArray<QVDbFullSubentPath>&) const, "getSubentPath")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getSubentColor(const QVDbSubentId&, QVCmColor&) const, "getSubentColor")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::getVertexColorArray(QVArray<QVCmEntityColor>&) const, "getVertexColorArray")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setCrease(double), "setCrease")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setCrease(const QVArray<QVDbSubentId>&, double), "setCrease")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setSubentMaterial(const QVDbSubentId&, const QVDbObjectId&), "setSubentMaterial")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setSubentMaterialMapper(const QVDbSubentId&, const QVGiMapper&), "setSubentMaterialMapper")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setVertexAt(int, const QVGePoint3d&), "setVertexAt")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setVertexAt(const QVDbSubentId&, const QVGePoint3d&), "setVertexAt")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setVertexNormalArray(QVGeVector3dArray&), "setVertexNormalArray")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setVertexTextureArray(QVGePoint3dArray&), "setVertexTextureArray")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setSphere(double, int, int, int), "setSphere")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setCylinder(double, double, double, int, int, int, int), "setCylinder")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setCone(double, double, double, int, int, int, double, int), "setCone")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setTorus(double, int, int, double, double, int), "setTorus")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setBox(double, double, double, int, int, int, int), "setBox")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setWedge(double, double, double, int, int, int, int, int, int), "setWedge")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setPyramid(double, double, int, int, int, int, double, int), "setPyramid")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setSubDMesh(const QVGePoint3dArray&, const QVGeIntArray&, int), "setSubDMesh")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setSubentColor(const QVDbSubentId&, const QVCmColor&), "setSubentColor")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::setVertexColorArray(const QVArray<QVCmEntityColor>&), "setVertexColorArray")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::splitFace(const QVDbSubentId&, const QVDbSubentId&, const QVGePoint3d&, const QVDbSubentId&, const QVGePoint3d&), "splitFace")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::subdDivideUp(), "subdDivideUp")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::subdDivideDown(), "subdDivideDown")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::subdRefine(), "subdRefine")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::subdRefine(const QVArray<QVDbSubentId>&), "subdRefine")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::subdLevel(int&) const, "subdLevel")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::extrudeFaces(const QVArray<QVDbSubentId>&, double, const QVGeVector3d&, double), "extrudeFaces")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::extrudeFaces(const QVArray<QVDbSubentId>&, const QVGePoint3dArray&, double), "extrudeFaces")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::extrudeConnectedFaces(const QVArray<QVDbSubentId>&, double, const QVGeVector3d&, double), "extrudeConnectedFaces")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::extrudeConnectedFaces(const QVArray<QVDbSubentId>&, const QVGePoint3dArray&, double), "extrudeConnectedFaces")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::mergeFaces(const QVArray<QVDbSubentId>&), "mergeFaces")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::collapse(const QVDbSubentId&), "collapse")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::cap(const QVArray<QVDbSubentId>&), "cap")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::spin(const QVDbSubentId&), "spin")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::isWatertight(bool&) const, "isWatertight")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::numOfFaces(int&) const, "numOfFaces")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::numOfSubDividedFaces(int&) const, "numOfSubDividedFaces")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::numOfSubDividedFacesAt(const QVArray<QVDbFullSubentPath>&, int&) const, "numOfSubDividedFacesAt")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::numOfVertices(int&) const, "numOfVertices")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::numOfSubDividedVertices(int&) const, "numOfSubDividedVertices")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::numOfEdges(int&) const, "numOfEdges")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::convertToSurface(bool, const QVDbSubentId&, QVDbEntity*&) const, "convertToSurface")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::convertToSolid(bool, bool, QVDbEntity*&) const, "convertToSolid")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::computeVolume(double&) const, "computeVolume")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::computeSurfaceArea(double&) const, "computeSurfaceArea")
QV_NI(QVDB::ErrorStatus QVDbSubDMesh::computeRayIntersection(const QVGePoint3d&, const QVGeVector3d&, QVArray<QVDbSubentId>&, QVArray<double>&, QVGePoint3dArray&) const, "computeRayIntersection")

#undef QV_NI
