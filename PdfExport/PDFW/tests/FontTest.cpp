// The font's text work: converter chains, the text cache with its flag
// bytes, relief fonts and the hooks.
#include "support/PdfwTestSupport.h"
#include "support/TestFonts.h"

#include <string>

namespace {

using pdfwtest::Encode;
using pdfwtest::FakeFontSpec;
using pdfwtest::NewFakeFont;

// Reads the font's attribute record directly, so tests can compare the cached bytes and their flag
// bytes with what a conversion should leave. The two run in parallel, one flag byte for each text
// byte.
class FontTest : public pdfwtest::DocFixture {
 protected:
  static PDFW_FontAttr Attr(PDFW_Font font) { return static_cast<PDFW_FontAttr>(font->attr); }
  // Built from pointer and length, since cached text may hold zero bytes, as UTF-32 text does.
  static std::string Cache(PDFW_Font font) {
    return std::string(reinterpret_cast<const char*>(Attr(font)->text_cache), Attr(font)->text_cache_len);
  }
  // Uses the text length because the flags have no length of their own.
  static std::string Flags(PDFW_Font font) {
    return std::string(reinterpret_cast<const char*>(PDFW_Font_CacheFlags(Attr(font))),
                       Attr(font)->text_cache_len);
  }
  // Returns the codes raised since the last call, in order, then empties the log and resets the
  // document's error so that the next step starts clean.
  std::vector<PDFW_STATUS> Raised() {
    std::vector<PDFW_STATUS> codes;
    for (const auto& c : log_.calls)
      codes.push_back(c.code);
    log_.calls.clear();
    PDFW_ResetError(pdf_);
    return codes;
  }
};

// One conversion of UTF-8 text: the input, the flags passed, and the exact bytes the cache must
// hold. The name labels a failed check.
struct ConvertCase {
  const char* name;
  std::string text;
  PDFW_UINT32 flags;
  std::string cached;
};

// Invisible characters leave the text for output and stay for measurement;
// a trailing soft hyphen shows as a hyphen-minus.
const ConvertCase kConvertCases[] = {
    {"trailing soft hyphen", "AB\xC2\xAD", 0, "AB-"},
    {"inner soft hyphen", "A\xC2\xAD" "B", 0, "AB"},
    {"soft hyphen kept for measuring", "AB\xC2\xAD", 1, "AB\xC2\xAD"},
    {"joiner, mark, replacement, tab", "a\xE2\x80\x8D" "b\xEF\xBB\xBF" "c\xEF\xBF\xBD\td", 0, "abcd"},
    {"kept with flag 1", "a\xE2\x80\x8D" "b\tc", 1, "a\xE2\x80\x8D" "b\tc"},
    {"C1 control and bidi marks", "x\xC2\x85y\xE2\x80\xAEz\xEF\xB8\x8F", 0, "xyz"},
    {"visible text unchanged", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", 0, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"},
    {"only a soft hyphen", "\xC2\xAD", 0, "-"},
};

TEST_F(FontTest, ConversionDropsInvisibleCharacters) {
  PDFW_Font font = NewFakeFont(pdf_, FakeFontSpec{});
  for (const ConvertCase& c : kConvertCases) {
    // A length of 0 with a text means that the text runs to its terminator.
    ASSERT_EQ(PDFW_Font_ConvertText(font, c.flags, c.text.c_str(), 0), PDFW_OK) << c.name;
    EXPECT_EQ(Cache(font), c.cached) << c.name;
    // No relief font is linked here, so each flag byte stays 0.
    EXPECT_EQ(Flags(font), std::string(c.cached.size(), '\0')) << c.name;
  }
  // A null text leaves the cache as it was; an invalid font is refused.
  EXPECT_EQ(PDFW_Font_ConvertText(font, 0, nullptr, 0), PDFW_OK);
  // This is the result of the last table entry, so a case added after it changes what is expected
  // here.
  EXPECT_EQ(Cache(font), "-");
  EXPECT_EQ(PDFW_Font_ConvertText(nullptr, 0, "a", 0), PDFW_ERR_INVALID_FONT);
  PDFW_Dict not_a_font = PDFW_Dict_New(pdf_->mmgr);
  EXPECT_EQ(PDFW_Font_ConvertText(not_a_font, 0, "a", 0), PDFW_ERR_INVALID_FONT);
  PDFW_Dict_Free(not_a_font);
}

TEST_F(FontTest, SingleByteFontsCacheTheirBytes) {
  PDFW_Font font = PDFW_GetFont(pdf_, "Helvetica", "WinAnsiEncoding");
  // The soft hyphen is followed by a tab and so is not trailing: both are dropped. In the next
  // text it comes last and turns into a hyphen.
  ASSERT_EQ(PDFW_Font_ConvertText(font, 0, "Caf\xE9\xAD\x09", 0), PDFW_OK);
  EXPECT_EQ(Cache(font), "Caf\xE9");
  ASSERT_EQ(PDFW_Font_ConvertText(font, 0, "Ab\xAD", 0), PDFW_OK);
  EXPECT_EQ(Cache(font), "Ab-");
  // A length of -1 counts up to the terminator, a positive one sets a limit, and 0 or a null text
  // gives 0.
  EXPECT_EQ(PDFW_Font_StrLen(font, "abc", -1), 3);
  EXPECT_EQ(PDFW_Font_StrLen(font, "abc", 2), 2);
  EXPECT_EQ(PDFW_Font_StrLen(font, "abc", 0), 0);
  EXPECT_EQ(PDFW_Font_StrLen(font, nullptr, -1), 0);
  PDFW_UINT bytes = 0;
  // Byte 0x80 is the euro sign in WinAnsiEncoding, so one byte yields U+20AC.
  EXPECT_EQ(PDFW_Font_GetUcs4(font, "\x80", &bytes), 0x20ACu);
  EXPECT_EQ(bytes, 1u);
  EXPECT_EQ(PDFW_Font_GetByteType(font, "ab", 1), PDFW_BYTE_TYPE_SINGLE);
  // Index 2 lies just past the two characters, where there is no byte to classify.
  EXPECT_EQ(PDFW_Font_GetByteType(font, "ab", 2), PDFW_BYTE_TYPE_UNKNOWN);
  EXPECT_EQ(PDFW_Font_GetCharWidth(font, "A", &bytes, nullptr), 667u);
  EXPECT_EQ(PDFW_Font_GetUcs4Width(font, 0x41), 667u);
  EXPECT_EQ(PDFW_Font_GetUnicodeWidth(font, 0x20AC), 556u);
  // A single-byte encoder is no Unicode form: no converter can feed it.
  EXPECT_EQ(PDFW_Font_SetCharacterEncoding(font, PDFW_CHARENC_UTF8), PDFW_ERR_NOT_UNICODE_FORM);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_NOT_UNICODE_FORM});
}

