/*
 * Builds the page tree and the pages of a PDF document and answers for a page's boxes, resources,
 * graphics state and text widths. A page is a dictionary whose private record, reached through
 * AttrOf, holds the drawing mode, the content stream and a linked stack of graphics states. Page
 * counts and the closing of open content wait until the before-write callbacks run. Constructors
 * for annotations and similar objects are handed the cross-reference table kept in that record,
 * and annotations are also entered in the page's Annots array. Failures come back as status codes
 * or null, many of them also through the error handler.
 */
#include "QV/PDFW/pdfw_pages.h"

#include "QV/PDFW/pdfw_annotation.h"
#include "QV/PDFW/pdfw_destination.h"
#include "QV/PDFW/pdfw_encoder.h"
#include "QV/PDFW/pdfw_ext_gstate.h"
#include "QV/PDFW/pdfw_page_operator.h"
#include "QV/PDFW/pdfw_u3d.h"
#include "QV/PDFW/pdfw_utils.h"

#include <cstring>
#include <initializer_list>

// Indexed directly by PDFW_PageSizes in PDFW_Page_SetSize, so the order must follow that
// enumeration. Sizes are in points with the shorter side first; landscape swaps the sides on use.
const PDFW_PageSizeValue PDFW_PREDEFINED_PAGE_SIZES[] = {
    {612, 792},            // Letter
    {612, 1008},           // Legal
    {841.89f, 1190.551f},  // A3
    {595.276f, 841.89f},   // A4
    {419.528f, 595.276f},  // A5
    {708.661f, 1000.63f},  // B4
    {498.898f, 708.661f},  // B5
    {522, 756},            // Executive
    {288, 432},            // US 4x6
    {288, 576},            // US 4x8
    {360, 504},            // US 5x7
    {297, 684},            // Comm10
};

