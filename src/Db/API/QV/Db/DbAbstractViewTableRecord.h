// QVDbAbstractViewTableRecord: the base of view and viewport records, which
// share one set of view parameters (centre, target, direction, size,
// clipping, lens, render settings, sun, UCS). The concrete records and the
// loaders set them; of the view only the direction has a setter here.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbAbstractViewTableRecord : public QVDbSymbolTableRecord {
 public:
  QVDbAbstractViewTableRecord();
  // Adopts `impl`, for the concrete records.
  explicit QVDbAbstractViewTableRecord(QVDbObjectImpl* impl);
  ~QVDbAbstractViewTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVGePoint2d centerPoint() const;
  double height() const;
  double width() const;
  double viewTwist() const;
  double lensLength() const;
  double frontClipDistance() const;
  double backClipDistance() const;
  QVGePoint3d target() const;
  // From the target towards the camera.
  QVGeVector3d viewDirection() const;
  // eInvalidInput for a zero vector.
  QVDB::ErrorStatus setViewDirection(const QVGeVector3d& direction);
  bool perspectiveEnabled() const;
  bool frontClipEnabled() const;
  bool backClipEnabled() const;
  bool frontClipAtEye() const;
  QVDbObjectId visualStyle() const;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
