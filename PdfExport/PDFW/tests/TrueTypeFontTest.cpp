// The embedded subset program (tables, checksums, the used glyphs, tagged
// names), simple TrueType font objects, and the document's TrueType entry
// points (loading, subset tags, font kinds).
#include "support/PdfwTestSupport.h"
#include "support/TestEncoders.h"
#include "support/TestTrueType.h"

#include <cstring>

namespace {

using namespace pdfwtest;

const char* const kTags[] = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea",
                             "hmtx", "loca", "maxp", "name", "post", "prep"};

std::uint32_t WordSum(const std::string& s) {
  std::string padded = s;
  while (padded.size() % 4)
    padded.push_back('\0');
  std::uint32_t sum = 0;
  for (size_t i = 0; i < padded.size(); i += 4)
    sum += BE32(padded, i);
  return sum;
}

std::string TableOf(const std::string& font, const std::string& tag) {
  for (const TtfTable& t : Directory(font))
    if (t.tag == tag)
      return font.substr(t.offset, t.length);
  return {};
}

// The glyph offsets of a written "loca" (long format).
std::vector<std::uint32_t> Offsets(const std::string& font) {
  const std::string loca = TableOf(font, "loca");
  std::vector<std::uint32_t> out;
  for (size_t i = 0; i + 4 <= loca.size(); i += 4)
    out.push_back(BE32(loca, i));
  return out;
}

class SubsetTest : public MMgrFixture {
 protected:
  PDFW_FontDef Load(const TtfSpec& spec) {
    PDFW_FontDef def =
        PDFW_TTFontDef_Load(mmgr_, MemStreamWith(mmgr_, BuildTtf(spec)), PDFW_TTF_EMBEDDING, PDFW_PDFA_NO);
    EXPECT_NE(def, nullptr);
    return def;
  }
  std::string Program(PDFW_FontDef def) {
    PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
    EXPECT_EQ(PDFW_TTFontDef_SaveFontData(def, out), PDFW_OK);
    std::string bytes = MemStreamBytes(out);
    PDFW_Stream_Free(out);
    EXPECT_EQ(static_cast<PDFW_TTFontDefAttr>(def->attr)->length1, bytes.size());
    return bytes;
  }
};

TEST_F(SubsetTest, DirectoryListsThirteenTablesWithSoundChecksums) {
  PDFW_FontDef def = Load(BasicSpec());
  PDFW_TTFontDef_GetCharWidth(def, 'A');
  const std::string program = Program(def);
  EXPECT_EQ(BE32(program, 0), 0x00010000u);
  EXPECT_EQ(BE16(program, 4), 13);
  EXPECT_EQ(BE16(program, 6), 128);
  EXPECT_EQ(BE16(program, 8), 3);
  EXPECT_EQ(BE16(program, 10), 80);
  const std::vector<TtfTable> dir = Directory(program);
  ASSERT_EQ(dir.size(), 13u);
  EXPECT_EQ(dir[0].offset, 220u);
  for (size_t i = 0; i < dir.size(); ++i) {
    EXPECT_EQ(dir[i].tag, kTags[i]);
    EXPECT_EQ(dir[i].offset % 4, 0u) << dir[i].tag;
    EXPECT_LE(dir[i].offset + dir[i].length, program.size());
    std::string data = program.substr(dir[i].offset, dir[i].length);
    // The head table's sum counts its adjustment as 0.
    if (dir[i].tag == "head")
      data.replace(8, 4, std::string(4, '\0'));
    EXPECT_EQ(dir[i].checksum, WordSum(data)) << dir[i].tag;
  }
  // The source lacks them: written empty.
  for (size_t i : {2, 3, 12}) {
    EXPECT_EQ(dir[i].length, 0u) << dir[i].tag;
    EXPECT_EQ(dir[i].checksum, 0u);
  }
  EXPECT_EQ(WordSum(program), 0xB1B0AFBAu);
  std::string head = TableOf(program, "head");
  const std::uint32_t adjustment = BE32(head, 8);
  EXPECT_EQ(adjustment, 0xB1B0AFBAu - (WordSum(program) - adjustment));
  EXPECT_EQ(BE16(head, 18), 1000);
  PDFW_FontDef_Free(def);
}

