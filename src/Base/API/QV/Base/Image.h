// QVImage::Image: the minimal description of a raster image, its size only.
#pragma once

#include <QV/Base/ImageRep.h>

namespace QVImage {

class Image {
 public:
  // Size (0, 0).
  Image();
  // Records the size; the data model, the pixel and the tile size are not kept.
  Image(const Size& size, const DataModel* model, ImagePixel pixel, DataModel::TileSize tiles);
  Image(const Image& other);
  ~Image();

  // Copies the other's size.
  Image& operator=(const Image& other);

  Size size() const;

 private:
  ImageRep* m_rep;
};

}  // namespace QVImage
