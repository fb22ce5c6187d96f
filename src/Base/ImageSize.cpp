#include <QV/Base/ImageSize.h>

namespace QVImage {

Size::Size() : width(0), height(0) {}

Size::Size(int width, int height) : width(width), height(height) {}

}  // namespace QVImage
