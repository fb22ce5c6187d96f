// Type 1 definitions from AFM files and font programs, the standard fonts'
// definitions, the Type 1 font object and the document's font entry points.
#include "support/PdfwTestSupport.h"
#include "support/TestEncoders.h"

#include <fstream>
#include <string>

namespace {

using pdfwtest::MemStreamWith;

// Ends in a slash because the AFM file name is appended to it directly.
const char kUrwDir[] = "/usr/share/fonts/type1/urw-base35/";

// Fixture for tests that work on bare definitions with no document around them. The definitions
// come from mmgr_, and failures are read from error_.
class Type1FontDefTest : public pdfwtest::MMgrFixture {
 protected:
  // A definition from AFM text and an optional program; null on failure.
  PDFW_FontDef Load(const std::string& afm, const std::string* program = nullptr) {
    // A test may call Load several times. Clearing the error first makes error_no belong to this
    // load alone.
    PDFW_Error_Reset(&error_);
    PDFW_Stream a = MemStreamWith(mmgr_, afm);
    PDFW_Stream p = program ? MemStreamWith(mmgr_, *program, 4096) : nullptr;
    PDFW_FontDef def = PDFW_Type1FontDef_Load(mmgr_, a, p);
    // Both streams are freed whether or not the load succeeded, so the caller owns nothing but the
    // definition. Checks on font_data after this point therefore read what the definition itself
    // keeps, not the input stream.
    PDFW_Stream_Free(a);
    PDFW_Stream_Free(p);
    return def;
  }
  // The cast is unchecked, so pass only Type 1 definitions that are not null.
  PDFW_Type1FontDefAttr Attr(PDFW_FontDef def) { return static_cast<PDFW_Type1FontDefAttr>(def->attr); }
};

// The smallest useful AFM: one header line for each flag under test and a single glyph. It has no
// Weight line, so the bold flag must stay clear.
const char kSampleAfm[] =
    "StartFontMetrics 4.1\n"
    "FontName Sample\n"
    "IsFixedPitch true\n"
    "ItalicAngle -12\n"
    "StartCharMetrics 1\n"
    "C 32 ; WX 250 ; N space ;\n";

TEST_F(Type1FontDefTest, ReadsTheHeaderAndCharacterMetrics) {
  PDFW_FontDef def = Load(kSampleAfm);
  ASSERT_NE(def, nullptr) << std::hex << error_.error_no;
  EXPECT_STREQ(def->base_font, "Sample");
  // 97 is 1 (fixed pitch) + 32 (nonsymbolic) + 64 (italic, from the nonzero ItalicAngle).
  EXPECT_EQ(def->flags, 97u);
  EXPECT_EQ(def->italic_angle, -12);
  EXPECT_EQ(def->type, PDFW_FONTDEF_TYPE_TYPE1);
  // Fatal on purpose: the lines below index widths[0].
  ASSERT_EQ(Attr(def)->widths_count, 1u);
  EXPECT_EQ(Attr(def)->widths[0].char_cd, 32);
  EXPECT_EQ(Attr(def)->widths[0].unicode, 0x20);
  EXPECT_EQ(Attr(def)->widths[0].width, 250);
  EXPECT_TRUE(Attr(def)->is_fixed_pitch);
  EXPECT_EQ(Attr(def)->font_data, nullptr);
  PDFW_FontDef_Free(def);
}

// Each header keyword must land in its own field, so every value is different and a mix-up shows.
// The tail supplies one glyph with a code and one without.
TEST_F(Type1FontDefTest, HeaderKeywords) {
  const std::string head = "StartFontMetrics 2.0\n";
  // Euro has code -1, so its Unicode value 0x20AC can come only from the glyph name. Finding width
  // 700 under 0x20AC proves that the name lookup ran.
  const std::string tail = "StartCharMetrics 2\nC 65 ; WX 600 ; N A ; B 0 0 1 1 ;\nC -1 ; WX 700 ; N Euro ;\n";
  PDFW_FontDef def = Load(head +
                          "Comment ignored\nWeight Bold\nFontBBox -10 -20 1000 900\n"
                          "EncodingScheme AdobeStandardEncoding\nCapHeight 700\nAscender 710\n"
                          "Descender -210\nSTDHW 30\nSTDHV 80\nCharacterSet ExtendedRoman\n" +
                          tail);
  ASSERT_NE(def, nullptr) << std::hex << error_.error_no;
  // 262144 is bit 19 of the PDF font flags, ForceBold, set here by "Weight Bold". There is no
  // ItalicAngle or IsFixedPitch line, so 32 is the only other bit.
  EXPECT_EQ(def->flags, 32u + 262144u);
  EXPECT_EQ(def->font_bbox.left, -10);
  EXPECT_EQ(def->font_bbox.bottom, -20);
  EXPECT_EQ(def->font_bbox.right, 1000);
  EXPECT_EQ(def->font_bbox.top, 900);
  EXPECT_STREQ(Attr(def)->encoding_scheme, "AdobeStandardEncoding");
  EXPECT_STREQ(Attr(def)->char_set, "ExtendedRoman");
  EXPECT_EQ(def->cap_height, 700);
  EXPECT_EQ(def->ascent, 710);
  EXPECT_EQ(def->descent, -210);
  EXPECT_EQ(def->stemh, 30);
  EXPECT_EQ(def->stemv, 80);
  EXPECT_EQ(PDFW_Type1FontDef_GetWidth(def, 0x41), 600);
  EXPECT_EQ(PDFW_Type1FontDef_GetWidth(def, 0x20AC), 700);
  EXPECT_EQ(PDFW_Type1FontDef_GetWidthByName(def, "Euro"), 700);
  // A loaded font has no missing width of its own.
  EXPECT_EQ(PDFW_Type1FontDef_GetWidth(def, 0x42), 0);
  PDFW_FontDef_Free(def);

  // The counterpart to the bold case: a Weight other than Bold must leave only the nonsymbolic
  // bit.
  def = Load(head + "Weight Medium\n" + tail);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->flags, 32u);
  PDFW_FontDef_Free(def);
}

