/*
 * Holds the record behind a font dictionary and turns caller text into bytes of the encoder's
 * form, with a flag byte beside each text byte. Converters sit in selectable chains: the last one
 * pushed reads the caller's text and the first one writes the encoder's form, so the end of the
 * chain decides which form the font accepts. PDFW_Font_ConvertText runs the selected chain inside
 * a cache of two halves, then marks relief fonts and annotation state, then drops invisible
 * characters. Relief fonts are linked from font to font and searched in order for a glyph.
 */
#include "QV/PDFW/pdfw_font.h"

#include "QV/PDFW/pdfw_utf.h"
#include "QV/PDFW/pdfw_utils.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr PDFW_UINT16 kFontClass = PDFW_OSUBCLASS_FONT | PDFW_OCLASS_DICT;
constexpr PDFW_UINT kInitialCacheSize = 256;
// The largest cache block: its halves stay addressable by 32-bit offsets.
constexpr std::uint64_t kMaxCacheSize = 0x80000000u;

constexpr PDFW_UCS4 kSoftHyphen = 0x00AD;
constexpr PDFW_UCS4 kHyphenMinus = 0x002D;
constexpr PDFW_UCS4 kAnnotationAnchor = 0xFFF9;
constexpr PDFW_UCS4 kAnnotationSeparator = 0xFFFA;
constexpr PDFW_UCS4 kAnnotationTerminator = 0xFFFB;

PDFW_FontAttr AttrOf(PDFW_Font font) {
  return static_cast<PDFW_FontAttr>(font->attr);
}

PDFW_List SelectedChain(PDFW_FontAttr attr) {
  return attr->converters_list[attr->converters_index];
}

PDFW_Converter ConverterAt(PDFW_List list, PDFW_UINT i) {
  return static_cast<PDFW_Converter>(PDFW_List_ItemAt(list, i));
}

// Characters a conversion for output drops: controls, format and
// variation characters and the specials block.
bool IsInvisible(PDFW_UCS4 c) {
  // The first range takes tab and line feed too, and the last one takes the three annotation
  // marks, so the marks vanish while the text between them stays.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == kSoftHyphen || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x202A && c <= 0x202E) || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xFFF0 && c <= 0xFFFF);
}

// Glyph 0 and CID 0 stand for a missing glyph and count as not found. A CID definition needs a
// multi-byte encoder, because the CID comes from that encoder's map; a TrueType glyph must also
// lie below num_glyphs.
bool DefinitionHasGlyph(PDFW_Font font, PDFW_UCS4 ucs4) {
  PDFW_FontAttr attr = AttrOf(font);
  PDFW_FontDef def = attr->fontdef;
  if (!def)
    return false;
  switch (def->type) {
    case PDFW_FONTDEF_TYPE_CID:
      return PDFW_Encoder_GetType(attr->encoder) == PDFW_ENCODER_TYPE_MULTI_BYTE &&
             PDFW_CMapEncoder_ToCID(attr->encoder, ucs4) != 0;
    case PDFW_FONTDEF_TYPE_TRUETYPE: {
      const PDFW_UINT16 gid = PDFW_TTFontDef_GetGlyphid(def, ucs4);
      return gid != 0 && gid < static_cast<PDFW_TTFontDefAttr>(def->attr)->num_glyphs;
    }
    default:
      return false;
  }
}

// The flag bytes of the converted text: relief index and annotation state
// of every character, copied to its trailing bytes.
void SetReliefFontIndex(PDFW_Font font) {
  PDFW_FontAttr attr = AttrOf(font);
  PDFW_BYTE* text = attr->text_cache;
  PDFW_BYTE* flags = PDFW_Font_CacheFlags(attr);
  const PDFW_UINT len = attr->text_cache_len;
  PDFW_ParseText_Rec state;
  // The cached text is already in the encoder's form, so the parse state comes straight from the
  // encoder and not from PDFW_Font_SetParseText, which would set the form of the caller's text.
  PDFW_Encoder_SetParseText(attr->encoder, &state, text, len);
  PDFW_BYTE annotation = 0;
  PDFW_BYTE current = 0;
  for (PDFW_UINT i = 0; i < len; ++i) {
    PDFW_UINT bytes = 0;
    const PDFW_ByteType type = PDFW_Encoder_ByteType(attr->encoder, &state, &bytes);
    if (type != PDFW_BYTE_TYPE_TRIAL) {
      // A length of 0 or one that runs past the end is cut to one byte, so decoding never reads
      // beyond the cached text.
      if (bytes == 0 || bytes > len - i)
        bytes = 1;
      const PDFW_UCS4 ucs4 = PDFW_Encoder_ToUcs4(attr->encoder, text + i, bytes);
      PDFW_UINT index = 0;
      // When no font in the chain has the glyph, index stays 0 and the character is left to the
      // font itself.
      PDFW_Font_GetReliefFont(font, ucs4, &index);
      if (ucs4 == kAnnotationAnchor)
        annotation = PDFW_CACHE_ANNOTATION_BASE;
      else if (ucs4 == kAnnotationSeparator)
        annotation = PDFW_CACHE_ANNOTATION_TEXT;
      else if (ucs4 == kAnnotationTerminator)
        annotation = 0;
      // The annotation state changes before the flag is built: the anchor already carries the base
      // flag, the separator the text flag, and the terminator none.
      current = static_cast<PDFW_BYTE>(annotation | (index & PDFW_CACHE_RELIEF_MASK));
    }
    flags[i] = current;
  }
}

