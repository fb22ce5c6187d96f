// PNG images: every colour type and depth, palettes as indexed colour
// spaces, transparency as soft masks, interlacing, damaged data ending in a
// code (never a crash or a read past the data), and delayed loading that
// embeds only the image that was loaded.
#include "support/PdfwTestSupport.h"
#include "support/TestPng.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using pdfwtest::EncodePng;
using pdfwtest::MemStreamBytes;
using pdfwtest::PngSpec;
using pdfwtest::Written;

// Loading goes through the document, so a failure shows in three places: a null image, the
// document's error and the handler's log.
class PngImageTest : public pdfwtest::DocFixture {
 protected:
  PDFW_Image Load(const std::string& png) {
    // The length is passed along with the pointer, so zero bytes inside the PNG data do not end
    // it.
    return PDFW_LoadPngImageFromMem(pdf_, reinterpret_cast<const PDFW_BYTE*>(png.data()),
                                    static_cast<PDFW_UINT>(png.size()));
  }
  // Gives the object as it would stand in a file, which lets a test check its entries together
  // with their order.
  std::string Text(void* obj) { return Written(pdf_->mmgr, obj); }
};

// The colour types are PNG's own numbers: 0 gray, 2 RGB, 3 palette, 4 gray with alpha, 6 RGB with
// alpha. Palette, transparency and interlacing keep the defaults of PngSpec until a case sets
// them.
PngSpec Spec(std::uint32_t w, std::uint32_t h, int depth, int type) {
  PngSpec s;
  s.width = w;
  s.height = h;
  s.bit_depth = depth;
  s.color_type = type;
  return s;
}

// Rows of one repeated text, cut to the row length of `spec`.
std::vector<std::string> Rows(const PngSpec& spec, const std::string& fill) {
  std::vector<std::string> rows;
  // The text runs on from row to row: with 6 bytes a row, "abcdefghijkl" gives "abcdef" and then
  // "ghijkl". The fill must not be empty, since the index is taken modulo its length.
  const size_t n = pdfwtest::PngRowBytes(spec);
  for (std::uint32_t y = 0; y < spec.height; ++y) {
    std::string row;
    for (size_t i = 0; i < n; ++i)
      row += fill[(y * n + i) % fill.size()];
    rows.push_back(row);
  }
  return rows;
}

// The image data that is expected when samples pass through unchanged: the rows one after the
// other, without the filter byte that PNG puts before each row.
std::string Join(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& r : rows)
    all += r;
  return all;
}

// One PNG together with all that the loader must make of it. Where there is a soft mask, the
// entries stop after "/SMask ", because the reference that follows depends on the object numbers
// of the document.
struct PngCase {
  const char* name;
  PngSpec spec;
  std::vector<std::string> rows;
  const char* entries;  // in the image dictionary, from "ColorSpace" on
  std::string data;
  std::string mask;  // soft-mask data; empty: no soft mask
};

// The plain case, also used by the tests for damaged data and for delayed loading. Two pixels of
// three bytes make 6 bytes a row and 12 in all.
PngCase Rgb() {
  PngSpec s = Spec(2, 2, 8, 2);
  auto rows = Rows(s, "abcdefghijkl");
  return {"Rgb2x2", s, rows, "/ColorSpace /DeviceRGB\n/Width 2\n/Height 2\n/BitsPerComponent 8\n",
          "abcdefghijkl", ""};
}

// Ten pixels of one bit take two bytes and leave six spare bits. The second byte of each row keeps
// its top two bits: FF becomes C0 and 7F becomes 40.
PngCase GrayOneBit() {
  PngSpec s = Spec(10, 2, 1, 0);
  // The bits after the tenth pixel are set in the file and cleared in the image.
  std::vector<std::string> rows = {std::string("\xA5\xFF", 2), std::string("\x5A\x7F", 2)};
  return {"GrayOneBitWidth10", s, rows,
          "/ColorSpace /DeviceGray\n/Width 10\n/Height 2\n/BitsPerComponent 1\n",
          std::string("\xA5\xC0\x5A\x40", 4), ""};
}

