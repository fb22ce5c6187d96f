// Type 0 fonts over TrueType definitions: the CMap streams (code space,
// not-defined and mapping ranges in blocks), the identity option, the CID
// widths, the CID-to-glyph map, the CID set of PDF/A-1, the shared
// descriptor, and the hexadecimal strings of the page text.
#include "support/PdfwTestSupport.h"
#include "support/TestTrueType.h"

#include <string>

namespace {

using namespace pdfwtest;

// A missing stream gives a text that no expected CMap line matches, so the test fails instead of
// reading through null. A check that something is absent passes on it, though, and needs a
// positive check beside it.
std::string StreamText(PDFW_Dict dict) {
  return dict ? MemStreamBytes(dict->stream) : std::string("<no stream>");
}

// Moves on by one character after a match, so overlapping matches count too.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

class Type0FontTest : public PageFixture {
 protected:
  // The base class has to run first, as it provides the pdf_ used on the next line.
  void SetUp() override {
    PageFixture::SetUp();
    ASSERT_EQ(PDFW_UseUTFEncodings(pdf_), PDFW_OK);
  }
  // Builds a font file from the description, loads it and returns the font for the encoding.
  // Failures are reported without stopping, and null is returned, so callers assert on the result
  // before using it. Tests that load several fonts give each its own family and file name.
  PDFW_Font Font(const TtfSpec& spec, PDFW_INT32 options, const char* encoding,
                 const std::string& file = "font.ttf") {
    const std::string path = dir_.file(file);
    EXPECT_TRUE(WriteFile(path, BuildTtf(spec)));
    const char* name = PDFW_LoadTTFontFromFile(pdf_, path.c_str(), options);
    EXPECT_NE(name, nullptr);
    PDFW_Font font = name ? PDFW_GetFont(pdf_, name, encoding) : nullptr;
    EXPECT_NE(font, nullptr);
    return font;
  }
  // The attribute pointer is untyped, so the cast holds only for fonts whose attributes have this
  // type.
  PDFW_FontAttr Attr(PDFW_Font font) { return static_cast<PDFW_FontAttr>(font->attr); }
  TempDir dir_;
};

TEST_F(Type0FontTest, CodeToCidCMapOfModernUtf8) {
  PDFW_Font font = Font(BasicSpec(), PDFW_TTF_EMBEDDING, "Modern-UTF8-H");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(Attr(font)->type, PDFW_FONT_TYPE0_TT);
  const std::string cmap = StreamText(Attr(font)->cmap_stream);
  const std::string head =
      "%!PS-Adobe-3.0 Resource-CMap\r\n"
      "%%DocumentNeededResources: ProcSet (CIDInit)\r\n"
      "%%IncludeResource: ProcSet (CIDInit)\r\n"
      "%%BeginResource: CMap (Modern-UTF8-H)\r\n"
      "%%Title: (Modern-UTF8-H Pdfw Modern1 0)\r\n"
      "%%Version: 1.0\r\n"
      "%%EndComments\r\n"
      "/CIDInit /ProcSet findresource begin\r\n\r\n"
      "12 dict begin\r\n\r\n"
      "begincmap\r\n\r\n"
      "/CIDSystemInfo 3 dict dup begin\r\n"
      "  /Registry (Pdfw) def\r\n"
      "  /Ordering (Modern1) def\r\n"
      "  /Supplement 0 def\r\n"
      "end def\r\n\r\n"
      "/CMapName /Modern-UTF8-H def\r\n"
      "/CMapVersion 1.0 def\r\n"
      "/CMapType 1 def\r\n\r\n"
      "/WMode 0 def\r\n\r\n"
      "7 begincodespacerange\r\n"
      "<00> <7F>\r\n<C280> <DFBF>\r\n<E0A080> <E0BFBF>\r\n<E18080> <EFBFBF>\r\n"
      "<F0908080> <F0BFBFBF>\r\n<F1808080> <F3BFBFBF>\r\n<F4808080> <F48FBFBF>\r\n"
      "endcodespacerange\r\n\r\n"
      "1 beginnotdefrange\r\n<00> <1F> 1\r\nendnotdefrange\r\n\r\n"
      "100 begincidrange\r\n<01> <7F> 1\r\n<C280> <C2BF> 128\r\n";
  // Compared as exact text, line ends included. The last lines show the numbering: <C280> is
  // U+0080 and gets CID 128, so CIDs start out equal to the code points.
  EXPECT_EQ(cmap.substr(0, head.size()), head);
  const std::string tail =
      "endcidrange\r\nendcmap\r\nCMapName currentdict /CMap defineresource pop\r\nend\r\nend\r\n\r\n"
      "%%EndResource\r\n%%EOF\r\n";
  // Without this, a shorter stream would make the subtraction below wrap, and substr would throw.
  ASSERT_GE(cmap.size(), tail.size());
  EXPECT_EQ(cmap.substr(cmap.size() - tail.size()), tail);
  // Two-byte codes run 64 to a range, the last byte only.
  EXPECT_NE(cmap.find("<DF80> <DFBF> 1984\r\n<E0A080> <E0A0BF> 2048\r\n"), std::string::npos);
  // U+D800..U+DFFF have no CID; U+E000 goes on at 0xD800.
  EXPECT_NE(cmap.find("<ED9F80> <ED9FBF> 55232\r\n<EE8080> <EE80BF> 55296\r\n"), std::string::npos);
  // The CIDs of U+E000..U+FFFF end at 0xF7FF, and the next one, 0xF800 or 63488, goes to U+1F000.
  EXPECT_NE(cmap.find("<F09F8080> <F09F80BF> 63488\r\n"), std::string::npos);
  // This encoding has neither entry; RangesComeInBlocksOfAHundred sets both values and expects the
  // two lines.
  EXPECT_EQ(cmap.find("/UIDOffset"), std::string::npos);
  EXPECT_EQ(cmap.find("/XUID"), std::string::npos);
  // The stream's dictionary repeats the name, the collection and the writing mode of the CMap
  // text, and the two must agree.
  const std::string dict = ObjectText(Attr(font)->cmap_stream);
  EXPECT_NE(dict.find("/Type /CMap\n/CMapName /Modern-UTF8-H\n/CIDSystemInfo <<\n/Registry (Pdfw)\n"
                      "/Ordering (Modern1)\n/Supplement 0\n>>\n/WMode 0\n"),
            std::string::npos)
      << dict;
  // The stored ID carries more than the object number, so it is masked before it is compared with
  // the reference in the font.
  EXPECT_NE(ObjectText(font).find("/Encoding " + std::to_string(Attr(font)->cmap_stream->header.obj_id &
                                                                PDFW_OBJ_ID_MASK) +
                                  " 0 R"),
            std::string::npos);
}

TEST_F(Type0FontTest, ToUnicodeKeyedByCodes) {
  PDFW_Font font = Font(BasicSpec(), PDFW_TTF_EMBEDDING, "Modern-UTF8-H");
  const std::string cmap = StreamText(Attr(font)->to_unicode_stream);
  // The same writer makes both kinds of CMap. This one has type 2 and no not-defined range, and it
  // maps codes to Unicode, not to CIDs.
  EXPECT_NE(cmap.find("/CMapType 2 def\r\n\r\n/WMode 0 def"), std::string::npos);
  EXPECT_EQ(cmap.find("beginnotdefrange"), std::string::npos);
  // The targets are UTF-16 in hex where the CID ranges have decimal numbers: <C280> goes to <0080>
  // here and to 128 there.
  EXPECT_NE(cmap.find("100 beginbfrange\r\n<01> <7F> <0001>\r\n<C280> <C2BF> <0080>\r\n"), std::string::npos);
  // Above U+FFFF as a surrogate pair: the document reached 1.6.
  EXPECT_EQ(pdf_->pdf_version, PDFW_VER_16);
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give D83D and its lower ten, 0x200,
  // give DE00.
  EXPECT_NE(cmap.find("<F09F9880> <F09F98BF> <D83DDE00>\r\n"), std::string::npos);
}

// Runs the same font under two version caps, to show that only the ranges above U+FFFF depend on
// the version.
TEST(Type0FontVersionTest, ToUnicodeAboveTheBmpNeedsVersion16) {
  for (PDFW_PDFVer cap : {PDFW_VER_15, PDFW_VER_16}) {
    HandlerLog log;
    TempDir dir;
    PDFW_Doc pdf = PDFW_New(RecordingHandler, &log);
    // The cap is set before the font is made, since the ToUnicode stream is read straight after
    // PDFW_GetFont, with no save between.
    ASSERT_EQ(PDFW_LimitVersion(pdf, cap), PDFW_OK);
    ASSERT_EQ(PDFW_UseUTFEncodings(pdf), PDFW_OK);
    ASSERT_TRUE(WriteFile(dir.file("f.ttf"), BuildTtf(BasicSpec())));
    PDFW_Font font = PDFW_GetFont(pdf, PDFW_LoadTTFontFromFile(pdf, dir.file("f.ttf").c_str(), 1),
                                  "Modern-UTF8-H");
    ASSERT_NE(font, nullptr);
    const std::string cmap = StreamText(static_cast<PDFW_FontAttr>(font->attr)->to_unicode_stream);
    // Compares two truth values: the range must be there under the 1.6 cap and must be missing
    // under 1.5.
    EXPECT_EQ(cmap.find("<F09F9880> <F09F98BF> <D83DDE00>") != std::string::npos, cap == PDFW_VER_16);
    // The last range of the Basic Multilingual Plane, starting at U+FFC0, is there under both
    // caps.
    EXPECT_NE(cmap.find("<EFBF80> <EFBFBF> <FFC0>"), std::string::npos);
    PDFW_Free(pdf);
  }
}

// An encoder of the test's own whose even codes up to a limit have CIDs:
// every range holds one code.
PDFW_UCS4 g_last_even = 0;

// CID 0 stands for no CID. Odd codes get it, so two neighbors never join into one range. The limit
// is a global because the callback receives nothing but the encoder and the code.
PDFW_CID EvenCodes(PDFW_Encoder, PDFW_UCS4 ucs4) {
  return ucs4 % 2 == 0 && ucs4 <= g_last_even ? static_cast<PDFW_CID>(ucs4) : 0;
}

// Code 0 has no CID, so a limit of 0x01F4 (500) leaves the even codes 2 to 500, which are 250
// ranges in blocks of 100, 100 and 50. The limit 0x000E gives 7 ranges, and 1 gives none and so no
// block at all.
TEST_F(Type0FontTest, RangesComeInBlocksOfAHundred) {
  const struct {
    PDFW_CODE last;
    std::vector<std::string> headers;
  } cases[] = {{0x01F4, {"100 begincidrange", "100 begincidrange", "50 begincidrange"}},
               {0x000E, {"7 begincidrange"}},
               {0x0001, {}}};
  // One CMap record serves all passes; each encoder below only points to its info.
  PDFW_CMap record = PDFW_Doc_GetCMap(pdf_, "Test", "Even", PDFW_WMODE_HORIZONTAL, 0);
  for (const auto& c : cases) {
    PDFW_Encoder e = PDFW_CMapEncoder_New(pdf_->mmgr, "TestEven", nullptr);
    ASSERT_EQ(PDFW_UTF16Encoder_Init(e, pdf_), PDFW_OK);
    auto attr = static_cast<PDFW_CMapEncoderAttr>(e->attr);
    // The list holds pointers to ranges allocated one by one, so they are freed before the list is
    // cleared and the pointers are lost.
    for (PDFW_UINT i = 0; i < attr->code_space_range->count; ++i)
      PDFW_FreeMem(pdf_->mmgr, PDFW_List_ItemAt(attr->code_space_range, i));
    PDFW_List_Clear(attr->code_space_range);
    // One space of two-byte codes up to 0x01FF (511) takes in the highest limit, 500.
    ASSERT_EQ(PDFW_CMapEncoder_AddCodeSpaceRange(e, {0x0000, 0x01FF, 2, 0}), PDFW_OK);
    // Has to be set before PDFW_Type0Font_CreateCMap, which asks EvenCodes for the CIDs.
    g_last_even = c.last;
    attr->to_cid_fn = EvenCodes;
    attr->cmap = &record->info;
    // Values other than zero, so that the optional /UIDOffset and /XUID lines are written and can
    // be checked.
    attr->uid_offset = 7;
    attr->xuid[2] = 9;
    PDFW_Dict cmap = PDFW_Type0Font_CreateCMap(e, pdf_->xref, PDFW_CMapType_CodeToCid);
    // An encoder without any CIDs still gets a CMap here; it is PDFW_Type0Font_New that refuses
    // it, as EncoderWithoutCidsIsRefused shows.
    ASSERT_NE(cmap, nullptr);
    const std::string text = StreamText(cmap);
    std::vector<std::string> headers;
    // Collects each block header with its count, from the start of its line. The leading space in
    // the search text keeps "endcidrange" out.
    for (size_t at = text.find(" begincidrange"); at != std::string::npos;
         at = text.find(" begincidrange", at + 1))
      headers.push_back(text.substr(text.rfind('\n', at) + 1, at - text.rfind('\n', at) - 1) +
                        " begincidrange");
    EXPECT_EQ(headers, c.headers) << std::hex << c.last;
    // Each block that is opened must also be closed.
    EXPECT_EQ(Count(text, "endcidrange"), c.headers.size());
    EXPECT_NE(text.find("/UIDOffset 7 def\r\n\r\n/XUID [0 0 9] def\r\n\r\n"), std::string::npos);
    if (!c.headers.empty()) {
      EXPECT_NE(text.find("<0002> <0002> 2\r\n"), std::string::npos);
    }
    // The encoder was made here and not handed to the document, so the test frees it in each pass.
    PDFW_Encoder_Free(e);
  }
}

TEST_F(Type0FontTest, IdentityOptionNamesTheEncoding) {
  ASSERT_EQ(PDFW_UseCNSEncodings(pdf_), PDFW_OK);
  const struct {
    const char* encoding;
    PDFW_INT32 options;
    const char* name;
    bool to_unicode;
  } cases[] = {
      {"Modern-UTF8-H", PDFW_TTF_EMBEDDING | PDFW_TTF_IDENTITY, "/Encoding /Identity-H", true},
      {"UniGB-UTF8-V", PDFW_TTF_EMBEDDING | PDFW_TTF_IDENTITY, "/Encoding /Identity-V", true},
      {"Modern-UTF16-H", PDFW_TTF_IDENTITY | PDFW_TTF_NO_TOUNICODE, "/Encoding /Identity-H", false},
      {"Modern-UTF8-H", PDFW_TTF_NO_TOUNICODE, "/Encoding ", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    TtfSpec spec = BasicSpec();
    // The space in the family name becomes an underscore in the font name: the first case is
    // fetched again below as "Font_1".
    const std::string family = "Font " + std::to_string(++n);
    spec.names = Names(family, "Regular");
    PDFW_Font font = Font(spec, c.options, c.encoding, family + ".ttf");
    ASSERT_NE(font, nullptr);
    const std::string text = ObjectText(font);
    // The last case has only "/Encoding " to look for, as its value is a reference to the CMap
    // stream with a number that isn't fixed.
    EXPECT_NE(text.find(c.name), std::string::npos) << text;
    EXPECT_EQ(text.find("/ToUnicode") != std::string::npos, c.to_unicode) << text;
    // With the identity option the encoding is a predefined name, so there is no CMap stream to
    // embed.
    EXPECT_EQ(Attr(font)->cmap_stream != nullptr, !(c.options & PDFW_TTF_IDENTITY));
  }
  // Keyed by CIDs: one code space of two-byte CIDs.
  PDFW_Font identity = PDFW_GetFont(pdf_, "Font_1", "Modern-UTF8-H");
  const std::string cmap = StreamText(Attr(identity)->to_unicode_stream);
  // Codes in the page text are CIDs in this mode, so the code space no longer follows UTF-8.
  EXPECT_NE(cmap.find("1 begincodespacerange\r\n<0000> <FFFF>\r\nendcodespacerange"), std::string::npos);
  // A range grows past CID 255 into 256, then only from a CID ending in 00.
  EXPECT_NE(cmap.find("<0001> <0100> <0001>\r\n<0101> <0101> <0101>\r\n"), std::string::npos);
  // CID 0xD800 belongs to U+E000, because the surrogates have no CIDs. The target jumps by 0x800
  // there, so a new range has to start.
  EXPECT_NE(cmap.find("<0200> <D7FF> <0200>\r\n<D800> <F7FF> <E000>\r\n"), std::string::npos);
}

TEST_F(Type0FontTest, DescendantWidthsAndGlyphMap) {
  PDFW_Font font = Font(BasicSpec(), PDFW_TTF_EMBEDDING, "Modern-UTF8-H");
  PDFW_Font cid = Attr(font)->descendant_font;
  ASSERT_NE(cid, nullptr);
  const std::string text = ObjectText(cid);
  // These are the defaults for CIDs without an entry of their own;
  // VerticalFontsMeasureTheBoxHeight relies on the height of 1000.
  EXPECT_NE(text.find("/Subtype /CIDFontType2\n/DW 500\n/DW2 [ 800 -1000 ]\n"), std::string::npos) << text;
  // Each group is a first CID and the widths of the CIDs that follow on from it: 65, 66 and 67
  // share a group, while 72 and 120 start new ones after a gap.
  EXPECT_NE(text.find("/W [ 65 [ 600 550 700 ] 72 [ 650 ] 120 [ 480 ] ]"), std::string::npos) << text;
  EXPECT_NE(text.find("/CIDSystemInfo <<\n/Registry (Pdfw)\n/Ordering (Modern1)\n/Supplement 0\n>>"),
            std::string::npos);
  const std::string map = StreamText(Attr(font)->map_stream);
  // CIDs 0 .. 0xFFFF (U+1F7FF has the largest), two bytes each.
  ASSERT_EQ(map.size(), 2u * 0x10000);
  // The entry of a CID starts at twice its number, high byte first: "A" is CID 65, so bytes 130
  // and 131 hold glyph 1. "Z" isn't in the font and maps to glyph 0.
  EXPECT_EQ(BE16(map, 2 * 'A'), 1);
  EXPECT_EQ(BE16(map, 2 * 'C'), 3);
  EXPECT_EQ(BE16(map, 2 * 'Z'), 0);
  // Without embedding there is no map.
  TtfSpec plain = BasicSpec();
  plain.names = Names("Plain", "Regular");
  EXPECT_EQ(Attr(Font(plain, 0, "Modern-UTF8-H", "plain.ttf"))->map_stream, nullptr);
}

TEST_F(Type0FontTest, CidSharedByCodePointsKeepsTheGlyphTheFontHas) {
  ASSERT_EQ(PDFW_UseCNSEncodings(pdf_), PDFW_OK);
  TtfSpec spec = BasicSpec();
  // A space but no U+00A0, which shares the space's CID in Adobe-GB1.
  spec.glyphs.push_back({SimpleGlyph(0, 0, 0, 0), 250, 0});
  // Replaces the character map by one with just two entries. The glyph appended above is taken to
  // have index 6, which holds as long as the basic font has six glyphs before it.
  spec.cmaps = {{3, 1, Format4({{' ', 6}, {'A', 1}})}};
  PDFW_Font font = Font(spec, PDFW_TTF_EMBEDDING, "UniGB-UTF8-H");
  ASSERT_NE(font, nullptr);
  const std::string map = StreamText(Attr(font)->map_stream);
  ASSERT_GT(map.size(), 4u);
  // CID 1 sits in bytes 2 and 3. U+00A0 comes after the space in code order and has no glyph, so
  // if it were written as well it would put 0 over the 6.
  EXPECT_EQ(BE16(map, 2), 6);
}

TEST_F(Type0FontTest, EncoderWithoutCidsIsRefused) {
  PDFW_Encoder e = PDFW_CMapEncoder_New(pdf_->mmgr, "TestNone", nullptr);
  ASSERT_EQ(PDFW_UTF16Encoder_Init(e, pdf_), PDFW_OK);
  auto attr = static_cast<PDFW_CMapEncoderAttr>(e->attr);
  // No code has a CID, so the font would have nothing it could show.
  attr->to_cid_fn = [](PDFW_Encoder, PDFW_UCS4) -> PDFW_CID { return 0; };
  attr->cmap = &PDFW_Doc_GetCMap(pdf_, "Test", "None", PDFW_WMODE_HORIZONTAL, 0)->info;
  // The type has to be right for the first call to get as far as looking for CIDs; a wrong one
  // ends in PDFW_ERR_ENCODER_TYPE, as the second call shows.
  e->type = PDFW_ENCODER_TYPE_MULTI_BYTE;
  ASSERT_TRUE(WriteFile(dir_.file("f.ttf"), BuildTtf(BasicSpec())));
  PDFW_FontDef def = PDFW_GetFontDef(pdf_, PDFW_LoadTTFontFromFile(pdf_, dir_.file("f.ttf").c_str(), 1));
  EXPECT_EQ(PDFW_Type0Font_New(pdf_->mmgr, def, e, pdf_->xref), nullptr);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_NO_CID);
  // Clears the error after each refusal, so the next check reads the error of its own call.
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_Type0Font_New(pdf_->mmgr, def, PDFW_GetEncoder(pdf_, "WinAnsiEncoding"), pdf_->xref), nullptr);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_ENCODER_TYPE);
  PDFW_ResetError(pdf_);
  // The encoder has no CIDs here either, yet the error names the font definition: its type is
  // checked before the CIDs.
  EXPECT_EQ(PDFW_Type0Font_New(pdf_->mmgr, PDFW_GetFontDef(pdf_, "Courier"), e, pdf_->xref), nullptr);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_FONTDEF_TYPE);
  // Saving what was registered still gives a file.
  PDFW_ResetError(pdf_);
  EXPECT_FALSE(SavedBytes(pdf_).empty());
  // Freed by hand, as none of the refused calls took it over, and while the document whose memory
  // manager it came from still exists.
  PDFW_Encoder_Free(e);
}