// Drops the invisible characters (bytes and flag bytes move down); a text
// that ended in a soft hyphen shows a hyphen-minus instead.
void RemoveInvisible(PDFW_Font font) {
  PDFW_FontAttr attr = AttrOf(font);
  PDFW_BYTE* text = attr->text_cache;
  PDFW_BYTE* flags = PDFW_Font_CacheFlags(attr);
  const PDFW_UINT len = attr->text_cache_len;
  PDFW_UINT out = 0;
  bool soft_hyphen_last = false;
  for (PDFW_UINT i = 0; i < len;) {
    PDFW_UINT bytes = 0;
    const PDFW_UCS4 ucs4 = PDFW_Encoder_GetUcs4(attr->encoder, text + i, &bytes);
    if (bytes == 0 || bytes > len - i)
      bytes = bytes == 0 ? 1 : len - i;
    // Overwritten for each character, so only a soft hyphen at the very end of the text survives
    // as true.
    soft_hyphen_last = ucs4 == kSoftHyphen;
    if (!IsInvisible(ucs4)) {
      // out never passes i, so the bytes move down or stay; the ranges may overlap, which is why
      // memmove is used.
      std::memmove(text + out, text + i, bytes);
      std::memmove(flags + out, flags + i, bytes);
      out += bytes;
    }
    i += bytes;
  }
  if (soft_hyphen_last) {
    // The single byte 0x2D serves UTF-8 and encoders without a Unicode form. The other forms are
    // encoded through the table, which gives two bytes in UTF-16 and four in UTF-32.
    PDFW_BYTE hyphen[4] = {static_cast<PDFW_BYTE>(kHyphenMinus), 0, 0, 0};
    PDFW_UINT n = 1;
    PDFW_CharEnc charenc = attr->encoder->charenc;
    if (charenc != PDFW_CHARENC_UNSUPPORTED && charenc != PDFW_CHARENC_UTF8 &&
        static_cast<PDFW_UINT>(charenc) <= PDFW_CHARENC_UTF32LE)
      n = UCS4TO_FNS[charenc](hyphen, kHyphenMinus);
    PDFW_UINT index = 0;
    PDFW_Font_GetReliefFont(font, kHyphenMinus, &index);
    // The soft hyphen's own bytes are free again: the hyphen fits.
    for (PDFW_UINT k = 0; k < n; ++k) {
      text[out + k] = hyphen[k];
      flags[out + k] = static_cast<PDFW_BYTE>(index & PDFW_CACHE_RELIEF_MASK);
    }
    out += n;
  }
  attr->text_cache_len = out;
}

// Makes the cache hold at least `needed` bytes; a failure leaves it empty.
PDFW_STATUS ReserveCache(PDFW_Font font, std::uint64_t needed) {
  PDFW_FontAttr attr = AttrOf(font);
  if (needed > kMaxCacheSize)
    return PDFW_SetError(font->error, PDFW_ERR_NO_MEMORY, 0);
  std::uint64_t size = attr->text_cache_allocated ? attr->text_cache_allocated : kInitialCacheSize;
  while (size < needed)
    size *= 2;
  if (size == attr->text_cache_allocated && attr->text_cache)
    return PDFW_OK;
  PDFW_FreeMem(font->mmgr, attr->text_cache);
  // Pointer and size are cleared before the allocation, so that a failed one cannot leave the
  // record pointing at the freed block.
  attr->text_cache = nullptr;
  attr->text_cache_allocated = 0;
  auto block = static_cast<PDFW_BYTE*>(PDFW_GetMem(font->mmgr, static_cast<PDFW_UINT>(size)));
  if (!block)
    return PDFW_Error_GetCode(font->error);
  std::memset(block, 0, static_cast<size_t>(size));
  attr->text_cache = block;
  attr->text_cache_allocated = static_cast<PDFW_UINT>(size);
  return PDFW_OK;
}