namespace {

// Classes are compared whole, not by single bits, so an object passes only as a dictionary of
// exactly this subclass.
constexpr PDFW_UINT16 kPagesClass = PDFW_OSUBCLASS_PAGES | PDFW_OCLASS_DICT;
constexpr PDFW_UINT16 kPageClass = PDFW_OSUBCLASS_PAGE | PDFW_OCLASS_DICT;

// A new page is A4 cut to whole points.
constexpr PDFW_Box kDefaultMediaBox = {0, 0, 595, 841};

// Makes no check of its own: the object must be a page, or the cast gives a wrong record.
PDFW_PageAttr AttrOf(PDFW_Page page) {
  return static_cast<PDFW_PageAttr>(page->attr);
}

// Walks the tree downwards and counts the leaves, so a node with two pages and a child node of
// three gives 5. Kids of other classes add nothing, and a node without a Kids array counts 0.
PDFW_UINT GetPageCount(PDFW_Dict pages) {
  auto kids = static_cast<PDFW_Array>(PDFW_Dict_GetItem(pages, "Kids", PDFW_OCLASS_ARRAY));
  if (!kids)
    return 0;
  PDFW_UINT count = 0;
  for (PDFW_UINT i = 0; i < kids->list->count; ++i) {
    void* kid = PDFW_List_ItemAt(kids->list, i);
    // The class has to be read from the object itself, not from the proxy that stands for it among
    // the kids.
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
  // The stored Count is not kept up to date while pages are added or inserted; it is settled here,
  // just before writing. An existing number is changed in place.
  const auto count = static_cast<PDFW_INT32>(GetPageCount(obj));
  auto number = static_cast<PDFW_Number>(PDFW_Dict_GetItem(obj, "Count", PDFW_OCLASS_NUMBER));
  if (number) {
    PDFW_Number_SetValue(number, count);
    return PDFW_OK;
  }
  return PDFW_Dict_AddNumber(obj, "Count", count);
}

// Page sizes a viewer accepts, in points.
constexpr PDFW_REAL kMinPageSize = 3;
constexpr PDFW_REAL kMaxPageSize = 14400;
// Zoom factors and user units a viewer accepts.
constexpr PDFW_REAL kMaxZoom = 32;
constexpr double kMinZoom = 0.08;

// The null check matters for PDFW_Page_New, which sets this callback before the record exists.
// PDFW_GState_Free returns the next state to free, so the loop releases the whole stack. The
// content stream and the cached resource dictionaries are only pointed to by the record and are
// not freed here.
void Page_OnFree(PDFW_Dict obj) {
  auto attr = static_cast<PDFW_PageAttr>(obj->attr);
  if (!attr)
    return;
  for (PDFW_GState gstate = attr->gstate; gstate;)
    gstate = PDFW_GState_Free(obj->mmgr, gstate);
  PDFW_FreeMem(obj->mmgr, attr);
  obj->attr = nullptr;
}

// Every page's content ends balanced: an open path or text object is
// closed and every saved state restored, at the end of the last stream.
PDFW_STATUS Page_BeforeWrite(PDFW_Dict obj) {
  // Paths and text come first, because PDF allows no restore operator inside them. The loop then
  // pops states down to the bottom one, which has no predecessor; the first failure ends it and is
  // returned.
  PDFW_PageAttr attr = AttrOf(obj);
  PDFW_STATUS ret = PDFW_OK;
  // A clipping path not yet ended is a path still open.
  if (attr->gmode & (PDFW_GMODE_PATH_OBJECT | PDFW_GMODE_CLIPPING_PATH))
    ret = PDFW_Page_EndPath(obj);
  else if (attr->gmode & PDFW_GMODE_TEXT_OBJECT)
    ret = PDFW_Page_EndText(obj);
  while (ret == PDFW_OK && attr->gstate && attr->gstate->prev)
    ret = PDFW_Page_GRestore(obj);
  return ret;
}

bool IsInheritableKey(const char* key) {
  for (const char* name : {"Resources", "MediaBox", "CropBox", "Rotate"})
    if (PDFW_StrCmp(key, name) == 0)
      return true;
  return false;
}

PDFW_Dict ParentOf(PDFW_Dict dict) {
  return static_cast<PDFW_Dict>(PDFW_Dict_GetItem(dict, "Parent", PDFW_OCLASS_DICT));
}

// The resource name of `obj` in the sub-dictionary `key` of the page's
// resources: known objects keep their name, new ones get the next one.
const char* ResourceName(PDFW_Page page, PDFW_Dict* cache, const char* key, char prefix,
                         void* obj) {
  // The name comes from the cached sub-dictionary, either as the object's existing key or as a new
  // one. Resources are looked up through the ancestors as well, so a new entry may land in a
  // dictionary that belongs to a node above the page.
  if (!PDFW_Page_Validate(page) || !obj)
    return nullptr;
  if (!*cache) {
    auto resources = static_cast<PDFW_Dict>(
        PDFW_Page_GetInheritableItem(page, "Resources", PDFW_OCLASS_DICT));
    if (!resources)
      return nullptr;
    PDFW_Dict sub = static_cast<PDFW_Dict>(PDFW_Dict_GetItem(resources, key, PDFW_OCLASS_DICT));
    if (!sub) {
      sub = PDFW_Dict_New(page->mmgr);
      // The new sub-dictionary joins the resources before it is cached, so a failed add leaves the
      // cache empty and the next call tries again.
      if (!sub || PDFW_Dict_Add(resources, key, sub) != PDFW_OK)
        return nullptr;
    }
    *cache = sub;
  }
  if (const char* known = PDFW_Dict_GetKeyByObj(*cache, obj))
    return known;
  char name[PDFW_LIMIT_MAX_NAME_LEN + 1];
  name[0] = prefix;
  // Numbers follow the entry count: with two fonts present the third becomes F3. This gives fresh
  // names as long as entries are not removed.
  PDFW_IToA(name + 1, static_cast<PDFW_INT32>((*cache)->list->count + 1), name + sizeof(name) - 1);
  if (PDFW_Dict_Add(*cache, name, obj) != PDFW_OK)
    return nullptr;
  // The key is looked up again because the local buffer ends with this call and must not be
  // returned.
  return PDFW_Dict_GetKeyByObj(*cache, obj);
}

PDFW_Array MediaBoxOf(PDFW_Page page) {
  return static_cast<PDFW_Array>(PDFW_Page_GetInheritableItem(page, "MediaBox", PDFW_OCLASS_ARRAY));
}

// The index counts in the order left, bottom, right, top. The negated range test also refuses NaN.
// PDFW_Page_SetBoxValue only records its errors, so PDFW_CheckError is needed to pass them to the
// handler.
PDFW_STATUS SetSide(PDFW_Page page, PDFW_UINT index, PDFW_REAL value) {
  if (!PDFW_Page_Validate(page))
    return PDFW_ERR_INVALID_PAGE;
  if (!(value >= kMinPageSize && value <= kMaxPageSize))
    return PDFW_RaiseError(page->error, PDFW_ERR_PAGE_SIZE, 0);
  if (PDFW_Page_SetBoxValue(page, "MediaBox", index, value) != PDFW_OK)
    return PDFW_CheckError(page->error);
  return PDFW_OK;
}

// Zoom and user unit share their range; the float nearest to 0.08 lies
// just below it and is refused.
bool ZoomInRange(PDFW_REAL value) {
  return value <= kMaxZoom && static_cast<double>(value) >= kMinZoom;
}

PDFW_GState StateOf(PDFW_Page page) {
  return PDFW_Page_Validate(page) ? AttrOf(page)->gstate : nullptr;
}

// A field of the current graphics state, or its default for an invalid page.
template <typename T>
T Query(PDFW_Page page, T _PDFW_GState_Rec::*field, T fallback) {
  // An invalid page yields the fallback silently; the queries built on this raise no error.
  PDFW_GState g = StateOf(page);
  return g ? g->*field : fallback;
}

// A colour of the current state while its colour space is `cs`, else zeros.
template <typename T>
T ColourIn(PDFW_Page page, PDFW_ColorSpace _PDFW_GState_Rec::*space, PDFW_ColorSpace cs,
           T _PDFW_GState_Rec::*field) {
  PDFW_GState g = StateOf(page);
  return g && g->*space == cs ? g->*field : T{};
}

// Attaches an annotation to the page: "Annots" made on first use, "P" back.
PDFW_STATUS AddAnnotation(PDFW_Page page, PDFW_Annotation annot) {
  // A new array is hung on the page before it is filled, so the page holds it even if a later step
  // fails. The back link comes last and is set only for an annotation that is already in the
  // array.
  auto annots = static_cast<PDFW_Array>(PDFW_Dict_GetItem(page, "Annots", PDFW_OCLASS_ARRAY));
  if (!annots) {
    annots = PDFW_Array_New(page->mmgr);
    if (!annots)
      return PDFW_Error_GetCode(page->error);
    const PDFW_STATUS ret = PDFW_Dict_Add(page, "Annots", annots);
    if (ret != PDFW_OK)
      return ret;
  }
  const PDFW_STATUS ret = PDFW_Array_Add(annots, annot);
  if (ret != PDFW_OK)
    return ret;
  return PDFW_Dict_Add(annot, "P", page);
}

// The end of every page-bound constructor: a failure is reported through
// the handler and gives null.
template <typename Obj>
Obj Created(PDFW_Page page, Obj obj) {
  if (!obj)
    PDFW_CheckError(page->error);
  return obj;
}

PDFW_Annotation Attached(PDFW_Page page, PDFW_Annotation annot) {
  // A null from the constructor skips the attaching, and a failed attaching turns into null, so
  // both reach the one error report in Created.
  if (annot && AddAnnotation(page, annot) != PDFW_OK)
    annot = nullptr;
  return Created(page, annot);
}

// An encoder is optional: null passes, and only one that is given has to be valid.
bool EncoderAccepted(PDFW_Page page, PDFW_Encoder encoder) {
  if (!encoder || PDFW_Encoder_Validate(encoder))
    return true;
  PDFW_RaiseError(page->error, PDFW_ERR_INVALID_ENCODER, 0);
  return false;
}

PDFW_Annotation Markup(PDFW_Page page, PDFW_Rect rect, const char* text, PDFW_Encoder encoder,
                       PDFW_AnnotType type) {
  // The page has to be checked first, as EncoderAccepted reports through page->error.
  if (!PDFW_Page_Validate(page) || !EncoderAccepted(page, encoder))
    return nullptr;
  return Attached(page, PDFW_MarkupAnnot_New(page->mmgr, AttrOf(page)->xref, rect, text, encoder, type));
}

PDFW_STATUS AddResources(PDFW_Page page) {
  // Each container is attached as soon as it is made and filled afterwards, so a later failure
  // leaves it in the hands of the page. In the loop the first failure skips the remaining names
  // and is returned.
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

// A null parent makes a root. Otherwise the link to the parent is the last step, so that only a
// complete node enters the tree. The Count of 0 is a placeholder that Pages_BeforeWrite replaces.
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

// A kid can have one parent only, so an existing Parent entry is refused. Both links are made,
// upwards first, and the upward one is taken back if the array refuses the kid.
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
  // The record's parent pointer is what PDFW_Page_InsertBefore reads from its target. Child nodes
  // of the tree have the dictionary entry alone.
  if (kid->header.obj_class == kPageClass && kid->attr)
    AttrOf(kid)->parent = parent;
  return PDFW_OK;
}

PDFW_BOOL PDFW_Pages_Validate(PDFW_Pages pages) {
  return pages && pages->header.obj_class == kPagesClass;
}

// Puts the page among the kids of the target's own parent: with kids A and C and target C, a page
// B gives A, B, C. The page must not have a parent yet. Count needs no change here, because it is
// recomputed before writing.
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

// Until the page is handed to the table, a failure must free it here; afterwards the function just
// returns null and leaves the page to the table.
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
  // Zeroing is needed: Page_OnFree walks gstate until null even after a half-finished
  // construction, and ResourceName takes a null cache as not looked up yet.
  std::memset(attr, 0, sizeof(*attr));
  page->attr = attr;
  page->before_write_fn = Page_BeforeWrite;
  attr->gmode = PDFW_GMODE_PAGE_DESCRIPTION;
  attr->xref = xref;

  // The page goes before its content stream, so that it is written first.
  if (PDFW_Xref_Add(xref, page) != PDFW_OK)
    return nullptr;
  attr->gstate = PDFW_GState_New(mmgr, nullptr);
  if (!attr->gstate)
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

// A page without its private record counts as invalid, so callers can use AttrOf after this test
// without checking the record for null.
PDFW_BOOL PDFW_Page_Validate(PDFW_Page page) {
  return page && page->attr && page->header.obj_class == kPageClass;
}

// Replaces the whole filter value, so flags to be combined must come in one call. The page pointer
// itself must not be null.
void PDFW_Page_SetFilter(PDFW_Page page, PDFW_UINT filter) {
  PDFW_PageAttr attr = AttrOf(page);
  if (attr && attr->contents)
    attr->contents->filter = filter;
}

// `mode` is a mask: one matching bit is enough, so a caller can allow several modes at once. A
// null or invalid page returns its code without going through the handler, while a wrong mode is
// raised.
PDFW_STATUS PDFW_Page_CheckState(PDFW_Page page, PDFW_UINT mode) {
  if (!page)
    return PDFW_ERR_INVALID_OBJECT;
  if (!PDFW_Page_Validate(page))
    return PDFW_ERR_INVALID_PAGE;
  if (!(AttrOf(page)->gmode & mode))
    return PDFW_RaiseError(page->error, PDFW_ERR_GRAPHICS_MODE, 0);
  return PDFW_OK;
}

// The nearest dictionary that has the key decides, starting with the page. Its entry is then
// fetched by class, so an entry of the wrong class on the page is not replaced by a fitting one
// higher up. Keys that cannot be inherited set an error and give null.
void* PDFW_Page_GetInheritableItem(PDFW_Page page, const char* key, PDFW_UINT16 obj_class) {
  if (!IsInheritableKey(key)) {
    PDFW_SetError(page->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
    return nullptr;
  }
  for (PDFW_Dict dict = page; dict; dict = ParentOf(dict))
    if (PDFW_Dict_GetValue(dict, key))
      return PDFW_Dict_GetItem(dict, key, obj_class);
  return nullptr;
}

// The page is tested here as well as in ResourceName, because the address of the cache is taken
// from the record before that call.
const char* PDFW_Page_GetLocalFontName(PDFW_Page page, PDFW_Font font) {
  return PDFW_Page_Validate(page) ? ResourceName(page, &AttrOf(page)->fonts, "Font", 'F', font)
                                  : nullptr;
}

const char* PDFW_Page_GetXObjectName(PDFW_Page page, PDFW_XObject xobj) {
  return PDFW_Page_Validate(page)
             ? ResourceName(page, &AttrOf(page)->xobjects, "XObject", 'X', xobj)
             : nullptr;
}

const char* PDFW_Page_GetExtGStateName(PDFW_Page page, PDFW_ExtGState state) {
  return PDFW_Page_Validate(page)
             ? ResourceName(page, &AttrOf(page)->ext_gstates, "ExtGState", 'E', state)
             : nullptr;
}

// Size, rotation, zoom and user unit.

PDFW_Box PDFW_Page_GetMediaBox(PDFW_Page page) {
  // The array holds left, bottom, right, top, and the pointers follow that order whatever the
  // order of the struct's fields. A side that is not found as a real number is read as 0, and
  // errors recorded on the way are reported once at the end.
  PDFW_Box box = {0, 0, 0, 0};
  if (!PDFW_Page_Validate(page))
    return box;
  PDFW_Array array = MediaBoxOf(page);
  if (!array) {
    PDFW_RaiseError(page->error, PDFW_ERR_BOX_MISSING, 0);
    return box;
  }
  PDFW_REAL* sides[] = {&box.left, &box.bottom, &box.right, &box.top};
  for (PDFW_UINT i = 0; i < 4; ++i) {
    auto r = static_cast<PDFW_Real>(PDFW_Array_GetItem(array, i, PDFW_OCLASS_REAL));
    *sides[i] = r ? r->value : 0;
  }
  PDFW_CheckError(page->error);
  return box;
}

PDFW_REAL PDFW_Page_GetWidth(PDFW_Page page) {
  // The right edge serves as the width, which holds while the left edge is 0 as in a new page; the
  // height uses the top edge in the same way.
  return PDFW_Page_GetMediaBox(page).right;
}

PDFW_REAL PDFW_Page_GetHeight(PDFW_Page page) {
  return PDFW_Page_GetMediaBox(page).top;
}

PDFW_STATUS PDFW_Page_SetWidth(PDFW_Page page, PDFW_REAL value) {
  return SetSide(page, 2, value);
}

PDFW_STATUS PDFW_Page_SetHeight(PDFW_Page page, PDFW_REAL value) {
  return SetSide(page, 3, value);
}

PDFW_STATUS PDFW_Page_SetSize(PDFW_Page page, PDFW_PageSizes size, PDFW_PageDirection direction) {
  if (!PDFW_Page_Validate(page))
    return PDFW_ERR_INVALID_PAGE;
  if (size < 0 || size >= PDFW_PAGE_SIZE_EOF)
    return PDFW_RaiseError(page->error, PDFW_ERR_PAGE_SIZE, static_cast<PDFW_STATUS>(direction));
  const PDFW_PageSizeValue& v = PDFW_PREDEFINED_PAGE_SIZES[size];
  PDFW_STATUS ret;
  // The height is set first, and the width only if that worked. A4 in landscape thus gets a height
  // of 595.276 and a width of 841.89.
  if (direction == PDFW_PAGE_PORTRAIT) {
    ret = PDFW_Page_SetHeight(page, v.y);
    if (ret == PDFW_OK)
      ret = PDFW_Page_SetWidth(page, v.x);
  } else if (direction == PDFW_PAGE_LANDSCAPE) {
    ret = PDFW_Page_SetHeight(page, v.x);
    if (ret == PDFW_OK)
      ret = PDFW_Page_SetWidth(page, v.y);
  } else {
    ret = PDFW_RaiseError(page->error, PDFW_ERR_PAGE_DIRECTION, static_cast<PDFW_STATUS>(direction));
  }
  return ret;
}

// The name goes through the inheritable lookup, so of the page boxes only MediaBox and CropBox can
// be found. The number is changed in place, and if the box belongs to an ancestor the change
// applies there. Errors are only recorded; a caller who wants the handler has to call
// PDFW_CheckError, as SetSide does.
PDFW_STATUS PDFW_Page_SetBoxValue(PDFW_Page page, const char* name, PDFW_UINT index,
                                  PDFW_REAL value) {
  if (!PDFW_Page_Validate(page))
    return PDFW_ERR_INVALID_PAGE;
  auto array = static_cast<PDFW_Array>(PDFW_Page_GetInheritableItem(page, name, PDFW_OCLASS_ARRAY));
  if (!array)
    return PDFW_SetError(page->error, PDFW_ERR_BOX_MISSING, 0);
  // The lookup's own code gives way to the box's.
  auto r = static_cast<PDFW_Real>(PDFW_Array_GetItem(array, index, PDFW_OCLASS_REAL));
  if (!r)
    return PDFW_SetError(page->error, PDFW_ERR_BOX_ELEMENT, 0);
  r->value = value;
  return PDFW_OK;
}

PDFW_STATUS PDFW_Page_SetRotate(PDFW_Page page, PDFW_UINT16 angle) {
  if (!PDFW_Page_Validate(page))
    return PDFW_ERR_INVALID_PAGE;
  if (angle % 90 != 0)
    return PDFW_RaiseError(page->error, PDFW_ERR_ROTATE, angle);
  auto rotate = static_cast<PDFW_Number>(PDFW_Page_GetInheritableItem(page, "Rotate", PDFW_OCLASS_NUMBER));
  // A rotation found on the page or on an ancestor is changed where it stands; only without one
  // does the page get its own entry.
  if (rotate) {
    rotate->value = angle;
    return PDFW_OK;
  }
  return PDFW_Dict_AddNumber(page, "Rotate", angle);
}

PDFW_STATUS PDFW_Page_SetZoom(PDFW_Page page, PDFW_REAL zoom) {
  if (!PDFW_Page_Validate(page))
    return PDFW_ERR_INVALID_PAGE;
  if (!ZoomInRange(zoom))
    return PDFW_RaiseError(page->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  return PDFW_Dict_AddReal(page, "PZ", zoom);
}

// UserUnit gives the size of a page unit in 1/72 inch, so 2 doubles the measures on the page.
PDFW_STATUS PDFW_Page_UserUnit(PDFW_Page page, PDFW_REAL userUnit) {
  if (!PDFW_Page_Validate(page))
    return PDFW_ERR_INVALID_PAGE;
  if (!ZoomInRange(userUnit))
    return PDFW_RaiseError(page->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  return PDFW_Dict_AddReal(page, "UserUnit", userUnit);
}

// Queries of the current graphics state.

PDFW_Font PDFW_Page_GetCurrentFont(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::font, PDFW_Font{nullptr});
}

// The size counts only together with a font: without one the answer is 0, whatever the state
// holds.
PDFW_REAL PDFW_Page_GetCurrentFontSize(PDFW_Page page) {
  PDFW_GState g = StateOf(page);
  return g && g->font ? g->font_size : 0;
}

PDFW_TransMatrix PDFW_Page_GetTransMatrix(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::trans_matrix, PDFW_TransMatrix{1, 0, 0, 1, 0, 0});
}

// For an invalid page the fallback is PDF's starting value, here a width of 1, further down a
// miter limit of 10 and a horizontal scaling of 100.
PDFW_REAL PDFW_Page_GetLineWidth(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::line_width, PDFW_REAL{1});
}

PDFW_LineCap PDFW_Page_GetLineCap(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::line_cap, PDFW_BUTT_END);
}

PDFW_LineJoin PDFW_Page_GetLineJoin(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::line_join, PDFW_MITER_JOIN);
}

