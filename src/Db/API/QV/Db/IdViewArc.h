// QVIdViewArc: an arc of a documentation view (ACIDVIEWARC), bound to the
// paper-space viewport that shows it.
#pragma once

#include <QV/Db/DbArc.h>

class QVIdViewArcImpl;

class QVIdViewArc : public QVDbArc {
 public:
  QVIdViewArc();
  // Adopts `impl`.
  explicit QVIdViewArc(QVIdViewArcImpl* impl);
  ~QVIdViewArc() override;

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
