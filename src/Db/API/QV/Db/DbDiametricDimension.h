// QVDbDiametricDimension: the diameter of a circle, between two chord
// points on opposite sides. Its leader length is filed but not offered, and
// it has no extension arc.
#pragma once

#include <QV/Db/DbDimension.h>

class QVDbDiametricDimension : public QVDbDimension {
 public:
  QVDbDiametricDimension();
  explicit QVDbDiametricDimension(QVDbObjectImpl* impl);
  ~QVDbDiametricDimension() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The points of the current scale unless that scale's data is the
  // default.
  QVGePoint3d chordPoint() const;
  QVDB::ErrorStatus setChordPoint(const QVGePoint3d& point);
  QVGePoint3d farChordPoint() const;
  QVDB::ErrorStatus setFarChordPoint(const QVGePoint3d& point);

  // Not implemented.
  double leaderLength() const;
  QVDB::ErrorStatus setLeaderLength(double length);
  double extArcStartAngle() const;
  QVDB::ErrorStatus setExtArcStartAngle(double angle);
  double extArcEndAngle() const;
  QVDB::ErrorStatus setExtArcEndAngle(double angle);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