TEST_F(SubsetTest, OnlyUsedGlyphsAndTheirComponentsKeepData) {
  const TtfSpec spec = BasicSpec();
  const struct {
    const char* text;
    std::vector<size_t> kept;
  } cases[] = {{"A", {0, 1}}, {"C", {0, 1, 2, 3}}, {"", {0}}, {"xH", {0, 4, 5}}};
  for (const auto& c : cases) {
    PDFW_FontDef def = Load(spec);
    for (const char* p = c.text; *p; ++p)
      PDFW_TTFontDef_GetCharWidth(def, static_cast<PDFW_UCS4>(*p));
    const std::string program = Program(def);
    const std::vector<std::uint32_t> offsets = Offsets(program);
    ASSERT_EQ(offsets.size(), spec.glyphs.size() + 1);
    std::string expected_glyf;
    for (size_t g = 0; g < spec.glyphs.size(); ++g) {
      const bool kept = std::find(c.kept.begin(), c.kept.end(), g) != c.kept.end();
      EXPECT_EQ(offsets[g + 1] - offsets[g], kept ? spec.glyphs[g].data.size() : 0u) << c.text << g;
      if (kept)
        expected_glyf += spec.glyphs[g].data;
    }
    EXPECT_EQ(TableOf(program, "glyf"), expected_glyf) << c.text;
    // Tables of the source are copied as they stand.
    const std::string source = BuildTtf(spec);
    for (const char* tag : {"cmap", "hmtx", "maxp", "post", "OS/2"})
      EXPECT_EQ(TableOf(program, tag), TableOf(source, tag)) << tag;
    PDFW_FontDef_Free(def);
  }
}

TEST_F(SubsetTest, ShortLocationsCountTwoByteUnits) {
  TtfSpec spec = BasicSpec();
  spec.loc_format = 0;
  PDFW_FontDef def = Load(spec);
  PDFW_TTFontDef_GetCharWidth(def, 'B');
  const std::string program = Program(def);
  const std::string loca = TableOf(program, "loca");
  ASSERT_EQ(loca.size(), 2 * (spec.glyphs.size() + 1));
  const std::uint16_t after0 = BE16(loca, 2);
  EXPECT_EQ(after0 * 2u, spec.glyphs[0].data.size());
  EXPECT_EQ((BE16(loca, 6) - BE16(loca, 4)) * 2u, spec.glyphs[2].data.size());
  EXPECT_EQ(BE16(loca, 4), after0);
  EXPECT_EQ(WordSum(program), 0xB1B0AFBAu);
  PDFW_FontDef_Free(def);
}

TEST_F(SubsetTest, FamilyAndFullNamesCarryTheTag) {
  PDFW_FontDef def = Load(BasicSpec());
  PDFW_TTFontDef_SetTagName(def, "PDFWAC");
  const std::string name = TableOf(Program(def), "name");
  const std::uint16_t count = BE16(name, 2);
  const std::uint16_t strings = BE16(name, 4);
  ASSERT_EQ(count, 8);
  int tagged = 0;
  for (std::uint16_t i = 0; i < count; ++i) {
    const size_t r = 6 + 12 * i;
    const std::uint16_t platform = BE16(name, r);
    const std::uint16_t id = BE16(name, r + 6);
    const std::string text = name.substr(strings + BE16(name, r + 10), BE16(name, r + 8));
    const std::string family = platform == 3 ? Utf16BE("Test Sans") : "Test Sans";
    const std::string tag = platform == 3 ? Utf16BE("PDFWAC+") : "PDFWAC+";
    if (id == 1) {
      EXPECT_EQ(text, tag + family);
      ++tagged;
    } else if (id == 4) {
      EXPECT_EQ(text, tag + family + (platform == 3 ? Utf16BE(" Regular") : " Regular"));
      ++tagged;
    } else if (id == 6) {
      EXPECT_EQ(text, family);
    }
  }
  EXPECT_EQ(tagged, 4);
  PDFW_FontDef_Free(def);
}

TEST_F(SubsetTest, ProgramNeedsTheKeptFile) {
  PDFW_FontDef def =
      PDFW_TTFontDef_Load(mmgr_, MemStreamWith(mmgr_, BuildTtf(BasicSpec())), 0, PDFW_PDFA_NO);
  ASSERT_NE(def, nullptr);
  PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
  EXPECT_EQ(PDFW_TTFontDef_SaveFontData(def, out), PDFW_ERR_INVALID_STREAM);
  PDFW_Stream_Free(out);
  PDFW_FontDef_Free(def);
}

