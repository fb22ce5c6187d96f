// The memory manager of a document: every object of the library comes from it.
#pragma once

#include "QV/PDFW/pdfw_error.h"

// Declares a manager record that joins an allocate and a free function, an error object and a
// chain of pool nodes; PDFW_GetMem and PDFW_FreeMem both take it first.
typedef void* (*PDFW_Alloc_Func)(PDFW_UINT size);
typedef void (*PDFW_Free_Func)(void* aptr);

struct _PDFW_MPool_Node_Rec {
  PDFW_BYTE* buf;
  PDFW_UINT size;
  PDFW_UINT used_size;
  // Singly linked: a node gives no way back to its predecessor.
  _PDFW_MPool_Node_Rec* next_node;
};
typedef _PDFW_MPool_Node_Rec* PDFW_MPool_Node;

struct _PDFW_MMgr_Rec {
  PDFW_Error error;
  PDFW_Alloc_Func alloc_fn;
  PDFW_Free_Func free_fn;
  PDFW_MPool_Node mpool;
  PDFW_UINT buf_size;
};

PDFW_MMgr PDFW_MMgr_New(PDFW_Error error, PDFW_UINT buf_size, PDFW_Alloc_Func alloc_fn,
                        PDFW_Free_Func free_fn);
void PDFW_MMgr_Free(PDFW_MMgr mmgr);
void* PDFW_GetMem(PDFW_MMgr mmgr, PDFW_UINT size);
void PDFW_FreeMem(PDFW_MMgr mmgr, void* aptr);
