/*
 * Name objects keep their text in a fixed buffer inside the record, so creating one takes a single
 * allocation. Construction goes through the same checked setter as later changes, and writing
 * leaves the escaping to the stream.
 */
#include "QV/PDFW/pdfw_objects.h"

#include "QV/PDFW/pdfw_utils.h"

PDFW_Name PDFW_Name_New(PDFW_MMgr mmgr, const char* value) {
  auto* obj = static_cast<PDFW_Name>(PDFW_GetMem(mmgr, sizeof(_PDFW_Name_Rec)));
  if (!obj)
    return nullptr;
  obj->header.obj_id = PDFW_OTYPE_NONE;
  obj->header.gen_no = 0;
  obj->header.obj_class = PDFW_OCLASS_NAME;
  obj->error = mmgr->error;
  obj->value[0] = 0;
  // A name without a valid value is not handed out; the setter has already recorded why.
  if (PDFW_Name_SetValue(obj, value) != PDFW_OK) {
    PDFW_FreeMem(mmgr, obj);
    return nullptr;
  }
  return obj;
}

PDFW_STATUS PDFW_Name_SetValue(PDFW_Name obj, const char* value) {
  if (!value || !*value)
    return PDFW_SetError(obj->error, PDFW_ERR_NAME_EMPTY, 0);
  // Measuring up to one character past the limit is enough to tell a name that just fits from one
  // that is too long, without scanning the rest. A refused value leaves the former one in place.
  if (PDFW_StrLen(value, PDFW_LIMIT_MAX_NAME_LEN + 1) > static_cast<PDFW_INT>(PDFW_LIMIT_MAX_NAME_LEN))
    return PDFW_SetError(obj->error, PDFW_ERR_NAME_TOO_LONG, 0);
  PDFW_StrCpy(obj->value, value, obj->value + PDFW_LIMIT_MAX_NAME_LEN);
  return PDFW_OK;
}

const char* PDFW_Name_GetValue(PDFW_Name obj) {
  return obj->value;
}

PDFW_STATUS PDFW_Name_Write(PDFW_Name obj, PDFW_Stream stream) {
  return PDFW_Stream_WriteEscapeName(stream, obj->value);
}
