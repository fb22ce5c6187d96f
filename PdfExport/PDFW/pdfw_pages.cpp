#include "QV/PDFW/pdfw_pages.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr PDFW_UINT16 kPagesClass = PDFW_OSUBCLASS_PAGES | PDFW_OCLASS_DICT;
constexpr PDFW_UINT16 kPageClass = PDFW_OSUBCLASS_PAGE | PDFW_OCLASS_DICT;

// A new page is A4 cut to whole points.
constexpr PDFW_Box kDefaultMediaBox = {0, 0, 595, 841};

PDFW_PageAttr AttrOf(PDFW_Page page) {
  return static_cast<PDFW_PageAttr>(page->attr);
}

PDFW_UINT GetPageCount(PDFW_Dict pages) {
  auto kids = static_cast<PDFW_Array>(PDFW_Dict_GetItem(pages, "Kids", PDFW_OCLASS_ARRAY));
  if (!kids)
    return 0;
  PDFW_UINT count = 0;
  for (PDFW_UINT i = 0; i < kids->list->count; ++i) {
    void* kid = PDFW_List_ItemAt(kids->list, i);
    if ((PDFW_ObjHeader(kid)->obj_class & PDFW_OCLASS_ANY) == PDFW_OCLASS_PROXY)
      kid = static_cast<PDFW_Proxy>(kid)->obj;
    const PDFW_UINT16 obj_class = PDFW_ObjHeader(kid)->obj_class;
    if (obj_class == kPageClass)
      ++count;
    else if (obj_class == kPagesClass)
      count += GetPageCount(static_cast<PDFW_Dict>(kid));
  }
  return count;
}

PDFW_STATUS Pages_BeforeWrite(PDFW_Dict obj) {
  if (!PDFW_Dict_GetItem(obj, "Kids", PDFW_OCLASS_ARRAY))
    return PDFW_SetError(obj->error, PDFW_ERR_PAGES_WITHOUT_KIDS, 0);
  const auto count = static_cast<PDFW_INT32>(GetPageCount(obj));
  auto number = static_cast<PDFW_Number>(PDFW_Dict_GetItem(obj, "Count", PDFW_OCLASS_NUMBER));
  if (number) {
    PDFW_Number_SetValue(number, count);
    return PDFW_OK;
  }
  return PDFW_Dict_AddNumber(obj, "Count", count);
}

void Page_OnFree(PDFW_Dict obj) {
  PDFW_FreeMem(obj->mmgr, obj->attr);
  obj->attr = nullptr;
}

PDFW_STATUS AddResources(PDFW_Page page) {
  PDFW_Dict resources = PDFW_Dict_New(page->mmgr);
  if (!resources)
    return PDFW_Error_GetCode(page->error);
  PDFW_STATUS ret = PDFW_Dict_Add(page, "Resources", resources);
  if (ret != PDFW_OK)
    return ret;
  PDFW_Array procset = PDFW_Array_New(page->mmgr);
  if (!procset)
    return PDFW_Error_GetCode(page->error);
  ret = PDFW_Dict_Add(resources, "ProcSet", procset);
  for (const char* name : {"PDF", "Text", "ImageB", "ImageC", "ImageI"})
    if (ret == PDFW_OK)
      ret = PDFW_Array_AddName(procset, name);
  return ret;
}

}  // namespace

PDFW_Pages PDFW_Pages_New(PDFW_MMgr mmgr, PDFW_Pages parent, PDFW_Xref xref) {
  PDFW_Pages pages = PDFW_Dict_New(mmgr);
  if (!pages)
    return nullptr;
  pages->header.obj_class |= PDFW_OSUBCLASS_PAGES;
  pages->before_write_fn = Pages_BeforeWrite;
  if (PDFW_Xref_Add(xref, pages) != PDFW_OK)
    return nullptr;
  // Registered: from here the table owns the node, whatever fails below.
  if (PDFW_Dict_AddName(pages, "Type", "Pages") != PDFW_OK)
    return nullptr;
  if (PDFW_Dict_Add(pages, "Kids", PDFW_Array_New(mmgr)) != PDFW_OK)
    return nullptr;
  if (PDFW_Dict_AddNumber(pages, "Count", 0) != PDFW_OK)
    return nullptr;
  if (parent && PDFW_Pages_AddKids(parent, pages) != PDFW_OK)
    return nullptr;
  return pages;
}

