// QVDbSequenceEnd: the SEQEND entity that closes the owned entities of a
// POLYLINE (its vertices) or of a block reference (its attributes). It
// carries nothing but the common entity data.
#pragma once

#include <QV/Db/DbEntity.h>

class QVDbSequenceEnd : public QVDbEntity {
 public:
  QVDbSequenceEnd();
  ~QVDbSequenceEnd() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
