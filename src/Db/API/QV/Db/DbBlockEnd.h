// QVDbBlockEnd: the marker entity that closes a block's entities; it carries
// nothing but the common entity data.
#pragma once

#include <QV/Db/DbEntity.h>

class QVDbBlockEnd : public QVDbEntity {
 public:
  QVDbBlockEnd();
  ~QVDbBlockEnd() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
