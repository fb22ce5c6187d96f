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
