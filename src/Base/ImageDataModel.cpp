#include <QV/Base/ImageDataModel.h>

namespace QVImage {

DataModel::DataModel() = default;

}  // namespace QVImage
