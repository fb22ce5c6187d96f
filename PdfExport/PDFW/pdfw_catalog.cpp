/*
 * Builds the document catalog, the dictionary at the root of a PDF file, and reads and changes its
 * entries. The catalog is an ordinary dictionary marked by a subclass bit, so the functions work
 * through the dictionary calls and keep no state of their own. Creation registers it with the
 * cross-reference table and hangs the page tree root under it. Enum settings are stored as PDF
 * names through tables indexed by the enum value, and reading searches the same tables.
 */
#include "QV/PDFW/pdfw_catalog.h"

#include "QV/PDFW/pdfw_utils.h"

// An entry's index is its enum value, so the order must follow PDFW_PageLayout. The null closes
// the list and is not counted in PDFW_PAGE_LAYOUT_EOF.
const char* const PDFW_PAGE_LAYOUT_NAMES[] = {
    "SinglePage", "OneColumn", "TwoColumnLeft", "TwoColumnRight", "TwoPageLeft", "TwoPageRight",
    nullptr};

// The last two can be read back but not set through the document.
const char* const PDFW_PAGE_MODE_NAMES[] = {
    "UseNone", "UseOutlines", "UseThumbs", "FullScreen", "UseOC", "UseAttachments", nullptr};

namespace {

constexpr PDFW_UINT16 kCatalogClass = PDFW_OSUBCLASS_CATALOG | PDFW_OCLASS_DICT;
constexpr PDFW_UINT16 kPagesClass = PDFW_OSUBCLASS_PAGES | PDFW_OCLASS_DICT;
// Must match the number of names above, without the closing null. It bounds the search as well as
// the setter, and it doubles as the "not found" result.
constexpr PDFW_UINT kPageModeNames = 6;

struct ViewerPreference {
  PDFW_UINT bit;
  const char* key;
};

// In the order the entries are added.
constexpr ViewerPreference kViewerPreferences[] = {
    {PDFW_HIDE_TOOLBAR, "HideToolbar"}, {PDFW_HIDE_MENUBAR, "HideMenubar"},
    {PDFW_HIDE_WINDOW_UI, "HideWindowUI"}, {PDFW_FIT_WINDOW, "FitWindow"},
    {PDFW_CENTER_WINDOW, "CenterWindow"}, {PDFW_PRINT_SCALING_NONE, "PrintScaling"}};

// Index of a catalog name entry in a name table, `count` when absent or unknown.
PDFW_UINT NameIndex(PDFW_Catalog catalog, const char* key, const char* const* names,
                    PDFW_UINT count) {
  auto name = static_cast<PDFW_Name>(PDFW_Dict_GetItem(catalog, key, PDFW_OCLASS_NAME));
  if (!name)
    return count;
  for (PDFW_UINT i = 0; i < count; ++i)
    if (PDFW_StrCmp(name->value, names[i]) == 0)
      return i;
  return count;
}

// The sub-dictionary or array under `key`, made and added when missing.
template <typename T, typename Make>
T GetOrAdd(PDFW_Dict dict, const char* key, PDFW_UINT16 obj_class, Make make) {
  auto found = static_cast<T>(PDFW_Dict_GetItem(dict, key, obj_class));
  if (found)
    return found;
  // A null result means that making or adding failed. The caller then takes the code from the
  // error object.
  T made = make(dict->mmgr);
  if (!made)
    return nullptr;
  if (PDFW_Dict_Add(dict, key, made) != PDFW_OK)
    return nullptr;
  return made;
}

}  // namespace

PDFW_Catalog PDFW_Catalog_New(PDFW_MMgr mmgr, PDFW_Xref xref) {
  PDFW_Catalog catalog = PDFW_Dict_New(mmgr);
  if (!catalog)
    return nullptr;
  // Validation compares the whole class value, so a catalog without this bit would be rejected.
  catalog->header.obj_class |= PDFW_OSUBCLASS_CATALOG;
  if (PDFW_Xref_Add(xref, catalog) != PDFW_OK)
    return nullptr;
  if (PDFW_Dict_AddName(catalog, "Type", "Catalog") != PDFW_OK)
    return nullptr;
  // The root of the page tree has no parent, hence the null.
  if (PDFW_Dict_Add(catalog, "Pages", PDFW_Pages_New(mmgr, nullptr, xref)) != PDFW_OK)
    return nullptr;
  return catalog;
}

