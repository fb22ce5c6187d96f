// QVDbXline: the construction line (XLINE), infinite both ways: a base point
// and a direction, the same two values the ray keeps. setUnitDir makes the
// direction unit length; files keep it as it was written. It has no length,
// no end points and no extents, and no transformation of its own.
#pragma once

#include <QV/Db/DbCurve.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbXline : public QVDbCurve {
 public:
  QVDbXline();
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbXline(QVDbObjectImpl* impl);
  ~QVDbXline() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented.
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getOffsetCurvesGivenPlaneNormal(const QVGeVector3d& normal, double distance,
                                                    QVArray<QVRxObject*>& curves) const override;

  QVGePoint3d basePoint() const;
  QVGeVector3d unitDir() const;
  void setBasePoint(const QVGePoint3d& point);
  // The vector divided by its length; a vector not longer than the global
  // tolerance is stored as it is.
  void setUnitDir(const QVGeVector3d& direction);
  // Not implemented.
  QVGePoint3d secondPoint() const;
  void setSecondPoint(const QVGePoint3d& point);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