// One damaged metrics text with the error it must end in; name only labels a failing row.
struct BadAfm {
  const char* name;
  const char* afm;
  PDFW_STATUS code;
};

// Damaged metrics end in an error, whatever their count promises.
const BadAfm kBadAfms[] = {
    {"no header", "FontName X\nStartCharMetrics 1\nC 32 ; WX 1 ; N space ;\n", PDFW_ERR_INVALID_AFM_HEADER},
    {"empty", "", PDFW_ERR_INVALID_AFM_HEADER},
    {"no metrics", "StartFontMetrics 4.1\nFontName X\n", PDFW_ERR_INVALID_AFM_HEADER},
    {"count beyond the file", "StartFontMetrics 4.1\nStartCharMetrics 1000000000\nC 32 ; WX 1 ; N a ;\n",
     PDFW_ERR_INVALID_AFM_HEADER},
    {"negative count", "StartFontMetrics 4.1\nStartCharMetrics -5\n", PDFW_ERR_INVALID_AFM_HEADER},
    {"metrics cut short",
     "StartFontMetrics 4.1\nStartCharMetrics 3\nC 32 ; WX 250 ; N space ;\nC 33 ; WX 250 ; N exclam ;\n",
     PDFW_ERR_INVALID_CHAR_MATRICS_DATA},
    {"CH line", "StartFontMetrics 4.1\nStartCharMetrics 1\nCH <20AC> ; WX 500 ; N Euro ;\n",
     PDFW_ERR_INVALID_CHAR_MATRICS_DATA},
    {"CX line", "StartFontMetrics 4.1\nStartCharMetrics 1\nCX 32 ; WX 500 ; N space ;\n",
     PDFW_ERR_INVALID_CHAR_MATRICS_DATA},
    {"no WX", "StartFontMetrics 4.1\nStartCharMetrics 1\nC 32 ; W0X 500 ; N space ;\n", PDFW_ERR_INVALID_WX_DATA},
    {"no N", "StartFontMetrics 4.1\nStartCharMetrics 1\nC 32 ; WX 500 ; space ;\n", PDFW_ERR_INVALID_N_DATA},
};

// The code tells how far the loader got. A count of 1000000000 already fails as a header error,
// whereas a count of 3 over two lines passes the header and fails at the absent third line. The
// "no N" row has a valid WX, so the loader gets past that check and stops at the name.
TEST_F(Type1FontDefTest, DamagedMetricsAreRefused) {
  for (const BadAfm& c : kBadAfms) {
    EXPECT_EQ(Load(c.afm), nullptr) << c.name;
    EXPECT_EQ(error_.error_no, c.code) << c.name;
  }
}