// Samples of 16 bits are reduced to their high byte: 1234 becomes 12 and ABCD becomes AB, so the
// image has half as many bytes as the PNG row.
PngCase Gray16() {
  PngSpec s = Spec(2, 1, 16, 0);
  std::vector<std::string> rows = {std::string("\x12\x34\xAB\xCD", 4)};
  return {"Gray16Reduced", s, rows, "/ColorSpace /DeviceGray\n/Width 2\n/Height 1\n/BitsPerComponent 8\n",
          std::string("\x12\xAB", 2), ""};
}

// Four colours give 3 as the highest index in the colour space. The byte 1B is 00 01 10 11 in
// bits, which are the indices 0 to 3, and it stays packed.
PngCase Palette() {
  PngSpec s = Spec(4, 1, 2, 3);
  s.palette = std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\x10\x20\x30", 12);
  std::vector<std::string> rows = {std::string("\x1B", 1)};
  return {"PaletteFourColours", s, rows,
          "/ColorSpace [ /Indexed /DeviceRGB 3 <FF000000FF000000FF102030> ]\n/Width 4\n/Height 1\n"
          "/BitsPerComponent 2\n",
          std::string("\x1B", 1), ""};
}

PngCase PaletteTransparent() {
  PngSpec s = Spec(4, 1, 2, 3);
  s.palette = std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\x10\x20\x30", 12);
  // The table is shorter than the palette: entries 0 and 1 get 00 and 80, and entries 2 and 3 have
  // no value and count as opaque, FF. The four pixels use the indices in order, so the mask is 00
  // 80 FF FF.
  s.trns = std::string("\x00\x80", 2);
  std::vector<std::string> rows = {std::string("\x1B", 1)};  // indices 0 1 2 3
  // Indices are unpacked to bytes for the soft mask.
  return {"PaletteTwoTransparent", s, rows,
          "/ColorSpace [ /Indexed /DeviceRGB 3 <FF000000FF000000FF102030> ]\n/Width 4\n/Height 1\n"
          "/BitsPerComponent 8\n/SMask ",
          std::string("\x00\x01\x02\x03", 4), std::string("\x00\x80\xFF\xFF", 4)};
}

PngCase GrayAlpha() {
  PngSpec s = Spec(2, 2, 8, 4);
  // Lower case stands for gray and upper case for alpha, so the split can be read off the letters:
  // "aAbB" gives "ab" to the image and "AB" to the mask.
  std::vector<std::string> rows = {"aAbB", "cCdD"};
  return {"GrayAlpha", s, rows,
          "/ColorSpace /DeviceGray\n/Width 2\n/Height 2\n/BitsPerComponent 8\n/SMask ", "abcd", "ABCD"};
}

PngCase RgbAlpha16() {
  PngSpec s = Spec(1, 2, 16, 6);
  // The dots are the low bytes of the 16-bit samples. They must be gone from both results:
  // "r.g.b.A." leaves "rgb" for the image and "A" for the mask.
  std::vector<std::string> rows = {"r.g.b.A.", "R.G.B.a."};
  return {"RgbAlpha16", s, rows,
          "/ColorSpace /DeviceRGB\n/Width 1\n/Height 2\n/BitsPerComponent 8\n/SMask ", "rgbRGB", "Aa"};
}

// The rows are given in normal order, and the result is expected in that order again. With three
// rows the interlacing pass that starts at the fifth row has no pixels, so an empty pass is
// covered as well.
PngCase RgbAlphaInterlaced() {
  PngSpec s = Spec(5, 3, 8, 6);
  s.interlace = true;
  std::vector<std::string> rows;
  std::string data, mask;
  for (int y = 0; y < 3; ++y) {
    std::string row;
    for (int x = 0; x < 5; ++x) {
      // The samples depend on the position, and the alpha value x * 3 + y differs for each of the
      // 15 pixels, so a pixel put in the wrong place shows. The last one, at x 4 and y 2, is 'e',
      // 'm', 'G' and '>'.
      const char px[] = {static_cast<char>('a' + x), static_cast<char>('k' + y), static_cast<char>('A' + x + y),
                         static_cast<char>('0' + x * 3 + y)};
      row.append(px, 4);
      data.append(px, 3);
      mask += px[3];
    }
    rows.push_back(row);
  }
  return {"RgbAlphaInterlaced", s, rows,
          "/ColorSpace /DeviceRGB\n/Width 5\n/Height 3\n/BitsPerComponent 8\n/SMask ", data, mask};
}

