// QVDbFrame: the abstract base of the OLE frame entities. It adds nothing
// to the entity but its class, and the class registry cannot make one.
#pragma once

#include <QV/Db/DbEntity.h>

class QVDbFrame : public QVDbEntity {
 public:
  QVDbFrame();
  // Adopts `impl`, which the OLE frames make of their own kind.
  explicit QVDbFrame(QVDbObjectImpl* impl);
  ~QVDbFrame() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  // Throws runtime_error: a frame is made only as part of an OLE frame.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
