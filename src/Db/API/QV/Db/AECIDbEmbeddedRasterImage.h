// QVAECIDbEmbeddedRasterImage: a raster image (AECIDBEMBEDDEDRASTERIMAGE)
// that shows an embedded definition through the usual definition id.
#pragma once

#include <QV/Db/DbRasterImage.h>

class QVAECIDbEmbeddedRasterImage : public QVDbRasterImage {
 public:
  QVAECIDbEmbeddedRasterImage();
  ~QVAECIDbEmbeddedRasterImage() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
