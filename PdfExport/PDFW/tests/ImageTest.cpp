// Images from JPEG data and raw samples, their queries and masks.
#include "support/PdfwTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using pdfwtest::MemStreamBytes;
using pdfwtest::Written;

// A JPEG's header: start of image, an APP0 segment, a frame header and a
// little entropy-coded data.
std::string Jpeg(unsigned frame_marker, int precision, int width, int height, int components,
                 bool app0 = true) {
  std::string j = "\xFF\xD8";
  if (app0)
    j += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
  j += static_cast<char>(frame_marker >> 8);
  j += static_cast<char>(frame_marker & 0xFF);
  // The length field counts itself: two bytes for it, one for precision, two each for height and
  // width and one for the component count make 8. Three components give 17.
  const int length = 8 + 3 * components;
  j += static_cast<char>(length >> 8);
  j += static_cast<char>(length & 0xFF);
  j += static_cast<char>(precision);
  // A frame header stores height before width, high byte first, the reverse of this function's
  // parameter order.
  j += static_cast<char>(height >> 8);
  j += static_cast<char>(height & 0xFF);
  j += static_cast<char>(width >> 8);
  j += static_cast<char>(width & 0xFF);
  j += static_cast<char>(components);
  // Three bytes per component: its number, the sampling factors and the quantisation table. The
  // braces build the string from single characters, so the final zero is kept.
  for (int c = 0; c < components; ++c)
    j += std::string{static_cast<char>(c + 1), '\x11', '\x00'};
  j += "\x12\x34\xFF\xD9";
  return j;
}

// Shortens the two steps the tests repeat: loading JPEG bytes through the document, and writing an
// object out as text to look for its entries.
class ImageTest : public pdfwtest::DocFixture {
 protected:
  PDFW_Image Jpg(const std::string& bytes) {
    return PDFW_LoadJpegImageFromMem(pdf_, reinterpret_cast<const PDFW_BYTE*>(bytes.data()),
                                     static_cast<PDFW_UINT>(bytes.size()));
  }
  std::string Text(void* obj) { return Written(pdf_->mmgr, obj); }
};

struct JpegCase {
  const char* name;
  std::string bytes;
  const char* entries;  // null: refused with 0x1063
};

// The offsets count in the malformed cases. FrameCutShort keeps 26 bytes: 2 for the start, 18 for
// APP0, 2 each for the marker and length, 1 for precision and half of the height.
// SegmentBeyondTheData claims 16384 bytes in an 8-byte buffer. A length below two cannot be right,
// as the field counts itself. Four components also bring a Decode array that inverts each channel.
const JpegCase kJpegs[] = {
    {"BaselineAfterApp0", Jpeg(0xFFC0, 8, 640, 480, 3),
     "/Height 480\n/Width 640\n/ColorSpace /DeviceRGB\n/BitsPerComponent 8\n"},
    {"ExtendedGray", Jpeg(0xFFC1, 12, 3, 5, 1, false),
     "/Height 5\n/Width 3\n/ColorSpace /DeviceGray\n/BitsPerComponent 12\n"},
    {"Progressive", Jpeg(0xFFC2, 8, 16, 8, 3), "/Height 8\n/Width 16\n/ColorSpace /DeviceRGB\n"},
    {"Arithmetic", Jpeg(0xFFC9, 8, 1, 1, 1), "/Height 1\n/Width 1\n/ColorSpace /DeviceGray\n"},
    {"CmykInverted", Jpeg(0xFFC0, 8, 4, 4, 4),
     "/Height 4\n/Width 4\n/Decode [ 1 0 1 0 1 0 1 0 ]\n/ColorSpace /DeviceCMYK\n"},
    {"NoStartOfImage", "\xFF\xD9" + Jpeg(0xFFC0, 8, 4, 4, 3).substr(2), nullptr},
    {"TwoComponents", Jpeg(0xFFC0, 8, 4, 4, 2), nullptr},
    {"NotAMarker", std::string("\xFF\xD8\x12\x34\x00\x04\x00\x00", 8), nullptr},
    {"NoFrameHeader", std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00", 8), nullptr},
    {"SegmentBeyondTheData", std::string("\xFF\xD8\xFF\xE0\x40\x00\x00\x00", 8), nullptr},
    {"SegmentLengthBelowTwo", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), nullptr},
    {"FrameCutShort", Jpeg(0xFFC0, 8, 4, 4, 3).substr(0, 26), nullptr},
};

class JpegTest : public ImageTest, public ::testing::WithParamInterface<JpegCase> {};