PDFW_Pages PDFW_Catalog_GetRoot(PDFW_Catalog catalog) {
  if (!catalog)
    return nullptr;
  auto pages = static_cast<PDFW_Pages>(PDFW_Dict_GetItem(catalog, "Pages", PDFW_OCLASS_DICT));
  if (!pages || pages->header.obj_class != kPagesClass)
    PDFW_SetError(catalog->error, PDFW_ERR_CATALOG_WITHOUT_ROOT, 0);
  return pages;
}

PDFW_NameDict PDFW_Catalog_GetNames(PDFW_Catalog catalog) {
  if (!catalog)
    return nullptr;
  return static_cast<PDFW_NameDict>(PDFW_Dict_GetItem(catalog, "Names", PDFW_OCLASS_DICT));
}

PDFW_STATUS PDFW_Catalog_SetNames(PDFW_Catalog catalog, PDFW_NameDict dict) {
  return PDFW_Dict_Add(catalog, "Names", dict);
}

// Gives PDFW_PAGE_LAYOUT_EOF when no layout is set or its name is unknown, so a caller can tell
// "not set" from the first layout.
PDFW_PageLayout PDFW_Catalog_GetPageLayout(PDFW_Catalog catalog) {
  return static_cast<PDFW_PageLayout>(
      NameIndex(catalog, "PageLayout", PDFW_PAGE_LAYOUT_NAMES, PDFW_PAGE_LAYOUT_EOF));
}

PDFW_STATUS PDFW_Catalog_SetPageLayout(PDFW_Catalog catalog, PDFW_PageLayout layout) {
  if (layout < 0 || layout >= PDFW_PAGE_LAYOUT_EOF)
    return PDFW_SetError(catalog->error, PDFW_ERR_PAGE_LAYOUT, static_cast<PDFW_STATUS>(layout));
  return PDFW_Dict_AddName(catalog, "PageLayout", PDFW_PAGE_LAYOUT_NAMES[layout]);
}

PDFW_PageMode PDFW_Catalog_GetPageMode(PDFW_Catalog catalog) {
  const PDFW_UINT index = NameIndex(catalog, "PageMode", PDFW_PAGE_MODE_NAMES, kPageModeNames);
  // Unlike the layout, a missing or unknown mode is reported as a real value,
  // PDFW_PAGE_MODE_USE_NONE.
  return index == kPageModeNames ? PDFW_PAGE_MODE_USE_NONE : static_cast<PDFW_PageMode>(index);
}

PDFW_STATUS PDFW_Catalog_SetPageMode(PDFW_Catalog catalog, PDFW_PageMode mode) {
  if (mode < 0 || static_cast<PDFW_UINT>(mode) >= kPageModeNames)
    return PDFW_SetError(catalog->error, PDFW_ERR_PAGE_MODE, static_cast<PDFW_STATUS>(mode));
  return PDFW_Dict_AddName(catalog, "PageMode", PDFW_PAGE_MODE_NAMES[mode]);
}

PDFW_STATUS PDFW_Catalog_SetOpenAction(PDFW_Catalog catalog, PDFW_Destination open_action) {
  // Passing null takes the action out. It is no error if there was none, as the result of the
  // removal is ignored.
  if (!open_action) {
    PDFW_Dict_RemoveElement(catalog, "OpenAction");
    return PDFW_OK;
  }
  return PDFW_Dict_Add(catalog, "OpenAction", open_action);
}

