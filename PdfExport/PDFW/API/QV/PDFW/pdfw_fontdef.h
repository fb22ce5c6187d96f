// Font definitions: a font's metrics independent of any encoding. A document
// keeps the definitions it loads across its files.
#pragma once

#include "QV/PDFW/pdfw_objects.h"

inline constexpr PDFW_UINT32 PDFW_FONTDEF_SIG_BYTES = 0x464F4E54;

enum _PDFW_FontDefType {
  PDFW_FONTDEF_TYPE_TYPE1 = 0,
  PDFW_FONTDEF_TYPE_TRUETYPE,
  PDFW_FONTDEF_TYPE_CID,
  PDFW_FONTDEF_TYPE_UNINITIALIZED,
  PDFW_FONTDEF_TYPE_EOF
};
typedef _PDFW_FontDefType PDFW_FontDefType;

typedef void (*PDFW_FontDef_CleanFunc)(PDFW_FontDef fontdef);
typedef void (*PDFW_FontDef_FreeFunc)(PDFW_FontDef fontdef);
typedef PDFW_STATUS (*PDFW_FontDef_InitFunc)(PDFW_FontDef fontdef);

struct _PDFW_FontDef_Rec {
  PDFW_UINT32 sig_bytes;
  char base_font[PDFW_LIMIT_MAX_NAME_LEN + 1];
  PDFW_MMgr mmgr;
  PDFW_Error error;
  PDFW_FontDefType type;
  PDFW_FontDef_CleanFunc clean_fn;
  PDFW_FontDef_FreeFunc free_fn;
  PDFW_FontDef_InitFunc init_fn;
  PDFW_INT16 ascent;
  PDFW_INT16 descent;
  PDFW_UINT flags;
  PDFW_Box font_bbox;
  PDFW_INT16 italic_angle;
  PDFW_UINT16 stemv;
  PDFW_INT16 avg_width;
  PDFW_INT16 max_width;
  PDFW_INT16 missing_width;
  PDFW_UINT16 stemh;
  PDFW_UINT16 x_height;
  PDFW_UINT16 cap_height;
  // Made for the current document and shared by its fonts of this definition.
  PDFW_Dict descriptor;
  PDFW_Stream data;
  PDFW_BOOL valid;
  void* attr;
};

PDFW_BOOL PDFW_FontDef_Validate(PDFW_FontDef fontdef);
// A zeroed definition of `type` with a zeroed attribute record of
// `attr_size` bytes; null when memory fails (nothing is kept).
PDFW_FontDef PDFW_FontDef_NewRecord(PDFW_MMgr mmgr, PDFW_FontDefType type, PDFW_UINT attr_size);
// The descriptor entries every kind writes in this order: Type, Ascent,
// Descent, CapHeight, Flags, FontBBox, FontName, ItalicAngle, StemV.
PDFW_STATUS PDFW_FontDef_AddDescriptorEntries(PDFW_FontDef fontdef, PDFW_Dict descriptor,
                                              const char* font_name);
void PDFW_FontDef_Cleanup(PDFW_FontDef fontdef);
void PDFW_FontDef_Free(PDFW_FontDef fontdef);

// Font descriptor flags.
inline constexpr PDFW_UINT PDFW_FONT_FIXED_WIDTH = 1;
inline constexpr PDFW_UINT PDFW_FONT_SERIF = 2;
inline constexpr PDFW_UINT PDFW_FONT_SYMBOLIC = 4;
inline constexpr PDFW_UINT PDFW_FONT_SCRIPT = 8;
inline constexpr PDFW_UINT PDFW_FONT_STD_CHARSET = 32;
inline constexpr PDFW_UINT PDFW_FONT_ITALIC = 64;
inline constexpr PDFW_UINT PDFW_FONT_FOURCE_BOLD = 262144;

// One glyph of a Type 1 definition; tables end with a row of unicode 0xFFFF.
struct _PDFW_CharData {
  PDFW_INT16 char_cd;  // code in the font's own encoding, -1 when it has none
  PDFW_UNICODE unicode;
  PDFW_INT16 width;  // 1/1000 em
};
typedef _PDFW_CharData PDFW_CharData;

inline constexpr PDFW_UNICODE PDFW_CHAR_DATA_END = 0xFFFF;

