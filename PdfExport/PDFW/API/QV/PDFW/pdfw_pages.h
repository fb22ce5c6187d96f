// The page tree and the page object.
#pragma once

#include "QV/PDFW/pdfw_xref.h"

struct _PDFW_GState_Rec;
typedef _PDFW_GState_Rec* PDFW_GState;

// The record a page owns and releases with itself.
struct _PDFW_PageAttr_Rec {
  PDFW_Pages parent;
  PDFW_Dict fonts;
  PDFW_Dict xobjects;
  PDFW_Dict ext_gstates;
  PDFW_GState gstate;
  PDFW_Point str_pos;
  PDFW_Point cur_pos;
  PDFW_Point text_pos;
  PDFW_TransMatrix text_matrix;
  PDFW_BOOL fake_text_pos;
  PDFW_UINT16 gmode;
  PDFW_Dict contents;
  PDFW_Stream stream;
  PDFW_Xref xref;
};
typedef _PDFW_PageAttr_Rec* PDFW_PageAttr;

// Graphics modes of a page.
inline constexpr PDFW_UINT16 PDFW_GMODE_PAGE_DESCRIPTION = 0x0001;
inline constexpr PDFW_UINT16 PDFW_GMODE_PATH_OBJECT = 0x0002;
inline constexpr PDFW_UINT16 PDFW_GMODE_TEXT_OBJECT = 0x0004;
inline constexpr PDFW_UINT16 PDFW_GMODE_CLIPPING_PATH = 0x0008;

PDFW_Pages PDFW_Pages_New(PDFW_MMgr mmgr, PDFW_Pages parent, PDFW_Xref xref);
PDFW_STATUS PDFW_Pages_AddKids(PDFW_Pages parent, PDFW_Dict kid);
PDFW_BOOL PDFW_Pages_Validate(PDFW_Pages pages);
PDFW_STATUS PDFW_Page_InsertBefore(PDFW_Page page, PDFW_Page target);

PDFW_Page PDFW_Page_New(PDFW_MMgr mmgr, PDFW_Xref xref);
PDFW_BOOL PDFW_Page_Validate(PDFW_Page page);
void PDFW_Page_SetFilter(PDFW_Page page, PDFW_UINT filter);