// Fonts of a document: the font file goes through a temporary file.
class TrueTypeFontTest : public PageFixture {
 protected:
  const char* LoadFont(const TtfSpec& spec, PDFW_INT32 options, const std::string& file = "font.ttf") {
    const std::string path = dir_.file(file);
    EXPECT_TRUE(WriteFile(path, BuildTtf(spec)));
    return PDFW_LoadTTFontFromFile(pdf_, path.c_str(), options);
  }
  PDFW_FontAttr Attr(PDFW_Font font) { return static_cast<PDFW_FontAttr>(font->attr); }
  TempDir dir_;
};

TEST_F(TrueTypeFontTest, SimpleFontWritesWidthsAndEncoding) {
  const char* name = LoadFont(BasicSpec(), PDFW_TTF_EMBEDDING);
  ASSERT_STREQ(name, "Test_Sans");
  PDFW_Font font = PDFW_GetFont(pdf_, name, "WinAnsiEncoding");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(Attr(font)->type, PDFW_FONT_TRUETYPE);
  const PDFW_TextWidth w = PDFW_Font_TextWidth(font, "AB", 0);
  EXPECT_EQ(w.width, 1150u);
  const std::string text = ObjectText(font);
  EXPECT_NE(text.find("/Subtype /TrueType"), std::string::npos) << text;
  EXPECT_NE(text.find("/BaseFont /PDFWAA+Test_Sans"), std::string::npos) << text;
  EXPECT_NE(text.find("/FirstChar 32\n/LastChar 255"), std::string::npos) << text;
  EXPECT_NE(text.find("/Encoding /WinAnsiEncoding"), std::string::npos) << text;
  EXPECT_NE(text.find("/FontDescriptor "), std::string::npos) << text;
  // 224 widths, a line break after every code 15 modulo 16.
  const size_t open = text.find("/Widths [\n");
  ASSERT_NE(open, std::string::npos) << text;
  const std::string widths = text.substr(open + 10, text.find(']', open) - open - 10);
  std::vector<std::string> lines;
  for (size_t at = 0; at < widths.size();) {
    const size_t end = widths.find('\n', at);
    lines.push_back(widths.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ");
  // Codes 64..79: only "A" and "B" were measured.
  EXPECT_EQ(lines[2], "0 600 550 0 0 0 0 0 0 0 0 0 0 0 0 0 ");
}

TEST_F(TrueTypeFontTest, FontsOfOneDefinitionShareDescriptorAndProgram) {
  const char* name = LoadFont(BasicSpec(), PDFW_TTF_EMBEDDING);
  PDFW_Font win = PDFW_GetFont(pdf_, name, "WinAnsiEncoding");
  PDFW_Font cyr = PDFW_GetFont(pdf_, name, "CP1251");
  ASSERT_NE(win, nullptr);
  ASSERT_NE(cyr, nullptr);
  ASSERT_NE(win, cyr);
  PDFW_Font_TextWidth(win, "A", 0);
  PDFW_Font_TextWidth(cyr, "H", 0);
  const std::string saved = SavedBytes(pdf_);
  size_t programs = 0;
  for (size_t at = saved.find("/FontFile2"); at != std::string::npos; at = saved.find("/FontFile2", at + 1))
    ++programs;
  EXPECT_EQ(programs, 1u);
  PDFW_FontDef def = Attr(win)->fontdef;
  ASSERT_NE(def->descriptor, nullptr);
  EXPECT_EQ(PDFW_Dict_GetItem(win, "FontDescriptor", PDFW_OCLASS_DICT), def->descriptor);
  EXPECT_EQ(PDFW_Dict_GetItem(cyr, "FontDescriptor", PDFW_OCLASS_DICT), def->descriptor);
  const std::string descriptor = ObjectText(def->descriptor);
  EXPECT_NE(descriptor.find("/FontName /PDFWAA+Test_Sans"), std::string::npos) << descriptor;
  // The subset holds what both fonts measured.
  auto file = static_cast<PDFW_Dict>(PDFW_Dict_GetItem(def->descriptor, "FontFile2", PDFW_OCLASS_DICT));
  ASSERT_NE(file, nullptr);
  const std::string program = MemStreamBytes(file->stream);
  const std::vector<std::uint32_t> offsets = Offsets(program);
  EXPECT_GT(offsets[2], offsets[1]);
  EXPECT_GT(offsets[5], offsets[4]);
  EXPECT_EQ(offsets[3], offsets[2]);
  EXPECT_NE(ObjectText(file).find("/Length1 " + std::to_string(program.size())), std::string::npos);
}

TEST_F(TrueTypeFontTest, ReferencedFontsCarryNoProgramAndNoTag) {
  const char* name = LoadFont(BasicSpec(), 0);
  PDFW_Font font = PDFW_GetFont(pdf_, name, "WinAnsiEncoding");
  ASSERT_NE(font, nullptr);
  const std::string text = ObjectText(font);
  EXPECT_NE(text.find("/BaseFont /Test_Sans"), std::string::npos) << text;
  const std::string descriptor = ObjectText(Attr(font)->fontdef->descriptor);
  EXPECT_EQ(descriptor.find("FontFile2"), std::string::npos) << descriptor;
  EXPECT_NE(descriptor.find("/FontName /Test_Sans"), std::string::npos) << descriptor;
  EXPECT_EQ(pdf_->ttfont_tag[0], 0);
}

TEST_F(TrueTypeFontTest, FontObjectRefusesOtherEncodersAndDefinitions) {
  const char* name = LoadFont(BasicSpec(), 0);
  PDFW_FontDef def = PDFW_GetFontDef(pdf_, name);
  ASSERT_NE(def, nullptr);
  PDFW_Encoder multi = NewUtf32Encoder(pdf_->mmgr);
  EXPECT_EQ(PDFW_TTFont_New(pdf_->mmgr, def, multi, pdf_->xref), nullptr);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_ENCODER_TYPE);
  PDFW_ResetError(pdf_);
  EXPECT_EQ(PDFW_TTFont_New(pdf_->mmgr, PDFW_GetFontDef(pdf_, "Courier"),
                            PDFW_GetEncoder(pdf_, "WinAnsiEncoding"), pdf_->xref),
            nullptr);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_FONTDEF_TYPE);
  PDFW_Encoder_Free(multi);
}

