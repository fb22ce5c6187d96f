// QVDbCircle: a full circle (CIRCLE) of a radius around a centre, in the
// plane of its normal, with an optional thickness along the normal. The
// centre is kept in world coordinates; files hold it in the entity
// coordinate system of the normal. A transformed copy that the circle cannot
// follow (a non-uniform scale) becomes an ellipse.
#pragma once

#include <QV/Db/DbCurve.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbCircle : public QVDbCurve {
 public:
  QVDbCircle();
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbCircle(QVDbObjectImpl* impl);
  // Not implemented.
  QVDbCircle(const QVGePoint3d& center, const QVGeVector3d& normal, double radius);
  ~QVDbCircle() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool isPlanar() const override;
  // Not implemented: a circle has no parameters of its own.
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;

  double radius() const;
  // Stored as given.
  QVDB::ErrorStatus setRadius(double radius);
  QVGePoint3d center() const;
  QVDB::ErrorStatus setCenter(const QVGePoint3d& center);
  QVGeVector3d normal() const;
  // Stored as given: not normalised.
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  double thickness() const;

  // Not implemented, each of them.
  QVDB::ErrorStatus setThickness(double thickness);
  double circumference() const;
  QVDB::ErrorStatus setCircumference(double circumference);
  double diameter() const;
  QVDB::ErrorStatus setDiameter(double diameter);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
