/*
 * Creates, releases and writes the basic PDF objects, and holds the ownership steps that
 * containers take for their members. Every object starts with a header whose class selects the
 * release and write routines and whose id bits tell direct, indirect and hidden objects apart. An
 * indirect object is not stored in a container itself: a proxy takes its place and is written as a
 * reference. Containers check a candidate, make the member, then mark it as owned, or drop it when
 * the addition fails.
 */
#include "QV/PDFW/pdfw_objects.h"

#include "pdfw_objects_internal.h"

#include "QV/PDFW/pdfw_utils.h"

#include <cmath>

namespace {

// Reals beyond this magnitude do not fit a 32-bit float.
constexpr double kRealMagnitudeLimit = 3.403e38;

// Sets only the header, which each record must begin with. The memory is not cleared, so the
// caller fills in the remaining fields.
template <typename Rec>
Rec* NewObject(PDFW_MMgr mmgr, PDFW_UINT16 obj_class) {
  auto* obj = static_cast<Rec*>(PDFW_GetMem(mmgr, sizeof(Rec)));
  if (!obj)
    return nullptr;
  obj->header.obj_id = PDFW_OTYPE_NONE;
  obj->header.gen_no = 0;
  obj->header.obj_class = obj_class;
  return obj;
}

bool RealInRange(PDFW_REAL value) {
  return std::isfinite(value) && value <= kRealMagnitudeLimit && value >= -kRealMagnitudeLimit;
}

}  // namespace

PDFW_STATUS PDFW_Obj_CheckMember(PDFW_Error error, void* obj) {
  if (!obj) {
    if (PDFW_Error_GetCode(error) == PDFW_OK)
      PDFW_SetError(error, PDFW_ERR_INVALID_OBJECT, 0);
    const PDFW_STATUS code = PDFW_Error_GetCode(error);
    // Still returns a failure if no code could be recorded, so a null object never passes as
    // success.
    return code ? code : PDFW_ERR_INVALID_OBJECT;
  }
  // The direct bit is set on adoption. Refusing it here keeps one object from having two owners
  // that would both release it.
  if (PDFW_ObjHeader(obj)->obj_id & PDFW_OTYPE_DIRECT)
    return PDFW_SetError(error, PDFW_ERR_INVALID_OBJECT, 0);
  return PDFW_OK;
}

void* PDFW_Obj_MakeMember(PDFW_MMgr mmgr, void* obj) {
  // An indirect object may be referred to from many places, so each container gets a proxy of its
  // own.
  if (PDFW_ObjHeader(obj)->obj_id & PDFW_OTYPE_INDIRECT)
    return PDFW_Proxy_New(mmgr, obj);
  return obj;
}

void PDFW_Obj_AdoptMember(void* member) {
  PDFW_ObjHeader(member)->obj_id |= PDFW_OTYPE_DIRECT;
}

void PDFW_Obj_DropMember(PDFW_MMgr mmgr, void* obj, void* member) {
  // A member that differs from obj is the proxy made for it. Freeing the proxy does not touch its
  // target, and when both are the same object the test avoids a double release.
  if (member && member != obj)
    PDFW_Obj_ForceFree(mmgr, member);
  PDFW_Obj_Free(mmgr, obj);
}

PDFW_Null PDFW_Null_New(PDFW_MMgr mmgr) {
  return NewObject<_PDFW_Null_Rec>(mmgr, PDFW_OCLASS_NULL);
}

PDFW_Number PDFW_Number_New(PDFW_MMgr mmgr, PDFW_INT32 value) {
  PDFW_Number obj = NewObject<_PDFW_Number_Rec>(mmgr, PDFW_OCLASS_NUMBER);
  if (obj)
    obj->value = value;
  return obj;
}

void PDFW_Number_SetValue(PDFW_Number obj, PDFW_INT32 value) {
  obj->value = value;
}

PDFW_STATUS PDFW_Number_Write(PDFW_Number obj, PDFW_Stream stream) {
  return PDFW_Stream_WriteInt(stream, obj->value);
}

PDFW_Real PDFW_Real_New(PDFW_MMgr mmgr, PDFW_REAL value) {
  PDFW_Real obj = NewObject<_PDFW_Real_Rec>(mmgr, PDFW_OCLASS_REAL);
  if (!obj)
    return nullptr;
  obj->error = mmgr->error;
  // The error and a starting value must be set first: the setter records through the one and
  // leaves the other unchanged when it refuses a number.
  obj->value = 0;
  PDFW_Real_SetValue(obj, value);
  return obj;
}

PDFW_STATUS PDFW_Real_SetValue(PDFW_Real obj, PDFW_REAL value) {
  // NaN is refused with the out-of-range values: it has no text in a file.
  if (!RealInRange(value))
    return PDFW_SetError(obj->error, PDFW_ERR_REAL_OUT_OF_RANGE, 0);
  obj->value = value;
  return PDFW_OK;
}

