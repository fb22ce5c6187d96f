// QVImage::Size: the width and height of a raster image.
#pragma once

namespace QVImage {

class Size {
 public:
  // (0, 0).
  Size();
  Size(int width, int height);

  int width;
  int height;
};

}  // namespace QVImage