TEST_F(FontTest, CharacterEncodingPushesOneBridge) {
  // The fake font's own encoding is UTF-8 by default, so UTF-16 source text needs a converter in
  // between.
  PDFW_Font font = NewFakeFont(pdf_, FakeFontSpec{});
  ASSERT_EQ(PDFW_Font_SetCharacterEncoding(font, PDFW_CHARENC_UTF16LE), PDFW_OK);
  PDFW_List chain = Attr(font)->converters_list[0];
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->count, 1u);
  auto conv = static_cast<PDFW_Converter>(PDFW_List_ItemAt(chain, 0));
  EXPECT_EQ(conv->src_charenc, PDFW_CHARENC_UTF16LE);
  EXPECT_EQ(conv->dst_charenc, PDFW_CHARENC_UTF8);
  // The factor bounds the growth in bytes. The euro sign goes from two bytes to three, so a factor
  // of 1 would be too small.
  EXPECT_EQ(conv->bytes_factor, 2u);
  EXPECT_EQ(PDFW_Font_GetSourceCharEnc(font), PDFW_CHARENC_UTF16LE);
  // This request is accepted without a second converter being added, and the chain pointer taken
  // above is still valid.
  EXPECT_EQ(PDFW_Font_SetCharacterEncoding(font, PDFW_CHARENC_UNICODE), PDFW_OK);
  EXPECT_EQ(chain->count, 1u);

  // Ten bytes in UTF-16LE (2 + 2 + 4 + 2) become nine in UTF-8 (1 + 3 + 4 + 1). The length is
  // passed because the letter A alone already contains a zero byte.
  const std::string text = Encode(PDFW_CHARENC_UTF16LE, {0x41, 0x20AC, 0x1F600, 0x42});
  ASSERT_EQ(PDFW_Font_ConvertText(font, 0, text.c_str(), static_cast<PDFW_UINT>(text.size())), PDFW_OK);
  EXPECT_EQ(Cache(font), "A\xE2\x82\xAC\xF0\x9F\x98\x80" "B");
  // Zero-terminated source text is measured in its own units.
  const std::string terminated = text + std::string(2, '\0');
  EXPECT_EQ(PDFW_Font_StrLen(font, terminated.c_str(), -1), 10);
  ASSERT_EQ(PDFW_Font_ConvertText(font, 0, terminated.c_str(), 0), PDFW_OK);
  EXPECT_EQ(Cache(font), "A\xE2\x82\xAC\xF0\x9F\x98\x80" "B");
  PDFW_UINT bytes = 0;
  // Offset 4 skips two characters of two bytes each and lands on the surrogate pair, which is read
  // as one character of four bytes.
  EXPECT_EQ(PDFW_Font_GetUcs4(font, text.c_str() + 4, &bytes), 0x1F600u);
  EXPECT_EQ(bytes, 4u);

  // Another chain is empty until chosen and filled.
  EXPECT_EQ(PDFW_Font_SelectConverters(font, 9), PDFW_OK);
  EXPECT_EQ(Attr(font)->converters_index, 3u);
  EXPECT_EQ(PDFW_Font_GetSourceCharEnc(font), PDFW_CHARENC_UTF8);
  EXPECT_EQ(PDFW_Font_SelectConverters(nullptr, 0), PDFW_ERR_INVALID_FONT);
}