TEST_F(Type0FontTest, WritingSharesOneDescriptorAndTagsTheNames) {
  ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
  PDFW_Font utf8 = Font(BasicSpec(), PDFW_TTF_EMBEDDING, "Modern-UTF8-H");
  // Fetched by name from the definition already loaded, so both fonts stand on one TrueType file.
  // That is what makes one descriptor and one embedded program possible.
  PDFW_Font utf16 = PDFW_GetFont(pdf_, "Test_Sans", "Modern-UTF16-H");
  ASSERT_NE(utf16, nullptr);
  // 600 and 550 make 1150. Measuring also marks the two glyphs as used, so it has to come before
  // the save.
  EXPECT_EQ(PDFW_Font_TextWidth(utf8, "AB", 0).width, 1150u);
  const std::string saved = SavedBytes(pdf_);
  EXPECT_EQ(Count(saved, "/FontFile2 "), 1u);
  // Two Type 0 fonts and a descendant for each make four names, all with the same tag.
  EXPECT_EQ(Count(saved, "/BaseFont /PDFWAA+Test_Sans"), 4u);
  PDFW_FontDef def = Attr(utf8)->fontdef;
  ASSERT_NE(def->descriptor, nullptr);
  for (PDFW_Font f : {utf8, utf16}) {
    // Compares pointers: both descendants must hold the very same descriptor, not equal copies.
    EXPECT_EQ(PDFW_Dict_GetItem(Attr(f)->descendant_font, "FontDescriptor", PDFW_OCLASS_DICT),
              def->descriptor);
    // Compression reaches every stream of the font.
    for (PDFW_Dict s : {Attr(f)->map_stream, Attr(f)->cmap_stream, Attr(f)->to_unicode_stream})
      EXPECT_EQ(s->filter, PDFW_STREAM_FILTER_FLATE_DECODE);
  }
  const std::string descriptor = ObjectText(def->descriptor);
  EXPECT_NE(descriptor.find("/FontName /PDFWAA+Test_Sans"), std::string::npos) << descriptor;
  // The CID set belongs to PDF/A-1 only; the next test asks for that conformance and finds it.
  EXPECT_EQ(descriptor.find("/CIDSet"), std::string::npos);
  // The subset holds the measured glyphs.
  auto file = static_cast<PDFW_Dict>(PDFW_Dict_GetItem(def->descriptor, "FontFile2", PDFW_OCLASS_DICT));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->filter, PDFW_STREAM_FILTER_FLATE_DECODE);
}

