// QVDbViewRepBlockReference: the block reference of a drawing view's
// representation (ACDBVIEWREPBLOCKREFERENCE): a block reference in every
// filing and drawing operation, under a class of its own.
#pragma once

#include <QV/Db/DbBlockReference.h>

class QVDbViewRepBlockReference : public QVDbBlockReference {
 public:
  QVDbViewRepBlockReference();
  ~QVDbViewRepBlockReference() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  QVDbObjectId ownerViewportId() const;
  QVDB::ErrorStatus setOwnerViewportId(const QVDbObjectId& id);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
