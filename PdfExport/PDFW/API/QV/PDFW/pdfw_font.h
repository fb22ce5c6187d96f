// Fonts: a font dictionary made from a definition and an encoder, with the
// text work of the page operators: the converter chains that bring caller
// text into the encoder's bytes, the text cache with one flag byte per byte,
// relief (fallback) fonts, widths and line breaking.
#pragma once

#include "QV/PDFW/pdfw_encoder.h"
#include "QV/PDFW/pdfw_fontdef.h"
#include "QV/PDFW/pdfw_xref.h"

enum _PDFW_FontType {
  PDFW_FONT_TYPE1 = 0,
  PDFW_FONT_TRUETYPE,
  PDFW_FONT_TYPE3,
  PDFW_FONT_TYPE0_CID,
  PDFW_FONT_TYPE0_TT,
  PDFW_FONT_CID_TYPE0,
  PDFW_FONT_CID_TYPE2,
  PDFW_FONT_MMTYPE1
};
typedef _PDFW_FontType PDFW_FontType;

// Counted characters, words, the sum of their widths in 1/1000 of the font
// size and the word spaces.
struct PDFW_TextWidth {
  PDFW_UINT numchars;
  PDFW_UINT numwords;
  PDFW_UINT width;
  PDFW_UINT numspace;
};

// One measured line.
struct PDFW_TextLineWidth {
  PDFW_UINT16 flags;
  PDFW_UINT16 linebytes;  // source bytes the line consumes, break included
  PDFW_UINT16 numbytes;   // source bytes to draw
  PDFW_UINT16 numchars;
  PDFW_UINT16 numspaces;
  PDFW_UINT16 numtatweels;
  PDFW_UINT charswidth;  // glyph units
  PDFW_REAL width;       // text space, spacing included
};

// How a measured line ended.
inline constexpr PDFW_UINT16 PDFW_TLW_MEASURE_END = 0x0001;
inline constexpr PDFW_UINT16 PDFW_TLW_WIDTH_OVERFLOW = 0x0002;
inline constexpr PDFW_UINT16 PDFW_TLW_TATWEEL_SKIPPED = 0x0004;
inline constexpr PDFW_UINT16 PDFW_TLW_SOFT_HYPHEN = 0x0100;
inline constexpr PDFW_UINT16 PDFW_TLW_LINE_FEED = 0x0200;
inline constexpr PDFW_UINT16 PDFW_TLW_FORM_FEED = 0x0400;

// Options of line measurement.
inline constexpr PDFW_UINT PDFW_MEASURE_WORD_WRAP = 1;
inline constexpr PDFW_UINT PDFW_MEASURE_GLYPHS_ONLY = 2;
inline constexpr PDFW_UINT PDFW_MEASURE_NO_TATWEEL = 4;

// Flag bytes of the text cache.
inline constexpr PDFW_BYTE PDFW_CACHE_RELIEF_MASK = 0x0F;
inline constexpr PDFW_BYTE PDFW_CACHE_ANNOTATION_TEXT = 0x40;
inline constexpr PDFW_BYTE PDFW_CACHE_ANNOTATION_BASE = 0x80;
// Conversion flag: keep every character (measurement sees them all).
inline constexpr PDFW_UINT PDFW_CONVERT_KEEP_ALL = 1;

// Width of one character in glyph units; `bytes` and `ucs4` (either may be
// null) receive its length and code point. `converted`: the text is in the
// encoder's bytes and `irf` is its relief index; else it is source text.
typedef PDFW_UINT (*PDFW_Font_CharWidth_Func)(PDFW_Font font, PDFW_BOOL converted, PDFW_UINT irf,
                                             const PDFW_BYTE* text, PDFW_UINT* bytes,
                                             PDFW_UCS4* ucs4);

struct _PDFW_Converter_Rec;
typedef _PDFW_Converter_Rec* PDFW_Converter;

typedef void* (*PDFW_Converter_Alloc_Func)(PDFW_UINT size);
typedef void (*PDFW_Converter_Free_Func)(void* ptr);
typedef PDFW_UINT (*PDFW_Converter_Convert_Func)(PDFW_Converter converter, PDFW_UINT32 flags,
                                                const PDFW_BYTE* src, PDFW_UINT src_bytes,
                                                PDFW_BYTE* dst);
typedef void (*PDFW_Converter_Delete_Func)(PDFW_Converter converter,
                                           PDFW_Converter_Free_Func free_fn);
typedef PDFW_Converter (*PDFW_Converter_New_Func)(PDFW_Converter_Alloc_Func alloc_fn,
                                                  PDFW_Converter_Free_Func free_fn, void* param);