PngCase RgbInterlaced() {
  // One pixel more than the 8 by 8 interlacing pattern each way, so all seven passes have pixels
  // and the pattern starts again at the right and lower edges.
  PngSpec s = Spec(9, 9, 8, 2);
  s.interlace = true;
  auto rows = Rows(s, "0123456789abcdefghijklmnopqrstuvwxyz");
  return {"RgbInterlaced9x9", s, rows, "/ColorSpace /DeviceRGB\n/Width 9\n/Height 9\n/BitsPerComponent 8\n",
          Join(rows), ""};
}

PngCase GrayKeyed() {
  PngSpec s = Spec(3, 1, 8, 0);
  // The key is the gray value 7, which is the value of the first pixel. A loader that used the
  // table would therefore have something to mask out.
  s.trns = std::string("\x00\x07", 2);
  std::vector<std::string> rows = {"\x07xy"};
  // A gray image's transparency table is not used.
  return {"GrayWithTableHasNoMask", s, rows, "/ColorSpace /DeviceGray\n/Width 3\n/Height 1\n/BitsPerComponent 8\n>>",
          "\x07xy", ""};
}

// The base fixture already is a test class, so just the parameter interface is added to it.
class PngKindTest : public PngImageTest, public ::testing::WithParamInterface<PngCase> {};

TEST_P(PngKindTest, GivesItsColourSpaceSamplesAndMask) {
  const PngCase& c = GetParam();
  PDFW_Image image = Load(EncodePng(c.spec, c.rows));
  // On failure the message shows the document's error code, which tells more than the null image.
  ASSERT_NE(image, nullptr) << PDFW_GetError(pdf_);
  const std::string text = Text(image);
  EXPECT_NE(text.find("/Type /XObject\n/Subtype /Image\n" + std::string(c.entries)), std::string::npos) << text;
  EXPECT_EQ(MemStreamBytes(image->stream), c.data);
  // Looks the entry up without asking for a class, so a missing mask simply gives null.
  auto smask = static_cast<PDFW_Image>(PDFW_Dict_GetValue(image, "SMask"));
  if (c.mask.empty()) {
    EXPECT_EQ(smask, nullptr);
    return;
  }
  // The mask has the size of the image, but its entries come in another order: width and height
  // stand before the colour space. It has 8 bits a sample whatever depth the PNG had.
  ASSERT_NE(smask, nullptr);
  EXPECT_NE(Text(smask).find("/Type /XObject\n/Subtype /Image\n/Width " + std::to_string(c.spec.width) +
                             "\n/Height " + std::to_string(c.spec.height) +
                             "\n/ColorSpace /DeviceGray\n/BitsPerComponent 8\n"),
            std::string::npos)
      << Text(smask);
  EXPECT_EQ(MemStreamBytes(smask->stream), c.mask);
  EXPECT_TRUE(log_.calls.empty());
}

// The case names become parts of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Png, PngKindTest,
                         ::testing::Values(Rgb(), GrayOneBit(), Gray16(), Palette(), PaletteTransparent(),
                                           GrayAlpha(), RgbAlpha16(), RgbAlphaInterlaced(), RgbInterlaced(),
                                           GrayKeyed()),
                         [](const ::testing::TestParamInfo<PngCase>& info) { return info.param.name; });

TEST_F(PngImageTest, SoftMaskIsCompressedWithTheImages) {
  // Comes before loading, as the filter is checked on the image right after it is loaded.
  ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_IMAGE), PDFW_OK);
  const PngCase c = GrayAlpha();
  PDFW_Image image = Load(EncodePng(c.spec, c.rows));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->filter, PDFW_STREAM_FILTER_FLATE_DECODE);
  auto smask = static_cast<PDFW_Image>(PDFW_Dict_GetValue(image, "SMask"));
  ASSERT_NE(smask, nullptr);
  EXPECT_EQ(smask->filter, PDFW_STREAM_FILTER_FLATE_DECODE);
}

// Tests a full-length file with one wrong signature byte, then data that starts correctly but ends
// after 4 of the signature's 8 bytes.
TEST_F(PngImageTest, DataWithoutTheSignatureIsRefused) {
  std::string png = EncodePng(Rgb().spec, Rgb().rows);
  png[1] = 'Q';
  EXPECT_EQ(Load(png), nullptr);
  EXPECT_EQ(log_.calls.back().code, PDFW_ERR_INVALID_PNG_IMAGE);
  // Without this the second load would meet the error still pending from the first.
  PDFW_ResetError(pdf_);
  EXPECT_EQ(Load("\x89PNG"), nullptr);
  EXPECT_EQ(log_.calls.back().code, PDFW_ERR_INVALID_PNG_IMAGE);
}

