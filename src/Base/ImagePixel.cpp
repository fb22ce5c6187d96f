#include <QV/Base/ImagePixel.h>

namespace QVImage {

ImagePixel::ImagePixel(DataModelAttributes::PixelType) {}

}  // namespace QVImage
