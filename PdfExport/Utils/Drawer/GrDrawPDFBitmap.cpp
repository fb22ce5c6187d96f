// Bitmaps of the PDF drawing tool: device-independent bitmaps become 32-bit
// pictures, and every picture is scaled, clipped and greyed with Qt before
// the output library embeds it.
#include "Utils/Drawer/GrDrawPDF.h"
#include "Utils/Drawer/RegionQt.h"

#include <QPainter>
#include <QTransform>

#include <cstring>
#include <limits>
#include <vector>

namespace {

// A picture larger than this many bytes of 32-bit pixels is refused before
// anything is allocated: no page of the export comes near it.
constexpr uint64_t kMaxPictureBytes = uint64_t(1) << 30;
// Spare bytes behind the pixels handed to the output library.
constexpr std::size_t kSpareBytes = 65536;

}  // namespace

// Both rectangles arrive as edges and leave as an origin plus an extent. No buffer size or colour
// count is known here, so StretchDIBits runs with the defaults of its declaration for both.
void GrDrawPDF::DrawDIBits(const void* pData, const BITMAPINFO* pInfo, const LRect& dst, const LRect& src, COLORREF,
                           bool, bool) {
  StretchDIBits(int(dst.left), int(dst.top), int(dst.right - dst.left), int(dst.bottom - dst.top), int(src.left),
                int(src.top), int(src.right - src.left), int(src.bottom - src.top), pData, pInfo);
}

// The row length and the source rectangle come from the header's width and
// depth and are checked against the buffer, never taken on trust: a header
// that claims more than its pixels hold draws nothing.
void GrDrawPDF::StretchDIBits(int XDest, int YDest, int nDestWidth, int nDestHeight, int XSrc, int YSrc,
                              int nSrcWidth, int nSrcHeight, const void* lpBits, const BITMAPINFO* lpBitsInfo,
                              std::size_t bitsSize, std::size_t colorCount) {
  if (!lpBits || !lpBitsInfo)
    return;
  const BITMAPINFOHEADER& h = lpBitsInfo->bmiHeader;
  const int bpp = h.biBitCount;
  // Width and height are held to the int range, so the sums and casts below cannot overflow and
  // the negated height of a top-down picture is always representable.
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > std::numeric_limits<int>::max() ||
      h.biHeight > std::numeric_limits<int>::max() || h.biHeight < -int64_t(std::numeric_limits<int>::max()))
    return;
  if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
    return;
  const uint64_t width = uint64_t(h.biWidth);
  // A negative height marks rows stored from the top down; a positive one means the bottom row
  // comes first in memory.
  const bool topDown = h.biHeight < 0;
  const uint64_t height = uint64_t(topDown ? -h.biHeight : h.biHeight);
  // The sums are formed in 64 bits, so an offset near the int limit cannot wrap round and pass as
  // a rectangle inside the picture.
  if (nSrcWidth <= 0 || nSrcHeight <= 0 || XSrc < 0 || YSrc < 0 || uint64_t(XSrc) + uint64_t(nSrcWidth) > width ||
      uint64_t(YSrc) + uint64_t(nSrcHeight) > height)
    return;
  // Both factors are below 2^31, so four times their product still fits in 64 bits and the
  // comparison is exact.
  if (uint64_t(nSrcWidth) * 4 * uint64_t(nSrcHeight) > kMaxPictureBytes)
    return;
  // Rows are padded to whole 32-bit words. For example, 10 pixels at 24 bits are 240 bits, (240 +
  // 31) / 32 gives 8 words, hence 32 bytes per row.
  const uint64_t rowLength = (width * uint64_t(bpp) + 31) / 32 * 4;
  const uint64_t needed = rowLength * height;
  // Without a size from the caller the buffer is the header's own picture.
  if (needed > kMaxPictureBytes * 4 || (bitsSize != 0 && needed > bitsSize))
    return;
  std::size_t tableSize = 0;
  if (bpp <= 8) {
    // A zero biClrUsed stands for the full table of the depth, 256 entries at 8 bits. The caller's
    // count then caps it, so no lookup reads behind the entries that are really there.
    tableSize = h.biClrUsed > 0 ? std::size_t(h.biClrUsed) : std::size_t(1) << bpp;
    tableSize = std::min(tableSize, colorCount);
  }
  const auto* bits = static_cast<const uint8_t*>(lpBits);
  std::vector<uint8_t> buffer(std::size_t(nSrcWidth) * 4 * std::size_t(nSrcHeight));
  // Writes one table colour in the byte order blue, green, red, reserved. An index beyond the
  // table gives zeros instead of reading on; callers then overwrite the fourth byte with their own
  // alpha.
  auto entry = [&](unsigned index, uint8_t* out) {
    if (index < tableSize) {
      const RGBQUAD& q = lpBitsInfo->bmiColors[index];
      out[0] = q.rgbBlue;
      out[1] = q.rgbGreen;
      out[2] = q.rgbRed;
      out[3] = q.rgbReserved;
    } else {
      out[0] = out[1] = out[2] = out[3] = 0;
    }
  };
  for (int y = 0; y < nSrcHeight; ++y) {
    // The copy always starts with the picture's top row. With three bottom-up rows and YSrc 0, y =
    // 0 reads stored row 2 and y = 2 reads row 0; top-down rows are taken as stored.
    const uint64_t sourceRow = topDown ? uint64_t(YSrc + y) : uint64_t(YSrc + nSrcHeight - 1 - y);
    const uint8_t* row = bits + sourceRow * rowLength;
    uint8_t* out = &buffer[std::size_t(y) * std::size_t(nSrcWidth) * 4];
    for (int x = 0; x < nSrcWidth; ++x, out += 4) {
      const uint64_t px = uint64_t(XSrc + x);
      switch (bpp) {
        case 32:
          // The fourth byte is taken over as alpha, unlike at the other depths, where this method
          // sets it.
          std::memcpy(out, row + px * 4, 4);
          break;
        case 24:
          out[0] = row[px * 3];
          out[1] = row[px * 3 + 1];
          out[2] = row[px * 3 + 2];
          out[3] = 255;
          break;
        case 8:
          entry(row[px], out);
          out[3] = 255;
          break;
        case 4: {
          const uint8_t byte = row[px / 2];
          // Two pixels share a byte, the left one in the high half: 0xA3 gives index 10 for an
          // even pixel and 3 for the odd one after it.
          entry(px % 2 == 0 ? byte >> 4 : byte & 0x0F, out);
          out[3] = 255;
          break;
        }
        case 1: {
          // The leftmost pixel sits in the highest bit. Pixel 10 is found in byte 1 after a shift
          // by 5.
          const bool set = (row[px / 8] >> (7 - px % 8)) & 1;
          entry(set ? 1 : 0, out);
          // The bit decides the alpha as well as the colour: a set bit gets alpha 0, a clear one
          // 255.
          out[3] = set ? 0 : 255;
          break;
        }
        default:
          entry(0, out);
          out[3] = 255;
          break;
      }
    }
  }
  // The buffer is tightly packed and already cut to the source rectangle, so the origin is 0, 0.
  // No region is passed, which leaves the picture unclipped.
  AlphaBlend(XDest, YDest, nDestWidth, nDestHeight, buffer.data(), 0, 0, nSrcWidth, nSrcHeight, nullptr,
             QImage::Format_ARGB32_Premultiplied);
}

