/*
 * Keeps the numbered objects of a PDF document and writes them out with their cross-reference
 * table and trailer. Sections form a chain through prev, newest first, and an object's number is
 * its section's start_offset plus its index in entries. Adding an object stores that number in its
 * header and hands the object to the section, which frees it with the chain. Writing needs a fixed
 * order: bodies record their byte offsets, sections then print those offsets and record their own
 * address, and the trailer prints the addresses.
 */
#include "QV/PDFW/pdfw_xref.h"

#include "QV/PDFW/pdfw_encrypt.h"
#include "QV/PDFW/pdfw_utils.h"

namespace {

// One cross-reference line: ten-digit offset, blank, five-digit generation,
// blank, type, CR LF.
constexpr PDFW_UINT kEntryLineLen = 20;

PDFW_XrefEntry EntryAt(PDFW_Xref xref, PDFW_UINT index) {
  return static_cast<PDFW_XrefEntry>(PDFW_List_ItemAt(xref->entries, index));
}

PDFW_STATUS TooLarge(PDFW_Xref xref) {
  return PDFW_SetError(xref->error, PDFW_ERR_OUTPUT_TOO_LARGE, 0);
}

PDFW_STATUS WriteObjectLine(PDFW_Stream stream, PDFW_UINT number, PDFW_UINT16 gen_no) {
  char buf[32];
  char* eptr = buf + sizeof(buf) - 1;
  char* p = PDFW_IToA(buf, static_cast<PDFW_INT32>(number), eptr);
  *p++ = ' ';
  p = PDFW_IToA(p, gen_no, eptr);
  PDFW_StrCpy(p, " obj\n", eptr);
  return PDFW_Stream_WriteStr(stream, buf);
}

// The parts add up to 10 + 1 + 5 + 1 + 1 + 2 = 20 bytes. PDF readers reach an entry by multiplying
// its index by 20, so no field may vary in width.
PDFW_STATUS WriteEntryLine(PDFW_Stream stream, PDFW_XrefEntry entry) {
  char buf[kEntryLineLen + 1];
  char* p = PDFW_IToA2(buf, entry->byte_offset, 11);
  *p++ = ' ';
  p = PDFW_IToA2(p, entry->gen_no, 6);
  *p++ = ' ';
  *p++ = entry->entry_typ;
  *p++ = '\r';
  *p++ = '\n';
  return PDFW_Stream_Write(stream, reinterpret_cast<PDFW_BYTE*>(buf), kEntryLineLen);
}

PDFW_STATUS WriteBody(PDFW_Xref xref, PDFW_Stream stream, PDFW_Encrypt e) {
  // Entry 0 of the section starting at 0 is the free entry made by PDFW_Xref_New and has no body.
  // Later sections start with a real object.
  const PDFW_UINT first = xref->start_offset == 0 ? 1 : 0;
  for (PDFW_UINT i = first; i < xref->entries->count; ++i) {
    PDFW_XrefEntry entry = EntryAt(xref, i);
    // An offset the entry line cannot hold would leave a corrupt table.
    if (stream->size > PDFW_LIMIT_MAX_OFFSET)
      return TooLarge(xref);
    // The offset has to be taken before the object line goes out, because the table must point at
    // the object number itself.
    entry->byte_offset = stream->size;
    const PDFW_UINT number = xref->start_offset + i;
    PDFW_STATUS ret = WriteObjectLine(stream, number, entry->gen_no);
    if (ret != PDFW_OK)
      return ret;
    // The key depends on object number and generation, so it is set up again before the value of
    // this object is written.
    if (e)
      PDFW_Encrypt_InitKey(e, number, entry->gen_no);
    ret = entry->obj ? PDFW_Obj_WriteValue(entry->obj, stream, e)
                     : PDFW_Stream_WriteStr(stream, "null");
    if (ret != PDFW_OK)
      return ret;
    ret = PDFW_Stream_WriteStr(stream, "\nendobj\n");
    if (ret != PDFW_OK)
      return ret;
  }
  return PDFW_OK;
}

PDFW_STATUS WriteSection(PDFW_Xref xref, PDFW_Stream stream) {
  if (stream->size > PDFW_LIMIT_MAX_OFFSET)
    return TooLarge(xref);
  // startxref and a newer section's Prev read this address, so it is recorded before the "xref"
  // keyword is written.
  xref->addr = stream->size;
  char buf[64];
  char* eptr = buf + sizeof(buf) - 1;
  char* p = PDFW_StrCpy(buf, "xref\n", eptr);
  p = PDFW_IToA(p, static_cast<PDFW_INT32>(xref->start_offset), eptr);
  *p++ = ' ';
  p = PDFW_IToA(p, static_cast<PDFW_INT32>(xref->entries->count), eptr);
  PDFW_StrCpy(p, "\n", eptr);
  PDFW_STATUS ret = PDFW_Stream_WriteStr(stream, buf);
  for (PDFW_UINT i = 0; i < xref->entries->count && ret == PDFW_OK; ++i)
    ret = WriteEntryLine(stream, EntryAt(xref, i));
  return ret;
}

PDFW_STATUS WriteTrailer(PDFW_Xref xref, PDFW_Stream stream) {
  // Size is one more than the highest object number: a section starting at 10 with 3 entries holds
  // 10 to 12 and gives 13.
  PDFW_STATUS ret = PDFW_Dict_AddNumber(
      xref->trailer, "Size", static_cast<PDFW_INT32>(xref->start_offset + xref->entries->count));
  if (ret != PDFW_OK)
    return ret;
  if (xref->prev) {
    ret = PDFW_Dict_AddNumber(xref->trailer, "Prev", static_cast<PDFW_INT32>(xref->prev->addr));
    if (ret != PDFW_OK)
      return ret;
  }
  ret = PDFW_Stream_WriteStr(stream, "trailer\n");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Write(xref->trailer, stream, nullptr);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteStr(stream, "\nstartxref\n");
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteUInt(stream, xref->addr);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteStr(stream, "\n%%EOF\n");
  return ret;
}

}  // namespace