struct _PDFW_Type1FontDefAttrRec {
  PDFW_BYTE first_char;
  PDFW_BYTE last_char;
  PDFW_CharData* widths;
  PDFW_UINT widths_count;
  PDFW_INT16 leading;
  char* char_set;
  char encoding_scheme[PDFW_LIMIT_MAX_NAME_LEN + 1];
  PDFW_UINT length1;
  PDFW_UINT length2;
  PDFW_UINT length3;
  PDFW_BOOL is_base14font;
  PDFW_BOOL is_fixed_pitch;
  PDFW_Stream font_data;
};
typedef _PDFW_Type1FontDefAttrRec* PDFW_Type1FontDefAttr;

// Type 1 definitions: from an AFM file (and the font program to embed), or
// the built-in metrics of a standard font.
PDFW_FontDef PDFW_Type1FontDef_New(PDFW_MMgr mmgr);
PDFW_FontDef PDFW_Type1FontDef_Load(PDFW_MMgr mmgr, PDFW_Stream afm, PDFW_Stream font_data);
PDFW_STATUS PDFW_Type1FontDef_SetWidths(PDFW_FontDef fontdef, const PDFW_CharData* widths);
PDFW_INT16 PDFW_Type1FontDef_GetWidth(PDFW_FontDef fontdef, PDFW_UNICODE unicode);
PDFW_INT16 PDFW_Type1FontDef_GetWidthByName(PDFW_FontDef fontdef, const char* gryph_name);
PDFW_FontDef PDFW_Type1FontDef_Duplicate(PDFW_MMgr mmgr, PDFW_FontDef src);

// The fourteen standard fonts.
struct PDFW_Base14FontDefData {
  const char* font_name;
  const PDFW_CharData* widths_table;
  PDFW_BOOL is_font_specific;
  PDFW_INT16 ascent;
  PDFW_INT16 descent;
  PDFW_UINT16 x_height;
  PDFW_UINT16 cap_height;
  PDFW_Box bbox;
};

// Ended by a row with a null name.
extern const PDFW_Base14FontDefData PDFW_BUILTIN_FONTS[];

const PDFW_Base14FontDefData* PDFW_Base14FontDef_FindBuiltinData(const char* font_name);
PDFW_FontDef PDFW_Base14FontDef_New(PDFW_MMgr mmgr, const char* font_name);

// TrueType definitions: a font file (or one font of a collection) read into
// metrics, the character map, glyph locations and used-glyph flags.

// Load options.
inline constexpr PDFW_INT32 PDFW_TTF_EMBEDDING = 0x01;
inline constexpr PDFW_INT32 PDFW_TTF_IDENTITY = 0x02;
inline constexpr PDFW_INT32 PDFW_TTF_NO_TOUNICODE = 0x04;

struct _PDFW_TTF_Table {
  char tag[4];
  PDFW_UINT32 check_sum;
  PDFW_UINT32 offset;
  PDFW_UINT32 length;
};
typedef _PDFW_TTF_Table PDFW_TTF_Table;

struct _PDFW_TTF_OffsetTbl {
  PDFW_UINT32 sfnt_version;
  PDFW_UINT16 num_tables;
  PDFW_UINT16 search_range;
  PDFW_UINT16 entry_selector;
  PDFW_UINT16 range_shift;
  PDFW_TTF_Table* table;
};
typedef _PDFW_TTF_OffsetTbl PDFW_TTF_OffsetTbl;

struct _PDFW_TTF_CmapRange {
  PDFW_UINT16 format;
  PDFW_UINT16 length;
  PDFW_UINT16 language;
  PDFW_UINT16 seg_count_x2;
  PDFW_UINT16 search_range;
  PDFW_UINT16 entry_selector;
  PDFW_UINT16 range_shift;
  PDFW_UINT16* end_count;
  PDFW_UINT16 reserved_pad;
  PDFW_UINT16* start_count;
  PDFW_INT16* id_delta;
  PDFW_UINT16* id_range_offset;
  PDFW_UINT16* glyph_id_array;
  PDFW_UINT glyph_id_array_count;
};
typedef _PDFW_TTF_CmapRange PDFW_TTF_CmapRange;

struct _PDFW_TTF_GryphOffsets {
  PDFW_UINT32 base_offset;
  PDFW_UINT32* offsets;  // as stored: 2-byte units in the short format
  PDFW_BYTE* flgs;       // 1: the glyph is used
};
typedef _PDFW_TTF_GryphOffsets PDFW_TTF_GryphOffsets;

