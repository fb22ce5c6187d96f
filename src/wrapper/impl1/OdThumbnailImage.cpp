#include <QV/Wrapper/OdThumbnailImage.h>

#include <cstdint>
#include <limits>

#include "FacadeBoundary.h"

namespace {

// The header of a preview that has a PNG picture only.
constexpr std::size_t kEmptyHeaderBytes = 80;

}  // namespace

OdThumbnailImage::OdThumbnailImage() : m_image(std::make_unique<QVDB::QVThumbnailImage>()) {}

OdThumbnailImage::~OdThumbnailImage() = default;

void OdThumbnailImage::setPngImage(const void* data, unsigned long size) {
  // The engine's byte arrays hold fewer than 2^32 bytes.
  if (static_cast<std::uint64_t>(size) > std::numeric_limits<std::uint32_t>::max() || (data == nullptr && size != 0))
    facade::fail(eInvalidInput, QVWrapperMessages::kInvalidInput);
  QVDB::QVThumbnailImage image;
  image.header().resize(kEmptyHeaderBytes, 0);
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (size != 0)
    image.png().insert_impl(image.png().end(), bytes, bytes + size);
  *m_image = image;
}
