// QVDbImage: the abstract base of image entities. It cannot be made through
// the class registry; its scan-line operations are not implemented.
#pragma once

#include <QV/Db/DbEntity.h>

class QVGiRequestScanLines;
class QVGiSentScanLines;

class QVDbImage : public QVDbEntity {
 public:
  QVDbImage();
  // Adopts `impl`, which derived images make of their own kind.
  explicit QVDbImage(QVDbObjectImpl* impl);
  ~QVDbImage() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  virtual QVGiSentScanLines* getScanLines(const QVGiRequestScanLines& request) const = 0;
  virtual bool freeScanLines(QVGiSentScanLines* lines) const = 0;

  static QVRxClass* desc();
  // Throws runtime_error: an abstract image cannot be made.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
