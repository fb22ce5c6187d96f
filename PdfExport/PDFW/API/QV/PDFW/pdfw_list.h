// An ordered list of untyped pointers growing in blocks. A list owns only its
// item array, never the items.
#pragma once

#include "QV/PDFW/pdfw_mmgr.h"

struct _PDFW_List_Rec {
  PDFW_MMgr mmgr;
  PDFW_Error error;
  PDFW_UINT block_siz;
  PDFW_UINT items_per_block;
  PDFW_UINT count;
  void** obj;
};

PDFW_List PDFW_List_New(PDFW_MMgr mmgr, PDFW_UINT items_per_block);
void PDFW_List_Free(PDFW_List list);
PDFW_STATUS PDFW_List_Add(PDFW_List list, void* item);
PDFW_STATUS PDFW_List_Insert(PDFW_List list, void* target, void* item);
PDFW_INT32 PDFW_List_Find(PDFW_List list, void* item);
PDFW_STATUS PDFW_List_Remove(PDFW_List list, void* item);
void* PDFW_List_RemoveByIndex(PDFW_List list, PDFW_UINT index);
void* PDFW_List_ItemAt(PDFW_List list, PDFW_UINT index);
void PDFW_List_Clear(PDFW_List list);