TEST_P(JpegTest, HeaderGivesTheImageEntries) {
  const JpegCase& c = GetParam();
  PDFW_Image image = Jpg(c.bytes);
  if (!c.entries) {
    EXPECT_EQ(image, nullptr);
    ASSERT_FALSE(log_.calls.empty());
    EXPECT_EQ(log_.calls.back().code, PDFW_ERR_UNSUPPORTED_JPEG_FORMAT);
    // A refused case ends here, since the checks below dereference the image.
    return;
  }
  ASSERT_NE(image, nullptr);
  const std::string text = Text(image);
  // Searched as one run of text, so the entries must follow the type and subtype directly and in
  // the listed order.
  EXPECT_NE(text.find("/Type /XObject\n/Subtype /Image\n" + std::string(c.entries)), std::string::npos) << text;
  EXPECT_NE(text.find("/Filter [ /DCTDecode ]\n"), std::string::npos) << text;
  // The file's bytes, unchanged.
  EXPECT_EQ(MemStreamBytes(image->stream), c.bytes);
  EXPECT_TRUE(PDFW_Image_Validate(image));
}

INSTANTIATE_TEST_SUITE_P(Images, JpegTest, ::testing::ValuesIn(kJpegs),
                         [](const ::testing::TestParamInfo<JpegCase>& info) { return info.param.name; });

TEST_F(ImageTest, JpegFromFileAndIntoACompressedDocument) {
  pdfwtest::TempDir dir;
  const std::string path = dir.file("photo.jpg");
  const std::string bytes = Jpeg(0xFFC0, 8, 2, 2, 3);
  ASSERT_TRUE(pdfwtest::WriteFile(path, bytes));
  // Set before the load, so that the image arrives in a document that compresses everything.
  ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
  PDFW_Image image = PDFW_LoadJpegImageFromFile(pdf_, path.c_str());
  ASSERT_NE(image, nullptr);
  // Compression leaves a JPEG as it is.
  EXPECT_EQ(image->filter, PDFW_STREAM_FILTER_DCT_DECODE);
  const std::string saved = pdfwtest::SavedBytes(pdf_);
  // Finding the original bytes between the stream keywords shows that saving did not deflate them
  // either.
  EXPECT_NE(saved.find("stream\r\n" + bytes + "\nendstream"), std::string::npos);
  EXPECT_EQ(PDFW_LoadJpegImageFromFile(pdf_, dir.file("missing.jpg").c_str()), nullptr);
  EXPECT_EQ(log_.calls.back().code, PDFW_ERR_FILE_OPEN);
}

// Describes raw samples and what should become of them. The test branches on code: a nonzero value
// expects a null image and that error, and data is then not looked at.
struct RawCase {
  const char* name;
  PDFW_UINT width, height;
  PDFW_ColorSpace cs;
  PDFW_UINT bits;
  std::string samples;
  std::string data;  // what the image holds; empty: refused
  PDFW_STATUS code;
};

// In the three-by-three case, AB 80 holds the nine bits 101 010 111 without padding. Each row is
// moved to the top of its own byte, giving A0, 40 and E0. The RGB case also has nine bits, but in
// a single row that already starts on a byte, so its two bytes stay as they are.
const RawCase kRaws[] = {
    {"RgbEightBits", 2, 2, PDFW_CS_DEVICE_RGB, 8, "abcdefghijkl", "abcdefghijkl", 0},
    {"CmykEightBits", 1, 2, PDFW_CS_DEVICE_CMYK, 8, "abcdefgh", "abcdefgh", 0},
    // Rows of whole bytes are taken as they come.
    {"GrayFourBitsEvenWidth", 4, 2, PDFW_CS_DEVICE_GRAY, 4, "\x12\x34\x56\x78", "\x12\x34\x56\x78", 0},
    // Rows that end inside a byte start again on a byte, as readers expect.
    {"GrayOneBitThreeByThree", 3, 3, PDFW_CS_DEVICE_GRAY, 1, std::string("\xAB\x80", 2),
     std::string("\xA0\x40\xE0", 3), 0},
    {"RgbOneBitThreeWide", 3, 1, PDFW_CS_DEVICE_RGB, 1, std::string("\xFF\x80", 2), std::string("\xFF\x80", 2), 0},
    {"ThreeBits", 2, 2, PDFW_CS_DEVICE_GRAY, 3, "ab", "", PDFW_ERR_INVALID_IMAGE},
    {"Indexed", 2, 2, PDFW_CS_INDEXED, 8, "abcd", "", PDFW_ERR_INVALID_COLOR_SPACE},
};

class RawTest : public ImageTest, public ::testing::WithParamInterface<RawCase> {};

