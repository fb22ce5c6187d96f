// Page-label dictionaries: the numbering style, prefix and first number of a
// range of pages.
#pragma once

#include "QV/PDFW/pdfw_objects.h"

PDFW_Dict PDFW_PageLabel_New(PDFW_Doc pdf, PDFW_PageNumStyle style, PDFW_INT first_page,
                             const char* prefix);
