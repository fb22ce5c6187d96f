// QVDb3PointAngularDimension: the angle at a vertex between two points, with
// a point on the dimension arc. The measurement is what was stored; it is
// never computed.
#pragma once

#include <QV/Db/DbDimension.h>

class QVDb3PointAngularDimension : public QVDbDimension {
 public:
  QVDb3PointAngularDimension();
  explicit QVDb3PointAngularDimension(QVDbObjectImpl* impl);
  ~QVDb3PointAngularDimension() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The point of the current scale unless that scale's data is the default.
  QVGePoint3d arcPoint() const;
  QVDB::ErrorStatus setArcPoint(const QVGePoint3d& point);
  QVGePoint3d centerPoint() const;
  QVDB::ErrorStatus setCenterPoint(const QVGePoint3d& point);
  QVGePoint3d xLine1Point() const;
  QVDB::ErrorStatus setXLine1Point(const QVGePoint3d& point);
  QVGePoint3d xLine2Point() const;
  QVDB::ErrorStatus setXLine2Point(const QVGePoint3d& point);
  // The extension arc, kept in the entity's extended data.
  bool extArcOn() const;
  QVDB::ErrorStatus setExtArcOn(bool on);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
