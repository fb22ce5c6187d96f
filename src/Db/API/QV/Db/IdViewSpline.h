// QVIdViewSpline: a spline of a documentation view (ACIDVIEWSPLINE), bound
// to the paper-space viewport that shows it.
#pragma once

#include <QV/Db/DbSpline.h>

class QVIdViewSplineImpl;

class QVIdViewSpline : public QVDbSpline {
 public:
  QVIdViewSpline();
  // Adopts `impl`.
  explicit QVIdViewSpline(QVIdViewSplineImpl* impl);
  ~QVIdViewSpline() override;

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