// Scales the source into a picture of the destination's size, then hands the finished pixels to
// the library. Only the pointer is known here, so the caller must guarantee that the buffer covers
// the source rectangle at the given stride.
bool GrDrawPDF::AlphaBlend(int destX, int destY, int destWidth, int destHeight, const uint8_t* srcBits, int srcX,
                           int srcY, int srcWidth, int srcHeight, const GkRegion* clip, QImage::Format format,
                           int srcStride) {
  InitSystemStrings();
  if (!m_pdf || !srcBits || destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 || srcHeight <= 0 || srcX < 0 ||
      srcY < 0)
    return false;
  if (uint64_t(destWidth) * 4 * uint64_t(destHeight) > kMaxPictureBytes)
    return false;
  const int stride = srcStride > 0 ? srcStride : srcWidth * 4;
  const uint8_t* first = srcBits + std::size_t(srcY) * std::size_t(stride) + std::size_t(srcX) * 4;
  // QImage only wraps the caller's bytes, while mirrored returns an image with its own. The
  // vertical flip puts the bottom row first, which is what the positive biHeight set below
  // announces.
  const QImage source = QImage(first, srcWidth, srcHeight, stride, format).mirrored(false, true);
  QImage dest(destWidth, destHeight, format);
  if (dest.isNull() || source.isNull())
    return false;
  dest.fill(format == QImage::Format_RGBA8888 ? QColor(0, 0, 0, 0) : QColor(Qt::white));
  {
    // The inner block ends the painter before the pixels are read from the image.
    QPainter painter(&dest);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The stack of clip paths counts only when the call brings its own region; the two are then
    // intersected.
    if (clip) {
      QPainterPath path = RegionQt(CalcRegion(*clip)).Path();
      if (!m_clipPaths.empty())
        path = path.intersected(m_clipPaths.top());
      // The clip path is in page pixels and must be flipped like the source. With destY 100 and
      // destHeight 50, page y 100 lands on image y 50 and page y 150 on 0.
      QTransform toImage(1, 0, 0, -1, -destX, destY + destHeight);
      painter.setClipPath(toImage.map(path), Qt::ReplaceClip);
    }
    painter.drawImage(QRect(0, 0, destWidth, destHeight), source);
  }
  const std::size_t rowBytes = std::size_t(dest.bytesPerLine());
  const std::size_t size = rowBytes * std::size_t(dest.height());
  std::vector<uint8_t> buffer(size + kSpareBytes);
  std::memcpy(buffer.data(), dest.constBits(), size);
  BITMAPINFO info{};
  info.bmiHeader.biSize = 64;
  info.bmiHeader.biWidth = dest.width();
  info.bmiHeader.biHeight = dest.height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = short(dest.depth());
  info.bmiHeader.biCompression = 0;
  info.bmiHeader.biSizeImage = int(size);
  if (m_str.grayScale)
    for (std::size_t i = 0; i + 3 < size; i += 4) {
      // The weights add up to 100, so white stays 255 and the sum never leaves the byte range. A
      // pixel with only its first byte at 255 becomes 2805 / 100 = 28. The fourth byte is left as
      // it is.
      const uint8_t g = uint8_t((11 * buffer[i] + 59 * buffer[i + 1] + 30 * buffer[i + 2]) / 100);
      buffer[i] = buffer[i + 1] = buffer[i + 2] = g;
    }
  return m_pdf->Draw32bppImage(destX, destY, destWidth, destHeight, info, buffer.data(), clip != nullptr);
}
