// QVDbViewportTableRecord: one tiled viewport: its place on the screen in
// the unit square, the view shown in it and the drafting aids of that view.
#pragma once

#include <QV/Db/DbAbstractViewTableRecord.h>

class QVDbViewportTableRecord : public QVDbAbstractViewTableRecord {
 public:
  QVDbViewportTableRecord();
  ~QVDbViewportTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVGePoint2d lowerLeftCorner() const;
  QVGePoint2d upperRightCorner() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
