// CMap encoders: byte types and code lengths from the code space, code-space
// enumeration, text lengths, shared CID tables; the UTF encoders of the
// Modern1 and Ancient1 collections.
#include "support/PdfwTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace pdfwtest;

// What one call of PDFW_CMapEncoder_ByteType reports: the type of the current byte and the count
// it stores through its last argument.
struct Step {
  PDFW_ByteType type;
  PDFW_UINT bytes;
};

// Starts each test with the UTF encoders registered, so they can be looked up by name. Tests that
// need the state before registration use a plain TEST instead.
class CMapEncoderTest : public DocFixture {
 protected:
  // The base class must run first, because registration needs the document it provides in pdf_.
  void SetUp() override {
    DocFixture::SetUp();
    ASSERT_EQ(PDFW_UseUTFEncodings(pdf_), PDFW_OK);
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing
  // encoder is reported by name, and the null pointer still reaches the caller.
  PDFW_Encoder Get(const char* name) {
    PDFW_Encoder e = PDFW_Doc_FindEncoder(pdf_, name);
    EXPECT_NE(e, nullptr) << name;
    return e;
  }
  // Valid for CMap encoders alone, as attr is cast without a check.
  PDFW_CMapEncoderAttr Attr(PDFW_Encoder e) { return static_cast<PDFW_CMapEncoderAttr>(e->attr); }

  // Calls ByteType a fixed number of times on one parse state, which moves along the text. The
  // number of steps may exceed the text length, which is how the behaviour past the end is tested.
  std::vector<Step> Walk(PDFW_Encoder e, const std::string& text, PDFW_UINT steps) {
    PDFW_ParseText_Rec state;
    PDFW_Encoder_SetParseText(e, &state, reinterpret_cast<const PDFW_BYTE*>(text.data()),
                              static_cast<PDFW_UINT>(text.size()));
    std::vector<Step> out;
    for (PDFW_UINT i = 0; i < steps; ++i) {
      // Starts at 99, which no case expects, so a call that leaves the count unset is noticed.
      PDFW_UINT bytes = 99;
      const PDFW_ByteType type = PDFW_CMapEncoder_ByteType(e, &state, &bytes);
      out.push_back({type, bytes});
    }
    return out;
  }
};

// Lets EXPECT_EQ compare whole vectors of steps. It stands in the same namespace as Step so that
// the lookup from the standard library finds it.
bool operator==(const Step& a, const Step& b) {
  return a.type == b.type && a.bytes == b.bytes;
}

// Makes googletest print a failed step as type and count instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Step& s) {
  return os << "{" << s.type << ", " << s.bytes << "}";
}