// The comment line holds 2000 filler characters and then a decoy FontName, all before one newline.
// The rest of an overlong line must be dropped, so that base_font comes from the real FontName
// line after it.
TEST_F(Type1FontDefTest, LongLinesAreCutNotSplit) {
  const std::string afm = std::string("StartFontMetrics 4.1\nComment ") + std::string(2000, 'x') +
                          " FontName Wrong\nFontName Right\nStartCharMetrics 1\nC 32 ; WX 5 ; N space ;\n";
  PDFW_FontDef def = Load(afm);
  ASSERT_NE(def, nullptr);
  EXPECT_STREQ(def->base_font, "Right");
  PDFW_FontDef_Free(def);
}

// A program of the form the loader expects: a clear part ending in "eexec",
// an encrypted part, 512 zeros in 8 lines and "cleartomark".
std::string Program(size_t clear, size_t encrypted) {
  // The clear part is 44 bytes plus the filler: 25 for the first line, then 19 for " currentfile
  // eexec" and its carriage return. Program(0, 1) thus has a length1 of 44.
  std::string p = "%!PS-AdobeFont-1.0: Test\n" + std::string(clear, 'c') + " currentfile eexec\r";
  // The bytes run from 0x80 to 0xE3, all outside ASCII, so the filler can never look like a
  // keyword or like the zeros that follow it.
  for (size_t i = 0; i < encrypted; ++i)
    p += static_cast<char>(0x80 + i % 100);
  // Eight lines of 65 bytes, newline included, make 520. With the 12 bytes of the closing keyword
  // line, the third part is 532 bytes for any arguments.
  for (int line = 0; line < 8; ++line)
    p += std::string(64, '0') + "\n";
  return p + "cleartomark\n";
}

TEST_F(Type1FontDefTest, FindsTheThreePartsOfTheProgram) {
  // Sizes put the keywords on and across the 4096-byte block borders.
  for (size_t clear : {0u, 4050u, 4066u, 4070u, 9000u}) {
    for (size_t encrypted : {1u, 3000u, 8190u}) {
      const std::string program = Program(clear, encrypted);
      PDFW_FontDef def = Load(kSampleAfm, &program);
      ASSERT_NE(def, nullptr) << clear << " " << encrypted << std::hex << error_.error_no;
      // Five letters of the keyword plus the carriage return behind it, which still counts as part
      // of the clear section.
      const size_t length1 = program.find("eexec") + 6;
      EXPECT_EQ(Attr(def)->length1, length1) << clear;
      EXPECT_EQ(Attr(def)->length2, encrypted) << clear;
      // Whatever the first two parts leave over. The three lengths must add up to the whole
      // program, with no byte lost or counted twice.
      EXPECT_EQ(Attr(def)->length3, program.size() - length1 - encrypted) << clear;
      // The stored program must equal the input byte for byte, including input longer than one
      // block.
      EXPECT_EQ(pdfwtest::MemStreamBytes(Attr(def)->font_data), program);
      PDFW_FontDef_Free(def);
    }
  }
}

// Each program lacks just one thing the loader relies on, and all three must give the same error.
TEST_F(Type1FontDefTest, ProgramsWithoutTheirPartsAreRefused) {
  const std::string good = Program(10, 100);
  std::string no_clear = good;
  // The replacement is as long as the original, so only the keyword is missing and every size
  // stays as in the good program.
  no_clear.replace(no_clear.find("cleartomark"), 11, "xleartomark");
  std::string no_eexec = good;
  no_eexec.replace(no_eexec.find("eexec"), 5, "eexeX");
  // "cleartomark" right behind eexec: the encrypted part would be negative.
  std::string early = "%!FontType1\ncurrentfile eexec\r" + std::string(100, 'x') + "cleartomark" +
                            std::string(600, '0');
  for (const std::string* p : {&no_clear, &no_eexec, &early}) {
    EXPECT_EQ(Load(kSampleAfm, p), nullptr);
    EXPECT_EQ(error_.error_no, PDFW_ERR_UNSUPPORTED_TYPE1_FONT);
  }
}

