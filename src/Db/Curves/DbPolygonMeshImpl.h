// QVDbPolygonMeshImpl: the grid sizes and densities of a polygon mesh
// beside the polyline flags (1 closed in M, 32 closed in N, 4 fitted) and
// the surface type kept by the polyline base; the point grid built from the
// vertex list for drawing and explode; straightening and surface fitting.
#pragma once

#include <QV/Db/DbPolygonMesh.h>
#include <QV/Ge/GePoint3dArray.h>

#include "Curves/DbPolylineBaseImpl.h"

class QVDbPolygonMeshImpl : public QVDbPolylineBaseImpl {
 public:
  QVDbPolygonMeshImpl();
  ~QVDbPolygonMeshImpl() override;

  static QVDbPolygonMeshImpl* getImpl(const QVDbPolygonMesh* mesh);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // A bag filer is not served beyond groups 66, 10 and 70.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // One mesh primitive of the fit grid, else of the simple grid; nothing
  // when neither makes a grid. Always true.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // One 3D face with the mesh's properties per cell that touches no padded
  // point; eDegenerateGeometry when no grid can be built.
  QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces) override;
  bool isValidSubentityClass(QVRxClass* cls) const override;

  unsigned short mSize() const { return static_cast<unsigned short>(m_mCount); }
  unsigned short nSize() const { return static_cast<unsigned short>(m_nCount); }
  unsigned short mSurfaceDensity() const { return static_cast<unsigned short>(m_mDensity); }
  unsigned short nSurfaceDensity() const { return static_cast<unsigned short>(m_nDensity); }
  void setMSize(short size) { m_mCount = size; }
  void setNSize(short size) { m_nCount = size; }
  void setMSurfaceDensity(short density) { m_mDensity = density; }
  void setNSurfaceDensity(short density) { m_nDensity = density; }
  QVDB::PolyMeshType polyMeshType() const { return static_cast<QVDB::PolyMeshType>(m_fitType); }
  bool isMClosed() const { return (m_polyFlags & kClosed) != 0; }
  bool isNClosed() const { return (m_polyFlags & kClosedInN) != 0; }

  // The grid of the fit vertices (a type other than simple, with the
  // densities) or of the simple vertices (with the sizes), row by row:
  // closed in N each row ends with its first point again, closed in M the
  // first row comes again at the end. Missing whole rows are dropped and
  // the last row is completed with `padded` origin points.
  // eDegenerateGeometry, rows and columns 0, for fewer than 2 of either.
  QVDB::ErrorStatus prepareVertices(QVDB::PolyMeshType type, unsigned& rows, unsigned& columns,
                                    QVGePoint3dArray& points, unsigned& padded) const;
  // The fit grid of the surface type, else the simple grid.
  QVDB::ErrorStatus prepareVertices(unsigned& rows, unsigned& columns, QVGePoint3dArray& points,
                                    unsigned& padded) const;

  // See QVDbPolygonMesh.
  QVDB::ErrorStatus straighten();
  QVDB::ErrorStatus surfaceFit(QVDB::PolyMeshType type, short m, short n);

 private:
  short m_mCount = 0;
  short m_nCount = 0;
  short m_mDensity = 0;
  short m_nDensity = 0;
};
