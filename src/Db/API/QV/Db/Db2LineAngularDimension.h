// QVDb2LineAngularDimension: the angle between two lines, each given by its
// start and end point, with a point on the dimension arc. The measurement
// is what was stored; it is never computed.
#pragma once

#include <QV/Db/DbDimension.h>

class QVDb2LineAngularDimension : public QVDbDimension {
 public:
  QVDb2LineAngularDimension();
  explicit QVDb2LineAngularDimension(QVDbObjectImpl* impl);
  ~QVDb2LineAngularDimension() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The point of the current scale unless that scale's data is the default.
  QVGePoint3d arcPoint() const;
  QVDB::ErrorStatus setArcPoint(const QVGePoint3d& point);
  QVGePoint3d xLine1Start() const;
  QVDB::ErrorStatus setXLine1Start(const QVGePoint3d& point);
  QVGePoint3d xLine1End() const;
  QVDB::ErrorStatus setXLine1End(const QVGePoint3d& point);
  QVGePoint3d xLine2Start() const;
  QVDB::ErrorStatus setXLine2Start(const QVGePoint3d& point);
  QVGePoint3d xLine2End() const;
  QVDB::ErrorStatus setXLine2End(const QVGePoint3d& point);
  // The extension arc, kept in the entity's extended data.
  bool extArcOn() const;
  QVDB::ErrorStatus setExtArcOn(bool on);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
