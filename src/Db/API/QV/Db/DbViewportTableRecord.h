// QVDbViewportTableRecord: one tiled viewport: its place on the screen in
// the unit square, the view shown in it and the drafting aids of that view.
// Read-only: the loaders and the database set it.
#pragma once

#include <QV/Db/DbAbstractViewTableRecord.h>

class QVDbViewportTableRecord : public QVDbAbstractViewTableRecord {
 public:
  QVDbViewportTableRecord();
  ~QVDbViewportTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented: DXF input reaches the record through dxfIn.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;

  QVGePoint2d lowerLeftCorner() const;
  QVGePoint2d upperRightCorner() const;
  bool ucsFollowMode() const;
  unsigned short circleSides() const;
  bool fastZoomsEnabled() const;
  bool iconEnabled() const;
  bool iconAtOrigin() const;
  bool gridEnabled() const;
  bool snapEnabled() const;
  bool isometricSnapEnabled() const;
  QVGePoint2d gridIncrements() const;
  QVGePoint2d snapBase() const;
  QVGePoint2d snapIncrements() const;
  unsigned short snapPair() const;
  // Radians.
  double snapAngle() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
