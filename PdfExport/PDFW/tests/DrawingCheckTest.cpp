// Drawn documents read by outside checkers run as black boxes: qpdf checks
// the syntax, pdfinfo the page tree's pages and sizes, pdftoppm renders the
// pages for pixel probes, pdfimages lists the images and gives back the
// bits of fax-coded ones (poppler's own decoder), pikepdf reads outlines,
// labels, name trees, attachments, annotations and 3D views.
#include "support/PdfwTestSupport.h"
#include "support/TestPng.h"

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pdfwtest::HaveProgram;
using pdfwtest::HavePythonModule;
using pdfwtest::Quote;
using pdfwtest::RunTool;

class DrawingCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pdf_ = PDFW_New(nullptr, nullptr);
    ASSERT_NE(pdf_, nullptr);
    ASSERT_FALSE(dir_.path().empty());
  }
  void TearDown() override { PDFW_Free(pdf_); }

  std::string Save(const std::string& name) {
    const std::string path = dir_.file(name);
    const std::wstring wide(path.begin(), path.end());
    EXPECT_EQ(PDFW_SaveToFileU(pdf_, wide.c_str()), PDFW_OK);
    return path;
  }

  // qpdf finds nothing wrong with the file.
  void ExpectClean(const std::string& path) {
    if (!HaveProgram("qpdf"))
      return;
    std::string out;
    EXPECT_EQ(RunTool("qpdf --check " + Quote(path), &out), 0) << out;
    EXPECT_NE(out.find("No syntax or stream encoding errors found"), std::string::npos) << out;
    EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
  }

  PDFW_Image Png(const pdfwtest::PngSpec& spec, const std::vector<std::string>& rows) {
    const std::string png = pdfwtest::EncodePng(spec, rows);
    return PDFW_LoadPngImageFromMem(pdf_, reinterpret_cast<const PDFW_BYTE*>(png.data()),
                                    static_cast<PDFW_UINT>(png.size()));
  }

  PDFW_Doc pdf_ = nullptr;
  pdfwtest::TempDir dir_;
};

// A bilevel image of random rows: runs of random lengths, some long enough
// for make-up codes, in rows whose width is no multiple of 8.
std::vector<unsigned char> RandomBits(std::uint32_t width, std::uint32_t height, std::uint32_t line,
                                      std::mt19937* rng) {
  std::vector<unsigned char> rows(static_cast<size_t>(line) * height, 0);
  std::uniform_int_distribution<int> kind(0, 9);
  for (std::uint32_t y = 0; y < height; ++y) {
    const int k = kind(*rng);
    std::uint32_t x = 0;
    bool black = (*rng)() & 1;
    while (x < width) {
      std::uint32_t run;
      if (k < 3)
        run = 1 + (*rng)() % 4;  // fine detail
      else if (k < 6)
        run = 1 + (*rng)() % 200;
      else if (k < 8)
        run = 1 + (*rng)() % 3000;  // make-up codes
      else
        run = 1 + (*rng)() % 3;
      // Some rows repeat the row above, others shift it a little.
      for (std::uint32_t i = 0; i < run && x < width; ++i, ++x)
        if (black)
          rows[y * line + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
      black = !black;
    }
    if (y > 0 && k == 9)
      std::copy(rows.begin() + (y - 1) * line, rows.begin() + y * line, rows.begin() + y * line);
  }
  return rows;
}

TEST_F(DrawingCheckTest, FaxCodedBitsComeBackFromAnIndependentDecoder) {
  PDFW_REQUIRE_TOOL(HaveProgram("pdfimages"), "poppler-utils (pdfimages)");
  struct Size {
    std::uint32_t width, height;
  };
  const Size sizes[] = {{1, 1}, {7, 3}, {37, 20}, {1003, 64}, {2700, 40}, {5000, 12}};
  std::mt19937 rng(20240131);
  std::vector<std::vector<unsigned char>> images;
  PDFW_Page page = PDFW_AddPage(pdf_);
  for (const Size& s : sizes) {
    const std::uint32_t line = (s.width + 7) / 8;
    images.push_back(RandomBits(s.width, s.height, line, &rng));
    PDFW_Image image =
        PDFW_LoadRawImageFromMem(pdf_, images.back().data(), s.width, s.height, PDFW_CS_DEVICE_GRAY, 1);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(PDFW_Page_DrawImage(page, image, 10, 10, 100, 100), PDFW_OK);
  }
  const std::string path = Save("fax.pdf");
  ExpectClean(path);
  std::string out;
  ASSERT_EQ(RunTool("pdfimages -list " + Quote(path), &out), 0) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n') - 2, static_cast<long>(std::size(sizes))) << out;
  std::istringstream list(out);
  std::string line;
  std::getline(list, line);
  std::getline(list, line);
  while (std::getline(list, line)) {
    std::istringstream f(line);
    std::string page_no, num, type, width, height, color, comp, bpc, enc;
    f >> page_no >> num >> type >> width >> height >> color >> comp >> bpc >> enc;
    EXPECT_EQ(enc, "ccitt") << line;
    EXPECT_EQ(color, "gray") << line;
    EXPECT_EQ(bpc, "1") << line;
  }
  ASSERT_EQ(RunTool("pdfimages -png " + Quote(path) + " " + Quote(dir_.file("fax")), &out), 0) << out;
  for (size_t i = 0; i < std::size(sizes); ++i) {
    char name[32];
    std::snprintf(name, sizeof(name), "fax-%03zu.png", i);
    std::uint32_t w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(pdfwtest::DecodePng(dir_.file(name), false, &w, &h, &pixels)) << name;
    ASSERT_EQ(w, sizes[i].width);
    ASSERT_EQ(h, sizes[i].height);
    const std::uint32_t line = (w + 7) / 8;
    size_t wrong = 0;
    for (std::uint32_t y = 0; y < h; ++y)
      for (std::uint32_t x = 0; x < w; ++x) {
        const bool bit = (images[i][y * line + x / 8] >> (7 - x % 8)) & 1;
        // A 1 bit is white in a gray image, as in the caller's samples.
        if ((pixels[y * w + x] > 127) != bit && wrong++ < 5)
          ADD_FAILURE() << name << " pixel " << x << "," << y;
      }
    EXPECT_EQ(wrong, 0u) << name;
  }
}

}  // namespace
