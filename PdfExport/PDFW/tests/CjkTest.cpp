// CJK encodings (supplements by version, shared CID tables, code tables)
// and CID font definitions with the Type 0 fonts made from them.
#include "support/PdfwTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace pdfwtest;

// Tests the CJK encoders, the CID font definitions and the Type 0 fonts built from both.
// Registering an encoder or a font definition just puts it on the document's list, and the first
// lookup by name fills it in, so tests look an entry up before they read its attributes. A code is
// decoded to Unicode and then mapped to a CID, and the CID selects the width. The fixture
// registers all four encoding sets. The CjkVersionTest cases make their own documents instead,
// because the document's version decides which supplement an encoder gets.
class CjkTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    // The order of these four calls fixes the order of the encoder list, which
    // EncodersAreRegisteredInTableOrder compares name by name.
    ASSERT_EQ(PDFW_UseCNSEncodings(pdf_), PDFW_OK);
    ASSERT_EQ(PDFW_UseCNTEncodings(pdf_), PDFW_OK);
    ASSERT_EQ(PDFW_UseJPEncodings(pdf_), PDFW_OK);
    ASSERT_EQ(PDFW_UseKREncodings(pdf_), PDFW_OK);
  }
  // Meant for an encoder that came from PDFW_Doc_FindEncoder, since one that is merely registered
  // is still uninitialized.
  PDFW_CMapEncoderAttr Attr(PDFW_Encoder e) { return static_cast<PDFW_CMapEncoderAttr>(e->attr); }
  // Takes the code of one character through both steps, bytes to Unicode and Unicode to CID. The
  // decoder must use up the whole code: 2 bytes for B0 A1 in GBK, 3 for the same character in
  // UTF-8.
  PDFW_CID Cid(const char* encoding, const std::string& code) {
    PDFW_Encoder e = PDFW_Doc_FindEncoder(pdf_, encoding);
    EXPECT_NE(e, nullptr) << encoding;
    if (!e)
      return 0;
    PDFW_UINT bytes = 0;
    const PDFW_UCS4 ucs4 =
        PDFW_Encoder_GetUcs4(e, reinterpret_cast<const PDFW_BYTE*>(code.c_str()), &bytes);
    EXPECT_EQ(bytes, code.size()) << encoding;
    return PDFW_CMapEncoder_ToCID(e, ucs4);
  }
};

TEST_F(CjkTest, EncodersAreRegisteredInTableOrder) {
  const char* const names[] = {
      "GBK-EUC-H",      "GBK-EUC-V",      "GB-EUC-H",       "GB-EUC-V",      "UniGB-UTF8-H",
      "UniGB-UTF8-V",   "UniGB-UTF16-H",  "UniGB-UTF16-V",  "ETen-B5-H",     "ETen-B5-V",
      "UniCNS-UTF8-H",  "UniCNS-UTF8-V",  "UniCNS-UTF16-H", "UniCNS-UTF16-V", "90ms-RKSJ-H",
      "90ms-RKSJ-V",    "90msp-RKSJ-H",   "EUC-H",          "EUC-V",         "UniJIS-UTF8-H",
      "UniJIS-UTF8-V",  "UniJIS-UTF16-H", "UniJIS-UTF16-V", "KSCms-UHC-H",   "KSCms-UHC-HW-H",
      "KSCms-UHC-HW-V", "KSC-EUC-H",      "KSC-EUC-V",      "UniKS-UTF8-H",  "UniKS-UTF8-V",
      "UniKS-UTF16-H",  "UniKS-UTF16-V"};
  // 8 encoders for GB1, 6 for CNS1, 9 for Japan1 and 9 for Korea1 make 32.
  ASSERT_EQ(pdf_->encoder_list->count, 32u);
  for (PDFW_UINT i = 0; i < 32; ++i) {
    auto e = static_cast<PDFW_Encoder>(PDFW_List_ItemAt(pdf_->encoder_list, i));
    EXPECT_STREQ(e->name, names[i]);
    // Reading the list by position does not initialize an encoder, unlike the lookup by name.
    EXPECT_EQ(e->type, PDFW_ENCODER_TYPE_UNINITIALIZED);
  }
  EXPECT_EQ(PDFW_UseKREncodings(nullptr), PDFW_ERR_INVALID_DOCUMENT);
  // The names are already on the list, so a second registration of the same set is refused.
  EXPECT_EQ(PDFW_UseJPEncodings(pdf_), PDFW_ERR_DUPLICATE_REGISTRATION);
}