// The encoding converters between the Unicode forms.
PDFW_UINT EncConv(PDFW_Converter converter, PDFW_UINT32, const PDFW_BYTE* src, PDFW_UINT src_bytes,
                  PDFW_BYTE* dst) {
  // The source and destination forms index the function tables directly; EncConv_New builds a
  // converter only for pairs that have a cell in kEncConv.
  const PDFW_UTFBytes_Func bytes_of = BYTES_FNS[converter->src_charenc];
  const PDFW_UTFToUcs4_Func decode = TOUCS4_FNS[converter->src_charenc];
  const PDFW_Ucs4ToUTF_Func encode = UCS4TO_FNS[converter->dst_charenc];
  PDFW_UINT out = 0;
  for (PDFW_UINT i = 0; i < src_bytes;) {
    const PDFW_UINT n = bytes_of(src + i);
    // A character cut off by the end of the source is dropped, and the output ends before it.
    if (n > src_bytes - i)
      break;
    out += encode(dst + out, decode(src + i, n));
    i += n;
  }
  return out;
}

template <PDFW_UINT kUnit>
PDFW_UINT Swap(PDFW_Converter, PDFW_UINT32, const PDFW_BYTE* src, PDFW_UINT src_bytes,
               PDFW_BYTE* dst) {
  // Whole units are reversed byte by byte, 00 41 becoming 41 00 for a unit of two. With five
  // source bytes, whole is 4 and the fifth is copied. Source and destination must not overlap.
  const PDFW_UINT whole = src_bytes - src_bytes % kUnit;
  for (PDFW_UINT i = 0; i < whole; i += kUnit)
    for (PDFW_UINT k = 0; k < kUnit; ++k)
      dst[i + k] = src[i + kUnit - 1 - k];
  // A cut unit at the end is passed on as it came.
  for (PDFW_UINT i = whole; i < src_bytes; ++i)
    dst[i] = src[i];
  return src_bytes;
}

void EncConv_Delete(PDFW_Converter converter, PDFW_Converter_Free_Func free_fn) {
  free_fn(converter);
}

struct EncConvCell {
  PDFW_Converter_Convert_Func fn;
  // Upper bound for the growth in bytes, used to size the cache. One ASCII byte of UTF-8 becomes
  // two in UTF-16 and four in UTF-32, hence 2 and 4; a UTF-16 unit can need three bytes in UTF-8,
  // rounded up to 2; four bytes of UTF-32 never grow, hence 1.
  PDFW_UINT factor;
};

// By source (rows) and destination (columns) form; null on the diagonal.
const EncConvCell kEncConv[6][6] = {
    {{}, {}, {}, {}, {}, {}},
    {{}, {}, {EncConv, 2}, {EncConv, 4}, {EncConv, 2}, {EncConv, 4}},
    {{}, {EncConv, 2}, {}, {EncConv, 2}, {Swap<2>, 1}, {EncConv, 2}},
    {{}, {EncConv, 1}, {EncConv, 1}, {}, {EncConv, 1}, {Swap<4>, 1}},
    {{}, {EncConv, 2}, {Swap<2>, 1}, {EncConv, 2}, {}, {EncConv, 2}},
    {{}, {EncConv, 1}, {EncConv, 1}, {Swap<4>, 1}, {EncConv, 1}, {}},
};

// Named converters: this library has none.
const _PDFW_BuiltInConverter_Rec BUILTIN[] = {{"", nullptr}};

// Deletes a converter not yet in a chain on every way out, the error
// handler's exception included.
struct ConverterGuard {
  PDFW_Converter converter;
  PDFW_Converter_Free_Func free_fn;
  ~ConverterGuard() {
    if (converter)
      converter->delete_fn(converter, free_fn);
  }
};

// The normalized form is also written back into the encoder, so other fonts that share the encoder
// see it too.
PDFW_CharEnc NormalizedEncoderForm(PDFW_Encoder encoder) {
  return PDFW_NormalizeCharEnc(&encoder->charenc);
}

}  // namespace

PDFW_Font PDFW_Font_NewRecord(PDFW_MMgr mmgr, PDFW_FontType type, PDFW_FontDef fontdef,
                              PDFW_Encoder encoder, PDFW_Xref xref) {
  PDFW_Font font = PDFW_Dict_New(mmgr);
  if (!font)
    return nullptr;
  font->header.obj_class |= PDFW_OSUBCLASS_FONT;
  auto attr = static_cast<PDFW_FontAttr>(PDFW_GetMem(mmgr, sizeof(_PDFW_FontAttr_Rec)));
  if (!attr) {
    PDFW_Dict_Free(font);
    return nullptr;
  }
  // Zeroing leaves the chains, cache, relief link and width function empty and selects chain 0.
  // Without a width function PDFW_Font_GetCharWidth returns 0.
  std::memset(attr, 0, sizeof(*attr));
  attr->type = type;
  attr->writing_mode = PDFW_WMODE_HORIZONTAL;
  attr->fontdef = fontdef;
  attr->encoder = encoder;
  attr->xref = xref;
  font->attr = attr;
  return font;
}

