// The document information dictionary: text, name and date entries.
#pragma once

#include "QV/PDFW/pdfw_objects.h"

PDFW_STATUS PDFW_Info_SetInfoAttr(PDFW_Dict info, PDFW_InfoType type, const char* value,
                                  PDFW_Encoder encoder);
const char* PDFW_Info_GetInfoAttr(PDFW_Dict info, PDFW_InfoType type);
PDFW_STATUS PDFW_Info_SetInfoDateAttr(PDFW_Dict info, PDFW_InfoType type, PDFW_Date value);
