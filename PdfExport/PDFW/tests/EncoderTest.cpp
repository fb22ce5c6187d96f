// Single-byte encoders built from the code-page tables, their Encoding
// entries, the glyph-name table and the code-page fallback.
#include "support/PdfwTestSupport.h"

#include <set>
#include <string>

namespace {

using pdfwtest::MemStreamBytes;

class EncoderTest : public pdfwtest::MMgrFixture {
 protected:
  void TearDown() override {
    for (PDFW_Encoder e : made_)
      PDFW_Encoder_Free(e);
    MMgrFixture::TearDown();
  }
  PDFW_Encoder Make(const char* name) {
    PDFW_Encoder e = PDFW_BasicEncoder_New(mmgr_, name);
    if (e)
      made_.push_back(e);
    return e;
  }
  std::string Written(PDFW_Encoder e) {
    PDFW_Stream s = PDFW_MemStream_New(mmgr_, 256);
    EXPECT_EQ(PDFW_BasicEncoder_Write(e, s), PDFW_OK);
    std::string out = MemStreamBytes(s);
    PDFW_Stream_Free(s);
    return out;
  }
  PDFW_UCS4 At(PDFW_Encoder e, PDFW_BYTE code) { return PDFW_Encoder_ToUnicode(e, code); }

  std::vector<PDFW_Encoder> made_;
};

struct MapCase {
  const char* encoding;
  PDFW_BYTE code;
  PDFW_UCS4 ucs4;
};

// Rows of the tables where the code pages part ways, and the library's own.
const MapCase kMapCases[] = {
    {"WinAnsiEncoding", 0x80, 0x20AC},  {"WinAnsiEncoding", 0x7F, 0},
    {"WinAnsiEncoding", 0x1F, 0},       {"WinAnsiEncoding", 0x81, 0},
    {"StandardEncoding", 0x27, 0x2019}, {"StandardEncoding", 0xE1, 0x00C6},
    {"StandardEncoding", 0x80, 0},      {"MacRomanEncoding", 0x80, 0x00C4},
    {"MacRomanEncoding", 0x7F, 0},      {"FontSpecific", 0x41, 0x41},
    {"FontSpecific", 0x85, 0x85},       {"ISO8859-2", 0xA1, 0x0104},
    {"ISO8859-2", 0x85, 0},             {"ISO8859-5", 0xB0, 0x0410},
    {"ISO8859-15", 0xA4, 0x20AC},       {"ISO8859-16", 0xAA, 0x0218},
    {"CP1250", 0x8A, 0x0160},           {"CP1251", 0xC0, 0x0410},
    {"CP1251", 0xB8, 0x0451},           {"CP1257", 0xFE, 0x2300},
    {"CP1257", 0xFF, 0x2205},           {"CP1257", 0xFD, 0x017C},
    {"KOI8-R", 0xC1, 0x0430},           {"KOI8-R", 0xE1, 0x0410},
    {"SYMBOL_GOST", 0x20, 0x00A0},      {"SYMBOL_GOST", 0x7F, 0x00FF},
    {"SYMBOL_GOST", 0x84, 0x00D1},      {"SYMBOL_GOST", 0xE1, 0x00C6},
    {"CYRILIC", 0x20, 0x0450},          {"CYRILIC", 0xCF, 0x04FF},
    {"CYRILIC", 0xD0, 0},               {"F000_F0DF", 0x20, 0xF000},
    {"F000_F0DF", 0xFF, 0xF0DF},
};

TEST_F(EncoderTest, MapsCodesAsTheirCodePages) {
  for (const MapCase& c : kMapCases) {
    PDFW_Encoder e = Make(c.encoding);
    ASSERT_NE(e, nullptr) << c.encoding;
    EXPECT_EQ(At(e, c.code), c.ucs4) << c.encoding << " " << int(c.code);
    EXPECT_EQ(PDFW_Encoder_GetType(e), PDFW_ENCODER_TYPE_SINGLE_BYTE);
    EXPECT_EQ(e->charenc, PDFW_CHARENC_UNSUPPORTED);
  }
}

TEST_F(EncoderTest, RefusesNamesOutsideTheTable) {
  for (const char* name : {"cp1251", "ISO8859-12", "", "WinAnsi"}) {
    PDFW_Error_Reset(&error_);
    EXPECT_EQ(PDFW_BasicEncoder_New(mmgr_, name), nullptr) << name;
    EXPECT_EQ(error_.error_no, PDFW_ERR_UNKNOWN_ENCODING) << name;
  }
  EXPECT_EQ(PDFW_BasicEncoder_New(nullptr, "CP1251"), nullptr);
  EXPECT_EQ(FindEncoderIndex("CP1251"), 19u);
  EXPECT_EQ(FindEncoderIndex("nothing"), 0u);
  EXPECT_EQ(PDFW_BasicEncoder_FindBuiltinData("nothing")->encoding_name, nullptr);
}

TEST_F(EncoderTest, BaseEncodingsWriteTheirNameAndFontSpecificNothing) {
  EXPECT_EQ(Written(Make("WinAnsiEncoding")), "/Encoding /WinAnsiEncoding\n");
  EXPECT_EQ(Written(Make("StandardEncoding")), "/Encoding /StandardEncoding\n");
  EXPECT_EQ(Written(Make("MacRomanEncoding")), "/Encoding /MacRomanEncoding\n");
  EXPECT_EQ(Written(Make("FontSpecific")), "");
}

TEST_F(EncoderTest, CodePagesWriteTheirDifferencesFromTheBase) {
  PDFW_Encoder e = Make("CP1251");
  const std::string out = Written(e);
  const std::string head = "/Encoding <<\n/Type /Encoding\n/BaseEncoding /WinAnsiEncoding\n/Differences [";
  ASSERT_EQ(out.compare(0, head.size(), head), 0) << out;
  EXPECT_EQ(out.substr(out.size() - 5), "]\n>>\n");
  EXPECT_NE(out.find(" 192 /afii10017 "), std::string::npos) << out;
  EXPECT_NE(out.find("[128 /afii10051 "), std::string::npos) << out;
  // Exactly the codes whose code point differs from WinAnsi are listed.
  PDFW_Encoder win = Make("WinAnsiEncoding");
  for (int code = 32; code < 256; ++code) {
    const bool differs = At(e, static_cast<PDFW_BYTE>(code)) != At(win, static_cast<PDFW_BYTE>(code));
    const std::string entry = std::to_string(code) + " /";
    const bool listed = out.find("[" + entry) != std::string::npos || out.find(" " + entry) != std::string::npos;
    EXPECT_EQ(listed, differs) << code;
  }
  EXPECT_EQ(out.find(" 65 /"), std::string::npos);
  // The table is applied once only.
  PDFW_Error_Reset(&error_);
  EXPECT_EQ(PDFW_BasicEncoder_OverrideMap(e, PDFW_BasicEncoder_FindBuiltinData("CP1250")->ovewrride_map),
            PDFW_ERR_OPERATION_UNAVAILABLE);
  EXPECT_EQ(At(e, 0xC0), 0x0410u);
}

TEST_F(EncoderTest, CommonOperationsOnSingleByteText) {
  PDFW_Encoder e = Make("CP1252");
  const PDFW_BYTE euro[] = {0x80, 0};
  PDFW_UINT bytes = 9;
  EXPECT_EQ(PDFW_Encoder_GetUcs4(e, euro, &bytes), 0x20ACu);
  EXPECT_EQ(bytes, 1u);
  EXPECT_EQ(PDFW_BasicEncoder_ToUcs4(e, euro, 2), 0u);
  EXPECT_EQ(PDFW_Encoder_CodeToUcs4(e, 0x80, 1), 0x20ACu);
  EXPECT_EQ(PDFW_Encoder_GetUnicode(e, 0x80), 0x20AC);
  EXPECT_EQ(PDFW_Encoder_GetUnicode(nullptr, 0x80), 0);
  EXPECT_EQ(PDFW_Encoder_GetByteType(e, "ab", 1), PDFW_BYTE_TYPE_SINGLE);
  EXPECT_EQ(PDFW_Encoder_GetByteType(e, "ab", 2), PDFW_BYTE_TYPE_UNKNOWN);
  EXPECT_EQ(PDFW_Encoder_GetByteType(e, nullptr, 0), PDFW_BYTE_TYPE_UNKNOWN);
  EXPECT_EQ(PDFW_Encoder_GetWritingMode(e), PDFW_WMODE_HORIZONTAL);
  EXPECT_EQ(PDFW_Encoder_StrLen(e, "abc", 2), 2u);
  EXPECT_EQ(PDFW_Encoder_GetType(nullptr), PDFW_ENCODER_UNKNOWN);
}

TEST(GlyphNameTest, NamesAndCodePointsOfTheTable) {
  struct Case {
    PDFW_UNICODE unicode;
    const char* name;
  };
  const Case cases[] = {{0x0020, "space"},   {0x0410, "afii10017"}, {0x20AC, "Euro"},
                        {0x0451, "uni0451"}, {0x2300, "uni2300"},   {0xF000, "uniF000"},
                        {0x00E9, "eacute"},  {0x2205, "emptyset"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(PDFW_UnicodeToGryphName(c.unicode), c.name) << std::hex << c.unicode;
    EXPECT_EQ(PDFW_GryphNameToUnicode(c.name), c.unicode) << c.name;
  }
  EXPECT_STREQ(PDFW_UnicodeToGryphName(0x4E2D), ".notdef");
  EXPECT_STREQ(PDFW_UnicodeToGryphName(0x007F), ".notdef");
  EXPECT_EQ(PDFW_GryphNameToUnicode(".notdef"), 0);
  EXPECT_EQ(PDFW_GryphNameToUnicode("nosuchglyph"), 0);
  EXPECT_EQ(PDFW_GryphNameToUnicode(nullptr), 0);
}

// The generated table: sorted, names unique, and every code point of the
// built-in encodings named but the three the table leaves out.
TEST(GlyphNameTest, TableCoversEveryEncodedCodePoint) {
  std::set<std::string> names;
  PDFW_UNICODE prev = 0;
  for (const PDFW_UnicodeGryphPair* p = PDFW_UNICODE_GRYPH_NAME_MAP + 1; p->gryph_name; ++p) {
    EXPECT_GT(p->unicode, prev);
    prev = p->unicode;
    EXPECT_TRUE(names.insert(p->gryph_name).second) << p->gryph_name;
  }
  PDFW_Error_Rec error;
  PDFW_Error_Init(&error, nullptr);
  PDFW_MMgr mmgr = PDFW_MMgr_New(&error, 0, nullptr, nullptr);
  int rows = 0;
  for (const PDFW_BuiltinEncodingData* row = PDFW_BUILTIN_ENCODINGS; row->encoding_name; ++row, ++rows) {
    PDFW_Encoder e = PDFW_BasicEncoder_New(mmgr, row->encoding_name);
    ASSERT_NE(e, nullptr) << row->encoding_name;
    const bool font_specific = PDFW_StrCmp(row->encoding_name, "FontSpecific") == 0;
    for (int code = 32; code < 256; ++code) {
      const PDFW_UCS4 u = PDFW_Encoder_ToUnicode(e, static_cast<PDFW_UINT16>(code));
      if (u == 0 || u == 0x7F || u == 0xF8FF || (font_specific && u >= 0x80 && u <= 0x9F))
        continue;
      EXPECT_STRNE(PDFW_UnicodeToGryphName(static_cast<PDFW_UNICODE>(u)), ".notdef")
          << row->encoding_name << " " << code;
    }
    PDFW_Encoder_Free(e);
  }
  EXPECT_EQ(rows, 31);
  PDFW_MMgr_Free(mmgr);
}

TEST(CodePageFallbackTest, FirstCodePageInOrderWins) {
  struct Case {
    PDFW_UNICODE uc;
    int found;
    PDFW_BYTE code;
    const char* encoding;
  };
  const Case cases[] = {
      {0x0041, 1, 0x41, "WinAnsiEncoding"}, {0x20AC, 1, 128, "CP1250"}, {0x00E9, 1, 233, "CP1250"},
      {0x0416, 1, 198, "CP1251"},           {0x2300, 1, 254, "CP1257"}, {0x2205, 1, 255, "CP1257"},
      {0x0E01, 1, 0xA1, "ISO8859-11"},      {0x04FF, 1, 0xCF, "CYRILIC"}, {0xF0DF, 1, 0xFF, "F000_F0DF"},
  };
  for (const Case& c : cases) {
    PDFW_BYTE code = 0;
    const char* name = nullptr;
    ASSERT_EQ(ConvertFromUnicodeByPdfwTables(c.uc, &code, &name), c.found) << std::hex << c.uc;
    EXPECT_EQ(code, c.code) << std::hex << c.uc;
    EXPECT_STREQ(name, c.encoding) << std::hex << c.uc;
  }
  PDFW_BYTE code = 7;
  const char* name = "kept";
  EXPECT_EQ(ConvertFromUnicodeByPdfwTables(0x4E2D, &code, &name), 0);
  EXPECT_EQ(code, 7);
  EXPECT_STREQ(name, "kept");
}

}  // namespace
