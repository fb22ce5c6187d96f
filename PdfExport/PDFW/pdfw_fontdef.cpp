#include "QV/PDFW/pdfw_fontdef.h"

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
  fontdef->sig_bytes = 0;
  PDFW_FreeMem(fontdef->mmgr, fontdef);
}
