/*
 * Builds the bookmark tree of a document out of linked dictionaries. Root and items are made alike
 * and registered in the cross-reference table; a new item is joined to its parent and to the
 * former last sibling through First, Last, Next, Prev and Parent. Whether an item is open is kept
 * in a hidden number, and the "Count" entry is worked out from it by a callback set for the time
 * of writing, so adding items or changing the open state does not have to update any ancestor.
 */
#include "QV/PDFW/pdfw_outline.h"

#include "QV/PDFW/pdfw_destination.h"

namespace {

constexpr PDFW_UINT16 kOutlineClass = PDFW_OSUBCLASS_OUTLINE | PDFW_OCLASS_DICT;
// Kept in the outline, never written: whether its children are shown.
constexpr const char* kOpenedKey = "_OPENED";

// Follows one link; null for a null outline or a missing entry, which lets loops and getters run
// off the end of the tree.
PDFW_Outline Link(PDFW_Outline outline, const char* key) {
  if (!outline)
    return nullptr;
  return static_cast<PDFW_Outline>(PDFW_Dict_GetItem(outline, key, PDFW_OCLASS_DICT));
}

PDFW_STATUS AddOpened(PDFW_Outline outline, PDFW_BOOL opened) {
  PDFW_Number number = PDFW_Number_New(outline->mmgr, opened ? 1 : 0);
  if (!number)
    return PDFW_Error_GetCode(outline->error);
  // PDFW_Obj_Write skips objects with this bit, so the flag stays out of the file.
  number->header.obj_id |= PDFW_OTYPE_HIDDEN;
  return PDFW_Dict_Add(outline, kOpenedKey, number);
}

// The visible descendants: every child, and the children of opened ones.
PDFW_INT32 CountChild(PDFW_Outline outline) {
  PDFW_INT32 count = 0;
  // An open child with two children next to a closed one with three gives 1 + 2 + 1 = 4: the
  // closed child counts, its children do not.
  for (PDFW_Outline child = Link(outline, "First"); child; child = Link(child, "Next")) {
    ++count;
    if (PDFW_Outline_GetOpened(child))
      count += CountChild(child);
  }
  return count;
}

PDFW_STATUS BeforeWrite(PDFW_Dict obj) {
  const PDFW_INT32 count = CountChild(obj);
  auto number = static_cast<PDFW_Number>(PDFW_Dict_GetItem(obj, "Count", PDFW_OCLASS_NUMBER));
  if (count == 0) {
    // An entry left from an earlier write would be out of date once there are no children.
    if (number)
      PDFW_Dict_RemoveElement(obj, "Count");
    return PDFW_OK;
  }
  // The sign carries the state: a closed item with three visible descendants gets -3, an open one
  // 3.
  const PDFW_INT32 value = PDFW_Outline_GetOpened(obj) ? count : -count;
  if (number) {
    PDFW_Number_SetValue(number, value);
    return PDFW_OK;
  }
  return PDFW_Dict_AddNumber(obj, "Count", value);
}

PDFW_Outline NewOutline(PDFW_MMgr mmgr, PDFW_Xref xref) {
  PDFW_Outline outline = PDFW_Dict_New(mmgr);
  if (!outline)
    return nullptr;
  outline->header.obj_class |= PDFW_OSUBCLASS_OUTLINE;
  // Installed on root and items alike, so each dictionary brings its own "Count" up to date.
  outline->before_write_fn = BeforeWrite;
  if (PDFW_Xref_Add(xref, outline) != PDFW_OK)
    return nullptr;
  return outline;
}

PDFW_STATUS AppendChild(PDFW_Outline parent, PDFW_Outline item) {
  PDFW_STATUS ret = PDFW_OK;
  // The first child is also the last one; "First" is not changed again by later additions.
  if (!Link(parent, "First"))
    ret = PDFW_Dict_Add(parent, "First", item);
  // The former last child must be read before "Last" is replaced below. Adding B after A sets A's
  // Next to B, B's Prev to A and the parent's Last to B, while First stays A.
  PDFW_Outline last = Link(parent, "Last");
  if (ret == PDFW_OK && last) {
    ret = PDFW_Dict_Add(last, "Next", item);
    if (ret == PDFW_OK)
      ret = PDFW_Dict_Add(item, "Prev", last);
  }
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(parent, "Last", item);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(item, "Parent", parent);
  return ret;
}

}  // namespace