TEST_F(FontTest, ChainsOfGrowingConvertersFitTheCache) {
  // UTF-32BE text into a UTF-8 font through UTF-16LE: each step may double.
  FakeFontSpec spec;
  spec.charenc = PDFW_CHARENC_UTF32BE;
  PDFW_Font font = NewFakeFont(pdf_, spec);
  // The order matters: the first call bridges UTF-16LE to the font's UTF-32BE, the second puts
  // UTF-8 in front of that. Text then runs the other way, 300 bytes to 600 to 1200.
  ASSERT_EQ(PDFW_Font_SetCharacterEncoding(font, PDFW_CHARENC_UTF16LE), PDFW_OK);
  ASSERT_EQ(PDFW_Font_SetCharacterEncoding(font, PDFW_CHARENC_UTF8), PDFW_OK);
  ASSERT_EQ(Attr(font)->converters_list[0]->count, 2u);
  // 300 one-byte letters become 1200 bytes of UTF-32.
  const std::string text(300, 'x');
  ASSERT_EQ(PDFW_Font_ConvertText(font, 0, text.c_str(), 0), PDFW_OK);
  ASSERT_EQ(Attr(font)->text_cache_len, 1200u);
  // Half of the allocation has to be enough for the text alone, since each text byte also needs a
  // flag byte.
  EXPECT_GE(Attr(font)->text_cache_allocated / 2, 1200u);
  // Steps through whole four-byte units. The explicit length of 4 keeps the leading zeros in the
  // expected string.
  for (PDFW_UINT i = 0; i < 1200; i += 4)
    ASSERT_EQ(Cache(font).substr(i, 4), std::string("\0\0\0x", 4)) << i;
}

// A converter of the test's own that doubles every byte.
PDFW_UINT Doubling(PDFW_Converter, PDFW_UINT32, const PDFW_BYTE* src, PDFW_UINT n, PDFW_BYTE* dst) {
  for (PDFW_UINT i = 0; i < n; ++i)
    dst[2 * i] = dst[2 * i + 1] = src[i];
  return 2 * n;
}

// The converter is one block, so a single call of the supplied free function releases it.
void FreeConverter(PDFW_Converter c, PDFW_Converter_Free_Func free_fn) {
  free_fn(c);
}

// Builds a converter with equal source and target encodings. The parameter carries the encoding's
// number inside the pointer value and is not dereferenced. The factors must match what Doubling
// writes, or the output would outgrow a buffer sized from them.
PDFW_Converter NewDoubling(PDFW_Converter_Alloc_Func alloc_fn, PDFW_Converter_Free_Func, void* param) {
  auto c = static_cast<PDFW_Converter>(alloc_fn(sizeof(_PDFW_Converter_Rec)));
  c->convert_fn = Doubling;
  c->delete_fn = FreeConverter;
  c->src_charenc = static_cast<PDFW_CharEnc>(reinterpret_cast<intptr_t>(param));
  c->dst_charenc = c->src_charenc;
  c->bytes_factor = 2;
  c->chars_factor = 2;
  return c;
}

