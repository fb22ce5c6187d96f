// QVImage::DataModel: an image's data model; it adds nothing to its base.
#pragma once

#include <QV/Base/ImageDataModelAttributes.h>

namespace QVImage {

class DataModel : public DataModelAttributes {
 public:
  // Passed through the image interfaces; no value of it is kept.
  enum TileSize : int {};

  DataModel();
};

}  // namespace QVImage
