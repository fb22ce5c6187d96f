// TrueType definitions from fonts the tests assemble: character-map choice,
// names and style flags, metrics, glyph lookup, used glyphs through
// composites, collections, and damaged files refused without reading
// outside them.
#include "support/PdfwTestSupport.h"
#include "support/TestTrueType.h"

#include <fstream>

namespace {

using namespace pdfwtest;

class TrueTypeFontDefTest : public MMgrFixture {
 protected:
  PDFW_FontDef Load(const std::string& bytes, PDFW_INT32 options = 0) {
    PDFW_Error_Reset(&error_);
    return PDFW_TTFontDef_Load(mmgr_, MemStreamWith(mmgr_, bytes), options, PDFW_PDFA_NO);
  }
  PDFW_TTFontDefAttr Attr(PDFW_FontDef def) { return static_cast<PDFW_TTFontDefAttr>(def->attr); }
  bool Used(PDFW_FontDef def, PDFW_UINT gid) { return Attr(def)->glyph_tbl.flgs[gid] != 0; }
};

TEST_F(TrueTypeFontDefTest, LoadsMetricsScaledToThousandths) {
  TtfSpec spec = BasicSpec();
  spec.units_per_em = 2048;
  spec.x_min = -205;
  spec.ascender = 1901;
  spec.descender = -483;
  PDFW_FontDef def = Load(BuildTtf(spec));
  ASSERT_NE(def, nullptr) << std::hex << error_.error_no;
  EXPECT_EQ(def->type, PDFW_FONTDEF_TYPE_TRUETYPE);
  EXPECT_STREQ(def->base_font, "Test_Sans");
  EXPECT_EQ(def->flags, PDFW_FONT_STD_CHARSET);
  // value * 1000 / units per em, truncated toward zero.
  EXPECT_EQ(def->ascent, 928);
  EXPECT_EQ(def->descent, -235);
  EXPECT_FLOAT_EQ(def->font_bbox.left, -100);
  EXPECT_FLOAT_EQ(def->font_bbox.top, 390);
  EXPECT_EQ(def->missing_width, 244);
  // Tops of "H" and "x".
  EXPECT_EQ(def->cap_height, 351);
  EXPECT_EQ(def->x_height, 253);
  EXPECT_EQ(def->stemv, 0);
  EXPECT_EQ(def->italic_angle, 0);
  EXPECT_EQ(Attr(def)->num_glyphs, 6);
  EXPECT_EQ(Attr(def)->code_page_range1, 1u);
  // Without embedding the file is not kept.
  EXPECT_EQ(Attr(def)->stream, nullptr);
  PDFW_FontDef_Free(def);
}

TEST_F(TrueTypeFontDefTest, RestrictedLicenceForbidsEmbeddingOnly) {
  struct Case {
    PDFW_UINT16 fs_type;
    bool embeddable;
  };
  const Case cases[] = {{0, true}, {0x0002, false}, {0x0202, false}, {0x0004, true},
                        {0x0006, true}, {0x0008, true}};
  for (const Case& c : cases) {
    TtfSpec spec = BasicSpec();
    spec.fs_type = c.fs_type;
    const std::string font = BuildTtf(spec);
    PDFW_FontDef embedded = Load(font, PDFW_TTF_EMBEDDING);
    EXPECT_EQ(embedded != nullptr, c.embeddable) << c.fs_type;
    if (!c.embeddable) {
      EXPECT_EQ(error_.error_no, PDFW_ERR_EMBEDDING_FORBIDDEN) << c.fs_type;
    }
    PDFW_FontDef_Free(embedded);
    PDFW_FontDef plain = Load(font);
    EXPECT_NE(plain, nullptr) << c.fs_type;
    PDFW_FontDef_Free(plain);
  }
}

TEST_F(TrueTypeFontDefTest, NamesAndStyleFlags) {
  struct Case {
    const char* family;
    const char* style;
    bool unicode;
    bool bytes;
    const char* name;
    PDFW_UINT flags;
  };
  const Case cases[] = {
      {"Sans Narrow", "Bold Italic", true, true, "Sans_Narrow,BoldItalic",
       PDFW_FONT_STD_CHARSET | PDFW_FONT_ITALIC | PDFW_FONT_FOURCE_BOLD},
      {"Sans", "Regular", true, true, "Sans", PDFW_FONT_STD_CHARSET},
      {"Sans", "Bold", true, false, "Sans,Bold", PDFW_FONT_STD_CHARSET | PDFW_FONT_FOURCE_BOLD},
      {"Serif Text", "Italic", false, true, "Serif_Text,Italic", PDFW_FONT_STD_CHARSET | PDFW_FONT_ITALIC},
      {"Symbol A", "Symbol", true, true, "Symbol_A", PDFW_FONT_STD_CHARSET},
      {"Other", "Symbol", true, true, "Other,Symbol", PDFW_FONT_STD_CHARSET},
  };
  for (const Case& c : cases) {
    TtfSpec spec = BasicSpec();
    spec.names = Names(c.family, c.style, c.unicode, c.bytes);
    PDFW_FontDef def = Load(BuildTtf(spec));
    ASSERT_NE(def, nullptr) << c.family;
    EXPECT_STREQ(def->base_font, c.name);
    EXPECT_STREQ(Attr(def)->base_font, c.name);
    EXPECT_EQ(def->flags, c.flags) << c.name;
    PDFW_FontDef_Free(def);
  }
}

TEST_F(TrueTypeFontDefTest, FamilyClassGivesDescriptorFlags) {
  const struct {
    std::uint8_t family_class;
    PDFW_UINT flag;
  } cases[] = {{1, PDFW_FONT_SERIF}, {5, PDFW_FONT_SERIF}, {7, PDFW_FONT_SERIF},
               {10, PDFW_FONT_SCRIPT}, {12, PDFW_FONT_SYMBOLIC}, {8, 0}, {6, 0}};
  for (const auto& c : cases) {
    TtfSpec spec = BasicSpec();
    spec.family_class = c.family_class;
    PDFW_FontDef def = Load(BuildTtf(spec));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->flags, PDFW_FONT_STD_CHARSET | c.flag) << int(c.family_class);
    PDFW_FontDef_Free(def);
  }
}