PDFW_REAL PDFW_Page_GetMiterLimit(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::miter_limit, PDFW_REAL{10});
}

PDFW_DashMode PDFW_Page_GetDash(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::dash_mode, PDFW_DashMode{});
}

PDFW_REAL PDFW_Page_GetFlat(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::flatness, PDFW_REAL{1});
}

PDFW_REAL PDFW_Page_GetWordSpace(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::word_space, PDFW_REAL{0});
}

PDFW_REAL PDFW_Page_GetCharSpace(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::char_space, PDFW_REAL{0});
}

PDFW_REAL PDFW_Page_GetHorizontalScalling(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::h_scalling, PDFW_REAL{100});
}

PDFW_REAL PDFW_Page_GetTextLeading(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::text_leading, PDFW_REAL{0});
}

PDFW_TextRenderingMode PDFW_Page_GetTextRenderingMode(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::rendering_mode, PDFW_FILL);
}

PDFW_REAL PDFW_Page_GetTextRise(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::text_rise, PDFW_REAL{0});
}

PDFW_REAL PDFW_Page_GetTextRaise(PDFW_Page page) {
  return PDFW_Page_GetTextRise(page);
}

// Zeros are also a real colour, black in RGB, so a caller must ask for the filling colour space to
// tell a black fill from a fill in another space.
PDFW_RGBColor PDFW_Page_GetRGBFill(PDFW_Page page) {
  return ColourIn(page, &_PDFW_GState_Rec::cs_fill, PDFW_CS_DEVICE_RGB, &_PDFW_GState_Rec::rgb_fill);
}

