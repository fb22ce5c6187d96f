// QVDbHelix: the helix entity (HELIX), a spline whose NURBS data is the
// drawn geometry, with the helix parameters carried along. Nothing is
// computed from the parameters.
#pragma once

#include <QV/Db/DbSpline.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbHelix : public QVDbSpline {
 public:
  enum ConstrainType { kTurnHeight = 0, kTurns = 1, kHeight = 2 };

  QVDbHelix();
  explicit QVDbHelix(QVDbObjectImpl* impl);
  ~QVDbHelix() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus reverseCurve() override;
  virtual bool twist() const;
  virtual QVGePoint3d axisPoint() const;
  virtual QVGePoint3d startPoint() const;
  virtual QVGeVector3d axisVector() const;
  virtual double height() const;
  virtual double baseRadius() const;
  virtual double topRadius() const;
  virtual double turns() const;
  virtual double turnHeight() const;
  virtual double turnSlope() const;
  virtual double totalLength() const;
  virtual ConstrainType constrain() const;
  virtual QVDB::ErrorStatus setAxisPoint(const QVGePoint3d& point, bool moveStartPoint);
  virtual QVDB::ErrorStatus setStartPoint(const QVGePoint3d& point);
  virtual QVDB::ErrorStatus setAxisVector(const QVGeVector3d& vector);
  virtual QVDB::ErrorStatus setHeight(double height);
  virtual QVDB::ErrorStatus setBaseRadius(double radius);
  virtual QVDB::ErrorStatus setTopRadius(double radius);
  virtual QVDB::ErrorStatus setTurns(double turns);
  virtual QVDB::ErrorStatus setTurnHeight(double height);
  virtual QVDB::ErrorStatus setTwist(bool ccw);
  virtual QVDB::ErrorStatus setConstrain(ConstrainType constrain);
  QVDB::ErrorStatus createHelix();

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
