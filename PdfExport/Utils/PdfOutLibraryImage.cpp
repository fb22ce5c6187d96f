// 32-bit bitmaps: raw RGB samples with a bilevel mask for PDF/A-1, else a
// PNG made in memory in the smallest colour type that holds the pixels.
#include "Utils/PdfOutLibraryPDFW.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A page's XObject dictionary holds at most this many images.
constexpr PDFW_UINT kMaxXObjects = 4094;
// More colours than a palette takes.
constexpr std::size_t kMaxPalette = 256;

// libpng requires its error function not to return. The exception leaves the write calls instead,
// and Draw32bppImage destroys the write struct before passing it on.
void user_error_fn(png_structp, png_const_charp errMsg) {
  throw std::runtime_error(std::string("png error: ") + (errMsg ? errMsg : ""));
}
void user_warning_fn(png_structp, png_const_charp) {}
// libpng hands over the file piece by piece, so each call appends to the vector given to
// png_set_write_fn.
void user_write_fn(png_structp png, png_bytep bytes, png_size_t bytesCount) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), bytes, bytes + bytesCount);
}
void user_flush_fn(png_structp) {}

// Whether the page takes one more image.
bool roomForImage(PDFW_Page page) {
  // A page without an XObject dictionary has had no image yet and so has room.
  if (!page || !page->attr)
    return false;
  auto* attr = static_cast<PDFW_PageAttr>(page->attr);
  return !attr->xobjects || attr->xobjects->list->count <= kMaxXObjects;
}

// Joins a worker however the call ends.
struct Joiner {
  // Declare it right after its thread: locals are destroyed in reverse order, so the join comes
  // before the thread's destructor, which would end the program if the thread were still joinable.
  std::thread& thread;
  ~Joiner() {
    if (thread.joinable())
      thread.join();
  }
};

// Packs three bytes with the last one highest: bytes 3, 2, 1 give 0x010203. The palette code
// unpacks it in the same order.
uint32_t key(const uint8_t* p) { return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }

}  // namespace

