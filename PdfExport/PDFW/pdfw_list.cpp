/*
 * A growable array of untyped pointers whose memory comes from a memory manager. The list stores
 * the pointers but does not own what they point to: removing, clearing and freeing leave the items
 * alone. Adding grows the array by a fixed step when it is full, inserting builds on adding, and
 * removing by value builds on the search. Order is kept throughout.
 */
#include "QV/PDFW/pdfw_list.h"

#include "QV/PDFW/pdfw_consts.h"

#include <cstring>

namespace {

// Grows the item array by one step; the list is unchanged on failure.
PDFW_STATUS Resize(PDFW_List list) {
  const PDFW_UINT step = list->items_per_block;
  // Keeps the byte count within 32 bits: with 8-byte pointers the array stops at 536870911
  // entries.
  if (list->block_siz > 0xFFFFFFFFu / sizeof(void*) - step)
    return PDFW_SetError(list->error, PDFW_ERR_NO_MEMORY, 0);
  const PDFW_UINT new_size = list->block_siz + step;
  auto** items = static_cast<void**>(PDFW_GetMem(list->mmgr, new_size * sizeof(void*)));
  if (!items)
    return PDFW_Error_GetCode(list->error);
  // The old array is released only after its items are copied. With a pooled manager that release
  // does nothing, so outgrown arrays stay in the pool until the manager goes.
  if (list->obj) {
    std::memcpy(items, list->obj, list->count * sizeof(void*));
    PDFW_FreeMem(list->mmgr, list->obj);
  }
  list->obj = items;
  list->block_siz = new_size;
  return PDFW_OK;
}

}  // namespace

PDFW_List PDFW_List_New(PDFW_MMgr mmgr, PDFW_UINT items_per_block) {
  if (!mmgr)
    return nullptr;
  auto* list = static_cast<PDFW_List>(PDFW_GetMem(mmgr, sizeof(_PDFW_List_Rec)));
  if (!list)
    return nullptr;
  list->mmgr = mmgr;
  list->error = mmgr->error;
  list->block_siz = 0;
  // A step of 0 would never make room, so it is replaced by the default.
  list->items_per_block = items_per_block ? items_per_block : PDFW_DEF_ITEMS_PER_BLOCK;
  list->count = 0;
  // No array is allocated yet; the first PDFW_List_Add finds count and block_siz both 0 and calls
  // Resize.
  list->obj = nullptr;
  return list;
}

void PDFW_List_Free(PDFW_List list) {
  if (!list)
    return;
  PDFW_List_Clear(list);
  PDFW_FreeMem(list->mmgr, list);
}

PDFW_STATUS PDFW_List_Add(PDFW_List list, void* item) {
  if (list->count >= list->block_siz) {
    PDFW_STATUS ret = Resize(list);
    if (ret != PDFW_OK)
      return ret;
  }
  list->obj[list->count++] = item;
  return PDFW_OK;
}

PDFW_STATUS PDFW_List_Insert(PDFW_List list, void* target, void* item) {
  // Inserts before the first occurrence of target. Finding it also proves that the list is not
  // empty, which the count - 1 below needs.
  PDFW_INT32 target_idx = PDFW_List_Find(list, target);
  if (target_idx < 0)
    return PDFW_ERR_ITEM_NOT_FOUND;
  // Appending the last item again makes room (and grows the array if needed).
  PDFW_STATUS ret = PDFW_List_Add(list, list->obj[list->count - 1]);
  if (ret != PDFW_OK)
    return ret;
  // Shifts from the end down, so nothing is overwritten before it is moved. Inserting X before B
  // in A B C: the append gives A B C C, the loop A B B C, the store A X B C.
  for (PDFW_UINT i = list->count - 2; i > static_cast<PDFW_UINT>(target_idx); --i)
    list->obj[i] = list->obj[i - 1];
  list->obj[target_idx] = item;
  return PDFW_OK;
}

PDFW_INT32 PDFW_List_Find(PDFW_List list, void* item) {
  // Compares addresses, not contents, and returns the first match when a pointer is stored twice.
  for (PDFW_UINT i = 0; i < list->count; ++i)
    if (list->obj[i] == item)
      return static_cast<PDFW_INT32>(i);
  return -1;
}

PDFW_STATUS PDFW_List_Remove(PDFW_List list, void* item) {
  PDFW_INT32 idx = PDFW_List_Find(list, item);
  if (idx < 0)
    return PDFW_ERR_ITEM_NOT_FOUND;
  PDFW_List_RemoveByIndex(list, static_cast<PDFW_UINT>(idx));
  return PDFW_OK;
}

void* PDFW_List_RemoveByIndex(PDFW_List list, PDFW_UINT index) {
  if (index >= list->count)
    return nullptr;
  void* item = list->obj[index];
  // Closes the gap and keeps the order; the capacity is not reduced.
  for (PDFW_UINT i = index; i + 1 < list->count; ++i)
    list->obj[i] = list->obj[i + 1];
  --list->count;
  return item;
}

void* PDFW_List_ItemAt(PDFW_List list, PDFW_UINT index) {
  return index < list->count ? list->obj[index] : nullptr;
}

void PDFW_List_Clear(PDFW_List list) {
  if (list->obj)
    PDFW_FreeMem(list->mmgr, list->obj);
  // All three fields are reset together, so the list can be filled again after clearing.
  list->obj = nullptr;
  list->count = 0;
  list->block_siz = 0;
}