// SetWidths takes no count: the entry with Unicode 0xFFFF ends the table and is not stored, so
// four rows give a widths_count of 3. A table without that entry has no end.
TEST_F(Type1FontDefTest, WidthsReplacedByATableEndingAtUnicodeFFFF) {
  PDFW_FontDef def = PDFW_Type1FontDef_New(mmgr_);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->flags, 32u);
  const PDFW_CharData table[] = {{65, 0x41, 600}, {-1, 0x20AC, 555}, {32, 0x20, 250}, {-1, 0xFFFF, 0}};
  // Set by hand so that the change is visible: new widths must mark the definition as not valid
  // again.
  def->valid = PDFW_TRUE;
  ASSERT_EQ(PDFW_Type1FontDef_SetWidths(def, table), PDFW_OK);
  EXPECT_FALSE(def->valid);
  EXPECT_EQ(Attr(def)->widths_count, 3u);
  // The missing width is taken from the entry for the space, 0x20, although it stands third in the
  // table and not first.
  EXPECT_EQ(def->missing_width, 250);
  EXPECT_EQ(PDFW_Type1FontDef_GetWidth(def, 0x20AC), 555);
  // Neither 0x0416 nor 0 is in the table, so both get the missing width of 250 instead of 0.
  EXPECT_EQ(PDFW_Type1FontDef_GetWidth(def, 0x0416), 250);
  EXPECT_EQ(PDFW_Type1FontDef_GetWidth(def, 0), 250);
  // Duplicating a Type 1 definition yields null, so callers must handle that result.
  EXPECT_EQ(PDFW_Type1FontDef_Duplicate(mmgr_, def), nullptr);
  PDFW_FontDef_Free(def);
  EXPECT_EQ(PDFW_Type1FontDef_New(nullptr), nullptr);
}

// Expected values for one standard font. The fields l, b, r and t are the left, bottom, right and
// top of the font box; font_specific marks a font that has its own encoding scheme.
struct Base14Row {
  const char* name;
  bool font_specific;
  PDFW_INT16 ascent, descent;
  PDFW_UINT16 x_height, cap_height;
  PDFW_REAL l, b, r, t;
};

// Symbol and ZapfDingbats have zeros for ascent, descent and both heights, so code that lays out
// text from these values gets nothing from them.
const Base14Row kBase14[] = {
    {"Courier", false, 629, -157, 426, 562, -23, -250, 715, 805},
    {"Courier-Bold", false, 629, -157, 439, 562, -113, -250, 749, 801},
    {"Courier-Oblique", false, 629, -157, 426, 562, -27, -250, 849, 805},
    {"Courier-BoldOblique", false, 629, -157, 439, 562, -57, -250, 869, 801},
    {"Helvetica", false, 718, -207, 523, 718, -166, -225, 1000, 931},
    {"Helvetica-Bold", false, 718, -207, 532, 718, -170, -228, 1003, 962},
    {"Helvetica-Oblique", false, 718, -207, 532, 718, -170, -225, 1116, 931},
    {"Helvetica-BoldOblique", false, 718, -207, 532, 718, -174, -228, 1114, 962},
    {"Times-Roman", false, 683, -217, 450, 662, -168, -218, 1000, 898},
    {"Times-Bold", false, 683, -217, 461, 676, -168, -218, 1000, 935},
    {"Times-Italic", false, 683, -217, 441, 653, -169, -217, 1010, 883},
    {"Times-BoldItalic", false, 683, -217, 462, 669, -200, -218, 996, 921},
    {"Symbol", true, 0, 0, 0, 0, -180, -293, 1090, 1010},
    {"ZapfDingbats", true, 0, 0, 0, 0, -1, -143, 981, 820},
};

TEST_F(Type1FontDefTest, StandardFontsCarryTheirRows) {
  for (const Base14Row& row : kBase14) {
    PDFW_FontDef def = PDFW_Base14FontDef_New(mmgr_, row.name);
    ASSERT_NE(def, nullptr) << row.name;
    EXPECT_STREQ(def->base_font, row.name);
    // A standard definition is ready as soon as it is created, unlike one whose widths were just
    // replaced.
    EXPECT_TRUE(def->valid);
    EXPECT_TRUE(Attr(def)->is_base14font);
    // Compares two truth values, so the test also fails if a text font claims the "FontSpecific"
    // scheme.
    EXPECT_EQ(PDFW_StrCmp(Attr(def)->encoding_scheme, "FontSpecific") == 0, row.font_specific) << row.name;
    EXPECT_EQ(def->ascent, row.ascent) << row.name;
    EXPECT_EQ(def->descent, row.descent) << row.name;
    EXPECT_EQ(def->x_height, row.x_height) << row.name;
    EXPECT_EQ(def->cap_height, row.cap_height) << row.name;
    EXPECT_EQ(def->font_bbox.left, row.l) << row.name;
    EXPECT_EQ(def->font_bbox.bottom, row.b) << row.name;
    EXPECT_EQ(def->font_bbox.right, row.r) << row.name;
    EXPECT_EQ(def->font_bbox.top, row.t) << row.name;
    // Text fonts: the standard encoding's glyphs in code order from the
    // space, then the further Latin glyphs without a code.
    const PDFW_CharData* w = Attr(def)->widths;
    EXPECT_EQ(w[0].char_cd, 32) << row.name;
    if (!row.font_specific) {
      EXPECT_EQ(Attr(def)->widths_count, 314u) << row.name;
      // Entries 0 to 148 are the 149 glyphs with a code. Starting at 1 gives each a predecessor,
      // and the strict comparison rules out duplicate codes as well as wrong order.
      for (PDFW_UINT i = 1; i < 149; ++i)
        EXPECT_GT(w[i].char_cd, w[i - 1].char_cd) << row.name << " " << i;
      // The remaining 314 - 149 = 165 entries have code -1 and can be reached by Unicode or name
      // but not by code.
      for (PDFW_UINT i = 149; i < Attr(def)->widths_count; ++i)
        EXPECT_EQ(w[i].char_cd, -1) << row.name << " " << i;
    }
    PDFW_FontDef_Free(def);
  }
  PDFW_Error_Reset(&error_);
  EXPECT_EQ(PDFW_Base14FontDef_New(mmgr_, "Arial"), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_FONT_NAME);
  // An unknown name gives a record whose font_name is null, not a null pointer. Callers must test
  // font_name to learn whether the search succeeded.
  EXPECT_EQ(PDFW_Base14FontDef_FindBuiltinData("Arial")->font_name, nullptr);
}