// Stands for a factory that fails to deliver a converter.
PDFW_Converter NewNothing(PDFW_Converter_Alloc_Func, PDFW_Converter_Free_Func, void*) {
  return nullptr;
}

TEST_F(FontTest, PushedConvertersRunNewestFirst) {
  PDFW_Font font = NewFakeFont(pdf_, FakeFontSpec{});
  // The source is the font's own UTF-8, so this converter goes in without a bridge.
  ASSERT_EQ(PDFW_Font_PushConverter(font, NewDoubling, reinterpret_cast<void*>(PDFW_CHARENC_UTF8)), PDFW_OK);
  // From UTF-16BE: a bridge to UTF-8 is pushed before the newer converter.
  ASSERT_EQ(PDFW_Font_PushConverter(font, NewDoubling, reinterpret_cast<void*>(PDFW_CHARENC_UTF16BE)), PDFW_OK);
  PDFW_List chain = Attr(font)->converters_list[0];
  // In list order the chain holds the UTF-8 doubler, the bridge and the UTF-16BE doubler; the text
  // passes through them from last to first.
  ASSERT_EQ(chain->count, 3u);
  EXPECT_EQ(PDFW_Font_GetSourceCharEnc(font), PDFW_CHARENC_UTF16BE);
  // U+0061 doubled is U+0000 U+6161, which the bridge writes in UTF-8 and
  // the oldest converter doubles again.
  ASSERT_EQ(PDFW_Font_ConvertText(font, PDFW_CONVERT_KEEP_ALL, std::string("\0a", 2).c_str(), 2), PDFW_OK);
  EXPECT_EQ(Cache(font), std::string("\0\0\xE6\xE6\x85\x85\xA1\xA1", 8));
  auto bridge = static_cast<PDFW_Converter>(PDFW_List_ItemAt(chain, 1));
  EXPECT_EQ(bridge->src_charenc, PDFW_CHARENC_UTF16BE);
  EXPECT_EQ(bridge->dst_charenc, PDFW_CHARENC_UTF8);

  // A factory that returns null and an unknown built-in name are told apart by their codes, and
  // both reach the handler.
  EXPECT_EQ(PDFW_Font_PushConverter(font, NewNothing, nullptr), PDFW_ERR_CONVERTER_FAILED);
  EXPECT_EQ(PDFW_Font_PushBuiltInConverter(font, "UTF8", nullptr), PDFW_ERR_NO_CONVERTER);
  EXPECT_EQ(PDFW_Font_PushBuiltInConverter(font, "", nullptr), PDFW_ERR_NO_CONVERTER);
  EXPECT_EQ(Raised(), (std::vector<PDFW_STATUS>{PDFW_ERR_CONVERTER_FAILED, PDFW_ERR_NO_CONVERTER,
                                                PDFW_ERR_NO_CONVERTER}));
  // A converter whose output is no Unicode form is deleted again.
  EXPECT_EQ(PDFW_Font_PushConverter(font, NewDoubling, reinterpret_cast<void*>(PDFW_CHARENC_UNSUPPORTED)),
            PDFW_ERR_NOT_UNICODE_FORM);
  // The refused converter left neither itself nor a bridge behind.
  EXPECT_EQ(chain->count, 3u);
  // Dropping the chains also discards the cached text, not just the converters.
  PDFW_Font_FreeConvertersListAll(font);
  EXPECT_EQ(Attr(font)->converters_list[0], nullptr);
  EXPECT_EQ(Attr(font)->text_cache, nullptr);
  EXPECT_EQ(Attr(font)->text_cache_len, 0u);
}

