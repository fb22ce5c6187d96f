// The catalog: the root object of every file, holding the page tree and the
// document-wide settings.
#pragma once

#include "QV/PDFW/pdfw_pages.h"

// Viewer preference bits.
inline constexpr PDFW_UINT PDFW_HIDE_TOOLBAR = 0x01;
inline constexpr PDFW_UINT PDFW_HIDE_MENUBAR = 0x02;
inline constexpr PDFW_UINT PDFW_HIDE_WINDOW_UI = 0x04;
inline constexpr PDFW_UINT PDFW_FIT_WINDOW = 0x08;
inline constexpr PDFW_UINT PDFW_CENTER_WINDOW = 0x10;
inline constexpr PDFW_UINT PDFW_PRINT_SCALING_NONE = 0x20;

extern const char* const PDFW_PAGE_LAYOUT_NAMES[];
extern const char* const PDFW_PAGE_MODE_NAMES[];

PDFW_Catalog PDFW_Catalog_New(PDFW_MMgr mmgr, PDFW_Xref xref);
PDFW_Pages PDFW_Catalog_GetRoot(PDFW_Catalog catalog);
PDFW_NameDict PDFW_Catalog_GetNames(PDFW_Catalog catalog);
PDFW_STATUS PDFW_Catalog_SetNames(PDFW_Catalog catalog, PDFW_NameDict dict);
PDFW_PageLayout PDFW_Catalog_GetPageLayout(PDFW_Catalog catalog);
PDFW_STATUS PDFW_Catalog_SetPageLayout(PDFW_Catalog catalog, PDFW_PageLayout layout);
PDFW_PageMode PDFW_Catalog_GetPageMode(PDFW_Catalog catalog);
PDFW_STATUS PDFW_Catalog_SetPageMode(PDFW_Catalog catalog, PDFW_PageMode mode);
PDFW_STATUS PDFW_Catalog_SetOpenAction(PDFW_Catalog catalog, PDFW_Destination open_action);
PDFW_BOOL PDFW_Catalog_Validate(PDFW_Catalog catalog);
PDFW_STATUS PDFW_Catalog_AddPageLabel(PDFW_Catalog catalog, PDFW_UINT page_num,
                                      PDFW_Dict page_label);
PDFW_STATUS PDFW_Catalog_SetViewerPreference(PDFW_Catalog catalog, PDFW_UINT value);
PDFW_UINT PDFW_Catalog_GetViewerPreference(PDFW_Catalog catalog);