PDFW_STATUS PDFW_Real_Write(PDFW_Real obj, PDFW_Stream stream) {
  return PDFW_Stream_WriteReal(stream, obj->value);
}

PDFW_Proxy PDFW_Proxy_New(PDFW_MMgr mmgr, void* obj) {
  PDFW_Proxy proxy = NewObject<_PDFW_Proxy_Rec>(mmgr, PDFW_OCLASS_PROXY);
  if (proxy)
    proxy->obj = obj;
  return proxy;
}

void PDFW_Obj_Free(PDFW_MMgr mmgr, void* obj) {
  if (!obj)
    return;
  // Indirect objects outlive the containers that refer to them, so this release passes them over;
  // PDFW_Obj_ForceFree does not make that exception.
  if (PDFW_ObjHeader(obj)->obj_id & PDFW_OTYPE_INDIRECT)
    return;
  PDFW_Obj_ForceFree(mmgr, obj);
}

void PDFW_Obj_ForceFree(PDFW_MMgr mmgr, void* obj) {
  if (!obj)
    return;
  // The mask strips the subclass bits, so outlines, name trees and other special dictionaries are
  // released as dictionaries.
  switch (PDFW_ObjHeader(obj)->obj_class & PDFW_OCLASS_ANY) {
    case PDFW_OCLASS_STRING:
      PDFW_String_Free(static_cast<PDFW_String>(obj));
      break;
    case PDFW_OCLASS_BINARY:
      PDFW_Binary_Free(static_cast<PDFW_Binary>(obj));
      break;
    case PDFW_OCLASS_ARRAY:
      PDFW_Array_Free(static_cast<PDFW_Array>(obj));
      break;
    case PDFW_OCLASS_DICT:
      PDFW_Dict_Free(static_cast<PDFW_Dict>(obj));
      break;
    default:
      // Simple objects and proxies own nothing beyond their record.
      PDFW_FreeMem(mmgr, obj);
  }
}

PDFW_STATUS PDFW_Obj_Write(void* obj, PDFW_Stream stream, PDFW_Encrypt e) {
  PDFW_Obj_Header* header = PDFW_ObjHeader(obj);
  // Hidden objects carry internal state; skipping them counts as success.
  if (header->obj_id & PDFW_OTYPE_HIDDEN)
    return PDFW_OK;
  if ((header->obj_class & PDFW_OCLASS_ANY) == PDFW_OCLASS_PROXY) {
    // Only the target's number and generation are written, with the flag bits masked off: object
    // 12 of generation 0 becomes "12 0 R".
    PDFW_Obj_Header* target = PDFW_ObjHeader(static_cast<PDFW_Proxy>(obj)->obj);
    char buf[32];
    char* p = PDFW_IToA(buf, static_cast<PDFW_INT32>(target->obj_id & PDFW_OBJ_ID_MASK), buf + 31);
    *p++ = ' ';
    p = PDFW_IToA(p, target->gen_no, buf + 31);
    PDFW_StrCpy(p, " R", buf + 31);
    return PDFW_Stream_WriteStr(stream, buf);
  }
  return PDFW_Obj_WriteValue(obj, stream, e);
}

// Writes the object's own content even if it is indirect or hidden. Proxies have no case here and
// must go through PDFW_Obj_Write. The encryption argument reaches only strings, binaries and the
// two containers that may hold them.
PDFW_STATUS PDFW_Obj_WriteValue(void* obj, PDFW_Stream stream, PDFW_Encrypt e) {
  switch (PDFW_ObjHeader(obj)->obj_class & PDFW_OCLASS_ANY) {
    case PDFW_OCLASS_NULL:
      return PDFW_Stream_WriteStr(stream, "null");
    case PDFW_OCLASS_BOOLEAN:
      return PDFW_Boolean_Write(static_cast<PDFW_Boolean>(obj), stream);
    case PDFW_OCLASS_NUMBER:
      return PDFW_Number_Write(static_cast<PDFW_Number>(obj), stream);
    case PDFW_OCLASS_REAL:
      return PDFW_Real_Write(static_cast<PDFW_Real>(obj), stream);
    case PDFW_OCLASS_NAME:
      return PDFW_Name_Write(static_cast<PDFW_Name>(obj), stream);
    case PDFW_OCLASS_STRING:
      return PDFW_String_Write(static_cast<PDFW_String>(obj), stream, e);
    case PDFW_OCLASS_BINARY:
      return PDFW_Binary_Write(static_cast<PDFW_Binary>(obj), stream, e);
    case PDFW_OCLASS_ARRAY:
      return PDFW_Array_Write(static_cast<PDFW_Array>(obj), stream, e);
    case PDFW_OCLASS_DICT:
      return PDFW_Dict_Write(static_cast<PDFW_Dict>(obj), stream, e);
    default:
      return PDFW_ERR_NO_WRITER_FOR_CLASS;
  }
}