PDFW_Outline PDFW_OutlineRoot_New(PDFW_MMgr mmgr, PDFW_Xref xref) {
  PDFW_Outline root = NewOutline(mmgr, xref);
  if (!root)
    return nullptr;
  if (AddOpened(root, PDFW_TRUE) != PDFW_OK || PDFW_Dict_AddName(root, "Type", "Outlines") != PDFW_OK)
    return nullptr;
  return root;
}

PDFW_Outline PDFW_Outline_New(PDFW_MMgr mmgr, PDFW_Outline parent, const char* title,
                              PDFW_Encoder encoder, PDFW_Xref xref) {
  if (!mmgr || !parent || !xref)
    return nullptr;
  PDFW_Outline item = NewOutline(mmgr, xref);
  if (!item)
    return nullptr;
  // The item is joined to its parent as the final step, so a failure in the title or the other
  // entries leaves the parent's links untouched.
  if (PDFW_Dict_Add(item, "Title", PDFW_String_New(mmgr, title, encoder)) != PDFW_OK ||
      AddOpened(item, PDFW_TRUE) != PDFW_OK || PDFW_Dict_AddName(item, "Type", "Outlines") != PDFW_OK ||
      AppendChild(parent, item) != PDFW_OK)
    return nullptr;
  return item;
}

PDFW_Outline PDFW_Outline_GetFirst(PDFW_Outline outline) {
  return Link(outline, "First");
}

PDFW_Outline PDFW_Outline_GetLast(PDFW_Outline outline) {
  return Link(outline, "Last");
}

PDFW_Outline PDFW_Outline_GetPrev(PDFW_Outline outline) {
  return Link(outline, "Prev");
}

PDFW_Outline PDFW_Outline_GetNext(PDFW_Outline outline) {
  return Link(outline, "Next");
}

PDFW_Outline PDFW_Outline_GetParent(PDFW_Outline outline) {
  return Link(outline, "Parent");
}

PDFW_BOOL PDFW_Outline_GetOpened(PDFW_Outline outline) {
  if (!outline)
    return PDFW_FALSE;
  auto number = static_cast<PDFW_Number>(PDFW_Dict_GetItem(outline, kOpenedKey, PDFW_OCLASS_NUMBER));
  // A missing flag counts as closed, and so does a value of 0.
  return number && number->value ? PDFW_TRUE : PDFW_FALSE;
}

PDFW_STATUS PDFW_Outline_SetOpened(PDFW_Outline outline, PDFW_BOOL opened) {
  if (!PDFW_Outline_Validate(outline))
    return PDFW_ERR_INVALID_OUTLINE;
  auto number = static_cast<PDFW_Number>(PDFW_Dict_GetItem(outline, kOpenedKey, PDFW_OCLASS_NUMBER));
  // Changes the stored number in place, so its hidden bit is kept.
  if (number) {
    PDFW_Number_SetValue(number, opened ? 1 : 0);
    return PDFW_OK;
  }
  return AddOpened(outline, opened);
}

PDFW_STATUS PDFW_Outline_SetDestination(PDFW_Outline outline, PDFW_Destination dst) {
  if (!PDFW_Outline_Validate(outline))
    return PDFW_ERR_INVALID_OUTLINE;
  // The outline is known to be valid by now, so its error object can take the report; the check
  // before it can only return a code.
  if (!PDFW_Destination_Validate(dst))
    return PDFW_RaiseError(outline->error, PDFW_ERR_INVALID_DESTINATION, 0);
  if (PDFW_Dict_Add(outline, "Dest", dst) != PDFW_OK)
    return PDFW_CheckError(outline->error);
  return PDFW_OK;
}

PDFW_BOOL PDFW_Outline_Validate(PDFW_Outline outline) {
  // An exact match of the class word, which the root passes as well as the items.
  return outline && outline->header.obj_class == kOutlineClass;
}
