// QVDbPolygonMeshVertex: a vertex of a polygon mesh: one world point and the
// flags byte of a 3D polyline vertex (64 marks a mesh vertex; 16 a control
// vertex of a fitted surface, 8 a vertex of the fitted surface itself). It
// draws nothing; its mesh draws the grid.
#pragma once

#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbVertex.h>
#include <QV/Ge/GePoint3d.h>

class QVDbPolygonMeshVertex : public QVDbVertex {
 public:
  QVDbPolygonMeshVertex();
  explicit QVDbPolygonMeshVertex(QVDbObjectImpl* impl);
  ~QVDbPolygonMeshVertex() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVGePoint3d position() const;
  QVDB::ErrorStatus setPosition(const QVGePoint3d& position);
  // Control when bit 16 is set, else fit when bit 8 is set, else simple.
  QVDB::Vertex3dType vertexType() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
