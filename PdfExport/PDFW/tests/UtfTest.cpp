// Conversions between code points and the Unicode encoding forms.
#include "support/PdfwTestSupport.h"

#include <string>

namespace {

// Checks the encoders, length functions and decoders of the UTF-8, UTF-16 and UTF-32 forms,
// comparing bytes as the hexadecimal text that Hex makes. The main test picks functions from three
// tables indexed by the encoding form and sends each code point out and back. The other tests call
// the functions directly with malformed input, unknown forms and zero-terminated text.
std::string Hex(const PDFW_BYTE* p, PDFW_UINT n) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (PDFW_UINT i = 0; i < n; ++i) {
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}

struct EncodeCase {
  PDFW_CharEnc form;
  PDFW_UCS4 ucs4;
  const char* bytes;  // hexadecimal, empty when nothing is written
};

// Lengths at the range edges, surrogate pairs in both byte orders, values
// beyond the Unicode range.
const EncodeCase kEncodeCases[] = {
    {PDFW_CHARENC_UTF8, 0x7F, "7F"},
    {PDFW_CHARENC_UTF8, 0x80, "C280"},
    {PDFW_CHARENC_UTF8, 0x7FF, "DFBF"},
    {PDFW_CHARENC_UTF8, 0x800, "E0A080"},
    {PDFW_CHARENC_UTF8, 0xFFFF, "EFBFBF"},
    {PDFW_CHARENC_UTF8, 0xD800, "EDA080"},
    {PDFW_CHARENC_UTF8, 0x10000, "F0908080"},
    {PDFW_CHARENC_UTF8, 0x10FFFF, "F48FBFBF"},
    {PDFW_CHARENC_UTF8, 0x110000, ""},
    {PDFW_CHARENC_UTF16BE, 0x20AC, "20AC"},
    {PDFW_CHARENC_UTF16BE, 0x1F600, "D83DDE00"},
    {PDFW_CHARENC_UTF16BE, 0x110000, ""},
    {PDFW_CHARENC_UTF16LE, 0x20AC, "AC20"},
    {PDFW_CHARENC_UTF16LE, 0x1F600, "3DD800DE"},
    {PDFW_CHARENC_UTF16LE, 0x110000, ""},
    {PDFW_CHARENC_UTF32BE, 0x1F600, "0001F600"},
    {PDFW_CHARENC_UTF32BE, 0x110000, "00110000"},
    {PDFW_CHARENC_UTF32LE, 0x1F600, "00F60100"},
};

TEST(UtfTest, EncodesEachFormAndRoundTrips) {
  for (const EncodeCase& c : kEncodeCases) {
    // The filler differs from zero, so a write shows even when the encoder reports a length of 0.
    PDFW_BYTE buf[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    const PDFW_UINT n = UCS4TO_FNS[c.form](buf, c.ucs4);
    EXPECT_EQ(Hex(buf, n), c.bytes) << c.form << " " << std::hex << c.ucs4;
    // Above 0x10FFFF the UTF-8 and UTF-16 encoders return 0, and there is nothing to decode.
    // UTF-32 writes such a value as it is, so it continues with the round trip.
    if (n == 0) {
      EXPECT_EQ(buf[0], 0xEE) << "nothing written for " << std::hex << c.ucs4;
      continue;
    }
    EXPECT_EQ(BYTES_FNS[c.form](buf), n) << c.form << " " << std::hex << c.ucs4;
    EXPECT_EQ(TOUCS4_FNS[c.form](buf, n), c.ucs4) << c.form;
  }
}

// A continuation byte such as 0x80 counts as 2 bytes, and a trailing surrogate such as 0xDC00
// counts as a 4-byte pair. The arrays are shorter than some of these results, so a length must not
// be taken as proof that so many bytes are present.
TEST(UtfTest, LengthsComeFromTheFirstUnitAlone) {
  const PDFW_BYTE continuation[] = {0x80};
  const PDFW_BYTE f8[] = {0xF8};
  const PDFW_BYTE lone_trail[] = {0xDC, 0x00};
  const PDFW_BYTE lone_trail_le[] = {0x00, 0xDC};
  const PDFW_BYTE plain[] = {0x00, 0x41};
  EXPECT_EQ(PDFW_UTF8Bytes(continuation), 2u);
  EXPECT_EQ(PDFW_UTF8Bytes(f8), 4u);
  EXPECT_EQ(PDFW_UTF16BEBytes(lone_trail), 4u);
  EXPECT_EQ(PDFW_UTF16LEBytes(lone_trail_le), 4u);
  EXPECT_EQ(PDFW_UTF16BEBytes(plain), 2u);
  EXPECT_EQ(PDFW_UTF32LEBytes(plain), 4u);
}

TEST(UtfTest, DecodersRefuseOtherLengths) {
  const PDFW_BYTE text[] = {0xF0, 0x9F, 0x98, 0x80, 0x80};
  // The first four bytes are a valid U+1F600; the length 5 alone makes the decoder return 0.
  EXPECT_EQ(PDFW_UTF8ToUcs4(text, 5), 0u);
  EXPECT_EQ(PDFW_UTF8ToUcs4(text, 0), 0u);
  EXPECT_EQ(PDFW_UTF16BEToUcs4(text, 3), 0u);
  EXPECT_EQ(PDFW_UTF16LEToUcs4(text, 1), 0u);
  // Continuation bytes are not checked: the bits are taken as they come.
  const PDFW_BYTE loose[] = {0xC3, 0x29};
  // 0xC3 gives the bits 3, shifted by six to 0xC0, and 0x29 gives its low six bits 0x29, together
  // 0xE9.
  EXPECT_EQ(PDFW_UTF8ToUcs4(loose, 2), 0xE9u);
}

TEST(UtfTest, NormalizesAliasesAndUnknownForms) {
  struct Case {
    PDFW_INT in;
    PDFW_CharEnc out;
  };
  const Case cases[] = {
      {0, PDFW_CHARENC_UNSUPPORTED}, {1, PDFW_CHARENC_UTF8},      {5, PDFW_CHARENC_UTF32LE},
      {6, PDFW_CHARENC_UTF16LE},     {7, PDFW_CHARENC_UTF32LE},   {8, PDFW_CHARENC_UTF32LE},
      {9, PDFW_CHARENC_UNSUPPORTED}, {42, PDFW_CHARENC_UNSUPPORTED}, {-1, PDFW_CHARENC_UNSUPPORTED},
  };
  for (const Case& c : cases) {
    auto value = static_cast<PDFW_CharEnc>(c.in);
    EXPECT_EQ(PDFW_NormalizeCharEnc(&value), c.out) << c.in;
    // The result is both returned and stored through the pointer, and the two must agree.
    EXPECT_EQ(value, c.out) << c.in;
  }
}

TEST(UtfTest, TextEndsAtTheFirstZeroUnit) {
  // 'A' and U+0100 in UTF-16BE: the zero byte inside a unit is no end.
  const PDFW_BYTE utf16[] = {0x00, 0x41, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00};
  EXPECT_EQ(PDFW_UTFStrLen(utf16, PDFW_CHARENC_UTF16BE, 100), 4u);
  // Read as UTF-8, the first byte is already the end. Starting one byte later, 41 01 precede the
  // next zero, hence 2.
  EXPECT_EQ(PDFW_UTFStrLen(utf16, PDFW_CHARENC_UTF8, 100), 0u);
  EXPECT_EQ(PDFW_UTFStrLen(utf16 + 1, PDFW_CHARENC_UTF8, 100), 2u);
  // The limit stops the scan, passing it by less than one unit.
  const PDFW_BYTE utf32[] = {0, 0, 0, 0x41, 0, 0, 0, 0x42, 0, 0, 0, 0};
  // After the first unit 4 is still below the limit of 5, so a second unit is taken and the count
  // ends at 8.
  EXPECT_EQ(PDFW_UTFStrLen(utf32, PDFW_CHARENC_UTF32BE, 5), 8u);
  EXPECT_EQ(PDFW_UTFStrLen(utf32, PDFW_CHARENC_UTF32BE, 100), 8u);
}

}  // namespace