PDFW_Xref PDFW_Xref_New(PDFW_MMgr mmgr, PDFW_UINT32 offset) {
  auto* xref = static_cast<PDFW_Xref>(PDFW_GetMem(mmgr, sizeof(_PDFW_Xref_Rec)));
  if (!xref)
    return nullptr;
  // PDFW_Xref_Free reads prev, entries and trailer, so they are set before a later step can fail
  // and call it.
  xref->mmgr = mmgr;
  xref->error = mmgr->error;
  xref->start_offset = offset;
  xref->addr = 0;
  xref->prev = nullptr;
  xref->trailer = nullptr;
  xref->entries = PDFW_List_New(mmgr, PDFW_DEFAULT_XREF_ENTRY_NUM);
  if (!xref->entries) {
    PDFW_FreeMem(mmgr, xref);
    return nullptr;
  }
  if (offset == 0) {
    auto entry = static_cast<PDFW_XrefEntry>(PDFW_GetMem(mmgr, sizeof(_PDFW_XrefEntry_Rec)));
    if (!entry || PDFW_List_Add(xref->entries, entry) != PDFW_OK) {
      // An entry that did not get into the list cannot be reached through the section, so it is
      // freed separately.
      PDFW_FreeMem(mmgr, entry);
      PDFW_Xref_Free(xref);
      return nullptr;
    }
    entry->entry_typ = PDFW_FREE_ENTRY;
    entry->byte_offset = 0;
    entry->gen_no = PDFW_MAX_GENERATION_NUM;
    entry->obj = nullptr;
  }
  xref->trailer = PDFW_Dict_New(mmgr);
  if (!xref->trailer) {
    PDFW_Xref_Free(xref);
    return nullptr;
  }
  return xref;
}

