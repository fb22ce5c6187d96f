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

// Each test gets a new document and its own temporary directory. A test draws through pdf_, calls
// Save, hands the returned path to ExpectClean and then to its own tool. Helper files and tool
// output go into dir_ as well.
class DrawingCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pdf_ = PDFW_New(nullptr, nullptr);
    ASSERT_NE(pdf_, nullptr);
    ASSERT_FALSE(dir_.path().empty());
  }
  void TearDown() override { PDFW_Free(pdf_); }

  // Each byte of the path becomes one wide character, so the directory and the name must be plain
  // ASCII. A failed save is recorded without stopping the test, and the path comes back either
  // way; ASSERT macros cannot be used in a function that returns a value.
  std::string Save(const std::string& name) {
    const std::string path = dir_.file(name);
    const std::wstring wide(path.begin(), path.end());
    EXPECT_EQ(PDFW_SaveToFileU(pdf_, wide.c_str()), PDFW_OK);
    return path;
  }

  // qpdf finds nothing wrong with the file.
  void ExpectClean(const std::string& path) {
    // Without qpdf this check passes silently instead of skipping the test, so the checks made
    // with the test's own tool still run.
    if (!HaveProgram("qpdf"))
      return;
    std::string out;
    EXPECT_EQ(RunTool("qpdf --check " + Quote(path), &out), 0) << out;
    EXPECT_NE(out.find("No syntax or stream encoding errors found"), std::string::npos) << out;
    EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
  }

  // Encodes the rows as a PNG in memory and loads it into the document. The encoded bytes live
  // only until this returns. A null result is passed on, so callers test the handle.
  PDFW_Image Png(const pdfwtest::PngSpec& spec, const std::vector<std::string>& rows) {
    const std::string png = pdfwtest::EncodePng(spec, rows);
    return PDFW_LoadPngImageFromMem(pdf_, reinterpret_cast<const PDFW_BYTE*>(png.data()),
                                    static_cast<PDFW_UINT>(png.size()));
  }

  PDFW_Doc pdf_ = nullptr;
  // Outlives the document, since TearDown frees pdf_ before the fixture's members are destroyed.
  pdfwtest::TempDir dir_;
};

// The columns of "pdfimages -list": page, number, type, width, height,
// colour, components, bits, encoding, ...; one row per image.
std::vector<std::vector<std::string>> ImageList(const std::string& path) {
  std::string out;
  EXPECT_EQ(RunTool("pdfimages -list " + Quote(path), &out), 0) << out;
  std::vector<std::vector<std::string>> rows;
  std::istringstream list(out);
  std::string line;
  std::getline(list, line);  // the heading and its rule
  std::getline(list, line);
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    std::vector<std::string> row;
    for (std::string f; fields >> f;)
      row.push_back(f);
    // Shorter lines are dropped, so callers may index up to row[8], the encoding, without checking
    // the length.
    if (row.size() >= 9)
      rows.push_back(row);
  }
  return rows;
}

// A bilevel image of random rows: runs of random lengths, some long enough
// for make-up codes, in rows whose width is no multiple of 8.
std::vector<unsigned char> RandomBits(std::uint32_t width, std::uint32_t height, std::uint32_t line,
                                      std::mt19937* rng) {
  // All bits start at 0 and the loop below sets the 1 bits. Filling stops at width, so the padding
  // bits of a row stay 0: a row of 37 pixels takes 5 bytes and leaves the last 3 bits clear.
  std::vector<unsigned char> rows(static_cast<size_t>(line) * height, 0);
  std::uniform_int_distribution<int> kind(0, 9);
  for (std::uint32_t y = 0; y < height; ++y) {
    // One draw fixes the run lengths for the whole row: 0 to 2 gives runs of 1 to 4 pixels, 3 to 5
    // up to 200, 6 and 7 up to 3000, 8 and 9 up to 3.
    const int k = kind(*rng);
    std::uint32_t x = 0;
    bool black = (*rng)() & 1;
    // Fax coding has single codes for runs up to 63 and needs make-up codes from 64 on. The
    // largest make-up code is 2560, so a run of 2700 takes 2560, then 128, then the final code for
    // 12.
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
      // Colours alternate strictly, so neighbouring runs never merge and each keeps its drawn
      // length, save the last, which is cut off at the row's end.
      black = !black;
    }
    // The row just filled is overwritten with the one above, which gives the two-dimensional coder
    // two identical rows. The first row has none above it and keeps its own bits.
    if (y > 0 && k == 9)
      std::copy(rows.begin() + (y - 1) * line, rows.begin() + y * line, rows.begin() + y * line);
  }
  return rows;
}

