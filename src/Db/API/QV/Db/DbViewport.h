// QVDbViewport: a paper-space viewport, the window of a layout's sheet
// through which model space is shown. So far the viewport knows its layout,
// its number there and whether it is on; its view, its filing and its
// drawing come with the entity's own data.
#pragma once

#include <QV/Db/DbEntity.h>

class QVDbViewport : public QVDbEntity {
 public:
  QVDbViewport();
  // Adopts `impl`, for derived classes.
  explicit QVDbViewport(QVDbObjectImpl* impl);
  ~QVDbViewport() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not switched off, and numbered in its layout.
  bool isOn() const;
  QVDB::ErrorStatus setOn();
  QVDB::ErrorStatus setOff();

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