TEST_F(TrueTypeFontDefTest, CharacterMapChoice) {
  struct Case {
    const char* what;
    std::vector<TtfCmap> cmaps;
    PDFW_UCS4 ucs4;
    PDFW_UINT16 gid;
  };
  const std::string f4 = Format4({{'A', 1}});
  const std::string f0 = Format0({{'A', 2}});
  const Case cases[] = {
      {"format 4 after format 0", {{1, 0, f0}, {3, 1, f4}}, 'A', 1},
      {"format 0 alone", {{1, 0, f0}}, 'A', 2},
      {"symbol map", {{3, 0, Format4({{0xF041, 4}})}}, 0xF041, 4},
      {"later format 0 wins", {{1, 0, Format0({{'A', 5}})}, {1, 0, f0}}, 'A', 2},
      {"format 0 by low byte", {{1, 0, f0}}, 0x0141, 2},
      {"array segment", {{3, 1, Format4Array('a', {3, 0, 5})}}, 'c', 5},
      {"array zero entry", {{3, 1, Format4Array('a', {3, 0, 5})}}, 'b', 0},
      {"below the segment", {{3, 1, Format4Array('a', {3, 0, 5})}}, 'A', 0},
  };
  for (const Case& c : cases) {
    TtfSpec spec = BasicSpec();
    spec.cmaps = c.cmaps;
    PDFW_FontDef def = Load(BuildTtf(spec));
    ASSERT_NE(def, nullptr) << c.what;
    EXPECT_EQ(PDFW_TTFontDef_GetGlyphid(def, c.ucs4), c.gid) << c.what;
    PDFW_FontDef_Free(def);
  }
}

TEST_F(TrueTypeFontDefTest, GlyphLookupAndWidths) {
  PDFW_FontDef def = Load(BuildTtf(BasicSpec()));
  ASSERT_NE(def, nullptr);
  const struct {
    PDFW_UCS4 ucs4;
    PDFW_UINT16 gid;
    PDFW_INT16 width;
  } cases[] = {{'A', 1, 600}, {'B', 2, 550}, {'C', 3, 700}, {'Z', 0, 500},
               // Beyond the map and beyond 16 bits: glyph 0 and the missing width.
               {0xFFFF, 0, 500}, {0x1F600, 0, 500}, {0x10041, 0, 500}};
  for (const auto& c : cases) {
    EXPECT_EQ(PDFW_TTFontDef_GetGlyphid(def, c.ucs4), c.gid) << std::hex << c.ucs4;
    EXPECT_EQ(PDFW_TTFontDef_GetCharWidth(def, c.ucs4), c.width) << std::hex << c.ucs4;
  }
  EXPECT_EQ(PDFW_TTFontDef_GetGidWidth(def, 4), 650);
  EXPECT_EQ(PDFW_TTFontDef_GetGidWidth(def, 6), def->missing_width);
  PDFW_FontDef_Free(def);
}