PDFW_BOOL PDFW_Catalog_Validate(PDFW_Catalog catalog) {
  if (!catalog)
    return PDFW_FALSE;
  // The test is for equality and not for a bit, so a plain dictionary or one with another subclass
  // fails. A null catalog has no error object to record anything in and just gives false.
  if (catalog->header.obj_class != kCatalogClass) {
    PDFW_SetError(catalog->error, PDFW_ERR_INVALID_OBJECT, 0);
    return PDFW_FALSE;
  }
  return PDFW_TRUE;
}

// Labels form a flat list of page number and dictionary pairs: adding page 0 and then page 4 gives
// [0 A 4 B]. Pairs are appended in call order and not sorted, while a PDF number tree wants
// ascending keys, so callers add labels by rising page number.
PDFW_STATUS PDFW_Catalog_AddPageLabel(PDFW_Catalog catalog, PDFW_UINT page_num,
                                      PDFW_Dict page_label) {
  PDFW_Dict labels = GetOrAdd<PDFW_Dict>(catalog, "PageLabels", PDFW_OCLASS_DICT, PDFW_Dict_New);
  PDFW_Array nums =
      labels ? GetOrAdd<PDFW_Array>(labels, "Nums", PDFW_OCLASS_ARRAY, PDFW_Array_New) : nullptr;
  PDFW_STATUS ret = nums ? PDFW_Array_AddNumber(nums, static_cast<PDFW_INT32>(page_num))
                         : PDFW_Error_GetCode(catalog->error);
  // Only a label whose obj_id has no type bits is freed, since one that has them is already held
  // elsewhere. Callers must not use the label after a failure.
  if (ret != PDFW_OK) {
    // The label was handed over: it is not left behind unowned.
    if (page_label && !(page_label->header.obj_id & PDFW_OTYPE_ANY))
      PDFW_Dict_Free(page_label);
    return ret;
  }
  return PDFW_Array_Add(nums, page_label);
}

PDFW_STATUS PDFW_Catalog_SetViewerPreference(PDFW_Catalog catalog, PDFW_UINT value) {
  if (value == 0) {
    PDFW_Dict_RemoveElement(catalog, "ViewerPreferences");
    return PDFW_OK;
  }
  // The set starts empty on each call, so preferences from an earlier call are replaced and not
  // merged.
  PDFW_Dict preferences = PDFW_Dict_New(catalog->mmgr);
  if (!preferences)
    return PDFW_Error_GetCode(catalog->error);
  // Added before it is filled, so a later failure leaves a dictionary that the catalog already
  // holds.
  PDFW_STATUS ret = PDFW_Dict_Add(catalog, "ViewerPreferences", preferences);
  for (const ViewerPreference& p : kViewerPreferences) {
    if (ret != PDFW_OK)
      return ret;
    if (!(value & p.bit))
      PDFW_Dict_RemoveElement(preferences, p.key);
    else if (p.bit == PDFW_PRINT_SCALING_NONE)
      ret = PDFW_Dict_AddName(preferences, p.key, "None");
    else
      ret = PDFW_Dict_AddBoolean(preferences, p.key, PDFW_TRUE);
  }
  return ret;
}

PDFW_UINT PDFW_Catalog_GetViewerPreference(PDFW_Catalog catalog) {
  auto preferences =
      static_cast<PDFW_Dict>(PDFW_Dict_GetItem(catalog, "ViewerPreferences", PDFW_OCLASS_DICT));
  if (!preferences)
    return 0;
  // Print scaling is stored as a name and not as a boolean, so a value set with PDFW_HIDE_TOOLBAR
  // and PDFW_PRINT_SCALING_NONE comes back with the first bit only.
  PDFW_UINT value = 0;
  for (const ViewerPreference& p : kViewerPreferences) {
    if (p.bit == PDFW_PRINT_SCALING_NONE)
      continue;  // not read back
    auto flag = static_cast<PDFW_Boolean>(PDFW_Dict_GetItem(preferences, p.key, PDFW_OCLASS_BOOLEAN));
    if (flag && flag->value)
      value |= p.bit;
  }
  return value;
}