void PDFW_Font_FreeRecord(PDFW_Dict font) {
  PDFW_FontAttr attr = AttrOf(font);
  if (!attr)
    return;
  // Must come before attr is freed, since the chains and the text cache are reached through it.
  // The font definition, the encoder and the relief font are not freed here.
  PDFW_Font_FreeConvertersListAll(font);
  PDFW_FreeMem(font->mmgr, attr->widths);
  PDFW_FreeMem(font->mmgr, attr->used);
  PDFW_FreeMem(font->mmgr, attr);
  font->attr = nullptr;
}

PDFW_BOOL PDFW_Font_Validate(PDFW_Font font) {
  // The class word has to match exactly, so a dictionary with further class bits is refused. After
  // PDFW_Font_FreeRecord the null attr makes this fail as well.
  return font && font->header.obj_class == kFontClass && font->attr;
}

const char* PDFW_Font_GetFontName(PDFW_Font font) {
  if (!PDFW_Font_Validate(font) || !AttrOf(font)->fontdef)
    return nullptr;
  return AttrOf(font)->fontdef->base_font;
}

const char* PDFW_Font_GetEncodingName(PDFW_Font font) {
  if (!PDFW_Font_Validate(font) || !AttrOf(font)->encoder)
    return nullptr;
  return AttrOf(font)->encoder->name;
}

PDFW_Box PDFW_Font_GetBBox(PDFW_Font font) {
  if (!PDFW_Font_Validate(font) || !AttrOf(font)->fontdef)
    return PDFW_Box{0, 0, 0, 0};
  return AttrOf(font)->fontdef->font_bbox;
}

PDFW_INT PDFW_Font_GetAscent(PDFW_Font font) {
  return PDFW_Font_Validate(font) && AttrOf(font)->fontdef ? AttrOf(font)->fontdef->ascent : 0;
}

PDFW_INT PDFW_Font_GetDescent(PDFW_Font font) {
  return PDFW_Font_Validate(font) && AttrOf(font)->fontdef ? AttrOf(font)->fontdef->descent : 0;
}

PDFW_UINT PDFW_Font_GetXHeight(PDFW_Font font) {
  return PDFW_Font_Validate(font) && AttrOf(font)->fontdef ? AttrOf(font)->fontdef->x_height : 0;
}

PDFW_UINT PDFW_Font_GetCapHeight(PDFW_Font font) {
  return PDFW_Font_Validate(font) && AttrOf(font)->fontdef ? AttrOf(font)->fontdef->cap_height : 0;
}

// The form in which the font expects the caller's text: the source form of the last converter in
// the selected chain or, with an empty chain, the encoder's own form. Pushing a converter or
// selecting another chain can therefore change the answer.
PDFW_CharEnc PDFW_Font_GetSourceCharEnc(PDFW_Font font) {
  if (!PDFW_Font_Validate(font))
    return PDFW_CHARENC_UNSUPPORTED;
  PDFW_FontAttr attr = AttrOf(font);
  PDFW_List chain = SelectedChain(attr);
  if (chain && chain->count > 0)
    return ConverterAt(chain, chain->count - 1)->src_charenc;
  if (!attr->encoder)
    return PDFW_CHARENC_UNSUPPORTED;
  if (!attr->text_cache)
    return NormalizedEncoderForm(attr->encoder);
  return attr->encoder->charenc;
}

PDFW_INT PDFW_Font_StrLen(PDFW_Font font, const char* s, PDFW_INT maxlen) {
  if (!s || maxlen == 0 || !PDFW_Font_Validate(font))
    return 0;
  // A negative maxlen means no limit from the caller. The value 0xFFFFFFFB leaves room to add a
  // four-byte character without wrapping a 32-bit count.
  const PDFW_UINT limit = maxlen < 0 ? 0xFFFFFFFFu - 4 : static_cast<PDFW_UINT>(maxlen);
  return static_cast<PDFW_INT>(PDFW_UTFStrLen(reinterpret_cast<const PDFW_BYTE*>(s),
                                              PDFW_Font_GetSourceCharEnc(font), limit));
}

