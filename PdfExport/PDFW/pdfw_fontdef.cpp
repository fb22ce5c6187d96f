/*
 * Manages font definition records of any type: creation, validation, cleanup and release, plus the
 * descriptor entries they share. What differs by type lives behind attr and the clean_fn and
 * free_fn hooks, which run before the common part of each step. A signature marks a live record;
 * it is set once both allocations have succeeded and cleared on release.
 */
#include "QV/PDFW/pdfw_fontdef.h"

#include <cstring>

PDFW_BOOL PDFW_FontDef_Validate(PDFW_FontDef fontdef) {
  return fontdef && fontdef->sig_bytes == PDFW_FONTDEF_SIG_BYTES;
}

void PDFW_FontDef_Cleanup(PDFW_FontDef fontdef) {
  if (!fontdef)
    return;
  if (fontdef->clean_fn)
    fontdef->clean_fn(fontdef);
  // The descriptor belonged to the emptied document's table.
  fontdef->descriptor = nullptr;
}

void PDFW_FontDef_Free(PDFW_FontDef fontdef) {
  if (!fontdef)
    return;
  if (fontdef->free_fn)
    fontdef->free_fn(fontdef);
  // Only the record itself is released here, so attr and what hangs off it are left to free_fn.
  fontdef->sig_bytes = 0;
  PDFW_FreeMem(fontdef->mmgr, fontdef);
}

PDFW_FontDef PDFW_FontDef_NewRecord(PDFW_MMgr mmgr, PDFW_FontDefType type, PDFW_UINT attr_size) {
  if (!mmgr)
    return nullptr;
  auto def = static_cast<PDFW_FontDef>(PDFW_GetMem(mmgr, sizeof(_PDFW_FontDef_Rec)));
  if (!def)
    return nullptr;
  // Zeroing leaves both hooks null, and cleanup and release skip a null hook until the creator
  // sets it.
  std::memset(def, 0, sizeof(*def));
  void* attr = PDFW_GetMem(mmgr, attr_size);
  if (!attr) {
    PDFW_FreeMem(mmgr, def);
    return nullptr;
  }
  std::memset(attr, 0, attr_size);
  def->sig_bytes = PDFW_FONTDEF_SIG_BYTES;
  def->mmgr = mmgr;
  def->error = mmgr->error;
  def->type = type;
  def->attr = attr;
  return def;
}

// Stops at the first failure and returns its status; entries added before it stay in the
// dictionary.
PDFW_STATUS PDFW_FontDef_AddDescriptorEntries(PDFW_FontDef fontdef, PDFW_Dict descriptor,
                                              const char* font_name) {
  PDFW_STATUS ret = PDFW_Dict_AddName(descriptor, "Type", "FontDescriptor");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(descriptor, "Ascent", fontdef->ascent);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(descriptor, "Descent", fontdef->descent);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(descriptor, "CapHeight", fontdef->cap_height);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(descriptor, "Flags", static_cast<PDFW_INT32>(fontdef->flags));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(descriptor, "FontBBox", PDFW_Box_Array_New(descriptor->mmgr, fontdef->font_bbox));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(descriptor, "FontName", font_name);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(descriptor, "ItalicAngle", fontdef->italic_angle);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(descriptor, "StemV", fontdef->stemv);
  return ret;
}
