// The cross-reference table: it owns every indirect object, numbers them in
// the order they are registered and writes the body, the cross-reference
// section and the trailer of a file.
#pragma once

#include "QV/PDFW/pdfw_objects.h"

struct _PDFW_XrefEntry_Rec {
  char entry_typ;  // 'f' free, 'n' in use
  PDFW_UINT byte_offset;
  PDFW_UINT16 gen_no;
  void* obj;
};

struct _PDFW_Xref_Rec {
  PDFW_MMgr mmgr;
  PDFW_Error error;
  PDFW_UINT32 start_offset;
  PDFW_List entries;
  PDFW_UINT addr;  // offset of the section's "xref" keyword, set while writing
  PDFW_Xref prev;
  PDFW_Dict trailer;
};

inline constexpr char PDFW_FREE_ENTRY = 'f';
inline constexpr char PDFW_IN_USE_ENTRY = 'n';
inline constexpr PDFW_UINT16 PDFW_MAX_GENERATION_NUM = 65535;

PDFW_Xref PDFW_Xref_New(PDFW_MMgr mmgr, PDFW_UINT32 offset);
void PDFW_Xref_Free(PDFW_Xref xref);
PDFW_STATUS PDFW_Xref_Add(PDFW_Xref xref, void* obj);
PDFW_XrefEntry PDFW_Xref_GetEntry(PDFW_Xref xref, PDFW_UINT index);
PDFW_XrefEntry PDFW_Xref_GetEntryByObjectId(PDFW_Xref xref, PDFW_UINT obj_id);
PDFW_STATUS PDFW_Xref_WriteToStream(PDFW_Xref xref, PDFW_Stream stream, PDFW_Encrypt e);