struct _PDFW_Converter_Rec {
  PDFW_Converter_Convert_Func convert_fn;
  PDFW_Converter_Delete_Func delete_fn;
  PDFW_CharEnc src_charenc;
  PDFW_CharEnc dst_charenc;
  PDFW_UINT bytes_factor;  // most output bytes per input byte
  PDFW_UINT chars_factor;  // most output characters per input character
};

struct PDFW_ConverterEnc_Param_Rec {
  PDFW_CharEnc src_charenc;
  PDFW_CharEnc dst_charenc;
};

struct _PDFW_BuiltInConverter_Rec {
  char name[8];
  PDFW_Converter_New_Func new_fn;
};

inline constexpr PDFW_UINT PDFW_FONT_CONVERTER_LISTS = 4;
// The deepest relief chain a font searches.
inline constexpr PDFW_UINT PDFW_MAX_RELIEF_FONTS = 16;
// Texts of this many bytes and more are refused.
inline constexpr PDFW_UINT PDFW_MAX_TEXT_LEN = 65536;

struct _PDFW_FontAttr_Rec {
  PDFW_FontType type;
  PDFW_WritingMode writing_mode;
  PDFW_Font_CharWidth_Func char_width_fn;
  PDFW_FontDef fontdef;
  PDFW_Encoder encoder;
  PDFW_INT16* widths;  // per code, simple fonts
  PDFW_BYTE* used;     // per code, simple fonts that subset
  PDFW_Xref xref;
  PDFW_Font descendant_font;
  PDFW_Dict map_stream;
  PDFW_Dict cmap_stream;
  PDFW_Dict to_unicode_stream;
  PDFW_Font relief_font;
  PDFW_List converters_list[PDFW_FONT_CONVERTER_LISTS];
  PDFW_UINT converters_index;
  PDFW_UINT text_cache_allocated;
  PDFW_BYTE* text_cache;
  PDFW_UINT text_cache_len;
  PDFW_TextWidth tw_cache;
  PDFW_REAL width_per_byte;
};
typedef _PDFW_FontAttr_Rec* PDFW_FontAttr;

// The flag bytes of the cache start half-way into its block.
inline PDFW_BYTE* PDFW_Font_CacheFlags(PDFW_FontAttr attr) {
  return attr->text_cache + attr->text_cache_allocated / 2;
}

PDFW_BOOL PDFW_Font_Validate(PDFW_Font font);
// The free hook of the library's fonts: converters, cache, widths, used
// flags and the record.
void PDFW_Font_FreeRecord(PDFW_Dict font);
// A font dictionary with a zeroed record of the kind, its definition,
// encoder and table, writing horizontally; null when memory fails.
PDFW_Font PDFW_Font_NewRecord(PDFW_MMgr mmgr, PDFW_FontType type, PDFW_FontDef fontdef,
                              PDFW_Encoder encoder, PDFW_Xref xref);
const char* PDFW_Font_GetFontName(PDFW_Font font);
const char* PDFW_Font_GetEncodingName(PDFW_Font font);
PDFW_Box PDFW_Font_GetBBox(PDFW_Font font);
PDFW_INT PDFW_Font_GetAscent(PDFW_Font font);
PDFW_INT PDFW_Font_GetDescent(PDFW_Font font);
PDFW_UINT PDFW_Font_GetXHeight(PDFW_Font font);
PDFW_UINT PDFW_Font_GetCapHeight(PDFW_Font font);

// Text conversion into the cache; `len` 0: up to the text's zero unit.
PDFW_STATUS PDFW_Font_ConvertText(PDFW_Font font, PDFW_UINT32 flags, const char* text,
                                  PDFW_UINT len);
PDFW_UINT PDFW_Font_GetCharWidth(PDFW_Font font, const char* text, PDFW_UINT* bytes,
                                 PDFW_UCS4* ucs4);
PDFW_UINT PDFW_Font_GetUcs4Width(PDFW_Font font, PDFW_UCS4 ucs4);
PDFW_UINT PDFW_Font_GetUnicodeWidth(PDFW_Font font, PDFW_UNICODE code);
PDFW_INT PDFW_Font_StrLen(PDFW_Font font, const char* s, PDFW_INT maxlen);
PDFW_UCS4 PDFW_Font_GetUcs4(PDFW_Font font, const char* text, PDFW_UINT* bytes);
PDFW_ByteType PDFW_Font_GetByteType(PDFW_Font font, const char* text, PDFW_UINT index);
void PDFW_Font_SetParseText(PDFW_Font font, PDFW_ParseText_Rec* state, const PDFW_BYTE* text,
                            PDFW_UINT len);
// The encoding form of the font's source text (last converter's, else the
// encoder's).
PDFW_CharEnc PDFW_Font_GetSourceCharEnc(PDFW_Font font);

