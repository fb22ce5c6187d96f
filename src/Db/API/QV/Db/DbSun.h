// QVDbSun: the sun light of a viewport: whether it is on, its colour and
// intensity, its shadows, a date and time of day and a daylight-savings
// flag. A viewport refers to it by id; the loaders fill it, and it has no
// accessors of its own.
#pragma once

#include <QV/Db/DbObject.h>

class QVDbSun : public QVDbObject {
 public:
  // Off, intensity 1, white, shadows on (type 2, map 256, softness 1),
  // 21 September 2011 at 15:00.
  QVDbSun();
  // Adopts `impl`.
  explicit QVDbSun(QVDbObjectImpl* impl);
  ~QVDbSun() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
