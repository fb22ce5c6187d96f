// QVDbPolyFaceMeshVertex: a point vertex of a polyface mesh: one world
// point and the flags byte of a 3D polyline vertex (files give 192, a point
// vertex of a polyface mesh). Its mesh draws it.
#pragma once

#include <QV/Db/DbVertex.h>
#include <QV/Ge/GePoint3d.h>

class QVDbPolyFaceMeshVertex : public QVDbVertex {
 public:
  QVDbPolyFaceMeshVertex();
  explicit QVDbPolyFaceMeshVertex(QVDbObjectImpl* impl);
  ~QVDbPolyFaceMeshVertex() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVGePoint3d position() const;
  // Not implemented.
  QVDB::ErrorStatus setPosition(const QVGePoint3d& position);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