TEST_F(Type1FontDefTest, StandardWidthsOfTellingGlyphs) {
  struct Case {
    const char* font;
    PDFW_UNICODE unicode;
    PDFW_INT16 width;
  };
  // The Courier rows cover a glyph with a code and two without, and all must be 600 because the
  // font is monospaced. The others are spot checks where a shifted table would show, such as 278,
  // 278, 355 and 556 for four neighbouring Helvetica characters.
  const Case cases[] = {
      {"Courier", 0x20, 600},    {"Courier", 0x012B, 600},  {"Courier", 0x20AC, 600},
      {"Helvetica", 0x20, 278},  {"Helvetica", 0x21, 278},  {"Helvetica", 0x22, 355},
      {"Helvetica", 0x23, 556},  {"Helvetica", 0x25, 889},  {"Helvetica", 0x012B, 278},
      {"Helvetica", 0x20AC, 556}, {"Times-Roman", 0x41, 722}, {"Helvetica-Bold", 0x41, 722},
      // Font-specific fonts are read by code: 'a' is Symbol's alpha.
      {"Symbol", 0x61, 631},     {"ZapfDingbats", 0x21, 974},
      // A glyph the font lacks has the width of its space.
      {"Helvetica", 0x0416, 278},
  };
  for (const Case& c : cases) {
    PDFW_FontDef def = PDFW_Base14FontDef_New(mmgr_, c.font);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(PDFW_Type1FontDef_GetWidth(def, c.unicode), c.width) << c.font << " " << std::hex << c.unicode;
    PDFW_FontDef_Free(def);
  }
}

// The checked-in widths are those of the URW fonts' metrics.
TEST_F(Type1FontDefTest, StandardWidthsMatchTheUrwMetrics) {
  const std::string afm = std::string(kUrwDir) + "NimbusRoman-Italic.afm";
  // The metrics belong to an installed font package, so their presence is checked before anything
  // is opened.
  PDFW_REQUIRE_TOOL(std::ifstream(afm).good(), "fonts-urw-base35");
  PDFW_Stream reader = PDFW_FileReader_New(mmgr_, afm.c_str());
  ASSERT_NE(reader, nullptr);
  PDFW_FontDef urw = PDFW_Type1FontDef_Load(mmgr_, reader, nullptr);
  PDFW_Stream_Free(reader);
  ASSERT_NE(urw, nullptr) << std::hex << error_.error_no;
  PDFW_FontDef times = PDFW_Base14FontDef_New(mmgr_, "Times-Italic");
  // The loop runs over the built-in table, so glyphs that only the URW font has play no part.
  for (PDFW_UINT i = 0; i < Attr(times)->widths_count; ++i) {
    const PDFW_CharData& c = Attr(times)->widths[i];
    // Glyph names outside the code pages (minus, lozenge, ...) are unknown
    // to the loader's table.
    if (PDFW_StrCmp(PDFW_UnicodeToGryphName(c.unicode), ".notdef") == 0)
      continue;
    // A loaded definition answers 0 for a glyph it lacks, so a glyph absent from the URW metrics
    // fails here too unless its built-in width is 0.
    EXPECT_EQ(PDFW_Type1FontDef_GetWidth(urw, c.unicode), c.width) << std::hex << c.unicode;
  }
  PDFW_FontDef_Free(times);
  PDFW_FontDef_Free(urw);
}

