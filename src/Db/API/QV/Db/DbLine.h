// QVDbLine: the straight segment between a start and an end point in world
// coordinates (LINE), with an extrusion direction and a thickness. Its
// implementation holds and files the data; explode operations of other
// entities and the converters make lines too.
#pragma once

#include <QV/Db/DbCurve.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbLine : public QVDbCurve {
 public:
  QVDbLine();
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbLine(QVDbObjectImpl* impl);
  QVDbLine(const QVGePoint3d& start, const QVGePoint3d& end);
  ~QVDbLine() override;

  // A new line through the class's pseudo-constructor; null when the class
  // is not registered or makes no line.
  static QVDbLine* createObject();

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool isPlanar() const override;
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;
  // Not implemented.
  QVDB::ErrorStatus getOffsetCurvesGivenPlaneNormal(const QVGeVector3d& normal, double distance,
                                                    QVArray<QVRxObject*>& curves) const override;

  QVGePoint3d startPoint() const;
  QVGePoint3d endPoint() const;
  QVDB::ErrorStatus setStartPoint(const QVGePoint3d& point);
  QVDB::ErrorStatus setEndPoint(const QVGePoint3d& point);
  double thickness() const;
  QVDB::ErrorStatus setThickness(double thickness);
  QVGeVector3d normal() const;
  // Stored as given: neither normalised nor checked.
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
