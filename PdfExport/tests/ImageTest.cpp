// 32-bit bitmaps on the page: the PNG colour type chosen by the pixels, raw
// samples with a bilevel mask under PDF/A-1, checked headers and the page's
// image limit.
#include "OutLibraryFixture.h"

#include <tarven/TarvenDocument.h>

#include <cstdio>
#include <sstream>

namespace {

using pdfouttest::OutLibraryTest;

// Draws small in-memory bitmaps through Draw32bppImage and checks the result from outside. Each
// test opens a page, fills a Bitmap pixel by pixel and passes it to draw(); tests that look at the
// file then call save() and let pdfimages list its images or pdftoppm render it to grey samples.
// The others read the page content with added() or just the returned flag. The fixture's lib_ is
// the shared state: page() must come before a draw, and save() before an outside tool runs.
struct Bitmap {
  BITMAPINFO info{};
  std::vector<uint8_t> pixels;  // red, green, blue, alpha

  // Starts opaque white, so a test sets just the pixels it cares about. biSizeImage is exactly the
  // size of the rows, w * h * 4 bytes.
  Bitmap(int w, int h) : pixels(static_cast<std::size_t>(w) * h * 4, 255) {
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biSizeImage = w * h * 4;
  }
  // The index counts pixels, not bytes, and is not range-checked: it must stay below width *
  // height.
  void set(int i, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    uint8_t* p = &pixels[static_cast<std::size_t>(i) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
  }
};

class ImageTest : public OutLibraryTest {
 protected:
  bool draw(Bitmap& bitmap, bool clipping = false, int x = 0, int y = 0, int w = 100, int h = 100) {
    return lib_->Draw32bppImage(x, y, w, h, bitmap.info, bitmap.pixels.data(), clipping);
  }
  // The lines of pdfimages' list after its two heading lines.
  std::vector<std::string> images(const std::string& path) {
    std::vector<std::string> rows;
    // An empty list can also mean that the tool is absent, so callers require pdfimages before
    // they trust the rows.
    if (!pdfwtest::HaveProgram("pdfimages"))
      return rows;
    std::istringstream lines(run("pdfimages -list " + pdfwtest::Quote(path)));
    std::string line;
    for (int i = 0; std::getline(lines, line); ++i)
      if (i >= 2)
        rows.push_back(line);
    return rows;
  }
  // Columns type and colour of a row.
  static std::string kind(const std::string& row) {
    // Relies on the column order of pdfimages. A stencil mask has "-" as its colour, which gives
    // "mask -".
    std::istringstream in(row);
    std::string page, num, type, width, height, color;
    in >> page >> num >> type >> width >> height >> color;
    return type + " " + color;
  }
};

struct ColourCase {
  const char* name;
  int colours;  // distinct opaque colours, or -1 for greys, -2 for one translucent pixel
  const char* kinds;
};

// 256 and 257 stand on either side of what an 8-bit palette index can address.
const ColourCase kColours[] = {
    {"two colours", 2, "image index"},
    {"256 colours", 256, "image index"},
    {"257 colours", 257, "image rgb"},
    {"greys", -1, "image gray"},
    {"alpha 254", -2, "image rgb,smask gray"},
};

TEST_F(ImageTest, PngTypeFollowsThePixels) {
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdfimages"), "pdfimages");
  for (const ColourCase& c : kColours) {
    // A new library for each case keeps the images of earlier cases out of the list.
    lib_ = std::make_unique<PdfOutLibraryPDFW>(TAddPdfInfo{});
    page(200, 200, 72);
    Bitmap bitmap(40, 40);
    for (int i = 0; i < 1600; ++i) {
      // Pixel 256 of the 257 case is (0, 1, 7), distinct from pixel 0 at (0, 0, 7), which makes
      // the 257th colour. Green is 0 or 1 and blue is 7, so no pixel is grey. The grey case has
      // 200 levels, few enough for a palette, yet must come out as gray.
      if (c.colours > 0)
        bitmap.set(i, static_cast<uint8_t>(i % c.colours), static_cast<uint8_t>(i % c.colours / 256), 7);
      else if (c.colours == -1)
        bitmap.set(i, static_cast<uint8_t>(i % 200), static_cast<uint8_t>(i % 200),
                   static_cast<uint8_t>(i % 200));
    }
    // The other 1599 pixels stay opaque white: a single alpha of 254 has to be enough to bring in
    // the soft mask.
    if (c.colours == -2)
      bitmap.set(5, 1, 2, 3, 254);
    ASSERT_TRUE(draw(bitmap)) << c.name;
    const std::string path = save();
    std::string kinds;
    for (const std::string& row : images(path))
      kinds += (kinds.empty() ? "" : ",") + kind(row);
    if (c.colours == -2)
      EXPECT_EQ(kinds, "image rgb,smask gray") << c.name;
    else
      EXPECT_EQ(kinds, c.kinds) << c.name;
  }
}

TEST_F(ImageTest, IndexedColoursRenderAsGiven) {
  page(100, 100, 72);
  Bitmap bitmap(2, 1);
  bitmap.set(0, 255, 255, 255);
  bitmap.set(1, 0, 0, 0);
  ASSERT_TRUE(draw(bitmap));
  const std::string path = save();
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdftoppm"), "pdftoppm");
  run("pdftoppm -r 72 -gray " + pdfwtest::Quote(path) + " " + pdfwtest::Quote(dir_.file("p")));
  const std::string pgm = pdfwtest::ReadFile(dir_.file("p-1.pgm"));
  // The samples are the last 100 * 100 bytes, after a header; without this check the subtraction
  // below could wrap.
  ASSERT_GT(pgm.size(), 100u * 100u);
  const std::string pixels = pgm.substr(pgm.size() - 100 * 100);
  // Row 50, columns 25 and 75 are the middles of the two stretched pixels, well away from the seam
  // between them.
  EXPECT_EQ(static_cast<uint8_t>(pixels[50 * 100 + 25]), 255);  // white on the left
  EXPECT_EQ(static_cast<uint8_t>(pixels[50 * 100 + 75]), 0);    // black on the right
}

TEST_F(ImageTest, PdfA1TakesRawSamplesWithABilevelMask) {
  page(100, 100, 72);
  TarvenDocument doc;
  lib_->SetTarvenAttribute(&doc, pdfA_1B);
  Bitmap bitmap(16, 2);
  bitmap.set(0, 10, 20, 30, 0);
  bitmap.set(1, 10, 20, 30, 1);
  ASSERT_TRUE(draw(bitmap, true));
  // The same bitmap goes on a second page without clipping, so the transparent pixels must add no
  // mask there: three rows in all, two from the first page and one from this.
  page(100, 100, 72);
  lib_->SetTarvenAttribute(&doc, pdfA_1B);
  ASSERT_TRUE(draw(bitmap, false));
  const std::string path = save();
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdfimages"), "pdfimages");
  const std::vector<std::string> rows = images(path);
  ASSERT_EQ(rows.size(), 3u) << run("pdfimages -list " + pdfwtest::Quote(path));
  EXPECT_EQ(kind(rows[0]), "image rgb");
  EXPECT_EQ(kind(rows[1]), "mask -");
  EXPECT_NE(rows[1].find("ccitt"), std::string::npos) << rows[1];
  EXPECT_EQ(kind(rows[2]), "image rgb");
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf"), "qpdf");
  run("qpdf --check " + pdfwtest::Quote(path));
}

TEST_F(ImageTest, MaskLeavesOnlyFullyTransparentPixelsUnpainted) {
  page(100, 100, 72);
  TarvenDocument doc;
  lib_->SetTarvenAttribute(&doc, pdfA_1B);
  Bitmap bitmap(2, 1);
  // Both pixels are black, so any difference in the rendering comes from the mask and not from the
  // colour.
  bitmap.set(0, 0, 0, 0, 0);
  bitmap.set(1, 0, 0, 0, 1);
  ASSERT_TRUE(draw(bitmap, true));
  const std::string path = save();
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdftoppm"), "pdftoppm");
  run("pdftoppm -r 72 -gray " + pdfwtest::Quote(path) + " " + pdfwtest::Quote(dir_.file("m")));
  const std::string pgm = pdfwtest::ReadFile(dir_.file("m-1.pgm"));
  ASSERT_GT(pgm.size(), 100u * 100u);
  const std::string pixels = pgm.substr(pgm.size() - 100 * 100);
  EXPECT_EQ(static_cast<uint8_t>(pixels[50 * 100 + 25]), 255);  // alpha 0: the page shows
  EXPECT_EQ(static_cast<uint8_t>(pixels[50 * 100 + 75]), 0);    // alpha 1: painted
}

TEST_F(ImageTest, PlacementIsPrescaledAndOneRowWorks) {
  page(90000, 90000, 300);
  ASSERT_EQ(lib_->Prescaler(), 3);
  Bitmap bitmap(3, 1);
  ASSERT_TRUE(draw(bitmap, false, 10, 10, 100, 50));
  // Each value is divided by 3 and loses its fraction: 100 gives 33, 50 gives 16 and 10 gives 3.
  EXPECT_NE(added().find("33 0 0 16 3 3 cm"), std::string::npos);
}

struct HeaderCase {
  const char* name;
  int64_t width, height;
  int sizeImage;
};

// Four by four pixels need 64 bytes, so 63 is one short. The last width, 2^40, would become 0 if
// cut to 32 bits.
const HeaderCase kHeaders[] = {
    {"buffer shorter than its rows", 4, 4, 63},
    {"no width", 0, 4, 64},
    {"negative height", 4, -4, 64},
    {"negative size", 4, 4, -64},
    {"width past any buffer", int64_t{1} << 40, 1, 64},
};

TEST_F(ImageTest, HeadersThatDoNotFitTheirBufferAreRefused) {
  page();
  std::vector<uint8_t> pixels(64, 255);
  for (const HeaderCase& c : kHeaders) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = c.width;
    info.bmiHeader.biHeight = c.height;
    info.bmiHeader.biSizeImage = c.sizeImage;
    EXPECT_FALSE(lib_->Draw32bppImage(0, 0, 10, 10, info, pixels.data(), false)) << c.name;
    EXPECT_EQ(added(), "") << c.name;
  }
  // A header that declares more than the rows (padding) is taken.
  BITMAPINFO padded{};
  // Two by two pixels need 16 of the 64 bytes declared.
  padded.bmiHeader.biWidth = 2;
  padded.bmiHeader.biHeight = 2;
  padded.bmiHeader.biSizeImage = 64;
  EXPECT_TRUE(lib_->Draw32bppImage(0, 0, 10, 10, padded, pixels.data(), false));
}

TEST_F(ImageTest, FullPageReportsTheImagesItDrops) {
  page();
  Bitmap first(1, 1);
  ASSERT_TRUE(draw(first));
  auto* attr = static_cast<PDFW_PageAttr>(lib_->Page()->attr);
  // The first draw is what puts the XObject dictionary in place for the filling below.
  ASSERT_NE(attr->xobjects, nullptr);
  // Adds one unique key per step until the dictionary holds 4095 entries. Plain numbers do, since
  // the entry count is what matters here.
  for (int i = attr->xobjects->list->count; i <= 4094; ++i) {
    const std::string key = "Z" + std::to_string(i);
    PDFW_Dict_AddNumber(attr->xobjects, key.c_str(), i);
  }
  // Called to discard the content written so far, so that the last check sees only what the
  // refused draw adds.
  added();
  Bitmap next(1, 1);
  EXPECT_FALSE(draw(next));
  EXPECT_EQ(added(), "");
}

}  // namespace
