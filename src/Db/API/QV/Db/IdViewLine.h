// QVIdViewLine: a line of a documentation view (ACIDVIEWLINE), bound to the
// paper-space viewport that shows it.
#pragma once

#include <QV/Db/DbLine.h>

class QVIdViewLineImpl;

class QVIdViewLine : public QVDbLine {
 public:
  QVIdViewLine();
  // Adopts `impl`.
  explicit QVIdViewLine(QVIdViewLineImpl* impl);
  ~QVIdViewLine() override;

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
