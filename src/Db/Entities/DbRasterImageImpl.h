// QVDbRasterImageImpl: the fields of a raster image in filing order, its
// geometry (the pixel-to-model matrix, the boundary in the drawing) and its
// DWG, DXF and XML forms, which the wipeout and the embedded raster image
// share under their own names.
#pragma once

#include <QV/Base/DbHardOwnershipId.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbRasterImage.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>

#include <cstdint>

#include "Entities/DbImageImpl.h"

class QVDbRasterImageImpl : public QVDbImageImpl {
 public:
  QVDbRasterImageImpl();
  ~QVDbRasterImageImpl() override;

  static QVDbRasterImageImpl* getImpl(const QVDbRasterImage* image);

  virtual void setDisplayOpt(QVDbRasterImage::ImageDisplayOpt option, bool on);
  virtual QVDB::ErrorStatus setClipBoundary(QVDbRasterImage::ClipBoundaryType type, const QVGePoint2dArray& points);
  virtual bool setOrientation(const QVGePoint3d& origin, const QVGeVector3d& u, const QVGeVector3d& v);
  virtual QVDB::ErrorStatus setImageDefId(const QVDbObjectId& id);
  virtual QVDbObjectId imageDefId() const { return m_imageDefId; }
  // With `cached` false the size is refreshed from the definition first.
  virtual QVGeVector2d imageSize(bool cached);
  virtual QVDB::ErrorStatus setClipBoundaryToWholeImage(const QVGeVector2d& size);

  // A newly made image without a boundary is clipped to its whole picture.
  QVDB::ErrorStatus subClose() override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A record without the "AcDbRasterImage" marker keeps the image.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // An older file keeps an inverted clip in the round-trip record; a later
  // load takes it back.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // The groups after the entity's under the subclass marker `subclass`.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer, const QVDB::String& subclass) const;
  // The items after the entity's under the subclass marker `xmlName`.
  void WriteXmlDump(IQVXmlDBFiler& filer, const QVDB::String& xmlName);
  // The raster fields of a DWG record, after the entity's.
  QVDB::ErrorStatus dwgInRasterFields(QVDbDwgFiler* filer);
  void dwgOutRasterFields(QVDbDwgFiler* filer) const;
  // The groups of the raster fields up to the end of a subclass.
  void dxfInRasterGroups(QVDbDxfFiler* filer);

  QVGeMatrix3d getPixelToModelTransform() const;
  // The boundary in force, or the picture's frame, in the drawing, closed.
  // `image` answers the display options (the image's own without one).
  QVDB::ErrorStatus getVertices(const QVDbRasterImage* image, QVGePoint3dArray& vertices, bool flag) const;
  QVDbRasterImage::ClipBoundaryType getClipBoundaryType() const;

  std::int32_t m_classVersion = 0;
  QVGeVector2d m_size{0.0, 0.0};
  QVGePoint3d m_position{0.0, 0.0, 0.0};
  QVGeVector3d m_u{1.0, 0.0, 0.0};
  QVGeVector3d m_v{0.0, 1.0, 0.0};
  QVDbObjectId m_imageDefId;
  QVDbHardOwnershipId m_reactorId;
  QVGePoint2dArray m_clipBoundary;
  std::uint8_t m_brightness = 50;
  std::uint8_t m_contrast = 50;
  std::uint8_t m_fade = 0;
  bool m_clipInverted = false;
  std::uint8_t m_displayOptions = QVDbRasterImage::kShow | QVDbRasterImage::kShowUnAligned;
  bool m_clipped = false;
};

// The corners of a polygon without its closing point: the readers close a
// polygon again, so only a last point that repeats the first is left out,
// and no corner of an open polygon is lost.
unsigned polygonCorners(const QVGePoint2dArray& points);
// The kind of a boundary from its point count.
QVDbRasterImage::ClipBoundaryType clipBoundaryType(const QVGePoint2dArray& points);
