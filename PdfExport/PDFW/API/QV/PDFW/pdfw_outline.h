// The outline (bookmark) tree below the catalog.
#pragma once

#include "QV/PDFW/pdfw_xref.h"

// Builds and walks the bookmark tree: a root needs just the cross-reference table, while a further
// entry also names the parent it hangs under.
PDFW_Outline PDFW_OutlineRoot_New(PDFW_MMgr mmgr, PDFW_Xref xref);
PDFW_Outline PDFW_Outline_New(PDFW_MMgr mmgr, PDFW_Outline parent, const char* title,
                              PDFW_Encoder encoder, PDFW_Xref xref);
PDFW_Outline PDFW_Outline_GetFirst(PDFW_Outline outline);
PDFW_Outline PDFW_Outline_GetLast(PDFW_Outline outline);
PDFW_Outline PDFW_Outline_GetPrev(PDFW_Outline outline);
PDFW_Outline PDFW_Outline_GetNext(PDFW_Outline outline);
PDFW_Outline PDFW_Outline_GetParent(PDFW_Outline outline);
PDFW_BOOL PDFW_Outline_GetOpened(PDFW_Outline outline);
// PDF stores this choice in the sign of the entry's "Count": positive shows the children, negative
// hides them.
PDFW_STATUS PDFW_Outline_SetOpened(PDFW_Outline outline, PDFW_BOOL opened);
PDFW_STATUS PDFW_Outline_SetDestination(PDFW_Outline outline, PDFW_Destination dst);
PDFW_BOOL PDFW_Outline_Validate(PDFW_Outline outline);
