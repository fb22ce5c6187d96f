// The graphics state of a page: one record per saved level, the newest first.
#pragma once

#include "QV/PDFW/pdfw_consts.h"
#include "QV/PDFW/pdfw_mmgr.h"

struct _PDFW_GState_Rec {
  PDFW_TransMatrix trans_matrix;
  PDFW_REAL line_width;
  PDFW_LineCap line_cap;
  PDFW_LineJoin line_join;
  PDFW_REAL miter_limit;
  PDFW_DashMode dash_mode;
  PDFW_REAL flatness;
  PDFW_REAL justify_char_space;
  PDFW_REAL justify_word_space;
  PDFW_REAL justify_kashida;
  PDFW_REAL char_space;
  PDFW_REAL word_space;
  PDFW_REAL h_scalling;
  PDFW_REAL text_leading;
  PDFW_TextRenderingMode rendering_mode;
  PDFW_REAL text_rise;
  PDFW_ColorSpace cs_fill;
  PDFW_ColorSpace cs_stroke;
  PDFW_RGBColor rgb_fill;
  PDFW_RGBColor rgb_stroke;
  PDFW_CMYKColor cmyk_fill;
  PDFW_CMYKColor cmyk_stroke;
  PDFW_REAL gray_fill;
  PDFW_REAL gray_stroke;
  PDFW_Font font;
  PDFW_Font actual_font;
  PDFW_REAL font_size;
  PDFW_REAL actual_font_size;
  PDFW_REAL ia_font_size_ratio;
  PDFW_WritingMode writing_mode;
  _PDFW_GState_Rec* prev;
  PDFW_UINT32 depth;
};
typedef _PDFW_GState_Rec* PDFW_GState;

// A base record (`current` null) or a copy of `current` one level deeper;
// null with 0x1014 recorded once PDFW_LIMIT_MAX_GSTATE levels exist.
PDFW_GState PDFW_GState_New(PDFW_MMgr mmgr, PDFW_GState current);
// Releases the record and returns the one below it.
PDFW_GState PDFW_GState_Free(PDFW_MMgr mmgr, PDFW_GState gstate);