PDFW_RGBColor PDFW_Page_GetRGBStroke(PDFW_Page page) {
  return ColourIn(page, &_PDFW_GState_Rec::cs_stroke, PDFW_CS_DEVICE_RGB, &_PDFW_GState_Rec::rgb_stroke);
}

PDFW_CMYKColor PDFW_Page_GetCMYKFill(PDFW_Page page) {
  return ColourIn(page, &_PDFW_GState_Rec::cs_fill, PDFW_CS_DEVICE_CMYK, &_PDFW_GState_Rec::cmyk_fill);
}

PDFW_CMYKColor PDFW_Page_GetCMYKStroke(PDFW_Page page) {
  return ColourIn(page, &_PDFW_GState_Rec::cs_stroke, PDFW_CS_DEVICE_CMYK, &_PDFW_GState_Rec::cmyk_stroke);
}

PDFW_REAL PDFW_Page_GetGrayFill(PDFW_Page page) {
  return ColourIn(page, &_PDFW_GState_Rec::cs_fill, PDFW_CS_DEVICE_GRAY, &_PDFW_GState_Rec::gray_fill);
}

PDFW_REAL PDFW_Page_GetGrayStroke(PDFW_Page page) {
  return ColourIn(page, &_PDFW_GState_Rec::cs_stroke, PDFW_CS_DEVICE_GRAY, &_PDFW_GState_Rec::gray_stroke);
}

