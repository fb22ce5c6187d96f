#include <QV/Wrapper/OdDbRasterImage.h>

#include <QV/Db/DbRasterImage.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbRasterImage, QVDbRasterImage)

namespace {

QVDbRasterImage* engineOf(const OdDbRasterImage* image) {
  return facade::engineAs<QVDbRasterImage>(image->engineObject());
}

}  // namespace

void OdDbRasterImage::getOrientation(QVGePoint3d& origin, QVGeVector3d& u, QVGeVector3d& v) const {
  facade::engineCall([&] { engineOf(this)->getOrientation(origin, u, v); });
}

bool OdDbRasterImage::isSetDisplayOpt(ImageDisplayOpt option) const {
  return engineOf(this)->isSetDisplayOpt(static_cast<QVDbRasterImage::ImageDisplayOpt>(option));
}

QVGePoint2dArray OdDbRasterImage::clipBoundary() const {
  const QVGePoint2dArray& engine = engineOf(this)->clipBoundary();
  QVGePoint2dArray copy;
  copy.reserve(engine.size());
  for (const QVGePoint2d& point : engine)
    copy.push_back(point);
  return copy;
}

QVGeMatrix3d OdDbRasterImage::getPixelToModelTransform() const {
  QVGeMatrix3d transform = QVGeMatrix3d::kIdentity;
  facade::mustSucceed(facade::engineCall([&] { return engineOf(this)->getPixelToModelTransform(transform); }));
  return transform;
}

OdDbObjectId OdDbRasterImage::imageDefId() const { return WrapHelper::ToOd(engineOf(this)->imageDefId()); }

void OdDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool on) {
  facade::engineCall([&] { engineOf(this)->setDisplayOpt(static_cast<QVDbRasterImage::ImageDisplayOpt>(option), on); });
}

int OdDbRasterImage::setImageDefId(OdDbObjectId id) {
  return facade::engineCall([&] { return engineOf(this)->setImageDefId(WrapHelper::ToQV(id)); });
}

bool OdDbRasterImage::setOrientation(const QVGePoint3d& origin, const QVGeVector3d& u, const QVGeVector3d& v) {
  return facade::engineCall([&] { return engineOf(this)->setOrientation(origin, u, v); });
}

int OdDbRasterImage::setClipBoundaryToWholeImage(const QVGeVector2d& size) {
  QVGeVector2d copy = size;
  return facade::engineCall([&] { return engineOf(this)->setClipBoundaryToWholeImage(copy); });
}

OdDbRasterImage::ClipBoundaryType OdDbRasterImage::clipBoundaryType() const {
  return static_cast<ClipBoundaryType>(engineOf(this)->clipBoundaryType());
}

bool OdDbRasterImage::isClipped() const { return engineOf(this)->isClipped(); }