TEST_F(CjkTest, EncoderSettings) {
  const struct {
    const char* name;
    PDFW_WritingMode wmode;
    // Compared with the CID of the first notdef range, so an encoder needs at least one such
    // range.
    PDFW_CID notdef;
    PDFW_INT32 uid_offset;
    PDFW_UINT32 xuid;
    // The number of code space ranges. It depends on the encoding and not just on the character
    // collection: Japan1 has 4 for 90ms-RKSJ-H, 3 for EUC-H and 7 for UniJIS-UTF8-V.
    PDFW_UINT spaces;
    const char* ordering;
  } cases[] = {
      {"GBK-EUC-H", PDFW_WMODE_HORIZONTAL, 7716, -1, 25377, 2, "GB1"},
      {"GB-EUC-V", PDFW_WMODE_VERTICAL, 7716, 310, 25361, 2, "GB1"},
      {"UniGB-UTF16-V", PDFW_WMODE_VERTICAL, 1, -1, 25602, 2, "GB1"},
      {"ETen-B5-V", PDFW_WMODE_VERTICAL, 13648, 920, 25391, 2, "CNS1"},
      {"90ms-RKSJ-H", PDFW_WMODE_HORIZONTAL, 231, 950, 25343, 4, "Japan1"},
      {"90msp-RKSJ-H", PDFW_WMODE_HORIZONTAL, 1, 950, 25445, 4, "Japan1"},
      {"EUC-H", PDFW_WMODE_HORIZONTAL, 231, 680, 25329, 3, "Japan1"},
      {"UniJIS-UTF8-V", PDFW_WMODE_VERTICAL, 1, -1, 25440, 7, "Japan1"},
      {"KSCms-UHC-H", PDFW_WMODE_HORIZONTAL, 1, 430, 25409, 2, "Korea1"},
      {"KSCms-UHC-HW-V", PDFW_WMODE_VERTICAL, 8094, -1, 25417, 2, "Korea1"},
      {"KSC-EUC-V", PDFW_WMODE_VERTICAL, 8094, 310, 25401, 2, "Korea1"},
  };
  for (const auto& c : cases) {
    PDFW_Encoder e = PDFW_Doc_FindEncoder(pdf_, c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->type, PDFW_ENCODER_TYPE_MULTI_BYTE);
    EXPECT_EQ(PDFW_Encoder_GetWritingMode(e), c.wmode) << c.name;
    EXPECT_EQ(static_cast<PDFW_CidRange_Rec*>(PDFW_List_ItemAt(Attr(e)->notdef_range, 0))->cid, c.notdef)
        << c.name;
    EXPECT_EQ(Attr(e)->uid_offset, c.uid_offset) << c.name;
    // The first two numbers are the same for all encoders listed here, and the third tells them
    // apart.
    EXPECT_EQ(Attr(e)->xuid[0], 1u);
    EXPECT_EQ(Attr(e)->xuid[1], 10u);
    EXPECT_EQ(Attr(e)->xuid[2], c.xuid) << c.name;
    EXPECT_EQ(Attr(e)->code_space_range->count, c.spaces) << c.name;
    EXPECT_STREQ(Attr(e)->cmap->registry, "Adobe");
    EXPECT_STREQ(Attr(e)->cmap->ordering, c.ordering);
  }
}

