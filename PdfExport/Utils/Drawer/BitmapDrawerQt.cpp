/*
 * Turns a raster into a Qt image and paints it on the PDF page in one or more tiles. UpdateBitmap
 * has to run first, because RenderBitmap draws nothing without an image. Page y grows upwards
 * while image rows run downwards, so rendering flips the rows it picks for a tile.
 */
#include "Utils/Drawer/BitmapDrawerQt.h"

#include "Utils/Drawer/GrDrawPDF.h"

#include <algorithm>
#include <cmath>

namespace {

int64_t halfAway(float v) { return PdfDrawer::PixelRound(double(v)); }

}  // namespace

BitmapDrawerQt::~BitmapDrawerQt() {
  // QImage does not own this buffer, so the image goes before the memory it reads.
  m_image.reset();
  delete[] m_rgba;
}

IDrawTool& BitmapDrawerQt::GetOwnerTool() { return m_tool; }
IDrawTool& BitmapDrawerQt::GetIDrawTool() { return m_tool; }

void BitmapDrawerQt::UpdateBitmap(const RasterOutput& src, COLORREF transpClr, long) {
  const int width = src.GetWidth(), height = src.GetHeight();
  m_originBpp = src.GetBpp();
  // Dropped before its buffer is replaced; an early return below then leaves no image, and
  // IsNeedUpdate stays true.
  m_image.reset();
  if (width <= 0 || height <= 0)
    return;
  if (m_originBpp != 32) {
    delete[] m_rgba;
    m_rgba = src.CreateRGBACopy(transpClr, -1, true);
  } else {
    // A 32-bit raster is taken as it is, row after row of R, G, B, A.
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (src.Pixels().size() < bytes)
      return;
    delete[] m_rgba;
    m_rgba = new uint8_t[bytes];
    std::copy(src.Pixels().begin(), src.Pixels().begin() + std::ptrdiff_t(bytes), m_rgba);
  }
  m_image = std::make_shared<QImage>(m_rgba, width, height, width * 4,
                                     src.HasAlpha() ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
}

void BitmapDrawerQt::RenderBitmap(IDrawTool& extDrawTool, float x, float y, float w, float h, float, COLORREF,
                                  const GkRegion* clip, bool) {
  auto* tool = dynamic_cast<GrDrawPDF*>(&extDrawTool);
  if (!tool || !m_image || m_image->isNull())
    return;
  // Edges are rounded rather than sizes, so rasters sharing an edge meet: x = 0.4 and w = 10.2
  // give L = 0, R = 11 and W = 11.
  const int64_t L = halfAway(x), R = halfAway(x + w), B = halfAway(y - h), T = halfAway(y);
  const int64_t W = R - L, H = T - B;
  const int m = GrDraw2D::min_image_size;
  if (!((H != 0 && W >= m) || (W != 0 && H >= m)))
    return;
  int columns = 1, rows = 1;
  int columnWidth = int(W), rowHeight = int(H);
  if (W > 2 * m || H > 2 * m) {
    CalculateBmpSize(m_originBpp, columns, rows, columnWidth, rowHeight);
    if (columns < 1)
      return;
  }
  const int iw = m_image->width(), ih = m_image->height();
  const double sx = double(W) / iw, sy = double(H) / ih;
  const double ox = L + (W - iw * sx) / 2, oy = B + (H - ih * sy) / 2;
  auto N = [](double v) { return PdfDrawer::RoundSaturated(v); };
  const uint8_t* bits = m_image->constBits();
  const int stride = int(m_image->bytesPerLine());
  double prevRight = 0;
  for (int c = 0; c < columns; ++c) {
    // Neighbouring tiles overlap by 2 pixels: with L = 0 and columnWidth = 1000 the second starts
    // at 998 and ends at 1998, or at R if it is the last.
    const double Lc = c == 0 ? double(L) : prevRight - 2;
    const double Rc = c == columns - 1 ? double(R) : Lc + columnWidth;
    prevRight = Rc;
    double prevTop = 0;
    for (int r = 0; r < rows; ++r) {
      const double Br = r == 0 ? double(B) : prevTop - 2;
      const double Tr = r == rows - 1 ? double(T) : Br + rowHeight;
      prevTop = Tr;
      const double dl = std::max(ox, Lc), dr = std::min(ox + iw * sx, Rc);
      const double db = std::max(oy, Br), dt = std::min(oy + ih * sy, Tr);
      const int64_t x0 = N(dl), x1 = N(dr), y0 = N(db), y1 = N(dt);
      int srcX = 0, srcY = 0, srcW = iw, srcH = ih;
      if (!(columns == 1 && rows == 1)) {
        const int64_t c0 = std::clamp<int64_t>(N((dl - ox) / sx), 0, iw);
        const int64_t c1 = std::clamp<int64_t>(N((dr - ox) / sx), 0, iw);
        // Row 0 is the top: with ih = 100, sy = 2 and oy = 0, a tile from 100 up to 200 reads rows
        // 0 to 50.
        const int64_t r0 = std::clamp<int64_t>(ih - N((dt - oy) / sy), 0, ih);
        const int64_t r1 = std::clamp<int64_t>(ih - N((db - oy) / sy), 0, ih);
        srcX = int(c0);
        srcY = int(r0);
        srcW = int(c1 - c0);
        srcH = int(r1 - r0);
      }
      if (srcW <= 0 || srcH <= 0 || x1 <= x0 || y1 <= y0)
        continue;
      // The source offsets count from the whole image's first pixel, so the stride is the whole
      // image's too.
      tool->AlphaBlend(int(x0), int(y0), int(x1 - x0), int(y1 - y0), bits, srcX, srcY, srcW, srcH, clip,
                       m_image->format(), stride);
    }
  }
}