struct _PDFW_TTF_LongHorMetric {
  PDFW_UINT16 advance_width;
  PDFW_INT16 lsb;
};
typedef _PDFW_TTF_LongHorMetric PDFW_TTF_LongHorMetric;

struct _PDFW_TTF_FontHeader {
  PDFW_BYTE version_number[4];
  PDFW_UINT32 font_revision;
  PDFW_UINT32 check_sum_adjustment;
  PDFW_UINT32 magic_number;
  PDFW_UINT16 flags;
  PDFW_UINT16 units_per_em;
  PDFW_BYTE created[8];
  PDFW_BYTE modified[8];
  PDFW_INT16 x_min;
  PDFW_INT16 y_min;
  PDFW_INT16 x_max;
  PDFW_INT16 y_max;
  PDFW_UINT16 mac_style;
  PDFW_UINT16 lowest_rec_ppem;
  PDFW_INT16 font_direction_hint;
  PDFW_INT16 index_to_loc_format;
  PDFW_INT16 glyph_data_format;
};
typedef _PDFW_TTF_FontHeader PDFW_TTF_FontHeader;

struct _PDFW_TTF_NameRecord {
  PDFW_UINT16 platform_id;
  PDFW_UINT16 encoding_id;
  PDFW_UINT16 language_id;
  PDFW_UINT16 name_id;
  PDFW_UINT16 length;
  PDFW_UINT16 offset;
};
typedef _PDFW_TTF_NameRecord PDFW_TTF_NameRecord;

struct _PDFW_TTF_NamingTable {
  PDFW_UINT16 format;
  PDFW_UINT16 count;
  PDFW_UINT16 string_offset;
  PDFW_TTF_NameRecord* name_records;
};
typedef _PDFW_TTF_NamingTable PDFW_TTF_NamingTable;

inline constexpr PDFW_UINT PDFW_TTF_TAG_NAME_LEN = 7;

struct _PDFW_TTFontDefAttr_Rec {
  char base_font[PDFW_LIMIT_MAX_NAME_LEN + 1];
  PDFW_BYTE first_char;
  PDFW_BYTE last_char;
  char* char_set;
  char tag_name[PDFW_TTF_TAG_NAME_LEN];
  char tag_name2[PDFW_TTF_TAG_NAME_LEN * 2];
  PDFW_TTF_FontHeader header;
  PDFW_TTF_GryphOffsets glyph_tbl;
  PDFW_UINT16 num_glyphs;
  PDFW_TTF_NamingTable name_tbl;
  PDFW_TTF_LongHorMetric* h_metric;
  PDFW_UINT16 num_h_metric;
  PDFW_TTF_OffsetTbl offset_tbl;
  PDFW_TTF_CmapRange cmap;
  PDFW_UINT16 fs_type;
  PDFW_BYTE sfamilyclass[2];
  PDFW_BYTE panose[10];
  PDFW_UINT32 code_page_range1;
  PDFW_UINT32 code_page_range2;
  PDFW_UINT32 length1;
  PDFW_INT32 options;
  PDFW_PDFAType pdfa_type;
  PDFW_Stream stream;
  // Where the font's offset table starts in the file (a collection's font
  // lies further in).
  PDFW_UINT32 font_offset;
  PDFW_UINT32 file_size;
};
typedef _PDFW_TTFontDefAttr_Rec* PDFW_TTFontDefAttr;

PDFW_FontDef PDFW_TTFontDef_New(PDFW_MMgr mmgr);
// Take the stream over: it is freed with the definition, or at once when
// the font is not embedded or cannot be loaded.
PDFW_FontDef PDFW_TTFontDef_Load(PDFW_MMgr mmgr, PDFW_Stream stream, PDFW_INT32 options,
                                 PDFW_PDFAType pdfa_type);
PDFW_FontDef PDFW_TTFontDef_Load2(PDFW_MMgr mmgr, PDFW_Stream stream, PDFW_UINT index,
                                  PDFW_INT32 options, PDFW_PDFAType pdfa_type);