TEST_F(CjkTest, CodesMapThroughUnicodeToCids) {
  // The first four rows reach U+554A from different bytes and must agree on CID 940. In UTF-8, E5
  // 95 8A gives 0x5000 + 0x540 + 0x0A = 0x554A. For ASCII, "A" is 65 and the space, 32, has CID 1,
  // so the CID is 65 - 32 + 1 = 34. U+3001 shows the effect of the writing mode: 97 in the
  // horizontal encoding, 575 in the vertical one.
  const struct {
    const char* encoding;
    std::string code;
    PDFW_CID cid;
  } cases[] = {
      // GB1: "啊", the first hanzi of GB 2312; ASCII from CID 1.
      {"GBK-EUC-H", "\xB0\xA1", 940},
      {"GB-EUC-H", "\xB0\xA1", 940},
      {"UniGB-UTF8-H", "\xE5\x95\x8A", 940},
      {"UniGB-UTF16-H", std::string("\x55\x4A", 2), 940},
      {"GBK-EUC-H", "A", 34},
      // Vertical substitutions: U+3001 and U+2014.
      {"UniGB-UTF8-V", "\xE3\x80\x81", 575},
      {"UniGB-UTF8-V", "\xE2\x80\x94", 598},
      {"UniGB-UTF8-H", "\xE3\x80\x81", 97},
      {"ETen-B5-H", "\xA4\x40", 595},
      {"90ms-RKSJ-H", "\x88\x9F", 1125},
      {"90ms-RKSJ-H", "\xB1", 343},
      {"EUC-H", "\xB0\xA1", 1125},
      {"KSC-EUC-H", "\xB0\xA1", 1086},
      {"KSCms-UHC-H", "\xB0\xA1", 1086},
      {"UniKS-UTF8-H", "A", 34},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Cid(c.encoding, c.code), c.cid) << c.encoding << " " << c.code;
}

TEST_F(CjkTest, WritingModesShareTheirRecords) {
  PDFW_Encoder gbk_v = PDFW_Doc_FindEncoder(pdf_, "GBK-EUC-V");
  PDFW_Encoder gb_v = PDFW_Doc_FindEncoder(pdf_, "GB-EUC-V");
  PDFW_Encoder gbk_h = PDFW_Doc_FindEncoder(pdf_, "GBK-EUC-H");
  ASSERT_TRUE(gbk_v && gb_v && gbk_h);
  // These compare pointers, not contents. The two vertical GB1 encoders use one and the same
  // table, while the horizontal one needs another because vertical writing substitutes some CIDs.
  EXPECT_EQ(Attr(gbk_v)->cmap, Attr(gb_v)->cmap);
  EXPECT_NE(Attr(gbk_v)->cmap, Attr(gbk_h)->cmap);
  EXPECT_EQ(Attr(gbk_h)->cmap->count, PDFW_CMAP_CID_MAP_SIZE);
}

