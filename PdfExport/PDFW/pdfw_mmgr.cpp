#include "QV/PDFW/pdfw_mmgr.h"

#include <cstddef>
#include <cstdlib>

namespace {

// Pool blocks hand out memory by pointer bumps; every piece starts on this
// boundary so that the records placed in it are properly aligned.
constexpr PDFW_UINT kPoolAlign = alignof(std::max_align_t);

constexpr PDFW_UINT kNodeHeader =
    (sizeof(_PDFW_MPool_Node_Rec) + kPoolAlign - 1) / kPoolAlign * kPoolAlign;

void* InternalGetMem(PDFW_UINT size) {
  return std::malloc(size ? size : 1);
}

void InternalFreeMem(void* aptr) {
  std::free(aptr);
}

// Rounds up to the pool alignment; false when that overflows.
bool RoundUp(PDFW_UINT size, PDFW_UINT* rounded) {
  if (size > 0xFFFFFFFFu - (kPoolAlign - 1))
    return false;
  *rounded = (size + kPoolAlign - 1) / kPoolAlign * kPoolAlign;
  return true;
}

PDFW_MPool_Node NewNode(PDFW_MMgr mmgr, PDFW_UINT size) {
  if (size > 0xFFFFFFFFu - kNodeHeader)
    return nullptr;
  auto* node = static_cast<PDFW_MPool_Node>(mmgr->alloc_fn(kNodeHeader + size));
  if (!node)
    return nullptr;
  node->buf = reinterpret_cast<PDFW_BYTE*>(node) + kNodeHeader;
  node->size = size;
  node->used_size = 0;
  node->next_node = nullptr;
  return node;
}

}  // namespace

PDFW_MMgr PDFW_MMgr_New(PDFW_Error error, PDFW_UINT buf_size, PDFW_Alloc_Func alloc_fn,
                        PDFW_Free_Func free_fn) {
  // The record is allocated and released with the same pair of functions: a
  // lone allocation function without its release function is not used at all.
  const bool own_pair = alloc_fn && free_fn;
  PDFW_Alloc_Func use_alloc = own_pair ? alloc_fn : InternalGetMem;
  PDFW_Free_Func use_free = own_pair ? free_fn : InternalFreeMem;

  auto* mmgr = static_cast<PDFW_MMgr>(use_alloc(sizeof(_PDFW_MMgr_Rec)));
  if (!mmgr) {
    PDFW_SetError(error, PDFW_ERR_NO_MEMORY, 0);
    return nullptr;
  }
  mmgr->error = error;
  mmgr->alloc_fn = use_alloc;
  mmgr->free_fn = use_free;
  mmgr->mpool = nullptr;
  mmgr->buf_size = 0;

  if (buf_size) {
    PDFW_UINT rounded = 0;
    PDFW_MPool_Node node = RoundUp(buf_size, &rounded) ? NewNode(mmgr, rounded) : nullptr;
    if (!node) {
      PDFW_SetError(error, PDFW_ERR_NO_MEMORY, 0);
      use_free(mmgr);
      return nullptr;
    }
    mmgr->mpool = node;
    mmgr->buf_size = rounded;
  }
  return mmgr;
}

void PDFW_MMgr_Free(PDFW_MMgr mmgr) {
  if (!mmgr)
    return;
  PDFW_MPool_Node node = mmgr->mpool;
  while (node) {
    PDFW_MPool_Node older = node->next_node;
    mmgr->free_fn(node);
    node = older;
  }
  mmgr->free_fn(mmgr);
}

void* PDFW_GetMem(PDFW_MMgr mmgr, PDFW_UINT size) {
  if (!mmgr)
    return nullptr;
  if (!mmgr->mpool) {
    void* ptr = mmgr->alloc_fn(size);
    if (!ptr)
      PDFW_SetError(mmgr->error, PDFW_ERR_NO_MEMORY, 0);
    return ptr;
  }

  PDFW_UINT need = 0;
  if (!RoundUp(size, &need)) {
    PDFW_SetError(mmgr->error, PDFW_ERR_NO_MEMORY, 0);
    return nullptr;
  }
  PDFW_MPool_Node head = mmgr->mpool;
  if (head->size - head->used_size >= need) {
    PDFW_BYTE* ptr = head->buf + head->used_size;
    head->used_size += need;
    return ptr;
  }
  // Older blocks are not revisited: their free tails stay unused.
  PDFW_MPool_Node node = NewNode(mmgr, need > mmgr->buf_size ? need : mmgr->buf_size);
  if (!node) {
    PDFW_SetError(mmgr->error, PDFW_ERR_NO_MEMORY, 0);
    return nullptr;
  }
  node->next_node = head;
  mmgr->mpool = node;
  node->used_size = need;
  return node->buf;
}

void PDFW_FreeMem(PDFW_MMgr mmgr, void* aptr) {
  if (!mmgr || !aptr)
    return;
  // Pool memory lives until the manager is released.
  if (mmgr->mpool)
    return;
  mmgr->free_fn(aptr);
}
