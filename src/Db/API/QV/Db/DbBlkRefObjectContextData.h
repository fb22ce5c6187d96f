// The placement of an annotative block reference and of an annotative
// tolerance frame for one annotation scale: the reference's position in its
// plane, rotation and scale factors; the frame's location and horizontal
// direction.
#pragma once

#include <QV/Db/DbObjectContextData.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector3d.h>

class QVGeMatrix3d;

class QVDbBlkRefObjectContextData : public QVDbAnnotScaleObjectContextData {
 public:
  // At the origin, no rotation, scale factors 1.
  QVDbBlkRefObjectContextData();
  explicit QVDbBlkRefObjectContextData(QVDbObjectImpl* impl);
  ~QVDbBlkRefObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // In the reference's plane (its object coordinate system).
  virtual QVGePoint3d positionInEcs() const;
  virtual double rotation() const;
  virtual QVGeScale3d scaleFactors() const;
  virtual void setPositionInEcs(const QVGePoint3d& position);
  virtual void setRotation(double rotation);
  virtual void setScaleFactors(const QVGeScale3d& scale);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbFcfObjectContextData : public QVDbAnnotScaleObjectContextData {
 public:
  // At the origin, with a zero horizontal direction.
  QVDbFcfObjectContextData();
  explicit QVDbFcfObjectContextData(QVDbObjectImpl* impl);
  ~QVDbFcfObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  virtual QVGeVector3d horizontal() const;
  virtual QVGePoint3d location() const;
  virtual void setHorizontal(const QVGeVector3d& horizontal);
  virtual void setLocation(const QVGePoint3d& location);

  // Moves the location; a mirroring matrix (negative determinant) negates
  // the horizontal direction instead of transforming it.
  void transformBy(const QVGeMatrix3d& transform);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
