// QVDbAlignedDimension: the distance between two extension line points,
// measured along the line that joins them.
#pragma once

#include <QV/Db/DbDimension.h>

class QVDbAlignedDimension : public QVDbDimension {
 public:
  QVDbAlignedDimension();
  explicit QVDbAlignedDimension(QVDbObjectImpl* impl);
  ~QVDbAlignedDimension() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVGePoint3d xLine1Point() const;
  QVGePoint3d xLine2Point() const;
  QVDB::ErrorStatus setXLine1Point(const QVGePoint3d& point);
  QVDB::ErrorStatus setXLine2Point(const QVGePoint3d& point);
  // The point of the current scale when the dimension is annotative.
  QVGePoint3d dimLinePoint() const;
  QVDB::ErrorStatus setDimLinePoint(const QVGePoint3d& point);
  // Radians.
  double oblique() const;
  QVDB::ErrorStatus setOblique(double angle);

  // Not implemented.
  bool jogSymbolOn() const;
  QVDB::ErrorStatus setJogSymbolOn(bool on);
  QVGePoint3d jogSymbolPosition() const;
  QVDB::ErrorStatus setJogSymbolPosition(const QVGePoint3d& point);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
