// QVGiImageBGRA32: an image of 32-bit BGRA pixels as drawing receives it; the
// pixels stay the caller's.
#pragma once

#include <cstdint>

class QVGiImageBGRA32 {
 public:
  QVGiImageBGRA32() = default;
  QVGiImageBGRA32(unsigned width, unsigned height, const std::uint32_t* pixels)
      : m_width(width), m_height(height), m_pixels(pixels) {}

  unsigned width() const { return m_width; }
  unsigned height() const { return m_height; }
  const std::uint32_t* image() const { return m_pixels; }

 private:
  unsigned m_width = 0;
  unsigned m_height = 0;
  const std::uint32_t* m_pixels = nullptr;
};