TEST(CjkVersionTest, SupplementsFollowTheVersion) {
  struct Case {
    // cap is the highest version the document may reach, start is its version before the lookup,
    // and version further down is the one expected after it.
    PDFW_PDFVer cap;
    PDFW_PDFVer start;
    const char* encoding;
    bool initialized;
    PDFW_INT32 supplement;
    PDFW_CID max_cid;
    PDFW_PDFVer version;
  };
  // UniGB-UTF8-H takes supplement 5 and lifts a 1.3 document to 1.6. With a cap of 1.4 it can't,
  // so the lookup fails and the version stays 1.3. GBK-EUC-H adapts instead: capped at 1.2 it
  // settles for supplement 0, and with room up to 1.7 it takes supplement 2 and lifts 1.2 to 1.3.
  // A version that is already higher is not lowered, as ETen-B5-H shows at 1.6.
  const Case cases[] = {
      {PDFW_VER_17, PDFW_VER_13, "UniGB-UTF8-H", true, 5, 30463, PDFW_VER_16},
      {PDFW_VER_14, PDFW_VER_13, "UniGB-UTF8-H", false, 0, 0, PDFW_VER_13},
      {PDFW_VER_14, PDFW_VER_13, "GBK-EUC-H", true, 2, 22271, PDFW_VER_13},
      {PDFW_VER_17, PDFW_VER_12, "GBK-EUC-H", true, 2, 22271, PDFW_VER_13},
      {PDFW_VER_12, PDFW_VER_12, "GBK-EUC-H", true, 0, 7935, PDFW_VER_12},
      {PDFW_VER_17, PDFW_VER_16, "ETen-B5-H", true, 0, 14335, PDFW_VER_16},
      {PDFW_VER_17, PDFW_VER_13, "UniJIS-UTF16-V", true, 6, 23295, PDFW_VER_16},
      {PDFW_VER_15, PDFW_VER_13, "UniCNS-UTF8-H", true, 4, 19199, PDFW_VER_15},
      {PDFW_VER_14, PDFW_VER_14, "KSC-EUC-H", true, 0, 9471, PDFW_VER_14},
      {PDFW_VER_17, PDFW_VER_13, "UniKS-UTF8-H", true, 1, 18175, PDFW_VER_15},
  };
  for (const Case& c : cases) {
    HandlerLog log;
    PDFW_Doc pdf = PDFW_New(RecordingHandler, &log);
    // The starting version is written straight into the document, ahead of the cap and of the
    // lookup that may raise it.
    pdf->pdf_version = c.start;
    ASSERT_EQ(PDFW_LimitVersion(pdf, c.cap), PDFW_OK);
    ASSERT_EQ(PDFW_UseCNSEncodings(pdf), PDFW_OK);
    ASSERT_EQ(PDFW_UseCNTEncodings(pdf), PDFW_OK);
    ASSERT_EQ(PDFW_UseJPEncodings(pdf), PDFW_OK);
    ASSERT_EQ(PDFW_UseKREncodings(pdf), PDFW_OK);
    // All four sets are registered in every round, so a change of version comes from looking up
    // this one encoder.
    PDFW_Encoder e = PDFW_Doc_FindEncoder(pdf, c.encoding);
    EXPECT_EQ(e != nullptr, c.initialized) << c.encoding;
    EXPECT_EQ(pdf->pdf_version, c.version) << c.encoding;
    if (e) {
      auto attr = static_cast<PDFW_CMapEncoderAttr>(e->attr);
      EXPECT_EQ(attr->supplement, c.supplement) << c.encoding;
      EXPECT_EQ(attr->max_cid, c.max_cid) << c.encoding;
    } else {
      // An encoder that would need a version above the cap is reported as an error as well as by
      // the null result.
      EXPECT_EQ(PDFW_GetError(pdf), PDFW_ERR_VERSION_CAP);
    }
    PDFW_Free(pdf);
  }
}

TEST(CjkVersionTest, CidsOfNewerSupplementsMapToZero) {
  HandlerLog log;
  PDFW_Doc pdf = PDFW_New(RecordingHandler, &log);
  ASSERT_EQ(PDFW_UseCNTEncodings(pdf), PDFW_OK);
  PDFW_Encoder e = PDFW_Doc_FindEncoder(pdf, "ETen-B5-H");
  ASSERT_NE(e, nullptr);
  // A character of the table with a CID above supplement 0.
  auto cmap = reinterpret_cast<PDFW_CMap>(static_cast<PDFW_CMapEncoderAttr>(e->attr)->cmap);
  // Searches for the first character whose CID lies above 14335, the highest of supplement 0. Such
  // CIDs do stand in the shared table, so ToCID has to hold each one against the limit of the
  // encoder.
  PDFW_UCS4 newer = 0;
  for (PDFW_UCS4 u = 0; u < PDFW_CMAP_CID_MAP_SIZE && !newer; ++u)
    if (cmap->cid_map[u] > 14335)
      newer = u;
  // Without such a character the check that follows would prove nothing.
  ASSERT_NE(newer, 0u);
  EXPECT_EQ(PDFW_CMapEncoder_ToCID(e, newer), 0);
  // The counterpart: a character within supplement 0 keeps its CID, so the limit doesn't wipe out
  // the whole table.
  EXPECT_NE(PDFW_CMapEncoder_ToCID(e, 0x4E00), 0);
  PDFW_Free(pdf);
}

// CID definitions: the tests' own widths (the built-in CJK fonts are not
// part of this library).
const PDFW_CID_Width kWidths[] = {{1, 304}, {2, 250}, {3, 500}, {10, 700}, {PDFW_CID_WIDTH_END, 0}};