PDFW_ColorSpace PDFW_Page_GetFillingColorSpace(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::cs_fill, PDFW_CS_EOF);
}

PDFW_ColorSpace PDFW_Page_GetStrokingColorSpace(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::cs_stroke, PDFW_CS_EOF);
}

// The text matrix is kept in the page's record and not in the graphics state, so Query cannot
// fetch it.
PDFW_TransMatrix PDFW_Page_GetTextMatrix(PDFW_Page page) {
  return PDFW_Page_Validate(page) ? AttrOf(page)->text_matrix : PDFW_TransMatrix{1, 0, 0, 1, 0, 0};
}

PDFW_UINT PDFW_Page_GetGStateDepth(PDFW_Page page) {
  return Query(page, &_PDFW_GState_Rec::depth, PDFW_UINT32{0});
}

PDFW_UINT16 PDFW_Page_GetGMode(PDFW_Page page) {
  return PDFW_Page_Validate(page) ? AttrOf(page)->gmode : 0;
}

// The status is dropped, so an invalid page and a page without an open path both give (0, 0);
// PDFW_Page_GetCurrentPos2 tells them apart.
PDFW_Point PDFW_Page_GetCurrentPos(PDFW_Page page) {
  PDFW_Point pos = {0, 0};
  PDFW_Page_GetCurrentPos2(page, &pos);
  return pos;
}

