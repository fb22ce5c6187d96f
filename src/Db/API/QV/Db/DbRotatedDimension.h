// QVDbRotatedDimension: the two extension line points projected onto the
// direction of a rotation angle (horizontal, vertical or any other).
#pragma once

#include <QV/Db/DbDimension.h>

class QVDbRotatedDimension : public QVDbDimension {
 public:
  QVDbRotatedDimension();
  explicit QVDbRotatedDimension(QVDbObjectImpl* impl);
  // Not implemented.
  QVDbRotatedDimension(double rotation, const QVGePoint3d& xLine1Point, const QVGePoint3d& xLine2Point,
                       const QVGePoint3d& dimLinePoint, const wchar_t* text, QVDbObjectId style);
  ~QVDbRotatedDimension() override;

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
  double rotation() const;
  QVDB::ErrorStatus setRotation(double angle);

  // Not implemented.
  QVDB::ErrorStatus setOblique(double angle);
  bool jogSymbolOn() const;
  QVDB::ErrorStatus setJogSymbolOn(bool on);
  QVGePoint3d jogSymbolPosition() const;
  QVDB::ErrorStatus setJogSymbolPosition(const QVGePoint3d& point);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