TEST_P(RawTest, SamplesBecomeTheImageData) {
  const RawCase& c = GetParam();
  // Calls the lower-level loader with the document's memory manager and table, so a refusal can be
  // read from the document's error.
  PDFW_Image image = PDFW_Image_LoadRawImageFromMem(
      pdf_->mmgr, reinterpret_cast<const PDFW_BYTE*>(c.samples.data()), pdf_->xref, c.width,
      c.height, c.cs, c.bits);
  if (c.code) {
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(PDFW_GetError(pdf_), c.code);
    return;
  }
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(MemStreamBytes(image->stream), c.data);
  EXPECT_EQ(PDFW_Image_GetWidth(image), c.width);
  EXPECT_EQ(PDFW_Image_GetHeight(image), c.height);
  EXPECT_EQ(PDFW_Image_GetBitsPerComponent(image), c.bits);
}

INSTANTIATE_TEST_SUITE_P(Images, RawTest, ::testing::ValuesIn(kRaws),
                         [](const ::testing::TestParamInfo<RawCase>& info) { return info.param.name; });

TEST_F(ImageTest, TwoBitRowsArePaddedToBytes) {
  // Samples 0 1 2 | 3 1 2, two bits each, running on without padding.
  const PDFW_BYTE samples[] = {0x1B, 0x60};
  PDFW_Image image =
      PDFW_Image_LoadRawImageFromMem(pdf_->mmgr, samples, pdf_->xref, 3, 2, PDFW_CS_DEVICE_GRAY, 2);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(MemStreamBytes(image->stream), std::string("\x18\xD8", 2));
}

TEST_F(ImageTest, RawFromStreamMustHoldEveryByte) {
  // Two by two pixels of three bytes need 12; this stream holds 11.
  PDFW_Stream src = pdfwtest::MemStreamWith(pdf_->mmgr, "abcdefghijk");
  EXPECT_EQ(PDFW_Image_LoadRawImage(pdf_->mmgr, src, pdf_->xref, 2, 2, PDFW_CS_DEVICE_RGB), nullptr);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_INVALID_IMAGE);
  PDFW_ResetError(pdf_);
  // The source stream remains the caller's to free, after a refusal as after a successful load.
  PDFW_Stream_Free(src);
  src = pdfwtest::MemStreamWith(pdf_->mmgr, "abcdefghijkl");
  PDFW_Image image = PDFW_Image_LoadRawImage(pdf_->mmgr, src, pdf_->xref, 2, 2, PDFW_CS_DEVICE_RGB);
  PDFW_Stream_Free(src);
  ASSERT_NE(image, nullptr);
  EXPECT_NE(Text(image).find("/ColorSpace /DeviceRGB\n/Width 2\n/Height 2\n/BitsPerComponent 8\n"),
            std::string::npos);
}

TEST_F(ImageTest, DocumentCompressesRawImagesWhenAsked) {
  const PDFW_BYTE rgb[12] = {};
  // The compression mode is read when an image is loaded: this one, loaded before the change, has
  // no filter, and the same samples afterwards get one.
  PDFW_Image plain = PDFW_LoadRawImageFromMem(pdf_, rgb, 2, 2, PDFW_CS_DEVICE_RGB, 8);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->filter, PDFW_STREAM_FILTER_NONE);
  PDFW_SetCompressionMode(pdf_, PDFW_COMP_IMAGE);
  PDFW_Image packed = PDFW_LoadRawImageFromMem(pdf_, rgb, 2, 2, PDFW_CS_DEVICE_RGB, 8);
  ASSERT_NE(packed, nullptr);
  EXPECT_EQ(packed->filter, PDFW_STREAM_FILTER_FLATE_DECODE);
  EXPECT_EQ(PDFW_LoadRawImageFromMem(pdf_, rgb, 2, 2, static_cast<PDFW_ColorSpace>(7), 8), nullptr);
  EXPECT_EQ(log_.calls.back().code, PDFW_ERR_INVALID_COLOR_SPACE);
}

