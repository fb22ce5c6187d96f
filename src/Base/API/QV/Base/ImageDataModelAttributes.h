// QVImage::DataModelAttributes: the base of an image's data model; it holds
// nothing.
#pragma once

namespace QVImage {

class DataModelAttributes {
 public:
  // Passed through the image interfaces; no value of it is kept.
  enum PixelType : int {};

  virtual ~DataModelAttributes();
};

}  // namespace QVImage
