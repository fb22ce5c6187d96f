/*
 * Builds and changes PDF destinations, arrays that hold a page, the name of a view and that view's
 * numbers, such as [page /XYZ left top zoom]. PDFW_Destination_New creates one with the Fit view
 * and enters it in the xref; the setters then rewrite the same array in place. A setter gets the
 * page back from element 0 and validates it, then SetView clears the array and adds page, name and
 * numbers again. The page has to be fetched before the clear, because the array is where the
 * destination keeps it.
 */
#include "QV/PDFW/pdfw_destination.h"

#include <initializer_list>

namespace {

// Compared with the whole class field, so a plain array without the subclass bit is refused.
constexpr PDFW_UINT16 kDestinationClass = PDFW_OSUBCLASS_DESTINATION | PDFW_OCLASS_ARRAY;

// Zoom factors a viewer accepts.
constexpr PDFW_REAL kMaxZoom = 32;
// A double on purpose: a float constant would equal a zoom of 0.08f and let it through.
constexpr double kMinZoom = 0.08;

// Indexed by PDFW_DestinationType, so the order must follow that enum.
const char* const kKindNames[] = {"XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"};

// The page may sit behind a proxy, which is unwrapped here. The cast proves nothing: callers first
// make sure there are two elements and then run PDFW_Page_Validate on the result.
PDFW_Page PageOf(PDFW_Destination dst) {
  void* element = PDFW_List_ItemAt(dst->list, 0);
  if (element && (PDFW_ObjHeader(element)->obj_class & PDFW_OCLASS_ANY) == PDFW_OCLASS_PROXY)
    element = static_cast<PDFW_Proxy>(element)->obj;
  return static_cast<PDFW_Page>(element);
}

// The page of a destination whose view may be set, or null with the status.
PDFW_Page CheckedPage(PDFW_Destination dst, PDFW_STATUS* status) {
  *status = PDFW_ERR_INVALID_DESTINATION;
  // Two elements, the page and the view name, are the least a destination has. Failing here only
  // returns the status, while a bad page is also recorded in the error object.
  if (!dst || dst->header.obj_class != kDestinationClass || dst->list->count < 2)
    return nullptr;
  PDFW_Page page = PageOf(dst);
  if (!PDFW_Page_Validate(page)) {
    PDFW_SetError(dst->error, PDFW_ERR_INVALID_PAGE, 0);
    return nullptr;
  }
  *status = PDFW_OK;
  return page;
}

// `values` must come in the order the view defines, as they are appended as given. After the first
// failure nothing more is added.
PDFW_STATUS SetView(PDFW_Destination dst, PDFW_Page page, PDFW_DestinationType kind,
                    std::initializer_list<PDFW_REAL> values) {
  // The page is held through a proxy: clearing the array leaves it alive.
  PDFW_Array_Clear(dst);
  PDFW_STATUS ret = PDFW_Array_Add(dst, page);
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddName(dst, kKindNames[kind]);
  for (PDFW_REAL v : values)
    if (ret == PDFW_OK)
      ret = PDFW_Array_AddReal(dst, v);
  if (ret != PDFW_OK)
    return PDFW_CheckError(dst->error);
  return PDFW_OK;
}

PDFW_STATUS Set(PDFW_Destination dst, PDFW_DestinationType kind,
                std::initializer_list<PDFW_REAL> values) {
  PDFW_STATUS status;
  PDFW_Page page = CheckedPage(dst, &status);
  if (!page)
    return status;
  return SetView(dst, page, kind, values);
}

}  // namespace

PDFW_Destination PDFW_Destination_New(PDFW_MMgr mmgr, PDFW_Page target, PDFW_Xref xref) {
  if (!PDFW_Page_Validate(target)) {
    PDFW_SetError(mmgr->error, PDFW_ERR_INVALID_PAGE, 0);
    return nullptr;
  }
  PDFW_Destination dst = PDFW_Array_New(mmgr);
  if (!dst)
    return nullptr;
  dst->header.obj_class |= PDFW_OSUBCLASS_DESTINATION;
  if (PDFW_Xref_Add(xref, dst) != PDFW_OK)
    return nullptr;
  if (PDFW_Array_Add(dst, target) != PDFW_OK)
    return nullptr;
  // Brings the array to two elements, the minimum that PDFW_Destination_Validate and the setters
  // accept.
  if (PDFW_Array_AddName(dst, kKindNames[PDFW_FIT]) != PDFW_OK)
    return nullptr;
  return dst;
}

// Makes the same tests as CheckedPage; it too records an error for an invalid page, but not for a
// null or foreign object.
PDFW_BOOL PDFW_Destination_Validate(PDFW_Destination dst) {
  if (!dst || dst->header.obj_class != kDestinationClass || dst->list->count < 2)
    return PDFW_FALSE;
  if (!PDFW_Page_Validate(PageOf(dst))) {
    PDFW_SetError(dst->error, PDFW_ERR_INVALID_PAGE, 0);
    return PDFW_FALSE;
  }
  return PDFW_TRUE;
}

// The tests are written as negated comparisons so that a NaN, for which every comparison is false,
// is refused too. A refusal comes before SetView, so the earlier view survives. A zoom of exactly
// 32 is accepted.
PDFW_STATUS PDFW_Destination_SetXYZ(PDFW_Destination dst, PDFW_REAL left, PDFW_REAL top,
                                    PDFW_REAL zoom) {
  PDFW_STATUS status;
  PDFW_Page page = CheckedPage(dst, &status);
  if (!page)
    return status;
  // The float nearest to 0.08 lies just below it and is refused.
  if (!(left >= 0) || !(top >= 0) || !(zoom <= kMaxZoom) ||
      !(static_cast<double>(zoom) >= kMinZoom))
    return PDFW_RaiseError(dst->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  return SetView(dst, page, PDFW_XYZ, {left, top, zoom});
}

PDFW_STATUS PDFW_Destination_SetFit(PDFW_Destination dst) {
  return Set(dst, PDFW_FIT, {});
}

PDFW_STATUS PDFW_Destination_SetFitH(PDFW_Destination dst, PDFW_REAL top) {
  return Set(dst, PDFW_FIT_H, {top});
}

PDFW_STATUS PDFW_Destination_SetFitV(PDFW_Destination dst, PDFW_REAL left) {
  return Set(dst, PDFW_FIT_V, {left});
}

// The numbers go out as left, bottom, right, top, the order of the FitR view, without a range
// check.
PDFW_STATUS PDFW_Destination_SetFitR(PDFW_Destination dst, PDFW_REAL left, PDFW_REAL bottom,
                                     PDFW_REAL right, PDFW_REAL top) {
  return Set(dst, PDFW_FIT_R, {left, bottom, right, top});
}

PDFW_STATUS PDFW_Destination_SetFitB(PDFW_Destination dst) {
  return Set(dst, PDFW_FIT_B, {});
}

PDFW_STATUS PDFW_Destination_SetFitBH(PDFW_Destination dst, PDFW_REAL top) {
  return Set(dst, PDFW_FIT_BH, {top});
}

PDFW_STATUS PDFW_Destination_SetFitBV(PDFW_Destination dst, PDFW_REAL left) {
  return Set(dst, PDFW_FIT_BV, {left});
}
