// QVDbEllipse: a full ellipse or an elliptical arc in space (ELLIPSE): a
// centre, a major axis vector, the ratio of the minor to the major radius, a
// normal and a start and end parameter. The point at parameter t is
// center + majorAxis * cos t + minorAxis * sin t, the minor axis running along
// normal x majorAxis. Circles and arcs become ellipses in transformed copies
// they cannot follow themselves.
#pragma once

#include <QV/Db/DbCurve.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbEllipse : public QVDbCurve {
 public:
  // The full unit circle around the origin in the XY plane.
  QVDbEllipse();
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbEllipse(QVDbObjectImpl* impl);
  // Not implemented.
  QVDbEllipse(const QVGePoint3d& center, const QVGeVector3d& unitNormal, const QVGeVector3d& majorAxis,
              double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
  ~QVDbEllipse() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool isPlanar() const override;
  QVDB::ErrorStatus getStartParam(double& param) const override;
  QVDB::ErrorStatus getEndParam(double& param) const override;
  // True when the parameters span one whole turn (within 1e-10).
  bool isClosed() const override;
  // Not implemented, both.
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;

  QVGePoint3d center() const;
  // majorAxis x minorAxis.
  QVGeVector3d normal() const;
  QVGeVector3d majorAxis() const;
  QVGeVector3d minorAxis() const;
  double radiusRatio() const;
  // The angles are the geometric angles of the end points from the major
  // axis about the normal.
  QVDB::ErrorStatus get(QVGePoint3d& center, QVGeVector3d& unitNormal, QVGeVector3d& majorAxis,
                        double& radiusRatio, double& startAngle, double& endAngle) const;
  // eInvalidInput, nothing changed, for a ratio outside [1e-7, 1.0000000001],
  // a normal or major axis shorter than 1e-6, a major axis not perpendicular
  // to the normal, or a value that is not a finite number. Equal angles make
  // a full ellipse.
  QVDB::ErrorStatus set(const QVGePoint3d& center, const QVGeVector3d& unitNormal, const QVGeVector3d& majorAxis,
                        double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
  // eDegenerateGeometry, nothing changed, when the parameter meets the other
  // end (within 1e-7); else moved by whole turns to lie within a turn of
  // the start, after it.
  QVDB::ErrorStatus setStartParam(double param);
  QVDB::ErrorStatus setEndParam(double param);

  // Not implemented, each of them.
  bool isNull() const;
  double majorRadius() const;
  double minorRadius() const;
  double startAngle() const;
  double endAngle() const;
  double paramAtAngle(double angle) const;
  double angleAtParam(double param) const;
  QVDB::ErrorStatus setMajorRadius(double radius);
  QVDB::ErrorStatus setMinorRadius(double radius);
  QVDB::ErrorStatus setRadiusRatio(double ratio);
  QVDB::ErrorStatus setStartAngle(double angle);
  QVDB::ErrorStatus setEndAngle(double angle);
  QVDB::ErrorStatus setCenter(const QVGePoint3d& center);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
