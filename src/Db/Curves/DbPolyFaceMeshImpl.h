// QVDbPolyFaceMeshImpl: the two counts a polyface mesh files (point
// vertices and face records) beside the polyline base's flags and fit type,
// which it stores without reading them; its drawing as one shell and its
// explode into 3D faces.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/DbPolyFaceMesh.h>

#include "Curves/DbPolylineBaseImpl.h"

class QVDbPolyFaceMeshImpl : public QVDbPolylineBaseImpl {
 public:
  QVDbPolyFaceMeshImpl();
  ~QVDbPolyFaceMeshImpl() override;

  static QVDbPolyFaceMeshImpl* getImpl(const QVDbPolyFaceMesh* mesh);

  // The counts as the file gives them; the list follows them.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // Flags and fit type; the counts of a DXF record are not used.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The records, then the counts of what the list holds.
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // One shell; a face record that names no point vertex before it, or
  // starts with no corner, is left out. Always true.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces) override;
  bool isValidSubentityClass(QVRxClass* cls) const override;

  unsigned short numVertices() const { return static_cast<unsigned short>(m_vertexCount); }
  unsigned short numFaces() const { return static_cast<unsigned short>(m_faceCount); }
  void setCounts(unsigned short vertices, unsigned short faces) {
    m_vertexCount = static_cast<short>(vertices);
    m_faceCount = static_cast<short>(faces);
  }

 private:
  // The faces of the face records, with the face records' properties.
  void explodeGeometry(QVArray<QVRxObject*>& pieces) const;
  // What to reserve for `count` items: no more than the list holds.
  unsigned reserveFor(unsigned short count) const;

  short m_vertexCount = 0;
  short m_faceCount = 0;
};