// Passed to PDFW_CIDFontDef_New and run at the first lookup, not at creation.
PDFW_STATUS InitTestCid(PDFW_FontDef def) {
  def->ascent = 859;
  def->descent = -140;
  def->cap_height = 769;
  def->font_bbox = PDFW_ToBox(0, -136, 1000, 859);
  def->flags = 5;
  def->stemv = 78;
  // kWidths is handed over without a length, so its PDFW_CID_WIDTH_END row has to stay last. The
  // type and the valid flag are set after this succeeds, so a failure leaves the definition
  // unusable.
  const PDFW_STATUS ret = PDFW_CIDFontDef_AddWidth(def, kWidths);
  if (ret == PDFW_OK) {
    def->type = PDFW_FONTDEF_TYPE_CID;
    def->valid = PDFW_TRUE;
  }
  return ret;
}

// The plain values must be in place first, because the style change works on them: a stemv of 78
// becomes 156. A failure of the first step is passed on unchanged.
PDFW_STATUS InitTestCidBoldItalic(PDFW_FontDef def) {
  const PDFW_STATUS ret = InitTestCid(def);
  return ret == PDFW_OK ? PDFW_CIDFontDef_ChangeStyle(def, PDFW_TRUE, PDFW_TRUE) : ret;
}

TEST_F(CjkTest, CidDefinitionsWidthsAndStyles) {
  PDFW_FontDef def = PDFW_CIDFontDef_New(pdf_->mmgr, "TestGothic", InitTestCid);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->type, PDFW_FONTDEF_TYPE_UNINITIALIZED);
  // InitTestCid never sets this width, so 500 is the value the definition is created with.
  EXPECT_EQ(def->missing_width, 500);
  ASSERT_EQ(PDFW_Doc_RegisterFontDef(pdf_, def), PDFW_OK);
  ASSERT_EQ(PDFW_Doc_RegisterFontDef(pdf_, PDFW_CIDFontDef_New(pdf_->mmgr, "TestGothic,BoldItalic",
                                                               InitTestCidBoldItalic)),
            PDFW_OK);
  // The lookup returns the very object that was registered, filled in where it stands.
  ASSERT_EQ(PDFW_Doc_FindFontDef(pdf_, "TestGothic"), def);
  EXPECT_EQ(def->type, PDFW_FONTDEF_TYPE_CID);
  // CIDs 5000 and 0 are not in kWidths and get the default width of 1000, not the missing_width of
  // 500.
  const struct {
    PDFW_UINT16 cid;
    PDFW_INT16 width;
  } cases[] = {{1, 304}, {10, 700}, {5000, 1000}, {0, 1000}};
  for (const auto& c : cases)
    EXPECT_EQ(PDFW_CIDFontDef_GetCIDWidth(def, c.cid), c.width) << c.cid;
  PDFW_FontDef bold = PDFW_Doc_FindFontDef(pdf_, "TestGothic,BoldItalic");
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->stemv, 156);
  EXPECT_EQ(bold->italic_angle, -11);
  EXPECT_EQ(bold->flags, 5u | PDFW_FONT_FOURCE_BOLD | PDFW_FONT_ITALIC);
  EXPECT_EQ(PDFW_CIDFontDef_ChangeStyle(nullptr, PDFW_TRUE, PDFW_FALSE), PDFW_ERR_NO_CID);
  // Once the widths are gone the definition is no longer valid, and CID 1 falls back from 304 to
  // 1000.
  PDFW_CIDFontDef_FreeWidth(bold);
  EXPECT_FALSE(bold->valid);
  EXPECT_EQ(PDFW_CIDFontDef_GetCIDWidth(bold, 1), 1000);
}