TEST(Type0FontPdfaTest, PdfA1DescriptorsHaveACidSet) {
  HandlerLog log;
  TempDir dir;
  PDFW_Doc pdf = PDFW_New(RecordingHandler, &log);
  ASSERT_EQ(PDFW_UseUTFEncodings(pdf), PDFW_OK);
  ASSERT_EQ(PDFW_PDFA_SetPDFAConformance(pdf, PDFW_PDFA_1B), PDFW_OK);
  ASSERT_TRUE(WriteFile(dir.file("f.ttf"), BuildTtf(BasicSpec())));
  PDFW_Font font =
      PDFW_GetFont(pdf, PDFW_LoadTTFontFromFile(pdf, dir.file("f.ttf").c_str(), 1), "Modern-UTF8-H");
  ASSERT_NE(font, nullptr);
  // The save comes first, since the checks below read what it has put into the descriptor.
  ASSERT_FALSE(SavedBytes(pdf).empty());
  PDFW_Dict descriptor = static_cast<PDFW_FontAttr>(font->attr)->fontdef->descriptor;
  auto set = static_cast<PDFW_Dict>(PDFW_Dict_GetItem(descriptor, "CIDSet", PDFW_OCLASS_DICT));
  ASSERT_NE(set, nullptr);
  const std::string bits = StreamText(set);
  // Up to the last glyph's CID, "x" (0x78).
  ASSERT_EQ(bits.size(), 16u);
  // The highest bit of a byte is its first CID. Byte 8 starts at CID 64, so 65, 66 and 67 are
  // 0x40, 0x20 and 0x10, together 0x70. CID 120 is the first bit of byte 15, which makes 16 bytes
  // in all. No text was set, so the bits follow the glyphs of the font.
  EXPECT_EQ(static_cast<unsigned char>(bits[8]), 0x70);  // CIDs 65, 66, 67
  EXPECT_EQ(static_cast<unsigned char>(bits[9]), 0x80);  // CID 72
  EXPECT_EQ(static_cast<unsigned char>(bits[15]), 0x80);  // CID 120
  EXPECT_EQ(bits.substr(0, 8), std::string(8, '\0'));
  PDFW_Free(pdf);
}

