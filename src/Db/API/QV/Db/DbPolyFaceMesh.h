// QVDbPolyFaceMesh: a POLYLINE that describes any set of faces over one
// shared vertex list. It owns point vertices (QVDbPolyFaceMeshVertex) and
// face records (QVDbFaceRecord) in one list closed by a SEQEND; a face
// record names point vertices by their number in the list, counted from 1.
// It draws as one shell and explodes into 3D faces.
#pragma once

#include <QV/Db/DbEntity.h>

class QVDbFaceRecord;
class QVDbObjectIterator;
class QVDbPolyFaceMeshVertex;

class QVDbPolyFaceMesh : public QVDbEntity {
 public:
  QVDbPolyFaceMesh();
  explicit QVDbPolyFaceMesh(QVDbObjectImpl* impl);
  ~QVDbPolyFaceMesh() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Over the point vertices and face records alike, from the first one,
  // skipping erased ones; the caller deletes it.
  QVDbObjectIterator* vertexIterator() const;

  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The POLYLINE record, then its vertices, face records and SEQEND.
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;
  // One 3D face for each face record that names point vertices before it,
  // with the mesh's layer, colour and linetype.
  QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces) override;

  // Not implemented.
  QVDB::ErrorStatus appendFaceRecord(QVDbFaceRecord* face);
  QVDB::ErrorStatus appendVertex(QVDbPolyFaceMeshVertex* vertex);
  unsigned short numFaces() const;
  unsigned short numVertices() const;
  QVDB::ErrorStatus openVertex(QVDbPolyFaceMeshVertex*& vertex, QVDbObjectId id, QVDB::OpenMode mode,
                               bool openErased = false);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