TEST_F(TrueTypeFontTest, SubsetTagsCountAcrossDocuments) {
  TtfSpec second = BasicSpec();
  second.names = Names("Second", "Regular");
  EXPECT_STREQ(LoadFont(BasicSpec(), PDFW_TTF_EMBEDDING), "Test_Sans");
  // The same font again: its name, no new tag.
  EXPECT_STREQ(LoadFont(BasicSpec(), PDFW_TTF_EMBEDDING, "again.ttf"), "Test_Sans");
  EXPECT_STREQ(LoadFont(second, PDFW_TTF_EMBEDDING, "second.ttf"), "Second");
  auto tag_of = [&](const char* font) {
    auto attr = static_cast<PDFW_TTFontDefAttr>(PDFW_GetFontDef(pdf_, font)->attr);
    return std::string(attr->base_font);
  };
  EXPECT_EQ(tag_of("Test_Sans"), "PDFWAA+Test_Sans");
  EXPECT_EQ(tag_of("Second"), "PDFWAB+Second");
  PDFW_FreeDocAll(pdf_);
  ASSERT_EQ(PDFW_NewDoc(pdf_), PDFW_OK);
  EXPECT_STREQ(LoadFont(BasicSpec(), PDFW_TTF_EMBEDDING), "Test_Sans");
  EXPECT_EQ(tag_of("Test_Sans"), "PDFWAC+Test_Sans");

  const struct {
    const char* before;
    const char* after;
  } steps[] = {{"PDFWAZ", "PDFWBA"}, {"PDFWZZ", "PDFXAA"}, {"ZZZZZZ", "AAAAAA"}};
  for (const auto& s : steps) {
    PDFW_FreeDocAll(pdf_);
    ASSERT_EQ(PDFW_NewDoc(pdf_), PDFW_OK);
    std::memcpy(pdf_->ttfont_tag, s.before, 6);
    LoadFont(BasicSpec(), PDFW_TTF_EMBEDDING);
    EXPECT_EQ(tag_of("Test_Sans"), std::string(s.after) + "+Test_Sans");
  }
}

TEST_F(TrueTypeFontTest, FontKindsByEncoder) {
  const char* name = LoadFont(BasicSpec(), PDFW_TTF_EMBEDDING);
  ASSERT_EQ(PDFW_UseUTFEncodings(pdf_), PDFW_OK);
  const struct {
    const char* encoding;
    PDFW_FontType type;
  } cases[] = {{"WinAnsiEncoding", PDFW_FONT_TRUETYPE}, {nullptr, PDFW_FONT_TRUETYPE},
               {"Modern-UTF8-H", PDFW_FONT_TYPE0_TT}, {"Modern-UTF16-H", PDFW_FONT_TYPE0_TT}};
  for (const auto& c : cases) {
    PDFW_Font font = PDFW_GetFont(pdf_, name, c.encoding);
    ASSERT_NE(font, nullptr) << (c.encoding ? c.encoding : "none");
    EXPECT_EQ(Attr(font)->type, c.type);
    EXPECT_EQ(PDFW_GetFont(pdf_, name, c.encoding), font);
  }
  EXPECT_STREQ(Attr(PDFW_GetFont(pdf_, name, nullptr))->encoder->name, "StandardEncoding");
}