// Sends random bilevel images through the library's fax coder and compares every pixel poppler
// decodes with the samples handed in. The encoding must be ccitt although no compression mode is
// set here.
TEST_F(DrawingCheckTest, FaxCodedBitsComeBackFromAnIndependentDecoder) {
  PDFW_REQUIRE_TOOL(HaveProgram("pdfimages"), "poppler-utils (pdfimages)");
  struct Size {
    std::uint32_t width, height;
  };
  // The widths run from a single pixel to 5000, where runs can pass the largest make-up code. All
  // but 5000 leave padding bits in the last byte of a row.
  const Size sizes[] = {{1, 1}, {7, 3}, {37, 20}, {1003, 64}, {2700, 40}, {5000, 12}};
  // The fixed seed repeats the same images from run to run with one standard library. The
  // distribution may give other numbers elsewhere, which does no harm, because the expected bits
  // are the generated ones.
  std::mt19937 rng(20240131);
  std::vector<std::vector<unsigned char>> images;
  PDFW_Page page = PDFW_AddPage(pdf_);
  for (const Size& s : sizes) {
    const std::uint32_t line = (s.width + 7) / 8;
    // The samples are kept for the comparison after decoding. Growing the outer vector moves the
    // inner ones without touching their buffers, so the pointers given to the loader stay valid
    // until the test ends.
    images.push_back(RandomBits(s.width, s.height, line, &rng));
    PDFW_Image image =
        PDFW_LoadRawImageFromMem(pdf_, images.back().data(), s.width, s.height, PDFW_CS_DEVICE_GRAY, 1);
    ASSERT_NE(image, nullptr);
    // The images all lie on top of each other; pdfimages extracts them from the file without
    // rendering the page, so their places do not matter.
    ASSERT_EQ(PDFW_Page_DrawImage(page, image, 10, 10, 100, 100), PDFW_OK);
  }
  const std::string path = Save("fax.pdf");
  ExpectClean(path);
  const auto rows = ImageList(path);
  EXPECT_EQ(rows.size(), std::size(sizes));
  for (const auto& row : rows) {
    EXPECT_EQ(row[8], "ccitt");
    EXPECT_EQ(row[5], "gray");
    EXPECT_EQ(row[7], "1");
  }
  std::string out;
  // The extracted files are numbered from zero in the order of the images, fax-000.png being the
  // first, so the index into sizes also names the file.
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
    // Every differing pixel is counted, but only the first five of an image are reported one by
    // one; a broken decode would otherwise flood the log.
    size_t wrong = 0;
    for (std::uint32_t y = 0; y < h; ++y)
      for (std::uint32_t x = 0; x < w; ++x) {
        // The leftmost pixel is the highest bit of its byte: for x = 10 this reads byte 1 of the
        // row and shifts it right by 5.
        const bool bit = (images[i][y * line + x / 8] >> (7 - x % 8)) & 1;
        // A 1 bit is white in a gray image, as in the caller's samples.
        if ((pixels[y * w + x] > 127) != bit && wrong++ < 5)
          ADD_FAILURE() << name << " pixel " << x << "," << y;
      }
    EXPECT_EQ(wrong, 0u) << name;
  }
}

// Page sizes of the document of the page-tree checks.
struct PageSize {
  int width, height, rotate;
};
// The rotated page shows that pdfinfo gives the size before rotation. The last one pairs the
// largest side PDF's classic limits allow, 14400, with a very small one.
const PageSize kPageSizes[] = {{595, 841, 0}, {792, 612, 0}, {300, 200, 90}, {612, 1008, 0}, {14400, 3, 0}};

