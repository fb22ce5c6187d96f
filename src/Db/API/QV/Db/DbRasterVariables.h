// QVDbRasterVariables: the drawing's one raster variables object (
// RASTERVARIABLES), kept under "ACAD_IMAGE_VARS" of the named-objects
// dictionary: how image frames show, the image quality and the unit for
// images. The values are only set and filed.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/OpenMode.h>
#include <QV/Db/DbObject.h>
#include <QV/Gi/GiRasterImage.h>

class QVDbRasterVariables : public QVDbObject {
 public:
  enum FrameSettings : int { kImageFrameInvalid = -1, kImageFrameOff = 0, kImageFrameAbove = 1, kImageFrameBelow = 2 };
  enum ImageQuality : int { kImageQualityInvalid = -1, kImageQualityDraft = 0, kImageQualityHigh = 1 };

  QVDbRasterVariables();
  // Adopts `impl`.
  explicit QVDbRasterVariables(QVDbObjectImpl* impl);
  ~QVDbRasterVariables() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // kImageFrameInvalid is refused with eInvalidInput; any other value is
  // stored.
  virtual QVDB::ErrorStatus setImageFrame(FrameSettings frame);
  virtual QVDB::ErrorStatus setImageQuality(ImageQuality quality);
  virtual QVDB::ErrorStatus setUserScale(QVGiRasterImage::Units units);

  // The drawing's raster variables opened in `mode`, made from its INSUNITS
  // when missing. Without a database the working database of the host
  // services; null without either.
  static QVDbRasterVariables* openRasterVariables(QVDB::OpenMode mode, QVDbDatabase* database = nullptr);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