// Converter chains.
PDFW_STATUS PDFW_Font_SetCharacterEncoding(PDFW_Font font, PDFW_CharEnc charenc);
PDFW_STATUS PDFW_Font_PushConverter(PDFW_Font font, PDFW_Converter_New_Func new_fn, void* param);
PDFW_STATUS PDFW_Font_PushBuiltInConverter(PDFW_Font font, const char* name, void* param);
PDFW_STATUS PDFW_Font_SelectConverters(PDFW_Font font, PDFW_UINT index);
void PDFW_Font_FreeConvertersListAll(PDFW_Font font);
PDFW_Converter EncConv_New(PDFW_Converter_Alloc_Func alloc_fn, PDFW_Converter_Free_Func free_fn,
                           void* param);

// Relief fonts.
PDFW_STATUS PDFW_Font_SetReliefFont(PDFW_Font font, PDFW_Font relief_font);
// The first font of the chain that has the character, with its index; null
// when none has it.
PDFW_Font PDFW_Font_GetReliefFont(PDFW_Font font, PDFW_UCS4 ucs4, PDFW_UINT* index);
// The font `index` steps down the relief chain (the last one when it ends
// before).
PDFW_Font PDFW_Font_ReliefAt(PDFW_Font font, PDFW_UINT index);

// Hooks of bidirectional text and tatweel justification: they do nothing.
PDFW_STATUS PDFW_Font_CheckBiDi(PDFW_Font font, PDFW_BOOL even_users);
PDFW_BOOL PDFW_Font_IsRtL(PDFW_Font font);
PDFW_STATUS PDFW_Font_SetTatweelCount(PDFW_Font font, PDFW_UINT dst_tatweels,
                                      PDFW_UINT src_tatweels, PDFW_UINT numchars);

// Widths and line breaking.
PDFW_TextWidth PDFW_Font_TextWidth(PDFW_Font font, const char* text, PDFW_UINT len);
PDFW_TextWidth PDFW_Font_TextCacheWidth(PDFW_Font font, PDFW_BOOL ignore_flags,
                                        PDFW_UINT cache_begin, PDFW_UINT cache_end);
PDFW_UINT PDFW_Font_MeasureTextLines(PDFW_Font font, const char* text, PDFW_UINT len,
                                     PDFW_REAL line_width, PDFW_REAL font_size,
                                     PDFW_REAL char_space, PDFW_REAL word_space,
                                     PDFW_UINT options, PDFW_TextLineWidth* width,
                                     PDFW_UINT max_lines);
PDFW_UINT PDFW_Font_MeasureText(PDFW_Font font, const char* text, PDFW_UINT len,
                                PDFW_REAL width, PDFW_REAL font_size, PDFW_REAL char_space,
                                PDFW_REAL word_space, PDFW_UINT options, PDFW_REAL* real_width);

// Type 1 fonts (the standard fonts and those loaded from AFM files).
PDFW_Font PDFW_Type1Font_New(PDFW_MMgr mmgr, PDFW_FontDef fontdef, PDFW_Encoder encoder,
                             PDFW_Xref xref);

// A simple font's record: a single-byte encoder (else 0x1028 recorded) and
// a definition of `def_type` (else 0x102E), with 256 zeroed widths.
PDFW_Font PDFW_Font_NewSimple(PDFW_MMgr mmgr, PDFW_FontType type, PDFW_FontDefType def_type,
                              PDFW_FontDef fontdef, PDFW_Encoder encoder, PDFW_Xref xref);
// "Widths" of a simple font: codes first..last, 16 to a line.
PDFW_STATUS PDFW_Font_WriteWidths(PDFW_Stream stream, const PDFW_INT16* widths, PDFW_UINT first,
                                  PDFW_UINT last);

// Simple TrueType fonts (single-byte encoders).
PDFW_Font PDFW_TTFont_New(PDFW_MMgr mmgr, PDFW_FontDef fontdef, PDFW_Encoder encoder,
                          PDFW_Xref xref);
// Adds "FontFile2" with the definition's subset program to a descriptor.
PDFW_STATUS PDFW_TTFont_AddFontFile(PDFW_Font font, PDFW_Dict descriptor);

// Composite fonts: a Type 0 font over a CID or TrueType definition and a
// multi-byte encoder, with its descendant CIDFont.
enum _PDFW_CMapType {
  PDFW_CMapType_CodeToCid = 0,
  PDFW_CMapType_CodeToUnicode,
  PDFW_CMapType_CidToUnicode
};
typedef _PDFW_CMapType PDFW_CMapType;

PDFW_Font PDFW_Type0Font_New(PDFW_MMgr mmgr, PDFW_FontDef fontdef, PDFW_Encoder encoder,
                             PDFW_Xref xref);
// A CMap stream of the encoder, registered in `xref`; null on failure.
PDFW_Dict PDFW_Type0Font_CreateCMap(PDFW_Encoder encoder, PDFW_Xref xref, PDFW_CMapType cmaptype);
