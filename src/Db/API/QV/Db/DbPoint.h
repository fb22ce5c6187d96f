// QVDbPoint: a point entity (POINT) at a world position, with a thickness, a
// normal and the angle of the X axis of the coordinate system it was placed
// in. The drawing's PDMODE and PDSIZE choose how it is shown: a bare point
// in a display, or, when proxy graphics are saved, a figure of a dot, plus,
// cross or tick, optionally in a circle and/or a square. Modes of 2 and up
// show nothing in a display: the world draw leaves them to the viewport
// draw, which draws nothing.
#pragma once

#include <QV/Db/DbEntity.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbPoint : public QVDbEntity {
 public:
  QVDbPoint();
  ~QVDbPoint() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  void subViewportDraw(QVGiViewportDraw* draw) override;
  // Always true.
  bool isPlanar() const override;

  QVGePoint3d position() const;
  QVDB::ErrorStatus setPosition(const QVGePoint3d& position);
  // Radians.
  double ecsRotation() const;
  QVDB::ErrorStatus setEcsRotation(double angle);
  QVGeVector3d normal() const;
  // Stored as given, not normalised.
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  double thickness() const;
  QVDB::ErrorStatus setThickness(double thickness);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
