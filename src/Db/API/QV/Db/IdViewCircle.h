// QVIdViewCircle: a circle of a documentation view (ACIDVIEWCIRCLE), bound
// to the paper-space viewport that shows it.
#pragma once

#include <QV/Db/DbCircle.h>

class QVIdViewCircleImpl;

class QVIdViewCircle : public QVDbCircle {
 public:
  QVIdViewCircle();
  // Adopts `impl`.
  explicit QVIdViewCircle(QVIdViewCircleImpl* impl);
  ~QVIdViewCircle() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The viewport entity that shows it; not checked when set.
  QVDbObjectId vportId() const;
  void setVportId(QVDbObjectId id);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
