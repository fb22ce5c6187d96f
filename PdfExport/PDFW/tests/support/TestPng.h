// PNG files for the image tests: written here from rows of samples (so that
// every colour type, depth, palette, transparency table and interlacing can
// be had), and read back through libpng as 8-bit gray or RGB pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pdfwtest {

struct PngSpec {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bit_depth = 8;
  int color_type = 2;  // 0 gray, 2 RGB, 3 palette, 4 gray+alpha, 6 RGBA
  bool interlace = false;
  std::string palette;  // RGB triples
  std::string trns;     // transparency table
};

// The file of `rows` (each row's samples packed as a PNG row holds them,
// without the filter byte). Interlacing needs whole bytes per pixel.
std::string EncodePng(const PngSpec& spec, const std::vector<std::string>& rows);

// The bytes per row of `spec`.
std::size_t PngRowBytes(const PngSpec& spec);

// Pixels of a PNG file as 8-bit samples (gray: one per pixel, else RGB);
// false when libpng cannot read it.
bool DecodePng(const std::string& path, bool rgb, std::uint32_t* width, std::uint32_t* height,
               std::vector<std::uint8_t>* pixels);

}  // namespace pdfwtest
