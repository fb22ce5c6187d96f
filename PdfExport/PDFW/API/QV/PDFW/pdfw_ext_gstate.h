// Extended graphics states: stroke and fill alpha and the blend mode that a
// page selects. A state in use on a page is read-only.
#pragma once

#include "QV/PDFW/pdfw_xref.h"

extern const char* const PDFW_BM_NAMES[];

PDFW_ExtGState PDFW_ExtGState_New(PDFW_MMgr mmgr, PDFW_Xref xref);
PDFW_BOOL PDFW_ExtGState_Validate(PDFW_ExtGState ext_gstate);
PDFW_STATUS PDFW_ExtGState_SetAlphaStroke(PDFW_ExtGState ext_gstate, PDFW_REAL value);
PDFW_STATUS PDFW_ExtGState_SetAlphaFill(PDFW_ExtGState ext_gstate, PDFW_REAL value);
PDFW_STATUS PDFW_ExtGState_SetBlendMode(PDFW_ExtGState ext_gstate, PDFW_BlendMode bmode);