// Fixture for tests that go through a document, pdf_, where fonts, encoders and definitions are
// looked up by name.
class Type1FontTest : public pdfwtest::PageFixture {
 protected:
  pdfwtest::TempDir dir_;
};

// A standard font with its own base encoding needs no widths or descriptor, since PDF viewers know
// its metrics. The whole object text is compared, so any extra entry fails.
TEST_F(Type1FontTest, StandardFontWithItsBaseEncodingWritesNoWidths) {
  PDFW_Font font = PDFW_GetFont(pdf_, "Helvetica", "StandardEncoding");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(ObjectText(font),
            "<<\n/Type /Font\n/BaseFont /Helvetica\n/Subtype /Type1\n/Encoding /StandardEncoding\n>>");
  EXPECT_STREQ(PDFW_Font_GetFontName(font), "Helvetica");
  EXPECT_STREQ(PDFW_Font_GetEncodingName(font), "StandardEncoding");
  // The font's getters pass on the values of its definition, the same numbers as in the Helvetica
  // row of kBase14.
  EXPECT_EQ(PDFW_Font_GetAscent(font), 718);
  EXPECT_EQ(PDFW_Font_GetDescent(font), -207);
  EXPECT_EQ(PDFW_Font_GetCapHeight(font), 718u);
  EXPECT_EQ(PDFW_Font_GetXHeight(font), 523u);
}

TEST_F(Type1FontTest, EncoderWithDifferencesWritesWidthsSixteenALine) {
  PDFW_Font font = PDFW_GetFont(pdf_, "Helvetica", "CP1251");
  ASSERT_NE(font, nullptr);
  const std::string text = ObjectText(font);
  // The first line of widths covers codes 32 to 47. Its eighth number, 191, is code 39, the
  // straight quote.
  EXPECT_NE(text.find("/FirstChar 32\n/LastChar 255\n/Widths [\n"
                      "278 278 355 556 556 889 667 191 333 333 389 584 278 333 278 278 \n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("/BaseEncoding /WinAnsiEncoding"), std::string::npos);
  // Even with widths written out, a standard font gets no descriptor.
  EXPECT_EQ(text.find("FontDescriptor"), std::string::npos);
  // Cyrillic letters are not in Helvetica: its space width stands for them.
  auto attr = static_cast<PDFW_FontAttr>(font->attr);
  // The font's widths are indexed by character code itself, not counted from FirstChar. In CP1251,
  // 0xC0 is U+0410 and 0x80 is U+0402, both absent from Helvetica.
  EXPECT_EQ(attr->widths[0xC0], 278);
  EXPECT_EQ(attr->widths[0x80], 278);
}

TEST_F(Type1FontTest, LoadedFontGetsDescriptorWithFontFile) {
  const std::string afm = dir_.file("t.afm");
  const std::string pfa = dir_.file("t.t1");
  // Ascender, Descender, CapHeight and the stems are left out on purpose: the descriptor must then
  // write them as 0. ItalicAngle without IsFixedPitch gives the flags 32 + 64 = 96.
  ASSERT_TRUE(pdfwtest::WriteFile(afm,
                                  "StartFontMetrics 4.1\nFontName TestType\nItalicAngle -9\n"
                                  "CharacterSet Tiny\nFontBBox -5 -6 700 800\nStartCharMetrics 2\n"
                                  "C 65 ; WX 640 ; N A ;\nC 66 ; WX 650 ; N B ;\n"));
  ASSERT_TRUE(pdfwtest::WriteFile(pfa, Program(20, 300)));
  // Set before the font is loaded, so that the embedded program is expected to carry the Flate
  // filter checked below.
  ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
  // The returned name comes from the AFM text, not from the file name, and is the key to pass to
  // PDFW_GetFont.
  const char* name = PDFW_LoadType1FontFromFile(pdf_, afm.c_str(), pfa.c_str());
  ASSERT_STREQ(name, "TestType");
  PDFW_Font font = PDFW_GetFont(pdf_, name, "WinAnsiEncoding");
  ASSERT_NE(font, nullptr);
  const std::string text = ObjectText(font);
  EXPECT_NE(text.find("/FirstChar 32"), std::string::npos) << text;
  // The missing width of a loaded font is 0, and in that case the entry is left out.
  EXPECT_EQ(text.find("MissingWidth"), std::string::npos) << text;
  auto def = static_cast<PDFW_FontAttr>(font->attr)->fontdef;
  // The descriptor hangs on the definition, not on the font, which is what lets several fonts
  // share it.
  ASSERT_NE(def->descriptor, nullptr);
  const std::string descriptor = ObjectText(def->descriptor);
  EXPECT_NE(descriptor.find("/Type /FontDescriptor\n/Ascent 0\n/Descent 0\n/CapHeight 0\n/Flags 96\n"
                            "/FontBBox [ -5 -6 700 800 ]\n/FontName /TestType\n/ItalicAngle -9\n"
                            "/StemV 0\n/XHeight 0\n/CharSet (Tiny)\n/FontFile "),
            std::string::npos)
      << descriptor;
  auto file = static_cast<PDFW_Dict>(PDFW_Dict_GetItem(def->descriptor, "FontFile", PDFW_OCLASS_DICT));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->filter, PDFW_STREAM_FILTER_FLATE_DECODE);
  // One descriptor per definition: a second encoder shares it.
  PDFW_Font other = PDFW_GetFont(pdf_, name, "CP1250");
  ASSERT_NE(other, nullptr);
  // The mask strips the bits of obj_id that are not part of the object number, leaving the number
  // that a reference "N 0 R" shows.
  EXPECT_NE(ObjectText(other).find("/FontDescriptor " + std::to_string(def->descriptor->header.obj_id & PDFW_OBJ_ID_MASK) + " 0 R"),
            std::string::npos);
  // Checked before the deliberate failure below, so that an earlier error cannot be mistaken for
  // it.
  EXPECT_TRUE(Raised().empty());
  // The same name again is refused.
  EXPECT_EQ(PDFW_LoadType1FontFromFile(pdf_, afm.c_str(), nullptr), nullptr);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_TYPE1_DUPLICATE});
}