PDFW_STATUS PDFW_Font_ConvertText(PDFW_Font font, PDFW_UINT32 flags, const char* text,
                                  PDFW_UINT len) {
  if (!PDFW_Font_Validate(font))
    return PDFW_ERR_INVALID_FONT;
  // A null text succeeds and leaves the previously converted text in the cache.
  if (!text)
    return PDFW_OK;
  PDFW_FontAttr attr = AttrOf(font);
  const PDFW_CharEnc source = PDFW_Font_GetSourceCharEnc(font);
  const auto* src = reinterpret_cast<const PDFW_BYTE*>(text);
  // A length of 0 asks for the text to be measured up to its terminator, so an empty text takes
  // this path as well.
  if (len == 0)
    len = PDFW_UTFStrLen(src, source, PDFW_MAX_TEXT_LEN);
  // Emptied before the reserve, so that a failure there does not leave the old text or its
  // measured width looking current.
  attr->text_cache_len = 0;
  attr->tw_cache = PDFW_TextWidth{0, 0, 0, 0};

  // Each converter of a chain may grow the text by its factor: the cache
  // holds the product of them all.
  PDFW_List chain = SelectedChain(attr);
  const PDFW_UINT count = chain ? chain->count : 0;
  std::uint64_t bytes_factor = 1;
  std::uint64_t chars_factor = 1;
  for (PDFW_UINT p = 0; p < count; ++p) {
    PDFW_Converter c = ConverterAt(chain, p);
    bytes_factor *= c->bytes_factor ? c->bytes_factor : 1;
    chars_factor *= c->chars_factor ? c->chars_factor : 1;
    if (bytes_factor * chars_factor > kMaxCacheSize)
      break;
  }
  // The factor 2 makes room for the flags half. With one converter of factor 2 and 100 bytes of
  // text the need is 2 * 100 * 2 = 400, so a new cache gets 512 bytes, 256 for each half. A need
  // of 0 still yields a block.
  PDFW_STATUS ret = ReserveCache(font, bytes_factor * chars_factor * len * 2);
  if (ret != PDFW_OK)
    return ret;

  PDFW_BYTE* halves[2] = {attr->text_cache, PDFW_Font_CacheFlags(attr)};
  if (count == 0) {
    std::memcpy(halves[0], src, len);
    attr->text_cache_len = len;
  } else {
    const PDFW_BYTE* in = src;
    PDFW_UINT in_len = len;
    // Runs from the last converter pushed down to the first, switching halves at each pass. With
    // three converters the passes write to halves 0, 1 and 0. Pass 0 always ends in the text half,
    // so the flags half is free to be overwritten afterwards.
    for (PDFW_UINT p = count; p-- > 0;) {
      PDFW_Converter c = ConverterAt(chain, p);
      PDFW_BYTE* out = halves[p % 2];
      in_len = c->convert_fn(c, flags, in, in_len, out);
      in = out;
    }
    attr->text_cache_len = in_len;
  }

  // Flags are set before invisible characters are removed, because the annotation marks are
  // themselves invisible and would be gone by then. Without a relief font the flags half is
  // cleared, as it may still hold bytes of an intermediate pass.
  if (attr->relief_font)
    SetReliefFontIndex(font);
  else
    std::memset(PDFW_Font_CacheFlags(attr), 0, attr->text_cache_len);
  if (flags & PDFW_CONVERT_KEEP_ALL)
    return PDFW_OK;
  RemoveInvisible(font);
  return PDFW_OK;
}

PDFW_UINT PDFW_Font_GetCharWidth(PDFW_Font font, const char* text, PDFW_UINT* bytes,
                                 PDFW_UCS4* ucs4) {
  if (!text || !PDFW_Font_Validate(font) || !AttrOf(font)->char_width_fn)
    return 0;
  return AttrOf(font)->char_width_fn(font, PDFW_FALSE, 0, reinterpret_cast<const PDFW_BYTE*>(text),
                                     bytes, ucs4);
}

PDFW_UINT PDFW_Font_GetUcs4Width(PDFW_Font font, PDFW_UCS4 ucs4) {
  if (!PDFW_Font_Validate(font) || !AttrOf(font)->fontdef)
    return 0;
  // A Type1 font is measured by itself; the other types are measured in the first font of the
  // relief chain that has the glyph, and the width is 0 when none has it.
  PDFW_Font picked = font;
  if (AttrOf(font)->fontdef->type != PDFW_FONTDEF_TYPE_TYPE1) {
    PDFW_UINT index = 0;
    picked = PDFW_Font_GetReliefFont(font, ucs4, &index);
    if (!picked)
      return 0;
  }
  PDFW_FontDef def = AttrOf(picked)->fontdef;
  if (def->type == PDFW_FONTDEF_TYPE_TYPE1) {
    // Codes above 0xFFFF would be cut by the cast to PDFW_UNICODE and give the width of another
    // character, so they take the missing width. Negative widths are reported as 0.
    const PDFW_INT16 w = ucs4 <= 0xFFFF ? PDFW_Type1FontDef_GetWidth(def, static_cast<PDFW_UNICODE>(ucs4))
                                        : def->missing_width;
    return w > 0 ? static_cast<PDFW_UINT>(w) : 0;
  }
  if (def->type == PDFW_FONTDEF_TYPE_CID) {
    const PDFW_CID cid = PDFW_Encoder_GetType(AttrOf(picked)->encoder) == PDFW_ENCODER_TYPE_MULTI_BYTE
                             ? PDFW_CMapEncoder_ToCID(AttrOf(picked)->encoder, ucs4)
                             : 0;
    const PDFW_INT16 w = cid ? PDFW_CIDFontDef_GetCIDWidth(def, cid) : 0;
    return w > 0 ? static_cast<PDFW_UINT>(w) : 0;
  }
  if (def->type == PDFW_FONTDEF_TYPE_TRUETYPE) {
    // A measure only: the glyph is not marked for the subset.
    const PDFW_INT16 w = PDFW_TTFontDef_GetGidWidth(def, PDFW_TTFontDef_GetGlyphid(def, ucs4));
    return w > 0 ? static_cast<PDFW_UINT>(w) : 0;
  }
  return 0;
}

