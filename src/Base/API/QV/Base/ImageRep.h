// QVImage::ImageRep: the representation an image owns; it records the size.
#pragma once

#include <QV/Base/ImageDataModel.h>
#include <QV/Base/ImagePixel.h>
#include <QV/Base/ImageSize.h>

namespace QVImage {

class ImageRep {
 public:
  virtual ~ImageRep();

  virtual void construct(const ImageRep* other) = 0;
  virtual void construct(const Size& size, const DataModel* model, ImagePixel pixel, DataModel::TileSize tiles) = 0;
  virtual Size size() const = 0;
};

}  // namespace QVImage