PDFW_Point PDFW_Page_GetCurrentTextPos(PDFW_Page page) {
  PDFW_Point pos = {0, 0};
  PDFW_Page_GetCurrentTextPos2(page, &pos);
  return pos;
}

PDFW_STATUS PDFW_Page_GetCurrentPos2(PDFW_Page page, PDFW_Point* pos) {
  *pos = PDFW_Point{0, 0};
  // The result is zeroed before any test, so `pos` must not be null and holds a defined value on
  // each return. Outside a path the position stays (0, 0) and the status is still OK.
  if (!PDFW_Page_Validate(page))
    return PDFW_ERR_INVALID_PAGE;
  if (AttrOf(page)->gmode & PDFW_GMODE_PATH_OBJECT)
    *pos = AttrOf(page)->cur_pos;
  return PDFW_OK;
}

PDFW_STATUS PDFW_Page_GetCurrentTextPos2(PDFW_Page page, PDFW_Point* pos) {
  *pos = PDFW_Point{0, 0};
  if (!PDFW_Page_Validate(page))
    return PDFW_ERR_INVALID_PAGE;
  if (AttrOf(page)->gmode & PDFW_GMODE_TEXT_OBJECT)
    *pos = AttrOf(page)->text_pos;
  return PDFW_OK;
}

// Text measurement.

namespace {

// Spacing as it acts on the advance: vertical fonts move down against it.
PDFW_REAL Acting(PDFW_GState g, PDFW_REAL value) {
  return g->writing_mode == PDFW_WMODE_VERTICAL ? -value : value;
}

}  // namespace

// Glyph widths come in thousandths of the font size. A sum of 5000 at size 12, with one space at
// word spacing 3 and 10 characters at character spacing 0.5, gives 60 + 3 + 5 = 68 in horizontal
// lines. Without a font an error is raised and 0 returned.
PDFW_REAL PDFW_Page_TextWidth(PDFW_Page page, const char* text) {
  if (!PDFW_Page_Validate(page))
    return 0;
  PDFW_GState g = AttrOf(page)->gstate;
  if (!g->font) {
    PDFW_RaiseError(page->error, PDFW_ERR_NO_CURRENT_FONT, 0);
    return 0;
  }
  const auto len = static_cast<PDFW_UINT>(
      PDFW_Font_StrLen(g->font, text, static_cast<PDFW_INT>(PDFW_MAX_TEXT_LEN)));
  const PDFW_TextWidth tw = PDFW_Font_TextWidth(g->font, text, len);
  const PDFW_REAL width = tw.width * g->font_size / 1000 + tw.numspace * Acting(g, g->word_space) +
                          tw.numchars * Acting(g, g->char_space);
  PDFW_CheckError(page->error);
  return width;
}

