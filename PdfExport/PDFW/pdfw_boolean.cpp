/*
 * Makes boolean objects and writes them as the PDF keywords true and false. A nonzero value counts
 * as true, and the record owns no further memory.
 */
#include "QV/PDFW/pdfw_objects.h"

PDFW_Boolean PDFW_Boolean_New(PDFW_MMgr mmgr, PDFW_BOOL value) {
  auto* obj = static_cast<PDFW_Boolean>(PDFW_GetMem(mmgr, sizeof(_PDFW_Boolean_Rec)));
  if (!obj)
    return nullptr;
  obj->header.obj_id = PDFW_OTYPE_NONE;
  obj->header.gen_no = 0;
  obj->header.obj_class = PDFW_OCLASS_BOOLEAN;
  obj->value = value;
  return obj;
}

PDFW_STATUS PDFW_Boolean_Write(PDFW_Boolean obj, PDFW_Stream stream) {
  return PDFW_Stream_WriteStr(stream, obj->value ? "true" : "false");
}