PDFW_UINT16 PDFW_TTFontDef_GetGlyphid(PDFW_FontDef fontdef, PDFW_UCS4 ucs4);
// Marks the glyph used (with its components when embedding).
PDFW_INT16 PDFW_TTFontDef_GetCharWidth(PDFW_FontDef fontdef, PDFW_UCS4 ucs4);
PDFW_INT16 PDFW_TTFontDef_GetGidWidth(PDFW_FontDef fontdef, PDFW_UINT16 gid);
PDFW_Box PDFW_TTFontDef_GetCharBBox(PDFW_FontDef fontdef, PDFW_UCS4 ucs4);
void PDFW_TTFontDef_SetTagName(PDFW_FontDef fontdef, const char* tag);
// The subset program of the used glyphs.
PDFW_STATUS PDFW_TTFontDef_SaveFontData(PDFW_FontDef fontdef, PDFW_Stream stream);

// CID definitions: CJK fonts that the reader supplies.

struct _PDFW_CID_Width {
  PDFW_UINT16 cid;
  PDFW_INT16 width;
};
typedef _PDFW_CID_Width PDFW_CID_Width;

// Width tables end with this CID.
inline constexpr PDFW_UINT16 PDFW_CID_WIDTH_END = 0xFFFF;

struct _PDFW_CIDFontDefAttrRec {
  PDFW_List widths;
  PDFW_INT16 DW;
  PDFW_INT16 DW2[2];
};
typedef _PDFW_CIDFontDefAttrRec* PDFW_CIDFontDefAttr;

PDFW_FontDef PDFW_CIDFontDef_New(PDFW_MMgr mmgr, const char* name, PDFW_FontDef_InitFunc init_fn);
PDFW_STATUS PDFW_CIDFontDef_AddWidth(PDFW_FontDef fontdef, const PDFW_CID_Width* widths);
PDFW_INT16 PDFW_CIDFontDef_GetCIDWidth(PDFW_FontDef fontdef, PDFW_UINT16 cid);
PDFW_STATUS PDFW_CIDFontDef_ChangeStyle(PDFW_FontDef fontdef, PDFW_BOOL bold, PDFW_BOOL italic);
void PDFW_CIDFontDef_FreeWidth(PDFW_FontDef fontdef);
void PDFW_CIDFontDef_FreeFunc(PDFW_FontDef fontdef);

// The built-in CJK fonts (SimSun, SimHei; MingLiU; MS-Gothic, MS-PGothic,
// MS-Mincho, MS-PMincho; DotumChe, Dotum, BatangChe, Batang), each with its
// ",Bold", ",Italic" and ",BoldItalic" styles, registered uninitialized with
// the document; the first refused registration ends the call with its status.
PDFW_STATUS PDFW_UseCNSFonts(PDFW_Doc pdf);
PDFW_STATUS PDFW_UseCNTFonts(PDFW_Doc pdf);
PDFW_STATUS PDFW_UseJPFonts(PDFW_Doc pdf);
PDFW_STATUS PDFW_UseKRFonts(PDFW_Doc pdf);

// Their init functions, one per font and style.
#define PDFW_DECLARE_CID_FONT_INITS(Id)                \
  PDFW_STATUS Id##_Init(PDFW_FontDef fontdef);         \
  PDFW_STATUS Id##_Bold_Init(PDFW_FontDef fontdef);    \
  PDFW_STATUS Id##_Italic_Init(PDFW_FontDef fontdef);  \
  PDFW_STATUS Id##_BoldItalic_Init(PDFW_FontDef fontdef);
PDFW_DECLARE_CID_FONT_INITS(SimSun)
PDFW_DECLARE_CID_FONT_INITS(SimHei)
PDFW_DECLARE_CID_FONT_INITS(MingLiU)
PDFW_DECLARE_CID_FONT_INITS(MS_Gothic)
PDFW_DECLARE_CID_FONT_INITS(MS_PGothic)
PDFW_DECLARE_CID_FONT_INITS(MS_Mincho)
PDFW_DECLARE_CID_FONT_INITS(MS_PMincho)
PDFW_DECLARE_CID_FONT_INITS(DotumChe)
PDFW_DECLARE_CID_FONT_INITS(Dotum)
PDFW_DECLARE_CID_FONT_INITS(BatangChe)
PDFW_DECLARE_CID_FONT_INITS(Batang)
#undef PDFW_DECLARE_CID_FONT_INITS
