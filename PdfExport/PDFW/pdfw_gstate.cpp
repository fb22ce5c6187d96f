/*
 * Keeps graphics states as a linked stack: creating one from a current state pushes a copy,
 * freeing one returns the state below. Without a current state, a bottom entry with default values
 * and depth 1 is made.
 */
#include "QV/PDFW/pdfw_gstate.h"

#include <cstring>

PDFW_GState PDFW_GState_New(PDFW_MMgr mmgr, PDFW_GState current) {
  if (current && current->depth >= PDFW_LIMIT_MAX_GSTATE) {
    PDFW_SetError(mmgr->error, PDFW_ERR_GSTATE_TOO_DEEP, 0);
    return nullptr;
  }
  auto gstate = static_cast<PDFW_GState>(PDFW_GetMem(mmgr, sizeof(_PDFW_GState_Rec)));
  if (!gstate)
    return nullptr;
  if (current) {
    *gstate = *current;
    // Set after the copy, which has just brought in the parent's own prev and depth.
    gstate->prev = current;
    gstate->depth = current->depth + 1;
    return gstate;
  }
  // Fields not named below start at zero.
  std::memset(gstate, 0, sizeof(*gstate));
  gstate->trans_matrix = PDFW_TransMatrix{1, 0, 0, 1, 0, 0};
  gstate->line_width = 1;
  gstate->line_cap = PDFW_BUTT_END;
  gstate->line_join = PDFW_MITER_JOIN;
  gstate->miter_limit = 10;
  gstate->flatness = 1;
  gstate->justify_char_space = 1;
  gstate->h_scalling = 100;
  gstate->rendering_mode = PDFW_FILL;
  gstate->cs_fill = PDFW_CS_DEVICE_GRAY;
  gstate->cs_stroke = PDFW_CS_DEVICE_GRAY;
  gstate->ia_font_size_ratio = 0.5f;
  gstate->writing_mode = PDFW_WMODE_HORIZONTAL;
  gstate->depth = 1;
  return gstate;
}

PDFW_GState PDFW_GState_Free(PDFW_MMgr mmgr, PDFW_GState gstate) {
  if (!gstate)
    return nullptr;
  PDFW_GState prev = gstate->prev;
  PDFW_FreeMem(mmgr, gstate);
  return prev;
}