TEST_F(ImageTest, MasksAreChecked) {
  const PDFW_BYTE rgb[12] = {};
  const PDFW_BYTE bits[2] = {0xFF, 0x00};
  PDFW_Image image = PDFW_LoadRawImageFromMem(pdf_, rgb, 2, 2, PDFW_CS_DEVICE_RGB, 8);
  // Reads just the first four of the twelve bytes, one per pixel.
  PDFW_Image gray = PDFW_LoadRawImageFromMem(pdf_, rgb, 2, 2, PDFW_CS_DEVICE_GRAY, 8);
  // Eight pixels of one bit fill exactly one byte per row, so two bytes are enough.
  PDFW_Image stencil =
      PDFW_Image_LoadRawImageFromMem(pdf_->mmgr, bits, pdf_->xref, 8, 2, PDFW_CS_DEVICE_GRAY, 1);
  ASSERT_TRUE(image && gray && stencil);

  // An 8-bit image cannot be a stencil mask.
  EXPECT_EQ(PDFW_Image_SetMaskImage(image, gray), PDFW_ERR_INVALID_BIT_PER_COMPONENT);
  // The refusal came before the image was changed.
  EXPECT_EQ(PDFW_Dict_GetValue(image, "Mask"), nullptr);
  PDFW_ResetError(pdf_);
  // Changes both objects: the mask is marked as a stencil and the image gets a reference to it.
  ASSERT_EQ(PDFW_Image_SetMaskImage(image, stencil), PDFW_OK);
  EXPECT_NE(Text(stencil).find("/ImageMask true\n"), std::string::npos);
  EXPECT_EQ(PDFW_Dict_GetValue(image, "Mask"), stencil);
  EXPECT_EQ(PDFW_Image_SetMaskImage(image, nullptr), PDFW_ERR_INVALID_IMAGE);

  // Colour keys: RGB, 8 bits, no stencil, maxima below 256.
  EXPECT_EQ(PDFW_Image_SetColorMask(gray, 0, 1, 0, 1, 0, 1), PDFW_ERR_INVALID_COLOR_SPACE);
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_Image_SetColorMask(image, 0, 256, 0, 1, 0, 1), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  PDFW_ResetError(pdf_);
  // This depends on the stencil having been marked above; an image that serves as a mask cannot
  // take a colour key.
  EXPECT_EQ(PDFW_Image_SetColorMask(stencil, 0, 1, 0, 1, 0, 1), PDFW_ERR_OPERATION_UNAVAILABLE);
  PDFW_ResetError(pdf_);
  // Replaces the stencil under the same Mask key with the six limits, where 255 is the highest
  // allowed.
  ASSERT_EQ(PDFW_Image_SetColorMask(image, 1, 2, 3, 4, 5, 255), PDFW_OK);
  EXPECT_NE(Text(image).find("/Mask [ 1 2 3 4 5 255 ]\n"), std::string::npos);

  // Soft masks: gray, once.
  EXPECT_EQ(PDFW_Image_AddSMask(gray, image), PDFW_ERR_INVALID_COLOR_SPACE);
  PDFW_ResetError(pdf_);
  ASSERT_EQ(PDFW_Image_AddSMask(image, gray), PDFW_OK);
  EXPECT_EQ(PDFW_Image_AddSMask(image, gray), PDFW_ERR_OPERATION_UNAVAILABLE);
  PDFW_ResetError(pdf_);

  ASSERT_EQ(PDFW_Image_SetRenderingIntent(image, "Perceptual"), PDFW_OK);
  EXPECT_NE(Text(image).find("/Intent /Perceptual\n"), std::string::npos);
  PDFW_Array indexed = PDFW_Array_New(pdf_->mmgr);
  PDFW_Array_AddName(indexed, "Indexed");
  // Comes after the soft mask checks, which need this image to be gray still. For an array, the
  // query returns the name in its first element.
  ASSERT_EQ(PDFW_Image_SetColorSpace(gray, indexed), PDFW_OK);
  EXPECT_STREQ(PDFW_Image_GetColorSpace(gray), "Indexed");
}

TEST_F(ImageTest, QueriesRefuseWhatIsNoImage) {
  EXPECT_FALSE(PDFW_Image_Validate(pdf_->catalog));
  EXPECT_EQ(log_.calls.back().code, PDFW_ERR_INVALID_IMAGE);
  PDFW_ResetError(pdf_);
  // Filled with 3 so that the 0 below proves the call clears the result even when it fails.
  PDFW_Point size = {3, 3};
  EXPECT_EQ(PDFW_Image_GetSize2(nullptr, &size), PDFW_ERR_INVALID_IMAGE);
  EXPECT_EQ(size.x, 0);
  EXPECT_EQ(PDFW_Image_GetWidth(nullptr), 0u);
  EXPECT_EQ(PDFW_Image_GetBitsPerComponent(nullptr), 0u);
  // A 3D stream is an external object but no image.
  const std::string u3d("U3D\0rest", 8);
  PDFW_U3D model = PDFW_LoadU3DFromMem(pdf_, reinterpret_cast<const PDFW_BYTE*>(u3d.data()), 8);
  ASSERT_NE(model, nullptr);
  // Being an external object is not enough; the subtype has to say image as well.
  EXPECT_FALSE(PDFW_Image_Validate(model));
}

}  // namespace