// Every cut of a file and every damaged byte ends in the loader's codes; the
// sanitizer build proves that nothing reads past the data.
TEST_F(PngImageTest, TruncatedAndCorruptFilesEndInTheirCode) {
  // The kinds differ in the way their rows are read: plain samples, a palette with a mask,
  // interlaced rows and packed bits.
  const PngCase kinds[] = {Rgb(), PaletteTransparent(), RgbAlphaInterlaced(), GrayOneBit()};
  for (const PngCase& c : kinds) {
    const std::string png = EncodePng(c.spec, c.rows);
    for (size_t cut = 0; cut < png.size(); ++cut) {
      // Both the pending error and the log are cleared on each round, so that the code read below
      // belongs to this load and not to an earlier one.
      PDFW_ResetError(pdf_);
      log_.calls.clear();
      // The cut leaves out at least the last byte, and the first round passes no data at all. The
      // end chunk is 12 bytes long: length, type and checksum of 4 bytes each, with no data.
      // Within it an image may come back or not.
      PDFW_Image image = Load(png.substr(0, cut));
      // The file's end chunk is not needed for the samples.
      if (image && cut >= png.size() - 12)
        continue;
      EXPECT_EQ(image, nullptr) << c.name << " cut at " << cut;
      ASSERT_FALSE(log_.calls.empty()) << c.name << " cut at " << cut;
      const PDFW_STATUS code = log_.calls.back().code;
      EXPECT_TRUE(code == PDFW_ERR_INVALID_PNG_IMAGE || code == PDFW_ERR_LIBPNG_ERROR)
          << c.name << " cut at " << cut << ": " << code;
    }
    // Starts behind the 8 signature bytes, which have their own test. Exclusive or with 5A flips
    // four bits, so the byte is sure to change.
    for (size_t at = 8; at < png.size(); at += 3) {
      std::string bad = png;
      bad[at] = static_cast<char>(bad[at] ^ 0x5A);
      PDFW_ResetError(pdf_);
      log_.calls.clear();
      if (Load(bad))
        continue;  // a damaged ancillary byte may go unnoticed
      ASSERT_FALSE(log_.calls.empty()) << c.name << " byte " << at;
      const PDFW_STATUS code = log_.calls.back().code;
      EXPECT_TRUE(code == PDFW_ERR_INVALID_PNG_IMAGE || code == PDFW_ERR_LIBPNG_ERROR)
          << c.name << " byte " << at << ": " << code;
    }
  }
}

// The header announces a palette image but no palette follows. The signature is right, so the
// refusal comes with the code for errors from libpng, not the one for an invalid PNG.
TEST_F(PngImageTest, PaletteImageWithoutPaletteIsRefused) {
  PngSpec s = Spec(2, 1, 8, 3);
  EXPECT_EQ(Load(EncodePng(s, {std::string("\x00\x01", 2)})), nullptr);
  EXPECT_EQ(log_.calls.back().code, PDFW_ERR_LIBPNG_ERROR);
}

// An image loaded this way depends on its file until the document is saved. The fixture keeps the
// path, so that tests can change or remove the file in between.
class DelayedPngTest : public PngImageTest {
 protected:
  void SetUp() override {
    // The base class comes first: it sets up the document that the page and the image below are
    // added to.
    PngImageTest::SetUp();
    path_ = dir_.file("picture.png");
    const PngCase c = Rgb();
    ASSERT_TRUE(pdfwtest::WriteFile(path_, EncodePng(c.spec, c.rows)));
    page_ = PDFW_AddPage(pdf_);
    image_ = PDFW_LoadPngImageFromFile2(pdf_, path_.c_str());
    ASSERT_NE(image_, nullptr);
  }
  pdfwtest::TempDir dir_;
  std::string path_;
  PDFW_Page page_ = nullptr;
  PDFW_Image image_ = nullptr;
};

