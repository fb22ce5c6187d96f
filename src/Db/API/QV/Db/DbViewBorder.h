// QVDbViewBorder: the border of a drawing view made from a 3D model
// (DRAWINGVIEW). Only the common entity data are kept and filed; its own
// data are neither read nor written, and its accessors are not
// implemented.
#pragma once

#include <QV/Db/DbEntity.h>
#include <QV/Ge/GePoint3d.h>

class QVDbViewBorder : public QVDbEntity {
 public:
  QVDbViewBorder();
  ~QVDbViewBorder() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  double height() const;
  QVGePoint3d insertionPoint() const;
  bool isFirstAngleProjection() const;
  double rotationAngle() const;
  double scale() const;
  unsigned shadedDPI() const;
  QVDbObjectId viewportId() const;
  double width() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