TEST_F(DrawingCheckTest, PdfinfoSeesEveryPageWithItsSize) {
  PDFW_REQUIRE_TOOL(HaveProgram("pdfinfo"), "poppler-utils (pdfinfo)");
  // Two pages per intermediate node: three nodes below the root.
  ASSERT_EQ(PDFW_SetPagesConfiguration(pdf_, 2), PDFW_OK);
  // Five pages at two to a node make 2 + 2 + 1.
  for (const PageSize& s : kPageSizes) {
    PDFW_Page page = PDFW_AddPage(pdf_);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(PDFW_Page_SetWidth(page, static_cast<PDFW_REAL>(s.width)), PDFW_OK);
    ASSERT_EQ(PDFW_Page_SetHeight(page, static_cast<PDFW_REAL>(s.height)), PDFW_OK);
    // The other pages never set a rotation, so the zeros expected below also check the default.
    if (s.rotate) {
      ASSERT_EQ(PDFW_Page_SetRotate(page, static_cast<PDFW_UINT16>(s.rotate)), PDFW_OK);
    }
  }
  // One page inserted before the second keeps the order of the tree.
  PDFW_Page inserted = PDFW_InsertPage(pdf_, PDFW_GetPageByIndex(pdf_, 1));
  ASSERT_NE(inserted, nullptr);
  // Indexes count from zero, so this page becomes the second one. Landscape puts the long side of
  // A5 across, hence 595.276 x 419.528 in the second place below.
  ASSERT_EQ(PDFW_Page_SetSize(inserted, PDFW_PAGE_SIZE_A5, PDFW_PAGE_LANDSCAPE), PDFW_OK);
  const std::string path = Save("pages.pdf");
  ExpectClean(path);
  std::string out;
  // Giving a page range makes pdfinfo print a size and a rotation line for each page instead of
  // for the first alone.
  ASSERT_EQ(RunTool("pdfinfo -f 1 -l 6 " + Quote(path), &out), 0) << out;
  // Lines "Pages: n", "Page n size: w x h pts ..." and "Page n rot: r".
  std::string pages;
  std::vector<std::string> sizes, rotations;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream f(line);
    std::string key, number, field, a, x, b;
    f >> key;
    if (key == "Pages:")
      f >> pages;
    if (key != "Page")
      continue;
    // From "Page 2 size: 595.276 x 419.528 pts" this takes the number and "size:", then the two
    // sides with the x between them; the rest is ignored. The number is not compared, so the order
    // of the lines stands for the order of the pages.
    f >> number >> field;
    if (field == "size:") {
      f >> a >> x >> b;
      sizes.push_back(a + " x " + b);
    } else if (field == "rot:") {
      f >> a;
      rotations.push_back(a);
    }
  }
  EXPECT_EQ(pages, "6") << out;
  EXPECT_EQ(sizes, (std::vector<std::string>{"595 x 841", "595.276 x 419.528", "792 x 612", "300 x 200",
                                             "612 x 1008", "14400 x 3"}))
      << out;
  // The rotated page was added third and is now fourth, because of the page inserted ahead of it.
  EXPECT_EQ(rotations, (std::vector<std::string>{"0", "0", "0", "90", "0", "0"})) << out;
}

// A page's pixel at (x, y) in points from its lower left corner, rendered
// at one pixel per point.
struct Probe {
  int x, y;
  bool ink;
};