TEST_F(DelayedPngTest, SamplesAreReadOnlyWhileSaving) {
  EXPECT_EQ(PDFW_Stream_Size(image_->stream), 0u);
  const std::string saved = pdfwtest::SavedBytes(pdf_);
  // Without compression the samples follow the dictionary as they are, so the 12 letters can be
  // searched for.
  EXPECT_NE(saved.find("/BitsPerComponent 8\n>>\nstream\r\nabcdefghijkl\nendstream"), std::string::npos) << saved;
  // The entry with the file name serves the loading alone; neither it nor the path may get into
  // the saved file.
  EXPECT_EQ(saved.find("_FILE_NAME"), std::string::npos);
  EXPECT_EQ(saved.find(path_), std::string::npos);
  // Dropped again after the write.
  EXPECT_EQ(PDFW_Stream_Size(image_->stream), 0u);
  EXPECT_TRUE(log_.calls.empty());
}

TEST_F(DelayedPngTest, FileChangedSinceLoadingFailsTheSave) {
  struct Change {
    const char* name;
    PngSpec spec;
  };
  // Each change departs from the loaded 2 by 2 RGB image with 8 bits in one respect: width,
  // height, colour type or depth. All four are valid PNG files, so it is the comparison with the
  // stored entries that must fail.
  const Change changes[] = {
      {"wider", Spec(3, 2, 8, 2)}, {"taller", Spec(2, 3, 8, 2)}, {"gray", Spec(2, 2, 8, 0)}, {"deeper", Spec(2, 2, 16, 2)}};
  for (const Change& c : changes) {
    ASSERT_TRUE(pdfwtest::WriteFile(path_, EncodePng(c.spec, Rows(c.spec, "zyxwvutsrqponm"))));
    log_.calls.clear();
    EXPECT_NE(PDFW_SaveToStream(pdf_), PDFW_OK) << c.name;
    ASSERT_FALSE(log_.calls.empty()) << c.name;
    EXPECT_EQ(log_.calls.back().code, PDFW_ERR_INVALID_PNG_IMAGE) << c.name;
    // A failed save must not leave samples behind, or the next save would start with them.
    EXPECT_EQ(PDFW_Stream_Size(image_->stream), 0u) << c.name;
    PDFW_ResetError(pdf_);
  }
  // Not PNG any more, or gone.
  ASSERT_TRUE(pdfwtest::WriteFile(path_, "GIF89a......."));
  // The text is longer than a PNG signature, so it is refused for its content and not for being
  // short.
  EXPECT_EQ(PDFW_SaveToStream(pdf_), PDFW_ERR_INVALID_PNG_IMAGE);
  PDFW_ResetError(pdf_);
  std::remove(path_.c_str());
  EXPECT_EQ(PDFW_SaveToStream(pdf_), PDFW_ERR_FILE_OPEN);
  PDFW_ResetError(pdf_);
  // The same image again saves.
  const PngCase same = Rgb();
  ASSERT_TRUE(pdfwtest::WriteFile(path_, EncodePng(same.spec, same.rows)));
  // Shows that the six failed saves before did no lasting harm to the document.
  EXPECT_EQ(PDFW_SaveToStream(pdf_), PDFW_OK);
}

TEST_F(DelayedPngTest, ImageWithoutItsFileNameFailsTheSave) {
  // The name is kept in the image dictionary until saving. Without it there is nothing to open,
  // which has its own code, apart from that of a file that cannot be opened.
  ASSERT_EQ(PDFW_Dict_RemoveElement(image_, "_FILE_NAME"), PDFW_OK);
  EXPECT_EQ(PDFW_SaveToStream(pdf_), PDFW_ERR_MISSING_FILE_NAME_ENTRY);
}

// The same call reads an image with alpha in full, so its samples are there before any save.
TEST_F(DelayedPngTest, TransparentImagesAreReadAtOnce) {
  const std::string path = dir_.file("alpha.png");
  const PngCase c = GrayAlpha();
  ASSERT_TRUE(pdfwtest::WriteFile(path, EncodePng(c.spec, c.rows)));
  PDFW_Image image = PDFW_LoadPngImageFromFile2(pdf_, path.c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(MemStreamBytes(image->stream), c.data);
  // With the file gone, the save can succeed only from the samples held in memory.
  std::remove(path.c_str());
  EXPECT_EQ(PDFW_SaveToStream(pdf_), PDFW_OK);
}

}  // namespace
