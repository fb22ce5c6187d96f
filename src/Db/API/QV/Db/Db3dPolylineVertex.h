// QVDb3dPolylineVertex: a vertex of a 3D polyline: one world point and a
// flags byte telling its kind (1 made by curve fitting, 8 made by spline
// fitting, 16 spline-frame control vertex, 32 vertex of a 3D polyline). It
// draws nothing; its polyline draws all its vertices.
#pragma once

#include <QV/Db/DbVertex.h>
#include <QV/Ge/GePoint3d.h>

namespace QVDB {

enum Vertex3dType : int {
  kVertex3dSimple = 0,
  kVertex3dControl = 1,
  kVertex3dFit = 2,
};

}  // namespace QVDB

class QVDb3dPolylineVertex : public QVDbVertex {
 public:
  QVDb3dPolylineVertex();
  explicit QVDb3dPolylineVertex(QVDbObjectImpl* impl);
  ~QVDb3dPolylineVertex() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVGePoint3d position() const;
  QVDB::ErrorStatus setPosition(const QVGePoint3d& position);
  // Control when bit 16 is set, else fit when bit 8 is set, else simple.
  QVDB::Vertex3dType vertexType() const;
  // Replaces bits 8 and 16 after the kind; eInvalidInput, and nothing
  // changed, for a value outside the kinds.
  QVDB::ErrorStatus setVertexType(QVDB::Vertex3dType type);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
