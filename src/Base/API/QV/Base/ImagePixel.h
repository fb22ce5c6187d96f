// QVImage::ImagePixel: a pixel of a given type; it keeps nothing.
#pragma once

#include <QV/Base/ImageDataModelAttributes.h>

namespace QVImage {

class ImagePixel {
 public:
  explicit ImagePixel(DataModelAttributes::PixelType type);
};

}  // namespace QVImage