// Fills records in the caller's array, which must have room for `max_lines`, and returns how many
// lines were measured; PDFW_Page_TextRect draws from them. 0 stands for empty text as well as for
// an invalid page, a null argument or a missing font.
PDFW_UINT PDFW_Page_MeasureTextLines(PDFW_Page page, const char* text, PDFW_REAL line_width,
                                     PDFW_UINT options, PDFW_TextLineWidth* width,
                                     PDFW_UINT max_lines) {
  if (!PDFW_Page_Validate(page) || !text || !width)
    return 0;
  PDFW_GState g = AttrOf(page)->gstate;
  if (!g->font) {
    PDFW_RaiseError(page->error, PDFW_ERR_NO_CURRENT_FONT, 0);
    return 0;
  }
  const auto len = static_cast<PDFW_UINT>(
      PDFW_Font_StrLen(g->font, text, static_cast<PDFW_INT>(PDFW_MAX_TEXT_LEN)));
  if (len == 0)
    return 0;
  return PDFW_Font_MeasureTextLines(g->font, text, len, line_width, g->font_size,
                                    Acting(g, g->char_space), Acting(g, g->word_space), options,
                                    width, max_lines);
}

PDFW_UINT PDFW_Page_MeasureText(PDFW_Page page, const char* text, PDFW_REAL width,
                                PDFW_UINT options, PDFW_REAL* real_width) {
  // A single record is enough, as only the first line is wanted. The result is in source bytes,
  // not characters, and `real_width` stays untouched when no line comes out.
  PDFW_TextLineWidth line{};
  if (PDFW_Page_MeasureTextLines(page, text, width, options, &line, 1) == 0)
    return 0;
  if (real_width)
    *real_width = line.width;
  return line.linebytes;
}

// Text-layout settings.

PDFW_STATUS PDFW_Page_SetJustifyRatio(PDFW_Page page, PDFW_REAL word_space, PDFW_REAL char_space,
                                      PDFW_REAL kashida) {
  if (!PDFW_Page_Validate(page))
    return PDFW_ERR_INVALID_PAGE;
  // The three numbers are weights for the free space of justified lines, and only their ratio
  // counts: 2, 1, 0 works like 4, 2, 0. With all three 0 the character gaps take everything. The
  // negated test refuses NaN too, and nothing is written to the stream.
  if (!(word_space >= 0 && char_space >= 0 && kashida >= 0))
    return PDFW_RaiseError(page->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  PDFW_GState g = AttrOf(page)->gstate;
  g->justify_word_space = word_space;
  g->justify_char_space = char_space;
  g->justify_kashida = kashida;
  return PDFW_OK;
}

PDFW_STATUS PDFW_Page_InterlinearAnnotationRatio(PDFW_Page page, PDFW_REAL ratio) {
  if (!PDFW_Page_Validate(page))
    return PDFW_ERR_INVALID_PAGE;
  if (!(ratio > 0))
    return PDFW_RaiseError(page->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  AttrOf(page)->gstate->ia_font_size_ratio = ratio;
  return PDFW_OK;
}

// Annotations and the other page-bound objects.

PDFW_Annotation PDFW_Page_CreateTextAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                          PDFW_Encoder encoder) {
  return Markup(page, rect, text, encoder, PDFW_ANNOT_TEXT_NOTES);
}

PDFW_Annotation PDFW_Page_CreateFreeTextAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                              PDFW_Encoder encoder) {
  return Markup(page, rect, text, encoder, PDFW_ANNOT_FREE_TEXT);
}

// The caller gives no rectangle, so the annotation starts with an empty one.
PDFW_Annotation PDFW_Page_CreateLineAnnot(PDFW_Page page, const char* text, PDFW_Encoder encoder) {
  return Markup(page, PDFW_Rect{0, 0, 0, 0}, text, encoder, PDFW_ANNOT_LINE);
}

PDFW_Annotation PDFW_Page_CreateCircleAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                            PDFW_Encoder encoder) {
  return Markup(page, rect, text, encoder, PDFW_ANNOT_CIRCLE);
}

PDFW_Annotation PDFW_Page_CreateSquareAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                            PDFW_Encoder encoder) {
  return Markup(page, rect, text, encoder, PDFW_ANNOT_SQUARE);
}

// `subType` is passed on as given; the four functions below fix it to one kind each.
PDFW_Annotation PDFW_Page_CreateTextMarkupAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                                PDFW_Encoder encoder, PDFW_AnnotType subType) {
  return Markup(page, rect, text, encoder, subType);
}

PDFW_Annotation PDFW_Page_CreateHighlightAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                               PDFW_Encoder encoder) {
  return PDFW_Page_CreateTextMarkupAnnot(page, rect, text, encoder, PDFW_ANNOT_HIGHTLIGHT);
}

PDFW_Annotation PDFW_Page_CreateSquigglyAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                              PDFW_Encoder encoder) {
  return PDFW_Page_CreateTextMarkupAnnot(page, rect, text, encoder, PDFW_ANNOT_SQUIGGLY);
}

PDFW_Annotation PDFW_Page_CreateUnderlineAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                               PDFW_Encoder encoder) {
  return PDFW_Page_CreateTextMarkupAnnot(page, rect, text, encoder, PDFW_ANNOT_UNDERLINE);
}

PDFW_Annotation PDFW_Page_CreateStrikeOutAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                               PDFW_Encoder encoder) {
  return PDFW_Page_CreateTextMarkupAnnot(page, rect, text, encoder, PDFW_ANNOT_STRIKE_OUT);
}