TEST_F(DrawingCheckTest, RenderedPagesHaveInkOnlyWhereDrawn) {
  PDFW_REQUIRE_TOOL(HaveProgram("pdftoppm"), "poppler-utils (pdftoppm)");
  ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
  PDFW_Page page = PDFW_AddPage(pdf_);
  PDFW_Page_SetWidth(page, 200);
  PDFW_Page_SetHeight(page, 100);
  // A thick horizontal line, a dashed vertical one and a circle.
  PDFW_Page_SetLineWidth(page, 4);
  // With a width of 4 the line covers y from 48 to 52, so the probes at 49 and 51 hit it and those
  // at 44 and 56 miss. The default butt cap ends it at x = 120, clear of the probe at 125.
  PDFW_Page_MoveTo(page, 20, 50);
  PDFW_Page_LineTo(page, 120, 50);
  PDFW_Page_Stroke(page);
  const PDFW_UINT16 dash[] = {10, 10};
  // The dash and the stroke colour are set inside a saved state. Without the restore below, the
  // circle would be dashed too and could have gaps where it is probed.
  PDFW_Page_GSave(page);
  // Ten points on and ten off from y = 0 give ink at 0 to 10 and 20 to 30, hence ink at 5 and 25
  // and none at 15.
  PDFW_Page_SetDash(page, dash, 2, 0);
  PDFW_Page_SetRGBStroke(page, 0, 0, 0);
  PDFW_Page_MoveTo(page, 10, 0);
  PDFW_Page_LineTo(page, 10, 100);
  PDFW_Page_Stroke(page);
  PDFW_Page_GRestore(page);
  PDFW_Page_SetLineWidth(page, 2);
  // The rim lies between 29 and 31 points from the centre. The probe at (175, 65) is about 21
  // points away, inside the unfilled circle.
  PDFW_Page_Circle(page, 160, 50, 30);
  PDFW_Page_Stroke(page);
  // A filled square, left open in a saved state: saving closes it.
  PDFW_Page_GSave(page);
  PDFW_Page_SetGrayFill(page, 0);
  // The square covers x from 60 to 80 and y from 70 to 90, so the probe at x = 59 is the pixel
  // just left of its edge.
  PDFW_Page_Rectangle(page, 60, 70, 20, 20);
  PDFW_Page_Fill(page);
  // The results of the drawing calls above are not looked at one by one; the document is asked
  // once for an error before it is saved.
  ASSERT_EQ(PDFW_GetError(pdf_), PDFW_OK);

  const std::string path = Save("drawn.pdf");
  ExpectClean(path);
  std::string out;
  // At 72 dots per inch a point is one pixel, which lets the probes use page coordinates. The
  // -singlefile option keeps the page number out of the name, so the output is drawn.png.
  ASSERT_EQ(RunTool("pdftoppm -r 72 -gray -png -singlefile " + Quote(path) + " " + Quote(dir_.file("drawn")), &out),
            0)
      << out;
  std::uint32_t w = 0, h = 0;
  std::vector<std::uint8_t> px;
  ASSERT_TRUE(pdfwtest::DecodePng(dir_.file("drawn.png"), false, &w, &h, &px));
  ASSERT_EQ(w, 200u);
  ASSERT_EQ(h, 100u);
  const Probe probes[] = {
      {30, 50, true},   {70, 51, true},   {118, 49, true},  // the line
      {70, 56, false},  {70, 44, false},  {125, 50, false}, // beside it
      {10, 5, true},    {10, 15, false},  {10, 25, true},   // dashes and gaps
      {160, 80, true},  {190, 50, true},  {160, 20, true},  {130, 50, true},  // the circle
      {160, 50, false}, {175, 65, false},                   // inside, corner
      {70, 80, true},   {59, 80, false},  {85, 80, false},  // the square
      {100, 10, false}, {195, 95, false},
  };
  for (const Probe& p : probes) {
    // Image rows run from the top down while page coordinates run upwards. On this page of 100
    // rows, the probe (10, 5) reads row 94, that is index 94 * 200 + 10 = 18810.
    const std::uint8_t v = px[static_cast<size_t>(h - 1 - p.y) * w + p.x];
    // The two limits leave a gap, so a half-covered edge pixel between 128 and 240 fails whichever
    // way it is probed. Probes have to sit well inside or outside a shape.
    if (p.ink)
      EXPECT_LT(v, 128) << "no ink at " << p.x << "," << p.y;
    else
      EXPECT_GT(v, 240) << "ink at " << p.x << "," << p.y;
  }
}