TEST_F(TrueTypeFontTest, LoadingFailuresAreReported) {
  const std::string bad = dir_.file("bad.ttf");
  ASSERT_TRUE(WriteFile(bad, BuildTtf(BasicSpec()).substr(0, 100)));
  const struct {
    std::string path;
    PDFW_STATUS code;
  } cases[] = {{dir_.file("missing.ttf"), PDFW_ERR_FILE_OPEN}, {bad, PDFW_ERR_TTF_INVALID}};
  for (const auto& c : cases) {
    EXPECT_EQ(PDFW_LoadTTFontFromFile(pdf_, c.path.c_str(), PDFW_TTF_EMBEDDING), nullptr);
    EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{c.code}) << c.path;
    PDFW_ResetError(pdf_);
  }
  // A pending error refuses the load.
  PDFW_SetError(&pdf_->error, PDFW_ERR_NO_MEMORY, 0);
  const std::string good = dir_.file("good.ttf");
  ASSERT_TRUE(WriteFile(good, BuildTtf(BasicSpec())));
  EXPECT_EQ(PDFW_LoadTTFontFromFile(pdf_, good.c_str(), 0), nullptr);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_INVALID_DOCUMENT});
  PDFW_ResetError(pdf_);
  // An unregistered definition for the caller to keep.
  PDFW_FontDef def = PDFW_GetTTFontDefFromFile(pdf_, good.c_str(), 0);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(PDFW_Doc_FindFontDef(pdf_, "Test_Sans"), nullptr);
  PDFW_FontDef_Free(def);
}

TEST_F(TrueTypeFontTest, CollectionFontsLoadByIndex) {
  TtfSpec second = BasicSpec();
  second.names = Names("Second", "Bold");
  const std::string path = dir_.file("fonts.ttc");
  ASSERT_TRUE(WriteFile(path, BuildTtc({BuildTtf(BasicSpec()), BuildTtf(second)})));
  EXPECT_STREQ(PDFW_LoadTTFontFromFile2(pdf_, path.c_str(), 1, 0), "Second,Bold");
  EXPECT_EQ(PDFW_LoadTTFontFromFile2(pdf_, path.c_str(), 2, 0), nullptr);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_COLLECTION_INDEX});
}

// Relief fonts: a TrueType definition has a glyph when its glyph id is not
// 0; its width comes from the glyph's advance without marking it used.
TEST_F(TrueTypeFontTest, TrueTypeDefinitionsAnswerTheReliefSearch) {
  TtfSpec latin = BasicSpec();
  TtfSpec other = BasicSpec();
  other.names = Names("Other", "Regular");
  other.cmaps = {{3, 1, Format4({{0x416, 4}})}};
  ASSERT_EQ(PDFW_UseUTFEncodings(pdf_), PDFW_OK);
  PDFW_Font a = PDFW_GetFont(pdf_, LoadFont(latin, PDFW_TTF_EMBEDDING), "Modern-UTF8-H");
  PDFW_Font b = PDFW_GetFont(pdf_, LoadFont(other, PDFW_TTF_EMBEDDING, "other.ttf"), "Modern-UTF8-H");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(PDFW_Font_SetReliefFont(a, b), PDFW_OK);
  PDFW_UINT index = 9;
  EXPECT_EQ(PDFW_Font_GetReliefFont(a, 'A', &index), a);
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(PDFW_Font_GetReliefFont(a, 0x416, &index), b);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(PDFW_Font_GetReliefFont(a, 'Z', &index), nullptr);
  EXPECT_EQ(PDFW_Font_GetUcs4Width(a, 'B'), 550u);
  EXPECT_EQ(PDFW_Font_GetUcs4Width(a, 0x416), 650u);
  EXPECT_EQ(PDFW_Font_GetUcs4Width(a, 'Z'), 0u);
  auto def_attr = static_cast<PDFW_TTFontDefAttr>(Attr(a)->fontdef->attr);
  EXPECT_EQ(def_attr->glyph_tbl.flgs[2], 0);
  // Converted text flags the relief font's character.
  ASSERT_EQ(PDFW_Font_ConvertText(a, 0, "A\xD0\x96", 0), PDFW_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(PDFW_Font_CacheFlags(Attr(a))), 3), std::string("\0\1\1", 3));
}

}  // namespace
