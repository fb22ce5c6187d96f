// The one representation of an image: its size.
#pragma once

#include <QV/Base/ImageRep.h>

namespace QVImage {

class ImageRepImpl : public ImageRep {
 public:
  void construct(const ImageRep* other) override;
  void construct(const Size& size, const DataModel* model, ImagePixel pixel, DataModel::TileSize tiles) override;
  Size size() const override;

 private:
  Size m_size;
};

}  // namespace QVImage