TEST_F(DrawingCheckTest, PdfimagesListsEveryKindOfImage) {
  PDFW_REQUIRE_TOOL(HaveProgram("pdfimages"), "poppler-utils (pdfimages)");
  PDFW_REQUIRE_TOOL(HavePythonModule("PIL"), "python3-pil");
  ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
  PDFW_Page page = PDFW_AddPage(pdf_);
  std::vector<PDFW_Image> images;
  // A real JPEG, which qpdf decodes: Python's imaging library writes it.
  const std::string jpeg_path = dir_.file("photo.jpg");
  std::string made;
  // The output path goes in as an argument rather than into the Python source, so it needs quoting
  // for the shell alone.
  ASSERT_EQ(RunTool(pdfwtest::Python() + " -c " +
                        Quote("import sys; from PIL import Image; Image.new('RGB', (6, 4), (200, 30, 30))"
                              ".save(sys.argv[1], 'JPEG')") +
                        " " + Quote(jpeg_path),
                    &made),
            0)
      << made;
  const std::string jpeg = pdfwtest::ReadFile(jpeg_path);
  images.push_back(PDFW_LoadJpegImageFromMem(pdf_, reinterpret_cast<const PDFW_BYTE*>(jpeg.data()),
                                             static_cast<PDFW_UINT>(jpeg.size())));
  pdfwtest::PngSpec rgb;
  rgb.width = 3;
  rgb.height = 2;
  // Three pixels of three one-byte samples make the nine characters of each row.
  images.push_back(Png(rgb, {"abcdefghi", "jklmnopqr"}));
  pdfwtest::PngSpec gray = rgb;
  gray.color_type = 0;
  images.push_back(Png(gray, {"abc", "def"}));
  pdfwtest::PngSpec palette = rgb;
  palette.color_type = 3;
  palette.bit_depth = 4;
  // The length is given because the string contains zero bytes; without it the palette would end
  // at the first one. Nine bytes are three entries.
  palette.palette = std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 9);
  // One byte makes entry 0 fully transparent; by the PNG rules, entries without a byte are opaque.
  // This is what calls for a soft mask.
  palette.trns = std::string("\x00", 1);
  // Two pixels share a byte, high half first: the rows hold the indexes 0, 1, 2 and 1, 2, 0, each
  // with an unused last half. The list below expects them stored at 8 bits.
  images.push_back(Png(palette, {std::string("\x01\x20", 2), std::string("\x12\x00", 2)}));
  pdfwtest::PngSpec rgba = rgb;
  rgba.color_type = 6;
  // Lower-case letters are colour samples and each capital is the alpha of its pixel, which has to
  // end up in a separate soft mask.
  images.push_back(Png(rgba, {"aaaAbbbBcccC", "dddDeeeEfffF"}));
  // One byte per row with the pixels in its top three bits: 1, 0, 1 and then 0, 1, 0.
  const PDFW_BYTE bits[] = {0xA0, 0x40};
  images.push_back(PDFW_LoadRawImageFromMem(pdf_, bits, 3, 2, PDFW_CS_DEVICE_GRAY, 1));
  for (size_t i = 0; i < images.size(); ++i) {
    ASSERT_NE(images[i], nullptr) << i;
    ASSERT_EQ(PDFW_Page_DrawImage(page, images[i], 10 + 20 * i, 10, 10, 10), PDFW_OK);
  }
  const std::string path = Save("images.pdf");
  ExpectClean(path);
  // type, colour, bits and encoding of every image and soft mask, in order.
  const std::vector<std::string> expected = {
      "image 6 4 rgb 3 8 jpeg",  "image 3 2 rgb 3 8 image",   "image 3 2 gray 1 8 image",
      "image 3 2 index 1 8 image", "smask 3 2 gray 1 8 image", "image 3 2 rgb 3 8 image",
      "smask 3 2 gray 1 8 image",  "image 3 2 gray 1 1 ccitt"};
  // Page and image number are left out of the comparison. Six images give eight rows, because the
  // palette image and the one with alpha are each followed by a soft mask.
  std::vector<std::string> seen;
  for (const auto& r : ImageList(path))
    seen.push_back(r[2] + " " + r[3] + " " + r[4] + " " + r[5] + " " + r[6] + " " + r[7] + " " + r[8]);
  EXPECT_EQ(seen, expected);
}

