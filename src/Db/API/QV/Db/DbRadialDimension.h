// QVDbRadialDimension: the radius of a circle or an arc, from its centre to
// a chord point, with a leader length and an optional extension arc.
#pragma once

#include <QV/Db/DbDimension.h>

class QVDbRadialDimension : public QVDbDimension {
 public:
  QVDbRadialDimension();
  explicit QVDbRadialDimension(QVDbObjectImpl* impl);
  ~QVDbRadialDimension() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented.
  QVDB::ErrorStatus subGetClassID(void* classId) const override;

  QVGePoint3d center() const;
  QVDB::ErrorStatus setCenter(const QVGePoint3d& center);
  // The point of the current scale's radius data when there is one, the
  // default scale's included.
  QVGePoint3d chordPoint() const;
  QVDB::ErrorStatus setChordPoint(const QVGePoint3d& point);
  double leaderLength() const;
  QVDB::ErrorStatus setLeaderLength(double length);
  // The extension arc, kept in the entity's extended data; radians.
  bool extArcOn() const;
  double extArcStartAngle() const;
  QVDB::ErrorStatus setExtArcStartAngle(double angle);
  double extArcEndAngle() const;
  QVDB::ErrorStatus setExtArcEndAngle(double angle);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
