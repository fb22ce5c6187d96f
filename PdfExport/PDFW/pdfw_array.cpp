/*
 * Builds, edits and writes PDF arrays held as a list of member objects. Add and Insert share one
 * path: the object is checked, turned into a member, put in the list and then adopted. Once the
 * check has passed, a failure at a later step hands the object to PDFW_Obj_Free or
 * PDFW_Obj_DropMember, so the caller must not free it again. A listed element may be a proxy;
 * lookups see through it to the object behind, while clearing and writing work on the listed
 * element itself.
 */
#include "QV/PDFW/pdfw_objects.h"

#include "pdfw_objects_internal.h"

namespace {

void* Target(void* element) {
  // The mask drops class bits outside PDFW_OCLASS_ANY, so a proxy that carries extra bits is still
  // unwrapped. One level is removed.
  if ((PDFW_ObjHeader(element)->obj_class & PDFW_OCLASS_ANY) == PDFW_OCLASS_PROXY)
    return static_cast<PDFW_Proxy>(element)->obj;
  return element;
}

}  // namespace

PDFW_Array PDFW_Array_New(PDFW_MMgr mmgr) {
  auto* array = static_cast<PDFW_Array>(PDFW_GetMem(mmgr, sizeof(_PDFW_Array_Rec)));
  if (!array)
    return nullptr;
  array->header.obj_id = PDFW_OTYPE_NONE;
  array->header.gen_no = 0;
  array->header.obj_class = PDFW_OCLASS_ARRAY;
  array->mmgr = mmgr;
  array->error = mmgr->error;
  array->list = PDFW_List_New(mmgr, PDFW_DEF_ITEMS_PER_BLOCK);
  if (!array->list) {
    PDFW_FreeMem(mmgr, array);
    return nullptr;
  }
  return array;
}

// Element order is left, bottom, right, top: a box with left 0, bottom 0, right 200 and top 100
// becomes 0 0 200 100. If a value can't be added, the array is freed along with the values already
// in it.
PDFW_Array PDFW_Box_Array_New(PDFW_MMgr mmgr, PDFW_Box box) {
  PDFW_Array array = PDFW_Array_New(mmgr);
  if (!array)
    return nullptr;
  const PDFW_REAL values[] = {box.left, box.bottom, box.right, box.top};
  for (PDFW_REAL v : values)
    if (PDFW_Array_AddReal(array, v) != PDFW_OK) {
      PDFW_Array_Free(array);
      return nullptr;
    }
  return array;
}

PDFW_STATUS PDFW_Array_Add(PDFW_Array array, void* obj) {
  PDFW_STATUS ret = PDFW_Obj_CheckMember(array->error, obj);
  if (ret != PDFW_OK)
    return ret;
  // Tested before a member is made, so on a full array there is just obj to release.
  if (array->list->count >= PDFW_LIMIT_MAX_ARRAY) {
    PDFW_Obj_Free(array->mmgr, obj);
    return PDFW_SetError(array->error, PDFW_ERR_ARRAY_FULL, 0);
  }
  void* member = PDFW_Obj_MakeMember(array->mmgr, obj);
  if (!member) {
    PDFW_Obj_Free(array->mmgr, obj);
    return PDFW_Error_GetCode(array->error);
  }
  ret = PDFW_List_Add(array->list, member);
  if (ret != PDFW_OK) {
    PDFW_Obj_DropMember(array->mmgr, obj, member);
    return ret;
  }
  PDFW_Obj_AdoptMember(member);
  return PDFW_OK;
}

