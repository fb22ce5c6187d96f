// QVDbGeoMap: the geographic map image (GEOMAPIMAGE) of geolocated
// drawings. Only the class is here: its own operations and its filing throw
// logic_error "The method <name> is not implemented.", and start-up does not
// register it, so its records stay as the readers keep records of a class
// they lack. What it keeps of the raster image works.
#pragma once

#include <QV/Db/DbRasterImage.h>

class QVDbGeoMap : public QVDbRasterImage {
 public:
  QVDbGeoMap();
  ~QVDbGeoMap() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  QVGiSentScanLines* getScanLines(const QVGiRequestScanLines& request) const override;
  bool freeScanLines(QVGiSentScanLines* lines) const override;
  const QVGePoint2dArray& clipBoundary() const override;
  unsigned char brightness() const override;
  unsigned char contrast() const override;
  unsigned char fade() const override;
  void getOrientation(QVGePoint3d& origin, QVGeVector3d& u, QVGeVector3d& v) const override;
  QVDB::ErrorStatus getVertices(QVGePoint3dArray& vertices) const override;
  QVDbObjectId imageDefId() const override;
  QVGeVector2d imageSize(bool cached = false) const override;
  QVDB::ErrorStatus setBrightness(signed char value) override;
  QVDB::ErrorStatus setContrast(signed char value) override;
  QVDB::ErrorStatus setFade(signed char value) override;

  QVGePoint3d bottomLeftPt() const;
  double height() const;
  double width() const;
  QVGePoint3d imageBottomLeftPt() const;
  double imageHeight() const;
  double imageWidth() const;
  QVDB::ErrorStatus getImageVertices(QVGePoint3dArray& vertices) const;
  bool isOutOfDate() const;
  signed char LOD() const;
  bool updateMapImage(bool reset = false);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