TEST_F(TrueTypeFontDefTest, SharedAdvancesAndMissingSideBearings) {
  TtfSpec spec = BasicSpec();
  spec.num_h_metrics = 2;
  PDFW_FontDef def = Load(BuildTtf(spec));
  ASSERT_NE(def, nullptr);
  // Glyphs past the pairs take the last advance read.
  EXPECT_EQ(PDFW_TTFontDef_GetGidWidth(def, 5), 600);
  EXPECT_EQ(Attr(def)->h_metric[5].lsb, 15);
  PDFW_FontDef_Free(def);
}

TEST_F(TrueTypeFontDefTest, GlyphBoxes) {
  PDFW_FontDef def = Load(BuildTtf(BasicSpec()), PDFW_TTF_EMBEDDING);
  ASSERT_NE(def, nullptr);
  const PDFW_Box a = PDFW_TTFontDef_GetCharBBox(def, 'A');
  EXPECT_FLOAT_EQ(a.left, 10);
  EXPECT_FLOAT_EQ(a.right, 600);
  EXPECT_FLOAT_EQ(a.top, 700);
  // Glyph 0 and characters without glyph have no box.
  const PDFW_Box none = PDFW_TTFontDef_GetCharBBox(def, 'Z');
  EXPECT_FLOAT_EQ(none.right, 0);
  PDFW_FontDef_Free(def);
}

TEST_F(TrueTypeFontDefTest, CompositeGlyphsMarkTheirComponentsWhenEmbedding) {
  for (PDFW_INT32 options : {0, PDFW_TTF_EMBEDDING}) {
    PDFW_FontDef def = Load(BuildTtf(BasicSpec()), options);
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(Used(def, 0));
    EXPECT_FALSE(Used(def, 3));
    PDFW_TTFontDef_GetCharWidth(def, 'C');
    EXPECT_TRUE(Used(def, 3));
    const bool embedding = options & PDFW_TTF_EMBEDDING;
    EXPECT_EQ(Used(def, 1), embedding);
    EXPECT_EQ(Used(def, 2), embedding);
    EXPECT_FALSE(Used(def, 4));
    // A new document starts a new subset.
    def->clean_fn(def);
    EXPECT_TRUE(Used(def, 0));
    EXPECT_FALSE(Used(def, 3));
    PDFW_FontDef_Free(def);
  }
}

TEST_F(TrueTypeFontDefTest, NestedAndCyclicCompositesEnd) {
  TtfSpec spec = BasicSpec();
  // 6 -> 7 -> 8 -> 1: every level is followed; 9 <-> 10 refer to each other.
  spec.glyphs.push_back({CompositeGlyph({7}), 500, 0});
  spec.glyphs.push_back({CompositeGlyph({8}), 500, 0});
  spec.glyphs.push_back({CompositeGlyph({1, 4}), 500, 0});
  spec.glyphs.push_back({CompositeGlyph({10}), 500, 0});
  spec.glyphs.push_back({CompositeGlyph({9, 2}), 500, 0});
  // A chain deeper than the limit: 11 -> 12 -> ... -> 30.
  for (std::uint16_t g = 11; g < 30; ++g)
    spec.glyphs.push_back({CompositeGlyph({static_cast<std::uint16_t>(g + 1)}), 500, 0});
  spec.glyphs.push_back({SimpleGlyph(0, 0, 1, 1), 500, 0});
  spec.cmaps = {{3, 1, Format4({{'n', 6}, {'c', 9}, {'d', 11}})}};
  PDFW_FontDef def = Load(BuildTtf(spec), PDFW_TTF_EMBEDDING);
  ASSERT_NE(def, nullptr);
  PDFW_TTFontDef_GetCharWidth(def, 'n');
  for (PDFW_UINT g : {6u, 7u, 8u, 1u, 4u})
    EXPECT_TRUE(Used(def, g)) << g;
  EXPECT_FALSE(Used(def, 2));
  PDFW_TTFontDef_GetCharWidth(def, 'c');
  for (PDFW_UINT g : {9u, 10u, 2u})
    EXPECT_TRUE(Used(def, g)) << g;
  PDFW_TTFontDef_GetCharWidth(def, 'd');
  EXPECT_TRUE(Used(def, 12));
  EXPECT_TRUE(Used(def, 20));
  EXPECT_FALSE(Used(def, 30));
  PDFW_FontDef_Free(def);
}

