// OdGiImageBGRA32: an image of 32-bit pixels; here only its empty header.
#pragma once

#include <memory>

class OdGiImageBGRA32 {
 public:
  OdGiImageBGRA32();
  virtual ~OdGiImageBGRA32();

 private:
  // 16 zero bytes: no size, no pixels.
  std::unique_ptr<unsigned char[]> m_header;
};
