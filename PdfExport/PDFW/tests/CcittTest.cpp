// Bilevel images coded for the CCITT fax filter: the exact bits of small
// rows (vertical, horizontal and pass modes, make-up codes of long runs),
// the row order and the filter's parameters.
#include "support/PdfwTestSupport.h"

#include <string>
#include <vector>

namespace {

using pdfwtest::MemStreamBytes;

// Bits written as text ("1 0001 001 ...", blanks ignored) packed most
// significant first, the last byte filled with 0 bits.
std::string Pack(const std::string& bits) {
  std::string out;
  int n = 0;
  unsigned char acc = 0;
  for (char c : bits) {
    if (c != '0' && c != '1')
      continue;
    acc = static_cast<unsigned char>(acc << 1 | (c == '1'));
    if (++n == 8) {
      out += static_cast<char>(acc);
      n = 0;
      acc = 0;
    }
  }
  if (n > 0)
    out += static_cast<char>(acc << (8 - n));
  return out;
}

const char kEndOfBlock[] = "000000000001 000000000001";

struct CodeCase {
  const char* name;
  PDFW_UINT width;
  PDFW_UINT line_width;
  std::vector<unsigned char> rows;
  std::string bits;
};

std::vector<unsigned char> Bytes(std::initializer_list<int> values) {
  std::vector<unsigned char> out;
  for (int v : values)
    out.push_back(static_cast<unsigned char>(v));
  return out;
}

std::vector<unsigned char> Repeat(size_t n, unsigned char v) {
  return std::vector<unsigned char>(n, v);
}

const CodeCase kCodes[] = {
    // All white: one V0 per row.
    {"WhiteRow", 8, 1, Bytes({0x00}), std::string("1 ") + kEndOfBlock},
    // Black first half: horizontal, white 0 (00110101), black 4 (011), then V0.
    {"BlackHalf", 8, 1, Bytes({0xF0}), std::string("001 00110101 011 1 ") + kEndOfBlock},
    // The same row twice: the second row follows each change of the first, V0 V0 V0.
    {"RepeatedRow", 8, 1, Bytes({0xF0, 0xF0}), std::string("001 00110101 011 1  1 1 1 ") + kEndOfBlock},
    // A black pixel one to the right of the reference's: VR1 (011); its end has
    // no change to the right above it: horizontal, black 1 (010), white 5 (1100).
    {"ShiftRight", 8, 1, Bytes({0x40, 0x20}), std::string("001 000111 010 1  011 001 010 1100 ") + kEndOfBlock},
    // One to the left: VL1 (010) for both of its ends, then V0.
    {"ShiftLeft", 8, 1, Bytes({0x20, 0x40}), std::string("001 0111 010 1  010 010 1 ") + kEndOfBlock},
    // A black run above that ends before the row's next change: pass (0001).
    {"Pass", 8, 1, Bytes({0x60, 0x00}), std::string("001 000111 11 1  0001 1 ") + kEndOfBlock},
    // Bits beyond the width are not coded.
    {"WidthInsideTheByte", 5, 1, Bytes({0x07}), std::string("1 ") + kEndOfBlock},
};

class CcittCodeTest : public pdfwtest::MMgrFixture, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CcittCodeTest, RowsGiveTheirCodes) {
  const CodeCase& c = GetParam();
  PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
  const PDFW_UINT height = static_cast<PDFW_UINT>(c.rows.size() / c.line_width);
  ASSERT_EQ(PDFW_Stream_CcittToStream(c.rows.data(), out, nullptr, c.width, height, c.line_width, PDFW_TRUE), 0u);
  EXPECT_EQ(MemStreamBytes(out), Pack(c.bits));
  PDFW_Stream_Free(out);
}

INSTANTIATE_TEST_SUITE_P(Ccitt, CcittCodeTest, ::testing::ValuesIn(kCodes),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return info.param.name; });

class CcittTest : public pdfwtest::DocFixture {};

TEST_F(CcittTest, WhiteRowIsTheSmallestBlock) {
  const PDFW_BYTE row[] = {0x00};
  PDFW_Image image = PDFW_Image_Load1BitImageFromMem(pdf_->mmgr, row, pdf_->xref, 8, 1, 1, PDFW_TRUE);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(MemStreamBytes(image->stream), std::string("\x80\x08\x00\x80", 4));
}

