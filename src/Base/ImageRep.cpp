#include <QV/Base/ImageRep.h>

namespace QVImage {

ImageRep::~ImageRep() = default;

}  // namespace QVImage