// Builds one document with every structure to be checked, then lets a Python script assert what
// pikepdf finds in it. The script unpacks lists by position, so the order of the calls here is
// part of what it expects.
TEST_F(DrawingCheckTest, PikepdfReadsTheDocumentStructures) {
  PDFW_REQUIRE_TOOL(HavePythonModule("pikepdf"), "python3-pikepdf");
  ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
  PDFW_Page pages[3];
  for (PDFW_Page& p : pages)
    p = PDFW_AddPage(pdf_);

  // Outlines: three closed chapters, the second with two sections.
  PDFW_Outline chapters[3];
  for (int i = 0; i < 3; ++i) {
    // A null parent puts the chapter at the top level, where the script walks from First along
    // Next.
    chapters[i] = PDFW_CreateOutline(pdf_, nullptr, ("Chapter " + std::to_string(i + 1)).c_str(), nullptr);
    PDFW_Outline_SetOpened(chapters[i], PDFW_FALSE);
    PDFW_Outline_SetDestination(chapters[i], PDFW_Page_CreateDestination(pages[i]));
  }
  // The sections arrive after their chapter was closed and must still be counted as hidden: -2 on
  // the chapter, while the root keeps 3.
  PDFW_CreateOutline(pdf_, chapters[1], "Section 2.1", nullptr);
  PDFW_CreateOutline(pdf_, chapters[1], "Section 2.2", nullptr);

  // Labels, attachments in a name tree, information dates.
  PDFW_AddPageLabel(pdf_, 0, PDFW_PAGE_NUM_STYLE_LOWER_ROMAN, 1, "");
  // The start number 0 must leave /St out of this range, whereas the first range, starting at 1,
  // writes it.
  PDFW_AddPageLabel(pdf_, 2, PDFW_PAGE_NUM_STYLE_UPPER_LETTERS, 0, "App-");
  for (const char* name : {"b.txt", "a.txt", "c.txt", "aa.txt"})
    ASSERT_TRUE(pdfwtest::WriteFile(dir_.file(name), std::string("contents of ") + name));
  // Attached out of order on purpose, since the name tree has to sort them. The keys are full
  // paths in one folder, so aa.txt is the longest and comes last, though plain byte order would
  // put it second.
  for (const char* name : {"b.txt", "a.txt", "c.txt", "aa.txt"})
    ASSERT_NE(PDFW_AttachFile(pdf_, dir_.file(name).c_str()), nullptr);
  // A leap day with an offset in hours and minutes must give -05'30' at the end. The blank sign in
  // the next call gives a date with no zone at all.
  PDFW_SetInfoDateAttr(pdf_, PDFW_INFO_CREATION_DATE, PDFW_Date{2024, 2, 29, 23, 59, 58, '-', 5, 30});
  PDFW_SetInfoDateAttr(pdf_, PDFW_INFO_MOD_DATE, PDFW_Date{2000, 2, 29, 0, 0, 0, ' ', 0, 0});

  // Annotations of the first page.
  const PDFW_Rect rect = {50, 700, 150, 600};
  PDFW_Annotation note = PDFW_Page_CreateTextAnnot(pages[0], rect, "A note", nullptr);
  PDFW_TextAnnot_SetIcon(note, PDFW_ANNOT_ICON_HELP);
  PDFW_TextAnnot_SetOpened(note, PDFW_TRUE);
  PDFW_Annot_SetRGBColor(note, PDFW_RGBColor{1, 0, 0});
  PDFW_Annotation link = PDFW_Page_CreateLinkAnnot(pages[0], rect, PDFW_Page_CreateDestination(pages[2]));
  PDFW_LinkAnnot_SetHighlightMode(link, PDFW_ANNOT_INVERT_BORDER);
  // The width 2 and the dash 3, 1 must come back as the border [0 0 2 [3 1]].
  PDFW_LinkAnnot_SetBorderStyle(link, 2, 3, 1);
  PDFW_Page_CreateURILinkAnnot(pages[0], rect, "https://example.org/a?b=c");
  PDFW_Page_CreateStampAnnot(pages[0], rect, PDFW_STAMP_ANNOT_APPROVED, "ok", nullptr);
  PDFW_Annotation line = PDFW_Page_CreateLineAnnot(pages[0], "dim", nullptr);
  PDFW_LineAnnot_SetPosition(line, {10, 20}, PDFW_LINE_ANNOT_OPENARROW, {110, 20}, PDFW_LINE_ANNOT_CLOSEDARROW);
  PDFW_LineAnnot_SetCaption(line, PDFW_TRUE, PDFW_LINE_ANNOT_CAP_TOP, 1, 2);
  PDFW_MarkupAnnot_SetIntent(line, PDFW_ANNOT_INTENT_LINEDIMENSION);
  PDFW_MarkupAnnot_SetCreationDate(line, PDFW_Date{2024, 1, 31, 12, 5, 9, 'Z', 0, 0});
  PDFW_Annotation square = PDFW_Page_CreateSquareAnnot(pages[0], rect, "box", nullptr);
  // A width of 2 and a dash of 4 on, 2 off; the trailing zero must not appear in the dash array.
  PDFW_Annotation_SetBorderStyle(square, PDFW_BS_DASHED, 2, 4, 2, 0);
  // The popup belongs to the note created first, and the script follows its Parent back to that
  // one.
  PDFW_Page_CreatePopupAnnot(pages[0], rect, note);

  // A 3D model with two views and a measure on the second page.
  std::string model("U3D\0", 4);
  // Steps of 7 modulo 256 reach every byte value, so the stream holds zeros, line ends and high
  // bytes. It must be stored unfiltered and unchanged even though all compression is switched on.
  for (int i = 0; i < 3000; ++i)
    model += static_cast<char>(i * 7);
  PDFW_U3D u3d = PDFW_LoadU3DFromMem(pdf_, reinterpret_cast<const PDFW_BYTE*>(model.data()),
                                     static_cast<PDFW_UINT>(model.size()));
  ASSERT_NE(u3d, nullptr);
  PDFW_Annotation annot3d = PDFW_Page_Create3DAnnot(pages[1], PDFW_Rect{0, 0, 400, 300}, u3d);
  ASSERT_NE(annot3d, nullptr);
  // This view is made on its own from the document's memory manager and joins the model through
  // PDFW_U3D_Add3DView below. The second one is made through the page, so both ways of adding a
  // view are checked.
  PDFW_Dict front = PDFW_Create3DView(pdf_->mmgr, "Front");
  // The first twelve numbers are the camera matrix, expected back as C2W, and the last is the
  // distance to the centre of orbit, expected as CO.
  PDFW_3DView_SetCameraMatrix(front, 1, 0, 0, 0, 0, -1, 0, 1, 0, 0, -500, 0, 500);
  PDFW_3DView_SetOrthogonalProjection(front, 2.5f, "Absolute");
  PDFW_3DView_SetBackgroundColor(front, 1, 1, 1);
  PDFW_3DView_SetLighting(front, "CAD");
  PDFW_3DView_AddNode(front, "Part 1", 0.5f, PDFW_TRUE);
  ASSERT_EQ(PDFW_U3D_Add3DView(u3d, front), PDFW_OK);
  PDFW_Dict top = PDFW_Page_Create3DView(pages[1], u3d, annot3d, "Top");
  ASSERT_NE(top, nullptr);
  // The camera stands 100 units from the origin in direction (0, 0, -1), so the script expects the
  // matrix to end in 0, 0, -100 and CO to be 100.
  PDFW_3DView_SetCamera(top, 0, 0, 0, 0, 0, -1, 100, 0);
  PDFW_3DView_SetPerspectiveProjection(top, 30);
  PDFW_3DMeasure measure = PDFW_Page_Create3DC3DMeasure(pages[1], {1, 2, 3}, {4, 5, 6});
  PDFW_3DMeasure_SetColor(measure, PDFW_RGBColor{0, 0, 1});
  PDFW_3DView_Add3DC3DMeasure(top, measure);
  ASSERT_EQ(PDFW_U3D_SetDefault3DView(u3d, "Front"), PDFW_OK);
  ASSERT_EQ(PDFW_GetError(pdf_), PDFW_OK);

  const std::string path = Save("structures.pdf");
  ExpectClean(path);
  const std::string model_path = dir_.file("model.u3d");
  // Written out so that the script can compare the stored stream with the model byte by byte.
  ASSERT_TRUE(pdfwtest::WriteFile(model_path, model));
  const std::string script = dir_.file("check.py");
  // A failed assertion ends the script with a traceback and a nonzero status, so one run reports
  // the first mismatch and no later ones.
  ASSERT_TRUE(pdfwtest::WriteFile(script, R"PY(
import sys, pikepdf
N = pikepdf.Name
pdf = pikepdf.open(sys.argv[1])
folder, model = sys.argv[2], open(sys.argv[3], "rb").read()
root = pdf.Root
def near(a, b): return abs(float(a) - b) < 1e-3
def same(a, b): return a.objgen == b.objgen

# Outlines: three closed chapters are visible; the second hides two sections.
ol = root.Outlines
assert int(ol.Count) == 3, ol.Count
first = ol.First
titles = []
item = first
while item is not None:
    titles.append(str(item.Title))
    item = item.get("/Next")
assert titles == ["Chapter 1", "Chapter 2", "Chapter 3"], titles
second = first.Next
assert int(second.Count) == -2, second.Count
assert "/Count" not in first
assert str(second.First.Title) == "Section 2.1" and str(second.Last.Title) == "Section 2.2"
assert same(second.First.Parent, second) and same(second.Last.Prev, second.First)
assert same(first.Dest[0], pdf.pages[0].obj) and same(ol.Last.Dest[0], pdf.pages[2].obj)

# Labels.
nums = root.PageLabels.Nums
assert int(nums[0]) == 0 and nums[1].S == N.r and int(nums[1].St) == 1
assert int(nums[2]) == 2 and nums[3].S == N.A and str(nums[3].P) == "App-" and "/St" not in nums[3]

# The name tree keeps its keys in order: shorter keys first, then by bytes.
names = root.Names.EmbeddedFiles.Names
keys = [str(names[i]) for i in range(0, len(names), 2)]
assert keys == [folder + "/" + n for n in ("a.txt", "b.txt", "c.txt", "aa.txt")], keys
for i in range(0, len(names), 2):
    spec = names[i + 1]
    assert spec.Type == N.Filespec
    assert spec.EF.F.read_bytes() == b"contents of " + str(names[i]).rsplit("/", 1)[1].encode()

info = pdf.docinfo
assert str(info.CreationDate) == "D:20240229235958-05'30'", str(info.CreationDate)
assert str(info.ModDate) == "D:20000229000000", str(info.ModDate)

# Annotations.
annots = pdf.pages[0].obj.Annots
kinds = [str(a.Subtype) for a in annots]
assert kinds == ["/Text", "/Link", "/Link", "/Stamp", "/Line", "/Square", "/Popup"], kinds
for a in annots:
    assert a.Type == N.Annot and same(a.P, pdf.pages[0].obj)
note, link, uri, stamp, line, square, popup = annots
assert [float(v) for v in note.Rect] == [50, 600, 150, 700], list(note.Rect)
assert str(note.Contents) == "A note" and note.Name == N.Help and bool(note.Open) is True
assert [float(v) for v in note.C] == [1, 0, 0]
assert same(link.Dest[0], pdf.pages[2].obj) and link.Dest[1] == N.Fit and link.H == N.O
assert [float(link.Border[i]) for i in range(3)] == [0, 0, 2] and [int(v) for v in link.Border[3]] == [3, 1]
assert uri.A.S == N.URI and str(uri.A.URI) == "https://example.org/a?b=c"
assert stamp.Name == N.Approved and str(stamp.Contents) == "ok"
assert [float(v) for v in line.L] == [10, 20, 110, 20]
assert list(line.LE) == [N.OpenArrow, N.ClosedArrow] and line.CP == N.Top and bool(line.Cap) is True
assert line.IT == N.LineDimension and str(line.CreationDate) == "D:20240131120509Z00'00'"
assert square.BS.S == N.D and [float(v) for v in square.BS.D] == [4, 2] and near(square.BS.W, 2)
assert same(popup.Parent, note)

# The 3D annotation and its stream with the views.
a3 = pdf.pages[1].obj.Annots[0]
assert a3.Subtype == getattr(N, "3D") and int(a3.F) == 68 and str(a3.Contents) == "3D Model"
assert a3["/3DA"].A == N.PV and bool(a3["/3DA"].TB) is False
assert a3.AP.N.Subtype == N.Form
s = a3["/3DD"]
assert s.Type == getattr(N, "3D") and s.Subtype == N.U3D
assert "/Filter" not in s and s.read_raw_bytes() == model
assert str(s.DV) == "Front", s.DV
views = s.VA
assert [str(v.XN) for v in views] == ["Front", "Top"] and [str(v.IN) for v in views] == ["Front", "Top"]
front, top = views
assert front.MS == N.M and [float(v) for v in front.C2W] == [1, 0, 0, 0, 0, -1, 0, 1, 0, 0, -500, 0]
assert near(front.CO, 500) and front.P.Subtype == N.O and near(front.P.OS, 2.5) and front.P.OB == N.Absolute
assert [float(v) for v in front.BG.C] == [1, 1, 1] and front.LS.Subtype == N.CAD
node = front.NA[0]
assert node.Type == getattr(N, "3DNode") and str(node.N) == "Part 1" and near(node.O, 0.5) and bool(node.V)
assert top.is_indirect and int(top.CO) == 100
assert [float(v) for v in top.C2W] == [-1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, -100], list(top.C2W)
assert top.P.Subtype == N.P and near(top.P.FOV, 30)
m = top.MA[0]
assert m.Type == getattr(N, "3DMeasure") and m.Subtype == getattr(N, "3DC")
assert [float(v) for v in m.A1] == [1, 2, 3] and m.C[0] == N.DeviceRGB
print("checked")
)PY"));
  std::string out;
  // The arguments are the document, the folder that prefixes the attachment keys, and the model
  // file.
  EXPECT_EQ(RunTool(pdfwtest::Python() + " " + Quote(script) + " " + Quote(path) + " " + Quote(dir_.path()) + " " +
                        Quote(model_path),
                    &out),
            0)
      << out;
  // The word is printed after the last assertion, so finding it shows that the script ran to its
  // end.
  EXPECT_NE(out.find("checked"), std::string::npos) << out;
}

}  // namespace
