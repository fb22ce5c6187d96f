// QVDbFace: the 3D face (3DFACE), a triangle or quadrilateral of four world
// corners (a triangle repeats its third corner), with one bit per edge that
// hides it. It draws as a 2 x 2 mesh. Corner and edge indexes run from 0 to
// 3; any higher index throws logic_error "invalid index > 3" and changes
// nothing.
#pragma once

#include <QV/Db/DbEntity.h>
#include <QV/Ge/GePoint3d.h>

class QVDbFace : public QVDbEntity {
 public:
  QVDbFace();
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbFace(QVDbObjectImpl* impl);
  ~QVDbFace() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // False: a face has no plane of its own, not even a flat one.
  bool isPlanar() const override;

  QVDB::ErrorStatus getVertexAt(unsigned short index, QVGePoint3d& point) const;
  QVDB::ErrorStatus setVertexAt(unsigned short index, const QVGePoint3d& point);
  // Edge i runs from corner i to corner i + 1 (the last back to the first).
  QVDB::ErrorStatus isEdgeVisibleAt(unsigned short index, bool& visible) const;
  QVDB::ErrorStatus makeEdgeVisibleAt(unsigned short index);
  QVDB::ErrorStatus makeEdgeInvisibleAt(unsigned short index);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