// A null encoding means the font's own scheme: FontSpecific for Symbol, StandardEncoding for
// Helvetica. Asking for the same font and encoding again returns the same object, whether the
// encoding was named or left null.
TEST_F(Type1FontTest, GetFontPicksTheEncodingAndReusesFonts) {
  PDFW_Font symbol = PDFW_GetFont(pdf_, "Symbol", nullptr);
  ASSERT_NE(symbol, nullptr);
  EXPECT_STREQ(PDFW_Font_GetEncodingName(symbol), "FontSpecific");
  EXPECT_EQ(PDFW_GetFont(pdf_, "Symbol", "FontSpecific"), symbol);
  PDFW_Font helvetica = PDFW_GetFont(pdf_, "Helvetica", nullptr);
  ASSERT_NE(helvetica, nullptr);
  EXPECT_STREQ(PDFW_Font_GetEncodingName(helvetica), "StandardEncoding");
  EXPECT_EQ(PDFW_GetFont(pdf_, "Helvetica", nullptr), helvetica);
  EXPECT_NE(PDFW_GetFont(pdf_, "Helvetica", "WinAnsiEncoding"), helvetica);
  // A font-specific font writes no Encoding entry.
  EXPECT_EQ(ObjectText(symbol).find("Encoding"), std::string::npos);
  EXPECT_TRUE(Raised().empty());
}

// Encoding names are case-sensitive: "cp1251" is unknown, while "CP1251" works elsewhere in these
// tests.
TEST_F(Type1FontTest, GetFontRefusals) {
  struct Case {
    const char* font;
    const char* encoding;
    PDFW_STATUS code;
  };
  const Case cases[] = {
      {nullptr, "WinAnsiEncoding", PDFW_ERR_FONT_NAME},
      {"Arial", "WinAnsiEncoding", PDFW_ERR_FONT_NAME},
      {"Arial", nullptr, PDFW_ERR_FONT_NAME},
      {"Helvetica", "cp1251", PDFW_ERR_UNKNOWN_ENCODING},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PDFW_GetFont(pdf_, c.font, c.encoding), nullptr);
    EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{c.code}) << (c.font ? c.font : "null");
    // Without this reset the next row would report an invalid document instead of its own error,
    // as the last check of this test shows.
    PDFW_ResetError(pdf_);
  }
  // A blocked document makes no font.
  PDFW_SetError(&pdf_->error, PDFW_ERR_NO_MEMORY, 0);
  EXPECT_EQ(PDFW_GetFont(pdf_, "Helvetica", nullptr), nullptr);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_INVALID_DOCUMENT});
}

