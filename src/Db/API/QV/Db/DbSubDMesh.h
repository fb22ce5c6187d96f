// QVDbSubDMesh: the subdivision mesh ("AcDbSubDMesh", DXF name "MESH"), a
// control mesh of vertices and polygonal faces with creased edges, a
// smoothing level and per-face overrides. It is kept so that drawings with
// meshes load, draw (a wireframe of the control edges or of their images
// on the subdivided surface), explode into 3D faces and save without loss;
// its editing and query interface is not implemented.
#pragma once

#include <QV/Db/DbEntity.h>

// Forward declarations are enough here because the class uses these types by reference, by pointer
// or as an array's element type in a signature. Code that builds one or calls its methods needs
// that type's own header. Names not declared here, such as QVArray and QVDbFullSubentPath, have to
// arrive through DbEntity.h.
class QVCmColor;
class QVCmEntityColor;
class QVDbSubentId;
class QVGeMatrix3d;
class QVGePoint3d;
class QVGePoint3dArray;
class QVGeIntArray;
class QVGeVector3d;
class QVGeVector3dArray;
class QVGiMapper;

// The class declares no data members and, unlike QVDbSection and QVDbSurface, no dwg or dxf field
// overrides. A filing call made on a mesh therefore runs what the base classes provide, and a
// change to how meshes are filed does not start in this header.
class QVDbSubDMesh : public QVDbEntity {
 public:
  QVDbSubDMesh();
  // Marked explicit so that a bare implementation pointer is not silently converted into a
  // temporary mesh.
  explicit QVDbSubDMesh(QVDbObjectImpl* impl);
  ~QVDbSubDMesh() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  // Virtual, so a call through a base pointer answers for the object's actual class, while the
  // static desc() answers for the class it is named with.
  QVRxClass* isA() const override;
  // Not const, so drawing needs a mutable mesh.
  bool subWorldDraw(QVGiWorldDraw* draw) override;

