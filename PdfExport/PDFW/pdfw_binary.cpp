/*
 * Keeps a byte string as a PDF object and writes it in hexadecimal form between angle brackets.
 * Each object owns a private copy of its bytes, made when it is created or given a new value and
 * released with it. Pointer and length change together, so a length of zero goes with a null
 * value.
 */
#include "QV/PDFW/pdfw_objects.h"

#include "QV/PDFW/pdfw_encrypt.h"

#include <cstring>

PDFW_Binary PDFW_Binary_New(PDFW_MMgr mmgr, const PDFW_BYTE* value, PDFW_UINT len) {
  auto* obj = static_cast<PDFW_Binary>(PDFW_GetMem(mmgr, sizeof(_PDFW_Binary_Rec)));
  if (!obj)
    return nullptr;
  obj->header.obj_id = PDFW_OTYPE_NONE;
  obj->header.gen_no = 0;
  obj->header.obj_class = PDFW_OCLASS_BINARY;
  obj->mmgr = mmgr;
  obj->error = mmgr->error;
  // The setter frees the old value, so this must be null before the first call.
  obj->value = nullptr;
  obj->len = 0;
  if (PDFW_Binary_SetValue(obj, value, len) != PDFW_OK) {
    PDFW_FreeMem(mmgr, obj);
    return nullptr;
  }
  return obj;
}

PDFW_STATUS PDFW_Binary_SetValue(PDFW_Binary obj, const PDFW_BYTE* value, PDFW_UINT len) {
  if (len > PDFW_LIMIT_MAX_STRING_LEN)
    return PDFW_SetError(obj->error, PDFW_ERR_BINARY_TOO_LONG, 0);
  // The copy is made before the old value is freed, so a refused length or a failed allocation
  // leaves the object as it was.
  PDFW_BYTE* copy = nullptr;
  if (len > 0) {
    copy = static_cast<PDFW_BYTE*>(PDFW_GetMem(obj->mmgr, len));
    if (!copy)
      return PDFW_Error_GetCode(obj->error);
    std::memcpy(copy, value, len);
  }
  PDFW_FreeMem(obj->mmgr, obj->value);
  obj->value = copy;
  obj->len = len;
  return PDFW_OK;
}

PDFW_UINT PDFW_Binary_GetLen(PDFW_Binary obj) {
  return obj->len;
}

const PDFW_BYTE* PDFW_Binary_GetValue(PDFW_Binary obj) {
  return obj->value;
}

void PDFW_Binary_Free(PDFW_Binary obj) {
  if (!obj)
    return;
  PDFW_FreeMem(obj->mmgr, obj->value);
  obj->header.obj_class = 0;
  PDFW_FreeMem(obj->mmgr, obj);
}

PDFW_STATUS PDFW_Binary_Write(PDFW_Binary obj, PDFW_Stream stream, PDFW_Encrypt e) {
  if (obj->len == 0)
    return PDFW_Stream_WriteStr(stream, "<>");
  PDFW_STATUS ret = PDFW_Stream_WriteChar(stream, '<');
  if (ret != PDFW_OK)
    return ret;
  // The reset comes before the data, so this value does not carry on from whatever was encrypted
  // earlier.
  if (e)
    PDFW_Encrypt_Reset(e);
  ret = PDFW_Stream_WriteBinary(stream, obj->value, obj->len, e, nullptr);
  if (ret != PDFW_OK)
    return ret;
  return PDFW_Stream_WriteChar(stream, '>');
}