TEST_F(CcittTest, LongRunsUseMakeUpCodes) {
  // One black row of 3000: horizontal, white 0, black 2560 + 384 + 56.
  const std::vector<unsigned char> row = Repeat(375, 0xFF);
  PDFW_Stream out = PDFW_MemStream_New(pdf_->mmgr, 0);
  ASSERT_EQ(PDFW_Stream_CcittToStream(row.data(), out, nullptr, 3000, 1, 375, PDFW_TRUE), 0u);
  EXPECT_EQ(MemStreamBytes(out),
            Pack(std::string("001 00110101 000000011111 000000110100 000000101000 ") + kEndOfBlock));
  PDFW_Stream_Free(out);
  // White 1800 then black 200: the white run takes an extended make-up code.
  std::vector<unsigned char> mixed(250, 0);
  for (int x = 1800; x < 2000; ++x)
    mixed[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
  out = PDFW_MemStream_New(pdf_->mmgr, 0);
  ASSERT_EQ(PDFW_Stream_CcittToStream(mixed.data(), out, nullptr, 2000, 1, 250, PDFW_TRUE), 0u);
  // 1792 + 8 white (00000001000, 10011), 192 + 8 black (000011001001, 000101).
  EXPECT_EQ(MemStreamBytes(out), Pack(std::string("001 00000001000 10011 000011001001 000101 ") + kEndOfBlock));
  PDFW_Stream_Free(out);
}

TEST_F(CcittTest, BottomFirstCodesTheLastRowFirst) {
  const PDFW_BYTE rows[] = {0x00, 0xF0};
  PDFW_Stream top = PDFW_MemStream_New(pdf_->mmgr, 0);
  PDFW_Stream bottom = PDFW_MemStream_New(pdf_->mmgr, 0);
  const PDFW_BYTE flipped[] = {0xF0, 0x00};
  ASSERT_EQ(PDFW_Stream_CcittToStream(rows, bottom, nullptr, 8, 2, 1, PDFW_FALSE), 0u);
  ASSERT_EQ(PDFW_Stream_CcittToStream(flipped, top, nullptr, 8, 2, 1, PDFW_TRUE), 0u);
  EXPECT_EQ(MemStreamBytes(bottom), MemStreamBytes(top));
  PDFW_Stream_Free(top);
  PDFW_Stream_Free(bottom);
}

TEST_F(CcittTest, RowsThatCannotBeCodedAreRefused) {
  const PDFW_BYTE row[] = {0x00};
  PDFW_Stream out = PDFW_MemStream_New(pdf_->mmgr, 0);
  EXPECT_EQ(PDFW_Stream_CcittToStream(row, out, nullptr, 8, 0, 1, PDFW_TRUE), 1u);
  // A row narrower than its pixels would be read past its end.
  EXPECT_EQ(PDFW_Stream_CcittToStream(row, out, nullptr, 9, 1, 1, PDFW_TRUE), 1u);
  EXPECT_EQ(PDFW_Stream_Size(out), 0u);
  PDFW_Stream_Free(out);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_OK);
}

TEST_F(CcittTest, OutputLargerThanTheCoderBufferIsWhole) {
  // Alternating pixels code long rows; many rows pass the 16 KiB buffer.
  std::vector<unsigned char> rows(125 * 400);
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = static_cast<unsigned char>((i / 125) % 2 ? 0xAA : 0x55);
  PDFW_Stream one = PDFW_MemStream_New(pdf_->mmgr, 0);
  ASSERT_EQ(PDFW_Stream_CcittToStream(rows.data(), one, nullptr, 1000, 400, 125, PDFW_TRUE), 0u);
  EXPECT_GT(PDFW_Stream_Size(one), 16384u);
  // The end of the block stands at the end.
  const std::string bytes = MemStreamBytes(one);
  PDFW_Stream_Free(one);
  EXPECT_NE(bytes.find_last_not_of('\0'), std::string::npos);
}

TEST_F(CcittTest, DocumentSendsBilevelGrayToTheFaxFilter) {
  for (PDFW_UINT mode : {PDFW_COMP_NONE, PDFW_COMP_ALL}) {
    ASSERT_EQ(PDFW_SetCompressionMode(pdf_, mode), PDFW_OK);
    const PDFW_BYTE rows[] = {0xF0, 0x0F, 0xAA};
    PDFW_Image image = PDFW_LoadRawImageFromMem(pdf_, rows, 8, 3, PDFW_CS_DEVICE_GRAY, 1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->filter, PDFW_STREAM_FILTER_CCITT_DECODE);
    const std::string text = pdfwtest::Written(pdf_->mmgr, image);
    EXPECT_NE(text.find("/ColorSpace /DeviceGray\n/Width 8\n/Height 3\n/BitsPerComponent 1\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("/Filter [ /CCITTFaxDecode ]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("/DecodeParms [ <<\n/K -1\n/Columns 8\n/Rows 3\n/BlackIs1 true\n>> ]"), std::string::npos)
        << text;
  }
  EXPECT_EQ(PDFW_Image_LoadRaw1BitImageFromMem(nullptr, nullptr, 8, 1, 1, PDFW_TRUE, PDFW_TRUE), nullptr);
}

}  // namespace
