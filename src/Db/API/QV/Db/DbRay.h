// QVDbRay: the half-infinite line from a base point along a direction (RAY).
// The direction is kept as it is given or read, not made unit length. The
// construction line builds on the ray's data.
#pragma once

#include <QV/Db/DbCurve.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbRay : public QVDbCurve {
 public:
  QVDbRay();
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbRay(QVDbObjectImpl* impl);
  ~QVDbRay() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented: a ray has no end, and its start is not asked for.
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;

  QVGePoint3d basePoint() const;
  QVGeVector3d unitDir() const;
  void setBasePoint(const QVGePoint3d& point);
  // Stored as given.
  void setUnitDir(const QVGeVector3d& direction);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