PDFW_UINT PDFW_Font_GetUnicodeWidth(PDFW_Font font, PDFW_UNICODE code) {
  return PDFW_Font_GetUcs4Width(font, code);
}

PDFW_UCS4 PDFW_Font_GetUcs4(PDFW_Font font, const char* text, PDFW_UINT* bytes) {
  // Set first, so that the early return for a null text or an invalid font also leaves a defined
  // count.
  if (bytes)
    *bytes = 0;
  if (!text || !PDFW_Font_Validate(font))
    return 0;
  const auto* p = reinterpret_cast<const PDFW_BYTE*>(text);
  const PDFW_CharEnc source = PDFW_Font_GetSourceCharEnc(font);
  if (source == PDFW_CHARENC_UNSUPPORTED)
    return PDFW_Encoder_GetUcs4(AttrOf(font)->encoder, p, bytes);
  const PDFW_UINT n = BYTES_FNS[source](p);
  if (bytes)
    *bytes = n;
  return TOUCS4_FNS[source](p, n);
}

void PDFW_Font_SetParseText(PDFW_Font font, PDFW_ParseText_Rec* state, const PDFW_BYTE* text,
                            PDFW_UINT len) {
  PDFW_Encoder_SetParseText(PDFW_Font_Validate(font) ? AttrOf(font)->encoder : nullptr, state, text,
                            len);
  // The encoder's setup is overridden here, since the text to be parsed is the caller's and not
  // yet converted.
  state->charenc = PDFW_Font_GetSourceCharEnc(font);
}

PDFW_ByteType PDFW_Font_GetByteType(PDFW_Font font, const char* text, PDFW_UINT index) {
  if (!PDFW_Font_Validate(font) || !text)
    return PDFW_BYTE_TYPE_UNKNOWN;
  const auto* p = reinterpret_cast<const PDFW_BYTE*>(text);
  const PDFW_UINT len = PDFW_UTFStrLen(p, PDFW_Font_GetSourceCharEnc(font), index + 4);
  if (index >= len)
    return PDFW_BYTE_TYPE_UNKNOWN;
  PDFW_Encoder encoder = AttrOf(font)->encoder;
  if (PDFW_Encoder_GetType(encoder) != PDFW_ENCODER_TYPE_MULTI_BYTE)
    return PDFW_BYTE_TYPE_SINGLE;
  PDFW_ParseText_Rec state;
  PDFW_Font_SetParseText(font, &state, p, index + 4);
  PDFW_ByteType type = PDFW_BYTE_TYPE_UNKNOWN;
  // The parse state only moves forward, so the type of one byte is found by replaying from the
  // start: index 3 takes four steps, and the last result is returned. Calling this for each byte
  // of a long text costs quadratic time.
  for (PDFW_UINT i = 0; i <= index; ++i) {
    PDFW_UINT bytes = 0;
    type = PDFW_Encoder_ByteType(encoder, &state, &bytes);
  }
  return type;
}

PDFW_STATUS PDFW_Font_SetCharacterEncoding(PDFW_Font font, PDFW_CharEnc charenc) {
  if (!PDFW_Font_Validate(font))
    return PDFW_ERR_INVALID_FONT;
  PDFW_NormalizeCharEnc(&charenc);
  const PDFW_CharEnc source = PDFW_Font_GetSourceCharEnc(font);
  if (charenc == PDFW_CHARENC_UNSUPPORTED || source == PDFW_CHARENC_UNSUPPORTED)
    return PDFW_RaiseError(font->error, PDFW_ERR_NOT_UNICODE_FORM, 0);
  if (charenc == source)
    return PDFW_OK;
  // The new converter reads the requested form and writes the form accepted so far, so the
  // converters already in the chain keep working unchanged.
  PDFW_ConverterEnc_Param_Rec param = {charenc, source};
  return PDFW_Font_PushConverter(font, EncConv_New, &param);
}

