#include "ImageRepImpl.h"

namespace QVImage {

void ImageRepImpl::construct(const ImageRep* other) {
  if (other != nullptr)
    m_size = other->size();
}

void ImageRepImpl::construct(const Size& size, const DataModel*, ImagePixel, DataModel::TileSize) { m_size = size; }

Size ImageRepImpl::size() const { return m_size; }

}  // namespace QVImage