PDFW_STATUS PDFW_Pages_AddKids(PDFW_Pages parent, PDFW_Dict kid) {
  if (PDFW_Dict_GetItem(kid, "Parent", PDFW_OCLASS_DICT))
    return PDFW_SetError(parent->error, PDFW_ERR_ALREADY_HAS_PARENT, 0);
  auto kids = static_cast<PDFW_Array>(PDFW_Dict_GetItem(parent, "Kids", PDFW_OCLASS_ARRAY));
  if (!kids)
    return PDFW_SetError(parent->error, PDFW_ERR_PAGES_WITHOUT_KIDS, 0);
  PDFW_STATUS ret = PDFW_Dict_Add(kid, "Parent", parent);
  if (ret != PDFW_OK)
    return ret;
  ret = PDFW_Array_Add(kids, kid);
  if (ret != PDFW_OK) {
    // A kid that is not among the parent's kids has no parent either.
    PDFW_Dict_RemoveElement(kid, "Parent");
    return ret;
  }
  if (kid->header.obj_class == kPageClass && kid->attr)
    AttrOf(kid)->parent = parent;
  return PDFW_OK;
}

PDFW_BOOL PDFW_Pages_Validate(PDFW_Pages pages) {
  return pages && pages->header.obj_class == kPagesClass;
}

PDFW_STATUS PDFW_Page_InsertBefore(PDFW_Page page, PDFW_Page target) {
  if (!target)
    return PDFW_ERR_PARAMETER_OUT_OF_RANGE;
  PDFW_Pages parent = target->attr ? AttrOf(target)->parent : nullptr;
  if (!parent)
    return PDFW_ERR_ALREADY_HAS_PARENT;
  if (PDFW_Dict_GetItem(page, "Parent", PDFW_OCLASS_DICT))
    return PDFW_SetError(page->error, PDFW_ERR_ALREADY_HAS_PARENT, 0);
  auto kids = static_cast<PDFW_Array>(PDFW_Dict_GetItem(parent, "Kids", PDFW_OCLASS_ARRAY));
  if (!kids)
    return PDFW_SetError(parent->error, PDFW_ERR_PAGES_WITHOUT_KIDS, 0);
  PDFW_STATUS ret = PDFW_Dict_Add(page, "Parent", parent);
  if (ret != PDFW_OK)
    return ret;
  ret = PDFW_Array_Insert(kids, target, page);
  if (ret != PDFW_OK) {
    PDFW_Dict_RemoveElement(page, "Parent");
    return ret;
  }
  AttrOf(page)->parent = parent;
  return PDFW_OK;
}

PDFW_Page PDFW_Page_New(PDFW_MMgr mmgr, PDFW_Xref xref) {
  PDFW_Page page = PDFW_Dict_New(mmgr);
  if (!page)
    return nullptr;
  page->header.obj_class |= PDFW_OSUBCLASS_PAGE;
  page->free_fn = Page_OnFree;
  auto attr = static_cast<PDFW_PageAttr>(PDFW_GetMem(mmgr, sizeof(_PDFW_PageAttr_Rec)));
  if (!attr) {
    PDFW_Dict_Free(page);
    return nullptr;
  }
  std::memset(attr, 0, sizeof(*attr));
  page->attr = attr;
  attr->gmode = PDFW_GMODE_PAGE_DESCRIPTION;
  attr->xref = xref;

  // The page goes before its content stream, so that it is written first.
  if (PDFW_Xref_Add(xref, page) != PDFW_OK)
    return nullptr;
  attr->contents = PDFW_DictStream_New(mmgr, xref);
  if (!attr->contents)
    return nullptr;
  attr->stream = attr->contents->stream;

  if (PDFW_Dict_AddName(page, "Type", "Page") != PDFW_OK)
    return nullptr;
  if (PDFW_Dict_Add(page, "MediaBox", PDFW_Box_Array_New(mmgr, kDefaultMediaBox)) != PDFW_OK)
    return nullptr;
  if (PDFW_Dict_Add(page, "Contents", attr->contents) != PDFW_OK)
    return nullptr;
  if (AddResources(page) != PDFW_OK)
    return nullptr;
  return page;
}

PDFW_BOOL PDFW_Page_Validate(PDFW_Page page) {
  return page && page->attr && page->header.obj_class == kPageClass;
}

void PDFW_Page_SetFilter(PDFW_Page page, PDFW_UINT filter) {
  PDFW_PageAttr attr = AttrOf(page);
  if (attr && attr->contents)
    attr->contents->filter = filter;
}