PDFW_STATUS PDFW_Font_PushConverter(PDFW_Font font, PDFW_Converter_New_Func new_fn, void* param) {
  if (!PDFW_Font_Validate(font))
    return PDFW_ERR_INVALID_FONT;
  PDFW_FontAttr attr = AttrOf(font);
  // A reference to the slot itself: the nested push made through PDFW_Font_SetCharacterEncoding
  // below must find the list created here and add to the same one.
  PDFW_List& chain = attr->converters_list[attr->converters_index];
  if (!chain) {
    chain = PDFW_List_New(font->mmgr, PDFW_DEF_ITEMS_PER_BLOCK);
    if (!chain)
      return PDFW_CheckError(font->error);
  }
  PDFW_MMgr mmgr = font->mmgr;
  PDFW_Converter converter = new_fn ? new_fn(mmgr->alloc_fn, mmgr->free_fn, param) : nullptr;
  if (!converter)
    return PDFW_RaiseError(font->error, PDFW_ERR_CONVERTER_FAILED, 0);
  ConverterGuard guard{converter, mmgr->free_fn};
  PDFW_NormalizeCharEnc(&converter->src_charenc);
  PDFW_NormalizeCharEnc(&converter->dst_charenc);
  // Bridges a gap between the new converter's output and what the chain accepts. If the chain
  // takes UTF-16 and the converter writes UTF-8, a UTF-8 to UTF-16 converter is added first and
  // the new one after it. The nested push ends at once, as its output form already equals the
  // current source form.
  PDFW_STATUS ret = PDFW_Font_SetCharacterEncoding(font, converter->dst_charenc);
  if (ret != PDFW_OK)
    return ret;
  ret = PDFW_List_Add(chain, converter);
  if (ret != PDFW_OK)
    return PDFW_RaiseError(font->error, ret, 0);
  // From here the chain owns the converter, and the guard must not delete it.
  guard.converter = nullptr;
  return PDFW_OK;
}

PDFW_STATUS PDFW_Font_PushBuiltInConverter(PDFW_Font font, const char* name, void* param) {
  if (!PDFW_Font_Validate(font))
    return PDFW_ERR_INVALID_FONT;
  for (const _PDFW_BuiltInConverter_Rec* row = BUILTIN; row->name[0]; ++row)
    if (PDFW_StrCmp(row->name, name) == 0)
      return PDFW_Font_PushConverter(font, row->new_fn, param);
  return PDFW_RaiseError(font->error, PDFW_ERR_NO_CONVERTER, 0);
}

PDFW_STATUS PDFW_Font_SelectConverters(PDFW_Font font, PDFW_UINT index) {
  if (!PDFW_Font_Validate(font))
    return PDFW_ERR_INVALID_FONT;
  // An index past the end selects the last chain instead of failing. Chains keep their converters
  // while another one is selected.
  AttrOf(font)->converters_index =
      index < PDFW_FONT_CONVERTER_LISTS ? index : PDFW_FONT_CONVERTER_LISTS - 1;
  return PDFW_OK;
}

void PDFW_Font_FreeConvertersListAll(PDFW_Font font) {
  if (!font || !font->attr)
    return;
  PDFW_FontAttr attr = AttrOf(font);
  PDFW_FreeMem(font->mmgr, attr->text_cache);
  attr->text_cache = nullptr;
  attr->text_cache_allocated = 0;
  attr->text_cache_len = 0;
  attr->tw_cache = PDFW_TextWidth{0, 0, 0, 0};
  for (PDFW_List& chain : attr->converters_list) {
    if (!chain)
      continue;
    // Converters go in reverse order of pushing, each through its own delete_fn, and the list goes
    // after them. The emptied slot lets a later push start a new chain and makes a second call
    // harmless.
    for (PDFW_UINT i = chain->count; i-- > 0;) {
      PDFW_Converter c = ConverterAt(chain, i);
      c->delete_fn(c, font->mmgr->free_fn);
    }
    PDFW_List_Free(chain);
    chain = nullptr;
  }
}

PDFW_Converter EncConv_New(PDFW_Converter_Alloc_Func alloc_fn, PDFW_Converter_Free_Func free_fn,
                           void* param) {
  (void)free_fn;
  auto* p = static_cast<PDFW_ConverterEnc_Param_Rec*>(param);
  PDFW_CharEnc src = p->src_charenc;
  PDFW_CharEnc dst = p->dst_charenc;
  PDFW_NormalizeCharEnc(&src);
  PDFW_NormalizeCharEnc(&dst);
  const EncConvCell& cell = kEncConv[src][dst];
  // Null for equal forms and for an unsupported one; PDFW_Font_PushConverter turns that into
  // PDFW_ERR_CONVERTER_FAILED.
  if (!cell.fn)
    return nullptr;
  auto converter = static_cast<PDFW_Converter>(alloc_fn(sizeof(_PDFW_Converter_Rec)));
  if (!converter)
    return nullptr;
  converter->convert_fn = cell.fn;
  converter->delete_fn = EncConv_Delete;
  converter->src_charenc = src;
  converter->dst_charenc = dst;
  converter->bytes_factor = cell.factor;
  // A character stays one character in any Unicode form, so only the byte count can grow.
  converter->chars_factor = 1;
  return converter;
}