void PDFW_Xref_Free(PDFW_Xref xref) {
  while (xref) {
    // The link is read before the record holding it is freed. Freeing the newest section therefore
    // frees the older ones too.
    PDFW_Xref older = xref->prev;
    for (PDFW_UINT i = 0; i < xref->entries->count; ++i) {
      PDFW_XrefEntry entry = EntryAt(xref, i);
      PDFW_Obj_ForceFree(xref->mmgr, entry->obj);
      PDFW_FreeMem(xref->mmgr, entry);
    }
    PDFW_List_Free(xref->entries);
    PDFW_Dict_Free(xref->trailer);
    PDFW_FreeMem(xref->mmgr, xref);
    xref = older;
  }
}

PDFW_STATUS PDFW_Xref_Add(PDFW_Xref xref, void* obj) {
  if (!obj) {
    // An error already pending, for instance from the call that failed to make obj, is kept
    // instead of being replaced.
    if (PDFW_Error_GetCode(xref->error) == PDFW_OK)
      PDFW_SetError(xref->error, PDFW_ERR_INVALID_OBJECT, 0);
    return PDFW_ERR_INVALID_OBJECT;
  }
  // An object that already carries type bits is refused without being freed, since it may have an
  // owner. The later failures do free obj, so the caller must not use it after them.
  PDFW_Obj_Header* header = PDFW_ObjHeader(obj);
  if (header->obj_id & PDFW_OTYPE_ANY)
    return PDFW_SetError(xref->error, PDFW_ERR_INVALID_OBJECT, 0);
  if (xref->entries->count >= PDFW_LIMIT_MAX_XREF_ELEMENT) {
    PDFW_Obj_ForceFree(xref->mmgr, obj);
    return PDFW_SetError(xref->error, PDFW_ERR_XREF_FULL, 0);
  }
  auto entry = static_cast<PDFW_XrefEntry>(PDFW_GetMem(xref->mmgr, sizeof(_PDFW_XrefEntry_Rec)));
  if (!entry) {
    PDFW_Obj_ForceFree(xref->mmgr, obj);
    return PDFW_Error_GetCode(xref->error);
  }
  entry->entry_typ = PDFW_IN_USE_ENTRY;
  entry->byte_offset = 0;
  entry->gen_no = 0;
  entry->obj = obj;
  const PDFW_STATUS ret = PDFW_List_Add(xref->entries, entry);
  if (ret != PDFW_OK) {
    PDFW_FreeMem(xref->mmgr, entry);
    PDFW_Obj_ForceFree(xref->mmgr, obj);
    return ret;
  }
  // The count already includes the new entry, hence the minus one. In a fresh section starting at
  // 0 the first object makes the count 2 and gets number 1.
  header->obj_id = PDFW_OTYPE_INDIRECT | (xref->start_offset + xref->entries->count - 1);
  header->gen_no = 0;
  return PDFW_OK;
}

PDFW_XrefEntry PDFW_Xref_GetEntry(PDFW_Xref xref, PDFW_UINT index) {
  return EntryAt(xref, index);
}

PDFW_XrefEntry PDFW_Xref_GetEntryByObjectId(PDFW_Xref xref, PDFW_UINT obj_id) {
  for (PDFW_Xref section = xref; section; section = section->prev) {
    // The first comparison keeps the unsigned subtraction from wrapping. With a start of 10 and 3
    // entries, 12 gives index 2, while 13 moves on to the older section.
    if (obj_id >= section->start_offset &&
        obj_id - section->start_offset < section->entries->count)
      return EntryAt(section, obj_id - section->start_offset);
  }
  PDFW_SetError(xref->error, PDFW_ERR_OBJECT_NOT_FOUND, 0);
  return nullptr;
}

PDFW_STATUS PDFW_Xref_WriteToStream(PDFW_Xref xref, PDFW_Stream stream, PDFW_Encrypt e) {
  for (PDFW_Xref section = xref; section; section = section->prev) {
    const PDFW_STATUS ret = WriteBody(section, stream, e);
    if (ret != PDFW_OK)
      return ret;
  }
  // This loop must finish before WriteTrailer, which reads the addresses of both the newest
  // section and the one before it.
  for (PDFW_Xref section = xref; section; section = section->prev) {
    const PDFW_STATUS ret = WriteSection(section, stream);
    if (ret != PDFW_OK)
      return ret;
  }
  return WriteTrailer(xref, stream);
}