TEST_F(TrueTypeFontDefTest, ComponentsOutsideTheirGlyphAreNotRead) {
  TtfSpec spec = BasicSpec();
  // A composite that says more components follow, but ends.
  std::string cut = CompositeGlyph({1});
  cut[11] = 0x20 | 0x03;
  spec.glyphs[3].data = cut;
  PDFW_FontDef def = Load(BuildTtf(spec), PDFW_TTF_EMBEDDING);
  ASSERT_NE(def, nullptr);
  PDFW_TTFontDef_GetCharWidth(def, 'C');
  EXPECT_TRUE(Used(def, 1));
  EXPECT_FALSE(Used(def, 2));
  PDFW_FontDef_Free(def);
}

TEST_F(TrueTypeFontDefTest, CollectionsPickTheirFont) {
  TtfSpec other = BasicSpec();
  other.names = Names("Second", "Bold");
  const std::string ttc = BuildTtc({BuildTtf(BasicSpec()), BuildTtf(other)});
  const struct {
    PDFW_UINT index;
    const char* name;
    PDFW_STATUS error;
  } cases[] = {{0, "Test_Sans", 0}, {1, "Second,Bold", 0}, {2, nullptr, PDFW_ERR_COLLECTION_INDEX}};
  for (const auto& c : cases) {
    PDFW_Error_Reset(&error_);
    PDFW_FontDef def = PDFW_TTFontDef_Load2(mmgr_, MemStreamWith(mmgr_, ttc), c.index, 0, PDFW_PDFA_NO);
    if (!c.name) {
      EXPECT_EQ(def, nullptr);
      EXPECT_EQ(error_.error_no, c.error);
      continue;
    }
    ASSERT_NE(def, nullptr) << c.index;
    EXPECT_STREQ(def->base_font, c.name);
    PDFW_FontDef_Free(def);
  }
  PDFW_Error_Reset(&error_);
  EXPECT_EQ(PDFW_TTFontDef_Load2(mmgr_, MemStreamWith(mmgr_, BuildTtf(BasicSpec())), 0, 0, PDFW_PDFA_NO),
            nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_NOT_A_COLLECTION);
}

TEST_F(TrueTypeFontDefTest, SubsetTagNamesTheWrittenFont) {
  PDFW_FontDef def = Load(BuildTtf(BasicSpec()));
  ASSERT_NE(def, nullptr);
  for (const char* wrong : {"ABCDE", "ABCDEFG", ""}) {
    PDFW_TTFontDef_SetTagName(def, wrong);
    EXPECT_STREQ(Attr(def)->base_font, "Test_Sans");
  }
  PDFW_TTFontDef_SetTagName(def, "PDFWAB");
  EXPECT_STREQ(Attr(def)->base_font, "PDFWAB+Test_Sans");
  EXPECT_STREQ(def->base_font, "Test_Sans");
  EXPECT_EQ(std::string(Attr(def)->tag_name, 7), "PDFWAB+");
  EXPECT_EQ(std::string(Attr(def)->tag_name2, 14), Utf16BE("PDFWAB+"));
  PDFW_FontDef_Free(def);
}