PDFW_STATUS PDFW_Array_Insert(PDFW_Array array, void* target, void* obj) {
  PDFW_STATUS ret = PDFW_Obj_CheckMember(array->error, obj);
  if (ret != PDFW_OK)
    return ret;
  void* slot = nullptr;
  // The target may be given as the listed element or as the object behind a proxy. The list call
  // gets the listed element, so that is what slot keeps; the first match ends the search.
  for (PDFW_UINT i = 0; i < array->list->count && !slot; ++i) {
    void* element = PDFW_List_ItemAt(array->list, i);
    if (element == target || Target(element) == target)
      slot = element;
  }
  if (!slot) {
    PDFW_Obj_Free(array->mmgr, obj);
    return PDFW_ERR_ITEM_NOT_FOUND;
  }
  if (array->list->count >= PDFW_LIMIT_MAX_ARRAY) {
    PDFW_Obj_Free(array->mmgr, obj);
    return PDFW_SetError(array->error, PDFW_ERR_ARRAY_FULL, 0);
  }
  void* member = PDFW_Obj_MakeMember(array->mmgr, obj);
  if (!member) {
    PDFW_Obj_Free(array->mmgr, obj);
    return PDFW_Error_GetCode(array->error);
  }
  ret = PDFW_List_Insert(array->list, slot, member);
  if (ret != PDFW_OK) {
    PDFW_Obj_DropMember(array->mmgr, obj, member);
    return ret;
  }
  PDFW_Obj_AdoptMember(member);
  return PDFW_OK;
}

PDFW_STATUS PDFW_Array_AddNumber(PDFW_Array array, PDFW_INT32 value) {
  return PDFW_Array_Add(array, PDFW_Number_New(array->mmgr, value));
}

PDFW_STATUS PDFW_Array_AddReal(PDFW_Array array, PDFW_REAL value) {
  return PDFW_Array_Add(array, PDFW_Real_New(array->mmgr, value));
}

PDFW_STATUS PDFW_Array_AddName(PDFW_Array array, const char* value) {
  return PDFW_Array_Add(array, PDFW_Name_New(array->mmgr, value));
}

// Compares obj_class with the masked class of the unwrapped object, so a value with bits outside
// PDFW_OCLASS_ANY can't match. A missing item and a wrong class both give null but set different
// errors.
void* PDFW_Array_GetItem(PDFW_Array array, PDFW_UINT index, PDFW_UINT16 obj_class) {
  void* element = PDFW_List_ItemAt(array->list, index);
  if (!element) {
    PDFW_SetError(array->error, PDFW_ERR_ARRAY_ITEM_NOT_FOUND, 0);
    return nullptr;
  }
  void* obj = Target(element);
  if ((PDFW_ObjHeader(obj)->obj_class & PDFW_OCLASS_ANY) != obj_class) {
    PDFW_SetError(array->error, PDFW_ERR_ARRAY_ITEM_CLASS, 0);
    return nullptr;
  }
  return obj;
}

PDFW_UINT PDFW_Array_Items(PDFW_Array array) {
  return array->list->count;
}

void PDFW_Array_Clear(PDFW_Array array) {
  if (!array)
    return;
  for (PDFW_UINT i = 0; i < array->list->count; ++i)
    PDFW_Obj_Free(array->mmgr, PDFW_List_ItemAt(array->list, i));
  PDFW_List_Clear(array->list);
}

void PDFW_Array_Free(PDFW_Array array) {
  if (!array)
    return;
  // Members go first, while the list and memory manager can still be reached through the record.
  PDFW_Array_Clear(array);
  PDFW_List_Free(array->list);
  array->header.obj_class = 0;
  PDFW_FreeMem(array->mmgr, array);
}

// A space follows each element, so an empty array gives "[ ]". The first failed write ends the
// output and its status is returned.
PDFW_STATUS PDFW_Array_Write(PDFW_Array array, PDFW_Stream stream, PDFW_Encrypt e) {
  PDFW_STATUS ret = PDFW_Stream_WriteStr(stream, "[ ");
  for (PDFW_UINT i = 0; i < array->list->count && ret == PDFW_OK; ++i) {
    ret = PDFW_Obj_Write(PDFW_List_ItemAt(array->list, i), stream, e);
    if (ret == PDFW_OK)
      ret = PDFW_Stream_WriteChar(stream, ' ');
  }
  if (ret != PDFW_OK)
    return ret;
  return PDFW_Stream_WriteChar(stream, ']');
}
