// QVDbOleFrame: the old form of an OLE object placed in a drawing
// (OLEFRAME). The engine understands nothing of it beyond the common entity
// data; the rest of its DWG record is kept as it was read and written back.
#pragma once

#include <QV/Db/DbFrame.h>

class QVDbOleFrame : public QVDbFrame {
 public:
  QVDbOleFrame();
  // Adopts `impl`, which the current form makes of its own kind.
  explicit QVDbOleFrame(QVDbObjectImpl* impl);
  ~QVDbOleFrame() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
