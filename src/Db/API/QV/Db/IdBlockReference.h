// QVIdBlockReference: a block reference of a documentation view
// (ACIDBLOCKREFERENCE): the view's geometry as a block, bound to the
// paper-space viewport that shows it.
#pragma once

#include <QV/Db/DbBlockReference.h>

class QVIdBlockReferenceImpl;

class QVIdBlockReference : public QVDbBlockReference {
 public:
  QVIdBlockReference();
  // Adopts `impl`.
  explicit QVIdBlockReference(QVIdBlockReferenceImpl* impl);
  ~QVIdBlockReference() override;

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
