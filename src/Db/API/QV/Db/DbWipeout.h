// QVDbWipeout: a raster image without an image (WIPEOUT): its boundary is
// drawn as a polygon filled with the background colour, hiding what lies
// below, with a frame in the entity's colour that WIPEOUTFRAME shows (1),
// shows on screen only (2) or hides (0). It keeps and files what a raster
// image keeps.
#pragma once

#include <QV/Db/DbRasterImage.h>

class QVDbWipeout : public QVDbRasterImage {
 public:
  QVDbWipeout();
  // Adopts `impl`.
  explicit QVDbWipeout(QVDbObjectImpl* impl);
  ~QVDbWipeout() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  QVGiSentScanLines* getScanLines(const QVGiRequestScanLines& request) const override;
  unsigned char brightness() const override;
  unsigned char contrast() const override;
  unsigned char fade() const override;
  QVGeVector2d imageSize(bool cached = false) const override;
  QVGeVector2d scale() const override;
  QVDB::ErrorStatus setBrightness(signed char value) override;
  QVDB::ErrorStatus setContrast(signed char value) override;
  QVDB::ErrorStatus setFade(signed char value) override;
  bool isClipped() const override;
  QVDB::ErrorStatus append(QVDbObjectId& id);
  QVDB::ErrorStatus createImageDefinition();
  QVDB::ErrorStatus fitPointsToImage(QVGePoint2dArray& points, QVGePoint2d& minPoint, double& scale);
  bool frame() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
