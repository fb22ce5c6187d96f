// QVIdViewEllipse: an ellipse of a documentation view (ACIDVIEWELLIPSE),
// bound to the paper-space viewport that shows it.
#pragma once

#include <QV/Db/DbEllipse.h>

class QVIdViewEllipseImpl;

class QVIdViewEllipse : public QVDbEllipse {
 public:
  QVIdViewEllipse();
  // Adopts `impl`.
  explicit QVIdViewEllipse(QVIdViewEllipseImpl* impl);
  ~QVIdViewEllipse() override;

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
