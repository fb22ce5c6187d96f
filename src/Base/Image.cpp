#include <QV/Base/Image.h>

#include "ImageRepImpl.h"

namespace QVImage {

Image::Image() : m_rep(new ImageRepImpl) {}

Image::Image(const Size& size, const DataModel* model, ImagePixel pixel, DataModel::TileSize tiles)
    : m_rep(new ImageRepImpl) {
  m_rep->construct(size, model, pixel, tiles);
}

Image::Image(const Image& other) : m_rep(new ImageRepImpl) { m_rep->construct(other.m_rep); }

Image::~Image() { delete m_rep; }

Image& Image::operator=(const Image& other) {
  if (this != &other)
    m_rep->construct(other.m_rep);
  return *this;
}

Size Image::size() const { return m_rep->size(); }

}  // namespace QVImage