// The export plug-in's handler throws: a converter not yet in its chain is
// deleted on the way out.
TEST(FontThrowingTest, RefusedConverterIsDeletedWhenTheHandlerThrows) {
  // Restarts the allocation count, so the checks below see only this document's blocks. The
  // document is built by hand because it needs a throwing handler and the counting allocator.
  pdfwtest::alloc::Reset();
  PDFW_Doc pdf = PDFW_NewEx(pdfwtest::ThrowingHandler, pdfwtest::alloc::Alloc, pdfwtest::alloc::Free, 0, nullptr);
  ASSERT_NE(pdf, nullptr);
  PDFW_Font font = NewFakeFont(pdf, FakeFontSpec{});
  ASSERT_EQ(PDFW_Font_SetCharacterEncoding(font, PDFW_CHARENC_UTF16LE), PDFW_OK);
  // Taken after a first successful push, so that the chain and its bridge already exist and are
  // part of the baseline.
  const long before = pdfwtest::alloc::Live();
  // The exception leaves from inside the push, after the factory has allocated. An unchanged count
  // shows that the converter was released during unwinding.
  EXPECT_THROW(PDFW_Font_PushConverter(font, NewDoubling, reinterpret_cast<void*>(PDFW_CHARENC_UNSUPPORTED)),
               pdfwtest::PdfwException);
  EXPECT_EQ(pdfwtest::alloc::Live(), before);
  PDFW_Free(pdf);
  EXPECT_EQ(pdfwtest::alloc::Live(), 0);
}

TEST_F(FontTest, ReliefFontsMarkTheCharactersTheyDraw) {
  FakeFontSpec own;
  // The main font lacks both U+4E2D and the hyphen, while the relief font lacks only the hyphen.
  // That gives one character the relief font can draw and one that neither can.
  own.missing = {0x4E2D, 0x002D};
  FakeFontSpec other;
  other.missing = {0x002D};
  PDFW_Font font = NewFakeFont(pdf_, own);
  PDFW_Font relief = NewFakeFont(pdf_, other);
  ASSERT_EQ(PDFW_Font_SetReliefFont(font, relief), PDFW_OK);
  // "a中b" then a soft hyphen whose hyphen no font has.
  ASSERT_EQ(PDFW_Font_ConvertText(font, 0, "a\xE4\xB8\xAD" "b\xC2\xAD", 0), PDFW_OK);
  EXPECT_EQ(Cache(font), "a\xE4\xB8\xAD" "b-");
  // The flag covers each byte of a character, not just the first: one byte for "a", three for
  // U+4E2D with relief index 1, then "b". The hyphen also gets 0, since no font in the line has
  // it.
  EXPECT_EQ(Flags(font), std::string("\0\1\1\1\0\0", 6));
  // Starts at a value that neither lookup yields, so both the 1 and the 0 must have been written
  // by the calls.
  PDFW_UINT index = 9;
  EXPECT_EQ(PDFW_Font_GetReliefFont(font, 0x4E2D, &index), relief);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(PDFW_Font_GetReliefFont(font, 0x2D, &index), nullptr);
  EXPECT_EQ(index, 0u);
  // Measured in the relief font that has it; a character no font has is 0.
  EXPECT_EQ(PDFW_Font_GetUcs4Width(font, 0x4E2D), other.width);
  EXPECT_EQ(PDFW_Font_GetUcs4Width(font, 0x2D), 0u);
  EXPECT_EQ(PDFW_Font_ReliefAt(font, 1), relief);
  // There is one relief font, and an index far past it still gives that font, not null.
  EXPECT_EQ(PDFW_Font_ReliefAt(font, 7), relief);
  // Cleared again: every flag byte is 0.
  ASSERT_EQ(PDFW_Font_SetReliefFont(font, nullptr), PDFW_OK);
  ASSERT_EQ(PDFW_Font_ConvertText(font, 0, "a\xE4\xB8\xAD", 0), PDFW_OK);
  EXPECT_EQ(Flags(font), std::string(4, '\0'));
}

TEST_F(FontTest, AnnotationMarkersSetTheFlagState) {
  PDFW_Font font = NewFakeFont(pdf_, FakeFontSpec{});
  PDFW_Font relief = NewFakeFont(pdf_, FakeFontSpec{});
  ASSERT_EQ(PDFW_Font_SetReliefFont(font, relief), PDFW_OK);
  // x, anchor, base "B", separator, ruby "r", terminator, y.
  const std::string text = "x\xEF\xBF\xB9" "B\xEF\xBF\xBA" "r\xEF\xBF\xBB" "y";
  ASSERT_EQ(PDFW_Font_ConvertText(font, PDFW_CONVERT_KEEP_ALL, text.c_str(), 0), PDFW_OK);
  EXPECT_EQ(Cache(font), text);
  // A marker's own bytes already carry the state it starts: 0x80 for the anchor and "B", 0x40 for
  // the separator and "r", and 0 again from the terminator on.
  EXPECT_EQ(Flags(font), std::string("\x00\x80\x80\x80\x80\x40\x40\x40\x40\x00\x00\x00\x00", 13));
  // The markers leave the text, but the states they set stay on the letters between them.
  ASSERT_EQ(PDFW_Font_ConvertText(font, 0, text.c_str(), 0), PDFW_OK);
  EXPECT_EQ(Cache(font), "xBry");
  EXPECT_EQ(Flags(font), std::string("\x00\x80\x40\x00", 4));
  // Without a relief font no flags are made.
  ASSERT_EQ(PDFW_Font_SetReliefFont(font, nullptr), PDFW_OK);
  // The markers are still in the cached text, yet they set no state now.
  ASSERT_EQ(PDFW_Font_ConvertText(font, PDFW_CONVERT_KEEP_ALL, text.c_str(), 0), PDFW_OK);
  EXPECT_EQ(Flags(font), std::string(13, '\0'));
}