// Calls the font constructor directly, then PDFW_GetFont, which chooses the kind of font from the
// definition's type. The test changes that type in place on a definition the document keeps, so
// each step depends on the one before.
TEST_F(Type1FontTest, FontObjectRefusesOtherEncodersAndDefinitions) {
  PDFW_FontDef def = PDFW_GetFontDef(pdf_, "Courier");
  ASSERT_NE(def, nullptr);
  // Made outside the document's own list of encoders, so the test must free it at the end. The
  // WinAnsi encoder below comes from the document and is not freed here.
  PDFW_Encoder multi = pdfwtest::NewUtf32Encoder(pdf_->mmgr);
  EXPECT_EQ(PDFW_Type1Font_New(pdf_->mmgr, def, multi, pdf_->xref), nullptr);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_ENCODER_TYPE);
  PDFW_ResetError(pdf_);
  PDFW_Encoder win = PDFW_GetEncoder(pdf_, "WinAnsiEncoding");
  // The encoder is now an acceptable one, so the refusal can only come from the definition's type.
  def->type = PDFW_FONTDEF_TYPE_CID;
  EXPECT_EQ(PDFW_Type1Font_New(pdf_->mmgr, def, win, pdf_->xref), nullptr);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_FONTDEF_TYPE);
  // A CID definition makes a Type 0 font, which needs a multi-byte
  // encoder; a definition of no known kind makes none.
  PDFW_ResetError(pdf_);
  // No Courier font has been made so far, so there is none to reuse and the changed type must be
  // looked at.
  EXPECT_EQ(PDFW_GetFont(pdf_, "Courier", "WinAnsiEncoding"), nullptr);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_ENCODER_TYPE});
  PDFW_ResetError(pdf_);
  def->type = PDFW_FONTDEF_TYPE_EOF;
  EXPECT_EQ(PDFW_GetFont(pdf_, "Courier", "WinAnsiEncoding"), nullptr);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_UNSUPPORTED_FONT_TYPE});
  // Restores the true type before the document is torn down, because the definition still belongs
  // to it.
  def->type = PDFW_FONTDEF_TYPE_TYPE1;
  PDFW_Encoder_Free(multi);
}

// Strings for the information dictionary are read with the current encoder and written as UTF-16
// in hex. In CP1251 the bytes C0 and E1 are U+0410 and U+0431, so after the byte order mark FEFF
// the text is 04100431.
TEST_F(Type1FontTest, CurrentEncoderWritesInformationStrings) {
  EXPECT_EQ(PDFW_SetCurrentEncoder(pdf_, "CP1251"), PDFW_OK);
  EXPECT_STREQ(PDFW_GetCurrentEncoder(pdf_)->name, "CP1251");
  ASSERT_EQ(PDFW_SetInfoAttr(pdf_, PDFW_INFO_TITLE, "\xC0\xE1"), PDFW_OK);
  EXPECT_NE(ObjectText(pdf_->info).find("/Title <FEFF04100431>"), std::string::npos) << ObjectText(pdf_->info);
  EXPECT_EQ(PDFW_SetCurrentEncoder(pdf_, "nothing"), PDFW_ERR_UNKNOWN_ENCODING);
}

// Covers a missing AFM file, a missing program and a damaged AFM in turn. The error is reset after
// each, since a pending one would block the next call.
TEST_F(Type1FontTest, FontFilesThatCannotBeReadAreReported) {
  const std::string afm = dir_.file("ok.afm");
  ASSERT_TRUE(pdfwtest::WriteFile(afm, kSampleAfm));
  EXPECT_EQ(PDFW_LoadType1FontFromFile(pdf_, dir_.file("none.afm").c_str(), nullptr), nullptr);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_FILE_OPEN});
  PDFW_ResetError(pdf_);
  // The AFM file is good here and only the program is missing, yet the load as a whole must fail.
  EXPECT_EQ(PDFW_LoadType1FontFromFile(pdf_, afm.c_str(), dir_.file("none.t1").c_str()), nullptr);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_FILE_OPEN});
  PDFW_ResetError(pdf_);
  const std::string bad = dir_.file("bad.afm");
  ASSERT_TRUE(pdfwtest::WriteFile(bad, "StartFontMetrics 4.1\nStartCharMetrics 9999999\n"));
  EXPECT_EQ(PDFW_LoadType1FontFromFile(pdf_, bad.c_str(), nullptr), nullptr);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_INVALID_AFM_HEADER});
  PDFW_ResetError(pdf_);
  // The same AFM now loads. This also shows that the earlier failure left no "Sample" definition
  // behind, or the name would be refused as a duplicate.
  EXPECT_STREQ(PDFW_LoadType1FontFromFile(pdf_, afm.c_str(), nullptr), "Sample");
}

}  // namespace
