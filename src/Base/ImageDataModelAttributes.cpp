#include <QV/Base/ImageDataModelAttributes.h>

namespace QVImage {

DataModelAttributes::~DataModelAttributes() = default;

}  // namespace QVImage