// Damaged fonts are outside input: each is refused with a code, and none is
// read beyond its bytes (the sanitizer build watches).
TEST_F(TrueTypeFontDefTest, DamagedFontsAreRefused) {
  struct Case {
    const char* what;
    std::string font;
    PDFW_STATUS error;
    PDFW_STATUS detail;
  };
  auto with = [](auto change) {
    TtfSpec s = BasicSpec();
    change(s);
    return BuildTtf(s);
  };
  const std::string basic = BuildTtf(BasicSpec());
  const std::string zero(2, '\0');
  const Case cases[] = {
      {"units per em 0", with([](TtfSpec& s) { s.units_per_em = 0; }), PDFW_ERR_TTF_INVALID, 0},
      {"no glyphs", with([](TtfSpec& s) { s.glyphs.clear(); }), PDFW_ERR_TTF_INVALID, 0},
      {"no horizontal metrics", PatchTable(basic, "hhea", 34, zero), PDFW_ERR_TTF_INVALID, 0},
      {"metrics beyond their table",
       PatchTable(PatchTable(basic, "maxp", 4, std::string("\x01\x00", 2)), "hhea", 34,
                  std::string("\x01\x00", 2)),
       PDFW_ERR_TTF_INVALID, 0},
      {"no usable map", with([](TtfSpec& s) { s.cmaps = {{3, 10, Format4({{'A', 1}})}}; }),
       PDFW_ERR_TTF_INVALID, 0},
      {"no map at all", with([](TtfSpec& s) { s.cmaps.clear(); }), PDFW_ERR_TTF_INVALID, 0},
      {"map version 1", PatchTable(basic, "cmap", 0, std::string("\0\1", 2)), PDFW_ERR_TTF_INVALID, 0},
      {"format 4 shorter than its header",
       with([](TtfSpec& s) { s.cmaps = {{3, 1, Format4({{'A', 1}}).substr(0, 10)}}; }),
       PDFW_ERR_TTF_INVALID, 0},
      {"format 4 segments beyond its length",
       PatchTable(basic, "cmap", 12 + 6, std::string("\x7F\xFE", 2)), PDFW_ERR_TTF_INVALID, 0},
      {"loca shorter than the glyphs", PatchTable(basic, "maxp", 4, std::string("\x01\x00", 2)),
       PDFW_ERR_TTF_INVALID, 0},
      {"no name", with([](TtfSpec& s) { s.names = {}; }), PDFW_ERR_TTF_INVALID, 0},
      {"name records beyond the table", PatchTable(basic, "name", 2, std::string("\x10\x00", 2)),
       PDFW_ERR_TTF_INVALID, 0},
      {"names of 120 characters",
       with([](TtfSpec& s) { s.names = Names(std::string(113, 'F'), "Regular"); }),
       PDFW_ERR_TTF_INVALID, 0},
      {"missing head", with([](TtfSpec& s) { s.omit = {"head"}; }), PDFW_ERR_TTF_MISSING_TABLE, 5},
      {"missing OS/2", with([](TtfSpec& s) { s.omit = {"OS/2"}; }), PDFW_ERR_TTF_MISSING_TABLE, 0},
      {"missing cmap", with([](TtfSpec& s) { s.omit = {"cmap"}; }), PDFW_ERR_TTF_MISSING_TABLE, 1},
      {"missing hmtx", with([](TtfSpec& s) { s.omit = {"hmtx"}; }), PDFW_ERR_TTF_MISSING_TABLE, 7},
      {"missing loca", with([](TtfSpec& s) { s.omit = {"loca"}; }), PDFW_ERR_TTF_MISSING_TABLE, 8},
      {"missing glyf", with([](TtfSpec& s) { s.omit = {"glyf"}; }), PDFW_ERR_TTF_MISSING_TABLE, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(c.font), nullptr) << c.what;
    EXPECT_EQ(error_.error_no, c.error) << c.what;
    EXPECT_EQ(error_.detail_no, c.detail) << c.what;
  }
  // 119 characters still fit.
  TtfSpec fits = BasicSpec();
  fits.names = Names(std::string(112, 'F'), "Regular");
  PDFW_FontDef def = Load(BuildTtf(fits));
  EXPECT_NE(def, nullptr);
  PDFW_FontDef_Free(def);
}

TEST_F(TrueTypeFontDefTest, OffsetsOutsideTheFileAreRefused) {
  const std::string good = BuildTtf(BasicSpec());
  const std::vector<TtfTable> dir = Directory(good);
  // Each table entry in turn points past the end of the file, or claims
  // a length that runs past it.
  for (size_t i = 0; i < dir.size(); ++i) {
    for (int field : {8, 12}) {
      std::string bad = good;
      bad[12 + 16 * i + field] = '\x7F';
      EXPECT_EQ(Load(bad), nullptr) << dir[i].tag << field;
      EXPECT_EQ(error_.error_no, PDFW_ERR_TTF_INVALID) << dir[i].tag;
    }
  }
  // A table count beyond the directory limit.
  std::string many = good;
  many[4] = '\x02';
  many[5] = '\x72';
  EXPECT_EQ(Load(many), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_TTF_INVALID);
  // Every cut of the file is refused.
  for (size_t len = 0; len < good.size(); len += 7)
    EXPECT_EQ(Load(good.substr(0, len)), nullptr) << len;
}

