// QVDbLayoutManager: the layout operations of a drawing that are not bound to
// one layout. The host services make one through its class on first request.
#pragma once

#include <QV/Base/RxObject.h>

class QVDbLayoutManager : public QVRxObject {
 public:
  QVDbLayoutManager() = default;
  ~QVDbLayoutManager() override = default;

  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