TEST_F(CjkTest, Type0FontsOfCidDefinitions) {
  ASSERT_EQ(PDFW_Doc_RegisterFontDef(pdf_, PDFW_CIDFontDef_New(pdf_->mmgr, "TestGothic", InitTestCid)),
            PDFW_OK);
  PDFW_Font font = PDFW_GetFont(pdf_, "TestGothic", "90ms-RKSJ-H");
  ASSERT_NE(font, nullptr);
  auto attr = static_cast<PDFW_FontAttr>(font->attr);
  EXPECT_EQ(attr->type, PDFW_FONT_TYPE0_CID);
  const std::string text = ObjectText(font);
  EXPECT_NE(text.find("/BaseFont /TestGothic\n/Subtype /Type0\n/Encoding /90ms-RKSJ-H\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("/ToUnicode"), std::string::npos);
  // Runs of consecutive CIDs share one group in W: 1, 2 and 3 give "1 [ 304 250 500 ]". The gap
  // before 10 starts a new group.
  const std::string cid = ObjectText(attr->descendant_font);
  EXPECT_NE(cid.find("/Subtype /CIDFontType0\n/DW 1000\n/BaseFont /TestGothic\n/DW2 [ 880 -1000 ]\n"
                     "/W [ 1 [ 304 250 500 ] 10 [ 700 ] ]"),
            std::string::npos)
      << cid;
  // The collection comes from the encoder, not from the font definition, which knows nothing of
  // Japan1.
  EXPECT_NE(cid.find("/CIDSystemInfo <<\n/Registry (Adobe)\n/Ordering (Japan1)\n/Supplement 2\n>>"),
            std::string::npos)
      << cid;
  PDFW_Dict descriptor =
      static_cast<PDFW_Dict>(PDFW_Dict_GetItem(attr->descendant_font, "FontDescriptor", PDFW_OCLASS_DICT));
  ASSERT_NE(descriptor, nullptr);
  EXPECT_NE(ObjectText(descriptor).find("/FontName /TestGothic\n/Ascent 859\n/Descent -140\n/CapHeight 769\n"
                                        "/MissingWidth 500\n/Flags 5\n"),
            std::string::npos);
  // Widths by the CID of each character; the page text is the codes.
  EXPECT_EQ(PDFW_Font_TextWidth(font, "\x88\x9F" "A", 0).width, 1000u + 1000u);
  ASSERT_EQ(PDFW_Page_BeginText(page_), PDFW_OK);
  ASSERT_EQ(PDFW_Page_SetFontAndSize(page_, font, 10), PDFW_OK);
  // The literal is split because a hex escape takes in every hex digit that follows, and "A" would
  // be read as part of \x9F.
  ASSERT_EQ(PDFW_Page_ShowText(page_, "\x88\x9F" "A"), PDFW_OK);
  ASSERT_EQ(PDFW_Page_EndText(page_), PDFW_OK);
  // The page holds the bytes of the string as hex, 88 9F 41, and not CIDs.
  EXPECT_NE(Content().find("<889F41> Tj"), std::string::npos) << Content();
  // U+4E9C is the character that 88 9F stands for. Its CID is not in kWidths, hence 1000.
  EXPECT_EQ(PDFW_Font_GetUcs4Width(font, 0x4E9C), 1000u);
  EXPECT_TRUE(Raised().empty());
}

// The built-in CJK fonts: every definition, as the four registrations make
// them, with its metrics, style and width table.
struct BuiltInFont {
  const char* name;
  int set;  // 0 CNS, 1 CNT, 2 JP, 3 KR
  PDFW_INT16 ascent, descent;
  PDFW_UINT16 capHeight;
  PDFW_REAL box[4];
  PDFW_UINT flags;
  // The number of entries in the font's width list. firstCid and lastCid are the CIDs at its two
  // ends.
  PDFW_UINT rows;
  PDFW_UINT16 firstCid, lastCid;
  // For these fonts every listed width must be 500. For the others the widths just have to lie
  // within 1 to 1100.
  bool fixedPitch;
};

// Rows must keep the order of registration, because the test finds a font's row from its position
// in the document's list.
const BuiltInFont kBuiltInFonts[] = {
    {"SimSun", 0, 859, -140, 683, {0, -140, 996, 855}, 7, 126, 668, 7716, true},
    {"SimHei", 0, 859, -140, 769, {0, -140, 996, 855}, 5, 126, 668, 7716, true},
    {"MingLiU", 1, 800, -199, 769, {0, -199, 1000, 800}, 7, 126, 668, 7716, true},
    {"MS-Gothic", 2, 859, -140, 769, {0, -136, 1000, 859}, 5, 253, 1, 631, true},
    {"MS-PGothic", 2, 859, -140, 679, {-121, -136, 996, 859}, 4, 496, 1, 1010, false},
    {"MS-Mincho", 2, 859, -140, 769, {0, -136, 1000, 859}, 7, 253, 1, 631, true},
    {"MS-PMincho", 2, 859, -140, 679, {-82, -136, 996, 859}, 6, 500, 1, 1010, false},
    {"DotumChe", 3, 858, -141, 679, {0, -150, 1000, 863}, 5, 190, 1, 8188, true},
    {"Dotum", 3, 858, -141, 679, {0, -150, 1000, 863}, 4, 398, 1, 8188, false},
    {"BatangChe", 3, 858, -141, 769, {0, -154, 1000, 861}, 7, 190, 1, 8188, true},
    {"Batang", 3, 858, -141, 679, {0, -154, 1000, 861}, 6, 392, 1, 8188, false},
};

// Any number other than 0, 1 or 2 selects the Korean set, so callers keep to 0 to 3. The status is
// passed through, also for a null document.
PDFW_STATUS UseFontSet(PDFW_Doc pdf, int set) {
  switch (set) {
    case 0:
      return PDFW_UseCNSFonts(pdf);
    case 1:
      return PDFW_UseCNTFonts(pdf);
    case 2:
      return PDFW_UseJPFonts(pdf);
    default:
      return PDFW_UseKRFonts(pdf);
  }
}

TEST_F(CjkTest, BuiltInFontsInEveryStyle) {
  for (int set = 0; set < 4; ++set)
    ASSERT_EQ(UseFontSet(pdf_, set), PDFW_OK) << set;
  // Registered in table order, each name followed by its three styles, all
  // waiting for their first lookup.
  ASSERT_EQ(pdf_->fontdef_list->count, 44u);
  // The positions matter below: 1 and 3 are bold, 2 and 3 italic.
  const char* const styles[] = {"", ",Bold", ",Italic", ",BoldItalic"};
  // 11 fonts in 4 styles make 44 entries. Entry 6 has 6 / 4 = 1 and 6 % 4 = 2, so it must be
  // "SimHei,Italic".
  for (PDFW_UINT i = 0; i < 44; ++i) {
    auto def = static_cast<PDFW_FontDef>(PDFW_List_ItemAt(pdf_->fontdef_list, i));
    EXPECT_EQ(std::string(def->base_font), std::string(kBuiltInFonts[i / 4].name) + styles[i % 4]);
    EXPECT_EQ(def->type, PDFW_FONTDEF_TYPE_UNINITIALIZED) << def->base_font;
  }
  for (const BuiltInFont& f : kBuiltInFonts)
    for (int style = 0; style < 4; ++style) {
      const std::string name = std::string(f.name) + styles[style];
      // Names the font and style in every failure message of this round, since most checks below
      // don't print it.
      SCOPED_TRACE(name);
      PDFW_FontDef def = PDFW_Doc_FindFontDef(pdf_, name.c_str());
      ASSERT_NE(def, nullptr);
      EXPECT_EQ(def->type, PDFW_FONTDEF_TYPE_CID);
      EXPECT_TRUE(def->valid);
      EXPECT_EQ(def->ascent, f.ascent);
      EXPECT_EQ(def->descent, f.descent);
      EXPECT_EQ(def->cap_height, f.capHeight);
      EXPECT_EQ(def->font_bbox.left, f.box[0]);
      EXPECT_EQ(def->font_bbox.bottom, f.box[1]);
      EXPECT_EQ(def->font_bbox.right, f.box[2]);
      EXPECT_EQ(def->font_bbox.top, f.box[3]);
      EXPECT_EQ(def->missing_width, 500);
      const bool bold = style == 1 || style == 3;
      const bool italic = style >= 2;
      EXPECT_EQ(def->stemv, bold ? 156 : 78);
      EXPECT_EQ(def->italic_angle, italic ? -11 : 0);
      EXPECT_EQ(def->flags, f.flags | (bold ? PDFW_FONT_FOURCE_BOLD : 0u) | (italic ? PDFW_FONT_ITALIC : 0u));
      auto attr = static_cast<PDFW_CIDFontDefAttr>(def->attr);
      EXPECT_EQ(attr->DW, 1000);
      EXPECT_EQ(attr->DW2[0], 880);
      EXPECT_EQ(attr->DW2[1], -1000);
      // This has to stop the test on a mismatch, because the rows are then read by index up to
      // f.rows - 1.
      ASSERT_EQ(attr->widths->count, f.rows);
      auto row = [&](PDFW_UINT i) { return static_cast<PDFW_CID_Width*>(PDFW_List_ItemAt(attr->widths, i)); };
      EXPECT_EQ(row(0)->cid, f.firstCid);
      EXPECT_EQ(row(f.rows - 1)->cid, f.lastCid);
      for (PDFW_UINT i = 0; i < f.rows; ++i) {
        if (i > 0) {
          // Strictly rising, so a CID can't be listed twice.
          EXPECT_LT(row(i - 1)->cid, row(i)->cid) << "in CID order";
        }
        if (f.fixedPitch) {
          EXPECT_EQ(row(i)->width, 500) << row(i)->cid;
        } else {
          EXPECT_TRUE(row(i)->width > 0 && row(i)->width <= 1100) << row(i)->cid << " " << row(i)->width;
        }
      }
    }
}

TEST_F(CjkTest, BuiltInFontWidthsAndStylesTheTablesFix) {
  ASSERT_EQ(PDFW_UseCNSFonts(pdf_), PDFW_OK);
  ASSERT_EQ(PDFW_UseJPFonts(pdf_), PDFW_OK);
  // For MS-PGothic, CID 1 is listed with 304, and 5000 lies past its last listed CID, 1010. For
  // SimSun, 668 is the first listed CID, and 1000 falls inside the range without being listed, so
  // it gets the default of 1000.
  const struct {
    const char* font;
    PDFW_UINT16 cid;
    PDFW_INT16 width;
  } widths[] = {{"MS-PGothic", 1, 304}, {"MS-PGothic", 5000, 1000}, {"SimSun", 668, 500}, {"SimSun", 1000, 1000}};
  for (const auto& w : widths) {
    PDFW_FontDef def = PDFW_Doc_FindFontDef(pdf_, w.font);
    ASSERT_NE(def, nullptr) << w.font;
    EXPECT_EQ(PDFW_CIDFontDef_GetCIDWidth(def, w.cid), w.width) << w.font << " " << w.cid;
  }
  PDFW_FontDef styled = PDFW_Doc_FindFontDef(pdf_, "MS-Mincho,BoldItalic");
  ASSERT_NE(styled, nullptr);
  EXPECT_EQ(styled->stemv, 156);
  EXPECT_EQ(styled->italic_angle, -11);
  // Written as numbers, so this also pins the values of the two style flags that the tests above
  // use by name. The 7 is the plain MS-Mincho value.
  EXPECT_EQ(styled->flags, 7u | 0x40000u | 0x40u);
}

TEST_F(CjkTest, BuiltInFontRegistrationsStopAtTheFirstRefusal) {
  // A null document is refused by each of the four registrations before anything is added.
  for (int set = 0; set < 4; ++set)
    EXPECT_EQ(UseFontSet(nullptr, set), PDFW_ERR_INVALID_DOCUMENT) << set;
  ASSERT_EQ(PDFW_UseKRFonts(pdf_), PDFW_OK);
  EXPECT_EQ(PDFW_UseKRFonts(pdf_), PDFW_ERR_DUPLICATE_REGISTRATION);
  // Four Korean fonts in four styles make 16, the count after the first call. The second call
  // stops at its first name and leaves the list as it was.
  EXPECT_EQ(pdf_->fontdef_list->count, 16u) << "the refused copy was not kept";
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_DUPLICATE_REGISTRATION);
}

}  // namespace
