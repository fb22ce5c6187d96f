// QVDbRasterImage: the picture of an image definition placed in the drawing
// (IMAGE): the insertion point at the picture's lower-left corner, one
// pixel's width and height vectors, the size in pixels, display options,
// brightness, contrast and fade, and an optional clip boundary in pixel
// coordinates (two points for a rectangle, a closed polygon otherwise),
// which may be inverted. It is a record to read and write: it draws only
// what a file stored for it, and neither transforms itself nor has extents.
//
// Pixel coordinates run from the picture's upper-left corner, x to the
// right and y down; the centre of pixel (i, j) is (i, j).
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbImage.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbRasterImage : public QVDbImage {
 public:
  enum ClipBoundaryType : int { kInvalid = 0, kRect = 1, kPoly = 2 };
  enum ImageDisplayOpt : int { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };

  QVDbRasterImage();
  // Adopts `impl`, which derived images make of their own kind.
  explicit QVDbRasterImage(QVDbObjectImpl* impl);
  ~QVDbRasterImage() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented: DXF input goes through dxfIn.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // Not implemented.
  QVGiSentScanLines* getScanLines(const QVGiRequestScanLines& request) const override;
  bool freeScanLines(QVGiSentScanLines* lines) const override;

  virtual const QVGePoint2dArray& clipBoundary() const;
  // Not implemented: filed only.
  virtual unsigned char brightness() const;
  virtual unsigned char contrast() const;
  virtual unsigned char fade() const;
  // The origin and the picture's edge vectors (a pixel's vectors times the
  // size).
  virtual void getOrientation(QVGePoint3d& origin, QVGeVector3d& u, QVGeVector3d& v) const;
  // Maps the pixel point (x, y, 0) into the drawing; always eOk.
  virtual QVDB::ErrorStatus getPixelToModelTransform(QVGeMatrix3d& transform) const;
  // Not implemented.
  virtual QVDB::ErrorStatus getVertices(QVGePoint3dArray& vertices) const;
  virtual QVDbObjectId imageDefId() const;
  // Not implemented.
  virtual QVGeVector2d imageSize(bool cached = false) const;
  virtual QVDbObjectId reactorId() const;
  virtual QVGeVector2d scale() const;
  // The image size becomes `size`, the boundary the whole picture of that
  // size, the clip not inverted; the clipped flag stays.
  virtual QVDB::ErrorStatus setClipBoundaryToWholeImage(QVGeVector2d& size);
  // As above with the size (0, 0).
  virtual QVDB::ErrorStatus setClipBoundaryToWholeImage();
  // Not implemented.
  virtual QVDB::ErrorStatus setBrightness(signed char value);
  virtual QVDB::ErrorStatus setContrast(signed char value);
  virtual QVDB::ErrorStatus setFade(signed char value);
  // A definition takes its size with it.
  virtual QVDB::ErrorStatus setImageDefId(QVDbObjectId id);
  // False, changing nothing, while the image is smaller than a pixel.
  virtual bool setOrientation(const QVGePoint3d& origin, const QVGeVector3d& u, const QVGeVector3d& v);
  // Not implemented.
  virtual void setReactorId(QVDbObjectId id);
  // Sets the option's bits, or clears them.
  virtual void setDisplayOpt(ImageDisplayOpt option, bool on);
  // Any of the option's bits set.
  virtual bool isSetDisplayOpt(ImageDisplayOpt option) const;
  // From the point count: 2 a rectangle, more a polygon, fewer none.
  virtual ClipBoundaryType clipBoundaryType() const;
  // Fewer than two points are refused with eInvalidInput. The points are
  // kept as given (a polygon closed by the caller) and the clip comes on.
  virtual QVDB::ErrorStatus setClipBoundary(ClipBoundaryType type, const QVGePoint2dArray& points);

  virtual bool isClipped() const;
  bool isClipInverted() const;
  void setClipInverted(bool inverted);

  // Not implemented.
  double width() const;
  double height() const;
  int imageWidth() const;
  int imageHeight() const;
  bool isImageShown() const;
  bool isImageTransparent() const;
  bool isShownClipped() const;
  QVGePoint3d position() const;
  double rotation() const;
  QVDB::ErrorStatus setWidth(double width);
  QVDB::ErrorStatus setHeight(double height);
  QVDB::ErrorStatus setImageTransparency(bool transparent);
  QVDB::ErrorStatus setRotation(double rotation);
  QVDB::ErrorStatus setShowClipped(bool shown);
  QVDB::ErrorStatus setShowImage(bool shown);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
