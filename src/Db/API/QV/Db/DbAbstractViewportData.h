// QVDbAbstractViewportData: what the hatch code asks of a viewport: its
// coordinate system and elevation, here always the world's.
#pragma once

#include <QV/Base/RxObject.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbAbstractViewportData : public QVRxObject {
 public:
  ~QVDbAbstractViewportData() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The world system, whatever the viewport; false, which callers ignore.
  bool getUcs(const QVRxObject* viewport, QVGePoint3d& origin, QVGeVector3d& xAxis, QVGeVector3d& yAxis) const;
  double elevation(const QVRxObject* viewport) const;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
