// The geometry of a leader for one annotation scale: its vertices, x
// direction, the side of its hook line and the offsets that tie its last
// vertex to its annotation. Users work on the implementation
// (QVDbLeaderObjectContextDataImpl), which a leader also embeds for its own
// geometry.
#pragma once

#include <QV/Db/DbObjectContextData.h>

class QVDbLeaderObjectContextData : public QVDbAnnotScaleObjectContextData {
 public:
  // No vertices, zero directions and offsets, the hook line against the x
  // direction.
  QVDbLeaderObjectContextData();
  explicit QVDbLeaderObjectContextData(QVDbObjectImpl* impl);
  ~QVDbLeaderObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