TEST_F(TrueTypeFontDefTest, GlyphLocationsOutsideTheGlyphTableGiveEmptyGlyphs) {
  TtfSpec spec = BasicSpec();
  PDFW_FontDef def = nullptr;
  {
    std::string font = BuildTtf(spec);
    // loca entry of glyph 2's end (long format) far beyond glyf.
    for (const TtfTable& t : Directory(font))
      if (t.tag == "loca")
        font[t.offset + 4 * 3] = '\x40';
    def = Load(font, PDFW_TTF_EMBEDDING);
  }
  ASSERT_NE(def, nullptr);
  EXPECT_FLOAT_EQ(PDFW_TTFontDef_GetCharBBox(def, 'B').right, 0);
  // Measuring still works and the subset leaves the glyph empty.
  EXPECT_EQ(PDFW_TTFontDef_GetCharWidth(def, 'B'), 550);
  PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
  EXPECT_EQ(PDFW_TTFontDef_SaveFontData(def, out), PDFW_OK);
  PDFW_Stream_Free(out);
  PDFW_FontDef_Free(def);
}

TEST_F(TrueTypeFontDefTest, MapWithoutSegmentsRecordsItsCode) {
  TtfSpec spec = BasicSpec();
  std::string f4 = Format4({});
  // Zero segments: the closing segment's count word set to 0.
  f4[6] = 0;
  f4[7] = 0;
  spec.cmaps = {{3, 1, f4}};
  PDFW_FontDef def = Load(BuildTtf(spec));
  ASSERT_NE(def, nullptr);
  PDFW_Error_Reset(&error_);
  EXPECT_EQ(PDFW_TTFontDef_GetGlyphid(def, 'A'), 0);
  EXPECT_EQ(error_.error_no, PDFW_ERR_TTF_NO_CMAP_SEGMENTS);
  PDFW_FontDef_Free(def);
}

TEST_F(TrueTypeFontDefTest, SystemFontLoads) {
  PDFW_REQUIRE_TOOL(std::ifstream(kDejaVuSans).good(), "fonts-dejavu-core");
  PDFW_FontDef def = PDFW_TTFontDef_Load(mmgr_, PDFW_FileReader_New(mmgr_, kDejaVuSans), 0, PDFW_PDFA_NO);
  ASSERT_NE(def, nullptr);
  EXPECT_STREQ(def->base_font, "DejaVuSans,Book");
  EXPECT_GT(PDFW_TTFontDef_GetGlyphid(def, 0x0416), 0);  // Cyrillic Zhe
  EXPECT_GT(PDFW_TTFontDef_GetCharWidth(def, 'W'), PDFW_TTFontDef_GetCharWidth(def, 'i'));
  PDFW_FontDef_Free(def);
}

}  // namespace

namespace {

// Fonts with bytes changed at random (a fixed seed): each either loads or is
// refused with a recorded code; one that loads measures, and its subset is
// either written with a sound checksum or refused with a code.
TEST_F(TrueTypeFontDefTest, ChangedBytesNeverReadOutsideTheFile) {
  const std::string good = BuildTtf(BasicSpec());
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  int loaded = 0;
  for (int round = 0; round < 400; ++round) {
    std::string font = good;
    const int changes = 1 + round % 4;
    for (int k = 0; k < changes; ++k)
      font[next() % font.size()] = static_cast<char>(next());
    PDFW_FontDef def = Load(font, PDFW_TTF_EMBEDDING);
    if (!def) {
      EXPECT_NE(error_.error_no, PDFW_OK) << round;
      continue;
    }
    ++loaded;
    for (PDFW_UCS4 c : {'A', 'B', 'C', 'H', 'x', ' '})
      PDFW_TTFontDef_GetCharWidth(def, c);
    PDFW_Error_Reset(&error_);
    PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
    const PDFW_STATUS ret = PDFW_TTFontDef_SaveFontData(def, out);
    if (ret == PDFW_OK) {
      const std::string program = MemStreamBytes(out);
      std::uint32_t sum = 0;
      for (size_t i = 0; i + 4 <= program.size(); i += 4)
        sum += BE32(program, i);
      EXPECT_EQ(sum, 0xB1B0AFBAu) << round;
    } else {
      EXPECT_NE(error_.error_no, PDFW_OK) << round;
    }
    PDFW_Stream_Free(out);
    PDFW_FontDef_Free(def);
  }
  // Most single changes leave a loadable font: the walk reached the subset.
  EXPECT_GT(loaded, 100);
}

}  // namespace
