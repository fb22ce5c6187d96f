// Destinations: arrays that name a page and a view of it, for the open action,
// links and outlines.
#pragma once

#include "QV/PDFW/pdfw_pages.h"

PDFW_Destination PDFW_Destination_New(PDFW_MMgr mmgr, PDFW_Page target, PDFW_Xref xref);
PDFW_BOOL PDFW_Destination_Validate(PDFW_Destination dst);
PDFW_STATUS PDFW_Destination_SetXYZ(PDFW_Destination dst, PDFW_REAL left, PDFW_REAL top,
                                    PDFW_REAL zoom);
PDFW_STATUS PDFW_Destination_SetFit(PDFW_Destination dst);
PDFW_STATUS PDFW_Destination_SetFitH(PDFW_Destination dst, PDFW_REAL top);
PDFW_STATUS PDFW_Destination_SetFitV(PDFW_Destination dst, PDFW_REAL left);
PDFW_STATUS PDFW_Destination_SetFitR(PDFW_Destination dst, PDFW_REAL left, PDFW_REAL bottom,
                                     PDFW_REAL right, PDFW_REAL top);
PDFW_STATUS PDFW_Destination_SetFitB(PDFW_Destination dst);
PDFW_STATUS PDFW_Destination_SetFitBH(PDFW_Destination dst, PDFW_REAL top);
PDFW_STATUS PDFW_Destination_SetFitBV(PDFW_Destination dst, PDFW_REAL left);
