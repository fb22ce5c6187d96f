// Bitmaps of the PDF drawing tool: DIB rows of every depth into 32-bit
// pixels, headers checked against their pixels before anything is
// allocated, grey blending, and raster objects skipped, drawn whole or in
// overlapping tiles.
#include "Utils/Drawer/BitmapDrawerQt.h"
#include "Utils/Drawer/GrDrawPDF.h"

#include "support/ExportFixture.h"

#include <cstring>

using exporttest::RecordingPdfOut;

namespace {

// A DIB header with a colour table of up to 16 entries behind it.
struct Dib {
  BITMAPINFOHEADER header;
  RGBQUAD colors[16];
};

class DrawBitmapTest : public exporttest::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    str_.extResolution = 254;
    str_.pageDefinedFormat = false;
    tool_ = std::make_unique<GrDrawPDF>(str_, true);
    auto pdf = std::make_unique<RecordingPdfOut>();
    pdf_ = pdf.get();
    tool_->SetPdf(std::move(pdf));
  }
  static Dib dib(int64_t w, int64_t h, short bpp) {
    Dib d{};
    d.header.biSize = 64;
    d.header.biWidth = w;
    d.header.biHeight = h;
    d.header.biPlanes = 1;
    d.header.biBitCount = bpp;
    return d;
  }
  static const BITMAPINFO* info(const Dib& d) { return reinterpret_cast<const BITMAPINFO*>(&d); }
  // Draws the DIB 1:1 and answers the blended pixel (x, y) of the picture as
  // B, G, R, A; the blend goes onto white where a pixel is not opaque.
  std::vector<int> drawn(const Dib& d, const std::vector<uint8_t>& bits, int x, int y) {
    pdf_->images.clear();
    const int w = int(d.header.biWidth), h = int(std::llabs(d.header.biHeight));
    tool_->StretchDIBits(0, 0, w, h, 0, 0, w, h, bits.data(), info(d), bits.size(), 16);
    if (pdf_->images.size() != 1)
      return {};
    const auto& image = pdf_->images[0];
    // The picture is handed over bottom-up.
    const std::size_t row = std::size_t(image.info.bmiHeader.biSizeImage / image.info.bmiHeader.biHeight);
    const uint8_t* p = &image.pixels[std::size_t(h - 1 - y) * row + std::size_t(x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  PdfExportUtils::Data::PdfInitStruct str_;
  std::unique_ptr<GrDrawPDF> tool_;
  RecordingPdfOut* pdf_ = nullptr;
};

TEST_F(DrawBitmapTest, OneBitPixelsAreOpaqueEntryZeroOrTransparentEntryOne) {
  // Eight clear bits, then eight set ones.
  Dib d = dib(16, 1, 1);
  d.colors[0] = RGBQUAD{0, 0, 0, 0};
  d.colors[1] = RGBQUAD{255, 255, 255, 0};
  const std::vector<uint8_t> bits{0x00, 0xFF, 0, 0};
  // Opaque black stays black; the transparent pixels leave the white ground.
  EXPECT_EQ(drawn(d, bits, 2, 0), (std::vector<int>{0, 0, 0, 255}));
  const std::vector<int> right = drawn(d, bits, 13, 0);
  ASSERT_EQ(right.size(), 4u);
  EXPECT_EQ(right[0], 255);
  EXPECT_EQ(right[1], 255);
  EXPECT_EQ(right[2], 255);
}

TEST_F(DrawBitmapTest, FourBitBytesHoldTheLeftPixelInTheHighNibble) {
  Dib d = dib(2, 1, 4);
  d.colors[1] = RGBQUAD{10, 20, 30, 0};
  d.colors[2] = RGBQUAD{40, 50, 60, 0};
  const std::vector<uint8_t> bits{0x12, 0, 0, 0};
  EXPECT_EQ(drawn(d, bits, 0, 0), (std::vector<int>{10, 20, 30, 255}));
  EXPECT_EQ(drawn(d, bits, 1, 0), (std::vector<int>{40, 50, 60, 255}));
}

TEST_F(DrawBitmapTest, TwentyFourBitRowsArePaddedToFourBytes) {
  // Width 3: nine bytes of pixels, a row of twelve; rows bottom-up.
  Dib d = dib(3, 2, 24);
  std::vector<uint8_t> bits(24, 0);
  bits[12 + 6] = 1;  // top row (second in the buffer), third pixel: blue 1
  bits[12 + 7] = 2;
  bits[12 + 8] = 3;
  bits[0] = 9;  // bottom row, first pixel
  EXPECT_EQ(drawn(d, bits, 2, 0), (std::vector<int>{1, 2, 3, 255}));
  EXPECT_EQ(drawn(d, bits, 0, 1), (std::vector<int>{9, 0, 0, 255}));
}

TEST_F(DrawBitmapTest, AHeaderClaimingMoreThanItsPixelsDrawsNothing) {
  const struct {
    const char* what;
    int64_t width, height;
    short bpp;
    int srcX, srcY, srcW, srcH;
    std::size_t bufferSize;
  } kCases[] = {
      {"rows beyond the buffer", 100, 100, 24, 0, 0, 100, 100, 300},
      {"source wider than the bitmap", 4, 4, 32, 2, 0, 4, 4, 64},
      {"source below the bitmap", 4, 4, 32, 0, 3, 4, 2, 64},
      {"negative source", 4, 4, 32, -1, 0, 2, 2, 64},
      {"huge picture", 100000, 100000, 32, 0, 0, 100000, 100000, 64},
      {"unknown depth", 4, 4, 16, 0, 0, 4, 4, 64},
      {"no width", 0, 4, 32, 0, 0, 1, 1, 64},
  };
  for (const auto& c : kCases) {
    Dib d = dib(c.width, c.height, c.bpp);
    std::vector<uint8_t> bits(c.bufferSize, 0x55);
    pdf_->images.clear();
    tool_->StretchDIBits(0, 0, 10, 10, c.srcX, c.srcY, c.srcW, c.srcH, bits.data(), info(d), bits.size(), 16);
    EXPECT_TRUE(pdf_->images.empty()) << c.what;
  }
}

TEST_F(DrawBitmapTest, ColourIndexesBeyondTheTableAreBlack) {
  Dib d = dib(1, 1, 8);
  d.header.biClrUsed = 2;
  d.colors[5] = RGBQUAD{200, 200, 200, 0};
  const std::vector<uint8_t> bits{5, 0, 0, 0};
  EXPECT_EQ(drawn(d, bits, 0, 0), (std::vector<int>{0, 0, 0, 255}));
}

TEST_F(DrawBitmapTest, GreyBlendGivesEveryChannelTheGreyOfThePixel) {
  str_.grayScale = true;
  const std::vector<uint8_t> red{0, 0, 255, 255};
  ASSERT_TRUE(tool_->AlphaBlend(0, 0, 1, 1, red.data(), 0, 0, 1, 1, nullptr, QImage::Format_ARGB32_Premultiplied));
  ASSERT_EQ(pdf_->images.size(), 1u);
  const auto& px = pdf_->images[0].pixels;
  EXPECT_EQ(px[0], 76);
  EXPECT_EQ(px[1], 76);
  EXPECT_EQ(px[2], 76);
  EXPECT_EQ(pdf_->images[0].info.bmiHeader.biSize, 64);
  EXPECT_EQ(pdf_->images[0].info.bmiHeader.biBitCount, 32);
  EXPECT_FALSE(pdf_->images[0].clipping);
}

// Raster objects through the bitmap drawer.
class RasterTest : public DrawBitmapTest {
 protected:
  std::unique_ptr<BitmapDrawer> drawer(int w, int h) {
    std::vector<uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
        p[0] = uint8_t(x);
        p[1] = uint8_t(y);
        p[2] = 0;
        p[3] = 255;
      }
    auto d = tool_->CreateBitmapDrawer();
    EXPECT_TRUE(d->IsNeedUpdate());
    d->UpdateBitmap(RasterOutput(w, h, 32, true, pixels), 0xFFFFFFFF, 0);
    EXPECT_FALSE(d->IsNeedUpdate());
    return d;
  }
};

TEST_F(RasterTest, RastersBelowTheSmallestImageSizeAreSkipped) {
  GrDraw2D::min_image_size = 16;
  auto d = drawer(8, 8);
  const struct {
    float w, h;
    bool drawn;
  } kCases[] = {{100, 0, false}, {10, 10, false}, {20, 1, true}, {1, 20, true}};
  for (const auto& c : kCases) {
    pdf_->images.clear();
    d->RenderBitmap(*tool_, 0, 100, c.w, c.h, 0, 0, nullptr, false);
    EXPECT_EQ(!pdf_->images.empty(), c.drawn) << c.w << " x " << c.h;
  }
}

TEST_F(RasterTest, ASmallRasterIsOneTileOfTheWholeImage) {
  GrDraw2D::min_image_size = 16;
  auto d = drawer(8, 8);
  d->RenderBitmap(*tool_, 10, 50, 30, 20, 0, 0, nullptr, false);
  ASSERT_EQ(pdf_->images.size(), 1u);
  const auto& image = pdf_->images[0];
  EXPECT_EQ(image.x, 10);
  EXPECT_EQ(image.y, 30);
  EXPECT_EQ(image.w, 30);
  EXPECT_EQ(image.h, 20);
}

TEST_F(RasterTest, ALargeRasterIsDrawnInTilesThatOverlapByTwoPixels) {
  GrDraw2D::min_image_size = 16;
  auto d = drawer(64, 64);
  // 2048 pixels wide: the host's tiles are at most 1024 a side.
  d->RenderBitmap(*tool_, 0, 2048, 2048, 2048, 0, 0, nullptr, false);
  ASSERT_EQ(pdf_->images.size(), 4u);
  std::vector<int> lefts, rights;
  for (const auto& image : pdf_->images) {
    lefts.push_back(image.x);
    rights.push_back(image.x + image.w);
  }
  EXPECT_EQ(*std::min_element(lefts.begin(), lefts.end()), 0);
  EXPECT_EQ(*std::max_element(rights.begin(), rights.end()), 2048);
  // The second column starts two pixels before the first one ends.
  EXPECT_EQ(*std::max_element(lefts.begin(), lefts.end()), 1022);
  // Each tile shows its own part: the first column's left pixel is the
  // image's x = 0, the second column's near x = 32.
  for (const auto& image : pdf_->images) {
    const uint8_t blue = image.pixels[0];
    if (image.x == 0)
      EXPECT_LE(blue, 1);
    else
      EXPECT_NEAR(blue, 32, 2);
  }
}

}  // namespace