PDFW_Annotation PDFW_Page_CreateLinkAnnot(PDFW_Page page, PDFW_Rect rect, PDFW_Destination dst) {
  if (!PDFW_Page_Validate(page))
    return nullptr;
  // The destination is tested before anything is made, so a bad one gets its own error and no
  // annotation is created for it.
  if (!PDFW_Destination_Validate(dst)) {
    PDFW_RaiseError(page->error, PDFW_ERR_INVALID_DESTINATION, 0);
    return nullptr;
  }
  return Attached(page, PDFW_LinkAnnot_New(page->mmgr, AttrOf(page)->xref, rect, dst));
}

PDFW_Annotation PDFW_Page_CreateURILinkAnnot(PDFW_Page page, PDFW_Rect rect, const char* uri) {
  if (!PDFW_Page_Validate(page))
    return nullptr;
  // An empty address is refused before the annotation is built, with an error of its own.
  if (PDFW_StrLen(uri, PDFW_LIMIT_MAX_STRING_LEN) <= 0) {
    PDFW_RaiseError(page->error, PDFW_ERR_EMPTY_URI, 0);
    return nullptr;
  }
  return Attached(page, PDFW_URILinkAnnot_New(page->mmgr, AttrOf(page)->xref, rect, uri));
}

PDFW_Annotation PDFW_Page_CreatePopupAnnot(PDFW_Page page, PDFW_Rect rect,
                                           PDFW_Annotation parent) {
  if (!PDFW_Page_Validate(page))
    return nullptr;
  return Attached(page, PDFW_PopupAnnot_New(page->mmgr, AttrOf(page)->xref, rect, parent));
}

PDFW_Annotation PDFW_Page_CreateStampAnnot(PDFW_Page page, PDFW_Rect rect,
                                           PDFW_StampAnnotName name, const char* text,
                                           PDFW_Encoder encoder) {
  if (!PDFW_Page_Validate(page))
    return nullptr;
  return Attached(page,
                 PDFW_StampAnnot_New(page->mmgr, AttrOf(page)->xref, rect, name, text, encoder));
}

PDFW_Annotation PDFW_Page_CreateProjectionAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                                PDFW_Encoder encoder) {
  if (!PDFW_Page_Validate(page))
    return nullptr;
  return Attached(page,
                 PDFW_ProjectionAnnot_New(page->mmgr, AttrOf(page)->xref, rect, text, encoder));
}

PDFW_Annotation PDFW_Page_Create3DAnnot(PDFW_Page page, PDFW_Rect rect, PDFW_U3D u3d) {
  if (!PDFW_Page_Validate(page))
    return nullptr;
  return Attached(page, PDFW_3DAnnot_New(page->mmgr, AttrOf(page)->xref, rect, u3d));
}

PDFW_Destination PDFW_Page_CreateDestination(PDFW_Page page) {
  if (!PDFW_Page_Validate(page))
    return nullptr;
  // Created is used without Attached, as a destination is no annotation and has no place in
  // Annots. The caller links it where it is needed, for instance through
  // PDFW_Page_CreateLinkAnnot.
  return Created(page, PDFW_Destination_New(page->mmgr, page, AttrOf(page)->xref));
}

PDFW_Dict PDFW_Page_Create3DView(PDFW_Page page, PDFW_U3D u3d, PDFW_Annotation annot3d,
                                 const char* name) {
  (void)annot3d;
  if (!PDFW_Page_Validate(page))
    return nullptr;
  return Created(page, PDFW_3DView_New(page->mmgr, AttrOf(page)->xref, u3d, name));
}

PDFW_3DMeasure PDFW_Page_Create3DC3DMeasure(PDFW_Page page, PDFW_Point3D firstanchorpoint,
                                            PDFW_Point3D textanchorpoint) {
  if (!PDFW_Page_Validate(page))
    return nullptr;
  // The measure is returned without being entered in Annots; a null result has already been
  // reported by Created.
  return Created(page,
                 PDFW_3DC3DMeasure_New(page->mmgr, AttrOf(page)->xref, firstanchorpoint,
                                       textanchorpoint));
}

PDFW_3DMeasure PDFW_Page_CreatePD33DMeasure(PDFW_Page page, PDFW_Point3D annotationPlaneNormal,
                                            PDFW_Point3D firstAnchorPoint,
                                            PDFW_Point3D secondAnchorPoint,
                                            PDFW_Point3D leaderLinesDirection,
                                            PDFW_Point3D measurementValuePoint,
                                            PDFW_Point3D textYDirection, PDFW_REAL value,
                                            const char* unitsString) {
  if (!PDFW_Page_Validate(page))
    return nullptr;
  // Six arguments of the same type follow one another here, so a swapped pair would still compile;
  // the order has to match the constructor.
  return Created(page,
                 PDFW_PD33DMeasure_New(page->mmgr, AttrOf(page)->xref, annotationPlaneNormal,
                                       firstAnchorPoint, secondAnchorPoint, leaderLinesDirection,
                                       measurementValuePoint, textYDirection, value, unitsString));
}

PDFW_ExData PDFW_Page_Create3DAnnotExData(PDFW_Page page) {
  if (!PDFW_Page_Validate(page))
    return nullptr;
  // Only the memory manager and the table go in, so the new object gets no link to this page.
  return Created(page, PDFW_3DAnnotExData_New(page->mmgr, AttrOf(page)->xref));
}