TEST_F(FontTest, ReliefLinksAreChecked) {
  PDFW_Font a = NewFakeFont(pdf_, FakeFontSpec{});
  PDFW_Font b = NewFakeFont(pdf_, FakeFontSpec{});
  FakeFontSpec utf16;
  utf16.charenc = PDFW_CHARENC_UTF16BE;
  PDFW_Font c = NewFakeFont(pdf_, utf16);
  PDFW_Font helvetica = PDFW_GetFont(pdf_, "Helvetica", nullptr);
  // This link comes first, as it is what turns the next one, from a back to b, into a loop.
  ASSERT_EQ(PDFW_Font_SetReliefFont(b, a), PDFW_OK);
  EXPECT_EQ(PDFW_Font_SetReliefFont(a, b), PDFW_ERR_RELIEF_CYCLE);
  EXPECT_EQ(PDFW_Font_SetReliefFont(a, a), PDFW_ERR_RELIEF_CYCLE);
  // Here c takes UTF-16BE while a takes UTF-8, and a relief font must share the encoding of the
  // font it helps.
  EXPECT_EQ(PDFW_Font_SetReliefFont(a, c), PDFW_ERR_RELIEF_ENCODER);
  EXPECT_EQ(PDFW_Font_SetReliefFont(a, helvetica), PDFW_ERR_UNSUPPORTED_FONT_TYPE);
  // The type is checked on both sides of the link: a base font can neither give relief nor receive
  // it.
  EXPECT_EQ(PDFW_Font_SetReliefFont(helvetica, a), PDFW_ERR_UNSUPPORTED_FONT_TYPE);
  EXPECT_EQ(Raised(), (std::vector<PDFW_STATUS>{PDFW_ERR_RELIEF_CYCLE, PDFW_ERR_RELIEF_CYCLE,
                                                PDFW_ERR_RELIEF_ENCODER, PDFW_ERR_UNSUPPORTED_FONT_TYPE,
                                                PDFW_ERR_UNSUPPORTED_FONT_TYPE}));
  EXPECT_EQ(PDFW_Font_SetReliefFont(nullptr, a), PDFW_ERR_INVALID_FONT);
  PDFW_Dict not_a_font = PDFW_Dict_New(pdf_->mmgr);
  EXPECT_EQ(PDFW_Font_SetReliefFont(a, not_a_font), PDFW_ERR_INVALID_FONT);
  PDFW_Dict_Free(not_a_font);
  // Null and non-font arguments are reported by return value only; the handler hears nothing of
  // them.
  EXPECT_TRUE(Raised().empty());
}

TEST_F(FontTest, HooksDoNothing) {
  PDFW_Font font = PDFW_GetFont(pdf_, "Times-Roman", nullptr);
  EXPECT_EQ(PDFW_Font_CheckBiDi(font, PDFW_TRUE), PDFW_OK);
  EXPECT_FALSE(PDFW_Font_IsRtL(font));
  EXPECT_EQ(PDFW_Font_SetTatweelCount(font, 3, 1, 10), PDFW_OK);
  EXPECT_EQ(PDFW_Font_SetTatweelCount(nullptr, 3, 1, 10), PDFW_ERR_INVALID_FONT);
  // The box is returned by value, so a null font still yields a usable one with a top of 0.
  EXPECT_EQ(PDFW_Font_GetBBox(nullptr).top, 0);
  EXPECT_EQ(PDFW_Font_GetFontName(nullptr), nullptr);
}

}  // namespace
