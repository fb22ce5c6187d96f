// CID font definitions: CJK fonts the reader supplies, described by their
// metrics and the widths of the CIDs that differ from the default width.
#include "QV/PDFW/pdfw_fontdef.h"

#include "QV/PDFW/pdfw_utils.h"

#include <cstring>

namespace {

constexpr PDFW_UINT kWidthsPerBlock = 128;
// This and the pair below are the values PDF itself assumes when a CID font gives no DW or DW2.
constexpr PDFW_INT16 kDefaultWidth = 1000;
constexpr PDFW_INT16 kDefaultDW2[2] = {880, -1000};
constexpr PDFW_INT16 kMissingWidth = 500;
constexpr PDFW_INT16 kItalicSlant = 11;

PDFW_CIDFontDefAttr AttrOf(PDFW_FontDef def) {
  return static_cast<PDFW_CIDFontDefAttr>(def->attr);
}

}  // namespace

// Makes a definition without metrics. The init function is only stored here, and the type stays
// uninitialized until that function has run.
PDFW_FontDef PDFW_CIDFontDef_New(PDFW_MMgr mmgr, const char* name, PDFW_FontDef_InitFunc init_fn) {
  PDFW_FontDef def =
      PDFW_FontDef_NewRecord(mmgr, PDFW_FONTDEF_TYPE_UNINITIALIZED, sizeof(_PDFW_CIDFontDefAttrRec));
  if (!def)
    return nullptr;
  PDFW_CIDFontDefAttr attr = AttrOf(def);
  attr->widths = PDFW_List_New(mmgr, kWidthsPerBlock);
  // The free function is not set yet, so both allocations are released by hand.
  if (!attr->widths) {
    PDFW_FreeMem(mmgr, attr);
    PDFW_FreeMem(mmgr, def);
    return nullptr;
  }
  attr->DW = kDefaultWidth;
  attr->DW2[0] = kDefaultDW2[0];
  attr->DW2[1] = kDefaultDW2[1];
  // The end pointer limits how much of a long name is copied.
  PDFW_StrCpy(def->base_font, name, def->base_font + PDFW_LIMIT_MAX_NAME_LEN);
  def->free_fn = PDFW_CIDFontDef_FreeFunc;
  def->init_fn = init_fn;
  def->missing_width = kMissingWidth;
  return def;
}

// The input must end with a row whose cid is PDFW_CID_WIDTH_END. Each row is copied to its own
// block, because the list's items are freed one by one later. On failure the rows already added
// stay, and the caller has to remove them.
PDFW_STATUS PDFW_CIDFontDef_AddWidth(PDFW_FontDef fontdef, const PDFW_CID_Width* widths) {
  PDFW_CIDFontDefAttr attr = AttrOf(fontdef);
  for (const PDFW_CID_Width* row = widths; row->cid != PDFW_CID_WIDTH_END; ++row) {
    auto w = static_cast<PDFW_CID_Width*>(PDFW_GetMem(fontdef->mmgr, sizeof(PDFW_CID_Width)));
    if (!w)
      return PDFW_Error_GetCode(fontdef->error);
    *w = *row;
    const PDFW_STATUS ret = PDFW_List_Add(attr->widths, w);
    if (ret != PDFW_OK) {
      PDFW_FreeMem(fontdef->mmgr, w);
      return ret;
    }
  }
  return PDFW_OK;
}

// Searches in list order, so the first of two rows for one CID wins. A CID without a row, or a
// font whose list is gone, gets the default width.
PDFW_INT16 PDFW_CIDFontDef_GetCIDWidth(PDFW_FontDef fontdef, PDFW_UINT16 cid) {
  PDFW_CIDFontDefAttr attr = AttrOf(fontdef);
  if (attr->widths)
    for (PDFW_UINT i = 0; i < attr->widths->count; ++i) {
      auto w = static_cast<PDFW_CID_Width*>(PDFW_List_ItemAt(attr->widths, i));
      if (w->cid == cid)
        return w->width;
    }
  return attr->DW;
}

// Changes are relative to the present values: a stem of 78 becomes 156 and an angle of 0 becomes
// -11. A second call would add to the first.
PDFW_STATUS PDFW_CIDFontDef_ChangeStyle(PDFW_FontDef fontdef, PDFW_BOOL bold, PDFW_BOOL italic) {
  if (!fontdef || !fontdef->attr)
    return PDFW_ERR_NO_CID;
  if (bold) {
    fontdef->stemv = static_cast<PDFW_UINT16>(fontdef->stemv * 2);
    fontdef->flags |= PDFW_FONT_FOURCE_BOLD;
  }
  if (italic) {
    fontdef->italic_angle = static_cast<PDFW_INT16>(fontdef->italic_angle - kItalicSlant);
    fontdef->flags |= PDFW_FONT_ITALIC;
  }
  return PDFW_OK;
}

void PDFW_CIDFontDef_FreeWidth(PDFW_FontDef fontdef) {
  PDFW_CIDFontDefAttr attr = AttrOf(fontdef);
  if (attr->widths) {
    for (PDFW_UINT i = 0; i < attr->widths->count; ++i)
      PDFW_FreeMem(fontdef->mmgr, PDFW_List_ItemAt(attr->widths, i));
    PDFW_List_Free(attr->widths);
    attr->widths = nullptr;
  }
  // Without its widths the definition no longer counts as ready.
  fontdef->valid = PDFW_FALSE;
}

void PDFW_CIDFontDef_FreeFunc(PDFW_FontDef fontdef) {
  if (!fontdef->attr)
    return;
  // The widths hang on the attribute record, so they go first.
  PDFW_CIDFontDef_FreeWidth(fontdef);
  PDFW_FreeMem(fontdef->mmgr, fontdef->attr);
  fontdef->attr = nullptr;
}