// The destination is in page pixels and is divided by the prescaler like other coordinates. The
// PNG branch swaps, packs and indexes the pixels inside the caller's `bits`, so the buffer does
// not hold the original picture afterwards. The result is false for a refused header, a missing
// document or page, a full page or a caught exception.
bool PdfOutLibraryPDFW::Draw32bppImage(int nXOriginDest, int nYOriginDest, int nWidthDest,
                                       int nHeightDest, const BITMAPINFO& bi, uint8_t* bits,
                                       bool isClipping) {
  if (prescaler >= 2) {
    nXOriginDest /= prescaler;
    nYOriginDest /= prescaler;
    nWidthDest /= prescaler;
    nHeightDest /= prescaler;
  }
  // The header's sizes are checked, not trusted: rows are four bytes a
  // pixel, and the buffer the header declares must hold all of them.
  const int64_t w64 = bi.bmiHeader.biWidth, h64 = bi.bmiHeader.biHeight;
  // The width limit keeps the four-byte stride within 32 bits. Zero and negative sizes are
  // refused, so a bottom-up or top-down sign is not interpreted here.
  if (!bits || w64 <= 0 || h64 <= 0 || w64 > std::numeric_limits<int32_t>::max() / 4 ||
      h64 > std::numeric_limits<int32_t>::max())
    return false;
  const std::size_t w = static_cast<std::size_t>(w64), h = static_cast<std::size_t>(h64);
  const std::size_t stride = w * 4;
  // Dividing avoids the overflow that stride * h could have. With w = 10 and h = 5 the stride is
  // 40: 200 bytes give 5 rows and pass, 199 give 4 and are refused.
  if (bi.bmiHeader.biSizeImage < 0 ||
      static_cast<std::size_t>(bi.bmiHeader.biSizeImage) / stride < h)
    return false;
  if (!PDFW_Doc_Validate(pdf) || !page)
    return false;
  const float x = static_cast<float>(nXOriginDest), y = static_cast<float>(nYOriginDest);
  const float width = static_cast<float>(nWidthDest), height = static_cast<float>(nHeightDest);

  try {
    // PDF/A-1 forbids soft masks, so an alpha channel cannot be used there. The level is read at
    // each call, so it has to be set before the first image is drawn.
    const PDFW_PDFAType level = ClaimedPdfA();
    if (level == PDFW_PDFA_1A || level == PDFW_PDFA_1B) {
      std::vector<uint8_t> samples(w * h * 3);
      for (std::size_t i = 0; i < w * h; ++i)
        for (int c = 0; c < 3; ++c)
          samples[i * 3 + c] = bits[(i / w) * stride + (i % w) * 4 + c];
      PDFW_Image image = PDFW_LoadRawImageFromMem(pdf, samples.data(), static_cast<PDFW_UINT>(w),
                                                  static_cast<PDFW_UINT>(h), PDFW_CS_DEVICE_RGB, 8);
      PDFW_Image mask = nullptr;
      if (isClipping) {
        const std::size_t rowBytes = (w + 7) / 8;
        // One bit a pixel, highest bit first, rows padded to whole bytes; a set bit hides a pixel
        // whose alpha is 0. For w = 10 a row takes 2 bytes, and column 9 is bit 0x40 of the
        // second.
        std::vector<uint8_t> bitsMask(rowBytes * h, 0);
        for (std::size_t r = 0; r < h; ++r)
          for (std::size_t col = 0; col < w; ++col)
            if (bits[r * stride + col * 4 + 3] == 0)
              bitsMask[r * rowBytes + col / 8] |= static_cast<uint8_t>(0x80 >> (col % 8));
        mask = PDFW_LoadRawImageFromMem(pdf, bitsMask.data(), static_cast<PDFW_UINT>(w),
                                        static_cast<PDFW_UINT>(h), PDFW_CS_DEVICE_GRAY, 1);
      }
      if (!roomForImage(page))
        return false;
      if (mask) {
        // The saved graphics state is restored after the masked image, so nothing set for it
        // reaches later drawing.
        PDFW_Page_GSave(page);
        PDFW_Image_SetMaskImage(image, mask);
        PDFW_Page_DrawImage(page, image, x, y, width, height);
        PDFW_Page_GRestore(page);
      } else {
        PDFW_Page_DrawImage(page, image, x, y, width, height);
      }
      return true;
    }

    std::vector<uint8_t*> rows(h);
    for (std::size_t i = 0; i < h; ++i)
      rows[i] = bits + i * stride;
    std::vector<uint8_t> out;
    out.reserve(w * h / 2);

    bool alpha = false;
    for (std::size_t r = 0; r < h; ++r)
      for (std::size_t c = 0; c < w; ++c) {
        uint8_t* p = rows[r] + c * 4;
        // Swapping here and png_set_bgr below cancel out for RGB and RGBA rows, while the palette
        // takes its red from the swapped third byte. All of them therefore read the source bytes
        // in the same order as the raw branch.
        std::swap(p[0], p[2]);
        alpha = alpha || p[3] != 255;
      }
    int colorType = alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    std::vector<png_color> palette;
    if (!alpha) {
      // Drops the fourth byte in place. Source and target overlap, hence memmove, and going left
      // to right never overwrites a pixel still to be read. The two calls take alternate rows and
      // share no data.
      auto pack = [&](std::size_t first) {
        for (std::size_t r = first; r < h; r += 2)
          for (std::size_t c = 0; c < w; ++c)
            std::memmove(rows[r] + c * 3, rows[r] + c * 4, 3);
      };
      {
        std::thread even(pack, 0);
        Joiner join{even};
        pack(1);
      }
      std::set<uint32_t> colours;
      std::mutex lock;
      std::atomic<bool> stop{false};
      // Each worker counts into its own set and takes the lock only to merge. A worker that passes
      // the limit still merges its set, so an early stop always leaves `colours` above the limit
      // and the image stays RGB.
      auto count = [&](std::size_t from, std::size_t to) {
        std::set<uint32_t> own;
        for (std::size_t r = from; r < to && !stop; ++r) {
          for (std::size_t c = 0; c < w; ++c)
            own.insert(key(rows[r] + c * 3));
          if (own.size() > kMaxPalette)
            stop = true;
        }
        std::lock_guard<std::mutex> hold(lock);
        colours.insert(own.begin(), own.end());
      };
      {
        std::thread first(count, std::size_t{0}, h / 2);
        Joiner joinFirst{first};
        std::thread second(count, h / 2, h);
        Joiner joinSecond{second};
      }
      if (colours.size() <= kMaxPalette) {
        bool grey = true;
        for (uint32_t k : colours)
          grey = grey && (k >> 16 & 0xFF) == (k >> 8 & 0xFF) && (k >> 8 & 0xFF) == (k & 0xFF);
        if (grey) {
          colorType = PNG_COLOR_TYPE_GRAY;
          for (std::size_t r = 0; r < h; ++r)
            for (std::size_t c = 0; c < w; ++c)
              rows[r][c] = rows[r][c * 3];
        } else {
          colorType = PNG_COLOR_TYPE_PALETTE;
          std::vector<uint32_t> keys(colours.begin(), colours.end());
          for (uint32_t k : keys)
            palette.push_back(png_color{static_cast<png_byte>(k >> 16 & 0xFF),
                                        static_cast<png_byte>(k >> 8 & 0xFF),
                                        static_cast<png_byte>(k & 0xFF)});
          for (std::size_t r = 0; r < h; ++r)
            for (std::size_t c = 0; c < w; ++c) {
              // `keys` comes from an ordered set, so the binary search finds the exact palette
              // index. The key is read before the index is stored, and index c never lies beyond
              // byte c * 3, so unread pixels stay intact.
              const uint32_t k = key(rows[r] + c * 3);
              rows[r][c] = static_cast<uint8_t>(
                  std::lower_bound(keys.begin(), keys.end(), k) - keys.begin());
            }
        }
      }
    }

    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, user_error_fn, user_warning_fn);
    if (!png)
      return true;
    png_infop info = png_create_info_struct(png);
    if (!info) {
      png_destroy_write_struct(&png, nullptr);
      return true;
    }
    // The inner handler frees libpng's structures and rethrows; the outer one then resets the
    // writer and returns false.
    try {
      png_set_write_fn(png, &out, user_write_fn, user_flush_fn);
      // Level 0 stores the rows without deflating them.
      png_set_compression_level(png, 0);
      png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                   colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                   PNG_FILTER_TYPE_DEFAULT);
      if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
      png_write_info(png, info);
      png_set_bgr(png);
      png_write_image(png, rows.data());
      png_write_end(png, nullptr);
    } catch (...) {
      png_destroy_write_struct(&png, &info);
      throw;
    }
    png_destroy_write_struct(&png, &info);

    if (!out.empty()) {
      PDFW_Image image =
          PDFW_LoadPngImageFromMem(pdf, out.data(), static_cast<PDFW_UINT>(out.size()));
      // A full page drops no image silently.
      if (!roomForImage(page))
        return false;
      PDFW_Page_DrawImage(page, image, x, y, width, height);
    }
  } catch (const std::exception&) {
    recover();
    return false;
  }
  return true;
}
