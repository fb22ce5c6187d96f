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