TEST_F(Type0FontTest, VerticalFontsMeasureTheBoxHeight) {
  ASSERT_EQ(PDFW_UseCNSEncodings(pdf_), PDFW_OK);
  PDFW_Font font = Font(BasicSpec(), PDFW_TTF_EMBEDDING, "UniGB-UTF8-V");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(Attr(font)->writing_mode, PDFW_WMODE_VERTICAL);
  // Each character counts the default height of 1000, not its width; across, the same text would
  // give 1150.
  EXPECT_EQ(PDFW_Font_TextWidth(font, "AB", 0).width, 2000u);
}

TEST_F(Type0FontTest, PageTextIsHexadecimal) {
  // The same text in both cases: U+0416 is the code D096 in UTF-8 and 0416 as a CID. Word spacing
  // in PDF applies to the one-byte code 32 only, which is why the spaces count in the first case
  // and not in the second.
  const struct {
    PDFW_INT32 options;
    const char* shown;
    PDFW_UINT spaces;
  } cases[] = {
      // Codes are the text's UTF-8 bytes; the space is a one-byte code.
      {PDFW_TTF_EMBEDDING, "<41204220D096> Tj", 2},
      // Codes are CIDs: no one-byte space.
      {PDFW_TTF_EMBEDDING | PDFW_TTF_IDENTITY, "<00410020004200200416> Tj", 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    TtfSpec spec = BasicSpec();
    const std::string family = "Face " + std::to_string(++n);
    spec.names = Names(family, "Regular");
    PDFW_Font font = Font(spec, c.options, "Modern-UTF8-H", family + ".ttf");
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(PDFW_Page_BeginText(page_), PDFW_OK);
    ASSERT_EQ(PDFW_Page_SetFontAndSize(page_, font, 10), PDFW_OK);
    ASSERT_EQ(PDFW_Page_ShowText(page_, "A B \xD0\x96"), PDFW_OK);
    ASSERT_EQ(PDFW_Page_EndText(page_), PDFW_OK);
    // The page's content grows with each pass, so the string is searched for and the whole isn't
    // compared.
    EXPECT_NE(Content().find(c.shown), std::string::npos) << Content();
    EXPECT_EQ(PDFW_Font_TextWidth(font, "A B \xD0\x96", 0).numspace, c.spaces);
  }
  EXPECT_TRUE(Raised().empty());
}

}  // namespace
