// OdDbRasterImage: the facade's wrapper of the engine's QVDbRasterImage.
#pragma once

#include <QV/Db/DbRasterImage.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdDbRasterImage : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbRasterImage, OdDbEntity)

 public:
  // The engine's numbering.
  enum ImageDisplayOpt : int {
    kShow = QVDbRasterImage::kShow,
    kShowUnAligned = QVDbRasterImage::kShowUnAligned,
    kClip = QVDbRasterImage::kClip,
    kTransparent = QVDbRasterImage::kTransparent,
  };
  enum ClipBoundaryType : int {
    kInvalid = QVDbRasterImage::kInvalid,
    kRect = QVDbRasterImage::kRect,
    kPoly = QVDbRasterImage::kPoly,
  };

  // Origin, u vector, v vector.
  virtual void getOrientation(QVGePoint3d& origin, QVGeVector3d& u, QVGeVector3d& v) const;
  virtual bool isSetDisplayOpt(ImageDisplayOpt option) const;
  // A copy of the engine's clip points.
  virtual QVGePoint2dArray clipBoundary() const;
  // Think required when the engine fails.
  virtual QVGeMatrix3d getPixelToModelTransform() const;
  virtual OdDbObjectId imageDefId() const;
  virtual void setDisplayOpt(ImageDisplayOpt option, bool on);
  // The engine's status numbers; the engine answers setOrientation with a flag.
  virtual int setImageDefId(OdDbObjectId id);
  virtual bool setOrientation(const QVGePoint3d& origin, const QVGeVector3d& u, const QVGeVector3d& v);
  virtual int setClipBoundaryToWholeImage(const QVGeVector2d& size);

  ClipBoundaryType clipBoundaryType() const;
  bool isClipped() const;
};

using OdDbRasterImagePtr = OdSmartPtr<OdDbRasterImage>;
