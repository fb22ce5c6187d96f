// QVDbRadialDimensionLarge: a jogged radius dimension, whose dimension line
// starts at an override centre and bends at a jog point. Chiefly carried
// through reading, writing and dumping: most accessors are not implemented.
#pragma once

#include <QV/Db/DbDimension.h>

class QVDbRadialDimensionLarge : public QVDbDimension {
 public:
  QVDbRadialDimensionLarge();
  explicit QVDbRadialDimensionLarge(QVDbObjectImpl* impl);
  // Not implemented: it throws once the object is built.
  QVDbRadialDimensionLarge(const QVGePoint3d& center, const QVGePoint3d& chordPoint,
                           const QVGePoint3d& overrideCenter, const QVGePoint3d& jogPoint, double jogAngle,
                           const wchar_t* text, QVDbObjectId style);
  ~QVDbRadialDimensionLarge() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Also into the current scale's data when it is of this kind.
  QVDB::ErrorStatus setChordPoint(const QVGePoint3d& point);
  QVDB::ErrorStatus setJogPoint(const QVGePoint3d& point);
  QVDB::ErrorStatus setOverrideCenter(const QVGePoint3d& point);

  // Not implemented.
  QVGePoint3d center() const;
  QVDB::ErrorStatus setCenter(const QVGePoint3d& center);
  QVGePoint3d chordPoint() const;
  QVGePoint3d overrideCenter() const;
  QVGePoint3d jogPoint() const;
  double jogAngle() const;
  QVDB::ErrorStatus setJogAngle(double angle);
  double extArcStartAngle() const;
  QVDB::ErrorStatus setExtArcStartAngle(double angle);
  double extArcEndAngle() const;
  QVDB::ErrorStatus setExtArcEndAngle(double angle);
  QVDB::ErrorStatus setOverrideCenterPP(const QVGePoint3d& point);
  QVDB::ErrorStatus setTextPositionPP(const QVGePoint3d& point);
  QVDB::ErrorStatus setJogPointPP(const QVGePoint3d& point);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