// The count is the number of bytes left in the character, the current one included: E4 B8 AD gives
// 3, 2, 1. A byte that fits no range gives 0, which sets it apart from the 1 reported past the
// end. C0 80 fits none, because two-byte codes begin at C2 80.
TEST_F(CMapEncoderTest, ByteTypesFollowTheCodeSpace) {
  PDFW_Encoder utf8 = Get("Modern-UTF8-H");
  const struct {
    std::string text;
    std::vector<Step> steps;
  } cases[] = {
      {"\xE4\xB8\xAD",
       {{PDFW_BYTE_TYPE_LEAD, 3}, {PDFW_BYTE_TYPE_TRIAL, 2}, {PDFW_BYTE_TYPE_TRIAL, 1},
        // Past the end: unknown, one byte, no move.
        {PDFW_BYTE_TYPE_UNKNOWN, 1}, {PDFW_BYTE_TYPE_UNKNOWN, 1}}},
      {"\xC0\x80", {{PDFW_BYTE_TYPE_UNKNOWN, 0}, {PDFW_BYTE_TYPE_UNKNOWN, 0}}},
      {"A\xC3\xA9", {{PDFW_BYTE_TYPE_SINGLE, 1}, {PDFW_BYTE_TYPE_LEAD, 2}, {PDFW_BYTE_TYPE_TRIAL, 1}}},
      // A character cut by the end of the text fits no range.
      {"\xE4\xB8", {{PDFW_BYTE_TYPE_UNKNOWN, 0}, {PDFW_BYTE_TYPE_UNKNOWN, 0}}},
      {"\xF0\x9F\x98\x80", {{PDFW_BYTE_TYPE_LEAD, 4}, {PDFW_BYTE_TYPE_TRIAL, 3}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Walk(utf8, c.text, static_cast<PDFW_UINT>(c.steps.size())), c.steps) << c.text;
}

TEST_F(CMapEncoderTest, ParseStateFormGivesTheLength) {
  PDFW_Encoder utf16 = Get("Modern-UTF16-H");
  // A surrogate pair lies outside the UTF-16 code space, but a parse state
  // read in the source form measures it.
  const std::string pair("\xD8\x3D\xDE\x00", 4);
  EXPECT_EQ(Walk(utf16, pair, 1)[0].type, PDFW_BYTE_TYPE_UNKNOWN);
  PDFW_ParseText_Rec state;
  PDFW_Encoder_SetParseText(utf16, &state, reinterpret_cast<const PDFW_BYTE*>(pair.data()), 4);
  // Set after PDFW_Encoder_SetParseText, which has prepared the state. D83D DE00 is then read as
  // one surrogate pair, giving a lead byte and a length of 4.
  state.charenc = PDFW_CHARENC_UTF16BE;
  PDFW_UINT bytes = 0;
  EXPECT_EQ(PDFW_CMapEncoder_ByteType(utf16, &state, &bytes), PDFW_BYTE_TYPE_LEAD);
  EXPECT_EQ(bytes, 4u);
}

// NextCode moves an index and code pair to the next code and returns its byte length, or 0 at the
// end. Trail bytes run from 80 to BF, so C2BF is followed by C380. After DFBF comes E0A080, in the
// next range.
TEST_F(CMapEncoderTest, CodeSpaceEnumeration) {
  PDFW_Encoder utf8 = Get("Modern-UTF8-H");
  const struct {
    PDFW_UINT index;
    PDFW_CODE code;
    PDFW_UINT bytes;
    PDFW_CODE next;
  } cases[] = {
      {0, 0x00, 1, 0x01},           {0, 0x7F, 2, 0xC280},         {1, 0xC2BF, 2, 0xC380},
      {1, 0xDFBF, 3, 0xE0A080},     {3, 0xE1BFBF, 3, 0xE28080},   {5, 0xF3BFBFBF, 4, 0xF4808080},
      {6, 0xF48FBFBF, 0, 0xF48FBFBF},
      // A code below the range is raised to its bounds first.
      {1, 0x0000, 2, 0xC281},
  };
  for (const auto& c : cases) {
    // Works on copies, since the call writes the new position through both pointers and the
    // original code is needed for the failure message.
    PDFW_UINT index = c.index;
    PDFW_CODE code = c.code;
    EXPECT_EQ(PDFW_CMapEncoder_NextCode(utf8, &index, &code), c.bytes) << std::hex << c.code;
    EXPECT_EQ(code, c.next) << std::hex << c.code;
  }
  // From the start every code of every range is visited once.
  PDFW_UINT index = 0;
  PDFW_CODE code = 0;
  PDFW_UINT count = 0;
  // Indexed by code length 1 to 4. Slot 0 stays zero, because a length of 0 ends the loop.
  PDFW_UINT by_length[5] = {0, 0, 0, 0, 0};
  for (PDFW_UINT n; (n = PDFW_CMapEncoder_NextCode(utf8, &index, &code)) != 0; ++count)
    ++by_length[n];
  // There are 127 codes and not 128, as the walk starts on code 0 and the first code returned is
  // 1.
  EXPECT_EQ(by_length[1], 127u);
  // Lead bytes C2 to DF are 30 values, with 64 trail bytes for each.
  EXPECT_EQ(by_length[2], 30u * 64);
  // Sixteen lead bytes would give 65536 codes. After E0 the second byte starts at A0, which
  // removes 32 * 64 = 2048 and leaves 63488.
  EXPECT_EQ(by_length[3], 16u * 64 * 64 - 32 * 64);
  EXPECT_EQ(by_length[4], 0x100000u);
  // Every code point but 0, surrogates included.
  EXPECT_EQ(count, 0x10FFFFu);
}

// GetUcs4 gets no length, so it has to find the code's size from the bytes. D0 96 gives 0x10 * 64
// + 0x16 = 0x416 and 2 bytes. A code outside the encoder's code space yields 0 for both results,
// as with the surrogate D800 in UCS2LE.
TEST_F(CMapEncoderTest, CodePointsAndLengthsOfCodes) {
  PDFW_Encoder utf16 = Get("Modern-UTF16-H");
  PDFW_Encoder utf8 = Get("Modern-UTF8-H");
  PDFW_Encoder ucs2le = Get("Modern-UCS2LE-H");
  PDFW_Encoder utf32 = Get("Modern-UTF32-H");
  PDFW_Encoder utf32le = Get("Modern-UTF32LE-H");
  const struct {
    PDFW_Encoder encoder;
    std::string text;
    PDFW_UCS4 ucs4;
    PDFW_UINT bytes;
  } cases[] = {
      {utf16, std::string("\x00\xD8", 2), 0xD8, 2},
      {utf16, std::string("\xD8\x3D\xDE\x00", 4), 0, 0},
      {utf8, "\xD0\x96", 0x416, 2},
      {utf8, "\xFF", 0, 0},
      {ucs2le, std::string("\x16\x04", 2), 0x416, 2},
      {ucs2le, std::string("\x00\xD8", 2), 0, 0},
      {utf32, std::string("\x00\x01\xF6\x00", 4), 0x1F600, 4},
      {utf32, std::string("\x00\x02\x00\x00", 4), 0, 0},
      {utf32le, std::string("\x00\xF6\x01\x00", 4), 0x1F600, 4},
  };
  for (const auto& c : cases) {
    PDFW_UINT bytes = 99;
    EXPECT_EQ(PDFW_Encoder_GetUcs4(c.encoder, reinterpret_cast<const PDFW_BYTE*>(c.text.data()), &bytes),
              c.ucs4)
        << c.encoder->name;
    EXPECT_EQ(bytes, c.bytes) << c.encoder->name;
  }
}

// A length of -1 means up to the terminator. In UTF-16 the shortest code has two bytes, so the
// first byte of 00 41 does not end the text and the length is 2. Lengths are in bytes: "ab" and a
// two-byte character give 4.
TEST_F(CMapEncoderTest, TextLengthsStepByTheShortestCode) {
  PDFW_Encoder utf16 = Get("Modern-UTF16-H");
  PDFW_Encoder utf8 = Get("Modern-UTF8-H");
  const std::string text("\x00\x41\x00\x00", 4);
  EXPECT_EQ(PDFW_Encoder_StrLen(utf16, text.c_str(), -1), 2u);
  EXPECT_EQ(PDFW_Encoder_StrLen(utf16, text.c_str(), 0), 0u);
  EXPECT_EQ(PDFW_Encoder_StrLen(utf8, "ab\xC3\xA9", -1), 4u);
  EXPECT_EQ(PDFW_Encoder_StrLen(utf8, "abcdef", 3), 3u);
  EXPECT_EQ(PDFW_Encoder_GetByteType(utf8, "a\xC3\xA9", 2), PDFW_BYTE_TYPE_TRIAL);
  EXPECT_EQ(PDFW_Encoder_GetByteType(utf8, "a\xC3\xA9", 1), PDFW_BYTE_TYPE_LEAD);
  // Index 3 is just past the last character, so there is no byte to classify.
  EXPECT_EQ(PDFW_Encoder_GetByteType(utf8, "a\xC3\xA9", 3), PDFW_BYTE_TYPE_UNKNOWN);
  EXPECT_EQ(PDFW_Encoder_GetWritingMode(utf8), PDFW_WMODE_HORIZONTAL);
}

// CIDs are packed by skipping blocks. Modern1 leaves out the 0x800 surrogates, so E000 becomes
// D800, and then places 1F000 to 1F7FF from F800, which takes 1F600 to FE00. Ancient1 jumps from
// 2FFF to A000, which becomes 3000. Code points in a gap give 0.
TEST_F(CMapEncoderTest, CollectionCids) {
  PDFW_Encoder modern = Get("Modern-UTF8-H");
  PDFW_Encoder ancient = Get("Ancient-UTF8-H");
  const struct {
    PDFW_Encoder encoder;
    PDFW_UCS4 ucs4;
    PDFW_CID cid;
  } cases[] = {
      {modern, 0x41, 0x41},      {modern, 0xD7FF, 0xD7FF},   {modern, 0xD800, 0},
      {modern, 0xE000, 0xD800},  {modern, 0xFFFF, 0xF7FF},   {modern, 0x1F600, 0xFE00},
      {modern, 0x1F000, 0xF800}, {modern, 0x1F800, 0},       {modern, 0x20000, 0},
      {ancient, 0x2FFF, 0x2FFF}, {ancient, 0x4E2D, 0},       {ancient, 0xA000, 0x3000},
      {ancient, 0x10000, 0x8800}, {ancient, 0x1D11E, 0xB91E}, {ancient, 0x1F600, 0xCE00},
      {ancient, 0x1F800, 0},     {ancient, 0x12000, 0xA000}, {ancient, 0x13000, 0xA800},
      {ancient, 0x16800, 0xB000}, {ancient, 0x1E800, 0xC000}, {ancient, 0x3000, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PDFW_CMapEncoder_ToCID(c.encoder, c.ucs4), c.cid)
        << c.encoder->name << std::hex << " " << c.ucs4;
  PDFW_Encoder ucs2le = Get("Modern-UCS2LE-H");
  // Two-byte codes end at FFFF, which maps to F7FF, so this encoder's largest CID is below that of
  // the UTF-8 one.
  EXPECT_EQ(Attr(ucs2le)->max_cid, 0xF7FF);
  EXPECT_EQ(Attr(modern)->max_cid, 0xFFFF);
  EXPECT_EQ(Attr(ancient)->max_cid, 0xCFFF);
  EXPECT_EQ(Attr(modern)->uid_offset, -1);
  EXPECT_STREQ(Attr(modern)->cmap->registry, "Pdfw");
  EXPECT_STREQ(Attr(ancient)->cmap->ordering, "Ancient1");
  // The shared record has no stored CIDs, although the code points above are mapped.
  EXPECT_EQ(Attr(modern)->cmap->count, 0u);
}

// The seven UTF-8 ranges are the ones the enumeration test walks with indexes 0 to 6. UTF-16 needs
// two, one on either side of the surrogates.
TEST_F(CMapEncoderTest, FormsOfTheEncoders) {
  const struct {
    const char* name;
    PDFW_CharEnc charenc;
    PDFW_UINT ranges;
  } cases[] = {{"Modern-UTF8-H", PDFW_CHARENC_UTF8, 7},     {"Modern-UTF16-H", PDFW_CHARENC_UTF16BE, 2},
               {"Modern-UTF32-H", PDFW_CHARENC_UTF32BE, 1}, {"Modern-UCS2LE-H", PDFW_CHARENC_UTF16LE, 2},
               {"Modern-UTF32LE-H", PDFW_CHARENC_UTF32LE, 1}, {"Ancient-UTF8-H", PDFW_CHARENC_UTF8, 7},
               {"Ancient-UTF16-H", PDFW_CHARENC_UTF16BE, 2}};
  for (const auto& c : cases) {
    PDFW_Encoder e = Get(c.name);
    EXPECT_EQ(e->type, PDFW_ENCODER_TYPE_MULTI_BYTE);
    EXPECT_EQ(e->charenc, c.charenc) << c.name;
    EXPECT_EQ(Attr(e)->code_space_range->count, c.ranges) << c.name;
    // Asserted because the next line reads the first element of the list.
    ASSERT_EQ(Attr(e)->notdef_range->count, 1u);
    EXPECT_EQ(static_cast<PDFW_CidRange_Rec*>(PDFW_List_ItemAt(Attr(e)->notdef_range, 0))->cid, 1);
  }
}

// Several forms may share an encoder: UTF16LE and UNICODE both lead to Modern-UCS2LE-H. A form
// with no Unicode meaning returns null and raises an error once.
TEST_F(CMapEncoderTest, UtfEncoderByForm) {
  const struct {
    PDFW_CharEnc charenc;
    const char* name;
  } cases[] = {{PDFW_CHARENC_UTF8, "Modern-UTF8-H"},       {PDFW_CHARENC_UTF16BE, "Modern-UTF16-H"},
               {PDFW_CHARENC_UTF32BE, "Modern-UTF32-H"},   {PDFW_CHARENC_UTF16LE, "Modern-UCS2LE-H"},
               {PDFW_CHARENC_WCHAR_T, "Modern-UTF32LE-H"}, {PDFW_CHARENC_UNICODE, "Modern-UCS2LE-H"}};
  for (const auto& c : cases) {
    PDFW_Encoder e = PDFW_GetUTFEncoder(pdf_, c.charenc);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->name, c.name);
  }
  EXPECT_EQ(PDFW_GetUTFEncoder(pdf_, PDFW_CHARENC_UNSUPPORTED), nullptr);
  EXPECT_EQ(log_.calls.size(), 1u);
  EXPECT_EQ(log_.calls[0].code, PDFW_ERR_NOT_UNICODE_FORM);
}

// PDFW_NewDoc keeps the registered encoders, so registering again meets a name already in the
// list. The count stays at the seven encoders of the first registration.
TEST_F(CMapEncoderTest, RegisteringTwiceStopsAtTheFirstName) {
  PDFW_NewDoc(pdf_);
  ASSERT_EQ(PDFW_UseUTFEncodings(pdf_), PDFW_ERR_DUPLICATE_REGISTRATION);
  // The second registration found the first name taken and stopped.
  PDFW_ResetError(pdf_);
  EXPECT_EQ(pdf_->encoder_list->count, 7u);
}

TEST(CMapEncoderDocTest, RegistrationAndVersions) {
  HandlerLog log;
  PDFW_Doc pdf = PDFW_New(RecordingHandler, &log);
  // Before registration the form has no encoder, and nothing is raised.
  EXPECT_EQ(PDFW_GetUTFEncoder(pdf, PDFW_CHARENC_UTF8), nullptr);
  EXPECT_TRUE(log.calls.empty());
  ASSERT_EQ(PDFW_UseUTFEncodings(pdf), PDFW_OK);
  // Registration alone leaves the version at 1.3. It rises to 1.6 when an encoder is first looked
  // up, so documents that use none of them are not affected.
  EXPECT_EQ(pdf->pdf_version, PDFW_VER_13);
  ASSERT_NE(PDFW_Doc_FindEncoder(pdf, "Modern-UTF8-H"), nullptr);
  EXPECT_EQ(pdf->pdf_version, PDFW_VER_16);
  EXPECT_EQ(PDFW_Doc_GetCMap(pdf, "Pdfw", "Modern1", PDFW_WMODE_HORIZONTAL, 0)->info.pdf_version,
            PDFW_VER_16);
  // Under a cap of 1.4 the version stays and the record notes it.
  PDFW_FreeDocAll(pdf);
  // PDFW_FreeDocAll dropped the registrations, which is why PDFW_UseUTFEncodings succeeds again
  // below. The cap is set before the lookup that would raise the version.
  PDFW_NewDoc(pdf);
  ASSERT_EQ(PDFW_LimitVersion(pdf, PDFW_VER_14), PDFW_OK);
  ASSERT_EQ(PDFW_UseUTFEncodings(pdf), PDFW_OK);
  ASSERT_NE(PDFW_Doc_FindEncoder(pdf, "Ancient-UTF16-H"), nullptr);
  EXPECT_EQ(pdf->pdf_version, PDFW_VER_14);
  EXPECT_EQ(PDFW_Doc_GetCMap(pdf, "Pdfw", "Ancient1", PDFW_WMODE_HORIZONTAL, 0)->info.pdf_version,
            PDFW_VER_14);
  EXPECT_EQ(PDFW_UseUTFEncodings(nullptr), PDFW_ERR_INVALID_DOCUMENT);
  PDFW_Free(pdf);
}

TEST_F(CMapEncoderTest, SharedTablesCutAtTheLargestCid) {
  PDFW_Encoder e = PDFW_CMapEncoder_New(pdf_->mmgr, "TestTable", nullptr);
  ASSERT_EQ(PDFW_CMapEncoder_InitAttr(e), PDFW_OK);
  // A second initialisation is refused, and the attributes made by the first stay in use below.
  EXPECT_EQ(PDFW_CMapEncoder_InitAttr(e), PDFW_ERR_INVALID_ENCODER);
  PDFW_CMap cmap = PDFW_Doc_GetCMap(pdf_, "Test", "Table", PDFW_WMODE_HORIZONTAL,
                                    sizeof(_PDFW_CMapInfo_Rec) + 0x100 * sizeof(PDFW_CID));
  ASSERT_NE(cmap, nullptr);
  // The count follows from the requested size: what remains after the header holds 0x100 CIDs.
  EXPECT_EQ(cmap->info.count, 0x100u);
  // Table and limit are set by hand, as this encoder is not one of the registered ones. Both must
  // be in place before ranges are added.
  Attr(e)->cmap = &cmap->info;
  Attr(e)->max_cid = 300;
  // A range maps its first code to the last number in the row and counts up: 0x30 gives 1 + 0x10 =
  // 17. The row with -1 ends the list, so 99 is never used. For 0x41 the later 500 replaces 34 and
  // exceeds the limit of 300, which gives 0.
  const PDFW_CidRange_Rec ranges[] = {{0x20, 0x7E, 4, 1}, {0x41, 0x42, 4, 500}, {0xF0, 0x1FF, 4, 10},
                                      {0, 0, -1, 0}, {0x30, 0x30, 4, 99}};
  ASSERT_EQ(PDFW_CMapEncoder_AddCMap(e, ranges), PDFW_OK);
  const struct {
    PDFW_UCS4 ucs4;
    PDFW_CID cid;
  } cases[] = {{0x20, 1}, {0x30, 17}, {0x40, 33},
               // Overwritten by a later range, above the largest CID: 0.
               {0x41, 0}, {0xF0, 10}, {0xFF, 25},
               // Beyond the table.
               {0x100, 0}, {0x1FF, 0}, {0x10, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(PDFW_CMapEncoder_ToCID(e, c.ucs4), c.cid) << std::hex << c.ucs4;
  // Code tables up to their end row.
  const PDFW_UnicodeMap_Rec table[] = {{0x41, 0x391}, {0xB0A1, 0x554A}, {0x42, 0xFFFF}, {0x43, 0x393}};
  ASSERT_EQ(PDFW_CMapEncoder_SetUnicodeArray(e, table), PDFW_OK);
  // A null table is accepted and changes nothing, as the lookups below still find the codes loaded
  // before.
  EXPECT_EQ(PDFW_CMapEncoder_SetUnicodeArray(e, nullptr), PDFW_OK);
  const PDFW_BYTE two[] = {0xB0, 0xA1};
  EXPECT_EQ(PDFW_Encoder_ToUcs4(e, two, 2), 0x554Au);
  // The array has two bytes, so a length of 3 must be refused before a third is read.
  EXPECT_EQ(PDFW_Encoder_ToUcs4(e, two, 3), 0u);
  const PDFW_BYTE one[] = {0x41, 0x43};
  EXPECT_EQ(PDFW_Encoder_ToUcs4(e, one, 1), 0x391u);
  // 0x43 stands after the row with FFFF, which ends the table, so it was not loaded.
  EXPECT_EQ(PDFW_Encoder_ToUcs4(e, one + 1, 1), 0u);
  // The encoder was made directly and not registered with the document, so the test frees it
  // itself.
  PDFW_Encoder_Free(e);
}

}  // namespace