PDFW_STATUS PDFW_Font_SetReliefFont(PDFW_Font font, PDFW_Font relief_font) {
  if (!PDFW_Font_Validate(font))
    return PDFW_ERR_INVALID_FONT;
  if (!relief_font) {
    AttrOf(font)->relief_font = nullptr;
    return PDFW_OK;
  }
  if (!PDFW_Font_Validate(relief_font))
    return PDFW_ERR_INVALID_FONT;
  PDFW_FontAttr attr = AttrOf(font);
  PDFW_FontAttr relief = AttrOf(relief_font);
  if (attr->type == PDFW_FONT_TYPE1 || relief->type == PDFW_FONT_TYPE1)
    return PDFW_RaiseError(font->error, PDFW_ERR_UNSUPPORTED_FONT_TYPE, 0);
  if (!attr->encoder || !relief->encoder)
    return PDFW_RaiseError(font->error, PDFW_ERR_RELIEF_ENCODER, 0);
  const PDFW_CharEnc own = NormalizedEncoderForm(attr->encoder);
  const PDFW_CharEnc other = NormalizedEncoderForm(relief->encoder);
  // Two fonts sharing one encoder object pass even without a Unicode form. Different encoders must
  // normalize to the same supported form.
  if (attr->encoder != relief->encoder && (other == PDFW_CHARENC_UNSUPPORTED || other != own))
    return PDFW_RaiseError(font->error, PDFW_ERR_RELIEF_ENCODER, 0);
  PDFW_UINT depth = 0;
  // Follows the links from the new relief font. If B already falls back to A, setting B on A meets
  // B at depth 0 and A at depth 1 and is refused; a font set as its own relief is caught at depth
  // 0.
  for (PDFW_Font f = relief_font; f && depth <= PDFW_MAX_RELIEF_FONTS; f = AttrOf(f)->relief_font, ++depth)
    if (f == font)
      return PDFW_RaiseError(font->error, PDFW_ERR_RELIEF_CYCLE, 0);
  attr->relief_font = relief_font;
  return PDFW_OK;
}

// index receives the number of links followed to the font returned. It is 0 both for the font
// itself and when nothing is found, so the null result is what tells them apart. The search covers
// at most PDFW_MAX_RELIEF_FONTS fonts, the first one included, and a Type1 font is returned
// without a glyph test.
PDFW_Font PDFW_Font_GetReliefFont(PDFW_Font font, PDFW_UCS4 ucs4, PDFW_UINT* index) {
  if (index)
    *index = 0;
  if (!PDFW_Font_Validate(font))
    return nullptr;
  PDFW_FontDef def = AttrOf(font)->fontdef;
  if (def && def->type == PDFW_FONTDEF_TYPE_TYPE1)
    return font;
  PDFW_Font f = font;
  for (PDFW_UINT i = 0; f && i < PDFW_MAX_RELIEF_FONTS; ++i, f = AttrOf(f)->relief_font) {
    if (DefinitionHasGlyph(f, ucs4)) {
      if (index)
        *index = i;
      return f;
    }
  }
  return nullptr;
}

// The way back from an index found by PDFW_Font_GetReliefFont to its font. A chain shorter than
// index gives its last font: index 5 on a chain of two fonts returns the second.
PDFW_Font PDFW_Font_ReliefAt(PDFW_Font font, PDFW_UINT index) {
  if (!PDFW_Font_Validate(font))
    return nullptr;
  PDFW_Font f = font;
  for (PDFW_UINT i = 0; i < index && AttrOf(f)->relief_font; ++i)
    f = AttrOf(f)->relief_font;
  return f;
}

PDFW_STATUS PDFW_Font_CheckBiDi(PDFW_Font, PDFW_BOOL) {
  return PDFW_OK;
}

PDFW_BOOL PDFW_Font_IsRtL(PDFW_Font) {
  return PDFW_FALSE;
}

PDFW_STATUS PDFW_Font_SetTatweelCount(PDFW_Font font, PDFW_UINT, PDFW_UINT, PDFW_UINT) {
  return PDFW_Font_Validate(font) ? PDFW_OK : PDFW_ERR_INVALID_FONT;
}
