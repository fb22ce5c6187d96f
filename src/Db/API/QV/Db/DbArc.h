// QVDbArc: a counterclockwise circular arc (ARC), the circle of its centre,
// radius, normal and thickness cut from a start to an end angle. The angles
// are measured in the entity coordinate system of the normal from its X axis;
// the curve parameter is the angle, the distance the radius times the angle
// swept from the start.
#pragma once

#include <QV/Db/DbCurve.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbArc : public QVDbCurve {
 public:
  QVDbArc();
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbArc(QVDbObjectImpl* impl);
  // Not implemented, both.
  QVDbArc(const QVGePoint3d& center, double radius, double startAngle, double endAngle);
  QVDbArc(const QVGePoint3d& center, const QVGeVector3d& normal, double radius, double startAngle,
          double endAngle);
  ~QVDbArc() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool isPlanar() const override;
  // The rotation of the entity coordinate system of the normal, without
  // translation.
  QVDB::ErrorStatus getEcs(QVGeMatrix3d& ecs) const override;
  // eInvalidInput outside the parameter range (with 1e-10 of slack).
  QVDB::ErrorStatus getDistAtParam(double param, double& dist) const override;
  QVDB::ErrorStatus getStartParam(double& param) const override;
  // The end angle moved by whole turns into [start, start + 2 pi).
  QVDB::ErrorStatus getEndParam(double& param) const override;
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;

  double radius() const;
  QVDB::ErrorStatus setRadius(double radius);
  QVGePoint3d center() const;
  QVDB::ErrorStatus setCenter(const QVGePoint3d& center);
  QVGeVector3d normal() const;
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  double thickness() const;
  QVDB::ErrorStatus setThickness(double thickness);
  // As stored: files keep them unnormalised.
  double startAngle() const;
  double endAngle() const;
  // Normalised into [0, 2 pi] first.
  QVDB::ErrorStatus setStartAngle(double angle);
  QVDB::ErrorStatus setEndAngle(double angle);

  // Not implemented, both.
  double totalAngle() const;
  double length() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

// Moves `angle` into [0, 2 pi] (a negative whole turn gives 2 pi) and
// returns it.
double normalizeAngle(double& angle);