  // Not implemented.
  QVDB::ErrorStatus getCrease(const QVDbFullSubentPath& path, double& crease) const;
  // The first argument's type picks the overload: a path yields a single double, an array of ids
  // fills an array.
  QVDB::ErrorStatus getCrease(const QVArray<QVDbSubentId>& ids, QVArray<double>& creases) const;
  QVDB::ErrorStatus getFacePlane(const QVDbSubentId& id, QVGePlane& plane) const;
  QVDB::ErrorStatus getNormalArray(QVGeVector3dArray& normals) const;
  QVDB::ErrorStatus getSubDividedNormalArray(QVGeVector3dArray& normals) const;
  QVDB::ErrorStatus getSubDividedVertexAt(int index, QVGePoint3d& vertex) const;
  QVDB::ErrorStatus getSubDividedVertexAt(const QVDbFullSubentPath& path, QVGePoint3d& vertex) const;
  QVDB::ErrorStatus getSubDividedVertices(QVGePoint3dArray& vertices) const;
  QVDB::ErrorStatus getSubentMaterial(const QVDbSubentId& id, QVDbObjectId& material) const;
  QVDB::ErrorStatus getSubentMaterialMapper(const QVDbSubentId& id, QVGiMapper& mapper) const;
  QVDB::ErrorStatus getVertexNormalArray(QVGeVector3dArray& normals) const;
  QVDB::ErrorStatus getVertexTextureArray(QVGePoint3dArray& textures) const;
  QVDB::ErrorStatus getVertexAt(int index, QVGePoint3d& vertex) const;
  QVDB::ErrorStatus getVertexAt(const QVDbSubentId& id, QVGePoint3d& vertex) const;
  QVDB::ErrorStatus getVertices(QVGePoint3dArray& vertices) const;
  QVDB::ErrorStatus getEdgeArray(QVGeIntArray& edges) const;
  QVDB::ErrorStatus getFaceArray(QVGeIntArray& faces) const;
  QVDB::ErrorStatus getSubDividedFaceArray(QVGeIntArray& faces) const;
  QVDB::ErrorStatus getAdjacentSubentPath(const QVDbFullSubentPath& path, int type,
                                          QVArray<QVDbFullSubentPath>& paths) const;
  QVDB::ErrorStatus getSubentPath(int index, int type, QVArray<QVDbFullSubentPath>& paths) const;
  QVDB::ErrorStatus getSubentColor(const QVDbSubentId& id, QVCmColor& color) const;
  QVDB::ErrorStatus getVertexColorArray(QVArray<QVCmEntityColor>& colors) const;
  // Takes no ids, so nothing in the call names an edge; the overload below takes the ids first.
  QVDB::ErrorStatus setCrease(double crease);
  QVDB::ErrorStatus setCrease(const QVArray<QVDbSubentId>& ids, double crease);
  QVDB::ErrorStatus setSubentMaterial(const QVDbSubentId& id, const QVDbObjectId& material);
  QVDB::ErrorStatus setSubentMaterialMapper(const QVDbSubentId& id, const QVGiMapper& mapper);
  QVDB::ErrorStatus setVertexAt(int index, const QVGePoint3d& vertex);
  QVDB::ErrorStatus setVertexAt(const QVDbSubentId& id, const QVGePoint3d& vertex);
  // This array and the texture array below are taken by non-const reference, so a temporary or a
  // const array does not compile, though setVertexColorArray accepts both.
  QVDB::ErrorStatus setVertexNormalArray(QVGeVector3dArray& normals);
  QVDB::ErrorStatus setVertexTextureArray(QVGePoint3dArray& textures);
  QVDB::ErrorStatus setSphere(double radius, int divAxis, int divHeight, int level);
  // Same parameter types in the same order as setBox, three doubles and four ints, so the compiler
  // does not notice arguments meant for the other.
  QVDB::ErrorStatus setCylinder(double major, double minor, double height, int divAxis, int divHeight,
                                int divCap, int level);
  QVDB::ErrorStatus setCone(double major, double minor, double height, int divAxis, int divHeight, int divCap,
                            double ratio, int level);
  // The two division counts come before ratio and rotate. Since double and int convert implicitly,
  // a misordered call can still compile: setTorus(10, 0.5, 16, 24, 0, 1) passes divSection 0,
  // divSweep 16, ratio 24, rotate 0 and level 1.
  QVDB::ErrorStatus setTorus(double major, int divSection, int divSweep, double ratio, double rotate, int level);
  QVDB::ErrorStatus setBox(double x, double y, double z, int divX, int divY, int divZ, int level);
  QVDB::ErrorStatus setWedge(double x, double y, double z, int divLength, int divWidth, int divHeight,
                             int divSlope, int divCap, int level);
  QVDB::ErrorStatus setPyramid(double radius, double height, int divLength, int divHeight, int divCap,
                               int sides, double ratio, int level);
  QVDB::ErrorStatus setSubDMesh(const QVGePoint3dArray& vertices, const QVGeIntArray& faces, int level);
  QVDB::ErrorStatus setSubentColor(const QVDbSubentId& id, const QVCmColor& color);
  QVDB::ErrorStatus setVertexColorArray(const QVArray<QVCmEntityColor>& colors);
  QVDB::ErrorStatus splitFace(const QVDbSubentId& face, const QVDbSubentId& start, const QVGePoint3d& startPoint,
                              const QVDbSubentId& end, const QVGePoint3d& endPoint);
  QVDB::ErrorStatus subdDivideUp();
  QVDB::ErrorStatus subdDivideDown();
  QVDB::ErrorStatus subdRefine();
  QVDB::ErrorStatus subdRefine(const QVArray<QVDbSubentId>& ids);
  QVDB::ErrorStatus subdLevel(int& level) const;
  QVDB::ErrorStatus extrudeFaces(const QVArray<QVDbSubentId>& ids, double length, const QVGeVector3d& direction,
                                 double taper);
  QVDB::ErrorStatus extrudeFaces(const QVArray<QVDbSubentId>& ids, const QVGePoint3dArray& path, double taper);
  // The parameter list matches the extrudeFaces overload with a length and direction, so the
  // method name alone tells the two calls apart.
  QVDB::ErrorStatus extrudeConnectedFaces(const QVArray<QVDbSubentId>& ids, double length,
                                          const QVGeVector3d& direction, double taper);
  QVDB::ErrorStatus extrudeConnectedFaces(const QVArray<QVDbSubentId>& ids, const QVGePoint3dArray& path,
                                          double taper);
  QVDB::ErrorStatus mergeFaces(const QVArray<QVDbSubentId>& ids);
  QVDB::ErrorStatus collapse(const QVDbSubentId& id);
  QVDB::ErrorStatus cap(const QVArray<QVDbSubentId>& edges);
  QVDB::ErrorStatus spin(const QVDbSubentId& edge);
  QVDB::ErrorStatus isWatertight(bool& watertight) const;
  // The return value is a status and the count goes to the argument, unlike
  // QVDbSpline::numFitPoints, which returns the count itself.
  QVDB::ErrorStatus numOfFaces(int& count) const;
  QVDB::ErrorStatus numOfSubDividedFaces(int& count) const;
  QVDB::ErrorStatus numOfSubDividedFacesAt(const QVArray<QVDbFullSubentPath>& paths, int& count) const;
  QVDB::ErrorStatus numOfVertices(int& count) const;
  QVDB::ErrorStatus numOfSubDividedVertices(int& count) const;
  QVDB::ErrorStatus numOfEdges(int& count) const;
  // The result parameter is a reference to a QVDbEntity pointer, so the caller's variable must
  // have exactly that type; a QVDbSurface pointer does not bind, even though QVDbSurface derives
  // from QVDbEntity.
  QVDB::ErrorStatus convertToSurface(bool smooth, const QVDbSubentId& id, QVDbEntity*& surface) const;
  QVDB::ErrorStatus convertToSolid(bool smooth, bool optimize, QVDbEntity*& solid) const;
  QVDB::ErrorStatus computeVolume(double& volume) const;
  QVDB::ErrorStatus computeSurfaceArea(double& area) const;
  QVDB::ErrorStatus computeRayIntersection(const QVGePoint3d& start, const QVGeVector3d& direction,
                                           QVArray<QVDbSubentId>& faces, QVArray<double>& distances,
                                           QVGePoint3dArray& points) const;

  static QVRxClass* desc();
  // Static and without arguments, so its address fits a plain function pointer. The result is
  // typed as the root class and needs a cast before mesh methods can be called on it.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // With two overloads, taking the address of rxInit needs a target type to choose between them,
  // and rxInit(nullptr) selects this one.
  static void rxInit(void (*)());
  static void rxUninit();
};
