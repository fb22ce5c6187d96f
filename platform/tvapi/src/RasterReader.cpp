// The raster reader of converters: PNG files through libpng, with the
// resolution the file states, and the desktop's default resolution.
#include "HostState.h"
#include "Text.h"

#include <tarven/DrawTool.h>
#include <tarven/LtStrConvPtr.h>
#include <tvhost/Host.h>

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <memory>

namespace {

constexpr int kDefaultPixelsPerInch = 96;
constexpr double kMetresPerInch = 0.0254;
// Past this size a file is refused unread rather than exhausting memory.
constexpr png_uint_32 kMaxSide = 1u << 15;

int& desktopPixelsPerInch() {
  static int* value = [] {
    auto* made = new int(0);
    tvhost::state::addResetHook([] { desktopPixelsPerInch() = 0; });
    return made;
  }();
  return *value;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

struct PngResult {
  int width = 0, height = 0;
  double dpiX = 0, dpiY = 0;
  std::vector<uint8_t> pixels;
};

void pngError(png_structp png, png_const_charp) { longjmp(png_jmpbuf(png), 1); }
void pngWarning(png_structp, png_const_charp) {}

// 0 on success, else the error: ENOENT and the like from opening, EINVAL for
// what is not a readable PNG.
int readPng(const std::string& path, PngResult& out) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file)
    return errno ? errno : ENOENT;
  unsigned char signature[8];
  if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature || png_sig_cmp(signature, 0, 8) != 0)
    return EINVAL;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (!png)
    return ENOMEM;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return ENOMEM;
  }
  // Rows live in `out`, whose storage is made before the jump point can be
  // reached from a row read; nothing with a destructor is made after it.
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return EINVAL;
  }
  png_init_io(png, file.get());
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    png_destroy_read_struct(&png, &info, nullptr);
    return EINVAL;
  }
  png_uint_32 resX = 0, resY = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER) {
    out.dpiX = resX * kMetresPerInch;
    out.dpiY = resY * kMetresPerInch;
  }
  // Every kind of PNG as 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t(width) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return EINVAL;
  }
  out.pixels.assign(std::size_t(width) * height * 4, 0);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = out.pixels.data() + std::size_t(y) * width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out.width = int(width);
  out.height = int(height);
  return 0;
}

}  // namespace

bool RasterOutput::Load(const LtStrConvPtr& fileName, int& error) {
  PngResult result;
  error = readPng(tvhost::text::pathBytes(fileName.c_str()), result);
  tvhost::LogEvent("raster-load path=" + tvhost::Quote(fileName.c_str()) + " answer=" + (error == 0 ? "1" : "0"));
  if (error != 0)
    return false;
  m_width = result.width;
  m_height = result.height;
  m_bpp = 32;
  m_alpha = true;
  m_pixels = std::move(result.pixels);
  m_dpiX = result.dpiX;
  m_dpiY = result.dpiY;
  return true;
}

RasterOutput* CreateRasterOutput() { return new RasterOutput(); }

int DefaultResolution() {
  const int ppi = desktopPixelsPerInch();
  return ppi > 0 ? ppi : kDefaultPixelsPerInch;
}

namespace tvhost {
void SetDesktopPixelsPerInch(int ppi) { desktopPixelsPerInch() = ppi; }
}  // namespace tvhost
